// Every treatment of the spa, for each of the six girls, played through to the completion.
#include <gtest/gtest.h>

#include "SpaFixture.h"

using ve::Vec2;

namespace {

struct GirlFlow {
    int whichCharacter;
    int girl;
};

class SpaFlows : public SpaFixture, public ::testing::WithParamInterface<GirlFlow> {};

// Pages 1, 2, 4 and 5 finished one after the other: each raises its own flag and takes its
// dirt off the girl's face; 3.0 s after the fourth the completion burst plays once and the
// settings panel opens. Finishing page 3 afterwards brings no second burst.
TEST_P(SpaFlows, EveryPageFinishesAndTheVisitCompletesOnce) {
    const GirlFlow& c = GetParam();
    ASSERT_NE(open(c.whichCharacter), nullptr);
    ASSERT_EQ(spa->spaCharacter, c.girl);

    finishPage1();
    EXPECT_EQ(spa->pageDone[0], 1);
    EXPECT_TRUE(spa->faceDirtRemoved);
    EXPECT_EQ(spa->faceDirt->getPosition(), Vec2(spa_view::kParkX, spa_view::kParkY));

    finishPage2();
    EXPECT_EQ(spa->pageDone[1], 1);
    EXPECT_TRUE(spa->faceDotsRemoved);
    EXPECT_EQ(spa->faceDots->getScaleX(), 0.f);

    finishPage4();
    EXPECT_EQ(spa->pageDone[3], 1);
    EXPECT_EQ(spa->pagesDoneCount, 3);
    EXPECT_FALSE(spa->levelCompleteScheduled);

    finishPage5();
    EXPECT_EQ(spa->pageDone[4], 1);
    EXPECT_EQ(spa->cucumberDirtLeft->getScaleX(), 0.f);
    EXPECT_EQ(spa->cucumberDirtRight->getScaleX(), 0.f);
    ASSERT_EQ(spa->pagesDoneCount, 4);
    EXPECT_TRUE(spa->levelCompleteScheduled);

    const double finished = h.time();
    advanceTo(finished + 2.95);
    EXPECT_EQ(widgetBursts("PhaseCompleteParticle.plist"), 0u);
    EXPECT_EQ(spa->settingPanel->isPanelOpen(), 0);
    advanceTo(finished + 3.1);
    EXPECT_EQ(widgetBursts("PhaseCompleteParticle.plist"), 1u);
    EXPECT_EQ(spa->settingPanel->isPanelOpen(), 1);

    finishPage3();
    EXPECT_EQ(spa->pageDone[2], 1);
    for (ve::Sprite* p : spa->pimples) EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(spa->darkCircleLeft->getOpacity(), 0);
    EXPECT_EQ(spa->darkCircleRight->getOpacity(), 0);
    EXPECT_EQ(spa->hairsPlucked, 6);
    grab(spa->pimpleRemover);
    lift();
    EXPECT_EQ(spa->pagesDoneCount, 5);
    advance(4.0);
    EXPECT_EQ(widgetBursts("PhaseCompleteParticle.plist"), 1u) << "exactly one completion burst";
}

INSTANTIATE_TEST_SUITE_P(Girls, SpaFlows,
                         ::testing::Values(GirlFlow{4, 1}, GirlFlow{5, 2}, GirlFlow{2, 3}, GirlFlow{3, 4},
                                           GirlFlow{1, 5}, GirlFlow{0, 6}),
                         [](const ::testing::TestParamInfo<GirlFlow>& i) {
                             return "Girl" + std::to_string(i.param.girl);
                         });

}  // namespace
