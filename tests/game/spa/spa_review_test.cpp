// The spa's treatment steps at their edges: counters, delays, latches and the
// places tools rest, driven through real touches on the squashed layer.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "shell/GameGlobals.h"
#include "shell/ParticleSetup.h"
#include "shell/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Particle.h"
#include "spa/spa_view.h"

using ve::Vec2;

namespace {

class SpaReview : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        h.setFrameSize(768, 1024);
        h.setDesignSize(768, 1024);
        ScaleingRatio.store(0.85f);
        Which_Phase = 1;
    }

    spa_view* open(int whichCharacter = 4) {
        Which_Character = whichCharacter;
        h.queueArc4(1);  // touches come on 3.2 s after the greeting
        h.run(spa_view::scene());
        spa = runningLayer<spa_view>();
        if (spa) advance(0.3 + 3.2 + 0.1);
        return spa;
    }

    Vec2 glOf(Vec2 layerPoint) const { return spa->convertToWorldSpace(layerPoint); }
    void grab(ve::Node* tool) {
        ve::Rect b = tool->getBoundingBox();
        finger = glOf(Vec2(b.getMidX(), b.getMidY()));
        finger.y -= 100;  // the pick-up raises the touch by 100
        h.touchBegan(1, finger);
    }
    void moveTo(Vec2 layerPoint, int steps = 6) {
        Vec2 target = glOf(layerPoint);
        Vec2 from = finger;
        for (int i = 1; i <= steps; ++i) {
            finger = from + (target - from) * (float(i) / float(steps));
            h.touchMoved(1, finger);
        }
    }
    void wiggle(int moves) {
        for (int i = 0; i < moves; ++i) {
            side = !side;
            finger.x += side ? 0.5f : -0.5f;
            h.touchMoved(1, finger);
        }
    }
    void lift() { h.touchEnded(1, finger); }
    // Begins where no page has a tool: a touch that picks a tool does not scroll the panel.
    void swipe(bool next) {
        h.drag(glOf({next ? 600.f : 300.f, 170}), glOf({next ? 200.f : 700.f, 170}), 4, 7);
        advance(0.4);
    }
    void showPage(int p) {
        for (int guard = 0; guard < 8 && Which_Page != p; ++guard) swipe(Which_Page < p);
        ASSERT_EQ(Which_Page, p);
    }
    std::size_t played(const std::string& file) const {
        std::size_t n = 0;
        for (const auto& c : ve::AudioEngine::getInstance()->calls()) n += c.op == "playEffect" && c.file == file;
        return n;
    }
    // Passes the usable towel's wipe box over every drop still on the face.
    void towelDrops(ve::Sprite* panelTowel) {
        ASSERT_GT(panelTowel->getOpacity(), 150);
        grab(panelTowel);
        moveTo({300, 300});
        for (ve::Sprite* d : spa->drops) {
            if (spa->tool == -1) break;
            if (d->getScaleX() <= 0) continue;
            moveTo(d->getPosition() + Vec2(-20, -50), 3);
        }
        ASSERT_EQ(spa->tool, -1) << "the last wipe ends the step";
        lift();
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

    spa_view* spa = nullptr;
    Vec2 finger;
    bool side = false;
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
    EXPECT_EQ(played("wow my face is looking so clean .mp3"), 1u);
    EXPECT_EQ(played("wipe the face please .mp3"), 1u);

    washPage5();
    EXPECT_EQ(played("wipe the face please .mp3"), 2u) << "the wash's line has no latch";
    towelDrops(spa->towelP5);
    EXPECT_EQ(spa->pageDone[4], 0);
    EXPECT_EQ(played("wow my face is looking so clean .mp3"), 1u);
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
    ve::Sprite* towel = c.page == 1 ? spa->towelP1 : c.page == 2 ? spa->towelP2 : spa->towelP5;
    ve::Sprite* shower = c.page == 1 ? spa->showerP1 : c.page == 2 ? spa->showerP2 : spa->showerP5;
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
