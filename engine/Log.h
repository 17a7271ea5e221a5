#pragma once
// Debug log (printf-style, one line a call, thread-safe) with a capture sink,
// and the standard-output seam.
#include <cstdint>
#include <string>
#include <vector>

namespace ve {

namespace Log {
void print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// When false, logs the message and an error line with file, function and line; never aborts.
void assertThat(bool condition, const char* file, const char* func, int line, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));
void setStderrEnabled(bool on);
// Every formatted line, exactly as given, since the last clear, while records are kept
// (see Record.h): the recent ones.
std::vector<std::string> captured();
// The lines numbered from next on (0 the first ever captured); next moves past them.
std::vector<std::string> capturedSince(uint64_t& next);
void clearCaptured();
bool contains(const std::string& line);
std::size_t count(const std::string& line);
// Observer for the player: called for each line (on the calling thread).
void setListener(void (*listener)(const std::string&));
}  // namespace Log

namespace StdOut {
// Captured while records are kept, the recent bytes.
void write(const std::string& text);
std::string captured();
void clearCaptured();
void setPassThrough(bool on);
}  // namespace StdOut

}  // namespace ve

#define VE_LOG(...) ::ve::Log::print(__VA_ARGS__)
#define VE_ASSERT_LOG(cond, ...) ::ve::Log::assertThat((cond), __FILE__, __func__, __LINE__, __VA_ARGS__)
