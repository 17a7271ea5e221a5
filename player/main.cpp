// The headless player: starts the game the way the Java side does, plays a
// script of touches, waits and back keys, prints what happens and saves
// screenshots.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Monkey.h"
#include "Observer.h"
#include "Options.h"
#include "Play.h"
#include "Script.h"
#include "Tours.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Http.h"
#include "engine/Image.h"
#include "engine/Jni.h"
#include "engine/KeyValueStore.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Record.h"
#include "engine/Renderer.h"
#include "jni/NativeEntry.h"

namespace {

// Game time as the Director counts it, not wall-clock time, so the stamps on printed lines follow
// the ticks the harness runs.
double now() { return ve::Director::getInstance()->getTime(); }

void printLine(const std::string& what) { std::printf("[%7.3f] %s\n", now(), what.c_str()); }

void onLog(const std::string& line) { printLine("log: " + line); }

// Kept at file scope because a signal handler receives only the signal number. It is set before
// the handlers are installed, so a report never shows the initial 0.
uint64_t monkeySeed = 0;

void reportMonkeyFailure() {
    std::fprintf(stderr, "monkey: FAILED at seed %llu, event %ld (replay: make monkey SEED=%llu EVENTS=%ld)\n",
                 (unsigned long long)monkeySeed, player::monkeyCurrentEvent(), (unsigned long long)monkeySeed,
                 player::monkeyCurrentEvent());
}

// Reports the seed and event first, then restores the default action and raises the same signal
// again, so the process still ends by that signal and whoever started it sees a crash, not a
// normal exit.
extern "C" void onFatalSignal(int sig) {
    reportMonkeyFailure();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Status 2 means the run never started: bad options, script, tour or output folder. Status 1 means
// a started run failed, and 0 that it succeeded.
int usage() {
    std::fprintf(stderr,
                 "usage: player [--out DIR] [--tour NAME | --script FILE] [--size WxH] [--list-tours]\n"
                 "       player --monkey [--seed N] [--events N] [--verbose] [--out DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    player::Options opt;
    std::string bad;
    if (!player::parseOptions(argc, argv, opt, bad)) {
        std::fprintf(stderr, "player: %s\n", bad.c_str());
        return usage();
    }
    if (opt.list) {
        for (const auto& t : player::tours()) std::printf("%s: %s\n", t.name, t.summary);
        return 0;
    }

    std::string text, source;
    if (opt.monkey) {
        source = "monkey";
    } else if (!opt.script.empty()) {
        std::string error;
        if (!player::readScriptFile(opt.script, text, error)) {
            std::fprintf(stderr, "player: %s\n", error.c_str());
            return 2;
        }
        source = player::echoed(opt.script);
    } else {
        // Reached only with neither monkey nor script file, so a script given along with a tour
        // wins.
        const player::Tour* tour = player::findTour(opt.tour);
        if (!tour) {
            std::fprintf(stderr, "player: no tour named %s (see --list-tours)\n", player::echoed(opt.tour).c_str());
            return 2;
        }
        text = tour->script;
        source = std::string("tour ") + tour->name;
    }
    // The whole script is parsed before the folder is made or the game starts, so a mistake on its
    // last line stops the run before any command plays.
    player::ParseResult script = player::parseScript(opt.monkey ? "" : text);
    if (!script.ok()) {
        std::fprintf(stderr, "player: %s: %s\n", source.c_str(), script.error.c_str());
        return 2;
    }

    // A folder that already exists is no error here; ec is set only when the path cannot be made.
    std::error_code ec;
    std::filesystem::create_directories(opt.out, ec);
    if (ec) {
        std::fprintf(stderr, "player: cannot make %s: %s\n", player::echoed(opt.out).c_str(), ec.message().c_str());
        return 2;
    }
    // Made absolute once, so the store, the share picture and the screenshots keep one folder even
    // if the working directory changes later.
    const std::string outDir = std::filesystem::absolute(opt.out).string();

    ve::Harness harness;
    // The monkey reads none of the records, so like a device it keeps none.
    if (opt.monkey) ve::Records::setKept(false);
    ve::Log::setStderrEnabled(false);
    ve::Log::setListener(&onLog);
    ve::StdOut::setPassThrough(true);
    // The share picture and the store land beside the screenshots.
    ve::Assets::setWritableFolder(outDir);
    // Every run plays a fresh install: no language pick or other key left from the last one.
    std::filesystem::remove(outDir + "/" + ve::KeyValueStore::kFileName, ec);
    // File removal and reset both come before velmora_nativeInit, so that the game does not start
    // on old keys.
    ve::KeyValueStore::getInstance()->reset();

    player::Observer observer(printLine);
    std::printf("player: %s on a %d x %d device\n", source.c_str(), opt.width, opt.height);
    velmora_nativeInit(opt.width, opt.height);
    harness.step();
    // Polled once before any command, so what start-up changed is not put down to the script's
    // first tick.
    observer.poll();

    if (opt.monkey) {
        monkeySeed = opt.monkeyOpt.seed;
        ve::Log::setListener(nullptr);
        ve::StdOut::setPassThrough(false);
        harness.seed(opt.monkeyOpt.seed);
        // Installed only after start-up, so a crash while the game initialises is not reported as
        // a monkey event.
        std::signal(SIGSEGV, onFatalSignal);
        std::signal(SIGABRT, onFatalSignal);
        std::signal(SIGFPE, onFatalSignal);
        std::signal(SIGILL, onFatalSignal);
        std::signal(SIGBUS, onFatalSignal);
        player::MonkeyReport r = player::runMonkey(harness, opt.monkeyOpt);
        std::string screens;
        // The separator goes in front of every name but the first: A and B give "A, B".
        for (const auto& s : r.screens) screens += (screens.empty() ? "" : ", ") + s;
        std::printf("monkey: seed %llu: %ld events, %zu screens: %s\n", (unsigned long long)opt.monkeyOpt.seed,
                    r.events, r.screens.size(), screens.c_str());
        // Surviving all the events is not enough: a store that fails to read back also ends the
        // run with 1.
        if (!r.storeWhole) {
            std::fprintf(stderr, "monkey: FAILED at seed %llu: the store does not read back whole: %s\n",
                         (unsigned long long)opt.monkeyOpt.seed, r.storeProblem.c_str());
            return 1;
        }
        std::printf("monkey: the store reads back whole\n");
        return 0;
    }

    player::PlayHooks hooks;
    // The hooks capture observer and outDir by reference, so both must outlive the play call.
    hooks.afterTick = [&] { observer.poll(); };
    hooks.say = printLine;
    // An empty result means success, other text is the error. With outDir /tmp/out, the name menu
    // is saved as /tmp/out/menu.png.
    hooks.shot = [&](const std::string& name) -> std::string {
        const std::string path = outDir + "/" + name + ".png";
        if (!ve::screenshot().savePng(path)) return "cannot save " + path;
        printLine("shot " + path);
        return {};
    };
    const player::PlayResult played = player::play(harness, script.commands, hooks);
    if (!played.error.empty()) {
        std::fprintf(stderr, "player: %s\n", played.error.c_str());
        return 1;
    }
    std::printf("player: done: %zu commands, %d screen changes, %d host calls, %d hits, %d screenshots, "
                "%d screen checks passed, %.2f s of game time\n",
                script.commands.size(), observer.screens(), observer.hostCalls(), observer.hits(), played.shots,
                played.checks, now());
    // The harness is destroyed after this return. With the listener gone, a line logged during
    // that teardown no longer reaches printLine, which asks the Director for the time.
    ve::Log::setListener(nullptr);
    return 0;
}
