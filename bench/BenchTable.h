#pragma once
// The figures the benchmarks report, their goals, and the knobs of a short run.
#include <cstdint>

namespace bench {

// A short run (CI): fewer iterations and a smaller monkey; the table is printed all the same.
bool shortRun();
long monkeyEvents();

// Heap allocations through operator new since the process started (the bench binary counts them).
uint64_t allocationCount();

}  // namespace bench
