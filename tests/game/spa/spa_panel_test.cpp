// The tool panel under a picked tool, after a cancelled touch, and the share reached
// through the settings panel's own items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SpaFixture.h"
#include "engine/Assets.h"
#include "engine/Image.h"

using ve::Vec2;

namespace {

class SpaPanel : public SpaFixture {};

struct PickCase {
    const char* name;
    int tool;
    int page;
    ve::Sprite* spa_view::*icon;
    bool towel;  // picked only once usable
};

class SpaPanelUnderTool : public SpaPanel, public ::testing::WithParamInterface<PickCase> {};

// A drag that starts on a tool, moving sideways inside the panel's rectangle as a swipe would,
// never moves the panel: its icons stay on their pick boxes, and the next plain swipe still
// turns the page. (A shower is picked below the rectangle; its drag first rises into it.)
TEST_P(SpaPanelUnderTool, StaysOnItsPageAndTheNextSwipePages) {
    const PickCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    wakePanel();
    showPage(c.page);
    ve::Sprite* icon = spa->*c.icon;
    if (c.towel) icon->setOpacity(255);
    grab(icon);
    ASSERT_EQ(spa->tool, c.tool);
    // Raised by 100, a finger at y -40 or more lies in the rectangle (y 50 to 300).
    const Vec2 start = spa->convertToNodeSpace(finger);
    const Vec2 target(start.x - 90, std::max(start.y, -40.f));
    ASSERT_LT(target.y - (start.y + 100), 80.f) << "inside the arming window";
    for (int i = 1; i <= 6; ++i) {
        moveTo(target + Vec2(float(i) * 0.1f, 0), 1);
        EXPECT_EQ(spa->pages->getPosition(), panelRest(c.page)) << "move " << i;
    }
    lift();
    advance(0.4);
    EXPECT_EQ(spa->pages->getPosition(), panelRest(c.page));
    EXPECT_EQ(Which_Page, c.page);
    int next = c.page < 5 ? c.page + 1 : c.page - 1;
    swipe(next > c.page);
    EXPECT_EQ(Which_Page, next);
    EXPECT_EQ(spa->pages->getPosition(), panelRest(next));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, SpaPanelUnderTool,
    ::testing::Values(PickCase{"DirtyMaskBrush", 1, 1, &spa_view::dirtyMaskJar, false},
                      PickCase{"TowelP1", 2, 1, &spa_view::towelP1, true},
                      PickCase{"ShowerP1", 3, 1, &spa_view::showerP1, false},
                      PickCase{"FaceMaskBrush", 4, 2, &spa_view::faceMaskBrush, false},
                      PickCase{"TowelP2", 5, 2, &spa_view::towelP2, true},
                      PickCase{"ShowerP2", 6, 2, &spa_view::showerP2, false},
                      PickCase{"PimpleRemover", 7, 3, &spa_view::pimpleRemover, false},
                      PickCase{"DarkCircleRemover", 8, 3, &spa_view::darkCircleRemover, false},
                      PickCase{"Tweezer", 9, 3, &spa_view::tweezer, false},
                      PickCase{"Steamer", 10, 4, &spa_view::steamer, false},
                      PickCase{"TowelP4", 11, 4, &spa_view::towelP4, true},
                      PickCase{"CucumberLeft", 12, 5, &spa_view::cucumberLeft, false},
                      PickCase{"CucumberRight", 13, 5, &spa_view::cucumberRight, false},
                      PickCase{"TowelP5", 14, 5, &spa_view::towelP5, true},
                      PickCase{"ShowerP5", 15, 5, &spa_view::showerP5, false}),
    [](const ::testing::TestParamInfo<PickCase>& i) { return std::string(i.param.name); });

// A swipe turns the page only when its release, raised by 100, lies in the rectangle x 0, y 50,
// 1024 x 250 of the spa layer; a release outside it returns to the page.
struct ReleaseCase {
    const char* name;
    Vec2 raised;  // the release's raised point in the spa layer
    bool turns;
};

class SpaPanelRelease : public SpaPanel, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(SpaPanelRelease, TurnsOnlyInsideTheRectangle) {
    const ReleaseCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    wakePanel();
    advance(0.2);
    // From 400 to the right of the release (or from its right, for a release near x 0).
    const Vec2 end = spa->convertToWorldSpace(c.raised) - Vec2(0, 100);
    const Vec2 start = end + Vec2(400, 0);
    ASSERT_NEAR(spa->convertToNodeSpace(end + Vec2(0, 100)).y, c.raised.y, 1e-3);
    h.drag(start, end, 4, 7);
    advance(0.4);
    EXPECT_EQ(Which_Page, c.turns ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Edges, SpaPanelRelease,
                         ::testing::Values(ReleaseCase{"TopInside", {100, 299.5f}, true},
                                           ReleaseCase{"TopOutside", {100, 300.5f}, false},
                                           ReleaseCase{"BottomInside", {100, 50.5f}, true},
                                           ReleaseCase{"BottomOutside", {100, 49.5f}, false},
                                           ReleaseCase{"LeftInside", {0.5f, 170}, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// A touch that picks nothing leaves the panel free: the same sideways drag on an empty
// spot of the panel moves it with the finger.
TEST_F(SpaPanel, ADragThatPicksNothingMovesThePanel) {
    ASSERT_NE(open(), nullptr);
    wakePanel();
    finger = glOf({600, 60});
    h.touchBegan(1, finger);
    ASSERT_EQ(spa->tool, 0);
    moveTo({510, 60});
    EXPECT_LT(spa->pages->getPositionX(), -80.f);
    lift();
}

// After a cancelled tool drag the very next swipe turns the page, as after a lifted one.
TEST_F(SpaPanel, TheSwipeAfterACancelledToolDragPages) {
    ASSERT_NE(open(), nullptr);
    wakePanel();
    for (int page : {1, 3}) {
        SCOPED_TRACE(page);
        showPage(page);
        grab(page == 1 ? spa->showerP1 : spa->pimpleRemover);
        ASSERT_NE(spa->tool, 0);
        moveTo({300, 500});
        h.touchCancelled(1, finger);
        EXPECT_EQ(spa->tool, -1);
        swipe(true);
        EXPECT_EQ(Which_Page, page + 1);
        EXPECT_EQ(spa->pages->getPosition(), panelRest(page + 1));
    }
}

// A swipe cancelled half-way puts the panel back on its page without turning it, and the
// next swipe pages.
TEST_F(SpaPanel, ACancelledSwipeReturnsThePanelToItsPage) {
    ASSERT_NE(open(), nullptr);
    showPage(2);
    finger = glOf({600, 60});
    h.touchBegan(1, finger);
    moveTo({350, 60});
    ASSERT_LT(spa->pages->getPositionX(), panelRest(2).x - 200);
    h.touchCancelled(1, finger);
    advance(0.4);
    EXPECT_EQ(Which_Page, 2);
    EXPECT_EQ(spa->pages->getPosition(), panelRest(2));
    swipe(true);
    EXPECT_EQ(Which_Page, 3);
}

// ---------------------------------------------------------------- the settings panel during a drag

struct HideCase {
    const char* name;
    int page;
    ve::Sprite* spa_view::*icon;
    bool towel;
    bool hidesOnEveryMove;  // otherwise on the drag's first move only
};

class SpaPanelHidden : public SpaPanel, public ::testing::WithParamInterface<HideCase> {};

// Every drag hides the settings panel on its first move; the page-1 and page-2 showers, the
// page-4 towel, the pimple and dark-circle removers and the cucumber slices hide it on every
// move, so a panel shown meanwhile goes again with the next move.
TEST_P(SpaPanelHidden, FirstMoveOrEveryMove) {
    const HideCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    showPage(c.page);
    if (c.towel) {
        (spa->*c.icon)->setOpacity(255);
        spa->drops[0]->setScale(1.3f);  // a drop left, away from the towel, keeps the step going
    }
    ve::Menu* menu = spa->settingPanel->getPanelMenu();
    grab(spa->*c.icon);
    ASSERT_NE(spa->tool, 0);
    EXPECT_TRUE(menu->isVisible());
    moveTo({300, 300});
    EXPECT_FALSE(menu->isVisible());
    spa->settingPanel->ShowSettingPanel();
    wiggle(1);
    ASSERT_GT(spa->tool, 0) << "still in the hand";
    EXPECT_EQ(menu->isVisible(), !c.hidesOnEveryMove);
    lift();
}

INSTANTIATE_TEST_SUITE_P(
    Tools, SpaPanelHidden,
    ::testing::Values(HideCase{"DirtyMaskBrush", 1, &spa_view::dirtyMaskJar, false, false},
                      HideCase{"TowelP1", 1, &spa_view::towelP1, true, false},
                      HideCase{"ShowerP1", 1, &spa_view::showerP1, false, true},
                      HideCase{"FaceMaskBrush", 2, &spa_view::faceMaskBrush, false, false},
                      HideCase{"TowelP2", 2, &spa_view::towelP2, true, false},
                      HideCase{"ShowerP2", 2, &spa_view::showerP2, false, true},
                      HideCase{"PimpleRemover", 3, &spa_view::pimpleRemover, false, true},
                      HideCase{"DarkCircleRemover", 3, &spa_view::darkCircleRemover, false, true},
                      HideCase{"Tweezer", 3, &spa_view::tweezer, false, false},
                      HideCase{"Steamer", 4, &spa_view::steamer, false, false},
                      HideCase{"TowelP4", 4, &spa_view::towelP4, true, true},
                      HideCase{"CucumberLeft", 5, &spa_view::cucumberLeft, false, true},
                      HideCase{"CucumberRight", 5, &spa_view::cucumberRight, false, true},
                      HideCase{"TowelP5", 5, &spa_view::towelP5, true, false},
                      HideCase{"ShowerP5", 5, &spa_view::showerP5, false, false}),
    [](const ::testing::TestParamInfo<HideCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- share

class SpaShare : public SpaPanel {
public:
    // A tap on a settings-panel item where the player sees it.
    void tapItem(ve::MenuItemImage* item) {
        h.tap(h.glPointFor(spa->settingPanel->getPanelMenu(), item->getPosition()));
    }
    ve::Image savedPicture() const {
        ve::Image img;
        EXPECT_TRUE(img.loadPng(ve::Assets::writablePath("Image_Save.png")));
        return img;
    }
};

// The player opens the panel with the gear and taps share: on the next frame the spa saves
// a 768 x 1024 picture and asks the host once to share it.
TEST_F(SpaShare, TappingTheShareItemSavesTheScreenAndAsksTheHost) {
    ASSERT_NE(open(), nullptr);
    SettingPanel* panel = spa->settingPanel;
    tapItem(panel->getShareItem());
    EXPECT_EQ(panel->isPanelOpen(), 1) << "while closed, the stack answers with the gear";
    EXPECT_FALSE(isSharing);
    advance(1.1);
    std::size_t clicks = effectsPlayed("Other buttonNW1.mp3");
    tapItem(panel->getShareItem());
    EXPECT_EQ(effectsPlayed("Other buttonNW1.mp3"), clicks + 1);
    step();
    EXPECT_FALSE(isSharing);
    EXPECT_EQ(jniStringArgs("SaveImageAndroidJNI"), std::vector<std::string>{"Image_Save.png"});
    ve::Image saved = savedPicture();
    EXPECT_EQ(saved.width, 768);
    EXPECT_EQ(saved.height, 1024);
    advance(1.0);
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 1u);
}

// The picture holds no pixel of the settings panel: taken with the panel's menu fanned out
// on screen, it equals the picture taken with the menu hidden.
TEST_F(SpaShare, ThePictureHoldsNoPixelOfTheSettingsPanel) {
    ASSERT_NE(open(), nullptr);
    SettingPanel* panel = spa->settingPanel;
    tapItem(panel->getGearItem());
    advance(1.1);
    tapItem(panel->getShareItem());
    step();
    ASSERT_EQ(jniCallCount("SaveImageAndroidJNI"), 1u);
    ve::Image withPanel = savedPicture();
    EXPECT_TRUE(panel->isVisible()) << "shown again after the capture";

    panel->HideSettingPanel();
    isSharing = true;
    step();
    ASSERT_EQ(jniCallCount("SaveImageAndroidJNI"), 2u);
    ve::Image withoutPanel = savedPicture();
    ASSERT_EQ(withPanel.width, withoutPanel.width);
    ASSERT_EQ(withPanel.height, withoutPanel.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < withPanel.rgba.size(); ++i) differing += withPanel.rgba[i] != withoutPanel.rgba[i];
    EXPECT_EQ(differing, 0u);
}

}  // namespace
