// The node tree and its geometry: child order, boxes, conversions, enter/exit, lifetime.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Actions.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/Sprite.h"

using namespace ve;

namespace {

// Overriding isLayerLike is enough to get layer placement: the position then names the unscaled
// lower-left corner, and the anchor serves only as the pivot for scaling.
class LayerLikeNode : public Node {
public:
    static LayerLikeNode* create() { return createAuto<LayerLikeNode>(); }
    bool isLayerLike() const override { return true; }
};

// Reads tags in child order, so comparing the result checks the order as well as which children
// are present.
std::vector<int> tagsOf(const Node* n) {
    std::vector<int> t;
    for (Node* c : n->getChildren()) t.push_back(c->getTag());
    return t;
}

// The tolerance leaves room for the rounded square-root values in the 45-degree case.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

}  // namespace

TEST(KernelNode, BoundingBoxWithAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        bool layerLike;
        Vec2 pos, anchor;
        Size size;
        float sx, sy, rot;
        Rect box;
    };
    // In "scaled", the anchor lies 40 * 0.5 * 2 = 40 from the left edge and 20 * 0.5 * 0.5 = 5
    // from the bottom, so the box starts at (60, 195). In "rotated 45", the corner (10, 0) turns
    // clockwise to (7.07, -7.07), which sets the box's lower edge. In the last row the pivot is
    // the top edge, so halving the height leaves the top at 1024 and lifts the bottom to 512.
    const Case cases[] = {
        {"sprite-like centred", false, {100, 200}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {80, 190, 40, 20}},
        {"scaled", false, {100, 200}, {0.5f, 0.5f}, {40, 20}, 2, 0.5f, 0, {60, 195, 80, 10}},
        {"rotated 90", false, {100, 200}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, {90, 180, 20, 40}},
        {"rotated 45", false, {0, 0}, {0, 0}, {10, 10}, 1, 1, 45, {0, -7.0711f, 14.1421f, 14.1421f}},
        {"zero scale is a point", false, {100, 200}, {0.5f, 0.5f}, {40, 20}, 0, 0, 30, {100, 200, 0, 0}},
        {"negative scale", false, {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {-10, 0, 10, 10}},
        {"layer-like origin", true, {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}},
        {"layer-like scaled about its centre", true, {0, 0}, {0.5f, 0.5f}, {100, 50}, 0.5f, 2, 0, {25, -25, 50, 100}},
        {"layer-like pivot (0.5, 1)", true, {0, 0}, {0.5f, 1}, {768, 1024}, 1, 0.5f, 0, {0, 512, 768, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = c.layerLike ? LayerLikeNode::create() : Node::create();
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rot);
        n->setVisible(false);  // boxes do not depend on visibility
        expectRect(n->getBoundingBox(), c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height);
    }
}

TEST(KernelNode, RotationIsClockwiseAndStoredAsGiven) {
    Node* n = Node::create();
    // Angles outside one turn must come back unchanged: 540 is not folded to 180.
    for (float r : {-180.f, 540.f, 30.f}) {
        n->setRotation(r);
        EXPECT_EQ(n->getRotation(), r);
    }
    n->setRotation(30);
    Affine t = n->nodeToParentTransform();
    // Clockwise by 30 degrees, the up vector leans right to (0.5, 0.866); a counter-clockwise turn
    // would give a negative x.
    Vec2 up = t.apply({0, 1});
    EXPECT_NEAR(up.x, std::sin(M_PI / 6), 1e-6);
    EXPECT_NEAR(up.y, std::cos(M_PI / 6), 1e-6);
    n->setScale(2, 3);
    // With unequal factors, getScale reports the horizontal one.
    EXPECT_EQ(n->getScale(), 2.f);
}

TEST(KernelNode, RectEdgesCountForContainmentAndIntersection) {
    Rect r(10, 10, 20, 20);
    struct P {
        Vec2 p;
        bool in;
    };
    // The NaN point must count as outside. Comparisons with NaN are false, so a check rewritten as
    // "not left of, not right of" would wrongly let it in.
    const P points[] = {{{10, 10}, true}, {{30, 30}, true}, {{30, 10}, true}, {{20, 20}, true},
                        {{30.001f, 20}, false}, {{9.999f, 20}, false}, {{std::nanf(""), 20}, false}};
    for (const P& p : points) EXPECT_EQ(r.containsPoint(p.p), p.in) << p.p.x << "," << p.p.y;
    EXPECT_TRUE(Rect(5, 5, 0, 0).containsPoint({5, 5}));

    struct R {
        Rect other;
        bool hit;
    };
    // Touching is enough for a hit: {30, 0, 5, 10} shares only the corner (30, 10). An empty
    // rectangle acts as a point, inside or on the edge.
    const R rects[] = {{{0, 0, 5, 5}, false},  {{0, 0, 10, 10}, true},  {{30, 30, 5, 5}, true},
                       {{30, 0, 5, 10}, true}, {{31, 10, 5, 5}, false}, {{15, 15, 0, 0}, true},
                       {{30, 20, 0, 0}, true}, {{15, 15, 2, 2}, true}};
    for (const R& c : rects) {
        EXPECT_EQ(r.intersectsRect(c.other), c.hit) << c.other.origin.x << "," << c.other.origin.y;
        // The answer must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.intersectsRect(r), c.hit);
    }
}

// A layer at (0, 0), 768 x 1024, anchor (0.5, 1) and vertical scale s maps GL y to 1024 - (1024 - y) / s.
TEST(KernelNode, ConversionThroughASquashedLayer) {
    Harness h;
    // The frame is twice the design size on both axes, so one design unit covers two pixels and
    // nothing is distorted.
    h.setFrameSize(1536, 2048);
    h.setDesignSize(768, 1024);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0.5f, 1});
    scene->addChild(layer);
    h.run(scene);
    for (float s : {1.f, 0.8f, 0.75f, 0.5f}) {
        layer->setScaleY(s);
        // Local y may fall outside the layer: with s = 0.5 and y = 100 it is 1024 - 924 / 0.5 =
        // -824, and converting back must still return 100.
        for (float y : {0.f, 100.f, 512.f, 1024.f}) {
            Vec2 local = layer->convertToNodeSpace({300, y});
            EXPECT_NEAR(local.y, 1024 - (1024 - y) / s, 1e-3) << s << " " << y;
            EXPECT_NEAR(local.x, 300, 1e-3);
            Vec2 back = layer->convertToWorldSpace(local);
            EXPECT_NEAR(back.y, y, 1e-3);
        }
        // The harness maps a wanted node-space point back to the frame pixel that hits it.
        Vec2 px = h.viewPointFor(layer, {200, 700});
        // Going through the pixel and back checks both mappings together. With s = 0.5, local y
        // 700 lies at GL y 1024 - 324 * 0.5 = 862.
        Vec2 gl = h.viewToGl(px);
        Vec2 local = layer->convertToNodeSpace(gl);
        EXPECT_NEAR(local.x, 200, 1e-2);
        EXPECT_NEAR(local.y, 700, 1e-2);
    }
}

TEST(KernelNode, SingularTransformGivesNaNAndTheCheckedConversionFails) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setContentSize({10, 10});
    parent->addChild(child);
    // A zero scale on the parent alone makes the child's whole chain impossible to invert,
    // although the child itself is unscaled.
    parent->setScale(0);
    Vec2 p = child->convertToNodeSpace({5, 5});
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_TRUE(std::isnan(p.y));
    // This is why NaN works as a result: a hit test on the converted point simply misses.
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(p));
    // Starting from a recognisable value shows that a failed conversion leaves the output
    // untouched.
    Vec2 out(1, 2);
    EXPECT_FALSE(child->convertToNodeSpaceChecked({5, 5}, out));
    EXPECT_EQ(out, Vec2(1, 2));
    parent->setScale(1);
    parent->setPosition(1e8f, 1e7f);  // parked far away: no overflow, just misses
    EXPECT_TRUE(child->convertToNodeSpaceChecked({5, 5}, out));
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(out));
}

TEST(KernelNode, ChildrenAreOrderedByZThenArrival) {
    Harness h;
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    // a and d share tag 1 on purpose, so the tag look-ups below reveal which of them comes first.
    p->addChild(a, 0, 1);
    p->addChild(b, -1, 2);
    p->addChild(c, 0, 3);
    p->addChild(d, 0, 1);
    EXPECT_EQ(tagsOf(p), (std::vector<int>{2, 1, 3, 1}));
    EXPECT_EQ(p->getChildByTag(1), a) << "first match in child order";
    EXPECT_LT(a->getArrival(), c->getArrival());

    // The order becomes b, c, d, a, which makes d the first match for tag 1.
    p->reorderChild(a, 0);  // same z, fresh arrival: on top of its equal-z siblings
    EXPECT_EQ(p->getChildren().back(), a);
    EXPECT_EQ(p->getChildByTag(1), d);
    b->setLocalZOrder(5);
    EXPECT_EQ(p->getChildren().back(), b);
    EXPECT_EQ(b->getZOrder(), 5);

    // Misuse is logged and changes nothing.
    h.clearLog();
    p->addChild(nullptr);
    p->addChild(a);  // already parented
    EXPECT_EQ(h.log().size(), 2u);
    EXPECT_EQ(p->getChildrenCount(), 4u);
    Node* stranger = Node::create();
    p->removeChild(stranger);
    p->removeChild(nullptr);
    EXPECT_EQ(p->getChildrenCount(), 4u);
    // Only the first match goes: d is removed, while a, with the same tag, stays.
    p->removeChildByTag(1);
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_EQ(p->getChildrenCount(), 3u);
    EXPECT_EQ(p->getChildByTag(99), nullptr);
}

// The log calls sit before Node::onEnter and after Node::onExit. The base methods pass the event
// on to the children, so moving either call would change the recorded order.
TEST(KernelNode, EnterParentFirstExitChildrenFirst) {
    struct N : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void onEnter() override {
            log->push_back("enter " + name);
            Node::onEnter();
        }
        void onExit() override {
            Node::onExit();
            log->push_back("exit " + name);
        }
    };
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* n = createAuto<N>();
        n->log = &log;
        n->name = name;
        return n;
    };
    Harness h;
    Scene* s = Scene::create();
    h.run(s);
    N* a = make("a");
    N* b = make("b");
    N* c = make("c");
    // c is added first but has the higher z, so b entering before it shows that children are
    // visited in child order, not in order of adding.
    a->addChild(c, 1);
    a->addChild(b, 0);
    s->addChild(a);  // running parent: enters at once
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "enter c"}));
    EXPECT_TRUE(c->isRunning());
    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "exit c", "exit a"}));
    EXPECT_FALSE(b->isRunning());
}

TEST(KernelNode, DestroyingAParentReleasesItsChildren) {
    Node* parent = Node::create();
    // Retaining before the drain keeps the parent alive once the pool gives up its own reference.
    parent->retain();
    AutoreleasePool::drain();  // ours is now the only reference
    Node* child = Node::create();
    child->retain();
    parent->addChild(child);
    // Before this drain the child has three references: pool, test and parent. Draining leaves
    // two.
    AutoreleasePool::drain();
    EXPECT_EQ(child->getReferenceCount(), 2u);  // ours, parent
    // This drops the last reference, so the parent is destroyed. The child outlives it through the
    // test's own reference and must not keep a pointer to the dead parent.
    parent->release();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
}

TEST(KernelNode, VisibilityAndHarnessLookups) {
    // Supplies a texture name and type name directly, so the look-ups and the dump can be tested
    // without loading an image.
    struct Tex : Node {
        std::string tex;
        std::string textureName() const override { return tex; }
        const char* typeName() const override { return "Tex"; }
    };
    Harness h;
    Scene* s = Scene::create();
    Node* holder = Node::create();
    auto* t1 = createAuto<Tex>();
    t1->tex = "a.png";
    auto* t2 = createAuto<Tex>();
    t2->tex = "b.png";
    s->addChild(holder, 0, 10);
    holder->addChild(t1, 0, 11);
    holder->addChild(t2, 1, 12);
    h.run(s);
    EXPECT_EQ(h.findByTag(12), t2);
    // With the last argument false the search does not reach t2, which sits two levels below the
    // scene.
    EXPECT_EQ(h.findByTag(12, nullptr, false), nullptr);
    EXPECT_EQ(h.findByTexture("b.png"), t2);
    EXPECT_EQ(h.findByTexture("none.png"), nullptr);
    // A path step can be a tag, a type name with a zero-based index, or a star; Tex[1] is the
    // second Tex child, and a bare Tex gives the first.
    EXPECT_EQ(h.findByPath("10/Tex[1]"), t2);
    EXPECT_EQ(h.findByPath("10/11"), t1);
    EXPECT_EQ(h.findByPath("*/Tex"), t1);
    EXPECT_EQ(h.findAll([](Node* n) { return n->getTag() > 10; }).size(), 2u);
    // Hiding the holder hides t1 in the tree but leaves t1's own flag set. The dump below still
    // lists the nodes under a hidden parent.
    holder->setVisible(false);
    EXPECT_FALSE(t1->isVisibleInTree());
    EXPECT_TRUE(t1->isVisible());
    std::string dump = h.dumpTree();
    EXPECT_NE(dump.find("Tex tag=12 z=1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("texture=\"b.png\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("visible=0"), std::string::npos) << dump;
}

namespace {

TEST(HarnessDump, ShowsFlipTextureRectTimerKeysAndActionTags) {
    Harness h;
    // The entry must be registered before the sprite is created from that name. The texture
    // rectangle set below fits inside its 40 by 20 size.
    Assets::addEntry("dump.png", Assets::Entry{Assets::Kind::Image, 40, 20, -1});
    Scene* s = Scene::create();
    Sprite* sprite = Sprite::create("dump.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setTextureRect(Rect(4, 2, 30, 16));
    sprite->setFlipX(true);
    s->addChild(sprite, 0, 7);
    h.run(s);
    sprite->schedule([](float) {}, "pulse", 2.5f);
    // No step follows, so the five-second wait is still running when the dump is taken and its tag
    // can be listed.
    Action* wait = DelayTime::create(5);
    wait->setTag(42);
    sprite->runAction(wait);

    const std::string dump = h.dumpTree();
    EXPECT_NE(dump.find("rect=(4,2,30,16) flip=(1,0)"), std::string::npos) << dump;
    // The searched text stops after the interval, so whatever the dump prints next for the timer
    // does not matter here.
    EXPECT_NE(dump.find("timers=[pulse interval=2.5"), std::string::npos) << dump;
    EXPECT_NE(dump.find("action-tags=[42]"), std::string::npos) << dump;
}

}  // namespace
