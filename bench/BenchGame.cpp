#include "BenchGame.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "jni/NativeEntry.h"
#include "salon/HairSalon.h"
#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "shell/GoogleAnalytics.h"
#include "spa/spa_view.h"
#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Jni.h"
#include "engine/Log.h"

namespace bench {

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

std::string screenName(ve::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return "(none)";
    ve::Node* screen = scene->getChildren().front();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(typeid(*screen).name());
}

namespace {

ve::Node* topmostShowing(ve::Node* node, const std::string& picture, ve::Node* best = nullptr) {
    if (!node->isVisible()) return best;
    if (node->textureName() == picture) best = node;
    for (ve::Node* child : node->getChildren()) best = topmostShowing(child, picture, best);
    return best;
}

ve::Vec2 centreOf(const ve::Node* n) {
    ve::Rect b = n->getBoundingBox();
    return ve::Vec2(b.getMidX(), b.getMidY());
}

}  // namespace

std::string playTour(ve::Harness& h, const std::vector<player::Command>& commands) {
    using K = player::Command::Kind;
    ve::Vec2 finger;
    for (const player::Command& c : commands) {
        switch (c.kind) {
        case K::Down:
            finger = {c.x1, c.y1};
            h.touchBegan(1, finger);
            h.step();
            break;
        case K::Move: {
            ve::Vec2 from = finger, to{c.x1, c.y1};
            for (int i = 1; i <= c.steps; ++i) {
                finger = from + (to - from) * (float(i) / float(c.steps));
                h.touchMoved(1, finger);
                h.step();
            }
            break;
        }
        case K::Up:
            h.touchEnded(1, finger);
            h.step();
            break;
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

void portraitWindow(ve::Harness& h) {
    h.setFrameSize(768, 1024);
    h.setDesignSize(768, 1024);
    ScaleingRatio.store(0.85f);
}

spa_view* openSpa(ve::Harness& h) {
    portraitWindow(h);
    Which_Phase = 1;
    Which_Character = 4;
    h.queueArc4(1);  // the short greeting: touches come on 3.2 s after it
    h.run(spa_view::scene());
    h.advance(0.3 + 3.2 + 0.1);
    ve::Scene* scene = h.scene();
    if (!scene) return nullptr;
    for (ve::Node* n : scene->getChildren())
        if (auto* s = dynamic_cast<spa_view*>(n)) return s;
    return nullptr;
}

HairSalon* openSalon(ve::Harness& h, int girl) {
    portraitWindow(h);
    Which_Phase = 3;
    var_which_char_hairsalon = girl;
    ve::Scene* scene = HairSalon::scene();
    if (!scene) return nullptr;
    h.run(scene);
    for (ve::Node* n : scene->getChildren())
        if (auto* s = dynamic_cast<HairSalon*>(n)) return s;
    return nullptr;
}

bool selectSalonTool(ve::Harness& h, HairSalon* salon, int tool) {
    static const int kPage[13] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 3};
    if (tool < 0 || tool > 12) return false;
    auto tap = [&](const ve::Node* n) {
        ve::Vec2 p = salon->convertToWorldSpace(centreOf(n));
        h.touchBegan(1, p);
        h.touchEnded(1, p);
    };
    for (int guard = 0; guard < 8 && salon->toolPage != kPage[tool]; ++guard) {
        tap(salon->toolPage < kPage[tool] ? salon->nextButton : salon->prevButton);
        h.advance(0.35);
    }
    if (salon->toolPage != kPage[tool]) return false;
    tap(salon->Tools[tool]);
    return salon->isDryer || tool != 6;
}

}  // namespace bench
