#pragma once
// The twelve look globals, by name: a fresh look has every one at 0.
#include "shell/GameGlobals.h"

struct LookGlobal {
    const char* name;
    int* global;
};

inline constexpr LookGlobal kLookGlobals[] = {
    {"hair_var", &hair_var},       {"EyeLense_var", &EyeLense_var},   {"Eyeliner_var", &Eyeliner_var},
    {"EyeLash_var", &EyeLash_var}, {"Eyeshadow_var", &Eyeshadow_var}, {"LipStick_var", &LipStick_var},
    {"blush_var", &blush_var},     {"EarRing_var", &EarRing_var},     {"nackless_var", &nackless_var},
    {"bow_var", &bow_var},         {"bindi_var", &bindi_var},         {"nosering_var", &nosering_var},
};
