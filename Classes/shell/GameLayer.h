#pragma once
// Base of every screen: the design-space fit (squash from the top edge) and
// its every-frame refit when the host reports a new view scale.
#include <vector>

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace ve {
class RenderTexture;
}

class GameLayer : public ve::Layer {
public:
    // Tag of the refit's scale action, so a screen can stop its own actions without it.
    static constexpr int kScaleMyViewActionTag = 0x5CA1E;
    static constexpr float kRefitDuration = 0.5f;
    static constexpr float kMinScaleMagnitude = 0.01f;

    // The immediate fit, at the end of a build: back key on, fill sprites, anchor
    // (0.5, 1), vertical scale from ScaleingRatio and ScalePixels, report taken.
    virtual void ScaleMyView_Init();
    // The title screen's fit: vertical scale ScaleingRatio alone; the back key
    // and a pending report are left as they are.
    void ScaleMyView_InitTitle();
    // Every frame: when the host has reported, animate to the new scale in 0.5 s.
    virtual void ScaleMyView(float dt);
    // Schedules ScaleMyView every frame.
    void scheduleScaleMyView();

    // Fill sprites get the vertical scale POSY + (1 - ScaleingRatio) at each fit.
    void addFillSprite(ve::Node* sprite);
    // Same with a base of its own: base + (1 - ScaleingRatio).
    void addFillSprite(ve::Node* sprite, float base);
    // Additive form: its current vertical scale + (1 - ScaleingRatio).
    void addAdditiveFillSprite(ve::Node* sprite);
    void clearFillSprites() { fills_.clear(); }

    // ScaleingRatio - (1 - ScalePixels / 100), clamped.
    static float fitScale();
    // A vertical scale never has a magnitude below 0.01: the sign is kept, 0 becomes +0.01.
    static float clampScale(float value);

protected:
    GameLayer() = default;
    ~GameLayer() override = default;

    // A requested share (isSharing): the screen drawn unsquashed, without its settings panel,
    // into a window-sized picture saved as "Image_Save.png", then the host's share sheet. A
    // failure is logged under `who` and shares nothing.
    void shareScreen(const char* who, ve::Node* settingPanel);
    // How the share draws the screen; a screen that leaves something out of it overrides this.
    virtual void drawCapture(ve::RenderTexture& target);

private:
    enum class FillKind { Absolute, Additive };
    struct Fill {
        ve::RefPtr<ve::Node> node;
        FillKind kind = FillKind::Absolute;
        bool posyBase = true;
        float base = 0.f;
    };
    void applyFills();
    std::vector<Fill> fills_;
};

// Wraps a new layer in a new scene; null (logged) when the layer cannot be
// created, so the caller skips the replacement.
template <class T>
ve::Scene* makeGameScene(const char* screenName) {
    T* layer = T::create();
    if (!layer) {
        VE_LOG("%s: layer creation failed, scene not built", screenName);
        return nullptr;
    }
    ve::Scene* scene = ve::Scene::create();
    if (!scene) {
        VE_LOG("%s: scene creation failed", screenName);
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

// Replaces the running scene unless building it failed (already logged by the builder).
bool replaceWithScene(ve::Scene* scene, const char* screenName);
