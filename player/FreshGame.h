#pragma once
// A fresh process as far as the game can tell, for the tests and the benchmarks
// that start and end many games in one process, and the window they drive it in.
#include <string>

#include "engine/Harness.h"

namespace player {

// Fake host, no hits sent, no application, initial globals, settings and
// analytics, the hits going to analyticsEndpoint.
void startFreshGame(const std::string& analyticsEndpoint);
// Stops the HTTP worker (pending hits hold their analytics nodes), then drops
// the sent hits, the application and the globals.
void endGame();

// A 768 x 1024 window with a real squash (0.85), so every touch goes through the
// layer's transform.
void squashedPortrait(ve::Harness& h);

}  // namespace player
