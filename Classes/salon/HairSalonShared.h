// What the hair salon's files share: short helpers and its fixed tables.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "shell/GameGlobals.h"
#include "shell/GoogleAnalytics.h"
#include "salon/HairSalonTables.h"
#include "shell/LevelScreen.h"
#include "shell/ScreenKit.h"
#include "shell/SettingPanel.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "salon/HairSalon.h"

namespace salon_shared {

using shell::audio;
using shell::D;
using shell::truncInt;

// Parking points are raw: far off screen whatever the window.
inline const ve::Vec2 kHintParking(4545654, 564654);
// The tools bring these sprites on screen just by moving them to the finger, and parkToolEffects
// takes them off by moving them back here, so neither side has to switch visibility.
inline const ve::Vec2 kHandParking(645564, 564564);
inline const ve::Vec2 kTowelParking(64445564, 5645464);
inline const ve::Vec2 kShowerHeadParking(4545, 564564);
// Only the y carries the water off screen; 545 alone can lie within the width of a window.
inline const ve::Vec2 kShowerWaterParking(545, 5645464);
inline const ve::Vec2 kDryerParking(4545, 564564);
inline const ve::Vec2 kMagicParking(4545, 564564);
// dragEnd puts the tip's scale back to designScale before sending it here, because Shower_Method
// leaves it doubled.
inline const ve::Vec2 kToolTipParking(454564, 5454);

// Indexed by the tool numbers used in kPageTools, 1 to 12, with slot 0 as a filler; kToolHome
// follows the same index.
inline const char* const kToolImages[13] = {
    nullptr,
    "Panel_ShampooBottle.png",
    "Panel_hairsalon_Towel.png",
    "Panel_hairsalon_Shower.png",
    "Panel_Hairoil.png",
    "Panel_Comb.png",
    "Panel_Dryer.png",
    "Panel_Scissor.png",
    "Panel_Trimmer.png",
    "Panel_Straightner.png",
    "Panel_Curlytool.png",
    "Panel_SoftCurly.png",
    "ToolRazor.png",
};
// Tools on different pages may share a spot: 11 (page 4) and 12 (page 3) both have (627, 110).
// Moving a tool to another page can therefore put two on one place.
inline const ve::Vec2 kToolHome[13] = {
    {0, 0},     {113, 130}, {397, 80},  {683, 100}, {113, 130}, {370, 105}, {645, 105},
    {150, 110}, {400, 110}, {175, 120}, {417, 110}, {627, 110}, {627, 110},
};
// The columns are 115 apart, from 93 to 668; six of them serve twelve bottle colours, so each is
// used more than once.
inline const float kBottleHomeX[6] = {93, 208, 323, 438, 553, 668};
inline constexpr float kBottleHomeY = 145;
// Entry 0 is a filler; the twelve bottle colours start at index 1.
inline const ve::Color3B kBottleColours[13] = {
    {0, 0, 0},      {26, 159, 202}, {6, 68, 185},  {65, 0, 112},    {76, 231, 41},  {255, 240, 205}, {255, 0, 0},
    {251, 81, 0},   {10, 10, 10},   {219, 0, 168}, {204, 253, 76},  {60, 14, 8},    {250, 222, 130},
};
// Tools of pages 1 to 4, first one selected on arrival.
inline const int kPageTools[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 12}, {9, 10, 11}};

inline const ve::Color3B kHairColour(236, 188, 147);
// Indexed by the style number that styleMove records for a strand, so 2 gives the curl image; slot
// 0 has none.
inline const char* const kStyleImages[4] = {nullptr, "Straight_Hair_1.png", "Curl_Hair_1.png", "Soft_Curl_Hair_1.png"};
// Runs parallel to kStyleImages, so a new style needs an entry in both.
inline const char* const kStyleSecondFrames[4] = {nullptr, "Straight_Hair_2.png", "Curl_Hair_2.png", "Soft_Curl_Hair_2.png"};

// The eight parts of the girl in drawing order; the body stands at (384, 512) for all.
enum Part { kEyeWhites, kLensA, kLensB, kBody, kEyebrows, kLips, kEyelashes, kEyelids, kPartCount };
// Must keep the order of Part. Both lenses use the same image and differ only in their entries in
// kPartPositions.
inline const char* const kPartPatterns[kPartCount] = {
    "%dCharacter_EyeWhitePart.png", "%dCharacter_EyeLance.png", "%dCharacter_EyeLance.png",
    "%dCharacter_Body.png",         "%dEyebrow_Normal.png",      "%dLips_Normal.png",
    "%dCharacter_eyelash.png",      "%dCharacter_EyeAnimation2.png",
};
// Per girl 1..6: eye whites, lens A, lens B, (body), eyebrows, lips, eyelashes, eyelids.
inline const ve::Vec2 kPartPositions[6][kPartCount] = {
    {{382.11f, 563.87f}, {281.29f, 563.01f}, {474.93f, 565.82f}, {384, 512}, {377.03f, 622.87f}, {382, 398.1f},
     {379.08f, 581.81f}, {382.11f, 573.81f}},
    {{390, 497.09f}, {302.25f, 497.95f}, {475.91f, 499.03f}, {384, 512}, {387.08f, 540.96f}, {395.08f, 344.29f},
     {388.05f, 508.97f}, {389.02f, 515.03f}},
    {{372.06f, 499.03f}, {284.2f, 508.11f}, {458.94f, 508.97f}, {384, 512}, {373.03f, 543.99f}, {373.03f, 351.2f},
     {373.03f, 508.11f}, {374.11f, 507.03f}},
    {{382.11f, 504}, {287.23f, 499.03f}, {477.85f, 497.95f}, {384, 512}, {384.05f, 529.94f}, {385.03f, 349.26f},
     {384.05f, 505.95f}, {386, 502.06f}},
    {{386, 512}, {301.17f, 512}, {468.88f, 510.92f}, {384, 512}, {383.08f, 545.93f}, {384.05f, 360.28f},
     {382.11f, 523.02f}, {386, 521.08f}},
    {{387.08f, 537.93f}, {306.14f, 537.93f}, {468.88f, 537.93f}, {384, 512}, {385.03f, 579.86f}, {388.05f, 395.29f},
     {386, 550.04f}, {381.03f, 547.88f}},
};

// The pattern is used as the format string, so it must hold exactly one %d: for girl 3 the body
// pattern gives "3Character_Body.png". A name longer than 95 characters would be cut off.
inline std::string girlImage(const char* pattern) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, var_which_char_hairsalon);
    return name;
}

// arc4random() / 4294967295 with the number first made a float.
inline double randomFraction() { return double(float(ve::Random::arc4random())) / 4294967295.0; }
// arc4random() * 2^-32 in single precision.
inline float randomUnit() { return float(ve::Random::arc4random()) * (1.0f / 4294967296.0f); }
// Gives 0.3 to 0.6 seconds with a new draw on each call; a fraction of 0.5 gives 0.45.
inline double pulseDuration() { return 0.3 + 0.3 * randomFraction(); }

// The trimmer shrinks a front strand to 0.04 * designScale, just under this limit of 0.05. Only
// the x scale counts, so a strand shortened by the scissors, which change y alone, is still no
// stub.
inline bool notStub(const ve::Node* strand) { return double(strand->getScaleX()) > 0.05 * double(designScale); }

}  // namespace salon_shared
