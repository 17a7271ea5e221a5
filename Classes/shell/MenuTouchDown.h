#pragma once
// A menu for buttons inside a scrollable strip: it shares touches with the strip
// (priority 0, not swallowing) and fires an item only on a still tap.
#include <initializer_list>
#include <vector>

#include "engine/Menu.h"

class MenuTouchDown : public ve::Menu {
public:
    // create(item1, item2, ..., nullptr): the items up to the first null.
    static MenuTouchDown* create();
    template <class... Rest>
    static MenuTouchDown* create(ve::MenuItem* first, Rest... rest) {
        return createWithItems(first, {static_cast<ve::MenuItem*>(rest)...});
    }
    // The further items count up to the first null; none at all when first is null.
    static MenuTouchDown* createWithItems(ve::MenuItem* first, std::initializer_list<ve::MenuItem*> further);
    static MenuTouchDown* createWithArray(const std::vector<ve::MenuItem*>& items);
    const char* typeName() const override { return "MenuTouchDown"; }

    void registerWithTouchDispatcher() override;

    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    const ve::Vec2& getTouchBeganPoint() const { return touchBeganPoint; }

protected:
    friend struct ve::Construct;
    MenuTouchDown() = default;
    // Within 10 design units of the start on both axes, and inside the window's height.
    bool isStillTap(const ve::Vec2& end) const;

    // Window coordinates of where the touch being judged began.
    ve::Vec2 touchBeganPoint;
};
