// The put-down of every tool: where the tool in the hand comes to rest, the panel tool back at
// full size, the markers hidden, the stored sound stopped, the settings panel shown again and,
// where the put-down reopens the eyes, the blink going on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpaFixture.h"

using ve::Vec2;
namespace pts = spa_points;

namespace {

struct PutDownCase {
    const char* name;
    int tool;
    int page;
    ve::Sprite* spa_view::*panel;
    ve::Sprite* spa_view::*inHand;  // for the brushes, the brush itself, which goes home
    Vec2 rest;
    int firstMarker, lastMarker;  // hidden at the put-down; -1: none
    unsigned spa_view::*stopped;  // the stored id that is stopped; null: none
    bool blinks;                  // the put-down restarts or resumes the blink
};

class SpaPutDown : public SpaFixture, public ::testing::WithParamInterface<PutDownCase> {
public:
    static bool brush(int tool) { return tool == spa_view::kDirtyMaskBrush || tool == spa_view::kFaceMaskBrush; }
    // Opens the spa on the tool's page and picks the tool up; a towel finds drops on the face,
    // or its step would end on its first move.
    ve::Sprite* pick(const PutDownCase& c) {
        if (!open()) return nullptr;
        showPage(c.page);
        ve::Sprite* panel = spa->*c.panel;
        if (c.tool == spa_view::kTowelP1 || c.tool == spa_view::kTowelP2 || c.tool == spa_view::kTowelP4 ||
            c.tool == spa_view::kTowelP5) {
            spa->drop_animation();
            panel->setOpacity(255);
        }
        grab(panel);
        return spa->tool == c.tool ? panel : nullptr;
    }
};

TEST_P(SpaPutDown, RestsStopsItsSoundAndShowsThePanel) {
    const PutDownCase& c = GetParam();
    ve::Sprite* panel = pick(c);
    ASSERT_NE(panel, nullptr);
    // Out to the right of the girl, where no tool finds anything to do.
    moveTo({700, 100}, 12);
    ASSERT_FALSE(panelShown()) << "the first move hid the panel";
    if (!brush(c.tool)) {
        EXPECT_EQ(panel->getScaleY(), 0.f) << "the tool has left the panel";
    }
    if (c.inHand == &spa_view::faceTowel) {
        EXPECT_EQ(spa->faceTowel->getPosition(), spa->touch) << "the towel hangs from the finger";
    }
    if (c.firstMarker >= 0) {
        for (int i = c.firstMarker; i <= c.lastMarker; ++i) spa->hintMarkers[std::size_t(i)]->setVisible(true);
    }
    const unsigned id = c.stopped ? spa->*c.stopped : 0;
    const std::size_t stopsBefore = c.stopped ? effectStops(id) : 0;
    lift();

    EXPECT_EQ(spa->tool, -1);
    EXPECT_TRUE(panelShown());
    ve::Sprite* hand = spa->*c.inHand;
    EXPECT_EQ(hand->getPosition(), c.rest);
    if (!brush(c.tool)) {
        EXPECT_EQ(hand->getScaleX(), 0.f);
        EXPECT_EQ(hand->getScaleY(), 0.f);
        EXPECT_EQ(panel->getScaleX(), 1.f);
        EXPECT_EQ(panel->getScaleY(), 1.f);
    }
    if (c.tool == spa_view::kCucumberLeft || c.tool == spa_view::kCucumberRight) {
        EXPECT_EQ(hand->getLocalZOrder(), 100) << "back under the towel's z";
    }
    if (c.firstMarker >= 0) {
        for (int i = c.firstMarker; i <= c.lastMarker; ++i)
            EXPECT_FALSE(spa->hintMarkers[std::size_t(i)]->isVisible()) << "marker " << i;
    }
    if (c.stopped) {
        EXPECT_EQ(effectStops(id), stopsBefore + 1);
    }
    EXPECT_FALSE(loopPlaying("shower.mp3"));
    for (ve::Sprite* t : {spa->towelP1, spa->towelP2, spa->towelP4, spa->towelP5, spa->showerP1, spa->showerP2,
                          spa->showerP5})
        EXPECT_EQ(t->getScaleX(), 1.f) << "every panel towel and shower is on its panel";
    // The page-2 towel's latch alone waits for its callback.
    for (std::size_t l = 0; l < spa->soundLatch.size(); ++l) {
        if (l != spa_view::kLatchTowelP2) {
            EXPECT_FALSE(spa->soundLatch[l]) << "latch " << l;
        }
    }
    if (c.blinks) {
        EXPECT_TRUE(eyesOpen());
        expectBlinkGoesOn(c.name);
    }
}

const PutDownCase kPutDowns[] = {
    {"DirtyMaskBrush", 1, 1, &spa_view::dirtyMaskJar, &spa_view::dirtyMaskBrush, pts::kDirtyMaskBrushHome, -1, -1, nullptr, true},
    {"TowelP1", 2, 1, &spa_view::towelP1, &spa_view::faceTowel, pts::kFaceTowelRest, -1, -1, &spa_view::towelSoundId,
     false},
    {"ShowerP1", 3, 1, &spa_view::showerP1, &spa_view::faceShower, pts::kFaceShowerRest, -1, -1,
     &spa_view::showerSoundId, true},
    {"FaceMaskBrush", 4, 2, &spa_view::faceMaskBrush, &spa_view::faceMaskBrush, pts::kFaceMaskBrushHome, -1, -1, &spa_view::maskSoundId,
     true},
    {"TowelP2", 5, 2, &spa_view::towelP2, &spa_view::faceTowel, pts::kFaceTowelRest, -1, -1, &spa_view::towelSoundId,
     false},
    {"ShowerP2", 6, 2, &spa_view::showerP2, &spa_view::faceShower, pts::kFaceShowerRest, -1, -1,
     &spa_view::showerSoundIdP2, true},
    {"PimpleRemover", 7, 3, &spa_view::pimpleRemover, &spa_view::pimpleRemoverOnFace, pts::kPimpleRemoverRest, 0, 6,
     nullptr, false},
    {"DarkCircleRemover", 8, 3, &spa_view::darkCircleRemover, &spa_view::darkCircleRemoverOnFace,
     pts::kDarkCircleRemoverRest, 7, 8, nullptr, false},
    {"Tweezer", 9, 3, &spa_view::tweezer, &spa_view::tweezerOnFace, pts::kTweezerRest, 9, 10, nullptr, false},
    {"Steamer", 10, 4, &spa_view::steamer, &spa_view::steamOnFace, pts::kSteamRest, -1, -1, nullptr, false},
    {"TowelP4", 11, 4, &spa_view::towelP4, &spa_view::faceTowel, pts::kFaceTowelRest, -1, -1, &spa_view::towelSoundId,
     false},
    {"CucumberLeft", 12, 5, &spa_view::cucumberLeft, &spa_view::cucumberOnFaceLeft, pts::kSliceRestLeft, 11, 12,
     nullptr, true},
    {"CucumberRight", 13, 5, &spa_view::cucumberRight, &spa_view::cucumberOnFaceRight, pts::kSliceRestRight, 11, 12,
     nullptr, true},
    {"TowelP5", 14, 5, &spa_view::towelP5, &spa_view::faceTowel, pts::kFaceTowelRestP5, -1, -1, &spa_view::voiceId,
     false},
    {"ShowerP5", 15, 5, &spa_view::showerP5, &spa_view::faceShower, pts::kFaceShowerRest, -1, -1, &spa_view::voiceId,
     true},
};

INSTANTIATE_TEST_SUITE_P(Tools, SpaPutDown, ::testing::ValuesIn(kPutDowns),
                         [](const auto& i) { return std::string(i.param.name); });

// Lifted before the drag armed, the put-down still runs; the tool never reached the face, so a
// hidden settings panel stays hidden.
TEST_P(SpaPutDown, LiftedUnarmedLeavesAHiddenPanelHidden) {
    const PutDownCase& c = GetParam();
    if (brush(c.tool)) return;  // theirs always show it
    ASSERT_NE(pick(c), nullptr);
    spa->settingPanel->HideSettingPanel();
    lift();
    EXPECT_EQ(spa->tool, -1);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ((spa->*c.inHand)->getScaleX(), 0.f);
}

// A move that never falls inside the arming window (here far above the start) does nothing for
// any tool: nothing in the hand, no tap, the panel still shown.
TEST_P(SpaPutDown, AnUnarmedMoveDoesNothing) {
    const PutDownCase& c = GetParam();
    ve::Sprite* panel = pick(c);
    ASSERT_NE(panel, nullptr);
    const std::size_t taps = effectsPlayed("tap button.mp3");
    ve::Sprite* hand = spa->*c.inHand;
    const Vec2 handAt = hand->getPosition();
    jumpTo(spa->touchBegan + Vec2(0, 300));
    EXPECT_FALSE(spa->dragStarted);
    EXPECT_EQ(effectsPlayed("tap button.mp3"), taps);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(hand->getPosition(), handAt);
    if (!brush(c.tool)) {
        EXPECT_EQ(hand->getScaleX(), 0.f);
        EXPECT_EQ(panel->getScaleX(), 1.f);
        EXPECT_EQ(panel->getScaleY(), 1.f);
    }
    EXPECT_EQ(spa->tool, c.tool);
    EXPECT_FALSE(loopPlaying("shower.mp3"));
    for (ve::Sprite* m : spa->hintMarkers) EXPECT_FALSE(m->isVisible());
    lift();
}

// Every touch end parks the eraser, forgets the stroke and stops the steam and the spray.
TEST_F(SpaFixture, EveryTouchEndStopsTheSprayAndTheSteam) {
    ASSERT_NE(open(), nullptr);
    grab(spa->showerP1);
    moveTo(showerOnFace());
    ASSERT_TRUE(spa->showerWater->isActive());
    lift();
    EXPECT_FALSE(spa->showerWater->isActive());
    EXPECT_EQ(spa->eraser->getPosition(), Vec2(spa_view::kParkX, spa_view::kParkY));
    showPage(4);
    grab(spa->steamer);
    moveTo(steamOnFace());
    ASSERT_TRUE(spa->steamParticle->isActive());
    lift();
    EXPECT_FALSE(spa->steamParticle->isActive());
    EXPECT_FALSE(spa->dragStarted);
    EXPECT_EQ(spa->pickSoundPlayed, 0);
    // The next drag's first move starts them again.
    grab(spa->steamer);
    moveTo(steamOnFace());
    EXPECT_TRUE(spa->steamParticle->isActive());
    lift();
    showPage(1);
    grab(spa->showerP1);
    moveTo(showerOnFace());
    EXPECT_TRUE(spa->showerWater->isActive());
    lift();
}

// A picked brush stops the blink with the eyes open (and the liner of girls 2, 4, 5 and 6
// shown) for as long as it is held, even when picked while the eyes were shut.
TEST_F(SpaFixture, AHeldBrushKeepsTheEyesOpen) {
    for (int which : {5, 2}) {  // girls 2 and 3: a blinking liner and one that is not driven
        ASSERT_NE(open(which), nullptr);
        SCOPED_TRACE(spa->spaCharacter);
        for (int guard = 0; guard < 300 && !spa->eyesClosed->isVisible(); ++guard) step();
        ASSERT_TRUE(spa->eyesClosed->isVisible());
        grab(spa->dirtyMaskJar);
        ASSERT_EQ(spa->tool, spa_view::kDirtyMaskBrush);
        EXPECT_TRUE(eyesOpen());
        EXPECT_TRUE(spa->eyeLiner->isVisible());
        for (int i = 0; i < 5 * 60; ++i) {
            step();
            ASSERT_TRUE(eyesOpen()) << "at " << i << " ticks";
            ASSERT_TRUE(spa->eyeLiner->isVisible());
        }
        lift();
        // The face brush, picked while the eyes are shut, opens them too.
        showPage(2);
        for (int guard = 0; guard < 300 && !spa->eyesClosed->isVisible(); ++guard) step();
        ASSERT_TRUE(spa->eyesClosed->isVisible());
        grab(spa->faceMaskBrush);
        EXPECT_TRUE(eyesOpen());
        EXPECT_TRUE(spa->eyeLiner->isVisible());
        advance(4);
        EXPECT_TRUE(eyesOpen());
        lift();
    }
}

// The showers of pages 1 and 2 stop the blink with the eyes shut, page 5's pauses it; for girls
// 2, 4, 5 and 6 the liner hides with the open eyes.
TEST_F(SpaFixture, AShowerShutsTheEyes) {
    ASSERT_NE(open(5), nullptr);  // girl 2
    for (int page : {1, 2, 5}) {
        SCOPED_TRACE(page);
        showPage(page);
        grab(page == 1 ? spa->showerP1 : page == 2 ? spa->showerP2 : spa->showerP5);
        moveTo({620, 300});
        EXPECT_TRUE(spa->eyesClosed->isVisible());
        EXPECT_FALSE(spa->eyesOpenLashes->isVisible());
        EXPECT_FALSE(spa->eyeLiner->isVisible());
        EXPECT_EQ(h.actionCount(spa->eyesClosed) > 0, page == 5) << "stopped, or paused";
        advance(4);
        EXPECT_TRUE(spa->eyesClosed->isVisible());
        EXPECT_FALSE(spa->eyesOpenLashes->isVisible());
        EXPECT_FALSE(spa->eyeLiner->isVisible()) << "the liner's blink is halted too";
        lift();
        EXPECT_TRUE(eyesOpen());
        EXPECT_TRUE(spa->eyeLiner->isVisible());
    }
}

// The steamer's put-down also parks the steam below the screen and starts the count again;
// the tweezer's stops its pinch; the slices go back under the towel's z.
TEST_F(SpaFixture, PutDownsResetTheirToolsState) {
    ASSERT_NE(open(), nullptr);
    showPage(4);
    grab(spa->steamer);
    moveTo(steamOnFace());
    wiggle(10);
    ASSERT_GT(spa->steamCount, 5);
    lift();
    EXPECT_EQ(spa->steamCount, 0);
    EXPECT_EQ(spa->steamParticle->getPosition(), Vec2(100, -1000));

    showPage(3);
    grab(spa->tweezer);
    moveTo(tweezerTipOn(points().pluckLeft[0]));
    ASSERT_GE(spa->hairsPlucked, 1);
    ASSERT_GT(h.actionCount(spa->tweezerOnFace), 0u);
    lift();
    EXPECT_EQ(h.actionCount(spa->tweezerOnFace), 0u);

    showPage(5);
    grab(spa->cucumberLeft);
    moveTo({700, 100}, 12);
    ASSERT_EQ(spa->cucumberOnFaceLeft->getLocalZOrder(), 101);
    lift();
    EXPECT_EQ(spa->cucumberOnFaceLeft->getLocalZOrder(), 100);
}

}  // namespace
