// The Western and Japanese pager icons, prompt lines, selection sparkles and
// the Western item sparkles, written out here rather than read from the girls'
// tables, so a slip in a table row shows.
#include <string>
#include <vector>

#include "MakeupFixture.h"
#include "engine/Audio.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

namespace {

struct IconRow {
    int k;
    const char* icon;
    int page;
    ve::Vec2 at;         // in its page layer
    ve::Vec2 selection;  // the selection sparkle on the screen layer
    const char* prompt;  // hair: the line for an even random number
};

const ve::Vec2 kLeft(214, 155), kRight(515, 155);

const std::vector<IconRow> kWesternIcons = {
    {1, "Westurn_Girl_comb.png", 1, {214, 155}, kLeft, "let's make a nice hair style .mp3"},
    {2, "Westurn_Girl_eye colour.png", 1, {515, 155}, kRight, "choose a nice eye color lence .mp3"},
    {3, "Westurn_Girl_lips_P.png", 2, {214, 185}, kLeft, "time to pick a nice color lips stick .mp3"},
    {4, "Westurn_Girl_eye shadow.png", 2, {515, 155}, kRight, "hey i wish to do eye shadow .mp3"},
    {5, "Westurn_Girl_eye lash.png", 3, {214, 185}, kLeft, "let me put a nice eye lashes .mp3"},
    {6, "Westurn_Girl_eye liner.png", 3, {515, 155}, kRight, "hmm i wish to do eye liner today .mp3"},
    {7, "Westurn_Girl_blush.png", 4, {214, 170}, kLeft, "time to do nice shade of blush .mp3"},
    {8, "Westurn_Girl_ear ring.png", 4, {515, 185}, kRight, "i wish to wear nice ear rings today .mp3"},
};

const std::vector<IconRow> kJapaneseIcons = {
    {1, "Japanease_Girl_comb.png", 1, {214, 155}, kLeft, "let's make a nice hair style .mp3"},
    {2, "Japanease_Girl_eye colour.png", 1, {515, 155}, kRight, "choose a nice eye color lence .mp3"},
    {3, "Japanease_Girl_lips.png", 2, {214, 185}, kLeft, "time to pick a nice color lips stick .mp3"},
    {4, "Japanease_Girl_eye shadow.png", 2, {515, 155}, kRight, "hey i wish to do eye shadow .mp3"},
    {5, "Japanease_Girl_eye lash.png", 3, {214, 185}, kLeft, "let me put a nice eye lashes .mp3"},
    {6, "Japanease_Girl_eye liner.png", 3, {515, 155}, kRight, "hmm i wish to do eye liner today .mp3"},
    {7, "Japanease_Girl_blush.png", 4, {214, 170}, kLeft, "time to do nice shade of blush .mp3"},
    {8, "Japanease_Girl_ear ring.png", 4, {515, 185}, kRight, "i wish to wear nice ear rings today .mp3"},
};

}  // namespace

class MakeupPagerReview : public MakeupFixture {
protected:
    const std::vector<IconRow>& icons() const {
        return std::string(member().name) == "Western" ? kWesternIcons : kJapaneseIcons;
    }
};

// Each icon sits on its page, and its first opening sparkles at its column's
// page-1 spot and speaks its own request.
TEST_P(MakeupPagerReview, IconsPromptsAndSelectionSparkles) {
    ASSERT_NE(open(), nullptr);
    ve::AudioEngine& audio = *ve::AudioEngine::getInstance();
    for (const IconRow& r : icons()) {
        SCOPED_TRACE(r.icon);
        const makeup::Category& c = byK(r.k);
        expectIconAt(r.k, r.icon, r.page, r.at);

        if (r.k == 1) h.queueArc4(0);
        std::size_t before = effectsPlayed(r.prompt);
        tapIcon(r.k);
        ASSERT_EQ(screen->lastCategory, r.k);
        EXPECT_EQ(effectsPlayed(r.prompt), before + 1);
        EXPECT_TRUE(audio.isEffectPlaying(screen->currentVoiceId));
        ASSERT_NE(screen->selectionSparkle, nullptr);
        EXPECT_EQ(screen->selectionSparkle->getPosition(), r.selection);
        EXPECT_EQ(screen->selectionSparkle->getLocalZOrder(), 200);
        EXPECT_TRUE(screen->thumbStrips[c.s].view->isVisible());
    }
}

// The hair's second line, for an odd random number.
TEST_P(MakeupPagerReview, HairAsksWithItsSecondLineOnAnOddNumber) {
    expectPrompts({{1, "let's make a nice hair style .mp3", "select a beautiful hair style .mp3"}});
}

INSTANTIATE_TEST_SUITE_P(Review, MakeupPagerReview, ::testing::Values(memberNamed("Western"), memberNamed("Japanese")),
                         memberName);

class WesternSparkleReview : public MakeupPagerReview {};

// The Western item sparkles of her second items: one or two at her fixed points, on the screen layer at z 20.
TEST_P(WesternSparkleReview, ItemSparklesAtHerPoints) {
    expectSparkles(
        {
            {1, kLeft, 1, {{384, 900}}},
            {2, kRight, 2, {{255, 578}, {492, 578}}},
            {3, kLeft, 1, {{384, 400}}},
            {4, kRight, 2, {{240, 630}, {502, 630}}},
            {5, kLeft, 2, {{220, 590}, {599, 590}}},
            {6, kRight, 2, {{220, 590}, {499, 590}}},
            {7, kLeft, 2, {{233, 415}, {529, 415}}},
            {8, kRight, 2, {{191, 463}, {569, 472}}},
        },
        2);
}

INSTANTIATE_TEST_SUITE_P(Review, WesternSparkleReview, ::testing::Values(memberNamed("Western")), memberName);
