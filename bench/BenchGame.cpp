/*
 * Puts the game into the state a benchmark measures, by handing the work to the player's own
 * helpers. Both open functions set up the window first, then Which_Phase, and only then start the
 * screen, and selectSalonTool works on the salon that openSalon returned.
 */
#include "BenchGame.h"

#include "FreshGame.h"
#include "PlayScreens.h"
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
    spa_view* spa = player::startSpa(h, 4);
    h.advance(0.3 + 3.2 + 0.1);
    return spa;
}

HairSalon* openSalon(ve::Harness& h, int girl) {
    portraitWindow(h);
    Which_Phase = 3;
    return player::startSalon(h, girl);
}

bool selectSalonTool(ve::Harness& h, HairSalon* salon, int tool) {
    static const int kPage[13] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 3};
    if (tool < 0 || tool > 12) return false;
    if (!player::showSalonPage(h, salon, kPage[tool])) return false;
    player::tapSalonAt(h, salon, player::boxCentre(salon->Tools[tool]));
    // For tool 6 the answer is whether isDryer is now set; for the other tools, reaching this
    // point counts as success.
    return salon->isDryer || tool != 6;
}

}  // namespace bench
