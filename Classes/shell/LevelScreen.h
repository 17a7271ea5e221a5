#pragma once
// The level selection: spa, makeup and hair-salon buttons drawn for the chosen
// girl; a press opens that play screen half a second later.
#include "shell/SelectionScreen.h"

class LevelScreen : public SelectionScreen {
public:
    enum PendingAction { kNone = 0, kOpenPlayScreen = 1, kBackToGirls = 3, kOpenLanguage = 5 };

    static ve::Scene* scene();
    static LevelScreen* create();
    bool init() override;
    ~LevelScreen() override = default;
    const char* typeName() const override { return "LevelScreen"; }

    void GoPlayArea(float dt = 0);
    // The one road to the play screens: by Which_Phase and Which_Character.
    void openPlayScreen();
    // The wobble; the second float is accepted and not used.
    void ShakingJelly_Square(ve::Node* sprite, float stepDuration, float unused = 0);
    void callFullScreenAd(float dt = 0);

    void onTouchesBegan(const ve::TouchSet& touches, ve::Event* event) override;
    void onBackKey() override;

    ve::Sprite* spaButton = nullptr;
    ve::Sprite* makeupButton = nullptr;
    ve::Sprite* hairSalonButton = nullptr;

private:
    ve::Sprite* addActivityButton(const char* pattern, ve::Vec2 start, ve::Vec2 end);
    void pressActivity(ve::Sprite* button, int phase);
};
