#pragma once
// The spa screen driven as a player drives it: touches on the squashed layer,
// drags in small steps, swipes of the tool panel and stepped time. The helpers aim
// the tools at the girl's points as typed in SpaPoints.h, never at where a sprite
// stands, so a wrong place in the build shows as a treatment that does not work.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "GameFixture.h"
#include "SpaPoints.h"
#include "shell/GameGlobals.h"
#include "shell/PagedScrollLayer.h"
#include "shell/ParticleSetup.h"
#include "shell/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Particle.h"
#include "engine/RenderTexture.h"
#include "spa/spa_view.h"

class SpaFixture : public GameFixture {
public:
    using Vec2 = ve::Vec2;
    using GameFixture::advance;
    using GameFixture::h;
    using GameFixture::step;

    void SetUp() override {
        GameFixture::SetUp();
        player::squashedPortrait(h);
        Which_Phase = 1;
        Which_Character = 4;
    }

    // Builds the spa and, unless asked not to, waits until the greeting has turned touches on.
    spa_view* open(int whichCharacter = 4, bool waitForTouches = true) {
        spa = player::startSpa(h, whichCharacter);
        if (spa && waitForTouches) advance(0.3 + 3.2 + 0.1);
        return spa;
    }

    // Runs ticks until the clock reaches t (within a millionth of a second).
    void advanceTo(double t) {
        while (h.time() < t - 1e-6) step();
    }

    Vec2 glOf(Vec2 layerPoint) const { return spa->convertToWorldSpace(layerPoint); }
    // The finger point whose raised touch lands near the top of the tool's box (its page's space),
    // or on its middle with pickAtMiddle.
    Vec2 pickGl(ve::Node* tool) const {
        ve::Rect b = tool->getBoundingBox();
        Vec2 p(b.getMidX(), pickAtMiddle ? b.getMidY() : std::min(b.getMaxY() - 10, b.getMidY() + 40));
        Vec2 g = glOf(p);
        g.y -= 100;
        return g;
    }
    void grab(ve::Node* tool, int id = 1) {
        finger = pickGl(tool);
        h.touchBegan(id, finger);
    }
    // Moves the finger in small steps to a layer point; the first step arms the drag.
    void moveTo(Vec2 layerPoint, int steps = 6, int id = 1) { stepFinger(layerPoint, steps, id, nullptr); }
    // As moveTo, but stops right after the step on which done() first holds; true if it did.
    bool moveUntil(Vec2 layerPoint, const std::function<bool()>& done, int steps = 12) {
        return stepFinger(layerPoint, steps, 1, done);
    }
    // The steps of moveTo, stopping after the first one on which done (when given) holds.
    bool stepFinger(Vec2 layerPoint, int steps, int id, const std::function<bool()>& done) {
        Vec2 target = glOf(layerPoint);
        Vec2 from = finger;
        for (int i = 1; i <= steps; ++i) {
            finger = from + (target - from) * (float(i) / float(steps));
            h.touchMoved(id, finger);
            if (done && done()) return true;
        }
        return false;
    }
    // Small moves that keep the finger where it is (within a unit).
    void wiggle(int moves, int id = 1) {
        for (int i = 0; i < moves; ++i) {
            wiggleSide = !wiggleSide;
            finger.x += wiggleSide ? 0.5f : -0.5f;
            h.touchMoved(id, finger);
        }
    }
    // Wiggles until done() holds (at most `guard` moves); true if it did.
    bool wiggleUntil(const std::function<bool()>& done, int guard = 600) {
        for (int i = 0; i < guard; ++i) {
            if (done()) return true;
            wiggle(1);
        }
        return done();
    }
    void lift(int id = 1) { h.touchEnded(id, finger); }
    // One move straight to a layer point.
    void jumpTo(Vec2 layerPoint) {
        finger = glOf(layerPoint);
        h.touchMoved(1, finger);
    }
    // Shows the tool's page, picks the tool up and carries it to a layer point (still held).
    void carry(int page, ve::Node* tool, Vec2 layerPoint) {
        showPage(page);
        grab(tool);
        moveTo(layerPoint);
    }

    // Shows the tool's page, picks the tool up, arms the drag with a small move and takes the
    // finger far from the face (still held).
    void holdArmed(int page, ve::Node* tool, Vec2 far = {700, -100}) {
        showPage(page);
        grab(tool);
        finger.y -= 5;
        h.touchMoved(1, finger);
        ASSERT_TRUE(spa->dragStarted);
        jumpTo(far);
    }

    // Swipes the tool panel one page on or back and waits for the move. The swipe begins where
    // no page has a tool: a touch that picks a tool does not scroll the panel.
    void swipe(bool next, bool waitForTheMove = true) {
        Vec2 a = glOf({next ? 600.f : 300.f, 170});
        Vec2 b = glOf({next ? 200.f : 700.f, 170});
        h.drag(a, b, 4, 7);
        if (waitForTheMove) advance(0.4);
    }
    // The first touch that ends after the panel's first second only switches its scrolling on.
    void wakePanel() { h.tap(glOf({600, 60})); }
    void showPage(int p) {
        for (int guard = 0; guard < 8 && Which_Page != p; ++guard) swipe(Which_Page < p);
        ASSERT_EQ(Which_Page, p);
    }
    // Where the panel rests while page p shows.
    static Vec2 panelRest(int p) { return Vec2(float(767 * (1 - p)), -90); }

    bool loopPlaying(const std::string& file) const {
        for (const auto& e : ve::AudioEngine::getInstance()->activeEffects())
            if (e.file == file && e.loop) return true;
        return false;
    }
    bool panelShown() const { return spa->settingPanel->getPanelMenu()->isVisible(); }
    // Particle systems of the file that the steps added to the spa layer at a point and z.
    std::size_t spaParticles(const std::string& file, Vec2 at, int z) const {
        std::size_t n = 0;
        for (ve::Node* c : spa->getChildren())
            if (auto* p = dynamic_cast<ve::ParticleSystem*>(c))
                n += p->getFile() == file && p->getPosition() == at && p->getLocalZOrder() == z;
        return n;
    }
    bool eyesOpen() const { return spa->eyesOpenLashes->isVisible() && !spa->eyesClosed->isVisible(); }
    // Particle systems of the file that the particle widget has played.
    std::size_t widgetBursts(const std::string& file) const {
        return widgetBurstsWhere([&](const ve::ParticleSystem& p) { return p.getFile() == file; });
    }
    // Those it has played at a point, of any file or of the one given.
    std::size_t widgetBurstsAt(Vec2 at, const char* file = nullptr) const {
        return widgetBurstsWhere(
            [&](const ve::ParticleSystem& p) { return p.getPosition() == at && (!file || p.getFile() == file); });
    }
    std::size_t widgetBurstsWhere(const std::function<bool(const ve::ParticleSystem&)>& counts) const {
        std::size_t n = 0;
        for (ve::Node* c : spa->particles->getChildren())
            if (auto* p = dynamic_cast<ve::ParticleSystem*>(c)) n += counts(*p);
        return n;
    }

    // The girl's points.
    const spa_points::Girl& points() const { return spa_points::girl(spa->spaCharacter); }
    // Finger points (layer space) that put a tool's working point on a target.
    Vec2 dirtTipOnFace() const { return points().dirtyMask + Vec2(50, -140); }
    Vec2 faceTipOnFace() const { return points().faceMask - Vec2(40, 180); }
    Vec2 removerTipOn(Vec2 target) const { return target - Vec2(35, 180); }
    Vec2 tweezerTipOn(Vec2 target) const {
        return target - (spa->spaCharacter == 6 ? Vec2(45, 80) : Vec2(35, 160));
    }
    // A finger over the face zone of the showers.
    static Vec2 showerOnFace() { return {300, 640}; }
    // A finger that keeps the steam cloud in the steam zone.
    static Vec2 steamOnFace() { return {377, 490}; }

    // Paints the page's mask with the held brush until the brush goes home (the tip on the face).
    void paintMask(bool faceMask) {
        grab(faceMask ? spa->faceMaskBrush : spa->dirtyMaskBrush);
        ASSERT_EQ(spa->tool, faceMask ? spa_view::kFaceMaskBrush : spa_view::kDirtyMaskBrush);
        coatHeld(faceMask ? faceTipOnFace() : dirtTipOnFace(), 400);
        ASSERT_EQ(faceMask ? brush_2 : brush_1, 255);
    }
    // Takes the held brush to the tip point and rubs there until the brush goes home (at most
    // `guard` moves), then lifts.
    void coatHeld(Vec2 tip, int guard) {
        moveTo(tip);
        for (int i = 0; i < guard && spa->tool != -1; ++i) wiggle(1);
        lift();
    }
    // Showers the face until the drops start, then lifts and waits for the towel. A wash step
    // re-arms on the tick after it, so a mask at 255 takes about 100 moves.
    void showerFace(ve::Sprite* panelShower, int moves = 120) {
        grab(panelShower);
        moveTo(showerOnFace());
        wiggle(moves);
        lift();
        advance(1.2);
    }
    // Takes the usable towel and passes its wipe box over every drop still on the face.
    void towelDrops(ve::Sprite* panelTowel) {
        ASSERT_GT(panelTowel->getOpacity(), 150);
        const std::size_t towelStops = ve::AudioEngine::getInstance()->countCalls("stopEffect");
        wipeDrops(panelTowel);
        EXPECT_EQ(spa->tool, -1) << "the last wipe ends the step";
        // The step end: the towel in the hand put away, its sound stopped, the panel shown.
        EXPECT_EQ(spa->faceTowel->getScaleX(), 0.f);
        EXPECT_EQ(spa->faceTowel->getPosition(), spa_points::kFaceTowelRest);
        EXPECT_GT(ve::AudioEngine::getInstance()->countCalls("stopEffect"), towelStops);
        EXPECT_TRUE(panelShown());
        lift();
    }
    // Takes the towel and passes its wipe box over every drop still on the face, until the step
    // ends; the finger stays down.
    void wipeDrops(ve::Sprite* panelTowel) {
        grab(panelTowel);
        moveTo({300, 300});
        for (std::size_t k = 0; k < spa->drops.size() && spa->tool != -1; ++k)
            if (spa->drops[k] && spa->drops[k]->getScaleX() > 0)
                moveTo(spa_points::dropStart(spa->spaCharacter, int(k) + 1) + Vec2(-20, -50), 3);
    }
    void finishPage1() {
        paintMask(false);
        showerFace(spa->showerP1);
        towelDrops(spa->towelP1);
    }
    void finishPage2() {
        showPage(2);
        paintMask(true);
        showerFace(spa->showerP2);
        towelDrops(spa->towelP2);
    }
    void pimplesOff() {
        grab(spa->pimpleRemover);
        moveTo({300, 300});
        for (int i = 0; i < 7 && spa->tool != -1; ++i)
            moveTo(removerTipOn(points().marker[i]), 3);
        lift();
    }
    // Rubs both circles away, or only the left one.
    void darkCirclesOff(bool leftOnly = false) {
        grab(spa->darkCircleRemover);
        moveTo({300, 300});
        for (std::size_t side = 7; side <= (leftOnly ? 7u : 8u); ++side) {
            moveTo(removerTipOn(points().marker[side]), 3);
            ve::Sprite* circle = side == 7 ? spa->darkCircleLeft : spa->darkCircleRight;
            for (int guard = 0; guard < 40 && (!circle || circle->getOpacity() != 0); ++guard) wiggle(1);
        }
        lift();
    }
    // Plucks the six hairs in one drag; unless asked to keep holding, waits out the end and lifts.
    void hairsOff(bool keepHolding = false) {
        grab(spa->tweezer);
        moveTo({300, 300});
        for (std::size_t i = 0; i < 3; ++i) {
            moveTo(tweezerTipOn(points().pluckLeft[i]), 3);
            moveTo(tweezerTipOn(points().pluckRight[i]), 3);
        }
        if (keepHolding) return;
        advance(0.5);
        lift();
    }
    void finishPage3() {
        showPage(3);
        pimplesOff();
        darkCirclesOff();
        hairsOff();
    }
    void steam60(bool keepHolding = false) {
        grab(spa->steamer);
        moveTo(steamOnFace());
        wiggle(70);
        if (!keepHolding) lift();
    }
    void finishPage4() {
        showPage(4);
        steam60(true);
        advance(2.1);
        lift();
        towelDrops(spa->towelP4);
    }
    // Drags the slices onto the eye zones, the left one first: the slice hangs 90 above the finger.
    void placeSlices() {
        placeSlice(true);
        placeSlice(false);
    }
    void placeSlice(bool left) {
        grab(left ? spa->cucumberLeft : spa->cucumberRight);
        moveTo(spa_points::kZone[left ? 2 : 3] - Vec2(1, 90));
        lift();
    }

    // The blink goes on: within one period the eyes shut, the lashes (and a blinking liner)
    // hide, and half a second later they open again.
    void expectBlinkGoesOn(const char* after) {
        SCOPED_TRACE(after);
        const double t0 = h.time();
        while (!spa->eyesClosed->isVisible() && h.time() < t0 + 3.5 + kFrame) step();
        ASSERT_TRUE(spa->eyesClosed->isVisible()) << "the eyes never shut";
        EXPECT_FALSE(spa->eyesOpenLashes->isVisible());
        const bool linerBlinks = spa->eyeLiner && spa->spaCharacter != 3;
        if (linerBlinks) {
            EXPECT_FALSE(spa->eyeLiner->isVisible());
        }
        const double shut = h.time();
        while (spa->eyesClosed->isVisible() && h.time() < shut + 0.5 + 2 * kFrame) step();
        EXPECT_FALSE(spa->eyesClosed->isVisible()) << "the eyes never opened again";
        EXPECT_NEAR(h.time() - shut, 0.5, kFrame + 1e-6);
        EXPECT_TRUE(spa->eyesOpenLashes->isVisible());
        if (linerBlinks) {
            EXPECT_TRUE(spa->eyeLiner->isVisible());
        }
    }
    void finishPage5() {
        showPage(5);
        placeSlices();
        showerFace(spa->showerP5, 10);
        towelDrops(spa->towelP5);
    }

    spa_view* spa = nullptr;
    Vec2 finger;
    bool wiggleSide = false;
    bool pickAtMiddle = false;
};
