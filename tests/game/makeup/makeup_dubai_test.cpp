// The Dubai screen's own values, written out here rather than read from its
// table, so a slip in the table shows.
#include <string>

#include "makeup/Dubai_Girl_Makeup.h"
#include "MakeupFixture.h"
#include "shell/MenuTouchDown.h"
#include "engine/Audio.h"
#include "engine/Http.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

namespace {

const MemberCase& dubai() { return makeupMembers().front(); }

}  // namespace

class DubaiMakeup : public MakeupFixture {};

TEST_P(DubaiMakeup, FirstVisitShowsTheDefaultLook) {
    ASSERT_NE(open(false), nullptr);
    ve::Sprite* hidden[] = {screen->lookLayer[5], screen->lookLayer[7], screen->lookLayer[8], screen->lookLayer[9]};
    for (ve::Sprite* s : hidden) EXPECT_FALSE(s->isVisible()) << s->textureName();
    EXPECT_EQ(screen->lookLayer[3]->textureName(), "defaultEyeLinear3.png");
    EXPECT_EQ(screen->lookLayer[4]->textureName(), "mackUpDefaultEyeLash3.png");
    EXPECT_EQ(screen->lookLayer[6]->textureName(), "Dubai_Girl_Lips.png");
    EXPECT_EQ(screen->lookLayer[1]->textureName(), "Dubai_Girl_hair_ (1).png");
    for (ve::Sprite* eye : {screen->eyeColourLeft, screen->eyeColourRight}) {
        EXPECT_TRUE(eye->isFlipX());
        EXPECT_FLOAT_EQ(eye->getScale(), 1.05f);
        EXPECT_EQ(eye->textureName(), "makeUpDefaultEyeColor3.png");
    }
    EXPECT_EQ(screen->eyeHomeLeft, ve::Vec2(280, 655.7f));
    EXPECT_EQ(screen->eyeHomeRight, ve::Vec2(475.85f, 655.7f));
    EXPECT_FLOAT_EQ(screen->faceLayer->getPositionY(), -15);
    EXPECT_EQ(effectsPlayed("let me dress up like a dubai girl today .mp3"), 1u);
    EXPECT_TRUE(hitSentFor("Velmora_Dubai_girl_makeup"));
}

struct RestoreCase {
    int* global;
    int value;
    int s;
    const char* picture;
    ve::Vec2 position;
};

TEST_P(DubaiMakeup, CarriedOverNumbersPickTheirPictures) {
    const RestoreCase cases[] = {
        {&EyeLash_var, 3, 4, "Dubai_Girl_eye_lash_ (4).png", {376, 666.48f}},
        {&hair_var, 9, 1, "Dubai_Girl_hair_ (10).png", {415.96f, 636}},
        {&LipStick_var, 1, 6, "Dubai_Girl_lips_ (2).png", {376.06f, 476.99f}},
        {&nackless_var, 4, 9, "Dubai_Girl_neckleas_ (4).png", {382, 199.48f}},
        {&blush_var, 12, 7, "Dubai_Girl_blush_ (12).png", {375.08f, 531.02f}},
    };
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
    EyeLense_var = 5;
    ASSERT_NE(open(false), nullptr);
    for (ve::Sprite* eye : {screen->eyeColourLeft, screen->eyeColourRight}) {
        EXPECT_EQ(eye->textureName(), "Dubai_Girl_Eyecolor_ (5).png");
        EXPECT_FALSE(eye->isFlipX());
        EXPECT_FLOAT_EQ(eye->getScale(), 1.0f);
    }
}

TEST_P(DubaiMakeup, StripRowsAndTagsAsBuilt) {
    ASSERT_NE(open(), nullptr);
    ve::MenuItemImage* third = screen->thumbStrips[1].item(3);
    EXPECT_EQ(third->getTag(), 2003);
    EXPECT_EQ(third->textureName(), "Dubai_Girl_hair_thumb_ (4).png");
    EXPECT_EQ(screen->thumbStrips[7].item(12)->getTag(), 8012);
    tapIcon(7);  // blush
    advance(1.6);
    const makeup::ThumbStrip& blush = screen->thumbStrips[7];
    EXPECT_FLOAT_EQ(blush.menu(10)->getPositionY(), 1220);
    EXPECT_FLOAT_EQ(blush.menu(11)->getPositionY(), 1350);
    EXPECT_FLOAT_EQ(blush.menu(12)->getPositionY(), 1470);
}

TEST_P(DubaiMakeup, EleventhEarRingCanBeReachedAndWorn) {
    ASSERT_NE(open(), nullptr);
    openCategory(8);
    const makeup::ThumbStrip& strip = screen->thumbStrips[8];
    advance(1.6);
    EXPECT_FLOAT_EQ(strip.menu(11)->getPositionY(), 2060);
    EXPECT_LT(strip.menu(11)->getPositionY(), strip.view->getContentSize().height);
    useThumb(8, 11);
    EXPECT_EQ(EarRing_var, 11);
    EXPECT_EQ(screen->lookLayer[8]->textureName(), "Dubai_Girl_rar_ring_ (11).png");
}

TEST_P(DubaiMakeup, ApplyAndRemoveKeepTheirOwnPlacesAndScales) {
    ASSERT_NE(open(), nullptr);
    openCategory(2);  // eye colour
    useThumb(2, 4);
    for (ve::Sprite* eye : {screen->eyeColourLeft, screen->eyeColourRight}) {
        EXPECT_FALSE(eye->isFlipX());
        EXPECT_FLOAT_EQ(eye->getScale(), 0.95f);
        EXPECT_EQ(eye->textureName(), "Dubai_Girl_Eyecolor_ (4).png");
    }
    tapThumb(2, 4);
    for (ve::Sprite* eye : {screen->eyeColourLeft, screen->eyeColourRight}) {
        EXPECT_TRUE(eye->isFlipX());
        EXPECT_FLOAT_EQ(eye->getScale(), 1.05f);
        EXPECT_TRUE(eye->isVisible());
    }

    openCategory(3);  // lips
    useThumb(6, 2);
    EXPECT_EQ(screen->lookLayer[6]->getPosition(), ve::Vec2(376.06f, 476));
    EXPECT_EQ(screen->lookLayer[6]->textureName(), "Dubai_Girl_lips_ (3).png");
    tapThumb(6, 2);
    EXPECT_EQ(screen->lookLayer[6]->getPosition(), ve::Vec2(376.06f, 476.99f));
    EXPECT_TRUE(screen->lookLayer[6]->isVisible());

    openCategory(6);  // eye liner: its removal leaves no liner at all
    useThumb(3, 1);
    tapThumb(3, 1);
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
    EXPECT_EQ(screen->lastCategory, 0);
    showPage(5);
    tapIcon(9);
    EXPECT_EQ(screen->selectionSparkle->getPosition(), ve::Vec2(384, 170));
}

TEST_P(DubaiMakeup, EyesFollowTheFingerOnlyAwayFromThePanels) {
    ASSERT_NE(open(), nullptr);
    h.touchBegan(1, gl({300, 700}));
    h.touchMoved(1, gl({384, 562}));
    EXPECT_EQ(screen->eyeColourLeft->getPosition(), screen->eyeHomeLeft);
    h.touchMoved(1, gl({768, 1024}));
    ve::Vec2 shift = screen->eyeColourRight->getPosition() - screen->eyeHomeRight;
    EXPECT_NEAR(shift.x, 6.336f, 1e-3f);
    EXPECT_NEAR(shift.y, 7.623f, 1e-3f);
    EXPECT_EQ(screen->eyeColourLeft->getPosition() - screen->eyeHomeLeft, shift);
    h.touchEnded(1, gl({768, 1024}));
    EXPECT_EQ(screen->eyeColourLeft->getPosition(), screen->eyeHomeLeft);
    // A touch that begins on the category panel never moves them.
    h.touchBegan(1, gl({700, 30}));
    h.touchMoved(1, gl({768, 1024}));
    EXPECT_EQ(screen->eyeColourRight->getPosition(), screen->eyeHomeRight);
    h.touchEnded(1, gl({768, 1024}));
}

TEST_P(DubaiMakeup, SoundOffSilencesOnlyTheMusic) {
    music = 0;
    ve::AudioEngine::getInstance()->setEffectsVolume(0.5f);
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(ve::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(ve::AudioEngine::getInstance()->getEffectsVolume(), 0.5f);
    EXPECT_TRUE(ve::AudioEngine::getInstance()->isEffectPlaying(screen->currentVoiceId));
}

INSTANTIATE_TEST_SUITE_P(Dubai, DubaiMakeup, ::testing::Values(dubai()), memberName);
