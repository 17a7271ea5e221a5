// Costs on the spa and salon screens: the first capture of each (draw 768 x 1024
// and PNG), one dryer tick over all front strands, and the heap allocations of
// one long eraser move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BenchGame.h"
#include "BenchTable.h"
#include "salon/HairSalon.h"
#include "shell/SettingPanel.h"
#include "shell/GameGlobals.h"
#include "spa/spa_view.h"
#include "engine/Jni.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"

namespace {

using bench::endGame;
using bench::freshGame;

// The spa's own share: cache purge, draw into a window-size texture, PNG.
void BM_FirstCaptureSpa(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshGame();
        {
            ve::Harness h;
            spa_view* spa = bench::openSpa(h);
            if (!spa) {
                state.SkipWithError("the spa was not built");
                break;
            }
            ve::JniFake::clearCalls();
            isSharing = true;
            state.ResumeTiming();
            spa->openShare();
            state.PauseTiming();
            if (isSharing || ve::JniFake::calls().empty()) state.SkipWithError("no capture was shared");
        }
        endGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstCaptureSpa)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

// The salon shares nothing itself; its capture is the spa's and the makeup's: purge, the
// screen unsquashed and without its settings panel, draw, PNG.
bool captureSalon(HairSalon* salon, double& drawMs, double& saveMs) {
    auto t0 = std::chrono::steady_clock::now();
    ve::TextureCache::getInstance()->removeAllTextures();
    ve::RefPtr<ve::RenderTexture> picture = ve::RenderTexture::create(768, 1024);
    if (!picture) return false;
    picture->setPosition(384, 512);
    if (salon->settingPanel) salon->settingPanel->setVisible(false);
    salon->unschedule(&GameLayer::ScaleMyView);
    salon->setScaleY(1);
    picture->begin();
    picture->visitNode(salon);
    picture->end();
    if (salon->settingPanel) salon->settingPanel->setVisible(true);
    salon->ScaleMyView_Init();
    salon->scheduleScaleMyView();
    auto t1 = std::chrono::steady_clock::now();
    bool saved = picture->saveToFile("Image_Save.png");
    auto t2 = std::chrono::steady_clock::now();
    drawMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    saveMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    return saved;
}

// The first girl's salon, half a second after its build; null (the run marked) when it cannot be built.
HairSalon* settledSalon(ve::Harness& h, benchmark::State& state) {
    HairSalon* salon = bench::openSalon(h, 1);
    if (!salon) {
        state.SkipWithError("the salon was not built");
        return nullptr;
    }
    h.advance(0.5);
    return salon;
}

void BM_FirstCaptureSalon(benchmark::State& state) {
    double drawMs = 0, saveMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshGame();
        {
            ve::Harness h;
            HairSalon* salon = settledSalon(h, state);
            if (!salon) break;
            state.ResumeTiming();
            bool saved = captureSalon(salon, drawMs, saveMs);
            state.PauseTiming();
            if (!saved) state.SkipWithError("the capture was not saved");
        }
        endGame();
        state.ResumeTiming();
    }
    state.counters["draw_ms"] = drawMs / double(state.iterations());
    state.counters["png_ms"] = saveMs / double(state.iterations());
}
BENCHMARK(BM_FirstCaptureSalon)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

// The dryer held down and moved back and forth: each move turns, re-layers and logs every front strand.
void BM_SalonDryerTick(benchmark::State& state) {
    freshGame();
    {
        // The girl with the most front strands.
        int girl = 1, most = -1;
        for (int g = 1; g <= 6; ++g) {
            freshGame();
            ve::Harness probe;
            HairSalon* s = bench::openSalon(probe, g);
            if (s && s->frontCount() > most) {
                most = s->frontCount();
                girl = g;
            }
        }
        // Made after the probes: each harness renews the engine's context, records included.
        freshGame();
        ve::Harness h;
        HairSalon* salon = bench::openSalon(h, girl);
        if (!salon || !bench::selectSalonTool(h, salon, 6)) {
            state.SkipWithError("no dryer in the salon");
            return;
        }
        h.advance(0.5);
        ve::Vec2 a = salon->convertToWorldSpace({380, 700}), b = salon->convertToWorldSpace({400, 700});
        h.touchBegan(1, a);
        std::size_t logged = h.log().size();
        h.touchMoved(1, b);
        if (h.log().size() < logged + std::size_t(salon->frontCount())) {
            state.SkipWithError("the dryer did not log its strands");
            return;
        }
        double worst = 0;
        bool there = false;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            h.touchMoved(1, there ? b : a);
            double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, us);
            there = !there;
        }
        h.touchEnded(1, there ? b : a);
        state.counters["worst_us"] = worst;
        state.counters["front_strands"] = double(salon->frontCount());
        state.SetLabel("girl " + std::to_string(girl));
    }
    endGame();
}
BENCHMARK(BM_SalonDryerTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One long mask move on the spa: 1,450 eraser stamps into the paint texture, as the game stamps them.
constexpr int kStamps = 1450;

void eraserMove(spa_view* spa, ve::Vec2 from, ve::Vec2 to) {
    ve::RenderTexture* paint = spa->paintTexture;
    ve::Sprite* eraser = spa->eraser;
    paint->begin();
    for (int i = 0; i < kStamps; ++i) {
        eraser->setPosition(from + (to - from) * (float(i) / float(kStamps)));
        eraser->setRotation(float(ve::Random::lrand48() % 360));
        paint->visitNode(eraser);
    }
    eraser->setPosition(to);
    paint->end();
}

void BM_EraserStamps(benchmark::State& state) {
    freshGame();
    {
        ve::Harness h;
        spa_view* spa = bench::openSpa(h);
        if (!spa || !spa->paintTexture || !spa->eraser) {
            state.SkipWithError("no paint texture or eraser on the spa");
            return;
        }
        // Paint to erase, then a first move, which may size what later moves reuse.
        spa->paintTexture->clear(0.2f, 0.6f, 0.3f, 1);
        ve::Vec2 a(40, 60), b(700, 980);
        eraserMove(spa, a, b);
        uint64_t before = bench::allocationCount();
        bool back = false;
        for (auto _ : state) {
            eraserMove(spa, back ? b : a, back ? a : b);
            back = !back;
        }
        uint64_t allocs = bench::allocationCount() - before;
        state.counters["allocs_per_stamp"] = double(allocs) / (double(state.iterations()) * kStamps);
        state.counters["allocs_per_move"] = double(allocs) / double(state.iterations());
    }
    endGame();
}
BENCHMARK(BM_EraserStamps)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Later captures of one salon, for profiling the draw and the PNG without the screen's set-up.
void BM_SalonCaptureAgain(benchmark::State& state) {
    freshGame();
    {
        ve::Harness h;
        HairSalon* salon = settledSalon(h, state);
        if (!salon) return;
        double drawMs = 0, saveMs = 0;
        for (auto _ : state) {
            if (!captureSalon(salon, drawMs, saveMs)) state.SkipWithError("the capture was not saved");
            state.PauseTiming();
            h.step();
            state.ResumeTiming();
        }
        state.counters["draw_ms"] = drawMs / double(state.iterations());
        state.counters["png_ms"] = saveMs / double(state.iterations());
    }
    endGame();
}
BENCHMARK(BM_SalonCaptureAgain)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
