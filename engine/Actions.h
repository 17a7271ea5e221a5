#pragma once
// The action kinds. Every create() returns an autoreleased action, or null when
// its arguments cannot make one. Absolute actions write start + (end - start) * t
// unclamped, so eases may push them past their ends.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace ve {

class Animation;

// --- instants: applied once per start, when reached ---

class ActionInstant : public FiniteTimeAction {
public:
    bool init() { return initWithDuration(0); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    virtual void apply() = 0;

private:
    bool applied_ = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }

protected:
    void apply() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }

protected:
    void apply() override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& pos);
    bool init(const Vec2& pos);
    Place* clone() const override { return create(pos_); }

protected:
    void apply() override;

private:
    Vec2 pos_;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    template <class T>
    static CallFunc* create(T* obj, void (T::*m)()) {
        return create([obj, m] { (obj->*m)(); });
    }
    bool init(std::function<void()> fn);
    CallFunc* clone() const override { return create(fn_); }

protected:
    void apply() override;

private:
    std::function<void()> fn_;
};

// The callback receives the node the action runs on and may remove it.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    template <class T>
    static CallFuncN* create(T* obj, void (T::*m)(Node*)) {
        return create([obj, m](Node* n) { (obj->*m)(n); });
    }
    bool init(std::function<void(Node*)> fn);
    CallFuncN* clone() const override { return create(fn_); }

protected:
    void apply() override;

private:
    std::function<void(Node*)> fn_;
};

// --- interval actions ---

class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(double duration, const Vec2& pos);
    bool init(double duration, const Vec2& pos);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveTo* clone() const override { return create(duration_, end_); }

protected:
    Vec2 start_, end_;
};

// Absolute too: a move to the start position plus delta.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(double duration, const Vec2& delta);
    bool init(double duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    MoveBy* clone() const override { return create(duration_, delta_); }

private:
    Vec2 delta_;
};

// height * 4f(1 - f) above the straight path, f = frac(t * jumps).
class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(double duration, const Vec2& delta, float height, int jumps);
    bool init(double duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }

private:
    Vec2 delta_, start_;
    float height_ = 0;
    int jumps_ = 1;
};

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(double duration, float s);
    static ScaleTo* create(double duration, float sx, float sy);
    bool init(double duration, float s) { return init(duration, s, s); }
    bool init(double duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Ends at the start scale times the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float s);
    static ScaleBy* create(double duration, float sx, float sy);
    bool init(double duration, float s) { return init(duration, s, s); }
    bool init(double duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(duration_, byX_, byY_); }

private:
    float byX_ = 1, byY_ = 1;
};

// Linear from the start angle to the one given, no wrapping (to 720 spins twice).
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(double duration, float angle);
    bool init(double duration, float angle);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateTo* clone() const override { return create(duration_, end_); }

protected:
    float start_ = 0, end_ = 0;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(double duration, float delta);
    bool init(double duration, float delta);
    void startWithTarget(Node* target) override;
    RotateBy* clone() const override { return create(duration_, delta_); }

private:
    float delta_ = 0;
};

// From the colour the node has at start.
class TintTo : public FiniteTimeAction {
public:
    static TintTo* create(double duration, int r, int g, int b);
    static TintTo* create(double duration, const Color3B& c) { return create(duration, c.r, c.g, c.b); }
    bool init(double duration, int r, int g, int b);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    TintTo* clone() const override { return create(duration_, end_); }

private:
    Color3B start_, end_;
};

// From the opacity the node has at start.
class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(double duration, int opacity);
    bool init(double duration, int opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    FadeTo* clone() const override { return create(duration_, end_); }

protected:
    uint8_t start_ = 255, end_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override { return create(duration_); }
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(double duration);
    bool init(double duration) { return initWithDuration(duration); }
    void update(double t) override {}
    DelayTime* clone() const override { return create(duration_); }
};

// Visible while fmod(t, 1/n) > 1/(2n); at its end the node gets back the
// visibility it had at start, an early stop leaves it as it is.
class Blink : public FiniteTimeAction {
public:
    static Blink* create(double duration, int blinks);
    bool init(double duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    Blink* clone() const override { return create(duration_, blinks_); }

private:
    int blinks_ = 1;
    bool startVisible_ = true;
};

// Shows frame min(floor(t * n), n - 1) of the animation on a sprite, changing
// the display frame only when the index changes; the last frame stays.
class Animate : public FiniteTimeAction {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    Animate* clone() const override { return create(animation_.get()); }
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    int index_ = -1;
};

// --- composites: they retain their parts ---

// One after another. Every member gets its start and its final t = 1 even when
// one step jumps past it; members without duration apply at their instant.
class Sequence : public FiniteTimeAction {
public:
    // Null members are skipped (a trailing null terminator is harmless).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A, class = std::enable_if_t<(std::is_convertible_v<A, FiniteTimeAction*> && ...)>>
    static Sequence* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    Sequence* clone() const override;
    std::size_t size() const { return members_.size(); }

private:
    std::vector<RefPtr<FiniteTimeAction>> members_;
    std::vector<double> starts_;  // member start times
    std::vector<bool> started_, finished_;
    std::size_t cur_ = 0;
};

// Together, stepped in listed order; lasts as long as the longest member.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A, class = std::enable_if_t<(std::is_convertible_v<A, FiniteTimeAction*> && ...)>>
    static Spawn* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    Spawn* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> members_;
    std::vector<bool> finished_;
};

// n runs back to back; time past the end of one run goes to the next.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    Repeat* clone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned runsDone_ = 0;
};

// Restarts its inner action whenever it ends, carrying the time past the end,
// so the phase never drifts; it never finishes. An inner action without
// duration runs once per tick.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    double total_ = 0;
    uint64_t cycles_ = 0;
    bool firstStep_ = true;
};

// --- eases: map t through f with f(0) = 0 and f(1) = 1 exactly ---

class ActionEase : public FiniteTimeAction {
public:
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;
    virtual double ease(double t) const = 0;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<FiniteTimeAction> inner_;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(FiniteTimeAction* action);
    double ease(double t) const override;
    EaseBackOut* clone() const override;
};

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(FiniteTimeAction* action);
    double ease(double t) const override;
    EaseBackInOut* clone() const override;
};

}  // namespace ve
