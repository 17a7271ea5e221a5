#pragma once
// Notification centre: synchronous delivery on the frame loop; posts recorded.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Record.h"
#include "engine/Ref.h"

namespace ve {

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;
    static NotificationCenter* getInstance();

    // The target is not retained: remove it before it dies. A second add for
    // the same target and name replaces the callback.
    void addObserver(Ref* target, Callback callback, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // Observers added during delivery wait for the next post; removed ones are skipped.
    void postNotification(const std::string& name, Ref* object = nullptr);

    // ---- test access ----
    struct Post {
        std::string name;
        Ref* object = nullptr;  // not retained; compare only
        std::size_t delivered = 0;
    };
    // Kept while records are (see Record.h), the recent ones.
    const std::vector<Post>& posts() const { return posts_.items(); }
    std::size_t countPosts(const std::string& name) const;
    std::size_t observerCount(const std::string& name) const;
    void clearPosts() { posts_.clear(); }
    void reset();

private:
    friend class Context;
    NotificationCenter() = default;
    struct Observer {
        Ref* target = nullptr;
        std::string name;
        Callback callback;
        unsigned long serial = 0;
    };
    static std::size_t postBytes(const Post& p) { return sizeof p + heapBytes(p.name); }
    std::vector<Observer> observers_;
    Record<Post> posts_{&postBytes};
    unsigned long serial_ = 0;
};

}  // namespace ve
