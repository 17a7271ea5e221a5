// What a node's removal does to its timers and actions, string-keyed repeating
// timers, the scroll view's container, and the draw order around a node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "Watched.h"

using namespace ve;

namespace {

Director* dir() { return Director::getInstance(); }

// A node whose timer and action hold it, and that says when it dies.
using Held = engine_test::Watched;

}  // namespace

// Cleanup drops the subtree's timers and actions and with them the references
// that kept the nodes alive; removal without cleanup keeps both, paused, and they
// go on from the first tick after the node is back.
TEST(ReviewLifetime, RemovalWithAndWithoutCleanup) {
    enum class Way { Cleanup, ParentCleanup, SceneReplaced, KeepForLater };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {{"removeFromParent", Way::Cleanup},
                          {"parent removed with cleanup", Way::ParentCleanup},
                          {"scene replaced", Way::SceneReplaced},
                          {"removed without cleanup", Way::KeepForLater}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Scene* scene = Scene::create();
        Node* parent = Node::create();
        scene->addChild(parent);
        bool dead = false;
        Held* n = Held::create(&dead);
        parent->addChild(n);
        n->schedule([n](float) { ++n->fires; }, "count", 0, kRepeatForever, 0);
        n->runAction(RepeatForever::create(RotateBy::create(1.0, 60)));
        h.run(scene);
        h.step(3);
        ASSERT_EQ(n->fires, 3);
        switch (c.way) {
            case Way::Cleanup: n->removeFromParent(); break;
            case Way::ParentCleanup: parent->removeFromParent(); break;
            case Way::SceneReplaced: dir()->replaceScene(Scene::create()); break;
            case Way::KeepForLater: {
                n->retain();
                n->removeFromParentAndCleanup(false);
                break;
            }
        }
        h.step(2);
        if (c.way != Way::KeepForLater) {
            EXPECT_TRUE(dead) << "a timer or an action still holds the node";
            continue;
        }
        ASSERT_FALSE(dead);
        EXPECT_EQ(n->fires, 3);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(h.timersOf(n).size(), 1u);
        float rotation = n->getRotation();
        h.step(5);
        EXPECT_EQ(n->fires, 3);
        EXPECT_EQ(n->getRotation(), rotation);
        scene->addChild(n);
        n->release();
        EXPECT_EQ(n->fires, 3);
        h.step();
        EXPECT_EQ(n->fires, 4);
        EXPECT_NEAR(n->getRotation(), rotation + 1.0f, 1e-4);
        n->removeFromParent();
        h.step();
        EXPECT_TRUE(dead);
    }
}

// A repeating timer first fires one interval after it was scheduled, whether it is
// keyed by a member function or by a string; an explicit delay still wins.
TEST(ReviewLifetime, RepeatingTimerFirstFiresOneIntervalLater) {
    struct Ticker : Node {
        std::vector<uint64_t> fires;
        void onTick(float) { fires.push_back(dir()->getTickCount()); }
    };
    enum class Key { Member, String, StringWithDelay };
    struct Case {
        const char* name;
        Key key;
        std::vector<uint64_t> ticks;  // after scheduling
    };
    const Case cases[] = {{"member function", Key::Member, {30, 60, 90}},
                          {"string key", Key::String, {30, 60, 90}},
                          {"string key, delay 0.1", Key::StringWithDelay, {6, 36, 66}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Scene* scene = Scene::create();
        auto* t = createAuto<Ticker>();
        scene->addChild(t);
        h.run(scene);
        uint64_t base = dir()->getTickCount();
        auto cb = [t](float dt) { t->onTick(dt); };
        switch (c.key) {
            case Key::Member: t->schedule(&Ticker::onTick, 0.5f); break;
            case Key::String: t->schedule(cb, "tick", 0.5f); break;
            case Key::StringWithDelay: t->schedule(cb, "tick", 0.5f, kRepeatForever, 0.1f); break;
        }
        h.step(int(c.ticks.back()));
        std::vector<uint64_t> got;
        for (uint64_t f : t->fires) got.push_back(f - base);
        EXPECT_EQ(got, c.ticks);
    }
}

// The scroll view's children live in its container, so clearing them leaves the
// container in place and usable.
TEST(ReviewLifetime, ScrollViewRemoveAllChildrenKeepsItsContainer) {
    Harness h;
    Scene* scene = Scene::create();
    ScrollView* view = ScrollView::create(Size(100, 100));
    scene->addChild(view);
    Node* container = view->getContainer();
    view->setContentSize(Size(100, 400));
    view->addChild(Node::create());
    view->addChild(Node::create());
    h.run(scene);
    view->removeAllChildren();
    h.step();
    ASSERT_EQ(view->getContainer(), container);
    EXPECT_EQ(container->getParent(), view);
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_EQ(view->getContentSize(), Size(100, 400));
    view->setContentOffset(Vec2(0, -50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -50));
    Node* again = Node::create();
    view->addChild(again);
    EXPECT_EQ(again->getParent(), container);
}

// Children with z < 0 are drawn before their node, the rest after it, each in
// (z, arrival) order; a hidden child takes its subtree with it.
TEST(ReviewLifetime, DrawOrderAroundANode) {
    Harness h;
    Assets::Entry e;
    e.width = 4;
    e.height = 4;
    Assets::addEntry("review_dot.png", e);
    Sprite* parent = Sprite::create("review_dot.png");
    ASSERT_NE(parent, nullptr);
    parent->setTag(0);
    struct Kid {
        int z, tag;
        bool visible;
    };
    const Kid kids[] = {{1, 1, true}, {-1, 2, true}, {0, 3, true}, {-2, 4, true}, {-1, 5, true}, {0, 6, false}};
    for (const Kid& k : kids) {
        Sprite* s = Sprite::create("review_dot.png");
        s->setVisible(k.visible);
        s->addChild(Sprite::create("review_dot.png"), -1, 10 * k.tag);
        parent->addChild(s, k.z, k.tag);
    }
    parent->reorderChild(parent->getChildByTag(1), 0);  // fresh arrival: after 3
    Image target;
    target.reset(8, 8);
    Renderer r(target);
    parent->visit(r, Affine::identity());
    std::vector<int> tags;
    for (const DrawItem& it : r.drawList()) tags.push_back(it.tag);
    EXPECT_EQ(tags, (std::vector<int>{40, 4, 20, 2, 50, 5, 0, 30, 3, 10, 1}));
    Assets::clearExtraEntries();
}
