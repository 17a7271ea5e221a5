// The salon's clockwork, frame by frame at 60 frames a second: the face tick
// every 3 s, its moods of 1 s and its three-frame blink, the idle hint's run
// every 6 s, and how long the colour puffs and falling pieces last.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Particle.h"
#include "salon_fixture.h"

namespace {

constexpr int kFps = 60;

// The pattern is used as the snprintf format, so it must hold one %d and no other conversion. For
// girl 3, "%dLips_Normal.png" gives "3Lips_Normal.png"; a name beyond 95 characters would be cut.
std::string named(const char* pattern, int girl) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, girl);
    return buf;
}

// Compares each axis on its own, so the tolerance is a square around the point rather than a
// circle.
bool near(ve::Vec2 a, ve::Vec2 b, float tol) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

}  // namespace

class SalonClock : public SalonFixture {
protected:
    HairSalon* openAt(int girl) {
        open(girl);
        base = h.ticks();
        return salon;
    }
    // Frames since the tick that brought the screen up.
    int frame() const { return int(h.ticks() - base); }
    void toFrame(int f) {
        ASSERT_GE(f, frame());
        step(f - frame());
    }
    uint64_t base = 0;
};

TEST_F(SalonClock, FaceTicksEveryThreeSecondsWithAOneSecondMoodOrAThreeFrameBlink) {
    const int girl = 3;
    struct TickCase {
        uint32_t r;         // the tick's random draw
        const char* mood;   // null: a blink
    };
    // Draws 0, 1 and 2 give the moods and the others listed blink. Draw 10 acts like 0 and 13 like
    // 3, as a remainder by ten would give, while the blink at 5 rules out a remainder by five.
    const TickCase ticks[] = {{5, nullptr}, {0, "Happy"}, {1, "Angry"}, {2, "Sad"},
                              {9, nullptr}, {10, "Happy"}, {13, nullptr}, {3, nullptr}};
    // Frames after the tick, the eyelid image then shown (2 open, 1 shut) and whether the blink still runs.
    struct BlinkMoment {
        int frames;
        int image;
        bool running;
    };
    // Each image lasts 9 frames, or 0.15 s: open for frames 0 to 8, shut for 9 to 17, open for 18
    // to 26. The moments sit on both sides of each change, and at 27 the action is gone with the
    // open image left in place.
    const BlinkMoment blink[] = {{8, 2, true},  {9, 1, true},  {17, 1, true},
                                 {18, 2, true}, {26, 2, true}, {27, 2, false}};
    const std::string eyebrowNormal = named("%dEyebrow_Normal.png", girl);
    const std::string lipsNormal = named("%dLips_Normal.png", girl);
    const std::string open_ = named("%dCharacter_EyeAnimation2.png", girl);
    const std::string shut = named("%dCharacter_EyeAnimation1.png", girl);

    ASSERT_NE(openAt(girl), nullptr);
    int n = 0;
    for (const TickCase& c : ticks) {
        ++n;
        SCOPED_TRACE(testing::Message() << "tick " << n << ", draw " << c.r);
        // Tick 1 falls on frame 180 and tick 2 on 360. Looking one frame earlier shows that
        // nothing starts early and that the face has recovered from the case before.
        const int tick = 3 * kFps * n;
        toFrame(tick - 1);
        EXPECT_EQ(salon->eyebrowSprite->textureName(), eyebrowNormal);
        EXPECT_EQ(salon->lipsSprite->textureName(), lipsNormal);
        EXPECT_EQ(salon->eyelidSprite->textureName(), open_);
        ASSERT_EQ(h.actionCount(salon->eyelidSprite), 0u) << "no blink before the tick";
        // The draw has to be queued before the next step, because the tick takes it during that
        // frame.
        h.queueArc4(c.r);
        toFrame(tick);
        if (c.mood) {
            // The mood is joined into the pattern first and the girl's number filled in after:
            // "Happy" makes "%dEyebrow_Happy.png", then "3Eyebrow_Happy.png".
            const std::string eyebrow = named((std::string("%dEyebrow_") + c.mood + ".png").c_str(), girl);
            const std::string lips = named((std::string("%dLips_") + c.mood + ".png").c_str(), girl);
            EXPECT_EQ(salon->eyebrowSprite->textureName(), eyebrow);
            EXPECT_EQ(salon->lipsSprite->textureName(), lips);
            EXPECT_EQ(h.actionCount(salon->eyelidSprite), 0u) << "a mood does not blink";
            // The mood still shows 59 frames after the tick and is gone at 60, which pins its
            // length to one second.
            toFrame(tick + kFps - 1);
            EXPECT_EQ(salon->eyebrowSprite->textureName(), eyebrow);
            EXPECT_EQ(salon->lipsSprite->textureName(), lips);
            toFrame(tick + kFps);
            EXPECT_EQ(salon->eyebrowSprite->textureName(), eyebrowNormal);
            EXPECT_EQ(salon->lipsSprite->textureName(), lipsNormal);
        } else {
            EXPECT_EQ(h.actionCount(salon->eyelidSprite), 1u) << "the tick starts a blink";
            for (const BlinkMoment& m : blink) {
                SCOPED_TRACE(testing::Message() << m.frames << " frames into the blink");
                toFrame(tick + m.frames);
                EXPECT_EQ(salon->eyelidSprite->textureName(), m.image == 1 ? shut : open_);
                EXPECT_EQ(h.actionCount(salon->eyelidSprite), m.running ? 1u : 0u);
                EXPECT_EQ(salon->eyebrowSprite->textureName(), eyebrowNormal) << "a blink shows no mood";
            }
        }
    }
}

TEST_F(SalonClock, HintRunsItsPathFromTheFirstFrameAndAgainEverySixSeconds) {
    const ve::Vec2 start(152, 499), end(639, 672);
    const ve::Vec2 firstBurst(152, 549), secondBurst(639, 722);
    ASSERT_NE(openAt(1), nullptr);
    // Where the hand stands while it slides: 1.0 s at constant speed from 0.801 s.
    auto sliding = [&](int frame) {
        float f = float((double(frame) / kFps - 0.801) / 1.0);
        return ve::Vec2(start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f);
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run + 1);
        const int t0 = run * 6 * kFps;
        if (run > 0) {
            toFrame(t0);
            EXPECT_FALSE(salon->hintHand->isVisible()) << "the earlier run has ended";
            EXPECT_TRUE(near(salon->hintHand->getPosition(), end, 1e-3f)) << "no run before 6 s";
        }
        toFrame(t0 + 1);
        EXPECT_TRUE(near(salon->hintHand->getPosition(), start, 1e-3f));
        // Three blinks in 0.8 s, ending shown.
        int shows = 0;
        bool was = salon->hintHand->isVisible();
        for (int f = t0 + 2; f <= t0 + 48; ++f) {
            toFrame(f);
            bool is = salon->hintHand->isVisible();
            if (is && !was) ++shows;
            was = is;
            EXPECT_TRUE(near(salon->hintHand->getPosition(), start, 1e-3f)) << f;
        }
        EXPECT_EQ(shows, 3);
        EXPECT_TRUE(salon->hintHand->isVisible());
        EXPECT_EQ(burstsAt(firstBurst), 0u) << "no burst before 0.801 s";
        toFrame(t0 + 49);
        EXPECT_EQ(burstsAt(firstBurst), 1u) << "the first tap";
        // Each burst shares the hand's depth and, added later, draws over it.
        for (ve::Node* burst : tapBursts()) {
            EXPECT_EQ(burst->getLocalZOrder(), 6011);
            EXPECT_GT(burst->getArrival(), salon->hintHand->getArrival());
            EXPECT_EQ(burst->getScaleX(), 1.f);
            EXPECT_EQ(burst->getScaleY(), 1.f);
        }
        for (int f : {66, 96, 108}) {
            toFrame(t0 + f);
            EXPECT_TRUE(salon->hintHand->isVisible()) << f;
            EXPECT_TRUE(near(salon->hintHand->getPosition(), sliding(f), 0.05f)) << f;
            EXPECT_EQ(burstsAt(secondBurst), 0u) << f;
        }
        toFrame(t0 + 109);
        EXPECT_EQ(burstsAt(secondBurst), 1u) << "the second tap";
        EXPECT_FALSE(salon->hintHand->isVisible());
        EXPECT_TRUE(near(salon->hintHand->getPosition(), end, 1e-3f));
        toFrame(t0 + 6 * kFps - 1);
        EXPECT_FALSE(salon->hintHand->isVisible());
    }
}

TEST_F(SalonClock, HintStoppedMidRunByAToolMoveOrATap) {
    struct StopCase {
        bool tap;            // a tap on the towel, else a counted shampoo move
        bool runsAtSixSeconds;
    };
    for (StopCase c : {StopCase{false, false}, StopCase{true, true}}) {
        SCOPED_TRACE(c.tap ? "tap" : "tool move");
        ASSERT_NE(openAt(1), nullptr);
        toFrame(20);  // blinking at the start point
        if (c.tap) {
            tapTool(2);
        } else {
            began({300, 650});
            moved({320, 650});
        }
        EXPECT_FALSE(salon->hintHand->isVisible());
        EXPECT_NEAR(salon->hintHand->getPositionX(), salon_layout::kHintParking.x, 4);
        EXPECT_NEAR(salon->hintHand->getPositionY(), salon_layout::kHintParking.y, 4);
        if (!c.tap) ended({320, 650});
        // The rest of the run already under way plays nothing: the hand stays parked and
        // hidden, and no tap burst follows anywhere.
        for (int f = frame(); f <= 6 * kFps; ++f) {
            toFrame(f);
            ASSERT_FALSE(salon->hintHand->isVisible()) << f;
            ASSERT_NEAR(salon->hintHand->getPositionX(), salon_layout::kHintParking.x, 4) << f;
            ASSERT_NEAR(salon->hintHand->getPositionY(), salon_layout::kHintParking.y, 4) << f;
            ASSERT_EQ(bursts(), 0u) << f;
        }
        EXPECT_EQ(salon->hintEnabled, c.tap);
        // The 6 s rhythm counts from the screen's start, not from the stop.
        toFrame(6 * kFps + 1);
        EXPECT_EQ(near(salon->hintHand->getPosition(), {152, 499}, 1e-3f), c.runsAtSixSeconds);
        toFrame(6 * kFps + 49);
        EXPECT_EQ(burstsAt({152, 549}), c.runsAtSixSeconds ? 1u : 0u);
    }
}

TEST_F(SalonClock, PuffsAndFallingPiecesLastTheirTime) {
    struct TransientCase {
        int tool;
        const char* image;
        int frames;  // its life
    };
    // The spray's puff 0.15 s; a cut's falling piece 0.5 s.
    for (TransientCase c : {TransientCase{0, "HairParticleImage.png", 9}, TransientCase{7, "Straight_Hair_1.png", 30}}) {
        SCOPED_TRACE(c.tool);
        ASSERT_NE(open(1), nullptr);
        selectTool(c.tool);
        ve::Sprite* t = salon->FrontHair[20];
        isolate({t});
        place(t, {300, 700}, 150);
        ve::Vec2 at = on(t, 0.5f, 0.6f);
        // Strands can wear the same image as a falling piece, so the count is compared with the
        // one before the touch instead of with zero. With the other strands parked far away, the
        // single strand adds exactly one.
        std::size_t before = h.findAllByTexture(c.image, salon).size();
        h.queueArc4(1);  // an odd draw: the cut drops its piece
        began({at.x, at.y + 40});
        moved(at);  // the move's own frame
        ASSERT_EQ(h.findAllByTexture(c.image, salon).size(), before + 1);
        step(c.frames - 1);
        EXPECT_EQ(h.findAllByTexture(c.image, salon).size(), before + 1) << "still there a frame before its end";
        step();
        EXPECT_EQ(h.findAllByTexture(c.image, salon).size(), before) << "gone at its end";
        ended(at);
    }
}
