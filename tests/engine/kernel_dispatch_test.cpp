// Touch and back-key dispatch: order, claiming, swallowing, changes during a dispatch.
#include <gtest/gtest.h>

#include <functional>

#include "TouchProbe.h"

using namespace ve;
using namespace dispatch_test;

namespace {

Director* dir() { return Director::getInstance(); }
TouchDispatcher* disp() { return dir()->getTouchDispatcher(); }

}  // namespace

// Menus at -128 before priority 0 before the multi-touch layers; equal priorities latest first.
TEST(KernelDispatch, PriorityOrderThenMultiTouch) {
    World w;
    w.add(Probe::make(&w.log, "multiA"));
    w.add(Probe::make(&w.log, "p0-first", true, 0));
    w.add(Probe::make(&w.log, "menu", true, TouchDispatcher::kMenuPriority));
    w.add(Probe::make(&w.log, "p0-second", true, 0));
    w.add(Probe::make(&w.log, "multiB"));
    w.h.tap({10, 10});
    EXPECT_EQ(w.log, (Log{"menu began 1", "p0-second began 1", "p0-first began 1", "multiB began [1]",
                          "multiA began [1]", "menu ended 1", "p0-second ended 1", "p0-first ended 1",
                          "multiB ended [1]", "multiA ended [1]"}));
}

// A swallowing claimer hides the touch from everyone after it, in every phase.
TEST(KernelDispatch, SwallowingHidesTheTouchInAllPhases) {
    struct Case {
        bool swallows;
        Log expected;
    };
    const Case cases[] = {
        {true, {"menu began 1", "menu moved 1", "menu ended 1"}},
        {false,
         {"menu began 1", "late began 1", "multi began [1]", "menu moved 1", "late moved 1", "multi moved [1]",
          "menu ended 1", "late ended 1", "multi ended [1]"}},
    };
    for (const Case& c : cases) {
        World w;
        w.add(Probe::make(&w.log, "multi"));
        w.add(Probe::make(&w.log, "late", true, 5));
        w.add(Probe::make(&w.log, "menu", true, -128, c.swallows));
        w.h.drag({10, 10}, {20, 20}, 1);
        EXPECT_EQ(w.log, c.expected) << "swallows=" << c.swallows;
    }
}

// Unclaimed touches are never seen again by that receiver; multi-touch sets skip swallowed ones.
TEST(KernelDispatch, ClaimsAndMultiTouchSets) {
    World w;
    Probe* multi = w.add(Probe::make(&w.log, "multi"));
    Probe* picky = w.add(Probe::make(&w.log, "picky", true, 0, true));
    picky->claim = false;
    w.h.touches(TouchPhase::Began, {{3, {10, 10}}, {1, {20, 20}}});
    picky->claim = true;
    w.h.touchBegan(2, {30, 30});
    w.h.touches(TouchPhase::Moved, {{2, {31, 31}}, {1, {21, 21}}, {3, {11, 11}}});
    w.h.touches(TouchPhase::Ended, {{1, {21, 21}}, {2, {31, 31}}, {3, {11, 11}}});
    EXPECT_EQ(w.log, (Log{"picky began 1", "picky began 3", "multi began [1,3]", "picky began 2", "picky moved 2",
                          "multi moved [1,3]", "picky ended 2", "multi ended [1,3]"}));
    EXPECT_EQ(multi->lastLocation, Vec2(21, 21));

    // Phases of a finger that never began reach nobody.
    w.log.clear();
    w.h.touchMoved(9, {1, 1});
    w.h.touchEnded(9, {1, 1});
    EXPECT_TRUE(w.log.empty());
}

// A multi-touch layer only gets touches whose began it was registered for.
TEST(KernelDispatch, LayerEnabledMidGestureSeesNothingOfIt) {
    World w;
    Probe* late = w.add(Probe::make(&w.log, "late"));
    late->setTouchEnabled(false);
    EXPECT_FALSE(disp()->hasStandard(late));
    w.h.touchBegan(1, {10, 10});
    late->setTouchEnabled(true);
    EXPECT_TRUE(disp()->hasStandard(late));
    w.h.touchMoved(1, {12, 12});
    w.h.touchEnded(1, {12, 12});
    EXPECT_TRUE(w.log.empty());
    w.h.tap({5, 5}, 2);
    EXPECT_EQ(w.log, (Log{"late began [2]", "late ended [2]"}));

    // Enabled before it runs: registered on enter, not before.
    Probe* off = Probe::make(&w.log, "off");
    EXPECT_FALSE(disp()->hasStandard(off));
    w.scene->addChild(off);
    EXPECT_TRUE(disp()->hasStandard(off));
    off->removeFromParent();
    EXPECT_FALSE(disp()->hasStandard(off));
}

// Changes during a dispatch: a removed receiver is skipped at once, an added one waits for the next began.
TEST(KernelDispatch, ReceiversChangedInsideAHandler) {
    World w;
    Probe* b = w.add(Probe::make(&w.log, "b", true, 1));
    Probe* multi = w.add(Probe::make(&w.log, "multi"));
    Probe* a = w.add(Probe::make(&w.log, "a", true, 0));
    Probe* added = nullptr;
    a->onBegan = [&] {
        b->setTouchEnabled(false);
        multi->setTouchEnabled(false);
        added = Probe::make(&w.log, "added", true, -5);
        w.scene->addChild(added);
    };
    w.h.tap({10, 10});
    EXPECT_EQ(w.log, (Log{"a began 1", "a ended 1"}));
    w.log.clear();
    a->onBegan = nullptr;
    w.h.tap({10, 10}, 2);
    EXPECT_EQ(w.log, (Log{"added began 2", "a began 2", "added ended 2", "a ended 2"}));

    // A claimer that exits before its touch ends gets nothing more of it.
    w.log.clear();
    w.h.touchBegan(3, {1, 1});
    added->removeFromParent();
    w.h.touchEnded(3, {1, 1});
    EXPECT_EQ(w.log, (Log{"added began 3", "a began 3", "a ended 3"}));
}

// Replacing the scene from a touch handler: the handler's layer lives through it, the swap comes at step 4.
TEST(KernelDispatch, SceneReplacementFromInsideAHandler) {
    World w;
    Probe* menu = w.add(Probe::make(&w.log, "menu", true, -128, true));
    Probe* multi = w.add(Probe::make(&w.log, "multi"));
    Scene* next = nullptr;
    Scene* runningInHandler = nullptr;
    menu->onEnded = [&] {
        next = Scene::create();
        dir()->replaceScene(next);
        menu->removeFromParent();  // drops the scene's reference too
        runningInHandler = dir()->getRunningScene();
        menu->setTag(42);  // still alive
    };
    (void)multi;
    w.h.tap({10, 10});
    EXPECT_EQ(runningInHandler, w.scene);
    EXPECT_EQ(dir()->getRunningScene(), next);
    EXPECT_FALSE(disp()->hasStandard(multi)) << "the old scene's registrations are gone";
    w.log.clear();
    w.h.tap({10, 10});
    EXPECT_TRUE(w.log.empty());
}

TEST(KernelDispatch, BackKeyMostRecentlyEnabledFirstAndOffAtOnce) {
    World w;
    Probe* a = w.add(Probe::make(&w.log, "a"));
    Probe* b = w.add(Probe::make(&w.log, "b"));
    a->setTouchEnabled(false);
    b->setBackKeyEnabled(true);
    a->setBackKeyEnabled(true);
    a->onBack = [&] { a->setBackKeyEnabled(false); };
    w.h.setAutoStep(false);
    w.h.backKey();
    w.h.backKey();  // same tick: a is already off
    w.h.step();
    EXPECT_EQ(w.log, (Log{"a back", "b back", "b back"}));

    // Off-scene layers get nothing.
    w.log.clear();
    b->removeFromParent();
    w.h.backKey();
    w.h.step();
    EXPECT_TRUE(w.log.empty());
}

// Frame pixels (origin top-left) map through the exact fit to design GL units.
TEST(KernelDispatch, ViewCoordinatesMapToDesignGL) {
    Harness h;
    h.setFrameSize(1536, 2048);
    h.setDesignSize(768, 1024);
    Scene* s = Scene::create();
    Log log;
    Probe* p = Probe::make(&log, "p", true, 0);
    s->addChild(p);
    h.run(s);
    h.viewTouchBegan(1, {100, 200});
    EXPECT_EQ(p->lastView, Vec2(50, 100));
    EXPECT_EQ(p->lastLocation, Vec2(50, 924));
    h.viewTouchMoved(1, {300, 400});
    EXPECT_EQ(p->lastLocation, Vec2(150, 824));
    EXPECT_EQ(p->lastPrevious, Vec2(50, 924));
    EXPECT_EQ(p->lastStart, Vec2(50, 924));
    h.viewTouchEnded(1, {300, 400});
    EXPECT_EQ(h.glToView({150, 824}), Vec2(300, 400));
}
