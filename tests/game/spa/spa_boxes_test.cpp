// Every hit box and limit of the spa, each touched once just inside and once just outside its
// edge: the pimple targets, the tweezer tips, the towel's wipe box, the shower's follow limit,
// the rub and wash thresholds and the brow burst after all three hairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpaBoxes.h"
#include "SpaFixture.h"

using ve::Vec2;
using namespace spa_boxes;

namespace {

class SpaBoxes : public SpaFixture {};

// ---------------------------------------------------------------- pimple targets: 2 x 2 from the marker

// The tip ("fire.png" at the finger + (35, 180)) meets a 2 x 2 box whose lower-left corner is
// the marker's point. Girl 1's marker 6 stands alone.
class SpaPimpleTarget : public SpaBoxes, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SpaPimpleTarget, OnlyTheTwoByTwoBoxCounts) {
    const EdgeCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    holdArmed(3, spa->pimpleRemover);
    const ve::Rect target(points().marker[6], ve::Size(2, 2));
    jumpTo(removerTipOn(approach(target, halfOf("fire.png"), c.side, c.depth)));
    EXPECT_EQ(spa->hintMarkers[6]->getTag() == 1, c.hit);
    EXPECT_EQ(spa->pimples[6]->isVisible(), !c.hit);
    EXPECT_EQ(spa->pimplesRemoved, c.hit ? 1 : 0);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Edges, SpaPimpleTarget, ::testing::ValuesIn(kEdges),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- tweezer tips: 3 x 3 from the pluck point

struct TipCase {
    int whichCharacter;
    EdgeCase edge;
};

class SpaTweezerTip : public SpaBoxes, public ::testing::WithParamInterface<TipCase> {};

// The tip is "fire.png" at scale 3, at the finger + (35, 160); girl 6's at the finger + (45, 80).
// It must meet the 3 x 3 box at left pluck point 1.
TEST_P(SpaTweezerTip, MeetsTheHairsBoxOnlyAtItsEdge) {
    const TipCase& c = GetParam();
    ASSERT_NE(open(c.whichCharacter), nullptr);
    holdArmed(3, spa->tweezer);
    const ve::Rect target(points().pluckLeft[0], ve::Size(3, 3));
    jumpTo(tweezerTipOn(approach(target, halfOf("fire.png", 3), c.edge.side, c.edge.depth)));
    EXPECT_EQ(spa->eyebrowHairs[0][1]->getTag() == 1, c.edge.hit);
    lift();
}

// The cream strokes leave the eraser turned; as the tweezer's tip it is upright again, so its
// box does not grow with the turn.
TEST_F(SpaBoxes, TheTweezersTipIsUprightAfterTheStrokes) {
    ASSERT_NE(open(), nullptr);
    grab(spa->dirtyMaskJar);
    for (int i = 0; i < 3000; ++i) h.queueLrand48(45);
    moveTo({600, 200});
    ASSERT_EQ(spa->eraser->getRotation(), 45.f);
    lift();
    holdArmed(3, spa->tweezer);
    const ve::Rect target(points().pluckLeft[0], ve::Size(3, 3));
    jumpTo(tweezerTipOn(approach(target, halfOf("fire.png", 3), 'L', -0.5f)));
    EXPECT_NE(spa->eyebrowHairs[0][1]->getTag(), 1);
    lift();
}

std::vector<TipCase> tipCases() {
    std::vector<TipCase> out;
    for (int which : {4, 0})
        for (const EdgeCase& e : kEdges) out.push_back({which, e});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Edges, SpaTweezerTip, ::testing::ValuesIn(tipCases()), [](const auto& i) {
    return std::string(i.param.whichCharacter == 0 ? "Us" : "Indian") + i.param.edge.name;
});

// ---------------------------------------------------------------- the towel's wipe box: 40 x 100 from the finger

class SpaWipeBox : public SpaBoxes, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SpaWipeBox, WipesADropItsBoxMeets) {
    const EdgeCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    // A wash with no cream starts the drops and releases the towel.
    grab(spa->showerP1);
    moveTo(showerOnFace());
    lift();
    advance(0.6);
    ASSERT_EQ(spa->towelP1->getOpacity(), 255);
    // Drop 19 held still where nothing else lies.
    for (ve::Sprite* d : spa->drops) d->stopAllActions();
    ve::Sprite* drop = spa->drops[18];
    ASSERT_GT(drop->getScaleX(), 1.f);
    drop->setPosition(620, 250);
    const Vec2 half = halfOf("spa_drop.png", 1.3f);
    const ve::Rect dropBox = boxAround(drop->getPosition(), half);
    holdArmed(1, spa->towelP1);
    jumpTo(approach(dropBox, Vec2(20, 50), c.side, c.depth) - Vec2(20, 50));
    EXPECT_EQ(drop->getScaleX() == 0.f, c.hit);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Edges, SpaWipeBox, ::testing::ValuesIn(kEdges),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- page 5: the spray, the nozzle and the towel's reach

// Which box meets a slice on the eyes, and how it is centred on the finger.
struct SliceBoxCase {
    const char* name;
    ve::Sprite* spa_view::*tool;
    int slices;  // on the eyes: 2 both, 1 the left one
    Vec2 half;   // of the box
    Vec2 fromFinger;  // its centre less the finger
};

struct SliceEdgeCase {
    SliceBoxCase box;
    EdgeCase edge;
};

class SpaSliceBox : public SpaBoxes, public ::testing::WithParamInterface<SliceEdgeCase> {};

// The spray (150 x 310 from 70 left of the finger) takes both slices off when it meets either;
// the nozzle (10 x 10, 300 above the finger) the one slice it meets; the towel's reach (150 x
// 210 from 70 left of the finger) either. The right edge is tried on the right slice, the other
// edges on the left one.
TEST_P(SpaSliceBox, TakesTheSlicesOffWhereItMeetsThem) {
    const SliceEdgeCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    showPage(5);
    placeSlice(true);
    if (c.box.slices == 2) placeSlice(false);
    ASSERT_EQ(spa->cucumbersPlaced, c.box.slices);
    ve::Sprite* tool = spa->*c.box.tool;
    if (tool == spa->towelP5) {
        spa->drop_animation();
        tool->setOpacity(255);
    }
    holdArmed(5, tool);
    ASSERT_EQ(spa->cucumbersPlaced, c.box.slices);
    const bool right = c.edge.side == 'R' && c.box.slices == 2;
    const Vec2 at = points().marker[right ? 12 : 11];
    const Vec2 half = halfOf(right ? "cucumber_on_face_right.png" : "cucumber_on_face_left.png");
    const ve::Rect slice = boxAround(at, half);
    jumpTo(approach(slice, c.box.half, c.edge.side, c.edge.depth) - c.box.fromFinger);
    EXPECT_EQ(spa->cucumbersPlaced == 0, c.edge.hit);
    lift();
}

std::vector<SliceEdgeCase> sliceEdges() {
    const SliceBoxCase boxes[] = {
        {"Spray", &spa_view::showerP5, 2, {75, 155}, {5, 155}},
        {"Nozzle", &spa_view::showerP5, 1, {5, 5}, {5, 305}},
        {"TowelReach", &spa_view::towelP5, 2, {75, 105}, {5, 105}},
    };
    std::vector<SliceEdgeCase> out;
    for (const SliceBoxCase& b : boxes)
        for (const EdgeCase& e : kEdges) out.push_back({b, e});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Edges, SpaSliceBox, ::testing::ValuesIn(sliceEdges()),
                         [](const auto& i) { return std::string(i.param.box.name) + i.param.edge.name; });

// ---------------------------------------------------------------- the zones: face, steam and the eyes

// A tool's box (its picture at scale 1, centred at the finger + the offset) against a hidden
// zone ("CloseSelected.png" at its place). The shower head cannot reach the face zone from
// above: the follow limit stops it first.
struct ZoneCase {
    const char* name;
    int page;
    ve::Sprite* spa_view::*tool;
    const char* picture;  // of the sprite whose box meets the zone
    Vec2 offset;          // of that sprite from the finger
    int zone;
    bool (*met)(SpaBoxes&);
};

struct ZoneEdgeCase {
    ZoneCase zone;
    EdgeCase edge;
};

class SpaZone : public SpaBoxes, public ::testing::WithParamInterface<ZoneEdgeCase> {};

TEST_P(SpaZone, MetOnlyAtItsEdge) {
    const ZoneEdgeCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    holdArmed(c.zone.page, spa->*c.zone.tool);
    ASSERT_FALSE(c.zone.met(*this));
    const Vec2 half = halfOf("CloseSelected.png");
    const ve::Rect zone = boxAround(spa_points::kZone[c.zone.zone], half);
    Vec2 centre = approach(zone, halfOf(c.zone.picture), c.edge.side, c.edge.depth);
    // The head follows only a finger at most at y 670: from the sides it comes in that low.
    if (c.zone.zone == 0 && (c.edge.side == 'L' || c.edge.side == 'R')) centre.y = 660 - 400;
    jumpTo(centre - c.zone.offset);
    EXPECT_EQ(c.zone.met(*this), c.edge.hit);
    lift();
}

std::vector<ZoneEdgeCase> zoneEdges() {
    const ZoneCase zones[] = {
        {"ShowerHead", 1, &spa_view::showerP1, "face_shower.png", {50, -400}, 0,
         [](SpaBoxes& t) { return t.spa->showerOnFaceP1; }},
        {"Steam", 4, &spa_view::steamer, "steam_on_face.png", {1, 110}, 1,
         [](SpaBoxes& t) { return t.spa->steamCount > 0; }},
        {"LeftSlice", 5, &spa_view::cucumberLeft, "cucumber_on_face_left.png", {1, 90}, 2,
         [](SpaBoxes& t) { return t.spa->cucumbersPlaced > 0; }},
    };
    std::vector<ZoneEdgeCase> out;
    for (const ZoneCase& z : zones)
        for (const EdgeCase& e : kEdges)
            if (!(z.zone == 0 && e.side == 'T')) out.push_back({z, e});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Edges, SpaZone, ::testing::ValuesIn(zoneEdges()),
                         [](const auto& i) { return std::string(i.param.zone.name) + i.param.edge.name; });

// ---------------------------------------------------------------- the showers follow up to 670 + I5_Height

struct FollowCase {
    const char* name;
    int page;
    int tallOffset;  // I5_Height
    float y;
    bool follows;
};

class SpaShowerFollow : public SpaBoxes, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(SpaShowerFollow, HeadAndSprayFollowOnlyUpToTheLine) {
    const FollowCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    ve::Sprite* panel = c.page == 1 ? spa->showerP1 : c.page == 2 ? spa->showerP2 : spa->showerP5;
    holdArmed(c.page, panel);
    jumpTo({300, 400});
    ASSERT_EQ(spa->faceShower->getPosition(), Vec2(350, 0));
    I5_Height = c.tallOffset;
    jumpTo({310, c.y});
    EXPECT_EQ(panel->getScaleX(), 0.f) << "the shower has left the panel";
    EXPECT_EQ(spa->faceShower->getScaleX(), 1.f);
    EXPECT_EQ(spa->faceShower->getPosition() == Vec2(360, c.y - 400), c.follows);
    EXPECT_EQ(spa->showerWater->getPosition() == Vec2(315, c.y + 280), c.follows);
    if (!c.follows) {
        EXPECT_EQ(spa->faceShower->getPosition(), Vec2(350, 0));
    }
    lift();
    I5_Height = 0;
}

INSTANTIATE_TEST_SUITE_P(Lines, SpaShowerFollow,
                         ::testing::Values(FollowCase{"Page1OnTheLine", 1, 0, 670, true},
                                           FollowCase{"Page1AboveIt", 1, 0, 670.5f, false},
                                           FollowCase{"Page2OnTheLine", 2, 0, 670, true},
                                           FollowCase{"Page2AboveIt", 2, 0, 670.5f, false},
                                           FollowCase{"Page5OnTheLine", 5, 0, 670, true},
                                           FollowCase{"Page5AboveIt", 5, 0, 670.5f, false},
                                           FollowCase{"TallScreenOnItsLine", 1, 40, 710, true},
                                           FollowCase{"TallScreenAboveItsLine", 1, 40, 710.5f, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- thresholds: the rub's 30 and 15, the wash's 20 and 5

struct ThresholdCase {
    const char* name;
    int before;
    int after;
};

class SpaRub : public SpaBoxes, public ::testing::WithParamInterface<ThresholdCase> {};

// A rub lowers a circle of 30 or more by 15 and removes one below 30 (with its sparkle).
TEST_P(SpaRub, LowersBy15From30AndRemovesBelow) {
    const ThresholdCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    holdArmed(3, spa->darkCircleRemover);
    spa->darkCircleLeft->setOpacity(uint8_t(c.before));
    const std::size_t sparkles = effectsPlayed("particle.mp3");
    jumpTo(removerTipOn(points().marker[7]));
    EXPECT_EQ(spa->darkCircleLeft->getOpacity(), c.after);
    EXPECT_EQ(spa->darkCircleRight->getOpacity(), 255);
    EXPECT_EQ(effectsPlayed("particle.mp3") - sparkles, c.after == 0 ? 1u : 0u);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Opacities, SpaRub,
                         ::testing::Values(ThresholdCase{"Full", 255, 240}, ThresholdCase{"AtThirty", 30, 15},
                                           ThresholdCase{"BelowThirty", 29, 0}, ThresholdCase{"One", 1, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

struct WashStepCase {
    const char* name;
    int page;
    int before;
    int after;
};

class SpaWashStep : public SpaBoxes, public ::testing::WithParamInterface<WashStepCase> {};

// One wash step lowers a mask of 20 or more by 5 and clears one below 20.
TEST_P(SpaWashStep, LowersBy5From20AndClearsBelow) {
    const WashStepCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    holdArmed(c.page, c.page == 1 ? spa->showerP1 : spa->showerP2);
    auto& layers = c.page == 1 ? spa->mask1Layers : spa->mask2Layers;
    for (ve::Sprite* m : layers) m->setOpacity(uint8_t(c.before));
    jumpTo(showerOnFace());
    EXPECT_EQ(layers[0]->getOpacity(), c.after);
    EXPECT_EQ(layers[1]->getOpacity(), c.after);
    if (c.page == 2) {
        EXPECT_EQ(spa->faceDots->getOpacity(), c.after == 0 ? 255 : 250);
    }
    lift();
}

INSTANTIATE_TEST_SUITE_P(Opacities, SpaWashStep,
                         ::testing::Values(WashStepCase{"DirtAtTwenty", 1, 20, 15},
                                           WashStepCase{"DirtBelowTwenty", 1, 19, 0},
                                           WashStepCase{"FaceAtTwenty", 2, 20, 15},
                                           WashStepCase{"FaceBelowTwenty", 2, 19, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the drag's arming window

struct ArmCase {
    const char* name;
    Vec2 fromBegan;  // the move's point less the raised point of the touch's start
    bool arms;
};

class SpaArming : public SpaBoxes, public ::testing::WithParamInterface<ArmCase> {};

// A move arms the drag when it lies less than 80 above the raised start and less than 100 to
// either side; any distance below counts.
TEST_P(SpaArming, OnlyInsideTheWindow) {
    const ArmCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    grab(spa->showerP1);
    ASSERT_EQ(spa->tool, spa_view::kShowerP1);
    jumpTo(spa->touchBegan + c.fromBegan);
    EXPECT_EQ(spa->dragStarted, c.arms);
    EXPECT_EQ(spa->faceShower->getScaleX() > 0.5f, c.arms);
    lift();
}

INSTANTIATE_TEST_SUITE_P(Window, SpaArming,
                         ::testing::Values(ArmCase{"JustUnder80Above", {0, 79.5f}, true},
                                           ArmCase{"JustOver80Above", {0, 80.5f}, false},
                                           ArmCase{"JustUnder100Right", {99.5f, 0}, true},
                                           ArmCase{"JustOver100Right", {100.5f, 0}, false},
                                           ArmCase{"JustUnder100Left", {-99.5f, 0}, true},
                                           ArmCase{"JustOver100Left", {-100.5f, 0}, false},
                                           ArmCase{"FarBelow", {0, -600}, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- a brow bursts after all three of its hairs

// Lower-left corners of tweezer tip boxes (90 x 90) that meet one hair's pluck box alone. A brow
// bursts after its third hair; its marker shows on every move while it keeps a hair.
TEST_F(SpaBoxes, ABrowBurstsOnlyAfterItsThirdHair) {
    ASSERT_NE(open(), nullptr);
    holdArmed(3, spa->tweezer);
    const Vec2 half = halfOf("fire.png", 3);
    const Vec2 aloneLeft[3] = {{300, 550}, {245, 640}, {160, 620}};
    auto pluck = [&](Vec2 corner) {
        advance(1.1);
        jumpTo(tweezerTipOn(corner + half));
    };
    auto markerAfterAMove = [&](std::size_t m) {
        jumpTo({600, 100});
        return spa->hintMarkers[m]->isVisible();
    };
    for (int hair : {1, 0, 2}) {
        SCOPED_TRACE(hair);
        pluck(aloneLeft[hair]);
        ASSERT_EQ(spa->hairsPlucked, hair == 2 ? 3 : hair == 0 ? 2 : 1);
        EXPECT_EQ(spa->eyebrowHairs[0][std::size_t(hair + 1)]->getTag(), 1);
        EXPECT_FALSE(spa->hintMarkers[9]->isVisible()) << "hidden at the pluck";
        EXPECT_EQ(effectsPlayed("twizzer.mp3"), std::size_t(spa->hairsPlucked));
        step();
        EXPECT_EQ(widgetBursts("eventPartical1.plist"), hair == 2 ? 1u : 0u);
        EXPECT_EQ(markerAfterAMove(9), hair != 2) << "the left brow keeps a hair";
    }
    for (ve::Node* n : spa->particles->getChildren()) EXPECT_EQ(n->getPosition(), points().hairLeft[2]);
    const std::size_t leftBursts = widgetBursts("eventPartical1.plist");
    ASSERT_EQ(leftBursts, 1u);
    // The right brow's hairs 3 and 2: no burst yet, and its marker still shows for hair 1 alone.
    pluck({480, 600});
    pluck({400, 640});
    step();
    EXPECT_EQ(widgetBursts("eventPartical1.plist"), 1u);
    ASSERT_EQ(spa->eyebrowHairs[1][3]->getTag(), 1);
    ASSERT_EQ(spa->eyebrowHairs[1][2]->getTag(), 1);
    ASSERT_NE(spa->eyebrowHairs[1][1]->getTag(), 1);
    EXPECT_TRUE(markerAfterAMove(10));
    EXPECT_FALSE(spa->hintMarkers[9]->isVisible());
    // Its last hair: no marker for either brow from then on.
    pluck({370, 550});
    ASSERT_EQ(spa->eyebrowHairs[1][1]->getTag(), 1);
    step();
    EXPECT_EQ(widgetBursts("eventPartical1.plist"), 2u);
    EXPECT_FALSE(markerAfterAMove(10));
    EXPECT_FALSE(spa->hintMarkers[9]->isVisible());
    lift();
}

}  // namespace
