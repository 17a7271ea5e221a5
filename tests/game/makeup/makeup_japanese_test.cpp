// Where the Japanese makeup screen departs from the shared design: items
// numbered from 2 in three strips, a default eye liner that shows whenever no
// liner is worn, eyelashes that move and change through a one-frame animation,
// a fifth pager page no swipe reaches, one sparkle sound, praise re-armed after
// 5 s, her strips, pulses, defaults and removals, and looks carried over from
// other girls. The values are written out here, not read from her table, so a
// slip in the table shows.
#include <string>
#include <vector>

#include "makeup/Japanease_Girl_Makeup.h"
#include "MakeupFixture.h"
#include "shell/MenuTouchDown.h"
#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

using makeup::Category;
using makeup::Look;

namespace {

constexpr float kAnimation = 0.1f;  // one frame at 0.1 s
const ve::Vec2 kLashAt(372.06f, 531.02f);
const ve::Vec2 kLashWornAt(370, 521);

// Look, k, s, tag base, items, thumb pictures and offset, view width and x, content, scale
// (x, y), first pulse (x, y), build rows, items that come up, resting rows.
const std::vector<StripSpec> kStrips = {
    {Look::Hair, 1, 1, 2000, 2, 10, "Nw_Japanease_Girl_Hair_thumb_%d.png", 0, 110, 650, 110, 1250, 1, 1, 0.9f, 0.9f,
     150, 130, 9, 50, 130},
    {Look::EyeColour, 2, 2, 3000, 2, 10, "Nw_Japanease_Girl_Eyes_thumb_%d.png", 0, 110, 650, 110, 1200, 1, 1, 0.9f,
     0.9f, 50, 130, 9, 50, 130},
    {Look::EyeLiner, 6, 3, 4000, 1, 10, "Japanease_Girl_Eye Line_thumb_%d.png", 0, 110, 650, 110, 1300, 0.6f, 0.6f,
     0.5f, 0.5f, 50, 130, 10, 50, 130},
    {Look::EyeLash, 5, 4, 5000, 2, 10, "Japanease_Girl_Eye Lash_thumb_%d.png", 0, 110, 645, 130, 1200, 0.6f, 0.6f,
     0.5f, 0.5f, 50, 130, 9, 50, 130},
    {Look::EyeShadow, 4, 5, 6000, 1, 10, "Japanease_Girl_Eye shadow_thumb_%d.png", 0, 110, 650, 110, 1300, 0.7f, 0.7f,
     0.9f, 0.9f, 50, 130, 10, 50, 130},
    // Lips 10 is left where it was built.
    {Look::Lips, 3, 6, 7000, 1, 10, "Japanease_Girl_Lips_thumb_%d.png", 0, 150, 650, 120, 1250, 0.7f, 0.7f, 0.95f,
     0.95f, 50, 130, 9, 50, 130},
    {Look::Blush, 7, 7, 8000, 1, 10, "Japanease_Girl_Blusher_thumb_%d.png", 0, 110, 655, 110, 1300, 0.7f, 0.7f, 0.6f,
     0.6f, 50, 120, 10, 50, 130},
    {Look::EarRing, 8, 8, 9000, 1, 11, "Japanease_Girl_Earrings_thumb_%d.png", 0, 110, 650, 110, 2170, 1, 1, 0.9f,
     0.9f, 350, 450, 11, 60, 200},
};

}  // namespace

const std::vector<StripSpec>& japaneseStrips() { return kStrips; }

class JapaneseMakeup : public MakeupFixture {
protected:
    Japanease_Girl_Makeup* japaneseScreen() const { return static_cast<Japanease_Girl_Makeup*>(screen); }
    ve::Sprite* defaultLiner() const { return japaneseScreen()->defaultLinerSprite; }
};

// ---------------------------------------------------------------- build

TEST_P(JapaneseMakeup, FirstVisitShowsTheDefaultLook) {
    ASSERT_NE(open(false), nullptr);
    ASSERT_EQ(std::string(screen->typeName()), "Japanease_Girl_Makeup");
    advance(0.5);  // nothing is animated into place
    // In the order they are added, which is the drawing order among sprites of the same z
    // (the default liner between the eye shadow and the liner).
    const std::vector<SpriteRow> rows = {
        {"eye white", screen->eyeBack, "Japanease_Girl_makeup_character_white_eye.png", {367.09f, 523.02f}, 1, 1, 0,
         true},
        {"left eye colour", screen->eyeColourLeft, "makeUpDefaultEyeColor4.png", {261.3f, 523}, 1.05f, 1.05f, 0, true},
        {"right eye colour", screen->eyeColourRight, "makeUpDefaultEyeColor4.png", {480.88f, 523}, 1.05f, 1.05f, 0,
         true},
        {"girl", screen->characterSprite, "Japanease_Girl_makeup_character.png", {384, 512}, 1, 1, 0, true},
        {"eye shadow", layerOf(Look::EyeShadow), "Japanease_Girl_Eye Shadow1.png", {373.03f, 540.05f}, 1, 1, 0, false},
        {"default liner", defaultLiner(), "Japanease_Girl_Eye-Liner(default).png", {371.09f, 527.09f}, 1, 1, 0, true},
        {"eye liner", layerOf(Look::EyeLiner), "Japanease_Girl_Eye Line1.png", {372.06f, 532.92f}, 1, 1, 0, false},
        {"eyelash", layerOf(Look::EyeLash), "Spaview_Character4_Eyeliner_D-Folt.png", kLashAt, 1, 1, 2, true},
        {"lips", layerOf(Look::Lips), "Japanease_Girl_Lips1.png", {380.06f, 343.21f}, 1, 1, 0, false},
        {"blush", layerOf(Look::Blush), "Japanease_Girl_Blush1.png", {374.11f, 389.2f}, 1, 1, 0, false},
        {"hair", layerOf(Look::Hair), "Japanease_Girl_Hair1.png", {383.08f, 715.76f}, 1, 1, 3, true},
        {"ear rings", layerOf(Look::EarRing), "Japanease_Girl_Ear rings1.png", {377.03f, 340.36f}, 1, 1, 4, false},
    };
    expectFaceLayerInRowOrder(rows);
    expectSprites(rows);
    expectEyeHomesAndFace({261.3f, 523}, {480.88f, 523}, -15);
    expectPanels("Japanease_Girl_Background.png", "Japanease_Girl_panelHorizontal.png",
                 "Japanease_Girl_panelVerticle.png");
    EXPECT_EQ(screen->categoryCount(), 8);
    // Five page layers, the fifth without icons.
    ASSERT_NE(screen->pagerPages[4], nullptr);
    EXPECT_FLOAT_EQ(screen->pagerPages[4]->getPositionX(), 768 * 4);
    EXPECT_TRUE(screen->pagerPages[4]->getChildren().empty());
    EXPECT_EQ(screen->pagerPages[5], nullptr);
}

TEST_P(JapaneseMakeup, BuildAnnouncesHerScreenAndVoice) {
    ASSERT_NE(open(false), nullptr);
    expectAnnounced("i wish to get ready like a japanese girl today .mp3", "Velmora_Japanese_girl_makeup");
}

// ---------------------------------------------------------------- strips

TEST_P(JapaneseMakeup, StripsHaveHerItemNumbersSizesScalesAndPulses) { expectStrips(kStrips); }

TEST_P(JapaneseMakeup, OpeningBringsUpTheRowsItNamesAndLeavesLipsTenWhereItWasBuilt) { expectOpenings(kStrips); }

TEST_P(JapaneseMakeup, EleventhEarRingRestsInsideItsStripAndCanBeWorn) {
    ASSERT_NE(open(), nullptr);
    const Category& c = of(Look::EarRing);
    const makeup::ThumbStrip& strip = screen->thumbStrips[c.s];
    EXPECT_FLOAT_EQ(strip.menu(11)->getPositionY(), 450 * 11 - 100) << "built with the others' spacing";
    openCategory(c.k);
    advance(1.6);
    EXPECT_FLOAT_EQ(strip.menu(11)->getPositionY(), 2060);
    EXPECT_LE(2060, strip.view->getContentSize().height);
    expectEarRingWorn(11, "Japanease_Girl_Ear rings11.png");
}

// ---------------------------------------------------------------- looks

// Apply then remove, per category: what the look layer shows after each, the
// default liner beside the liner, and where the sparkles go.
TEST_P(JapaneseMakeup, ApplyAndRemoveShowHerPicturesAndDefaults) {
    struct Case {
        ApplyCase apply;
        ve::Vec2 sparkles[2];
        int sparkleCount;
        ve::Vec2 selectionSparkle;
    };
    const ve::Vec2 left(214, 155), right(515, 155);
    const Case cases[] = {
        {{Look::Hair, 3, "Japanease_Girl_Hair3.png", "Japanease_Girl_Hair1.png", true}, {{384, 870}}, 1, left},
        {{Look::EyeColour, 3, "Japanease_Girl_eye_colour_ (3).png", "makeUpDefaultEyeColor4.png", true},
         {{255, 478}, {492, 478}}, 2, right},
        {{Look::Lips, 3, "Japanease_Girl_Lips3.png", "Japanease_Girl_Lips3.png", false}, {{384, 350}}, 1, left},
        {{Look::EyeShadow, 3, "Japanease_Girl_Eye Shadow3.png", "Japanease_Girl_Eye Shadow1.png", false},
         {{240, 530}, {502, 530}}, 2, right},
        {{Look::EyeLash, 3, "Japanease_Girl_Eye Lash3.png", "Spaview_Character4_Eyeliner_D-Folt.png", true},
         {{253.3f, 508.97f}, {496.87f, 508.97f}}, 2, left},
        // The removal only hides the liner: the default liner shows instead.
        {{Look::EyeLiner, 3, "Japanease_Girl_Eye Line3.png", "Japanease_Girl_Eye Line3.png", false},
         {{220, 508}, {499, 508}}, 2, right},
        {{Look::Blush, 3, "Japanease_Girl_Blush3.png", "Japanease_Girl_Blush1.png", false}, {{233, 415}, {529, 415}}, 2,
         left},
        {{Look::EarRing, 3, "Japanease_Girl_Ear rings3.png", "Japanease_Girl_Ear rings1.png", false},
         {{191, 400}, {569, 400}}, 2, right},
    };
    ASSERT_NE(open(), nullptr);
    for (const Case& tc : cases) {
        const std::size_t s = std::size_t(of(tc.apply.look).s);
        ApplySteps steps;
        steps.opened = [&] {
            ASSERT_NE(screen->selectionSparkle, nullptr);
            EXPECT_EQ(screen->selectionSparkle->getPosition(), tc.selectionSparkle);
        };
        steps.applied = [&] {
            for (int i = 0; i < tc.sparkleCount; ++i) {
                ASSERT_NE(screen->itemSparkles[s][std::size_t(i)], nullptr) << i;
                EXPECT_EQ(screen->itemSparkles[s][std::size_t(i)]->getPosition(), tc.sparkles[i]) << i;
            }
            EXPECT_EQ(defaultLiner()->isVisible(), tc.apply.look != Look::EyeLiner);
        };
        steps.removed = [&] { EXPECT_TRUE(defaultLiner()->isVisible()); };
        applyAndRemove(tc.apply, kAnimation + 0.05, 5.1, steps);
    }
}

// Worn lashes sit 10 higher and arrive through a 0.1 s one-frame animation;
// removed ones go back down the same way.
TEST_P(JapaneseMakeup, EyelashMovesAndChangesThroughAOneFrameAnimation) {
    expectLashFrames(
        {
            {"build with a stored lash", 4, 0, false, "Spaview_Character4_Eyeliner_D-Folt.png",
             "Japanease_Girl_Eye Lash4.png", kLashWornAt},
            {"apply", 0, 6, false, "Spaview_Character4_Eyeliner_D-Folt.png", "Japanease_Girl_Eye Lash6.png",
             kLashWornAt},
            {"remove", 0, 6, true, "Japanease_Girl_Eye Lash6.png", "Spaview_Character4_Eyeliner_D-Folt.png", kLashAt},
        },
        kAnimation);
}

// ---------------------------------------------------------------- carried-over looks

// Numbers from another girl's screen: those with a Japanese picture show by
// number; the others (her eye colour and lashes start at 2) leave the layer as
// without the look, keep the number for the next screen, and are logged.
TEST_P(JapaneseMakeup, CarriedOverNumbersShowByNumberOrAsWithoutTheLook) {
    struct Case {
        CarryCase carry;
        ve::Vec2 position;  // (0, 0): not checked
        bool defaultLinerShows;
    };
    const Case cases[] = {
        {{&EyeLash_var, 1, Look::EyeLash, "Spaview_Character4_Eyeliner_D-Folt.png", true, true}, kLashAt, true},
        {{&EyeLash_var, 11, Look::EyeLash, "Spaview_Character4_Eyeliner_D-Folt.png", true, true}, kLashAt, true},
        {{&EyeLense_var, 1, Look::EyeColour, "makeUpDefaultEyeColor4.png", true, true}, {}, true},
        {{&hair_var, 1, Look::Hair, "Japanease_Girl_Hair1.png", true, false}, {}, true},
        {{&hair_var, 12, Look::Hair, "Japanease_Girl_Hair1.png", true, true}, {}, true},
        {{&Eyeliner_var, 4, Look::EyeLiner, "Japanease_Girl_Eye Line4.png", true, false}, {}, false},
        {{&Eyeliner_var, 11, Look::EyeLiner, "Japanease_Girl_Eye Line1.png", false, true}, {}, true},
        {{&EarRing_var, 11, Look::EarRing, "Japanease_Girl_Ear rings11.png", true, false}, {}, true},
        {{&EarRing_var, 12, Look::EarRing, "Japanease_Girl_Ear rings1.png", false, true}, {}, true},
        {{&blush_var, 12, Look::Blush, "Japanease_Girl_Blush1.png", false, true}, {}, true},
        {{&LipStick_var, 4, Look::Lips, "Japanease_Girl_Lips4.png", true, false}, {}, true},
    };
    for (const Case& tc : cases) {
        auto atBuild = [&] {
            if (tc.carry.missing) {
                EXPECT_EQ(layerOf(tc.carry.look)->getNumberOfRunningActions(), 0u)
                    << "no animation towards a missing frame";
            }
        };
        expectCarriedOver(tc.carry, 0.2, atBuild, [&] {
            if (tc.position != ve::Vec2()) { EXPECT_EQ(layerOf(tc.carry.look)->getPosition(), tc.position); }
            EXPECT_EQ(defaultLiner()->isVisible(), tc.defaultLinerShows);
        });
    }
}

// ---------------------------------------------------------------- pager

TEST_P(JapaneseMakeup, FifthPageIsNeverReached) {
    ASSERT_NE(open(), nullptr);
    showPage(4);
    for (int i = 0; i < 3; ++i) {
        dragLayer({650, 20}, {250, 20});
        EXPECT_EQ(screen->pagerPage, 4);
        advance(0.25);
        EXPECT_FLOAT_EQ(screen->categoryPager->getPositionX(), -2304) << "snapped back to page 4";
    }
    // Page 4 still works as the last one: its icons open and a right swipe goes back.
    tapIcon(8);
    EXPECT_EQ(screen->lastCategory, 8);
    dragLayer({100, 20}, {400, 20});
    EXPECT_EQ(screen->pagerPage, 3);
}

// The eye-liner icon is hit with the touch raised by 100, the others by 40.
TEST_P(JapaneseMakeup, EyeLinerIconAnswersSixtyUnitsLower) {
    expectReach({{6, 90, true}, {6, 110, false}, {5, 30, true}, {5, 50, false}});
}

// ---------------------------------------------------------------- sounds

// Every application plays "sparkle 1.mp3" and draws no random number for it;
// praise comes back 5 s after a line started.
TEST_P(JapaneseMakeup, OneSparkleSoundAndPraiseEveryFiveSeconds) {
    ASSERT_NE(open(), nullptr);
    const Category& c = of(Look::EyeShadow);
    openCategory(c.k);
    bringIntoBand(c.s, 1);
    h.queueArc4(3);  // praise "i loved it .mp3"
    h.queueArc4(8);  // the next praise: nothing draws in between
    tapThumb(c.s, 1);
    const double praisedAt = h.time();
    EXPECT_EQ(effectsPlayed("i loved it .mp3"), 1u);
    for (int n : {2, 3}) {
        advance(1.0);
        tapThumb(c.s, n);
    }
    EXPECT_EQ(effectsPlayed("sparkle 1.mp3"), 3u);
    for (const char* other : {"sparkle 2.mp3", "sparkle 3.mp3", "sparkle 4.mp3", "sparkle 5.mp3"})
        EXPECT_EQ(effectsPlayed(other), 0u) << other;

    advance(praisedAt + 4.9 - h.time());
    EXPECT_EQ(screen->appreciationBusy, 1) << "still 4.9 s after the line";
    advance(0.1 + 1.0 / 60);
    EXPECT_EQ(screen->appreciationBusy, 0);
    tapThumb(c.s, 4);
    EXPECT_EQ(effectsPlayed("that's beautiful.mp3"), 1u);
    EXPECT_EQ(effectsPlayed("sparkle 1.mp3"), 4u);
}

TEST_P(JapaneseMakeup, EyesFollowTheFingerAsTheDesignsDo) {
    ASSERT_NE(open(), nullptr);
    expectEyeFollow(0.0165f);
}

INSTANTIATE_TEST_SUITE_P(Japanese, JapaneseMakeup, ::testing::Values(memberNamed("Japanese")), memberName);
