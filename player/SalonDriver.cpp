/*
 * Taps points of the salon layer and turns the tool panel to a wanted page.
 */
#include "SalonDriver.h"

#include "salon/HairSalon.h"

namespace player {

ve::Vec2 boxCentre(const ve::Node* n) {
    ve::Rect b = n->getBoundingBox();
    return ve::Vec2(b.getMidX(), b.getMidY());
}

void tapSalonAt(ve::Harness& h, const HairSalon* salon, ve::Vec2 layerPoint) {
    ve::Vec2 p = salon->convertToWorldSpace(layerPoint);
    h.touchBegan(1, p);
    h.touchEnded(1, p);
}

bool showSalonPage(ve::Harness& h, const HairSalon* salon, int page) {
    for (int guard = 0; guard < 8 && salon->toolPage != page; ++guard) {
        // The side is chosen anew before each press: from page 2 to 5 that is three taps on
        // nextButton.
        tapSalonAt(h, salon, boxCentre(salon->toolPage < page ? salon->nextButton : salon->prevButton));
        h.advance(0.35);
    }
    return salon->toolPage == page;
}

}  // namespace player
