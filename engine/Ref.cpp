#include "engine/Ref.h"

#include <cassert>
#include <cstdlib>
#include <vector>

#include "engine/Context.h"

namespace ve {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
    VE_FRAME_LOOP_ONLY("retaining an engine object");
    ++refs_;
}

void Ref::release() {
    VE_FRAME_LOOP_ONLY("releasing an engine object");
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    VE_FRAME_LOOP_ONLY("autoreleasing an engine object");
    AutoreleasePool::add(this);
    return this;
}

namespace AutoreleasePool {
void add(Ref* obj) {
    // Objects still waiting in the pool when the process ends are released, not leaked.
    // The pool exists before the handler is registered, so it is destroyed after the drain.
    static const bool drainAtExit = [] { pool(); return std::atexit(drain) == 0; }();
    (void)drainAtExit;
    pool().push_back(obj);
}

void drain() {
    // Releasing may free objects that autorelease others; swap first so those land in the next drain.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

std::size_t size() { return pool().size(); }
}  // namespace AutoreleasePool

}  // namespace ve
