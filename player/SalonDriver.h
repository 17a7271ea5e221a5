#pragma once
// Drives the hair salon's tool panel as a player does, for the tests and the
// benchmarks: taps on node centres through the salon layer's transform.
#include "engine/Harness.h"
#include "engine/Node.h"

class HairSalon;

namespace player {

// The centre of the node's bounding box, in its parent's space.
ve::Vec2 boxCentre(const ve::Node* n);
// A touch begun and ended on the point of the salon layer.
void tapSalonAt(ve::Harness& h, const HairSalon* salon, ve::Vec2 layerPoint);
// Presses the page buttons until the tool page shows (eight presses at most), waiting
// out each press pulse; true when it shows.
bool showSalonPage(ve::Harness& h, const HairSalon* salon, int page);

}  // namespace player
