// The one road from the level selection to the play screens: the only shell
// code that knows every play screen, kept here so the shell includes none.
#include "shell/LevelScreen.h"

#include "makeup/Dubai_Girl_Makeup.h"
#include "makeup/Egypt_Girl_Makeup.h"
#include "makeup/Japanease_Girl_Makeup.h"
#include "makeup/Phase6_US.h"
#include "makeup/Westurn_Girl_Makeup.h"
#include "makeup/indian_girl_makeup.h"
#include "salon/HairSalon.h"
#include "shell/GameGlobals.h"
#include "spa/spa_view.h"
#include "engine/Audio.h"
#include "engine/Log.h"

void LevelScreen::openPlayScreen()
{
    const char* name = nullptr;
    ve::Scene* (*scene)() = nullptr;
    switch (Which_Phase) {
    case 1:
        name = "spa_view"; scene = &spa_view::scene;
        break;
    case 2:
        switch (Which_Character) {
        case 0: name = "Phase6_US"; scene = &Phase6_US::scene; break;
        case 1: name = "Westurn_Girl_Makeup"; scene = &Westurn_Girl_Makeup::scene; break;
        case 2: name = "Dubai_Girl_Makeup"; scene = &Dubai_Girl_Makeup::scene; break;
        case 3: name = "Japanease_Girl_Makeup"; scene = &Japanease_Girl_Makeup::scene; break;
        case 4: name = "indian_girl_makeup"; scene = &indian_girl_makeup::scene; break;
        case 5: name = "Egypt_Girl_Makeup"; scene = &Egypt_Girl_Makeup::scene; break;
        default: break;
        }
        break;
    case 3:
        name = "HairSalon"; scene = &HairSalon::scene;
        break;
    default:
        break;
    }
    // An unknown phase or girl leaves the screen as it is, busy.
    if (!scene) return;
    if (Which_Phase == 1) isSpaView = true;
    if (Which_Phase == 2) {
        // Only the makeup road silences the front screens' effects.
        ve::AudioEngine::getInstance()->stopAllEffects();
        VE_LOG("%s", name);
    }
    replaceWithScene(scene(), name);
}
