// Where the Indian makeup screen departs from the shared design: ten categories
// with bindi and nose ring on a fifth page, hair, lips and eyelash items
// numbered from 2, her garment on the face layer, the eyelash that moves and
// changes through a one-frame animation, eye-colour thumbs of two scales, a
// sparkle sound per category, her log lines, and a share picture without the
// open strip, 0.8 high with the face 0.82 wide. The values are written out
// here, not read from her table, so a slip in the table shows.
#include <string>
#include <vector>

#include "shell/LevelScreen.h"
#include "MakeupFixture.h"
#include "MissingAssets.h"
#include "shell/MenuTouchDown.h"
#include "shell/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "makeup/indian_girl_makeup.h"

using makeup::Category;
using makeup::Look;

namespace {

constexpr const char* kLashDefault = "spa_indian_new_Eyelash.png";
const ve::Vec2 kLashWorn(376.11f, 600);
const ve::Vec2 kLashBare(376, 587);

// Look, k, s, tag base, items, thumb pictures and offset, view width and x, content, scale
// (x, y), first pulse (x, y), build rows, items that come up, resting rows.
const std::vector<StripSpec> kStrips = {
    {Look::Hair, 1, 1, 2000, 2, 10, "Indian_Girl_hair_thumb_ (%d).png", 0, 110, 650, 110, 1200, 1, 1, 0.9f, 0.9f, 150,
     130, 9, 50, 130},
    {Look::EyeColour, 2, 2, 3000, 1, 10, "Indian_Girl_eye_colour_thumb_ (%d).png", 0, 110, 650, 110, 1300, 0.95f, 1,
     1.05f, 1.1f, 50, 130, 10, 50, 130},
    {Look::Lips, 3, 6, 7000, 2, 10, "Indian_Girl_lips_thumb_ (%d).png", 0, 150, 650, 120, 1160, 0.8f, 0.8f, 0.95f,
     0.95f, 50, 130, 9, 50, 130},
    {Look::EyeShadow, 4, 5, 6000, 1, 10, "Indian_Girl_eye_shadow_thumb_ (%d).png", 0, 110, 650, 110, 1300, 0.8f, 0.8f,
     0.9f, 0.9f, 50, 130, 10, 50, 130},
    // Item 2 is the first row.
    {Look::EyeLash, 5, 4, 5000, 2, 10, "Indian_Girl_eyelash_thumb_ (%d).png", 0, 110, 645, 130, 1200, 0.8f, 0.8f, 0.9f,
     0.9f, 50, 130, 9, 50, 130},
    {Look::EyeLiner, 6, 3, 4000, 1, 10, "Indian_Girl_eye_liner_thumb_ (%d).png", 0, 110, 650, 110, 1300, 1, 1, 0.9f,
     0.9f, 50, 130, 10, 50, 130},
    {Look::Blush, 7, 7, 8000, 1, 10, "Indian_Girl_blush_thumb_ (%d).png", 0, 110, 655, 110, 1300, 1, 1, 0.9f, 0.9f, 50,
     130, 10, 50, 130},
    // From 350..4850 to 60..1860.
    {Look::EarRing, 8, 8, 9000, 1, 10, "Indian_Girl_ear_ring_thumb_ (%d).png", 0, 110, 650, 110, 1970, 1, 1, 0.9f,
     0.9f, 350, 500, 10, 60, 200},
    // From 230 apart to 130 apart.
    {Look::Bindi, 9, 10, 11000, 1, 10, "Indian_Girl_bindi_thumb_ (%d).png", 0, 110, 650, 110, 1300, 1, 1, 0.9f, 0.9f,
     100, 230, 10, 50, 130},
    // 50..570 in a content 700 high.
    {Look::NoseRing, 10, 9, 10000, 1, 5, "Indian_Girl_nose_ring_thumb_ (%d).png", 0, 110, 650, 110, 700, 1, 1, 0.9f,
     0.9f, 100, 130, 5, 50, 130},
};

bool isSameOrUnder(const ve::Node* node, const ve::Node* root) {
    for (const ve::Node* n = node; n; n = n->getParent())
        if (n == root) return true;
    return false;
}

}  // namespace

const std::vector<StripSpec>& indianStrips() { return kStrips; }

class IndianMakeup : public MakeupFixture {
protected:
    indian_girl_makeup* indianScreen() const { return dynamic_cast<indian_girl_makeup*>(screen); }
};

// ---------------------------------------------------------------- build

TEST_P(IndianMakeup, FirstVisitShowsTheDefaultLookUnderHerGarment) {
    ASSERT_NE(open(false), nullptr);
    ASSERT_NE(indianScreen(), nullptr);
    // With no lashes stored the default lashes too come through the one-frame animation.
    EXPECT_EQ(layerOf(makeup::Look::EyeLash)->getNumberOfRunningActions(), 1u);
    advance(0.2);  // the empty eyelash arrives through its one-frame animation
    EXPECT_EQ(layerOf(makeup::Look::EyeLash)->getNumberOfRunningActions(), 0u);
    // In the order they are added: the garment is drawn over every flat look of z 0.
    const std::vector<SpriteRow> rows = {
        {"eye back", screen->eyeBack, "Indian_Girl_eye_back.png", {377.029f, 583.969f}, 1, 1, 0, true},
        {"left eye colour", screen->eyeColourLeft, "makeUpDefaultEyeColor1.png", {269.291f, 583.9696f}, 1, 1, 0, true},
        {"right eye colour", screen->eyeColourRight, "makeUpDefaultEyeColor1.png", {485, 583.969f}, 1, 1, 0, true},
        {"girl", screen->characterSprite, "Indian_Girl_character.png", {384, 512}, 1, 1, 0, true},
        {"eye shadow", layerOf(Look::EyeShadow), "Indian_Girl_eye_shadow_ (1).png", {377.022f, 617.9f}, 1, 1, 0, false},
        {"eye liner", layerOf(Look::EyeLiner), "Indian_Girl_eye_liner_ (1).png", {378, 589}, 1, 1, 0, true},
        // Built at (376, 590), then moved to where the bare lashes sit.
        {"eyelash", layerOf(Look::EyeLash), kLashDefault, kLashBare, 1, 1, 2, true},
        {"lips", layerOf(Look::Lips), "Indian_Girl_lips_ (1).png", {380.99f, 393.131f}, 1, 1, 0, true},
        {"blush", layerOf(Look::Blush), "Indian_Girl_blush_ (1).png", {390, 414}, 1, 1, 0, false},
        {"nose ring", layerOf(Look::NoseRing), "Indian_Girl_nose_ring_ (1).png", {487.983f, 466.994f}, 1, 1, 0, false},
        {"hair", layerOf(Look::Hair), "Indian_Girl_hair_ (1).png", {393, 502}, 1, 1, 3, true},
        {"ear ring", layerOf(Look::EarRing), "Indian_Girl_ear_ring_ (1).png", {381.02829f, 390.131f}, 1, 1, 4, false},
        {"bindi", layerOf(Look::Bindi), "Indian_Girl_bindi_ (1).png", {380.055f, 654.858f}, 1, 1, 0, false},
        {"garment", indianScreen()->cloth, "Indian_Girl_cloth.png", {378, 75.643f}, 1, 1, 0, true},
    };
    expectFaceLayerInRowOrder(rows);
    expectSprites(rows);
    // Her face layer is not lowered.
    expectEyeHomesAndFace({269.291f, 583.9696f}, {485, 583.969f}, 0);

    expectPanels("Indian_Girl_Background.png", "Indian_Girl_panel_Hori.png", "Indian_Girl_panel_Verti.png");
    EXPECT_EQ(screen->categoryCount(), 10);
    EXPECT_NE(screen->pagerPages[4], nullptr) << "five pages";
    EXPECT_EQ(screen->pagerPages[5], nullptr);
}

TEST_P(IndianMakeup, BuildAnnouncesHerScreenAndVoiceAndLevelSelectionOpensIt) {
    ASSERT_NE(open(false), nullptr);
    expectAnnounced("i wish to get ready like an indian girl.mp3", "Velmora_indian_girl_makeup");

    h.run(LevelScreen::scene());
    LevelScreen* levels = runningLayer<LevelScreen>();
    ASSERT_NE(levels, nullptr);
    advance(1.1);
    h.tap(levels->convertToWorldSpace(levels->makeupButton->getPosition()));
    advance(0.6);
    EXPECT_NE(runningLayer<indian_girl_makeup>(), nullptr);
}

// Numbers left by an earlier visit: her own pictures show by number, as a
// thumb applies them; beyond them the layer shows as without the look, with
// no animation, the number is kept for the next screen and the gap is logged.
TEST_P(IndianMakeup, CarriedOverNumbersShowByNumberOrAsWithoutTheLook) {
    const CarryCase cases[] = {
        {&EyeLash_var, 4, Look::EyeLash, "Indian_Girl_eyelash_ (4).png", true, false},
        {&EyeLash_var, 1, Look::EyeLash, kLashDefault, true, true},  // her lashes start at item 2
        {&bindi_var, 3, Look::Bindi, "Indian_Girl_bindi_ (3).png", true, false},
        {&nosering_var, 5, Look::NoseRing, "Indian_Girl_nose_ring_ (5).png", true, false},
        {&nosering_var, 6, Look::NoseRing, "Indian_Girl_nose_ring_ (1).png", false, true},
        {&hair_var, 1, Look::Hair, "Indian_Girl_hair_ (1).png", true, false},  // another girl's first hair
        {&EyeLense_var, 7, Look::EyeColour, "Indian_Girl_eye_colour_ (7).png", true, false},
        {&EarRing_var, 11, Look::EarRing, "Indian_Girl_ear_ring_ (1).png", false, true},
    };
    for (const CarryCase& tc : cases) {
        expectCarriedOver(tc, 0.2, [&] {
            if (tc.look != Look::EyeLash) return;
            ve::Sprite* lash = layerOf(Look::EyeLash);
            EXPECT_EQ(lash->getPosition(), tc.missing ? kLashBare : kLashWorn);
            EXPECT_EQ(lash->getNumberOfRunningActions(), tc.missing ? 0u : 1u) << "the one-frame animation";
        });
    }
}

// ---------------------------------------------------------------- strips

TEST_P(IndianMakeup, StripsHaveHerNumbersSizesRowsScalesAndPulses) { expectStrips(kStrips); }

TEST_P(IndianMakeup, OpeningBringsEveryThumbToItsRestingRow) {
    expectOpenings(kStrips);
    // The last nose ring and the last ear ring can be worn.
    for (Look look : {Look::NoseRing, Look::EarRing}) {
        const Category& c = of(look);
        openCategory(c.k);
        useThumb(c.s, c.items);
        EXPECT_EQ(*c.global, c.items);
        EXPECT_TRUE(layerOf(look)->isVisible());
        tapLayer({30, 700});
    }
}

// ---------------------------------------------------------------- looks

// Apply then remove, per category: what the look sprites show after each.
TEST_P(IndianMakeup, ApplyAndRemoveShowHerPicturesAndDefaults) {
    const ApplyCase cases[] = {
        {Look::Hair, 4, "Indian_Girl_hair_ (4).png", "Indian_Girl_hair_ (1).png", true},
        {Look::EyeColour, 3, "Indian_Girl_eye_colour_ (3).png", "makeUpDefaultEyeColor1.png", true},
        {Look::Lips, 10, "Indian_Girl_lips_ (10).png", "Indian_Girl_lips_ (1).png", true},
        {Look::EyeShadow, 3, "Indian_Girl_eye_shadow_ (3).png", "Indian_Girl_eye_shadow_ (1).png", false},
        {Look::EyeLash, 2, "Indian_Girl_eyelash_ (2).png", kLashDefault, true},
        // Item 1 is the default liner's own picture: only the number changes.
        {Look::EyeLiner, 1, "Indian_Girl_eye_liner_ (1).png", "Indian_Girl_eye_liner_ (1).png", true},
        {Look::Blush, 3, "Indian_Girl_blush_ (3).png", "Indian_Girl_blush_ (1).png", false},
        {Look::EarRing, 3, "Indian_Girl_ear_ring_ (3).png", "Indian_Girl_ear_ring_ (1).png", false},
        {Look::Bindi, 10, "Indian_Girl_bindi_ (10).png", "Indian_Girl_bindi_ (1).png", false},
        {Look::NoseRing, 2, "Indian_Girl_nose_ring_ (2).png", "Indian_Girl_nose_ring_ (1).png", false},
    };
    ASSERT_NE(open(), nullptr);
    for (const ApplyCase& tc : cases) {
        std::size_t sparkles = 0;
        ApplySteps steps;
        steps.opened = [&] { sparkles = particlesAt(20, "SHINING_STAR.plist"); };
        steps.applied = [&] {
            EXPECT_GT(particlesAt(20, "SHINING_STAR.plist"), sparkles);
            if (tc.look == Look::EyeLash) { EXPECT_EQ(layerOf(tc.look)->getPosition(), kLashWorn); }
        };
        steps.removed = [&] {
            if (tc.look == Look::EyeLash) { EXPECT_EQ(layerOf(tc.look)->getPosition(), kLashBare); }
        };
        applyAndRemove(tc, 0.2, 5.1, steps);
    }
}

// The sparkle follows the icon hit last, (k - 1) % 5 + 1, and every accepted
// tap logs its item number in the handler's own words.
TEST_P(IndianMakeup, AcceptedTapsLogTheirItemAndSparkleByCategory) {
    struct Case {
        Look look;
        int item;
        const char* sparkle;
        const char* log;
    };
    const Case cases[] = {
        {Look::Hair, 2, "sparkle 1.mp3", "hair Item Tag 2"},
        {Look::EyeColour, 1, "sparkle 2.mp3", "eyecolor_Thumb_Panel_Touch : 1"},
        {Look::Lips, 3, "sparkle 3.mp3", "lipstick_Thumb_Panel_Touch : 3"},
        {Look::EyeShadow, 1, "sparkle 4.mp3", "eyeshadow_Thumb_Panel_Touch : 1"},
        {Look::EyeLash, 2, "sparkle 5.mp3", "eyelash_Thumb_Panel_Touch : 2"},
        {Look::EyeLiner, 1, "sparkle 1.mp3", "eyeliner_Thumb_Panel_Touch : 1"},
        {Look::Blush, 1, "sparkle 2.mp3", "blush_Thumb_Panel_Touch : 1"},
        {Look::EarRing, 1, "sparkle 3.mp3", "earring_Thumb_Panel_Touch : 1"},
        {Look::Bindi, 1, "sparkle 4.mp3", "Bindi_Thumb_Panel_Touch : 1"},
        {Look::NoseRing, 1, "sparkle 5.mp3", "nosering_Thumb_Panel_Touch : 1"},
    };
    ASSERT_NE(open(), nullptr);
    auto* audio = ve::AudioEngine::getInstance();
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.log);
        const Category& c = of(tc.look);
        openCategory(c.k);
        EXPECT_EQ(screen->sparkleCategory, c.k);
        bringIntoBand(c.s, tc.item);
        audio->clearCalls();
        h.clearLog();
        tapThumb(c.s, tc.item);
        EXPECT_EQ(effectsPlayed(tc.sparkle), 1u);
        std::size_t sparkles = 0;
        for (int i = 1; i <= 5; ++i) sparkles += effectsPlayed("sparkle " + std::to_string(i) + ".mp3");
        EXPECT_EQ(sparkles, 1u);
        EXPECT_EQ(h.logCount(tc.log), 1u);
        // Removing logs too, but plays nothing.
        audio->clearCalls();
        tapThumb(c.s, tc.item);
        EXPECT_EQ(h.logCount(tc.log), 2u);
        EXPECT_EQ(effectsPlayed(tc.sparkle), 0u);
        tapLayer({30, 700});
        EXPECT_EQ(screen->sparkleCategory, c.k) << "a miss keeps it";
    }
    // Before any icon hit, or beyond the ten, there is no sparkle to play.
    for (int k : {0, 11}) {
        screen->sparkleCategory = k;
        audio->clearCalls();
        screen->sparcleSound();
        EXPECT_EQ(audio->countCalls("playEffect"), 0u) << k;
    }
}

TEST_P(IndianMakeup, EachCategoryAsksForItsLookAtItsFirstOpening) {
    expectPrompts({
        {1, "let's make a nice hair style .mp3", "select a beautiful hair style .mp3"},
        {2, "choose a nice eye color lence .mp3"},
        {3, "time to pick a nice color lips stick .mp3"},
        {4, "hey i wish to do eye shadow .mp3"},
        {5, "let me put a nice eye lashes .mp3"},
        {6, "hmm i wish to do eye liner today .mp3"},
        {7, "time to do nice shade of blush .mp3"},
        {8, "i wish to wear nice ear rings today .mp3"},
        {9, "select a beautiful bindi .mp3", "select a beautiful bindi for my face .mp3"},
        {10, "select a nice nose ring .mp3"},
    });
}

// A second praise inside 5 s of a line is refused; after them it plays.
TEST_P(IndianMakeup, PraiseComesBackFiveSecondsAfterALine) {
    ASSERT_NE(open(), nullptr);
    expectPraiseRearm(4, 5.0);
}

TEST_P(IndianMakeup, EyesFollowTheFingerAsTheDesignsDo) {
    ASSERT_NE(open(), nullptr);
    expectEyeFollow(0.0165f);
}

TEST_P(IndianMakeup, TouchEndLogsItsPointInDesignUnitsAndThePagerFlag) {
    ASSERT_NE(open(), nullptr);
    h.clearLog();
    tapLayer({30, 700});
    EXPECT_EQ(h.logCount("POSX*30,POSY*700"), 1u);
    EXPECT_EQ(h.logCount("isMove===0"), 1u);
    tapLayer({100, 20});  // on the pager: the flag stays set from here on
    tapLayer({30, 700});
    EXPECT_EQ(h.logCount("isMove===1"), 2u);
}

// ---------------------------------------------------------------- share capture

class IndianCapture : public IndianMakeup {
protected:
    void share() {
        isSharing = true;
        step();
    }
};

TEST_P(IndianCapture, PictureLeavesOutTheOpenStripAndSquashesHer) {
    ASSERT_NE(open(), nullptr);
    const Category& c = of(Look::Bindi);
    openCategory(c.k);
    ve::ScrollView* strip = screen->thumbStrips[c.s].view;
    ASSERT_TRUE(strip->isVisible());
    ASSERT_TRUE(screen->thumbPanel->isVisible());
    share();
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 1u);

    bool girl = false, background = false;
    for (const ve::DrawItem& item : ve::Renderer::lastDrawList()) {
        EXPECT_FALSE(isSameOrUnder(item.node, strip)) << item.textureName();
        EXPECT_NE(item.node, screen->thumbPanel);
        EXPECT_FALSE(isSameOrUnder(item.node, screen->settingPanel)) << item.textureName();
        if (item.node == screen->characterSprite) {
            girl = true;
            EXPECT_NEAR(item.world.a, 0.82, 1e-6) << "her face 0.82 wide";
            EXPECT_NEAR(item.world.d, 0.8, 1e-6) << "the layer 0.8 high";
        }
        if (item.node == screen->background) {
            background = true;
            EXPECT_NEAR(item.world.a, 1.0, 1e-6) << "only the face layer is narrowed";
            EXPECT_NEAR(item.world.d, 0.8 * screen->background->getScaleY(), 1e-5);
        }
    }
    EXPECT_TRUE(girl);
    EXPECT_TRUE(background);

    // Everything is back as it was.
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(screen->thumbPanel->isVisible());
    EXPECT_TRUE(screen->settingPanel->isVisible());
    EXPECT_FLOAT_EQ(screen->faceLayer->getScaleX(), 1);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.85f);
    for (int s = 1; s <= screen->categoryCount(); ++s)
        EXPECT_EQ(screen->thumbStrips[s].view->isVisible(), s == c.s) << s;
}

TEST_P(IndianCapture, PictureBeforeAnyOpeningHidesOnlyTheSettingsPanel) {
    ASSERT_NE(open(), nullptr);
    ASSERT_FALSE(screen->thumbPanel->isVisible());
    share();
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 1u);
    bool girl = false;
    for (const ve::DrawItem& item : ve::Renderer::lastDrawList()) girl |= item.node == screen->characterSprite;
    EXPECT_TRUE(girl);
    EXPECT_FALSE(screen->thumbPanel->isVisible()) << "nothing hidden, nothing shown again";
    for (int s = 1; s <= screen->categoryCount(); ++s) EXPECT_FALSE(screen->thumbStrips[s].view->isVisible()) << s;
    EXPECT_TRUE(screen->settingPanel->isVisible());
    EXPECT_FLOAT_EQ(screen->faceLayer->getScaleX(), 1);
}

// A lash picture missing from the assets: its one-frame animation cannot be made, which is logged.
TEST_P(IndianMakeup, MissingLashPictureIsLoggedAndNotAnimated) {
    MissingAssets missing({"Indian_Girl_eyelash_ (3).png"});
    h.clearLog();
    ASSERT_NE(open(), nullptr);
    const makeup::Category& lash = of(makeup::Look::EyeLash);
    openCategory(lash.k);
    useThumb(lash.s, 3);
    EXPECT_EQ(EyeLash_var, 3);
    EXPECT_EQ(h.logCount("indian_girl_makeup: missing look picture Indian_Girl_eyelash_ (3).png"), 1u);
    EXPECT_EQ(layerOf(makeup::Look::EyeLash)->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Indian, IndianMakeup, ::testing::Values(memberNamed("Indian")), memberName);
INSTANTIATE_TEST_SUITE_P(Indian, IndianCapture, ::testing::Values(memberNamed("Indian")), memberName);
