#include "BenchGame.h"

#include "FreshGame.h"
#include "salon/HairSalon.h"
#include "shell/GameGlobals.h"
#include "spa/spa_view.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace bench {

void freshGame() {
    // Nothing listens there: the hits fail at once.
    player::startFreshGame("http://127.0.0.1:9");
    ve::Log::setStderrEnabled(false);
}

void endGame() { player::endGame(); }

namespace {

ve::Vec2 centreOf(const ve::Node* n) {
    ve::Rect b = n->getBoundingBox();
    return ve::Vec2(b.getMidX(), b.getMidY());
}

}  // namespace

void portraitWindow(ve::Harness& h) { player::squashedPortrait(h); }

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
