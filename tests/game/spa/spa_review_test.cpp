// The spa's treatment steps at their edges: counters, delays, latches and the
// places tools rest, driven through real touches on the squashed layer.
#include <gtest/gtest.h>

#include <string>

#include "SpaFixture.h"

using ve::Vec2;

namespace {

class SpaReview : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        pickAtMiddle = true;
    }
    void washPage5() {
        grab(spa->showerP5);
        moveTo({300, 640});
        wiggle(3);
        lift();
        advance(0.5);
    }
    // Finger point whose layer touch puts the dirt-mask tip on the face.
    static Vec2 dirtTipOnFace() { return {432, 394}; }
};

// From 243 the counter takes two touching moves to reach 245; the third completes the mask.
TEST_F(SpaReview, DirtMaskCompletesOnTheMoveAfter245) {
    ASSERT_NE(open(), nullptr);
    brush_1 = 243;
    grab(spa->dirtyMaskJar);
    ASSERT_EQ(spa->tool, spa_view::kDirtyMaskBrush);
    wiggle(1);  // arms the drag with the tip still over the panel
    ASSERT_TRUE(spa->dragStarted);
    ASSERT_EQ(brush_1, 243);
    moveTo(dirtTipOnFace(), 1);
    ASSERT_EQ(brush_1, 244) << "the first touching move adds one";
    EXPECT_EQ(spa->mask1Layers[0]->getOpacity(), 244);
    wiggle(1);
    EXPECT_EQ(brush_1, 245);
    EXPECT_EQ(spa->tool, spa_view::kDirtyMaskBrush);
    wiggle(1);
    EXPECT_EQ(brush_1, 255);
    EXPECT_EQ(spa->tool, -1);
    EXPECT_EQ(spa->mask1Layers[1]->getOpacity(), 255);
    EXPECT_EQ(spa->dirtyMaskBrush->getPosition(), Vec2(207, 207));
    lift();
}

// Page 5 is only finished by a towel step after both slices lay on the eyes; its towel
// line is said once, and a second step without slices raises nothing.
TEST_F(SpaReview, PageFiveTowelNeedsBothSlicesFirst) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    washPage5();
    towelDrops(spa->towelP5);
    EXPECT_EQ(spa->pageDone[4], 0);
    EXPECT_EQ(spa->towelP5->getOpacity(), 150);
    EXPECT_EQ(spa->faceTowel->getPosition(), Vec2(431, 140)) << "the step end, not the put-down, rests it";
    EXPECT_EQ(effectsPlayed("wow my face is looking so clean .mp3"), 1u);
    EXPECT_EQ(effectsPlayed("wipe the face please .mp3"), 1u);

    washPage5();
    EXPECT_EQ(effectsPlayed("wipe the face please .mp3"), 2u) << "the wash's line has no latch";
    towelDrops(spa->towelP5);
    EXPECT_EQ(spa->pageDone[4], 0);
    EXPECT_EQ(effectsPlayed("wow my face is looking so clean .mp3"), 1u);
}

struct WashCase {
    int page;
    bool paintFirst;  // a completed mask is washed off, rather than a bare face
    double dropsAfter;
};

class SpaWash : public SpaReview, public ::testing::WithParamInterface<WashCase> {};

// The move that ends a wash starts the drops after the page's delay, and the page's
// towel becomes usable 0.1 s after the drops.
TEST_P(SpaWash, DropsAndTowelFollowTheWashAfterThePagesDelay) {
    const WashCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    showPage(c.page);
    ve::Sprite* towel = towelOf(c.page);
    ve::Sprite* shower = showerOf(c.page);
    int& latch = c.page == 1 ? spa->washDoneP1 : c.page == 2 ? spa->washDoneP2 : spa->washDoneP5;
    if (c.paintFirst) {
        grab(c.page == 1 ? spa->dirtyMaskJar : spa->faceMaskBrush);
        moveTo(c.page == 1 ? dirtTipOnFace() : Vec2(335, 354));
        for (int guard = 0; guard < 400 && spa->tool != -1; ++guard) wiggle(1);
        lift();
        ASSERT_EQ(c.page == 1 ? brush_1 : brush_2, 255);
    }
    grab(shower);
    moveTo({300, 640});
    for (int guard = 0; guard < 400 && latch == 0; ++guard) wiggle(1);
    ASSERT_EQ(latch, -1);
    lift();
    advance(c.dropsAfter - 0.05);
    EXPECT_EQ(spa->drops[0]->getScaleX(), 0.f) << "too early";
    advance(0.1);
    EXPECT_GT(spa->drops[0]->getScaleX(), 1.f);
    EXPECT_EQ(towel->getOpacity(), 150);
    advance(0.1);
    EXPECT_EQ(towel->getOpacity(), 255);
    if (c.paintFirst) {
        EXPECT_EQ(brush_1, 0);
        EXPECT_EQ(brush_2, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, SpaWash,
                         ::testing::Values(WashCase{1, false, 0.4}, WashCase{1, true, 0.3}, WashCase{2, false, 1.0},
                                           WashCase{2, true, 1.0}, WashCase{5, false, 0.3}));

}  // namespace
