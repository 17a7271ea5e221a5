// What the spa screen's files share: short helpers and the per-girl tables.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/GameGlobals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/LevelScreen.h"
#include "shell/PagedScrollLayer.h"
#include "shell/ParticleSetup.h"
#include "shell/ScreenKit.h"
#include "shell/SettingPanel.h"
#include "shell/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"
#include "spa/spa_view.h"

namespace spa_shared {

using ve::Vec2;

// Being inline, these constants and the tables below are one object shared by the files that
// include this header, not a copy in each.
inline const char* const kTapSound = "tap button.mp3";
inline const char* const kParticleSound = "particle.mp3";
inline const char* const kEventBurst = "eventPartical1.plist";

using shell::audio;
using shell::D;
using shell::truncInt;

// Pair scale in the design space.
inline void scaleXY(ve::Node* n, float sx, float sy) {
    // A node shown with scale1 therefore has an x scale of POSX, which is why other code tells
    // shown from shrunk by comparing with half of POSX.
    if (n) n->setScale(sx * POSX, sy * POSY);
}
inline void scale1(ve::Node* n) { scaleXY(n, 1, 1); }
// Shrinks the node but leaves its visible flag alone, so scale1 brings it back and setVisible does
// not.
inline void scale0(ve::Node* n) {
    if (n) n->setScale(0);
}

// The pattern must hold one int conversion such as %d. snprintf cuts a result longer than 159
// characters, as the last byte is for the terminator.
inline std::string fmt(const char* pattern, int n) {
    char name[160];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Opacity lowered by a step, never below 0.
inline uint8_t lowered(uint8_t opacity, int by) { return opacity > by ? uint8_t(opacity - by) : uint8_t(0); }

// ---------------------------------------------------------------- per-girl tables (index = girl - 1)

struct GirlLayout {
    // The table below fills these fields by position, and they are all made of Vec2, so swapping
    // two of the same shape moves values to the wrong feature without a compile error.
    Vec2 hairTowel, eyeBack, irisLeft, irisRight, eyeLiner, eyesOpen, eyesClosed;
    // Three points per brow, counted from 0, while tweezerMove numbers the hairs from 1 to 3.
    Vec2 hairLeft[3], hairRight[3];
    Vec2 faceDirt, faceDots, cucumberDirtLeft, cucumberDirtRight, darkLeft, darkRight;
    Vec2 pimple[7];
    // Markers 7..12: dark circles, brows, eyes.
    Vec2 featureMarker[6];
    // The mask brushes set their first layer to these points on each pick-up, because putDown may
    // have parked it.
    Vec2 dirtyMask, faceMask;
};

// Read as kGirls[spaCharacter - 1], so the character number must be 1 to 6. Feature markers begin
// at marker 7: girl 1's marker 9, on the left brow, is entry 2 of her six, {256, 658}, and marker
// 11, on the left eye, is entry 4, {267, 585}.
inline const GirlLayout kGirls[6] = {
    // 1 Indian
    {{385, 788}, {382, 584}, {267, 585}, {490, 585}, {0, 0}, {379, 588}, {379, 600},
     {{325, 635}, {285, 655}, {238, 665}}, {{435, 635}, {475, 658}, {522, 668}},
     {382, 534}, {382, 534}, {273, 602}, {483, 600}, {271, 558}, {486, 557},
     {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {453, 347}},
     {{266, 545}, {490, 545}, {256, 658}, {490, 658}, {267, 585}, {490, 585}},
     {382, 534}, {375, 534}},
    // 2 Egyptian
    {{365, 826}, {360, 601}, {262, 600}, {455, 600}, {360, 604}, {380, 656}, {378, 650},
     {{313, 648}, {276, 668}, {224, 680}}, {{403, 656}, {439, 668}, {485, 681}},
     {380, 610}, {366, 562}, {261, 597}, {459, 598}, {258, 564}, {463, 565},
     {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {370, 380}},
     {{266, 610}, {490, 610}, {256, 720}, {490, 720}, {267, 665}, {490, 665}},
     {384, 619}, {384, 619}},
    // 3 Dubai
    {{381, 852}, {378, 624}, {276, 634}, {475, 634}, {377, 633}, {376, 658}, {376, 655},
     {{324, 673}, {294, 689}, {249, 703}}, {{424, 674}, {453, 688}, {499, 703}},
     {378, 599}, {381, 589}, {283, 630}, {475, 635}, {278, 593}, {478, 593},
     {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {400, 400}},
     {{278, 612}, {489, 612}, {256, 712}, {490, 712}, {278, 649}, {490, 645}},
     {378, 601}, {378, 601}},
    // 4 Japanese
    {{378, 751}, {378, 529}, {259, 525}, {481, 525}, {376, 528}, {375, 626}, {375, 621},
     {{312, 572}, {278, 584}, {230, 598}}, {{429, 574}, {463, 585}, {512, 595}},
     {378, 585}, {382, 474}, {261, 531}, {488, 529}, {262, 491}, {483, 490},
     {{317, 667}, {427, 660}, {370, 530}, {317, 627}, {262, 440}, {451, 450}, {453, 347}},
     {{261.24f, 579.92f}, {490.87f, 579.92f}, {263.29f, 682.79f}, {470.88f, 682.79f}, {267.29f, 629.84f},
      {488.82f, 631.79f}},
     {374, 586}, {374, 586}},
    // 5 Western
    {{352, 812}, {343, 604}, {254, 603}, {440, 603}, {344, 605}, {378, 666}, {379, 660},
     {{298, 640}, {265, 647}, {231, 657}}, {{393, 639}, {424, 647}, {465, 656}},
     {381, 620}, {353, 571}, {257, 600}, {438, 599}, {256, 574}, {438, 575},
     {{317, 667}, {427, 680}, {370, 530}, {317, 627}, {262, 440}, {451, 450}, {343, 742}},
     {{277, 624}, {491, 624}, {290, 699}, {464, 699}, {278, 668}, {484, 668}},
     {379, 623}, {379, 625}},
    // 6 US
    {{314, 870}, {313, 679}, {223, 679}, {404, 679}, {312, 682}, {374, 731}, {374, 728},
     {{273, 719}, {245, 735}, {200, 748}}, {{357, 722}, {387, 736}, {426, 746}},
     {377, 683}, {309, 647}, {228, 679}, {401, 681}, {227, 646}, {402, 649},
     {{323, 817}, {415, 782}, {203, 640}, {280, 558}, {400, 640}, {370, 500}, {320, 700}},
     {{281.29f, 682.74f}, {471.91f, 684.68f}, {290.26f, 775.46f}, {464.88f, 779.56f}, {279.23f, 735.69f},
      {462.94f, 730.72f}},
     {373, 680}, {373, 680}},
};

// Pimple markers: an offset from the pimple, or fixed points (girls 1 and 4).
inline const Vec2 kPimpleMarkerOffset[6] = {{0, 0}, {20, 47}, {2, 14}, {0, 0}, {30, 53}, {60, 35}};
// One fixed point per pimple, in pimple order. pimpleMove tests the marker and not the pimple, so
// these points decide where the remover works.
inline const Vec2 kGirl4PimpleMarkers[7] = {{316.14f, 758.65f}, {431.01f, 750.66f}, {372.11f, 620.77f}, {319.16f, 717.59f},
                                     {263.29f, 531.94f}, {451.97f, 541.02f}, {455.97f, 439.22f}};

// This table has 20 points against 19 waits and fades. The cycle tables are indexed by drop - 1,
// so check the index before using one for both.
inline const Vec2 kDropBase[20] = {{0, 0},     {350, 694}, {417, 682}, {409, 643}, {394, 615}, {405, 576}, {390, 541},
                            {430, 520}, {436, 497}, {435, 452}, {477, 421}, {479, 360}, {503, 386}, {513, 429},
                            {524, 462}, {537, 499}, {307, 496}, {302, 457}, {240, 435}, {248, 487}};
// One shift per girl saves a full table of drop points for each; girl 1's is zero.
inline const Vec2 kDropOffset[6] = {{0, 0}, {-10, 90}, {-10, 70}, {0, 70}, {-15, 100}, {-10, 181}};
// Wait and fade-out of each drop's cycle (index = drop - 1); a negative wait means none.
inline const float kDropWait[19] = {0.2f, 0.4f, 0.1f, 0.4f, 0.5f, 0.15f, 0.3f, 0.25f, 0.1f, 0.2f,
                             0.45f, 0.35f, -1, -1, -1, -1, -1, -1, -1};
// Drop 6, at index 5, has a wait of 0.15 and a fade of 0.5. Drops 13 to 19 have a fade here
// although their wait is -1.
inline const float kDropFade[19] = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                             0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};

// One set for all six girls. cucumber_after_done and cucumber_back restore zones 2 and 3, the left
// and right eye, from here, so a change also moves where a slice is accepted after that.
inline const Vec2 kZoneMarkers[4] = {{378, 700}, {378, 600}, {262, 656}, {500, 663}};

}  // namespace spa_shared
