// The Indian screen's pager icons, selection sparkles and item sparkles, written
// out by hand: her own suite leaves these to her table.
#include "MakeupFixture.h"

class IndianReview : public MakeupFixture {};

// The icons: picture, page, place in the page, and how far under its box a touch
// still reaches it (40, the eye liner 100).
TEST_P(IndianReview, IconsSitOnTheirPagesAndAnswerTheirRaise) {
    expectIcons({
        {1, "Indian_Girl_comb.png", 1, {214, 155}, 40},       {2, "Indian_Girl_eye-colour.png", 1, {515, 155}, 40},
        {3, "Indian_Girl_lips.png", 2, {214, 185}, 40},       {4, "Indian_Girl_eye-shadow.png", 2, {515, 155}, 40},
        {5, "Indian_Girl_eye-lash.png", 3, {214, 185}, 40},   {6, "Indian_Girl_eye-liner.png", 3, {515, 155}, 100},
        {7, "Indian_Girl_blush.png", 4, {214, 170}, 40},      {8, "Indian_Girl_ear-ring.png", 4, {515, 185}, 40},
        {9, "Indian_Girl_bindi.png", 5, {214, 155}, 40},      {10, "Indian_Girl_nose-ring.png", 5, {515, 168}, 40},
    });
}

// Opening a category puts the selection sparkle on the hair icon's spot (odd k)
// or the eye-colour icon's (even k); applying its first item puts the item
// sparkles on the category's own points.
TEST_P(IndianReview, SelectionAndItemSparklesGoToTheirPoints) {
    const ve::Vec2 odd(214, 155), even(515, 155);
    expectSparkles({
        {1, odd, 1, {{384, 900}}},
        {2, even, 2, {{255, 578}, {492, 578}}},
        {3, odd, 1, {{384, 400}}},
        {4, even, 2, {{240, 630}, {502, 630}}},
        {5, odd, 2, {{220, 590}, {599, 590}}},
        {6, even, 2, {{220, 590}, {499, 590}}},
        {7, odd, 2, {{233, 415}, {529, 415}}},
        {8, even, 2, {{191, 463}, {569, 472}}},
        {9, odd, 1, {{384, 629}}},
        {10, even, 1, {{401, 480}}},
    });
}

INSTANTIATE_TEST_SUITE_P(Indian, IndianReview, ::testing::Values(memberNamed("Indian")), memberName);
