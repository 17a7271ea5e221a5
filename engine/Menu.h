#pragma once
// Menu items (plain and image) and the menu that dispatches single touches to them.
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace ve {

using MenuHandler = std::function<void(Ref* sender)>;

// A sprite-like node with a handler; the base of the image item.
class MenuItem : public Node {
public:
    static MenuItem* create(MenuHandler handler = nullptr);
    bool init() override { return initWithHandler(nullptr); }
    bool initWithHandler(MenuHandler handler);
    const char* typeName() const override { return "MenuItem"; }

    void setHandler(MenuHandler handler) { handler_ = std::move(handler); }
    template <class T>
    void setTarget(T* target, void (T::*m)(Ref*)) { handler_ = bind(target, m); }

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Calls the handler with this item when enabled.
    virtual void activate();
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    template <class T>
    static MenuHandler bind(T* target, void (T::*m)(Ref*)) {
        if (!target || !m) return nullptr;
        return [target, m](Ref* sender) { (target->*m)(sender); };
    }

protected:
    friend struct Construct;
    MenuItem() = default;
    MenuHandler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Shows the normal, selected or disabled image; its content size follows the normal image.
class MenuItemImage : public MenuItem {
public:
    // Null when the normal image is missing; a missing selected or disabled image is left out.
    static MenuItemImage* create(const std::string& normal, const std::string& selected = "",
                                 const std::string& disabled = "");
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, MenuHandler handler);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, MenuHandler handler);
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, T* target, void (T::*m)(Ref*)) {
        return create(normal, selected, disabled, bind(target, m));
    }
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*m)(Ref*)) {
        return create(normal, selected, std::string(), bind(target, m));
    }
    bool initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                       MenuHandler handler);
    const char* typeName() const override { return "MenuItemImage"; }

    // Null is ignored for the normal image; it removes a selected or disabled one.
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);
    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getSelectedImage() const { return selectedImage_.get(); }
    Sprite* getDisabledImage() const { return disabledImage_.get(); }
    // The image drawn now.
    Sprite* getShownImage() const;
    // The texture of the image drawn now, so look-ups by texture find the item.
    std::string textureName() const override;

    void setOpacity(uint8_t o) override;
    void setColor(const Color3B& c) override;
    void draw(Renderer& r, const Affine& world) override;

protected:
    friend struct Construct;
    MenuItemImage() = default;
    void adopt(Sprite* image);

    RefPtr<Sprite> normal_, selectedImage_, disabledImage_;
};

// A layer-like holder of items that claims single touches at the menu priority, swallowing them.
class Menu : public Layer {
public:
    enum class State { Waiting, Tracking };

    // create(item1, item2, ..., nullptr): items up to the first null.
    static Menu* create() { return createWithArray({}); }
    template <class... Rest>
    static Menu* create(MenuItem* first, Rest... rest) {
        return createWithArray(collect(first, rest...));
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // Items become children with z 0, 1, 2 ...; content size = window; placed at the window centre.
    virtual bool initWithArray(const std::vector<MenuItem*>& items);
    bool init() override { return initWithArray({}); }
    const char* typeName() const override { return "Menu"; }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    void setState(State s) { state_ = s; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    void setSelectedItem(MenuItem* item) { selectedItem_ = item; }

    // The first item in child order that is visible, enabled and holds the touch in its own space.
    MenuItem* itemForTouch(Touch* touch) const;
    MenuItem* itemForLocation(const Vec2& glLocation) const;

    // Single touch at the menu priority, swallowing; subclasses pick their own.
    void registerWithTouchDispatcher() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    template <class... Rest>
    static std::vector<MenuItem*> collect(MenuItem* first, Rest... rest) {
        std::vector<MenuItem*> items;
        bool ended = false;
        auto take = [&](MenuItem* item) {
            if (!item) ended = true;
            if (!ended) items.push_back(item);
        };
        take(first);
        (take(rest), ...);
        return items;
    }

protected:
    friend struct Construct;
    Menu() = default;
    // Drops the selection and goes back to waiting.
    void resetTracking();

    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
};

}  // namespace ve
