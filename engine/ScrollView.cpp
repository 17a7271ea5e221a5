/*
 * Shows a container node through a clipped window and lets one touch drag it. The view's own size
 * is the window, while the public content size and offset are those of the container, and children
 * added to the view are redirected into it. A touch that begins inside the view is retained and
 * tracked until it ends, is cancelled, or the view exits or stops taking touches. Moves shift the
 * container within its offset limits, and drawing pushes the window as a clip around the normal
 * visit.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace ve {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createWith<ScrollView>([&](ScrollView& view) { return view.initWithViewSize(viewSize, container); });
}

ScrollView::~ScrollView() {
    if (tracked_) tracked_->release();
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    // Node::init, not Layer::init: a harness-forced layer failure is meant for screens.
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Written directly, because setContentSize() here would resize the container and not the
    // window.
    contentSize_ = viewSize;
    if (!container) container = Node::create();
    if (!container) return false;
    setContainer(container);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container->getParent()) {
        VE_LOG("ScrollView: container already has a parent");
        return;
    }
    // The base version is named so that the removal skips this class's override, which would also
    // reset container_.
    if (container_) Layer::removeChild(container_, true);
    // Set only after the parent check has passed, so a rejected container leaves the current one
    // in place.
    container_ = container;
    addChildToView(container_, 0);
}

void ScrollView::setContentSize(const Size& s) {
    if (container_) container_->setContentSize(s);
}

const Size& ScrollView::getContentSize() const {
    static const Size none;
    return container_ ? container_->getContentSize() : none;
}

void ScrollView::setContentOffset(const Vec2& offset) {
    if (container_) container_->setPosition(offset);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

// Lowest offset that still keeps the content's far edge at the view's far edge, per axis. A view
// 100 wide over content 150 wide at scale 2 gives 100 - 300 = -200; content 60 wide gives 40,
// which is capped to 0.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size& c = container_->getContentSize();
    // Content smaller than the view cannot move away from the bottom-left.
    float x = contentSize_.width - c.width * container_->getScaleX();
    float y = contentSize_.height - c.height * container_->getScaleY();
    return Vec2(std::min(x, 0.f), std::min(y, 0.f));
}

void ScrollView::addChild(Node* child) { addChild(child, 0); }

void ScrollView::addChild(Node* child, int z) {
    // The container itself must not be redirected into itself, so it goes to the view's own
    // children, as does everything while there is no container.
    if (container_ && child != container_) container_->addChild(child, z);
    else addChildToView(child, z);
}

void ScrollView::addChild(Node* child, int z, int tag) {
    if (container_ && child != container_) container_->addChild(child, z, tag);
    else {
        addChildToView(child, z);
        if (child) child->setTag(tag);
    }
}

void ScrollView::addChildToView(Node* child, int z) {
    if (!child) {
        VE_LOG("ScrollView: addChild(null) ignored");
        return;
    }
    if (child->getParent()) {
        VE_LOG("ScrollView: child already has a parent");
        return;
    }
    // Straight into this node's own children, past the container redirect.
    insertChild(child, z, child->getTag());
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && container_ && child != container_ && child->getParent() == container_) {
        container_->removeChild(child, cleanup);
        return;
    }
    // Forgotten before the removal, which may free it. Later children then go straight to the
    // view.
    if (child && child == container_) container_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Empties the container but leaves it attached, so offset and scrolling keep working.
    if (container_)
        container_->removeAllChildrenWithCleanup(cleanup);
    else
        Layer::removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargeted(this, this, 0, false);
}

void ScrollView::setTouchEnabled(bool on) {
    // A touch left tracked would make onTouchBegan() refuse every later one.
    if (!on && tracked_) {
        tracked_->release();
        tracked_ = nullptr;
    }
    Layer::setTouchEnabled(on);
}

void ScrollView::onExit() {
    if (tracked_) {
        tracked_->release();
        tracked_ = nullptr;
    }
    Layer::onExit();
}

bool ScrollView::containsTouch(Touch* touch) const {
    Vec2 gl = touch->getLocation();
    // The bounding box lies in the parent's space, so the touch is brought there and not into this
    // node's space.
    Vec2 p = parent_ ? parent_->convertToNodeSpace(gl) : gl;
    return getBoundingBox().containsPoint(p);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // While one touch is tracked a second is refused, so two fingers cannot pull the container at
    // once.
    if (!touch || tracked_ || !touchEnabled_ || !isVisibleInTree()) return false;
    if (!containsTouch(touch)) return false;
    tracked_ = touch;
    tracked_->retain();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!touch || touch != tracked_ || !container_) return;
    // Both points are converted before subtracting, so the drag is measured in the view's own
    // units: in a view drawn at scale 2, a 10 unit finger move shifts the container by 5.
    Vec2 d = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    // A NaN would pass through the clamp and stay in the container's position, spoiling every
    // later move.
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 off = container_->getPosition();
    // Each axis moves unless the direction is locked to the other one, and a locked axis keeps its
    // offset even when that lies outside the limits.
    if (direction_ != Direction::Vertical) off.x = std::clamp(off.x + d.x, lo.x, hi.x);
    if (direction_ != Direction::Horizontal) off.y = std::clamp(off.y + d.y, lo.y, hi.y);
    container_->setPosition(off);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!touch || touch != tracked_) return;
    tracked_->release();
    tracked_ = nullptr;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::visit(Renderer& r, const Affine& parentWorld) {
    if (!visible_) return;
    Affine world = nodeToParentTransform().then(parentWorld);
    // Clips to the window and not to the container's size. This world transform serves the clip
    // alone; the base visit gets the parent's, just as this method did. The pop must follow on the
    // same path, or later siblings would be drawn clipped.
    r.pushClip(world.applyRect(Rect(0, 0, contentSize_.width, contentSize_.height)));
    Layer::visit(r, parentWorld);
    r.popClip();
}

}  // namespace ve
