#pragma once
// The figures the benchmarks report, their goals, and the knobs of a short run.
#include <cstdint>

namespace bench {

// A short run (CI): fewer iterations and a smaller monkey; the table is printed all the same.
bool shortRun();
// The monkey run whose peak memory is measured, and one ten times as long.
long monkeyEvents();
long longMonkeyEvents();
// The lines of the random script timed (and of the one twice as long).
long scriptLines();

// Heap allocations through operator new since the process started (the bench binary counts them).
uint64_t allocationCount();

}  // namespace bench
