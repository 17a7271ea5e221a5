/*
 * Routes finger events and the back key to registered receivers. A began creates a Touch in the
 * live table, later phases update that same object, and an ended or cancelled removes it. Targeted
 * receivers are served first, by priority, and follow only touches they claimed; multi-touch
 * receivers then share those not swallowed. Handlers may register, unregister, clear or dispatch
 * again in mid-event, so dispatch walks snapshots and checks its state anew after calling out.
 */
#include "engine/Touch.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Node.h"

namespace ve {

// The first call sets start and previous to the same point, so a new touch has no movement. Calls
// at x 10, 15 and 18 leave start 10, previous 15 and location 18.
void Touch::setTouchInfo(int id, Vec2 view, Vec2 gl) {
    id_ = id;
    if (!started_) {
        start_ = previous_ = gl;
        startInView_ = previousInView_ = view;
        started_ = true;
    } else {
        previous_ = location_;
        previousInView_ = locationInView_;
    }
    location_ = gl;
    locationInView_ = view;
}

// Entries are shared pointers so that a dispatch's snapshot keeps one readable after it leaves its
// registry.
struct TouchDispatcher::Impl {
    struct Targeted {
        TouchReceiver* r = nullptr;
        Node* owner = nullptr;
        int priority = 0;
        bool swallows = false;
        uint64_t seq = 0;
        bool removed = false;
        // Ids whose began this receiver accepted; it gets the later phases of these alone.
        std::set<int> claimed;
    };
    struct Standard {
        MultiTouchReceiver* r = nullptr;
        Node* owner = nullptr;
        uint64_t seq = 0;
        bool removed = false;
        std::set<int> touches;  // ids whose began it was registered for
    };
    struct Back {
        BackKeyReceiver* r = nullptr;
        Node* owner = nullptr;
        uint64_t seq = 0;
        bool removed = false;
    };
    struct Live {
        Touch* touch;  // retained
        // Set during the began and kept for the touch's whole life, which hides its later phases
        // from the multi-touch receivers too.
        bool swallowed = false;
    };

    std::vector<std::shared_ptr<Targeted>> targeted;
    std::vector<std::shared_ptr<Standard>> standard;
    std::vector<std::shared_ptr<Back>> back;
    std::map<int, Live> live;
    uint64_t seq = 0;
    Event event;

    // Ascending priority, latest registered first among equals.
    std::vector<std::shared_ptr<Targeted>> targetedOrder() const {
        auto v = targeted;
        // For A (priority 0, seq 1), B (0, 2) and C (-1, 3) the order is C, B, A.
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->seq > b->seq;
        });
        return v;
    }
    std::vector<std::shared_ptr<Standard>> standardOrder() const {
        auto v = standard;
        // Entries are appended as they register, so reversing puts the latest first.
        std::reverse(v.begin(), v.end());
        return v;
    }

    void releaseLive() {
        for (auto& [id, l] : live) l.touch->release();
        live.clear();
    }
};

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}

TouchDispatcher::~TouchDispatcher() { impl_->releaseLive(); }

namespace {

// The three registries' shared steps, by receiver.
template <class Entries, class R>
bool holds(const Entries& entries, const R* r) {
    for (auto& e : entries)
        if (e->r == r) return true;
    return false;
}

// A removed entry is marked as well, so that a dispatch under way skips it.
template <class Entries, class R>
void drop(Entries& entries, const R* r) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->r == r) {
            (*it)->removed = true;
            entries.erase(it);
            return;
        }
    }
}

template <class Entries, class R>
typename Entries::value_type& append(Entries& entries, R* r, Node* owner, uint64_t& seq) {
    auto e = std::make_shared<typename Entries::value_type::element_type>();
    e->r = r;
    e->owner = owner;
    e->seq = ++seq;
    entries.push_back(std::move(e));
    return entries.back();
}

}  // namespace

// Registering again is ignored, even with another priority or swallow setting; to change those,
// remove the receiver first.
void TouchDispatcher::addTargeted(TouchReceiver* r, Node* owner, int priority, bool swallows) {
    if (!r || hasTargeted(r)) return;
    auto& e = append(impl_->targeted, r, owner, impl_->seq);
    e->priority = priority;
    e->swallows = swallows;
}

void TouchDispatcher::removeTargeted(TouchReceiver* r) { drop(impl_->targeted, r); }

void TouchDispatcher::addStandard(MultiTouchReceiver* r, Node* owner) {
    if (!r || hasStandard(r)) return;
    append(impl_->standard, r, owner, impl_->seq);
}

void TouchDispatcher::removeStandard(MultiTouchReceiver* r) { drop(impl_->standard, r); }

void TouchDispatcher::addBackKey(BackKeyReceiver* r, Node* owner) {
    if (!r || hasBackKey(r)) return;
    append(impl_->back, r, owner, impl_->seq);
}

void TouchDispatcher::removeBackKey(BackKeyReceiver* r) { drop(impl_->back, r); }

bool TouchDispatcher::hasTargeted(const TouchReceiver* r) const { return holds(impl_->targeted, r); }
bool TouchDispatcher::hasStandard(const MultiTouchReceiver* r) const { return holds(impl_->standard, r); }
bool TouchDispatcher::hasBackKey(const BackKeyReceiver* r) const { return holds(impl_->back, r); }

// Works in four steps: update the live touches, serve the targeted receivers, serve the
// multi-touch ones, then let finished touches go. Handlers run only in the middle two, apart from
// the nested cancel for a repeated began.
void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Point>& points) {
    Impl& d = *impl_;
    // The event's touches, ascending id, each retained for the whole dispatch.
    std::vector<RefPtr<Touch>> touches;
    std::vector<int> ids;
    for (const Point& p : points) {
        // One point per finger and event: the first wins.
        if (std::find(ids.begin(), ids.end(), p.id) != ids.end()) continue;
        auto it = d.live.find(p.id);
        if (phase == TouchPhase::Began) {
            if (it != d.live.end()) {
                // A began for a finger we think is down: the old gesture is lost. Its receivers
                // get it cancelled (a menu would wait for it for ever), then it is gone.
                Vec2 view = it->second.touch->getLocationInView(), gl = it->second.touch->getLocation();
                // The nested call runs handlers and normally erases the live entry, so the
                // position was copied beforehand and the iterator is looked up again.
                dispatch(TouchPhase::Cancelled, {Point{p.id, view, gl}});
                it = d.live.find(p.id);
                if (it != d.live.end()) {
                    it->second.touch->release();
                    d.live.erase(it);
                }
                // Leftover claims on this id would otherwise pass to the new finger.
                for (auto& e : d.targeted) e->claimed.erase(p.id);
                for (auto& e : d.standard) e->touches.erase(p.id);
            }
            // The reference from new belongs to the live table and is released when the touch ends
            // or the table is cleared.
            Touch* t = new Touch();
            t->setTouchInfo(p.id, p.view, p.gl);
            d.live[p.id] = Impl::Live{t};
            touches.emplace_back(t);
        } else {
            if (it == d.live.end()) continue;  // never began, or already ended
            it->second.touch->setTouchInfo(p.id, p.view, p.gl);
            touches.emplace_back(it->second.touch);
        }
        ids.push_back(p.id);
    }
    if (touches.empty()) return;
    std::sort(touches.begin(), touches.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });

    // Snapshots of both kinds: receivers switched on by a handler of this event wait for the next began.
    auto order = d.targetedOrder();
    auto multi = d.standardOrder();
    for (auto& t : touches) {
        int id = t->getId();
        for (auto& e : order) {
            if (e->removed) continue;
            const RefPtr<Node> hold(e->owner);  // the owner outlives its handler
            if (phase == TouchPhase::Began) {
                if (e->r->onTouchBegan(t.get(), &d.event)) {
                    // A receiver that unregistered itself inside its began gets no claim.
                    if (!e->removed) e->claimed.insert(id);
                    if (e->swallows) {
                        // The handler may have cleared the table or restarted this id, so the flag
                        // is set only if the entry still holds this very touch.
                        auto lt = d.live.find(id);
                        if (lt != d.live.end() && lt->second.touch == t.get()) lt->second.swallowed = true;
                        // Receivers further down never see the began, and without a claim they get
                        // none of the later phases either.
                        break;
                    }
                }
                continue;
            }
            if (!e->claimed.count(id)) continue;
            // The claim goes before the handler runs, so an event dispatched from inside it can't
            // finish the same touch twice.
            if (phase != TouchPhase::Moved) e->claimed.erase(id);
            switch (phase) {
                case TouchPhase::Moved: e->r->onTouchMoved(t.get(), &d.event); break;
                case TouchPhase::Ended: e->r->onTouchEnded(t.get(), &d.event); break;
                case TouchPhase::Cancelled: e->r->onTouchCancelled(t.get(), &d.event); break;
                default: break;
            }
        }
    }

    // Then the multi-touch receivers with the touches no swallowing claimer holds.
    TouchSet open;
    for (auto& t : touches) {
        auto lt = d.live.find(t->getId());
        bool swallowed = lt != d.live.end() && lt->second.touch == t.get() && lt->second.swallowed;
        if (!swallowed) open.push_back(t.get());
    }
    if (!open.empty()) {
        // Ids are handed to the receivers before the first handler runs, so an event dispatched
        // from that handler already finds them in place.
        if (phase == TouchPhase::Began)
            for (auto& e : multi)
                if (!e->removed)
                    for (Touch* t : open) e->touches.insert(t->getId());
        for (auto& e : multi) {
            if (e->removed) continue;
            // Limited to touches whose began the receiver was there for. If it registered between
            // fingers 1 and 2, a move of both brings it finger 2 alone.
            TouchSet mine;
            for (Touch* t : open)
                if (e->touches.count(t->getId())) mine.push_back(t);
            if (mine.empty()) continue;
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                for (Touch* t : mine) e->touches.erase(t->getId());
            const RefPtr<Node> hold(e->owner);  // the owner outlives its handler
            switch (phase) {
                case TouchPhase::Began: e->r->onTouchesBegan(mine, &d.event); break;
                case TouchPhase::Moved: e->r->onTouchesMoved(mine, &d.event); break;
                case TouchPhase::Ended: e->r->onTouchesEnded(mine, &d.event); break;
                case TouchPhase::Cancelled: e->r->onTouchesCancelled(mine, &d.event); break;
            }
        }
    }

    // Left until the receivers are done, since the swallowed flag is read from the live entry
    // above. Comparing pointers spares a new touch that a handler began under the same id.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (auto& t : touches) {
            auto lt = d.live.find(t->getId());
            if (lt != d.live.end() && lt->second.touch == t.get()) {
                lt->second.touch->release();
                d.live.erase(lt);
            }
        }
    }
}

void TouchDispatcher::dispatchBackKey() {
    // A copy, so handlers can add or remove receivers while it is walked. The key goes to each one
    // still registered, latest first; none can stop it.
    auto order = impl_->back;
    std::reverse(order.begin(), order.end());
    for (auto& e : order) {
        if (e->removed) continue;
        const RefPtr<Node> hold(e->owner);  // the owner outlives its handler
        e->r->onBackKey();
    }
}

// Entries are marked before they are dropped, so a dispatch under way skips them in its snapshot.
// No cancelled calls go out, and later moves or ends of fingers still down are ignored because
// their ids are no longer live.
void TouchDispatcher::clear() {
    for (auto& e : impl_->targeted) e->removed = true;
    for (auto& e : impl_->standard) e->removed = true;
    for (auto& e : impl_->back) e->removed = true;
    impl_->targeted.clear();
    impl_->standard.clear();
    impl_->back.clear();
    impl_->releaseLive();
}

}  // namespace ve
