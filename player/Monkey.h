#pragma once
// A seeded, repeatable stream of random player and host events over the running game.
#include <cstdint>
#include <set>
#include <string>

namespace ve {
class Harness;
}

namespace player {

struct MonkeyOptions {
    uint64_t seed = 1;
    long events = 2000;
    // Events on one screen before the monkey starts pressing what it sees to move on.
    int patience = 80;
    bool verbose = false;
};

struct MonkeyReport {
    long events = 0;
    std::set<std::string> screens;
    // The store file read back whole at the end; else what was wrong with it.
    bool storeWhole = true;
    std::string storeProblem;
};

// Runs the game (already started) through opt.events events.
MonkeyReport runMonkey(ve::Harness& harness, const MonkeyOptions& opt);

// Saves the store as an orderly shutdown does, then reads its file back: true when
// it parses and holds exactly the entries the store holds; else problem says why.
bool storeReadsBack(std::string& problem);

// The event being run, for a failure report from a signal or sanitizer callback.
long monkeyCurrentEvent();

}  // namespace player
