// Makeup screen costs: a tick with a strip's thumbs coming up, one share
// capture (draw and PNG), and the player's makeup tour run without drawing,
// reported as game time per wall time.
#include <benchmark/benchmark.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "makeup/Dubai_Girl_Makeup.h"
#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "shell/GoogleAnalytics.h"
#include "shell/MenuTouchDown.h"
#include "Script.h"
#include "Tours.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Http.h"
#include "engine/Jni.h"
#include "engine/Log.h"
#include "jni/NativeEntry.h"

namespace {

// A fresh process as far as the game can tell.
void freshGame() {
    ve::JniHelper::setBackend(ve::JniHelper::Backend::Fake);
    ve::JniFake::reset();
    ve::HttpClient::getInstance()->clearSentUrls();
    velmora_discardApplication();
    resetGameGlobals();
    GameSettings::reset();
    GoogleAnalytics::resetSettings();
    // Nothing listens there: the hits fail at once.
    GoogleAnalytics::setEndpoint("http://127.0.0.1:9");
    ve::Log::setStderrEnabled(false);
}

void endGame() {
    ve::HttpClient::getInstance()->shutdown();
    ve::HttpClient::getInstance()->clearSentUrls();
    velmora_discardApplication();
    resetGameGlobals();
}

MakeupScreen* openDubai(ve::Harness& h) {
    h.setFrameSize(768, 1024);
    h.setDesignSize(768, 1024);
    ScaleingRatio.store(0.85f);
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

void BM_DubaiTickWithStripDropIn(benchmark::State& state) {
    freshGame();
    {
        ve::Harness h;
        MakeupScreen* screen = openDubai(h);
        if (!screen) {
            state.SkipWithError("the Dubai screen was not built");
            return;
        }
        openHairStrip(screen);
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
        MakeupScreen* screen = openDubai(h);
        if (!screen) {
            state.SkipWithError("the Dubai screen was not built");
            return;
        }
        openHairStrip(screen);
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

std::string screenName(ve::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return "(none)";
    ve::Node* screen = scene->getChildren().front();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(typeid(*screen).name());
}

ve::Node* topmostShowing(ve::Node* node, const std::string& picture, ve::Node* best = nullptr) {
    if (!node->isVisible()) return best;
    if (node->textureName() == picture) best = node;
    for (ve::Node* child : node->getChildren()) best = topmostShowing(child, picture, best);
    return best;
}

// Plays the script as the player does, screenshots left out; the error, or empty.
std::string playTour(ve::Harness& h, const std::vector<player::Command>& commands) {
    using K = player::Command::Kind;
    for (const player::Command& c : commands) {
        switch (c.kind) {
        case K::Tap:
            h.touchBegan(1, {c.x1, c.y1});
            h.step();
            h.touchEnded(1, {c.x1, c.y1});
            h.step();
            break;
        case K::Press: {
            ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
            ve::Node* target = scene ? topmostShowing(scene, c.name) : nullptr;
            if (!target) return "line " + std::to_string(c.line) + ": nothing shows " + c.name;
            const ve::Size& sz = target->getContentSize();
            ve::Vec2 p = target->convertToWorldSpace({sz.width / 2, sz.height / 2});
            h.touchBegan(1, p);
            h.step();
            h.touchEnded(1, p);
            h.step();
            break;
        }
        case K::Drag:
            h.touchBegan(1, {c.x1, c.y1});
            h.step();
            for (int i = 1; i <= c.steps; ++i) {
                float t = float(i) / float(c.steps);
                h.touchMoved(1, {c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t});
                h.step();
            }
            h.touchEnded(1, {c.x2, c.y2});
            h.step();
            break;
        case K::Wait:
            h.step(ve::Harness::ticksFor(c.seconds));
            break;
        case K::Back:
            h.backKey();
            h.step();
            break;
        case K::Shot:
            break;
        case K::Expect:
            if (screenName(ve::Director::getInstance()->getRunningScene()) != c.name)
                return "line " + std::to_string(c.line) + ": expected " + c.name;
            break;
        }
    }
    return {};
}

void BM_MakeupTourWithoutDrawing(benchmark::State& state) {
    const player::Tour* tour = player::findTour("makeup");
    player::ParseResult script = player::parseScript(tour ? tour->script : "");
    if (!tour || !script.ok()) {
        state.SkipWithError("no makeup tour");
        return;
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        freshGame();
        {
            ve::Harness h;
            velmora_nativeInit(720, 1280);
            h.step();
            h.setAutoStep(false);
            std::string error = playTour(h, script.commands);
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
BENCHMARK(BM_MakeupTourWithoutDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
