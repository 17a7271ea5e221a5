// The player itself in a child process: its peak resident memory (getrusage's ru_maxrss)
// over the makeup tour with its screenshots and over a short and a ten times longer monkey
// run, and its wall time over a random script and one twice as long.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchTable.h"

// Handed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace {

struct PlayerRun {
    long peakKiB = -1;
    double seconds = 0;
    std::string error;  // empty when the player ran to its end
};

// Runs the player with these arguments into a fresh folder, its output thrown away.
PlayerRun runPlayer(std::vector<std::string> args) {
    PlayerRun run;
    char dir[] = "/tmp/velmora-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        run.error = "no temp folder";
        return run;
    }
    args.insert(args.begin(), VE_BENCH_PLAYER);
    args.push_back("--out");
    args.push_back(dir);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        run.error = "cannot start the player";
    } else {
        int status = 0;
        struct rusage ru {};
        if (wait4(pid, &status, 0, &ru) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            run.peakKiB = ru.ru_maxrss;
        else
            run.error = "the player failed";
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return run;
}

void reportPeak(benchmark::State& state, const std::vector<std::string>& args) {
    long peak = 0;
    for (auto _ : state) {
        PlayerRun run = runPlayer(args);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        peak = std::max(peak, run.peakKiB);
    }
    state.counters["peak_MiB"] = double(peak) / 1024.0;
}

void BM_PeakMemoryMakeupTour(benchmark::State& state) { reportPeak(state, {"--tour", "makeup"}); }
BENCHMARK(BM_PeakMemoryMakeupTour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void monkey(benchmark::State& state, long events) {
    reportPeak(state, {"--monkey", "--seed", "1", "--events", std::to_string(events)});
}
void BM_PeakMemoryMonkey(benchmark::State& state) { monkey(state, bench::monkeyEvents()); }
BENCHMARK(BM_PeakMemoryMonkey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
void BM_PeakMemoryLongMonkey(benchmark::State& state) { monkey(state, bench::longMonkeyEvents()); }
BENCHMARK(BM_PeakMemoryLongMonkey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A seeded random script of that many lines: taps, drags, held fingers, waits and back keys
// anywhere on the screen, as a long recorded session would be.
std::string randomScript(long lines) {
    std::mt19937 rng(12345);
    auto num = [&](int lo, int hi) { return std::to_string(std::uniform_int_distribution<int>(lo, hi)(rng)); };
    auto point = [&] { return num(0, 768) + " " + num(0, 1024); };
    std::string s;
    for (long n = 0; n < lines; ++n) {
        const int r = std::uniform_int_distribution<int>(0, 99)(rng);
        if (r < 40) s += "tap " + point() + "\n";
        else if (r < 60) s += "drag " + point() + " " + point() + " " + num(1, 8) + "\n";
        else if (r < 70 && n + 3 <= lines) s += "down " + point() + "\nmove " + point() + " 4\nup\n", n += 2;
        else if (r < 98) s += "wait 0." + num(0, 9) + "\n";
        else s += "back\n";
    }
    return s;
}

void script(benchmark::State& state, long lines) {
    const std::string path = "/tmp/velmora-bench-script-" + std::to_string(lines) + ".txt";
    std::ofstream(path) << randomScript(lines);
    double seconds = 0;
    for (auto _ : state) {
        PlayerRun run = runPlayer({"--script", path});
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        seconds = run.seconds;
    }
    std::filesystem::remove(path);
    state.counters["seconds"] = seconds;
}
void BM_RandomScript(benchmark::State& state) { script(state, bench::scriptLines()); }
BENCHMARK(BM_RandomScript)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
void BM_RandomScriptTwiceAsLong(benchmark::State& state) { script(state, 2 * bench::scriptLines()); }
BENCHMARK(BM_RandomScriptTwiceAsLong)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
