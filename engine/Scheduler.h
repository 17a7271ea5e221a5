#pragma once
// Timers keyed by (target, key), fired in scheduling order across all targets.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"

namespace ve {

struct TimerInfo {
    Node* target = nullptr;
    std::string key;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kRepeatForever;  // fires after the first; kRepeatForever = endless
    double elapsed = 0;
    bool paused = false;  // target not running or paused
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    // Keeps a pending (target, key) timer, updating only its interval.
    void schedule(Node* target, TimerCallback cb, const std::string& key, float interval, unsigned repeat,
                  float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Fires due timers in order (tick step 3).
    void fire(double dt, uint64_t tick);
    std::vector<TimerInfo> timersOf(const Node* target) const;
    std::size_t count() const;
    void clear();

private:
    struct Timer;
    Timer* find(const Node* target, const std::string& key) const;
    void drop(Timer* t);
    void sweep();
    // Every timer in scheduling order; removed ones are flagged and swept out later.
    std::vector<std::shared_ptr<Timer>> timers_;
    // The live ones by target, in scheduling order.
    std::unordered_map<const Node*, std::vector<Timer*>> byTarget_;
    std::size_t live_ = 0;
    int firing_ = 0;
    uint64_t seq_ = 0;
};

}  // namespace ve
