// Every delayed step of the spa, each checked just before and just after its delay: what a
// trigger schedules does not happen early, and happens on time.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "SpaFixture.h"

using ve::Vec2;

namespace {

// Holds the arrangements that several delay cases share. None of them opens the spa, so a case
// calls open() first and spa must be set. Their assertions return only from the helper itself; the
// test body notices the failure afterwards.
class SpaTiming : public SpaFixture {
public:
    // Drives the shower, steamer or tweezer up to the move that triggers the step.
    void steamTo60() {
        showPage(4);
        grab(spa->steamer);
        moveTo(steamOnFace());
        // Stopping at 59 and then making a single move puts the trigger on a known tick. The
        // counter restarts on that move, so it reads 1 and not 60.
        ASSERT_TRUE(wiggleUntil([this] { return spa->steamCount == 59; }));
        wiggle(1);
        ASSERT_EQ(spa->steamCount, 1) << "the 60th counted move";
    }
    void pluckAll() {
        showPage(3);
        grab(spa->tweezer);
        moveTo({300, 300});
        // The moves stop as soon as the sixth hair goes, because the 0.4 s delay is counted from
        // that pluck. Going on to the next point would let part of the delay pass unmeasured. The
        // right brow's result needs no check, as the loop condition asks six() again.
        auto six = [this] { return spa->hairsPlucked >= 6; };
        for (std::size_t i = 1; i <= 3 && !six(); ++i) {
            if (moveUntil(tweezerTipOn(points().pluckLeft[i - 1]), six, 3)) break;
            moveUntil(tweezerTipOn(points().pluckRight[i - 1]), six, 3);
        }
        ASSERT_TRUE(six());
    }
    // Both slices on the eyes and the drops running, the shower having passed round the slices.
    void slicesAndDrops() {
        showPage(5);
        placeSlices();
        grab(spa->showerP5);
        moveTo({650, 640});
        moveTo(showerOnFace());
        lift();
        // Gives the drops time to start and the towel time to turn opaque; the two assertions
        // below confirm the state the towel cases start from.
        advance(1.2);
        ASSERT_EQ(spa->cucumbersPlaced, 2);
        ASSERT_EQ(spa->towelP5->getOpacity(), 255);
    }
    void showerWashesBothSlices() {
        showPage(5);
        placeSlices();
        // The second slice sets off a burst of its own 0.1 s after it is placed. Waiting 0.2 s
        // gets that burst out of the way, so a baseline taken after the wash has started already
        // contains it.
        advance(0.2);
        grab(spa->showerP5);
        ASSERT_TRUE(moveUntil({267, 500}, [this] { return spa->cucumberWashStarted; }));
    }
    // Wipes drop after drop with the held towel and stops on the move that ends its step.
    void towelUntilTheStepEnds() {
        moveTo({300, 300});
        auto ended = [this] { return spa->tool == -1; };
        // Drops at zero scale are passed over, since there is nothing on them to wipe. The end is
        // tested before each drop as well as during the moves, so no further move is made once the
        // tool has left the hand.
        for (ve::Sprite* d : spa->drops) {
            if (ended()) break;
            if (d->getScaleX() > 0) moveUntil(d->getPosition() + Vec2(-20, -50), ended, 3);
        }
        ASSERT_TRUE(ended());
    }
    // The page-five towel, from slices and drops, takes the slices off the eyes.
    void towelTakesTheSlices() {
        slicesAndDrops();
        grab(spa->towelP5);
        // The count falls from 2 to 0 on the move that takes the slices, and the delays of the
        // towel cases run from there.
        ASSERT_TRUE(moveUntil({267, 450}, [this] { return spa->cucumbersPlaced == 0; }));
    }
    // The step's effects seen: both plate slices back at full width...
    int plateSlicesBack() const {
        // Returns 0 to 2, so a single slice coming back early, or one staying away, fails the
        // check. The comparison with 1 is exact: a slice still growing does not count.
        return int(spa->cucumberLeft->getScaleX() == 1.f) + int(spa->cucumberRight->getScaleX() == 1.f);
    }
    // ...and both face slices shrunk away and parked below the screen.
    int faceSlicesOff() const {
        // Each slice adds one for its zero width and one for its parked height, which makes 4 when
        // both are off.
        return int(spa->cucumberOnFaceLeft->getScaleX() == 0.f) + int(spa->cucumberOnFaceRight->getScaleX() == 0.f) +
               int(spa->cucumberOnFaceLeft->getPositionY() == -100.f) +
               int(spa->cucumberOnFaceRight->getPositionY() == -100.f);
    }

    // Number of bursts already seen at the trigger. It lives in the fixture because the arrange
    // and done functions are plain pointers and cannot capture anything; arrange writes it and
    // done reads it. Each test gets a new fixture, so it starts at 0.
    std::size_t baseline = 0;
};

// One delayed step as a table row. The functions are plain pointers, so the lambdas in the table
// must capture nothing and reach the fixture through their parameter.
struct DelayCase {
    const char* name;
    void (*arrange)(SpaTiming&);  // ends on the tick of the trigger
    double delay;
    int (*done)(SpaTiming&);  // how many of the step's effects are seen
    // The count done must return once the delay is over. Rows with a plain yes-or-no check leave
    // it at 1.
    int effects = 1;
};

class SpaDelay : public SpaTiming, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SpaDelay, HappensOnTimeAndNotBefore) {
    const DelayCase& c = GetParam();
    c.arrange(*this);
    // A failed ASSERT inside arrange, or in a helper it calls, leaves only that function. Without
    // this check the test would go on to time a step that was never triggered.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(spa, nullptr);
    const double t0 = h.time();
    // At 60 frames a second a tick lasts about 0.0167 s, so the two checks lie a little over one
    // tick either side of the delay: 1.18 s and 1.217 s for a delay of 1.2 s. A delay of 0.01 s
    // would give a negative time; it is clamped to 0, and the first check then falls on the
    // trigger's own tick.
    advanceTo(t0 + std::max(0.0, c.delay - 0.02));
    EXPECT_EQ(c.done(*this), 0) << "early, at " << h.time() - t0 << " s";
    advanceTo(t0 + c.delay + 0.017);
    EXPECT_EQ(c.done(*this), c.effects) << "late, at " << h.time() - t0 << " s";
}

const DelayCase kDelays[] = {
    {"Greeting",
     [](SpaTiming& t) { t.open(4, false); }, 0.3,
     [](SpaTiming& t) -> int { return effectsPlayed("hey need to visit the spa today.mp3") == 1; }},
    {"MaskPrompt",
     [](SpaTiming& t) {
         t.open();
         t.grab(t.spa->dirtyMaskJar);
     },
     0.1,
     [](SpaTiming&) -> int {
         // Either line may be spoken, but exactly one: the sum is 2 if both play and 0 if neither
         // does.
         return effectsPlayed("time to apply the mask .mp3") + effectsPlayed("apply the face mask .mp3") == 1;
     }},
    {"ShowerPleaseAfterTheMask",
     [](SpaTiming& t) {
         t.open();
         // Starts ten short of the 255 awaited below, so only the end of the mask step has to be
         // played.
         brush_1 = 245;
         t.grab(t.spa->dirtyMaskJar);
         ASSERT_TRUE(t.moveUntil(t.dirtTipOnFace(), [] { return brush_1 == 255; }));
     },
     1.0, [](SpaTiming& t) -> int { return effectsPlayed("shower please.mp3") == 1; }},
    {"RefreshingVoice",
     [](SpaTiming& t) {
         t.open();
         t.grab(t.spa->showerP1);
         ASSERT_TRUE(t.moveUntil(t.showerOnFace(), [&t] { return t.spa->refreshVoiceScheduled; }));
     },
     3.0, [](SpaTiming& t) -> int { return effectsPlayed("aha it refreshing .mp3") == 1; }},
    {"WipeTowelVoice",
     [](SpaTiming& t) {
         t.open();
         t.grab(t.spa->showerP1);
         t.moveTo(t.showerOnFace());
         // The drops must be showing before the finger lifts. The lift comes last, so the second
         // is counted from there.
         ASSERT_TRUE(t.wiggleUntil([&t] { return t.spa->drops[0]->getScaleX() > 0.5f; }));
         t.lift();
     },
     1.0, [](SpaTiming& t) -> int { return effectsPlayed("wipe the face with the towel .mp3") == 1; }},
    {"WipeTowelVoiceP2",
     [](SpaTiming& t) {
         t.open();
         t.showPage(2);
         t.grab(t.spa->showerP2);
         t.moveTo(t.showerOnFace());
         ASSERT_TRUE(t.wiggleUntil([&t] { return t.spa->drops[0]->getScaleX() > 0.5f; }));
         t.lift();
     },
     1.0, [](SpaTiming& t) -> int { return effectsPlayed("wipe the face with the towel .mp3") == 1; }},
    {"WashRearms",
     [](SpaTiming& t) {
         t.open();
         t.grab(t.spa->showerP1);
         t.moveTo({300, 600});
         // Shows that the wash is armed before the shower reaches the face. Otherwise the wait for
         // it to disarm could be met at once, without any wash.
         ASSERT_TRUE(t.spa->maskWashArmed);
         ASSERT_TRUE(t.moveUntil(t.showerOnFace(), [&t] { return !t.spa->maskWashArmed; }));
     },
     0.01, [](SpaTiming& t) -> int { return t.spa->maskWashArmed; }},
    {"SteamDrops", [](SpaTiming& t) {
         t.open();
         t.steamTo60();
     },
     1.2, [](SpaTiming& t) -> int { return t.spa->drops[0]->getScaleX() > 0; }},
    {"SteamComplete", [](SpaTiming& t) {
         t.open();
         t.steamTo60();
     },
     2.0,
     [](SpaTiming& t) -> int { return int(t.spa->towelP4->getOpacity() == 255) + int(t.spa->steamer->getScaleX() == 1.f); },
     2},
    {"SteamWipeVoice", [](SpaTiming& t) {
         t.open();
         t.steamTo60();
     },
     2.0, [](SpaTiming& t) -> int { return effectsPlayed("wipe the face please .mp3") == 1; }},
    {"SteamSparkle", [](SpaTiming& t) {
         // The sparkle follows the end of the steam step by 0.6 s, and that end comes 2.0 s after
         // the 60th move, hence 2.6 s.
         t.open();
         t.steamTo60();
     },
     2.6, [](SpaTiming& t) -> int { return t.widgetBursts("eventPartical1.plist") == 1; }},
    {"RubLatchReleased",
     [](SpaTiming& t) {
         t.open();
         t.showPage(3);
         t.grab(t.spa->darkCircleRemover);
         t.moveTo({300, 300});
         ASSERT_TRUE(t.moveUntil(t.removerTipOn(t.spa->hintMarkers[7]->getPosition()),
                                 [&t] { return t.spa->darkCircleLeft->getTag() == 1; }));
     },
     0.01, [](SpaTiming& t) -> int { return t.spa->darkCircleLeft->getTag() == 0; }},
    {"TweezerReady",
     [](SpaTiming& t) {
         t.open();
         t.showPage(3);
         t.grab(t.spa->tweezer);
         t.moveTo({300, 300});
         ASSERT_TRUE(t.moveUntil(t.tweezerTipOn(t.points().pluckLeft[0]), [&t] { return t.spa->hairsPlucked > 0; }));
         t.spa->touchReady = false;  // a pluck leaves it raised; lowered here to see it come back
     },
     1.0, [](SpaTiming& t) -> int { return t.spa->touchReady; }},
    {"EyebrowsDone",
     [](SpaTiming& t) {
         t.open();
         t.pluckAll();
     },
     0.4, [](SpaTiming& t) -> int { return effectsPlayed("aww that's nice .mp3") == 1; }},
    {"PageThreeBurst",
     [](SpaTiming& t) {
         t.open();
         t.showPage(3);
         // With the circles and hairs finished first, the last pimple is what completes the page.
         t.darkCirclesOff();
         t.hairsOff();
         t.grab(t.spa->pimpleRemover);
         t.moveTo({300, 300});
         auto all = [&t] { return t.spa->pimplesRemoved >= 7; };
         for (std::size_t i = 0; i < 7 && !all(); ++i)
             t.moveUntil(t.removerTipOn(t.spa->hintMarkers[i]->getPosition()), all, 3);
         // pageDone counts from 0, so index 2 is page three.
         ASSERT_EQ(t.spa->pageDone[2], 1);
         // The brows leave bursts from the same plist, so the page's own burst is recognised as
         // one more than this count.
         t.baseline = t.widgetBursts("eventPartical1.plist");
     },
     1.0, [](SpaTiming& t) -> int { return t.widgetBursts("eventPartical1.plist") == t.baseline + 1; }},
    {"SecondSliceBurst",
     [](SpaTiming& t) {
         t.open();
         t.showPage(5);
         t.grab(t.spa->cucumberLeft);
         t.moveTo({261, 566});
         t.lift();
         t.grab(t.spa->cucumberRight);
         // The first slice may be placed at leisure, but this move must stop on the tick the
         // second one lands, because the burst is due only 0.1 s later.
         ASSERT_TRUE(t.moveUntil({499, 573}, [&t] { return t.spa->cucumbersPlaced == 2; }));
         t.baseline = t.widgetBursts("eventPartical1.plist");
     },
     0.1, [](SpaTiming& t) -> int { return t.widgetBursts("eventPartical1.plist") == t.baseline + 1; }},
    {"CucumberWashBurst",
     [](SpaTiming& t) {
         t.open();
         t.showerWashesBothSlices();
         t.baseline = t.widgetBursts("eventPartical1.plist");
     },
     0.7, [](SpaTiming& t) -> int { return t.widgetBursts("eventPartical1.plist") == t.baseline + 1; }},
    {"CucumbersBackAfterTheWash",
     [](SpaTiming& t) {
         t.open();
         t.showerWashesBothSlices();
     },
     1.2,
     [](SpaTiming& t) -> int {
         // The left slice was parked at height -100 by 0.6 s; here it must be back at its resting
         // point, together with the cleared wash flag and the open eyes.
         return int(!t.spa->cucumberWashStarted) + int(t.spa->cucumberOnFaceLeft->getPosition() == Vec2(100, 180)) +
                int(t.eyesOpen());
     },
     3},
    {"PlateSlicesBackAfterTheWash",
     [](SpaTiming& t) {
         t.open();
         t.showerWashesBothSlices();
         // Proves the plate slice is away at the trigger, so its full width later is a real
         // return.
         ASSERT_EQ(t.spa->cucumberLeft->getScaleX(), 0.f);
     },
     0.6, [](SpaTiming& t) { return t.plateSlicesBack(); }, 2},
    {"FaceSlicesOffAfterTheWash",
     [](SpaTiming& t) {
         t.open();
         t.showerWashesBothSlices();
     },
     0.6, [](SpaTiming& t) { return t.faceSlicesOff(); }, 4},
    {"PlateSlicesBackAfterTheTowel",
     [](SpaTiming& t) {
         t.open();
         t.towelTakesTheSlices();
     },
     1.0, [](SpaTiming& t) { return t.plateSlicesBack(); }, 2},
    {"FaceSlicesOffAfterTheTowel",
     [](SpaTiming& t) {
         t.open();
         t.towelTakesTheSlices();
     },
     1.0, [](SpaTiming& t) { return t.faceSlicesOff(); }, 4},
    {"CucumberBackFromThePageFourTowel",
     [](SpaTiming& t) {
         t.open();
         t.showPage(4);
         // Sets by hand the opaque towel that the steam step would leave, and closes the eyes so
         // that their opening can be observed.
         t.spa->towelP4->setOpacity(255);
         t.spa->eyesClosed->setVisible(true);
         t.spa->eyesOpenLashes->setVisible(false);
         t.grab(t.spa->towelP4);
         ASSERT_TRUE(t.moveUntil({530, 110}, [&t] { return t.spa->isScheduled(&spa_view::cucumber_back); }));
     },
     0.3, [](SpaTiming& t) -> int { return t.eyesOpen(); }},
    {"SlicesAboveTheTowelAgain",
     [](SpaTiming& t) {
         t.open();
         t.towelTakesTheSlices();
         // The slices must first have dropped to 99, or finding them at 1000 later would prove
         // nothing.
         ASSERT_EQ(t.spa->cucumberOnFaceLeft->getLocalZOrder(), 99);
     },
     0.26,
     [](SpaTiming& t) -> int {
         return int(t.spa->cucumberOnFaceLeft->getLocalZOrder() == 1000) +
                int(t.spa->cucumberOnFaceRight->getLocalZOrder() == 1000);
     },
     2},
    {"PageFiveBurst",
     [](SpaTiming& t) {
         t.open();
         t.slicesAndDrops();
         ASSERT_FALSE(t.spa->cucumberSparkleShown);
         t.grab(t.spa->towelP5);
         t.towelUntilTheStepEnds();
         ASSERT_EQ(t.spa->pageDone[4], 1);
         t.baseline = t.widgetBursts("eventPartical1.plist");
     },
     1.0, [](SpaTiming& t) -> int { return t.widgetBursts("eventPartical1.plist") == t.baseline + 1; }},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, SpaDelay, ::testing::ValuesIn(kDelays),
                         [](const ::testing::TestParamInfo<DelayCase>& i) { return std::string(i.param.name); });

// The drops' cycle, drop by drop: wait w(k) (none for drops 13 to 19), jump to the start
// point, fade in over 0.5 s, slide 9 units straight down over 1.0 s, fade out over f(k), again.
TEST_F(SpaTiming, EachDropRunsItsOwnCycle) {
    struct Cycle {
        double wait, fadeOut;
    };
    const Cycle cycle[19] = {{0.2, 0.4},  {0.4, 0.4},  {0.1, 0.4},  {0.4, 0.4}, {0.5, 0.4}, {0.15, 0.5}, {0.3, 0.5},
                             {0.25, 0.5}, {0.1, 0.5},  {0.2, 0.5},  {0.45, 0.5}, {0.35, 0.5}, {0, 0.5},   {0, 0.5},
                             {0, 0.5},    {0, 0.5},    {0, 0.5},    {0, 0.5},   {0, 0.5}};
    ASSERT_NE(open(), nullptr);
    grab(spa->showerP1);
    moveTo(showerOnFace());
    ASSERT_TRUE(wiggleUntil([this] { return spa->drops[0]->getScaleX() > 0; }));
    lift();
    // Frame by frame from the tick the drops started: each drop's height and opacity.
    const int frames = 6 * 60;
    // One entry more than the number of frames, because frame 0 is the starting tick, recorded
    // before any step. The latest sample taken below is at 3.15 s, frame 189, well inside the six
    // seconds.
    std::vector<std::array<float, 19>> x(frames + 1), y(frames + 1), opacity(frames + 1);
    for (int f = 0; f <= frames; ++f) {
        if (f > 0) step();
        for (std::size_t k = 0; k < 19; ++k) {
            x[f][k] = spa->drops[k]->getPositionX();
            y[f][k] = spa->drops[k]->getPositionY();
            opacity[f][k] = spa->drops[k]->getOpacity();
        }
    }
    // Rounds to the nearest frame, so that a product such as 38.999 gives 39 and is not cut to 38.
    auto at = [](double seconds) { return int(std::lround(seconds * 60)); };
    for (std::size_t k = 0; k < 19; ++k) {
        SCOPED_TRACE(k + 1);
        // dropStart is numbered from 1, while the drops and the cycle table are numbered from 0.
        const double w = cycle[k].wait, fo = cycle[k].fadeOut, start = spa->dropStart[k + 1].y;
        // For the first drop 0.2 + 0.5 + 1.0 + 0.4 = 2.1 s; for the thirteenth, which has no wait,
        // 2.0 s.
        const double period = w + 0.5 + 1.0 + fo;
        EXPECT_NEAR(y[at(w + 0.5 - 0.05)][k], start, 1e-3) << "still before the slide";
        // The slide starts at w + 0.5, so half a second later 4.5 of the 9 units are done. One
        // frame covers 0.15 units, which the tolerance of 0.2 allows for.
        EXPECT_NEAR(y[at(w + 1.0)][k], start - 4.5, 0.2) << "half-way down";
        EXPECT_NEAR(y[at(w + 1.5)][k], start - 9, 1e-3);
        EXPECT_NEAR(x[at(w + 1.5)][k], spa_points::dropStart(1, int(k) + 1).x, 1e-3) << "straight down";
        // One frame changes the opacity by 8.5 in a 0.5 s fade and by about 10.6 in a 0.4 s fade,
        // so 12 allows the sample to be one frame off.
        EXPECT_NEAR(opacity[at(w + 1.5 + fo / 2)][k], 127.5, 12) << "half faded out";
        // Without a wait the next fade-in follows the fade-out directly, and there is no dark
        // interval to sample.
        if (w > 0) {
            EXPECT_LE(opacity[at(period + w / 2)][k], 1.f) << "out while the next cycle waits";
        }
        // The jump back comes after the second wait, so the height is read 0.05 s into the new
        // fade-in, before the next slide.
        EXPECT_NEAR(y[at(period + w + 0.05)][k], start, 1e-3) << "back at the start";
        EXPECT_NEAR(opacity[at(period + w + 0.25)][k], 127.5, 12) << "half faded in";
    }
}

}  // namespace
