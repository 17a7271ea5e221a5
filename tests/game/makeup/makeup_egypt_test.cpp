// Where the Egyptian makeup screen departs from the shared design: two eye
// whites, an eye colour that is never mirrored or rescaled, the eyelash's
// one-frame animation, the blush at opacity 100, her own strips, defaults and
// removals, the eye-liner icon's higher hit point, and looks carried over from
// a girl with longer strips. The values are written out here, not read from
// her table, so a slip in the table shows.
#include <algorithm>
#include <string>
#include <vector>

#include "makeup/Egypt_Girl_Makeup.h"
#include "MakeupFixture.h"
#include "shell/MenuTouchDown.h"
#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/ScrollView.h"

using makeup::Category;
using makeup::Look;

namespace {

constexpr float kAnimation = 0.1f;  // one frame at 0.1 s

// Look, k, s, tag base, items, thumb pictures and offset, view width and x, content, scale
// (x, y), first pulse (x, y), build rows, items that come up, resting rows.
const std::vector<StripSpec> kStrips = {
    {Look::Hair, 1, 1, 2000, 1, 9, "Egypt_Girl_hair_thumb_ (%d).png", 1, 110, 650, 110, 1200, 1, 1, 0.9f, 0.9f, 150,
     130, 9, 50, 130},
    {Look::EyeColour, 2, 2, 3000, 1, 9, "Egypt_Girl_eye_colour_thumb_ (%d).png", 1, 110, 650, 110, 1200, 1, 1, 0.9f,
     0.9f, 50, 130, 9, 50, 130},
    {Look::EyeLiner, 6, 3, 4000, 1, 10, "Egypt_Girl_eye_liner_thumb_ (%d).png", 0, 110, 650, 110, 1300, 0.8f, 0.8f,
     0.9f, 0.9f, 50, 130, 10, 50, 130},
    {Look::EyeLash, 5, 4, 5000, 1, 9, "Egypt_Girl_eye_lash_thumb_ (%d).png", 1, 110, 645, 130, 1200, 0.7f, 0.7f, 0.9f,
     0.9f, 50, 130, 9, 50, 130},
    {Look::EyeShadow, 4, 5, 6000, 1, 10, "Egypt_Girl_eye_shadow_thumb_ (%d).png", 0, 110, 650, 110, 1300, 0.7f, 0.7f,
     0.9f, 0.9f, 50, 130, 10, 50, 130},
    {Look::Lips, 3, 6, 7000, 1, 9, "Egypt_Girl_lips_thumb_ (%d).png", 1, 150, 650, 120, 1200, 0.7f, 0.7f, 0.95f, 0.95f,
     50, 130, 9, 50, 130},
    {Look::Blush, 7, 7, 8000, 1, 10, "Egypt_Girl_blush_thumb_ (%d).png", 0, 110, 655, 110, 1300, 0.6f, 0.6f, 0.9f,
     0.9f, 50, 130, 10, 50, 130},
    // The ear rings are built far above their content (350 + 500 j) until the first opening.
    {Look::EarRing, 8, 8, 9000, 1, 10, "Egypt_Girl_ear_ring_thumb_ (%d).png", 0, 110, 650, 110, 1970, 1, 1, 0.9f, 0.9f,
     350, 500, 10, 60, 200},
};

}  // namespace

const std::vector<StripSpec>& egyptStrips() { return kStrips; }

class EgyptMakeup : public MakeupFixture {};

// ---------------------------------------------------------------- build

TEST_P(EgyptMakeup, FirstVisitShowsTheDefaultLookOnTwoEyeWhites) {
    nackless_var = 4;
    ASSERT_NE(open(false), nullptr);
    advance(0.5);  // nothing is animated into place
    const std::vector<SpriteRow> rows = {
        {"left eye white", screen->eyeBack, "Egypt_Girl_Eyeback_Left.png", {280.21f, 651.83f}, 2, 2, 0, true},
        {"right eye white", screen->eyeBackRight, "Egypt_Girl_Eyeblack_Right.png", {468.88f, 651.83f}, 2, 2, 0, true},
        {"left eye colour", screen->eyeColourLeft, "makeUpDefaultEyeColor2.png", {281.29f, 649.67f}, 1.1f, 1.1f, 0, true},
        {"right eye colour", screen->eyeColourRight, "makeUpDefaultEyeColor2.png", {474.85f, 649.67f}, 1.1f, 1.1f, 0,
         true},
        {"girl", screen->characterSprite, "Egypt_Girl_Character (2).png", {384, 512}, 1, 1, 0, true},
        {"eye shadow", layerOf(Look::EyeShadow), "Egypt_Girl_eye_shadow_ (1).png", {376.06f, 641.67f}, 1, 1, 0, false},
        {"eye liner", layerOf(Look::EyeLiner), "mackUpDefaultEyeLiner2.png", {378.11f, 658.75f}, 1, 1, 0, true},
        {"eyelash", layerOf(Look::EyeLash), "Egypt_Girl_eye_lash_ (1).png", {375.08f, 663.72f}, 1, 1, 2, true},
        {"lips", layerOf(Look::Lips), "Egypt_Girl_lips_ (1).png", {377.03f, 476.12f}, 1, 1, 0, true},
        {"blush", layerOf(Look::Blush), "Egypt_Girl_blush_ (1).png", {383.08f, 518.92f}, 1, 1, 0, false},
        {"hair", layerOf(Look::Hair), "Egypt_Girl_hair_ (1).png", {382.11f, 609.9f}, 1, 1, 3, true},
        {"ear ring", layerOf(Look::EarRing), "Egypt_Girl_ear_ring_ (1).png", {381.03f, 500.11f}, 1, 1, 4, false},
    };
    expectSprites(rows);
    for (const SpriteRow& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.sprite, nullptr);
        EXPECT_EQ(r.sprite->getParent(), screen->faceLayer);
        EXPECT_FALSE(r.sprite->isFlipX());
    }
    // The girl is drawn over both eye whites and both eye colours.
    const auto& kids = screen->faceLayer->getChildren();
    auto at = [&](const ve::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(at(screen->eyeBackRight), at(screen->characterSprite));
    EXPECT_LT(at(screen->eyeColourRight), at(screen->characterSprite));
    EXPECT_EQ(layerOf(Look::Blush)->getOpacity(), 100);
    EXPECT_FLOAT_EQ(screen->faceLayer->getPositionY(), -25);
    EXPECT_EQ(screen->eyebrow, nullptr);
    EXPECT_EQ(screen->categoryOf(Look::Necklace), nullptr);
    EXPECT_EQ(screen->categoryCount(), 8);
    EXPECT_EQ(nackless_var, 4) << "the necklace number is another girl's";
    EXPECT_NE(screen->pagerPages[3], nullptr);
    EXPECT_EQ(screen->pagerPages[4], nullptr) << "four pages";
}

TEST_P(EgyptMakeup, BuildAnnouncesHerScreenAndVoice) {
    ASSERT_NE(open(false), nullptr);
    expectAnnounced("today i wish to get ready like an egyptian girl .mp3", "Velmora_Egypt_girl_makeup");
    expectPanels("Egypt_Girl_Background.png", "Egypt_Girl_panel1.png", "Egypt_Girl_panel.png");
    EXPECT_EQ(screen->categoryPanel->getPosition(), ve::Vec2(385, -80));
    EXPECT_EQ(screen->thumbPanel->getPosition(), ve::Vec2(700, 602));
}

// ---------------------------------------------------------------- strips

TEST_P(EgyptMakeup, StripsHaveHerSizesScalesAndPulses) { expectStrips(kStrips); }

// Thumb rows at an opening (the build rows are checked with the strips).
TEST_P(EgyptMakeup, StripRowsComeUpToWhereTheyRest) { expectOpenings(kStrips); }

TEST_P(EgyptMakeup, TenthEarRingComesUpWithTheOthersAndCanBeWorn) {
    ASSERT_NE(open(), nullptr);
    const Category& c = of(Look::EarRing);
    openCategory(c.k);
    advance(1.6);
    const makeup::ThumbStrip& strip = screen->thumbStrips[c.s];
    for (int n = 1; n <= 10; ++n) EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), 60 + 200 * (n - 1)) << n;
    expectEarRingWorn(10, "Egypt_Girl_ear_ring_ (10).png");
}

// ---------------------------------------------------------------- looks

// Apply then remove, per category: what the look layer shows after each.
TEST_P(EgyptMakeup, ApplyAndRemoveShowHerPicturesAndDefaults) {
    const ApplyCase cases[] = {
        {Look::Hair, 3, "Egypt_Girl_hair_ (4).png", "Egypt_Girl_hair_ (1).png", true},
        {Look::EyeColour, 3, "Egypt_Girl_eye-colour_ (4).png", "makeUpDefaultEyeColor2.png", true},
        {Look::Lips, 3, "Egypt_Girl_lips_ (4).png", "Egypt_Girl_lips_ (1).png", true},
        {Look::EyeShadow, 3, "Egypt_Girl_eye_shadow_ (3).png", "Egypt_Girl_eye_shadow_ (1).png", false},
        {Look::EyeLash, 3, "Egypt_Girl_eye_lash_ (4).png", "Egypt_Girl_eye_lash_ (1).png", true},
        // The liner's removal hides it with picture 1, not the default it was built with.
        {Look::EyeLiner, 3, "Egypt_Girl_eye_liner_ (3).png", "Egypt_Girl_eye_liner_ (1).png", false},
        {Look::Blush, 3, "Egypt_Girl_blush_ (3).png", "Egypt_Girl_blush_ (1).png", false},
        {Look::EarRing, 3, "Egypt_Girl_ear_ring_ (3).png", "Egypt_Girl_ear_ring_ (1).png", false},
    };
    ASSERT_NE(open(), nullptr);
    for (const ApplyCase& tc : cases) applyAndRemove(tc, kAnimation + 0.05, 3.1);
}

TEST_P(EgyptMakeup, EyeColourIsNeverMirroredOrRescaled) {
    EyeLense_var = 6;
    ASSERT_NE(open(), nullptr);
    const Category& c = of(Look::EyeColour);
    auto expectPair = [&](const char* picture, const char* when) {
        SCOPED_TRACE(when);
        expectEyeColours(picture, false, 1.1f);
    };
    expectPair("Egypt_Girl_eye-colour_ (7).png", "restored");
    openCategory(c.k);
    useThumb(c.s, 2);
    expectPair("Egypt_Girl_eye-colour_ (3).png", "applied");
    useThumb(c.s, 2);
    expectPair("makeUpDefaultEyeColor2.png", "removed");
}

// The eyelash takes every picture but the empty build's through a 0.1 s one-frame animation.
TEST_P(EgyptMakeup, EyelashPictureArrivesThroughAOneFrameAnimation) {
    expectLashFrames(
        {
            {"build with a stored lash", 3, 0, false, "Egypt_Girl_eye_lash_ (1).png", "Egypt_Girl_eye_lash_ (4).png"},
            {"apply", 0, 5, false, "Egypt_Girl_eye_lash_ (1).png", "Egypt_Girl_eye_lash_ (6).png"},
            {"remove", 0, 5, true, "Egypt_Girl_eye_lash_ (6).png", "Egypt_Girl_eye_lash_ (1).png"},
        },
        kAnimation);
    // Without a stored lash the build sets picture 1 at once.
    EyeLash_var = 0;
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(layerOf(Look::EyeLash)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(layerOf(Look::EyeLash)->textureName(), "Egypt_Girl_eye_lash_ (1).png");
}

TEST_P(EgyptMakeup, BlushDrawsAtOpacityHundredWhetherRestoredOrApplied) {
    blush_var = 5;
    ASSERT_NE(open(), nullptr);
    ve::Sprite* blush = layerOf(Look::Blush);
    EXPECT_TRUE(blush->isVisible());
    EXPECT_EQ(blush->textureName(), "Egypt_Girl_blush_ (5).png");
    EXPECT_EQ(blush->getOpacity(), 100);
    const Category& c = of(Look::Blush);
    openCategory(c.k);
    for (int n : {2, 2, 7}) {  // apply, remove, apply again
        SCOPED_TRACE(n);
        useThumb(c.s, n);
        EXPECT_EQ(blush->getOpacity(), 100);
    }
    EXPECT_EQ(blush->textureName(), "Egypt_Girl_blush_ (7).png");
}

// ---------------------------------------------------------------- carried-over looks

// Numbers from another girl's screen: those with an Egyptian picture show by
// number; those beyond her pictures leave the layer as without the look, keep
// the number for the next screen, and are logged.
TEST_P(EgyptMakeup, CarriedOverNumbersShowByNumberOrAsWithoutTheLook) {
    const CarryCase cases[] = {
        {&blush_var, 12, Look::Blush, "Egypt_Girl_blush_ (1).png", false, true},
        {&blush_var, 11, Look::Blush, "Egypt_Girl_blush_ (1).png", false, true},
        {&EyeLense_var, 10, Look::EyeColour, "makeUpDefaultEyeColor2.png", true, true},
        {&EarRing_var, 11, Look::EarRing, "Egypt_Girl_ear_ring_ (1).png", false, true},
        {&EyeLash_var, 10, Look::EyeLash, "Egypt_Girl_eye_lash_ (1).png", true, true},
        {&LipStick_var, 4, Look::Lips, "Egypt_Girl_lips_ (5).png", true, false},
        {&Eyeshadow_var, 4, Look::EyeShadow, "Egypt_Girl_eye_shadow_ (4).png", true, false},
    };
    for (const CarryCase& tc : cases) {
        auto atBuild = [&] {
            EXPECT_EQ(layerOf(tc.look)->getNumberOfRunningActions(), 0u) << "no animation towards a missing frame";
        };
        expectCarriedOver(tc, 0.2, atBuild, [&] {
            for (ve::Sprite* s : screen->lookSprites(of(tc.look))) {
                if (s) { EXPECT_FALSE(s->isFlipX()); }
            }
            if (tc.look == Look::Blush) { EXPECT_EQ(layerOf(tc.look)->getOpacity(), 100); }
        });
    }
}

// Both numbers of the fault register's case at once, on top of a full look.
TEST_P(EgyptMakeup, DubaiOnlyBlushAndEyeColourLeaveTheRestOfTheLookAlone) {
    hair_var = 4;
    LipStick_var = 2;
    blush_var = 12;
    EyeLense_var = 10;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(layerOf(Look::Hair)->textureName(), "Egypt_Girl_hair_ (5).png");
    EXPECT_EQ(layerOf(Look::Lips)->textureName(), "Egypt_Girl_lips_ (3).png");
    EXPECT_FALSE(layerOf(Look::Blush)->isVisible());
    EXPECT_EQ(screen->eyeColourLeft->textureName(), "makeUpDefaultEyeColor2.png");
    EXPECT_EQ(blush_var, 12);
    EXPECT_EQ(EyeLense_var, 10);
    // Her own blush replaces the foreign one at the first tap.
    const Category& c = of(Look::Blush);
    openCategory(c.k);
    useThumb(c.s, 10);
    EXPECT_EQ(blush_var, 10);
    EXPECT_TRUE(layerOf(Look::Blush)->isVisible());
}

// ---------------------------------------------------------------- pager

// The eye-liner icon is hit with the touch raised by 100, the others by 40.
TEST_P(EgyptMakeup, EyeLinerIconAnswersSixtyUnitsLower) {
    expectReach({{6, 90, true}, {6, 110, false}, {5, 30, true}, {5, 50, false}});
}

TEST_P(EgyptMakeup, IconsSitOnTheirPagesAndAnswerTheirRaise) {
    expectIcons({
        {1, "Egypt_Girl_comb.png", 1, {214, 155}, 40},
        {2, "Egypt_Girl_eye colour.png", 1, {515, 155}, 40},
        {3, "Egypt_Girl_lips.png", 2, {214, 185}, 40},
        {4, "Egypt_Girl_eye shadow.png", 2, {515, 155}, 40},
        {5, "Egypt_Girl_eye lash.png", 3, {214, 185}, 40},
        {6, "Egypt_Girl_eye liner.png", 3, {515, 155}, 100},
        {7, "Egypt_Girl_blush.png", 4, {214, 170}, 40},
        {8, "Egypt_Girl_ear ring.png", 4, {515, 185}, 40},
    });
}

TEST_P(EgyptMakeup, EachCategoryAsksForItsLookAtItsFirstOpening) {
    expectPrompts({
        {1, "let's make a nice hair style .mp3", "select a beautiful hair style .mp3"},
        {2, "choose a nice eye color lence .mp3"},
        {3, "time to pick a nice color lips stick .mp3"},
        {4, "hey i wish to do eye shadow .mp3"},
        {5, "let me put a nice eye lashes .mp3"},
        {6, "hmm i wish to do eye liner today .mp3"},
        {7, "time to do nice shade of blush .mp3"},
        {8, "i wish to wear nice ear rings today .mp3"},
    });
}

TEST_P(EgyptMakeup, SelectionAndItemSparklesGoToTheirPoints) {
    const ve::Vec2 left(214, 155), right(515, 155);
    expectSparkles({
        {1, left, 1, {{384, 900}}},
        {2, right, 2, {{255, 578}, {492, 578}}},
        {3, left, 1, {{384, 400}}},
        {4, right, 2, {{240, 630}, {502, 630}}},
        {5, left, 2, {{220, 590}, {599, 590}}},
        {6, right, 2, {{220, 590}, {499, 590}}},
        {7, left, 2, {{233, 415}, {529, 415}}},
        {8, right, 2, {{191, 463}, {569, 472}}},
    });
}

TEST_P(EgyptMakeup, EyesFollowTheFingerAsTheDesignsDo) {
    ASSERT_NE(open(), nullptr);
    expectEyeFollow(0.0165f);
}

TEST_P(EgyptMakeup, PraiseComesBackThreeSecondsAfterALine) {
    ASSERT_NE(open(), nullptr);
    expectPraiseRearm(4, 3.0);
}

TEST_P(EgyptMakeup, SparkleSoundIsOneOfFiveAtRandom) {
    ASSERT_NE(open(), nullptr);
    expectSparkleDrawnFromFive(4);
}

INSTANTIATE_TEST_SUITE_P(Egypt, EgyptMakeup, ::testing::Values(memberNamed("Egypt")), memberName);
