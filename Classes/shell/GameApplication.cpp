/*
 * Starts the game and handles its move to the background and back. Launch connects the view,
 * derives the vertical squash from the window size, restores the language and only then runs the
 * splash, so the first scene already finds ScaleingRatio and LanguageID set. Going to the
 * background stops the frame loop and pauses sound; coming back reverses this, with effects
 * depending on the music flag.
 */
#include "shell/GameApplication.h"

#include "shell/GameGlobals.h"
#include "shell/GameSettings.h"
#include "shell/SplashScreen.h"
#include "shell/demoClass.h"
#include "engine/Audio.h"
#include "engine/Jni.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {
struct ScreenRow {
    float width, height, ratio;
    bool logs;
};
// Checked in this order; anything else is 0.85.
constexpr ScreenRow kScreens[] = {
    {600, 1024, 0.82f, false}, {540, 960, 0.82f, false},  {1080, 1776, 0.82f, false},
    {1080, 1920, 0.80f, true}, {720, 1280, 0.80f, true}, {800, 1280, 0.85f, true},
};
constexpr float kOtherScreenRatio = 0.85f;
}  // namespace

// Both sides must match a row exactly, width first: 1080 x 1920 gives 0.80 and sets the log flag,
// while 1920 x 1080 matches nothing and gives 0.85. The flag is cleared up front, so a miss leaves
// it false; a null pointer is allowed.
float GameApplication::scaleingRatioForWindow(float width, float height, bool* logsGalaxy) {
    if (logsGalaxy) *logsGalaxy = false;
    for (const ScreenRow& row : kScreens) {
        if (width == row.width && height == row.height) {
            if (logsGalaxy) *logsGalaxy = row.logs;
            return row.ratio;
        }
    }
    return kOtherScreenRatio;
}

void GameApplication::restoreLanguage() {
    ve::KeyValueStore* store = ve::KeyValueStore::getInstance();
    int hostNumber = LanguageID;
    // The store holds the popup pick, not a language number: pick 4 becomes LanguageID 41. With no
    // stored pick, LanguageID keeps the value it had.
    if (store->getBool("IsLocalAppLanguage", false)) {
        int pick = store->getInt("MyMultiLanguageID", 0);
        demoClass::My_LanguageCodeIs(pick);
        LanguageID = languageIdForPick(pick);
        hostNumber = pick;
    }
    demoClass::My_LanguageCodeIs(hostNumber);
    VE_LOG("Value of language id is %d", LanguageID);
}

bool GameApplication::onLaunch() {
    ve::Director* director = ve::Director::getInstance();
    ve::GLView* view = ve::GLView::shared();
    director->setOpenGLView(view);

    // Read before the design resolution is set below, because the size table is in device pixels.
    ve::Size frame = director->getWinSize();
    bool logs = false;
    float ratio = scaleingRatioForWindow(frame.width, frame.height, &logs);
    if (logs) VE_LOG("TEst1 Done GALXY S4");
    ScaleingRatio.store(ratio);

    view->setDesignResolutionSize(kDesignWidth, kDesignHeight);

    restoreLanguage();

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(SplashScreen::scene());
    return true;
}

void GameApplication::onBackground() {
    ve::Director::getInstance()->stopAnimation();
    ve::AudioEngine* audio = ve::AudioEngine::getInstance();
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
}

void GameApplication::onForeground() {
    ve::Director::getInstance()->startAnimation();
    ve::AudioEngine* audio = ve::AudioEngine::getInstance();
    // With sound switched off, effects stay paused.
    if (music == 1) {
        audio->resumeAllEffects();
        audio->setEffectsVolume(1.0f);
    }
    audio->resumeBackgroundMusic();
}

void GameApplication::ShowFullScreenAd() {
    ve::JniHelper::callStaticVoidMethod(GameSettings::engineActivityClass().c_str(), "showInterstitialAd");
}
