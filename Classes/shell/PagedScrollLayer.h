#pragma once
// A row of pages side by side that the finger drags across a touch rectangle;
// a release moves on one page, back one page, or snaps back.
#include <vector>

#include "engine/Layer.h"

class PagedScrollLayer : public ve::Layer {
public:
    static constexpr int kPageMoveTag = 0x9A6E;

    // touchRect is in the parent's node space; the page width is the window width minus widthOffset.
    static PagedScrollLayer* create(const std::vector<ve::Layer*>& pages, int widthOffset, const ve::Rect& touchRect);
    bool init(const std::vector<ve::Layer*>& pages, int widthOffset, const ve::Rect& touchRect);
    const char* typeName() const override { return "PagedScrollLayer"; }

    // True turns paging off until the next touch ends.
    void SetTouchOff(bool off);
    void moveToPage(int page);
    void moveToNextPage();
    void moveToPreviousPage();
    void Page_CHeck(float dt = 0);
    void setIsOff(float dt = 0);

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    void unregisterFromTouchDispatcher() override;
    bool onTouchBegan(ve::Touch* touch, ve::Event* event) override;
    void onTouchMoved(ve::Touch* touch, ve::Event* event) override;
    void onTouchEnded(ve::Touch* touch, ve::Event* event) override;
    void onTouchCancelled(ve::Touch* touch, ve::Event* event) override;

    bool isScrollArmed() const { return scrollArmed; }
    bool isScrollEnabled() const { return scrollEnabled; }
    int getPageWidth() const { return pageWidth; }
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    const ve::Rect& getTouchRect() const { return touchRect; }
    int getTouchBeganX() const { return touchBeganX; }

protected:
    // The page number for a layer x, by exact match with the multiples of 1024.
    static void pageCheckAt(float x);
    // The touch raised by 100 in the parent's node space.
    ve::Vec2 touchPoint(ve::Touch* touch) const;
    void slideTo(int page);

    bool scrollArmed = false;
    int pageWidth = 0;
    bool scrollEnabled = false;
    ve::Rect touchRect;
    int currentPage = 1;
    int pageCount = 0;
    int touchBeganX = 0;
    float moveTargetX = 0;
};
