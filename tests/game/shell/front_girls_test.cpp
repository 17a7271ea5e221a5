// The girl selection: slide-in, picks, the buttons, the back key and the popup.
#include <optional>

#include "FrontScreens.h"
#include "engine/Assets.h"
#include "engine/Http.h"
#include "engine/Particle.h"

namespace {

// Runs the girl selection on the test harness and checks what a player can see, hear and set off:
// the slide-in, the wobble, picks, the two buttons and the back key. Tests that press something
// usually open the screen, let the slide finish and then touch a girl's region or a button.
// Results are read from the globals the screen writes, the recorded host calls and effects, and
// the scene that runs afterwards. A press works in two stages that are checked apart: sound and
// records at once, the change of screen or the popup one second later.
class GirlsTest : public FrontTest {};

// Finds the bursts by type among the layer's direct children, since a pick gives them no name to
// look up. The pointers are borrowed from the layer, so use them before the scene is replaced.
std::vector<ve::ParticleSystem*> sparkles(ve::Node* layer)
{
    std::vector<ve::ParticleSystem*> out;
    for (ve::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<ve::ParticleSystem*>(c)) out.push_back(p);
    return out;
}

// Every girl's picture, start, home, touch region and depth, in the screen's order.
struct GirlRow {
    const char* image;
    ve::Vec2 start, home;
    ve::Rect region;
    int z;
};
// The row index is the girl's number, the same value a pick leaves in Which_Character, so the rows
// must keep the order of kGirls. A region is origin plus size and is separate from the picture's
// own box: row 0 covers x 4 to 219 and y 551 to 910.
const GirlRow kGirlRows[CharacterSelection::kGirlCount] = {
    {"Character_us.png", {-153, 554}, {113, 554}, {4, 551, 215, 359}, 0},
    {"Character_westurn.png", {390, 2562}, {390, 562}, {246, 670, 278, 328}, 0},
    {"Character_dubai.png", {1661, 546}, {661, 546}, {616, 574, 147, 350}, 0},
    {"Character_japanese.png", {-197, 149}, {167, 149}, {24, 151, 237, 400}, 0},
    {"Character_indian.png", {389, -384}, {389, 284}, {322, 254, 144, 410}, 0},
    {"Character_egypt.png", {1618, 200}, {618, 200}, {545, 145, 150, 424}, 2},
};

TEST_F(GirlsTest, BuildClearsTheLookSendsTheHitAndSlidesTheGirlsHome)
{
    // The globals are set to non-zero values after the start, so the zeros found below can come
    // only from building this screen. Clearing the host calls drops what the start itself sent.
    startGame();
    LipStick_var = 3;
    nackless_var = 7;
    ve::JniFake::clearCalls();
    ve::Director::getInstance()->replaceScene(CharacterSelection::scene());
    step();
    auto* girls = screen<CharacterSelection>();
    ASSERT_NE(girls, nullptr);
    EXPECT_EQ(jniMethods(), (std::vector<std::string>{"mainScreenFalse", "showMore"}));
    EXPECT_EQ(LipStick_var, 0);
    EXPECT_EQ(nackless_var, 0);
    // Requests are not cleared after startGame(), so a size of 1 also shows that the start sent
    // none of its own.
    ASSERT_EQ(ve::HttpClient::getInstance()->sentUrls().size(), 1u);
    EXPECT_EQ(analyticsHits("Velmora_character_selection"), 1u);
    // Depth 3 puts background2 in front of the girls, who stand at 0 or 2. Girl 5 at depth 2
    // covers the others wherever they overlap.
    EXPECT_EQ(girls->background2->getLocalZOrder(), 3);
    EXPECT_EQ(girls->girlSprites[5]->getLocalZOrder(), 2);
    EXPECT_TRUE(girls->isBackKeyEnabled());

    advance(0.6);
    for (int i = 0; i < CharacterSelection::kGirlCount; ++i)
        EXPECT_EQ(girls->girlSprites[i]->getPosition(), kGirlRows[i].home) << kGirlRows[i].image;
    EXPECT_EQ(girls->previousButton->getPosition(), ve::Vec2(60, 964));
    EXPECT_EQ(girls->languageButton->getPosition(), ve::Vec2(180, 964));
}

// Each girl at her start and home, with her touch region and depth; all slide home together.
TEST_F(GirlsTest, BuildPutsEachGirlAtHerStartAndSlidesHerHome)
{
    auto* girls = open<CharacterSelection>();
    ASSERT_NE(girls, nullptr);
    for (int i = 0; i < CharacterSelection::kGirlCount; ++i) {
        SCOPED_TRACE(kGirlRows[i].image);
        ve::Sprite* girl = girls->girlSprites[i];
        ASSERT_NE(girl, nullptr);
        EXPECT_EQ(girl->getParent(), girls);
        EXPECT_EQ(girl->textureName(), kGirlRows[i].image);
        EXPECT_EQ(girl->getPosition(), kGirlRows[i].start);
        EXPECT_FLOAT_EQ(girl->getScale(), 1);
        EXPECT_EQ(girl->getLocalZOrder(), kGirlRows[i].z);
        EXPECT_EQ(girls->girlHome[i], kGirlRows[i].home);
        EXPECT_EQ(girls->girlRects[i].origin, kGirlRows[i].region.origin);
        EXPECT_EQ(girls->girlRects[i].size, kGirlRows[i].region.size);
    }
    // The slide begins with a wait: after 0.1 s nobody has moved. At 0.6 s all must be exactly
    // home with no action left, which is why other tests wait 0.7 s before they press.
    advance(0.1);
    for (int i = 0; i < CharacterSelection::kGirlCount; ++i)
        EXPECT_EQ(girls->girlSprites[i]->getPosition(), kGirlRows[i].start) << "still waiting, " << kGirlRows[i].image;
    advance(0.5);
    for (int i = 0; i < CharacterSelection::kGirlCount; ++i) {
        EXPECT_EQ(girls->girlSprites[i]->getPosition(), kGirlRows[i].home) << kGirlRows[i].image;
        EXPECT_EQ(girls->girlSprites[i]->getNumberOfRunningActions(), 0u) << kGirlRows[i].image;
    }
}

// Every press wobbles what was pressed in 0.2 s steps, over by the time the press acts.
TEST_F(GirlsTest, PressesWobbleTheGirlOrTheButton)
{
    struct Press {
        const char* what;
        ve::Node* (*pressed)(CharacterSelection*);
        std::optional<ve::Vec2> touchAt;  // a layer point for the touch; none: on the node itself
        std::size_t othersRunning;
    };
    // The language button keeps its pulse, which waits 3 s; the previous press has left by then.
    const Press presses[] = {
        {"the Japanese girl", [](CharacterSelection* g) -> ve::Node* { return g->girlSprites[3]; }, ve::Vec2(140, 300), 0},
        {"language", [](CharacterSelection* g) -> ve::Node* { return g->languageButton; }, std::nullopt, 1},
        {"previous", [](CharacterSelection* g) -> ve::Node* { return g->previousButton; }, std::nullopt, 0},
    };
    // The girl is touched at (140, 300), inside her region of x 24 to 261 and y 151 to 551. The
    // buttons are touched in the middle of their own boxes.
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        restartProcess();
        auto* girls = open<CharacterSelection>();
        advance(0.7);
        ve::Node* pressed = p.pressed(girls);
        // The press acts after 1 s, just when the last wobble step is checked, and may replace the
        // scene. This reference keeps the node alive so that its scale can still be read.
        ve::RefPtr<ve::Node> keep(pressed);
        if (p.touchAt)
            h.touchBegan(1, glFor(girls, *p.touchAt));
        else
            pressOn(pressed);
        // Five steps of 0.2 s fill exactly the 1 s between the press and its action. The language
        // button still has one action afterwards, its pulse; the others must have none.
        expectScaleSteps(pressed, 0.2, {{1.1f, 1.1f}, {1.0f, 1.1f}, {1.1f, 1.0f}, {1.0f, 1.1f}, {1.0f, 1.0f}},
                         p.othersRunning);
    }
}

TEST_F(GirlsTest, WobbleIsFiveScaleStepsOfTheGivenDuration)
{
    // A bare node has no pulse or slide of its own, so the count of running actions must drop to 0
    // once the wobble ends.
    auto* girls = open<CharacterSelection>();
    ve::Node* n = ve::Node::create();
    girls->addChild(n);
    girls->ShakingJelly_Square(n, 0.2f, 5.f);
    expectScaleSteps(n, 0.2, {{1.1f, 1.1f}, {1.0f, 1.1f}, {1.1f, 1.0f}, {1.0f, 1.1f}, {1.0f, 1.0f}});
}

TEST_F(GirlsTest, EachGirlIsRecordedAndOpensTheLevelSelectionAfterOneSecond)
{
    // The hair salon numbers the girls differently, and no formula links the two orders: girl 0 is
    // stored as 6, girl 4 as 1.
    const int hairSalon[6] = {6, 5, 3, 4, 1, 2};
    for (int girl = 0; girl < CharacterSelection::kGirlCount; ++girl) {
        SCOPED_TRACE(girl);
        restartProcess();
        auto* girls = open<CharacterSelection>();
        advance(0.7);
        // The inner checks run right after the finger lifts, while the girl selection is still up;
        // the pick must be recorded by then, not when the level selection opens.
        expectAfterPressAt(glFor(girls, regionCentre(girl)), 1.0, [&] { return screen<LevelScreen>() != nullptr; }, [&] {
            EXPECT_EQ(Which_Character, girl);
            EXPECT_EQ(var_which_char_hairsalon, hairSalon[girl]);
            EXPECT_EQ(jniMethods(), std::vector<std::string>{"hideMore"});
            EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"particleSound.mp3"});
            auto spark = sparkles(girls);
            ASSERT_EQ(spark.size(), 1u);
            ve::Vec2 at = girls->girlSprites[girl]->getPosition();
            // The burst sits 150 above the girl's position, and depth 25 keeps it in front of the
            // girls and background2.
            EXPECT_EQ(spark[0]->getPosition(), ve::Vec2(at.x, at.y + 150));
            EXPECT_EQ(spark[0]->getLocalZOrder(), 25);
        });
        // One call came with the press, as checked above; the second must follow by the time the
        // level selection runs.
        EXPECT_EQ(jniCallCount("hideMore"), 2u);
    }
}

TEST_F(GirlsTest, RegionsWorkWhileTheGirlsAreStillSliding)
{
    auto* girls = open<CharacterSelection>();
    step(6);
    // Six ticks are 0.1 s, too early for girl 4 to be home. Her region already works at its fixed
    // place, while the burst follows where her sprite is now.
    ve::Vec2 now = girls->girlSprites[4]->getPosition();
    ASSERT_NE(now, kGirlRows[4].home) << "still sliding";
    tapAt(girls, regionCentre(4));
    EXPECT_EQ(Which_Character, 4);
    auto spark = sparkles(girls);
    ASSERT_EQ(spark.size(), 1u);
    EXPECT_EQ(spark[0]->getPosition(), ve::Vec2(now.x, now.y + 150));
}

// The US region's bottom edge is the Japanese region's top: one tap presses
// both, the lower index stays, and one move is scheduled.
TEST_F(GirlsTest, SharedEdgePressesBothGirlsButMovesOnce)
{
    auto* girls = open<CharacterSelection>();
    advance(0.7);
    // At x 100 both regions apply: girl 0 covers y 551 to 910 and girl 3 covers y 151 to 551. The
    // assert below makes sure that rounding on the way to GL and back has kept y at exactly 551,
    // since a slight shift would hit one girl only.
    ve::Vec2 edge(100, 551);
    ASSERT_EQ(girls->convertToNodeSpace(glFor(girls, edge)).y, 551.f);
    clearRecords();
    tapAt(girls, edge);
    EXPECT_EQ(Which_Character, 0);
    EXPECT_EQ(var_which_char_hairsalon, 6);
    EXPECT_EQ(effectFilesSince(), std::vector<std::string>(2, "particleSound.mp3"));
    EXPECT_EQ(sparkles(girls).size(), 2u);
    // Both presses ask for the same move, so the timers are counted by selector key; two would
    // show up here before the scene changes.
    int moves = 0;
    for (const auto& t : h.timersOf(girls)) moves += t.key == ve::selectorKey(&CharacterSelection::GoLevelSelection);
    EXPECT_EQ(moves, 1);
    advance(1.0);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
}

// A tap on a girl that also lies on the language button runs both presses; the
// button's action replaces the girl's, so the popup opens instead of the levels.
TEST_F(GirlsTest, GirlAndButtonInOneTapEndInTheButtonsAction)
{
    // The wide picture must be registered before the screen is built, because the button takes its
    // box from it. Centred at x 180 and 300 wide, it reaches x 330 at full scale and so overlaps
    // girl 1's region, which starts at x 246.
    ve::Assets::Entry wide;
    wide.width = 300;
    wide.height = 100;
    ve::Assets::addEntry("multi.png", wide);
    auto* girls = open<CharacterSelection>();
    advance(0.7);
    ve::Vec2 spot(300, 964);
    ASSERT_TRUE(girls->girlRects[1].containsPoint(spot));
    ASSERT_TRUE(girls->languageButton->getBoundingBox().containsPoint(spot));
    auto popupOpen = [&] { return girls->getChildByTag(CharacterSelection::kPopupTag) != nullptr; };
    expectAfterPressAt(glFor(girls, spot), 1.0, popupOpen, [&] {
        EXPECT_EQ(Which_Character, 1);
        // There is one pending action, and the button's press comes second, so it overwrites the
        // girl's. Her number stays recorded and both sounds play.
        EXPECT_EQ(girls->pendingAction, CharacterSelection::kOpenLanguage);
        EXPECT_EQ(effectFilesSince(), (std::vector<std::string>{"particleSound.mp3", "Other buttonNW1.mp3"}));
        EXPECT_EQ(jniMethods(), (std::vector<std::string>{"hideMore", "hideMore"}));
    });
    // A few more ticks show that no leftover move to the levels fires behind the popup.
    step(5);
    EXPECT_EQ(screen<CharacterSelection>(), girls);
}

TEST_F(GirlsTest, AfterAPickTapsAreIgnoredButBackStillLeaves)
{
    auto* girls = open<CharacterSelection>();
    advance(0.7);
    tapAt(girls, regionCentre(2));
    // At 0.3 s the pick's move is still 0.7 s away, so the ignored taps and the back key both fall
    // inside the wait.
    advance(0.3);
    clearRecords();
    tapAt(girls, regionCentre(5));
    tapOn(girls->previousButton);
    EXPECT_EQ(Which_Character, 2);
    EXPECT_TRUE(effectFilesSince().empty());
    // Back does not wait for the pending move: the title is checked straight after the key,
    // without another step.
    h.backKey();
    EXPECT_EQ(ve::AudioEngine::getInstance()->countCalls("stopAllEffects"), 1u);
    EXPECT_NE(screen<Main_Screen>(), nullptr);
}

TEST_F(GirlsTest, PreviousButtonReturnsToTheTitleWithoutHidingMore)
{
    auto* girls = open<CharacterSelection>();
    advance(0.7);
    expectAfterPress(girls->previousButton, 1.0, [&] { return screen<Main_Screen>() != nullptr; }, [&] {
        EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"Other buttonNW1.mp3"});
        EXPECT_FALSE(girls->isTouchEnabled());
    });
    // Counted over the whole second, so neither the press nor the move to the title may call it.
    EXPECT_EQ(jniCallCount("hideMore"), 0u);
}

TEST_F(GirlsTest, LanguageButtonOpensThePopupAfterOneSecond)
{
    auto* girls = open<CharacterSelection>();
    advance(0.7);
    auto popupOpen = [&] { return girls->getChildByTag(CharacterSelection::kPopupTag) != nullptr; };
    // Touch stays off from the press until the popup opens, although buttonBusy is already false
    // at release. Code that needs to know whether a press is pending can't rely on buttonBusy.
    expectAfterPress(girls->languageButton, 1.0, popupOpen, [&] {
        EXPECT_EQ(jniMethods(), std::vector<std::string>{"hideMore"});
        EXPECT_FALSE(girls->isTouchEnabled());
        EXPECT_FALSE(girls->buttonBusy);
    });
    EXPECT_EQ(girls->getChildByTag(CharacterSelection::kPopupTag)->getLocalZOrder(), 500);
    // The layer takes touches again as soon as the popup is up, so from here on it is the popup
    // and its flag that keep taps away from the girls.
    EXPECT_TRUE(girls->isTouchEnabled());
    EXPECT_TRUE(isMultiLanguagePopupOpen);
}

}  // namespace
