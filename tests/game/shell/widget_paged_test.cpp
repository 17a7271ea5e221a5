// The paged scroll layer hosted the way the spa hosts its tool panel: five
// pages, width offset 1, touch rectangle (0, 50, 1024, 250), placed at y -90.
#include "WidgetFixture.h"

#include <string>
#include <vector>

#include "shell/PagedScrollLayer.h"

namespace {

// Drives a PagedScrollLayer with harness touches and stepped time and checks which page it shows,
// where it rests and which globals it writes. Turning a page depends on an order: the entry slide
// runs, the first second passes, one release switches scrolling on, and later releases are judged
// by their distance from where the touch began. The page shows in getCurrentPage, in the global
// Which_Page and in the resting x, and a finished turn must leave the three in agreement.
constexpr float kPage = 767;
// GL y whose raised point (y + 100) lies inside the rectangle, and one above it.
constexpr float kInsideY = 100;
// Raised by 100, kInsideY becomes 200, between the rectangle's bottom at 50 and its top at 50 +
// 250 = 300; this one becomes 400 and misses it.
constexpr float kOutsideY = 300;
const ve::Vec2 kStart(400, kInsideY);

class SpaStandIn : public ve::Layer {
public:
    void onTouchesEnded(const ve::TouchSet& touches, ve::Event*) override {
        ended += int(touches.size());
        pageAtEnd = Which_Page;
    }
    int ended = 0;
    int pageAtEnd = -1;  // Which_Page as the screen's own handler sees it, after the layer's
};

class PagedLayerTest : public WidgetFixture {
protected:
    void build(int pageCount = 5, int widthOffset = 1) {
        ve::Scene* scene = ve::Scene::create();
        spa = ve::createAuto<SpaStandIn>();
        spa->setTouchEnabled(true);
        scene->addChild(spa);
        std::vector<ve::Layer*> pages;
        for (int i = 0; i < pageCount; ++i) pages.push_back(ve::Layer::create());
        paged = PagedScrollLayer::create(pages, widthOffset, ve::Rect(0, 50, 1024, 250));
        ASSERT_NE(paged, nullptr);
        paged->setPosition(0, -90 * POSY);
        spa->addChild(paged, 10);
        h.run(scene);
    }
    // Past the entry slide and the first second, with the arming release done.
    void buildArmed(int pageCount = 5, int widthOffset = 1) {
        build(pageCount, widthOffset);
        h.advance(1.0);
        h.tap(kStart);
        ASSERT_TRUE(paged->isScrollEnabled());
    }
    void swipe(float dx, float endY = kInsideY) {
        h.touchBegan(1, kStart);
        h.touchMoved(1, ve::Vec2(kStart.x + dx, endY));
        h.touchEnded(1, ve::Vec2(kStart.x + dx, endY));
    }
    void settle() { h.advance(0.3); }
    void goToPage(int page) {
        while (paged->getCurrentPage() < page) {
            swipe(-300);
            settle();
        }
    }
    static float restX(int page) { return kPage * (1 - page); }

    SpaStandIn* spa = nullptr;
    PagedScrollLayer* paged = nullptr;
};

TEST_F(PagedLayerTest, BuildsFivePagesSideBySide) {
    build();
    EXPECT_EQ(paged->getPageWidth(), 767);
    EXPECT_EQ(paged->getPageCount(), 5);
    EXPECT_EQ(paged->getCurrentPage(), 1);
    ASSERT_EQ(paged->getChildrenCount(), 5u);
    for (int i = 0; i < 5; ++i) {
        ve::Node* page = paged->getChildren()[i];
        EXPECT_EQ(page->getPosition(), ve::Vec2(i * kPage, 0));
        EXPECT_EQ(page->getAnchorPoint(), ve::Vec2(0, 0));
        EXPECT_EQ(page->getLocalZOrder(), 0);
    }
    EXPECT_EQ(s, ve::Size(768, 1024));
}

TEST_F(PagedLayerTest, EntrySlideMovesXOnlyAndKeepsTheGivenY) {
    Which_Page = 3;  // left over from an earlier visit
    build();
    // The slide starts from -2000 whatever x the spa gave; the spa's y stays.
    h.advance(0.25);
    EXPECT_FLOAT_EQ(paged->getPositionX(), -1000);
    EXPECT_EQ(paged->getPositionY(), -90);
    h.advance(0.25);
    EXPECT_EQ(paged->getPosition(), ve::Vec2(0, -90));
    h.step();
    EXPECT_EQ(Which_Page, 1);

    // A layer nobody places slides in at y 0.
    PagedScrollLayer* unplaced = PagedScrollLayer::create({ve::Layer::create()}, 1, ve::Rect(0, 50, 1024, 250));
    ASSERT_NE(unplaced, nullptr);
    EXPECT_EQ(unplaced->getPosition(), ve::Vec2(-2000, 0));
    spa->addChild(unplaced);
    h.advance(0.5);
    EXPECT_EQ(unplaced->getPosition(), ve::Vec2(0, 0));
}

// A layer taken off the screen takes no more touches and checks no more pages.
TEST_F(PagedLayerTest, LeavingTheScreenEndsTouchesAndPageChecks) {
    buildArmed();
    ve::RefPtr<PagedScrollLayer> keep(paged);
    paged->removeFromParent();
    EXPECT_FALSE(ve::Director::getInstance()->getTouchDispatcher()->hasTargeted(paged));
    h.clearLog();
    swipe(-300);
    EXPECT_TRUE(h.log().empty());
    EXPECT_EQ(paged->getCurrentPage(), 1);
    Which_Page = 4;
    paged->setPositionX(0);
    h.step(3);
    EXPECT_EQ(Which_Page, 4) << "its page check has stopped";
}

TEST_F(PagedLayerTest, FirstSecondAndTheArmingReleaseNeverTurnAPage) {
    build();
    // The slide is over at 0.5 s, so at 0.6 s it is the first second that holds the swipe back.
    h.advance(0.6);
    swipe(-300);
    EXPECT_FALSE(paged->isScrollEnabled());
    h.advance(0.4);
    EXPECT_TRUE(paged->isScrollArmed());
    h.clearLog();
    swipe(-300);
    EXPECT_EQ(paged->getCurrentPage(), 1);
    EXPECT_TRUE(paged->isScrollEnabled());
    settle();
    EXPECT_EQ(paged->getPosition(), ve::Vec2(0, -90));
    EXPECT_TRUE(h.log().empty());

    swipe(-300);
    EXPECT_TRUE(h.logContains(" SCROLL 1"));
    EXPECT_EQ(paged->getCurrentPage(), 2);
}

struct ReleaseCase {
    const char* name;
    int startPage;
    float dx;
    float endY;
    const char* log;
    int page;
    // True when a turn lands on page 1 or 2; a turn to page 3 and a snap back leave both brushes
    // alone.
    bool brushesZeroed;
};

class PagedReleaseTest : public PagedLayerTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PagedReleaseTest, ReleaseTurnsOrSnapsBack) {
    const ReleaseCase& c = GetParam();
    buildArmed();
    goToPage(c.startPage);
    ASSERT_EQ(Which_Page, c.startPage);
    // Set after goToPage, because reaching page 2 zeroes the brushes.
    brush_1 = brush_2 = 77;
    h.clearLog();
    swipe(c.dx, c.endY);
    EXPECT_EQ(h.logCount(c.log), 1u);
    EXPECT_EQ(paged->getCurrentPage(), c.page);
    EXPECT_EQ(brush_1 == 0 && brush_2 == 0, c.brushesZeroed);
    // With the line above, this also catches one brush cleared alone: 0 and 77 make both left
    // sides false, so one of the two expectations fails.
    EXPECT_EQ(brush_1 == 77 && brush_2 == 77, !c.brushesZeroed);
    settle();
    EXPECT_EQ(paged->getPosition(), ve::Vec2(restX(c.page), -90));
    EXPECT_EQ(Which_Page, c.page);
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, PagedReleaseTest,
    ::testing::Values(ReleaseCase{"Left191Snaps", 2, -191, kInsideY, "SCROLL 3", 2, false},
                      ReleaseCase{"Left192Next", 2, -192, kInsideY, " SCROLL 1", 3, false},
                      ReleaseCase{"Right191Snaps", 2, 191, kInsideY, "SCROLL 3", 2, false},
                      ReleaseCase{"Right192Previous", 2, 192, kInsideY, "SCROLL 2", 1, true},
                      ReleaseCase{"FirstToSecond", 1, -300, kInsideY, " SCROLL 1", 2, true},
                      ReleaseCase{"ThirdToSecond", 3, 300, kInsideY, "SCROLL 2", 2, true},
                      ReleaseCase{"RightOnFirstSnaps", 1, 300, kInsideY, "SCROLL 3", 1, false},
                      ReleaseCase{"LeftOnLastSnaps", 5, -300, kInsideY, "SCROLL 3", 5, false},
                      ReleaseCase{"LongDragReleasedOutside", 2, -500, kOutsideY, "SCROLL  4", 2, false},
                      // The touch is raised by 100: 195 lands just inside the rectangle's top, 205 above it.
                      ReleaseCase{"ReleasedJustInsideTheTop", 2, -300, 195, " SCROLL 1", 3, false},
                      ReleaseCase{"ReleasedJustAboveTheTop", 2, -300, 205, "SCROLL  4", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A move and its release within one frame: the release's own page check sees where the move
// put the layer. 767 to the right on page 2 stands at x 0, so the page check says page 1 and
// the move back starts from there: Which_Page passes through 0, which zeroes no brush.
TEST_F(PagedLayerTest, ReleaseInTheFrameOfItsMoveChecksThePageFirst) {
    buildArmed();
    goToPage(2);
    ASSERT_EQ(Which_Page, 2);
    brush_1 = brush_2 = 40;
    const ve::Vec2 start(100, kInsideY), end(867, kInsideY);
    h.touchBegan(1, start);
    h.setAutoStep(false);
    h.touchMoved(1, end);
    h.touchEnded(1, end);
    h.step();
    h.setAutoStep(true);
    EXPECT_EQ(paged->getCurrentPage(), 1);
    EXPECT_EQ(Which_Page, 1);
    EXPECT_EQ(spa->pageAtEnd, 1) << "the move's own check names page 1 before the screen sees the touch";
    EXPECT_EQ(brush_1, 40);
    EXPECT_EQ(brush_2, 40);
}

// Within one frame, a move's and a cancel's own page checks see where the move before them put
// the layer: an exact 767 to the right on page 2 stands at x 0 and names page 1, as the
// frame's own check would have had the frame ended there.
TEST_F(PagedLayerTest, MovesAndCancelsOfOneFrameCheckThePageFirst) {
    struct Case {
        const char* what;
        bool cancel;  // else a second move, one unit further
    };
    for (const Case& c : {Case{"a second move", false}, Case{"a cancel", true}}) {
        SCOPED_TRACE(c.what);
        buildArmed();
        goToPage(2);
        ASSERT_EQ(Which_Page, 2);
        h.touchBegan(1, ve::Vec2(100, kInsideY));
        h.setAutoStep(false);
        h.touchMoved(1, ve::Vec2(867, kInsideY));
        if (c.cancel)
            h.touchCancelled(1, ve::Vec2(867, kInsideY));
        else
            h.touchMoved(1, ve::Vec2(868, kInsideY));
        h.step();
        h.setAutoStep(true);
        EXPECT_EQ(Which_Page, 1);
        EXPECT_EQ(paged->getCurrentPage(), 2);
        if (!c.cancel) h.touchEnded(1, ve::Vec2(868, kInsideY));
        settle();
    }
}

TEST_F(PagedLayerTest, LongDragReleasedOutsideTheRectangleSnapsBack) {
    buildArmed();
    goToPage(2);
    h.clearLog();
    h.touchBegan(1, ve::Vec2(900, kInsideY));
    h.touchMoved(1, ve::Vec2(400, kInsideY));
    ASSERT_EQ(paged->getPosition(), ve::Vec2(restX(2) - 500, -90)) << "under the finger";
    h.touchEnded(1, ve::Vec2(400, kOutsideY));
    EXPECT_EQ(h.logCount("SCROLL  4"), 1u);
    settle();
    EXPECT_EQ(paged->getPosition(), ve::Vec2(restX(2), -90));
    EXPECT_EQ(paged->getCurrentPage(), 2);
}

// The page check knows the rests of seven pages 1024 wide; resting on one names it.
TEST_F(PagedLayerTest, PageCheckNamesEachOfSevenPagesOfAWholeWindow) {
    ASSERT_NO_FATAL_FAILURE(buildArmed(7, -256));
    ASSERT_EQ(paged->getPageWidth(), 1024);
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        if (page > 1) {
            swipe(-300);
            settle();
        }
        ASSERT_EQ(paged->getPositionX(), -1024.f * float(page - 1));
        Which_Page = 99;
        h.step();
        EXPECT_EQ(Which_Page, page);
    }
}

// With no move event the layer has not been dragged and x is still 0 at the release. The turn
// comes from the end point alone: 200 units left of the start, past the limit of 192.
TEST_F(PagedLayerTest, ReleaseWithoutAMoveFromRestKeepsTheNewPage) {
    buildArmed();
    ASSERT_EQ(paged->getPositionX(), 0);
    brush_1 = brush_2 = 40;
    h.touchBegan(1, kStart);
    h.touchEnded(1, kStart - ve::Vec2(200, 0));
    EXPECT_EQ(Which_Page, 2);
    EXPECT_EQ(brush_1, 0);
    EXPECT_EQ(brush_2, 0);
    settle();
    EXPECT_EQ(paged->getPositionX(), restX(2));
    EXPECT_EQ(Which_Page, 2);
}

TEST_F(PagedLayerTest, DragFollowsTheFingerOnlyInsideTheRectangle) {
    buildArmed();
    // Starts above the rectangle: nothing moves until the finger is inside it,
    // and the distance still counts from where the touch began.
    h.touchBegan(1, ve::Vec2(400, kOutsideY));
    h.touchMoved(1, ve::Vec2(350, kOutsideY));
    EXPECT_EQ(paged->getPosition(), ve::Vec2(0, -90));
    h.touchMoved(1, ve::Vec2(300, kInsideY));
    EXPECT_EQ(paged->getPosition(), ve::Vec2(-100, -90));
    h.touchEnded(1, ve::Vec2(300, kInsideY));
    EXPECT_EQ(paged->getCurrentPage(), 1);
}

TEST_F(PagedLayerTest, DragDuringAPageMoveDoesNotStopIt) {
    buildArmed();
    // There is no settle here, because the turn to page 2 must still be running when the next
    // touch starts.
    swipe(-300);
    h.touchBegan(1, kStart);
    h.touchMoved(1, kStart - ve::Vec2(100, 0));
    // The running move writes the position after the drag did.
    EXPECT_NE(paged->getPositionX(), restX(2) - 100);
    h.advance(0.3);
    EXPECT_EQ(paged->getPositionX(), restX(2));
    h.touchEnded(1, kStart - ve::Vec2(100, 0));
    EXPECT_EQ(paged->getCurrentPage(), 2);
}

TEST_F(PagedLayerTest, TouchOffHoldsUntilTheNextReleaseAndTouchesReachTheScreen) {
    buildArmed();
    paged->SetTouchOff(true);
    h.clearLog();
    int endedBefore = spa->ended;
    swipe(-300);
    EXPECT_EQ(paged->getPosition(), ve::Vec2(0, -90));
    EXPECT_EQ(paged->getCurrentPage(), 1);
    EXPECT_TRUE(h.log().empty());
    // Not swallowed: the screen below saw the same touch end.
    EXPECT_EQ(spa->ended, endedBefore + 1);
    EXPECT_TRUE(paged->isScrollEnabled());
    // The release of the refused swipe has lifted the block, so the same swipe now turns the page.
    swipe(-300);
    EXPECT_EQ(paged->getCurrentPage(), 2);
}

}  // namespace
