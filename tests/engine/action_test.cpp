/*
 * Checks when actions start, advance, end and write to their nodes, counted in ticks of 1/60 s.
 * The fixture runs a scene in a harness; a test adds nodes, starts actions, steps the harness and
 * compares node properties with values worked out from the tick count. An action is first advanced
 * at the tick after its start, so one of d seconds ends on tick d * 60, rounded up. AnimateTest
 * extends the fixture with a sprite and three frames whose sizes differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "Watched.h"

namespace ve {
namespace {

constexpr double kDt = 1.0 / 60;

// The first tick at which `seconds` of whole ticks have passed (clock tolerance).
int tickOf(double seconds) { return int(std::ceil((seconds - 1e-6) / kDt)); }

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        h_.run(scene_);
    }
    Node* addNode() {
        Node* n = Node::create();
        scene_->addChild(n);
        return n;
    }
    uint64_t tick() const { return h_.ticks(); }
    // Steps `before` ticks, after which the node still runs its one action, then the tick that should end it.
    void stepOntoTheLastTick(Node* n, int before) {
        h_.step(before);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        h_.step();
    }
    // A delay of d, then the tick it ends on (counted from now) added to `at`.
    Sequence* delayThenMark(double d, std::vector<uint64_t>& at) {
        // Taken while the sequence is built, so the marks count from here and the action has to be
        // started before the next tick. The callback refers to the fixture and to at, which must
        // both outlive it.
        const uint64_t t0 = tick();
        return Sequence::create(DelayTime::create(d), CallFunc::create([this, &at, t0] { at.push_back(tick() - t0); }));
    }
    // Run k + 1 of a repeated delayThenMark ended on the first tick after (k + 1) d.
    static void expectRunsOnTime(const std::vector<uint64_t>& at, double d) {
        // Multiplying by the run number keeps rounding from adding up: for d = 1/7 the runs end on
        // ticks 9, 18 and 26, where rounding each run up would give 9, 18 and 27. An empty list
        // passes, so callers check the size first.
        for (std::size_t k = 0; k < at.size(); ++k)
            ASSERT_EQ(at[k], uint64_t(tickOf(double(k + 1) * d))) << "run " << k + 1;
    }

    Harness h_;
    Scene* scene_ = nullptr;
};

// --- time zero ---

TEST_F(ActionTest, FirstAdvanceComesAtTheNextTickWithAFullDt) {
    Node* a = addNode();
    a->runAction(MoveTo::create(1.0, Vec2(60, 0)));
    EXPECT_EQ(a->getPositionX(), 0);  // started, not advanced
    h_.step();
    EXPECT_FLOAT_EQ(a->getPositionX(), 1);

    // Started from inside a tick (an action callback): advanced from the tick after.
    Node* b = addNode();
    uint64_t started = 0;
    a->runAction(CallFunc::create([&] {
        b->runAction(MoveTo::create(1.0, Vec2(60, 0)));
        started = tick();
    }));
    h_.step();
    ASSERT_EQ(started, tick());
    EXPECT_EQ(b->getPositionX(), 0);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    h_.step();
    EXPECT_FLOAT_EQ(b->getPositionX(), 1);
}

TEST_F(ActionTest, ActionOnANodeNotRunningWaitsAndKeepsItsCapturedStart) {
    Node* n = Node::create();
    // The test's own reference keeps n alive while it has no parent; it is given back once the
    // scene has taken the node.
    n->retain();
    n->setPosition(5, 5);
    n->runAction(MoveTo::create(0.5, Vec2(35, 5)));
    n->setPosition(100, 100);  // does not last: the move took its start already
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    h_.step(10);
    EXPECT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    scene_->addChild(n);
    n->release();
    const uint64_t entered = tick();
    h_.step();
    EXPECT_FLOAT_EQ(n->getPositionX(), 6);
    EXPECT_FLOAT_EQ(n->getPositionY(), 5);
    // One tick above, 28 here and the last one make the 30 ticks of 0.5 s, so the ten ticks
    // outside the scene did not count.
    stepOntoTheLastTick(n, 28);
    EXPECT_EQ(tick(), entered + 30);
    EXPECT_EQ(n->getPositionX(), 35);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedNodeKeepsItsActionsWaiting) {
    Node* n = addNode();
    n->pause();
    n->runAction(MoveTo::create(1.0, Vec2(60, 0)));
    h_.step(5);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->resume();
    // One tick of movement, not six: the time spent paused is not made up.
    h_.step();
    EXPECT_FLOAT_EQ(n->getPositionX(), 1);
}

// Delays land on the tick their seconds name, float durations included.
TEST_F(ActionTest, DelayEndsOnItsTickAndCountsAsRunning) {
    // 0.3f is a little over 0.3, and times 60 a little over 18, so without a tolerance it would
    // end on tick 19. 0 and 0.01 both take one tick, as nothing is advanced before the next one.
    struct Case {
        double seconds;
        int ticks;
    } cases[] = {{0.2, 12}, {0.3f, 18}, {1.5, 90}, {0, 1}, {0.01, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Node* n = addNode();
        int calledAt = -1;
        const uint64_t t0 = tick();
        n->runAction(Sequence::create(DelayTime::create(c.seconds), CallFunc::create([&] { calledAt = int(tick() - t0); })));
        for (int i = 1; i < c.ticks; ++i) {
            h_.step();
            ASSERT_EQ(n->getNumberOfRunningActions(), 1u) << "tick " << i;
        }
        h_.step();
        EXPECT_EQ(calledAt, c.ticks);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// --- ends and eases ---

TEST_F(ActionTest, IntervalActionsEndExactlyOnTheirTargetUnderEveryEase) {
    enum Ease { None, BackOut, BackInOut };
    for (Ease e : {None, BackOut, BackInOut}) {
        SCOPED_TRACE(int(e));
        Node* n = addNode();
        n->setPosition(0.1f, -3.3f);
        FiniteTimeAction* move = MoveTo::create(0.3f, Vec2(767.3f, 1024.7f));
        FiniteTimeAction* a = e == BackOut ? EaseBackOut::create(move) : e == BackInOut ? EaseBackInOut::create(move) : move;
        n->runAction(a);
        float lowest = 0, highest = 0;
        // 0.3 s is 18 ticks: 17 here and the last one below. The float comparisons there are
        // exact, so the end must write the target itself; start plus distance could round to a
        // neighbour.
        for (int i = 0; i < 17; ++i) {
            h_.step();
            lowest = std::min(lowest, n->getPositionX());
            highest = std::max(highest, n->getPositionX());
        }
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        h_.step();
        EXPECT_EQ(n->getPositionX(), 767.3f);
        EXPECT_EQ(n->getPositionY(), 1024.7f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        // Unclamped: the back eases overshoot on the way.
        if (e == BackOut) {
            // At tick 9, half way, the ease gives about 1.0877, which puts x near 834.6.
            EXPECT_GT(highest, 767.3f);
        }
        if (e == BackInOut) {
            EXPECT_LT(lowest, 0.1f);
            EXPECT_GT(highest, 767.3f);
        }
    }
}

TEST(EaseFormula, BackEasesMatchTheirFormulasAndHitBothEndsExactly) {
    // No node holds these eases, so the RefPtrs must. The inner delay plays no part, since just
    // ease() is called.
    RefPtr<EaseBackOut> out(EaseBackOut::create(DelayTime::create(1)));
    RefPtr<EaseBackInOut> inOut(EaseBackInOut::create(DelayTime::create(1)));
    struct Case {
        const ActionEase* ease;
        double t, f;
    } cases[] = {
        {out.get(), 0, 0},           {out.get(), 1, 1},
        {out.get(), 0.5, 1.0876975}, {inOut.get(), 0, 0},
        {inOut.get(), 1, 1},         {inOut.get(), 0.25, -0.09968184375},
        {inOut.get(), 0.5, 0.5},     {inOut.get(), 0.75, 1.09968184375},
    };
    for (const Case& c : cases) {
        // An end that is off by a rounding error would leave an action beside its target, so 0 and
        // 1 are compared exactly. BackInOut is symmetric about the middle: -0.0997 at 0.25 and
        // 1.0997 at 0.75 add up to 1.
        if (c.t == 0 || c.t == 1) {
            EXPECT_EQ(c.ease->ease(c.t), c.f) << c.t;
        } else {
            EXPECT_NEAR(c.ease->ease(c.t), c.f, 1e-12) << c.t;
        }
    }
}

TEST_F(ActionTest, AbsoluteActionsEndOnTheirTargets) {
    Node* n = addNode();
    n->setRotation(30);
    n->setScale(0);
    n->setOpacity(40);
    n->setColor(Color3B(10, 20, 30));
    n->runAction(RotateTo::create(1.0, 720));
    n->runAction(ScaleTo::create(1.0, 1.5f, 0.5f));
    n->runAction(FadeIn::create(1.0));
    n->runAction(TintTo::create(1.0, 200, 100, 0));
    n->runAction(JumpBy::create(1.0, Vec2(100, 0), 50, 2));
    // A quarter of the way, scale x is 0.25 * 1.5 = 0.375 and the rotation 30 + 172.5 = 202.5. Two
    // jumps in 60 ticks take 30 each, so the first peaks at tick 15.
    h_.step(15);  // t = 0.25: the top of the first hop
    EXPECT_FLOAT_EQ(n->getRotation(), 30 + (720 - 30) * 0.25f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.375f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 25);
    EXPECT_FLOAT_EQ(n->getPositionY(), 50);
    h_.step(15);  // t = 0.5: between the hops, on the ground
    EXPECT_FLOAT_EQ(n->getRotation(), 375);
    EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
    h_.step(30);
    EXPECT_EQ(n->getRotation(), 720);  // no wrapping: two full turns
    EXPECT_EQ(n->getScaleX(), 1.5f);
    EXPECT_EQ(n->getScaleY(), 0.5f);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_TRUE(n->getColor() == Color3B(200, 100, 0));
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // FadeOut and the relative kinds start from the values at their start.
    n->setOpacity(100);
    n->runAction(FadeOut::create(0.5));
    n->runAction(RotateBy::create(0.5, -90));
    n->runAction(ScaleBy::create(0.5, 2));
    // Half of 30 ticks: opacity falls from 100 to 50, rotation from 720 to 675. ScaleBy multiplies
    // the start values, so 1.5 and 0.5 end at 3 and 1.
    h_.step(15);
    EXPECT_EQ(n->getOpacity(), 50);
    EXPECT_FLOAT_EQ(n->getRotation(), 675);
    h_.step(15);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getRotation(), 630);
    EXPECT_EQ(n->getScaleX(), 3.0f);
    EXPECT_EQ(n->getScaleY(), 1.0f);
}

// --- order of writes, stops, tags ---

TEST_F(ActionTest, LaterStartedActionWinsASharedPropertyAndStopsKeepValues) {
    Node* n = addNode();
    n->setPosition(0, 100);
    // Both moves write y each tick, and the one started later writes last. It ends on 136 at tick
    // 30; from then on the first writes alone and reaches its own target, 135, at tick 60.
    n->runAction(MoveTo::create(1.0, Vec2(0, 135)));
    n->runAction(MoveTo::create(0.5, Vec2(0, 136)));
    h_.step(30);
    EXPECT_EQ(n->getPositionY(), 136);
    h_.step(30);
    EXPECT_EQ(n->getPositionY(), 135);

    Action* tagged = MoveTo::create(1.0, Vec2(60, 135));
    tagged->setTag(7);
    n->runAction(tagged);
    n->runAction(RotateTo::create(1.0, 60));
    EXPECT_EQ(n->getActionByTag(7), tagged);
    EXPECT_EQ(n->getActionByTag(8), nullptr);
    h_.step(30);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    h_.step(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);  // left where it was
    EXPECT_FLOAT_EQ(n->getRotation(), 40);
    n->stopAllActions();
    h_.step(10);
    EXPECT_FLOAT_EQ(n->getRotation(), 40);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// --- sequences ---

TEST_F(ActionTest, SequenceCrossedInOneStepGivesEveryMemberItsStartAndEnd) {
    Node* n = addNode();
    n->setVisible(false);
    std::vector<std::string> seen;
    // The members last 0.004 s together, less than one tick of about 0.0167 s, so one step crosses
    // them all. MoveBy must start from the 10 that MoveTo left for the callback to see 15, and
    // Place comes last, so its position stays.
    n->runAction(Sequence::create(
        MoveTo::create(0.001, Vec2(10, 20)), MoveBy::create(0.001, Vec2(5, 0)), Show::create(),
        ScaleTo::create(0, 3), CallFuncN::create([&](Node* t) {
            seen.push_back(std::to_string(int(t->getPositionX())) + "," + std::to_string(int(t->getScale())) +
                           (t->isVisible() ? ",shown" : ",hidden"));
        }),
        MoveBy::create(0.002, Vec2(5, 0)), FadeTo::create(0, 7), Place::create(Vec2(1, 2))));
    h_.step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "15,3,shown");
    EXPECT_EQ(n->getPosition(), Vec2(1, 2));
    EXPECT_EQ(n->getOpacity(), 7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceInstantsApplyAtTheirInstant) {
    Node* n = addNode();
    std::vector<int> at;
    const uint64_t t0 = tick();
    auto mark = [&] { at.push_back(int(tick() - t0)); };
    n->runAction(Sequence::create(CallFunc::create(mark), DelayTime::create(0.5), CallFunc::create(mark),
                                  CallFunc::create(mark), MoveBy::create(0.25, Vec2(10, 0)), CallFunc::create(mark)));
    h_.step(45);
    // Even an instant waits for the next tick, hence 1. The delay ends on tick 30, where both
    // callbacks after it run, and 0.25 s more gives 45.
    EXPECT_EQ(at, (std::vector<int>{1, 30, 30, 45}));
    EXPECT_EQ(n->getPositionX(), 10);
}

TEST_F(ActionTest, SequenceEasedAsAWholeGoesUnclampedToItsEndMembers) {
    Node* n = addNode();
    // The ease drives the whole sequence, and its values below 0 and above 1 go to the first and
    // last member. At tick 15 it gives about -0.0997; the first move covers half the time, so it
    // sees -0.199 and x is near -19.9. At tick 45 the mirror case puts y near 119.9.
    n->runAction(EaseBackInOut::create(
        Sequence::create(MoveTo::create(0.5, Vec2(100, 0)), MoveTo::create(0.5, Vec2(100, 100)))));
    float lowestX = 0, highestY = 0;
    for (int i = 1; i <= 59; ++i) {
        h_.step();
        lowestX = std::min(lowestX, n->getPositionX());
        highestY = std::max(highestY, n->getPositionY());
        if (i == 30) {  // f(0.5) = 0.5: the first move just done
            EXPECT_FLOAT_EQ(n->getPositionX(), 100);
            EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
        }
    }
    EXPECT_LT(lowestX, -1);     // before the first member's start
    EXPECT_GT(highestY, 101);   // past the last member's end
    h_.step();
    EXPECT_EQ(n->getPosition(), Vec2(100, 100));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// --- spawn ---

TEST_F(ActionTest, SpawnStepsMembersInListedOrderAndLastsAsLongAsTheLongest) {
    Node* n = addNode();
    // Both members write the scale each tick. At tick 15 the first writes 1.5 and the second,
    // listed later, writes 2 over it.
    n->runAction(Spawn::create(ScaleTo::create(0.5, 2), ScaleTo::create(0.5, 3)));
    h_.step(15);
    EXPECT_FLOAT_EQ(n->getScale(), 2);  // the second one's write: halfway from 1 to 3
    h_.step(15);
    EXPECT_EQ(n->getScale(), 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // From 3, the long member is at 4 at tick 30 when the short one writes 1 over it. The short
    // one then stops writing, so the long one alone decides the rest and ends on 5.
    n->runAction(Spawn::create(ScaleTo::create(1.0, 5), ScaleTo::create(0.5, 1), DelayTime::create(0)));
    h_.step(30);
    EXPECT_EQ(n->getScale(), 1);  // the short one ended last in this tick
    stepOntoTheLastTick(n, 29);
    EXPECT_EQ(n->getScale(), 5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// --- repeats ---

TEST_F(ActionTest, RepeatForeverKeepsItsPhaseOverManyCycles) {
    // The lengths mix whole and broken tick counts; the longest, 0.7 s, still gives 142 runs in
    // 6000 ticks. 0.3f adds about 1.2e-8 s per run, which passes the tolerance of tickOf at run
    // 84: that one is expected on tick 1513, not 1512.
    for (double d : {double(0.3f), 0.1, 1.0 / 7, 0.25, 0.7}) {
        SCOPED_TRACE(d);
        Node* n = addNode();
        std::vector<uint64_t> at;
        n->runAction(RepeatForever::create(delayThenMark(d, at)));
        h_.step(6000);
        ASSERT_GT(at.size(), 100u);
        expectRunsOnTime(at, d);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        // The endless action refers to at, which goes out of scope with this round of the loop, so
        // it has to leave with its node first.
        n->removeFromParent();
    }
}

TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerTick) {
    Node* n = addNode();
    int calls = 0;
    // An instant uses up no time, so filling a tick with further runs would never end; one run per
    // tick is the rule.
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    h_.step(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, RepeatForeverRestartsFromTheEndOfTheLastCycle) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(RotateBy::create(0.5, 90)));
    // 75 ticks are two and a half cycles: 90 + 90 + 45, each starting where the last one stopped.
    h_.step(75);
    EXPECT_FLOAT_EQ(n->getRotation(), 225);
}

TEST_F(ActionTest, RepeatCarriesLeftoverTimeIntoTheNextRun) {
    Node* n = addNode();
    std::vector<uint64_t> at;
    const double d = 1.0 / 7;
    n->runAction(Repeat::create(delayThenMark(d, at), 10));
    // Ten runs take 85.7 ticks, so the last ends on tick 86. Stepping on to 200 shows that no
    // eleventh run follows.
    h_.step(200);
    ASSERT_EQ(at.size(), 10u);
    expectRunsOnTime(at, d);
    EXPECT_EQ(at.back(), 86u);  // not 10 runs of 9 whole ticks

    n->runAction(Repeat::create(MoveBy::create(0.25, Vec2(10, 0)), 3));
    stepOntoTheLastTick(n, 44);
    EXPECT_EQ(n->getPositionX(), 30);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// --- blink ---

TEST_F(ActionTest, BlinkTogglesAndEndsWithTheVisibilityItStartedWith) {
    for (bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible);
        Node* n = addNode();
        n->setVisible(startVisible);
        // The probes keep clear of the switches at ticks 15, 30 and 45. Tick 40 is t = 0.667,
        // whose remainder 0.167 means hidden; tick 50 leaves 0.333, visible. At t = 1 the
        // remainder is 0, hidden, so the round that starts visible shows that the start value is
        // put back.
        n->runAction(Blink::create(1.0, 2));  // visible while fmod(t, 0.5) > 0.25
        struct Probe {
            int tick;
            bool visible;
        } probes[] = {{10, false}, {20, true}, {40, false}, {50, true}};
        int done = 0;
        for (const Probe& p : probes) {
            h_.step(p.tick - done);
            done = p.tick;
            EXPECT_EQ(n->isVisible(), p.visible) << "tick " << p.tick;
        }
        h_.step(60 - done);
        EXPECT_EQ(n->isVisible(), startVisible);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }

    // An early stop leaves it as it is.
    Node* n = addNode();
    n->runAction(Blink::create(1.0, 2));
    h_.step(10);
    n->stopAllActions();
    h_.step(60);
    EXPECT_FALSE(n->isVisible());
}

// --- callbacks changing the tree and the manager ---

using engine_test::Watched;

TEST_F(ActionTest, CallbackMayRemoveItsOwnNode) {
    bool gone = false;
    Watched* p = Watched::create(&gone);
    scene_->addChild(p);
    bool after = false;
    p->runAction(Sequence::create(DelayTime::create(0.1), CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                  CallFunc::create([&] { after = true; }), MoveBy::create(1, Vec2(10, 0))));
    p->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    // The delay ends on tick 6 and the callback removes the node while its own sequence is being
    // stepped. The rest of the sequence must not run, and a manager size of 0 shows that the
    // endless rotation went too.
    h_.step(6);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(after);
    EXPECT_EQ(Director::getInstance()->getActionManager()->size(), 0u);
    h_.step(3);
}

TEST_F(ActionTest, ChangesDuringThePassAreSeenAtOnce) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    b->runAction(MoveTo::create(1, Vec2(60, 0)));
    // a's callback comes after c's move in start order: c moves once, then stops.
    c->runAction(MoveTo::create(1, Vec2(60, 0)));
    Node* fresh = addNode();
    a->runAction(CallFunc::create([&] { c->stopAllActions(); }));
    Action* late = nullptr;
    b->runAction(CallFunc::create([&] {
        late = MoveTo::create(1, Vec2(60, 0));
        fresh->runAction(late);
    }));
    // The start order is b's move, c's move, a's callback, b's callback. So c still moves once
    // before it is stopped, and the move given to fresh waits for the next tick.
    h_.step();
    EXPECT_FLOAT_EQ(b->getPositionX(), 1);
    EXPECT_FLOAT_EQ(c->getPositionX(), 1);  // c's move ran before a's callback
    EXPECT_EQ(fresh->getPositionX(), 0);   // started in the pass: not stepped in it
    EXPECT_EQ(fresh->getNumberOfRunningActions(), 1u);
    h_.step();
    EXPECT_FLOAT_EQ(c->getPositionX(), 1);
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 1);

    // Stopped by an earlier action in the same pass: skipped at once.
    Node* d = addNode();
    Node* e = addNode();
    // Here the callback is started before the move it stops, so e does not move even once.
    d->runAction(CallFunc::create([&] { e->stopAllActions(); }));
    e->runAction(MoveTo::create(1, Vec2(60, 0)));
    h_.step();
    EXPECT_EQ(e->getPositionX(), 0);
}

TEST_F(ActionTest, CallbackMayReplaceTheScene) {
    Node* n = addNode();
    Scene* next = Scene::create();
    n->runAction(Sequence::create(CallFunc::create([&] { Director::getInstance()->replaceScene(next); }),
                                  DelayTime::create(1)));
    // The scene changes while one of its own actions is being stepped. The delay still to come
    // belongs to the old scene's node and must leave the manager with it.
    h_.step();
    EXPECT_EQ(h_.scene(), next);
    EXPECT_EQ(Director::getInstance()->getActionManager()->size(), 0u);
}

// --- frame animation ---

class AnimateTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        const int sizes[][2] = {{10, 10}, {20, 30}, {40, 50}};
        for (int i = 0; i < 3; ++i) {
            std::string name = "anim_frame_" + std::to_string(i) + ".png";
            // The entries get just a size. No two sizes are equal, so the sprite's content size
            // tells which frame is showing.
            Assets::Entry e;
            e.width = sizes[i][0];
            e.height = sizes[i][1];
            Assets::addEntry(name, e);
            SpriteFrame* f = SpriteFrame::create(name);
            ASSERT_NE(f, nullptr);
            held_.emplace_back(f);
            frames_.push_back(f);
        }
        Assets::Entry e;
        e.width = 5;
        e.height = 6;
        Assets::addEntry("anim_base.png", e);
        sprite_ = Sprite::create("anim_base.png");
        ASSERT_NE(sprite_, nullptr);
        scene_->addChild(sprite_);
    }
    std::vector<RefPtr<SpriteFrame>> held_;  // outlive the animations that retain them
    std::vector<SpriteFrame*> frames_;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, FramesChangeOnTheirTicksAndTheLastStays) {
    Animation* anim = Animation::create(frames_, 0.1f);
    ASSERT_NE(anim, nullptr);
    sprite_->runAction(Animate::create(anim));
    EXPECT_EQ(sprite_->getContentSize(), Size(5, 6));  // not inside runAction
    // 0.1 s is 6 ticks a frame: the first shows on ticks 1 to 5, the second on 6 to 11, the third
    // from 12, and the action ends on tick 18.
    struct Probe {
        int tick;
        Size size;
        std::size_t running;
    } probes[] = {{1, {10, 10}, 1}, {5, {10, 10}, 1}, {6, {20, 30}, 1}, {11, {20, 30}, 1},
                  {12, {40, 50}, 1}, {17, {40, 50}, 1}, {18, {40, 50}, 0}, {30, {40, 50}, 0}};
    int done = 0;
    for (const Probe& p : probes) {
        h_.step(p.tick - done);
        done = p.tick;
        EXPECT_EQ(sprite_->getContentSize(), p.size) << "tick " << p.tick;
        EXPECT_EQ(sprite_->getNumberOfRunningActions(), p.running) << "tick " << p.tick;
    }
    EXPECT_EQ(sprite_->getTexture(), frames_[2]->getTexture());
}

TEST_F(AnimateTest, FrameIsSetOnlyWhenTheIndexChangesAndKeptOnStop) {
    sprite_->runAction(Animate::create(Animation::create(frames_, 0.1f)));
    h_.step();
    Texture* other = frames_[2]->getTexture();
    // A texture set by hand acts as a marker: it lasts through ticks 2 to 5, while the index stays
    // 0, and is replaced at tick 6 when the index becomes 1. After the stop the second frame
    // stays, though the third was due on tick 12.
    sprite_->setTexture(other);
    h_.step(4);
    EXPECT_EQ(sprite_->getTexture(), other);  // frame 0 not applied again
    h_.step();
    EXPECT_EQ(sprite_->getTexture(), frames_[1]->getTexture());
    sprite_->stopAllActions();
    h_.step(20);
    EXPECT_EQ(sprite_->getContentSize(), Size(20, 30));
}

}  // namespace
}  // namespace ve
