// The Indian screen's pager icons, selection sparkles and item sparkles, written
// out by hand: her own suite leaves these to her table.
#include <string>

#include "MakeupFixture.h"
#include "shell/MenuTouchDown.h"
#include "engine/Particle.h"
#include "makeup/indian_girl_makeup.h"

using makeup::Category;

namespace {

const MemberCase& indianCase() {
    for (const MemberCase& m : makeupMembers())
        if (std::string(m.name) == "Indian") return m;
    static const MemberCase missing{"Indian", &indian_girl_makeup::scene, &indian_girl_makeup::screenTable, 4,
                                    {150, 250}, 0.8f, 0.82f};
    return missing;
}

int* const kLookGlobals[] = {&hair_var,  &EyeLense_var, &LipStick_var, &Eyeshadow_var, &EyeLash_var,
                             &Eyeliner_var, &blush_var, &EarRing_var,  &bindi_var,     &nosering_var};

}  // namespace

class IndianReview : public MakeupFixture {
protected:
    void SetUp() override {
        MakeupFixture::SetUp();
        for (int* g : kLookGlobals) *g = 0;
    }
};

// The icons: picture, page, place in the page, and how far under its box a touch
// still reaches it (40, the eye liner 100).
TEST_P(IndianReview, IconsSitOnTheirPagesAndAnswerTheirRaise) {
    struct Icon {
        int k;
        const char* picture;
        int page;
        ve::Vec2 at;
        float raise;
    };
    const Icon icons[] = {
        {1, "Indian_Girl_comb.png", 1, {214, 155}, 40},       {2, "Indian_Girl_eye-colour.png", 1, {515, 155}, 40},
        {3, "Indian_Girl_lips.png", 2, {214, 185}, 40},       {4, "Indian_Girl_eye-shadow.png", 2, {515, 155}, 40},
        {5, "Indian_Girl_eye-lash.png", 3, {214, 185}, 40},   {6, "Indian_Girl_eye-liner.png", 3, {515, 155}, 100},
        {7, "Indian_Girl_blush.png", 4, {214, 170}, 40},      {8, "Indian_Girl_ear-ring.png", 4, {515, 185}, 40},
        {9, "Indian_Girl_bindi.png", 5, {214, 155}, 40},      {10, "Indian_Girl_nose-ring.png", 5, {515, 168}, 40},
    };
    ASSERT_NE(open(false), nullptr);
    for (const Icon& ic : icons) {
        SCOPED_TRACE(ic.picture);
        ve::Sprite* icon = screen->categoryIcon[byK(ic.k).s];
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->textureName(), ic.picture);
        EXPECT_EQ(icon->getParent(), static_cast<ve::Node*>(screen->pagerPages[std::size_t(ic.page - 1)]));
        EXPECT_EQ(icon->getPosition(), ic.at);
        EXPECT_EQ(icon->getLocalZOrder(), 230);
    }
    for (const Icon& ic : icons) {
        for (float below : {ic.raise - 10, ic.raise + 10}) {
            SCOPED_TRACE(::testing::Message() << "k " << ic.k << " below " << below);
            EXPECT_EQ(iconOpensFromBelow(ic.k, below), below < ic.raise);
        }
    }
}

// Opening a category puts the selection sparkle on the hair icon's spot (odd k)
// or the eye-colour icon's (even k); applying its first item puts the item
// sparkles on the category's own points.
TEST_P(IndianReview, SelectionAndItemSparklesGoToTheirPoints) {
    struct Case {
        int k;
        int count;
        ve::Vec2 points[2];
    };
    const Case cases[] = {
        {1, 1, {{384, 900}}},          {2, 2, {{255, 578}, {492, 578}}}, {3, 1, {{384, 400}}},
        {4, 2, {{240, 630}, {502, 630}}}, {5, 2, {{220, 590}, {599, 590}}}, {6, 2, {{220, 590}, {499, 590}}},
        {7, 2, {{233, 415}, {529, 415}}}, {8, 2, {{191, 463}, {569, 472}}}, {9, 1, {{384, 629}}},
        {10, 1, {{401, 480}}},
    };
    ASSERT_NE(open(), nullptr);
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.k);
        const Category& c = byK(tc.k);
        openCategory(tc.k);
        ASSERT_NE(screen->selectionSparkle, nullptr);
        EXPECT_EQ(screen->selectionSparkle->getPosition(), tc.k % 2 ? ve::Vec2(214, 155) : ve::Vec2(515, 155));
        EXPECT_EQ(screen->selectionSparkle->getLocalZOrder(), 200);
        useThumb(c.s, c.firstItem);
        ASSERT_EQ(*c.global, c.firstItem);
        for (int i = 0; i < tc.count; ++i) {
            ve::ParticleSystem* sparkle = screen->itemSparkles[c.s][std::size_t(i)];
            ASSERT_NE(sparkle, nullptr) << "sparkle " << i;
            EXPECT_EQ(sparkle->getPosition(), tc.points[i]) << "sparkle " << i;
            EXPECT_EQ(sparkle->getLocalZOrder(), 20);
            EXPECT_EQ(sparkle->getFile(), "SHINING_STAR.plist");
        }
        if (tc.count < 2) {
            EXPECT_EQ(screen->itemSparkles[c.s][1], nullptr);
        }
        tapLayer({30, 700});  // a touch end off the icons frees the lock for the next opening
    }
}

INSTANTIATE_TEST_SUITE_P(Indian, IndianReview, ::testing::Values(indianCase()), memberName);
