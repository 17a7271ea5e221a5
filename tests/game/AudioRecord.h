#pragma once
// What the audio record says about the sound effects and calls so far.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Audio.h"

// The operations of the audio calls since the record held `mark` calls, in order.
inline std::vector<std::string> audioOpsSince(std::size_t mark = 0) {
    std::vector<std::string> out;
    const auto& calls = ve::AudioEngine::getInstance()->calls();
    for (std::size_t i = mark; i < calls.size(); ++i) out.push_back(calls[i].op);
    return out;
}

// Starts of the effect.
inline std::size_t effectsPlayed(const std::string& file) {
    std::size_t n = 0;
    for (const auto& c : ve::AudioEngine::getInstance()->calls()) n += c.op == "playEffect" && c.file == file;
    return n;
}

// The files of the effects started since the record held `mark` calls, in order.
inline std::vector<std::string> effectFilesSince(std::size_t mark = 0) {
    std::vector<std::string> out;
    const auto& calls = ve::AudioEngine::getInstance()->calls();
    for (std::size_t i = mark; i < calls.size(); ++i)
        if (calls[i].op == "playEffect") out.push_back(calls[i].file);
    return out;
}

// The id of the last start of the effect, 0 when it never started.
inline unsigned lastEffectId(const std::string& file) {
    unsigned id = 0;
    for (const auto& c : ve::AudioEngine::getInstance()->calls())
        if (c.op == "playEffect" && c.file == file) id = c.id;
    return id;
}

// The files of the effects started looped, in order.
inline std::vector<std::string> loopedEffects() {
    std::vector<std::string> out;
    for (const auto& c : ve::AudioEngine::getInstance()->calls())
        if (c.op == "playEffect" && c.loop) out.push_back(c.file);
    return out;
}

// Calls that stopped the effect with this id.
inline std::size_t effectStops(unsigned id) {
    std::size_t n = 0;
    for (const auto& c : ve::AudioEngine::getInstance()->calls()) n += c.op == "stopEffect" && c.id == id;
    return n;
}
