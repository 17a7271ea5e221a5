/*
 * Runs a gear button that fans three items out below itself and gathers them back into one stack.
 * Taps arrive in a single callback that picks the action by the item's tag, and panelOpen decides
 * whether the gear opens or closes. Items are disabled whenever they are stacked or still fanning
 * out, and a timer enables them once the fan has finished. Opening and closing both stop running
 * actions first, so either can interrupt the other halfway.
 */
#include "shell/SettingPanel.h"

#include "shell/GameGlobals.h"
#include "shell/LevelScreen.h"
#include "shell/ScreenKit.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {
const char* const kClick = "Other buttonNW1.mp3";
const char* const kSoundOn = "Setting_sound.png";
const char* const kSoundOff = "Setting_sound-off.png";
constexpr float kFanTime = 1.0f;
constexpr float kShareDebounce = 2.0f;
using shell::audio;
}  // namespace

SettingPanel* SettingPanel::create() { return ve::createAuto<SettingPanel>(); }

ve::Vec2 SettingPanel::stackPosition() { return ve::Vec2(199 * POSX, 711 * POSY); }

bool SettingPanel::init() {
    if (!ve::Layer::init()) return false;
    struct ItemDef {
        ve::MenuItemImage** item;
        const char* image;
        int tag;
    };
    const ItemDef defs[] = {
        {&gearItem, "Setting_setting.png", kGearTag},
        {&menuItem, "Setting_menu.png", kMenuTag},
        {&soundItem, kSoundOn, kSoundTag},
        {&shareItem, "Setting_share.png", kShareTag},
    };
    // The table holds the address of each member pointer, so one loop both configures the items
    // and fills the fields. One failed image makes init fail, which is why later code uses the
    // items without null checks.
    for (const ItemDef& sp : defs) {
        ve::MenuItemImage* item =
            ve::MenuItemImage::create(sp.image, sp.image, this, &SettingPanel::ActionOnSettingPanel);
        if (!item) return false;
        item->setScale(designScale);
        item->setTag(sp.tag);
        item->setPosition(stackPosition());
        *sp.item = item;
    }
    // The gear goes last so that it draws on top of the closed stack.
    panelMenu = ve::Menu::create(menuItem, soundItem, shareItem, gearItem, nullptr);
    if (!panelMenu) return false;
    panelMenu->setPosition(-140, 250);
    addChild(panelMenu);

    // The music setting outlives this panel, so a new panel has to pick up the current state. If
    // the off image cannot be loaded, the on image stays.
    if (music != 1) {
        if (ve::Sprite* off = ve::Sprite::create(kSoundOff)) soundItem->setNormalImage(off);
    }
    // Closed items share the gear's position, so they must not accept taps until the fan has
    // opened.
    DisabledPanel();
    panelOpen = 0;
    return true;
}

void SettingPanel::ShowSettingPanel() { panelMenu->setVisible(true); }

// Changes visibility alone: panelOpen, the item positions and pending timers stay as they are.
void SettingPanel::HideSettingPanel() { panelMenu->setVisible(false); }

void SettingPanel::EnabledPanel(float) {
    menuItem->setEnabled(true);
    soundItem->setEnabled(true);
    shareItem->setEnabled(true);
}

void SettingPanel::DisabledPanel() {
    menuItem->setEnabled(false);
    soundItem->setEnabled(false);
    shareItem->setEnabled(false);
}

void SettingPanel::EnabledSharing(float) { shareItem->setEnabled(true); }

void SettingPanel::fanOut(bool eased) {
    panelOpen = 1;
    DisabledPanel();
    // Dropping a pending timer first gives the items a full kFanTime from now; otherwise one left
    // from an earlier opening could enable them in mid-flight.
    unschedule(&SettingPanel::EnabledPanel);
    scheduleOnce(&SettingPanel::EnabledPanel, kFanTime);
    float gearY = gearItem->getPositionY();
    int i = 0;
    for (ve::MenuItemImage* item : {menuItem, soundItem, shareItem}) {
        ++i;
        item->stopAllActions();
        // A stopped pulse may leave the item enlarged, which would also enlarge the bounding box
        // measured below.
        item->setScale(designScale);
        // Each item's own height sets its spacing.
        float h = item->getBoundingBox().size.height;
        // With the gear at y 711 and items 100 high, the targets are 611, 511 and 411.
        ve::MoveTo* move = ve::MoveTo::create(kFanTime, ve::Vec2(199 * POSX, gearY - i * h));
        if (eased)
            item->runAction(ve::EaseBackOut::create(move));
        else
            item->runAction(move);
    }
}

void SettingPanel::closeFan() {
    // Either timer firing after this point would enable items inside the closed stack.
    unschedule(&SettingPanel::EnabledPanel);
    unschedule(&SettingPanel::EnabledSharing);
    audio()->playEffect(kClick);
    panelOpen = 0;
    for (ve::MenuItemImage* item : {menuItem, soundItem, shareItem}) {
        item->stopAllActions();
        item->setScale(designScale);
        item->setEnabled(false);
        item->runAction(ve::MoveTo::create(kFanTime, stackPosition()));
    }
}

void SettingPanel::OpenSettingPanel() {
    audio()->playEffect(kClick);
    // fanOut stops all item actions, so the pulse has to be added after it. Unlike the gear, this
    // entry opens without easing and does not look at panelOpen.
    fanOut(false);
    menuItem->runAction(ve::RepeatForever::create(ve::Sequence::create(
        ve::ScaleTo::create(0.2, designScale * 1.1f), ve::ScaleTo::create(0.2, designScale))));
}

void SettingPanel::switchSound() {
    // Any value other than 1 counts as off, matching the test in init. The setting changes even
    // when the new icon cannot be loaded.
    if (music == 1) {
        // Silencing is itself silent, and the effects keep their volume.
        music = 0;
        audio()->setBackgroundMusicVolume(0);
        if (ve::Sprite* off = ve::Sprite::create(kSoundOff)) soundItem->setNormalImage(off);
    } else {
        audio()->playEffect(kClick);
        music = 1;
        audio()->setBackgroundMusicVolume(1);
        audio()->setEffectsVolume(1);
        if (ve::Sprite* on = ve::Sprite::create(kSoundOn)) soundItem->setNormalImage(on);
    }
}

void SettingPanel::share() {
    audio()->playEffect(kClick);
    // The screen's capture poll draws, saves and asks the host to share.
    isSharing = true;
    // In this case the button stays enabled; otherwise it is locked for kShareDebounce seconds so
    // that repeated taps do not ask again.
    if (isSpaView) return;
    shareItem->setEnabled(false);
    scheduleOnce(&SettingPanel::EnabledSharing, kShareDebounce);
}

void SettingPanel::backToLevels() {
    // Stopping effects after the click would cut off the click as well.
    audio()->stopAllEffects();
    audio()->playEffect(kClick);
    ve::Scene* levels = LevelScreen::scene();
    // Without a new scene the current one simply keeps running.
    if (!levels) {
        VE_LOG("SettingPanel: level selection could not be built");
        return;
    }
    ve::Director::getInstance()->replaceScene(levels);
}

void SettingPanel::ActionOnSettingPanel(ve::Ref* sender) {
    auto* item = dynamic_cast<ve::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kGearTag:
            // panelOpen flips as soon as a movement starts, so a second tap during the fan sends
            // the items back from wherever they are.
            if (panelOpen == 0) {
                audio()->playEffect(kClick);
                fanOut(true);
            } else {
                closeFan();
            }
            break;
        case kMenuTag:
            backToLevels();
            break;
        case kSoundTag:
            switchSound();
            break;
        case kShareTag:
            share();
            break;
        default:
            break;
    }
}
