/*
 * Defines the state the screens share and the small functions that derive values from it. The view
 * scale crosses threads, so it is atomic and passes through reportViewScale and
 * takeViewScaleReport; the rest is plain data for the frame loop. The design factors are worked
 * out from the window size on every call, not cached.
 */
#include "shell/GameGlobals.h"

#include <initializer_list>

#include "engine/Director.h"

std::atomic<float> ScaleingRatio{0.f};
std::atomic<float> ScalePixels{100.f};
std::atomic<bool> IsScaleWithAnimation{false};

void reportViewScale(float pixels) {
    // The relaxed store is enough because the release store of the flag follows it. With the order
    // swapped, a screen could take the flag and still read the old percentage.
    ScalePixels.store(pixels, std::memory_order_relaxed);
    IsScaleWithAnimation.store(true, std::memory_order_release);
}

// Reading and clearing are one step, so a report arriving in between can't be wiped unseen. Two
// reports before one take count as one, and the later value is used.
bool takeViewScaleReport() { return IsScaleWithAnimation.exchange(false, std::memory_order_acquire); }

int music = 1;
int LanguageID = kEnglishLanguageID;
int Which_Character = 0;
int var_which_char_hairsalon = 0;
int Which_Phase = 0;
bool isSpaView = false;
bool isSharing = false;
bool isMainScreen = false;
bool isMultiLanguagePopupOpen = false;
ve::Layer* language_mainscreen = nullptr;
int Which_Page = 1;
int brush_1 = 0;
int brush_2 = 0;
ve::Size s;

int hair_var = 0;
int EyeLense_var = 0;
int Eyeliner_var = 0;
int EyeLash_var = 0;
int Eyeshadow_var = 0;
int LipStick_var = 0;
int blush_var = 0;
int EarRing_var = 0;
int nackless_var = 0;
int bow_var = 0;
int bindi_var = 0;
int nosering_var = 0;

bool isIphone5 = false;
float androidHeight = 0.f;
float iphonescaling = 0.f;
float iplus = 0.f;
int I5_Height = 0;
int I5_move_pos = 0;
int I5_Height_Panel = 0;

void resetLookGlobals() {
    for (int* look : {&hair_var, &EyeLense_var, &Eyeliner_var, &EyeLash_var, &Eyeshadow_var, &LipStick_var, &blush_var,
                      &EarRing_var, &nackless_var, &bow_var, &bindi_var, &nosering_var})
        *look = 0;
}

// The shorter side maps to 768 and the longer to 1024. A 1080 x 1920 window gives 1080 / 768 =
// 1.40625 here, 1.875 from gamePosY and 1.640625 from gameDesignScale. A square window divides
// both sides by 1024.
float gamePosX() {
    ve::Size w = ve::Director::getInstance()->getWinSize();
    return w.width / (w.width < w.height ? kDesignWidth : kDesignHeight);
}

float gamePosY() {
    ve::Size w = ve::Director::getInstance()->getWinSize();
    return w.height / (w.width > w.height ? kDesignWidth : kDesignHeight);
}

float gameDesignScale() { return (gamePosX() + gamePosY()) / 2; }

const int LanguagePickTable[kLanguagePickCount] = {54, 19, 10, 15, 41, 29, 26, 34, 2, 21, 13};

int languageIdForPick(int pick) {
    // Keeps a bad stored pick from reading past the table: 10 is the last valid index, and 11 or
    // -1 gives English.
    if (pick < 0 || pick >= kLanguagePickCount) return kEnglishLanguageID;
    return LanguagePickTable[pick];
}

// Repeats the initial values given at the definitions above, so a changed default or a new global
// has to be entered in both places.
void resetGameGlobals() {
    ScaleingRatio.store(0.f);
    ScalePixels.store(100.f);
    IsScaleWithAnimation.store(false);
    music = 1;
    LanguageID = kEnglishLanguageID;
    Which_Character = 0;
    var_which_char_hairsalon = 0;
    Which_Phase = 0;
    isSpaView = false;
    isSharing = false;
    isMainScreen = false;
    isMultiLanguagePopupOpen = false;
    language_mainscreen = nullptr;
    Which_Page = 1;
    brush_1 = 0;
    brush_2 = 0;
    s = ve::Size();
    resetLookGlobals();
    isIphone5 = false;
    androidHeight = 0.f;
    iphonescaling = 0.f;
    iplus = 0.f;
    I5_Height = 0;
    I5_move_pos = 0;
    I5_Height_Panel = 0;
}
