// The touch-down menu hosted the way the makeup screens host their thumbs: one
// item per menu, inside a vertically scrolling strip.
#include "WidgetFixture.h"

#include <functional>

#include "shell/MenuTouchDown.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"

namespace {

// Checks when a touch on a menu inside a scrolling strip fires its item and when it merely scrolls
// the strip. The shared fixture builds a layer, a strip and a single-item menu, and the item's
// callback raises a counter that the tests read back. Tests send touch phases through the helper h
// at window points worked out from the item, then compare the counter, the selected flag, the
// menu's state and the strip's offset. Two parameterised suites reuse the fixture, one for
// start-to-end offsets and one for reasons to refuse a touch.
const char* const kThumb = "widget_test_thumb.png";

class TouchDownTest : public WidgetFixture {
public:
    void SetUp() override {
        WidgetFixture::SetUp();
        ve::Assets::Entry e;
        e.kind = ve::Assets::Kind::Image;
        e.width = 100;
        e.height = 100;
        // The picture is registered by size alone and before any item is created from it; at 100
        // by 100, its middle is item point (50, 50).
        ve::Assets::addEntry(kThumb, e);

        ve::Scene* scene = ve::Scene::create();
        screen = ve::Layer::create();
        scene->addChild(screen);
        strip = ve::ScrollView::create(ve::Size(200, 500));
        strip->setPosition(100, 300);
        strip->setContentSize(ve::Size(200, 1500));
        // The strip shows content heights 500 to 1000, so the thumb at 750 stands mid-view, at
        // window height 300 - 500 + 750 = 550.
        strip->setContentOffset(ve::Vec2(0, -500));
        screen->addChild(strip);
        thumb = ve::MenuItemImage::create(kThumb, kThumb, [this](ve::Ref*) { ++fired; });
        // A failed ASSERT returns from SetUp, and GoogleTest then skips the test body, so no test
        // runs with a null thumb or menu.
        ASSERT_NE(thumb, nullptr);
        thumb->setPosition(100, 750);
        menu = MenuTouchDown::create(thumb, nullptr);
        ASSERT_NE(menu, nullptr);
        // With the menu at the origin, the item's position reads directly as strip content
        // coordinates.
        menu->setPosition(0, 0);
        strip->addChild(menu);
        h.run(scene);
        // Taken last, once everything is placed. It is a fixed window point and does not follow
        // the thumb when a test scrolls the strip.
        centre = thumbPoint(50, 50);
    }

    // Maps a point in the item's own space to the window, using the scroll position at the time of
    // the call.
    ve::Vec2 thumbPoint(float x, float y) const { return h.glPointFor(thumb, ve::Vec2(x, y)); }

    ve::Layer* screen = nullptr;
    ve::ScrollView* strip = nullptr;
    MenuTouchDown* menu = nullptr;
    ve::MenuItemImage* thumb = nullptr;
    ve::Vec2 centre;
    int fired = 0;
};

struct StillCase {
    float dx, dy;
    bool fires;
};

// Combines the fixture with a parameter, so every offset runs against a freshly built scene and a
// zero counter.
class StillTapTest : public TouchDownTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillTapTest, FiresOnlyWithinTenUnitsOnBothAxes) {
    const StillCase& c = GetParam();
    // The largest offset, 10.5, is well inside the thumb's half width of 50, so the finger stays
    // on the item and distance alone decides.
    ve::Vec2 end = centre + ve::Vec2(c.dx, c.dy);
    h.touchBegan(1, centre);
    EXPECT_TRUE(thumb->isSelected());
    h.touchMoved(1, end);
    h.touchEnded(1, end);
    EXPECT_EQ(fired, c.fires ? 1 : 0);
    EXPECT_FALSE(thumb->isSelected());
    EXPECT_EQ(menu->getState(), ve::Menu::State::Waiting);
}

// Ten is still allowed and each axis is judged separately: (10, 10) is about 14.1 units away in a
// straight line, yet it fires.
INSTANTIATE_TEST_SUITE_P(Offsets, StillTapTest,
                         ::testing::Values(StillCase{10, 10, true}, StillCase{-10, -10, true},
                                           StillCase{10.5f, 0, false}, StillCase{0, 10.5f, false},
                                           StillCase{-10.5f, 0, false}, StillCase{0, -10.5f, false}));

TEST_F(TouchDownTest, StillTapMustEndStrictlyInsideTheWindowHeight) {
    // Scrolled so that the thumb straddles the bottom edge of the window.
    strip->setContentOffset(ve::Vec2(0, -1050));
    // 300 - 1050 + 750 = 0, so the thumb covers heights -50 to 50. That is outside the strip's own
    // 300 to 800 view, and taps there are still expected to fire.
    ASSERT_FLOAT_EQ(thumbPoint(50, 50).y, 0);
    struct EndCase {
        float endY;
        bool fires;
    };
    // A still touch begun at beganY and ended at each endY.
    auto expectFires = [&](float beganY, std::initializer_list<EndCase> cases) {
        for (const EndCase& c : cases) {
            fired = 0;
            // Only centre.x is reused, because the vertical scroll has made centre.y out of date.
            h.touchBegan(1, ve::Vec2(centre.x, beganY));
            h.touchEnded(1, ve::Vec2(centre.x, c.endY));
            EXPECT_EQ(fired, c.fires ? 1 : 0) << c.endY;
        }
    };
    // Every end is on the thumb and at most 6 units from the start, so the window edge is the one
    // thing that can refuse it. Height 0 itself already counts as outside.
    expectFires(3, {{3, true}, {0.5f, true}, {0, false}, {-3, false}});
    // And the top edge, 1024 high.
    strip->setContentOffset(ve::Vec2(0, -26));
    ASSERT_FLOAT_EQ(thumbPoint(50, 50).y, 1024);
    expectFires(1021, {{1021, true}, {1023.5f, true}, {1024, false}, {1027, false}});
}

TEST_F(TouchDownTest, DragScrollsTheStripWithoutFiring) {
    float before = strip->getContentOffset().y;
    // The thumb travels up with the strip, so the finger is still over it at the end; the 60 units
    // from the start are what stop the item from firing.
    h.drag(centre, centre + ve::Vec2(0, 60), 6);
    EXPECT_EQ(fired, 0);
    // Not swallowed: the strip under the thumb moved with the same touch.
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, before + 60);
    EXPECT_EQ(menu->getState(), ve::Menu::State::Waiting);
}

TEST_F(TouchDownTest, LeavingTheItemAndComingBackFires) {
    h.touchBegan(1, centre);
    // 80 units is past the half width of 50, so the item is released. Coming back to 5 fires
    // because the end point is measured against the start, not the longest excursion.
    h.touchMoved(1, centre + ve::Vec2(80, 0));
    EXPECT_FALSE(thumb->isSelected());
    h.touchMoved(1, centre + ve::Vec2(5, 0));
    EXPECT_TRUE(thumb->isSelected()) << "shown pressed again";
    h.touchEnded(1, centre + ve::Vec2(5, 0));
    EXPECT_EQ(fired, 1);
}

TEST_F(TouchDownTest, StayingOffEveryItemFiresNothingEvenCloseToTheStart) {
    // Starts just inside the left edge and ends just outside it, 8 units away.
    ve::Vec2 start = thumbPoint(5, 50);
    h.touchBegan(1, start);
    h.touchMoved(1, start - ve::Vec2(8, 0));
    h.touchEnded(1, start - ve::Vec2(8, 0));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(menu->getState(), ve::Menu::State::Waiting);
}

TEST_F(TouchDownTest, TouchOffEveryItemIsRefusedButStillRecordedAndTheStripScrolls) {
    // Item height 200 is 100 above the thumb's top edge, but at window height 700 it is still
    // within the strip.
    ve::Vec2 start = thumbPoint(50, 200);
    float before = strip->getContentOffset().y;
    h.touchBegan(1, start);
    EXPECT_EQ(menu->getState(), ve::Menu::State::Waiting);
    EXPECT_EQ(menu->getTouchBeganPoint(), start);
    h.touchMoved(1, start - ve::Vec2(0, 40));
    h.touchEnded(1, start - ve::Vec2(0, 40));
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, before - 40);
    EXPECT_EQ(fired, 0);
}

struct RefusalCase {
    const char* name;
    // Takes the base fixture by reference, so the test can pass itself in and a case can change
    // any node before the touch.
    std::function<void(TouchDownTest&)> apply;
};

class RefusalTest : public TouchDownTest, public ::testing::WithParamInterface<RefusalCase> {
public:
    // This case and the next hide an ancestor and leave the menu's and item's own flags alone, so
    // a refusal has to come from looking up the tree.
    static void hideStrip(TouchDownTest& t) { t.strip->setVisible(false); }
    static void hideScreen(TouchDownTest& t) { t.screen->setVisible(false); }
    static void disableMenu(TouchDownTest& t) { t.menu->setEnabled(false); }
    static void disableItem(TouchDownTest& t) { t.thumb->setEnabled(false); }
    static void hideItem(TouchDownTest& t) { t.thumb->setVisible(false); }
};

TEST_P(RefusalTest, RefusesTheTouch) {
    GetParam().apply(*this);
    h.touchBegan(1, centre);
    EXPECT_EQ(menu->getState(), ve::Menu::State::Waiting);
    EXPECT_FALSE(thumb->isSelected());
    h.touchEnded(1, centre);
    EXPECT_EQ(fired, 0);
}

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest,
                         ::testing::Values(RefusalCase{"HiddenStrip", &RefusalTest::hideStrip},
                                           RefusalCase{"HiddenScreen", &RefusalTest::hideScreen},
                                           RefusalCase{"DisabledMenu", &RefusalTest::disableMenu},
                                           RefusalCase{"DisabledItem", &RefusalTest::disableItem},
                                           RefusalCase{"HiddenItem", &RefusalTest::hideItem}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchDownTest, CancelFiresNothingAndTheNextTapIsTakenAtOnce) {
    h.touchBegan(1, centre);
    // Lifting at this same point would have fired, so the zero count is due to the cancel.
    h.touchCancelled(1, centre);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(menu->getState(), ve::Menu::State::Waiting);
    h.tap(centre);
    EXPECT_EQ(fired, 1);
}

TEST_F(TouchDownTest, SecondFingerDoesNotMoveTheStartOfAStillTap) {
    h.touchBegan(1, centre);
    // If this finger replaced the recorded start, the first one would end 50 units from it and not
    // fire. The final count of 1 also shows that the second lift fires nothing.
    h.touchBegan(2, centre + ve::Vec2(50, 0));
    EXPECT_EQ(menu->getTouchBeganPoint(), centre);
    h.touchEnded(1, centre);
    h.touchEnded(2, centre + ve::Vec2(50, 0));
    EXPECT_EQ(fired, 1);
}

TEST_F(TouchDownTest, SecondFingerDoesNotTurnADragIntoATap) {
    ve::Vec2 moved = centre + ve::Vec2(30, 0);
    h.touchBegan(1, centre);
    h.touchMoved(1, moved);
    // The second finger lands where the first one now is.
    h.touchBegan(2, moved);
    h.touchEnded(1, moved);
    h.touchEnded(2, moved);
    EXPECT_EQ(fired, 0);
}

// A move, end or cancel that the menu is not tracking is logged as an invalid state, then
// handled as if it were; a tracked touch logs nothing.
TEST_F(TouchDownTest, UntrackedTouchPhasesAreLoggedAndHandledAnyway) {
    h.clearLog();
    h.tap(centre);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(h.log().empty()) << "a tracked tap";
    ve::RefPtr<ve::Touch> touch(new ve::Touch());
    touch->release();  // the pointer keeps the one reference
    touch->setTouchInfo(9, h.glToView(centre), centre);
    struct Phase {
        const char* line;
        std::function<void()> run;
    };
    // The order matters: the move selects the item that the end then fires. The handlers are
    // called directly, with no touch begun. The earlier tap started at centre too, so the end is
    // within the still-tap limit.
    const Phase phases[] = {
        {"[MenuTouchDown onTouchMoved] -- invalid state", [&] { menu->onTouchMoved(touch.get(), nullptr); }},
        {"[MenuTouchDown onTouchEnded] -- invalid state", [&] { menu->onTouchEnded(touch.get(), nullptr); }},
        {"[MenuTouchDown onTouchCancelled] -- invalid state", [&] { menu->onTouchCancelled(touch.get(), nullptr); }},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.line);
        h.clearLog();
        ASSERT_EQ(menu->getState(), ve::Menu::State::Waiting);
        p.run();
        ASSERT_EQ(h.log().size(), 2u) << "the message and where it came from";
        EXPECT_EQ(h.log()[0], p.line);
        // rfind with position 0 tests for a prefix, which leaves the rest of the line free to
        // vary.
        EXPECT_EQ(h.log()[1].rfind("Assert failed: ", 0), 0u) << h.log()[1];
        EXPECT_EQ(menu->getState(), ve::Menu::State::Waiting);
    }
    // The move took the item under the finger; the end that followed fired it.
    EXPECT_EQ(fired, 2);
}

// Further items go in order up to the first null; each takes the next z.
TEST_F(TouchDownTest, FurtherItemsStopAtTheFirstNull) {
    auto item = [] { return ve::MenuItemImage::create(kThumb, kThumb, [](ve::Ref*) {}); };
    ve::MenuItemImage* a = item();
    ve::MenuItemImage* b = item();
    ve::MenuItemImage* c = item();
    MenuTouchDown* three = MenuTouchDown::create(a, b, c, nullptr);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->getChildren().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(three->getChildren()[std::size_t(i)], (std::vector<ve::Node*>{a, b, c})[std::size_t(i)]);
        EXPECT_EQ(three->getChildren()[std::size_t(i)]->getLocalZOrder(), i);
    }
    // The fourth argument is a real item after a null, and it must not be added.
    MenuTouchDown* cut = MenuTouchDown::create(item(), item(), nullptr, item(), nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getChildren().size(), 2u);
    // An empty argument list gives a valid menu without children, not a null result.
    MenuTouchDown* none = MenuTouchDown::create();
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getChildren().empty());
}

// A handler may take its own menu away (the last reference to it) while the menu is still
// finishing the touch.
TEST_F(TouchDownTest, HandlerMayRemoveItsOwnMenu) {
    // Declared first and captured by reference because the item must exist before its menu; the
    // handler reads the pointer when it fires, after it has been set.
    MenuTouchDown* gone = nullptr;
    ve::MenuItemImage* item = ve::MenuItemImage::create(kThumb, kThumb, [&](ve::Ref*) {
        ++fired;
        gone->removeFromParent();
    });
    ASSERT_NE(item, nullptr);
    // Centred 150 below the other thumb, so the two 100-high items do not overlap and a tap
    // reaches one of them.
    item->setPosition(100, 600);
    gone = MenuTouchDown::create(item, nullptr);
    ASSERT_NE(gone, nullptr);
    gone->setPosition(0, 0);
    strip->addChild(gone);
    h.step();
    h.tap(h.glPointFor(item, ve::Vec2(50, 50)));
    EXPECT_EQ(fired, 1);
    h.tap(centre);
    EXPECT_EQ(fired, 2) << "the other menu goes on";
}

}  // namespace
