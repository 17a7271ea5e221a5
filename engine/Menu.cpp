/*
 * Runs tappable items: an item holds a handler with its enabled and selected flags, the image item
 * turns those flags into a choice of sprite, and the menu feeds touches to its items. A gesture
 * starts in onTouchBegan, which picks an item, goes on through onTouchMoved, which shifts the
 * highlight, and finishes in onTouchEnded, which activates the item under the finger, or in
 * onTouchCancelled, which activates none. state_ and selectedItem_ carry the gesture between these
 * calls, and onExit resets both.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace ve {

// --- MenuItem ---

MenuItem* MenuItem::create(MenuHandler handler) {
    return createWith<MenuItem>([&](MenuItem& item) { return item.initWithHandler(std::move(handler)); });
}

bool MenuItem::initWithHandler(MenuHandler handler) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    handler_ = std::move(handler);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !handler_) return;
    // The handler may remove this item or replace its handler.
    RefPtr<MenuItem> keep(this);
    // Calling a copy keeps the function object alive while it runs; setHandler inside the callback
    // would otherwise overwrite handler_ in mid-call.
    MenuHandler handler = handler_;
    handler(this);
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return create(normal, selected, disabled, MenuHandler());
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuHandler handler) {
    return createWith<MenuItemImage>(
        [&](MenuItemImage& item) { return item.initWithFiles(normal, selected, disabled, std::move(handler)); });
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     MenuHandler handler) {
    return create(normal, selected, std::string(), std::move(handler));
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, MenuHandler handler) {
    if (!initWithHandler(std::move(handler))) return false;
    Sprite* n = Sprite::create(normal);
    // The normal image is the one required picture: it sets the content size, and getShownImage
    // falls back to it.
    if (!n) {
        VE_LOG("MenuItemImage: missing normal image %s", normal.c_str());
        return false;
    }
    setNormalImage(n);
    if (!selected.empty()) {
        if (Sprite* s = Sprite::create(selected)) setSelectedImage(s);
        else VE_LOG("MenuItemImage: missing selected image %s", selected.c_str());
    }
    if (!disabled.empty()) {
        if (Sprite* d = Sprite::create(disabled)) setDisabledImage(d);
        else VE_LOG("MenuItemImage: missing disabled image %s", disabled.c_str());
    }
    return true;
}

// Prepares a sprite to stand in for the item. It is not added as a child, so it takes over the
// item's current opacity and colour here, and a picture set late matches the others.
void MenuItemImage::adopt(Sprite* image) {
    // Drawn at the item's origin, like a child of its unscaled local space.
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(Vec2(0, 0));
    image->setOpacity(opacity_);
    image->setColor(color_);
}

void MenuItemImage::setNormalImage(Sprite* image) {
    if (!image) return;
    adopt(image);
    normal_ = image;
    // The content size is also the touch area and the base of the anchor: a 100 by 40 image with
    // anchor 0.5 pivots at (50, 20). Selected and disabled images leave it unchanged.
    setContentSize(image->getContentSize());
}

void MenuItemImage::setSelectedImage(Sprite* image) {
    if (image) adopt(image);
    selectedImage_ = image;
}

void MenuItemImage::setDisabledImage(Sprite* image) {
    if (image) adopt(image);
    disabledImage_ = image;
}

// Disabled is tested before selected. A disabled item without a disabled image can still show its
// selected one while selected_ is true.
Sprite* MenuItemImage::getShownImage() const {
    if (!enabled_ && disabledImage_) return disabledImage_.get();
    if (selected_ && selectedImage_) return selectedImage_.get();
    return normal_.get();
}

std::string MenuItemImage::textureName() const {
    Sprite* shown = getShownImage();
    return shown ? shown->textureName() : std::string();
}

void MenuItemImage::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    // The images are held outside the child list, so a change has to be passed to them by hand,
    // including those not shown now.
    for (Sprite* s : {normal_.get(), selectedImage_.get(), disabledImage_.get()})
        if (s) s->setOpacity(o);
}

void MenuItemImage::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    for (Sprite* s : {normal_.get(), selectedImage_.get(), disabledImage_.get()})
        if (s) s->setColor(c);
}

void MenuItemImage::draw(Renderer& r, const Affine& world) {
    Sprite* shown = getShownImage();
    // The item's world transform is handed over as the parent's, since the image has no parent
    // link of its own.
    if (shown) shown->visit(r, world);
}

// --- Menu ---

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu& menu) { return menu.initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    // Node::init, not Layer::init: a harness-forced layer failure is meant for screens.
    if (!Node::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(Vec2(win.width / 2, win.height / 2));
    enabled_ = true;
    state_ = State::Waiting;
    selectedItem_.reset();
    int z = 0;
    for (MenuItem* item : items) {
        // Nulls are skipped and use up no z: {a, null, b} gives a z 0 and b z 1. The variadic
        // create differs, as collect stops at the first null.
        if (item) addChild(item, z++);
    }
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemForLocation(const Vec2& gl) const {
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space undoes its scale and rotation, so the plain content size
        // serves as the hit box. A 100 by 40 item at scale 2 takes touches over 200 by 80 in its
        // parent.
        Vec2 local = item->convertToNodeSpace(gl);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    return touch ? itemForLocation(touch->getLocation()) : nullptr;
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargeted(this, this, TouchDispatcher::kMenuPriority, true);
}

void Menu::onExit() {
    // Without this, a menu removed in mid-gesture would keep state_ at Tracking, and onTouchBegan
    // would refuse touches after it is shown again.
    resetTracking();
    Layer::onExit();
}

void Menu::resetTracking() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    state_ = State::Waiting;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is being tracked, so selectedItem_ belongs to one
    // touch at a time.
    if (state_ != State::Waiting || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    item->selected();
    state_ = State::Tracking;
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    VE_ASSERT_LOG(state_ == State::Tracking, "[Menu onTouchMoved] -- invalid state");
    MenuItem* item = itemForTouch(touch);
    // Movement within the same item returns here, so its selected hook is not run again. Off the
    // items, item is null: the highlight goes but tracking stays on, and sliding back selects
    // again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    VE_ASSERT_LOG(state_ == State::Tracking, "[Menu onTouchEnded] -- invalid state");
    // The handler may remove the item or the menu, or replace the scene.
    RefPtr<Menu> keep(this);
    // The ended event may be the first to say where the finger went.
    RefPtr<MenuItem> item = itemForTouch(touch);
    // The highlight is dropped before the handler runs, so a handler that takes the menu off the
    // scene finds no selection left in resetTracking.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    if (item) {
        // This may be the item just unselected above, so overrides of unselected must bear a
        // repeated call.
        item->unselected();
        item->activate();
    }
    // Set after the handler returns, so a touch beginning inside it is refused. The keep reference
    // makes this write valid even if the handler released the menu.
    state_ = State::Waiting;
}

void Menu::onTouchCancelled(Touch*, Event*) {
    VE_ASSERT_LOG(state_ == State::Tracking, "[Menu onTouchCancelled] -- invalid state");
    resetTracking();
}

}  // namespace ve
