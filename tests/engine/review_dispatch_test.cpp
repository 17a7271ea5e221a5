// Dispatch corners: receivers switched on inside the same event, a finger that
// begins again while we think it is down, menus ending somewhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "TouchProbe.h"
#include "engine/Menu.h"

using namespace ve;
using namespace dispatch_test;

// A receiver switched on while an event is being dispatched is first asked at the
// next began, whichever kind it is and whoever switched it on; it sees nothing of
// the gesture that was under way.
TEST(ReviewDispatch, ReceiverEnabledDuringADispatchWaitsForTheNextBegan) {
    struct Case {
        const char* name;
        bool switcherSingle;
        bool lateSingle;
    };
    const Case cases[] = {{"single enables multi", true, false},
                          {"single enables single", true, true},
                          {"multi enables multi", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Probe* late = w.add(Probe::make(&w.log, "late", c.lateSingle), false);
        Probe* switcher = w.add(Probe::make(&w.log, "switcher", c.switcherSingle));
        switcher->onBegan = [&] { late->setTouchEnabled(true); };
        w.h.drag({10, 10}, {20, 20}, 1);
        EXPECT_EQ(w.log, (Log{"switcher began " + std::string(c.switcherSingle ? "1" : "[1]"),
                              "switcher moved " + std::string(c.switcherSingle ? "1" : "[1]"),
                              "switcher ended " + std::string(c.switcherSingle ? "1" : "[1]")}));
        w.log.clear();
        switcher->onBegan = nullptr;
        w.h.tap({10, 10}, 2);
        const std::string began = "late began " + std::string(c.lateSingle ? "2" : "[2]");
        EXPECT_NE(std::find(w.log.begin(), w.log.end(), began), w.log.end());
    }
}

// A began for a finger that never ended cancels the lost gesture for those that
// held it, then starts a new one: what was claimed of the old does not carry over.
TEST(ReviewDispatch, FingerBeganAgainCancelsTheLostGesture) {
    World w;
    w.add(Probe::make(&w.log, "multi"));
    Probe* single = w.add(Probe::make(&w.log, "single", true));
    w.h.touchBegan(1, {10, 10});  // its ended never comes
    single->claim = false;
    w.log.clear();
    w.h.touchBegan(1, {30, 30});
    w.h.touchMoved(1, {31, 31});
    w.h.touchEnded(1, {31, 31});
    EXPECT_EQ(w.log, (Log{"single cancelled 1", "multi cancelled [1]", "single began 1", "multi began [1]",
                          "multi moved [1]", "multi ended [1]"}));

    // A menu tracking the lost finger is free for the new one.
    Assets::Entry e;
    e.width = 100;
    e.height = 50;
    Assets::addEntry("review_btn.png", e);
    int fires = 0;
    auto* item = MenuItemImage::create("review_btn.png", "", [&](Ref*) { ++fires; });
    item->setPosition(200, 300);
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(0, 0);
    w.scene->addChild(menu);
    w.h.touchBegan(2, {200, 300});
    w.h.touchBegan(2, {200, 300});
    w.h.touchEnded(2, {200, 300});
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    Assets::clearExtraEntries();
}

// The menu fires the item under the finger when the touch ends, also when the
// ended event is the first to report where the finger went.
TEST(ReviewDispatch, MenuEndedFiresTheItemUnderTheFinger) {
    struct Case {
        const char* name;
        Vec2 endAt;
        std::string fired;
    };
    const Vec2 onA(200, 300), onB(400, 300), off(600, 700);
    const Case cases[] = {{"ended where it began", onA, "A"},
                          {"ended off every item", off, ""},
                          {"ended over the other item", onB, "B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Assets::Entry e;
        e.width = 100;
        e.height = 50;
        Assets::addEntry("review_btn.png", e);
        std::string fired;
        auto* a = MenuItemImage::create("review_btn.png", "", [&](Ref*) { fired += "A"; });
        auto* b = MenuItemImage::create("review_btn.png", "", [&](Ref*) { fired += "B"; });
        ASSERT_TRUE(a && b);
        a->setPosition(onA);
        b->setPosition(onB);
        Menu* menu = Menu::create(a, b, nullptr);
        menu->setPosition(0, 0);
        w.scene->addChild(menu);
        w.h.touchBegan(1, onA);
        EXPECT_TRUE(a->isSelected());
        w.h.touchEnded(1, c.endAt);
        EXPECT_EQ(fired, c.fired);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
        EXPECT_EQ(menu->getState(), Menu::State::Waiting);
        Assets::clearExtraEntries();
    }
}
