// Peak resident memory of the player in a child process (getrusage's ru_maxrss):
// the makeup tour with its screenshots, and a long monkey run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTable.h"

// Handed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace {

// Runs the player with these arguments into a fresh folder; its peak RSS in KiB, or -1.
long playerPeakKiB(std::vector<std::string> args, std::string& error) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char dir[] = "/tmp/velmora-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        error = "no temp folder";
        return -1;
    }
    args.insert(args.begin(), VE_BENCH_PLAYER);
    args.push_back("--out");
    args.push_back(dir);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must be complete before this loop and
    // stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The child's output is discarded so that it does not mix with the benchmark table.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    long kib = -1;
    if (rc != 0) {
        error = "cannot start the player";
    } else {
        int status = 0;
        struct rusage ru {};
        // wait4 returns the usage of this one child. getrusage with RUSAGE_CHILDREN would give the
        // largest of all children so far, and a smaller later run would be hidden behind it.
        if (wait4(pid, &status, 0, &ru) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            kib = ru.ru_maxrss;
        else
            error = "the player failed";
    }
    // With an error code, remove_all does not throw, so a folder that cannot be deleted leaves the
    // measurement intact.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return kib;
}

// Keeps the highest peak over the iterations; one failed child marks the whole benchmark as an
// error and sets no counter.
void reportPeak(benchmark::State& state, const std::vector<std::string>& args) {
    long peak = 0;
    for (auto _ : state) {
        std::string error;
        long kib = playerPeakKiB(args, error);
        if (kib < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        peak = std::max(peak, kib);
    }
    // From KiB to MiB: 65536 becomes 64.
    state.counters["peak_MiB"] = double(peak) / 1024.0;
}

void BM_PeakMemoryMakeupTour(benchmark::State& state) { reportPeak(state, {"--tour", "makeup"}); }
BENCHMARK(BM_PeakMemoryMakeupTour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PeakMemoryMonkey(benchmark::State& state) {
    reportPeak(state, {"--monkey", "--seed", "1", "--events", std::to_string(bench::monkeyEvents())});
}
BENCHMARK(BM_PeakMemoryMonkey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
