#pragma once
// What the player reports as a run goes: screen changes, sounds, host calls and
// hits. Each look reads only what is new in the records, so a run of any length
// costs in proportion to what happens in it.
#include <cstdint>
#include <functional>
#include <string>

namespace ve {
class Scene;
}

namespace player {

class Observer {
public:
    // Each report goes to print, one line a call.
    explicit Observer(std::function<void(const std::string&)> print);
    // Reports what changed since the last look.
    void poll();
    int screens() const { return screens_; }
    int hostCalls() const { return hostCalls_; }
    int hits() const { return hits_; }
    // Record entries looked at so far; each is looked at once.
    uint64_t entriesRead() const { return read_; }

private:
    std::function<void(const std::string&)> print_;
    ve::Scene* lastScene_ = nullptr;
    uint64_t audioNext_ = 0, hostNext_ = 0, hitNext_ = 0, read_ = 0;
    int screens_ = 0, hostCalls_ = 0, hits_ = 0;
};

}  // namespace player
