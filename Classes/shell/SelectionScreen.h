#pragma once
// The frame the girl and level selections share: the two backgrounds, the
// previous and language corner buttons, the touch point, the wobble of a
// pressed button and the fit.
#include "shell/GameLayer.h"
#include "engine/Sprite.h"

class SelectionScreen : public GameLayer {
public:
    // The language popup, opened by the language button.
    static constexpr int kPopupTag = 2373;

    ve::Sprite* background = nullptr;
    ve::Sprite* background2 = nullptr;
    ve::Vec2 touchPoint;
    bool buttonBusy = false;
    int pendingAction = 0;  // the screen's own PendingAction
    ve::Sprite* previousButton = nullptr;
    ve::Sprite* languageButton = nullptr;

    static ve::Vec2 design(ve::Vec2 designPoint);
    // "Level_bg.png" centred, or "Level_bg-1.png" hanging from (384, 268).
    static ve::Sprite* addBackground(ve::Layer* screen, const char* file, bool topAnchored, int z);
    // Slides in from (-120, 964) to (homeX, 964) and pulses every 3.8 s.
    static ve::Sprite* addCornerButton(ve::Layer* screen, const char* file, float homeX);

    // Both only keep the touch point.
    void onTouchesMoved(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesEnded(const ve::TouchSet& touches, ve::Event* event) override;

protected:
    SelectionScreen() = default;
    ~SelectionScreen() override = default;

    // "Level_bg.png" at z 0 and "Level_bg-1.png" at z topZ.
    void addBackgrounds(int topZ);
    // The previous and language buttons, then the fit with both backgrounds stretched.
    void finishFrame();
    void storeTouch(const ve::TouchSet& touches);
    // The language button's delayed action: touches back on and the popup over this screen.
    void openLanguagePopup();
    // The back key: closes the language popup when it is open, else silences the
    // effects and goes back to the screen before.
    void backKeyTo(ve::Scene* (*previousScene)(), const char* previousName);
    // Five scale steps of d s each, times the design factors: (big, big), (base, big),
    // (big, base), (base, big), (base, 1).
    static void wobble(ve::Node* sprite, float d, float base, float big);
};
