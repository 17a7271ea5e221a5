#pragma once
// Short helpers every play screen uses: its sounds, design units to window
// points, and a truncation that stays defined for any float.
#include <climits>
#include <cmath>

#include "shell/GameGlobals.h"
#include "engine/Audio.h"
#include "engine/Geometry.h"

namespace shell {

inline ve::AudioEngine* audio() { return ve::AudioEngine::getInstance(); }

// A point of the 768 x 1024 design in window points.
inline ve::Vec2 D(float x, float y) { return ve::Vec2(x * POSX, y * POSY); }
inline ve::Vec2 D(ve::Vec2 p) { return D(p.x, p.y); }

// Truncation towards zero that stays defined for any float.
inline int truncInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= float(INT_MAX)) return INT_MAX;
    if (v <= float(INT_MIN)) return INT_MIN;
    return int(v);
}

}  // namespace shell
