// Runs the benchmarks, then prints one table: each figure beside its goal and the ratio.
// `--short` runs a quick version (CI); times never fail the run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "Tours.h"

// --- counting operator new ---

namespace {
// Counts allocations for the whole process. Relaxed order is enough because only the total matters
// and no other data is published through it.
std::atomic<uint64_t> g_allocations{0};

// Counts the request before making it, so a failed one is counted too. A size of 0 is raised to 1
// because malloc may answer 0 with null, which would be taken for running out of memory.
void* countedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* countedAlignedAlloc(std::size_t n, std::align_val_t al) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // posix_memalign wants an alignment that is a multiple of the pointer size, so smaller ones
    // are raised: with 8-byte pointers, 4 becomes 8.
    std::size_t a = std::max(sizeof(void*), std::size_t(al));
    void* p = nullptr;
    if (posix_memalign(&p, a, n ? n : 1) != 0) throw std::bad_alloc();
    return p;
}
}  // namespace

// These replace the global operators for the whole program, so allocations made by the libraries
// through new are counted as well.
void* operator new(std::size_t n) { return countedAlloc(n); }
void* operator new[](std::size_t n) { return countedAlloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // The nothrow forms must report failure as null, so the exception from countedAlloc is caught
    // here.
    try { return countedAlloc(n); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try { return countedAlloc(n); } catch (...) { return nullptr; }
}
void* operator new(std::size_t n, std::align_val_t al) { return countedAlignedAlloc(n, al); }
void* operator new[](std::size_t n, std::align_val_t al) { return countedAlignedAlloc(n, al); }
// Memory from malloc and from posix_memalign is both released with free, so every form of delete
// can do the same and ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bench {
namespace {
// Set by main while it reads the arguments, before the benchmarks run; the sizes below depend on
// it.
bool g_short = false;
}
bool shortRun() { return g_short; }
long monkeyEvents() { return g_short ? 10000 : 200000; }
// Derived from the shorter run, so the two keep their ratio: 100,000 events in a short run,
// 2,000,000 otherwise.
long longMonkeyEvents() { return 10 * monkeyEvents(); }
long scriptLines() { return g_short ? 5000 : 20000; }
uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench

namespace {

// Keeps every run for the table and prints them as the console reporter does.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Keeps plain measurements and leaves out aggregates such as means. The key is the bare
    // function name, so runs that share it, such as repetitions, overwrite one another and the
    // last one stays.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) runs_[r.run_name.function_name] = r;
        ConsoleReporter::ReportRuns(runs);
    }
    // Null means the benchmark did not run, for instance because a filter left it out. The pointer
    // refers into the map and lives as long as the reporter.
    const Run* find(const std::string& name) const {
        auto it = runs_.find(name);
        return it == runs_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Run> runs_;
};

// A unit other than ms or us leaves the value in seconds.
double toUnit(double seconds, const char* unit) {
    if (!std::strcmp(unit, "ms")) return seconds * 1e3;
    if (!std::strcmp(unit, "us")) return seconds * 1e6;
    return seconds;
}

// One line of the table: where its figure comes from and how it is judged. A row that sets an
// operator also needs a counter, since the same counter is looked up in both benchmarks.
struct Row {
    std::string figure;
    std::string benchmark;  // its name as reported
    std::string counter;    // empty: wall time per iteration
    const char* unit;       // of the figure (time rows: ms or us)
    double goal;            // NAN: no goal, shown for reference
    bool atLeast;           // goal is a floor, not a ceiling
    // When set, the figure is the benchmark's counter minus ('-') or over ('/') this one's.
    std::string against = "";
    char op = 0;
};

// Builds the rows at print time, because the labels carry the run's actual sizes, which depend on
// the short option. The benchmark names must match the registered ones exactly, or the row prints
// as not run.
std::vector<Row> tableRows() {
    const double none = NAN;
    std::vector<Row> rows;
    for (const player::Tour& t : player::tours()) {
        std::string name = t.name;
        std::string figure = name == "makeup" ? "headless makeup tour without drawing, game time / wall time"
                                              : "headless " + name + " tour without drawing, game time / wall time";
        Row r{figure, "BM_Tour/" + name, "game_per_wall", "x", 1000, true};
        // The makeup tour goes to the top of the table; the other tours keep their order.
        if (name == "makeup") rows.insert(rows.begin(), r);
        else rows.push_back(r);
    }
    // The format must hold exactly one %ld. Text beyond 127 characters would be cut off.
    auto count = [](const char* format, long n) {
        char text[128];
        std::snprintf(text, sizeof text, format, n);
        return std::string(text);
    };
    const long events = bench::monkeyEvents(), longEvents = bench::longMonkeyEvents(), lines = bench::scriptLines();
    rows.push_back({"peak resident memory, the player's makeup tour with its screenshots", "BM_PeakMemoryMakeupTour",
                    "peak_MiB", "MiB", 64, false});
    rows.push_back({count("peak resident memory, a %ld-event monkey run", events), "BM_PeakMemoryMonkey", "peak_MiB",
                    "MiB", 64, false});
    rows.push_back({count("peak resident memory, a %ld-event monkey run", longEvents), "BM_PeakMemoryLongMonkey",
                    "peak_MiB", "MiB", 64, false});
    // Subtracts the shorter run's peak from the longer one's: 41 MiB against 38 gives 3, within
    // the goal of 4.
    rows.push_back({count("growth of that peak from the %ld-event run", events), "BM_PeakMemoryLongMonkey",
                    "peak_MiB", "MiB", 4, false, "BM_PeakMemoryMonkey", '-'});
    rows.push_back({count("the player on a random %ld-line script, wall time", lines), "BM_RandomScript", "seconds",
                    "s", none, false});
    rows.push_back({count("the player on a random %ld-line script, wall time", 2 * lines),
                    "BM_RandomScriptTwiceAsLong", "seconds", "s", none, false});
    // Time that grows in line with the script's length gives a ratio near 2 and meets 2.2;
    // quadratic growth would give about 4.
    rows.push_back({"the twice as long script's time over the other's", "BM_RandomScriptTwiceAsLong", "seconds", "x",
                    2.2, false, "BM_RandomScript", '/'});
    rows.push_back({"first capture of the spa, draw 768 x 1024 + PNG", "BM_FirstCaptureSpa", "", "ms", 16.7, false});
    rows.push_back({"first capture of the salon, draw 768 x 1024 + PNG", "BM_FirstCaptureSalon", "", "ms", 16.7, false});
    rows.push_back({"one tick of the salon dryer over all front strands, mean", "BM_SalonDryerTick", "", "us", 167, false});
    rows.push_back({"one tick of the salon dryer over all front strands, worst", "BM_SalonDryerTick", "worst_us", "us",
                    none, false});
    rows.push_back({"1,450 eraser stamps in one move, heap allocations per stamp", "BM_EraserStamps",
                    "allocs_per_stamp", "", 0, false});
    // For reference.
    rows.push_back({"tick of 1,000 sprites with actions", "BM_TickThousandSpritesWithActions", "", "us", none, false});
    rows.push_back({"capture of 768 x 1024 with 60 sprites + PNG", "BM_CaptureWindowAndSavePng", "", "ms", none, false});
    rows.push_back({"Dubai tick with a strip dropping in", "BM_DubaiTickWithStripDropIn", "", "us", none, false});
    rows.push_back({"Dubai share capture (draw + PNG)", "BM_DubaiShareCapture", "", "ms", none, false});
    return rows;
}

// Works out, compares and prints each row. A row without a figure prints a short note instead and
// is not counted as a missed goal.
void printTable(const TableReporter& rep) {
    std::vector<Row> rows = tableRows();
    // Starts at the length of the heading "figure" and grows to the longest label, so that the
    // columns line up.
    std::size_t w = 6;
    for (const Row& r : rows) w = std::max(w, r.figure.size());
    std::printf("\n%-*s  %14s  %12s  %8s  %s\n", int(w), "figure", "measured", "goal", "ratio", "meets");
    int misses = 0;
    for (const Row& r : rows) {
        const benchmark::BenchmarkReporter::Run* run = rep.find(r.benchmark);
        if (!run || run->error_occurred) {
            std::printf("%-*s  %14s\n", int(w), r.figure.c_str(), run ? "error" : "not run");
            continue;
        }
        double v;
        if (r.counter.empty()) {
            // The accumulated time covers all iterations, in seconds: 0.5 s over 100 iterations is
            // 0.005 s, shown as 5 ms.
            double perIter = run->iterations ? run->real_accumulated_time / double(run->iterations) : 0;
            v = toUnit(perIter, r.unit);
        } else {
            auto it = run->counters.find(r.counter);
            if (it == run->counters.end()) {
                std::printf("%-*s  %14s\n", int(w), r.figure.c_str(), "no figure");
                continue;
            }
            v = it->second.value;
        }
        // A combined figure needs both runs. If the other one is absent, failed or lacks the
        // counter, no figure is printed rather than the uncombined value.
        if (r.op) {
            const benchmark::BenchmarkReporter::Run* other = rep.find(r.against);
            const benchmark::Counter* base = nullptr;
            if (other && !other->error_occurred) {
                auto it = other->counters.find(r.counter);
                if (it != other->counters.end()) base = &it->second;
            }
            if (!base) {
                std::printf("%-*s  %14s\n", int(w), r.figure.c_str(), "no figure");
                continue;
            }
            v = r.op == '-' ? v - base->value : v / base->value;
        }
        char measured[32], goal[32], ratio[16];
        std::snprintf(measured, sizeof measured, "%.4g %s", v, r.unit);
        const char* meets = "";
        // Tested first because any comparison with NAN is false, which would turn a row without a
        // goal into a miss.
        if (std::isnan(r.goal)) {
            std::snprintf(goal, sizeof goal, "-");
            std::snprintf(ratio, sizeof ratio, "-");
        } else {
            std::snprintf(goal, sizeof goal, "%s %.4g %s", r.atLeast ? ">=" : "<=", r.goal, r.unit);
            // A goal of 0 has no ratio to show but is still judged below. For a ceiling a ratio
            // under 1 is good, for a floor one over 1.
            if (r.goal != 0) std::snprintf(ratio, sizeof ratio, "%.3g", v / r.goal);
            else std::snprintf(ratio, sizeof ratio, "-");
            bool ok = r.atLeast ? v >= r.goal : v <= r.goal;
            meets = ok ? "yes" : "NO";
            if (!ok) ++misses;
        }
        std::printf("%-*s  %14s  %12s  %8s  %s\n", int(w), r.figure.c_str(), measured, goal, ratio, meets);
    }
    std::printf("%d of the goals missed%s\n", misses, bench::shortRun() ? " (short run: figures are rough)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    // A writable array, since the argument list holds plain char pointers.
    static char minTime[] = "--benchmark_min_time=0.01";
    for (int i = 0; i < argc; ++i) {
        // The option belongs to this program. It is taken out here because the library does not
        // know it and would report it as unrecognized.
        if (i > 0 && !std::strcmp(argv[i], "--short")) {
            bench::g_short = true;
            continue;
        }
        args.push_back(argv[i]);
    }
    // Placed right after the program name, ahead of the caller's own options, so that a minimum
    // time given on the command line is parsed later and wins.
    if (bench::g_short) args.insert(args.begin() + 1, minTime);
    // Counted before the closing null is added, as argc does not include it.
    int n = int(args.size());
    args.push_back(nullptr);
    // Initialize removes the options it knows and lowers n; whatever is left besides the program
    // name makes the next check end the program with 1.
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
