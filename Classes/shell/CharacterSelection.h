#pragma once
// The girl selection: six girls slide in; a tap picks one and opens the level
// selection a second later.
#include "shell/SelectionScreen.h"

class CharacterSelection : public SelectionScreen {
public:
    static constexpr int kGirlCount = 6;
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

    ve::Sprite* girlSprites[kGirlCount] = {};
    ve::Vec2 girlHome[kGirlCount] = {};
    ve::Rect girlRects[kGirlCount] = {};

private:
    void pressGirl(int index);
};
