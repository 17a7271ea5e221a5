// The frame loop's clock: when things started at each step are first advanced,
// scene replacement timing, stopped animation, the post queue.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Action.h"
#include "engine/Harness.h"

using namespace ve;

namespace {

Director* dir() { return Director::getInstance(); }

// Records the tick and dt of every advance.
class ProbeAction : public Action {
public:
    // The action is autoreleased, so a node must take it up with runAction before the pool drains.
    // The log stays the caller's and has to outlive the last step.
    static ProbeAction* create(std::vector<std::pair<uint64_t, double>>* log) {
        auto* a = new ProbeAction();
        a->log_ = log;
        a->autorelease();
        return a;
    }
    void step(double dt) override { log_->push_back({dir()->getTickCount(), dt}); }
    // Never finishing keeps the action advancing for as long as its node runs, so a gap in the log
    // means the node stopped and not that the action ended.
    bool isDone() const override { return false; }
    Action* clone() const override { return create(log_); }

private:
    std::vector<std::pair<uint64_t, double>>* log_ = nullptr;
};

// A scene that knows whether it ever entered and when it died.
class TrackedScene : public Scene {
public:
    static TrackedScene* create(bool* entered, bool* destroyed) {
        // The flags are set after construction, so both pointers start null and are tested before
        // use. A test may pass nullptr for a flag it does not need.
        auto* s = createAuto<TrackedScene>();
        s->entered_ = entered;
        s->destroyed_ = destroyed;
        return s;
    }
    ~TrackedScene() override {
        // Writes through a borrowed pointer, so the flag must still exist when the scene dies.
        if (destroyed_) *destroyed_ = true;
    }
    void onEnter() override {
        if (entered_) *entered_ = true;
        Scene::onEnter();
    }

private:
    bool* entered_ = nullptr;
    bool* destroyed_ = nullptr;
};

}  // namespace

// Something started during tick N is first advanced at N + 1 with a full dt,
// whichever step started it.
TEST(KernelClock, FirstAdvanceComesAtTheNextTick) {
    enum class From { BetweenTicks, Input, Timer, EnteringScene };
    struct Case {
        const char* name;
        From from;
    };
    const Case cases[] = {{"between ticks", From::BetweenTicks},
                          {"input", From::Input},
                          {"timer", From::Timer},
                          {"entering scene", From::EnteringScene}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case keeps one case's scenes, timers and tick count out of the
        // next.
        Harness h;
        Scene* scene = Scene::create();
        h.run(scene);
        h.step(3);  // tick 4 next

        std::vector<uint64_t> timerTicks;
        std::vector<float> timerDts;
        std::vector<std::pair<uint64_t, double>> actionSteps;
        uint64_t startedAt = 0;
        Node* target = Node::create();
        // Records the current tick, then starts one timer and one action on the same node, so both
        // are held to the same rule. Everything is captured by reference, which is fine while the
        // ticks run inside this loop body.
        auto start = [&] {
            startedAt = dir()->getTickCount();
            target->schedule(
                [&](float dt) {
                    timerTicks.push_back(dir()->getTickCount());
                    timerDts.push_back(dt);
                },
                "probe", 0, kRepeatForever, 0);
            target->runAction(ProbeAction::create(&actionSteps));
        };
        switch (c.from) {
            case From::BetweenTicks:
                scene->addChild(target);
                start();
                break;
            case From::Input:
                scene->addChild(target);
                // The task runs in step 1 of the coming tick, before that tick's actions and
                // timers, so a probe advanced too early would log the same tick as startedAt.
                dir()->post(start);
                break;
            case From::Timer:
                scene->addChild(target);
                // Starts the probe while the timers are being run, the case where a newly added
                // timer could be picked up by the same pass.
                scene->scheduleOnce([&](float) { start(); }, "starter", 0);
                break;
            case From::EnteringScene: {
                Scene* next = Scene::create();
                next->addChild(target);
                start();  // paused until the scene enters
                dir()->replaceScene(next);
                break;
            }
        }
        h.step();
        // With tick 4 next, a start between ticks reads 3 and is first advanced at 4, while a
        // start from input or a timer reads 4 and is first advanced at 5. For the entering scene
        // start() also read 3, but the node stays paused until the swap late in tick 4, so the
        // count after the step is used: 4 + 1 = 5.
        uint64_t first = c.from == From::EnteringScene ? dir()->getTickCount() + 1 : startedAt + 1;
        if (c.from == From::EnteringScene) {
            EXPECT_EQ(dir()->getRunningScene(), target->getParent());
            // Confirms that the node entered in the tick just run, which is what the expected
            // first advance is based on.
            EXPECT_EQ(target->enterTick(), dir()->getTickCount());
        }
        h.step(2);
        // front() and back() on an empty vector are undefined, so the test stops here if nothing
        // was logged.
        ASSERT_FALSE(timerTicks.empty());
        ASSERT_FALSE(actionSteps.empty());
        EXPECT_EQ(timerTicks.front(), first);
        EXPECT_EQ(actionSteps.front().first, first);
        // Timers get dt as a float and actions as a double, hence the two comparisons. A first
        // advance with dt 0 would fail both.
        EXPECT_FLOAT_EQ(timerDts.front(), float(1.0 / 60));
        EXPECT_DOUBLE_EQ(actionSteps.front().second, 1.0 / 60);
        EXPECT_EQ(timerTicks.back(), dir()->getTickCount());
    }
}

// A replacement asked for from input takes effect at step 4 of that tick: the
// old scene's actions and timers run once more, never after.
TEST(KernelClock, ReplacementFromInputLetsTheOldSceneRunOnceMore) {
    Harness h;
    Scene* old = Scene::create();
    Node* n = Node::create();
    old->addChild(n);
    std::vector<uint64_t> timerTicks;
    std::vector<std::pair<uint64_t, double>> actionSteps;
    n->schedule([&](float) { timerTicks.push_back(dir()->getTickCount()); }, "t", 0, kRepeatForever, 0);
    n->runAction(ProbeAction::create(&actionSteps));
    h.run(old);
    // These ticks get the old scene's timer and action going before the swap is asked for.
    h.step(2);

    Scene* next = Scene::create();
    Scene* runningDuringTimers = nullptr;
    next->schedule([&](float) {}, "x", 0, kRepeatForever, 0);
    // Samples the running scene from inside the timer step. Were the swap applied as soon as it
    // was requested, this would read next.
    n->schedule([&](float) { runningDuringTimers = dir()->getRunningScene(); }, "seen", 0, kRepeatForever, 0);
    dir()->post([&] { dir()->replaceScene(next); });
    h.step();
    // The count does not move between ticks, so after the step it is still the number of the tick
    // that made the swap.
    uint64_t swapTick = dir()->getTickCount();
    EXPECT_EQ(dir()->getRunningScene(), next);
    EXPECT_EQ(runningDuringTimers, old) << "the old scene still runs at step 3";
    EXPECT_EQ(timerTicks.back(), swapTick);
    EXPECT_EQ(actionSteps.back().first, swapTick);
    // The last entries must stay at swapTick through three more ticks. Only the vectors are read
    // from here on, as the old scene may be gone.
    h.step(3);
    EXPECT_EQ(timerTicks.back(), swapTick);
    EXPECT_EQ(actionSteps.back().first, swapTick);
}

// The last request made in a tick wins; the losers never enter and are freed.
TEST(KernelClock, LastReplacementWinsAndLosersNeverEnter) {
    Harness h;
    h.run(Scene::create());
    bool aEntered = false, aDead = false, bEntered = false, bDead = false, cEntered = false;
    bool loserTimerFired = false;
    // The scenes are autoreleased but no tick runs before they are requested. The requests come at
    // step 1 and the pool drains at step 5, so all three are alive when replaceScene gets them.
    auto* a = TrackedScene::create(&aEntered, &aDead);
    auto* b = TrackedScene::create(&bEntered, &bDead);
    // No destroyed flag is passed because c is still running when the test ends. The locals go
    // before h, so its destructor could otherwise write to a dead variable.
    auto* c = TrackedScene::create(&cEntered, nullptr);
    Node* inA = Node::create();
    a->addChild(inA);
    // A timer makes a node-scheduler reference; the loser's cleanup must break it.
    inA->schedule([&](float) { loserTimerFired = true; }, "t", 0, kRepeatForever, 0);
    // Covers both ways to lose: a is overtaken by b within one task, and b by c from a later task
    // in the same drain.
    dir()->post([&] {
        dir()->replaceScene(a);
        dir()->replaceScene(b);
    });
    dir()->post([&] { dir()->replaceScene(c); });
    h.step();
    EXPECT_EQ(dir()->getRunningScene(), c);
    EXPECT_TRUE(cEntered);
    EXPECT_FALSE(aEntered);
    EXPECT_FALSE(bEntered);
    // Checked after a single step, so the losers must be freed within the tick that dropped them.
    EXPECT_TRUE(aDead);
    EXPECT_TRUE(bDead);
    h.step(2);
    EXPECT_FALSE(loserTimerFired);
}

// runWithScene only makes the scene pending; the next tick makes it the running one. A null
// replacement is logged and leaves the current scene in place.
TEST(KernelClock, ReplacementBetweenTicksAppliesAtTheNextTickAndNullIsANoOp) {
    Harness h;
    Scene* first = Scene::create();
    dir()->runWithScene(first);
    EXPECT_EQ(dir()->getRunningScene(), nullptr);
    EXPECT_EQ(dir()->getPendingScene(), first);
    h.step();
    EXPECT_EQ(dir()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());

    // Emptied first so that a line found below can only come from the null request.
    h.clearLog();
    dir()->replaceScene(nullptr);
    EXPECT_FALSE(h.log().empty());
    h.step();
    EXPECT_EQ(dir()->getRunningScene(), first);
}

TEST(KernelClock, StoppedAnimationOnlyDrainsTheLifecycleQueue) {
    struct App : Application {
        int launches = 0, backgrounds = 0, foregrounds = 0;
        // Counts the call and returns true, so the launch succeeds. The second run() below must
        // not launch again.
        bool onLaunch() override { return ++launches > 0; }
        void onBackground() override { ++backgrounds; }
        void onForeground() override { ++foregrounds; }
    };
    Harness h;
    // The later count of exactly one background call also shows that this early one was not kept
    // for the application created next.
    Application::enterBackground();  // no application yet: ignored
    App app;
    EXPECT_EQ(Application::getInstance(), &app);
    app.run();
    app.run();
    EXPECT_EQ(app.launches, 1);

    Scene* s = Scene::create();
    h.run(s);
    int timerFires = 0, posted = 0;
    s->schedule([&](float) { ++timerFires; }, "t", 0, kRepeatForever, 0);
    h.step();
    EXPECT_EQ(timerFires, 1);

    dir()->stopAnimation();
    uint64_t stoppedAt = dir()->getTickCount();
    // Posted while stopped, the task waits in the queue through three steps and runs in the first
    // tick after the restart.
    dir()->post([&] { ++posted; });
    Application::enterBackground();
    h.step(3);
    EXPECT_EQ(dir()->getTickCount(), stoppedAt);
    EXPECT_EQ(timerFires, 1);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(app.backgrounds, 1);

    Application::enterForeground();
    dir()->startAnimation();
    h.step();
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(timerFires, 2);
    // Steps taken while stopped do not count as ticks, so the number carries on from stoppedAt.
    EXPECT_EQ(dir()->getTickCount(), stoppedAt + 1);
}

// Stopping from inside a tick lets that tick finish.
TEST(KernelClock, StopTakesEffectFromTheNextTick) {
    Harness h;
    Scene* s = Scene::create();
    h.run(s);
    int fires = 0;
    // The stop happens at step 1, yet the timers at step 3 of the same tick still run, giving one
    // fire and no more.
    dir()->post([] { dir()->stopAnimation(); });
    s->schedule([&](float) { ++fires; }, "t", 0, kRepeatForever, 0);
    h.step();
    EXPECT_EQ(fires, 1);
    h.step(2);
    EXPECT_EQ(fires, 1);
}

// Tasks posted from other threads and queued input share one FIFO, drained at step 1.
TEST(KernelClock, PostFromOtherThreadsRunsInArrivalOrderAtTheNextTick) {
    Harness h;
    h.run(Scene::create());
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run. They spin on
        // go so that their posts overlap.
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) dir()->post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    go = true;
    // After the joins all 4 × 200 = 800 tasks are queued and none has run. The tasks run inside
    // h.step(), so seen needs no lock.
    for (auto& th : threads) th.join();
    for (auto& s : seen) EXPECT_TRUE(s.empty());
    h.step();
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), std::size_t(kEach));
        // Order is checked within each thread; how the threads interleave is left open.
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[i], i);
    }

    // Input is in the same queue: a task posted after a touch runs after its dispatch.
    struct L : Layer {
        std::vector<std::string>* log = nullptr;
        void onTouchesBegan(const TouchSet&, Event*) override { log->push_back("touch"); }
    };
    std::vector<std::string> order;
    auto* layer = createAuto<L>();
    layer->log = &order;
    layer->setTouchEnabled(true);
    dir()->getRunningScene()->addChild(layer);
    // With automatic stepping off, the touch stays queued between the two tasks until h.step()
    // drains all three.
    h.setAutoStep(false);
    dir()->post([&] { order.push_back("before"); });
    h.touchBegan(1, {10, 10});
    dir()->post([&] { order.push_back("after"); });
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "touch", "after"}));
}

// Step hooks follow the actions at step 2 and come before the timers; the pool drains at step 5.
TEST(KernelClock, StepOrderWithinATick) {
    Harness h;
    Scene* s = Scene::create();
    h.run(s);
    std::vector<std::string> order;
    struct Mark : Action {
        // A local struct cannot use the test's local variables, so the vector is reached through a
        // pointer.
        std::vector<std::string>* order = nullptr;
        void step(double) override { order->push_back("action"); }
        bool isDone() const override { return false; }
        Action* clone() const override { return nullptr; }
    };
    auto* m = new Mark();
    m->order = &order;
    m->autorelease();
    s->runAction(m);
    dir()->addStepHook("kernel-test", [&](double) { order.push_back("hook"); });
    s->schedule([&](float) { order.push_back("timer"); }, "t", 0, kRepeatForever, 0);
    dir()->post([&] { order.push_back("task"); });
    h.step();
    dir()->removeStepHook("kernel-test");
    // The task was registered last but comes first: the order follows the steps of the tick, not
    // the order of registration.
    EXPECT_EQ(order, (std::vector<std::string>{"task", "action", "hook", "timer"}));

    bool freed = false;
    struct Dies : Node {
        bool* flag = nullptr;
        ~Dies() override { *flag = true; }
    };
    s->scheduleOnce(
        [&](float) {
            // Nothing retains this node, so the pool holds the last reference. Made at step 3, it
            // must be gone by the end of the same tick.
            auto* d = createAuto<Dies>();
            d->flag = &freed;
        },
        "make", 0);
    h.step();
    EXPECT_TRUE(freed);
}

TEST(KernelClock, AdvanceRunsTheTicksASpanNeeds) {
    struct Case {
        double seconds;
        int ticks;
    };
    // 0.01 s is 0.6 of a tick and still takes one. 0.3f widens to slightly more than 0.3, about
    // 18.0000007 ticks, and must give 18 rather than 19.
    const Case cases[] = {{0, 0}, {1.0 / 60, 1}, {0.2, 12}, {0.3f, 18}, {0.01, 1}, {1.5, 90}, {2.5, 150}};
    for (const Case& c : cases) {
        EXPECT_EQ(Harness::ticksFor(c.seconds), c.ticks) << c.seconds;
    }
    Harness h;
    h.run(Scene::create());
    // Compared relative to this count, so ticks already run by the harness do not matter.
    uint64_t before = h.ticks();
    EXPECT_EQ(h.advance(1.5), 90);
    EXPECT_EQ(h.ticks(), before + 90);
    EXPECT_NEAR(h.time(), (before + 90) / 60.0, 1e-9);
}

TEST(KernelClock, WindowSizeIsTheFrameUntilADesignSizeIsSet) {
    Harness h;
    h.setFrameSize(1536, 2048);
    EXPECT_EQ(h.winSize(), Size(1536, 2048));
    h.setDesignSize(768, 1024);
    EXPECT_EQ(h.winSize(), Size(768, 1024));
    // Layers and scenes take their content size from the window size when created, so these are
    // made after the design size is set.
    Layer* l = Layer::create();
    EXPECT_EQ(l->getContentSize(), Size(768, 1024));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(768, 1024));
    // The y axis is flipped against the design height: 1024 - 24 = 1000, and x is unchanged.
    EXPECT_EQ(dir()->convertToGL({100, 24}), Vec2(100, 1000));
    // The switch works once: the first create returns null and the second succeeds.
    h.failNextLayerInit();
    EXPECT_EQ(Layer::create(), nullptr);
    EXPECT_NE(Layer::create(), nullptr);
}
