#pragma once
// What the audio record says about the sound effects started so far.
#include <cstddef>
#include <string>

#include "engine/Audio.h"

// Starts of the effect.
inline std::size_t effectsPlayed(const std::string& file) {
    std::size_t n = 0;
    for (const auto& c : ve::AudioEngine::getInstance()->calls()) n += c.op == "playEffect" && c.file == file;
    return n;
}

// The id of the last start of the effect, 0 when it never started.
inline unsigned lastEffectId(const std::string& file) {
    unsigned id = 0;
    for (const auto& c : ve::AudioEngine::getInstance()->calls())
        if (c.op == "playEffect" && c.file == file) id = c.id;
    return id;
}
