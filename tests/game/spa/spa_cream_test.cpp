// The cream brush's stroke: one stamp per unit of the stroke for every move a finger on the
// screen can make, and a bounded number for a point far outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SpaFixture.h"
#include "engine/Renderer.h"

using ve::Vec2;

namespace {

class SpaCream : public SpaFixture {
public:
    // Moves the finger to a window point and returns the stamps that move drew into the paint
    // texture, with the stroke's length in `length`.
    std::size_t stampsOfMoveTo(Vec2 gl, float& length) {
        Vec2 from = spa->prevBrushPoint;
        finger = gl;
        h.touchMoved(1, gl);
        length = from.distance(spa->brushPoint);
        centres.clear();
        for (const ve::DrawItem& item : ve::Renderer::lastDrawList())
            if (item.node == spa->eraser)
                centres.push_back(item.world.apply(Vec2(item.rect.size.width / 2, item.rect.size.height / 2)));
        return centres.size();
    }
    // The largest gap from one stamp's centre to the next, and the smallest.
    void gaps(float& smallest, float& largest) const {
        smallest = 1e30f, largest = 0;
        for (std::size_t i = 1; i < centres.size(); ++i) {
            float g = centres[i - 1].distance(centres[i]);
            smallest = std::min(smallest, g), largest = std::max(largest, g);
        }
    }
    std::vector<Vec2> centres;  // of the stamps of the last move, in the paint texture
};

// The longest strokes a finger on the screen draws in one move, corner to corner, keep one
// stamp per whole unit of their length, for both brushes.
TEST_F(SpaCream, StrokesOnTheScreenStampOncePerUnit) {
    ASSERT_NE(open(), nullptr);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        showPage(page);
        grab(page == 1 ? spa->dirtyMaskJar : spa->faceMaskBrush);
        ASSERT_EQ(spa->tool, page == 1 ? spa_view::kDirtyMaskBrush : spa_view::kFaceMaskBrush);
        wiggle(1);
        ASSERT_TRUE(spa->dragStarted);
        const ve::Size win = h.winSize();
        float longest = 0;
        for (Vec2 corner : {Vec2(0, 0), Vec2(win.width, win.height), Vec2(0, win.height), Vec2(win.width, 0),
                            Vec2(0, 0)}) {
            float length = 0;
            std::size_t n = stampsOfMoveTo(corner, length);
            EXPECT_EQ(n, std::size_t(length));
            float smallest = 0, largest = 0;
            gaps(smallest, largest);
            EXPECT_NEAR(smallest, 1.f, 1e-3);
            EXPECT_NEAR(largest, 1.f, 1e-3);
            if (n > 1) {
                EXPECT_NEAR(centres.front().distance(centres.back()), float(n - 1), 1e-2f) << "a stamp per whole unit";
            }
            longest = std::max(longest, length);
            if (spa->tool == -1) break;  // a completed mask ends the stroke
        }
        EXPECT_GT(longest, 1400.f);
        lift();
    }
}

// A touch reported far outside the window draws a bounded stroke; the brush carries on from
// there as usual.
TEST_F(SpaCream, AFarPointDrawsABoundedStroke) {
    ASSERT_NE(open(), nullptr);
    grab(spa->dirtyMaskJar);
    wiggle(1);
    ASSERT_TRUE(spa->dragStarted);
    for (Vec2 far : {Vec2(1e5f, 1e5f), Vec2(-3e6f, 2e4f), Vec2(384, 500)}) {
        SCOPED_TRACE(far.x);
        float length = 0;
        std::size_t n = stampsOfMoveTo(far, length);
        EXPECT_GT(length, 1e4f);
        EXPECT_GE(n, 1400u) << "at least as many as any stroke on the screen";
        EXPECT_LE(n, 4000u);
        float smallest = 0, largest = 0;
        gaps(smallest, largest);
        EXPECT_NEAR(smallest, largest, largest * 1e-3f) << "spread evenly";
        EXPECT_NEAR(largest * float(n), length, length * 1e-3f) << "along the whole stroke";
        EXPECT_EQ(spa->prevBrushPoint, spa->brushPoint);
        EXPECT_EQ(spa->eraser->getPosition(), spa->brushPoint);
    }
    float length = 0;
    std::size_t n = stampsOfMoveTo(glOf(dirtTipOnFace()), length);
    EXPECT_EQ(n, std::size_t(length));
    lift();
}

}  // namespace
