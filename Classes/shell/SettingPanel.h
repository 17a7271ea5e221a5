#pragma once
// The in-play overlay: a gear in the top-left corner that fans out the menu
// (back to level selection), sound and share buttons below it.
#include "engine/Layer.h"
#include "engine/Menu.h"

class SettingPanel : public ve::Layer {
public:
    static constexpr int kGearTag = 1000;
    static constexpr int kMenuTag = 1001;
    static constexpr int kSoundTag = 1002;
    static constexpr int kShareTag = 1003;

    static SettingPanel* create();
    bool init() override;
    const char* typeName() const override { return "SettingPanel"; }

    void ShowSettingPanel();
    void HideSettingPanel();
    // Fans out whatever the state and makes the menu item pulse.
    void OpenSettingPanel();
    void EnabledPanel(float dt = 0);
    void DisabledPanel();
    void EnabledSharing(float dt = 0);
    void ActionOnSettingPanel(ve::Ref* sender);

    int isPanelOpen() const { return panelOpen; }
    ve::MenuItemImage* getGearItem() const { return gearItem; }
    ve::MenuItemImage* getMenuItem() const { return menuItem; }
    ve::MenuItemImage* getSoundItem() const { return soundItem; }
    ve::MenuItemImage* getShareItem() const { return shareItem; }
    ve::Menu* getPanelMenu() const { return panelMenu; }

protected:
    // Where every item rests while the fan is closed, in the menu's space.
    static ve::Vec2 stackPosition();
    void fanOut(bool eased);
    void closeFan();
    void switchSound();
    void share();
    void backToLevels();

    int panelOpen = 0;
    ve::MenuItemImage* gearItem = nullptr;
    ve::MenuItemImage* menuItem = nullptr;
    ve::MenuItemImage* soundItem = nullptr;
    ve::MenuItemImage* shareItem = nullptr;
    ve::Menu* panelMenu = nullptr;
};
