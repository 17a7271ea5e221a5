/*
 * Changes a node's position, scale, rotation, colour, opacity, visibility or frame over time, and
 * calls back at set moments. Creation stores only the parameters; startWithTarget then reads the
 * node's current values, and update(t) writes a value worked out from those, so a start has to
 * come before the first update. Composites drive their members through the same two calls, turning
 * their own t into a time and that time into a member's share. Since a callback inside a member
 * may stop or restart the whole action, composites remember runs() before calling out and return
 * at once if it has changed. Time comparisons allow kTimeTolerance, so rounding doesn't delay an
 * end by a tick.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Time.h"

namespace ve {

namespace {

// In double, and exactly the end at t = 1 (tests compare with ==).
float lerp(float a, float b, double t) {
    // Without this, a + (b - a) could round to a neighbour of b.
    if (t == 1) return b;
    return float(double(a) + (double(b) - double(a)) * t);
}

// Eases may push t outside [0, 1], so the value is clamped before it is narrowed. From 0 to 255, t
// = 0.5 gives 127.5 and rounds to 128, while t = 1.1 gives 280.5 and is held at 255 instead of
// wrapping.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    if (t == 1) return b;
    double v = double(a) + (double(b) - double(a)) * t;
    return uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

// Clamps before narrowing: 300 becomes 255, where a plain cast would wrap to 44.
uint8_t toByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }

// Copies the members for a composite's clone(), so that original and copy share no running state.
// The copies are autoreleased raw pointers until the new composite retains them, so pass the
// result straight to create().
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& v) {
    std::vector<FiniteTimeAction*> out;
    for (auto& a : v) out.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return out;
}
}  // namespace

// --- instants ---

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Re-arms the instant, so that a repeat can apply it again on its next run.
    applied_ = false;
}

void ActionInstant::update(double t) {
    // Eased or repeated containers may pass the instant more than once.
    if (applied_ || !target_) return;
    // Set before apply(), because a callback may restart this action, which clears the flag;
    // setting it afterwards would make the new run skip its effect.
    applied_ = true;
    apply();
}

Show* Show::create() { return createAuto<Show>(); }
void Show::apply() { target_->setVisible(true); }

Hide* Hide::create() { return createAuto<Hide>(); }
void Hide::apply() { target_->setVisible(false); }

Place* Place::create(const Vec2& pos) { return createAuto<Place>(pos); }
bool Place::init(const Vec2& pos) {
    pos_ = pos;
    return ActionInstant::init();
}
void Place::apply() { target_->setPosition(pos_); }

CallFunc* CallFunc::create(std::function<void()> fn) { return createAuto<CallFunc>(std::move(fn)); }
bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return ActionInstant::init();
}
void CallFunc::apply() {
    // An empty std::function throws when called, so an empty callback makes this a no-op.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createAuto<CallFuncN>(std::move(fn)); }
bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return ActionInstant::init();
}
void CallFuncN::apply() {
    if (fn_) fn_(target_);
}

// --- moves ---

MoveTo* MoveTo::create(double duration, const Vec2& pos) { return createAuto<MoveTo>(duration, pos); }
bool MoveTo::init(double duration, const Vec2& pos) {
    end_ = pos;
    return initWithDuration(duration);
}
// The start is read here and not at creation, so a move inside a sequence begins wherever the
// earlier members left the node.
void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}
// Computed from the captured start, not from the current position, so a position set by other code
// between steps is overwritten at the next one.
void MoveTo::update(double t) {
    if (target_) target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(double duration, const Vec2& delta) { return createAuto<MoveBy>(duration, delta); }
bool MoveBy::init(double duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // MoveTo's start must come first, as it fills start_. The end is worked out anew on each
    // start, so repeats add up: from x = 0 with a delta of 10, two runs end at 20.
    end_ = start_ + delta_;
}

JumpBy* JumpBy::create(double duration, const Vec2& delta, float height, int jumps) {
    return createAuto<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::init(double duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}
void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}
// Adds a parabola to the straight path. With 2 jumps, t = 0.25 gives p = 0.5 and f = 0.5, the full
// height; t = 0.5 gives f = 0, back on the path between the hops.
void JumpBy::update(double t) {
    if (!target_) return;
    Vec2 end = start_ + delta_;
    float x = lerp(start_.x, end.x, t);
    float y = lerp(start_.y, end.y, t);
    // The arc is left out at the end, so the node lands exactly on start_ + delta_. floor keeps f
    // in [0, 1) even for the negative t of an ease.
    if (t != 1) {
        double p = t * jumps_;
        double f = p - std::floor(p);
        y = float(double(y) + double(height_) * 4 * f * (1 - f));
    }
    target_->setPosition(Vec2(x, y));
}

// --- scale, rotation ---

ScaleTo* ScaleTo::create(double duration, float s) { return createAuto<ScaleTo>(duration, s); }
ScaleTo* ScaleTo::create(double duration, float sx, float sy) { return createAuto<ScaleTo>(duration, sx, sy); }
bool ScaleTo::init(double duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}
void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(double t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(double duration, float s) { return createAuto<ScaleBy>(duration, s); }
ScaleBy* ScaleBy::create(double duration, float sx, float sy) { return createAuto<ScaleBy>(duration, sx, sy); }
bool ScaleBy::init(double duration, float sx, float sy) {
    byX_ = sx;
    byY_ = sy;
    return initWithDuration(duration);
}
// The factors apply to the scale found at start: 2 with a factor of 1.5 ends at 3, and a second
// run would go on to 4.5. ScaleTo's start has to run first to fill startX_ and startY_.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(double duration, float angle) { return createAuto<RotateTo>(duration, angle); }
bool RotateTo::init(double duration, float angle) {
    end_ = angle;
    return initWithDuration(duration);
}
void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateTo::update(double t) {
    if (target_) target_->setRotation(lerp(start_, end_, t));
}

RotateBy* RotateBy::create(double duration, float delta) { return createAuto<RotateBy>(duration, delta); }
bool RotateBy::init(double duration, float delta) {
    delta_ = delta;
    return initWithDuration(duration);
}
// Turns the delta into an absolute end angle once RotateTo has read start_; a repeated run
// therefore turns on from where the last one ended.
void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    end_ = start_ + delta_;
}

// --- colour, opacity ---

TintTo* TintTo::create(double duration, int r, int g, int b) { return createAuto<TintTo>(duration, r, g, b); }
bool TintTo::init(double duration, int r, int g, int b) {
    end_ = Color3B(toByte(r), toByte(g), toByte(b));
    return initWithDuration(duration);
}
void TintTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getColor();
}
// The channels are blended and clamped separately, so an overshooting ease may saturate one while
// the others still move.
void TintTo::update(double t) {
    if (!target_) return;
    target_->setColor(
        Color3B(lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)));
}

FadeTo* FadeTo::create(double duration, int opacity) { return createAuto<FadeTo>(duration, opacity); }
bool FadeTo::init(double duration, int opacity) {
    end_ = toByte(opacity);
    return initWithDuration(duration);
}
void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(double t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(double duration) { return createAuto<FadeIn>(duration); }
FadeOut* FadeOut::create(double duration) { return createAuto<FadeOut>(duration); }

DelayTime* DelayTime::create(double duration) { return createAuto<DelayTime>(duration); }

// --- blink ---

Blink* Blink::create(double duration, int blinks) { return createAuto<Blink>(duration, blinks); }
bool Blink::init(double duration, int blinks) {
    blinks_ = blinks;
    return initWithDuration(duration);
}
void Blink::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startVisible_ = target->isVisible();
}
void Blink::update(double t) {
    if (!target_) return;
    // Checked before the blink count, so the visibility is restored even with no blinks. An ease
    // that passes 1 midway also shows the starting visibility for as long as it stays there.
    if (t >= 1) {
        target_->setVisible(startVisible_);
        return;
    }
    // Leaves the node alone and keeps the division below away from zero.
    if (blinks_ <= 0) return;
    // Each slice is hidden first and visible second. With 2 blinks a slice is 0.5: t = 0.1 is
    // hidden, 0.3 visible, 0.6 hidden, 0.8 visible.
    double slice = 1.0 / blinks_;
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

// --- frame animation ---

Animate* Animate::create(Animation* animation) { return createAuto<Animate>(animation); }
bool Animate::init(Animation* animation) {
    if (!animation) {
        VE_LOG("Animate: animation is null");
        return false;
    }
    animation_ = animation;
    // The duration is read once, here; update() scales t by this stored value but asks the
    // animation for its delay and frames each time.
    return initWithDuration(animation->getDuration());
}
void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // No frame has index -1, so the first update of each run sets the frame even if the last run
    // ended on the same one.
    index_ = -1;
}
void Animate::update(double t) {
    // On a target that isn't a Sprite the action just lets its time pass.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& frames = animation_->getFrames();
    int n = int(frames.size());
    if (n == 0) return;
    // The last frame is the default, used at t = 1 and when the delay isn't positive, where the
    // division would make no sense.
    int idx = n - 1;
    double delay = animation_->getDelayPerUnit();
    if (t != 1 && delay > 0) {
        // The clock's tolerance again: frame k shows at the tick k * delay names.
        double k = std::floor((t * duration_ + kTimeTolerance) / delay);
        // Clamped while still a double, since an ease can make k negative or larger than the last
        // index. With 4 frames of 0.1 s, a time of 0.25 gives index 2.
        idx = int(std::clamp(k, 0.0, double(n - 1)));
    }
    if (idx == index_) return;
    index_ = idx;
    sprite->setDisplayFrame(frames[idx]);
}

// --- sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createAuto<Sequence>(actions); }

// Stores each member's start as the sum of the durations before it: 1 s, an instant and 2 s give
// starts 0, 1, 1 and a total of 3. members_, starts_ and both flag lists share one index, so a
// skipped null must add to none of them.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        members_.emplace_back(a);
        starts_.push_back(total);
        total += a->getDuration();
    }
    started_.assign(members_.size(), false);
    finished_.assign(members_.size(), false);
    return initWithDuration(total);
}

Sequence* Sequence::clone() const { return create(clones(members_)); }

// Only the first member starts now. The others start when update() reaches them, so they capture
// the values left by those before them.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    std::fill(started_.begin(), started_.end(), false);
    std::fill(finished_.begin(), finished_.end(), false);
    cur_ = 0;
    if (!members_.empty()) {
        started_[0] = true;
        members_[0]->startWithTarget(target);
    }
}

// Finishes the members that time has passed, steps back if an ease reversed, then updates the
// current one. With members of 1 s, an instant and 2 s, a jump to 1.5 s sends update(1) to the
// first, starts and applies the instant, then starts the third and gives it (1.5 - 1) / 2 = 0.25.
void Sequence::update(double t) {
    const std::size_t n = members_.size();
    if (n == 0 || !target_) return;
    // Both starting and stopping raise the counter, so a restart on the same node is noticed,
    // which checking target_ alone would miss.
    const unsigned run = runs();
    const double time = t == 1 ? duration_ : t * duration_;
    // Starts a member once per run of the sequence. One revisited after an ease turned back keeps
    // its first captured values instead of reading them again halfway.
    auto ensureStarted = [&](std::size_t i) {
        if (started_[i]) return;
        started_[i] = true;
        members_[i]->startWithTarget(target_);
    };
    auto stillRunning = [&] { return runs() == run && target_; };

    // Every member passed gets its start and its last step, in order.
    while (cur_ + 1 < n && time >= starts_[cur_ + 1] - kTimeTolerance) {
        ensureStarted(cur_);
        if (!stillRunning()) return;
        if (!finished_[cur_]) {
            // Flagged before the call: if a callback restarts the sequence, the flags are cleared,
            // and a later write would mark a member of the new run as finished.
            finished_[cur_] = true;
            members_[cur_]->update(1);
            if (!stillRunning()) return;
        }
        ++cur_;
    }
    // An ease may bring t back before the current member.
    while (cur_ > 0 && time < starts_[cur_] - kTimeTolerance) --cur_;

    ensureStarted(cur_);
    if (!stillRunning()) return;
    FiniteTimeAction* m = members_[cur_].get();
    double d = m->getDuration();
    // Members this short have no share to compute, and dividing by d could be a division by zero.
    // finished_ keeps later updates from sending them a second final step.
    if (d <= kTimeTolerance) {
        if (cur_ == 0 && time < -kTimeTolerance) return;  // eased before the first instant
        if (!finished_[cur_]) {
            finished_[cur_] = true;
            m->update(1);
        }
        return;
    }
    // The member is in progress, perhaps again after an ease turned back, so it is owed another
    // update(1) when time passes it.
    finished_[cur_] = false;
    // The last member gets a literal 1 at the end, because the subtraction and division could miss
    // it by a rounding error and so miss the exact end value.
    double local = (t == 1 && cur_ + 1 == n) ? 1.0 : (time - starts_[cur_]) / d;
    // Unclamped past the ends of the sequence only (eases); inside it the member's share.
    if (cur_ + 1 < n) local = std::min(local, 1.0);
    // The loop above moves on up to kTimeTolerance early, which would make the share slightly
    // negative.
    if (cur_ > 0) local = std::max(local, 0.0);
    if (cur_ + 1 < n && local >= 1) finished_[cur_] = true;
    m->update(local);
}

// Stops the members that have started, finished ones included, since they still hold the target.
// The base comes last and clears target_, which an update() still under way sees when its callback
// returns.
void Sequence::stop() {
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (started_[i] && members_[i]->getTarget()) members_[i]->stop();
    FiniteTimeAction::stop();
}

// --- spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAuto<Spawn>(actions); }

// Lasts as long as the longest member; with no members the duration stays 0.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        members_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    finished_.assign(members_.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const { return create(clones(members_)); }

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    // Taken after the base start, which raises the counter itself. If a member's start restarts or
    // stops the spawn, the rest of this loop belongs to an old run and is dropped.
    const unsigned run = runs();
    for (auto& m : members_) {
        m->startWithTarget(target);
        if (runs() != run) return;
    }
}

void Spawn::update(double t) {
    if (!target_) return;
    const unsigned run = runs();
    const double time = t == 1 ? duration_ : t * duration_;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* m = members_[i].get();
        double d = m->getDuration();
        // Members that tie for the longest all count. They end with the spawn itself and aren't
        // flagged as finished, unless they have practically no duration.
        bool longest = d >= duration_;
        // The duration test comes first, so time / d below is not reached with a zero d.
        if (d <= kTimeTolerance || (!longest && time >= d - kTimeTolerance)) {
            finished_[i] = true;
            m->update(1);
        } else {
            // The longest members follow an ease past the ends.
            m->update(longest && t == 1 ? 1.0 : time / d);
        }
        if (runs() != run || !target_) return;
    }
}

void Spawn::stop() {
    for (auto& m : members_)
        if (m->getTarget()) m->stop();
    FiniteTimeAction::stop();
}

// --- repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAuto<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        VE_LOG("Repeat: action is null");
        return false;
    }
    inner_ = action;
    times_ = times;
    // With times 0 the duration is 0 too, and neither the start nor update() touches the inner
    // action.
    return initWithDuration(action->getDuration() * times);
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    runsDone_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// Ends as many runs as the time covers, then updates the one in progress. With 3 runs of 2 s, a
// time of 5 s ends two runs and gives the third (5 - 4) / 2 = 0.5. The last run isn't followed by
// a new start, so the inner action keeps its final state.
void Repeat::update(double t) {
    if (times_ == 0 || !target_) return;
    const unsigned run = runs();
    const double d = inner_->getDuration();
    // Ends one run and starts the next; false when a callback stopped us.
    auto nextRun = [&] {
        inner_->update(1);
        if (runs() != run) return false;
        // Counted only after the check, because a restart has already set the count back to 0. The
        // new start follows the final update, so relative actions continue from the value just
        // reached.
        ++runsDone_;
        inner_->startWithTarget(target_);
        return runs() == run;
    };
    // Without a duration, all runs happen in one update: for 3, the loop ends two and the third is
    // applied below it. Later updates then find runsDone_ equal to times_ and do nothing.
    if (d <= kTimeTolerance) {
        while (runsDone_ + 1 < times_)
            if (!nextRun()) return;
        if (runsDone_ + 1 == times_) {
            inner_->update(1);
            ++runsDone_;
        }
        return;
    }
    if (runsDone_ >= times_) return;
    const double time = t == 1 ? duration_ : t * duration_;
    // Each run's end is measured from the start, not summed, so nothing drifts.
    while (runsDone_ + 1 < times_ && time >= (runsDone_ + 1) * d - kTimeTolerance)
        if (!nextRun()) return;
    double local = (t == 1 && runsDone_ + 1 == times_) ? 1.0 : (time - runsDone_ * d) / d;
    // Finished runs aren't undone: if an ease brings time back before the current run, that run
    // waits at its start. Only the first run may go below 0 and only the last above 1.
    if (runsDone_ > 0) local = std::max(local, 0.0);
    if (runsDone_ + 1 < times_) local = std::min(local, 1.0);
    inner_->update(local);
    if (t == 1 && runs() == run) runsDone_ = times_;
}

void Repeat::stop() {
    if (inner_->getTarget()) inner_->stop();
    FiniteTimeAction::stop();
}

// --- repeat forever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createAuto<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        VE_LOG("RepeatForever: action is null");
        return false;
    }
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone())); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    total_ = 0;
    cycles_ = 0;
    firstStep_ = true;
    inner_->startWithTarget(target);
}

// Turns the total time into whole cycles and a rest. With an inner duration of 0.5 s, a first step
// of 1.2 s ends two cycles and updates the third with (1.2 - 1.0) / 0.5 = 0.4. The loop runs once
// per cycle passed, so a long step over a short action costs more.
void RepeatForever::step(double dt) {
    if (!target_) return;
    const unsigned run = runs();
    const double d = inner_->getDuration();
    if (d <= kTimeTolerance) {
        // The first step uses the start made by startWithTarget. Later ones must start the inner
        // action again first, or an instant would still count as applied and do nothing.
        if (!firstStep_) {
            inner_->startWithTarget(target_);
            if (runs() != run) return;
        }
        firstStep_ = false;
        inner_->update(1);
        return;
    }
    firstStep_ = false;
    total_ += dt;
    // Cycle k ends at k * d from the very start: no drift however long it runs.
    while (total_ >= double(cycles_ + 1) * d - kTimeTolerance) {
        inner_->update(1);
        if (runs() != run) return;
        ++cycles_;
        inner_->startWithTarget(target_);
        if (runs() != run) return;
    }
    // A cycle may end up to kTimeTolerance early, which leaves a tiny negative rest; max turns it
    // into 0. No upper limit is needed, as the loop stops before the rest reaches a full cycle.
    inner_->update(std::max(0.0, (total_ - double(cycles_) * d) / d));
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

// --- eases ---

bool ActionEase::init(FiniteTimeAction* action) {
    if (!action) {
        VE_LOG("ActionEase: action is null");
        return false;
    }
    inner_ = action;
    // The ease bends time within the inner action's duration and doesn't change its length.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(double t) {
    if (!target_) return;
    // Both ends bypass the curve, so the inner action receives exactly 0 and 1 whatever ease()
    // would round to. In between, the result may lie outside [0, 1], which is why composites
    // accept such a t.
    inner_->update(t == 0 ? 0.0 : t == 1 ? 1.0 : ease(t));
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    FiniteTimeAction::stop();
}

namespace {
constexpr double kBack = 1.70158;
}

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) { return createAuto<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone())); }
double EaseBackOut::ease(double t) const {
    if (t == 0) return 0;
    if (t == 1) return 1;
    const double s = kBack, u = t - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}

EaseBackInOut* EaseBackInOut::create(FiniteTimeAction* action) { return createAuto<EaseBackInOut>(action); }
EaseBackInOut* EaseBackInOut::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone())); }
// Swings back before leaving and overshoots before arriving: t = 0.25 gives about -0.1 and t =
// 0.75 about 1.1. Each half works on its own u, and they meet at 0.5 for t = 0.5.
double EaseBackInOut::ease(double t) const {
    if (t == 0) return 0;
    if (t == 1) return 1;
    const double s = kBack * 1.525;
    double u = 2 * t;
    if (u < 1) return u * u * ((s + 1) * u - s) / 2;
    u -= 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

}  // namespace ve
