#pragma once
// Process-wide game state shared by every screen, the design-space factors and
// the language numbers. Everything here is frame-loop only, except the three
// view-scale values, which the host's callback writes from its own thread.
#include <atomic>

#include "engine/Geometry.h"

namespace ve {
class Layer;
}

// ---- view scale ----
// Set once by the launch handler from the device screen.
extern std::atomic<float> ScaleingRatio;
// The host's view-scale percentage plus one.
extern std::atomic<float> ScalePixels;
// Raised after ScalePixels is stored; screens take it with takeViewScaleReport().
extern std::atomic<bool> IsScaleWithAnimation;

// Host side of a report: the value first, then the flag (release).
void reportViewScale(float pixels);
// Screen side: takes the flag (acquire); when true, ScalePixels holds the value that came with it.
bool takeViewScaleReport();

// ---- choices and flags ----
extern int music;                     // 1 sound on, 0 off
extern int LanguageID;                // language number of the title words, 13 English
extern int Which_Character;           // 0 US, 1 Western, 2 Dubai, 3 Japanese, 4 Indian, 5 Egypt
extern int var_which_char_hairsalon;  // 1 Indian, 2 Egypt, 3 Dubai, 4 Japanese, 5 Western, 6 US
extern int Which_Phase;               // 1 spa, 2 makeup, 3 hair salon
extern bool isSpaView;
extern bool isSharing;
extern bool isMainScreen;
extern bool isMultiLanguagePopupOpen;
// The language popup opened on the title screen (not owned; the title screen clears it).
extern ve::Layer* language_mainscreen;
extern int Which_Page;  // 1..7, paged scroll layer
extern int brush_1;
extern int brush_2;
extern ve::Size s;  // copy of the window size, taken by the paged scroll layer

// ---- look: 0 nothing applied, else the 1-based item number ----
extern int hair_var;
extern int EyeLense_var;
extern int Eyeliner_var;
extern int EyeLash_var;
extern int Eyeshadow_var;
extern int LipStick_var;
extern int blush_var;
extern int EarRing_var;
extern int nackless_var;
extern int bow_var;
extern int bindi_var;
extern int nosering_var;
void resetLookGlobals();

// ---- tall-phone layout values (never set to anything else) ----
extern bool isIphone5;
extern float androidHeight;
extern float iphonescaling;
extern float iplus;
extern int I5_Height;
extern int I5_move_pos;
extern int I5_Height_Panel;

// ---- design space (768 x 1024 portrait) ----
float gamePosX();
float gamePosY();
float gameDesignScale();
#define POSX (::gamePosX())
#define POSY (::gamePosY())
#define designScale (::gameDesignScale())
constexpr float kDesignWidth = 768.f;
constexpr float kDesignHeight = 1024.f;

// ---- language ----
constexpr int kLanguagePickCount = 11;
constexpr int kEnglishLanguageID = 13;
// Pick (language popup button 0..10, stored as "MyMultiLanguageID") -> language number.
extern const int LanguagePickTable[kLanguagePickCount];
// Any pick outside 0..10 is English.
int languageIdForPick(int pick);

// Every global back to its initial value (tests; a fresh launch in one process).
void resetGameGlobals();
