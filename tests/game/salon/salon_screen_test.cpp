// The salon's screen: what the build lays out per girl, the route to it, the
// back key, the tool panel, the face reactions and the idle hint.
#include <cmath>
#include <cstdio>
#include <vector>

#include "salon/HairSalonTables.h"
#include "shell/LevelScreen.h"
#include "shell/SettingPanel.h"
#include "engine/Actions.h"
#include "engine/Harness.h"
#include "engine/Particle.h"
#include "engine/Ref.h"
#include "salon_fixture.h"

namespace {

// Fills the girl's number into a texture pattern holding one %d, so "%dLips_Normal.png" with girl
// 4 gives "4Lips_Normal.png". The result is copied out of the local buffer; snprintf would cut a
// name longer than 95 characters rather than overrun it.
std::string named(const char* pattern, int girl) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, girl);
    return buf;
}

// Compares each axis on its own, with the tolerance itself still counted as near. It serves places
// reached by running actions, which may land a fraction off. A NaN coordinate fails both
// comparisons, so a broken position never passes as near.
bool near(ve::Vec2 a, ve::Vec2 b, float tol = 1e-3f) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

}  // namespace

class SalonScreen : public SalonFixture {};

TEST_F(SalonScreen, EachGirlStandsWithHerPartsAndDefaultHair) {
    // A stretch of strand indices, zero-based and with both ends included, so a single strand is
    // written as {81, 81}.
    struct Run {
        int from, to;
    };
    // What one girl must show. The seven parts are matched by position with the images array and
    // with faceParts(), so the three orders have to change together.
    struct GirlCase {
        int girl;
        // Eye whites, first lens, second lens, eyebrows, lips, eyelashes, eyelids.
        ve::Vec2 parts[7];
        std::vector<Run> frontCurls, frontSoftCurls, backCurls, backSoftCurls;
    };
    // Only curled and soft-curled strands are listed; a strand in no run is straight. For girl 4
    // the back runs {2, 2} and {5, 16} leave strands 3 and 4 straight.
    const GirlCase girls[] = {
        {1,
         {{382.11f, 563.87f}, {281.29f, 563.01f}, {474.93f, 565.82f}, {377.03f, 622.87f}, {382, 398.1f},
          {379.08f, 581.81f}, {382.11f, 573.81f}},
         {}, {}, {{9, 23}}, {{28, 46}}},
        {2,
         {{390, 497.09f}, {302.25f, 497.95f}, {475.91f, 499.03f}, {387.08f, 540.96f}, {395.08f, 344.29f},
          {388.05f, 508.97f}, {389.02f, 515.03f}},
         {}, {}, {{6, 24}}, {{29, 38}, {40, 42}}},
        {3,
         {{372.06f, 499.03f}, {284.2f, 508.11f}, {458.94f, 508.97f}, {373.03f, 543.99f}, {373.03f, 351.2f},
          {373.03f, 508.11f}, {374.11f, 507.03f}},
         {}, {{45, 49}, {81, 81}}, {{4, 18}}, {{20, 36}}},
        {4,
         {{382.11f, 504}, {287.23f, 499.03f}, {477.85f, 497.95f}, {384.05f, 529.94f}, {385.03f, 349.26f},
          {384.05f, 505.95f}, {386, 502.06f}},
         {{0, 1}, {40, 41}}, {}, {{2, 2}, {5, 16}}, {{20, 32}, {34, 35}}},
        {5,
         {{386, 512}, {301.17f, 512}, {468.88f, 510.92f}, {383.08f, 545.93f}, {384.05f, 360.28f},
          {382.11f, 523.02f}, {386, 521.08f}},
         {}, {}, {{4, 17}}, {{19, 31}}},
        {6,
         {{387.08f, 537.93f}, {306.14f, 537.93f}, {468.88f, 537.93f}, {385.03f, 579.86f}, {388.05f, 395.29f},
          {386, 550.04f}, {381.03f, 547.88f}},
         {}, {}, {{1, 17}}, {{18, 30}}},
    };
    // Both lenses use the same picture, hence the repeated second entry. Keeping it twice lets one
    // index k serve the places, the pictures and the sprites.
    const char* const images[] = {"%dCharacter_EyeWhitePart.png", "%dCharacter_EyeLance.png", "%dCharacter_EyeLance.png",
                                  "%dEyebrow_Normal.png",         "%dLips_Normal.png",        "%dCharacter_eyelash.png",
                                  "%dCharacter_EyeAnimation2.png"};
    // Returns the style number of a strand: 2 inside a curl run, 3 inside a soft curl run,
    // otherwise 1. Curl runs are searched first and would win an overlap. For girl 3's front,
    // strand 45 falls in {45, 49} and gives 3, while strand 50 falls in nothing and gives 1.
    auto styleAt = [](const std::vector<Run>& curls, const std::vector<Run>& softs, int i) {
        for (const Run& r : curls)
            if (i >= r.from && i <= r.to) return 2;
        for (const Run& r : softs)
            if (i >= r.from && i <= r.to) return 3;
        return 1;
    };
    // Indexed by the style number. Styles start at 1, so slot 0 is only a filler and styleAt never
    // returns it.
    const char* const styleImages[] = {nullptr, "Straight_Hair_1.png", "Curl_Hair_1.png", "Soft_Curl_Hair_1.png"};
    for (const GirlCase& c : girls) {
        SCOPED_TRACE(c.girl);
        ASSERT_NE(open(c.girl), nullptr);
        EXPECT_EQ(salon->bodySprite->getPosition(), ve::Vec2(384, 512));
        EXPECT_EQ(salon->bodySprite->textureName(), named("%dCharacter_Body.png", c.girl));
        const std::array<const ve::Sprite*, 7> parts = faceParts();
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(images[k]);
            EXPECT_EQ(parts[k]->getPosition(), c.parts[k]);
            EXPECT_EQ(parts[k]->textureName(), named(images[k], c.girl));
            EXPECT_EQ(parts[k]->getLocalZOrder(), 1);
            EXPECT_EQ(parts[k]->getScaleX(), 1.f);
            EXPECT_EQ(parts[k]->getScaleY(), 1.f);
            EXPECT_EQ(parts[k]->getAnchorPoint(), ve::Vec2(0.5f, 0.5f));
        }
        EXPECT_EQ(salon->bodySprite->getLocalZOrder(), 1);
        // The body draws over the eye whites and lenses: equal z, added later.
        EXPECT_GT(salon->bodySprite->getArrival(), salon->eyeLensSpriteB->getArrival());
        // Every strand of both sides wears the style of its girl's default hair.
        for (int i = 0; i < salon->frontCount(); ++i) {
            // The expected style comes from the runs written in this test, while the loops further
            // down compare with the game's own table. Changing a default style in the table
            // therefore means changing the runs here too.
            const int style = styleAt(c.frontCurls, c.frontSoftCurls, i);
            EXPECT_EQ(salon->isFrontHairStraight[i], style) << "front " << i;
            EXPECT_EQ(salon->FrontHair[i]->textureName(), styleImages[style]) << "front " << i;
        }
        for (int j = 0; j < salon->backCount(); ++j) {
            const int style = styleAt(c.backCurls, c.backSoftCurls, j);
            EXPECT_EQ(salon->isBackHairStraight[j], style) << "back " << j;
            EXPECT_EQ(salon->BackHair[j]->textureName(), styleImages[style]) << "back " << j;
        }

        const salon::GirlTable* t = salon::girlTable(c.girl);
        // The counts are asserted before the loops because those loops are bounded by the table's
        // counts and index the salon's arrays with them.
        ASSERT_EQ(salon->frontCount(), t->frontCount);
        ASSERT_EQ(salon->backCount(), t->backCount);
        for (int i = 0; i < t->frontCount; ++i) {
            ve::Sprite* s = salon->FrontHair[i];
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getPosition(), ve::Vec2(t->front[i].x, t->front[i].y)) << i;
            EXPECT_EQ(s->getAnchorPoint(), ve::Vec2(0.5f, 0.05f));
            EXPECT_FLOAT_EQ(s->getRotation(), t->frontHair[i].rotation) << i;
            // A table length of 0 or less stands for a strand at full length, which means scale 1
            // and not an invisible strand.
            EXPECT_FLOAT_EQ(s->getScaleY(), t->frontHair[i].length > 0 ? t->frontHair[i].length : 1.f) << i;
            EXPECT_FLOAT_EQ(s->getScaleX(), 1.f);
            EXPECT_EQ(salon->isFrontHairStraight[i], t->frontHair[i].style);
            EXPECT_EQ(s->textureName(), t->frontHair[i].style == 1   ? "Straight_Hair_1.png"
                                        : t->frontHair[i].style == 2 ? "Curl_Hair_1.png"
                                                                     : "Soft_Curl_Hair_1.png");
            EXPECT_TRUE(s->getColor() == ve::Color3B(236, 188, 147));
            EXPECT_FLOAT_EQ(salon->PreviousRotationFront[i], s->getRotation());
            // Front strands are layered by their distance from (283, 1003): the nearer the root,
            // the higher the z. Girl 1's first strand at (195.38, 596.94) is about 415.41 away, so
            // 1800 - 415.41 = 1384.59, and the cast drops the fraction to give 1384.
            int z = int(1800 - ve::Vec2(283, 1003).distance(s->getPosition()));
            EXPECT_EQ(s->getLocalZOrder(), z) << i;
        }
        for (int j = 0; j < t->backCount; ++j) {
            ve::Sprite* s = salon->BackHair[j];
            EXPECT_EQ(s->getPosition(), ve::Vec2(t->back[j].x, t->back[j].y)) << j;
            // Back strands share z 0, which keeps them behind the body and face parts at z 1.
            EXPECT_EQ(s->getLocalZOrder(), 0);
            EXPECT_EQ(s->getAnchorPoint(), ve::Vec2(0.5f, 0.04f));
            EXPECT_GT(s->getArrival(), salon->background->getArrival());
            EXPECT_FLOAT_EQ(s->getRotation(), t->backHair[j].rotation) << j;
            EXPECT_FLOAT_EQ(s->getScaleY(), t->backHair[j].length > 0 ? t->backHair[j].length : 1.f) << j;
            EXPECT_FLOAT_EQ(s->getScaleX(), 1.f);
            EXPECT_FLOAT_EQ(salon->PreviousRotationBack[j], t->backHair[j].rotation);
        }
        if (c.girl == 1) {
            // The stepped run of girl 1's front 47 to 52, as long as it reads.
            const float run[] = {0.675900f, 0.725762f, 0.770083f, 0.817174f, 0.858726f, 0.908587f};
            // EXPECT_EQ on floats allows no rounding, so these scales must match the literals
            // exactly. The + binds tighter than <<, so a failure prints the strand's index.
            for (int k = 0; k < 6; ++k) EXPECT_EQ(salon->FrontHair[47 + k]->getScaleY(), run[k]) << 47 + k;
        }
        // The arrays have room past a girl's last strand. That next slot holds a null sprite and
        // style 0, a number no real strand uses, so code walking the strands has to stop at the
        // counts.
        EXPECT_EQ(salon->FrontHair[t->frontCount], nullptr);
        EXPECT_EQ(salon->BackHair[t->backCount], nullptr);
        EXPECT_EQ(salon->isFrontHairStraight[t->frontCount], 0);
    }
}

TEST_F(SalonScreen, PlacesAndLengthsFollowTheWindow) {
    // x over 768 on a window narrower than tall, else over 1024; y over 768 on one wider
    // than tall, else over 1024; a square window divides both by 1024.
    struct WindowCase {
        float w, h;
        float posx, posy;
    };
    // One window for each rule: 1536 / 768 and 2048 / 1024 both give 2; 1024 / 1024 and 768 / 768
    // both give 1; the square one gives 768 / 1024 = 0.75 on both axes.
    for (WindowCase c : {WindowCase{1536, 2048, 2, 2}, WindowCase{1024, 768, 1, 1}, WindowCase{768, 768, 0.75f, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // The sizes are set before the salon is opened because its places and scales are worked
        // out from the window during the build. The assertion after open() confirms that the
        // director really reports this size.
        h.setFrameSize(c.w, c.h);
        h.setDesignSize(c.w, c.h);
        ASSERT_NE(open(1), nullptr);
        ASSERT_EQ(ve::Director::getInstance()->getWinSize(), ve::Size(c.w, c.h));
        const ve::Sprite* first = salon->FrontHair[0];
        EXPECT_NEAR(first->getPositionX(), 195.38f * c.posx, 1e-3);
        EXPECT_NEAR(first->getPositionY(), 596.94f * c.posy, 1e-3);
        EXPECT_NEAR(salon->BackHair[93]->getPositionX(), 188.46f * c.posx, 1e-3);
        EXPECT_NEAR(salon->BackHair[93]->getPositionY(), 651.83f * c.posy, 1e-3);
        EXPECT_FLOAT_EQ(first->getScaleX(), c.posx);
        EXPECT_FLOAT_EQ(first->getScaleY(), c.posy) << "full length";
        // Window factor and table length multiply: at factor 2 this strand's scale is 0.958449 x 2
        // = 1.916898.
        EXPECT_NEAR(salon->FrontHair[3]->getScaleY(), 0.958449f * c.posy, 1e-6);
        EXPECT_NEAR(salon->bodySprite->getPositionX(), 384 * c.posx, 1e-3);
        EXPECT_NEAR(salon->bodySprite->getPositionY(), 512 * c.posy, 1e-3);
        // The first dryer call layers the front strands from 1800 x POSY down.
        const ve::Vec2 blower(283 * c.posx, 1003 * c.posy);
        // Ceiling, dryer point and strand all scale together. At factor 2 the first strand lies
        // about 830.81 from (566, 2006), so 3600 - 830.81 = 2769.19 is cut to 2769.
        EXPECT_EQ(first->getLocalZOrder(), int(1800 * c.posy - first->getPosition().distance(blower)));
    }
}

TEST_F(SalonScreen, FirstShowIsPageOneWithTheShampooPicked) {
    ASSERT_NE(open(2), nullptr);
    EXPECT_EQ(salon->toolPage, 1);
    EXPECT_EQ(salon->bubbleCounter, 5000);
    EXPECT_EQ(salon->dropCounter, 2000);
    EXPECT_TRUE(salon->isShampoo);
    EXPECT_EQ(flagsSet(), 1);
    EXPECT_TRUE(salon->hintEnabled);
    EXPECT_TRUE(salon->loopSoundArmed);
    EXPECT_FALSE(salon->isToolWorking);
    EXPECT_TRUE(salon->nextButton->isVisible());
    EXPECT_FALSE(salon->prevButton->isVisible());
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(salon->Tools[i]->isVisible(), i <= 3) << i;
        // Page 1 holds tools 1 to 3, but the picked shampoo is lifted and so has no shadow; only 2
        // and 3 keep theirs.
        EXPECT_EQ(salon->ToolShadows[i]->isVisible(), i == 2 || i == 3) << i;
        EXPECT_FALSE(salon->ColorBottles[i]->isVisible()) << i;
        EXPECT_FALSE(salon->ColorShadows[i]->isVisible()) << i;
    }
    EXPECT_EQ(salon->Tools[1]->getAnchorPoint(), ve::Vec2(0.5f, 0.3f));
    advance(0.3);
    EXPECT_TRUE(near(salon->Tools[1]->getPosition(), ve::Vec2(113, 131)));
    // It wiggles from the build on: -10 degrees at 1 s, +10 at 2 s.
    advance(0.7);
    EXPECT_NEAR(salon->Tools[1]->getRotation(), -10.f, 0.2f);
    // The waits add up: 0.3 + 0.7 + 1.0 puts this check at 2 s, the other end of the swing. A
    // changed wait above shifts both rotation checks.
    advance(1.0);
    EXPECT_NEAR(salon->Tools[1]->getRotation(), 10.f, 0.2f);
    EXPECT_FALSE(salon->ToolShadows[1]->isVisible());
    EXPECT_EQ(salon->Tools[3]->getPosition(), ve::Vec2(683, 100));
    EXPECT_EQ(salon->Tools[3]->getAnchorPoint(), ve::Vec2(0.7f, 0.85f));
    // Fit: squashed from the top, fill sprites stretched, background's additive scale.
    EXPECT_FLOAT_EQ(salon->getScaleY(), 0.85f);
    // The 0.15 the layer loses in height is added to the background's scales, not multiplied in: 2
    // + 0.15 across and 1 + 0.15 up.
    EXPECT_FLOAT_EQ(salon->background->getScaleX(), 2.15f);
    EXPECT_FLOAT_EQ(salon->background->getScaleY(), 1.15f);
    EXPECT_FLOAT_EQ(salon->toolPanel->getScaleY(), 1.15f);
    ASSERT_NE(salon->settingPanel, nullptr);
    EXPECT_EQ(salon->settingPanel->getLocalZOrder(), 10000);
    EXPECT_GT(salon->magicParticle->getArrival(), salon->settingPanel->getArrival());
    EXPECT_EQ(salon->toolTip->getLocalZOrder(), -1000);
    // Three timers: face 3 s, hint 6 s, fit every frame.
    EXPECT_EQ(h.timersOf(salon).size(), 3u);
    // One app-view hit under the salon's name, and no promotion call to the host.
    EXPECT_EQ(analyticsHits("Velmora_HairSaloonnew"), 1u);
    EXPECT_TRUE(jniMethods().empty());
}

TEST_F(SalonScreen, AnUnknownGirlGetsNoStrands) {
    for (int girl : {7, -1}) {
        SCOPED_TRACE(girl);
        ASSERT_NE(open(girl), nullptr);
        EXPECT_EQ(salon->frontCount(), 0);
        EXPECT_EQ(salon->backCount(), 0);
        // With no row of her own every part stands on the body's point.
        for (const ve::Sprite* part : faceParts())
            EXPECT_EQ(part->getPosition(), ve::Vec2(384, 512));
    }
    ASSERT_NE(open(0), nullptr);
    EXPECT_EQ(salon->frontCount(), 0);
    EXPECT_EQ(salon->backCount(), 0);
    // With no strands even slot 0 is null, so the drag below gets through only if the strand code
    // respects the zero counts.
    EXPECT_EQ(salon->FrontHair[0], nullptr);
    // A drag with the dryer still runs.
    selectTool(6);
    stroke({300, 600}, {{340, 600}});
}

TEST_F(SalonScreen, FailedLayerGivesNoSceneAndTheLevelSelectionStays) {
    Which_Character = 2;
    h.run(LevelScreen::scene());
    auto* level = runningLayer<LevelScreen>();
    ASSERT_NE(level, nullptr);
    // Armed only once the level selection is already running, since the failure hits whichever
    // layer is initialised next. Armed earlier, it would strike the level selection instead of the
    // salon.
    h.failNextLayerInit();
    level->openPlayScreen();
    // A scene change takes effect on a step, so looking for the level selection before this one
    // would prove nothing.
    step();
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(h.logCount("HairSalon: layer creation failed, scene not built"), 1u);
}

TEST_F(SalonScreen, LevelSelectionRoutesPhaseThreeHereAndBackKeyReturns) {
    Which_Character = 2;
    var_which_char_hairsalon = 3;
    h.run(LevelScreen::scene());
    runningLayer<LevelScreen>()->openPlayScreen();
    step();
    // This test does not go through open(), so the fixture's salon pointer has to be set by hand
    // before selectTool() and the touch helpers are used.
    salon = runningLayer<HairSalon>();
    ASSERT_NE(salon, nullptr);
    EXPECT_EQ(salon->frontCount(), 229);
    selectTool(1);
    // The finger goes down and moves but is never lifted, so the tool's sound is still playing
    // when the back key arrives. Leaving the salon must therefore silence it without help from a
    // touch end.
    began({300, 700});
    moved({320, 700});
    EXPECT_FALSE(ve::AudioEngine::getInstance()->activeEffects().empty());
    h.backKey();
    step();
    EXPECT_TRUE(ve::AudioEngine::getInstance()->activeEffects().empty());
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
}

TEST_F(SalonScreen, TwoBackKeysInOneFrameOpenOneLevelSelection) {
    Which_Character = 2;
    ASSERT_NE(open(3), nullptr);
    // Taken after the salon is open, so that only calls made on the way out are counted.
    const std::size_t shows = jniCallCount("showMore");
    // Stepping by hand keeps both key presses inside one frame; a frame run between them could
    // already have changed the scene, and the second key would no longer meet the salon.
    h.setAutoStep(false);
    h.backKey();
    h.backKey();
    step();
    h.setAutoStep(true);
    step();
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
    EXPECT_EQ(jniCallCount("showMore"), shows + 1) << "the level selection is built once";
}

TEST_F(SalonScreen, PageButtonsTurnPagesAndSelectTheFirstItem) {
    ASSERT_NE(open(1), nullptr);
    struct PageCase {
        int page;
        int firstTool;  // 0: a bottle page
        int firstBottle;
    };
    // The pages must stay in ascending order starting at 2. Each round also checks that the
    // sprites of page - 1 are hidden, which says something only if that page was the one shown
    // before.
    const PageCase pages[] = {{2, 4, 0}, {3, 7, 0}, {4, 9, 0}, {5, 0, 1}, {6, 0, 7}};
    for (const PageCase& c : pages) {
        SCOPED_TRACE(c.page);
        showPage(c.page);
        EXPECT_EQ(flagsSet(), 1);
        EXPECT_TRUE(salon->prevButton->isVisible());
        EXPECT_EQ(salon->nextButton->isVisible(), c.page < 6);
        for (ve::Sprite* s : salon->pageSprites(c.page)) EXPECT_TRUE(s->isVisible());
        for (ve::Sprite* s : salon->pageSprites(c.page - 1)) EXPECT_FALSE(s->isVisible());
        if (c.firstTool) {
            EXPECT_TRUE(*flagOf(c.firstTool));
            EXPECT_GT(salon->Tools[c.firstTool]->getNumberOfRunningActions(), 0u);
            // Lifted like a tapped tool: up one unit in 0.3 s, on the raised anchor.
            ve::Vec2 home;
            for (const salon_layout::Tool& t : salon_layout::kTools)
                if (t.tool == c.firstTool) home = t.home;
            EXPECT_TRUE(near(salon->Tools[c.firstTool]->getPosition(), ve::Vec2(home.x, home.y + 1)));
            EXPECT_EQ(salon->Tools[c.firstTool]->getAnchorPoint(), ve::Vec2(0.5f, 0.3f));
            EXPECT_FALSE(salon->ToolShadows[c.firstTool]->isVisible());
        } else {
            EXPECT_TRUE(salon->isColor);
            // The first bottle and its cap wiggle and lift together, 0.35 s after the tap.
            ve::Sprite* bottle = salon->ColorBottles[c.firstBottle];
            ve::Sprite* cap = salon->ColorBottleCaps[c.firstBottle];
            for (ve::Sprite* s : {bottle, cap}) {
                EXPECT_GT(h.actionCount(s), 0u);
                EXPECT_EQ(s->getAnchorPoint(), ve::Vec2(0.5f, 0.3f));
                EXPECT_TRUE(near(s->getPosition(), ve::Vec2(93, 146)));
                // The swing reaches -10 degrees at 1 s, as the shampoo does on page 1, so 0.35 s
                // into it the angle is -10 x 0.35 = -3.5.
                EXPECT_NEAR(s->getRotation(), -3.5f, 0.2f);
            }
            const ve::Color3B& col = salon->ColorBottles[c.firstBottle]->getColor();
            EXPECT_EQ(salon->chosenColorR, col.r);
            EXPECT_EQ(salon->chosenColorB, col.b);
            // Only the picked bottle loses its shadow; its neighbour's shows that the rest of the
            // page keeps theirs.
            EXPECT_FALSE(salon->ColorShadows[c.firstBottle]->isVisible());
            EXPECT_TRUE(salon->ColorShadows[c.firstBottle + 1]->isVisible());
        }
    }
    // The hidden next button on page 6 takes no tap.
    tap(centre(salon->nextButton));
    EXPECT_EQ(salon->toolPage, 6);
    showPage(1);
    EXPECT_FALSE(salon->prevButton->isVisible());
    EXPECT_TRUE(salon->isShampoo);
}

TEST_F(SalonScreen, TapsSelectOneItemAndAreRefusedWhileBusy) {
    ASSERT_NE(open(1), nullptr);
    showPage(2);
    tapTool(5);
    EXPECT_TRUE(salon->isComb);
    EXPECT_EQ(flagsSet(), 1);
    // Turning to page 2 had picked tool 4. Picking tool 5 must undo that lift completely: anchor
    // back to the middle, rotation to 0 and shadow shown again, or the old tool would stay tilted
    // beside the new one.
    EXPECT_EQ(salon->Tools[4]->getAnchorPoint(), ve::Vec2(0.5f, 0.5f));
    EXPECT_EQ(salon->Tools[4]->getRotation(), 0.f);
    EXPECT_TRUE(salon->ToolShadows[4]->isVisible());
    // The wiggling pick refuses a second tap: a drag end, the pick stays.
    std::size_t taps = effectsPlayed("tap button.mp3");
    tapTool(5);
    // An unchanged sound count is what proves the refusal, because the flag would read the same
    // had the tap been accepted a second time.
    EXPECT_EQ(effectsPlayed("tap button.mp3"), taps);
    EXPECT_TRUE(salon->isComb);
    // A page button right after its own press is refused.
    tap(centre(salon->nextButton));
    // No time passes between the two taps. The first turns page 2 to 3; had the second been taken
    // as well, the page would read 4.
    tap(centre(salon->nextButton));
    EXPECT_EQ(salon->toolPage, 3);
    // A working drag that ends on a tool selects nothing.
    ve::Vec2 scissorAt = centre(salon->Tools[8]);
    // The last point lies on tool 8 itself, so the release would pick it if the drag were not
    // already working. The scissor, picked by the turn to page 3, has to survive.
    stroke({300, 650}, {{scissorAt.x, scissorAt.y + 40}, scissorAt});
    EXPECT_TRUE(salon->isScissor);
    EXPECT_FALSE(salon->isTrimmer);
    // The shower rises 35 units and keeps its anchor.
    showPage(1);
    tapTool(3);
    advance(0.3);
    // The lift is 100 + 35 = 135 with x unchanged. Picking another tool below must bring it back
    // to exactly 100, or repeated picks would let it creep upward.
    EXPECT_TRUE(near(salon->Tools[3]->getPosition(), ve::Vec2(683, 135)));
    EXPECT_EQ(salon->Tools[3]->getAnchorPoint(), ve::Vec2(0.7f, 0.85f));
    tapTool(2);
    EXPECT_EQ(salon->Tools[3]->getPosition(), ve::Vec2(683, 100));
}

TEST_F(SalonScreen, BottleTapCopiesItsColourAndKeepsItThroughAReset) {
    ASSERT_NE(open(1), nullptr);
    showPage(6);
    tapBottle(8);
    EXPECT_TRUE(salon->isColor);
    EXPECT_EQ(salon->chosenColorR, 10);
    EXPECT_EQ(salon->chosenColorG, 10);
    EXPECT_EQ(salon->chosenColorB, 10);
    EXPECT_EQ(salon->ColorBottleCaps[8]->getAnchorPoint(), ve::Vec2(0.5f, 0.3f));
    EXPECT_FALSE(salon->ColorShadows[8]->isVisible());
    EXPECT_TRUE(salon->ColorShadows[7]->isVisible());
    // The reset clears every selection flag, isColor included, but leaves the chosen colour alone.
    // Code that wants to know whether a bottle is picked must look at the flag, not at the colour.
    salon->ResetAllFlag();
    EXPECT_EQ(flagsSet(), 0);
    EXPECT_EQ(salon->chosenColorR, 10);
}

TEST_F(SalonScreen, AMoodStopsOnlyItsOwnReturnNotTheRefit) {
    ASSERT_NE(open(4), nullptr);
    advance(2.8);
    reportViewScale(96.f);  // squash 0.85 - 0.04
    step();
    // Queued before the clock crosses 3 s, so that the face tick draws this number; 2.8 + 0.2 then
    // reaches the tick.
    h.queueArc4(0);  // the 3 s face tick: happy
    advance(0.2);
    EXPECT_EQ(salon->eyebrowSprite->textureName(), "4Eyebrow_Happy.png");
    advance(0.35);
    // Some 0.55 s after the report the fit has arrived at 0.85 - 0.04 = 0.81, although a mood
    // began in between. A mood that stopped everything on the layer would have held the refit
    // back.
    EXPECT_FLOAT_EQ(salon->getScaleY(), 0.81f);
    // A second mood: its images hold 1.0 s from its own start.
    salon->Angry_Animation();
    advance(0.95);
    EXPECT_EQ(salon->lipsSprite->textureName(), "4Lips_Angry.png");
    // Brings the second mood to 1.05 s, just past its hold.
    advance(0.1);
    EXPECT_EQ(salon->lipsSprite->textureName(), "4Lips_Normal.png");
    EXPECT_EQ(salon->eyebrowSprite->textureName(), "4Eyebrow_Normal.png");
}

TEST_F(SalonScreen, FaceTickPicksMoodOrBlink) {
    struct TickCase {
        uint32_t r;
        const char* eyebrow;  // null: a blink
    };
    const TickCase cases[] = {{0, "5Eyebrow_Happy.png"}, {11, "5Eyebrow_Angry.png"}, {2, "5Eyebrow_Sad.png"},
                              {3, nullptr}, {9, nullptr}};
    ASSERT_NE(open(5), nullptr);
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.r);
        // The blink is counted as a difference because the eyelid may already have actions
        // running.
        std::size_t before = h.actionCount(salon->eyelidSprite);
        h.queueArc4(c.r);
        salon->Random_Animation();
        if (c.eyebrow) {
            EXPECT_EQ(salon->eyebrowSprite->textureName(), c.eyebrow);
            advance(1.0);
            EXPECT_EQ(salon->eyebrowSprite->textureName(), "5Eyebrow_Normal.png");
        } else {
            EXPECT_EQ(h.actionCount(salon->eyelidSprite), before + 1);
            // The blink swaps the eyelid picture and puts it back: changed at 0.2 s, and by 0.5 s
            // again the picture it wears from the build.
            advance(0.2);
            EXPECT_EQ(salon->eyelidSprite->textureName(), "5Character_EyeAnimation1.png");
            advance(0.3);
            EXPECT_EQ(salon->eyelidSprite->textureName(), "5Character_EyeAnimation2.png");
        }
    }
}

TEST_F(SalonScreen, HintPlaysTapsTwiceAndItsBurstsGoWhenSpent) {
    ASSERT_NE(open(1), nullptr);
    step();
    EXPECT_TRUE(near(salon->hintHand->getPosition(), ve::Vec2(152, 499)));
    advance(0.8);
    // The burst appears 50 units above the hand's resting point, 499 + 50 = 549, and the second
    // tap keeps the same offset with 672 + 50 = 722.
    EXPECT_EQ(burstsAt({152, 549}), 1u);
    // The counted reference keeps the burst alive after the salon drops it. With a plain pointer,
    // the later reads of its parent and actions would touch a freed node.
    const ve::RefPtr<ve::Node> first = tapBursts()[0];
    advance(1.0);
    EXPECT_EQ(burstsAt({639, 722}), 1u);
    EXPECT_FALSE(salon->hintHand->isVisible());
    EXPECT_TRUE(near(salon->hintHand->getPosition(), ve::Vec2(639, 672)));
    advance(3.0);
    EXPECT_EQ(bursts(), 0u);
    // A spent burst leaves with nothing of it left running.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(h.actionCount(first.get()), 0u);
    // A counted move switches it off: the next 6 s tick shows nothing.
    stroke({300, 650}, {{320, 650}});
    EXPECT_FALSE(salon->hintEnabled);
    // The waits so far come to 0.8 + 1.0 + 3.0 = 4.8 s, so these 2.5 s carry the clock past the 6
    // s tick while the hint is off.
    advance(2.5);
    EXPECT_FALSE(salon->hintHand->isVisible());
    EXPECT_NEAR(salon->hintHand->getPositionX(), salon_layout::kHintParking.x, 1);
    // A tap arms it again.
    tapTool(2);
    EXPECT_TRUE(salon->hintEnabled);
    // Longer than the gap to the 12 s tick plus the 0.8 s the first burst needs. How many bursts
    // are alive at the end depends on the exact moment, so the check asks for at least one.
    advance(6.0);
    EXPECT_GE(bursts(), 1u);
}
