// Look-ups by target and by tag stay right as stops, unschedules and removals pile up:
// the global order, per-target queries and batch tag look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/Sprite.h"

using namespace ve;

namespace {

Director* dir() { return Director::getInstance(); }

// A running scene holding count plain nodes, in that order.
std::vector<Node*> runSceneWithNodes(Harness& h, int count) {
    Scene* scene = Scene::create();
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        nodes.push_back(n);
    }
    h.run(scene);
    return nodes;
}

}  // namespace

TEST(KernelIndex, ActionsKeepTheirGlobalOrderAndPerTargetCountsThroughManyStops) {
    Harness h;
    std::vector<Node*> nodes = runSceneWithNodes(h, 40);
    // Each node: three endless actions writing its x; the last started writes last.
    std::vector<int> order;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 40; ++i) {
            auto* a = RepeatForever::create(Sequence::create(
                CallFunc::create([&order, i, round] { order.push_back(i * 10 + round); }), DelayTime::create(0)));
            a->setTag(round);
            nodes[std::size_t(i)]->runAction(a);
        }
    EXPECT_EQ(dir()->getActionManager()->size(), 120u);
    // Stop most of them, by tag and by target, so the list sweeps several times.
    for (int i = 0; i < 40; ++i) {
        if (i % 4 == 0) nodes[std::size_t(i)]->stopAllActions();
        else if (i % 4 == 1) nodes[std::size_t(i)]->stopActionByTag(1);
        else if (i % 4 == 2) nodes[std::size_t(i)]->stopAction(nodes[std::size_t(i)]->getActionByTag(0));
    }
    for (int i = 0; i < 40; ++i) {
        std::size_t want = i % 4 == 0 ? 0 : i % 4 == 3 ? 3 : 2;
        EXPECT_EQ(nodes[std::size_t(i)]->getNumberOfRunningActions(), want) << i;
        EXPECT_EQ(nodes[std::size_t(i)]->getActionByTag(1) != nullptr, i % 4 >= 2) << i;
        EXPECT_EQ(nodes[std::size_t(i)]->getActionByTag(0) != nullptr, i % 4 == 1 || i % 4 == 3) << i;
    }
    order.clear();
    h.step();
    // Start order: round by round, node by node, whatever was stopped in between.
    std::vector<int> want;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 40; ++i) {
            bool running = i % 4 == 3 || (i % 4 == 1 && round != 1) || (i % 4 == 2 && round != 0);
            if (running) want.push_back(i * 10 + round);
        }
    EXPECT_EQ(order, want);
    EXPECT_EQ(dir()->getActionManager()->size(), want.size());
    // The same action object cannot run twice, even after the list was swept.
    Action* again = nodes[3]->getActionByTag(2);
    ASSERT_NE(again, nullptr);
    h.clearLog();
    nodes[5]->runAction(again);
    EXPECT_TRUE(h.logContains("ActionManager: action already running"));
    EXPECT_EQ(nodes[5]->getNumberOfRunningActions(), 2u);
}

TEST(KernelIndex, TimersFireInSchedulingOrderAcrossTargetsThroughManyUnschedules) {
    Harness h;
    std::vector<Node*> nodes = runSceneWithNodes(h, 60);
    std::vector<std::string> fired;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 60; ++i) {
            std::string key = "t" + std::to_string(i) + "." + std::to_string(k);
            nodes[std::size_t(i)]->schedule([&fired, key](float) { fired.push_back(key); }, key);
        }
    EXPECT_EQ(dir()->getScheduler()->count(), 120u);
    // Most go, by key and by target; some come back as fresh timers at the end of the order.
    for (int i = 0; i < 60; ++i) {
        if (i % 3 == 0) nodes[std::size_t(i)]->unscheduleAllCallbacks();
        else if (i % 3 == 1) nodes[std::size_t(i)]->unschedule("t" + std::to_string(i) + ".0");
    }
    for (int i : {1, 4}) {
        std::string key = "t" + std::to_string(i) + ".0";
        nodes[std::size_t(i)]->schedule([&fired, key](float) { fired.push_back(key); }, key);
    }
    // Scheduling a pending key again keeps its place.
    nodes[2]->schedule([&fired](float) { fired.push_back("replaced"); }, "t2.0");
    std::vector<std::string> want;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 60; ++i)
            if (i % 3 == 2 || (i % 3 == 1 && k == 1)) want.push_back("t" + std::to_string(i) + "." + std::to_string(k));
    want.push_back("t1.0");
    want.push_back("t4.0");
    h.step();
    EXPECT_EQ(fired, want);
    EXPECT_EQ(dir()->getScheduler()->count(), want.size());
    EXPECT_EQ(h.timersOf(nodes[1]).size(), 2u);
    EXPECT_EQ(h.timersOf(nodes[1])[0].key, "t1.1");
    EXPECT_EQ(h.timersOf(nodes[0]).size(), 0u);
    EXPECT_TRUE(nodes[4]->isScheduled("t4.0"));
    EXPECT_FALSE(nodes[3]->isScheduled("t3.1"));
}

TEST(KernelIndex, BatchTagLookUpsFollowAddsRemovalsAndRetags) {
    Harness h;
    Assets::addEntry("bubble.png", {Assets::Kind::Image, 4, 4, -1});
    SpriteBatchNode* batch = SpriteBatchNode::create("bubble.png", 4);
    ASSERT_NE(batch, nullptr);
    std::vector<Sprite*> bubbles;
    for (int i = 0; i < 600; ++i) {
        Sprite* b = Sprite::createWithTexture(batch->getTexture());
        batch->addChild(b, 0, 5000 + i);
        bubbles.push_back(b);
    }
    for (int i = 0; i < 600; i += 2) batch->removeChild(bubbles[std::size_t(i)], true);
    EXPECT_EQ(batch->getChildByTag(5000), nullptr);
    EXPECT_EQ(batch->getChildByTag(5001), bubbles[1]);
    EXPECT_EQ(batch->getChildByTag(5599), bubbles[599]);
    EXPECT_EQ(batch->getChildByTag(7000), nullptr);
    batch->removeChildByTag(5001);
    EXPECT_EQ(batch->getChildByTag(5001), nullptr);
    // A retagged child answers to its new tag only.
    bubbles[3]->setTag(9);
    EXPECT_EQ(batch->getChildByTag(5003), nullptr);
    EXPECT_EQ(batch->getChildByTag(9), bubbles[3]);
    // Equal tags: the first in drawing order, as for any node.
    Sprite* low = Sprite::createWithTexture(batch->getTexture());
    batch->addChild(low, -1, 9);
    EXPECT_EQ(batch->getChildByTag(9), low);
    Sprite* later = Sprite::createWithTexture(batch->getTexture());
    batch->addChild(later, -1, 9);
    EXPECT_EQ(batch->getChildByTag(9), low);
    batch->reorderChild(low, 0);
    EXPECT_EQ(batch->getChildByTag(9), later);
    bubbles[5]->removeFromParent();
    EXPECT_EQ(batch->getChildByTag(5005), nullptr);
    batch->removeAllChildren();
    EXPECT_EQ(batch->getChildByTag(9), nullptr);
    EXPECT_EQ(batch->getChildByTag(5007), nullptr);
}
