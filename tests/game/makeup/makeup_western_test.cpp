// Where the Western makeup screen departs from the shared design: her dress
// over the face, her own hair that shows whenever no hair item is worn, a
// liner, lash and lips that stay shown with their defaults on removal, the
// eyelash pictures one ahead of the item, her strips (lips 10 and the blush
// rows), all eleven ear rings in reach, and looks carried over from a girl
// with longer strips. The values are written out here, not read from her
// table, so a slip in the table shows.
#include <algorithm>
#include <string>
#include <tuple>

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

const MemberCase& western() {
    for (const MemberCase& m : makeupMembers())
        if (std::string(m.name) == "Western") return m;
    static const MemberCase missing{"Western", &Westurn_Girl_Makeup::scene, &Westurn_Girl_Makeup::screenTable, 1,
                                    {625, 400}};
    return missing;
}

int* const kLookGlobals[] = {&hair_var,    &EyeLense_var, &LipStick_var, &Eyeshadow_var,
                             &EyeLash_var, &Eyeliner_var, &blush_var,    &EarRing_var};

}  // namespace

class WesternMakeup : public MakeupFixture {
protected:
    void SetUp() override {
        MakeupFixture::SetUp();
        for (int* g : kLookGlobals) *g = 0;
    }
    Westurn_Girl_Makeup* western() const { return dynamic_cast<Westurn_Girl_Makeup*>(screen); }
    const Category& of(Look look) const { return *screen->categoryOf(look); }
    ve::Sprite* layerOf(Look look) const { return lookSprite(of(look)); }
    bool logged(const std::string& fragment) const {
        for (const std::string& line : h.log())
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
};

// ---------------------------------------------------------------- build

TEST_P(WesternMakeup, FirstVisitShowsHerOwnHairAndTheDefaultLookUnderTheDress) {
    ASSERT_NE(open(false), nullptr);
    ASSERT_NE(western(), nullptr);
    struct Row {
        const char* what;
        ve::Sprite* sprite;
        const char* picture;
        ve::Vec2 position;
        float scale;
        int z;
        bool visible;
    };
    const Row rows[] = {
        {"eye white", screen->eyeBack, "Westurn_Girl_EyeWight-posan.png", {377.03f, 658.71f}, 1, 0, true},
        {"left eye colour", screen->eyeColourLeft, "makeUpDefaultEyeColor5.png", {282.29f, 656}, 0.95f, 0, true},
        {"right eye colour", screen->eyeColourRight, "makeUpDefaultEyeColor5.png", {470.85f, 656}, 0.95f, 0, true},
        {"girl", screen->characterSprite, "Westurn_Girl_makeup_charcter.png", {384, 512}, 1, 0, true},
        {"eyebrow", screen->eyebrow, "Westurn_Girl_Eyebrow.png", {381.03f, 714.73f}, 1, 0, true},
        {"eye shadow", layerOf(Look::EyeShadow), "Westurn_Girl_Eyeshadow_ (1)p.png", {376.06f, 676.86f}, 1, 0, false},
        {"eye liner", layerOf(Look::EyeLiner), "makeUpDefaultEyeLiner5.png", {378, 662}, 1.01f, 0, true},
        {"eyelash", layerOf(Look::EyeLash), "makeUpDefaultEyeLash5.png", {378.11f, 679.71f}, 1, 2, true},
        {"lips", layerOf(Look::Lips), "Westurn_Girl_Lips.png", {378.11f, 490}, 1, 0, true},
        {"blush", layerOf(Look::Blush), "Westurn_Girl_Blush_ (1).png", {373.03f, 535.95f}, 1, 0, false},
        {"own hair", western()->defaultHair, "Westurn_Girl_Hair.png", {379.08f, 793.57f}, 1, 3, true},
        {"hair", layerOf(Look::Hair), "Westurn_Girl_Hair_ (1)p.png", {375.08f, 646.82f}, 1, 3, false},
        {"ear ring", layerOf(Look::EarRing), "Westurn_Girl_Earring_ (1)p.png", {379.08f, 516.09f}, 1, 4, false},
    };
    const auto& kids = screen->faceLayer->getChildren();
    ASSERT_EQ(kids.size(), std::size(rows)) << "one face child per row";
    auto at = [&](const ve::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.sprite, nullptr);
        // Added in this order: drawn so among sprites of the same z (her hair under a hair item).
        if (i > 0 && rows[i - 1].z == r.z) { EXPECT_LT(at(rows[i - 1].sprite), at(r.sprite)); }
        EXPECT_EQ(r.sprite->textureName(), r.picture);
        EXPECT_EQ(r.sprite->getPosition(), r.position);
        EXPECT_FLOAT_EQ(r.sprite->getScaleX(), r.scale);
        EXPECT_FLOAT_EQ(r.sprite->getScaleY(), r.scale);
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(r.sprite->isVisible(), r.visible);
    }
    EXPECT_EQ(screen->eyeHomeLeft, ve::Vec2(282.29f, 656));
    EXPECT_EQ(screen->eyeHomeRight, ve::Vec2(470.85f, 656));
    EXPECT_FLOAT_EQ(screen->faceLayer->getPositionY(), -15);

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

    EXPECT_EQ(screen->background->textureName(), "Westurn_Girl_Background.png");
    EXPECT_EQ(screen->categoryPanel->textureName(), "Dubai_Girl_panel1.png");
    EXPECT_EQ(screen->thumbPanel->textureName(), "Westurn_Girl_panel.png");
    EXPECT_EQ(screen->categoryCount(), 8);
    EXPECT_NE(screen->pagerPages[3], nullptr);
    EXPECT_EQ(screen->pagerPages[4], nullptr) << "four pages";
}

TEST_P(WesternMakeup, BuildAnnouncesHerScreenAndVoice) {
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(effectsPlayed("i wish to get ready like a western girl today .mp3"), 1u);
    EXPECT_TRUE(ve::AudioEngine::getInstance()->isEffectPlaying(screen->currentVoiceId));
    EXPECT_TRUE(hitSentFor("Velmora_western_girl_makeup"));
}

// Numbers left by an earlier visit (hers or another girl's): her own pictures
// show by number; beyond them the layer shows as without the look, the number
// is kept for the next screen, and the gap is logged.
TEST_P(WesternMakeup, CarriedOverNumbersShowByNumberOrAsWithoutTheLook) {
    struct Case {
        int* global;
        int number;
        Look look;
        const char* picture;
        bool visible;
        bool ownHair;  // her own hair shows
        bool missing;
    };
    const Case cases[] = {
        {&EyeLash_var, 9, Look::EyeLash, "Westurn_Girl_Eyelash_ (10)p.png", true, true, false},
        {&EyeLash_var, 10, Look::EyeLash, "makeUpDefaultEyeLash5.png", true, true, true},
        {&EarRing_var, 11, Look::EarRing, "Westurn_Girl_Earring_ (11)p.png", true, true, false},
        {&EarRing_var, 12, Look::EarRing, "Westurn_Girl_Earring_ (1)p.png", false, true, true},
        {&hair_var, 3, Look::Hair, "Westurn_Girl_Hair_ (3)p.png", true, false, false},
        {&hair_var, 11, Look::Hair, "Westurn_Girl_Hair_ (1)p.png", false, true, true},
        {&EyeLense_var, 10, Look::EyeColour, "Westurn_Girl_Eyecolor_ (10)p.png", true, true, false},
        {&blush_var, 12, Look::Blush, "Westurn_Girl_Blush_ (1).png", false, true, true},
        {&Eyeliner_var, 4, Look::EyeLiner, "Westurn_Girl_Eyeliner_ (4)p.png", true, true, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(::testing::Message() << tc.picture << " from " << tc.number);
        for (int* g : kLookGlobals) *g = 0;
        *tc.global = tc.number;
        h.clearLog();
        ASSERT_NE(open(false), nullptr);
        for (ve::Sprite* s : screen->lookSprites(of(tc.look))) {
            if (!s) continue;
            EXPECT_EQ(s->textureName(), tc.picture);
            EXPECT_EQ(s->isVisible(), tc.visible);
        }
        EXPECT_EQ(western()->defaultHair->isVisible(), tc.ownHair);
        EXPECT_EQ(*tc.global, tc.number);
        EXPECT_EQ(logged("for look " + std::to_string(tc.number)), tc.missing);
    }
}

// ---------------------------------------------------------------- strips

TEST_P(WesternMakeup, StripsHaveHerSizesRowsScalesAndPulses) {
    struct Strip {
        Look look;
        int s, tagBase, items, firstThumb;
        float viewWidth, viewX, contentWidth, contentHeight, scale, pulse1;
        float buildY0, buildStep;  // rows as built (the hair is dropped at once)
        const char* thumbPattern;
    };
    const Strip strips[] = {
        {Look::Hair, 1, 2000, 10, 1, 110, 650, 110, 1300, 1.0f, 0.9f, 150, 130, "Westurn_Girl_Hair- (%d).png"},
        {Look::EyeColour, 2, 3000, 10, 1, 110, 650, 110, 1300, 1.0f, 0.9f, 50, 130, "Westurn_Girl_Eyecolor_ (%d).png"},
        {Look::EyeLiner, 3, 4000, 10, 1, 110, 650, 110, 1300, 0.8f, 0.9f, 50, 130, "Westurn_Girl_Eyeliner_ (%d).png"},
        {Look::EyeLash, 4, 5000, 9, 2, 110, 645, 130, 1200, 0.7f, 0.9f, 50, 130, "Westurn_Girl_Eyelash_ (%d).png"},
        {Look::EyeShadow, 5, 6000, 10, 1, 110, 650, 110, 1300, 0.7f, 0.9f, 50, 130, "Westurn_Girl_Eyeshadow_ (%d).png"},
        {Look::Lips, 6, 7000, 10, 1, 150, 650, 120, 1300, 0.7f, 0.95f, 50, 130, "Westurn_Girl_Lips_ (%d).png"},
        {Look::Blush, 7, 8000, 10, 1, 110, 655, 110, 1280, 1.0f, 0.9f, 50, 80, "Westurn_Girl_Blush Box_ (%d).png"},
        {Look::EarRing, 8, 9000, 11, 1, 110, 650, 110, 2170, 1.0f, 0.9f, 350, 450, "Westurn_Girl_Earring_ (%d).png"},
    };
    ASSERT_NE(open(), nullptr);
    for (const Strip& st : strips) {
        SCOPED_TRACE(st.thumbPattern);
        const Category& c = of(st.look);
        ASSERT_EQ(c.s, st.s);
        const makeup::ThumbStrip& strip = screen->thumbStrips[st.s];
        EXPECT_EQ(strip.view->getViewSize(), ve::Size(st.viewWidth, 600));
        EXPECT_EQ(strip.view->getPosition(), ve::Vec2(st.viewX, 300));
        EXPECT_EQ(strip.view->getContentSize(), ve::Size(st.contentWidth, st.contentHeight));
        EXPECT_EQ(strip.item(st.items + 1), nullptr);
        for (int n = 1; n <= st.items; ++n) {
            EXPECT_EQ(strip.item(n)->getTag(), st.tagBase + n);
            EXPECT_EQ(strip.item(n)->textureName(), picture(st.thumbPattern, n + st.firstThumb - 1));
            EXPECT_FLOAT_EQ(strip.item(n)->getScale(), st.scale);
            if (st.look != Look::Hair) {
                EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), st.buildY0 + st.buildStep * float(n - 1)) << n;
            }
        }

        openCategory(c.k);
        bringIntoBand(st.s, 1);
        tapThumb(st.s, 1);
        ve::MenuItemImage* thumb = strip.item(1);
        advance(0.2);
        EXPECT_NEAR(thumb->getScale(), st.pulse1, 1e-4) << "first pulse target";
        advance(0.2);
        EXPECT_NEAR(thumb->getScale(), st.scale, 1e-4) << "settles at its build scale";
        tapLayer({30, 700});
    }
}

TEST_P(WesternMakeup, OpeningMovesTheRowsItNamesAndLeavesLipsTenWhereItWasBuilt) {
    struct Case {
        Look look;
        int moved;        // thumbs 1..moved come up to 50 + 130j
        int kept;         // a thumb that is not moved, 0 none
        float keptY;
    };
    const Case cases[] = {
        {Look::Lips, 9, 10, 1220},
        {Look::Blush, 10, 0, 0},  // from a spacing of 80 to one of 130
        {Look::Hair, 10, 0, 0},      {Look::EyeColour, 10, 0, 0}, {Look::EyeLiner, 10, 0, 0},
        {Look::EyeLash, 9, 0, 0},    {Look::EyeShadow, 10, 0, 0},
    };
    ASSERT_NE(open(), nullptr);
    for (const Case& tc : cases) {
        SCOPED_TRACE(of(tc.look).thumbPattern);
        const Category& c = of(tc.look);
        const makeup::ThumbStrip& strip = screen->thumbStrips[c.s];
        tapIcon(c.k);
        for (int n = 1; n <= tc.moved; ++n)
            EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), -1300 + 130 * float(n - 1)) << n;
        if (tc.kept) {
            EXPECT_FLOAT_EQ(strip.menu(tc.kept)->getPositionY(), tc.keptY);
            EXPECT_EQ(strip.menu(tc.kept)->getNumberOfRunningActions(), 0u);
        }
        advance(1.6);
        for (int n = 1; n <= tc.moved; ++n) EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), 50 + 130 * float(n - 1)) << n;
        if (tc.kept) { EXPECT_FLOAT_EQ(strip.menu(tc.kept)->getPositionY(), tc.keptY); }
        tapLayer({30, 700});
    }
}

TEST_P(WesternMakeup, AllElevenEarRingsComeUpAndTheEleventhCanBeWorn) {
    ASSERT_NE(open(), nullptr);
    const Category& c = of(Look::EarRing);
    const makeup::ThumbStrip& strip = screen->thumbStrips[c.s];
    EXPECT_FLOAT_EQ(strip.menu(11)->getPositionY(), 4850) << "built far above the content";
    openCategory(c.k);
    advance(1.6);
    for (int n = 1; n <= 11; ++n) EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), 60 + 200 * (n - 1)) << n;
    EXPECT_LE(strip.menu(11)->getPositionY(), strip.view->getContentSize().height);
    useThumb(c.s, 11);
    EXPECT_EQ(EarRing_var, 11);
    EXPECT_TRUE(layerOf(Look::EarRing)->isVisible());
    EXPECT_EQ(layerOf(Look::EarRing)->textureName(), "Westurn_Girl_Earring_ (11)p.png");
}

// ---------------------------------------------------------------- looks

// Apply then remove, per category: what the look sprites show after each.
TEST_P(WesternMakeup, ApplyAndRemoveShowHerPicturesAndDefaults) {
    struct Case {
        Look look;
        int item;
        const char* applied;
        const char* removed;
        bool visibleAfterRemoval;
    };
    const Case cases[] = {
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
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.applied);
        const Category& c = of(tc.look);
        openCategory(c.k);
        useThumb(c.s, tc.item);
        expectLookShows(c, tc.applied, true);
        EXPECT_EQ(*c.global, tc.item) << "the number of the item, not of its picture";
        EXPECT_EQ(ownHair->isVisible(), tc.look != Look::Hair);
        useThumb(c.s, tc.item);
        expectLookShows(c, tc.removed, tc.visibleAfterRemoval);
        EXPECT_EQ(*c.global, 0);
        EXPECT_TRUE(ownHair->isVisible());
        tapLayer({30, 700});
        advance(3.1);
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
    // k, how far under the icon's box the touch lands, whether it opens.
    const std::tuple<int, float, bool> cases[] = {{6, 90, true}, {6, 110, false}, {5, 30, true}, {5, 50, false}};
    for (const auto& [k, below, opens] : cases) {
        SCOPED_TRACE(::testing::Message() << "k " << k << " below " << below);
        EXPECT_EQ(iconOpensFromBelow(k, below), opens);
    }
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

INSTANTIATE_TEST_SUITE_P(Western, WesternMakeup, ::testing::Values(western()), memberName);
