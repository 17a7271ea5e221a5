#pragma once
// What the game benchmarks share: a fresh game as a new process sees it, and
// the screens opened as the tests do. Tours are played by the player's own code.
#include <string>
#include <vector>

#include "Script.h"
#include "engine/Harness.h"

class HairSalon;
class spa_view;

namespace bench {

// A fresh process as far as the game can tell (fake host, refused analytics, quiet stderr).
void freshGame();
void endGame();

// A 768 x 1024 window with the tests' squash.
void portraitWindow(ve::Harness& h);
// The spa of the tests' default girl, touches on.
spa_view* openSpa(ve::Harness& h);
// The salon of this girl (1..6), touches on.
HairSalon* openSalon(ve::Harness& h, int girl);
// Shows the tool's page and taps it, as a player does; false when it did not take.
bool selectSalonTool(ve::Harness& h, HairSalon* salon, int tool);

}  // namespace bench
