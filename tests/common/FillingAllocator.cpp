// Test builds fill fresh heap storage with 0xA5, so a field that relies on
// zeroed memory instead of its initialiser shows up as garbage in the tests.
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
void* filled(std::size_t n) {
    if (n == 0) n = 1;
    void* p = std::malloc(n);
    if (p) std::memset(p, 0xA5, n);
    return p;
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = filled(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = filled(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return filled(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return filled(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
