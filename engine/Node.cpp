/*
 * Keeps the scene tree: parents retain their children, while parent_ is a plain back pointer.
 * Adding, reordering or removing a child changes the list and marks it for a later sort, and
 * look-ups, entering, exiting and drawing sort it when needed. Running state spreads down through
 * onEnter and onExit, and transforms are composed upwards through parent_. Actions and timers live
 * in the Director's managers with the node as their target, so cleanup has to remove them there.
 */
#include "engine/Node.h"

#include <algorithm>
#include <atomic>

#include "engine/Action.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace ve {

namespace {
std::atomic<uint64_t> arrivalCounter{0};
const std::string kUpdateKey = "ve::Node::update";
}  // namespace

// Counts before returning, so the first number is 1; 0 is the default of a node that has not taken
// one.
uint64_t nextArrival() { return ++arrivalCounter; }

Node::Node() { VE_FRAME_LOOP_ONLY("creating a node"); }

Node* Node::create() { return createAuto<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    for (Node* c : children_) {
        // A child retained elsewhere outlives this node, so its back pointer is cleared before the
        // release.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
}

// --- children ---

void Node::addChild(Node* child) {
    if (!child) {
        VE_LOG("Node::addChild: child is null");
        return;
    }
    addChild(child, child->z_, child->tag_);
}

void Node::addChild(Node* child, int z) {
    if (!child) {
        VE_LOG("Node::addChild: child is null");
        return;
    }
    addChild(child, z, child->tag_);
}

// The two shorter forms end here, so overriding this one also catches their calls.
void Node::addChild(Node* child, int z, int tag) { insertChild(child, z, tag); }

void Node::insertChild(Node* child, int z, int tag) {
    VE_FRAME_LOOP_ONLY("adding a child");
    if (!child) {
        VE_LOG("Node::addChild: child is null");
        return;
    }
    if (child->parent_) {
        VE_LOG("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        VE_LOG("Node::addChild: a node cannot be its own child");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // Entering comes last, when the links, z and tag are set, because the child's hook may read
    // them. If this node is not running, its own onEnter brings the child in later.
    if (running_) child->onEnter();
}

void Node::reorderChild(Node* child, int z) {
    VE_FRAME_LOOP_ONLY("reordering a child");
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // The fresh number moves the child even when z stays the same: with A and B at z 0 and
    // arrivals 1 and 2, reordering A gives it 3, and the order becomes B, A.
    child->arrival_ = nextArrival();
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        z_ = z;
        arrival_ = nextArrival();
    }
}

void Node::sortChildrenIfNeeded() const {
    // Sorting on demand lets a run of additions cost one sort. It happens in const look-ups too,
    // which is why the list and the flag are mutable.
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    sortChildrenIfNeeded();
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    VE_FRAME_LOOP_ONLY("removing a child");
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Hold the child across its exit: its hooks may drop other references to it.
    child->retain();
    if (child->running_) child->onExit();
    // Without cleanup the child's actions and timers stay registered, for a node that is to be
    // added again.
    if (cleanup) child->cleanup();
    // Searched for after the hooks, which may already have removed the child; the parent's
    // reference must not be released twice.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end() && child->parent_ == this) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> kids;
    // Emptying children_ before the hooks run means a child added by a hook goes into the new
    // list, not the one being walked. If a hook removes one of these kids, detachChild finds
    // nothing to erase, and the reference is released once, below.
    kids.swap(children_);
    childrenDirty_ = false;
    for (Node* c : kids) {
        if (c->running_) c->onExit();
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

// --- properties ---

void Node::setPosition(const Vec2& p) { position_ = p; }

void Node::setTag(int t) {
    int old = tag_;
    tag_ = t;
    // Told after the change, so the parent reads the new tag from the child and gets the old one
    // as an argument.
    if (parent_ && old != t) parent_->childTagChanged(this, old);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- transforms ---

Affine Node::nodeToParentTransform() const {
    Vec2 a = getAnchorPointInPoints();
    // The anchor goes to the origin first, so scale and rotation pivot on it. For size 100 by 40,
    // anchor 0.5, scale 2 and position (200, 100), the local origin goes to (-50, -20), then
    // (-100, -40), then (100, 60).
    Affine t = Affine::translate(-double(a.x), -double(a.y))
                   .then(Affine::scale(scaleX_, scaleY_))
                   .then(Affine::rotate(rotation_));
    double px = position_.x, py = position_.y;
    if (isLayerLike()) {
        // Adding the anchor offset back puts the lower-left corner at the position when the node
        // is unscaled and unrotated.
        px += a.x;
        py += a.y;
    }
    return t.then(Affine::translate(px, py));
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }

bool Node::convertToNodeSpaceChecked(const Vec2& world, Vec2& out) const {
    Affine w = nodeToWorldTransform();
    // A zero scale on this node or an ancestor has no inverse. On failure out keeps its old value.
    if (!w.invertible()) return false;
    Vec2 p = w.inverse().apply(world);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    out = p;
    return true;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- running state ---

void Node::onEnter() {
    running_ = true;
    enterTick_ = Director::getInstance()->getTickCount();
    sortChildrenIfNeeded();
    // Hooks may add or remove children, so the walk uses a retained snapshot and checks each child
    // again. running_ is already true, so a child added by a hook enters through insertChild.
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    sortChildrenIfNeeded();
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    // Cleared after the children have left, so their exit hooks still see a running parent.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) c->cleanup();
}

void Node::pause() { paused_ = true; }

void Node::resume() { paused_ = false; }

// --- actions ---

Action* Node::runAction(Action* action) {
    VE_FRAME_LOOP_ONLY("running an action");
    if (!action) {
        VE_LOG("Node::runAction: action is null");
        return nullptr;
    }
    Director* d = Director::getInstance();
    d->getActionManager()->add(action, this, d->getTickCount());
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) Director::getInstance()->getActionManager()->remove(action);
}

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->countOf(this);
}

// --- timers ---

void Node::schedule(TimerCallback cb, const std::string& key, float interval, unsigned repeat, float delay) {
    VE_FRAME_LOOP_ONLY("scheduling a timer");
    Director::getInstance()->getScheduler()->schedule(this, std::move(cb), key, interval, repeat,
                                                      delay < 0 ? interval : delay);
}

void Node::scheduleOnce(TimerCallback cb, const std::string& key, float delay) {
    VE_FRAME_LOOP_ONLY("scheduling a timer");
    // Interval 0 and repeat 0 make it fire once; a negative delay becomes the interval, which is
    // 0.
    schedule(std::move(cb), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAll(this); }

void Node::scheduleUpdate() {
    // One key serves every node because the scheduler is also given the target. The lambda holds a
    // bare this.
    schedule([this](float dt) { update(dt); }, kUpdateKey, 0, kRepeatForever, 0);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

// --- drawing ---

void Node::visit(Renderer& r, const Affine& parentWorld) {
    if (!visible_) return;
    Affine world = nodeToParentTransform().then(parentWorld);
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // The sorted list has negative z in front, and i carries over to the second loop: with z -1, 0
    // and 2 it stops at 1, the node draws itself, then the other two follow.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, world);
    draw(r, world);
    for (; i < children_.size(); ++i) children_[i]->visit(r, world);
}

}  // namespace ve
