#include "BenchGame.h"

#include "FreshGame.h"
#include "SalonDriver.h"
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
    if (!player::showSalonPage(h, salon, kPage[tool])) return false;
    player::tapSalonAt(h, salon, player::boxCentre(salon->Tools[tool]));
    return salon->isDryer || tool != 6;
}

}  // namespace bench
