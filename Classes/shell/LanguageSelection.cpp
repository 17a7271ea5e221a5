/*
 * Builds a popup of one-button menus that report to a single handler, which tells them apart by
 * tag. The close button moves the layer far away and leaves it attached, while a pick saves the
 * choice, sets LanguageID and replaces the scene with a new title screen. The global
 * isMultiLanguagePopupOpen is shared with the screens below, which ignore taps while it is set. It
 * drops two seconds after the close button, or at once on a pick or through closeOn.
 */
#include "shell/LanguageSelection.h"

#include <cstdio>

#include "shell/GameGlobals.h"
#include "shell/GameLayer.h"
#include "shell/Main_Screen.h"
#include "shell/demoClass.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {
// Menu positions of the language buttons, row by row.
constexpr ve::Vec2 kLanguagePositions[LanguageSelection::kLanguageCount] = {
    {180, 740}, {380, 740}, {580, 740},
    {180, 570}, {380, 570}, {580, 570},
    {180, 400}, {380, 400}, {580, 400},
    {180, 240}, {380, 240},
};
}  // namespace

LanguageSelection* LanguageSelection::create() { return ve::createAuto<LanguageSelection>(); }

LanguageSelection* LanguageSelection::openOn(ve::Node* screen, int tag)
{
    isMultiLanguagePopupOpen = true;
    LanguageSelection* popup = create();
    if (popup) screen->addChild(popup, 500, tag);
    return popup;
}

bool LanguageSelection::closeOn(ve::Node* screen, int tag)
{
    // The flag outlives the close button by two seconds, so a back key in that time still lands
    // here and removes the parked popup. Once it is clear, the false result tells the caller that
    // nothing was closed.
    if (!isMultiLanguagePopupOpen) return false;
    demoClass::NuboPromotion_ShowMoreButton();
    isMultiLanguagePopupOpen = false;
    // A closed popup keeps the tag; removing only the first would leave the open one.
    while (screen->getChildByTag(tag)) screen->removeChildByTag(tag, true);
    return true;
}

bool LanguageSelection::init()
{
    if (!ve::Layer::init()) return false;

    isMultiLanguagePopupOpen = true;
    demoClass::NuboPromotion_HideMoreButton();
    demoClass::NuboPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);

    buildPosX = POSX;
    buildPosY = POSY;

    backgroundItem = ve::MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png", this,
                                               &LanguageSelection::Button_TouchMethod);
    if (backgroundItem) {
        backgroundItem->setTag(kBackgroundTag);
        backgroundItem->setOpacity(100);
        backgroundItem->setScale(designScale);
        if (ve::Sprite* box = ve::Sprite::create("PopUp_Box.png")) {
            // The box is a child of the background item, so its place is in the item's own units,
            // without POSX and POSY, and it scales with its parent.
            const ve::Size& sz = backgroundItem->getContentSize();
            box->setPosition(sz.width / 2, sz.height / 2);
            backgroundItem->addChild(box);
        }
        backgroundMenu = ve::Menu::create(backgroundItem, nullptr);
        backgroundMenu->setPosition(384 * POSX, 512 * POSY);
        addChild(backgroundMenu, 0);
    }

    closeItem = ve::MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", this,
                                          &LanguageSelection::Button_TouchMethod);
    if (closeItem) {
        closeItem->setTag(kCloseTag);
        closeItem->setScale(designScale);
        closeMenu = ve::Menu::create(closeItem, nullptr);
        closeMenu->setPosition(675 * POSX, 850 * POSY);
        addChild(closeMenu, 0);
    }

    for (int i = 0; i < kLanguageCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Language_%d.png", i);
        languageItems[i] = ve::MenuItemImage::create(name, name, this, &LanguageSelection::Button_TouchMethod);
        // A missing image leaves both the item and its menu null, which is why the placing loop
        // tests the menu. The tag set below is the index the handler later reads as the pick.
        if (!languageItems[i]) continue;
        languageItems[i]->setTag(i);
        languageItems[i]->setScale(0.6f * designScale);
        languageMenus[i] = ve::Menu::create(languageItems[i], nullptr);
        addChild(languageMenus[i], 0);
    }
    for (int i = 0; i < kLanguageCount; ++i) {
        if (languageMenus[i])
            languageMenus[i]->setPosition(kLanguagePositions[i].x * POSX, kLanguagePositions[i].y * POSY);
    }

    // Lowers the whole layer by 100 design units, so the close button placed at 850 shows at 750.
    setPositionY(-100 * POSY);
    return true;
}

// The layer is moved and not removed, so the EnableAllButtons timer set just before can still fire
// on it and clear the flag.
void LanguageSelection::park() { setPosition(kParkX, kParkY); }

void LanguageSelection::Button_TouchMethod(ve::Ref* sender)
{
    auto* item = static_cast<ve::Node*>(sender);
    // A null sender gives -1, which is neither the close tag nor a language index, so the handler
    // does nothing.
    int tag = item ? item->getTag() : -1;
    auto* audio = ve::AudioEngine::getInstance();

    if (tag == kCloseTag) {
        audio->playEffect("Other buttonNW1.mp3");
        demoClass::NuboPromotion_ShowMoreButton();
        // The home-screen popup comes back here only over the title screen, which raises
        // isMainScreen while it is up.
        if (isMainScreen) demoClass::NuboPromotion_ShowHomeScreenPopup(true);
        scheduleOnce(&LanguageSelection::EnableAllButtons, 2.0f);
        park();
        return;
    }
    if (tag < 0 || tag >= kLanguageCount) return;  // the background, or anything else

    const int pick = tag;
    audio->playEffect("Other buttonNW1.mp3");
    LanguageID = pick;
    auto* store = ve::KeyValueStore::getInstance();
    store->setBool("IsLocalAppLanguage", true);
    store->flush();
    // What is stored is the button index, 0 to 10, and not the mapped id that LanguageID ends up
    // with; the two must not be mixed.
    store->setInt("MyMultiLanguageID", pick);
    store->flush();
    demoClass::NuboPromotion_ShowMoreButton();
    demoClass::NuboPromotion_ShowHomeScreenPopup(true);
    scheduleOnce(&LanguageSelection::EnableAllButtons, 2.0f);
    park();
    demoClass::My_LanguageCodeIs(pick);
    // Must be done before the title screen is built, because its init chooses the title word
    // images by this id: 10 loads the German ones.
    LanguageID = languageIdForPick(pick);
    // Cleared here without waiting for the timer, since the new title screen ignores taps while
    // the flag is set.
    isMultiLanguagePopupOpen = false;
    VE_LOG("value of languag id in language class is %d", LanguageID);
    replaceWithScene(Main_Screen::scene(), "Main_Screen");
}

void LanguageSelection::EnableAllButtons(float) { isMultiLanguagePopupOpen = false; }

void LanguageSelection::storeTouch(const ve::TouchSet& touches)
{
    // An empty set keeps the last point; otherwise the first touch alone counts.
    if (touches.empty()) return;
    touchPoint = ve::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
}

void LanguageSelection::onTouchesBegan(const ve::TouchSet& touches, ve::Event*) { storeTouch(touches); }
void LanguageSelection::onTouchesMoved(const ve::TouchSet& touches, ve::Event*) { storeTouch(touches); }
void LanguageSelection::onTouchesEnded(const ve::TouchSet& touches, ve::Event*) { storeTouch(touches); }
