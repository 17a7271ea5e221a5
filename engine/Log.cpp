/*
 * Turns printf-style calls into single lines, sends each to standard error, a per-context record
 * and an optional listener, and does the like for raw standard-output text. A log call goes
 * through vformat, which tries quickFormat first and falls back to vsnprintf, and then through
 * emit. One mutex guards the captured lines and captured output of every context, while the
 * switches and the listener are process-wide atomics.
 */
#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/Record.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace ve {

namespace {
// Built on first use, so logging from another file's static initialisers works. It is not
// recursive: code holding it must not call a function here that locks it again.
std::mutex& logMutex() { static std::mutex m; return m; }
// What the log and standard output captured in this context, while records are kept.
struct Captured {
    Record<std::string> lines{&recordBytes};
    std::string out;
};
Record<std::string>& lines() { return Context::current().get<Captured>().lines; }
std::atomic<bool> stderrOn{true};
std::atomic<void (*)(const std::string&)> listener{nullptr};

}  // namespace

namespace detail {

// The formats the game logs on every move ("%0.2f" per strand, "%d", "%s") without the C
// library's general machinery. Handles literal text, %%, and %d %i %u %ld %lu %c %s %f with an
// optional precision (".N", "0.N": a 0 flag without a width changes nothing), exactly as printf
// prints them; false for anything else, which then goes to vsnprintf.
bool quickFormat(const char* fmt, va_list ap, std::string& out) {
    out.clear();
    va_list args;
    // Reads from a copy, so that after a false return the caller can still hand the untouched ap
    // to vsnprintf.
    va_copy(args, ap);
    bool ok = true;
    for (const char* p = fmt; *p && ok; ++p) {
        if (*p != '%') {
            out.push_back(*p);
            continue;
        }
        ++p;
        if (*p == '%') {
            out.push_back('%');
            continue;
        }
        // Skips the 0 of "%0.2f" only; in "%05d" it stays, reaches the default case and sends the
        // format to vsnprintf.
        if (*p == '0' && p[1] == '.') ++p;
        int precision = -1;
        if (*p == '.') {
            ++p;
            if (*p < '0' || *p > '9') { ok = false; break; }
            // Stops growing at three digits, so a huge precision cannot overflow the int:
            // "%.1000f" gives 1, 10, 100 and is then refused.
            precision = 0;
            while (*p >= '0' && *p <= '9' && precision < 100) precision = precision * 10 + (*p++ - '0');
            if (precision >= 100) { ok = false; break; }
        }
        bool isLong = false;
        if (*p == 'l') {
            isLong = true;
            ++p;
        }
        // The largest double has 309 digits before the point, so "%.2f" always fits; with a
        // precision such as 99 it may not, and to_chars then reports an error.
        char buf[400];
        std::to_chars_result r{buf, std::errc()};
        switch (*p) {
        case 'd': case 'i':
            if (precision >= 0) { ok = false; break; }
            r = isLong ? std::to_chars(buf, buf + sizeof buf, va_arg(args, long))
                       : std::to_chars(buf, buf + sizeof buf, va_arg(args, int));
            break;
        case 'u':
            if (precision >= 0) { ok = false; break; }
            r = isLong ? std::to_chars(buf, buf + sizeof buf, va_arg(args, unsigned long))
                       : std::to_chars(buf, buf + sizeof buf, va_arg(args, unsigned));
            break;
        case 'c':
            if (precision >= 0 || isLong) { ok = false; break; }
            buf[0] = char(va_arg(args, int));
            r.ptr = buf + 1;
            break;
        case 's': {
            if (precision >= 0 || isLong) { ok = false; break; }
            const char* str = va_arg(args, const char*);
            out += str ? str : "(null)";
            break;
        }
        case 'f': {
            if (isLong) { ok = false; break; }
            double v = va_arg(args, double);
            if (!std::isfinite(v)) { ok = false; break; }
            r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision < 0 ? 6 : precision);
            break;
        }
        default:
            ok = false;
        }
        // The breaks inside the switch leave only the switch; this one leaves the loop. It also
        // stops a format ending in a lone '%' before p steps past the terminator. out may hold
        // partial text by now.
        if (!ok || r.ec != std::errc()) {
            ok = false;
            break;
        }
        if (*p != 's') out.append(buf, r.ptr);
    }
    va_end(args);
    return ok;
}

}  // namespace detail

namespace {

std::string vformat(const char* fmt, va_list ap) {
    std::string s;
    if (detail::quickFormat(fmt, ap, s)) return s;
    va_list copy;
    va_copy(copy, ap);
    // A measuring pass that uses up its own copy, since ap is still needed for the real write.
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    s.assign(std::size_t(n), '\0');
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(s.data(), s.size() + 1, fmt, ap);
    return s;
}

void emit(std::string line) {
    {
        std::lock_guard<std::mutex> lock(logMutex());
        if (stderrOn.load()) std::fprintf(stderr, "%s\n", line.c_str());
        lines().add(line);
    }
    // Called after the lock is released, so a listener may read the captured lines without
    // deadlock. The pointer is loaded once, so a concurrent reset to null cannot come between test
    // and call.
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
    // Message and location go out as two lines under separate locks, so another thread's line may
    // fall between them.
    emit(s);
    char buf[512];
    std::snprintf(buf, sizeof buf, "Assert failed: %s:%s:%d", file, func, line);
    emit(buf);
}

void setStderrEnabled(bool on) { stderrOn = on; }

std::vector<std::string> captured() {
    std::lock_guard<std::mutex> lock(logMutex());
    return lines().items();
}

std::vector<std::string> capturedSince(uint64_t& next) {
    std::lock_guard<std::mutex> lock(logMutex());
    return lines().since(next);
}

void clearCaptured() {
    std::lock_guard<std::mutex> lock(logMutex());
    lines().clear();
}

// Takes no lock itself, because count does.
bool contains(const std::string& line) { return count(line) > 0; }

std::size_t count(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    const auto& all = lines().items();
    return std::size_t(std::count(all.begin(), all.end(), line));
}

// A thread already past the load in emit may still call the previous listener after this returns.
void setListener(void (*l)(const std::string&)) { listener = l; }
}  // namespace Log

namespace StdOut {
namespace {
std::string& buffer() { return Context::current().get<Captured>().out; }
std::atomic<bool> passThrough{true};
}  // namespace

void write(const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (Records::kept()) {
        std::string& kept = buffer();
        kept += text;
        // Bounded as the records are: the older half goes.
        if (kept.size() > kRecordBytes) kept.erase(0, kept.size() - kRecordBytes / 2);
    }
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
