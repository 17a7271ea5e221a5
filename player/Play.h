#pragma once
// What the player, the monkey and the benchmarks share: screen names, what a
// press presses, and a script played through the harness as a player plays it.
#include <functional>
#include <string>
#include <vector>

#include "Script.h"
#include "engine/Harness.h"

namespace player {

// The class name of a node, demangled.
std::string className(const ve::Node* n);
// The screen is the scene's first child; its class names it ("(none)" without a
// scene, "Scene" for one that holds nothing yet).
std::string screenName(ve::Scene* scene);
// The visible node showing this picture: the topmost in drawing order when nth
// is 0, else the nth drawn (1 the first); null when there is none.
ve::Node* findShowing(ve::Node* root, const std::string& picture, int nth = 0);

struct PlayHooks {
    // After every tick the script runs.
    std::function<void()> afterTick;
    // One line saying what each command does, before it acts.
    std::function<void(const std::string&)> say;
    // Takes the named screenshot; an error, or empty. Without it shots are skipped.
    std::function<std::string(const std::string& name)> shot;
};

struct PlayResult {
    std::string error;  // with its script line; empty when the script ran to its end
    int shots = 0;
    int checks = 0;
};

// One tick after every input event; touches use finger 1 and auto-step is off meanwhile.
PlayResult play(ve::Harness& h, const std::vector<Command>& commands, const PlayHooks& hooks = {});

}  // namespace player
