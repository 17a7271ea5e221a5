// A screen or widget whose engine layer cannot start is not built: the screens log their
// name once and hand back no scene, the widgets hand back nothing. A picture missing from
// the assets is logged by name and left out.
#include <functional>

#include "GameFixture.h"
#include "MissingAssets.h"
#include "shell/CharacterSelection.h"
#include "shell/GoogleAnalytics.h"
#include "shell/LanguageSelection.h"
#include "shell/LevelScreen.h"
#include "shell/Main_Screen.h"
#include "shell/PagedScrollLayer.h"
#include "shell/ParticleSetup.h"
#include "shell/SettingPanel.h"
#include "shell/SplashScreen.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BuildFailureTest : public GameFixture {};

TEST_F(BuildFailureTest, ScreenWhoseLayerCannotStartLogsItsNameAndGivesNoScene)
{
    const std::pair<const char*, ve::Scene* (*)()> screens[] = {
        {"SplashScreen", &SplashScreen::scene},
        {"Main_Screen", &Main_Screen::scene},
        {"CharacterSelection", &CharacterSelection::scene},
        {"LevelScreen", &LevelScreen::scene},
    };
    startGame();
    for (const auto& [name, scene] : screens) {
        SCOPED_TRACE(name);
        // The log is compared as a whole below, so lines from starting the game or from the
        // previous screen must be gone.
        h.clearLog();
        // Arms a single failure: the first build uses it up, and the second build of the same
        // screen succeeds.
        h.failNextLayerInit();
        EXPECT_EQ(scene(), nullptr);
        // Comparing the complete log catches a repeated message or an additional one, not just a
        // missing one.
        EXPECT_EQ(h.log(), std::vector<std::string>{std::string(name) + ": layer creation failed, scene not built"});
        EXPECT_NE(scene(), nullptr) << "the next build works";
    }
}

TEST_F(BuildFailureTest, WidgetWhoseLayerCannotStartIsNotMade)
{
    startGame();
    // The page is held here because it is handed to two create calls, the first of which fails; it
    // must outlive that failure.
    ve::RefPtr<ve::Layer> page(ve::Layer::create());
    // The lambdas bring the different create functions to one signature, and the last one captures
    // the page by reference.
    const std::pair<const char*, std::function<ve::Node*()>> widgets[] = {
        {"language popup", [] { return LanguageSelection::create(); }},
        {"settings panel", [] { return SettingPanel::create(); }},
        {"particle widget", [] { return ParticleSetup::create(); }},
        {"analytics child", [] { return GoogleAnalytics::create(); }},
        {"paged scroll layer", [&] { return PagedScrollLayer::create({page.get()}, 1, ve::Rect(0, 0, 768, 300)); }},
    };
    for (const auto& [name, make] : widgets) {
        SCOPED_TRACE(name);
        h.failNextLayerInit();
        EXPECT_EQ(make(), nullptr);
        EXPECT_NE(make(), nullptr) << "the next one is made";
    }
}

// A panel whose button pictures are missing is not made.
TEST_F(BuildFailureTest, SettingsPanelWithoutAButtonPictureIsNotMade)
{
    startGame();
    for (const char* picture : {"Setting_setting.png", "Setting_menu.png", "Setting_sound.png", "Setting_share.png"}) {
        SCOPED_TRACE(picture);
        // Lives for one pass of the loop, so each picture is tested as the only one missing.
        MissingAssets missing({picture});
        EXPECT_EQ(SettingPanel::create(), nullptr);
    }
}

TEST_F(BuildFailureTest, FrontScreensLogAMissingPictureAndGoOn)
{
    struct Case {
        const char* picture;
        ve::Scene* (*scene)();
        const char* line;
    };
    // Some expected lines start with the screen's name and others do not; each is matched in full.
    const Case cases[] = {
        {"splash.png", &SplashScreen::scene, "SplashScreen: picture splash.png missing"},
        {"mainscreen_hair.png", &Main_Screen::scene, "Main_Screen: missing image mainscreen_hair.png"},
        {"English_TitleWord2.png", &Main_Screen::scene, "Main_Screen: missing image English_TitleWord2.png"},
        {"0_spa.png", &LevelScreen::scene, "LevelScreen: missing image 0_spa.png"},
        {"Level_bg.png", &CharacterSelection::scene, "missing image Level_bg.png"},
        {"multi.png", &LevelScreen::scene, "missing image multi.png"},
    };
    startGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        MissingAssets missing({c.picture});
        h.clearLog();
        ve::Scene* built = c.scene();
        ASSERT_NE(built, nullptr) << "built without it";
        // Exactly one line: a picture looked up twice must not be reported twice.
        EXPECT_EQ(h.logCount(c.line), 1u);
        // Building alone does not show that the screen works, so it is also run for two frames
        // while the picture is still missing.
        ve::Director::getInstance()->replaceScene(built);
        step(2);
    }
}

}  // namespace
