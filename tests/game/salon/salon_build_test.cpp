// The salon as its build leaves it, before the first frame: every sprite, batch
// and particle system with its image, place, scale, turn, depth and visibility,
// and the drawing order of the whole screen.
#include <cmath>
#include <string>
#include <vector>

#include "shell/GoogleAnalytics.h"
#include "shell/SettingPanel.h"
#include "engine/Particle.h"
#include "engine/Ref.h"
#include "salon_fixture.h"

namespace {

using namespace salon_layout;

// One node as the build leaves it.
struct Laid {
    std::string what;
    const ve::Node* node;
    std::string image;  // texture, batch texture or particle file
    ve::Vec2 at;
    ve::Vec2 scale;
    float rotation;
    int z;
    bool visible;
    ve::Vec2 anchor;
};

const ve::Vec2 kCentre(0.5f, 0.5f);
const ve::Vec2 kUnit(1, 1);

std::string imageOf(const ve::Node* n) {
    if (auto* p = dynamic_cast<const ve::ParticleSystem*>(n)) return p->getFile();
    if (auto* b = dynamic_cast<const ve::SpriteBatchNode*>(n)) return b->getTexture() ? b->getTexture()->getName() : "";
    return n->textureName();
}

// Parking points lie beyond float's whole numbers: a unit per ten million.
bool near(float got, float want) { return std::fabs(got - want) <= std::fmax(1e-3f, std::fabs(want) * 1e-7f); }

// Every node of the build, from its steps (the tail's reset and shampoo pick included),
// the ScaleingRatio of 0.85 stretching the background and the panel.
std::vector<Laid> laidOut(const HairSalon* s) {
    std::vector<Laid> out = {
        {"background", s->background, "Background.png", {384, 512}, {2.15f, 1.15f}, 0, 0, true, kCentre},
        {"tool panel", s->toolPanel, "spa_indian_panel.png", {385, -80}, {1, 1.15f}, 0, 6009, true, kCentre},
        {"drop batch", s->dropBatch, "sprywater.png", {0, 0}, kUnit, 0, 6008, true, {0, 0}},
        {"bubble batch", s->bubbleBatch, "ShampooBubble.png", {0, 0}, kUnit, 0, 6008, true, {0, 0}},
        {"next button", s->nextButton, "Next_Button.png", {736, 199}, kUnit, 0, 6012, true, kCentre},
        {"previous button", s->prevButton, "Prev_Button.png", {30, 199}, kUnit, 0, 6012, false, kCentre},
        {"hint hand", s->hintHand, "HairSalonHand.png", kHintParking, {0.7f, 0.7f}, 20, 6011, false, kCentre},
        {"tool tip", s->toolTip, "Black_Dot.png", {650, 100}, kUnit, 0, -1000, true, kCentre},
        {"shampoo hand", s->shampooHand, "ShampooHand.png", kHandParking, kUnit, 0, 6010, true, kCentre},
        {"towel", s->towelOnHead, "Towel_On_Face.png", kTowelParking, kUnit, 0, 6010, true, kCentre},
        {"shower head", s->showerHead, "Panel_hairsalon_Shower.png", kShowerHeadParking, kUnit, 0, 6009, true,
         {0.7f, 0.85f}},
        {"shower water", s->showerWater, "shower2.plist", kShowerWaterParking, kUnit, -20, 6008, true, kCentre},
        {"dryer air", s->dryerAir, "drier.plist", kDryerParking, kUnit, 0, 6010, true, kCentre},
        {"magic", s->magicParticle, "magic.plist", kMagicParking, {1.5f, 1.5f}, 0, 10000, true, kCentre},
    };
    for (const Tool& t : kTools) {
        const int i = t.tool;
        const std::string n = std::to_string(i);
        // Tools 1 to 3 show; the pre-selected shampoo stands on its lifted anchor, moving up.
        const ve::Vec2 anchor = i == 1 ? ve::Vec2(0.5f, 0.3f) : i == 3 ? ve::Vec2(0.7f, 0.85f) : kCentre;
        out.push_back({"tool " + n, s->Tools[i], t.image, t.home, kUnit, 0, 6010, t.page == 1, anchor});
        // A shadow half its tool's unscaled image below it; shown under the resting towel and shower.
        const float toolDrop = 0.5f * s->Tools[i]->getContentSize().height;
        out.push_back({"tool shadow " + n, s->ToolShadows[i], "Panel_Tool_Shadow.png", {t.home.x, t.home.y - toolDrop},
                       kUnit, 0, 6009, i == 2 || i == 3, kCentre});
    }
    for (const Bottle& b : kBottles) {
        const int i = b.bottle;
        const std::string n = std::to_string(i);
        const ve::Vec2 home(b.x, kBottleY);
        out.push_back({"bottle " + n, s->ColorBottles[i], "Color_Bottle_Part2.png", home, {0.75f, 0.75f}, 0, 6010,
                       false, kCentre});
        out.push_back({"cap " + n, s->ColorBottleCaps[i], "Color_Bottle_Part1.png", home, {0.75f, 0.75f}, 0, 6010,
                       false, kCentre});
        const float capDrop = 0.5f * s->ColorBottleCaps[i]->getContentSize().height;
        out.push_back({"bottle shadow " + n, s->ColorShadows[i], "Panel_Tool_Shadow.png", {home.x, home.y - capDrop},
                       kUnit, 0, 6009, false, kCentre});
    }
    return out;
}

}  // namespace

class SalonBuild : public SalonFixture {
protected:
    // The layer as create() hands it over: built, not yet shown.
    HairSalon* build(int girl) {
        var_which_char_hairsalon = girl;
        kept = HairSalon::create();
        return salon = kept.get();
    }
    ve::RefPtr<HairSalon> kept;
};

TEST_F(SalonBuild, EverySpriteStandsAsTheBuildStepsLayIt) {
    ASSERT_NE(build(2), nullptr);
    for (const Laid& c : laidOut(salon)) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(c.node->getParent(), salon) << "a direct child of the layer";
        EXPECT_EQ(imageOf(c.node), c.image);
        EXPECT_TRUE(near(c.node->getPositionX(), c.at.x)) << c.node->getPositionX();
        EXPECT_TRUE(near(c.node->getPositionY(), c.at.y)) << c.node->getPositionY();
        EXPECT_FLOAT_EQ(c.node->getScaleX(), c.scale.x);
        EXPECT_FLOAT_EQ(c.node->getScaleY(), c.scale.y);
        EXPECT_EQ(c.node->getRotation(), c.rotation);
        EXPECT_EQ(c.node->getLocalZOrder(), c.z);
        EXPECT_EQ(c.node->isVisible(), c.visible);
        if (!dynamic_cast<const ve::ParticleSystem*>(c.node) && !dynamic_cast<const ve::SpriteBatchNode*>(c.node)) {
            EXPECT_EQ(c.node->getAnchorPoint(), c.anchor);
        }
    }
    // Both batches start empty with room for 500.
    EXPECT_EQ(salon->dropBatch->getCapacity(), 500);
    EXPECT_EQ(salon->bubbleBatch->getCapacity(), 500);
    EXPECT_EQ(salon->dropBatch->getChildrenCount(), 0u);
    EXPECT_EQ(salon->bubbleBatch->getChildrenCount(), 0u);
    // Each bottle wears its colour; the caps stay untinted.
    for (const salon_layout::Bottle& b : salon_layout::kBottles) {
        EXPECT_TRUE(salon->ColorBottles[b.bottle]->getColor() == b.colour) << b.bottle;
        EXPECT_TRUE(salon->ColorBottleCaps[b.bottle]->getColor() == ve::Color3B(255, 255, 255)) << b.bottle;
    }
    // Of the 25 panel slots only 1 to 12 are filled.
    for (int i : {0, 13, 14, 24}) {
        EXPECT_EQ(salon->Tools[i], nullptr) << i;
        EXPECT_EQ(salon->ToolShadows[i], nullptr) << i;
        EXPECT_EQ(salon->ColorShadows[i], nullptr) << i;
        EXPECT_EQ(salon->ColorBottles[i], nullptr) << i;
        EXPECT_EQ(salon->ColorBottleCaps[i], nullptr) << i;
    }
}

TEST_F(SalonBuild, TheScreenDrawsInTheOrderOfItsDepthsAndAdditions) {
    ASSERT_NE(build(1), nullptr);
    const ve::Node* analytics = nullptr;
    for (const ve::Node* n : salon->getChildren())
        if (dynamic_cast<const GoogleAnalytics*>(n)) analytics = n;
    ASSERT_NE(analytics, nullptr);
    // Top to bottom; within a depth in the order the build adds them.
    struct Depth {
        int z;
        std::vector<const ve::Node*> nodes;
    };
    std::vector<Depth> order = {{10000, {salon->settingPanel, salon->magicParticle}},
                                {6012, {salon->nextButton, salon->prevButton}},
                                {6011, {salon->hintHand}},
                                {6010, {}},
                                {6009, {salon->toolPanel}},
                                {6008, {salon->dropBatch, salon->bubbleBatch, salon->showerWater}},
                                {1, {salon->eyeWhiteSprite, salon->eyeLensSpriteA, salon->eyeLensSpriteB, salon->bodySprite,
                                     salon->eyebrowSprite, salon->lipsSprite, salon->eyelashSprite, salon->eyelidSprite}},
                                {0, {analytics, salon->background}},
                                {-1000, {salon->toolTip}}};
    std::vector<const ve::Node*>& at6010 = order[3].nodes;
    std::vector<const ve::Node*>& at6009 = order[4].nodes;
    for (const Tool& t : kTools) at6010.push_back(salon->Tools[t.tool]);
    for (int i = 1; i <= 12; ++i) at6009.push_back(salon->ToolShadows[i]);
    for (int i = 1; i <= 12; ++i) {
        at6009.push_back(salon->ColorShadows[i]);
        at6010.push_back(salon->ColorBottles[i]);
        at6010.push_back(salon->ColorBottleCaps[i]);
    }
    for (const ve::Node* n : {salon->shampooHand, salon->towelOnHead}) at6010.push_back(n);
    at6009.push_back(salon->showerHead);
    at6010.push_back(salon->dryerAir);
    for (int j = 0; j < salon->backCount(); ++j) order[7].nodes.push_back(salon->BackHair[j]);

    for (const Depth& d : order) {
        SCOPED_TRACE(d.z);
        for (std::size_t k = 0; k < d.nodes.size(); ++k) {
            ASSERT_NE(d.nodes[k], nullptr) << k;
            EXPECT_EQ(d.nodes[k]->getLocalZOrder(), d.z) << k;
            if (k > 0) {
                EXPECT_GT(d.nodes[k]->getArrival(), d.nodes[k - 1]->getArrival()) << k << " drawn over " << k - 1;
            }
        }
    }
    // The front strands lie between the girl and the panel, layered by the dryer's first call.
    for (int i = 0; i < salon->frontCount(); ++i) {
        EXPECT_GE(salon->FrontHair[i]->getLocalZOrder(), 1261) << i;
        EXPECT_LE(salon->FrontHair[i]->getLocalZOrder(), 1637) << i;
    }
}
