// The title screen driven by taps, the back key and time.
#include <cstdio>
#include <functional>
#include <utility>

#include "FrontScreens.h"
#include "engine/Particle.h"
#include "engine/Random.h"

namespace {

// An empty fixture: what these tests share comes from FrontTest. Delays are mostly measured from
// titleTime, not from the press or the process start, so a test that goes on with a rebuilt title
// has to set titleTime again.
class TitleTest : public FrontTest {};

// Reads the names in the panel's child order, so a comparison with the result also checks that the
// words were added first to fifth and that the panel has no other children.
std::vector<std::string> wordNames(const Main_Screen* title)
{
    std::vector<std::string> out;
    for (ve::Node* w : title->namePanel->getChildren()) out.push_back(w->textureName());
    return out;
}

TEST_F(TitleTest, BuildTellsHostPlaysSoundsAndClearsTheLook)
{
    // Non-zero values from an earlier look: the zeros expected below can then come only from a
    // reset on the way to the title.
    EyeLense_var = 4;
    bindi_var = 2;
    startGame();
    // Both volumes are lowered after the start and before the title is built, so finding 1.0 later
    // proves that something on the way to the title raised them. The call records are emptied for
    // the same reason.
    ve::AudioEngine::getInstance()->setEffectsVolume(0.3f);
    ve::AudioEngine::getInstance()->setBackgroundMusicVolume(0.4f);
    ve::JniFake::clearCalls();
    ve::AudioEngine::getInstance()->clearCalls();
    Main_Screen* title = nullptr;
    // The lambda stores the screen while testing it, so title is already set when the wait ends.
    // It stays null if no title shows within 2 s, which the assertion catches.
    waitFor([&] { return (title = screen<Main_Screen>()) != nullptr; }, 2.0);
    ASSERT_NE(title, nullptr);

    EXPECT_EQ(jniMethods(), (std::vector<std::string>{"mainScreenTrue", "showMore"}));
    EXPECT_TRUE(isMainScreen);
    EXPECT_EQ(EyeLense_var, 0);
    EXPECT_EQ(bindi_var, 0);
    EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"VELMORA.mp3"});
    auto music = ve::AudioEngine::getInstance()->music();
    EXPECT_EQ(music.file, "music.mp3");
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(ve::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.f) << "sound on: full volume";
    EXPECT_FLOAT_EQ(ve::AudioEngine::getInstance()->getEffectsVolume(), 1.f);
    // Matched letter for letter, spelling included: a corrected log text would fail here. 13 is
    // the language id in force after a fresh start.
    EXPECT_TRUE(h.logContains("value of languag id in main class is 13"));
    // The title fit ignores ScalePixels: 720 x 1280 squashes by 0.80 exactly.
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.80f);
    EXPECT_FLOAT_EQ(title->background->getScaleY(), 1.2f);
}

// Every sprite of the build, and where every title word starts and ends its 0.9 s slide.
TEST_F(TitleTest, BuildLaysOutEverySpriteAndEveryWordsSlide)
{
    Main_Screen* title = toTitle();
    ASSERT_NE(title, nullptr);
    struct Word {
        ve::Vec2 start, end;
    };
    // Start and end of each word. The first and third come from the left at the mirrored x (-342
    // to 342), the second and fifth from x 1500, and the fourth has equal points, so it needs no
    // action.
    const Word words[Main_Screen::kTitleWordCount] = {
        {{-342, 241}, {342, 241}}, {{1500, 158}, {351, 158}}, {{-226, 60}, {226, 60}},
        {{349, 41}, {349, 41}},    {{1500, 51}, {460, 51}},
    };
    // Read before the first frame is stepped, while the words still stand at their starting
    // points; a step earlier than this would already let the slides run.
    for (int i = 0; i < Main_Screen::kTitleWordCount; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_NE(title->titleWords[i], nullptr);
        EXPECT_EQ(title->titleWords[i]->getParent(), title->namePanel);
        EXPECT_EQ(title->titleWords[i]->getLocalZOrder(), 0);
        EXPECT_EQ(title->titleWords[i]->getPosition(), words[i].start);
        EXPECT_EQ(title->titleWords[i]->getNumberOfRunningActions(), i == 3 ? 0u : 1u) << "the fourth word stays";
    }

    step();  // the first frame
    // 720 x 1280 squashes by 0.80: the fills stand 1.2 high.
    const ve::Vec2 centre(0.5f, 0.5f), topCentre(0.5f, 1.f);
    expectBuiltInOrder(title, {
        {"background", title->background, "mainscreen_bg.png", {384, 512}, 1, 1.2f, centre},
        {"girl", title->characterSprite, "mainscreen_character.png", {384, 353}, 1, 1, centre},
        {"hair", title->hairSprite, "mainscreen_hair.png", {401, 439}, 1, 1, centre},
        {"closed eyes", title->eyeBlinkSprite, "mainscreen_eye-animation.png", {383, 499}, 1, 1, centre},
        {"ear ring", title->earRingSprite, "mainscreen_ear-ring.png", {380, 401}, 1, 1, centre},
        {"second background", title->background2, "mainscreen_bg-1.png", {384, 268}, 1, 1.2f, topCentre},
        {"play", title->playButton, "mainscreen_play_button.png", {389, 190}, 1, 1, centre},
        {"language", title->languageButton, "mainscreen_multi.png", {59, 954}, 1, 1, centre},
        {"sound", title->soundButton, "mainscreen_sound-on-button.png", {700, 188}, 1, 1, centre},
        {"name panel", title->namePanel, "mainscreen_name-panel.png", {389, 844}, 1, 1, centre},
    });
    EXPECT_EQ(title->eyeBlinkSprite->getOpacity(), 0);
    // The anchor decides which edge stays put when the layer is scaled in y: with (0.5, 1) the top
    // edge holds and the bottom one moves.
    EXPECT_EQ(title->getAnchorPoint(), topCentre) << "squashed from its top edge";

    // The single step above has used one tick, so this completes exactly 0.9 s. The slides must
    // have landed by then and their actions be gone.
    advance(0.9 - kTick);
    for (int i = 0; i < Main_Screen::kTitleWordCount; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(title->titleWords[i]->getPosition(), words[i].end);
        EXPECT_EQ(title->titleWords[i]->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(TitleTest, TitleWordsFollowTheLanguageAndSlideIn)
{
    struct Case {
        int languageId;
        const char* prefix;
    };
    // The prefixes are file names, so their odd capitals matter. 7 has no word images of its own
    // in this table and must fall back to the English ones, just as 13 uses them.
    const Case cases[] = {{13, "English"}, {26, "JApanese"}, {54, "Chinese"}, {2, "Arabic"}, {7, "English"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        restartProcess();
        Main_Screen* title = toTitle();
        ASSERT_NE(title, nullptr);
        // The first title was built with the starting language. The words are chosen during a
        // build, so the new id shows only once the scene is replaced and a step has carried that
        // out.
        LanguageID = c.languageId;
        ve::Director::getInstance()->replaceScene(Main_Screen::scene());
        step();
        // The earlier pointer belonged to the replaced scene, so the screen must be fetched again
        // before anything is read from it.
        title = screen<Main_Screen>();
        std::vector<std::string> expected;
        for (int n = 1; n <= 5; ++n) expected.push_back(std::string(c.prefix) + "_TitleWord" + std::to_string(n) + ".png");
        EXPECT_EQ(wordNames(title), expected);
        advance(0.9);
        EXPECT_EQ(title->titleWords[0]->getPosition(), ve::Vec2(342, 241));
        EXPECT_EQ(title->titleWords[1]->getPosition(), ve::Vec2(351, 158));
        EXPECT_EQ(title->titleWords[3]->getPosition(), ve::Vec2(349, 41));
        EXPECT_EQ(title->titleWords[4]->getPosition(), ve::Vec2(460, 51));
    }
}

// Peak of each button's pulse after the first Button_Effects call, by choice.
TEST_F(TitleTest, ButtonPulsesFollowTheChosenOrderEveryTwoAndAHalfSeconds)
{
    // Rows are the random choice, columns the buttons in the order sound, language, play, name
    // panel. The peak comes at 2.5 + delay + 0.2 s: with choice 0, play peaks at 2.9 s and the
    // panel at 3.5 s.
    const float delays[3][4] = {{0.4f, 0.6f, 0.2f, 0.8f}, {0.2f, 0.4f, 0.2f, 0.8f}, {0.2f, 0.4f, 0.4f, 0.8f}};
    for (int choice = 0; choice < 3; ++choice) {
        SCOPED_TRACE(choice);
        restartProcess();
        Main_Screen* title = toTitle();
        ASSERT_NE(title, nullptr);
        // Queued before the first pulse call at 2.5 s draws it. Choice 1 queues 22, and 22 modulo
        // 3 is 1 again.
        h.queueArc4(uint32_t(choice + 3 * 7));  // only the value modulo 3 counts
        ve::Sprite* buttons[4] = {title->soundButton, title->languageButton, title->playButton, title->namePanel};
        // -1 means not seen yet. The conditions in the loop depend on it, since real times are
        // positive.
        double peakAt[4] = {-1, -1, -1, -1};
        double backAt[4] = {-1, -1, -1, -1};
        float peak[4] = {1, 1, 1, 1};  // the rest scale
        double panelBusyFrom = -1;
        // The last button, the panel, is back at rest at 2.5 + 0.8 + 0.4 = 3.7 s and the next call
        // comes at 5.0 s, so stopping at 4.4 s catches exactly one pulse per button.
        while (h.time() < titleTime + 4.4) {
            step();
            for (int i = 0; i < 4; ++i) {
                // The time is moved on for as long as the scale still grows, so the last one
                // stored is that of the top. The strict comparison keeps frames of equal scale
                // from shifting it.
                if (buttons[i]->getScale() > peak[i]) {
                    peak[i] = buttons[i]->getScale();
                    peakAt[i] = h.time();
                }
                // The scale is also 1.0 before the pulse, so the return counts only after a rise
                // has been seen, and only its first frame is kept.
                if (peakAt[i] > 0 && backAt[i] < 0 && buttons[i]->getScale() == 1.0f) backAt[i] = h.time();
            }
            // Looking from 2.2 s on keeps any earlier action of the panel from being taken for the
            // pulse. The 0.8 s wait counts as a running action, so the panel is busy from 2.5 s
            // although it scales only at 3.3 s.
            if (h.time() > titleTime + 2.2 && panelBusyFrom < 0 && title->namePanel->getNumberOfRunningActions() > 0)
                panelBusyFrom = h.time();
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(peak[i], 1.1f) << "button " << i;
            EXPECT_NEAR(peakAt[i] - titleTime, 2.5 + delays[choice][i] + 0.2, kOneFrame) << "button " << i;
            EXPECT_NEAR(backAt[i] - peakAt[i], 0.2, kOneFrame) << "button " << i << " back in 0.2 s";
            EXPECT_FLOAT_EQ(buttons[i]->getScale(), 1.0f);
        }
        EXPECT_NEAR(panelBusyFrom - titleTime, 2.5, kOneFrame);
        // The next call comes 2.5 s later.
        double next = waitFor([&] { return title->namePanel->getNumberOfRunningActions() > 0; }, 2.0);
        EXPECT_NEAR(next - titleTime, 5.0, kOneFrame);
    }
}

TEST_F(TitleTest, EyesCloseForAThirdOfASecondEveryFourPointThree)
{
    Main_Screen* title = toTitle();
    std::vector<double> changes;
    std::vector<int> opacities;
    uint8_t last = title->eyeBlinkSprite->getOpacity();
    EXPECT_EQ(last, 0);
    while (h.time() < titleTime + 9.0) {
        step();
        uint8_t now = title->eyeBlinkSprite->getOpacity();
        // Each change of opacity is stored, so a gradual fade would leave many entries. Exactly
        // four prove that the lids switch at once.
        if (now != last) {
            changes.push_back(h.time() - titleTime);
            opacities.push_back(now);
        }
        last = now;
    }
    // 4.0 s open, then 0.3 s closed, repeated: 4.0, 4.3, then 4.3 + 4.0 = 8.3 and 8.6. The 9.0 s
    // watched end well before the next closing at 12.6 s.
    const double expected[] = {4.0, 4.3, 8.3, 8.6};
    ASSERT_EQ(changes.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(changes[i], expected[i], kOneFrame) << i;
    EXPECT_EQ(opacities, (std::vector<int>{255, 0, 255, 0})) << "shown whole, then gone";
}

// With music 1 the button turns it off silently; with 0 it clicks and restarts it.
TEST_F(TitleTest, SoundButtonTogglesTheMusic)
{
    struct Case {
        int music;
        const char* buildImage;
        bool musicStarted;
        const char* pressedImage;
        // The audio calls in their exact order. Switching off is a single volume change with no
        // click and no stop, while switching on goes through stopping and starting the music
        // again.
        std::vector<std::string> pressOps;
    };
    const Case cases[] = {
        {1, "mainscreen_sound-on-button.png", true, "mainscreen_sound-off-button.png", {"setBackgroundMusicVolume"}},
        {0, "mainscreen_sound-off-button.png", false, "mainscreen_sound-on-button.png",
         {"playEffect", "setBackgroundMusicVolume", "setEffectsVolume", "stopBackgroundMusic", "playBackgroundMusic",
          "setBackgroundMusicVolume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        restartProcess();
        // Set before the title is built, because the build picks the button's image and decides
        // from this value whether to start the music.
        music = c.music;
        Main_Screen* title = toTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->soundButton->textureName(), c.buildImage);
        EXPECT_EQ(ve::AudioEngine::getInstance()->countCalls("playBackgroundMusic") == 1, c.musicStarted);
        EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"VELMORA.mp3"});

        clearRecords();
        tapOn(title->soundButton);
        EXPECT_EQ(audioOpsSince(), c.pressOps);
        EXPECT_EQ(music, 1 - c.music);
        EXPECT_EQ(title->soundButton->textureName(), c.pressedImage);
        auto* audio = ve::AudioEngine::getInstance();
        // Only the music is muted: the effects volume stays at 1 in both directions.
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.music == 1 ? 0.f : 1.f);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.f);
        if (c.music == 0) {
            EXPECT_TRUE(audio->music().playing);
            EXPECT_EQ(audio->music().file, "music.mp3");
            EXPECT_TRUE(audio->music().loop) << "restarted looped";
        }
    }
}

// The language and sound presses bounce their button in 0.1 s scale steps.
TEST_F(TitleTest, LanguageAndSoundPressesBounceTheirButton)
{
    Main_Screen* title = toTitle();
    advance(0.5);
    pressOn(title->soundButton);
    // Measured while the finger is still down, as the bounce begins with the touch and not with
    // its end. Both bounces, 0.4 s and 0.6 s, are over by about 1.5 s, before the pulses of 2.5 s
    // could scale the same buttons.
    expectScaleSteps(title->soundButton, 0.1, {{0.8f, 0.8f}, {1.0f, 1.0f}, {0.9f, 0.9f}, {1.0f, 1.0f}});
    endTouch();
    pressOn(title->languageButton);
    expectScaleSteps(title->languageButton, 0.1,
                     {{0.8f, 0.8f}, {1.0f, 1.0f}, {0.9f, 0.9f}, {1.0f, 1.0f}, {0.8f, 0.8f}, {1.0f, 1.0f}});
    endTouch();
}

// A host report while a front screen shows squashes it anew in 0.5 s, from its 0.80 squash.
TEST_F(TitleTest, HostReportRefitsEveryFrontScreen)
{
    // Functions instead of ready layers: each screen must be opened after its own restartProcess,
    // and a layer opened earlier would not survive the next restart.
    const std::pair<const char*, std::function<GameLayer*()>> openers[] = {
        {"title", [this] { return toTitle(); }},
        {"girls", [this] { return open<CharacterSelection>(); }},
        {"levels", [this] { return open<LevelScreen>(); }},
    };
    for (const auto& [name, openScreen] : openers) {
        SCOPED_TRACE(name);
        restartProcess();
        GameLayer* layer = openScreen();
        ASSERT_NE(layer, nullptr);
        ASSERT_FLOAT_EQ(layer->getScaleY(), 0.80f);
        expectRefitAfterReport(layer, 0.80f, 0.71f);
    }
}

// The end of every touch is logged where it ends, with two decimals.
TEST_F(TitleTest, TouchEndIsLoggedWithTwoDecimals)
{
    Main_Screen* title = toTitle();
    advance(2.2);
    h.clearLog();
    // The touch begins somewhere else than it ends, so neither the log line nor touchPoint can
    // pass with the starting point. Quarters are exact in binary, so two decimals print them
    // without loss.
    h.touchBegan(1, glFor(title, {300.5f, 600.5f}));
    h.touchEnded(1, glFor(title, {250.25f, 640.75f}));
    EXPECT_EQ(h.logCount("250.25 640.75"), 1u);
    // A tolerance is needed because the point goes to screen coordinates and back through the 0.80
    // squash, which can round it.
    EXPECT_NEAR(title->touchPoint.x, 250.25f, 1e-3f);
    EXPECT_NEAR(title->touchPoint.y, 640.75f, 1e-3f);
}

// A play press at the top of the button's pulse brings its scale from 1.1 to 1.0 in 0.2 s.
TEST_F(TitleTest, PlayPressAtThePulsesTopScalesBackInAFifthOfASecond)
{
    Main_Screen* title = toTitle();
    h.queueArc4(0);  // the play button's pulse waits 0.2 s
    // The call at 2.5 s, the wait of 0.2 s and the rise of 0.2 s: the top is at 2.9 s, and the
    // assertion below makes sure the press really meets it.
    advance(2.5 + 0.2 + 0.2);
    ASSERT_NEAR(title->playButton->getScale(), 1.1f, 1e-4);
    pressOn(title->playButton);
    advance(0.1);
    EXPECT_NEAR(title->playButton->getScale(), 1.05f, 1e-4);
    advance(0.1);
    EXPECT_NEAR(title->playButton->getScale(), 1.0f, 1e-4);
    endTouch();
}

// A press stops the pulse its button had waiting: after the press's own steps the button rests.
// The play press spins twice in 0.4 s while its scale comes to 1.0 in 0.2 s.
TEST_F(TitleTest, APressStopsTheButtonsPulse)
{
    struct Press {
        const char* what;
        // A pointer to the member and not to a sprite, as each pass builds a new title with new
        // sprites.
        ve::Sprite* Main_Screen::*button;
        double pulseWait;  // with the lowest draw
        double stepsEnd;   // the press's own steps, from the press
        bool hidesMore;
        bool spins;
    };
    const Press presses[] = {
        {"sound", &Main_Screen::soundButton, 0.4, 0.4, false, false},
        {"language", &Main_Screen::languageButton, 0.6, 0.6, true, false},
        {"play", &Main_Screen::playButton, 0.2, 0.2, false, true},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        restartProcess();
        Main_Screen* title = toTitle();
        h.queueArc4(0);
        // Only 0.05 s into the waits, the shortest of which is 0.2 s: the pulse is pending but has
        // not scaled anything yet.
        advance(2.55);  // the pulses wait
        ve::Sprite* button = title->*p.button;
        ASSERT_EQ(button->getNumberOfRunningActions(), 1u) << "its pulse waits";
        clearRecords();
        pressOn(button);
        const double pressedAt = h.time();
        if (p.hidesMore) { EXPECT_EQ(jniMethods(), std::vector<std::string>{"hideMore"}); }
        if (p.spins) {
            advance(0.2);
            // 720 degrees in 0.4 s make 360 after 0.2 s. At 1800 degrees per second a sixtieth of
            // a second turns 30 degrees, so the tolerance allows one such frame.
            EXPECT_NEAR(button->getRotation(), 360, 30.5) << "half the spin";
            EXPECT_NEAR(button->getScale(), 1.0f, 1e-4);
            advance(0.2);
            EXPECT_FLOAT_EQ(button->getRotation(), 720);
        }
        // When the pulse would have peaked, after the press's own steps.
        advance(titleTime + (2.5 + p.pulseWait + 0.2) - h.time());
        // Makes the check meaningful. For sound the steps end near 2.95 s and the pulse would peak
        // at 3.1 s; for language it is 3.15 s against 3.3 s. A scale of 1.0 now means the pulse is
        // gone, and the empty action count confirms it.
        ASSERT_GT(h.time(), pressedAt + p.stepsEnd);
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
        endTouch();
    }
}

// The name panel's wobble, twice: down to 0.6 in 0.3 s, a turn of -10 in 0.2 s, back to
// 1.0 and upright together in 0.2 s.
TEST_F(TitleTest, NamePanelWobblesTwiceThenRests)
{
    Main_Screen* title = toTitle();
    // The panel waits 0.8 s whichever choice is drawn, so no draw needs queueing: its first pulse
    // ends at 3.7 s and the next one scales from 5.8 s, leaving room for the 1.4 s wobble.
    advance(3.8);  // past the first pulse, before the next one scales
    ve::Sprite* panel = title->namePanel;
    ASSERT_EQ(panel->getNumberOfRunningActions(), 0u);
    pressOn(panel);
    endTouch();
    const double tappedAt = h.time() - kTick;
    struct Moment {
        double at;
        float scale, rotation;
    };
    // One round takes 0.3 + 0.2 + 0.2 = 0.7 s, so the second row of three repeats the first with
    // 0.7 added.
    const Moment moments[] = {{0.3, 0.6f, 0}, {0.5, 0.6f, -10}, {0.7, 1.0f, 0}, {1.0, 0.6f, 0}, {1.2, 0.6f, -10}, {1.4, 1.0f, 0}};
    for (const Moment& m : moments) {
        // Advances to a moment counted from the tap and not by a fixed span, so frame rounding
        // does not add up over the six checks.
        advance(tappedAt + m.at - h.time());
        EXPECT_NEAR(panel->getScale(), m.scale, 1e-4) << m.at;
        EXPECT_NEAR(panel->getRotation(), m.rotation, 1e-3) << m.at;
    }
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1u) << "only the pulse of 5.0 s waits";
}

TEST_F(TitleTest, NamePanelIgnoresTapsWhileBusy)
{
    Main_Screen* title = toTitle();
    h.queueArc4(0);
    advance(1.5);
    clearRecords();
    tapOn(title->namePanel);  // inside its first 2 s
    EXPECT_TRUE(effectFilesSince().empty());

    advance(titleTime + 2.2 - h.time());
    tapOn(title->namePanel);
    EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"VELMORA.mp3"});
    // The wobble starts by shrinking the panel, so a scale below 1 shows that the tap was accepted
    // and not merely heard.
    EXPECT_LT(title->namePanel->getScale(), 1.0f);

    // During the 2.5 s pulse it is busy again.
    advance(titleTime + 3.6 - h.time());
    // The pulse called at 2.5 s runs until 2.5 + 0.8 + 0.4 = 3.7 s, so at 3.6 s the panel still
    // has an action. The assertion guards the test against changed timings.
    ASSERT_GT(title->namePanel->getNumberOfRunningActions(), 0u);
    clearRecords();
    tapOn(title->namePanel);
    EXPECT_TRUE(effectFilesSince().empty());
}

TEST_F(TitleTest, LanguageButtonWinsOverTheNamePanelItOverlaps)
{
    Main_Screen* title = toTitle();
    advance(2.2);
    ve::Vec2 spot(70, 920);
    // Both boxes must hold the spot, otherwise the test would say nothing about which of the two
    // goes first.
    ASSERT_TRUE(title->languageButton->getBoundingBox().containsPoint(spot));
    ASSERT_TRUE(title->namePanel->getBoundingBox().containsPoint(spot));
    clearRecords();
    tapAt(title, spot);
    EXPECT_EQ(effectFilesSince(), std::vector<std::string>{"Other buttonNW1.mp3"});
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    // No action on the panel means that the press was not passed on to it after the language
    // button took it.
    EXPECT_EQ(title->namePanel->getNumberOfRunningActions(), 0u);
}

TEST_F(TitleTest, PlayLeadsToTheGirlSelectionAfterOneSecond)
{
    Main_Screen* title = toTitle();
    advance(2.2);
    // The last function holds what must be true between the press and the change of screen; the
    // checks after the call belong to the time when the title has gone.
    expectAfterPress(title->playButton, 1.0, [&] { return screen<CharacterSelection>() != nullptr; }, [&] {
        EXPECT_EQ(jniMethods(), std::vector<std::string>{"hideMore"});
        EXPECT_EQ(effectFilesSince(), (std::vector<std::string>{"PLAY BUTTON.mp3", "particleSound.mp3"}));
        ASSERT_NE(title->playSparkle, nullptr);
        EXPECT_EQ(title->playSparkle->getLocalZOrder(), 25);
        EXPECT_EQ(title->playSparkle->getPosition(), title->playButton->getPosition());

        // Touches are off now: the language button does nothing.
        tapOn(title->languageButton);
        EXPECT_FALSE(isMultiLanguagePopupOpen);
    });
    EXPECT_FALSE(isMainScreen);
    EXPECT_EQ(ve::AudioEngine::getInstance()->countCalls("stopAllEffects"), 1u);
}

TEST_F(TitleTest, BackKeyCallsTheHostOnlyFromOneSecondOn)
{
    Main_Screen* title = toTitle();
    advance(0.9);
    h.backKey();
    EXPECT_EQ(jniCallCount("getInstance"), 0u);
    EXPECT_FALSE(h.logContains("Back Key Click"));

    // One tick beyond 1.0 s, so that rounding of the clock cannot leave the key just short of the
    // limit.
    advance(titleTime + 1.0 + kTick - h.time());
    h.backKey();
    EXPECT_EQ(jniCallCount("getInstance"), 1u);
    EXPECT_TRUE(h.logContains("Back Key Click"));
    EXPECT_TRUE(h.logContains("value of Language id in nubomultilanguage string is Keyback condition=13"));
    EXPECT_EQ(screen<Main_Screen>(), title);
    // The number of JNI references taken and not yet given back: the host call must release
    // whatever it acquired.
    EXPECT_EQ(ve::JniFake::refsOutstanding(), 0);
}

TEST_F(TitleTest, PopupOpensHalfASecondAfterTheLanguagePressAndBackClosesIt)
{
    Main_Screen* title = toTitle();
    advance(2.2);
    expectAfterPress(title->languageButton, 0.5, [] { return language_mainscreen != nullptr; },
                     [] { EXPECT_TRUE(isMultiLanguagePopupOpen); });
    EXPECT_EQ(language_mainscreen->getParent(), title);
    EXPECT_EQ(language_mainscreen->getLocalZOrder(), 500);

    // The language button lies above the popup's area: the title ignores it.
    clearRecords();
    tapOn(title->languageButton);
    EXPECT_TRUE(effectFilesSince().empty());

    clearRecords();
    h.backKey();
    EXPECT_EQ(jniMethods(), (std::vector<std::string>{"mainScreenTrue", "showMore"}));
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(language_mainscreen, nullptr);
    // The global pointer alone could be cleared with the popup still in the tree, so the tree is
    // searched as well.
    EXPECT_EQ(h.findAll([](ve::Node* n) { return dynamic_cast<LanguageSelection*>(n) != nullptr; }).size(), 0u);
    // While the popup is open the back key is used up by closing it and must not reach the host as
    // well.
    EXPECT_EQ(jniCallCount("getInstance"), 0u);
    // The title answers taps again.
    tapOn(title->soundButton);
    EXPECT_EQ(music, 0);
}

// EnableAllButtons clears the flag at 2.0 s whatever the popup's state.
TEST_F(TitleTest, EarlyPopupLosesItsFlagAtTwoSeconds)
{
    Main_Screen* title = toTitle();
    // After 1.0 s but before 2.0 s: the popup opens at about 1.55 s and is therefore already there
    // when the flag is cleared.
    advance(1.05);
    tapOn(title->languageButton);
    waitFor([] { return language_mainscreen != nullptr; }, 1.0);
    ASSERT_NE(language_mainscreen, nullptr);
    double cleared = waitFor([] { return !isMultiLanguagePopupOpen; }, 1.0);
    EXPECT_NEAR(cleared - titleTime, 2.0, kOneFrame);

    // With the flag down, back is treated as on a bare title: it calls the host and leaves the
    // popup where it is.
    h.backKey();
    EXPECT_EQ(jniCallCount("getInstance"), 1u);
    ASSERT_NE(language_mainscreen, nullptr);
    EXPECT_EQ(language_mainscreen->getParent(), title);

    // The popup's own close button still works.
    auto* popup = static_cast<LanguageSelection*>(language_mainscreen);
    tapOn(popup->closeItem);
    // The close button moves the popup to its parking place, unlike the back key, which removes
    // the node when the flag is up.
    EXPECT_EQ(popup->getPosition(), ve::Vec2(LanguageSelection::kParkX, LanguageSelection::kParkY));
}

// Back within the half second between the press and the popup, on the first
// title screen and on one rebuilt by a pick.
TEST_F(TitleTest, BackBeforeThePopupExistsClosesNothingAndKeepsGoing)
{
    for (bool rebuilt : {false, true}) {
        SCOPED_TRACE(rebuilt ? "rebuilt by a pick" : "first title");
        restartProcess();
        Main_Screen* title = toTitle();
        if (rebuilt) {
            advance(2.2);
            tapOn(title->languageButton);
            waitFor([] { return language_mainscreen != nullptr; }, 1.0);
            auto* popup = static_cast<LanguageSelection*>(language_mainscreen);
            tapOn(popup->languageItems[3]);
            // The pick has built a new title, so both the pointer and the time base are renewed.
            // The popup pointer must be null here, or the wait for the next popup would end at
            // once.
            title = screen<Main_Screen>();
            titleTime = h.time();
            ASSERT_EQ(language_mainscreen, nullptr);
        }
        advance(titleTime + 1.2 - h.time());
        tapOn(title->languageButton);
        clearRecords();
        // The flag is already up from the press while no popup exists, so back has to lower it and
        // tell the host without touching a popup.
        h.backKey();
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        EXPECT_EQ(jniMethods(), (std::vector<std::string>{"mainScreenTrue", "showMore"}));
        EXPECT_EQ(screen<Main_Screen>(), title);
        double opened = waitFor([] { return language_mainscreen != nullptr; }, 1.0);
        EXPECT_GT(opened, 0);
        EXPECT_EQ(language_mainscreen->getParent(), title);
        // Back does not cancel the scheduled opening: the popup comes at about 1.2 + 0.5 = 1.7 s
        // and raises the flag again, still ahead of the clearing at 2.0 s.
        EXPECT_TRUE(isMultiLanguagePopupOpen);
    }
}

}  // namespace
