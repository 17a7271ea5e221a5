// The cream brushes: the stroke (one stamp per unit for every move a finger on the screen can
// make, a bounded number for a point far outside it), the reach and tip boxes touched at their
// edges, what a pick-up prepares and what painting raises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SpaFixture.h"
#include "SpaBoxes.h"
#include "engine/Renderer.h"

using ve::Vec2;
using namespace spa_boxes;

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

// The paint texture covers the window and stays fully transparent whatever the brushes stamp
// into it: the eraser's source factor is zero.
TEST_F(SpaCream, ThePaintTextureStaysTransparent) {
    ASSERT_NE(open(), nullptr);
    grab(spa->dirtyMaskJar);
    moveTo(dirtTipOnFace());
    moveTo({600, 200});
    lift();
    const ve::Image& img = spa->paintTexture->image();
    EXPECT_EQ(img.width, 768);
    EXPECT_EQ(img.height, 1024);
    for (int y = 0; y < img.height; y += 3)
        for (int x = 0; x < img.width; x += 3) ASSERT_EQ(img.pixel(x, y).a, 0) << x << ", " << y;
    EXPECT_EQ(spa->eraser->getBlendFunc(), (ve::BlendFunc{ve::GLBlend::ZERO, ve::GLBlend::ONE_MINUS_DST_ALPHA}));
}

// ---------------------------------------------------------------- reach and tip boxes at their edges

struct CreamEdgeCase {
    int page;
    EdgeCase edge;
};
std::vector<CreamEdgeCase> creamEdges() {
    std::vector<CreamEdgeCase> out;
    for (int page : {1, 2})
        for (const EdgeCase& e : kEdges) out.push_back({page, e});
    return out;
}
std::string creamEdgeName(const ::testing::TestParamInfo<CreamEdgeCase>& i) {
    return std::string(i.param.page == 1 ? "Dirt" : "Face") + i.param.edge.name;
}

class SpaCreamBox : public SpaFixture, public ::testing::WithParamInterface<CreamEdgeCase> {
public:
    // Holds the page's brush, armed, with the finger far from the face and the pulse over.
    void holdBrush(int page) {
        holdArmed(page, page == 1 ? spa->dirtyMaskJar : spa->faceMaskBrush, kFar);
        advance(0.5);
    }
    static constexpr Vec2 kFar{700, 0};
};

// The brush's box from before a move against the reach box under mask layer 1: the dirt mask's
// corner (X - 95, Y - 215), 255 x 300; the face mask's (X - 155, Y - 200), 255 x 250. Meeting it
// takes the towel out of use.
TEST_P(SpaCreamBox, TheBrushReachesTheFaceAreaAtTheReachBoxsEdge) {
    const CreamEdgeCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    holdBrush(c.page);
    const bool dirt = c.page == 1;
    const Vec2 layer1 = dirt ? points().dirtyMask : points().faceMask;
    const ve::Rect reach = dirt ? ve::Rect(layer1.x - 95, layer1.y - 215, 255, 300)
                                : ve::Rect(layer1.x - 155, layer1.y - 200, 255, 250);
    const Vec2 brush = approach(reach, halfOf(dirt ? "dirty_mack_cream_brush.png" : "do_mask_cream_brush.png"),
                                c.edge.side, c.edge.depth);
    ve::Sprite* towel = dirt ? spa->towelP1 : spa->towelP2;
    towel->setOpacity(255);
    jumpTo(brush - Vec2(0, 180));
    ASSERT_EQ(towel->getOpacity(), 255) << "the box from before the move was far";
    jumpTo(kFar);
    EXPECT_EQ(towel->getOpacity() == 150, c.edge.hit);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Edges, SpaCreamBox, ::testing::ValuesIn(creamEdges()), creamEdgeName);

// The tip ("fire.png" at the finger + (-50, 140) for the dirt mask, + (40, 180) for the face
// mask) against mask layer 0's box: only a touching move counts.
class SpaCreamTip : public SpaCreamBox {};

TEST_P(SpaCreamTip, OnlyATipOnTheMaskCounts) {
    const CreamEdgeCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    holdBrush(c.page);
    const bool dirt = c.page == 1;
    ve::Sprite* layer0 = dirt ? spa->mask1Layers[0] : spa->mask2Layers[0];
    const Vec2 at = dirt ? points().dirtyMask : points().faceMask;
    const ve::Size size = layer0->getContentSize();
    const Vec2 half(size.width / 2, size.height * (spa->spaCharacter == 5 ? 1.1f : 1.f) / 2);
    const ve::Rect face = boxAround(at, half);
    const Vec2 tip = approach(face, halfOf("fire.png"), c.edge.side, c.edge.depth);
    jumpTo(tip - (dirt ? Vec2(-50, 140) : Vec2(40, 180)));
    EXPECT_EQ(dirt ? brush_1 : brush_2, c.edge.hit ? 1 : 0);
    EXPECT_EQ(spa->maskApplying[std::size_t(c.page - 1)], c.edge.hit);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Edges, SpaCreamTip, ::testing::ValuesIn(creamEdges()), creamEdgeName);

// ---------------------------------------------------------------- what a pick-up prepares

// Each pick-up sets the mask layer at the girl's point and the paint texture back over the
// screen; a brush not yet loaded starts its stroke at the finger + (-60, 150) and gives the mask
// its fresh picture at z 15 (the dirt brush stays loaded once picked; the face brush until a
// stroke is drawn). Put down unused, both are parked again.
TEST_F(SpaCreamBox, PickUpsPrepareTheMaskAndPutDownsParkItUnused) {
    ASSERT_NE(open(), nullptr);
    const Vec2 park(spa_view::kParkX, spa_view::kParkY);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        showPage(page);
        const bool dirt = page == 1;
        auto& layers = dirt ? spa->mask1Layers : spa->mask2Layers;
        for (int round = 0; round < 2; ++round) {
            grab(dirt ? spa->dirtyMaskJar : spa->faceMaskBrush);
            EXPECT_EQ(spa->paintTexture->getPosition(), Vec2(384, 512));
            EXPECT_EQ(layers[0]->getPosition(), dirt ? points().dirtyMask : points().faceMask);
            EXPECT_EQ(layers[0]->getLocalZOrder(), 15);
            EXPECT_EQ(layers[0]->textureName(),
                      std::string("Spaview_Character1_Face_Mask") + (dirt ? "1" : "2") + ".png");
            EXPECT_EQ(layers[1]->getLocalZOrder(), dirt ? -1 : 15);
            // A dirt brush picked again while loaded keeps the stroke point its put-down left, (0, 0).
            EXPECT_EQ(spa->prevBrushPoint,
                      dirt && round == 1 ? Vec2(0, 0) : spa->touchBegan + Vec2(-60, 150));
            EXPECT_EQ((dirt ? spa->dirtyMaskBrush : spa->faceMaskBrush)->getTag(), 1);
            lift();
            EXPECT_EQ(spa->paintTexture->getPosition(), park);
            EXPECT_EQ(layers[0]->getPosition(), park);
            EXPECT_EQ(spa->prevBrushPoint, Vec2(0, 0));
        }
    }
}

// A loaded dirt brush picked again keeps its coat on layer 0 but clears layer 1 (every page-1
// pick-up does); a finished coat picked again starts from transparent.
TEST_F(SpaCreamBox, PickingTheDirtBrushAgain) {
    ASSERT_NE(open(), nullptr);
    grab(spa->dirtyMaskJar);
    moveTo(dirtTipOnFace());
    wiggle(20);
    const int coat = brush_1;
    ASSERT_GT(coat, 10);
    lift();
    const Vec2 stroke = spa->prevBrushPoint;
    grab(spa->dirtyMaskJar);
    EXPECT_EQ(spa->mask1Layers[0]->getOpacity(), coat);
    EXPECT_EQ(spa->mask1Layers[1]->getOpacity(), 0);
    EXPECT_EQ(spa->prevBrushPoint, stroke) << "a loaded brush keeps its stroke point";
    lift();

    // A wash step unloads the brush: its next pick-up starts the coat again from transparent.
    grab(spa->showerP1);
    moveTo(showerOnFace());
    lift();
    ASSERT_EQ(spa->mask1Layers[0]->getOpacity(), coat - 5);
    EXPECT_EQ(spa->washDoneP1, 0) << "layer 0 still holds the coat: no drops yet";
    advance(0.1);
    grab(spa->dirtyMaskJar);
    EXPECT_EQ(spa->mask1Layers[0]->getOpacity(), 0);
    lift();

    paintMask(false);
    ASSERT_EQ(brush_1, 255);
    grab(spa->dirtyMaskJar);
    EXPECT_EQ(brush_1, 0);
    EXPECT_EQ(spa->mask1Layers[0]->getOpacity(), 0);
    EXPECT_EQ(spa->mask1Layers[1]->getOpacity(), 0);
    lift();
}

// The face brush stays loaded once a stroke is drawn: picked again it keeps the stroke point its
// put-down left, its mask picture and z; a coat painted stays placed when the brush is put down.
TEST_F(SpaCreamBox, TheFaceBrushAfterAStroke) {
    ASSERT_NE(open(), nullptr);
    showPage(2);
    grab(spa->faceMaskBrush);
    moveTo(faceTipOnFace());
    ASSERT_EQ(spa->faceMaskBox->getTag(), 1);
    ASSERT_GT(brush_2, 0);
    lift();
    EXPECT_EQ(spa->paintTexture->getPosition(), Vec2(384, 512)) << "a painted coat is not parked";
    EXPECT_EQ(spa->mask2Layers[0]->getPosition(), points().faceMask);
    grab(spa->faceMaskBrush);
    EXPECT_EQ(spa->prevBrushPoint, Vec2(0, 0));
    EXPECT_EQ(spa->mask2Layers[0]->getOpacity(), brush_2);
    lift();

    // A stroke of half a unit stamps nothing and keeps its point; the counter still counts. One of
    // a unit and a half stamps.
    grab(spa->faceMaskBrush);
    moveTo(faceTipOnFace());
    const Vec2 point = spa->prevBrushPoint;
    const int counter = brush_2;
    jumpTo(faceTipOnFace() + Vec2(0.5f, 0));
    EXPECT_EQ(spa->prevBrushPoint, point);
    EXPECT_EQ(brush_2, counter + 1);
    jumpTo(faceTipOnFace() + Vec2(1.5f, 0));
    EXPECT_NE(spa->prevBrushPoint, point);
    EXPECT_EQ(spa->prevBrushPoint, spa->brushPoint);
    lift();
}

// While painting: the brush hangs 180 above the finger and pulses once at the first move; the
// face brush stands at z 21 and its layer 1 at z 55 on every touching move; the dirt coat's
// layer 1 rises to z 50 only when complete. Completing shows the settings panel.
TEST_F(SpaCreamBox, PaintingRaisesTheBrushAndTheLayers) {
    ASSERT_NE(open(), nullptr);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        showPage(page);
        const bool dirt = page == 1;
        ve::Sprite* brush = dirt ? spa->dirtyMaskBrush : spa->faceMaskBrush;
        auto& layers = dirt ? spa->mask1Layers : spa->mask2Layers;
        grab(dirt ? spa->dirtyMaskJar : spa->faceMaskBrush);
        wiggle(1);
        advance(0.2);
        EXPECT_NEAR(brush->getScaleX(), 1.1f, 0.01f);
        EXPECT_NEAR(brush->getScaleY(), 1.1f, 0.01f);
        advance(0.2);
        EXPECT_NEAR(brush->getScaleX(), 1.f, 0.01f);
        const Vec2 tipAt = dirt ? dirtTipOnFace() : faceTipOnFace();
        moveTo(tipAt);
        EXPECT_EQ(brush->getPosition(), tipAt + Vec2(0, 180));
        ASSERT_GT(dirt ? brush_1 : brush_2, 0);
        if (dirt) {
            EXPECT_EQ(layers[1]->getLocalZOrder(), -1);
        } else {
            EXPECT_EQ(brush->getLocalZOrder(), 21);
            EXPECT_EQ(layers[1]->getLocalZOrder(), 55);
        }
        EXPECT_FALSE(panelShown());
        const std::size_t sparkles = spaParticles("eventPartical1.plist", {400, 500}, 9990);
        const std::size_t sound = effectsPlayed("particle.mp3");
        ASSERT_TRUE(wiggleUntil([this] { return spa->tool == -1; }));
        EXPECT_TRUE(panelShown());
        EXPECT_EQ(brush->getPosition(), dirt ? spa_points::kDirtyMaskBrushHome : spa_points::kFaceMaskBrushHome);
        EXPECT_EQ(spaParticles("eventPartical1.plist", {400, 500}, 9990), sparkles + 1);
        EXPECT_EQ(effectsPlayed("particle.mp3"), sound + 1);
        EXPECT_EQ(layers[0]->getOpacity(), 255);
        EXPECT_EQ(layers[1]->getOpacity(), 255);
        EXPECT_EQ(layers[1]->getLocalZOrder(), dirt ? 50 : 55);
        EXPECT_EQ(dirt ? spa->mask1Painted : spa->mask2Painted, 1);
        EXPECT_EQ(dirt ? spa->mask1Done : spa->mask2Done, 1);
        lift();
    }
}

}  // namespace
