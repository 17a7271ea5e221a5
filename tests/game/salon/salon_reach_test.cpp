// What each tool takes and where its reach ends, just inside and just outside:
// the strand hit test's edges, the visibility and stub tests of each tool, the
// shampoo's x bound, the shower's offset washing box and the exact 180 it skips,
// the hair oil's length bound and second reach, the razor's stub reach and the
// dryer's drawing-order bound. One strand is arranged alone on the layer for
// each case, so the cases hold whatever the girl's anchor points are.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/TextureCache.h"
#include "salon_fixture.h"

namespace {

constexpr int kT = 20;
const ve::Vec2 kRoot(300, 500);

struct Arrangement {
    float rotation = 0;  // upright: the image stands above its root
    float sx = 1, sy = 1;
    bool visible = true;
    int style = 1;
    bool back = false;
    ve::Vec2 root = kRoot;
    int index = kT;  // kLast: the side's last strand
};
constexpr int kLast = -1;

// Where the tool works: the finger, or for the shower the centre of its washing box.
using Spot = std::function<ve::Vec2(const ve::Rect& box)>;

struct ReachCase {
    std::string what;
    int tool;  // 0: the colour spray
    Arrangement arrangement;
    Spot spot;
    bool taken;
};

Spot at(float x, float y) {
    return [=](const ve::Rect&) { return ve::Vec2(x, y); };
}

// A strand each tool visibly changes when it takes it.
Arrangement changeable(int tool) {
    Arrangement a;
    if (tool == 4) a.sy = 0.9f;     // short enough to regrow
    if (tool == 9) a.style = 2;     // a curl to straighten
    return a;
}

const int kHitTools[] = {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 0};
const int kAllTools[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
// The tools that leave stubs alone (horizontal scale not above 0.05).
const int kStubSkippers[] = {2, 3, 5, 6, 9, 10, 11, 0};

std::vector<ReachCase> reachCases() {
    std::vector<ReachCase> cases;
    // The strand hit test: the image rectangle, edges included. Upright at (300, 500)
    // the 20-unit-wide strand spans x 290 .. 310.
    for (int tool : kHitTools) {
        Arrangement a = changeable(tool);
        cases.push_back({"on the right edge", tool, a, at(310, 600), true});
        cases.push_back({"just right of it", tool, a, at(310.01f, 600), false});
        cases.push_back({"on the left edge", tool, a, at(290, 600), true});
        cases.push_back({"just left of it", tool, a, at(289.99f, 600), false});
    }
    // Hidden strands: only the shampoo and the hair oil test no visibility.
    for (int tool : kAllTools) {
        Arrangement a = changeable(tool);
        a.visible = false;
        cases.push_back({"hidden", tool, a, at(300, 600), tool == 1 || tool == 4});
    }
    // Back strands: every tool but the shampoo works on them too; those that test the
    // image, under the finger only.
    for (int tool : kAllTools) {
        Arrangement a = changeable(tool);
        a.back = true;
        cases.push_back({"back strand", tool, a, at(300, 600), tool != 1});
    }
    for (int tool : kHitTools) {
        Arrangement a = changeable(tool);
        a.back = true;
        cases.push_back({"back strand just right of the finger", tool, a, at(310.01f, 600), false});
    }
    // Every strand of both sides is visited, the first and the last included.
    for (int tool : kAllTools)
        for (bool back : {false, true})
            for (int index : {0, kLast}) {
                Arrangement a = changeable(tool);
                a.back = back;
                a.index = index;
                cases.push_back({std::string(index == 0 ? "first " : "last ") + (back ? "back" : "front") + " strand",
                                 tool, a, at(300, 600), !(back && tool == 1)});
            }
    // The hit rectangle's lower and upper edges: upright, the image runs from 5 % of its
    // 361-unit height below the root (481.95) to 342.95 above it.
    for (int tool : {5, 7}) {
        Arrangement a = changeable(tool);
        cases.push_back({"on the lower edge", tool, a, at(300, 481.955f), true});
        cases.push_back({"just below it", tool, a, at(300, 481.94f), false});
        cases.push_back({"on the upper edge", tool, a, at(300, 842.945f), true});
        cases.push_back({"just above it", tool, a, at(300, 842.96f), false});
    }
    // Stubs: a horizontal scale above 0.05 counts, compared in double precision,
    // so the float nearest 0.05 (a hair above it) is taken and 0.0499 is not.
    for (int tool : kStubSkippers) {
        Arrangement a = changeable(tool);
        a.sx = 0.05f;
        cases.push_back({"width 0.05", tool, a, at(300, 600), true});
        a.sx = 0.0499f;
        cases.push_back({"width 0.0499", tool, a, at(300, 600), false});
    }
    {
        Arrangement a;
        a.sx = 0.0499f;
        cases.push_back({"width 0.0499, shampoo", 1, a, at(300, 600), true});
    }
    // The shampoo foams left of x 600 only, and only on front strands.
    {
        Arrangement a;
        a.root = {600, 500};
        cases.push_back({"foam at x 599.9", 1, a, at(599.9f, 600), true});
        cases.push_back({"no foam at x 600", 1, a, at(600, 600), false});
    }
    // The shower: its 40-unit washing box (the tip doubled) must meet the strand's box.
    {
        Arrangement a;
        cases.push_back({"box touches from the left", 3, a,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMinX() - 20, b.getMidY()); }, true});
        cases.push_back({"box just left", 3, a,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMinX() - 20.1f, b.getMidY()); }, false});
        cases.push_back({"box touches from the right", 3, a,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMaxX() + 20, b.getMidY()); }, true});
        cases.push_back({"box just right", 3, a,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMaxX() + 20.1f, b.getMidY()); }, false});
        cases.push_back({"box overlaps the top", 3, a,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMidX(), b.getMaxY() + 19.9f); }, true});
        cases.push_back({"box just above", 3, a,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMidX(), b.getMaxY() + 20.1f); }, false});
        cases.push_back({"box overlaps the bottom", 3, a,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMidX(), b.getMinY() - 19.9f); }, true});
        cases.push_back({"box just below", 3, a,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMidX(), b.getMinY() - 20.1f); }, false});
    }
    // The hair oil: strands shorter than full length, under the finger or with their
    // root in the 20-unit tool tip around it.
    {
        Arrangement a;
        a.sy = 0.9999f;
        cases.push_back({"length 0.9999", 4, a, at(300, 600), true});
        a.sy = 1.0f;
        cases.push_back({"full length", 4, a, at(300, 600), false});
        Arrangement tiny;
        tiny.sy = 0.02f;  // off the finger's spot: only the tip can reach it
        cases.push_back({"root on the tip's top edge", 4, tiny, at(300, 490), true});
        cases.push_back({"root just above the tip", 4, tiny, at(300, 489.9f), false});
        cases.push_back({"root on the tip's left edge", 4, tiny, at(310, 495), true});
        cases.push_back({"root just left of the tip", 4, tiny, at(310.1f, 495), false});
    }
    // The razor on a stub: the tool tip tripled (60 units) must overlap the stub's box.
    {
        Arrangement stub;
        stub.sx = stub.sy = 0.04f;
        cases.push_back({"tripled tip overlaps from the left", 12, stub,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMinX() - 29.95f, b.getMidY()); }, true});
        cases.push_back({"tripled tip just left", 12, stub,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMinX() - 30.05f, b.getMidY()); }, false});
        cases.push_back({"tripled tip overlaps from above", 12, stub,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMidX(), b.getMaxY() + 29.95f); }, true});
        cases.push_back({"tripled tip just above", 12, stub,
                         [](const ve::Rect& b) { return ve::Vec2(b.getMidX(), b.getMaxY() + 30.05f); }, false});
        // The other cutters take a stub only under the finger.
        for (int tool : {7, 8})
            cases.push_back({"stub beside the finger", tool, stub,
                             [](const ve::Rect& b) { return ve::Vec2(b.getMinX() - 5, b.getMidY()); }, false});
    }
    return cases;
}

}  // namespace

class SalonReach : public SalonExactFixture {};

TEST_F(SalonReach, EachToolTakesWhatItsTestsLetThroughAndNothingBeyond) {
    for (const ReachCase& c : reachCases()) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << ": " << c.what);
        ASSERT_NE(open(1), nullptr);
        selectTool(c.tool);
        const Arrangement& a = c.arrangement;
        const int index = a.index == kLast ? (a.back ? salon->backCount() : salon->frontCount()) - 1 : a.index;
        ve::Sprite* t = a.back ? salon->BackHair[index] : salon->FrontHair[index];
        isolate({t});
        place(t, a.root, a.rotation, a.sx, a.sy);
        t->setVisible(a.visible);
        // The style is set whatever the girl's default hair gave this strand.
        (a.back ? salon->isBackHairStraight : salon->isFrontHairStraight)[index] = a.style;
        t->setTexture(ve::TextureCache::getInstance()->addImage(a.style == 2 ? "Curl_Hair_1.png" : "Straight_Hair_1.png"));
        const ve::Vec2 spot = c.spot(t->getBoundingBox());
        // The shower washes 120 left of and 11 above the finger.
        const ve::Vec2 finger = c.tool == 3 ? ve::Vec2(spot.x + 120, spot.y - 11) : spot;
        const StrandLook before = look(t);
        const std::size_t bubbles = salon->liveBubbles().size();

        began({finger.x, finger.y + 40});
        moved(finger);
        // Exactly on x, where the cases sit on an edge; within rounding on y.
        ASSERT_EQ(salon->lastTouchPoint.x, finger.x) << "the touch lands where aimed";
        ASSERT_NEAR(salon->lastTouchPoint.y, finger.y, 1e-3);
        ASSERT_TRUE(salon->isToolWorking);
        const bool taken = !(look(t) == before) || salon->liveBubbles().size() != bubbles;
        EXPECT_EQ(taken, c.taken);
        if (c.tool == 12) {
            EXPECT_FLOAT_EQ(salon->toolTip->getScale(), 1.f) << "the razor gives the tip its scale back";
        }
        ended(finger);
    }
}

TEST_F(SalonReach, ShowerPassesOverAStrandAtExactly180ToTheNextOne) {
    // Two strands under the jet; the first, at each rotation, is washed unless it
    // already reads exactly 180, and then the second one is.
    struct HangCase {
        float first;
        bool firstWashed;
    };
    const HangCase cases[] = {{180.f, false}, {-180.f, true}, {540.f, true}, {179.99f, true}, {0.f, true}};
    for (const HangCase& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_NE(open(1), nullptr);
        selectTool(3);
        ve::Sprite* first = salon->FrontHair[kT];
        ve::Sprite* second = salon->FrontHair[kT + 1];
        isolate({first, second});
        place(first, kRoot, c.first);
        place(second, {kRoot.x + 5, kRoot.y}, 0);
        const ve::Vec2 spot = first->getPosition();  // the jet's box covers both roots
        const ve::Vec2 finger(spot.x + 120, spot.y - 11);
        stroke({finger.x, finger.y + 40}, {finger});
        EXPECT_EQ(first->getRotation(), c.firstWashed ? 180.f : c.first);
        EXPECT_EQ(second->getRotation(), c.firstWashed ? 0.f : 180.f);
    }
}

TEST_F(SalonReach, CutsNeedALengthAboveOneFifth) {
    struct CutCase {
        int tool;
        float length;
        const char* outcome;  // "cut", "unchanged", "stub", "hidden"
    };
    // Compared in double precision: the float nearest 0.2 lies a hair above it.
    const CutCase cases[] = {
        {7, 0.2f, "cut"}, {7, 0.1999f, "unchanged"}, {8, 0.2f, "cut"},
        {8, 0.1999f, "stub"}, {12, 0.2f, "cut"}, {12, 0.1999f, "hidden"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " on length " << c.length);
        ASSERT_NE(open(1), nullptr);
        selectTool(c.tool);
        ve::Sprite* t = salon->FrontHair[kT];
        isolate({t});
        place(t, kRoot, 0, 1, c.length);
        ve::Vec2 finger = on(t, 0.5f, 0.6f);
        stroke({finger.x, finger.y + 40}, {finger});
        const std::string outcome(c.outcome);
        const float cutTo = std::trunc(kRoot.distance(finger)) / t->getContentSize().height;
        EXPECT_NEAR(t->getScaleY(), outcome == "cut" ? cutTo : outcome == "stub" ? 0.04f : c.length, 1e-6);
        EXPECT_FLOAT_EQ(t->getScaleX(), outcome == "stub" ? 0.04f : 1.f);
        EXPECT_EQ(t->isVisible(), outcome != "hidden");
    }
}

TEST_F(SalonReach, DryerRaisesFrontStrandsByNearnessTruncatedFromOneUp) {
    struct DepthCase {
        float distance;  // of the strand's root from the finger
        int z;           // 0: keeps its drawing order
    };
    const DepthCase cases[] = {
        {0, 1800}, {1797.3f, 2}, {1798.3f, 1}, {1799, 1}, {1799.5f, 0}, {1800, 0},
    };
    const ve::Vec2 finger(100, 500);
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.distance);
        ASSERT_NE(open(1), nullptr);
        selectTool(6);
        ve::Sprite* t = salon->FrontHair[kT];
        isolate({t});
        place(t, {finger.x + c.distance, finger.y}, 0);
        const int zBefore = t->getLocalZOrder();
        stroke({finger.x, finger.y + 40}, {finger});
        EXPECT_EQ(t->getLocalZOrder(), c.z ? c.z : zBefore);
        if (c.distance == 0) {
            EXPECT_FLOAT_EQ(t->getRotation(), 270.f) << "a finger on the root points it left";
        }
    }
}

TEST_F(SalonReach, OneMoveTurnsEachStrandUnderTheFingerFromAFreshSnapshot) {
    // Two strands under the finger stand at 2 and 4 degrees while the snapshot still
    // reads 0 for both, as the dryer leaves them. A stroke straight down (180) turns
    // the first by 180 less its snapshot; the copy after it brings the second's
    // snapshot up to date, so the second ends exactly on the stroke.
    struct PairCase {
        int tool;
        bool secondBack;
    };
    for (PairCase c : {PairCase{5, false}, PairCase{2, false}, PairCase{5, true}, PairCase{2, true}}) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << (c.secondBack ? ", a front and a back strand" : ""));
        ASSERT_NE(open(1), nullptr);
        selectTool(c.tool);
        ve::Sprite* first = salon->FrontHair[kT];
        ve::Sprite* second = c.secondBack ? salon->BackHair[kT] : salon->FrontHair[kT + 1];
        isolate({first, second});
        place(first, kRoot, 2);
        place(second, kRoot, 4);
        salon->PreviousRotationFront[kT] = 0;
        (c.secondBack ? salon->PreviousRotationBack[kT] : salon->PreviousRotationFront[kT + 1]) = 0;
        const ve::Vec2 finger(kRoot.x + 2, kRoot.y + 50);
        stroke({finger.x, finger.y + 40}, {finger});
        EXPECT_FLOAT_EQ(first->getRotation(), 182.f);
        EXPECT_FLOAT_EQ(second->getRotation(), 180.f);
    }
}
