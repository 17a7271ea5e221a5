#pragma once
// The one random source: arc4random and lrand48 semantics, seedable and scriptable.
#include <cstdint>

namespace ve::Random {
uint32_t arc4random();
long lrand48();  // [0, 2^31)
// Switch both functions to a deterministic generator with this seed.
void seed(uint64_t s);
// Back to the C library (or an entropy-seeded generator).
void useSystem();
// Exact values returned first, in order, per function.
void queueArc4(uint32_t v);
void queueLrand48(long v);
void clearQueues();
}  // namespace ve::Random
