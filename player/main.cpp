// The headless player: starts the game the way the Java side does, plays a
// script of touches, waits and back keys, prints what happens and saves
// screenshots.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Monkey.h"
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
#include "engine/Renderer.h"
#include "jni/NativeEntry.h"

namespace {

double now() { return ve::Director::getInstance()->getTime(); }

void printLine(const std::string& what) { std::printf("[%7.3f] %s\n", now(), what.c_str()); }

void onLog(const std::string& line) { printLine("log: " + line); }

// Reports what changed since the last look: scene, sounds, host calls, hits.
class Observer {
public:
    // One look goes through the four kinds in a fixed order, so its lines are grouped by kind and
    // not by the moment things happened. The cursors keep their place between looks, which stops a
    // printed record from being printed again.
    void poll() {
        ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
        // The scenes are compared by address and the old one is not read, so lastScene_ may
        // outlive the scene it points to. It starts as null, which makes the first running scene
        // count as a change.
        if (scene != lastScene_) {
            lastScene_ = scene;
            printLine("screen -> " + player::screenName(scene));
            ++screens_;
        }
        const auto& calls = ve::AudioEngine::getInstance()->calls();
        // The records drop their older half on a long run; carry on from their end.
        if (calls.size() < audioSeen_) audioSeen_ = calls.size();
        // With 10 records seen and 6 left after a drop, the cursor falls to 6: this look prints no
        // sounds, and a later one starts at the seventh record.
        for (; audioSeen_ < calls.size(); ++audioSeen_) {
            const auto& c = calls[audioSeen_];
            if (c.op == "playEffect" || c.op == "playBackgroundMusic")
                printLine("sound: " + c.op + " \"" + c.file + "\"" + (c.loop ? " (loop)" : ""));
            else if (c.op.find("Volume") != std::string::npos)
                printLine("sound: " + c.op + " " + std::to_string(c.value));
            else
                printLine("sound: " + c.op);
        }
        auto jni = ve::JniFake::calls();
        if (jni.size() < jniSeen_) jniSeen_ = jni.size();
        for (; jniSeen_ < jni.size(); ++jniSeen_) {
            const auto& c = jni[jniSeen_];
            std::string args;
            for (const auto& a : c.stringArgs) args += (args.empty() ? "" : ", ") + ("\"" + a + "\"");
            printLine("host: " + c.className + "." + c.method + "(" + args + ")");
            ++hostCalls_;
        }
        auto urls = ve::HttpClient::getInstance()->sentUrls();
        if (urls.size() < httpSeen_) httpSeen_ = urls.size();
        for (; httpSeen_ < urls.size(); ++httpSeen_) {
            printLine("hit: GET " + urls[httpSeen_]);
            ++hits_;
        }
    }
    int screens() const { return screens_; }
    int hostCalls() const { return hostCalls_; }
    int hits() const { return hits_; }

private:
    ve::Scene* lastScene_ = nullptr;
    std::size_t audioSeen_ = 0, jniSeen_ = 0, httpSeen_ = 0;
    int screens_ = 0, hostCalls_ = 0, hits_ = 0;
};

// What the command line asked for, with the values used when an option is absent. main looks at
// list first, then monkey, then script, and falls back to tour, so an earlier one hides the later
// ones.
struct Options {
    std::string out = "out";
    std::string script;
    std::string tour = "main";
    int width = 720, height = 1280;
    bool list = false;
    bool monkey = false;
    player::MonkeyOptions monkeyOpt;
};

// Kept at file scope because a signal handler receives just the signal number; main sets it before
// it installs the handlers.
uint64_t monkeySeed = 0;

void reportMonkeyFailure() {
    std::fprintf(stderr, "monkey: FAILED at seed %llu, event %ld (replay: make monkey SEED=%llu EVENTS=%ld)\n",
                 (unsigned long long)monkeySeed, player::monkeyCurrentEvent(), (unsigned long long)monkeySeed,
                 player::monkeyCurrentEvent());
}

// Restoring the default action before raising the signal again lets the process end by that same
// signal, so its parent sees the real cause. With this handler still in place the raise would lead
// back here.
extern "C" void onFatalSignal(int sig) {
    reportMonkeyFailure();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Takes a decimal number from lo to hi, both included. For 12x strtoll stops at the x, so *end is
// not the terminator and the text is refused. A number too large for long long is clamped to its
// limit, which lies outside the ranges main passes. out is written even when the result is false.
bool parseCount(const std::string& text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && out >= lo && out <= hi;
}

// 720x1280 gives two conversions; 720 alone gives one and fails. Each side must lie in 1 to 8192.
// On failure w and h may already be changed, so the caller must not go on with them.
bool parseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

// Returns the exit code so that callers can write return usage(). Code 2 means the run could not
// start; 1 is for a run that started and failed.
int usage() {
    std::fprintf(stderr,
                 "usage: player [--out DIR] [--tour NAME | --script FILE] [--size WxH] [--list-tours]\n"
                 "       player --monkey [--seed N] [--events N] [--verbose] [--out DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option of its own. Fails when the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out") { if (!value(opt.out)) return usage(); }
        else if (a == "--script") { if (!value(opt.script)) return usage(); }
        else if (a == "--tour") { if (!value(opt.tour)) return usage(); }
        else if (a == "--size") { if (!value(v) || !parseSize(v, opt.width, opt.height)) return usage(); }
        else if (a == "--list-tours") opt.list = true;
        else if (a == "--monkey") opt.monkey = true;
        else if (a == "--verbose") opt.monkeyOpt.verbose = true;
        else if (a == "--seed" || a == "--events") {
            long long n = 0;
            if (!value(v) || !parseCount(v, a == "--seed" ? 0 : 1, a == "--seed" ? (1LL << 62) : 100000000, n))
                return usage();
            if (a == "--seed") opt.monkeyOpt.seed = uint64_t(n);
            else opt.monkeyOpt.events = long(n);
        }
        else return usage();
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
        source = opt.script;
    } else {
        const player::Tour* tour = player::findTour(opt.tour);
        if (!tour) {
            std::fprintf(stderr, "player: no tour named %s (see --list-tours)\n", opt.tour.c_str());
            return 2;
        }
        text = tour->script;
        source = std::string("tour ") + tour->name;
    }
    // Parsing comes before the output folder and the harness are made, so a bad script ends with
    // code 2 and leaves no new folder behind.
    player::ParseResult script = player::parseScript(opt.monkey ? "" : text);
    if (!script.ok()) {
        std::fprintf(stderr, "player: %s: %s\n", source.c_str(), script.error.c_str());
        return 2;
    }

    std::error_code ec;
    std::filesystem::create_directories(opt.out, ec);
    if (ec) {
        std::fprintf(stderr, "player: cannot make %s: %s\n", opt.out.c_str(), ec.message().c_str());
        return 2;
    }
    const std::string outDir = std::filesystem::absolute(opt.out).string();

    ve::Harness harness;
    ve::Log::setStderrEnabled(false);
    ve::Log::setListener(&onLog);
    ve::StdOut::setPassThrough(true);
    // The share picture and the store land beside the screenshots.
    ve::Assets::setWritableFolder(outDir);
    // Every run plays a fresh install: no language pick or other key left from the last one.
    std::filesystem::remove(outDir + "/" + ve::KeyValueStore::kFileName, ec);
    // ec is not looked at after the removal, and a missing file would not set it, so a first run
    // into a new folder gets past this too.
    ve::KeyValueStore::getInstance()->reset();

    Observer observer;
    std::printf("player: %s on a %d x %d device\n", source.c_str(), opt.width, opt.height);
    velmora_nativeInit(opt.width, opt.height);
    // One tick runs before the first look. The observer's cursors are still zero, so that look
    // also reports what velmora_nativeInit set off.
    harness.step();
    observer.poll();

    if (opt.monkey) {
        monkeySeed = opt.monkeyOpt.seed;
        ve::Log::setListener(nullptr);
        ve::StdOut::setPassThrough(false);
        harness.seed(opt.monkeyOpt.seed);
        std::signal(SIGSEGV, onFatalSignal);
        std::signal(SIGABRT, onFatalSignal);
        std::signal(SIGFPE, onFatalSignal);
        std::signal(SIGILL, onFatalSignal);
        std::signal(SIGBUS, onFatalSignal);
        player::MonkeyReport r = player::runMonkey(harness, opt.monkeyOpt);
        std::string screens;
        for (const auto& s : r.screens) screens += (screens.empty() ? "" : ", ") + s;
        std::printf("monkey: seed %llu: %ld events, %zu screens: %s\n", (unsigned long long)opt.monkeyOpt.seed,
                    r.events, r.screens.size(), screens.c_str());
        if (!r.storeWhole) {
            std::fprintf(stderr, "monkey: FAILED at seed %llu: the store does not read back whole: %s\n",
                         (unsigned long long)opt.monkeyOpt.seed, r.storeProblem.c_str());
            return 1;
        }
        std::printf("monkey: the store reads back whole\n");
        return 0;
    }

    // The hooks hold references to observer and outDir, which live until main returns and so
    // outlast play(). An empty string from shot means the picture was saved; other text is the
    // error.
    player::PlayHooks hooks;
    hooks.afterTick = [&] { observer.poll(); };
    hooks.say = printLine;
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
    // Log lines written while the harness is destroyed at the return no longer reach onLog.
    ve::Log::setListener(nullptr);
    return 0;
}
