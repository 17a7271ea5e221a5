/*
 * Fits a layer to the screen by squashing it vertically, while registered fill sprites are
 * stretched to make up for it. ScaleMyView_Init applies the fit at once; ScaleMyView, once
 * scheduled, animates to a new fit whenever the host has reported one. shareScreen lifts the
 * squash for a capture and then restores it through the same two steps.
 */
#include "shell/GameLayer.h"

#include <cmath>

#include "shell/GameGlobals.h"
#include "shell/ScreenKit.h"
#include "shell/demoClass.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"

float GameLayer::clampScale(float value) {
    // A near-zero squash makes touch points huge or non-finite in layer space.
    if (std::isnan(value)) return kMinScaleMagnitude;
    if (std::fabs(value) >= kMinScaleMagnitude) return value;
    // Keeps the sign of a tiny value, so a small negative one becomes the negative minimum; zero,
    // including negative zero, becomes the positive minimum.
    return std::signbit(value) && value != 0.f ? -kMinScaleMagnitude : kMinScaleMagnitude;
}

float GameLayer::fitScale() {
    float ratio = ScaleingRatio.load();
    float pixels = ScalePixels.load(std::memory_order_relaxed);
    // At 100 percent the ratio is used as it is; ratio 0.80 with 90 percent gives 0.80 - 0.10 =
    // 0.70.
    return clampScale(ratio - (1 - pixels / 100));
}

void GameLayer::addFillSprite(ve::Node* sprite) {
    if (sprite) fills_.push_back(Fill{sprite, FillKind::Absolute, true, 0.f});
}

void GameLayer::addFillSprite(ve::Node* sprite, float base) {
    if (sprite) fills_.push_back(Fill{sprite, FillKind::Absolute, false, base});
}

void GameLayer::addAdditiveFillSprite(ve::Node* sprite) {
    if (sprite) fills_.push_back(Fill{sprite, FillKind::Additive, false, 0.f});
}

void GameLayer::applyFills() {
    // With ratio 0.80 the stretch is 0.20. An absolute fill with base 1 is set to 1.20 however
    // often this runs, while an additive one gains 0.20 on the scale it has at that moment. POSY
    // is read here, not at registration.
    float stretch = 1 - ScaleingRatio.load();
    for (Fill& f : fills_) {
        if (f.kind == FillKind::Additive)
            f.node->setScaleY(f.node->getScaleY() + stretch);
        else
            f.node->setScaleY((f.posyBase ? POSY : f.base) + stretch);
    }
}

void GameLayer::ScaleMyView_Init() {
    setBackKeyEnabled(true);
    applyFills();
    // Anchored at the top centre, the layer keeps its top edge in place and the squash draws the
    // bottom up.
    setAnchorPoint(ve::Vec2(0.5f, 1.f));
    // Take a pending report first so that the value read below is at least as new as it.
    takeViewScaleReport();
    setScaleY(fitScale());
}

// Uses the device ratio alone, without the host's percentage, and leaves a pending report untaken.
void GameLayer::ScaleMyView_InitTitle() {
    setAnchorPoint(ve::Vec2(0.5f, 1.f));
    setScaleY(clampScale(ScaleingRatio.load()));
    applyFills();
}

void GameLayer::ScaleMyView(float) {
    if (!takeViewScaleReport()) return;
    setAnchorPoint(ve::Vec2(0.5f, 1.f));
    if (ve::ScaleTo* scale = ve::ScaleTo::create(kRefitDuration, 1.f, fitScale())) {
        scale->setTag(kScaleMyViewActionTag);
        runAction(scale);
    }
}

void GameLayer::scheduleScaleMyView() { schedule(&GameLayer::ScaleMyView, 0.f); }

void GameLayer::drawCapture(ve::RenderTexture& target) {
    target.begin();
    target.visitNode(this);
    target.end();
}

void GameLayer::shareScreen(const char* who, ve::Node* settingPanel) {
    if (!isSharing) return;
    // Cleared before any work, so one request makes one attempt even if a step below fails.
    isSharing = false;
    // Room for the full-window texture: unused pictures go, held ones stay with their sprites.
    ve::TextureCache::getInstance()->removeAllTextures();
    ve::RefPtr<ve::RenderTexture> picture =
        ve::RenderTexture::create(shell::truncInt(768 * POSX), shell::truncInt(1024 * POSY));
    if (!picture) {
        VE_LOG("%s: no render texture for the share picture", who);
        return;
    }
    picture->setPosition(shell::D(384, 512));
    if (settingPanel) settingPanel->setVisible(false);
    unschedule(&GameLayer::ScaleMyView);
    // Full height for the picture; ScaleMyView_Init puts the squash back after the capture.
    setScaleY(1);
    drawCapture(*picture);
    ScaleMyView_Init();
    scheduleScaleMyView();
    if (settingPanel) settingPanel->setVisible(true);
    // The layer and panel are already restored here, so a failed save only skips the share sheet.
    if (!picture->saveToFile(HostBridge::kSharedPictureName)) {
        VE_LOG("%s: could not save %s, nothing shared", who, HostBridge::kSharedPictureName);
        return;
    }
    demoClass::Open_Share_Sheet();
}

// A null scene returns false and leaves the current screen running.
bool replaceWithScene(ve::Scene* scene, const char* screenName) {
    // The scene's builder has logged why it failed; one line is enough.
    if (!scene) return false;
    ve::Director::getInstance()->replaceScene(scene);
    return true;
}
