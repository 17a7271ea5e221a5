#pragma once
// A clipped view onto a container that one finger drags along one axis.
#include "engine/Layer.h"

namespace ve {

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    // Makes an empty container when none is given.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);
    bool init() override { return initWithViewSize(Size(200, 200), nullptr); }
    ~ScrollView() override;
    const char* typeName() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    // The view rect's size; the node's own content size.
    void setViewSize(const Size& s) { contentSize_ = s; }
    const Size& getViewSize() const { return contentSize_; }
    // The scrollable area: the container's size.
    void setContentSize(const Size& s) override;
    const Size& getContentSize() const override;

    Node* getContainer() const { return container_; }
    // Replaces the container (the old one is removed with cleanup).
    void setContainer(Node* container);

    // The container's position; immediate and not clamped. (0, 0) shows the bottom.
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    // The offsets a drag may reach: [min, max] per axis.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(0, 0); }

    // Into the container (z 0 unless given).
    void addChild(Node* child) override;
    void addChild(Node* child, int z) override;
    void addChild(Node* child, int z, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    // Clears the container; the container itself stays.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // A child of the view itself, beside the container.
    void addChildToView(Node* child, int z = 0);

    bool isDragging() const { return tracked_ != nullptr; }

    // Single touch at priority 0, not swallowing.
    void registerWithTouchDispatcher() override;
    void setTouchEnabled(bool on) override;
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Draws the container clipped to the view rect.
    void visit(Renderer& r, const Affine& parentWorld) override;

protected:
    friend struct Construct;
    ScrollView() = default;
    bool containsTouch(Touch* touch) const;

    Node* container_ = nullptr;  // a child of this view
    Direction direction_ = Direction::Vertical;
    Touch* tracked_ = nullptr;   // retained while dragged
};

}  // namespace ve
