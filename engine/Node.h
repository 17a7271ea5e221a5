#pragma once
// The node tree: children ordered by (z, arrival), transforms, boxes, running
// state, and the node's doors into the scheduler and the action manager.
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace ve {

class Action;
class Renderer;

using TimerCallback = std::function<void(float)>;
constexpr unsigned kRepeatForever = 0xffffffffu;

// A timer's identity on its target: member-function pointers make their own key.
template <class T>
std::string selectorKey(void (T::*m)(float)) {
    std::string k(typeid(T).name());
    k.push_back('#');
    k.append(reinterpret_cast<const char*>(&m), sizeof m);
    return k;
}

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- children ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    virtual void reorderChild(Node* child, int z);
    // Sets z and takes a fresh arrival number (goes on top of its equal-z siblings).
    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getLocalZOrder() const { return z_; }
    int getZOrder() const { return z_; }
    uint64_t getArrival() const { return arrival_; }
    // The first child with the tag in (z, arrival) order.
    virtual Node* getChildByTag(int tag) const;
    // Sorted by (z, arrival).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // --- properties ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setScale(float s) { scaleX_ = s; scaleY_ = s; }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    // The x scale, whatever the y scale is.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise-positive, stored as given.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    virtual const Size& getContentSize() const { return contentSize_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // This node and every ancestor visible.
    bool isVisibleInTree() const;
    void setTag(int t);
    int getTag() const { return tag_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    bool isRunning() const { return running_; }

    // Layer-like nodes are positioned by their lower-left corner; the anchor is only their pivot.
    virtual bool isLayerLike() const { return false; }
    virtual const char* typeName() const { return "Node"; }
    // The texture shown by this node, if any (draw lists, tree dumps, finds).
    virtual std::string textureName() const { return {}; }

    // --- transforms (composed in double) ---
    Affine nodeToParentTransform() const;
    Affine parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    // NaN coordinates when a transform on the path is singular.
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    bool convertToNodeSpaceChecked(const Vec2& world, Vec2& out) const;
    // The parent-space box of (0, 0, content size), with anchor, scale and rotation.
    Rect getBoundingBox() const;

    // --- running state ---
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    // Pauses this node's actions and timers (not the children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // The tick at which the node last entered the running scene.
    uint64_t enterTick() const { return enterTick_; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers ---
    // Re-scheduling a pending key keeps its timer; only the interval changes.
    // A negative delay means one interval, so a repeating timer first fires one interval later.
    void schedule(TimerCallback cb, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = -1);
    void scheduleOnce(TimerCallback cb, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    template <class T>
    void schedule(void (T::*m)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = -1) {
        T* self = static_cast<T*>(this);
        schedule([self, m](float dt) { (self->*m)(dt); }, selectorKey(m), interval, repeat,
                 delay < 0 ? interval : delay);
    }
    template <class T>
    void scheduleOnce(void (T::*m)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, m](float dt) { (self->*m)(dt); }, selectorKey(m), delay);
    }
    template <class T>
    void unschedule(void (T::*m)(float)) { unschedule(selectorKey(m)); }
    template <class T>
    bool isScheduled(void (T::*m)(float)) const { return isScheduled(selectorKey(m)); }
    // Calls update(dt) every tick, ordered with the other timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- drawing ---
    // Children with z < 0, the node, children with z >= 0; hidden subtrees skipped.
    virtual void visit(Renderer& r, const Affine& parentWorld);
    virtual void draw(Renderer& r, const Affine& world) {}

protected:
    friend struct Construct;
    Node();
    // A child's tag changed (for parents that index their children by tag).
    virtual void childTagChanged(Node* child, int oldTag) {}
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int z, int tag);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Vec2 anchor_;
    Size contentSize_;
    bool visible_ = true;
    int tag_ = -1;
    int z_ = 0;
    uint64_t arrival_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
    bool paused_ = false;
    uint64_t enterTick_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
};

// Takes a fresh, globally increasing arrival number.
uint64_t nextArrival();

}  // namespace ve
