// Splash: promotion off, then the title screen half a second later.
#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "shell/GameGlobals.h"
#include "shell/GameLayer.h"
#include "shell/GameSettings.h"
#include "shell/Main_Screen.h"
#include "shell/SplashScreen.h"
#include "engine/Log.h"
#include "jni/NativeEntry.h"

namespace {

// Drives the splash from native start to the title screen and checks the timing, the host calls
// made on the way and what stays on screen when a step fails. The tests move time frame by frame
// at 60 ticks a second and ask which layer or scene is running. The last two force a layer's init
// to fail, once in the real handover and once in the scene helper with a bare layer.
class SplashTest : public GameFixture {};

TEST_F(SplashTest, HandsOverToTitleAfterHalfASecondWithPromotionOff) {
    // Raised by hand so that finding it false after the start proves the splash cleared it.
    isMainScreen = true;
    velmora_nativeInit(720, 1280);
    step();
    SplashScreen* splash = runningLayer<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(isMainScreen);
    ASSERT_NE(splash->splash, nullptr);
    EXPECT_EQ(splash->splash->getPosition().x, 384.f);
    EXPECT_EQ(splash->splash->getPosition().y, 512.f);
    EXPECT_EQ(splash->splash->getScaleX(), 1.f);
    EXPECT_EQ(splash->splash->getScaleY(), 1.f);
    EXPECT_EQ(splash->splash->textureName(), "splash.png");
    EXPECT_EQ(splash->splash->getLocalZOrder(), 0);
    EXPECT_EQ(splash->getScaleY(), 1.f) << "the splash is not fitted";

    const uint64_t entered = h.ticks();
    std::vector<std::string> beforeTitle;
    // The cap of 60 ticks, one second, ends the loop if the title never comes. The names are
    // copied before each step, so the last copy leaves out the frame that brings the title and any
    // call made in it.
    while (!runningLayer<Main_Screen>() && h.ticks() < entered + 60) {
        beforeTitle = jniMethods();
        step();
    }
    ASSERT_NE(runningLayer<Main_Screen>(), nullptr);
    const double shown = double(h.ticks() - entered) / 60;
    // One frame of slack either way: 30 ticks are exactly 0.5 s, and 29 or 31 still pass. The 1e-9
    // absorbs rounding in the division.
    EXPECT_NEAR(shown, 0.5, 1.0 / 60 + 1e-9);

    auto hide = std::find(beforeTitle.begin(), beforeTitle.end(), "hideMore");
    auto popupOff = std::find(beforeTitle.begin(), beforeTitle.end(), "mainScreenFalse");
    ASSERT_NE(hide, beforeTitle.end());
    ASSERT_NE(popupOff, beforeTitle.end());
    // Both iterators point into the same vector, so the smaller one is the earlier call.
    EXPECT_LT(hide, popupOff);
    EXPECT_EQ(std::count(beforeTitle.begin(), beforeTitle.end(), "mainScreenTrue"), 0);
    EXPECT_EQ(ve::JniFake::refsOutstanding(), 0);
}

TEST_F(SplashTest, PromotionFailuresDoNotStopTheSplash) {
    isMainScreen = true;
    ve::JniFake::setMissing(GameSettings::activityClass());
    startGame();
    EXPECT_NE(runningLayer<SplashScreen>(), nullptr);
    EXPECT_FALSE(isMainScreen);
    advance(0.5);
    step();
    EXPECT_NE(runningLayer<Main_Screen>(), nullptr);
}

TEST_F(SplashTest, FailedTitleBuildKeepsSplashRunning) {
    startGame();
    ve::Scene* splashScene = runningScene();
    // Stops one frame short of the handover, so the failure armed next hits the title's layer and
    // not the splash's own.
    advance(0.5 - 1.0 / 60);
    ASSERT_EQ(runningScene(), splashScene);
    h.failNextLayerInit();
    ve::Log::clearCaptured();
    step(2);
    EXPECT_EQ(runningScene(), splashScene);
    // One line says why, and nothing else about the failed screen.
    auto lines = ve::Log::captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Main_Screen") != std::string::npos; }),
              1);
    EXPECT_TRUE(ve::Log::contains("Main_Screen: layer creation failed, scene not built"));
}

class PlainScreen : public GameLayer {
public:
    static PlainScreen* create() { return ve::createAuto<PlainScreen>(); }
};

TEST_F(SplashTest, SceneHelperReturnsNullWhenLayerFails) {
    h.failNextLayerInit();
    EXPECT_EQ(makeGameScene<PlainScreen>("PlainScreen"), nullptr);
    EXPECT_EQ(ve::Log::count("PlainScreen: layer creation failed, scene not built"), 1u);
    // The forced failure is used up by one init, so the same call now succeeds.
    ve::Scene* scene = makeGameScene<PlainScreen>("PlainScreen");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<PlainScreen*>(scene->getChildren()[0]), nullptr);
}

}  // namespace
