#pragma once
// Timers keyed by (target, key), fired in scheduling order across all targets.
#include <memory>
#include <string>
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
    std::vector<std::shared_ptr<Timer>> timers_;
    uint64_t seq_ = 0;
};

}  // namespace ve
