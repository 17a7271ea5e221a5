// Menus, scroll views and particle systems driven through the harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Director.h"
#include "engine/Harness.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Particle.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

using namespace ve;
namespace fs = std::filesystem;

namespace {

// A layer that takes touches from its creation on.
class TouchedLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
};

// Records what the multi-touch handlers of a layer receive.
class RecorderLayer : public TouchedLayer {
public:
    static RecorderLayer* create() { return createAuto<RecorderLayer>(); }
    void onTouchesBegan(const TouchSet& t, Event*) override { add("began", t); }
    void onTouchesMoved(const TouchSet& t, Event*) override { add("moved", t); }
    void onTouchesEnded(const TouchSet& t, Event*) override { add("ended", t); }
    void onTouchesCancelled(const TouchSet& t, Event*) override { add("cancelled", t); }
    std::vector<std::string> seen;

private:
    // Adds one entry for each touch in the set, the phase and then the id, so two fingers
    // beginning together give two "began" entries and a tap with id 1 gives "began 1", "ended 1".
    void add(const char* phase, const TouchSet& t) {
        for (Touch* touch : t) seen.push_back(std::string(phase) + " " + std::to_string(touch->getId()));
    }
};

// A priority-0 single-touch receiver that claims everything, without swallowing.
class TargetProbe : public TouchedLayer {
public:
    static TargetProbe* create() { return createAuto<TargetProbe>(); }
    // With swallowing off the probe never hides a touch from the layer. Whatever is missing from
    // its record was therefore taken by a receiver asked before it.
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargeted(this, this, 0, false);
    }
    bool onTouchBegan(Touch*, Event*) override { seen.push_back("began"); return true; }
    void onTouchMoved(Touch*, Event*) override { seen.push_back("moved"); }
    void onTouchEnded(Touch*, Event*) override { seen.push_back("ended"); }
    void onTouchCancelled(Touch*, Event*) override { seen.push_back("cancelled"); }
    std::vector<std::string> seen;
};

// Gives each test a harness, an asset folder of its own and a scene with a recording layer. The
// scene is not run here: a test first adds its nodes and then calls h.run, so it can also look at
// the state before the scene is entered.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset folder is a setting shared by the whole process, so the old value is kept for
        // TearDown to put back.
        previousAssets_ = Assets::assetFolder();
        assets_ = fs::path(h.writableFolder()) / "assets";
        fs::create_directories(assets_);
        Assets::setAssetFolder(assets_.string());
        // The images are entries with a size and no file behind them, which is enough for layout,
        // hit tests and the draw list.
        image("btn.png", 100, 50);
        image("btn_sel.png", 100, 50);
        image("btn_dis.png", 100, 50);
        image("small.png", 20, 20);
        // Frame and design size are equal, so one design unit is one frame unit and the
        // coordinates in the tests need no conversion.
        h.setFrameSize(768, 1024);
        h.setDesignSize(768, 1024);
        scene = Scene::create();
        layer = RecorderLayer::create();
        scene->addChild(layer);
    }
    void TearDown() override {
        Assets::clearExtraEntries();
        Assets::setAssetFolder(previousAssets_);
    }
    static void image(const std::string& name, int w, int hgt) {
        Assets::Entry e;
        e.kind = Assets::Kind::Image;
        e.width = w;
        e.height = hgt;
        Assets::addEntry(name, e);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test opens it.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(assets_ / name) << text;
    }
    // A new scene with a recorder layer; the next run replaces the current one.
    static Scene* freshScene(RecorderLayer** rec) {
        Scene* s = Scene::create();
        *rec = RecorderLayer::create();
        s->addChild(*rec);
        return s;
    }
    // The same with a plain node under the recorder, for a case to hide.
    static Scene* freshScene(RecorderLayer** rec, Node** holder) {
        Scene* s = freshScene(rec);
        *holder = Node::create();
        (*rec)->addChild(*holder);
        return s;
    }
    // A menu at the origin under the parent, holding the item placed at `at`.
    static Menu* menuWith(Node* parent, MenuItemImage* item, Vec2 at) {
        item->setPosition(at);
        Menu* menu = Menu::create(item, nullptr);
        // A new menu sits in the middle of the design area. Moving it to the origin makes the
        // item's position count directly in the parent's space.
        menu->setPosition(0, 0);
        parent->addChild(menu);
        return menu;
    }
    // A menu at the origin with one 100 x 50 item centred on (200, 300) that counts its fires.
    Menu* oneItemMenu(Node* parent, int* fires, MenuItemImage** out = nullptr) {
        // The lambda keeps the bare pointer, so the counter has to outlive every tap that may
        // reach the item.
        MenuItemImage* item = MenuItemImage::create("btn.png", "btn_sel.png", [fires](Ref*) { ++*fires; });
        if (out) *out = item;
        // The item covers x 150 to 250 and y 275 to 325, the edges that the touch points in the
        // tests are chosen from.
        return menuWith(parent, item, Vec2(200, 300));
    }

    Harness h;
    fs::path assets_;
    std::string previousAssets_;
    // Plain pointers that hold no reference. A test that goes on using the scene after it has been
    // replaced must keep it alive itself.
    Scene* scene = nullptr;
    RecorderLayer* layer = nullptr;
};

// ---------------------------------------------------------------- menu items

TEST_F(WidgetTest, ImageItemFollowsNormalImageAndShowsItsState) {
    // The normal image is required: without it there is no item at all, while a missing selected
    // image is tolerated below.
    EXPECT_EQ(MenuItemImage::create("nope.png"), nullptr);

    MenuItemImage* item = MenuItemImage::create("btn.png", "btn_sel.png", "btn_dis.png", [](Ref*) {});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(100, 50));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // A missing selected image leaves the item usable.
    MenuItemImage* plain = MenuItemImage::create("btn.png", "missing_sel.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getSelectedImage(), nullptr);

    menuWith(layer, item, Vec2(200, 300));
    h.run(scene);

    // Draws a frame first, so the list shows the item's present state, then gives the first
    // texture whose name starts with "btn". Anything else counts as "none", which is what the
    // change to small.png relies on.
    auto shown = [&] {
        screenshot();
        for (const DrawItem& d : Renderer::lastDrawList())
            if (d.textureName().rfind("btn", 0) == 0) return d.textureName();
        return std::string("none");
    };
    EXPECT_EQ(shown(), "btn.png");
    EXPECT_EQ(h.findByTexture("btn.png"), item);
    item->selected();
    EXPECT_EQ(shown(), "btn_sel.png");
    EXPECT_EQ(item->textureName(), "btn_sel.png");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "btn_dis.png");
    item->setEnabled(true);

    // The image is drawn over the item's rect in its parent's space.
    screenshot();
    for (const DrawItem& d : Renderer::lastDrawList()) {
        if (d.textureName() != "btn.png") continue;
        // The item is centred on (200, 300), so its lower-left corner is 200 - 50 and 300 - 25,
        // and its upper-right corner 200 + 50 and 300 + 25.
        EXPECT_EQ(d.world.apply(Vec2(0, 0)), Vec2(150, 275));
        EXPECT_EQ(d.world.apply(Vec2(100, 50)), Vec2(250, 325));
    }

    // Content size follows a new normal image.
    item->setNormalImage(Sprite::create("small.png"));
    EXPECT_EQ(item->getContentSize(), Size(20, 20));
    EXPECT_EQ(shown(), "none");
}

// A receiver for the form of callback that takes an object and a member function. It keeps the
// sender, so a test can check that the item passes itself.
struct Target : Ref {
    int calls = 0;
    Ref* sender = nullptr;
    void onTap(Ref* s) { ++calls; sender = s; }
};

TEST_F(WidgetTest, ActivateCallsTheHandlerOnlyWhenEnabled) {
    Target t;
    MenuItemImage* item = MenuItemImage::create("btn.png", "", &t, &Target::onTap);
    ASSERT_NE(item, nullptr);
    // Called without a scene or a touch, so the check of the enabled state has to be in activate
    // itself and not just in the menu's touch handling.
    item->activate();
    EXPECT_EQ(t.calls, 1);
    EXPECT_EQ(t.sender, item);
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(t.calls, 1);
}

TEST_F(WidgetTest, MenuTakesItemsInOrderUpToTheNull) {
    MenuItemImage* a = MenuItemImage::create("btn.png");
    MenuItemImage* b = MenuItemImage::create("btn.png");
    MenuItemImage* c = MenuItemImage::create("btn.png");
    // The null ends the list, so c is never added and the menu has two children. Their z-orders
    // follow their places in the call, 0 and 1.
    Menu* menu = Menu::create(a, b, nullptr, c);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getChildren()[0], a);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_EQ(menu->getContentSize(), Size(768, 1024));
    // Half of the 768 x 1024 design size in each direction.
    EXPECT_EQ(menu->getPosition(), Vec2(384, 512));
    EXPECT_TRUE(menu->isLayerLike());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);

    Menu* empty = Menu::createWithArray({});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(Menu::create()->getChildrenCount(), 0u);
}

// ---------------------------------------------------------------- menu protocol

TEST_F(WidgetTest, MenuProtocolFiresOnlyOnAnEndOverTheItem) {
    struct Step {
        TouchPhase phase;
        Vec2 at;
    };
    // onEdge is the upper-right corner of the item, which still counts as inside; off lies 150 to
    // the right of its edge.
    const Vec2 on(200, 300), onEdge(250, 325), off(400, 300);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int fires;
    };
    const std::vector<Case> cases = {
        {"tap", {{TouchPhase::Began, on}, {TouchPhase::Ended, on}}, 1},
        {"tap on the corner", {{TouchPhase::Began, onEdge}, {TouchPhase::Ended, onEdge}}, 1},
        {"move off and end", {{TouchPhase::Began, on}, {TouchPhase::Moved, off}, {TouchPhase::Ended, off}}, 0},
        {"move off and back",
         {{TouchPhase::Began, on}, {TouchPhase::Moved, off}, {TouchPhase::Moved, on}, {TouchPhase::Ended, on}},
         1},
        {"cancelled", {{TouchPhase::Began, on}, {TouchPhase::Cancelled, on}}, 0},
        {"began outside, moved on", {{TouchPhase::Began, off}, {TouchPhase::Moved, on}, {TouchPhase::Ended, on}}, 0},
    };
    int fires = 0;
    MenuItemImage* item = nullptr;
    Menu* menu = oneItemMenu(layer, &fires, &item);
    h.run(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fires = 0;
        for (const Step& s : c.steps) {
            // The steps are sent one at a time, so the selection and the menu's state are checked
            // after every phase and not just at the end.
            h.touches(s.phase, {{1, s.at}});
            bool over = s.at == on || s.at == onEdge;
            bool live = s.phase == TouchPhase::Began || s.phase == TouchPhase::Moved;
            // Only the first step decides whether the menu owns the touch. In "began outside,
            // moved on" it begins at off, so claimed stays false and the item must remain
            // unselected even with the finger over it.
            bool claimed = c.steps[0].at != off;
            // Ended and Cancelled make live false, so the highlight must be gone after both,
            // whether or not the handler fired.
            EXPECT_EQ(item->isSelected(), claimed && live && over);
            EXPECT_EQ(menu->getState(), claimed && live ? Menu::State::Tracking : Menu::State::Waiting);
        }
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
    }
}

TEST_F(WidgetTest, MenuRefusesTouchesItCannotTake) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture; all they may change is
        // passed in.
        void (*setup)(Node* holder, Menu* menu, MenuItem* item);
    };
    const std::vector<Case> cases = {
        {"hidden ancestor", [](Node* holder, Menu*, MenuItem*) { holder->setVisible(false); }},
        {"hidden menu", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); }},
        {"disabled menu", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); }},
        {"disabled item", [](Node*, Menu*, MenuItem* i) { i->setEnabled(false); }},
        {"hidden item", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); }},
        {"touches off", [](Node*, Menu* m, MenuItem*) { m->setTouchEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderLayer* rec = nullptr;
        Node* holder = nullptr;
        // A new scene for each case, so that a node hidden or disabled by one case cannot affect
        // the next.
        Scene* s = freshScene(&rec, &holder);
        int fires = 0;
        MenuItemImage* item = nullptr;
        Menu* menu = oneItemMenu(holder, &fires, &item);
        h.run(s);
        // Applied after the scene is running, when the menu has already registered for touches.
        // The change must take effect on a live menu.
        c.setup(holder, menu, item);
        h.tap(Vec2(200, 300));
        EXPECT_EQ(fires, 0);
        EXPECT_FALSE(item->isSelected());
        // Not claimed, so nothing was swallowed.
        EXPECT_EQ(rec->seen, (std::vector<std::string>{"began 1", "ended 1"}));
    }
}

TEST_F(WidgetTest, ScaleChangesTheItemHitArea) {
    struct Case {
        float scale;
        float x;
        bool hit;
    };
    // Item centred on x 200, 100 wide: edges at 150 / 250 unscaled, 100 / 300 at scale 2.
    const std::vector<Case> cases = {
        {1, 250, true}, {1, 250.5f, false}, {2, 300, true}, {2, 300.5f, false}, {0.5f, 225, true}, {0.5f, 226, false},
    };
    int fires = 0;
    MenuItemImage* item = nullptr;
    oneItemMenu(layer, &fires, &item);
    h.run(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " x " << c.x);
        // The half width is 50 times the scale and an edge counts as a hit. At 0.5 that is 25, so
        // the right edge is at 225: a tap there fires and one at 226 does not.
        item->setScale(c.scale);
        fires = 0;
        // The height is the item's centre, so only x decides.
        h.tap(Vec2(c.x, 300));
        EXPECT_EQ(fires, c.hit ? 1 : 0);
    }
}

TEST_F(WidgetTest, MenuSwallowsWhatItClaimsAndTakesOneTouchAtATime) {
    TargetProbe* probe = TargetProbe::create();
    layer->addChild(probe);
    int fires = 0;
    oneItemMenu(layer, &fires);
    h.run(scene);

    // On the item: the menu comes first and hides every phase.
    h.touchBegan(1, Vec2(200, 300));
    // A second finger is refused while the first is tracked and goes on to the others.
    h.touchBegan(2, Vec2(210, 300));
    // Still over the item, so the end at this point fires the handler once.
    h.touchMoved(1, Vec2(205, 300));
    h.touchEnded(2, Vec2(210, 300));
    h.touchEnded(1, Vec2(205, 300));
    EXPECT_EQ(fires, 1);
    // Both entries come from finger 2. Had finger 1 leaked through, there would be a second
    // "began" and a "moved" as well.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 2", "ended 2"}));

    // Off every item: nobody swallows.
    probe->seen.clear();
    layer->seen.clear();
    h.tap(Vec2(600, 600), 3);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 3", "ended 3"}));
}

TEST_F(WidgetTest, LatestRegisteredMenuIsAskedFirst) {
    int first = 0, second = 0;
    // Both items lie on the same spot, so the tap could go to either. The menu registered last
    // claims and swallows it, and the first one never hears of it.
    oneItemMenu(layer, &first);
    oneItemMenu(layer, &second);
    h.run(scene);
    h.tap(Vec2(200, 300));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetTest, HandlerMayRemoveItsMenuOrReplaceTheScene) {
    MenuItemImage* item = MenuItemImage::create("btn.png", "btn_sel.png", [&](Ref* sender) {
        auto* self = static_cast<Node*>(sender);
        // The sender's parent is the menu, so this takes the whole menu out of the layer while its
        // own touch is still being delivered.
        self->getParent()->removeFromParent();
        Director::getInstance()->replaceScene(Scene::create());
    });
    menuWith(layer, item, Vec2(200, 300));
    h.run(scene);
    // Replacing the scene may drop the last other reference to it. This one keeps the scene and
    // its layer valid for the checks after the tap.
    RefPtr<Scene> old(scene);
    h.tap(Vec2(200, 300));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_NE(h.scene(), scene);
    EXPECT_FALSE(scene->isRunning());
    // The old menu is gone from the dispatcher: a tap there reaches nothing and does not crash.
    h.tap(Vec2(200, 300));
}

TEST_F(WidgetTest, MenuRegistersOnEnterAndLeavesOnExit) {
    int fires = 0;
    Menu* menu = oneItemMenu(layer, &fires);
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    // Being in a scene is not enough: the menu registers when that scene starts running.
    EXPECT_FALSE(d->hasTargeted(menu));
    h.run(scene);
    EXPECT_TRUE(d->hasTargeted(menu));
    // Holds the menu while it has no parent. The release comes after the layer has taken it back,
    // so the count never reaches zero in between.
    menu->retain();
    menu->removeFromParent();
    EXPECT_FALSE(d->hasTargeted(menu));
    layer->addChild(menu);
    menu->release();
    // The layer is already running, so adding the menu registers it at once.
    EXPECT_TRUE(d->hasTargeted(menu));
    h.tap(Vec2(200, 300));
    EXPECT_EQ(fires, 1);
}

// ---------------------------------------------------------------- scroll views

class ScrollTest : public WidgetTest {
protected:
    // A 200 x 400 view with its lower-left corner at (100, 100).
    ScrollView* makeView(ScrollView::Direction dir, Size content, Node* parent = nullptr) {
        // Unscaled, the view covers x 100 to 300 and y 100 to 500 in its parent; the touch and
        // clip cases below are built on these edges.
        ScrollView* v = ScrollView::create(Size(200, 400));
        v->setDirection(dir);
        v->setContentSize(content);
        v->setPosition(100, 100);
        (parent ? parent : layer)->addChild(v);
        return v;
    }
};

TEST_F(ScrollTest, ContainerHoldsContentAndOffset) {
    ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 1000));
    ASSERT_NE(v->getContainer(), nullptr);
    EXPECT_EQ(v->getContentSize(), Size(200, 1000));
    const Node* asNode = v;
    EXPECT_EQ(asNode->getContentSize(), Size(200, 1000)) << "the size set through a node reads back through it";
    EXPECT_EQ(v->getContainer()->getContentSize(), Size(200, 1000));
    EXPECT_EQ(v->getViewSize(), Size(200, 400));
    Sprite* s = Sprite::create("small.png");
    v->addChild(s);
    // A child added to the view goes into its container, which is what lets it move with the
    // offset.
    EXPECT_EQ(s->getParent(), v->getContainer());
    EXPECT_EQ(s->getLocalZOrder(), 0);
    // Not clamped.
    v->setContentOffset(Vec2(0, -5000));
    // A drag would stop at 400 - 1000 = -600. An offset set by code is taken as given, even far
    // beyond that.
    EXPECT_EQ(v->getContainer()->getPosition(), Vec2(0, -5000));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -5000));
    Node* given = Node::create();
    ScrollView* w = ScrollView::create(Size(10, 10), given);
    EXPECT_EQ(w->getContainer(), given);
}

TEST_F(ScrollTest, DragMovesAlongTheDirectionWithinBounds) {
    struct Case {
        const char* name;
        ScrollView::Direction dir;
        Size content;
        Vec2 start;
        Vec2 delta;
        float viewScale;
        Vec2 expected;
    };
    using D = ScrollView::Direction;
    // Offsets run from the view size minus the content size up to 0: from -600 for height 1000 in
    // a view of 400, and from -800 for width 1000 in a view of 200. So -50 + 100 stops at 0, and
    // -700 - 300 stops at -800. Movement across the direction is ignored.
    const std::vector<Case> cases = {
        {"up", D::Vertical, {200, 1000}, {0, -600}, {30, 100}, 1, {0, -500}},
        {"up past the top", D::Vertical, {200, 1000}, {0, -50}, {0, 100}, 1, {0, 0}},
        {"down past the bottom", D::Vertical, {200, 1000}, {0, -550}, {0, -100}, 1, {0, -600}},
        {"sideways", D::Horizontal, {1000, 400}, {0, 0}, {-300, 80}, 1, {-300, 0}},
        {"sideways past the end", D::Horizontal, {1000, 400}, {-700, 0}, {-300, 0}, 1, {-800, 0}},
        {"scaled view halves the finger", D::Vertical, {200, 1000}, {0, -600}, {0, 100}, 2, {0, -550}},
        {"short content stays", D::Vertical, {200, 100}, {0, 0}, {0, 100}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderLayer* rec = nullptr;
        Scene* s = freshScene(&rec);
        ScrollView* v = makeView(c.dir, c.content, rec);
        v->setScale(c.viewScale);
        v->setContentOffset(c.start);
        h.run(s);
        // The middle of the view in its own coordinates, converted to a screen point, so the drag
        // begins inside the view at scale 2 as well.
        Vec2 from = h.glPointFor(v, Vec2(100, 200));
        h.drag(from, from + c.delta);
        EXPECT_EQ(v->getContentOffset(), c.expected);
        // Never swallowed: the screen saw the touch too.
        EXPECT_EQ(rec->seen.front(), "began 1");
        // Only the first and last entries are compared, which leaves open how many moves a drag is
        // split into.
        EXPECT_EQ(rec->seen.back(), "ended 1");
    }
}

TEST_F(ScrollTest, OnlyTouchesBeginningInsideAnEnabledVisibleViewScroll) {
    struct Case {
        const char* name;
        Vec2 from;
        void (*setup)(Node* holder, ScrollView* v);
        bool scrolls;
    };
    auto none = [](Node*, ScrollView*) {};
    const std::vector<Case> cases = {
        {"inside", {200, 300}, none, true},
        {"on the top edge", {300, 500}, none, true},
        {"just above", {200, 500.5f}, none, false},
        {"left of the view", {99, 300}, none, false},
        {"touches off", {200, 300}, [](Node*, ScrollView* v) { v->setTouchEnabled(false); }, false},
        {"hidden", {200, 300}, [](Node*, ScrollView* v) { v->setVisible(false); }, false},
        {"hidden ancestor", {200, 300}, [](Node* holder, ScrollView*) { holder->setVisible(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderLayer* rec = nullptr;
        Node* holder = nullptr;
        Scene* s = freshScene(&rec, &holder);
        ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 1000), holder);
        v->setContentOffset(Vec2(0, -600));
        h.run(s);
        c.setup(holder, v);
        h.drag(c.from, c.from + Vec2(0, 50));
        // At -600 an upward drag of 50 has room to move. An unchanged offset therefore means that
        // the touch was refused, not that a bound stopped it.
        EXPECT_EQ(v->getContentOffset().y, c.scrolls ? -550 : -600);
    }
}

TEST_F(ScrollTest, TouchEnableSwitchesRegistration) {
    ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 1000));
    h.run(scene);
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    EXPECT_TRUE(d->hasTargeted(v));
    v->setTouchEnabled(false);
    // Being in a running scene is not enough: the switch takes the view out of the dispatcher at
    // once, and switching it on again brings it back without re-entering the scene.
    EXPECT_FALSE(d->hasTargeted(v));
    v->setTouchEnabled(true);
    EXPECT_TRUE(d->hasTargeted(v));
    v->removeFromParent();
    EXPECT_FALSE(d->hasTargeted(v));
}

TEST_F(ScrollTest, DrawingIsClippedToTheViewButTouchesAreNot) {
    ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 1000));
    v->setContentOffset(Vec2(0, -300));
    Sprite* inside = Sprite::create("small.png");
    inside->setPosition(100, 500);  // view y 200
    v->addChild(inside);
    Sprite* outsider = Sprite::create("btn.png");
    outsider->setTag(7);
    layer->addChild(outsider);
    outsider->setPosition(600, 900);
    // An item in the container above the view (GL y 650): still tappable.
    int fires = 0;
    MenuItemImage* item = MenuItemImage::create("btn.png", "", [&](Ref*) { ++fires; });
    // Container y 850 with the offset of -300 and the view at 100 gives 650, well above the view's
    // top edge at 500.
    menuWith(v, item, Vec2(100, 850));
    h.run(scene);

    screenshot();
    // Without these flags the test would pass when neither node was drawn, since the checks inside
    // the loop would never run.
    bool sawInside = false, sawOutsider = false;
    for (const DrawItem& d : Renderer::lastDrawList()) {
        if (d.node == inside) {
            sawInside = true;
            EXPECT_TRUE(d.clipped);
            EXPECT_EQ(d.clip, Rect(100, 100, 200, 400));
        }
        if (d.tag == 7) {
            sawOutsider = true;
            // A sprite outside the view must not inherit its clip.
            EXPECT_FALSE(d.clipped);
        }
    }
    EXPECT_TRUE(sawInside);
    EXPECT_TRUE(sawOutsider);

    // (50, 25) is the centre of the 100 x 50 item, so this confirms the point that is tapped next.
    EXPECT_EQ(h.glPointFor(item, Vec2(50, 25)), Vec2(200, 650));
    h.tap(Vec2(200, 650));
    EXPECT_EQ(fires, 1);
}

// ---------------------------------------------------------------- particle systems

const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>duration</key><real>0.5</real>
  <key>emitterType</key><real>0</real>
  <key>finishParticleSize</key><real>12.5</real>
  <key>finishParticleSizeVariance</key><integer>3</integer>
  <key>particleLifespan</key><real>0.2</real>
  <key>particleLifespanVariance</key><real>0.05</real>
  <key>sourcePositionx</key><real>120</real>
  <key>sourcePositiony</key><real>340.5</real>
  <key>startParticleSize</key><real>40</real>
  <key>startParticleSizeVariance</key><real>8</real>
  <key>textureFileName</key><string>spark.png</string>
</dict>
</plist>
)";

TEST_F(WidgetTest, ParticleReadsItsPlist) {
    writeFile("burst.plist", kPlist);
    ParticleSystem* ps = ParticleSystem::create("burst.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_DOUBLE_EQ(ps->getDuration(), 0.5);
    EXPECT_EQ(ps->getPosition(), Vec2(120, 340.5f));
    EXPECT_EQ(ps->getStartSize(), 40);
    EXPECT_EQ(ps->getStartSizeVar(), 8);
    EXPECT_EQ(ps->getEndSize(), 12.5f);
    EXPECT_EQ(ps->getEndSizeVar(), 3);
    // The longest a particle can live: the lifespan of 0.2 plus its variance of 0.05.
    EXPECT_DOUBLE_EQ(ps->getMaxLife(), 0.25);
    ps->setStartSize(80);
    ps->setEndSizeVar(6);
    EXPECT_EQ(ps->getStartSize(), 80);
    EXPECT_EQ(ps->getEndSizeVar(), 6);
    EXPECT_FALSE(ps->isLayerLike());
    EXPECT_FALSE(ps->isActive());
}

TEST_F(WidgetTest, ParticleCreationByWhereTheFileIs) {
    // Crosses the two sources of a system, the file on disk and the manifest entry. A readable
    // file wins; the entry steps in when the file is missing or broken; with neither, create gives
    // null.
    struct Case {
        const char* name;
        const char* onDisk;  // null: no file
        bool listed;
        double listedDuration;
        bool made;
        double duration;
    };
    const std::vector<Case> cases = {
        {"file", kPlist, false, 0, true, 0.5},
        {"file beats the manifest", kPlist, true, 3, true, 0.5},
        {"manifest only, with duration", nullptr, true, 2, true, 2},
        {"manifest only, endless", nullptr, true, -1, true, -1},
        {"nowhere", nullptr, false, 0, false, 0},
        {"broken file", "<plist><dict><key>duration", false, 0, false, 0},
        {"broken file but listed", "<plist><dict><key>duration", true, 1.5, true, 1.5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a name of its own, so nothing kept or listed for an earlier case can
        // answer for it.
        std::string name = "p" + std::to_string(n++) + ".plist";
        if (c.onDisk) writeFile(name, c.onDisk);
        if (c.listed) {
            Assets::Entry e;
            e.kind = Assets::Kind::Particle;
            e.duration = c.listedDuration;
            Assets::addEntry(name, e);
        }
        ParticleSystem* ps = ParticleSystem::create(name);
        ASSERT_EQ(ps != nullptr, c.made);
        if (ps) {
            EXPECT_DOUBLE_EQ(ps->getDuration(), c.duration);
        }
    }
}

// Each file is parsed once and kept: a later creation takes what was read, until the file changes.
TEST_F(WidgetTest, ParticleFileIsParsedOnceAndKept) {
    writeFile("broken.plist", "<plist><dict><key>duration");
    h.clearLog();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ParticleSystem::create("broken.plist"), nullptr);
    const std::string path = (assets_ / "broken.plist").string();
    const auto lines = h.log();
    // Counts lines by their beginning, which leaves the parser's wording of the reason open. One
    // such line for three creations shows that a failed parse is remembered too.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.rfind("ParticleSystem: cannot parse " + path + ": ", 0) == 0; }),
              1);
    EXPECT_EQ(h.logCount("ParticleSystem: broken.plist unreadable"), 3u);

    // Same size and time, other text: what was read first still holds.
    writeFile("burst.plist", kPlist);
    ASSERT_DOUBLE_EQ(ParticleSystem::create("burst.plist")->getDuration(), 0.5);
    const fs::path file = assets_ / "burst.plist";
    const auto stamp = fs::last_write_time(file);
    std::string other = kPlist;
    // The 16 characters are replaced by 16 others, so the file keeps its size.
    other.replace(other.find("<real>0.5</real>"), 16, "<real>0.7</real>");
    writeFile("burst.plist", other);
    // Writing has changed the time, so it is put back. With size and time both as before, the kept
    // values must still be used.
    fs::last_write_time(file, stamp);
    EXPECT_DOUBLE_EQ(ParticleSystem::create("burst.plist")->getDuration(), 0.5);
    // A changed file is read again.
    fs::last_write_time(file, stamp + std::chrono::seconds(1));
    // The size is still the same, so the new time alone is what causes the second read.
    EXPECT_DOUBLE_EQ(ParticleSystem::create("burst.plist")->getDuration(), 0.7);
}

// A file over the cap is not read (logged); the system is then made as for a missing file.
TEST_F(WidgetTest, ParticleFileOverTheCapIsLeftOut) {
    std::string plist = kPlist;
    // The 7 stands for the four characters that open an XML comment and the three that close it,
    // so the padded text comes out at exactly kMaxFileBytes.
    plist.insert(plist.find("<plist"), "<!--" + std::string(ParticleSystem::kMaxFileBytes - plist.size() - 7, 'p') + "-->");
    ASSERT_EQ(plist.size(), ParticleSystem::kMaxFileBytes);
    writeFile("at-cap.plist", plist);
    // One trailing space puts the file a single byte over the cap. It would still be valid XML, so
    // only the size can keep it out.
    writeFile("over.plist", plist + " ");
    writeFile("over-listed.plist", plist + " ");
    Assets::Entry listed;
    listed.kind = Assets::Kind::Particle;
    listed.duration = 2;
    Assets::addEntry("over-listed.plist", listed);
    h.clearLog();
    ParticleSystem* atCap = ParticleSystem::create("at-cap.plist");
    ASSERT_NE(atCap, nullptr);
    EXPECT_DOUBLE_EQ(atCap->getDuration(), 0.5);
    EXPECT_EQ(ParticleSystem::create("over.plist"), nullptr);
    ParticleSystem* overListed = ParticleSystem::create("over-listed.plist");
    ASSERT_NE(overListed, nullptr);
    EXPECT_DOUBLE_EQ(overListed->getDuration(), 2);
    // The file says 40. A size of 0 shows that nothing from it was used and that the duration of 2
    // came from the manifest.
    EXPECT_EQ(overListed->getStartSize(), 0);
    for (const char* name : {"over.plist", "over-listed.plist"})
        EXPECT_TRUE(h.logContains("ParticleSystem: " + (assets_ / name).string() + " is larger than 1048576 bytes; not read"))
            << name;
}

// nan, inf and numbers beyond a float are refused one value at a time: the default stays, a line says so.
TEST_F(WidgetTest, ParticleRefusesValuesThatAreNoFiniteNumber) {
    // 1e300 fits a double but not a float, while 1e999 is too large even for a double; both have
    // to be caught, as well as nan and inf in either kind of element.
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"duration", "<real>nan</real>"},          {"duration", "<real>inf</real>"},
        {"particleLifespan", "<real>-inf</real>"}, {"sourcePositionx", "<real>1e999</real>"},
        {"startParticleSize", "<real>1e300</real>"}, {"finishParticleSize", "<string>NaN</string>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        const std::string name = "odd" + std::to_string(n++) + ".plist";
        // The variance is written after the odd value, so reading it as 8 shows that a refused
        // value does not end the parse.
        writeFile(name, std::string("<plist><dict><key>") + c.key + "</key>" + c.value +
                            "<key>startParticleSizeVariance</key><real>8</real></dict></plist>");
        h.clearLog();
        ParticleSystem* ps = ParticleSystem::create(name);
        ASSERT_NE(ps, nullptr);
        // Compares the whole log, so one refused value must give one line and no other.
        EXPECT_EQ(h.log(), std::vector<std::string>{"ParticleSystem: " + (assets_ / name).string() + ": " + c.key +
                                                    " is not a finite number; its default is kept"});
        // The file holds just two keys, so every default is checked in each case, whichever value
        // was refused.
        EXPECT_EQ(ps->getDuration(), ParticleSystem::kDurationInfinity);
        EXPECT_EQ(ps->getMaxLife(), 0);
        EXPECT_EQ(ps->getPosition(), Vec2(0, 0));
        EXPECT_EQ(ps->getStartSize(), 0);
        EXPECT_EQ(ps->getEndSize(), 0);
        EXPECT_EQ(ps->getStartSizeVar(), 8) << "the other values are read";
    }
}

TEST_F(WidgetTest, ParticleIsActiveFromItsFirstAdvanceForItsDuration) {
    writeFile("burst.plist", kPlist);  // 0.5 s = 30 ticks, particles live 0.25 s more
    ParticleSystem* ps = ParticleSystem::create("burst.plist");
    layer->addChild(ps);
    h.run(scene);  // enters at the end of this tick
    EXPECT_FALSE(ps->isActive());
    h.step(1);
    EXPECT_TRUE(ps->isActive());
    // Brings the total to 29 of the 30 ticks, the last one on which the system is still active.
    h.step(28);
    EXPECT_TRUE(ps->isActive());
    h.step(1);
    EXPECT_FALSE(ps->isActive());
    // Emitting has ended, but particles born last may still be alive, so done comes later than
    // inactive.
    EXPECT_FALSE(ps->isDone());
    // 44 ticks in all. The next one makes 45, which is 0.75 s: the duration of 0.5 s plus the 0.25
    // s of the longest life.
    h.step(14);
    EXPECT_FALSE(ps->isDone());
    h.step(1);
    EXPECT_TRUE(ps->isDone());
    EXPECT_EQ(ParticleSystem::countingCount(), 0u);
    // Never removed.
    EXPECT_EQ(ps->getParent(), layer);

    // Restart: from the beginning, first advance next tick.
    ps->resetSystem();
    EXPECT_FALSE(ps->isActive());
    h.step(1);
    EXPECT_TRUE(ps->isActive());
    // With the step before this makes 30 ticks again, so the restart ran the full duration and not
    // a remainder.
    h.step(29);
    EXPECT_FALSE(ps->isActive());
}

TEST_F(WidgetTest, ParticleStartedFromATouchFirstAdvancesNextTick) {
    writeFile("burst.plist", kPlist);
    ParticleSystem* made = nullptr;
    MenuItemImage* item = MenuItemImage::create("btn.png", "", [&](Ref*) {
        made = ParticleSystem::create("burst.plist");
        layer->addChild(made);
    });
    menuWith(layer, item, Vec2(200, 300));
    h.run(scene);
    h.tap(Vec2(200, 300));  // delivered at step 1, before this tick's particle step
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isActive());
    // The system joined a running layer during the tap, yet no time may have been counted for it
    // in that tick.
    EXPECT_EQ(made->getElapsed(), 0);
    h.step(1);
    EXPECT_TRUE(made->isActive());
    EXPECT_DOUBLE_EQ(made->getElapsed(), 1.0 / 60);
}

TEST_F(WidgetTest, EndlessParticleCostsNothingUntilStopped) {
    Assets::Entry e;
    e.kind = Assets::Kind::Particle;
    Assets::addEntry("endless.plist", e);
    std::vector<ParticleSystem*> all;
    for (int i = 0; i < 200; ++i) {
        ParticleSystem* ps = ParticleSystem::create("endless.plist");
        layer->addChild(ps);
        all.push_back(ps);
    }
    // Not in the tree: never counts.
    ParticleSystem* loose = ParticleSystem::create("endless.plist");
    // No parent holds this one, so the test keeps a reference until its last check.
    loose->retain();
    h.run(scene);
    h.step(1);
    EXPECT_TRUE(all.front()->isActive());
    // An endless system has no end to wait for, so not one of the 200 is counted while all of them
    // stay active.
    EXPECT_EQ(ParticleSystem::countingCount(), 0u);
    h.step(600);
    EXPECT_TRUE(all.back()->isActive());
    EXPECT_FALSE(loose->isActive());
    all[3]->stopSystem();
    EXPECT_FALSE(all[3]->isActive());
    // For this system a stop is also the end: it is done at once, without a further step.
    EXPECT_TRUE(all[3]->isDone());
    loose->release();
}

TEST_F(WidgetTest, ParticleIsInTheDrawListWhileAlive) {
    writeFile("burst.plist", kPlist);
    ParticleSystem* ps = ParticleSystem::create("burst.plist");
    ps->setTag(42);
    layer->addChild(ps);
    h.run(scene);
    auto drawn = [] {
        screenshot();
        for (const DrawItem& d : Renderer::lastDrawList())
            if (d.tag == 42) return d.type;
        // An explicit std::string, because every return in the lambda has to deduce the same type
        // as d.type.
        return std::string();
    };
    h.step(1);
    EXPECT_EQ(drawn(), "ParticleSystem");
    h.advance(1);
    // The burst and its last particles take 0.75 s. After that the system leaves the draw list
    // although it is still a child of the layer.
    EXPECT_EQ(drawn(), "");
}

}  // namespace
