// Where the Western makeup screen departs from the shared design: her dress
// over the face, her own hair that shows whenever no hair item is worn, a
// liner, lash and lips that stay shown with their defaults on removal, the
// eyelash pictures one ahead of the item, her strips (lips 10 and the blush
// rows), all eleven ear rings in reach, and looks carried over from a girl
// with longer strips. The values are written out here, not read from her
// table, so a slip in the table shows.
#include <string>
#include <vector>

#include "MakeupFixture.h"
#include "shell/MenuTouchDown.h"
#include "makeup/Westurn_Girl_Makeup.h"
#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

using makeup::Category;
using makeup::Look;

namespace {

// Look, k, s, tag base, items, thumb pictures and offset, view width and x, content, scale
// (x, y), first pulse (x, y), build rows, items that come up, resting rows.
const std::vector<StripSpec> kStrips = {
    {Look::Hair, 1, 1, 2000, 1, 10, "Westurn_Girl_Hair- (%d).png", 0, 110, 650, 110, 1300, 1, 1, 0.9f, 0.9f, 150, 130,
     10, 50, 130},
    {Look::EyeColour, 2, 2, 3000, 1, 10, "Westurn_Girl_Eyecolor_ (%d).png", 0, 110, 650, 110, 1300, 1, 1, 0.9f, 0.9f,
     50, 130, 10, 50, 130},
    {Look::EyeLiner, 6, 3, 4000, 1, 10, "Westurn_Girl_Eyeliner_ (%d).png", 0, 110, 650, 110, 1300, 0.8f, 0.8f, 0.9f,
     0.9f, 50, 130, 10, 50, 130},
    {Look::EyeLash, 5, 4, 5000, 1, 9, "Westurn_Girl_Eyelash_ (%d).png", 1, 110, 645, 130, 1200, 0.7f, 0.7f, 0.9f, 0.9f,
     50, 130, 9, 50, 130},
    {Look::EyeShadow, 4, 5, 6000, 1, 10, "Westurn_Girl_Eyeshadow_ (%d).png", 0, 110, 650, 110, 1300, 0.7f, 0.7f, 0.9f,
     0.9f, 50, 130, 10, 50, 130},
    // Lips 10 is left where it was built.
    {Look::Lips, 3, 6, 7000, 1, 10, "Westurn_Girl_Lips_ (%d).png", 0, 150, 650, 120, 1300, 0.7f, 0.7f, 0.95f, 0.95f,
     50, 130, 9, 50, 130},
    // From a spacing of 80 to one of 130.
    {Look::Blush, 7, 7, 8000, 1, 10, "Westurn_Girl_Blush Box_ (%d).png", 0, 110, 655, 110, 1280, 1, 1, 0.9f, 0.9f, 50,
     80, 10, 50, 130},
    {Look::EarRing, 8, 8, 9000, 1, 11, "Westurn_Girl_Earring_ (%d).png", 0, 110, 650, 110, 2170, 1, 1, 0.9f, 0.9f, 350,
     450, 11, 60, 200},
};

}  // namespace

const std::vector<StripSpec>& westernStrips() { return kStrips; }

class WesternMakeup : public MakeupFixture {
protected:
    Westurn_Girl_Makeup* western() const { return dynamic_cast<Westurn_Girl_Makeup*>(screen); }
};

// ---------------------------------------------------------------- build

TEST_P(WesternMakeup, FirstVisitShowsHerOwnHairAndTheDefaultLookUnderTheDress) {
    ASSERT_NE(open(false), nullptr);
    ASSERT_NE(western(), nullptr);
    // In the order they are added, so drawn among sprites of the same z (her hair under a hair item).
    const std::vector<SpriteRow> rows = {
        {"eye white", screen->eyeBack, "Westurn_Girl_EyeWight-posan.png", {377.03f, 658.71f}, 1, 1, 0, true},
        {"left eye colour", screen->eyeColourLeft, "makeUpDefaultEyeColor5.png", {282.29f, 656}, 0.95f, 0.95f, 0,
         true},
        {"right eye colour", screen->eyeColourRight, "makeUpDefaultEyeColor5.png", {470.85f, 656}, 0.95f, 0.95f, 0,
         true},
        {"girl", screen->characterSprite, "Westurn_Girl_makeup_charcter.png", {384, 512}, 1, 1, 0, true},
        {"eyebrow", screen->eyebrow, "Westurn_Girl_Eyebrow.png", {381.03f, 714.73f}, 1, 1, 0, true},
        {"eye shadow", layerOf(Look::EyeShadow), "Westurn_Girl_Eyeshadow_ (1)p.png", {376.06f, 676.86f}, 1, 1, 0,
         false},
        {"eye liner", layerOf(Look::EyeLiner), "makeUpDefaultEyeLiner5.png", {378, 662}, 1.01f, 1.01f, 0, true},
        {"eyelash", layerOf(Look::EyeLash), "makeUpDefaultEyeLash5.png", {378.11f, 679.71f}, 1, 1, 2, true},
        {"lips", layerOf(Look::Lips), "Westurn_Girl_Lips.png", {378.11f, 490}, 1, 1, 0, true},
        {"blush", layerOf(Look::Blush), "Westurn_Girl_Blush_ (1).png", {373.03f, 535.95f}, 1, 1, 0, false},
        {"own hair", western()->defaultHair, "Westurn_Girl_Hair.png", {379.08f, 793.57f}, 1, 1, 3, true},
        {"hair", layerOf(Look::Hair), "Westurn_Girl_Hair_ (1)p.png", {375.08f, 646.82f}, 1, 1, 3, false},
        {"ear ring", layerOf(Look::EarRing), "Westurn_Girl_Earring_ (1)p.png", {379.08f, 516.09f}, 1, 1, 4, false},
    };
    expectFaceLayerInRowOrder(rows);
    expectSprites(rows);
    expectEyeHomesAndFace({282.29f, 656}, {470.85f, 656}, -15);

    // The dress belongs to the screen layer, over the face layer.
    ve::Sprite* dress = screen->dress;
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->getParent(), static_cast<ve::Node*>(screen));
    EXPECT_EQ(dress->textureName(), "westurn_dress.png");
    EXPECT_EQ(dress->getPosition(), ve::Vec2(389.02f, 144.59f));
    EXPECT_FLOAT_EQ(dress->getScaleX(), 1);
    EXPECT_FLOAT_EQ(dress->getScaleY(), 1);
    EXPECT_EQ(dress->getLocalZOrder(), 2);
    EXPECT_EQ(screen->faceLayer->getLocalZOrder(), 0);

    expectPanels("Westurn_Girl_Background.png", "Dubai_Girl_panel1.png", "Westurn_Girl_panel.png");
    EXPECT_EQ(screen->categoryCount(), 8);
    EXPECT_NE(screen->pagerPages[3], nullptr);
    EXPECT_EQ(screen->pagerPages[4], nullptr) << "four pages";
}

TEST_P(WesternMakeup, BuildAnnouncesHerScreenAndVoice) {
    ASSERT_NE(open(false), nullptr);
    expectAnnounced("i wish to get ready like a western girl today .mp3", "Velmora_western_girl_makeup");
}

// Numbers left by an earlier visit (hers or another girl's): her own pictures
// show by number; beyond them the layer shows as without the look, the number
// is kept for the next screen, and the gap is logged.
TEST_P(WesternMakeup, CarriedOverNumbersShowByNumberOrAsWithoutTheLook) {
    struct Case {
        CarryCase carry;
        bool ownHair;  // her own hair shows
    };
    const Case cases[] = {
        {{&EyeLash_var, 9, Look::EyeLash, "Westurn_Girl_Eyelash_ (10)p.png", true, false}, true},
        {{&EyeLash_var, 10, Look::EyeLash, "makeUpDefaultEyeLash5.png", true, true}, true},
        {{&EarRing_var, 11, Look::EarRing, "Westurn_Girl_Earring_ (11)p.png", true, false}, true},
        {{&EarRing_var, 12, Look::EarRing, "Westurn_Girl_Earring_ (1)p.png", false, true}, true},
        {{&hair_var, 3, Look::Hair, "Westurn_Girl_Hair_ (3)p.png", true, false}, false},
        {{&hair_var, 11, Look::Hair, "Westurn_Girl_Hair_ (1)p.png", false, true}, true},
        {{&EyeLense_var, 10, Look::EyeColour, "Westurn_Girl_Eyecolor_ (10)p.png", true, false}, true},
        {{&blush_var, 12, Look::Blush, "Westurn_Girl_Blush_ (1).png", false, true}, true},
        {{&Eyeliner_var, 4, Look::EyeLiner, "Westurn_Girl_Eyeliner_ (4)p.png", true, false}, true},
    };
    for (const Case& tc : cases)
        expectCarriedOver(tc.carry, 0, {}, [&] { EXPECT_EQ(western()->defaultHair->isVisible(), tc.ownHair); });
}

// ---------------------------------------------------------------- strips

TEST_P(WesternMakeup, StripsHaveHerSizesRowsScalesAndPulses) { expectStrips(kStrips); }

TEST_P(WesternMakeup, OpeningMovesTheRowsItNamesAndLeavesLipsTenWhereItWasBuilt) { expectOpenings(kStrips); }

TEST_P(WesternMakeup, AllElevenEarRingsComeUpAndTheEleventhCanBeWorn) {
    ASSERT_NE(open(), nullptr);
    const Category& c = of(Look::EarRing);
    const makeup::ThumbStrip& strip = screen->thumbStrips[c.s];
    EXPECT_FLOAT_EQ(strip.menu(11)->getPositionY(), 4850) << "built far above the content";
    openCategory(c.k);
    advance(1.6);
    for (int n = 1; n <= 11; ++n) EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), 60 + 200 * (n - 1)) << n;
    EXPECT_LE(strip.menu(11)->getPositionY(), strip.view->getContentSize().height);
    expectEarRingWorn(11, "Westurn_Girl_Earring_ (11)p.png");
}

// ---------------------------------------------------------------- looks

// Apply then remove, per category: what the look sprites show after each.
TEST_P(WesternMakeup, ApplyAndRemoveShowHerPicturesAndDefaults) {
    const ApplyCase cases[] = {
        // The hair layer hides with its picture; her own hair comes back (checked below).
        {Look::Hair, 3, "Westurn_Girl_Hair_ (3)p.png", "Westurn_Girl_Hair_ (3)p.png", false},
        {Look::EyeColour, 3, "Westurn_Girl_Eyecolor_ (3)p.png", "makeUpDefaultEyeColor5.png", true},
        {Look::Lips, 10, "Westurn_Girl_Lips_ (10)p.png", "Westurn_Girl_Lips.png", true},
        {Look::EyeShadow, 3, "Westurn_Girl_Eyeshadow_ (3)p.png", "Westurn_Girl_Eyeshadow_ (1)p.png", false},
        {Look::EyeLash, 9, "Westurn_Girl_Eyelash_ (10)p.png", "makeUpDefaultEyeLash5.png", true},
        {Look::EyeLiner, 3, "Westurn_Girl_Eyeliner_ (3)p.png", "makeUpDefaultEyeLiner5.png", true},
        {Look::Blush, 3, "Westurn_Girl_Blush_ (3).png", "Westurn_Girl_Blush_ (1).png", false},
        {Look::EarRing, 3, "Westurn_Girl_Earring_ (3)p.png", "Westurn_Girl_Earring_ (1)p.png", false},
    };
    ASSERT_NE(open(), nullptr);
    ve::Sprite* ownHair = western()->defaultHair;
    for (const ApplyCase& tc : cases) {
        ApplySteps steps;
        steps.applied = [&] { EXPECT_EQ(ownHair->isVisible(), tc.look != Look::Hair); };
        steps.removed = [&] { EXPECT_TRUE(ownHair->isVisible()); };
        applyAndRemove(tc, 0, 3.1, steps);
    }
}

TEST_P(WesternMakeup, ReplacingAHairKeepsHerOwnHairHidden) {
    hair_var = 2;
    ASSERT_NE(open(), nullptr);
    ve::Sprite* ownHair = western()->defaultHair;
    ve::Sprite* hair = layerOf(Look::Hair);
    EXPECT_FALSE(ownHair->isVisible());
    const Category& c = of(Look::Hair);
    openCategory(c.k);
    useThumb(c.s, 5);
    EXPECT_FALSE(ownHair->isVisible());
    EXPECT_EQ(hair->textureName(), "Westurn_Girl_Hair_ (5)p.png");
    useThumb(c.s, 5);
    EXPECT_TRUE(ownHair->isVisible());
    EXPECT_FALSE(hair->isVisible());
    EXPECT_EQ(hair->getPosition(), ve::Vec2(375.08f, 646.82f)) << "a look change never moves the layer";
}

// ---------------------------------------------------------------- pager and touches

// The eye-liner icon is hit with the touch raised by 100, the others by 40.
TEST_P(WesternMakeup, EyeLinerIconAnswersSixtyUnitsLower) {
    expectReach({{6, 90, true}, {6, 110, false}, {5, 30, true}, {5, 50, false}});
}

TEST_P(WesternMakeup, BlushSparklesAtTheHairIconsSpot) {
    ASSERT_NE(open(), nullptr);
    tapIcon(7);
    ASSERT_EQ(screen->lastCategory, 7);
    ASSERT_NE(screen->selectionSparkle, nullptr);
    EXPECT_EQ(screen->selectionSparkle->getPosition(), ve::Vec2(214, 155));
    EXPECT_EQ(screen->categoryIcon[7]->getPosition(), ve::Vec2(214, 170));
}

TEST_P(WesternMakeup, TouchEndIsLoggedAsADesignPoint) {
    ScaleingRatio.store(1.f);  // a touch at y lands on layer y exactly
    ASSERT_NE(open(), nullptr);
    h.clearLog();
    tapLayer({30, 700});
    EXPECT_EQ(h.logCount(" ve::Vec2(30.00 * POSX, 700.00 * POSY) "), 1u);
}

TEST_P(WesternMakeup, EyesFollowTheFingerAsTheDesignsDo) {
    ASSERT_NE(open(), nullptr);
    expectEyeFollow(0.0165f);
}

// Her praise is re-armed 3 s after a line (not 5), and her sparkle sound is
// drawn from the five, not one fixed file.
TEST_P(WesternMakeup, PraiseComesBackThreeSecondsAfterALine) {
    ASSERT_NE(open(), nullptr);
    expectPraiseRearm(4, 3.0);
}

TEST_P(WesternMakeup, SparkleSoundIsOneOfFiveAtRandom) {
    ASSERT_NE(open(), nullptr);
    expectSparkleDrawnFromFive(4);
}

INSTANTIATE_TEST_SUITE_P(Western, WesternMakeup, ::testing::Values(memberNamed("Western")), memberName);
