#pragma once
// Touches and their dispatch: single-touch receivers by priority (latest
// registered first among equals, swallowing hides a touch), then the layers'
// multi-touch handlers with what is left.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace ve {

class Node;
class Layer;

class Touch : public Ref {
public:
    int getId() const { return id_; }
    // GL, design units, origin bottom-left.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // View, origin top-left.
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousInView_; }
    Vec2 getStartLocationInView() const { return startInView_; }

    void setTouchInfo(int id, Vec2 view, Vec2 gl);

private:
    friend class TouchDispatcher;
    int id_ = 0;
    Vec2 location_, previous_, start_;
    Vec2 locationInView_, previousInView_, startInView_;
    bool started_ = false;
};

class Event {};

using TouchSet = std::vector<Touch*>;  // ascending touch id

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchReceiver {
public:
    virtual ~TouchReceiver() = default;
    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
};

class MultiTouchReceiver {
public:
    virtual ~MultiTouchReceiver() = default;
    virtual void onTouchesBegan(const TouchSet& touches, Event* event) {}
    virtual void onTouchesMoved(const TouchSet& touches, Event* event) {}
    virtual void onTouchesEnded(const TouchSet& touches, Event* event) {}
    virtual void onTouchesCancelled(const TouchSet& touches, Event* event) {}
};

class BackKeyReceiver {
public:
    virtual ~BackKeyReceiver() = default;
    virtual void onBackKey() {}
};

class TouchDispatcher {
public:
    static constexpr int kMenuPriority = -128;
    TouchDispatcher();
    ~TouchDispatcher();
    // owner is kept alive while its handlers run.
    void addTargeted(TouchReceiver* r, Node* owner, int priority, bool swallows);
    void removeTargeted(TouchReceiver* r);
    void addStandard(MultiTouchReceiver* r, Node* owner);
    void removeStandard(MultiTouchReceiver* r);
    void addBackKey(BackKeyReceiver* r, Node* owner);
    void removeBackKey(BackKeyReceiver* r);
    bool hasTargeted(const TouchReceiver* r) const;
    bool hasStandard(const MultiTouchReceiver* r) const;
    bool hasBackKey(const BackKeyReceiver* r) const;

    struct Point { int id; Vec2 view; Vec2 gl; };
    // Tick step 1: one phase event with its touches.
    void dispatch(TouchPhase phase, const std::vector<Point>& points);
    void dispatchBackKey();
    // Drops every registration and live touch.
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
