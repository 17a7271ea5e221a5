#include "PlayScreens.h"

#include "salon/HairSalon.h"
#include "shell/GameGlobals.h"
#include "spa/spa_view.h"

namespace player {

spa_view* startSpa(ve::Harness& h, int whichCharacter) {
    Which_Character = whichCharacter;
    h.queueArc4(1);  // the short greeting: touches come on 3.2 s after it
    h.run(spa_view::scene());
    return layerOf<spa_view>(h.scene());
}

HairSalon* startSalon(ve::Harness& h, int girl) {
    var_which_char_hairsalon = girl;
    ve::Scene* scene = HairSalon::scene();
    if (!scene) return nullptr;
    h.run(scene);
    return layerOf<HairSalon>(h.scene());
}

}  // namespace player
