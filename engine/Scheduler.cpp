#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Time.h"

namespace ve {

struct Scheduler::Timer {
    Node* target = nullptr;  // retained while scheduled
    TimerCallback cb;
    std::string key;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kRepeatForever;
    unsigned fired = 0;
    double elapsed = 0;     // since scheduling, then since the last fire's due time
    double sinceCall = 0;   // passed to the callback
    uint64_t startTick = 0; // counts from the next tick on
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { clear(); }

void Scheduler::schedule(Node* target, TimerCallback cb, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    if (!target || !cb) return;
    for (auto& t : timers_) {
        if (!t->removed && t->target == target && t->key == key) {
            t->interval = interval;
            return;
        }
    }
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->cb = std::move(cb);
    t->key = key;
    t->interval = interval;
    t->delay = delay;
    t->repeat = repeat;
    t->startTick = Director::getInstance()->getTickCount();
    target->retain();
    timers_.push_back(std::move(t));
    ++seq_;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        auto t = *it;
        if (!t->removed && t->target == target && t->key == key) {
            t->removed = true;
            timers_.erase(it);
            t->target->release();
            return;
        }
    }
}

void Scheduler::unscheduleAll(Node* target) {
    std::vector<std::shared_ptr<Timer>> gone;
    auto it = std::remove_if(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
        if (t->target != target) return false;
        t->removed = true;
        gone.push_back(t);
        return true;
    });
    timers_.erase(it, timers_.end());
    for (auto& t : gone) t->target->release();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (auto& t : timers_)
        if (!t->removed && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::fire(double dt, uint64_t tick) {
    // A snapshot: timers added by callbacks start next tick, removed ones are flagged.
    std::vector<std::shared_ptr<Timer>> pass = timers_;
    for (auto& t : pass) {
        if (t->removed || tick <= t->startTick) continue;
        Node* n = t->target;
        if (!n->isRunning() || n->isPaused() || tick <= n->enterTick()) continue;
        t->elapsed += dt;
        t->sinceCall += dt;
        double due = t->fired == 0 ? double(t->delay) : double(t->interval);
        if (t->elapsed < due - kTimeTolerance) continue;
        double over = t->elapsed - due;
        // Differences within the tolerance are rounding, not overshoot: drop them so the phase stays put.
        t->elapsed = (over < kTimeTolerance || t->interval <= 0) ? 0 : over;
        ++t->fired;
        bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
        float since = float(t->sinceCall);
        t->sinceCall = 0;
        RefPtr<Node> keep(n);
        auto cb = t->cb;  // the callback may unschedule itself
        if (last) unschedule(n, t->key);
        cb(since);
    }
}

std::vector<TimerInfo> Scheduler::timersOf(const Node* target) const {
    std::vector<TimerInfo> out;
    for (auto& t : timers_) {
        if (t->removed || t->target != target) continue;
        TimerInfo i;
        i.target = t->target;
        i.key = t->key;
        i.interval = t->interval;
        i.delay = t->delay;
        i.repeat = t->repeat;
        i.elapsed = t->elapsed;
        i.paused = !t->target->isRunning() || t->target->isPaused();
        out.push_back(std::move(i));
    }
    return out;
}

std::size_t Scheduler::count() const { return timers_.size(); }

void Scheduler::clear() {
    std::vector<std::shared_ptr<Timer>> gone;
    gone.swap(timers_);
    for (auto& t : gone) t->removed = true;
    for (auto& t : gone) t->target->release();
}

}  // namespace ve
