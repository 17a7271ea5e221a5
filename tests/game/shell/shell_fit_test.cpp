// Screen fit and refit: values, clamp, the title variant, reports from host threads.
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "GameFixture.h"
#include "shell/GameGlobals.h"
#include "shell/GameLayer.h"
#include "jni/NativeEntry.h"

namespace {

// Registers one node as a plain fill and one as an additive fill. Their starting scales, 3 and
// 1.1, show which rule was applied: the plain fill's scale is replaced by 1.15, the additive one
// gains 0.15 and reaches 1.25.
class FitScreen : public GameLayer {
public:
    static FitScreen* create() { return ve::createAuto<FitScreen>(); }
    bool init() override {
        if (!GameLayer::init()) return false;
        fill = ve::Node::create();
        fill->setScaleY(3.f);
        addChild(fill);
        addFillSprite(fill);
        additive = ve::Node::create();
        additive->setScaleY(1.1f);
        addChild(additive);
        addAdditiveFillSprite(additive);
        // Comes after both registrations because the fills are stretched here, and a later refit
        // does not touch them.
        ScaleMyView_Init();
        // Lets the running screen pick up host reports frame by frame; the fit above sets only the
        // starting scale.
        scheduleScaleMyView();
        return true;
    }
    ve::Node* fill = nullptr;
    ve::Node* additive = nullptr;
};

class TitleLikeScreen : public GameLayer {
public:
    static TitleLikeScreen* create() { return ve::createAuto<TitleLikeScreen>(); }
    bool init() override {
        if (!GameLayer::init()) return false;
        fill = ve::Node::create();
        addChild(fill);
        addFillSprite(fill);
        // This fit uses the ratio alone, leaves the back key disabled and does not consume a
        // pending report. The scheduled refit takes that report once the screen runs.
        ScaleMyView_InitTitle();
        scheduleScaleMyView();
        return true;
    }
    ve::Node* fill = nullptr;
};

// Pixels below 100 lower the ratio by the missing hundredths: 0.85 with 91 gives 0.85 - 0.09 =
// 0.76. The argument is the stored value, which is one more than the number the host reports.
float expectedScale(float ratio, float pixels) { return GameLayer::clampScale(ratio - (1 - pixels / 100)); }

class FitTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        player::squashedPortrait(h);
    }
    template <class T>
    T* show() {
        // Returns the layer found in the running scene, so callers check it for null before use.
        h.run(makeGameScene<T>("test screen"));
        return runningLayer<T>();
    }
};

TEST_F(FitTest, FitSquashesFromTopAndStretchesFills) {
    FitScreen* screen = show<FitScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScaleY(), 0.85f);
    EXPECT_EQ(screen->getScaleX(), 1.f);
    EXPECT_EQ(screen->getAnchorPoint().x, 0.5f);
    // An anchor at the top edge keeps that edge in place while the layer is squashed.
    EXPECT_EQ(screen->getAnchorPoint().y, 1.f);
    EXPECT_TRUE(screen->isBackKeyEnabled());
    // The layer lost 1 - 0.85 = 0.15 of its height, and the fill gets that on top of 1.
    EXPECT_FLOAT_EQ(screen->fill->getScaleY(), 1.15f);
    EXPECT_FLOAT_EQ(screen->additive->getScaleY(), 1.25f);
    EXPECT_FALSE(IsScaleWithAnimation.load());
}

TEST_F(FitTest, HostReportAnimatesLayerOverHalfASecond) {
    FitScreen* screen = show<FitScreen>();
    ASSERT_NE(screen, nullptr);
    velmora_ScaleMyView("90");
    step();  // the refit takes the report and starts the move
    // The flag is cleared when the report is taken, not when the move ends.
    EXPECT_FALSE(IsScaleWithAnimation.load());
    advance(0.25);
    EXPECT_LT(screen->getScaleY(), 0.85f);
    EXPECT_GT(screen->getScaleY(), 0.76f);
    advance(0.25);
    EXPECT_EQ(screen->getScaleY(), expectedScale(0.85f, 91.f));
    EXPECT_NEAR(screen->getScaleY(), 0.76f, 1e-6f);
    EXPECT_EQ(screen->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(screen->fill->getScaleY(), 1.15f) << "the refit leaves fills alone";
    EXPECT_EQ(h.actionCount(screen), 0u);
}

TEST_F(FitTest, RefitMovesTheLayerSteadilyForTheWholeHalfSecond) {
    FitScreen* screen = show<FitScreen>();
    ASSERT_NE(screen, nullptr);
    // A report of 40: from 0.85 down to 0.85 - (1 - 0.41) = 0.26, far enough apart
    // that every moment of the move lies clearly between the two.
    const float from = 0.85f, to = 0.26f;
    velmora_ScaleMyView("40");
    step();  // the refit takes the report and starts the move
    double at = 0;
    for (double t : {0.1, 0.2, 0.25, 0.3, 0.4, 0.45}) {
        SCOPED_TRACE(t);
        // advance takes a time step, so the moment already reached is subtracted from the one
        // wanted.
        advance(t - at);
        at = t;
        // Linear in time: at 0.25 s half of the 0.59 is covered, which gives 0.555.
        float want = from + (to - from) * float(t / 0.5);
        EXPECT_NEAR(screen->getScaleY(), want, 0.005f);
        EXPECT_GT(screen->getScaleY(), to + 0.02f) << "still on its way";
        EXPECT_EQ(h.actionCount(screen), 1u);
    }
    advance(0.5 - at);
    EXPECT_NEAR(screen->getScaleY(), to, 1e-6f);
    EXPECT_EQ(h.actionCount(screen), 0u);
}

// The report stays text because that is what the host passes, and it need not be a number.
struct ClampCase {
    float ratio;
    const char* report;
    float expected;
};

TEST_F(FitTest, ScaleNeverCollapsesBelowOneHundredth) {
    // Each report counts one higher. "14" gives 0.85 - 0.85 = 0, which is raised to 0.01; "-5"
    // gives 0.85 - 1.04 = -0.19, which is kept because negative scales are allowed. "abc" counts
    // as 0, so 0.85 - 0.99 = -0.14.
    const ClampCase cases[] = {
        {0.85f, "99", 0.85f},  {0.85f, "100", 0.86f}, {0.85f, "14", 0.01f},  {0.82f, "17", 0.01f},
        {0.80f, "19", 0.01f},  {0.85f, "-5", -0.19f}, {0.85f, "13", -0.01f}, {0.85f, "abc", -0.14f},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.ratio) + " " + c.report);
        // Both values are set before the screen is built, since its fit reads them and the
        // previous case left its own behind.
        ScaleingRatio.store(c.ratio);
        ScalePixels.store(100.f);
        FitScreen* screen = show<FitScreen>();
        ASSERT_NE(screen, nullptr);
        velmora_ScaleMyView(c.report);
        step();
        advance(0.5);
        EXPECT_NEAR(screen->getScaleY(), c.expected, 1e-5f) << "refit";
        EXPECT_GE(std::fabs(screen->getScaleY()), 0.01f);

        // A screen built later starts at the same value without animating.
        FitScreen* later = show<FitScreen>();
        ASSERT_NE(later, nullptr);
        EXPECT_NEAR(later->getScaleY(), c.expected, 1e-5f) << "fit";
        EXPECT_EQ(h.actionCount(later), 0u);
    }
}

TEST_F(FitTest, ClampKeepsSignAndTurnsZeroPositive) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so it needs handling beyond a plain range check; either
    // sign of it gives 0.01. Negative zero also turns positive, while -0.005 keeps its sign.
    const std::pair<float, float> cases[] = {
        {0.f, 0.01f},    {-0.f, 0.01f},     {0.005f, 0.01f}, {-0.005f, -0.01f},
        {0.01f, 0.01f},  {-0.01f, -0.01f},  {0.5f, 0.5f},    {-0.19f, -0.19f},
        {nan, 0.01f},    {-nan, 0.01f},     {1e-30f, 0.01f},
    };
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(GameLayer::clampScale(in), out);
        EXPECT_FALSE(std::signbit(GameLayer::clampScale(in)) != std::signbit(out));
    }
}

TEST_F(FitTest, TitleVariantIgnoresPixelsAndKeepsPendingReport) {
    velmora_ScaleMyView("90");
    TitleLikeScreen* title = TitleLikeScreen::create();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getScaleY(), 0.85f);
    EXPECT_EQ(title->getAnchorPoint().y, 1.f);
    EXPECT_FLOAT_EQ(title->fill->getScaleY(), 1.15f);
    EXPECT_FALSE(title->isBackKeyEnabled());
    EXPECT_TRUE(IsScaleWithAnimation.load()) << "the build leaves a pending report";

    ve::Scene* scene = ve::Scene::create();
    scene->addChild(title);
    h.run(scene);  // the first frame takes the report
    advance(0.5);
    step();
    EXPECT_EQ(title->getScaleY(), expectedScale(0.85f, 91.f));
    EXPECT_FALSE(IsScaleWithAnimation.load());
}

TEST_F(FitTest, TitleVariantStartsAtRatioAlone) {
    // Stored directly, without a host report, so no flag is raised and the refit has nothing to
    // animate.
    ScalePixels.store(91.f);
    TitleLikeScreen* title = show<TitleLikeScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getScaleY(), 0.85f);
    EXPECT_EQ(h.actionCount(title), 0u);
}

TEST_F(FitTest, ReportsFromHostThreadsAreNeverLost) {
    FitScreen* screen = show<FitScreen>();
    ASSERT_NE(screen, nullptr);
    constexpr int kThreads = 3;
    constexpr int kReports = 400;
    std::atomic<int> running{kThreads};
    // Holds the threads back until all are created, so that their reports overlap.
    std::atomic<bool> go{false};
    std::thread hosts[kThreads];
    for (int t = 0; t < kThreads; ++t) {
        hosts[t] = std::thread([&, t] {
            while (!go.load()) std::this_thread::yield();
            // Reports run from 50 to 99, and adding the thread's number makes the threads send
            // different values at the same count.
            for (int i = 0; i < kReports; ++i) velmora_ScaleMyView(std::to_string(50 + (i + t) % 50).c_str());
            running.fetch_sub(1);
        });
    }
    go = true;
    while (running.load() > 0) step();
    // Joining first guarantees that the report of 42 below is the last one.
    for (auto& t : hosts) t.join();
    // The last word, after every other report.
    velmora_ScaleMyView("42");
    step();
    advance(0.5);
    EXPECT_EQ(screen->getScaleY(), expectedScale(0.85f, 43.f));
    EXPECT_FALSE(IsScaleWithAnimation.load());
}

TEST_F(FitTest, LastConcurrentReportWins) {
    // A single reporter racing the loop: the value of the final report is the one shown.
    FitScreen* screen = show<FitScreen>();
    ASSERT_NE(screen, nullptr);
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i <= 97; ++i) velmora_ScaleMyView(std::to_string(i).c_str());
        // Set after the final report, so the loop can end before a frame has taken it; the step
        // after the join covers that case.
        done = true;
    });
    while (!done.load()) step();
    host.join();
    step();
    advance(0.5);
    // The last report is 97, stored as 98, so the scale ends at 0.85 - 0.02 = 0.83.
    EXPECT_EQ(screen->getScaleY(), expectedScale(0.85f, 98.f));
}

}  // namespace
