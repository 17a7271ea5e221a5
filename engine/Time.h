#pragma once
// Virtual time: moments that differ by less than this count as the same one, so
// float durations (0.3f) still end on the tick their seconds name.

namespace ve {
constexpr double kTimeTolerance = 1e-6;
}  // namespace ve
