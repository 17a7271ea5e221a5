// Start-up: screen table, language restore, GL restore, background and foreground.
#include <string>
#include <vector>

#include "shell/GameApplication.h"
#include "GameFixture.h"
#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "shell/SplashScreen.h"
#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Notification.h"
#include "jni/NativeEntry.h"

namespace {

// Checks what velmora_nativeInit() does on a first and on a repeated call, and how the application
// pauses and resumes. A first call creates the application, picks the squash ratio from the screen
// size, restores the language from the store and shows the splash; a call while the application
// exists just restores GL state. Tests that need several launches therefore discard the
// application and reset the director before each row. The constant is the log line expected for
// some of the screen sizes.
constexpr const char* kGalaxyLine = "TEst1 Done GALXY S4";

struct ScreenCase {
    int width, height;
    float ratio;
    // Kept apart from the ratio, since the two do not go together: 800x1280 logs the line but has
    // the ratio 0.85.
    bool logs;
};

class StartTest : public GameFixture {};

// Width and height must both match, in that order. 720x1280 gives 0.80, while 721x1280 falls back
// to 0.85, and 600x1024 gives 0.82 where the turned 1024x600 gives 0.85.
TEST_F(StartTest, ScreenSizePicksSquashFactorByExactMatch) {
    const ScreenCase cases[] = {
        {600, 1024, 0.82f, false}, {540, 960, 0.82f, false},  {1080, 1776, 0.82f, false},
        {1080, 1920, 0.80f, true}, {720, 1280, 0.80f, true},  {800, 1280, 0.85f, true},
        {1280, 800, 0.85f, false}, {1024, 600, 0.85f, false}, {1920, 1080, 0.85f, false},
        {768, 1024, 0.85f, false}, {721, 1280, 0.85f, false},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Without a fresh start, the second row would find a living application and would not
        // choose a ratio again.
        velmora_discardApplication();
        ve::Director::getInstance()->reset();
        ve::Log::clearCaptured();

        velmora_nativeInit(c.width, c.height);
        step();

        EXPECT_EQ(ScaleingRatio.load(), c.ratio);
        EXPECT_EQ(ve::Log::count(kGalaxyLine), c.logs ? 1u : 0u);
        ve::Size win = ve::Director::getInstance()->getWinSize();
        // The design size stays 768 by 1024 for each screen in the table; only the ratio differs.
        EXPECT_EQ(win.width, 768.f);
        EXPECT_EQ(win.height, 1024.f);
        EXPECT_FLOAT_EQ(POSX, 1.f);
        EXPECT_FLOAT_EQ(POSY, 1.f);
        EXPECT_NE(runningLayer<SplashScreen>(), nullptr);
    }
}

TEST_F(StartTest, LaunchSetsLoopDefaults) {
    // Both values are set wrong on purpose, so the launch has to replace them.
    ve::Director::getInstance()->setDisplayStats(true);
    ve::Director::getInstance()->setAnimationInterval(0.5);
    startGame();
    EXPECT_FALSE(ve::Director::getInstance()->isDisplayStats());
    EXPECT_DOUBLE_EQ(ve::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(ve::Director::getInstance()->getOpenGLView(), ve::GLView::shared());
}

// One stored state with its outcome. storePick tells whether the pick is in the store at all,
// which is not the same as a pick of 0.
struct LanguageCase {
    const char* name;
    bool storedFlag;
    bool storePick;
    int pick;
    // In call order. With the flag set, the host gets the raw pick twice, even one out of range;
    // without it, the host gets "13" once.
    std::vector<std::string> hostTexts;
    // The language finally in use, which is not the pick: pick 2 sends "2" to the host but leads
    // to language 10.
    int languageId;
};

// The flag decides whether the pick counts. A pick without the flag is ignored and gives 13; a
// flag without a pick reads as pick 0 and gives 54. Picks of 11 and -3 have no language of their
// own and end at 13.
TEST_F(StartTest, LanguageRestoreTellsHostAndSetsLanguage) {
    const LanguageCase cases[] = {
        {"first run", false, false, 0, {"13"}, 13},
        {"pick 2", true, true, 2, {"2", "2"}, 10},
        {"pick 10", true, true, 10, {"10", "10"}, 13},
        {"pick 0", true, true, 0, {"0", "0"}, 54},
        {"pick out of range", true, true, 11, {"11", "11"}, 13},
        {"negative pick", true, true, -3, {"-3", "-3"}, 13},
        {"flag without pick", true, false, 0, {"0", "0"}, 54},
        {"pick without flag", false, true, 5, {"13"}, 13},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        velmora_discardApplication();
        ve::Director::getInstance()->reset();
        ve::JniFake::reset();
        ve::Log::clearCaptured();
        // Clears the LanguageID left by the previous row, which could otherwise pass for this
        // row's result.
        resetGameGlobals();
        ve::KeyValueStore* store = ve::KeyValueStore::getInstance();
        store->reset();
        if (c.storedFlag) store->seedBool("IsLocalAppLanguage", true);
        if (c.storePick) store->seedInt("MyMultiLanguageID", c.pick);

        // No step() follows, so everything checked below has to happen within this call.
        velmora_nativeInit(720, 1280);

        EXPECT_EQ(jniStringArgs("call_multilang"), c.hostTexts);
        for (const auto& call : jniCalls("call_multilang")) {
            EXPECT_EQ(call.className, GameSettings::activityClass());
            EXPECT_EQ(call.signature, "(Ljava/lang/String;)V");
        }
        EXPECT_EQ(LanguageID, c.languageId);
        EXPECT_EQ(ve::Log::count("Value of language id is " + std::to_string(c.languageId)), 1u);
        EXPECT_EQ(ve::JniFake::refsOutstanding(), 0);
        // Seeding does not appear in this log, so an empty log means the launch itself wrote
        // nothing.
        EXPECT_TRUE(store->log().empty()) << "start-up writes nothing";
    }
}

// Goes through the text of a store file instead of seeded values, so reading the file is covered
// too. Pick 6 leads to language 26.
TEST_F(StartTest, LanguageSurvivesRestartThroughStoreFile) {
    seedStoreFile(
        "# velmora store 1\n"
        "bool IsLocalAppLanguage=true\n"
        "int MyMultiLanguageID=6\n"
        "# end 2\n");
    startGame();
    EXPECT_EQ(LanguageID, 26);
    EXPECT_EQ(jniStringArgs("call_multilang"), (std::vector<std::string>{"6", "6"}));
}

TEST_F(StartTest, SecondNativeInitOnlyRestoresGlState) {
    startGame();
    ve::Application* app = ve::Application::getInstance();
    // Without this, two null pointers would compare equal further down and hide a lost
    // application.
    ASSERT_NE(app, nullptr);
    ve::Scene* scene = runningScene();
    // Counted before the second call, so any further host call shows up as a difference.
    const std::size_t hostCalls = ve::JniFake::calls().size();

    velmora_nativeInit(720, 1280);
    step();

    EXPECT_EQ(ve::Application::getInstance(), app);
    EXPECT_EQ(runningScene(), scene);
    // Posted once, by the second call, so that listeners can react to the restored GL state.
    EXPECT_EQ(ve::NotificationCenter::getInstance()->countPosts("event_come_to_foreground"), 1u);
    const auto& gl = ve::Director::getInstance()->glRestoreCounts();
    EXPECT_EQ(gl.stateCacheInvalidated, 1);
    EXPECT_EQ(gl.shadersReloaded, 1);
    EXPECT_EQ(gl.primitivesReinitialised, 1);
    EXPECT_EQ(gl.defaultsReset, 1);
    EXPECT_EQ(ve::JniFake::calls().size(), hostCalls) << "no second launch";
    // The single line comes from the first launch; a second one would mean the language had been
    // restored again.
    EXPECT_EQ(ve::Log::count("Value of language id is 13"), 1u);
}

// The music setting governs effects: with 1 they resume at full volume, with 0 they stay silent.
// Background music gets its resume call either way.
struct ForegroundCase {
    int music;
    bool resumesEffects;
};

TEST_F(StartTest, BackgroundPausesAndForegroundResumesBySoundSetting) {
    for (ForegroundCase c : {ForegroundCase{1, true}, ForegroundCase{0, false}}) {
        SCOPED_TRACE("music " + std::to_string(c.music));
        velmora_discardApplication();
        ve::Director::getInstance()->reset();
        startGame();
        ve::AudioEngine* audio = ve::AudioEngine::getInstance();
        audio->reset();
        // Set after startGame(), so this is the value the return to the foreground finds.
        music = c.music;
        // Silenced first, so a volume of 1 later can only come from resuming. The call log is
        // cleared afterwards to keep this setup out of the counts.
        audio->setEffectsVolume(0.f);
        audio->clearCalls();

        ve::Application::enterBackground();
        step();
        EXPECT_FALSE(ve::Director::getInstance()->isAnimating());
        EXPECT_EQ(audio->countCalls("pauseAllEffects"), 1u);
        EXPECT_EQ(audio->countCalls("pauseBackgroundMusic"), 1u);
        const uint64_t ticks = ve::Director::getInstance()->getTickCount();
        // Stepping while in the background must not advance the tick count.
        step(5);
        EXPECT_EQ(ve::Director::getInstance()->getTickCount(), ticks) << "loop stopped";

        ve::Application::enterForeground();
        step();
        EXPECT_TRUE(ve::Director::getInstance()->isAnimating());
        EXPECT_EQ(audio->countCalls("resumeAllEffects"), c.resumesEffects ? 1u : 0u);
        EXPECT_EQ(audio->getEffectsVolume(), c.resumesEffects ? 1.f : 0.f);
        EXPECT_EQ(audio->countCalls("resumeBackgroundMusic"), 1u);
    }
}

TEST_F(StartTest, FullScreenAdGoesToEngineActivityOrIsSkipped) {
    startGame();
    // ShowFullScreenAd() is called on GameApplication, so the base pointer has to be cast first.
    auto* app = dynamic_cast<GameApplication*>(ve::Application::getInstance());
    ASSERT_NE(app, nullptr);
    // Start-up makes host calls of its own, which are dropped here.
    ve::JniFake::clearCalls();
    app->ShowFullScreenAd();
    auto calls = jniCalls("showInterstitialAd");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, GameSettings::engineActivityClass());
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_EQ(ve::JniFake::refsOutstanding(), 0);

    // Just the method goes missing here, not its class, so whatever was obtained on the way to the
    // failed lookup still has to be released.
    ve::JniFake::setMissing(GameSettings::engineActivityClass(), "showInterstitialAd");
    app->ShowFullScreenAd();
    // Still the one call from before: the log was not cleared in between, and the skipped call
    // adds nothing.
    EXPECT_EQ(jniCallCount("showInterstitialAd"), 1u);
    EXPECT_EQ(ve::JniFake::refsOutstanding(), 0);
    EXPECT_EQ(ve::JniFake::badReleases(), 0);
}

}  // namespace
