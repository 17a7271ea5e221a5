// Log lines come out exactly as printf would print them, on the quick path for the
// simple formats the game logs on every move and on the C library's for the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "engine/Harness.h"
#include "engine/Log.h"

using namespace ve;

namespace {

template <class... A>
std::string printfOf(const char* fmt, A... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

template <class... A>
std::string logged(const char* fmt, A... args) {
    Log::clearCaptured();
    Log::print(fmt, args...);
    auto lines = Log::captured();
    return lines.empty() ? std::string("(nothing)") : lines.back();
}

}  // namespace

TEST(LogFormat, FixedPointLinesMatchPrintfForEveryValue) {
    Harness h;
    Log::setStderrEnabled(false);
    // The dryer's per-strand line, at halves, near-halves, signs and sizes.
    const double values[] = {0,       -0.0,     0.005,   0.015,    0.125,   0.375,   2.675,  -2.675,
                             1.005,   -0.004,   999.995, 1530.5,   1e-7,    -1e-7,   1e15,   123456789.125,
                             1.0 / 3, -1.0 / 3, 4.9999,  0.994999, 1799.0,  -250.25, 1e300, -5e-324};
    for (double v : values) {
        EXPECT_EQ(logged("%0.2f", v), printfOf("%0.2f", v)) << v;
        EXPECT_EQ(logged("%.3f", v), printfOf("%.3f", v)) << v;
        EXPECT_EQ(logged("%f", v), printfOf("%f", v)) << v;
        EXPECT_EQ(logged("%.0f", v), printfOf("%.0f", v)) << v;
    }
    // Floats as the game passes them, promoted to double.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-2000.f, 2000.f);
    for (int i = 0; i < 20000; ++i) {
        float z = spread(rng);
        ASSERT_EQ(logged("%0.2f", double(z)), printfOf("%0.2f", double(z))) << z;
    }
    Log::setStderrEnabled(true);
}

TEST(LogFormat, OtherFormatsMatchPrintf) {
    Harness h;
    Log::setStderrEnabled(false);
    EXPECT_EQ(logged("TEst1 Done GALXY S4"), "TEst1 Done GALXY S4");
    EXPECT_EQ(logged("SCROLL  %d", 4), "SCROLL  4");
    EXPECT_EQ(logged("%d %i %u %ld %lu", -17, 2147483647, 4000000000u, -9000000000L, 18000000000UL),
              printfOf("%d %i %u %ld %lu", -17, 2147483647, 4000000000u, -9000000000L, 18000000000UL));
    EXPECT_EQ(logged("%s: \"%s\" %c%%", "png", "a b.png", 'x'), "png: \"a b.png\" x%");
    // Widths, flags and other conversions go the long way, with the same result.
    EXPECT_EQ(logged("[%5.2f|%-4d|%x|%g|%08.3f|%+d]", 3.14159, 7, 255, 0.0001, -2.5, 3),
              printfOf("[%5.2f|%-4d|%x|%g|%08.3f|%+d]", 3.14159, 7, 255, 0.0001, -2.5, 3));
    EXPECT_EQ(logged("%.2f %f", INFINITY, NAN), printfOf("%.2f %f", INFINITY, NAN));
    EXPECT_EQ(logged("%lld %.2s %0d", 5LL, "abc", 9), printfOf("%lld %.2s %0d", 5LL, "abc", 9));
    std::string wide(300, 'w');
    EXPECT_EQ(logged("%s|%.2f", wide.c_str(), 1.5), wide + "|1.50");
    Log::setStderrEnabled(true);
}

TEST(LogFormat, AFullRecordDropsItsOlderHalfAndKeepsTheRest) {
    Harness h;
    Log::setStderrEnabled(false);
    const int cap = 1 << 17;
    for (int i = 0; i <= cap; ++i) Log::print("%d", i);
    auto lines = Log::captured();
    ASSERT_EQ(lines.size(), std::size_t(cap / 2 + 1));
    EXPECT_EQ(lines.front(), std::to_string(cap / 2));
    EXPECT_EQ(lines.back(), std::to_string(cap));
    Log::setStderrEnabled(true);
}
