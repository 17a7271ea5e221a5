// The US screen's strips, pulses, item sparkles and pager icons, written out by
// hand: her own suite reads these from her table, so only here does a slip in
// the table show.
#include <string>

#include "MakeupFixture.h"
#include "shell/MenuTouchDown.h"
#include "makeup/Phase6_US.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

using makeup::Category;

namespace {

const MemberCase& usCase() {
    for (const MemberCase& m : makeupMembers())
        if (std::string(m.name) == "US") return m;
    static const MemberCase missing{"US", &Phase6_US::scene, &Phase6_US::screenTable, 0, {150, 400}, 1, 1, 0.5, 2.0,
                                    true};
    return missing;
}

int* const kLookGlobals[] = {&hair_var,    &EyeLense_var, &LipStick_var, &Eyeshadow_var, &EyeLash_var,
                             &Eyeliner_var, &blush_var,   &EarRing_var,  &nackless_var,  &bow_var};

}  // namespace

class USReview : public MakeupFixture {
protected:
    void SetUp() override {
        MakeupFixture::SetUp();
        for (int* g : kLookGlobals) *g = 0;
    }
    Phase6_US* us() const { return static_cast<Phase6_US*>(screen); }
};

// Per strip: how it is built, where its thumbs rest after the first opening,
// how a tapped thumb pulses and where the item sparkles of an application go.
TEST_P(USReview, StripsPulsesAndItemSparklesFollowHerTable) {
    struct Strip {
        int k, s;
        const char* thumbs;
        int first, last;
        float viewW, viewX, contentW, contentH;
        float scaleX, scaleY;
        float buildY, buildStep;  // the first item's build row and the spacing
        int dropIn;
        float restY, restStep;
        float pulseX, pulseY;
        int sparkleCount;
        ve::Vec2 sparkles[2];
    };
    const Strip strips[] = {
        {1, 1, "Phase6_Thumb_Hair_%d.png", 2, 10, 110, 650, 110, 1200, 1, 1, 150, 130, 9, 50, 130, 0.9f, 0.9f, 1,
         {{384, 900}}},
        {2, 2, "Phase6_Thumb_EyeColour_%d.png", 2, 10, 110, 650, 110, 1140, 0.95f, 1, 50, 130, 9, 50, 130, 0.85f,
         0.9f, 2, {{255, 647}, {492, 578}}},
        {3, 6, "Phase6_Thumb_Lips_%d.png", 1, 10, 150, 650, 120, 1250, 0.8f, 0.8f, 50, 130, 9, 50, 130, 0.7f, 0.7f,
         1, {{384, 500}}},
        {4, 5, "Phase6_Thumb_EyeShadow_%d.png", 1, 10, 110, 650, 110, 1300, 0.8f, 0.8f, 50, 130, 10, 50, 130, 0.7f,
         0.7f, 2, {{240, 630}, {502, 630}}},
        {5, 4, "Phase6_Thumb_EyeLash_%d.png", 1, 9, 110, 645, 130, 1150, 0.8f, 0.8f, 50, 130, 9, 50, 130, 0.7f, 0.7f,
         2, {{220, 670}, {599, 590}}},
        {6, 3, "Phase6_Thumb_EyeLiner_%d.png", 1, 10, 110, 650, 110, 1300, 1, 1, 50, 130, 10, 50, 130, 0.9f, 0.9f, 2,
         {{220, 650}, {499, 590}}},
        {7, 7, "Phase6_Thumb_Blusher_%d.png", 1, 10, 110, 655, 110, 1300, 1, 1, 50, 120, 10, 50, 130, 0.9f, 0.9f, 2,
         {{233, 555}, {529, 415}}},
        {8, 8, "Phase6_Thumb_BluEaring_%d.png", 1, 10, 110, 650, 110, 1970, 1, 1, 350, 450, 10, 60, 200, 0.9f, 0.9f,
         2, {{191, 510}, {569, 472}}},
        {9, 9, "Phase6_Thumb_Neckless_%d.png", 1, 10, 110, 650, 110, 1970, 1, 1, 350, 300, 10, 60, 200, 0.9f, 0.9f,
         1, {{378, 302}}},
        {10, 10, "Phase6_Thumb_BluBow_%d.png", 1, 10, 110, 650, 110, 1970, 1, 1, 350, 300, 10, 60, 200, 0.9f, 0.9f,
         1, {{300, 916}}},
    };
    ASSERT_NE(open(), nullptr);
    for (const Strip& st : strips) {
        SCOPED_TRACE(st.thumbs);
        const Category& c = byK(st.k);
        ASSERT_EQ(c.s, st.s);
        const makeup::ThumbStrip& strip = screen->thumbStrips[st.s];
        ASSERT_NE(strip.view, nullptr);
        EXPECT_EQ(strip.view->getViewSize(), ve::Size(st.viewW, 600));
        EXPECT_EQ(strip.view->getPosition(), ve::Vec2(st.viewX, 300));
        EXPECT_EQ(strip.view->getContentSize(), ve::Size(st.contentW, st.contentH));
        EXPECT_EQ(strip.item(st.first - 1), nullptr);
        EXPECT_EQ(strip.item(st.last + 1), nullptr);
        for (int n = st.first; n <= st.last; ++n) {
            ASSERT_NE(strip.item(n), nullptr) << n;
            EXPECT_EQ(strip.item(n)->textureName(), picture(st.thumbs, n)) << n;
            EXPECT_FLOAT_EQ(strip.item(n)->getScaleX(), st.scaleX) << n;
            EXPECT_FLOAT_EQ(strip.item(n)->getScaleY(), st.scaleY) << n;
            EXPECT_FLOAT_EQ(strip.menu(n)->getPositionX(), 60) << n;
            // The hair strip drops in at build; the others wait in their build rows.
            if (st.k != 1) {
                EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), st.buildY + st.buildStep * float(n - st.first)) << n;
            }
        }

        openCategory(st.k);
        advance(0.2);
        for (int n = st.first; n <= st.last; ++n) {
            const int j = n - st.first;
            const float want = j < st.dropIn ? st.restY + st.restStep * float(j) : st.buildY + st.buildStep * float(j);
            EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), want) << n;
        }

        bringIntoBand(st.s, st.first);
        tapThumb(st.s, st.first);
        ASSERT_EQ(*c.global, st.first);
        ve::MenuItemImage* thumb = strip.item(st.first);
        advance(0.2);
        EXPECT_NEAR(thumb->getScaleX(), st.pulseX, 1e-4) << "first pulse target";
        EXPECT_NEAR(thumb->getScaleY(), st.pulseY, 1e-4);
        advance(0.2);
        EXPECT_NEAR(thumb->getScaleX(), st.scaleX, 1e-4) << "ends at its build scale";
        EXPECT_NEAR(thumb->getScaleY(), st.scaleY, 1e-4);
        for (int i = 0; i < st.sparkleCount; ++i) {
            ve::ParticleSystem* sparkle = screen->itemSparkles[st.s][std::size_t(i)];
            ASSERT_NE(sparkle, nullptr) << "sparkle " << i;
            EXPECT_EQ(sparkle->getPosition(), st.sparkles[i]) << "sparkle " << i;
            EXPECT_EQ(sparkle->getLocalZOrder(), 20);
            EXPECT_EQ(sparkle->getParent(), static_cast<ve::Node*>(screen));
        }
        if (st.sparkleCount < 2) {
            EXPECT_EQ(screen->itemSparkles[st.s][1], nullptr);
        }
    }
}

// The icons: picture, page, place in the page, and how far under its box a touch
// still reaches it (50, the eye liner 100).
TEST_P(USReview, IconsSitOnTheirPagesAndAnswerTheirRaise) {
    struct Icon {
        int k;
        const char* picture;
        int page;
        ve::Vec2 at;
        float raise;
    };
    const Icon icons[] = {
        {1, "Phase6_objectButton_comb.png", 1, {214, 155}, 50},
        {2, "Phase6_objectButton_eye colour.png", 1, {515, 155}, 50},
        {3, "Phase6_objectButton_lips.png", 2, {214, 185}, 50},
        {4, "Phase6_objectButton_eye shadow.png", 2, {515, 155}, 50},
        {5, "Phase6_objectButton_eye lash.png", 3, {214, 185}, 50},
        {6, "Phase6_objectButton_eye liner.png", 3, {515, 155}, 100},
        {7, "Phase6_objectButton_blush.png", 4, {214, 170}, 50},
        {8, "Phase6_objectButton_ear ring.png", 4, {515, 185}, 50},
        {9, "Phase6_objectButton_Neckless-Button.png", 5, {214, 170}, 50},
        {10, "Phase6_objectButton_Bow-Button.png", 5, {515, 165}, 50},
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
    // Each reach case on a fresh screen: no debounce and no open strip in the way.
    for (const Icon& ic : icons) {
        for (float below : {ic.raise - 10, ic.raise + 10}) {
            SCOPED_TRACE(::testing::Message() << "k " << ic.k << " below " << below);
            ASSERT_NE(open(), nullptr);
            const Category& c = byK(ic.k);
            showPage(c.page);
            advance(2.1);  // past the debounce of any icon the swipes touched
            tapLayer({30, 20});
            ve::Rect box = screen->categoryIcon[c.s]->getBoundingBox();  // page space
            tapLayer({box.getMidX(), box.getMinY() - below});
            EXPECT_EQ(us()->stripOpen[ic.k] == 1, below < ic.raise);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(US, USReview, ::testing::Values(usCase()), memberName);
