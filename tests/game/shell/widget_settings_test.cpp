// The settings panel hosted the way a play screen hosts it: inside a squashed
// play layer at z 500.
#include "WidgetFixture.h"

#include <algorithm>
#include <cmath>

#include "shell/LevelScreen.h"
#include "shell/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Jni.h"

namespace {

// Works the settings panel through touches at its items' places on screen and through its own
// methods, then reads back positions, enabled flags, sounds and globals. The sub-items lie stacked
// on the gear while the panel is closed and fan out below it when it opens, but they take touches
// only about a second after the opening starts. Tests therefore let that second pass before they
// tap a sub-item. Each test calls build before it uses the panel; build also clears the audio
// record, so click counts start from zero.
constexpr double kFrame = 1.0 / 60;
const char* const kClick = "Other buttonNW1.mp3";

class SettingPanelTest : public WidgetFixture {
protected:
    void build() {
        ve::Scene* scene = ve::Scene::create();
        play = ve::Layer::create();
        play->setAnchorPoint(ve::Vec2(0.5f, 1));
        play->setScaleY(0.85f);
        scene->addChild(play);
        panel = SettingPanel::create();
        ASSERT_NE(panel, nullptr);
        play->addChild(panel, 500);
        h.run(scene);
        audio()->clearCalls();
    }

    static ve::AudioEngine* audio() { return ve::AudioEngine::getInstance(); }
    static std::size_t clicks() { return effectsPlayed(kClick); }
    // Goes through the item's current place and the squash of the play layer, so the point is
    // right only until the item moves again. Ask for it anew after each move.
    ve::Vec2 centreOf(ve::Node* item) const {
        const ve::Size& sz = item->getContentSize();
        return h.glPointFor(item, ve::Vec2(sz.width / 2, sz.height / 2));
    }
    void tapItem(ve::Node* item) { h.tap(centreOf(item)); }
    // The order is the fan order: index 0 is rank 1, nearest the gear, and index 2 is rank 3.
    // fanTarget and the loops over ranks depend on it.
    std::vector<ve::MenuItemImage*> subItems() const {
        return {panel->getMenuItem(), panel->getSoundItem(), panel->getShareItem()};
    }
    void expectSubItemsEnabled(bool on) const {
        for (ve::MenuItemImage* item : subItems()) EXPECT_EQ(item->isEnabled(), on) << item->getTag();
    }
    // Where the i-th sub-item ends a fan-out: one own height per rank below the gear.
    ve::Vec2 fanTarget(int rank) const {
        // The content size does not include the node's scale, so designScale is applied here and a
        // running pulse cannot shift the target. With a scaled height of 80, rank 3 would land at
        // 711 - 240 = 471.
        ve::MenuItemImage* item = subItems()[rank - 1];
        return ve::Vec2(199, 711 - rank * item->getContentSize().height * designScale);
    }
    // The gear is a toggle, so this opens only a closed panel; on an open one the same tap would
    // close it.
    void openByGear() {
        tapItem(panel->getGearItem());
        h.advance(1.0);
    }

    ve::Layer* play = nullptr;
    SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, BuildsAClosedStackNearTheTopLeftCorner) {
    build();
    EXPECT_EQ(panel->isPanelOpen(), 0);
    ve::Menu* menu = panel->getPanelMenu();
    EXPECT_EQ(menu->getPosition(), ve::Vec2(-140, 250));
    // Child order decides which item a touch reaches: the gear is last and on top.
    std::vector<int> tags;
    for (ve::Node* n : menu->getChildren()) tags.push_back(n->getTag());
    EXPECT_EQ(tags, (std::vector<int>{1001, 1002, 1003, 1000}));
    for (ve::Node* n : menu->getChildren()) EXPECT_EQ(n->getPosition(), ve::Vec2(199, 711));
    EXPECT_TRUE(panel->getGearItem()->isEnabled());
    expectSubItemsEnabled(false);
    // (59, 961) in the panel, squashed from the top edge by the play layer.
    ve::Vec2 stack = centreOf(panel->getGearItem());
    // The menu's place plus the item's gives the point in the panel: -140 + 199 = 59 across and
    // 250 + 711 = 961 up.
    EXPECT_FLOAT_EQ(stack.x, 59);
    // The 63 units between the stack and the top edge shrink to 53.55, which puts the centre at y
    // 970.45.
    EXPECT_NEAR(stack.y, 1024 - (1024 - 961) * 0.85f, 1e-3f);
}

TEST_F(SettingPanelTest, GearFansTheSubItemsOutAndEnablesThemAfterOneSecond) {
    build();
    // The closed stack always reaches the gear: the sub-items under it are disabled.
    tapItem(panel->getMenuItem());
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(panel->isPanelOpen(), 1);
    expectSubItemsEnabled(false);

    // Starts far above any real position, so the first frame's value replaces it.
    float lowest[3] = {1e9f, 1e9f, 1e9f};
    // At 60 frames a second the loop makes 58 steps, after which the items must still be disabled.
    // The two steps that follow it complete the 60 and must find them enabled.
    int framesLeft = ve::Harness::ticksFor(1.0) - 1;
    for (int f = 0; f < framesLeft - 1; ++f) {
        h.step();
        for (int i = 0; i < 3; ++i) lowest[i] = std::min(lowest[i], subItems()[i]->getPositionY());
    }
    expectSubItemsEnabled(false);
    h.step(2);
    expectSubItemsEnabled(true);
    for (int rank = 1; rank <= 3; ++rank) {
        ve::MenuItemImage* item = subItems()[rank - 1];
        EXPECT_EQ(item->getPosition(), fanTarget(rank)) << rank;
        // The back-out ease carries each item past its place before it settles.
        EXPECT_LT(lowest[rank - 1], fanTarget(rank).y) << rank;
    }
    // Different image heights give different spacings.
    EXPECT_NE(711 - fanTarget(1).y, fanTarget(2).y - fanTarget(3).y);
}

TEST_F(SettingPanelTest, GearDuringTheFanOutClosesWithoutTheCancelledReenable) {
    build();
    tapItem(panel->getGearItem());
    h.advance(0.5);
    ve::Vec2 gear = centreOf(panel->getGearItem());
    // Press and release are sent apart so that the positions can be read just before the release
    // closes the panel. A plain tap would leave no moment for that.
    h.touchBegan(1, gear);
    std::vector<ve::Vec2> stopped;
    for (ve::MenuItemImage* item : subItems()) stopped.push_back(item->getPosition());
    h.touchEnded(1, gear);
    EXPECT_EQ(panel->isPanelOpen(), 0);
    EXPECT_EQ(clicks(), 2u);
    expectSubItemsEnabled(false);

    // Straight back from where each one stopped: half way after half the time.
    h.advance(0.5);
    for (int i = 0; i < 3; ++i) {
        // A straight move of one second is at the average of its two ends after 0.5 s; an item
        // stopped at y 511 would be at 611.
        ve::Vec2 mid = (stopped[i] + ve::Vec2(199, 711)) * 0.5f;
        EXPECT_NEAR(subItems()[i]->getPositionY(), mid.y, 0.01f) << i;
        // Guards the check above, which an item that had never left the stack would pass without
        // moving.
        EXPECT_NE(stopped[i].y, 711) << i;
    }
    // Past the time the cancelled enable was due.
    expectSubItemsEnabled(false);
    h.advance(1.0);
    expectSubItemsEnabled(false);
    for (ve::MenuItemImage* item : subItems()) EXPECT_EQ(item->getPosition(), ve::Vec2(199, 711));
}

TEST_F(SettingPanelTest, CloseCancelsTheShareReenableAndTheNextFanOutEnablesIt) {
    build();
    openByGear();
    tapItem(panel->getShareItem());
    EXPECT_FALSE(panel->getShareItem()->isEnabled());
    h.advance(0.5);
    tapItem(panel->getGearItem());
    // The share item's own two seconds had 1.5 s left at the close, so waiting 3 s goes well past
    // the moment it would have been enabled again.
    h.advance(3.0);
    EXPECT_FALSE(panel->getShareItem()->isEnabled());
    openByGear();
    h.step();
    expectSubItemsEnabled(true);
}

TEST_F(SettingPanelTest, OpenSettingPanelRefansAnOpenPanelWithoutEaseAndPulsesTheMenuItem) {
    build();
    openByGear();
    audio()->clearCalls();
    panel->OpenSettingPanel();
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(panel->isPanelOpen(), 1);
    expectSubItemsEnabled(false);

    h.advance(0.2);
    EXPECT_NEAR(panel->getMenuItem()->getScale(), 1.1f * designScale, 1e-4f);
    // The item was already fanned out, so its new move ends where it began and it stands still.
    EXPECT_EQ(panel->getSoundItem()->getPosition(), fanTarget(2));
    h.advance(0.2);
    EXPECT_NEAR(panel->getMenuItem()->getScale(), designScale, 1e-4f) << "back in 0.2 s";
    h.advance(0.2);
    EXPECT_NEAR(panel->getMenuItem()->getScale(), 1.1f * designScale, 1e-4f) << "and up again";
    // Together with the three waits of 0.2 s this makes one second and a frame, just past the time
    // the sub-items are due to be enabled.
    h.advance(0.4 + kFrame);
    expectSubItemsEnabled(true);
    for (int rank = 1; rank <= 3; ++rank) EXPECT_EQ(subItems()[rank - 1]->getPosition(), fanTarget(rank));
    // The fan-out move has ended by now, so the one action left is the pulse, which goes on until
    // the panel closes.
    EXPECT_EQ(h.actionCount(panel->getMenuItem()), 1u);

    // Closing ends the pulse; the gear's own fan-out does not bring it back.
    tapItem(panel->getGearItem());
    // Exact and with no time allowed: closing puts the scale back at once and does not let the
    // pulse run out.
    EXPECT_EQ(panel->getMenuItem()->getScale(), designScale);
    h.advance(1.0);
    openByGear();
    h.advance(0.2);
    EXPECT_EQ(panel->getMenuItem()->getScale(), designScale);
    EXPECT_EQ(h.actionCount(panel->getMenuItem()), 0u);
}

// A second opening restarts the 1 s before the sub-items are enabled, and spaces them by their
// rest height even when the menu item is caught in its pulse.
TEST_F(SettingPanelTest, SecondOpeningRestartsTheEnableAndKeepsTheSpacing) {
    build();
    tapItem(panel->getGearItem());
    h.advance(0.5);
    panel->OpenSettingPanel();
    const double openedAt = h.time();
    // This is 1.1 s after the first opening and 0.6 s after the second. Had the first opening's
    // enable survived, the sub-items would be on by now.
    h.advance(0.6);
    expectSubItemsEnabled(false);
    // Counted from the noted time, so it lands one frame past the second opening's full second
    // whatever has been stepped since.
    h.advance(openedAt + 1.0 + kFrame - h.time());
    expectSubItemsEnabled(true);
    // Half way up its pulse.
    h.advance(0.1);
    // Makes sure the pulse is really caught above rest size; at rest size the spacing check below
    // would prove nothing about it.
    ASSERT_GT(panel->getMenuItem()->getScale(), designScale * 1.02f);
    panel->OpenSettingPanel();
    h.advance(1.0);
    for (int rank = 1; rank <= 3; ++rank) EXPECT_EQ(subItems()[rank - 1]->getPosition(), fanTarget(rank)) << rank;
}

TEST_F(SettingPanelTest, OpenSettingPanelOnAClosedPanelMovesLinearly) {
    build();
    panel->OpenSettingPanel();
    h.advance(0.5);
    // Half way in y at half time: a plain move.
    EXPECT_NEAR(panel->getShareItem()->getPositionY(), (711 + fanTarget(3).y) / 2, 0.01f);
}

struct SoundCase {
    int musicBefore;
    int musicAfter;
    std::size_t clicks;
    const char* normalImage;
    float musicVolume;
    float effectsVolume;
};

class SettingPanelSoundTest : public SettingPanelTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SettingPanelSoundTest, SwitchesMusicAndTheNormalImage) {
    const SoundCase& c = GetParam();
    // Set before build because the panel picks the sound item's first picture from it when it is
    // created.
    music = c.musicBefore;
    build();
    EXPECT_EQ(panel->getSoundItem()->getNormalImage()->textureName(),
              c.musicBefore == 1 ? "Setting_sound.png" : "Setting_sound-off.png");
    openByGear();
    // Neither volume starts at 0 or 1, so a value the switch sets can be told from one it leaves
    // alone.
    audio()->setEffectsVolume(0.5f);
    audio()->setBackgroundMusicVolume(0.3f);
    audio()->clearCalls();

    ve::Vec2 at = centreOf(panel->getSoundItem());
    h.touchBegan(1, at);
    // Pressed, it shows the sound-on picture whatever the state.
    EXPECT_EQ(panel->getSoundItem()->getShownImage()->textureName(), "Setting_sound.png");
    h.touchEnded(1, at);

    EXPECT_EQ(music, c.musicAfter);
    EXPECT_EQ(clicks(), c.clicks);
    EXPECT_EQ(panel->getSoundItem()->getNormalImage()->textureName(), c.normalImage);
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), c.musicVolume);
    EXPECT_EQ(audio()->getEffectsVolume(), c.effectsVolume);
    if (c.clicks) {
        // The click comes before the volumes are restored.
        const auto& calls = audio()->calls();
        // Reading the front of an empty list is undefined, so the test must stop here if no call
        // was recorded.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().op, "playEffect");
    }
}

// Switching off gives no click, takes the music volume to 0 and leaves effects at 0.5. Switching
// on clicks once and sets both volumes to 1.
INSTANTIATE_TEST_SUITE_P(Music, SettingPanelSoundTest,
                         ::testing::Values(SoundCase{1, 0, 0, "Setting_sound-off.png", 0.f, 0.5f},
                                           SoundCase{0, 1, 1, "Setting_sound.png", 1.f, 1.f}));

TEST_F(SettingPanelTest, ShareRaisesTheFlagAndDebouncesForTwoSecondsWithoutAskingTheHost) {
    build();
    openByGear();
    audio()->clearCalls();
    ve::JniFake::clearCalls();
    tapItem(panel->getShareItem());
    EXPECT_TRUE(isSharing);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(ve::JniFake::calls().empty());
    EXPECT_FALSE(panel->getShareItem()->isEnabled());

    // Lowered by hand so that a second share during the two-second pause would show up as true
    // again.
    isSharing = false;
    h.advance(2.0 - kFrame);
    tapItem(panel->getShareItem());
    EXPECT_FALSE(isSharing);
    h.step(2);
    EXPECT_TRUE(panel->getShareItem()->isEnabled());
}

TEST_F(SettingPanelTest, ShareInTheSpaLeavesTheItemEnabled) {
    isSpaView = true;
    build();
    openByGear();
    tapItem(panel->getShareItem());
    EXPECT_TRUE(isSharing);
    EXPECT_TRUE(panel->getShareItem()->isEnabled());
    // The fan-out's enable has already run, and sharing in the spa starts no two-second timer, so
    // none is left on the panel.
    EXPECT_TRUE(h.timersOf(panel).empty());
}

TEST_F(SettingPanelTest, HiddenPanelTakesNoTouchesAndComesBackInItsState) {
    build();
    openByGear();
    panel->HideSettingPanel();
    tapItem(panel->getGearItem());
    tapItem(panel->getShareItem());
    EXPECT_EQ(panel->isPanelOpen(), 1);
    EXPECT_FALSE(isSharing);
    // The one click belongs to the opening; the two taps on the hidden panel add none.
    EXPECT_EQ(clicks(), 1u);

    panel->ShowSettingPanel();
    // Works at once, with no new fan-out or waiting, because the panel stayed open and its items
    // enabled while hidden.
    tapItem(panel->getShareItem());
    EXPECT_TRUE(isSharing);
}

// When the level selection cannot be built the play screen stays, and the panel says why.
TEST_F(SettingPanelTest, MenuItemKeepsTheScreenWhenTheLevelSelectionCannotBeBuilt) {
    build();
    openByGear();
    ve::Scene* before = h.scene();
    h.clearLog();
    // Armed only after the panel is built and opened, so the layer that fails is the level
    // selection's.
    h.failNextLayerInit();
    tapItem(panel->getMenuItem());
    h.step();
    EXPECT_EQ(h.scene(), before);
    // Compares the whole log, so the order counts and no further line may appear: the scene helper
    // reports first, then the panel.
    EXPECT_EQ(h.log(), (std::vector<std::string>{"LevelScreen: layer creation failed, scene not built",
                                                 "SettingPanel: level selection could not be built"}));
}

TEST_F(SettingPanelTest, MenuItemStopsEffectsAndGoesToTheLevelSelection) {
    build();
    openByGear();
    // Gives the menu item a playing effect to stop.
    audio()->playEffect("particleSound.mp3", true);
    audio()->clearCalls();
    ve::Scene* before = h.scene();
    tapItem(panel->getMenuItem());
    h.step();

    ASSERT_GE(audio()->calls().size(), 2u);
    // The stop has to come before the click, or it would cut off the click as well.
    EXPECT_EQ(audio()->calls()[0].op, "stopAllEffects");
    EXPECT_EQ(audio()->calls()[1].file, kClick);
    ASSERT_NE(h.scene(), before);
    bool levels = false;
    for (ve::Node* n : h.scene()->getChildren()) levels = levels || dynamic_cast<LevelScreen*>(n);
    EXPECT_TRUE(levels);
}

}  // namespace
