// The US screen's strips, pulses, item sparkles and pager icons, written out by
// hand: her own suite reads these from her table, so only here does a slip in
// the table show.
#include <vector>

#include "MakeupFixture.h"
#include "makeup/Phase6_US.h"

using makeup::Look;

namespace {

// Look, k, s, tag base, items, thumb pictures and offset, view width and x, content, scale
// (x, y), first pulse (x, y), build rows, items that come up, resting rows.
const std::vector<StripSpec> kStrips = {
    {Look::Hair, 1, 1, 2000, 2, 10, "Phase6_Thumb_Hair_%d.png", 0, 110, 650, 110, 1200, 1, 1, 0.9f, 0.9f, 150, 130,
     9, 50, 130},
    {Look::EyeColour, 2, 2, 3000, 2, 10, "Phase6_Thumb_EyeColour_%d.png", 0, 110, 650, 110, 1140, 0.95f, 1, 0.85f,
     0.9f, 50, 130, 9, 50, 130},
    {Look::Lips, 3, 6, 7000, 1, 10, "Phase6_Thumb_Lips_%d.png", 0, 150, 650, 120, 1250, 0.8f, 0.8f, 0.7f, 0.7f, 50,
     130, 9, 50, 130},
    {Look::EyeShadow, 4, 5, 6000, 1, 10, "Phase6_Thumb_EyeShadow_%d.png", 0, 110, 650, 110, 1300, 0.8f, 0.8f, 0.7f,
     0.7f, 50, 130, 10, 50, 130},
    {Look::EyeLash, 5, 4, 5000, 1, 9, "Phase6_Thumb_EyeLash_%d.png", 0, 110, 645, 130, 1150, 0.8f, 0.8f, 0.7f, 0.7f,
     50, 130, 9, 50, 130},
    {Look::EyeLiner, 6, 3, 4000, 1, 10, "Phase6_Thumb_EyeLiner_%d.png", 0, 110, 650, 110, 1300, 1, 1, 0.9f, 0.9f,
     50, 130, 10, 50, 130},
    {Look::Blush, 7, 7, 8000, 1, 10, "Phase6_Thumb_Blusher_%d.png", 0, 110, 655, 110, 1300, 1, 1, 0.9f, 0.9f, 50,
     120, 10, 50, 130},
    {Look::EarRing, 8, 8, 9000, 1, 10, "Phase6_Thumb_BluEaring_%d.png", 0, 110, 650, 110, 1970, 1, 1, 0.9f, 0.9f,
     350, 450, 10, 60, 200},
    {Look::Necklace, 9, 9, 10000, 1, 10, "Phase6_Thumb_Neckless_%d.png", 0, 110, 650, 110, 1970, 1, 1, 0.9f, 0.9f,
     350, 300, 10, 60, 200},
    {Look::Bow, 10, 10, 10000, 1, 10, "Phase6_Thumb_BluBow_%d.png", 0, 110, 650, 110, 1970, 1, 1, 0.9f, 0.9f, 350,
     300, 10, 60, 200},
};

}  // namespace

const std::vector<StripSpec>& usStrips() { return kStrips; }

class USReview : public MakeupFixture {
protected:
    Phase6_US* us() const { return static_cast<Phase6_US*>(screen); }
    // Her icon taps open a strip without the shared lock.
    bool opened(int k) const override { return us()->stripOpen[k] == 1; }
};

// Per strip: how it is built, where its thumbs rest after the first opening,
// how a tapped thumb pulses and where the item sparkles of an application go.
TEST_P(USReview, StripsPulsesAndItemSparklesFollowHerTable) {
    expectStrips(usStrips());
    expectOpenings(usStrips());
    const ve::Vec2 left(214, 155), right(515, 155);
    expectSparkles({
        {1, left, 1, {{384, 900}}},
        {2, right, 2, {{255, 647}, {492, 578}}},
        {3, left, 1, {{384, 500}}},
        {4, right, 2, {{240, 630}, {502, 630}}},
        {5, left, 2, {{220, 670}, {599, 590}}},
        {6, right, 2, {{220, 650}, {499, 590}}},
        {7, left, 2, {{233, 555}, {529, 415}}},
        {8, right, 2, {{191, 510}, {569, 472}}},
        {9, {214, 170}, 1, {{378, 302}}},
        {10, right, 1, {{300, 916}}},
    });
}

// The icons: picture, page, place in the page, and how far under its box a touch
// still reaches it (50, the eye liner 100).
TEST_P(USReview, IconsSitOnTheirPagesAndAnswerTheirRaise) {
    expectIcons({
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
    });
}

INSTANTIATE_TEST_SUITE_P(US, USReview, ::testing::Values(memberNamed("US")), memberName);
