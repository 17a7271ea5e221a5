#pragma once
// The spa's fixed points, typed by hand from the design: the places of every girl's face
// layers, her hint markers, pluck points, mask points and drop starts, and the places of the
// tools. Tests check the build against these and aim the tools at them, never at wherever a
// sprite happens to stand. Girls are numbered as the spa's pictures are (1 Indian, 2 Egyptian,
// 3 Dubai, 4 Japanese, 5 Western, 6 US); index = girl - 1.
#include <array>
#include <cstdio>
#include <string>

#include "engine/Geometry.h"

namespace spa_points {

using ve::Vec2;

// Which_Character for each girl.
inline constexpr int kWhichCharacter[6] = {4, 5, 2, 3, 1, 0};

struct Girl {
    Vec2 hairTowel, eyeBack, irisLeft, irisRight, eyeLiner, eyesOpen, eyesClosed;
    Vec2 hairLeft[3], hairRight[3];
    Vec2 faceDirt, faceDots, cucumberDirtLeft, cucumberDirtRight, darkLeft, darkRight;
    Vec2 pimple[7];
    Vec2 marker[13];
    Vec2 pluckLeft[3], pluckRight[3];
    Vec2 dirtyMask, faceMask;
};

namespace detail {
// Markers 0..6: pimple + offset.
inline std::array<Vec2, 7> offsetMarkers(const Vec2 (&p)[7], Vec2 d) {
    return {p[0] + d, p[1] + d, p[2] + d, p[3] + d, p[4] + d, p[5] + d, p[6] + d};
}
}  // namespace detail

inline Girl makeGirl(const Girl& g, const std::array<Vec2, 7>& pimpleMarkers, const std::array<Vec2, 6>& features) {
    Girl out = g;
    for (int i = 0; i < 7; ++i) out.marker[i] = pimpleMarkers[std::size_t(i)];
    for (int i = 0; i < 6; ++i) out.marker[7 + i] = features[std::size_t(i)];
    return out;
}

// Girl 1's hair places, where every girl's pluck points lie (girl 2's 30 higher).
inline constexpr Vec2 kPluckLeft[3] = {{325, 635}, {285, 655}, {238, 665}};
inline constexpr Vec2 kPluckRight[3] = {{435, 635}, {475, 658}, {522, 668}};

inline const std::array<Girl, 6>& girls() {
    static const std::array<Girl, 6> all = [] {
        std::array<Girl, 6> g{};
        // 1 Indian
        g[0] = Girl{{385, 788}, {382, 584}, {267, 585}, {490, 585}, {0, 0}, {379, 588}, {379, 600},
                    {{325, 635}, {285, 655}, {238, 665}}, {{435, 635}, {475, 658}, {522, 668}},
                    {382, 534}, {382, 534}, {273, 602}, {483, 600}, {271, 558}, {486, 557},
                    {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {453, 347}},
                    {}, {}, {}, {382, 534}, {375, 534}};
        // 2 Egyptian
        g[1] = Girl{{365, 826}, {360, 601}, {262, 600}, {455, 600}, {360, 604}, {380, 656}, {378, 650},
                    {{313, 648}, {276, 668}, {224, 680}}, {{403, 656}, {439, 668}, {485, 681}},
                    {380, 610}, {366, 562}, {261, 597}, {459, 598}, {258, 564}, {463, 565},
                    {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {370, 380}},
                    {}, {}, {}, {384, 619}, {384, 619}};
        // 3 Dubai
        g[2] = Girl{{381, 852}, {378, 624}, {276, 634}, {475, 634}, {377, 633}, {376, 658}, {376, 655},
                    {{324, 673}, {294, 689}, {249, 703}}, {{424, 674}, {453, 688}, {499, 703}},
                    {378, 599}, {381, 589}, {283, 630}, {475, 635}, {278, 593}, {478, 593},
                    {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {400, 400}},
                    {}, {}, {}, {378, 601}, {378, 601}};
        // 4 Japanese
        g[3] = Girl{{378, 751}, {378, 529}, {259, 525}, {481, 525}, {376, 528}, {375, 626}, {375, 621},
                    {{312, 572}, {278, 584}, {230, 598}}, {{429, 574}, {463, 585}, {512, 595}},
                    {378, 585}, {382, 474}, {261, 531}, {488, 529}, {262, 491}, {483, 490},
                    {{317, 667}, {427, 660}, {370, 530}, {317, 627}, {262, 440}, {451, 450}, {453, 347}},
                    {}, {}, {}, {374, 586}, {374, 586}};
        // 5 Western
        g[4] = Girl{{352, 812}, {343, 604}, {254, 603}, {440, 603}, {344, 605}, {378, 666}, {379, 660},
                    {{298, 640}, {265, 647}, {231, 657}}, {{393, 639}, {424, 647}, {465, 656}},
                    {381, 620}, {353, 571}, {257, 600}, {438, 599}, {256, 574}, {438, 575},
                    {{317, 667}, {427, 680}, {370, 530}, {317, 627}, {262, 440}, {451, 450}, {343, 742}},
                    {}, {}, {}, {379, 623}, {379, 625}};
        // 6 US
        g[5] = Girl{{314, 870}, {313, 679}, {223, 679}, {404, 679}, {312, 682}, {374, 731}, {374, 728},
                    {{273, 719}, {245, 735}, {200, 748}}, {{357, 722}, {387, 736}, {426, 746}},
                    {377, 683}, {309, 647}, {228, 679}, {401, 681}, {227, 646}, {402, 649},
                    {{323, 817}, {415, 782}, {203, 640}, {280, 558}, {400, 640}, {370, 500}, {320, 700}},
                    {}, {}, {}, {373, 680}, {373, 680}};

        const std::array<Vec2, 7> girl1Markers = {Vec2{317, 697}, {427, 716}, {370, 550}, {317, 697},
                                                  {262, 480},     {451, 490}, {453, 347}};
        const std::array<Vec2, 7> girl4Markers = {Vec2{316.14f, 758.65f}, {431.01f, 750.66f}, {372.11f, 620.77f},
                                                  {319.16f, 717.59f},     {263.29f, 531.94f}, {451.97f, 541.02f},
                                                  {455.97f, 439.22f}};
        g[0] = makeGirl(g[0], girl1Markers,
                        {Vec2{266, 545}, {490, 545}, {256, 658}, {490, 658}, {267, 585}, {490, 585}});
        g[1] = makeGirl(g[1], detail::offsetMarkers(g[1].pimple, {20, 47}),
                        {Vec2{266, 610}, {490, 610}, {256, 720}, {490, 720}, {267, 665}, {490, 665}});
        g[2] = makeGirl(g[2], detail::offsetMarkers(g[2].pimple, {2, 14}),
                        {Vec2{278, 612}, {489, 612}, {256, 712}, {490, 712}, {278, 649}, {490, 645}});
        g[3] = makeGirl(g[3], girl4Markers,
                        {Vec2{261.24f, 579.92f}, {490.87f, 579.92f}, {263.29f, 682.79f}, {470.88f, 682.79f},
                         {267.29f, 629.84f}, {488.82f, 631.79f}});
        g[4] = makeGirl(g[4], detail::offsetMarkers(g[4].pimple, {30, 53}),
                        {Vec2{277, 624}, {491, 624}, {290, 699}, {464, 699}, {278, 668}, {484, 668}});
        g[5] = makeGirl(g[5], detail::offsetMarkers(g[5].pimple, {60, 35}),
                        {Vec2{281.29f, 682.74f}, {471.91f, 684.68f}, {290.26f, 775.46f}, {464.88f, 779.56f},
                         {279.23f, 735.69f}, {462.94f, 730.72f}});
        for (std::size_t n = 0; n < 6; ++n) {
            const float up = n == 1 ? 30.f : 0.f;
            for (int i = 0; i < 3; ++i) {
                g[n].pluckLeft[i] = kPluckLeft[i] + Vec2(0, up);
                g[n].pluckRight[i] = kPluckRight[i] + Vec2(0, up);
            }
        }
        return g;
    }();
    return all;
}
inline const Girl& girl(int spaGirl) { return girls()[std::size_t(spaGirl - 1)]; }

// The girl's picture: girls 2..6 fill the pattern's %d with their number, girl 1 has her own.
inline std::string picture(int spaGirl, const char* pattern, const char* girl1) {
    if (spaGirl == 1) return girl1;
    char name[128];
    std::snprintf(name, sizeof name, pattern, spaGirl);
    return name;
}

// Drop k's start (k = 1..19) for the girl.
inline Vec2 dropStart(int spaGirl, int k) {
    static constexpr Vec2 kBase[20] = {{0, 0},     {350, 694}, {417, 682}, {409, 643}, {394, 615},
                                       {405, 576}, {390, 541}, {430, 520}, {436, 497}, {435, 452},
                                       {477, 421}, {479, 360}, {503, 386}, {513, 429}, {524, 462},
                                       {537, 499}, {307, 496}, {302, 457}, {240, 435}, {248, 487}};
    static constexpr Vec2 kOffset[6] = {{0, 0}, {-10, 90}, {-10, 70}, {0, 70}, {-15, 100}, {-10, 181}};
    Vec2 p = kBase[k] + kOffset[spaGirl - 1];
    if (spaGirl == 6 && k <= 2) p.y -= 11;
    if (spaGirl == 6 && k == 16) p.y -= 20;
    return p;
}

// The hidden target zones: the face, the steam, the left and the right eye.
inline constexpr Vec2 kZone[4] = {{378, 700}, {378, 600}, {262, 656}, {500, 663}};

// Home places of the panel tools (in their page) and the rests of the tools in the hand.
inline constexpr Vec2 kDirtyMaskBrushHome{207, 207};
inline constexpr Vec2 kFaceMaskBrushHome{138, 204};
inline constexpr Vec2 kFaceTowelRest{431, 140};
inline constexpr Vec2 kFaceTowelRestP5{428, 167};
inline constexpr Vec2 kFaceShowerRest{690, -140};
inline constexpr Vec2 kPimpleRemoverRest{160, 180};
inline constexpr Vec2 kDarkCircleRemoverRest{385, 157};
inline constexpr Vec2 kTweezerRest{630, 157};
inline constexpr Vec2 kSteamRest{180, 226};
inline constexpr Vec2 kSliceRestLeft{572, 180};
inline constexpr Vec2 kSliceRestRight{656, 180};

}  // namespace spa_points
