// The spa's work of every frame, page by page: what a page change resets, and what each
// frame holds in place while a page is (or is not) shown.
#include <gtest/gtest.h>

#include "SpaFixture.h"

using ve::Vec2;

namespace {

class SpaFrame : public SpaFixture {
public:
    static Vec2 parked() { return Vec2(spa_view::kParkX, spa_view::kParkY); }
    // Nothing in the girl's eyes runs, so a restarted blink loop shows as new actions.
    void haltEyes() {
        for (ve::Node* n : {static_cast<ve::Node*>(spa->eyesClosed), static_cast<ve::Node*>(spa->eyesOpenLashes)})
            n->stopAllActions();
    }
    bool blinkRestarted() const { return h.actionCount(spa->eyesClosed) == 1 && h.actionCount(spa->eyesOpenLashes) == 1; }
};

// Which of the page-dependent steps a frame runs on each page: the page-1 mask is held off
// every page but 1, the page-2 mask off every page but 2, the paint texture goes under the
// girl on page 3, the page-4 towel is held unusable off page 4 and the slices are held on
// their plate off page 5.
struct FramePage {
    int page;
    bool holdsMask1;
    bool holdsMask2;
    bool paintUnderGirl;
    bool holdsTowelP4;
    bool holdsSlices;
};

class SpaFramePage : public SpaFrame, public ::testing::WithParamInterface<FramePage> {};

TEST_P(SpaFramePage, EachFrameHoldsWhatItsPageDoesNotShow) {
    const FramePage& c = GetParam();
    ASSERT_NE(open(), nullptr);
    showPage(c.page);
    advance(0.1);

    // A frame with the page-1 coat started and the page-1 dirt still on the face.
    spa->faceDirtRemoved = false;
    spa->mask1Painted = spa->mask1Done = 1;
    spa->mask1Started = 1;
    spa->mask2Started = 0;
    spa->maskApplying = {true, true};
    spa->maskWashArmed = false;
    for (ve::Sprite* m : {spa->mask1Layers[0], spa->mask1Layers[1], spa->mask2Layers[0], spa->mask2Layers[1]})
        m->setOpacity(120);
    for (ve::Node* n : {static_cast<ve::Node*>(spa->dirtyMaskBrush), static_cast<ve::Node*>(spa->brushTip),
                        static_cast<ve::Node*>(spa->faceMaskBrush), static_cast<ve::Node*>(spa->faceMaskBox)})
        n->setTag(1);
    spa->paintTexture->setPosition(384, 512);
    spa->paintTexture->setLocalZOrder(40);
    for (ve::Sprite* t : {spa->towelP1, spa->towelP2, spa->towelP4, spa->towelP5}) t->setOpacity(255);
    spa->washDoneP1 = spa->washDoneP2 = spa->washDoneP5 = -1;
    spa->drops[4]->setScale(1.3f);
    spa->cucumberLeft->setScale(0);
    spa->cucumberRight->setScale(0);
    spa->cucumberOnFaceLeft->setScale(1);
    spa->cucumberOnFaceRight->setScale(1);
    spa->cucumberOnFaceLeft->setPosition(300, 600);
    spa->cucumberOnFaceRight->setPosition(450, 600);
    spa->cucumbersPlaced = 2;
    spa->zoneMarkers[2]->setPosition(parked());
    spa->zoneMarkers[3]->setPosition(parked());
    spa->hintMarkers[11]->setVisible(true);
    spa->hintMarkers[12]->setVisible(true);
    haltEyes();
    step();

    // The page-1 hold.
    EXPECT_EQ(spa->mask1Painted, c.holdsMask1 ? 0 : 1);
    EXPECT_EQ(spa->mask1Done, c.holdsMask1 ? 0 : 1);
    EXPECT_EQ(spa->maskApplying[0], !c.holdsMask1);
    EXPECT_EQ(spa->mask1Started, c.holdsMask1 ? 0 : 1);
    EXPECT_EQ(spa->maskWashArmed, c.holdsMask1);
    EXPECT_EQ(spa->paintTexture->getPosition() == parked(), c.holdsMask1);
    EXPECT_EQ(blinkRestarted(), c.holdsMask1);
    for (ve::Sprite* m : spa->mask1Layers) EXPECT_EQ(m->getOpacity(), c.holdsMask1 ? 0 : 120);
    EXPECT_EQ(spa->dirtyMaskBrush->getTag(), c.holdsMask1 ? 0 : 1);
    EXPECT_EQ(spa->brushTip->getTag(), c.holdsMask1 ? 0 : 1);
    // The page-2 hold.
    EXPECT_EQ(spa->maskApplying[1], !c.holdsMask2);
    for (ve::Sprite* m : spa->mask2Layers) EXPECT_EQ(m->getOpacity(), c.holdsMask2 ? 0 : 120);
    EXPECT_EQ(spa->faceMaskBrush->getTag(), c.holdsMask2 ? 0 : 1);
    EXPECT_EQ(spa->faceMaskBox->getTag(), c.holdsMask2 ? 0 : 1);
    // Page 3 and the page-4 towel.
    EXPECT_EQ(spa->paintTexture->getLocalZOrder(), c.paintUnderGirl ? -1 : 40);
    EXPECT_EQ(spa->towelP4->getOpacity(), c.holdsTowelP4 ? 150 : 255);
    // The slices.
    EXPECT_EQ(spa->cucumberLeft->getScaleX(), c.holdsSlices ? 1.f : 0.f);
    EXPECT_EQ(spa->cucumberRight->getScaleX(), c.holdsSlices ? 1.f : 0.f);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getScaleX(), c.holdsSlices ? 0.f : 1.f);
    EXPECT_EQ(spa->cucumberOnFaceRight->getScaleX(), c.holdsSlices ? 0.f : 1.f);
    EXPECT_EQ(spa->cucumberOnFaceLeft->getPosition(), c.holdsSlices ? Vec2(572, 180) : Vec2(300, 600));
    EXPECT_EQ(spa->cucumberOnFaceRight->getPosition(), c.holdsSlices ? Vec2(656, 180) : Vec2(450, 600));
    EXPECT_EQ(spa->cucumbersPlaced, c.holdsSlices ? 0 : 2);
    EXPECT_EQ(spa->zoneMarkers[2]->getPosition(), c.holdsSlices ? Vec2(262, 656) : parked());
    EXPECT_EQ(spa->zoneMarkers[3]->getPosition(), c.holdsSlices ? Vec2(500, 663) : parked());
    EXPECT_EQ(spa->hintMarkers[11]->isVisible(), !c.holdsSlices);
    EXPECT_EQ(spa->hintMarkers[12]->isVisible(), !c.holdsSlices);
    // Without a page change nothing else is reset.
    for (ve::Sprite* t : {spa->towelP1, spa->towelP2, spa->towelP5}) EXPECT_EQ(t->getOpacity(), 255);
    EXPECT_EQ(spa->washDoneP1, -1);
    EXPECT_EQ(spa->washDoneP2, -1);
    EXPECT_EQ(spa->washDoneP5, -1);
    EXPECT_FLOAT_EQ(spa->drops[4]->getScaleX(), 1.3f);

    // A frame with the page-2 coat started, and the page-1 dirt already washed off.
    spa->faceDirtRemoved = true;
    spa->mask1Painted = spa->mask1Done = 1;
    spa->mask1Started = 0;
    spa->mask2Started = 1;
    spa->maskWashArmed = false;
    spa->paintTexture->setPosition(384, 512);
    haltEyes();
    step();
    EXPECT_EQ(spa->mask1Painted, 1) << "washed dirt keeps the coat counted";
    EXPECT_EQ(spa->mask1Done, 1);
    EXPECT_EQ(spa->mask2Started, c.holdsMask2 ? 0 : 1);
    EXPECT_EQ(spa->paintTexture->getPosition() == parked(), c.holdsMask2);
    EXPECT_EQ(blinkRestarted(), c.holdsMask2);
    EXPECT_FALSE(spa->maskWashArmed) << "only the page-1 hold arms the wash";
}

INSTANTIATE_TEST_SUITE_P(Pages, SpaFramePage,
                         ::testing::Values(FramePage{1, false, true, false, true, true},
                                           FramePage{2, true, false, false, true, true},
                                           FramePage{3, true, true, true, true, true},
                                           FramePage{4, true, true, false, false, true},
                                           FramePage{5, true, true, false, true, false}),
                         [](const ::testing::TestParamInfo<FramePage>& i) {
                             return "Page" + std::to_string(i.param.page);
                         });

struct PageTurn {
    int from;
    int to;
};

class SpaFramePageTurn : public SpaFrame, public ::testing::WithParamInterface<PageTurn> {};

// The first frame on a new page: every wash latch is cleared, the drops leave the face, all
// four panel towels become unusable and the eyes open with their blink running again.
TEST_P(SpaFramePageTurn, TheNewPageStartsWithNoDropsNoTowelAndOpenEyes) {
    const PageTurn& c = GetParam();
    ASSERT_NE(open(5), nullptr);  // girl 2: her liner goes with the eyes
    wakePanel();
    showPage(c.from);
    for (ve::Sprite* t : {spa->towelP1, spa->towelP2, spa->towelP4, spa->towelP5}) t->setOpacity(255);
    spa->washDoneP1 = spa->washDoneP2 = spa->washDoneP5 = -1;
    for (ve::Sprite* d : spa->drops) d->setScale(1.3f);
    spa->eyesClosed->setVisible(true);
    spa->eyesOpenLashes->setVisible(false);
    spa->eyeLiner->setVisible(false);
    for (ve::Node* n : {static_cast<ve::Node*>(spa->eyesClosed), static_cast<ve::Node*>(spa->eyesOpenLashes),
                        static_cast<ve::Node*>(spa->eyeLiner)})
        n->pause();
    swipe(c.to > c.from, false);  // the release turns the page; this frame sees it
    ASSERT_EQ(Which_Page, c.to);
    EXPECT_EQ(spa->lastPage, c.to);
    EXPECT_EQ(spa->washDoneP1, 0);
    EXPECT_EQ(spa->washDoneP2, 0);
    EXPECT_EQ(spa->washDoneP5, 0);
    for (ve::Sprite* d : spa->drops) EXPECT_EQ(d->getScaleX(), 0.f);
    for (ve::Sprite* t : {spa->towelP1, spa->towelP2, spa->towelP4, spa->towelP5}) EXPECT_EQ(t->getOpacity(), 150);
    EXPECT_TRUE(eyesOpen());
    EXPECT_TRUE(spa->eyeLiner->isVisible());
    for (ve::Node* n : {static_cast<ve::Node*>(spa->eyesClosed), static_cast<ve::Node*>(spa->eyesOpenLashes),
                        static_cast<ve::Node*>(spa->eyeLiner)})
        EXPECT_FALSE(n->isPaused());
}

INSTANTIATE_TEST_SUITE_P(Turns, SpaFramePageTurn,
                         ::testing::Values(PageTurn{1, 2}, PageTurn{2, 3}, PageTurn{3, 4}, PageTurn{4, 5},
                                           PageTurn{5, 4}, PageTurn{2, 1}),
                         [](const ::testing::TestParamInfo<PageTurn>& i) {
                             return "From" + std::to_string(i.param.from) + "To" + std::to_string(i.param.to);
                         });

}  // namespace
