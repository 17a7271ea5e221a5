// The spa's voice lines and tool sounds: which line stops which, the once-per-visit latches,
// and the sound latches that keep the towels and brushes from restarting on every move.
#include <gtest/gtest.h>

#include <string>

#include "SpaFixture.h"

using ve::Vec2;

namespace {

class SpaVoices : public SpaFixture {
public:
    // Index of the first audio call of the op for the id or file, or npos.
    std::size_t callIndex(const std::string& op, unsigned id, const std::string& file = "") const {
        const auto& calls = ve::AudioEngine::getInstance()->calls();
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == op && (file.empty() ? calls[i].id == id : calls[i].file == file)) return i;
        return std::string::npos;
    }
    // Drops running on the page's face and its towel usable.
    void dropsOn(int page) {
        if (page == 4) {
            showPage(4);
            steam60(true);
            advance(2.1);
            lift();
        } else {
            showPage(page);
            showerFace(page == 1 ? spa->showerP1 : page == 2 ? spa->showerP2 : spa->showerP5, 10);
        }
    }
    ve::Sprite* towelOf(int page) const {
        return page == 1 ? spa->towelP1 : page == 2 ? spa->towelP2 : page == 4 ? spa->towelP4 : spa->towelP5;
    }
    // Takes the page's towel and holds it where it covers drops while its wipe box meets none,
    // stopping on the move that starts "towel.mp3".
    void towelOverDrops(int page) {
        std::size_t before = effectsPlayed("towel.mp3");
        grab(towelOf(page));
        ASSERT_TRUE(moveUntil({384, 100}, [&] { return effectsPlayed("towel.mp3") > before; }));
    }
    void wiggleTo(double t) {
        while (h.time() < t - 1e-6) wiggle(1);
    }
};

// ---------------------------------------------------------------- who stops whom

// The towel-wipe reminder and the refreshing line stop each other: whichever comes later
// stops the line of the earlier one before it speaks.
TEST_F(SpaVoices, WipeReminderAndRefreshingLineCutEachOtherOff) {
    for (bool reminderFirst : {true, false}) {
        SCOPED_TRACE(reminderFirst);
        ASSERT_NE(open(), nullptr);
        ve::AudioEngine::getInstance()->clearCalls();
        grab(spa->showerP1);
        ASSERT_TRUE(moveUntil(showerOnFace(), [this] { return spa->refreshVoiceScheduled; }));
        const double t0 = h.time();
        moveTo(showerOnFace());
        ASSERT_TRUE(wiggleUntil([this] { return spa->drops[0]->getScaleX() > 0.5f; }));
        if (reminderFirst) {
            lift();
            advanceTo(t0 + 3.05);
            unsigned reminder = lastEffectId("wipe the face with the towel .mp3");
            ASSERT_NE(reminder, 0u);
            std::size_t stop = callIndex("stopEffect", reminder);
            ASSERT_NE(stop, std::string::npos) << "the refreshing line stops the reminder";
            EXPECT_LT(stop, callIndex("playEffect", 0, "aha it refreshing .mp3"));
            EXPECT_EQ(spa->voiceSoundId, lastEffectId("aha it refreshing .mp3"));
        } else {
            advanceTo(t0 + 3.05);
            unsigned refreshing = lastEffectId("aha it refreshing .mp3");
            ASSERT_NE(refreshing, 0u);
            lift();
            advance(1.05);
            std::size_t stop = callIndex("stopEffect", refreshing);
            ASSERT_NE(stop, std::string::npos) << "the reminder stops the refreshing line";
            EXPECT_LT(stop, callIndex("playEffect", 0, "wipe the face with the towel .mp3"));
            EXPECT_EQ(spa->voiceSoundId, lastEffectId("wipe the face with the towel .mp3"));
        }
    }
}

struct LiftCase {
    const char* name;
    void (*arrange)(SpaVoices&);  // a voice line said and the tool still held
    const char* line;
    bool stoppedAtLift;
};

class SpaVoiceAtLift : public SpaVoices, public ::testing::WithParamInterface<LiftCase> {};

// Only a page-5 towel or shower drag stops the current voice line when the finger lifts.
TEST_P(SpaVoiceAtLift, OnlyPageFiveTowelAndShowerStopTheLine) {
    const LiftCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    c.arrange(*this);
    ASSERT_FALSE(HasFatalFailure());
    unsigned id = lastEffectId(c.line);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(spa->voiceId, id);
    ASSERT_EQ(effectStops(id), 0u);
    lift();
    EXPECT_EQ(effectStops(id), c.stoppedAtLift ? 1u : 0u);
}

const LiftCase kLifts[] = {
    {"PageFiveShower",
     [](SpaVoices& t) { t.carry(5, t.spa->showerP5, {300, 400}); },
     "shower please.mp3", true},
    {"PageFiveTowel",
     [](SpaVoices& t) {
         t.dropsOn(5);
         t.towelOverDrops(5);
     },
     "wipe the face please .mp3", true},
    {"PageFourTowel",
     [](SpaVoices& t) {
         t.dropsOn(4);
         t.towelOverDrops(4);
     },
     "wipe the face please .mp3", false},
    {"PimpleRemover",
     [](SpaVoices& t) { t.carry(3, t.spa->pimpleRemover, {300, 300}); },
     "time to remove the pimples .mp3", false},
    {"Steamer",
     [](SpaVoices& t) { t.carry(4, t.spa->steamer, {300, 300}); },
     "time to take the steam .mp3", false},
    {"CucumberSlice",
     [](SpaVoices& t) { t.carry(5, t.spa->cucumberLeft, {600, 300}); },
     "time to remove the marks .mp3", false},
};

INSTANTIATE_TEST_SUITE_P(Tools, SpaVoiceAtLift, ::testing::ValuesIn(kLifts),
                         [](const ::testing::TestParamInfo<LiftCase>& i) { return std::string(i.param.name); });

// The page-1 and page-2 showers start their loop before the tap of the first move; the
// page-5 shower taps first, asks for the shower, and starts its loop after the head moved.
TEST_F(SpaVoices, EachShowerStartsItsLoopAtItsOwnPlaceInTheFirstMove) {
    ASSERT_NE(open(), nullptr);
    for (int page : {1, 2, 5}) {
        SCOPED_TRACE(page);
        showPage(page);
        grab(page == 1 ? spa->showerP1 : page == 2 ? spa->showerP2 : spa->showerP5);
        ve::AudioEngine::getInstance()->clearCalls();
        wiggle(1);
        std::size_t loop = callIndex("playEffect", 0, "shower.mp3");
        std::size_t tap = callIndex("playEffect", 0, "tap button.mp3");
        ASSERT_NE(loop, std::string::npos);
        ASSERT_NE(tap, std::string::npos);
        if (page == 5) {
            std::size_t please = callIndex("playEffect", 0, "shower please.mp3");
            EXPECT_LT(tap, please);
            EXPECT_LT(please, loop);
        } else {
            EXPECT_LT(loop, tap);
        }
        lift();
    }
}

// A picked tool taps once, at its first move, however long the drag; the next pick-up taps again.
TEST_F(SpaVoices, APickedToolTapsOnceADrag) {
    ASSERT_NE(open(), nullptr);
    struct Tool {
        const char* name;
        int page;
        ve::Sprite* sprite;
        bool dropsFirst;  // a towel is taken up over drops
    } tools[] = {{"pimple remover", 3, spa->pimpleRemover, false},
                 {"dark circle remover", 3, spa->darkCircleRemover, false},
                 {"tweezer", 3, spa->tweezer, false},
                 {"cucumber slice", 5, spa->cucumberLeft, false},
                 {"page-4 towel", 4, spa->towelP4, true}};
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(t.sprite, nullptr);
        if (t.dropsFirst) dropsOn(t.page);
        showPage(t.page);
        for (int drag = 0; drag < 2; ++drag) {
            SCOPED_TRACE(drag);
            std::size_t before = effectsPlayed("tap button.mp3");
            grab(t.sprite);
            EXPECT_EQ(effectsPlayed("tap button.mp3"), before) << "tapped at the touch";
            wiggle(6);
            EXPECT_EQ(effectsPlayed("tap button.mp3"), before + 1);
            lift();
        }
    }
}

// ---------------------------------------------------------------- once per visit

struct OnceCase {
    const char* name;
    void (*trigger)(SpaVoices&);  // reaches the line's trigger once; run twice
    const char* line;
};

class SpaVoiceOnce : public SpaVoices, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(SpaVoiceOnce, SaidOnceHoweverOftenItsTriggerComes) {
    const OnceCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    c.trigger(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(effectsPlayed(c.line), 1u) << "the first trigger says it";
    c.trigger(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(effectsPlayed(c.line), 1u);
}

const OnceCase kOnce[] = {
    {"PimplesPrompt", [](SpaVoices& t) { t.showPage(3), t.pimplesOff(); }, "time to remove the pimples .mp3"},
    {"FirstPimple",
     [](SpaVoices& t) {
         t.showPage(3);
         t.grab(t.spa->pimpleRemover);
         t.moveTo({300, 300});
         std::size_t i = std::size_t(t.spa->pimplesRemoved);
         t.moveTo(t.removerTipOn(t.spa->hintMarkers[i == 0 ? 1 : 2]->getPosition()), 3);
         t.lift();
     },
     "it's very painful.mp3"},
    {"DarkCirclesPrompt", [](SpaVoices& t) { t.showPage(3), t.darkCirclesOff(); }, "kindly remove the dark circles .mp3"},
    {"DarkCirclesHelp", [](SpaVoices& t) { t.showPage(3), t.darkCirclesOff(); }, "i am sure it will help me .mp3"},
    {"TweezerPrompt",
     [](SpaVoices& t) { t.carry(3, t.spa->tweezer, {300, 300}); t.lift(); },
     "pluck the unwanted hair .mp3"},
    {"SteamPrompt",
     [](SpaVoices& t) { t.carry(4, t.spa->steamer, {300, 300}); t.lift(); },
     "time to take the steam .mp3"},
    {"SteamWipe",
     [](SpaVoices& t) {
         t.showPage(4);
         t.steam60(true);
         t.advance(2.1);
         t.lift();
     },
     "wipe the face please .mp3"},
    {"PageFiveShowerPlease",
     [](SpaVoices& t) { t.carry(5, t.spa->showerP5, {300, 400}); t.lift(); },
     "shower please.mp3"},
    {"MarksPrompt",
     [](SpaVoices& t) { t.carry(5, t.spa->cucumberRight, {600, 300}); t.lift(); },
     "time to remove the marks .mp3"},
    {"CucumbersHelp",
     [](SpaVoices& t) {
         t.showPage(5);
         t.placeSlices();
         // The shower washes both slices off; 1.2 s later they are back on the plate.
         t.grab(t.spa->showerP5);
         t.moveTo({267, 500});
         t.lift();
         t.advance(1.3);
     },
     "i am sure it will help me .mp3"},
    {"RefreshingLine",
     [](SpaVoices& t) {
         t.grab(t.spa->showerP1);
         t.moveTo({300, 500});
         t.lift();
         t.advance(3.1);
     },
     "aha it refreshing .mp3"},
    {"PageOneWipeReminder",
     [](SpaVoices& t) {
         t.grab(t.spa->showerP1);
         t.moveTo(t.showerOnFace());
         t.wiggle(40);
         t.lift();
         t.advance(1.1);
     },
     "wipe the face with the towel .mp3"},
};

INSTANTIATE_TEST_SUITE_P(Lines, SpaVoiceOnce, ::testing::ValuesIn(kOnce),
                         [](const ::testing::TestParamInfo<OnceCase>& i) { return std::string(i.param.name); });

// Each shower page has its own reminder latch: page 2 says it again after page 1 did.
TEST_F(SpaVoices, EachShowerPageRemindsOnce) {
    ASSERT_NE(open(), nullptr);
    for (int page : {1, 2}) {
        showPage(page);
        for (int drag = 0; drag < 2; ++drag) {
            grab(page == 1 ? spa->showerP1 : spa->showerP2);
            moveTo(showerOnFace());
            wiggle(80);
            lift();
            advance(1.1);
        }
        EXPECT_EQ(effectsPlayed("wipe the face with the towel .mp3"), std::size_t(page));
    }
}

// "shower please.mp3" follows every completed dirt mask until the page-1 towel has raised
// the page flag; after that a new coat asks for nothing.
TEST_F(SpaVoices, ShowerPleaseFollowsEachCoatUntilThePageIsDone) {
    ASSERT_NE(open(), nullptr);
    paintMask(false);
    advance(1.1);
    EXPECT_EQ(effectsPlayed("shower please.mp3"), 1u);
    paintMask(false);
    advance(1.1);
    EXPECT_EQ(effectsPlayed("shower please.mp3"), 2u);
    showerFace(spa->showerP1);
    towelDrops(spa->towelP1);
    ASSERT_EQ(spa->pageDone[0], 1);
    paintMask(false);
    advance(1.1);
    EXPECT_EQ(effectsPlayed("shower please.mp3"), 2u);
}

// ---------------------------------------------------------------- sound latches

struct LatchCase {
    const char* name;
    void (*arrange)(SpaVoices&);  // ends on the move that starts the sound, the tool held on
    const char* sound;
    double rearm;
};

class SpaSoundLatch : public SpaVoices, public ::testing::WithParamInterface<LatchCase> {};

// While the tool keeps meeting its target on every move, its sound starts again only once
// the latch's delay has passed since the last start.
TEST_P(SpaSoundLatch, RestartsOnlyAfterItsDelay) {
    const LatchCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    c.arrange(*this);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t n = effectsPlayed(c.sound);
    double start = h.time();
    for (std::size_t k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        wiggleTo(start + c.rearm - 0.02);
        EXPECT_EQ(effectsPlayed(c.sound), n + k - 1) << "too early";
        while (effectsPlayed(c.sound) < n + k && h.time() < start + c.rearm + 0.04) wiggle(1);
        EXPECT_EQ(effectsPlayed(c.sound), n + k);
        start = h.time();  // the next delay counts from this start
    }
}

const LatchCase kLatches[] = {
    {"DirtMaskBrush",
     [](SpaVoices& t) {
         t.grab(t.spa->dirtyMaskJar);
         ASSERT_TRUE(t.moveUntil(t.dirtTipOnFace(), [] { return effectsPlayed("mask.mp3") == 1; }));
     },
     "mask.mp3", 1.07},
    {"FaceMaskBrush",
     [](SpaVoices& t) {
         t.showPage(2);
         t.grab(t.spa->faceMaskBrush);
         ASSERT_TRUE(t.moveUntil(t.faceTipOnFace(), [] { return effectsPlayed("mask.mp3") == 1; }));
     },
     "mask.mp3", 1.0},
    {"TowelP1", [](SpaVoices& t) { t.dropsOn(1), t.towelOverDrops(1); }, "towel.mp3", 1.0},
    {"TowelP2", [](SpaVoices& t) { t.dropsOn(2), t.towelOverDrops(2); }, "towel.mp3", 1.0},
    {"TowelP4", [](SpaVoices& t) { t.dropsOn(4), t.towelOverDrops(4); }, "towel.mp3", 0.95},
    {"TowelP5", [](SpaVoices& t) { t.dropsOn(5), t.towelOverDrops(5); }, "towel.mp3", 0.95},
};

INSTANTIATE_TEST_SUITE_P(Tools, SpaSoundLatch, ::testing::ValuesIn(kLatches),
                         [](const ::testing::TestParamInfo<LatchCase>& i) { return std::string(i.param.name); });

struct TowelLiftCase {
    int page;
    double rearm;
    bool stopsTowelSound;    // the lift stops "towel.mp3"
    bool clearsLatch;        // a new drag may start the sound at once
    bool cancelsCallback;    // the latch's pending callback no longer counts from the first start
};

class SpaTowelLift : public SpaVoices, public ::testing::WithParamInterface<TowelLiftCase> {};

// What lifting a towel does to its sound and latch, seen by a new drag right after it.
TEST_P(SpaTowelLift, TheNextDragFindsTheLatchAsThePageLeavesIt) {
    const TowelLiftCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    dropsOn(c.page);
    towelOverDrops(c.page);
    const double t0 = h.time();
    const unsigned first = lastEffectId("towel.mp3");
    wiggleTo(t0 + 0.3);
    lift();
    EXPECT_EQ(effectStops(first) > 0, c.stopsTowelSound);
    grab(towelOf(c.page));
    moveTo({384, 100}, 2);
    const double t1 = h.time();
    EXPECT_EQ(effectsPlayed("towel.mp3"), c.clearsLatch ? 2u : 1u);
    const double next = c.cancelsCallback ? t1 + c.rearm : t0 + c.rearm;
    wiggleTo(next - 0.02);
    EXPECT_EQ(effectsPlayed("towel.mp3"), c.clearsLatch ? 2u : 1u) << "too early";
    wiggleTo(next + 0.04);
    EXPECT_EQ(effectsPlayed("towel.mp3"), c.clearsLatch ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Pages, SpaTowelLift,
                         ::testing::Values(TowelLiftCase{1, 1.0, true, true, false},
                                           TowelLiftCase{2, 1.0, true, false, false},
                                           TowelLiftCase{4, 0.95, true, true, true},
                                           TowelLiftCase{5, 0.95, false, true, true}),
                         [](const ::testing::TestParamInfo<TowelLiftCase>& i) {
                             return "Page" + std::to_string(i.param.page);
                         });

}  // namespace
