#pragma once
// Drives the hair salon as a player does: real touches on the squashed layer,
// aimed at layer points or at points of a strand's own image.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "SalonDriver.h"
#include "shell/GameGlobals.h"
#include "salon/HairSalon.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Particle.h"

// The salon's fixed layout as the screen's description gives it, shared by the tests
// that check the build, the panel and the parking.
namespace salon_layout {

struct Tool {
    int tool;
    const char* image;
    int page;
    ve::Vec2 home;
};
// In the order the build makes them, which is also page order.
inline const Tool kTools[] = {
    {1, "Panel_ShampooBottle.png", 1, {113, 130}}, {2, "Panel_hairsalon_Towel.png", 1, {397, 80}},
    {3, "Panel_hairsalon_Shower.png", 1, {683, 100}}, {4, "Panel_Hairoil.png", 2, {113, 130}},
    {5, "Panel_Comb.png", 2, {370, 105}},          {6, "Panel_Dryer.png", 2, {645, 105}},
    {7, "Panel_Scissor.png", 3, {150, 110}},       {8, "Panel_Trimmer.png", 3, {400, 110}},
    {12, "ToolRazor.png", 3, {627, 110}},          {9, "Panel_Straightner.png", 4, {175, 120}},
    {10, "Panel_Curlytool.png", 4, {417, 110}},    {11, "Panel_SoftCurly.png", 4, {627, 110}},
};

struct Bottle {
    int bottle;
    float x;
    ve::Color3B colour;
};
inline const Bottle kBottles[] = {
    {1, 93, {26, 159, 202}},   {2, 208, {6, 68, 185}},    {3, 323, {65, 0, 112}}, {4, 438, {76, 231, 41}},
    {5, 553, {255, 240, 205}}, {6, 668, {255, 0, 0}},     {7, 93, {251, 81, 0}},  {8, 208, {10, 10, 10}},
    {9, 323, {219, 0, 168}},   {10, 438, {204, 253, 76}}, {11, 553, {60, 14, 8}}, {12, 668, {250, 222, 130}},
};
inline constexpr float kBottleY = 145;

// Raw points far off screen where what follows the finger waits.
inline const ve::Vec2 kHintParking(4545654, 564654);
inline const ve::Vec2 kHandParking(645564, 564564);
inline const ve::Vec2 kTowelParking(64445564, 5645464);
inline const ve::Vec2 kShowerHeadParking(4545, 564564);
inline const ve::Vec2 kShowerWaterParking(545, 5645464);
inline const ve::Vec2 kDryerParking(4545, 564564);
inline const ve::Vec2 kMagicParking(4545, 564564);
inline const ve::Vec2 kTipParking(454564, 5454);

}  // namespace salon_layout

class SalonFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The dryer logs a line per front strand and move.
        ve::Log::setStderrEnabled(false);
        player::squashedPortrait(h);
        Which_Phase = 3;
    }
    void TearDown() override {
        GameFixture::TearDown();
        ve::Log::setStderrEnabled(true);
    }

    HairSalon* open(int girl) { return salon = player::startSalon(h, girl); }

    ve::Vec2 gl(ve::Vec2 layerPoint) const { return salon->convertToWorldSpace(layerPoint); }
    // A point of the strand's image (fractions of its size) in the layer's space.
    static ve::Vec2 on(const ve::Node* strand, float fx, float fy) {
        const ve::Size& s = strand->getContentSize();
        return strand->nodeToParentTransform().apply(ve::Vec2(s.width * fx, s.height * fy));
    }
    static ve::Vec2 centre(const ve::Node* n) { return player::boxCentre(n); }

    void began(ve::Vec2 p) { h.touchBegan(1, gl(p)); }
    void moved(ve::Vec2 p) { h.touchMoved(1, gl(p)); }
    void ended(ve::Vec2 p) { h.touchEnded(1, gl(p)); }
    void tap(ve::Vec2 p) { player::tapSalonAt(h, salon, p); }
    // Began at from, one counted move to each point, ended at the last.
    void stroke(ve::Vec2 from, std::initializer_list<ve::Vec2> through) {
        began(from);
        ve::Vec2 last = from;
        for (ve::Vec2 p : through) {
            moved(p);
            last = p;
        }
        ended(last);
    }
    void tapTool(int tool) { tap(centre(salon->Tools[tool])); }
    void tapBottle(int bottle) { tap(centre(salon->ColorBottles[bottle])); }
    // Turns pages with the page buttons, waiting out each press pulse.
    void showPage(int page) {
        player::showSalonPage(h, salon, page);
        ASSERT_EQ(salon->toolPage, page);
    }
    // Shows the tool's page and taps it; tool 0 is the colour spray with bottle 1,
    // which page 5 selects on arrival.
    void selectTool(int tool) {
        static const int kPage[13] = {5, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 3};
        showPage(kPage[tool]);
        if (!*flagOf(tool)) tapTool(tool);
        ASSERT_TRUE(*flagOf(tool));
    }
    bool* flagOf(int tool) {
        bool* flags[13] = {&salon->isColor,     &salon->isShampoo,      &salon->isTowel,  &salon->isShower,
                           &salon->isHairOil,   &salon->isComb,         &salon->isDryer,  &salon->isScissor,
                           &salon->isTrimmer,   &salon->isStraightener, &salon->isCurler, &salon->isSoftCurler,
                           &salon->isRazor};
        return flags[tool];
    }
    int flagsSet() {
        int n = 0;
        for (int t = 0; t <= 12; ++t) n += *flagOf(t) ? 1 : 0;
        return n;
    }

    // Every strand but the kept ones goes far from every reach, so a case sees
    // only the strands it arranged, whatever the girl's anchor points are.
    void isolate(std::initializer_list<const ve::Sprite*> keep) {
        auto park = [&](ve::Sprite* s) {
            for (const ve::Sprite* k : keep)
                if (k == s) return;
            s->setPosition(-100000, -100000);
        };
        for (int i = 0; i < salon->frontCount(); ++i) park(salon->FrontHair[i]);
        for (int j = 0; j < salon->backCount(); ++j) park(salon->BackHair[j]);
    }
    static void place(ve::Sprite* strand, ve::Vec2 root, float rotation, float sx = 1, float sy = 1) {
        strand->setPosition(root);
        strand->setRotation(rotation);
        strand->setScale(sx, sy);
    }

    // What the tools may change on a strand (its drawing order aside).
    struct StrandLook {
        float rotation, sx, sy;
        bool visible;
        std::string texture;
        ve::Color3B colour;
        int style;
        bool operator==(const StrandLook& o) const {
            return rotation == o.rotation && sx == o.sx && sy == o.sy && visible == o.visible &&
                   texture == o.texture && colour == o.colour && style == o.style;
        }
    };
    StrandLook look(const ve::Sprite* s) const {
        int style = 0;
        for (int i = 0; i < salon->frontCount(); ++i)
            if (salon->FrontHair[i] == s) style = salon->isFrontHairStraight[i];
        for (int j = 0; j < salon->backCount(); ++j)
            if (salon->BackHair[j] == s) style = salon->isBackHairStraight[j];
        return {s->getRotation(), s->getScaleX(), s->getScaleY(), s->isVisible(), s->textureName(), s->getColor(), style};
    }
    std::vector<StrandLook> looks() const {
        std::vector<StrandLook> out;
        for (int i = 0; i < salon->frontCount(); ++i) out.push_back(look(salon->FrontHair[i]));
        for (int j = 0; j < salon->backCount(); ++j) out.push_back(look(salon->BackHair[j]));
        return out;
    }

    // Effects started since the audio call with this index.
    std::vector<ve::AudioEngine::Call> playsSince(std::size_t mark) const {
        std::vector<ve::AudioEngine::Call> out;
        const auto& calls = ve::AudioEngine::getInstance()->calls();
        for (std::size_t i = mark; i < calls.size(); ++i)
            if (calls[i].op == "playEffect") out.push_back(calls[i]);
        return out;
    }
    static std::size_t audioMark() { return ve::AudioEngine::getInstance()->calls().size(); }
    // The tap's reset stops every sound, then the tap starts exactly one effect, the tap
    // button's, once, and nothing stops it.
    void expectTapSound(const std::function<void()>& tap) const {
        const std::size_t mark = audioMark();
        tap();
        EXPECT_EQ(audioOpsSince(mark), (std::vector<std::string>{"stopAllEffects", "playEffect"}));
        std::vector<ve::AudioEngine::Call> plays = playsSince(mark);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].file, "tap button.mp3");
        EXPECT_FALSE(plays[0].loop);
    }

    // The seven face parts over the body, in the order the face is put together.
    std::array<const ve::Sprite*, 7> faceParts() const {
        return {salon->eyeWhiteSprite, salon->eyeLensSpriteA, salon->eyeLensSpriteB, salon->eyebrowSprite,
                salon->lipsSprite,     salon->eyelashSprite,  salon->eyelidSprite};
    }
    // The hint's tap burst, wherever it is.
    static bool isTapBurst(ve::Node* n) {
        auto* p = dynamic_cast<const ve::ParticleSystem*>(n);
        return p && p->getFile() == "TapPartical.plist";
    }
    // The hint's tap bursts on the layer, at the point to 1e-3 (anywhere when at is null).
    std::vector<ve::Node*> tapBursts(const ve::Vec2* at = nullptr) const {
        return h.findAll([&](ve::Node* n) {
                   if (!isTapBurst(n)) return false;
                   const ve::Vec2 p = n->getPosition();
                   return !at || (std::fabs(p.x - at->x) <= 1e-3f && std::fabs(p.y - at->y) <= 1e-3f);
               }, salon);
    }
    std::size_t bursts() const { return tapBursts().size(); }
    std::size_t burstsAt(ve::Vec2 at) const { return tapBursts(&at).size(); }

    HairSalon* salon = nullptr;
};

// The layer unsquashed, so a touch aimed at a layer point arrives there exactly
// and the edges of a reach can be hit to the hundredth.
class SalonExactFixture : public SalonFixture {
protected:
    void SetUp() override {
        SalonFixture::SetUp();
        ScaleingRatio.store(1.0f);
    }
};
