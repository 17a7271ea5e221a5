/*
 * Keeps callbacks keyed by target and key, and runs the due ones once per tick in the order they
 * were scheduled. The timer list owns the entries and fixes the firing order, while the per-target
 * index holds raw pointers to the live ones for lookup. Unscheduling takes a timer out of the
 * index at once but only flags it in the list, so a callback may add or remove timers while the
 * firing loop walks it. Each live timer holds one retain on its target, given back when the timer
 * is unscheduled or cleared.
 */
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

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Timer* t : it->second)
        if (t->key == key) return t;
    return nullptr;
}

// Out of the index at once; out of the list at the next sweep. The caller releases the target.
void Scheduler::drop(Timer* t) {
    // The flag makes a running fire() skip the entry. Call this once per live timer: the erase
    // below relies on finding it in the index.
    t->removed = true;
    --live_;
    auto it = byTarget_.find(t->target);
    if (it != byTarget_.end()) {
        auto& list = it->second;
        list.erase(std::find(list.begin(), list.end(), t));
        if (list.empty()) byTarget_.erase(it);
    }
}

void Scheduler::sweep() {
    // Compacts only outside fire(), whose loop depends on stable indices, and only once at least
    // 32 entries are dead and they make up half the list. With 100 entries, 40 dead ones stay and
    // 50 are swept.
    if (firing_ > 0 || timers_.size() - live_ < 32 || (timers_.size() - live_) * 2 < timers_.size()) return;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                  timers_.end());
}

void Scheduler::schedule(Node* target, TimerCallback cb, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    if (!target || !cb) return;
    // A known key takes no second retain and keeps its callback, elapsed time and fire count.
    // Before the first fire the delay decides what is due, so a new interval counts only after it.
    if (Timer* t = find(target, key)) {
        t->interval = interval;
        return;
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
    byTarget_[target].push_back(t.get());
    ++live_;
    timers_.push_back(std::move(t));
    ++seq_;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    Timer* t = find(target, key);
    if (!t) return;
    Node* held = t->target;
    drop(t);
    sweep();  // may free t
    held->release();
}

void Scheduler::unscheduleAll(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    // A copy, because drop() erases from the indexed vector and finally removes the map entry
    // itself.
    std::vector<Timer*> gone = it->second;
    for (Timer* t : gone) drop(t);
    sweep();
    // One release per timer, matching the retain in schedule(). The pointers in gone may already
    // dangle here, so only their number is used.
    for (std::size_t i = 0; i < gone.size(); ++i) target->release();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const { return find(target, key) != nullptr; }

void Scheduler::fire(double dt, uint64_t tick) {
    // Timers added by callbacks land past n and start next tick; removed ones are flagged.
    ++firing_;
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n && i < timers_.size(); ++i) {  // clear() may empty it
        Timer* raw = timers_[i].get();
        if (raw->removed || tick <= raw->startTick) continue;
        Node* node = raw->target;
        if (!node->isRunning() || node->isPaused() || tick <= node->enterTick()) continue;
        // Shares ownership, since the callback may grow or clear timers_ and the entry must
        // outlive that.
        std::shared_ptr<Timer> t = timers_[i];
        t->elapsed += dt;
        t->sinceCall += dt;
        double due = t->fired == 0 ? double(t->delay) : double(t->interval);
        if (t->elapsed < due - kTimeTolerance) continue;
        // The overshoot carries into the next period: with an interval of 0.5, firing at 0.6
        // leaves 0.1, so the next fire is due 0.4 later. A long tick still fires a timer only
        // once.
        double over = t->elapsed - due;
        // Differences within the tolerance are rounding, not overshoot: drop them so the phase stays put.
        t->elapsed = (over < kTimeTolerance || t->interval <= 0) ? 0 : over;
        ++t->fired;
        // repeat counts the fires after the first, so repeat 2 ends on the third.
        bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
        float since = float(t->sinceCall);
        t->sinceCall = 0;
        // Unscheduling below drops the timer's own retain, so this reference keeps the node alive
        // through the callback.
        RefPtr<Node> keep(node);
        auto cb = t->cb;  // the callback may unschedule itself
        // Removed before the call, so the callback can schedule the same key again as a fresh
        // timer.
        if (last) unschedule(node, t->key);
        cb(since);
    }
    --firing_;
    sweep();
}

std::vector<TimerInfo> Scheduler::timersOf(const Node* target) const {
    std::vector<TimerInfo> out;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return out;
    for (Timer* t : it->second) {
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

std::size_t Scheduler::count() const { return live_; }

void Scheduler::clear() {
    // Emptied before any release, so code run by a release finds a consistent, empty scheduler.
    // Flagged entries are skipped because their target is released by whoever dropped them.
    std::vector<std::shared_ptr<Timer>> gone;
    gone.swap(timers_);
    byTarget_.clear();
    live_ = 0;
    std::vector<Node*> release;
    for (auto& t : gone)
        if (!t->removed) {
            t->removed = true;
            release.push_back(t->target);
        }
    for (Node* n : release) n->release();
}

}  // namespace ve
