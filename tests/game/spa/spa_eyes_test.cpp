// The girl's eyes: the blink loop of each girl, its restart, and the eyes reopening once no
// cucumber slice lies on them.
#include <gtest/gtest.h>

#include "SpaFixture.h"

using ve::Vec2;

namespace {

class SpaEyes : public SpaFixture {
public:
    // Eyes shut: the closed layer shows, the lashes do not, and a blinking liner hides with them.
    void expectShut(bool shut, bool hasLiner, bool linerBlinks) {
        EXPECT_EQ(spa->eyesClosed->isVisible(), shut);
        EXPECT_EQ(spa->eyesOpenLashes->isVisible(), !shut);
        if (hasLiner) {
            EXPECT_EQ(spa->eyeLiner->isVisible(), !(shut && linerBlinks));
        }
    }
};

struct BlinkCase {
    int whichCharacter;
    int girl;
    bool hasLiner;
    bool linerBlinks;
};

class SpaBlink : public SpaEyes, public ::testing::WithParamInterface<BlinkCase> {};

// The eyes stay open 3.0 s and shut for 0.5 s, over and over; the liner of girls 2, 4, 5
// and 6 hides with the lashes, girl 3's stays. A restart starts again from the 3.0 s wait.
TEST_P(SpaBlink, EyesShutHalfASecondEveryThreeAndAHalf) {
    const BlinkCase& c = GetParam();
    ASSERT_NE(open(c.whichCharacter, false), nullptr);
    ASSERT_EQ(spa->spaCharacter, c.girl);
    ASSERT_EQ(spa->eyeLiner != nullptr, c.hasLiner);
    const double t0 = h.time();
    struct Mark {
        double at;
        bool shut;
    };
    for (Mark m : {Mark{2.98, false}, Mark{3.02, true}, Mark{3.48, true}, Mark{3.52, false}, Mark{6.48, false},
                   Mark{6.52, true}, Mark{6.98, true}, Mark{7.02, false}}) {
        SCOPED_TRACE(m.at);
        advanceTo(t0 + m.at);
        expectShut(m.shut, c.hasLiner, c.linerBlinks);
    }

    // Putting the dirt-mask brush down unused restarts the loop.
    advanceTo(t0 + 8.0);
    ASSERT_TRUE(spa->isTouchEnabled());
    grab(spa->dirtyMaskJar);
    ASSERT_EQ(spa->tool, spa_view::kDirtyMaskBrush);
    lift();
    const double t1 = h.time();
    for (Mark m : {Mark{2.98, false}, Mark{3.02, true}, Mark{3.48, true}, Mark{3.52, false}}) {
        SCOPED_TRACE(8.0 + m.at);
        advanceTo(t1 + m.at);
        expectShut(m.shut, c.hasLiner, c.linerBlinks);
    }
}

INSTANTIATE_TEST_SUITE_P(Girls, SpaBlink,
                         ::testing::Values(BlinkCase{4, 1, false, false}, BlinkCase{5, 2, true, true},
                                           BlinkCase{2, 3, true, false}, BlinkCase{3, 4, true, true},
                                           BlinkCase{1, 5, true, true}, BlinkCase{0, 6, true, true}));

// Leaving page 1 after a coat restarts the blink even while it runs: still one loop, the eyes
// shut twice in 7 s, half a second each.
TEST_F(SpaEyes, ARestartWhileTheBlinkRunsLeavesOneLoop) {
    ASSERT_NE(open(5), nullptr);
    grab(spa->dirtyMaskJar);
    moveTo(dirtTipOnFace());
    lift();
    ASSERT_EQ(spa->mask1Started, 1);
    grab(spa->showerP1);
    moveTo({620, 300});
    lift();  // restarts the blink
    advance(1.5);
    swipe(true);
    ASSERT_EQ(Which_Page, 2);
    int closings = 0;
    double shut = 0;
    bool was = spa->eyesClosed->isVisible();
    for (int i = 0; i < 7 * 60; ++i) {
        step();
        const bool now = spa->eyesClosed->isVisible();
        closings += now && !was;
        shut += now ? kFrame : 0;
        was = now;
    }
    EXPECT_EQ(closings, 2);
    EXPECT_NEAR(shut, 1.0, 2 * kFrame + 1e-6);
}

// One slice on an eye, a swipe to page 4 and back takes it off: a slice dragged and dropped
// off the eyes then opens them, and the blink runs again. With a slice still on an eye, the
// eyes stay shut.
TEST_F(SpaEyes, ADroppedSliceOpensTheEyesWhenNoSliceLiesOnThem) {
    ASSERT_NE(open(5), nullptr);  // girl 2, whose liner goes with the eyes
    showPage(5);
    grab(spa->cucumberLeft);
    moveTo({261, 566});
    lift();
    ASSERT_EQ(spa->cucumbersPlaced, 1);

    // Still on page 5: the other slice dropped off the eyes leaves them shut.
    grab(spa->cucumberRight);
    moveTo({600, 300});
    lift();
    EXPECT_FALSE(eyesOpen());

    showPage(4);
    showPage(5);
    ASSERT_EQ(spa->cucumbersPlaced, 0);
    ASSERT_TRUE(eyesOpen());
    grab(spa->cucumberRight);
    moveTo({600, 300});
    EXPECT_FALSE(eyesOpen()) << "a dragged slice closes the eyes";
    lift();
    EXPECT_TRUE(eyesOpen());
    EXPECT_TRUE(spa->eyeLiner->isVisible());
    for (ve::Node* n : {static_cast<ve::Node*>(spa->eyesClosed), static_cast<ve::Node*>(spa->eyesOpenLashes),
                        static_cast<ve::Node*>(spa->eyeLiner)})
        EXPECT_FALSE(n->isPaused());
    bool blinked = false;
    for (int i = 0; i < 220 && !blinked; ++i) {
        step();
        blinked = spa->eyesClosed->isVisible();
    }
    EXPECT_TRUE(blinked) << "the blink loop runs again";
}

}  // namespace
