/*
 * Sets up scenes and layers at window size and keeps a layer's touch and back-key registrations in
 * step with its running state. The setters store a flag and touch the dispatcher only while the
 * layer runs; onEnter() and onExit() apply the flags otherwise. A one-shot failure switch, held in
 * the current Context, lets a test make the next Layer::init() fail.
 */
#include "engine/Layer.h"

#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

namespace ve {

namespace {
struct Faults {
    bool failNextInit = false;
};
bool& failNext() { return Context::current().get<Faults>().failNextInit; }
TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
}  // namespace

// --- Scene ---

Scene* Scene::create() { return createAuto<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    anchor_ = Vec2(0.5f, 0.5f);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// --- Layer ---

Layer* Layer::create() { return createAuto<Layer>(); }

Layer::~Layer() {
    // A layer freed without exiting must not stay registered.
    TouchDispatcher* d = dispatcher();
    d->removeTargeted(this);
    d->removeStandard(this);
    d->removeBackKey(this);
}

void Layer::failNextInit() { failNext() = true; }

void Layer::clearFailNextInit() { failNext() = false; }

bool Layer::init() {
    if (failNext()) {
        // Cleared before returning, so a single init fails. LayerColor::init() consumes it too,
        // since it goes through here.
        failNext() = false;
        return false;
    }
    if (!Node::init()) return false;
    anchor_ = Vec2(0.5f, 0.5f);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool on) {
    // An unchanged value returns early, so a running layer is not registered twice.
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (!running_) return;
    if (on)
        registerWithTouchDispatcher();
    else
        unregisterFromTouchDispatcher();
}

void Layer::setBackKeyEnabled(bool on) {
    if (on == backKeyEnabled_) return;
    backKeyEnabled_ = on;
    if (!running_) return;
    if (on)
        dispatcher()->addBackKey(this, this);
    else
        dispatcher()->removeBackKey(this);
}

void Layer::registerWithTouchDispatcher() { dispatcher()->addStandard(this, this); }

// Removes both kinds, so a subclass that overrides only the registering side with a targeted one
// is still unregistered.
void Layer::unregisterFromTouchDispatcher() {
    dispatcher()->removeStandard(this);
    dispatcher()->removeTargeted(this);
}

void Layer::onEnter() {
    // Registered as part of the layer's own enter, before its children enter.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (backKeyEnabled_) dispatcher()->addBackKey(this, this);
    Node::onEnter();
}

void Layer::onExit() {
    // Uses the same flags as onEnter(). The setters unregister at once while running, so a flag
    // that is off here has nothing left to remove.
    if (touchEnabled_) unregisterFromTouchDispatcher();
    if (backKeyEnabled_) dispatcher()->removeBackKey(this);
    Node::onExit();
}

// --- LayerColor ---

LayerColor* LayerColor::create(const Color4B& color) { return createAuto<LayerColor>(color, -1.f, -1.f); }

LayerColor* LayerColor::create(const Color4B& color, float w, float h) {
    return createAuto<LayerColor>(color, w, h);
}

bool LayerColor::init(const Color4B& color, float w, float h) {
    if (!Layer::init()) return false;
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    // A negative width or height keeps the window size set by Layer::init(); the colour-only
    // create() passes -1 for this.
    if (w >= 0 && h >= 0) setContentSize(Size(w, h));
    return true;
}

void LayerColor::draw(Renderer& r, const Affine& world) {
    r.fillRect(this, contentSize_, world, Color4B(color_.r, color_.g, color_.b, opacity_));
}

}  // namespace ve
