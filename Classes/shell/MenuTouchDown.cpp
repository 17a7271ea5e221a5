/*
 * Turns touches on a row of menu items into taps while a scrolling strip underneath follows the
 * same finger. The touch-down point is stored first, the highlight then follows the finger from
 * item to item, and the release compares its own point with the stored one before the highlighted
 * item fires. The base menu's tracking state ties these steps together: it must be Tracking for
 * moves, releases and cancels, and goes back to Waiting at the end.
 */
#include "shell/MenuTouchDown.h"

#include "shell/GameGlobals.h"
#include "engine/Director.h"
#include "engine/Log.h"

MenuTouchDown* MenuTouchDown::create() { return createWithItems(nullptr, {}); }

MenuTouchDown* MenuTouchDown::createWithItems(ve::MenuItem* first, std::initializer_list<ve::MenuItem*> further) {
    std::vector<ve::MenuItem*> items;
    if (first) {
        items.push_back(first);
        for (ve::MenuItem* item : further) {
            // The variadic create() passes its closing nullptr along in this list, so the loop has
            // to stop here.
            if (!item) break;
            items.push_back(item);
        }
    }
    return createWithArray(items);
}

MenuTouchDown* MenuTouchDown::createWithArray(const std::vector<ve::MenuItem*>& items) {
    return ve::createWith<MenuTouchDown>([&](MenuTouchDown& menu) { return menu.initWithArray(items); });
}

void MenuTouchDown::registerWithTouchDispatcher() {
    // Not swallowing: the strip under the thumb must still scroll with this touch.
    ve::Director::getInstance()->getTouchDispatcher()->addTargeted(this, this, 0, false);
}

bool MenuTouchDown::onTouchBegan(ve::Touch* touch, ve::Event* event) {
    // A second finger must not move the point the tracked finger is judged from.
    if (state_ == State::Waiting) touchBeganPoint = touch->getLocation();
    return ve::Menu::onTouchBegan(touch, event);
}

void MenuTouchDown::onTouchMoved(ve::Touch* touch, ve::Event*) {
    VE_ASSERT_LOG(state_ == State::Tracking, "[MenuTouchDown onTouchMoved] -- invalid state");
    ve::MenuItem* item = itemForTouch(touch);
    // Without this early return, an item would be unselected and selected again on each small move
    // within it.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void MenuTouchDown::onTouchEnded(ve::Touch* touch, ve::Event*) {
    VE_ASSERT_LOG(state_ == State::Tracking, "[MenuTouchDown onTouchEnded] -- invalid state");
    // The handler may remove the item or this menu, or replace the scene.
    ve::RefPtr<ve::MenuItem> item = selectedItem_;
    // state_ is written after activate() returns, so the menu has to outlive its own handler.
    ve::RefPtr<MenuTouchDown> keep(this);
    selectedItem_.reset();
    if (item) {
        item->unselected();
        if (isStillTap(touch->getLocation())) item->activate();
    }
    state_ = State::Waiting;
}

bool MenuTouchDown::isStillTap(const ve::Vec2& end) const {
    ve::Vec2 d = end - touchBeganPoint;
    // With POSX at 2 the sideways limit is 20 window units: a touch begun at x 100 still counts at
    // 120, but not at 121.
    if (d.x > 10 * POSX || d.y > 10 * POSY || d.x < -10 * POSX || d.y < -10 * POSY) return false;
    float winH = ve::Director::getInstance()->getWinSize().height;
    return end.y > 0 && end.y < 1024 * (winH / 1024);
}

void MenuTouchDown::onTouchCancelled(ve::Touch*, ve::Event*) {
    VE_ASSERT_LOG(state_ == State::Tracking, "[MenuTouchDown onTouchCancelled] -- invalid state");
    resetTracking();
}
