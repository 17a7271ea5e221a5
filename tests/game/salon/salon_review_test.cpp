// The salon under a host report that would squash the layer to nothing: the
// fit keeps a sliver of height, so finger drags map to far but finite layer
// points and every tool's arithmetic on them stays defined.
#include <cmath>

#include "salon_fixture.h"

class SalonSquashed : public SalonFixture {};

TEST_F(SalonSquashed, DragsOverTheWholeScreenStayFiniteForEveryHairTool) {
    // Tools that turn, cut, shave or regrow strands from the touch point.
    const int tools[] = {5, 6, 4, 7, 8, 12, 3, 2};
    for (int tool : tools) {
        SCOPED_TRACE(tool);
        ASSERT_NE(open(1), nullptr);
        selectTool(tool);
        reportViewScale(15.f);  // a report of 14: 0.85 - (1 - 0.15) is 0
        advance(0.6);
        ASSERT_FLOAT_EQ(salon->getScaleY(), 0.01f);

        // A finger sweeping the screen from the top edge down to the panel.
        h.touchBegan(1, ve::Vec2(384, 1020));
        for (float y = 1000; y >= 20; y -= 70) h.touchMoved(1, ve::Vec2(120 + (int(y) % 500), y));
        h.touchEnded(1, ve::Vec2(384, 20));

        EXPECT_FALSE(salon->isToolWorking);
        EXPECT_TRUE(std::isfinite(salon->lastTouchPoint.x) && std::isfinite(salon->lastTouchPoint.y));
        for (int i = 0; i < salon->frontCount(); ++i) {
            ve::Sprite* s = salon->FrontHair[i];
            ASSERT_TRUE(std::isfinite(s->getRotation()) && std::isfinite(s->getScaleY())) << i;
            // The dryer only raises strands whose root lies within its reach.
            EXPECT_LE(s->getLocalZOrder(), 1800) << i;
        }
        for (int j = 0; j < salon->backCount(); ++j)
            ASSERT_TRUE(std::isfinite(salon->BackHair[j]->getRotation())) << j;
    }
}
