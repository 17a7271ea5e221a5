// Makeup screen costs: a tick with a strip's thumbs coming up and one share
// capture (draw and PNG); and every tour of the player run without drawing,
// reported as game time per wall time.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "Play.h"
#include "BenchTable.h"
#include "Tours.h"
#include "makeup/Dubai_Girl_Makeup.h"
#include "shell/GameGlobals.h"
#include "shell/MenuTouchDown.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Jni.h"
#include "jni/NativeEntry.h"

namespace {

using bench::endGame;
using bench::freshGame;

MakeupScreen* openDubai(ve::Harness& h) {
    bench::portraitWindow(h);
    Which_Phase = 2;
    Which_Character = 2;
    h.run(Dubai_Girl_Makeup::scene());
    h.advance(1.6);  // touches on, pager in place
    auto* screen = dynamic_cast<MakeupScreen*>(h.scene()->getChildren().front());
    if (screen) screen->setTouchEnabled(true);
    return screen;
}

// Opens the hair strip: tap sound, tint, icon jump and the drop-in of its nine thumbs.
void openHairStrip(MakeupScreen* screen) {
    screen->pendingCategory = 1;
    screen->call_thumb_scrollview();
    screen->pendingCategory = 0;
}

// The Dubai screen with its hair strip opened, or null (the benchmark skipped).
MakeupScreen* openDubaiHairStrip(ve::Harness& h, benchmark::State& state) {
    MakeupScreen* screen = openDubai(h);
    if (!screen) {
        state.SkipWithError("the Dubai screen was not built");
        return nullptr;
    }
    openHairStrip(screen);
    return screen;
}

void BM_DubaiTickWithStripDropIn(benchmark::State& state) {
    freshGame();
    {
        ve::Harness h;
        MakeupScreen* screen = openDubaiHairStrip(h, state);
        if (!screen) return;
        int ticks = 0;
        for (auto _ : state) {
            h.step();
            // The drop-in lasts 1.5 s; start it again before it ends.
            if (++ticks == 80) {
                state.PauseTiming();
                MenuTouchDown* lowest = screen->thumbStrips[1].menu(1);
                if (!lowest || lowest->getNumberOfRunningActions() == 0) state.SkipWithError("the drop-in is not running");
                openHairStrip(screen);
                ticks = 0;
                state.ResumeTiming();
            }
        }
    }
    endGame();
}
BENCHMARK(BM_DubaiTickWithStripDropIn)->Unit(benchmark::kMicrosecond);

void BM_DubaiShareCapture(benchmark::State& state) {
    freshGame();
    {
        ve::Harness h;
        MakeupScreen* screen = openDubaiHairStrip(h, state);
        if (!screen) return;
        h.advance(1.6);
        for (auto _ : state) {
            isSharing = true;
            screen->openShare();
            state.PauseTiming();
            if (isSharing || ve::JniFake::calls().empty()) state.SkipWithError("no capture was shared");
            ve::JniFake::clearCalls();
            h.step();  // drains the pool, as the next frame does
            state.ResumeTiming();
        }
    }
    endGame();
}
BENCHMARK(BM_DubaiShareCapture)->Unit(benchmark::kMillisecond);

// A tour of the player, started as the host starts the game, screenshots left out.
void BM_Tour(benchmark::State& state, const player::Tour* tour) {
    player::ParseResult script = player::parseScript(tour->script);
    if (!script.ok()) {
        state.SkipWithError(script.error.c_str());
        return;
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        freshGame();
        {
            ve::Harness h;
            velmora_nativeInit(720, 1280);
            h.step();
            std::string error = player::play(h, script.commands).error;
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                break;
            }
            gameSeconds += h.time();
        }
        endGame();
    }
    // Game seconds played per wall second.
    state.counters["game_per_wall"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

// Whatever tours the player has, each its own benchmark.
[[maybe_unused]] const bool registered = [] {
    for (const player::Tour& t : player::tours())
        benchmark::RegisterBenchmark((std::string("BM_Tour/") + t.name).c_str(), BM_Tour, &t)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
