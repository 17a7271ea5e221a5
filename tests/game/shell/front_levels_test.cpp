// The level selection: the chosen girl's buttons, the ad, the presses and the
// one road to the play screens.
#include "FrontScreens.h"
#include "engine/Assets.h"
#include "engine/Particle.h"

namespace {

// Fixture for the level selection tests. The screen picks its button images from Which_Character
// while it is being built, so openFor sets the girl after the restart and before the screen is
// opened. Setting it later would leave the old girl's images.
class LevelsTest : public FrontTest {
protected:
    LevelScreen* openFor(int girl)
    {
        restartProcess();
        Which_Character = girl;
        return open<LevelScreen>();
    }
};

TEST_F(LevelsTest, ButtonWobbleIsFiveScaleStepsOfTheGivenDuration)
{
    LevelScreen* levels = openFor(0);
    ve::Node* n = ve::Node::create();
    levels->addChild(n);
    // The node hangs under the running screen so that its actions advance with the steps. The last
    // expected step leaves it at 0.7 x 1.0, so the wobble itself does not bring the node back to
    // its starting scale.
    levels->ShakingJelly_Square(n, 0.3f, 5.f);
    expectScaleSteps(n, 0.3, {{0.8f, 0.8f}, {0.7f, 0.8f}, {0.8f, 0.7f}, {0.7f, 0.8f}, {0.7f, 1.0f}});
}

// Every press wobbles its button in 0.2 s steps; the screen goes after two of them but for the
// language button, which shows the whole wobble and hides the More button.
TEST_F(LevelsTest, PressesWobbleTheirButton)
{
    const std::vector<ve::Vec2> wobble = {{0.8f, 0.8f}, {0.7f, 0.8f}, {0.8f, 0.7f}, {0.7f, 0.8f}, {0.7f, 1.0f}};
    for (int press = 0; press < 5; ++press) {
        SCOPED_TRACE(press);
        LevelScreen* levels = openFor(3);
        advance(0.6);
        ve::Sprite* buttons[5] = {levels->spaButton, levels->makeupButton, levels->hairSalonButton,
                                  levels->languageButton, levels->previousButton};
        ve::RefPtr<ve::Node> keep(buttons[press]);
        clearRecords();
        pressOn(buttons[press]);
        EXPECT_EQ(jniMethods(), std::vector<std::string>{"hideMore"});
        if (press == 3) {
            expectScaleSteps(buttons[press], 0.2, wobble, 1);  // the pulse waits on
        } else {
            for (int i = 0; i < 2; ++i) {
                advance(0.2);
                EXPECT_NEAR(buttons[press]->getScaleX(), wobble[std::size_t(i)].x, 1e-4) << "step " << i + 1;
                EXPECT_NEAR(buttons[press]->getScaleY(), wobble[std::size_t(i)].y, 1e-4) << "step " << i + 1;
            }
        }
        endTouch();
    }
}

TEST_F(LevelsTest, BuildShowsTheGirlsButtonsAndAsksForAnAdAfterOneSecond)
{
    for (int girl = 0; girl < 6; ++girl) {
        SCOPED_TRACE(girl);
        restartProcess();
        Which_Character = girl;
        // Raised on purpose: the check for false further down then proves that building the level
        // selection lowers it.
        isSpaView = true;
        startGame();
        // Cleared after the start of the game, so the list compared below holds only the host
        // calls made while the level selection is built.
        ve::JniFake::clearCalls();
        ve::Director::getInstance()->replaceScene(LevelScreen::scene());
        step();
        // Base for the ad's delay, taken right after the step that brings the new scene up.
        double built = h.time();
        auto* levels = screen<LevelScreen>();
        ASSERT_NE(levels, nullptr);
        EXPECT_FALSE(isSpaView);
        EXPECT_EQ(jniMethods(), (std::vector<std::string>{"mainScreenFalse", "showMore"}));
        const std::string n = std::to_string(girl);
        EXPECT_EQ(levels->spaButton->textureName(), n + "_spa.png");
        EXPECT_EQ(levels->makeupButton->textureName(), n + "_makeup.png");
        EXPECT_EQ(levels->hairSalonButton->textureName(), n + "_hairsalon.png");
        // waitFor gives the game time at which the condition came true, so the difference to built
        // is the delay of the ad. The 2.0 s limit leaves room for a late ad to show up as a wrong
        // number.
        double ad = waitFor([] { return jniCallCount("showInterstitialAd") > 0; }, 2.0);
        EXPECT_NEAR(ad - built, 1.0, kOneFrame);
        // The positions are read only now, about a second after the build, because the buttons
        // slide in and would be found on their way earlier.
        EXPECT_EQ(levels->makeupButton->getPosition(), ve::Vec2(559, 670));
        EXPECT_EQ(levels->spaButton->getPosition(), ve::Vec2(209, 670));
        EXPECT_EQ(levels->hairSalonButton->getPosition(), ve::Vec2(384, 350));
        // Three more seconds with the count still at one show that the request is made once and
        // does not repeat.
        advance(3.0);
        EXPECT_EQ(jniCallCount("showInterstitialAd"), 1u);
    }
}

// Every sprite of the build where it starts and where its 0.5 s slide ends; the corner
// buttons pulse from 3 s on, every 3.8 s.
TEST_F(LevelsTest, BuildLaysOutEverySpriteAndSlidesTheButtonsIn)
{
    LevelScreen* levels = openFor(2);
    ASSERT_NE(levels, nullptr);
    const ve::Vec2 centre(0.5f, 0.5f);
    // 720 x 1280 squashes by 0.80: the backgrounds stand 1.2 high.
    const std::vector<BuiltSprite> rows = {
        {"background", levels->background, "Level_bg.png", {384, 512}, 1, 1.2f, centre},
        {"second background", levels->background2, "Level_bg-1.png", {384, 268}, 1, 1.2f, {0.5f, 1.f}},
        {"makeup", levels->makeupButton, "2_makeup.png", {977, 670}, 0.7f, 0.7f, centre},
        {"spa", levels->spaButton, "2_spa.png", {-210, 670}, 0.7f, 0.7f, centre},
        {"hair salon", levels->hairSalonButton, "2_hairsalon.png", {-210, 350}, 0.7f, 0.7f, centre},
        {"previous", levels->previousButton, "Level_previous.png", {-120, 964}, 1, 1, centre},
        {"language", levels->languageButton, "multi.png", {-120, 964}, 1, 1, centre},
    };
    // Where each slide ends, in the same order.
    const ve::Vec2 ends[] = {{384, 512}, {384, 268}, {559, 670}, {209, 670}, {384, 350}, {60, 964}, {180, 964}};
    expectBuiltInOrder(levels, rows);
    advance(0.5 - 2 * kTick);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].position != ends[i]) { EXPECT_NE(rows[i].sprite->getPosition(), ends[i]) << rows[i].what << ": on its way"; }
    advance(2 * kTick);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].sprite->getPosition(), ends[i]) << rows[i].what;

    // The pulse: up to 1.1 and back twice in 0.8 s, after 3 s of waiting.
    for (ve::Sprite* button : {levels->previousButton, levels->languageButton}) {
        SCOPED_TRACE(button->textureName());
        EXPECT_FLOAT_EQ(button->getScale(), 1);
    }
    const double pulses[] = {3.2, 3.4, 3.6, 3.8, 7.0, 7.2};
    const float peaks[] = {1.1f, 1.0f, 1.1f, 1.0f, 1.1f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        advance(openTime + pulses[i] - h.time());
        EXPECT_NEAR(levels->previousButton->getScale(), peaks[i], 1e-4) << pulses[i];
        EXPECT_NEAR(levels->languageButton->getScale(), peaks[i], 1e-4) << pulses[i];
    }
}

// The road's own part, seen with the play screen's build made to fail: only the
// makeup road stops the effects and names the screen; the spa road raises isSpaView.
TEST_F(LevelsTest, RoadStopsEffectsOnlyForMakeup)
{
    for (int phase : {1, 2, 3}) {
        SCOPED_TRACE(phase);
        LevelScreen* levels = openFor(2);
        ASSERT_NE(levels, nullptr);
        // Kept so that the scene can be compared after the road has run: a play screen that failed
        // to build must not replace it.
        ve::Scene* levelScene = runningScene();
        advance(0.6);
        // Indexed by phase: 1 spa, 2 makeup, 3 hair salon. Slot 0 is empty because no activity has
        // phase 0.
        ve::Sprite* buttons[4] = {nullptr, levels->spaButton, levels->makeupButton, levels->hairSalonButton};
        pressOn(buttons[phase]);
        endTouch();
        // The press has its own sound and host call. Clearing here, before the 0.5 s wait is over,
        // leaves only what the road does to be counted.
        clearRecords();
        // Armed only once the level selection is up, since otherwise that screen's own build would
        // be the one to fail. The 0.6 s that follow cover the 0.5 s between the press and the
        // road.
        h.failNextLayerInit();
        advance(0.6);
        EXPECT_EQ(runningScene(), levelScene);
        EXPECT_EQ(ve::AudioEngine::getInstance()->countCalls("stopAllEffects"), phase == 2 ? 1u : 0u);
        EXPECT_EQ(isSpaView, phase == 1);
        EXPECT_EQ(h.logContains("Dubai_Girl_Makeup"), phase == 2);
        h.backKey();
        // The spa case leaves the flag raised, so it is lowered before another case or test reads
        // it.
        isSpaView = false;
    }
}

// The press waits 0.5 s, then the play screen of the phase and girl replaces the
// level selection (the spa road raising isSpaView).
TEST_F(LevelsTest, ActivityPressRoutesByPhaseAndGirl)
{
    struct Case {
        int girl;
        int phase;
        const char* screenName;
    };
    const Case cases[] = {
        {2, 1, "spa_view"},           {0, 2, "Phase6_US"},           {1, 2, "Westurn_Girl_Makeup"},
        {2, 2, "Dubai_Girl_Makeup"}, {3, 2, "Japanease_Girl_Makeup"}, {4, 2, "indian_girl_makeup"},
        {5, 2, "Egypt_Girl_Makeup"}, {4, 3, "HairSalon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenName);
        LevelScreen* levels = openFor(c.girl);
        ASSERT_NE(levels, nullptr);
        ve::Scene* levelScene = runningScene();
        advance(0.6);
        ve::Sprite* buttons[4] = {nullptr, levels->spaButton, levels->makeupButton, levels->hairSalonButton};
        expectAfterPress(buttons[c.phase], 0.5, [&] { return runningScene() != levelScene; }, [&] {
            EXPECT_EQ(Which_Phase, c.phase);
            EXPECT_EQ(jniMethods(), std::vector<std::string>{"hideMore"});
            EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"particleSound.mp3"});
            // One sparkle over the pressed button.
            std::vector<ve::ParticleSystem*> sparkles;
            for (ve::Node* child : levels->getChildren())
                if (auto* p = dynamic_cast<ve::ParticleSystem*>(child)) sparkles.push_back(p);
            ASSERT_EQ(sparkles.size(), 1u);
            EXPECT_EQ(sparkles[0]->getFile(), "SHINING_STAR.plist");
            EXPECT_EQ(sparkles[0]->getPosition(), buttons[c.phase]->getPosition());
            EXPECT_EQ(sparkles[0]->getLocalZOrder(), 25);
        });
        ASSERT_NE(runningScene(), levelScene);
        ve::Node* screen = runningScene()->getChildren().front();
        EXPECT_NE(std::string(typeid(*screen).name()).find(c.screenName), std::string::npos);
        EXPECT_EQ(isSpaView, c.phase == 1);
        isSpaView = false;
    }
}

// The whole road as a player takes it: a girl picked on the girl selection,
// then an activity on the level selection, for every girl and activity.
TEST_F(LevelsTest, EveryGirlAndActivityReachedThroughTheGirlSelectionOpensItsScreen)
{
    // By Which_Character: the hair salon's and spa's number of the girl, her makeup screen.
    const int salonNumber[6] = {6, 5, 3, 4, 1, 2};
    // Read with the same index as salonNumber: girl 2 has Dubai_Girl_Makeup here and number 3
    // there.
    const char* const makeupScreen[6] = {"Phase6_US",             "Westurn_Girl_Makeup", "Dubai_Girl_Makeup",
                                         "Japanease_Girl_Makeup", "indian_girl_makeup",  "Egypt_Girl_Makeup"};
    for (int girl = 0; girl < 6; ++girl) {
        for (int phase : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "girl " << girl << " phase " << phase);
            restartProcess();
            auto* girls = open<CharacterSelection>();
            ASSERT_NE(girls, nullptr);
            advance(0.7);
            tapAt(girls, regionCentre(girl));
            waitFor([&] { return screen<LevelScreen>() != nullptr; }, 2.0);
            LevelScreen* levels = screen<LevelScreen>();
            ASSERT_NE(levels, nullptr);
            ve::Scene* levelScene = runningScene();
            advance(0.6);  // the buttons have slid in
            ve::Sprite* buttons[4] = {nullptr, levels->spaButton, levels->makeupButton, levels->hairSalonButton};
            tapOn(buttons[phase]);
            waitFor([&] { return runningScene() != levelScene; }, 1.0);
            ASSERT_NE(runningScene(), levelScene);
            ve::Node* opened = runningScene()->getChildren().front();
            // The girl decides the screen only in phase 2: girl 4 gives indian_girl_makeup there,
            // but spa_view in phase 1 and HairSalon in phase 3, like the other girls.
            const std::string want = phase == 1 ? "spa_view" : phase == 3 ? "HairSalon" : makeupScreen[girl];
            EXPECT_EQ(std::string(opened->typeName()), want);
            EXPECT_EQ(Which_Character, girl);
            // Checked for all three activities, so the number has to follow the picked girl even
            // when the hair salon is not the one opened.
            EXPECT_EQ(var_which_char_hairsalon, salonNumber[girl]);
            EXPECT_EQ(Which_Phase, phase);
            EXPECT_EQ(isSpaView, phase == 1);
        }
    }
}

TEST_F(LevelsTest, UnknownPhaseOrGirlLeavesTheScreenAsItIs)
{
    LevelScreen* levels = openFor(2);
    // Phases 0 and 4 lie just outside 1 to 3, and girls 6 and -1 just outside 0 to 5. The girls
    // are tried with phase 2, the one that chooses its screen by girl.
    for (auto [phase, girl] : {std::pair{0, 2}, std::pair{4, 2}, std::pair{2, 6}, std::pair{2, -1}}) {
        Which_Phase = phase;
        Which_Character = girl;
        h.clearLog();
        // Called directly, because a button press would set Which_Phase itself and overwrite the
        // value under test. One screen serves all the pairs, as none of them may leave it.
        levels->openPlayScreen();
        step();
        EXPECT_TRUE(h.log().empty()) << phase << " " << girl;
        EXPECT_EQ(screen<LevelScreen>(), levels);
    }
}

// Overlapping boxes act in the order spa, makeup, hair salon, language, previous.
TEST_F(LevelsTest, OverlappingButtonsActInTheirOrder)
{
    struct Case {
        const char* widened;  // image made big enough to cover the next button in the order
        int width, height;
        ve::Vec2 spot;
        int phase;  // 0: not an activity
        int pending;
    };
    // Each spot lies on a button and on the widened one that comes before it in the order. In the
    // first case (500, 670) is near the makeup button at (559, 670), and the 1000 wide spa image
    // at (209, 670) reaches it too, so the spa must win.
    const Case cases[] = {
        {"2_spa.png", 1000, 400, {500, 670}, 1, LevelScreen::kOpenPlayScreen},
        {"2_makeup.png", 1000, 1000, {400, 400}, 2, LevelScreen::kOpenPlayScreen},
        {"2_hairsalon.png", 1000, 2000, {180, 964}, 3, LevelScreen::kOpenPlayScreen},
        {"multi.png", 300, 100, {50, 964}, 0, LevelScreen::kOpenLanguage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widened);
        restartProcess();
        // Drops the image widened by the previous case, which could otherwise cover the spot and
        // win. The new entry is added before the screen opens, so that the buttons are built with
        // its size.
        ve::Assets::clearExtraEntries();
        ve::Assets::Entry wide;
        wide.width = c.width;
        wide.height = c.height;
        ve::Assets::addEntry(c.widened, wide);
        Which_Character = 2;
        LevelScreen* levels = open<LevelScreen>();
        advance(0.6);
        int covering = 0;
        for (ve::Sprite* b : {levels->spaButton, levels->makeupButton, levels->hairSalonButton,
                              levels->languageButton, levels->previousButton})
            covering += b->getBoundingBox().containsPoint(c.spot);
        // Each box containing the spot adds one. With fewer than two there would be no overlap,
        // and the order would not be tested at all.
        ASSERT_GE(covering, 2);
        tapAt(levels, c.spot);
        EXPECT_EQ(levels->pendingAction, c.pending);
        if (c.phase) {
            EXPECT_EQ(Which_Phase, c.phase);
        }
    }
}

// A press before 1.0 s leaves before the ad is asked for; a later one lets it fire.
TEST_F(LevelsTest, AdIsAskedOnlyWhileTheScreenStillRuns)
{
    // Before 0.4 s the previous button still lies under the sliding language button.
    for (double pressAt : {0.42, 0.7}) {
        SCOPED_TRACE(pressAt);
        LevelScreen* levels = openFor(1);
        advance(pressAt);
        tapOn(levels->previousButton);
        ASSERT_EQ(levels->pendingAction, LevelScreen::kBackToGirls);
        advance(0.6);
        EXPECT_NE(screen<CharacterSelection>(), nullptr);
        advance(1.0);
        // The screen leaves 0.5 s after the press. A press at 0.42 leaves at 0.92, before the ad
        // is due at 1.0, so none is asked for; a press at 0.7 leaves at 1.2, when the ad has
        // already been requested.
        EXPECT_EQ(jniCallCount("showInterstitialAd"), pressAt < 0.5 ? 0u : 1u);
    }
}

TEST_F(LevelsTest, LanguagePressLeavesTheButtonsUsableAfterTheClose)
{
    LevelScreen* levels = openFor(3);
    advance(0.6);
    // The flag is raised by the press itself, while the popup joins the screen only 0.5 s later.
    expectAfterPress(levels->languageButton, 0.5, [&] { return levels->getChildByTag(LevelScreen::kPopupTag) != nullptr; },
                     [&] {
                         EXPECT_TRUE(isMultiLanguagePopupOpen);
                         EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"Other buttonNW1.mp3"});
                     });
    auto* popup = static_cast<LanguageSelection*>(levels->getChildByTag(LevelScreen::kPopupTag));

    // The previous button lies above the popup's area: ignored while it is open.
    clearRecords();
    tapOn(levels->previousButton);
    EXPECT_TRUE(effectFilesSince().empty());

    tapOn(popup->closeItem);
    // The buttons come back about 2 s after the close: at 1.9 s a press is still ignored, and 0.2
    // s later, at 2.1 s, the makeup button acts.
    advance(1.9);
    clearRecords();
    tapOn(levels->previousButton);
    EXPECT_TRUE(effectFilesSince().empty());
    advance(0.2);
    tapOn(levels->makeupButton);
    EXPECT_EQ(Which_Phase, 2);
    // The accepted press marks the buttons busy again, this time for the way to the play screen.
    EXPECT_TRUE(levels->buttonBusy);
}

TEST_F(LevelsTest, PreviousAndBackLeadToTheGirlSelection)
{
    LevelScreen* levels = openFor(0);
    advance(0.6);
    expectAfterPress(levels->previousButton, 0.5, [&] { return screen<CharacterSelection>() != nullptr; }, [&] {
        EXPECT_EQ(jniMethods(), std::vector<std::string>{"hideMore"});
        EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"Other buttonNW1.mp3"});
        // The screen is about to go: a second tap does nothing.
        tapOn(levels->spaButton);
        EXPECT_EQ(Which_Phase, 0);
        EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"Other buttonNW1.mp3"});
    });

    levels = openFor(0);
    clearRecords();
    h.backKey();
    EXPECT_EQ(audioOpsSince(), std::vector<std::string>{"stopAllEffects"});
    EXPECT_NE(screen<CharacterSelection>(), nullptr);
}

}  // namespace
