#pragma once
// The spa and the salon started as the tests and the benchmarks start them.
#include "engine/Harness.h"
#include "engine/Layer.h"

class HairSalon;
class spa_view;

namespace player {

// The first child of the scene of type T, or null.
template <class T>
T* layerOf(const ve::Scene* scene) {
    if (!scene) return nullptr;
    for (ve::Node* n : scene->getChildren())
        if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
}

// The spa of the girl (Which_Character) built and run with the short greeting queued:
// touches come on 3.6 s later.
spa_view* startSpa(ve::Harness& h, int whichCharacter);
// The salon of the girl (1..6) built and run, or null when it was not built.
HairSalon* startSalon(ve::Harness& h, int girl);

}  // namespace player
