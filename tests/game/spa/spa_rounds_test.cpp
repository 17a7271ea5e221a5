// Second rounds on the same screen (a second coat, a re-picked finished mask, a second brush
// drag, a brush back on a washed face, one-slice and second two-slice washes), the sparkles and
// sounds each step names, and the completion log.
#include <gtest/gtest.h>

#include <string>

#include "SpaFixture.h"

using ve::Vec2;
namespace pts = spa_points;

namespace {

class SpaRounds : public SpaFixture {
public:
    // A shower drag over the face that washes the slices (both, or the one the nozzle meets).
    void showerTo(Vec2 layerPoint) {
        grab(spa->showerP5);
        moveTo(layerPoint, 10);
        lift();
    }
};

// ---------------------------------------------------------------- the log of finished pages

TEST_F(SpaRounds, EveryTouchEndLogsTheFinishedPagesByNumber) {
    ASSERT_NE(open(), nullptr);
    h.clearLog();
    finishPage1();
    EXPECT_EQ(h.logCount("tool Completed : 1"), 1u);
    EXPECT_EQ(h.logCount("tool Completed : 0"), 0u);
    h.clearLog();
    wakePanel();  // a touch that picks nothing
    EXPECT_EQ(h.logCount("tool Completed : 1"), 1u);
    finishPage4();
    h.clearLog();
    wakePanel();
    EXPECT_EQ(h.logCount("tool Completed : 1"), 1u);
    EXPECT_EQ(h.logCount("tool Completed : 4"), 1u);
    EXPECT_EQ(h.logCount("tool Completed : 3"), 0u);
    EXPECT_EQ(spa->pagesDoneCount, 2);
}

// ---------------------------------------------------------------- towels zero the cream counters

struct TowelPickCase {
    const char* name;
    int page;
    ve::Sprite* spa_view::*towel;
    bool zeroes;
};

class SpaTowelPick : public SpaRounds, public ::testing::WithParamInterface<TowelPickCase> {};

TEST_P(SpaTowelPick, PagesOneAndTwoZeroBothCounters) {
    const TowelPickCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    showPage(c.page);
    spa->drop_animation();
    (spa->*c.towel)->setOpacity(255);
    brush_1 = 120;
    brush_2 = 200;
    grab(spa->*c.towel);
    ASSERT_NE(spa->tool, -1);
    EXPECT_EQ(brush_1, c.zeroes ? 0 : 120);
    EXPECT_EQ(brush_2, c.zeroes ? 0 : 200);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Towels, SpaTowelPick,
                         ::testing::Values(TowelPickCase{"Page1", 1, &spa_view::towelP1, true},
                                           TowelPickCase{"Page2", 2, &spa_view::towelP2, true},
                                           TowelPickCase{"Page4", 4, &spa_view::towelP4, false},
                                           TowelPickCase{"Page5", 5, &spa_view::towelP5, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- creams: second coats and drags

// A second dirt coat after the page is done starts from transparent, completes on the 246th
// touching move again, and neither asks for the shower nor sparkles again.
TEST_F(SpaRounds, ASecondDirtCoatAfterTheWash) {
    ASSERT_NE(open(), nullptr);
    finishPage1();
    ASSERT_EQ(spa->pageDone[0], 1);
    EXPECT_EQ(brush_1, 0);
    const std::size_t showerPlease = effectsPlayed("shower please.mp3");
    const std::size_t sparkles = effectsPlayed("particle.mp3");
    grab(spa->dirtyMaskJar);
    ASSERT_TRUE(moveUntil(dirtTipOnFace(), [this] { return spa->mask1Layers[0]->getOpacity() > 0; }));
    EXPECT_EQ(spa->mask1Layers[0]->getOpacity(), 1);
    EXPECT_EQ(spa->mask1Layers[1]->getOpacity(), 1);
    EXPECT_TRUE(spa->maskApplying[0]);
    wiggle(244);
    EXPECT_EQ(spa->tool, spa_view::kDirtyMaskBrush);
    EXPECT_EQ(brush_1, 245);
    wiggle(1);
    EXPECT_EQ(spa->tool, -1);
    EXPECT_EQ(brush_1, 255);
    EXPECT_EQ(spa->dirtyMaskBrush->getPosition(), pts::kDirtyMaskBrushHome);
    lift();
    advance(1.1);
    EXPECT_EQ(effectsPlayed("shower please.mp3"), showerPlease);
    EXPECT_EQ(effectsPlayed("particle.mp3"), sparkles);
    // Its wash sparkles no more: once a screen.
    const std::size_t washSparkles = spaParticles("eventPartical1.plist", {400, 500}, 9990);
    showerFace(spa->showerP1);
    EXPECT_GT(spa->drops[0]->getScaleX(), 1.f);
    EXPECT_EQ(spaParticles("eventPartical1.plist", {400, 500}, 9990), washSparkles);
    EXPECT_EQ(effectsPlayed("particle.mp3"), sparkles);
}

// Every pick-up of the dirt brush takes the coat's top layer off; a loaded brush keeps the coat
// on layer 0. The wash then lowers only a top layer that shows, so the top layer (at z 50 from
// the completed first coat) stays off until the coat is gone.
TEST_F(SpaRounds, ARePickedCoatsTopLayerStaysOffThroughTheWash) {
    ASSERT_NE(open(), nullptr);
    paintMask(false);
    ASSERT_EQ(spa->mask1Layers[1]->getLocalZOrder(), 50);
    grab(spa->dirtyMaskJar);
    moveTo(dirtTipOnFace());
    ASSERT_TRUE(wiggleUntil([] { return brush_1 >= 30; }));
    lift();
    ASSERT_EQ(spa->mask1Layers[1]->getOpacity(), brush_1) << "the second coat shows on both layers";
    grab(spa->dirtyMaskJar);
    lift();
    ASSERT_EQ(spa->mask1Layers[1]->getOpacity(), 0);
    const uint8_t coat = spa->mask1Layers[0]->getOpacity();
    ASSERT_GE(coat, 30);
    grab(spa->showerP1);
    moveTo(showerOnFace());
    ASSERT_TRUE(wiggleUntil([&] { return spa->mask1Layers[0]->getOpacity() <= coat - 10; }));
    EXPECT_EQ(spa->mask1Layers[1]->getOpacity(), 0);
    lift();
}

// Re-picking a finished face mask starts it again from transparent, counts the dirt as washed
// and, the dots still being on, sparkles again when the new coat is complete.
TEST_F(SpaRounds, ReTakingAFinishedFaceMaskStartsItAgain) {
    ASSERT_NE(open(), nullptr);
    showPage(2);
    paintMask(true);
    EXPECT_EQ(spaParticles("eventPartical1.plist", {400, 500}, 9990), 1u);
    EXPECT_EQ(effectsPlayed("particle.mp3"), 1u);
    EXPECT_EQ(spa->mask2Painted, 1);
    EXPECT_FALSE(spa->faceDirtRemoved);
    spa->washSparkleShownP2 = true;
    grab(spa->faceMaskBrush);
    EXPECT_TRUE(spa->faceDirtRemoved);
    EXPECT_FALSE(spa->faceDotsRemoved);
    EXPECT_FALSE(spa->washSparkleShownP2);
    EXPECT_EQ(brush_2, 0);
    EXPECT_EQ(spa->mask2Layers[0]->getOpacity(), 0);
    EXPECT_EQ(spa->mask2Layers[1]->getOpacity(), 0);
    EXPECT_EQ(spa->mask2Painted, 1);
    lift();
    paintMask(true);
    EXPECT_EQ(spaParticles("eventPartical1.plist", {400, 500}, 9990), 2u);
    EXPECT_EQ(effectsPlayed("particle.mp3"), 2u);
}

// Each brush's touch end shows the settings panel once until a later move of a brush; so a
// second drag, whose first move hid it, shows it again when it ends.
TEST_F(SpaRounds, ASecondBrushDragShowsThePanelAgainAtItsEnd) {
    ASSERT_NE(open(), nullptr);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        showPage(page);
        ve::Sprite* pick = page == 1 ? spa->dirtyMaskJar : spa->faceMaskBrush;
        for (int drag = 0; drag < 2; ++drag) {
            grab(pick);
            moveTo({620, 300}, 12);
            EXPECT_FALSE(panelShown());
            EXPECT_EQ(spa->panelShownOnDrop, 0);
            lift();
            EXPECT_TRUE(panelShown()) << "drag " << drag;
            EXPECT_EQ(spa->panelShownOnDrop, 1);
        }
    }
}

// The brush back over a washed face takes the drops off and the towel out of use again, so the
// shower has to start the drops anew.
TEST_F(SpaRounds, TheBrushBackOnAWashedFaceStartsTheWashOver) {
    ASSERT_NE(open(), nullptr);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        showPage(page);
        ve::Sprite* shower = page == 1 ? spa->showerP1 : spa->showerP2;
        ve::Sprite* towel = page == 1 ? spa->towelP1 : spa->towelP2;
        int& washDone = page == 1 ? spa->washDoneP1 : spa->washDoneP2;
        showerFace(shower, 4);
        ASSERT_EQ(towel->getOpacity(), 255);
        ASSERT_EQ(washDone, -1);
        ASSERT_GT(spa->drops[0]->getScaleX(), 1.f);
        grab(page == 1 ? spa->dirtyMaskJar : spa->faceMaskBrush);
        moveTo(page == 1 ? dirtTipOnFace() : faceTipOnFace());
        EXPECT_EQ(towel->getOpacity(), 150);
        EXPECT_EQ(washDone, 0);
        for (ve::Sprite* d : spa->drops) EXPECT_EQ(d->getScaleX(), 0.f);
        lift();
        showerFace(shower, 120);
        EXPECT_EQ(towel->getOpacity(), 255);
        EXPECT_GT(spa->drops[0]->getScaleX(), 1.f);
    }
}

// ---------------------------------------------------------------- sounds and their ids

// The towel reminder follows a shower drag only when the drops already run at its end.
TEST_F(SpaRounds, NoTowelReminderBeforeTheDropsRun) {
    ASSERT_NE(open(), nullptr);
    grab(spa->showerP1);
    moveTo(showerOnFace());
    ASSERT_TRUE(spa->showerOnFaceP1);
    ASSERT_EQ(spa->drops[0]->getScaleX(), 0.f);
    lift();  // the drops start 0.4 s later
    advance(2.0);
    ASSERT_GT(spa->drops[0]->getScaleX(), 1.f);
    EXPECT_EQ(effectsPlayed("wipe the face with the towel .mp3"), 0u);
    EXPECT_FALSE(spa->wipeVoiceScheduledP1);
    // The drops run at 1.3; starting them again restarts each one's single cycle.
    spa->drop_animation();
    for (ve::Sprite* d : spa->drops) {
        EXPECT_FLOAT_EQ(d->getScaleX(), 1.3f);
        EXPECT_EQ(h.actionCount(d), 1u);
    }
}

// A towel that wipes some drops clears its page's wash, so the next shower brings all 19 back
// (pages 1, 2 and 5).
TEST_F(SpaRounds, APartlyToweledFaceIsWashedAgain) {
    ASSERT_NE(open(), nullptr);
    struct Page {
        int page;
        ve::Sprite* spa_view::*shower;
        ve::Sprite* spa_view::*towel;
        int spa_view::*washDone;
        int tool;
    };
    const Page pages[] = {{1, &spa_view::showerP1, &spa_view::towelP1, &spa_view::washDoneP1, spa_view::kTowelP1},
                          {2, &spa_view::showerP2, &spa_view::towelP2, &spa_view::washDoneP2, spa_view::kTowelP2},
                          {5, &spa_view::showerP5, &spa_view::towelP5, &spa_view::washDoneP5, spa_view::kTowelP5}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.page);
        showPage(p.page);
        showerFace(spa->*p.shower, 4);
        ASSERT_EQ(spa->*p.washDone, -1);
        grab(spa->*p.towel);
        moveTo({300, 300});
        moveTo(spa_points::dropStart(1, 1) + Vec2(-20, -50), 3);
        ASSERT_EQ(spa->drops[0]->getScaleX(), 0.f);
        ASSERT_EQ(spa->tool, p.tool);
        EXPECT_EQ(spa->*p.washDone, 0);
        lift();
        showerFace(spa->*p.shower, 4);
        EXPECT_GT(spa->drops[0]->getScaleX(), 1.f);
    }
}

// The mask prompt: an odd random number says "time to apply the mask .mp3", an even one
// "apply the face mask .mp3".
TEST_F(SpaRounds, TheMaskPromptFollowsTheRandomNumber) {
    for (uint32_t r : {7u, 4u}) {
        SCOPED_TRACE(r);
        ASSERT_NE(open(), nullptr);
        ve::AudioEngine::getInstance()->clearCalls();
        h.queueArc4(r);
        grab(spa->dirtyMaskJar);
        lift();
        advance(0.2);
        EXPECT_EQ(effectsPlayed("time to apply the mask .mp3"), r % 2 ? 1u : 0u);
        EXPECT_EQ(effectsPlayed("apply the face mask .mp3"), r % 2 ? 0u : 1u);
    }
}

TEST_F(SpaRounds, EachBrushKeepsItsOwnMaskSoundId) {
    ASSERT_NE(open(), nullptr);
    grab(spa->dirtyMaskJar);
    moveTo(dirtTipOnFace());
    ASSERT_EQ(effectsPlayed("mask.mp3"), 1u);
    const unsigned dirt = lastEffectId("mask.mp3");
    EXPECT_EQ(spa->maskSoundId, dirt);
    lift();
    showPage(2);
    grab(spa->faceMaskBrush);
    moveTo(faceTipOnFace());
    ASSERT_EQ(effectsPlayed("mask.mp3"), 2u);
    EXPECT_EQ(spa->mask2SoundId, lastEffectId("mask.mp3"));
    EXPECT_EQ(spa->maskSoundId, dirt);
    EXPECT_TRUE(spa->maskApplying[1]);
    lift();
}

// A pop says its pain once, plays the remover's own sound every time, sparkles on the marker
// and raises the dirt mask's top layer to z 25.
TEST_F(SpaRounds, APimplePopSoundsAndSparklesAsItsOwn) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    grab(spa->pimpleRemover);
    moveTo({300, 100});
    moveTo(removerTipOn(points().marker[6]), 2);
    ASSERT_EQ(spa->pimplesRemoved, 1);
    // Its opacity is held at 0 every frame while page 3 shows; the z stays.
    EXPECT_EQ(spa->mask1Layers[1]->getLocalZOrder(), 25);
    EXPECT_EQ(effectsPlayed("pimple remover.mp3"), 1u);
    EXPECT_EQ(effectsPlayed("it's very painful.mp3"), 1u);
    EXPECT_EQ(effectsPlayed("twizzer.mp3"), 0u);
    EXPECT_EQ(spaParticles("eventPartical1.plist", points().marker[6], 9990), 1u);
    moveTo(removerTipOn(points().marker[5]), 3);
    EXPECT_EQ(spa->pimplesRemoved, 2);
    EXPECT_EQ(effectsPlayed("pimple remover.mp3"), 2u);
    EXPECT_EQ(effectsPlayed("it's very painful.mp3"), 1u);
    lift();
}

// ---------------------------------------------------------------- washes and their sparkles

// The wash that takes a completed coat off sparkles once at (400, 500) with "particle.mp3".
TEST_F(SpaRounds, TheWashOfACompletedCoatSparkles) {
    ASSERT_NE(open(), nullptr);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        showPage(page);
        paintMask(page == 2);
        const std::size_t before = spaParticles("eventPartical1.plist", {400, 500}, 9990);
        const std::size_t sound = effectsPlayed("particle.mp3");
        showerFace(page == 1 ? spa->showerP1 : spa->showerP2);
        EXPECT_EQ(spaParticles("eventPartical1.plist", {400, 500}, 9990), before + 1);
        EXPECT_EQ(effectsPlayed("particle.mp3"), sound + 1);
        EXPECT_EQ(brush_1, 0);
        EXPECT_EQ(brush_2, 0);
    }
}

// The page-2 wash logs what it reads; the page-5 shower logs the slices on the eyes.
TEST_F(SpaRounds, TheWashesLogWhatTheyRead) {
    ASSERT_NE(open(), nullptr);
    showPage(2);
    paintMask(true);
    h.clearLog();
    grab(spa->showerP2);
    moveTo(showerOnFace());
    EXPECT_TRUE(h.logContains("value of mask_done[2]===1"));
    EXPECT_TRUE(h.logContains("value of onface_whole_cream is->250"));
    EXPECT_FALSE(h.logContains("condition true"));
    ASSERT_TRUE(wiggleUntil([this] { return spa->washDoneP2 == -1; }));
    EXPECT_TRUE(h.logContains("value of onface_whole_cream is->0"));
    EXPECT_EQ(h.logCount("value of isParticleOnce1 is=0"), 1u);
    EXPECT_EQ(h.logCount("condition true"), 1u);
    lift();

    showPage(5);
    placeSlice(true);
    h.clearLog();
    grab(spa->showerP5);
    moveTo({650, 100}, 12);
    EXPECT_TRUE(h.logContains("cucumber_val : 1"));
    EXPECT_FALSE(h.logContains("cucumber_val : 0"));
    lift();
}

// The towels' step bursts: page 2's follows the dots washed off, not the dirt; page 4's
// comes at the first step end.
TEST_F(SpaRounds, TheTowelsStepBurstsFollowTheirOwnCondition) {
    ASSERT_NE(open(), nullptr);
    finishPage1();
    ASSERT_TRUE(spa->faceDirtRemoved);
    EXPECT_GT(spa->faceDots->getScaleX(), 0.5f) << "page 1's wash leaves the dots";
    EXPECT_FALSE(spa->faceDotsRemoved);
    step();
    EXPECT_EQ(widgetBurstsAt({386, 600}, "eventPartical1.plist"), 1u) << "page 1's flag bursts at (386, 600)";
    const std::size_t before = widgetBursts("eventPartical1.plist");
    showPage(2);
    showerFace(spa->showerP2, 4);  // no coat: the dots stay on
    towelDrops(spa->towelP2);
    step();
    EXPECT_EQ(widgetBursts("eventPartical1.plist"), before) << "no dots washed off, no burst";
    EXPECT_GT(spa->faceDots->getScaleX(), 0.5f);
    EXPECT_FALSE(spa->maskTowelSparkleShown);

    showPage(4);
    steam60(true);
    advance(2.1);
    lift();
    advance(0.7);
    const std::size_t steamed = widgetBurstsAt({386, 512}, "eventPartical1.plist");
    towelDrops(spa->towelP4);
    step();
    EXPECT_EQ(widgetBurstsAt({386, 512}, "eventPartical1.plist"), steamed + 1);
    EXPECT_EQ(spa->pageDone[3], 1);
}

// A second towel step on the same page bursts no more: the step burst has its once-latch,
// and page 5's flag takes its two slices (consumed at the first step end).
TEST_F(SpaRounds, ASecondTowelStepBurstsNoMore) {
    ASSERT_NE(open(), nullptr);
    finishPage4();
    finishPage5();
    advance(1.1);
    ASSERT_EQ(spa->pageDone[4], 1);
    const std::size_t bursts = widgetBursts("eventPartical1.plist");

    showPage(4);
    steam60(true);
    advance(2.1);
    lift();
    towelDrops(spa->towelP4);
    EXPECT_EQ(spa->pageDone[3], 1);
    showPage(5);
    showerFace(spa->showerP5, 10);
    towelDrops(spa->towelP5);
    advance(1.1);
    EXPECT_EQ(widgetBursts("eventPartical1.plist"), bursts);
    EXPECT_EQ(spa->pageDone[4], 1);
}

// ---------------------------------------------------------------- cucumbers: one slice, second rounds

// A shower whose nozzle meets the one slice on an eye takes it off and puts the eye zones back,
// with no burst; the eyes open at the put-down and blink on. A slice laid after a wash takes the
// drops off, clears the wash and disables the towel.
TEST_F(SpaRounds, OneSliceWashAndASliceLaidAfterAWash) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    placeSlice(true);
    ASSERT_EQ(spa->cucumbersPlaced, 1);
    ASSERT_EQ(spa->zoneMarkers[2]->getPosition(), Vec2(spa_view::kParkX, spa_view::kParkY));
    const Vec2 slice = points().marker[11];
    showerTo(slice - Vec2(5, 305));
    EXPECT_EQ(spa->cucumbersPlaced, 0);
    EXPECT_FALSE(spa->cucumberPlacedFlag);
    EXPECT_EQ(spa->zoneMarkers[2]->getPosition(), pts::kZone[2]);
    EXPECT_EQ(spa->zoneMarkers[3]->getPosition(), pts::kZone[3]);
    EXPECT_FALSE(spa->cucumberWashStarted);
    const double t0 = h.time();
    advanceTo(t0 + 0.55);
    EXPECT_EQ(spa->cucumberLeft->getScaleX(), 0.f);
    advanceTo(t0 + 0.62);
    EXPECT_EQ(spa->cucumberLeft->getScaleX(), 1.f) << "the plate slice is back after 0.6 s";
    EXPECT_EQ(spa->cucumberOnFaceLeft->getPositionY(), -100.f);
    advance(0.7);
    EXPECT_EQ(widgetBursts("eventPartical1.plist"), 0u);
    EXPECT_EQ(spa->cucumberLeft->getScaleX(), 1.f);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getScaleX(), 0.f);
    EXPECT_TRUE(eyesOpen());
    expectBlinkGoesOn("after the one-slice wash");

    // The drops run and the towel is usable; a slice laid now starts it all over.
    showerTo(showerOnFace());
    advance(0.5);
    ASSERT_EQ(spa->washDoneP5, -1);
    ASSERT_EQ(spa->towelP5->getOpacity(), 255);
    placeSlice(false);
    EXPECT_EQ(spa->washDoneP5, 0);
    EXPECT_EQ(spa->towelP5->getOpacity(), 150);
    for (ve::Sprite* d : spa->drops) EXPECT_EQ(d->getScaleX(), 0.f);
    showerTo(showerOnFace());  // over the face, the nozzle clear of the slice
    advance(0.5);
    EXPECT_EQ(spa->towelP5->getOpacity(), 255) << "the next shower starts the drops again";
}

// Held over the face after washing both slices off, the shower lets the eyes open 1.2 s later
// and blink on.
TEST_F(SpaRounds, TheSlicesComeBackWhileTheShowerIsHeld) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    placeSlices();
    grab(spa->showerP5);
    ASSERT_TRUE(moveUntil({267, 500}, [this] { return spa->cucumberWashStarted; }));
    EXPECT_FALSE(eyesOpen());
    advance(1.25);
    EXPECT_TRUE(eyesOpen());
    expectBlinkGoesOn("with the shower still held");
    lift();
}

// 1.2 s after the wash both plate slices are back at full size, even one taken up meanwhile.
TEST_F(SpaRounds, TheWashsResetBringsThePlateSlicesBack) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left);
        ASSERT_NE(open(), nullptr);
        showPage(5);
        placeSlices();
        grab(spa->showerP5);
        ASSERT_TRUE(moveUntil({267, 500}, [this] { return spa->cucumberWashStarted; }));
        lift();
        const double t0 = h.time();
        advanceTo(t0 + 0.7);
        ve::Sprite* plate = left ? spa->cucumberLeft : spa->cucumberRight;
        grab(plate);
        moveTo({650, 100}, 12);
        ASSERT_EQ(plate->getScaleX(), 0.f);
        advanceTo(t0 + 1.15);
        EXPECT_EQ(plate->getScaleX(), 0.f);
        advanceTo(t0 + 1.25);
        EXPECT_EQ(spa->cucumberRight->getScaleX(), 1.f);
        EXPECT_EQ(spa->cucumberLeft->getScaleX(), 1.f);
        lift();
    }
}

// The page-5 towel with one slice on an eye: over the empty eye it takes nothing (that slice's
// X scale is 0); over the placed one it slides that slice down to y -200 in 1.0 s, brings its
// plate slice back after 1.0 s, puts the eye zones back and opens the eyes, blinking.
TEST_F(SpaRounds, ThePageFiveTowelTakesTheOneSliceOff) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    placeSlice(true);
    ASSERT_EQ(spa->cucumbersPlaced, 1);
    spa->drop_animation();
    spa->towelP5->setOpacity(255);
    grab(spa->towelP5);
    moveTo({650, 100}, 12);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getLocalZOrder(), 99) << "under the towel in the hand";
    EXPECT_EQ(spa->cucumberOnFaceRight->getLocalZOrder(), 99);
    // The reach box (150 x 210 from 70 left of the finger) over the right eye only.
    jumpTo(points().marker[12] - Vec2(5, 105) + Vec2(30, 0));
    EXPECT_EQ(spa->cucumbersPlaced, 1);
    jumpTo(points().marker[11] - Vec2(5, 105));
    EXPECT_EQ(spa->cucumbersPlaced, 0);
    EXPECT_FALSE(spa->cucumberOnEye);
    EXPECT_EQ(spa->zoneMarkers[2]->getPosition(), pts::kZone[2]);
    EXPECT_EQ(spa->zoneMarkers[3]->getPosition(), pts::kZone[3]);
    EXPECT_TRUE(eyesOpen());
    const double t0 = h.time();
    const float x = spa->cucumberOnFaceLeft->getPositionX();
    advanceTo(t0 + 0.5);
    EXPECT_NEAR(spa->cucumberOnFaceLeft->getPositionY(), (points().marker[11].y - 200) / 2, 6);
    EXPECT_EQ(spa->cucumberLeft->getScaleX(), 0.f);
    advanceTo(t0 + 1.02);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getPosition(), Vec2(x, -200));
    EXPECT_EQ(spa->cucumberOnFaceLeft->getScaleX(), 0.f);
    EXPECT_EQ(spa->cucumberLeft->getScaleX(), 1.f);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getLocalZOrder(), 1000) << "above the towel again after 0.26 s";
    lift();
    expectBlinkGoesOn("after the towel took the slice off");
    // Dragging the other slice puts this one back at z 100, under the dragged one.
    grab(spa->cucumberRight);
    moveTo({650, 100}, 12);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getLocalZOrder(), 100);
    EXPECT_EQ(spa->cucumberOnFaceRight->getLocalZOrder(), 101);
    lift();
}

// The nozzle over the one slice on the right eye takes it off and puts the right eye's zone back.
TEST_F(SpaRounds, OneSliceWashOnTheRightEye) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    placeSlice(false);
    ASSERT_EQ(spa->zoneMarkers[3]->getPosition(), Vec2(spa_view::kParkX, spa_view::kParkY));
    showerTo(points().marker[12] - Vec2(5, 305));
    EXPECT_EQ(spa->cucumbersPlaced, 0);
    EXPECT_EQ(spa->zoneMarkers[3]->getPosition(), pts::kZone[3]);
    EXPECT_EQ(spa->zoneMarkers[2]->getPosition(), pts::kZone[2]);
}

// Both slices washed off twice: each time the slices come back to their places, the eye zones
// return and the eyes open 1.2 s later; the burst comes at the first wash only.
TEST_F(SpaRounds, TwoSliceWashesPutEverythingBackEachTime) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        placeSlices();
        ASSERT_EQ(spa->cucumbersPlaced, 2);
        EXPECT_FALSE(spa->cucumberResetScheduled);
        advance(0.2);  // the second slice's own burst, the first time only
        const std::size_t bursts = widgetBurstsAt({386, 512}, "eventPartical1.plist");
        EXPECT_EQ(bursts, round == 0 ? 1u : 2u) << "no second burst for the second slice";
        grab(spa->showerP5);
        ASSERT_TRUE(moveUntil({267, 500}, [this] { return spa->cucumberWashStarted; }));
        lift();
        advance(1.3);
        EXPECT_FALSE(spa->cucumberWashStarted);
        EXPECT_EQ(spa->zoneMarkers[2]->getPosition(), pts::kZone[2]);
        EXPECT_EQ(spa->zoneMarkers[3]->getPosition(), pts::kZone[3]);
        EXPECT_EQ(spa->cucumberOnFaceLeft->getPosition(), Vec2(100, 180));
        EXPECT_EQ(spa->cucumberOnFaceRight->getPosition(), Vec2(180, 180));
        EXPECT_EQ(spa->cucumberLeft->getScaleX(), 1.f);
        EXPECT_EQ(spa->cucumberRight->getScaleX(), 1.f);
        EXPECT_TRUE(eyesOpen());
        EXPECT_EQ(widgetBurstsAt({386, 512}, "eventPartical1.plist"), bursts + (round == 0 ? 1 : 0));
        expectBlinkGoesOn("after the slices came back");
    }
}

}  // namespace
