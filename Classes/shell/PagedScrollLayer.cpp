#include "shell/PagedScrollLayer.h"

#include <cmath>
#include <limits>

#include "shell/GameGlobals.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Moves x only, so the y its user gives the panel survives the entry slide.
class MoveXTo : public ve::FiniteTimeAction {
public:
    static MoveXTo* create(double duration, float x) { return ve::createAuto<MoveXTo>(duration, x); }
    bool init(double duration, float x) {
        end_ = x;
        return initWithDuration(duration);
    }
    void startWithTarget(ve::Node* target) override {
        ve::FiniteTimeAction::startWithTarget(target);
        start_ = target->getPositionX();
    }
    void update(double t) override {
        if (target_) target_->setPositionX(static_cast<float>(start_ + (end_ - start_) * t));
    }
    MoveXTo* clone() const override { return create(duration_, end_); }

private:
    float start_ = 0, end_ = 0;
};

// Truncation toward zero that stays defined for points far outside the int range.
int truncToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

PagedScrollLayer* PagedScrollLayer::create(const std::vector<ve::Layer*>& pages, int widthOffset,
                                           const ve::Rect& touchRect) {
    return ve::createAuto<PagedScrollLayer>(pages, widthOffset, touchRect);
}

bool PagedScrollLayer::init(const std::vector<ve::Layer*>& pages, int widthOffset, const ve::Rect& rect) {
    if (!ve::Layer::init()) return false;
    currentPage = 1;
    s = ve::Director::getInstance()->getWinSize();
    touchRect = rect;
    pageWidth = truncToInt(s.width - widthOffset);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ve::Layer* page = pages[i];
        if (!page) continue;
        page->setAnchorPoint(ve::Vec2(0, 0));
        page->setPosition(static_cast<float>(i) * static_cast<float>(pageWidth), 0);
        addChild(page, 0);
    }
    scrollEnabled = false;
    pageCount = static_cast<int>(pages.size());
    scheduleOnce(&PagedScrollLayer::setIsOff, 1.0f);
    setPosition(-2000 * s.width / 768, 0);
    runAction(MoveXTo::create(0.5, 0));
    return true;
}

void PagedScrollLayer::onEnter() {
    ve::Layer::onEnter();
    schedule(&PagedScrollLayer::Page_CHeck);
    registerWithTouchDispatcher();
}

void PagedScrollLayer::onExit() {
    unregisterFromTouchDispatcher();
    ve::Layer::onExit();
}

void PagedScrollLayer::registerWithTouchDispatcher() {
    ve::TouchDispatcher* d = ve::Director::getInstance()->getTouchDispatcher();
    // Not swallowing: the screen below handles the same touch.
    if (!d->hasTargeted(this)) d->addTargeted(this, this, 0, false);
}

void PagedScrollLayer::unregisterFromTouchDispatcher() {
    ve::Director::getInstance()->getTouchDispatcher()->removeTargeted(this);
}

void PagedScrollLayer::SetTouchOff(bool off) { scrollEnabled = !off; }

void PagedScrollLayer::setIsOff(float) { scrollArmed = true; }

ve::Vec2 PagedScrollLayer::touchPoint(ve::Touch* touch) const {
    ve::Vec2 p = touch->getLocation();
    p.y += 100;
    return getParent() ? getParent()->convertToNodeSpace(p) : p;
}

bool PagedScrollLayer::onTouchBegan(ve::Touch* touch, ve::Event*) {
    Page_CHeck();
    touchBeganX = truncToInt(touchPoint(touch).x);
    return true;
}

void PagedScrollLayer::onTouchMoved(ve::Touch* touch, ve::Event*) {
    Page_CHeck();
    ve::Vec2 p = touchPoint(touch);
    if (!scrollEnabled || !touchRect.containsPoint(p)) return;
    float rest = static_cast<float>(pageWidth * (1 - currentPage));
    setPosition(rest + (p.x - touchBeganX), -90 * POSY);
}

void PagedScrollLayer::onTouchEnded(ve::Touch* touch, ve::Event*) {
    Page_CHeck();
    if (scrollEnabled) {
        ve::Vec2 p = touchPoint(touch);
        if (touchRect.containsPoint(p)) {
            int dx = truncToInt(p.x - touchBeganX);
            int q = pageWidth / 4;
            if (dx < -q && currentPage < pageCount) {
                VE_LOG(" SCROLL 1");
                moveToNextPage();
            } else if (dx > q && currentPage > 1) {
                VE_LOG("SCROLL 2");
                moveToPreviousPage();
            } else {
                VE_LOG("SCROLL 3");
                moveToPage(currentPage);
            }
        } else {
            VE_LOG("SCROLL  4");
            moveToPage(currentPage);
        }
    }
    // The release that switches scrolling on is not itself a page release.
    if (scrollArmed) scrollEnabled = true;
}

// A cancelled touch ends like a release that turns no page: a dragged panel goes back to its
// page, and scrolling comes on again as after any touch, so the next swipe pages.
void PagedScrollLayer::onTouchCancelled(ve::Touch*, ve::Event*) {
    Page_CHeck();
    if (scrollEnabled) moveToPage(currentPage);
    if (scrollArmed) scrollEnabled = true;
}

void PagedScrollLayer::slideTo(int page) {
    ve::Vec2 target(static_cast<float>(pageWidth * (1 - page)), -90 * POSY);
    ve::Action* move = ve::EaseBackOut::create(ve::MoveTo::create(0.3, target));
    move->setTag(kPageMoveTag);
    runAction(move);
    // Page moves of equal length never stop each other, so the latest decides where the layer ends.
    moveTargetX = target.x;
}

void PagedScrollLayer::moveToPage(int page) {
    slideTo(page);
    currentPage = page;
}

void PagedScrollLayer::moveToNextPage() {
    slideTo(currentPage + 1);
    ++Which_Page;
    if (Which_Page == 1 || Which_Page == 2) brush_1 = brush_2 = 0;
    ++currentPage;
    Page_CHeck();
}

void PagedScrollLayer::moveToPreviousPage() {
    slideTo(currentPage - 1);
    --Which_Page;
    if (Which_Page == 1 || Which_Page == 2) brush_1 = brush_2 = 0;
    --currentPage;
    Page_CHeck();
}

void PagedScrollLayer::Page_CHeck(float) {
    // A move takes its first step only on the next frame; until then the layer
    // still stands where the move starts, which would name the page being left.
    bool moving = getActionByTag(kPageMoveTag) != nullptr;
    pageCheckAt(moving ? moveTargetX : getPositionX());
}

void PagedScrollLayer::pageCheckAt(float x) {
    static const float kRests[] = {0, -1024, -2048, -3072, -4096, -5120, -6144};
    for (int i = 0; i < 7; ++i) {
        if (x == kRests[i]) {
            Which_Page = i + 1;
            return;
        }
    }
}
