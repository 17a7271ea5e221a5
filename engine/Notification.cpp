#include "engine/Notification.h"

#include <algorithm>

#include "engine/Context.h"

namespace ve {

NotificationCenter* NotificationCenter::getInstance() { return &Context::current().get<NotificationCenter>(); }

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    for (Observer& o : observers_) {
        if (o.target == target && o.name == name) {
            // The old serial and place in the order stay, so a delivery under way that has not
            // reached this observer will run the new callback.
            o.callback = std::move(callback);
            return;
        }
    }
    observers_.push_back({target, name, std::move(callback), ++serial_});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    const uint64_t postNumber = posts_.total();
    posts_.add(Post{name, object, 0});
    // Serials identify observers across removals made by the callbacks themselves.
    std::vector<unsigned long> due;
    for (const Observer& o : observers_)
        if (o.name == name) due.push_back(o.serial);
    for (unsigned long serial : due) {
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [&](const Observer& o) { return o.serial == serial; });
        if (it == observers_.end() || !it->callback) continue;
        Callback cb = it->callback;  // the observer may remove itself while running
        cb(object);
        if (Post* post = posts_.find(postNumber)) ++post->delivered;
    }
}

std::size_t NotificationCenter::countPosts(const std::string& name) const {
    const auto& posts = posts_.items();
    return std::count_if(posts.begin(), posts.end(), [&](const Post& p) { return p.name == name; });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(observers_.begin(), observers_.end(),
                         [&](const Observer& o) { return o.name == name; });
}

// The serial counter runs on, so a serial collected by a delivery in progress cannot match an
// observer added after the reset.
void NotificationCenter::reset() {
    observers_.clear();
    posts_.clear();
}

}  // namespace ve
