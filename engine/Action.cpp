/*
 * Runs timed actions on nodes. FiniteTimeAction turns elapsed time into a progress from 0 to 1,
 * while ActionManager owns the running actions and steps them once per update. Entries are held in
 * start order in one list, with lookups by target and by action beside it. Stopping an action
 * drops it from the lookups at once but only marks its entry, because callbacks may start or stop
 * actions while the list is being walked; the entry is swept out later.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace ve {

// --- FiniteTimeAction ---

bool FiniteTimeAction::initWithDuration(double d) {
    // Negative durations, and NaN too, become 0, which makes the action finish on its first step.
    duration_ = d > 0 ? d : 0;
    return true;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
    done_ = false;
}

void FiniteTimeAction::step(double dt) {
    if (done_) return;
    firstStep_ = false;
    elapsed_ += dt;
    // The tolerance keeps rounding in the summed steps from costing an extra tick. With a duration
    // of 0.5 and steps of 0.25, update gets 0.5 and then exactly 1.
    if (duration_ <= kTimeTolerance || elapsed_ >= duration_ - kTimeTolerance) {
        // Set before the update so a callback that re-queries sees it finished.
        done_ = true;
        update(1);
    } else {
        update(std::max(0.0, elapsed_ / duration_));
    }
}

bool FiniteTimeAction::isDone() const { return done_; }

// --- ActionManager ---

struct ActionManager::Entry {
    Action* action = nullptr;  // retained
    Node* target = nullptr;    // retained
    uint64_t tick = 0;
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { clear(); }

void ActionManager::add(Action* action, Node* target, uint64_t tick) {
    if (!action || !target) return;
    if (byAction_.count(action)) {
        // One action object keeps one state: it cannot run twice at once.
        VE_LOG("ActionManager: action already running");
        return;
    }
    action->retain();
    target->retain();
    // Shared so that update() can keep an entry alive while its action runs, even if a callback
    // calls clear(). The lookups hold plain pointers, which detach() removes before the entry
    // goes.
    auto e = std::make_shared<Entry>();
    e->action = action;
    e->target = target;
    e->tick = tick;
    entries_.push_back(e);
    byTarget_[target].push_back(e.get());
    byAction_[action] = e.get();
    // Comes last, so that an action whose start looks into the manager finds itself already
    // listed.
    action->startWithTarget(target);
}

// Takes the entry out of both lookups and stops its action, but hands the two references to the
// caller. Releasing here could destroy a node whose destructor calls back into half-changed lists.
void ActionManager::detach(Entry* e, std::vector<Ref*>& toRelease) {
    if (e->removed) return;
    e->removed = true;
    ++removed_;
    auto t = byTarget_.find(e->target);
    if (t != byTarget_.end()) {
        auto& list = t->second;
        list.erase(std::find(list.begin(), list.end(), e));
        if (list.empty()) byTarget_.erase(t);
    }
    byAction_.erase(e->action);
    e->action->stop();
    toRelease.push_back(e->action);
    toRelease.push_back(e->target);
}

// With 10 entries the fifth stop triggers the sweep. During a pass nothing is erased, since
// update() walks the list by index; its end calls here again.
void ActionManager::finishRemoval(std::vector<Ref*>& toRelease) {
    // Swept when stopped ones make up half the list, so a stop costs no pass over all.
    if (!updating_ && removed_ > 0 && removed_ * 2 >= entries_.size()) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const std::shared_ptr<Entry>& e) { return e->removed; }),
                       entries_.end());
        removed_ = 0;
    }
    // Releases may free nodes whose destructors come back here; the lists are consistent by now.
    for (Ref* r : toRelease) r->release();
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    auto it = byAction_.find(action);
    if (it == byAction_.end()) return;
    std::vector<Ref*> rel;
    detach(it->second, rel);
    finishRemoval(rel);
}

void ActionManager::removeAllFromTarget(Node* target) {
    if (!target) return;
    auto t = byTarget_.find(target);
    if (t == byTarget_.end()) return;
    // A copy, because detach() shrinks the original list and erases it once it is empty.
    std::vector<Entry*> mine = t->second;
    std::vector<Ref*> rel;
    for (Entry* e : mine) detach(e, rel);
    finishRemoval(rel);
}

void ActionManager::removeByTag(int tag, Node* target) {
    if (!target || tag == Action::kInvalidTag) return;
    auto t = byTarget_.find(target);
    if (t == byTarget_.end()) return;
    // Stops only the earliest started match. It must return straight after, as detach() has
    // changed the list this loop walks.
    for (Entry* e : t->second)
        if (e->action->getTag() == tag) {
            std::vector<Ref*> rel;
            detach(e, rel);
            finishRemoval(rel);
            return;
        }
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
    if (!target || tag == Action::kInvalidTag) return nullptr;
    auto t = byTarget_.find(target);
    if (t == byTarget_.end()) return nullptr;
    for (Entry* e : t->second)
        if (e->action->getTag() == tag) return e->action;
    return nullptr;
}

std::size_t ActionManager::countOf(const Node* target) const {
    auto t = byTarget_.find(target);
    return t == byTarget_.end() ? 0 : t->second.size();
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const {
    std::vector<Action*> out;
    auto t = byTarget_.find(target);
    if (t != byTarget_.end())
        for (Entry* e : t->second) out.push_back(e->action);
    return out;
}

// Counts the lookup, since entries_ may still hold stopped actions.
std::size_t ActionManager::size() const { return byAction_.size(); }

void ActionManager::update(double dt, uint64_t tick) {
    // A callback may call update() again; only the outermost call lifts the flag and sweeps.
    bool outer = !updating_;
    updating_ = true;
    // Actions started during the pass land past n and wait for the next tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {  // clear() may empty it
        Entry* raw = entries_[i].get();
        if (raw->removed) continue;
        Node* t = raw->target;
        // An action added during tick 7 is first stepped in tick 8, and the same goes for a node
        // that entered during tick 7. Paused or inactive targets keep their actions without
        // advancing them.
        if (!t->isRunning() || t->isPaused() || raw->tick >= tick || t->enterTick() >= tick) continue;
        // A callback may remove the node or stop this very action.
        std::shared_ptr<Entry> e = entries_[i];
        RefPtr<Action> keepAction(e->action);
        RefPtr<Node> keepTarget(t);
        e->action->step(dt);
        if (!e->removed && e->action->isDone()) {
            std::vector<Ref*> rel;
            detach(e.get(), rel);
            for (Ref* r : rel) r->release();
        }
    }
    if (outer) {
        updating_ = false;
        std::vector<Ref*> none;
        finishRemoval(none);
    }
}

void ActionManager::clear() {
    std::vector<std::shared_ptr<Entry>> old;
    // Emptying the list first means that anything calling back during the stops or releases sees
    // no old entries.
    old.swap(entries_);
    removed_ = 0;
    std::vector<Ref*> rel;
    for (auto& e : old) detach(e.get(), rel);
    // detach() counted each entry it stopped, but those entries are no longer in the list.
    removed_ = 0;
    for (Ref* r : rel) r->release();
}

}  // namespace ve
