// The Dubai screen's own values, written out here rather than read from its
// table, so a slip in the table shows.
#include <string>
#include <vector>

#include "makeup/Dubai_Girl_Makeup.h"
#include "MakeupFixture.h"
#include "MissingAssets.h"
#include "shell/MenuTouchDown.h"
#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

using makeup::Look;

namespace {

// Look, k, s, tag base, items, thumb pictures and offset, view width and x, content, scale
// (x, y), first pulse (x, y), build rows, items that come up, resting rows.
const std::vector<StripSpec> kStrips = {
    {Look::Hair, 1, 1, 2000, 1, 9, "Dubai_Girl_hair_thumb_ (%d).png", 1, 110, 650, 110, 1200, 1, 1, 0.9f, 0.9f, 150,
     130, 9, 50, 130},
    {Look::EyeColour, 2, 2, 3000, 1, 10, "Dubai_Girl_eye_colour_thumb_ (%d).png", 0, 110, 650, 110, 1300, 1, 1, 0.9f,
     0.9f, 50, 130, 10, 50, 130},
    {Look::Lips, 3, 6, 7000, 1, 9, "Dubai_Girl_lips_thumb_ (%d).png", 1, 150, 650, 120, 1150, 0.7f, 0.7f, 0.95f,
     0.95f, 50, 130, 9, 50, 130},
    {Look::EyeShadow, 4, 5, 6000, 1, 10, "Dubai_Girl_eye_shadow_tuhmb_ (%d).png", 0, 110, 650, 110, 1300, 0.7f, 0.7f,
     0.9f, 0.9f, 50, 130, 10, 50, 130},
    {Look::EyeLash, 5, 4, 5000, 1, 9, "Dubai_Girl_eyelash_thumb_ (%d).png", 1, 110, 645, 130, 1200, 0.7f, 0.7f, 0.9f,
     0.9f, 50, 130, 9, 50, 130},
    {Look::EyeLiner, 6, 3, 4000, 1, 10, "Dubai_Girl_eyeliner_thumb_ (%d).png", 0, 110, 650, 110, 1300, 1, 1, 0.9f,
     0.9f, 50, 130, 10, 50, 130},
    // Items 11 and 12 keep their build rows above the ten that come up.
    {Look::Blush, 7, 7, 8000, 1, 12, "Dubai_Girl_blush_thumb_ (%d).png", 0, 110, 655, 110, 1600, 1, 1, 0.9f, 0.9f, 150,
     120, 10, 50, 130},
    // All eleven come up, the eleventh to 2060 inside a content grown to 2170.
    {Look::EarRing, 8, 8, 9000, 1, 11, "Dubai_Girl_earring_thumb_ (%d).png", 0, 110, 650, 110, 2170, 1, 1, 0.9f, 0.9f,
     350, 450, 11, 60, 200},
    {Look::Necklace, 9, 9, 10000, 1, 10, "Dubai_Girl_neckleas_thumb_ (%d).png", 0, 110, 650, 110, 1970, 1, 1, 0.9f,
     0.9f, 350, 300, 10, 60, 200},
};

}  // namespace

// The table has internal linkage, so this reference is how another source file gets at it. The
// vector is filled at start-up, in no fixed order relative to other files, so it should be read
// from inside a running test and not from another file's static initialiser.
const std::vector<StripSpec>& dubaiStrips() { return kStrips; }

// An empty subclass gives these tests a suite name of their own, while the screen, the harness and
// the expect helpers come from the shared fixture. The instantiation at the end must name this
// same class.
class DubaiMakeup : public MakeupFixture {};

TEST_P(DubaiMakeup, FirstVisitShowsTheDefaultLook) {
    // A fatal assertion ends the test here if no screen was made, because everything after it
    // dereferences the screen.
    ASSERT_NE(open(false), nullptr);
    // Look layers are indexed by s, the second number of a strip row, and not by the category
    // number k. Here 5 is eye shadow, 7 blush, 8 ear ring and 9 necklace, the four looks without a
    // default picture.
    ve::Sprite* hidden[] = {screen->lookLayer[5], screen->lookLayer[7], screen->lookLayer[8], screen->lookLayer[9]};
    for (ve::Sprite* s : hidden) EXPECT_FALSE(s->isVisible()) << s->textureName();
    EXPECT_EQ(screen->lookLayer[3]->textureName(), "defaultEyeLinear3.png");
    EXPECT_EQ(screen->lookLayer[4]->textureName(), "mackUpDefaultEyeLash3.png");
    EXPECT_EQ(screen->lookLayer[6]->textureName(), "Dubai_Girl_Lips.png");
    EXPECT_EQ(screen->lookLayer[1]->textureName(), "Dubai_Girl_hair_ (1).png");
    // The flag stands for mirroring and the last number for the scale. The default pair is
    // mirrored at 1.05, a carried-over colour is unmirrored at 1.0 and a colour applied by a tap
    // is unmirrored at 0.95, so the three states can be told apart.
    expectEyeColours("makeUpDefaultEyeColor3.png", true, 1.05f);
    expectEyeHomesAndFace({280, 655.7f}, {475.85f, 655.7f}, -15);
    EXPECT_EQ(effectsPlayed("let me dress up like a dubai girl today .mp3"), 1u);
    EXPECT_TRUE(hitSentFor("Velmora_Dubai_girl_makeup"));
}

// One carried-over look: the global is set before the screen opens, and s is the index of the look
// layer that must then show the picture at the position.
struct RestoreCase {
    int* global;
    int value;
    int s;
    const char* picture;
    ve::Vec2 position;
};

// The stored value is an item number, not a picture number. Hair, lips and eyelash pictures run
// one ahead, so hair 9 shows picture 10, while necklace 4 and blush 12 show the pictures of the
// same number.
TEST_P(DubaiMakeup, CarriedOverNumbersPickTheirPictures) {
    const RestoreCase cases[] = {
        {&EyeLash_var, 3, 4, "Dubai_Girl_eye_lash_ (4).png", {376, 666.48f}},
        {&hair_var, 9, 1, "Dubai_Girl_hair_ (10).png", {415.96f, 636}},
        {&LipStick_var, 1, 6, "Dubai_Girl_lips_ (2).png", {376.06f, 476.99f}},
        {&nackless_var, 4, 9, "Dubai_Girl_neckleas_ (4).png", {382, 199.48f}},
        {&blush_var, 12, 7, "Dubai_Girl_blush_ (12).png", {375.08f, 531.02f}},
    };
    // Each pass sets one global, builds a new screen and puts the global back to 0, so that the
    // next pass again carries a single look.
    for (const RestoreCase& rc : cases) {
        SCOPED_TRACE(rc.picture);
        *rc.global = rc.value;
        ASSERT_NE(open(false), nullptr);
        ve::Sprite* layer = screen->lookLayer[rc.s];
        EXPECT_TRUE(layer->isVisible());
        EXPECT_EQ(layer->textureName(), rc.picture);
        EXPECT_EQ(layer->getPosition(), rc.position);
        *rc.global = 0;
    }
    // Eye colour stands outside the loop because it is drawn by a pair of sprites and not by one
    // look layer. Its pictures have no offset, so 5 shows picture 5.
    EyeLense_var = 5;
    ASSERT_NE(open(false), nullptr);
    expectEyeColours("Dubai_Girl_Eyecolor_ (5).png", false, 1.0f);
}

TEST_P(DubaiMakeup, StripRowsAndTagsAsBuilt) {
    ASSERT_NE(open(), nullptr);
    ve::MenuItemImage* third = screen->thumbStrips[1].item(3);
    // A tag is the strip's base plus the item number, 2000 + 3, while the hair thumb picture is
    // the item number plus one.
    EXPECT_EQ(third->getTag(), 2003);
    EXPECT_EQ(third->textureName(), "Dubai_Girl_hair_thumb_ (4).png");
    EXPECT_EQ(screen->thumbStrips[7].item(12)->getTag(), 8012);
    tapIcon(7);  // blush
    advance(1.6);
    const makeup::ThumbStrip& blush = screen->thumbStrips[7];
    // Item 10 has come up to its resting row, 50 + 130 * 9 = 1220. Items 11 and 12 must still be
    // at their build rows, 150 + 120 * 10 = 1350 and 150 + 120 * 11 = 1470.
    EXPECT_FLOAT_EQ(blush.menu(10)->getPositionY(), 1220);
    EXPECT_FLOAT_EQ(blush.menu(11)->getPositionY(), 1350);
    // Item 12 is the one that tells the two row rules apart: the resting rule would put it at 50 +
    // 130 * 11 = 1480, whereas for item 11 both rules give 1350.
    EXPECT_FLOAT_EQ(blush.menu(12)->getPositionY(), 1470);
}

TEST_P(DubaiMakeup, EleventhEarRingCanBeReachedAndWorn) {
    ASSERT_NE(open(), nullptr);
    openCategory(8);
    const makeup::ThumbStrip& strip = screen->thumbStrips[8];
    advance(1.6);
    // It is built at 350 + 450 * 10 = 4850, far above the content, and rests at 60 + 200 * 10 =
    // 2060 after the opening. Were it left at its build row, no scrolling inside a content of 2170
    // would reach it.
    EXPECT_FLOAT_EQ(strip.menu(11)->getPositionY(), 2060);
    EXPECT_LT(strip.menu(11)->getPositionY(), strip.view->getContentSize().height);
    expectEarRingWorn(11, "Dubai_Girl_rar_ring_ (11).png");
}

TEST_P(DubaiMakeup, ApplyAndRemoveKeepTheirOwnPlacesAndScales) {
    ASSERT_NE(open(), nullptr);
    openCategory(2);  // eye colour
    // The thumb helpers take the strip number s, while openCategory takes k. The two agree for eye
    // colour, but lips are category 3 with strip 6 and eye liner is category 6 with strip 3.
    useThumb(2, 4);
    expectEyeColours("Dubai_Girl_Eyecolor_ (4).png", false, 0.95f);
    // A second tap on the thumb being worn takes the look off again.
    tapThumb(2, 4);
    expectEyeColours(nullptr, true, 1.05f);

    openCategory(3);  // lips
    useThumb(6, 2);
    // Applied lips sit at y 476 and the default lips at 476.99, so a removal has to restore the
    // position as well as the picture.
    EXPECT_EQ(screen->lookLayer[6]->getPosition(), ve::Vec2(376.06f, 476));
    EXPECT_EQ(screen->lookLayer[6]->textureName(), "Dubai_Girl_lips_ (3).png");
    tapThumb(6, 2);
    EXPECT_EQ(screen->lookLayer[6]->getPosition(), ve::Vec2(376.06f, 476.99f));
    EXPECT_TRUE(screen->lookLayer[6]->isVisible());

    openCategory(6);  // eye liner: its removal leaves no liner at all
    useThumb(3, 1);
    tapThumb(3, 1);
    // A first visit shows a default liner, but taking a liner off hides the layer, so the state
    // after a removal differs from that of a new screen even though the stored number is 0 again.
    EXPECT_FALSE(screen->lookLayer[3]->isVisible());
    EXPECT_EQ(Eyeliner_var, 0);
}

TEST_P(DubaiMakeup, LinerIconAnswersLowerAndNecklaceSparklesOnItsIcon) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    // 5 units under the liner icon's drawn bottom edge (155 - 75 - 90 = -10).
    tapLayer({515, -15});
    EXPECT_EQ(screen->lastCategory, 6);
    tapLayer({30, 700});
    tapLayer({214, -15});  // the same point under the eyelash icon: missed
    // The last category was 6 a moment ago, so 0 shows that it was cleared in between and that the
    // tap under the eyelash icon opened nothing.
    EXPECT_EQ(screen->lastCategory, 0);
    showPage(5);
    tapIcon(9);
    ASSERT_NE(screen->selectionSparkle, nullptr);
    // The other categories sparkle at one of two shared spots chosen by odd or even k. The
    // necklace is number 9 and would get (214, 155), but it stands alone in the middle of page 5,
    // so the sparkle goes to its own icon.
    EXPECT_EQ(screen->selectionSparkle->getPosition(), ve::Vec2(384, 170));
}

TEST_P(DubaiMakeup, EyesFollowTheFingerOnlyAwayFromThePanels) {
    ASSERT_NE(open(), nullptr);
    h.touchBegan(1, gl({300, 700}));
    h.touchMoved(1, gl({384, 562}));
    // The point (384, 562) is the neutral one: a finger there leaves the eyes at home, and the
    // shift grows with the distance from it.
    EXPECT_EQ(screen->eyeColourLeft->getPosition(), screen->eyeHomeLeft);
    h.touchMoved(1, gl({768, 1024}));
    ve::Vec2 shift = screen->eyeColourRight->getPosition() - screen->eyeHomeRight;
    // The shift is 0.0165 of the distance from the neutral point: (768 - 384) * 0.0165 = 6.336
    // across and (1024 - 562) * 0.0165 = 7.623 up.
    EXPECT_NEAR(shift.x, 6.336f, 1e-3f);
    EXPECT_NEAR(shift.y, 7.623f, 1e-3f);
    EXPECT_EQ(screen->eyeColourLeft->getPosition() - screen->eyeHomeLeft, shift);
    h.touchEnded(1, gl({768, 1024}));
    EXPECT_EQ(screen->eyeColourLeft->getPosition(), screen->eyeHomeLeft);
    // A touch that begins on the category panel never moves them.
    h.touchBegan(1, gl({700, 30}));
    // This is the same end point that shifted the eyes above, so what differs is where the touch
    // began.
    h.touchMoved(1, gl({768, 1024}));
    EXPECT_EQ(screen->eyeColourRight->getPosition(), screen->eyeHomeRight);
    h.touchEnded(1, gl({768, 1024}));
}

TEST_P(DubaiMakeup, SoundOffSilencesOnlyTheMusic) {
    music = 0;
    // An unusual volume is set before the build, so finding 0.5 afterwards shows that the build
    // neither mutes the effects nor resets them to full.
    ve::AudioEngine::getInstance()->setEffectsVolume(0.5f);
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(ve::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(ve::AudioEngine::getInstance()->getEffectsVolume(), 0.5f);
    EXPECT_TRUE(ve::AudioEngine::getInstance()->isEffectPlaying(screen->currentVoiceId));
}

// Every face-layer child in the order the build adds it, with no look worn.
TEST_P(DubaiMakeup, FaceLayerHoldsHerSpritesInTheirOrder) {
    ASSERT_NE(open(false), nullptr);
    // The eye white and both eye colours come before the girl, so they lie beneath her picture,
    // and what she wears comes after it. Moving a row changes what covers what.
    const std::vector<SpriteRow> rows = {
        {"eye white", screen->eyeBack, "Dubai_Girl_Eyewight-posan.png", {377.03f, 646.86f}, 1, 1, 0, true},
        {"left eye colour", screen->eyeColourLeft, "makeUpDefaultEyeColor3.png", {280, 655.7f}, 1.05f, 1.05f, 0, true},
        {"right eye colour", screen->eyeColourRight, "makeUpDefaultEyeColor3.png", {475.85f, 655.7f}, 1.05f, 1.05f, 0,
         true},
        {"girl", screen->characterSprite, "Dubai_Girl_makeup_character.png", {384, 512}, 1, 1, 0, true},
        {"eyebrow", screen->eyebrow, "Dubai_Girl_eyebrow.png", {381.03f, 714.73f}, 1, 1, 0, true},
        {"eye shadow", screen->lookLayer[5], "Dubai_Girl_eye_shadow_ (1).png", {380.06f, 676.51f}, 1, 1, 0, false},
        {"eye liner", screen->lookLayer[3], "defaultEyeLinear3.png", {378.11f, 661}, 1.02f, 1.02f, 0, true},
        {"eyelash", screen->lookLayer[4], "mackUpDefaultEyeLash3.png", {377.08f, 670}, 1, 1, 2, true},
        {"lips", screen->lookLayer[6], "Dubai_Girl_Lips.png", {376.06f, 476.99f}, 1, 1, 0, true},
        {"blush", screen->lookLayer[7], "Dubai_Girl_blush_ (1).png", {375.08f, 531.02f}, 1, 1, 0, false},
        {"hair", screen->lookLayer[1], "Dubai_Girl_hair_ (1).png", {415.96f, 636}, 1, 1, 3, true},
        {"ear ring", screen->lookLayer[8], "Dubai_Girl_rar_ring_ (1).png", {375.08f, 483.04f}, 1, 1, 4, false},
        {"necklace", screen->lookLayer[9], "Dubai_Girl_neckleas_ (1).png", {382, 199.48f}, 1, 1, 0, false},
    };
    expectFaceLayerInRowOrder(rows);
    expectSprites(rows);
    // The rows have no column for rotation, so the lashes' tilt is checked on its own.
    EXPECT_FLOAT_EQ(screen->lookLayer[4]->getRotation(), 0.5f) << "the lashes lean half a degree";
    expectPanels("Dubai_Girl_Background.png", "Dubai_Girl_panel1.png", "Dubai_Girl_panel.png");
    EXPECT_EQ(screen->categoryPanel->getPosition(), ve::Vec2(385, -80));
    EXPECT_EQ(screen->thumbPanel->getPosition(), ve::Vec2(700, 602));
    // The page array counts from 0, so the fifth page is entry 4 and entry 5 must stay null. Nine
    // categories at two to a page need five pages.
    EXPECT_NE(screen->pagerPages[4], nullptr) << "five pages";
    EXPECT_EQ(screen->pagerPages[5], nullptr);
}

// Per strip: how it is built, how a tapped thumb pulses, and where its thumbs rest
// once it has opened.
TEST_P(DubaiMakeup, StripsHaveHerSizesRowsScalesAndPulses) {
    // The same table serves both checks, the first using its build rows and the second its resting
    // rows. The second ear ring, for instance, is built at 350 + 450 = 800 and rests at 60 + 200 =
    // 260.
    expectStrips(kStrips);
    expectOpenings(kStrips);
}

TEST_P(DubaiMakeup, IconsSitOnTheirPagesAndAnswerTheirRaise) {
    // The last number is how far under its box an icon still answers a touch: 100 for the eye
    // liner and 40 for the rest.
    expectIcons({
        {1, "Dubai_Girl_comb.png", 1, {214, 155}, 40},
        {2, "Dubai_Girl_eye colour.png", 1, {515, 155}, 40},
        {3, "Dubai_Girl_lips1.png", 2, {214, 185}, 40},
        {4, "Dubai_Girl_eye shadow.png", 2, {515, 155}, 40},
        {5, "Dubai_Girl_eye lash.png", 3, {214, 185}, 40},
        {6, "Dubai_Girl_eye liner.png", 3, {515, 155}, 100},
        {7, "Dubai_Girl_blush.png", 4, {214, 170}, 40},
        {8, "Dubai_Girl_ear ring.png", 4, {515, 185}, 40},
        {9, "Dubai_Girl_neckleas.png", 5, {384, 170}, 40},
    });
}

TEST_P(DubaiMakeup, EachCategoryAsksForItsLookAtItsFirstOpening) {
    // The odd spellings and the space before the extension belong to the file names. Tidying them
    // here would make the comparison fail.
    expectPrompts({
        {1, "let's make a nice hair style .mp3", "select a beautiful hair style .mp3"},
        {2, "choose a nice eye color lence .mp3"},
        {3, "time to pick a nice color lips stick .mp3"},
        {4, "hey i wish to do eye shadow .mp3"},
        {5, "let me put a nice eye lashes .mp3"},
        {6, "hmm i wish to do eye liner today .mp3"},
        {7, "time to do nice shade of blush .mp3"},
        {8, "i wish to wear nice ear rings today .mp3"},
        {9, "select a gorgerous and nice neckless .mp3", "select a sparkling neckless .mp3"},
    });
}

TEST_P(DubaiMakeup, SelectionAndItemSparklesGoToTheirPoints) {
    // These are the places of the hair and eye-colour icons, used for odd and even k whatever the
    // category's own icon does. The lips icon sits at (214, 185), yet its selection sparkle
    // appears at (214, 155).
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
        {9, {384, 170}, 1, {{382, 199.48f}}},  // the necklace layer's own place
    });
}

// Apply then remove, per category: what the look layer shows after each.
TEST_P(DubaiMakeup, ApplyAndRemoveShowHerPicturesAndDefaults) {
    // Item 3 is used throughout, which shows the picture offset: hair, lips and eyelash give
    // picture 4, the others picture 3. The final flag tells whether the layer is still visible
    // after the removal; for the eye liner the default picture is put back but hidden.
    const ApplyCase cases[] = {
        {Look::Hair, 3, "Dubai_Girl_hair_ (4).png", "Dubai_Girl_hair_ (1).png", true},
        {Look::EyeColour, 3, "Dubai_Girl_Eyecolor_ (3).png", "makeUpDefaultEyeColor3.png", true},
        {Look::Lips, 3, "Dubai_Girl_lips_ (4).png", "Dubai_Girl_Lips.png", true},
        {Look::EyeShadow, 3, "Dubai_Girl_eye_shadow_ (3).png", "Dubai_Girl_eye_shadow_ (1).png", false},
        {Look::EyeLash, 3, "Dubai_Girl_eye_lash_ (4).png", "mackUpDefaultEyeLash3.png", true},
        {Look::EyeLiner, 3, "Dubai_Girl_eye_liner_ (3).png", "defaultEyeLinear3.png", false},
        {Look::Blush, 3, "Dubai_Girl_blush_ (3).png", "Dubai_Girl_blush_ (1).png", false},
        {Look::EarRing, 3, "Dubai_Girl_rar_ring_ (3).png", "Dubai_Girl_rar_ring_ (1).png", false},
        {Look::Necklace, 3, "Dubai_Girl_neckleas_ (3).png", "Dubai_Girl_neckleas_ (1).png", false},
    };
    ASSERT_NE(open(), nullptr);
    for (const ApplyCase& tc : cases) {
        ApplySteps steps;
        // The eyelash has three places: (377.08, 670) on a first visit, (376, 666.48) when applied
        // and (375.08, 669.48) after a removal. These extra steps check the last two, which a case
        // row cannot hold.
        if (tc.look == Look::EyeLash) {
            steps.applied = [&] { EXPECT_EQ(screen->lookLayer[4]->getPosition(), ve::Vec2(376, 666.48f)); };
            steps.removed = [&] { EXPECT_EQ(screen->lookLayer[4]->getPosition(), ve::Vec2(375.08f, 669.48f)); };
        }
        // All cases run on one screen, so each category is opened with the earlier ones already
        // applied and removed.
        applyAndRemove(tc, 0, 3.1, steps);
    }
}

TEST_P(DubaiMakeup, PraiseComesBackThreeSecondsAfterALine) {
    ASSERT_NE(open(), nullptr);
    expectPraiseRearm(4, 3.0);
}

TEST_P(DubaiMakeup, SparkleSoundIsOneOfFiveAtRandom) {
    ASSERT_NE(open(), nullptr);
    expectSparkleDrawnFromFive(4);
}

// A picture missing from the assets is logged by name; the screen is built without it and goes on.
TEST_P(DubaiMakeup, MissingPicturesAreLoggedAndLeftOut) {
    // The pictures have to be made missing before the screen is opened, since the build is what
    // looks for them and logs them.
    MissingAssets missing({"Dubai_Girl_eyebrow.png", "Dubai_Girl_eye colour.png", "Dubai_Girl_hair_thumb_ (4).png",
                           "Dubai_Girl_hair_ (6).png"});
    h.clearLog();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->eyebrow, nullptr);
    EXPECT_EQ(h.logCount("Dubai_Girl_Makeup: missing face picture Dubai_Girl_eyebrow.png"), 1u);
    EXPECT_EQ(screen->categoryIcon[2], nullptr);
    EXPECT_EQ(h.logCount("Dubai_Girl_Makeup: missing icon Dubai_Girl_eye colour.png"), 1u);
    // A missing thumb leaves its own slot null and the later items keep their numbers. Hair item 3
    // is the gap here because its thumb is picture 4.
    EXPECT_EQ(screen->thumbStrips[1].item(3), nullptr);
    EXPECT_EQ(h.logCount("Dubai_Girl_Makeup: missing thumb Dubai_Girl_hair_thumb_ (4).png"), 1u);

    // Hair item 5 shows picture 6, which is not there: the number is kept, the picture stays.
    openCategory(1);
    useThumb(1, 5);
    EXPECT_EQ(hair_var, 5);
    EXPECT_EQ(screen->lookLayer[1]->textureName(), "Dubai_Girl_hair_ (1).png");
    EXPECT_EQ(h.logCount("Dubai_Girl_Makeup: missing look picture Dubai_Girl_hair_ (6).png"), 1u);
    // Item 4 comes right after the gap and needs picture 5, which is present, so it shows that
    // neither the missing thumb nor the failed look has stopped the strip.
    useThumb(1, 4);
    EXPECT_EQ(hair_var, 4) << "the strip goes on";
}

// Without the settings panel's pictures the screen has no panel: that is logged, and the
// screen still captures a requested share.
TEST_P(DubaiMakeup, ScreenWithoutItsPanelLogsItAndStillShares) {
    // One missing picture is enough for the whole settings panel to be left out.
    MissingAssets missing({"Setting_share.png"});
    h.clearLog();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->settingPanel, nullptr);
    EXPECT_EQ(h.logCount("Dubai_Girl_Makeup: settings panel could not be built"), 1u);
    // The share request is a global flag. One step must notice it without the panel, save the
    // image exactly once and lower the flag.
    isSharing = true;
    step();
    EXPECT_FALSE(isSharing);
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 1u);
}

// The parameterised tests above run through this line, once for each value listed, here the Dubai
// member alone. The last argument supplies the name shown for that parameter.
INSTANTIATE_TEST_SUITE_P(Dubai, DubaiMakeup, ::testing::Values(memberNamed("Dubai")), memberName);
