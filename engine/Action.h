#pragma once
// Action base and the action manager. Actions are stepped once per tick in the
// global order in which they were started.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"

namespace ve {

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Captures start values; sequences call it for members when they start.
    virtual void startWithTarget(Node* target) { target_ = target; ++runs_; }
    // Advances by dt seconds.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Leaves every applied value as it is.
    virtual void stop() { target_ = nullptr; ++runs_; }
    // A fresh copy, not started.
    virtual Action* clone() const = 0;
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    virtual double getDuration() const { return 0; }

protected:
    // Composites compare it around a member's update: a callback in there may
    // have stopped or restarted the whole action.
    unsigned runs() const { return runs_; }

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;

private:
    unsigned runs_ = 0;
};

// An action with a duration: update(t) with t = elapsed / duration.
class FiniteTimeAction : public Action {
public:
    bool initWithDuration(double d);
    double getDuration() const override { return duration_; }
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    // t in [0, 1] for plain actions; eases may pass values outside it.
    virtual void update(double t) = 0;
    double elapsed() const { return elapsed_; }

protected:
    double duration_ = 0;
    double elapsed_ = 0;
    bool firstStep_ = true;
    bool done_ = false;
};

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    // Starts the action on the target at once; it is first stepped at the tick after `tick`.
    void add(Action* action, Node* target, uint64_t tick);
    void remove(Action* action);
    void removeAllFromTarget(Node* target);
    // The first action with that tag (in start order).
    void removeByTag(int tag, Node* target);
    Action* getByTag(int tag, const Node* target) const;
    std::size_t countOf(const Node* target) const;
    std::vector<Action*> actionsOf(const Node* target) const;
    // Tick step 2: steps every eligible action once, in start order.
    void update(double dt, uint64_t tick);
    // Every unfinished action, all targets.
    std::size_t size() const;
    void clear();

private:
    struct Entry;
    void detach(Entry* e, std::vector<Ref*>& toRelease);
    void finishRemoval(std::vector<Ref*>& toRelease);
    // Every action in start order; stopped ones are flagged and swept out later.
    std::vector<std::shared_ptr<Entry>> entries_;
    // The running ones by target (in start order) and by action object.
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
    std::unordered_map<const Action*, Entry*> byAction_;
    std::size_t removed_ = 0;
    bool updating_ = false;
};

}  // namespace ve
