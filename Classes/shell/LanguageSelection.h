#pragma once
// The language popup: eleven language buttons and a close button over the
// screen that opened it. A pick stores the choice and rebuilds the title screen.
#include "engine/Layer.h"
#include "engine/Menu.h"

class LanguageSelection : public ve::Layer {
public:
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;
    static constexpr int kMaxLanguages = 55;
    static constexpr int kLanguageCount = 11;
    // Where a closed popup is parked; it stays a child of the screen below.
    static constexpr float kParkX = 564654592.f;
    static constexpr float kParkY = 56456456.f;

    static LanguageSelection* create();
    // The girl and level selections' popup: flag raised, added at z 500 with the tag.
    static LanguageSelection* openOn(ve::Node* screen, int tag);
    // Their back key while the flag is set: More shown, flag cleared and every
    // popup with the tag removed, parked ones included. False when the flag was clear.
    static bool closeOn(ve::Node* screen, int tag);
    bool init() override;
    ~LanguageSelection() override = default;
    const char* typeName() const override { return "LanguageSelection"; }

    void Button_TouchMethod(ve::Ref* item);
    void EnableAllButtons(float dt = 0);

    void onTouchesBegan(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesMoved(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesEnded(const ve::TouchSet& touches, ve::Event* event) override;

    ve::Vec2 touchPoint;
    // The design factors at build time.
    float buildPosX = 0;
    float buildPosY = 0;
    ve::MenuItemImage* backgroundItem = nullptr;
    ve::Menu* backgroundMenu = nullptr;
    ve::MenuItemImage* closeItem = nullptr;
    ve::Menu* closeMenu = nullptr;
    ve::MenuItemImage* languageItems[kMaxLanguages] = {};
    ve::Menu* languageMenus[kMaxLanguages] = {};

private:
    void park();
    void storeTouch(const ve::TouchSet& touches);
};
