#pragma once
// The girl selection: six girls slide in; a tap picks one and opens the level
// selection a second later.
#include "shell/GameLayer.h"
#include "engine/Sprite.h"

class CharacterSelection : public GameLayer {
public:
    static constexpr int kGirlCount = 6;
    static constexpr int kPopupTag = 2373;
    enum PendingAction { kNone = 0, kOpenLevels = 1, kOpenLanguage = 2, kBackToTitle = 3 };

    static ve::Scene* scene();
    static CharacterSelection* create();
    bool init() override;
    ~CharacterSelection() override = default;
    const char* typeName() const override { return "CharacterSelection"; }

    void GoLevelSelection(float dt = 0);
    // The wobble; the second float is accepted and not used.
    void ShakingJelly_Square(ve::Node* sprite, float stepDuration, float unused = 0);

    void onTouchesBegan(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesMoved(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesEnded(const ve::TouchSet& touches, ve::Event* event) override;
    void onBackKey() override;

    struct Girl {
        const char* image;
        ve::Vec2 start;
        ve::Vec2 home;
        ve::Rect region;  // touch region, origin bottom left
        int hairSalonNumber;
    };
    // Indexed by Which_Character.
    static const Girl kGirls[kGirlCount];

    ve::Sprite* background = nullptr;
    ve::Sprite* background2 = nullptr;
    ve::Vec2 touchPoint;
    ve::Sprite* girlSprites[kGirlCount] = {};
    ve::Vec2 girlHome[kGirlCount] = {};
    ve::Rect girlRects[kGirlCount] = {};
    bool buttonBusy = false;
    int pendingAction = kNone;
    ve::Sprite* previousButton = nullptr;
    ve::Sprite* languageButton = nullptr;

    // The frame the girl and level selections share.
    static ve::Vec2 design(ve::Vec2 designPoint);
    // "Level_bg.png" centred, or "Level_bg-1.png" hanging from (384, 268).
    static ve::Sprite* addBackground(ve::Layer* screen, const char* file, bool topAnchored, int z);
    // Slides in from (-120, 964) to (homeX, 964) and pulses every 3.8 s.
    static ve::Sprite* addCornerButton(ve::Layer* screen, const char* file, float homeX);

private:
    void storeTouch(const ve::TouchSet& touches);
    void pressGirl(int index);
};
