// The tool panel item by item: where every tool, bottle, cap and shadow rests,
// what a tap on each one plays, sets and animates, and the page buttons' pulse.
#include <cmath>

#include "salon_fixture.h"

namespace {

bool near(ve::Vec2 a, ve::Vec2 b, float tol = 1e-3f) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

}  // namespace

class SalonPanel : public SalonFixture {
protected:
    // The shadow stands half the sprite's unscaled image height below it.
    static ve::Vec2 under(const ve::Sprite* s) {
        // Measured from the position, not from the middle of the image, so the same formula holds
        // for the shower with its off-centre anchor. The content size leaves the sprite's scale
        // out.
        return ve::Vec2(s->getPositionX(), s->getPositionY() - 0.5f * s->getContentSize().height);
    }
};

TEST_F(SalonPanel, EveryToolRestsAtHomeAndATapLiftsAndWigglesItWithTheTapSound) {
    for (const salon_layout::Tool& c : salon_layout::kTools) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool);
        ASSERT_NE(open(1), nullptr);
        showPage(c.page);
        ve::Sprite* tool = salon->Tools[c.tool];
        const ve::Vec2 anchor = c.tool == 3 ? ve::Vec2(0.7f, 0.85f) : ve::Vec2(0.5f, 0.5f);
        // A neighbour on the same page.
        int neighbour = 0;
        for (const salon_layout::Tool& other : salon_layout::kTools)
            if (!neighbour && other.page == c.page && other.tool != c.tool) neighbour = other.tool;
        // The page selected its first tool; pick the neighbour when this is it.
        if (*flagOf(c.tool)) tapTool(neighbour);
        ASSERT_FALSE(*flagOf(c.tool));
        EXPECT_TRUE(tool->isVisible());
        EXPECT_EQ(tool->getPosition(), c.home);
        EXPECT_EQ(tool->getRotation(), 0.f);
        EXPECT_EQ(tool->getAnchorPoint(), anchor);
        EXPECT_TRUE(salon->ToolShadows[c.tool]->isVisible());
        EXPECT_TRUE(near(salon->ToolShadows[c.tool]->getPosition(), under(tool)));

        expectTapSound([&] { tapTool(c.tool); });
        EXPECT_TRUE(*flagOf(c.tool));
        EXPECT_EQ(flagsSet(), 1);
        EXPECT_FALSE(salon->ToolShadows[c.tool]->isVisible());
        EXPECT_EQ(tool->getAnchorPoint(), c.tool == 3 ? anchor : ve::Vec2(0.5f, 0.3f));
        // The shower rises 35 units, the others 1 besides their anchor shift, in 0.3 s.
        const float rise = c.tool == 3 ? 35.f : 1.f;
        advance(0.15);
        EXPECT_NEAR(tool->getPositionY(), c.home.y + rise / 2, 0.05f * rise) << "half way up";
        advance(0.15);
        EXPECT_TRUE(near(tool->getPosition(), ve::Vec2(c.home.x, c.home.y + rise)));
        // The wiggle runs from the tap, 0.3 s ago: -10 degrees at 1 s, +10 at 2 s.
        EXPECT_NEAR(tool->getRotation(), -3.f, 0.2f);
        advance(0.7);
        EXPECT_NEAR(tool->getRotation(), -10.f, 0.2f);
        advance(1.0);
        EXPECT_NEAR(tool->getRotation(), 10.f, 0.2f);

        // A tap on the neighbour puts it back to rest at home.
        tapTool(neighbour);
        EXPECT_FALSE(*flagOf(c.tool));
        EXPECT_EQ(h.actionCount(tool), 0u);
        EXPECT_EQ(tool->getPosition(), c.home);
        EXPECT_EQ(tool->getRotation(), 0.f);
        EXPECT_EQ(tool->getAnchorPoint(), anchor);
        EXPECT_TRUE(salon->ToolShadows[c.tool]->isVisible());
    }
}

TEST_F(SalonPanel, EveryBottleRestsAtHomeAndATapCopiesItsColour) {
    for (const salon_layout::Bottle& c : salon_layout::kBottles) {
        SCOPED_TRACE(testing::Message() << "bottle " << c.bottle);
        ASSERT_NE(open(1), nullptr);
        showPage(c.bottle <= 6 ? 5 : 6);
        ve::Sprite* bottle = salon->ColorBottles[c.bottle];
        ve::Sprite* cap = salon->ColorBottleCaps[c.bottle];
        // The page selected its first bottle; pick its neighbour when this is it.
        const int first = c.bottle <= 6 ? 1 : 7;
        const int neighbour = c.bottle == first ? first + 1 : first;
        if (c.bottle == first) tapBottle(neighbour);
        EXPECT_TRUE(bottle->isVisible());
        EXPECT_TRUE(cap->isVisible());
        EXPECT_EQ(bottle->getPosition(), ve::Vec2(c.x, salon_layout::kBottleY));
        EXPECT_EQ(cap->getPosition(), ve::Vec2(c.x, salon_layout::kBottleY));
        EXPECT_EQ(bottle->getAnchorPoint(), ve::Vec2(0.5f, 0.5f));
        EXPECT_TRUE(bottle->getColor() == c.colour) << "the bottle wears its colour";
        EXPECT_TRUE(cap->getColor() == ve::Color3B(255, 255, 255)) << "the cap is untinted";
        EXPECT_TRUE(salon->ColorShadows[c.bottle]->isVisible());
        EXPECT_TRUE(near(salon->ColorShadows[c.bottle]->getPosition(), under(cap)));

        expectTapSound([&] { tapBottle(c.bottle); });
        EXPECT_TRUE(salon->isColor);
        EXPECT_EQ(flagsSet(), 1);
        EXPECT_EQ(salon->chosenColorR, c.colour.r);
        EXPECT_EQ(salon->chosenColorG, c.colour.g);
        EXPECT_EQ(salon->chosenColorB, c.colour.b);
        EXPECT_FALSE(salon->ColorShadows[c.bottle]->isVisible());
        EXPECT_EQ(bottle->getAnchorPoint(), ve::Vec2(0.5f, 0.3f));
        EXPECT_EQ(cap->getAnchorPoint(), ve::Vec2(0.5f, 0.3f));
        advance(0.5);
        EXPECT_EQ(bottle->getPosition(), ve::Vec2(c.x, salon_layout::kBottleY)) << "a bottle tap moves nothing";
        EXPECT_NEAR(bottle->getRotation(), -5.f, 0.2f);
        EXPECT_NEAR(cap->getRotation(), -5.f, 0.2f);

        // A tap on the neighbour puts bottle and cap back to rest.
        tapBottle(neighbour);
        for (ve::Sprite* s : {bottle, cap}) {
            EXPECT_EQ(h.actionCount(s), 0u);
            EXPECT_EQ(s->getPosition(), ve::Vec2(c.x, salon_layout::kBottleY));
            EXPECT_EQ(s->getRotation(), 0.f);
            EXPECT_EQ(s->getAnchorPoint(), ve::Vec2(0.5f, 0.5f));
        }
        EXPECT_TRUE(salon->ColorShadows[c.bottle]->isVisible());
        EXPECT_TRUE(near(salon->ColorShadows[c.bottle]->getPosition(), under(cap)));
    }
}

TEST_F(SalonPanel, PageButtonsPulseForThreeTenthsWithTheTapSound) {
    ASSERT_NE(open(1), nullptr);
    struct PulseCase {
        bool next;
        int page;  // the page after the tap
    };
    // The order matters, because both taps happen on one screen: next goes from page 1 to 2, and
    // previous then has a page to return to.
    for (PulseCase c : {PulseCase{true, 2}, PulseCase{false, 1}}) {
        SCOPED_TRACE(c.next ? "next" : "previous");
        ve::Sprite* button = c.next ? salon->nextButton : salon->prevButton;
        expectTapSound([&] { tap(centre(button)); });
        ASSERT_EQ(salon->toolPage, c.page);
        advance(0.15);
        // The button is smallest half way, at 0.15 s. It is still moving at 0.25 s and has
        // finished at 0.3 s, back at full size.
        EXPECT_NEAR(button->getScaleX(), 0.9f, 1e-4f);
        EXPECT_NEAR(button->getScaleY(), 0.9f, 1e-4f);
        advance(0.1);
        EXPECT_GT(h.actionCount(button), 0u);
        advance(0.05);
        EXPECT_EQ(h.actionCount(button), 0u);
        EXPECT_FLOAT_EQ(button->getScaleX(), 1.f);
    }
}
