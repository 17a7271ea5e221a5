#pragma once
// Scenes, layers (origin-positioned, touch and back-key switches), colour layers.
#include "engine/Node.h"
#include "engine/Touch.h"

namespace ve {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    bool isLayerLike() const override { return true; }
    const char* typeName() const override { return "Scene"; }
};

class Layer : public Node, public TouchReceiver, public MultiTouchReceiver, public BackKeyReceiver {
public:
    static Layer* create();
    ~Layer() override;
    // Content size = window size. Fails once when the harness asked for it.
    bool init() override;
    bool isLayerLike() const override { return true; }
    const char* typeName() const override { return "Layer"; }

    // Registers at once when running, else on enter; false unregisters at once.
    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setBackKeyEnabled(bool on);
    bool isBackKeyEnabled() const { return backKeyEnabled_; }
    // Default: multi-touch; a subclass may register single-touch instead.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterFromTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    // Test hook: the next Layer::init fails.
    static void failNextInit();
    static void clearFailNextInit();

protected:
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float w, float h);
    bool init(const Color4B& color, float w, float h);
    bool init() override { return init(Color4B(0, 0, 0, 0), -1, -1); }
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer& r, const Affine& world) override;
};

}  // namespace ve
