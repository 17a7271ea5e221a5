// The tools of pages 3 to 5 in the hand: where each hangs from the finger, the markers it shows,
// the panel icon it leaves, and the details of each treatment's step.
#include <gtest/gtest.h>

#include <string>

#include "SpaFixture.h"

using ve::Vec2;
namespace pts = spa_points;

namespace {

class SpaTools : public SpaFixture {};

// ---------------------------------------------------------------- pimples

TEST_F(SpaTools, ThePimpleRemoverInTheHand) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    grab(spa->pimpleRemover);
    moveTo({600, 100});
    EXPECT_EQ(spa->pimpleRemoverOnFace->getPosition(), Vec2(601, 180));
    EXPECT_EQ(spa->pimpleRemoverOnFace->getScaleX(), 1.f);
    EXPECT_EQ(spa->brushTip->getPosition(), Vec2(635, 280));
    EXPECT_EQ(spa->pimpleRemover->getScaleY(), 0.f);
    EXPECT_FALSE(panelShown());
    for (std::size_t i = 0; i < 7; ++i) EXPECT_TRUE(spa->hintMarkers[i]->isVisible()) << i;
    for (std::size_t i = 7; i < 13; ++i) EXPECT_FALSE(spa->hintMarkers[i]->isVisible()) << i;
    EXPECT_EQ(effectsPlayed("time to remove the pimples .mp3"), 1u);
    EXPECT_EQ(spa->voiceId, lastEffectId("time to remove the pimples .mp3"));

    // For girl 1 pimples 0 and 3 share a point: one move pops both.
    jumpTo(removerTipOn(points().marker[0]));
    EXPECT_EQ(spa->pimplesRemoved, 2);
    EXPECT_EQ(effectsPlayed("pimple remover.mp3"), 2u);
    EXPECT_EQ(spaParticles("eventPartical1.plist", points().marker[0], 9990), 2u);
    EXPECT_EQ(spa->voiceId, lastEffectId("it's very painful.mp3"));
    jumpTo({600, 100});
    EXPECT_FALSE(spa->hintMarkers[0]->isVisible());
    EXPECT_FALSE(spa->hintMarkers[3]->isVisible());
    EXPECT_TRUE(spa->hintMarkers[1]->isVisible());
    EXPECT_FALSE(spa->pimples[0]->isVisible());
    EXPECT_TRUE(spa->pimples[1]->isVisible());

    // The seventh pop puts the remover away with the panel shown; the page waits for the rest.
    for (int i : {1, 2, 4, 5}) jumpTo(removerTipOn(points().marker[i]));
    ASSERT_EQ(spa->pimplesRemoved, 6);
    ASSERT_EQ(spa->tool, spa_view::kPimpleRemover);
    jumpTo(removerTipOn(points().marker[6]));
    EXPECT_EQ(spa->pimplesRemoved, 7);
    EXPECT_EQ(spa->tool, -1);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(spa->pimpleRemoverOnFace->getPosition(), pts::kPimpleRemoverRest);
    EXPECT_EQ(spa->pimpleRemoverOnFace->getScaleX(), 0.f);
    EXPECT_EQ(spa->pimpleRemover->getScaleX(), 1.f);
    EXPECT_EQ(spa->pimpleRemover->getScaleY(), 1.f);
    EXPECT_EQ(spa->pageDone[2], 0);
    lift();
}

// ---------------------------------------------------------------- dark circles

TEST_F(SpaTools, TheDarkCircleRemoverInTheHand) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    h.clearLog();
    grab(spa->darkCircleRemover);
    moveTo({600, 100});
    EXPECT_EQ(spa->darkCircleRemoverOnFace->getPosition(), Vec2(601, 190));
    EXPECT_EQ(spa->darkCircleRemoverOnFace->getScaleX(), 1.f);
    EXPECT_EQ(spa->brushTip->getPosition(), Vec2(635, 280));
    EXPECT_EQ(spa->darkCircleRemover->getScaleY(), 0.f);
    EXPECT_TRUE(spa->hintMarkers[7]->isVisible());
    EXPECT_TRUE(spa->hintMarkers[8]->isVisible());
    EXPECT_EQ(spa->voiceId, lastEffectId("kindly remove the dark circles .mp3"));

    // The latch holds further rubs until it is released 0.01 s later, on the next tick's timers:
    // moves on that tick do not rub, the one after does.
    jumpTo(removerTipOn(points().marker[7]));
    EXPECT_EQ(spa->darkCircleLeft->getOpacity(), 240);
    EXPECT_EQ(spa->darkCircleLeft->getTag(), 1);
    EXPECT_FALSE(spa->hintMarkers[7]->isVisible());
    EXPECT_TRUE(h.logContains("Left"));
    h.setAutoStep(false);
    h.touchMoved(1, finger + Vec2(0.5f, 0));
    h.touchMoved(1, finger);
    step();
    h.setAutoStep(true);
    EXPECT_EQ(spa->darkCircleLeft->getOpacity(), 240) << "held by the latch";
    EXPECT_EQ(spa->darkCircleLeft->getTag(), 0) << "released";
    wiggle(1);
    EXPECT_EQ(spa->darkCircleLeft->getOpacity(), 225);

    // Rubbed clean: the sparkle on its marker, and the marker no longer shown.
    spa->darkCircleLeft->setOpacity(20);
    step();  // the latch of the last rub goes
    wiggle(1);
    EXPECT_EQ(spa->darkCircleLeft->getOpacity(), 0);
    EXPECT_EQ(spaParticles("eventPartical1.plist", spa->hintMarkers[7]->getPosition(), 200), 1u);
    jumpTo({600, 100});
    EXPECT_FALSE(spa->hintMarkers[7]->isVisible());
    EXPECT_TRUE(spa->hintMarkers[8]->isVisible());
    EXPECT_EQ(spa->tool, spa_view::kDarkCircleRemover);

    // The right one's last rub puts the remover away and ends the treatment in the same move.
    h.clearLog();
    spa->darkCircleRight->setOpacity(20);
    jumpTo(removerTipOn(points().marker[8]));
    EXPECT_TRUE(h.logContains("Right"));
    EXPECT_EQ(spa->darkCircleRight->getOpacity(), 0);
    EXPECT_EQ(spaParticles("eventPartical1.plist", spa->hintMarkers[8]->getPosition(), 200), 1u);
    EXPECT_EQ(effectsPlayed("particle.mp3"), 2u);
    EXPECT_EQ(spa->tool, -1);
    EXPECT_TRUE(spa->darkCirclesDone);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(spa->voiceId, lastEffectId("i am sure it will help me .mp3"));
    EXPECT_EQ(spa->darkCircleRemoverOnFace->getPosition(), pts::kDarkCircleRemoverRest);
    EXPECT_EQ(spa->darkCircleRemoverOnFace->getScaleX(), 0.f);
    EXPECT_EQ(spa->darkCircleRemover->getScaleX(), 1.f);
    EXPECT_EQ(spa->darkCircleRemover->getScaleY(), 1.f);
    lift();

    // A later drag finds nothing to treat and ends nothing again.
    grab(spa->darkCircleRemover);
    moveTo({600, 100});
    EXPECT_FALSE(spa->hintMarkers[7]->isVisible());
    EXPECT_FALSE(spa->hintMarkers[8]->isVisible());
    EXPECT_EQ(spa->tool, spa_view::kDarkCircleRemover);
    EXPECT_EQ(effectsPlayed("i am sure it will help me .mp3"), 1u);
    lift();
}

// ---------------------------------------------------------------- eyebrows

TEST_F(SpaTools, TheTweezerInTheHandAndItsPluck) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    grab(spa->tweezer);
    moveTo({600, 100});
    EXPECT_EQ(spa->tweezerOnFace->getPosition(), Vec2(630, 180));
    EXPECT_EQ(spa->tweezerOnFace->getScaleX(), 1.f);
    EXPECT_EQ(spa->eraser->getPosition(), Vec2(635, 260));
    EXPECT_EQ(spa->tweezer->getScaleY(), 0.f);
    EXPECT_TRUE(spa->hintMarkers[9]->isVisible());
    EXPECT_TRUE(spa->hintMarkers[10]->isVisible());
    EXPECT_EQ(spa->voiceId, lastEffectId("pluck the unwanted hair .mp3"));
    EXPECT_FALSE(panelShown());
    spa->settingPanel->ShowSettingPanel();
    wiggle(1);
    EXPECT_TRUE(panelShown()) << "only the first move hides the panel";

    // Right hair 3 alone: a tip box (90 wide) whose lower-left corner is at (520, 600).
    ve::Sprite* hair = spa->eyebrowHairs[1][3];
    jumpTo(tweezerTipOn(Vec2(520, 600) + Vec2(45, 45)));
    ASSERT_EQ(hair->getTag(), 1);
    EXPECT_EQ(spa->hairsPlucked, 1);
    EXPECT_EQ(spa->voiceId, lastEffectId("twizzer.mp3"));
    EXPECT_EQ(spaParticles("eyebrow_pra.plist", points().hairRight[2] + Vec2(0, 30), 200), 1u);
    EXPECT_TRUE(spa->hintMarkers[9]->isVisible());
    EXPECT_FALSE(spa->hintMarkers[10]->isVisible());
    const double t0 = h.time();
    advanceTo(t0 + 0.08);
    EXPECT_EQ(spa->tweezerOnFace->textureName(), "eyebrow_twezzer_on_face_1.png") << "the pinch waits 0.1 s";
    advanceTo(t0 + 0.11);
    EXPECT_EQ(spa->tweezerOnFace->textureName(), "eyebrow_twezzer_on_face_2.png");
    advanceTo(t0 + 0.16);
    EXPECT_TRUE(hair->isVisible());
    advanceTo(t0 + 0.2);
    EXPECT_FALSE(hair->isVisible()) << "hidden 0.18 s after the pluck";
    advanceTo(t0 + 0.48);
    EXPECT_EQ(spa->tweezerOnFace->textureName(), "eyebrow_twezzer_on_face_2.png");
    advanceTo(t0 + 0.52);
    EXPECT_EQ(spa->tweezerOnFace->textureName(), "eyebrow_twezzer_on_face_1.png");
    wiggle(1);
    EXPECT_TRUE(spa->hintMarkers[10]->isVisible()) << "the right brow still has two hairs";
    lift();
}

// The sixth pluck ends the eyebrows 0.4 s later: the tweezer is put away and the page is
// complete when the pimples and the circles were done before.
TEST_F(SpaTools, TheEyebrowsEndAfterTheSixthPluck) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    pimplesOff();
    darkCirclesOff();
    ASSERT_EQ(spa->pageDone[2], 0);
    hairsOff(true);
    ASSERT_EQ(spa->hairsPlucked, 6);
    const double t0 = h.time();
    advanceTo(t0 + 0.38);
    EXPECT_EQ(spa->tool, spa_view::kTweezer);
    EXPECT_EQ(spa->pageDone[2], 0);
    advanceTo(t0 + 0.42);
    EXPECT_EQ(spa->tool, -1);
    EXPECT_EQ(spa->pageDone[2], 1);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(spa->voiceId, lastEffectId("aww that's nice .mp3"));
    EXPECT_EQ(spa->tweezerOnFace->getPosition(), pts::kTweezerRest);
    EXPECT_EQ(spa->tweezerOnFace->getScaleX(), 0.f);
    EXPECT_EQ(h.actionCount(spa->tweezerOnFace), 0u);
    EXPECT_EQ(spa->tweezer->getScaleX(), 1.f);
    EXPECT_EQ(spa->tweezer->getScaleY(), 1.f);
    advanceTo(t0 + 1.5);
    EXPECT_EQ(widgetBursts("eventPartical1.plist"), 2u + 1u) << "two brows, then the page";
    lift();
}

// Whichever page-3 treatment ends last completes the page; the pimples and the circles do it
// within their last move, with the panel shown and a burst at (384, 600) 1.0 s later. A
// treatment that ends while another is still open completes nothing.
struct LastCase {
    const char* name;
    void (*before)(SpaTools&);
    void (*last)(SpaTools&);
    bool completes;
};

class SpaPageThreeLast : public SpaTools, public ::testing::WithParamInterface<LastCase> {};

TEST_P(SpaPageThreeLast, TheLastTreatmentCompletesThePage) {
    const LastCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    showPage(3);
    c.before(*this);
    advance(0.5);
    ASSERT_EQ(spa->pageDone[2], 0);
    c.last(*this);
    EXPECT_EQ(spa->pageDone[2], c.completes ? 1 : 0);
    advance(0.95);
    EXPECT_EQ(widgetBurstsAt({384, 600}), 0u);
    advance(0.1);
    EXPECT_EQ(widgetBurstsAt({384, 600}), c.completes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SpaPageThreeLast,
    ::testing::Values(
        LastCase{"PimplesLast", [](SpaTools& t) { t.hairsOff(), t.darkCirclesOff(); }, [](SpaTools& t) { t.pimplesOff(); },
                 true},
        LastCase{"CirclesLast", [](SpaTools& t) { t.pimplesOff(), t.hairsOff(); },
                 [](SpaTools& t) { t.darkCirclesOff(); }, true},
        LastCase{"PimplesWithOneCircleLeft",
                 [](SpaTools& t) { t.hairsOff(), t.darkCirclesOff(true); },
                 [](SpaTools& t) { t.pimplesOff(); }, false},
        LastCase{"PimplesWithTheHairsLeft", [](SpaTools& t) { t.darkCirclesOff(); },
                 [](SpaTools& t) { t.pimplesOff(); }, false},
        LastCase{"CirclesWithTheHairsLeft", [](SpaTools& t) { t.pimplesOff(); },
                 [](SpaTools& t) { t.darkCirclesOff(); }, false},
        LastCase{"CirclesWithThePimplesLeft", [](SpaTools& t) { t.hairsOff(); },
                 [](SpaTools& t) { t.darkCirclesOff(); }, false},
        LastCase{"HairsWithOneCircleLeft",
                 [](SpaTools& t) { t.pimplesOff(), t.darkCirclesOff(true); },
                 [](SpaTools& t) { t.hairsOff(); }, false},
        LastCase{"HairsWithThePimplesLeft", [](SpaTools& t) { t.darkCirclesOff(); },
                 [](SpaTools& t) { t.hairsOff(); }, false}),
    [](const auto& i) { return std::string(i.param.name); });

// The eyebrows end 0.4 s after the sixth pluck with the finger still down, the page waiting for
// the rest: the panel shows again and the tweezer is put away.
TEST_F(SpaTools, TheEyebrowsEndWithThePageStillOpen) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    hairsOff(true);
    ASSERT_EQ(spa->hairsPlucked, 6);
    EXPECT_FALSE(panelShown());
    advance(0.42);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(spa->tool, -1);
    EXPECT_EQ(spa->pageDone[2], 0);
    lift();
}

// ---------------------------------------------------------------- steam

TEST_F(SpaTools, TheSteamerInTheHandAndItsEnd) {
    ASSERT_NE(open(), nullptr);
    showPage(4);
    grab(spa->steamer);
    moveTo({600, 100});
    EXPECT_EQ(spa->steamOnFace->getPosition(), Vec2(601, 210));
    EXPECT_EQ(spa->steamParticle->getPosition(), Vec2(601, 290));
    EXPECT_EQ(spa->steamOnFace->getScaleX(), 1.f);
    EXPECT_EQ(spa->steamer->getScaleX(), 0.f);
    EXPECT_TRUE(spa->steamParticle->isActive());
    EXPECT_EQ(spa->steamCount, 0) << "away from the steam zone nothing counts";
    EXPECT_EQ(spa->voiceId, lastEffectId("time to take the steam .mp3"));
    EXPECT_FALSE(panelShown());
    moveTo(steamOnFace());
    ASSERT_TRUE(wiggleUntil([this] { return spa->steamCount == 59; }));
    wiggle(1);
    EXPECT_EQ(spa->steamCount, 1);
    advance(2.05);
    EXPECT_EQ(spa->tool, -1);
    EXPECT_EQ(spa->steamCount, 0);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(spa->steamOnFace->getPosition(), Vec2(116, 226));
    EXPECT_EQ(spa->steamOnFace->getScaleX(), 0.f);
    EXPECT_EQ(spa->steamParticle->getPosition(), Vec2(spa_view::kParkX, spa_view::kParkY));
    EXPECT_EQ(spa->steamer->getScaleX(), 1.f);
    EXPECT_EQ(spa->towelP4->getOpacity(), 255);
    EXPECT_GT(spa->drops[0]->getScaleX(), 1.f);
    lift();
    advance(0.7);
    EXPECT_EQ(widgetBurstsAt({386, 512}), 1u) << "the steam's sparkle, 0.6 s after its end";
    EXPECT_EQ(effectsPlayed("wipe the face please .mp3"), 1u);

    // A second steam step ends the same way, without a second sparkle or line.
    steam60(true);
    advance(2.1);
    lift();
    advance(0.7);
    EXPECT_EQ(spa->towelP4->getOpacity(), 255);
    EXPECT_EQ(widgetBurstsAt({386, 512}), 1u);
    EXPECT_EQ(effectsPlayed("wipe the face please .mp3"), 1u);
}

// ---------------------------------------------------------------- cucumbers

TEST_F(SpaTools, ASliceInTheHandAndOnTheEye) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    grab(spa->cucumberRight);
    moveTo({600, 100}, 12);
    EXPECT_EQ(spa->cucumberOnFaceRight->getPosition(), Vec2(601, 190));
    EXPECT_EQ(spa->cucumberOnFaceRight->getScaleX(), 1.f);
    EXPECT_EQ(spa->cucumberRight->getScaleX(), 0.f);
    EXPECT_EQ(spa->cucumberOnFaceRight->getLocalZOrder(), 101);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getLocalZOrder(), 100);
    EXPECT_TRUE(spa->hintMarkers[11]->isVisible());
    EXPECT_TRUE(spa->hintMarkers[12]->isVisible());
    EXPECT_FALSE(eyesOpen());
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(spa->voiceId, lastEffectId("time to remove the marks .mp3"));

    // Onto the left eye's zone: the right slice takes the left eye, at that eye's point.
    moveTo(pts::kZone[2] - Vec2(1, 90));
    EXPECT_EQ(spa->tool, -1);
    EXPECT_EQ(spa->cucumbersPlaced, 1);
    EXPECT_EQ(spa->cucumberOnFaceRight->getPosition(), points().marker[11]);
    EXPECT_EQ(spa->cucumberOnFaceRight->getLocalZOrder(), 100);
    EXPECT_EQ(spa->zoneMarkers[2]->getPosition(), Vec2(spa_view::kParkX, spa_view::kParkY));
    EXPECT_FALSE(spa->hintMarkers[11]->isVisible());
    EXPECT_FALSE(spa->hintMarkers[12]->isVisible());
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(effectsPlayed("eye mask put.mp3"), 1u);
    EXPECT_GT(spa->cucumberDirtLeft->getScaleX(), 0.5f) << "one slice leaves the marks";
    lift();
    EXPECT_FALSE(eyesOpen()) << "a slice lies on an eye";

    // The left slice over the left eye's place finds no zone there any more.
    grab(spa->cucumberLeft);
    moveTo(pts::kZone[2] - Vec2(1, 90));
    EXPECT_EQ(spa->tool, spa_view::kCucumberLeft);
    moveTo(pts::kZone[3] - Vec2(1, 90));
    EXPECT_EQ(spa->tool, -1);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getPosition(), points().marker[12]);
    EXPECT_EQ(spa->cucumberDirtLeft->getScaleX(), 0.f);
    EXPECT_EQ(spa->cucumberDirtRight->getScaleX(), 0.f);
    EXPECT_EQ(spa->cucumbersDone, 1);
    EXPECT_EQ(spa->voiceId, lastEffectId("i am sure it will help me .mp3"));
    EXPECT_EQ(effectsPlayed("time to remove the marks .mp3"), 1u);
    lift();
}

}  // namespace
