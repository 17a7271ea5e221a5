#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/Record.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace ve {

namespace {
std::mutex& logMutex() { static std::mutex m; return m; }
// What the log and standard output captured in this context.
struct Captured {
    std::vector<std::string> lines;
    std::string out;
};
std::vector<std::string>& lines() { return Context::current().get<Captured>().lines; }
std::atomic<bool> stderrOn{true};
std::atomic<void (*)(const std::string&)> listener{nullptr};

std::string vformat(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    std::string s(std::size_t(n), '\0');
    std::vsnprintf(s.data(), s.size() + 1, fmt, ap);
    return s;
}

void emit(std::string line) {
    {
        std::lock_guard<std::mutex> lock(logMutex());
        if (stderrOn.load()) std::fprintf(stderr, "%s\n", line.c_str());
        lines().push_back(line);
        keepRecent(lines());
    }
    if (auto l = listener.load()) l(line);
}
}  // namespace

namespace Log {
void print(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    emit(std::move(s));
}

void assertThat(bool condition, const char* file, const char* func, int line, const char* fmt, ...) {
    if (condition) return;
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    emit(s);
    char buf[512];
    std::snprintf(buf, sizeof buf, "Assert failed: %s:%s:%d", file, func, line);
    emit(buf);
}

void setStderrEnabled(bool on) { stderrOn = on; }

std::vector<std::string> captured() {
    std::lock_guard<std::mutex> lock(logMutex());
    return lines();
}

void clearCaptured() {
    std::lock_guard<std::mutex> lock(logMutex());
    lines().clear();
}

bool contains(const std::string& line) { return count(line) > 0; }

std::size_t count(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    return std::size_t(std::count(lines().begin(), lines().end(), line));
}

void setListener(void (*l)(const std::string&)) { listener = l; }
}  // namespace Log

namespace StdOut {
namespace {
std::string& buffer() { return Context::current().get<Captured>().out; }
std::atomic<bool> passThrough{true};
}  // namespace

void write(const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex());
    buffer() += text;
    if (passThrough.load()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
}
std::string captured() {
    std::lock_guard<std::mutex> lock(logMutex());
    return buffer();
}
void clearCaptured() {
    std::lock_guard<std::mutex> lock(logMutex());
    buffer().clear();
}
void setPassThrough(bool on) { passThrough = on; }
}  // namespace StdOut

}  // namespace ve
