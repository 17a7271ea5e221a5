#pragma once
// Boxes touched at their edges: where a box is put to reach a target from one side, just
// inside or just outside it.
#include <string>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

namespace spa_boxes {

using ve::Vec2;

// Half the size of a picture as the artwork gives it.
inline Vec2 halfOf(const char* picture, float scale = 1) {
    ve::Sprite* s = ve::Sprite::create(picture);
    const ve::Size z = s ? s->getContentSize() : ve::Size();
    return Vec2(z.width * scale / 2, z.height * scale / 2);
}

// The box of the given half size around a centre.
inline ve::Rect boxAround(Vec2 centre, Vec2 half) { return ve::Rect(centre - half, ve::Size(2 * half.x, 2 * half.y)); }

// Where a box of the given half size is centred to reach a target box from one side: 'L' from
// its left, 'R' from its right, 'B' from below, 'T' from above, overlapping it by `depth`
// (a gap where negative); across the other axis it lies on the target's middle.
inline Vec2 approach(const ve::Rect& target, Vec2 half, char side, float depth) {
    Vec2 c(target.getMidX(), target.getMidY());
    if (side == 'L') c.x = target.getMinX() + depth - half.x;
    if (side == 'R') c.x = target.getMaxX() - depth + half.x;
    if (side == 'B') c.y = target.getMinY() + depth - half.y;
    if (side == 'T') c.y = target.getMaxY() - depth + half.y;
    return c;
}

// Just inside and just outside each edge.
struct EdgeCase {
    const char* name;
    char side;
    float depth;
    bool hit;
};
inline const EdgeCase kEdges[] = {
    {"FromTheLeftInside", 'L', 0.05f, true},   {"FromTheLeftOutside", 'L', -0.5f, false},
    {"FromTheRightInside", 'R', 0.05f, true},  {"FromTheRightOutside", 'R', -0.5f, false},
    {"FromBelowInside", 'B', 0.05f, true},     {"FromBelowOutside", 'B', -0.5f, false},
    {"FromAboveInside", 'T', 0.05f, true},     {"FromAboveOutside", 'T', -0.5f, false},
};

}  // namespace spa_boxes
