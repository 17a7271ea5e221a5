// Timers: firing ticks, re-scheduling, order, removal inside callbacks, lifetime.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Harness.h"

using namespace ve;

namespace {

Director* dir() { return Director::getInstance(); }

// Scheduled with the member-function form the game uses.
class Ticker : public Node {
public:
    static Ticker* create() { return createAuto<Ticker>(); }
    void onTick(float) { fires.push_back(dir()->getTickCount()); }
    void onOther(float) { others.push_back(dir()->getTickCount()); }
    std::vector<uint64_t> fires, others;
};

struct Fixture {
    Harness h;
    Scene* scene = Scene::create();
    Ticker* t = Ticker::create();
    Fixture() {
        scene->addChild(t);
        h.run(scene);  // tick 1; timers scheduled now count from tick 2
    }
};

}  // namespace

TEST(KernelScheduler, OneShotFiresAtTheFirstTickItsDelayIsCounted) {
    struct Case {
        float delay;
        uint64_t ticksAfter;
    };
    const Case cases[] = {{0, 1}, {0.01f, 1}, {1.0f / 60, 1}, {0.2f, 12}, {0.3f, 18}, {0.5f, 30}, {1.5f, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Fixture f;
        uint64_t base = dir()->getTickCount();
        f.t->scheduleOnce(&Ticker::onTick, c.delay);
        f.h.step(int(c.ticksAfter) + 5);
        EXPECT_EQ(f.t->fires, std::vector<uint64_t>{base + c.ticksAfter});
        EXPECT_FALSE(f.t->isScheduled(&Ticker::onTick));
    }
}

TEST(KernelScheduler, RepeatingKeepsItsPhaseWithOvershootCarried) {
    // Due k * interval after scheduling (first after `delay` = interval), at most once a tick.
    const float intervals[] = {0.2f, 0.07f, 2.5f, 1.0f / 60, 0.001f};
    for (float interval : intervals) {
        SCOPED_TRACE(interval);
        Fixture f;
        uint64_t base = dir()->getTickCount();
        f.t->schedule(&Ticker::onTick, interval);
        const int span = 400;
        f.h.step(span);
        std::vector<uint64_t> expected;
        if (interval < 1.0f / 60) {
            for (int i = 1; i <= span; ++i) expected.push_back(base + i);
        } else {
            for (int k = 1;; ++k) {
                auto tick = uint64_t(std::ceil(k * double(interval) * 60 - 1e-4));
                if (tick > uint64_t(span)) break;
                expected.push_back(base + tick);
            }
        }
        EXPECT_EQ(f.t->fires, expected);
    }
}

TEST(KernelScheduler, RepeatCountAndExplicitDelay) {
    Fixture f;
    uint64_t base = dir()->getTickCount();
    // Fires after 0.1 s, then twice more every 0.2 s.
    f.t->schedule(&Ticker::onTick, 0.2f, 2, 0.1f);
    f.h.step(60);
    EXPECT_EQ(f.t->fires, (std::vector<uint64_t>{base + 6, base + 18, base + 30}));
    EXPECT_FALSE(f.t->isScheduled(&Ticker::onTick));
}

// Asking again for a pending callback keeps its timer: elapsed, delay and place.
TEST(KernelScheduler, ReschedulingAPendingTimerKeepsIt) {
    {
        Fixture f;
        uint64_t base = dir()->getTickCount();
        f.t->scheduleOnce(&Ticker::onTick, 0.5f);
        f.h.step(10);
        f.t->scheduleOnce(&Ticker::onTick, 0.5f);
        f.t->scheduleOnce(&Ticker::onTick, 2.0f);  // the delay stays
        f.h.step(100);
        EXPECT_EQ(f.t->fires, std::vector<uint64_t>{base + 30});
    }
    {
        Fixture f;
        uint64_t base = dir()->getTickCount();
        f.t->schedule(&Ticker::onTick, 0.2f);
        f.h.step(17);
        f.t->schedule(&Ticker::onTick, 0.2f);
        f.h.step(20);
        EXPECT_EQ(f.t->fires, (std::vector<uint64_t>{base + 12, base + 24, base + 36}));
    }
}

TEST(KernelScheduler, UnscheduleThenScheduleRearms) {
    Fixture f;
    f.t->scheduleOnce(&Ticker::onTick, 0.5f);
    f.h.step(10);
    uint64_t rearm = dir()->getTickCount();
    f.t->unschedule(&Ticker::onTick);
    f.t->unschedule(&Ticker::onOther);  // not scheduled: no-op
    f.t->scheduleOnce(&Ticker::onTick, 0.5f);
    f.h.step(60);
    EXPECT_EQ(f.t->fires, std::vector<uint64_t>{rearm + 30});

    // Gone after firing, and can be asked for again from its own callback.
    Fixture g;
    int n = 0;
    std::function<void(float)> again = [&](float) {
        if (++n < 3) g.t->scheduleOnce(again, "again", 0);
    };
    g.t->scheduleOnce(again, "again", 0);
    g.h.step(10);
    EXPECT_EQ(n, 3);
}

// Due timers fire in scheduling order across targets; a fresh timer goes last.
TEST(KernelScheduler, FiringOrderIsSchedulingOrder) {
    Fixture f;
    Ticker* other = Ticker::create();
    f.scene->addChild(other);
    std::vector<std::string> order;
    auto rec = [&](const char* name) { return [&order, name](float) { order.push_back(name); }; };
    f.t->schedule(rec("a1"), "a1", 0, kRepeatForever, 0);
    other->schedule(rec("b"), "b", 0, kRepeatForever, 0);
    f.t->schedule(rec("a2"), "a2", 0, kRepeatForever, 0);
    other->scheduleUpdate();
    f.t->schedule(rec("a1"), "a1", 0.5f, kRepeatForever, 0);  // keeps its place
    f.h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b", "a2"}));

    // Unschedule + schedule makes a fresh timer, placed last.
    order.clear();
    f.t->unschedule("a1");
    f.t->schedule(rec("a1"), "a1", 0, kRepeatForever, 0);
    f.h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a2", "a1"}));

    // One added inside the pass starts counting next tick.
    order.clear();
    other->scheduleOnce([&](float) { f.t->schedule(rec("new"), "new", 0, kRepeatForever, 0); }, "adder", 0);
    f.h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a2", "a1"}));
    order.clear();
    f.h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a2", "a1", "new"}));
}

// Callbacks may remove timers (their own and later ones) and nodes; removed timers never fire.
TEST(KernelScheduler, RemovalInsideCallbacks) {
    Fixture f;
    Ticker* victim = Ticker::create();
    f.scene->addChild(victim);
    int selfFires = 0, laterFires = 0, victimFires = 0;
    f.t->schedule(
        [&](float) {
            ++selfFires;
            f.t->unschedule("self");
            f.t->unschedule("later");
        },
        "self", 0, kRepeatForever, 0);
    f.t->schedule([&](float) { ++laterFires; }, "later", 0, kRepeatForever, 0);
    f.h.step(3);
    EXPECT_EQ(selfFires, 1);
    EXPECT_EQ(laterFires, 0);

    // A node removing itself with cleanup inside its own timer stays alive until the callback returns.
    bool aliveAfter = false;
    victim->schedule(
        [&](float) {
            ++victimFires;
            victim->removeFromParent();
            aliveAfter = victim->getParent() == nullptr && victim->getReferenceCount() >= 1;
            victim->setTag(7);  // still usable
        },
        "suicide", 0, kRepeatForever, 0);
    victim->schedule([&](float) { ++victimFires; }, "second", 0, kRepeatForever, 0);
    f.h.step(3);
    EXPECT_EQ(victimFires, 1);
    EXPECT_TRUE(aliveAfter);
    EXPECT_EQ(dir()->getScheduler()->timersOf(victim).size(), 0u);
}

TEST(KernelScheduler, TimersCountOnlyWhileTheTargetRunsUnpaused) {
    Fixture f;
    uint64_t base = dir()->getTickCount();
    f.t->schedule(&Ticker::onTick, 0.1f);  // 6 ticks
    f.h.step(3);
    f.t->pause();
    f.t->pause();
    f.h.step(10);
    f.t->resume();
    f.t->resume();
    f.h.step(3);
    EXPECT_EQ(f.t->fires, std::vector<uint64_t>{base + 16});

    // Timers of a node outside the scene wait; they count from the tick after it enters.
    Ticker* later = Ticker::create();
    later->scheduleOnce(&Ticker::onTick, 0);
    f.h.step(5);
    EXPECT_TRUE(later->fires.empty());
    auto infos = dir()->getScheduler()->timersOf(later);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_TRUE(infos[0].paused);
    dir()->post([&] { f.scene->addChild(later); });
    f.h.step();
    uint64_t entered = dir()->getTickCount();
    EXPECT_TRUE(later->fires.empty()) << "no count in the tick it entered";
    f.h.step();
    EXPECT_EQ(later->fires, std::vector<uint64_t>{entered + 1});

    // Removed without cleanup: the timer stays, paused, and goes on after re-adding.
    f.t->fires.clear();
    f.t->removeFromParentAndCleanup(false);
    f.h.step(20);
    EXPECT_TRUE(f.t->fires.empty());
    EXPECT_TRUE(f.t->isScheduled(&Ticker::onTick));
    f.scene->addChild(f.t);
    f.h.step(20);
    EXPECT_FALSE(f.t->fires.empty());
}

// The old scene's timers die with it: retained targets are released, nothing fires later.
TEST(KernelScheduler, TimersOfAReplacedSceneNeverFire) {
    Fixture f;
    bool freed = false;
    struct Dies : Ticker {
        bool* flag = nullptr;
        ~Dies() override { *flag = true; }
    };
    auto* d = createAuto<Dies>();
    d->flag = &freed;
    f.scene->addChild(d);
    int fires = 0;
    d->schedule([&](float) { ++fires; }, "repeat", 0.1f, kRepeatForever, 0.1f);
    d->scheduleOnce([&](float) { ++fires; }, "once", 0.5f);
    EXPECT_GE(d->getReferenceCount(), 3u) << "timers retain their target";
    f.h.step(20);
    dir()->post([] { dir()->replaceScene(Scene::create()); });
    f.h.step();
    int firesAtSwap = fires;
    EXPECT_GT(firesAtSwap, 0);
    f.h.step(120);
    EXPECT_EQ(fires, firesAtSwap);
    EXPECT_TRUE(freed);
}

TEST(KernelScheduler, ScheduleUpdateCallsUpdateEveryTick) {
    struct U : Node {
        std::vector<float> dts;
        void update(float dt) override { dts.push_back(dt); }
    };
    Harness h;
    Scene* s = Scene::create();
    auto* u = createAuto<U>();
    s->addChild(u);
    u->scheduleUpdate();
    h.run(s);  // enters at this tick: first update at the next
    EXPECT_TRUE(u->dts.empty());
    h.step(3);
    EXPECT_EQ(u->dts.size(), 3u);
    EXPECT_FLOAT_EQ(u->dts[0], 1.0f / 60);
    u->unscheduleUpdate();
    h.step(3);
    EXPECT_EQ(u->dts.size(), 3u);
}
