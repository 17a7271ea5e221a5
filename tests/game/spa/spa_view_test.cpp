// The spa screen: its build for each girl, the page treatments, the share and the mended faults.
#include <gtest/gtest.h>

#include <string>

#include "SpaFixture.h"
#include "shell/LevelScreen.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"

using ve::Vec2;

namespace {

// Drives the spa screen with simulated touches and stepped time, then reads its members, the
// played effects and the host calls to see what happened. The fixture brings the harness h, the
// current screen spa, the last touch point finger and helpers for whole jobs such as painting a
// mask or finishing a page. A drag runs as grab, moveTo or wiggle, then lift, while advance lets
// delayed lines and timers come due. The chosen girl and a pending share reach the screen through
// globals, so these are set before the build or step that reads them.
class SpaTest : public SpaFixture {};

// ---------------------------------------------------------------- build and frame

TEST_F(SpaTest, LevelSelectionOpensTheSpaForTheChosenGirl) {
    h.run(LevelScreen::scene());
    LevelScreen* levels = runningLayer<LevelScreen>();
    ASSERT_NE(levels, nullptr);
    Which_Phase = 1;
    Which_Character = 5;
    levels->openPlayScreen();
    step();
    spa = runningLayer<spa_view>();
    ASSERT_NE(spa, nullptr);
    EXPECT_TRUE(isSpaView);
    // The screen numbers the girls its own way: Which_Character 5 is its girl 2, as in the second
    // GirlCase row.
    EXPECT_EQ(spa->spaCharacter, 2);
}

// One row per girl. whichCharacter is the value chosen outside the screen and spaCharacter the
// screen's own number for her; the two never agree, so neither can stand in for the other.
struct GirlCase {
    int whichCharacter;
    int spaCharacter;
    const char* bodyPicture;
    const char* dress;  // null: none
    // Read only when dress is set; rows without a dress leave it empty.
    Vec2 dressAt;
    bool eyeLiner;
    float irisScale;
    // Compared with dropStart[1], because entry 0 is expected to stay at the origin.
    Vec2 firstDrop;
};

class SpaGirls : public SpaTest, public ::testing::WithParamInterface<GirlCase> {};

TEST_P(SpaGirls, BuildsHerOwnArtAndPlaces) {
    const GirlCase& c = GetParam();
    ASSERT_NE(open(c.whichCharacter, false), nullptr);
    EXPECT_EQ(spa->spaCharacter, c.spaCharacter);
    EXPECT_EQ(spa->body->textureName(), c.bodyPicture);
    if (c.dress) {
        ASSERT_NE(spa->dressSprite, nullptr);
        EXPECT_EQ(spa->dressSprite->textureName(), c.dress);
        EXPECT_EQ(spa->dressSprite->getPosition(), c.dressAt);
    } else {
        EXPECT_EQ(spa->dressSprite, nullptr);
    }
    // The liner is built only for the girls that have one, so the pointer itself is the flag and
    // is null for girl 1.
    EXPECT_EQ(spa->eyeLiner != nullptr, c.eyeLiner);
    EXPECT_FLOAT_EQ(spa->irisLeft->getScaleX(), c.irisScale);
    EXPECT_EQ(spa->dropStart[1], c.firstDrop);
    EXPECT_EQ(spa->dropStart[0], Vec2(0, 0));
    EXPECT_FALSE(spa->eyesClosed->isVisible());
    // Touch stays off until the greeting has been said, so a screen that has just been built must
    // not take a finger yet.
    EXPECT_FALSE(spa->isTouchEnabled());
    for (ve::Sprite* m : spa->hintMarkers) {
        EXPECT_FALSE(m->isVisible());
        // The markers are hidden but already run exactly one action, so showing one needs no new
        // start. A count of 2 would mean that the pulse was started twice.
        EXPECT_EQ(h.actionCount(m), 1u) << "already pulsing";
    }
    // Scale 0 is how a drop is absent; the washing tests look for a larger scale to see that drops
    // run.
    for (ve::Sprite* d : spa->drops) EXPECT_EQ(d->getScaleX(), 0.f);
    // Opacity doubles as the towel's state: 150 means that it cannot be picked, 255 that it can.
    for (ve::Sprite* t : {spa->towelP1, spa->towelP2, spa->towelP4, spa->towelP5}) EXPECT_EQ(t->getOpacity(), 150);
}

// The rows run in the order of the screen's own numbers 1 to 6 and together cover Which_Character
// 0 to 5. A new girl needs a row here.
INSTANTIATE_TEST_SUITE_P(
    Girls, SpaGirls,
    ::testing::Values(GirlCase{4, 1, "spa_indian_character.png", nullptr, {}, false, 1.2f, {350, 694}},
                      GirlCase{5, 2, "Spaview_Character2_Body.png", "egypt_dress.png", {367, 147}, true, 1.1f, {340, 784}},
                      GirlCase{2, 3, "Spaview_Character3_Body.png", nullptr, {}, true, 0.9f, {340, 764}},
                      GirlCase{3, 4, "Spaview_Character4_Body.png", nullptr, {}, true, 0.9f, {350, 764}},
                      GirlCase{1, 5, "Spaview_Character5_Body.png", "westurn_dress.png", {384, 172}, true, 0.75f, {335, 794}},
                      GirlCase{0, 6, "Spaview_Character6_Body.png", "us_dress.png", {384, 199}, true, 0.9f, {340, 864}}));

// Each open() puts a new screen behind spa, so nothing read from the earlier girl may be kept
// across the calls.
TEST_F(SpaTest, GirlDetailsThatDiffer) {
    ASSERT_NE(open(0, false), nullptr);  // girl 6
    EXPECT_EQ(spa->dropStart[16], Vec2(297, 657));
    EXPECT_EQ(spa->dropStart[2], Vec2(407, 852));
    EXPECT_FALSE(spa->drops[6]->isVisible());
    EXPECT_FALSE(spa->drops[17]->isVisible());
    // Worked back, the pimple of this girl lies at (383 - 60, 852 - 35) = (323, 817).
    EXPECT_EQ(spa->hintMarkers[0]->getPosition(), Vec2(383, 852)) << "pimple + (60, 35)";

    ASSERT_NE(open(1, false), nullptr);  // girl 5
    EXPECT_EQ(spa->eyesClosed->getTexture()->getName(), "Spaview_Character55_Eye-Animation5.png");
    EXPECT_EQ(spa->mask2Layers[0]->getPosition(), Vec2(379, 625));
    EXPECT_FLOAT_EQ(spa->mask1Layers[0]->getScaleY(), 1.1f);

    ASSERT_NE(open(5, false), nullptr);  // girl 2: pluck points 30 above girl 1's hairs
    EXPECT_EQ(spa->leftPluckPoints[1], Vec2(325, 665));
    // The pluck point and the drawn hair are separate positions: entry 1 has its point 12 to the
    // right of and 17 above the hair.
    EXPECT_EQ(spa->eyebrowHairs[0][1]->getPosition(), Vec2(313, 648));

    ASSERT_NE(open(4, false), nullptr);  // girl 1: pimples 0 and 3 share a point
    // Pimple positions are not unique, so a pimple has to be told apart by its index and not by
    // its place.
    EXPECT_EQ(spa->pimples[0]->getPosition(), spa->pimples[3]->getPosition());
    EXPECT_EQ(spa->hintMarkers[0]->getPosition(), Vec2(317, 697));
    EXPECT_EQ(spa->mask1Layers[0]->textureName(), "dirty_mack_cream_mask.png");
}

// The members are read before any touch, so each value has to come from the build itself and not
// from a first drag that happens to set it.
TEST_F(SpaTest, StateStartsAsStatedOnFilledStorage) {
    ASSERT_NE(open(4, false), nullptr);
    EXPECT_EQ(spa->tool, 0);
    EXPECT_TRUE(spa->maskWashArmed);
    // This flag is separate from the layer's own touch switch, which is still off at this point.
    EXPECT_TRUE(spa->touchReady);
    EXPECT_FALSE(spa->dragStarted);
    EXPECT_EQ(spa->pagesDoneCount, 0);
    EXPECT_FALSE(spa->levelCompleteScheduled);
    for (int f : spa->pageDone) EXPECT_EQ(f, 0);
    for (int v : spa->voiceOnce) EXPECT_EQ(v, 0);
    for (bool b : spa->soundLatch) EXPECT_FALSE(b);
    EXPECT_EQ(spa->touch, Vec2(0, 0));
    EXPECT_EQ(spa->lastPage, Which_Page);
}

TEST_F(SpaTest, LookGlobalsAndStaleShareAreClearedByTheBuild) {
    blush_var = 3;
    bow_var = 2;
    isSharing = true;
    ASSERT_NE(open(4, false), nullptr);
    EXPECT_EQ(blush_var, 0);
    EXPECT_EQ(bow_var, 0);
    // A pending share is handled in a step, so a flag that survived the build would show up here
    // as a host call.
    step();
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 0u);
}

struct GreetingCase {
    uint32_t arc4;
    const char* line;
    // Seconds of waiting that belong to the line; the longer greeting holds touch back for 5.2,
    // the other two for 3.2.
    double touchOnAfter;
};

class SpaGreeting : public SpaTest, public ::testing::WithParamInterface<GreetingCase> {};

TEST_P(SpaGreeting, TouchComesOnAfterTheLine) {
    const GreetingCase& c = GetParam();
    // The draw that picks the greeting has to be queued before the scene is built and run, or the
    // line would be left to chance.
    h.queueArc4(c.arc4);
    Which_Character = 4;
    h.run(spa_view::scene());
    spa = runningLayer<spa_view>();
    ASSERT_NE(spa, nullptr);
    advance(0.3);
    EXPECT_EQ(effectsPlayed(c.line), 1u);
    // With the 0.3 s already passed, a 5.2 s line is checked at 5.45 s, touch still off, and again
    // at 5.55 s, touch on. The delay is thus held to a tenth of a second.
    advance(c.touchOnAfter - 0.05);
    EXPECT_FALSE(spa->isTouchEnabled());
    advance(0.1);
    EXPECT_TRUE(spa->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Lines, SpaGreeting,
                         ::testing::Values(GreetingCase{0, "hi i need a make over let me visit the spa.mp3", 5.2},
                                           GreetingCase{4, "hey need to visit the spa today.mp3", 3.2},
                                           GreetingCase{2, "time to visit the spa .mp3", 3.2}));

TEST_F(SpaTest, PanelRestsBelowAndItsDrawnJarPicksTheBrush) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(spa->pages->getPosition(), Vec2(0, -90));
    ve::Rect box = spa->dirtyMaskJar->getBoundingBox();
    Vec2 centre(box.getMidX(), box.getMidY());
    // The box is in the coordinates of the jar's page, so the point is converted through page[0].
    // That carries the panel's offset of -90 along and puts the touch where the jar is drawn.
    h.touchBegan(1, h.glPointFor(spa->page[0], centre));
    EXPECT_EQ(spa->tool, spa_view::kDirtyMaskBrush);
}

TEST_F(SpaTest, TowelsAreOnlyPickedWhenUsable) {
    ASSERT_NE(open(), nullptr);
    grab(spa->towelP1);
    EXPECT_EQ(spa->tool, 0) << "opacity 150 picks nothing";
    lift();
    // A lift with nothing held leaves the starting value 0. Only putting down a held tool sets -1,
    // as the next lift shows.
    EXPECT_EQ(spa->tool, 0);
    spa->towelP1->setOpacity(255);
    grab(spa->towelP1);
    EXPECT_EQ(spa->tool, spa_view::kTowelP1);
    lift();
    EXPECT_EQ(spa->tool, -1);
    // The page-2 towel lies on the same spot of its own page: it does not count on page 1.
    spa->towelP2->setOpacity(255);
    // Page 1's own towel is made unusable again, so the only towel that could answer the touch is
    // the one of the hidden page.
    spa->towelP1->setOpacity(150);
    grab(spa->towelP1);
    EXPECT_EQ(spa->tool, -1);
    lift();
}

TEST_F(SpaTest, DragArmsOnlyInsideTheWindow) {
    ASSERT_NE(open(), nullptr);
    grab(spa->showerP1);
    Vec2 start = finger;
    // 200 straight up at once: outside the window, nothing moves.
    finger = start + Vec2(0, 200 * 0.85f);
    h.touchMoved(1, finger);
    EXPECT_FALSE(spa->dragStarted);
    EXPECT_EQ(spa->faceShower->getScaleX(), 0.f);
    finger = start + Vec2(110, 0);
    h.touchMoved(1, finger);
    EXPECT_FALSE(spa->dragStarted);
    // The same touch is still good after two moves outside: coming back near the start arms the
    // drag, and only then does the spray appear on the face.
    finger = start + Vec2(10, 10);
    h.touchMoved(1, finger);
    EXPECT_TRUE(spa->dragStarted);
    EXPECT_GT(spa->faceShower->getScaleX(), 0.5f);
    lift();
    EXPECT_FALSE(spa->dragStarted);
}

TEST_F(SpaTest, BackKeyStopsEffectsAndLeavesAtOnce) {
    ASSERT_NE(open(), nullptr);
    grab(spa->showerP1);
    moveTo({300, 400});
    ASSERT_TRUE(loopPlaying("shower.mp3"));
    // The key comes while the shower is held and no lift follows, so leaving the screen has to
    // stop the loop by itself.
    h.backKey();
    step();
    EXPECT_FALSE(loopPlaying("shower.mp3"));
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
}

TEST_F(SpaTest, FailedCreationBuildsNoScene) {
    h.failNextLayerInit();
    h.clearLog();
    // Called directly and not through h.run, since the result is null and there is nothing to run.
    EXPECT_EQ(spa_view::scene(), nullptr);
    EXPECT_TRUE(h.logContains("spa_view: layer creation failed, scene not built"));
}

// ---------------------------------------------------------------- pages

TEST_F(SpaTest, PageOneDirtMaskShowerAndTowel) {
    ASSERT_NE(open(), nullptr);
    paintMask(false);
    EXPECT_EQ(spa->mask1Done, 1);
    EXPECT_EQ(spa->mask1Layers[1]->getOpacity(), 255);
    EXPECT_EQ(spa->dirtyMaskBrush->getPosition(), Vec2(207, 207));
    // The request for the shower is spoken about a second after the coat is complete, hence the
    // wait.
    advance(1.1);
    EXPECT_EQ(effectsPlayed("shower please.mp3"), 1u);

    showerFace(spa->showerP1);
    EXPECT_TRUE(spa->faceDirtRemoved);
    // Washed dirt is moved to the parking point and not destroyed, so the sprite can still be read
    // afterwards.
    EXPECT_EQ(spa->faceDirt->getPosition(), Vec2(spa_view::kParkX, spa_view::kParkY));
    EXPECT_EQ(spa->mask1Layers[0]->getOpacity(), 0);
    EXPECT_EQ(spa->towelP1->getOpacity(), 255);
    EXPECT_GT(spa->drops[0]->getScaleX(), 1.f);
    EXPECT_FALSE(loopPlaying("shower.mp3")) << "the loop ends with the drag";
    EXPECT_TRUE(eyesOpen());

    towelDrops(spa->towelP1);
    // Wiping the drops is what ends the page: the flag and the count go up, and the towel falls
    // back to 150 so that it cannot be taken again.
    EXPECT_EQ(spa->pageDone[0], 1);
    EXPECT_EQ(spa->towelP1->getOpacity(), 150);
    EXPECT_EQ(spa->pagesDoneCount, 1);
}

TEST_F(SpaTest, PageTwoFaceMaskWashesTheDotsOff) {
    ASSERT_NE(open(), nullptr);
    finishPage2();
    EXPECT_TRUE(spa->faceDotsRemoved);
    // Unlike the dirt of page 1, the dots are not parked but shrunk to nothing.
    EXPECT_EQ(spa->faceDots->getScaleX(), 0.f);
    EXPECT_EQ(spa->pageDone[1], 1);
}

TEST_F(SpaTest, PageThreePimplesDarkCirclesAndBrows) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    pimplesOff();
    EXPECT_EQ(spa->pimplesRemoved, 7);
    EXPECT_EQ(effectsPlayed("it's very painful.mp3"), 1u);
    // The page needs all three jobs; the pimples alone must not raise its flag.
    EXPECT_EQ(spa->pageDone[2], 0);
    darkCirclesOff();
    EXPECT_TRUE(spa->darkCirclesDone);
    EXPECT_EQ(spa->darkCircleRemover->getScaleY(), 1.f);
    hairsOff();
    EXPECT_EQ(spa->hairsPlucked, 6);
    EXPECT_EQ(spa->pageDone[2], 1);
    EXPECT_EQ(effectsPlayed("aww that's nice .mp3"), 1u);
    // A second drag finds nothing and says nothing again.
    pimplesOff();
    EXPECT_EQ(effectsPlayed("time to remove the pimples .mp3"), 1u);
}

TEST_F(SpaTest, PageFourSteamReleasesTheTowel) {
    ASSERT_NE(open(), nullptr);
    showPage(4);
    steam60(true);
    advance(2.1);
    // The steam's 2 s timer has put the steamer down while the finger is still on the screen. The
    // lift below therefore finds no tool in hand and must do no harm to the towel just released.
    EXPECT_EQ(spa->tool, -1);
    EXPECT_EQ(spa->towelP4->getOpacity(), 255);
    EXPECT_EQ(spa->steamer->getScaleX(), 1.f);
    EXPECT_EQ(effectsPlayed("wipe the face please .mp3"), 1u);
    lift();
    towelDrops(spa->towelP4);
    EXPECT_EQ(spa->pageDone[3], 1);
}

TEST_F(SpaTest, SteamCountRestartsWithEveryDrag) {
    ASSERT_NE(open(), nullptr);
    showPage(4);
    grab(spa->steamer);
    moveTo({377, 490});
    wiggle(40);
    lift();
    // The two drags make 80 moves together, so a count carried over the lift would pass 60 in the
    // second one and start the timer.
    EXPECT_EQ(spa->steamCount, 0);
    grab(spa->steamer);
    moveTo({377, 490});
    wiggle(40);
    lift();
    // Longer than the 2 s of the steam, so a timer started by mistake would have released the
    // towel by now.
    advance(2.5);
    EXPECT_EQ(spa->towelP4->getOpacity(), 150) << "60 counted moves must fall in one drag";
}

TEST_F(SpaTest, PageFiveCucumbersShowerAndTowel) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    placeSlices();
    EXPECT_EQ(spa->cucumbersPlaced, 2);
    EXPECT_EQ(spa->cucumbersDone, 1);
    EXPECT_EQ(spa->cucumberDirtLeft->getScaleX(), 0.f);
    // The slices settle exactly on their hint markers, 11 for the left and 12 for the right,
    // wherever the finger let go.
    EXPECT_EQ(spa->cucumberOnFaceLeft->getPosition(), spa->hintMarkers[11]->getPosition());
    EXPECT_EQ(spa->cucumberOnFaceRight->getPosition(), spa->hintMarkers[12]->getPosition());
    EXPECT_FALSE(eyesOpen());
    showerFace(spa->showerP5, 10);
    EXPECT_EQ(spa->towelP5->getOpacity(), 255);
    towelDrops(spa->towelP5);
    EXPECT_EQ(spa->pageDone[4], 1);
    EXPECT_EQ(effectsPlayed("wow my face is looking so clean .mp3"), 1u);
}

// Page 3 is left out on purpose: four pages of the five are enough. The end comes 3 s after the
// fourth, seen here as a panel closed at 2.9 s and open at 3.1 s.
TEST_F(SpaTest, FourFinishedPagesCompleteTheVisit) {
    ASSERT_NE(open(), nullptr);
    finishPage1();
    finishPage2();
    finishPage4();
    finishPage5();
    ASSERT_EQ(spa->pagesDoneCount, 4);
    EXPECT_TRUE(spa->levelCompleteScheduled);
    advance(2.9);
    EXPECT_EQ(spa->settingPanel->isPanelOpen(), 0);
    advance(0.2);
    EXPECT_EQ(spa->settingPanel->isPanelOpen(), 1);
    step();
    bool burst = false;
    for (ve::Node* n : spa->particles->getChildren())
        if (auto* p = dynamic_cast<ve::ParticleSystem*>(n)) burst |= p->getFile() == "PhaseCompleteParticle.plist";
    EXPECT_TRUE(burst);
    // Finishing the last page later brings nothing more.
    finishPage3();
    EXPECT_EQ(spa->pageDone[2], 1);
    // Page 3 is already done when the log is cleared, so the one line counted below comes from
    // this single pick-up and lift.
    h.clearLog();
    grab(spa->pimpleRemover);
    lift();
    EXPECT_EQ(spa->pagesDoneCount, 5);
    EXPECT_EQ(h.logCount("tool Completed : 3"), 1u);
}

// ---------------------------------------------------------------- share

TEST_F(SpaTest, ShareCapturesUnsquashedWithoutThePanelThenAsksTheHostOnce) {
    ASSERT_NE(open(), nullptr);
    isSharing = true;
    step();
    EXPECT_FALSE(isSharing);
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 1u);
    for (const ve::DrawItem& item : ve::Renderer::lastDrawList()) {
        // Climbs from each drawn node to the root, so that a child of the panel in the picture is
        // caught as well as the panel itself.
        for (const ve::Node* n = item.node; n; n = n->getParent()) {
            EXPECT_NE(n, spa->settingPanel);
        }
        if (item.node == spa->body) {
            // world.d is the vertical scale in the final transform. It has to be 1 in the picture
            // although the screen itself stands at 0.85, which is checked as restored below.
            EXPECT_NEAR(item.world.d, 1.0, 1e-9);
        }
    }
    ve::Image saved;
    // Reading the file back shows that a whole picture was written before the host was asked for
    // it.
    EXPECT_TRUE(saved.loadPng(ve::Assets::writablePath("Image_Save.png")));
    EXPECT_FLOAT_EQ(spa->getScaleY(), 0.85f);
    EXPECT_TRUE(spa->settingPanel->isVisible());
    EXPECT_FLOAT_EQ(spa->panelBar->getScaleY(), 1.1f + 0.15f) << "the bar's stretch does not grow";
}

TEST_F(SpaTest, FailedSaveAsksTheHostNothing) {
    ASSERT_NE(open(), nullptr);
    // Fails one save only, so the second request below goes through.
    ve::RenderTexture::failNextSave();
    h.clearLog();
    isSharing = true;
    step();
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 0u);
    EXPECT_TRUE(h.logContains("spa_view: could not save Image_Save.png, nothing shared"));
    EXPECT_FLOAT_EQ(spa->getScaleY(), 0.85f);
    isSharing = true;
    step();
    // The count covers both requests: none from the failed one and one from this. A failure must
    // not block later shares.
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 1u);
}

// ---------------------------------------------------------------- faults

TEST_F(SpaTest, WashedDotsStayAtZero) {
    ASSERT_NE(open(), nullptr);
    showPage(2);
    // The mask loses 5 in this drag, from 100 to 95, while the dots have only 3 left. Their fade
    // has to stop at 0; in an unsigned byte 3 - 5 would wrap to 254 and bring them back almost
    // opaque.
    spa->faceDots->setOpacity(3);
    spa->mask2Layers[0]->setOpacity(100);
    spa->mask2Layers[1]->setOpacity(100);
    grab(spa->showerP2);
    moveTo({300, 640});
    EXPECT_EQ(spa->faceDots->getOpacity(), 0);
    EXPECT_EQ(spa->mask2Layers[0]->getOpacity(), 95);
    lift();
}

TEST_F(SpaTest, LeavingPageOneUnwashedNeedsANewCoat) {
    ASSERT_NE(open(), nullptr);
    paintMask(false);
    showPage(2);
    showPage(1);
    // Leaving the page before the wash discards the finished coat. Shower and towel alone then
    // change nothing, and the dirt stays until the whole sequence is done anew.
    EXPECT_EQ(spa->mask1Done, 0);
    showerFace(spa->showerP1);
    towelDrops(spa->towelP1);
    EXPECT_EQ(spa->pageDone[0], 0);
    EXPECT_GT(spa->faceDirt->getScaleX(), 0.5f);
    finishPage1();
    EXPECT_EQ(spa->pageDone[0], 1);
    EXPECT_TRUE(spa->faceDirtRemoved);
}

TEST_F(SpaTest, SteamTimerDoesNotEndAnotherToolsDrag) {
    ASSERT_NE(open(), nullptr);
    showPage(4);
    // The steam is complete and its timer still pending when the page changes, so it comes due
    // while another tool is in hand. It may put down the steamer only.
    steam60();
    showPage(5);
    grab(spa->showerP5);
    moveTo({300, 640});
    wiggle(120);  // across the steam's 2.0 s mark
    EXPECT_EQ(spa->tool, spa_view::kShowerP5);
    lift();
    EXPECT_FALSE(loopPlaying("shower.mp3"));
    EXPECT_EQ(spa->showerP5->getScaleX(), 1.f);
    EXPECT_EQ(spa->faceShower->getScaleX(), 0.f);
}

TEST_F(SpaTest, EyebrowTimerDoesNotEndAnotherToolsDrag) {
    ASSERT_NE(open(), nullptr);
    showPage(3);
    grab(spa->tweezer);
    moveTo({300, 300});
    for (std::size_t i = 0; i < 3; ++i) {
        // The target is a hair's pluck point, but the finger has to be where the tweezer's tip
        // meets it, hence the conversion. Three rounds of left and right give the 6 hairs.
        moveTo(tweezerTipOn(points().pluckLeft[i]), 2);
        moveTo(tweezerTipOn(points().pluckRight[i]), 2);
    }
    ASSERT_EQ(spa->hairsPlucked, 6);
    lift();
    grab(spa->pimpleRemover);
    moveTo({300, 300}, 40);  // past the 0.4 s mark
    EXPECT_EQ(spa->tool, spa_view::kPimpleRemover);
    lift();
    EXPECT_EQ(spa->pimpleRemover->getScaleY(), 1.f);
    EXPECT_EQ(spa->pimpleRemoverOnFace->getScaleX(), 0.f);
}

TEST_F(SpaTest, SecondFingerDoesNotSwitchTheHeldTool) {
    ASSERT_NE(open(), nullptr);
    // Makes the towel pickable, so that the second finger is turned away because a tool is held
    // and not because of the opacity.
    spa->towelP1->setOpacity(255);
    grab(spa->showerP1, 1);
    moveTo({300, 640}, 6, 1);
    Vec2 b = pickGl(spa->towelP1);
    h.touchBegan(2, b);
    h.touchMoved(2, b + Vec2(5, 5));
    h.touchEnded(2, b);
    EXPECT_EQ(spa->tool, spa_view::kShowerP1);
    EXPECT_TRUE(loopPlaying("shower.mp3"));
    // Only the finger that took the tool can put it down; the end of finger 2 above left the loop
    // playing.
    lift(1);
    EXPECT_FALSE(loopPlaying("shower.mp3"));
    EXPECT_EQ(spa->showerP1->getScaleX(), 1.f);
}

TEST_F(SpaTest, CancelledDragIsPutDown) {
    ASSERT_NE(open(), nullptr);
    grab(spa->showerP1);
    moveTo({300, 640});
    ASSERT_TRUE(loopPlaying("shower.mp3"));
    ASSERT_FALSE(eyesOpen());
    // A cancelled touch brings no lift, so it has to do the same work: stop the loop, restore the
    // tool's size, open the eyes and free the hand.
    h.touchCancelled(1, finger);
    EXPECT_FALSE(loopPlaying("shower.mp3"));
    EXPECT_EQ(spa->showerP1->getScaleX(), 1.f);
    EXPECT_TRUE(eyesOpen());
    EXPECT_EQ(spa->tool, -1);
    EXPECT_FALSE(spa->dragStarted);
}

TEST_F(SpaTest, EyesOpenAfterTheTowelTookTheSlicesOff) {
    ASSERT_NE(open(), nullptr);
    showPage(5);
    placeSlices();
    // Round the slices, so that the spray never meets them.
    grab(spa->showerP5);
    moveTo({650, 640});
    moveTo({300, 640});
    lift();
    advance(1.2);
    // Makes sure that the slices are still on the face, or the towel below would have nothing to
    // take off.
    ASSERT_EQ(spa->cucumbersPlaced, 2);
    grab(spa->towelP5);
    moveTo({267, 500});
    EXPECT_EQ(spa->cucumbersPlaced, 0);
    EXPECT_TRUE(eyesOpen());
    expectEyeZonesBack();
    lift();
    expectBlinkGoesOn("after the towel took the slices off");
    advance(1.1);
    // A second shower shows that the eyes are not stuck open: they close under the spray and open
    // again at the lift.
    grab(spa->showerP5);
    moveTo({300, 640});
    EXPECT_FALSE(eyesOpen());
    lift();
    EXPECT_TRUE(eyesOpen());
}

// ---------------------------------------------------------------- voices

TEST_F(SpaTest, OncePerVisitLinesKeepTheirLatches) {
    ASSERT_NE(open(), nullptr);
    for (int i = 0; i < 2; ++i) {
        grab(spa->showerP1);
        moveTo({300, 500});
        lift();
    }
    // Counted from the last lift, this outlasts the 3 s delay of a line scheduled by either drag,
    // so a single play proves the latch and not just a call still pending.
    advance(3.1);
    EXPECT_EQ(effectsPlayed("aha it refreshing .mp3"), 1u);
    // The dark circles' and the cucumbers' "i am sure" are two lines with two latches.
    showPage(3);
    darkCirclesOff();
    showPage(5);
    placeSlices();
    // One file serves two pages, so the total is 2; a latch shared between them would leave it at
    // 1.
    EXPECT_EQ(effectsPlayed("i am sure it will help me .mp3"), 2u);
    EXPECT_EQ(effectsPlayed("time to remove the marks .mp3"), 1u);
}

TEST_F(SpaTest, MaskPromptOnceAndBrushSoundLatched) {
    ASSERT_NE(open(), nullptr);
    grab(spa->dirtyMaskJar);
    moveTo({432, 394});
    ASSERT_EQ(effectsPlayed("mask.mp3"), 1u);
    wiggle(55);  // under 1.07 s of touching moves since the sound started
    EXPECT_EQ(effectsPlayed("mask.mp3"), 1u);
    // The two counts bracket the delay: 55 moves stay short of it and 65 pass it. If the delay or
    // the time per move changes, both need counting again.
    wiggle(10);
    EXPECT_EQ(effectsPlayed("mask.mp3"), 2u);
    // The prompt is one of two lines, so their sum is checked: exactly one is said, whichever it
    // was.
    EXPECT_EQ(effectsPlayed("time to apply the mask .mp3") + effectsPlayed("apply the face mask .mp3"), 1u);
    lift();
    grab(spa->dirtyMaskJar);
    lift();
    // Gives a repeated prompt time to start before the sum is taken again.
    advance(0.2);
    EXPECT_EQ(effectsPlayed("time to apply the mask .mp3") + effectsPlayed("apply the face mask .mp3"), 1u);
}

}  // namespace
