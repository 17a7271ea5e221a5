// The shared makeup screen, run over every member's table: look restore,
// strips, pager, category opening, thumb gate, apply/remove, praise,
// completion, share capture, mini-game keys and the back key.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <regex>

#include "shell/CharacterSelection.h"
#include "shell/GoogleAnalytics.h"
#include "shell/LevelScreen.h"
#include "shell/MenuTouchDown.h"
#include "MakeupFixture.h"
#include "shell/SettingPanel.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using makeup::Category;
using makeup::Look;

namespace {

// Walks from the node up through its parents until it meets root or runs out. The node itself
// counts as a match, and a null node or a null root gives false, because the loop ends before null
// is compared.
bool isSameOrUnder(const ve::Node* node, const ve::Node* root) {
    for (const ve::Node* n = node; n; n = n->getParent())
        if (n == root) return true;
    return false;
}

// Counts the entries whose key matches, so that a test can tell one pending request from two. The
// comparison yields 0 or 1, which is added directly.
std::size_t timersNamed(const std::vector<ve::TimerInfo>& timers, const std::string& key) {
    std::size_t n = 0;
    for (const auto& t : timers) n += t.key == key;
    return n;
}

}  // namespace

// Adds nothing to the fixture. It gives these tests a suite name of their own, which the
// instantiation at the end of the file needs to run them once per member.
class MakeupDesign : public MakeupFixture {};

// ---------------------------------------------------------------- look restore

TEST_P(MakeupDesign, BuildRestoresEveryLookFromItsGlobal) {
    // Per category: nothing on, an item of this girl, and a number from a girl with a longer strip.
    for (const Category& c : table().categories) {
        SCOPED_TRACE(c.lookPattern);
        *c.global = 0;
        ASSERT_NE(open(false), nullptr);
        advance(0.2);  // a picture may arrive through a short frame animation
        ve::Sprite* sprite = lookSprite(c);
        ASSERT_NE(sprite, nullptr);
        const std::string emptyPicture = sprite->textureName();
        const bool emptyVisible = sprite->isVisible();
        const bool emptyFlip = sprite->isFlipX();

        const int inRange = std::min(3, c.items);
        *c.global = inRange;
        ASSERT_NE(open(false), nullptr);
        advance(0.2);
        expectLookShows(c, picture(c.lookPattern, inRange + c.lookOffset), true);
        EXPECT_EQ(screen->lastItem[c.s], 0) << "a restored look is not remembered as tapped";

        // Past the strip, and not the picture this layer shows for nothing.
        int foreign = c.items + 1;
        if (picture(c.lookPattern, foreign + c.lookOffset) == emptyPicture) ++foreign;
        *c.global = foreign;
        h.clearLog();
        ASSERT_NE(open(false), nullptr);
        advance(0.2);
        sprite = lookSprite(c);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->textureName(), emptyPicture);
        EXPECT_EQ(sprite->isVisible(), emptyVisible);
        EXPECT_EQ(sprite->isFlipX(), emptyFlip);
        EXPECT_EQ(*c.global, foreign) << "the number is kept for the next screen";
        EXPECT_EQ(h.logCount(std::string(member().className) + ": no picture " + picture(c.lookPattern, foreign + c.lookOffset) +
                             " for look " + std::to_string(foreign) + ", shown as without it"),
                  1u);
        *c.global = 0;
    }
}

// ---------------------------------------------------------------- screen layer

// Where the build puts the parts every member shares, fitted to the 0.85 squash.
TEST_P(MakeupDesign, ScreenLayerHoldsTheSharedPartsAtTheirPlacesAndDepths) {
    ASSERT_NE(open(false), nullptr);
    const auto& kids = screen->getChildren();
    ASSERT_FALSE(kids.empty());
    EXPECT_NE(dynamic_cast<GoogleAnalytics*>(kids.front()), nullptr) << "the analytics child comes first";
    auto at = [&](const ve::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    ASSERT_NE(screen->background, nullptr);
    ASSERT_NE(screen->faceLayer, nullptr);
    EXPECT_EQ(at(screen->background), 1) << "right after the analytics child";
    EXPECT_LT(at(screen->background), at(screen->faceLayer));
    EXPECT_EQ(screen->faceLayer->getContentSize(), ve::Size(768, 1024));

    struct Part {
        const char* what;
        const ve::Node* node;
        int z;
    };
    const Part parts[] = {
        {"background", screen->background, 0},    {"face layer", screen->faceLayer, 0},
        {"thumb panel", screen->thumbPanel, 10},  {"category panel", screen->categoryPanel, 20},
        {"pager", screen->categoryPager, 200},    {"settings panel", screen->settingPanel, 500},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.what);
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(p.node->getParent(), static_cast<ve::Node*>(screen));
        EXPECT_EQ(p.node->getLocalZOrder(), p.z);
    }
    EXPECT_EQ(screen->background->getPosition(), ve::Vec2(384, 512));
    EXPECT_FLOAT_EQ(screen->background->getScaleX(), 1);
    // The fit gives both fills 1 + (1 - 0.85) in place of the build's 1.3.
    EXPECT_FLOAT_EQ(screen->background->getScaleY(), 1.15f);
    EXPECT_FLOAT_EQ(screen->categoryPanel->getScaleX(), 1);
    EXPECT_FLOAT_EQ(screen->categoryPanel->getScaleY(), 1.15f);
    EXPECT_EQ(screen->thumbPanel->getPosition(), ve::Vec2(700, 602));
    EXPECT_FLOAT_EQ(screen->thumbPanel->getScaleX(), 1);
    EXPECT_FLOAT_EQ(screen->thumbPanel->getScaleY(), 1);
    EXPECT_EQ(screen->getAnchorPoint(), ve::Vec2(0.5f, 1.f));
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.85f);
    EXPECT_FALSE(screen->isTouchEnabled()) << "touches come on later";
    EXPECT_TRUE(screen->isBackKeyEnabled());

    // The pager, 8464 x 250, holds its pages 768 apart, each 768 x 250 at z 210.
    EXPECT_EQ(screen->categoryPager->getContentSize(), ve::Size(8464, 250));
    int pages = 0;
    for (ve::Layer* page : screen->pagerPages) {
        if (!page) continue;
        SCOPED_TRACE(pages + 1);
        EXPECT_EQ(page->getParent(), static_cast<ve::Node*>(screen->categoryPager));
        EXPECT_EQ(page->getContentSize(), ve::Size(768, 250));
        EXPECT_EQ(page->getPosition(), ve::Vec2(768.f * float(pages), 0));
        EXPECT_EQ(page->getLocalZOrder(), 210);
        ++pages;
    }
    EXPECT_EQ(pages, table().pages);
    for (int s = 1; s <= screen->categoryCount(); ++s) {
        ASSERT_NE(screen->thumbStrips[s].view, nullptr) << s;
        EXPECT_EQ(screen->thumbStrips[s].view->getParent(), static_cast<ve::Node*>(screen)) << s;
        EXPECT_EQ(screen->thumbStrips[s].view->getLocalZOrder(), 22) << s;
    }
}

// The refit runs every frame for as long as the screen lives: a host report animates it.
TEST_P(MakeupDesign, HostReportRefitsTheScreenInHalfASecond) {
    ASSERT_NE(open(), nullptr);
    advance(2.0);
    expectRefitAfterReport(screen, 0.85f, 0.76f);
    EXPECT_EQ(screen->getAnchorPoint(), ve::Vec2(0.5f, 1.f));
}

// ---------------------------------------------------------------- strips

TEST_P(MakeupDesign, StripsAreBuiltHiddenWithTheirThumbsAndTags) {
    h.clearLog();
    ASSERT_NE(open(false), nullptr);
    for (const std::string& line : h.log()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    const double builtAt = h.time();
    // The pager slides in from (-2000, -90) in 1 s; the hidden hair strip's thumbs come up at once.
    std::vector<Course> courses = {{"pager", screen->categoryPager, {-2000, -90}, {0, -90}, 0, 1.0}};
    ASSERT_NE(screen->thumbPanel, nullptr);
    EXPECT_FALSE(screen->thumbPanel->isVisible());
    EXPECT_EQ(screen->isScroll, 0);
    for (const Category& c : table().categories) {
        SCOPED_TRACE(c.thumbPattern);
        const makeup::ThumbStrip& strip = screen->thumbStrips[c.s];
        ASSERT_NE(strip.view, nullptr);
        EXPECT_FALSE(strip.view->isVisible());
        EXPECT_FALSE(strip.view->isTouchEnabled());
        EXPECT_EQ(strip.view->getLocalZOrder(), 22);
        EXPECT_EQ(strip.view->getPosition(), c.viewPosition);
        EXPECT_EQ(strip.view->getViewSize(), c.viewSize);
        EXPECT_EQ(strip.view->getContentSize(), c.contentSize);
        EXPECT_EQ(strip.item(c.firstItem - 1), nullptr);
        for (int n = c.firstItem; n <= c.items; ++n) {
            ve::MenuItemImage* item = strip.item(n);
            ASSERT_NE(item, nullptr) << n;
            EXPECT_EQ(item->getTag(), c.tagBase + n);
            EXPECT_EQ(item->textureName(), picture(c.thumbPattern, n + c.thumbOffset));
            EXPECT_FLOAT_EQ(item->getScale(), c.thumbScale);
            EXPECT_FLOAT_EQ(item->getScaleY(), c.thumbScaleY > 0 ? c.thumbScaleY : c.thumbScale);
            ASSERT_NE(strip.menu(n), nullptr) << n;
            EXPECT_EQ(item->getParent(), static_cast<ve::Node*>(strip.menu(n)));
            float y = strip.menu(n)->getPositionY();
            const int j = n - c.firstItem;
            float want = c.dropInAtBuild && j < c.dropIn ? -1300 + 130.f * float(j)  // dropped at build
                                                         : c.buildY0 + c.buildStep * float(j);
            EXPECT_FLOAT_EQ(y, want);
            EXPECT_FLOAT_EQ(strip.menu(n)->getPositionX(), 60);
        }
        EXPECT_EQ(strip.item(c.items + 1), nullptr);
        if (c.dropInAtBuild)
            for (const Course& row : dropInCourses(c)) courses.push_back(row);
    }
    expectCourses(builtAt, courses);
}

TEST_P(MakeupDesign, OpeningAStripDropsItsThumbsToTheirRestingRows) {
    ASSERT_NE(open(), nullptr);
    for (const Category& c : table().categories) {
        SCOPED_TRACE(c.thumbPattern);
        tapIcon(c.k);
        const double openedAt = h.time();
        const makeup::ThumbStrip& strip = screen->thumbStrips[c.s];
        ASSERT_NE(strip.view, nullptr);
        ASSERT_TRUE(strip.view->isVisible());
        EXPECT_TRUE(strip.view->isTouchEnabled());
        EXPECT_EQ(strip.view->getContentOffset(), ve::Vec2(0, 0));
        for (int s = 1; s <= screen->categoryCount(); ++s) {
            ASSERT_NE(screen->thumbStrips[s].view, nullptr) << s;
            if (s != c.s) { EXPECT_FALSE(screen->thumbStrips[s].view->isVisible()); }
        }
        for (int n = c.firstItem; n <= c.items; ++n) ASSERT_NE(strip.menu(n), nullptr) << n;
        expectCourses(openedAt, dropInCourses(c));
        for (int n = c.firstItem; n <= c.items; ++n) {
            float y = strip.menu(n)->getPositionY();
            EXPECT_FLOAT_EQ(y, makeup::restingY(c, n)) << n;
            EXPECT_GE(y, 0) << n;
            EXPECT_LE(y, c.contentSize.height) << "thumb " << n << " must be reachable";
        }
        // Leave no lock behind: a tap on nothing clears lastCategory for the next icon.
        tapLayer({30, 700});
    }
}

// ---------------------------------------------------------------- pager

struct SwipeCase {
    // Pages count from 1. Page 1 rests at x 0 and each further page 768 more to the left.
    int startPage;
    float dx;  // finger travel in layer units, negative to the left
    int endPage;
};

TEST_P(MakeupDesign, PagerSwipesByDistanceThroughTheSquashedLayer) {
    const int last = makeup::lastPage(table());
    const SwipeCase cases[] = {
        {1, -150, 2}, {1, -149, 1}, {1, 300, 1}, {2, 150, 1}, {2, 149, 2}, {last, -300, last}, {last, 150, last - 1},
    };
    for (const SwipeCase& sc : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << sc.startPage << " dx " << sc.dx);
        ASSERT_NE(open(), nullptr);
        ASSERT_FLOAT_EQ(screen->getScaleY(), 0.85f);
        showPage(sc.startPage);
        // dragDelta is whole units: start just past a whole x, end just beyond the distance.
        float base = sc.dx < 0 ? 600.f : 150.f;
        float end = base + sc.dx + (sc.dx < 0 ? -0.01f : 0.01f);
        dragLayer({base + 0.4f, 20}, {end, 20});
        EXPECT_EQ(screen->pagerPage, sc.endPage);
        EXPECT_EQ(screen->pagerDrag, 1);
        // From under the finger it snaps to the page in 0.2 s.
        const float underFinger = (end - base) - 768.f * float(sc.startPage - 1);
        expectCourses(h.time(), {{"pager", screen->categoryPager, {underFinger, -90},
                                  {-768.f * float(sc.endPage - 1), -90}, 0, 0.2}});
        EXPECT_FLOAT_EQ(screen->categoryPager->getPositionX(), -768.f * float(sc.endPage - 1));
        EXPECT_FLOAT_EQ(screen->categoryPager->getPositionY(), -90);
        // The swipe is spent: the next plain touch turns no page.
        tapLayer({30, 700});
        EXPECT_EQ(screen->pagerPage, sc.endPage);
        EXPECT_EQ(screen->categoryPager->getNumberOfRunningActions(), 0u);
    }
}

TEST_P(MakeupDesign, PagerFollowsTheFingerAndTheLastMoveDecides) {
    ASSERT_NE(open(), nullptr);
    // A first touch that drags nothing swipes nothing, nor does a drag that began off the pager.
    tapLayer({30, 700});
    EXPECT_EQ(screen->pagerDrag, 0);
    EXPECT_EQ(screen->categoryPager->getNumberOfRunningActions(), 0u);
    dragLayer({500, 700}, {100, 700});
    EXPECT_EQ(screen->pagerPage, 1);
    EXPECT_EQ(screen->categoryPager->getPosition(), ve::Vec2(0, -90));
    EXPECT_EQ(screen->categoryPager->getNumberOfRunningActions(), 0u);
    showPage(2);
    h.touchBegan(1, gl({300, 20}));
    h.touchMoved(1, gl({100, 20}));
    EXPECT_EQ(screen->pagerDrag, MakeupScreen::kPagerDragging);
    EXPECT_FLOAT_EQ(screen->categoryPager->getPositionX(), -200 - 768);
    h.touchMoved(1, gl({460, 20}));
    EXPECT_EQ(screen->dragDelta, -160);
    EXPECT_FLOAT_EQ(screen->categoryPager->getPositionX(), 160 - 768);
    h.touchEnded(1, gl({460, 20}));
    EXPECT_EQ(screen->pagerPage, 1) << "ended as a right swipe of 160";
    advance(0.25);
    // A cancelled drag stays a drag; the next touch end snaps it.
    h.touchBegan(1, gl({300, 20}));
    h.touchMoved(1, gl({250, 20}));
    h.touchCancelled(1, gl({250, 20}));
    EXPECT_EQ(screen->pagerDrag, MakeupScreen::kPagerDragging);
    EXPECT_FLOAT_EQ(screen->categoryPager->getPositionX(), -50);
    tapLayer({30, 700});
    advance(0.25);
    EXPECT_EQ(screen->pagerPage, 1);
    EXPECT_FLOAT_EQ(screen->categoryPager->getPositionX(), 0);

    // A move back onto the start point changes nothing: the move before it decides.
    struct Back {
        int page;
        float dx;
        int endPage;
    };
    for (const Back& b : {Back{1, -200, 2}, Back{2, 200, 1}}) {
        SCOPED_TRACE(b.dx);
        showPage(b.page);
        advance(0.25);
        h.touchBegan(1, gl({300, 20}));
        h.touchMoved(1, gl({300 + b.dx, 20}));
        h.touchMoved(1, gl({300, 20}));
        EXPECT_EQ(screen->dragDelta, int(-b.dx));
        EXPECT_FLOAT_EQ(screen->categoryPager->getPositionX(), b.dx - 768.f * float(b.page - 1));
        h.touchEnded(1, gl({300, 20}));
        EXPECT_EQ(screen->pagerPage, b.endPage);
    }
}

// ---------------------------------------------------------------- category opening

TEST_P(MakeupDesign, CategoryOpeningFollowsItsLock) {
    if (member().ownOpeningAndVoices) GTEST_SKIP() << "no lastCategory lock on this screen";
    ASSERT_NE(open(), nullptr);
    const Category& first = byK(1);
    const Category& second = byK(2);
    auto& audio = *ve::AudioEngine::getInstance();
    enum Act { TapFirst, TapSecond, Miss };
    struct Step {
        Act act;
        int lastCategory;
        int pendingCategory;
        int openStrip;     // s of the visible strip, 0 none
        bool opened;       // this touch opened a strip (tap sound, sparkle)
        bool prompt;       // and played the category's prompt
        bool cutsShort = false;  // while the drop-in of the last opening still runs
    };
    const Step script[] = {
        {TapSecond, 2, 0, second.s, true, true},
        {TapSecond, 2, 2, second.s, false, false},  // the open strip's icon is inert
        {Miss, 2, 2, second.s, false, false},       // and stays so while pendingCategory holds it
        {TapFirst, 1, 0, first.s, true, true},
        {Miss, 0, 0, first.s, false, false},        // a miss with nothing pending clears the lock
        {TapFirst, 1, 0, first.s, true, false, true},  // the same strip opens afresh, no second prompt
    };
    int step = 0;
    for (const Step& st : script) {
        SCOPED_TRACE(step++);
        std::size_t taps = effectsPlayed("tap button.mp3");
        std::size_t sparkles = particlesAt(200, "SHINING_STAR.plist");
        const Category& c = st.act == TapFirst ? first : second;
        std::size_t prompts = effectsPlayed(c.prompt) + (c.promptOdd ? effectsPlayed(c.promptOdd) : 0);
        if (st.act == Miss)
            tapLayer({30, 700});
        else
            tapIcon(c.k);
        EXPECT_EQ(screen->lastCategory, st.lastCategory);
        EXPECT_EQ(screen->pendingCategory, st.pendingCategory);
        for (int s = 1; s <= screen->categoryCount(); ++s) {
            ASSERT_NE(screen->thumbStrips[s].view, nullptr) << s;
            EXPECT_EQ(screen->thumbStrips[s].view->isVisible(), s == st.openStrip) << s;
        }
        EXPECT_EQ(effectsPlayed("tap button.mp3") - taps, st.opened ? 1u : 0u);
        EXPECT_EQ(particlesAt(200, "SHINING_STAR.plist") - sparkles, st.opened ? 1u : 0u);
        if (st.opened) {
            // A regression must fail here, not crash the suite.
            ASSERT_NE(screen->selectionSparkle, nullptr);
            EXPECT_EQ(screen->selectionSparkle->getPosition(), c.selectionSparkle);
        }
        if (st.act != Miss) {
            std::size_t now = effectsPlayed(c.prompt) + (c.promptOdd ? effectsPlayed(c.promptOdd) : 0);
            EXPECT_EQ(now - prompts, st.prompt ? 1u : 0u);
            if (st.prompt) { EXPECT_TRUE(audio.isEffectPlaying(screen->currentVoiceId)); }
        }
        if (st.cutsShort) {
            // The running drop-in gives way: every row starts its whole course again.
            expectCourses(h.time(), dropInCourses(c));
        }
        advance(0.3);
    }
    ASSERT_NE(screen->thumbPanel, nullptr);
    EXPECT_TRUE(screen->thumbPanel->isVisible());
}

// Every opening stops the voice line that plays (the intro, a prompt, a praise
// line), also when no prompt follows.
TEST_P(MakeupDesign, EveryOpeningStopsTheVoiceLineThatPlays) {
    if (member().ownOpeningAndVoices) GTEST_SKIP() << "this screen's openings stop no voice";
    ASSERT_NE(open(), nullptr);
    auto& audio = *ve::AudioEngine::getInstance();
    const unsigned intro = screen->currentVoiceId;
    ASSERT_NE(intro, 0u);
    tapIcon(1);
    EXPECT_EQ(effectStops(intro), 1u) << "the first opening stops the intro";
    const unsigned prompt = screen->currentVoiceId;
    ASSERT_NE(prompt, intro);
    ASSERT_TRUE(audio.isEffectPlaying(prompt));
    tapLayer({30, 700});  // frees the lock
    tapIcon(1);
    EXPECT_EQ(effectStops(prompt), 1u) << "no second prompt, but the first one stops";
    EXPECT_FALSE(audio.isEffectPlaying(prompt));
    EXPECT_EQ(screen->currentVoiceId, prompt);

    const Category& c = byK(1);
    advance(1.5);
    useThumb(c.s, c.firstItem);
    const unsigned praise = screen->currentVoiceId;
    ASSERT_NE(praise, prompt) << "a praise line started";
    ASSERT_TRUE(audio.isEffectPlaying(praise));
    tapLayer({30, 700});
    tapIcon(2);
    EXPECT_EQ(effectStops(praise), 1u) << "the opening cuts the praise";
}

// Every opening tints the background to white over 1.5 s and makes the
// category's icon jump once, 10 high, in 0.2 s.
TEST_P(MakeupDesign, OpeningTintsTheBackgroundWhiteAndMakesTheIconJump) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(screen->background, nullptr);
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        ve::Sprite* icon = screen->categoryIcon[byK(k).s];
        ASSERT_NE(icon, nullptr);
        // From black the tint's course shows; the build leaves the background white.
        screen->background->setColor(ve::Color3B(0, 0, 0));
        const ve::Vec2 rest = icon->getPosition();
        tapIcon(k);
        const double openedAt = h.time();
        ASSERT_TRUE(screen->thumbStrips[byK(k).s].view->isVisible()) << "the strip opened";
        float top = rest.y;
        while (h.time() - openedAt < 0.2 - 1e-6) {
            step();
            top = std::max(top, icon->getPositionY());
            EXPECT_FLOAT_EQ(icon->getPositionX(), rest.x);
            if (std::fabs(h.time() - openedAt - 0.1) < 1e-6) {
                EXPECT_NEAR(icon->getPositionY() - rest.y, 10, 0.3) << "at the top half way";
            }
        }
        EXPECT_NEAR(top - rest.y, 10, 0.3) << "one jump, 10 high";
        step();
        EXPECT_EQ(icon->getPosition(), rest) << "landed where it rests";
        EXPECT_EQ(icon->getNumberOfRunningActions(), 0u) << "over after 0.2 s";

        advance(openedAt + 0.75 - h.time());
        const ve::Color3B half = screen->background->getColor();
        for (uint8_t v : {half.r, half.g, half.b}) EXPECT_NEAR(v, 128, 3) << "half way at 0.75 s";
        advance(openedAt + 1.5 - kFrame - h.time());
        EXPECT_LT(screen->background->getColor().r, 255) << "still on its way a frame before 1.5 s";
        advance(2 * kFrame);
        EXPECT_EQ(screen->background->getColor(), ve::Color3B(255, 255, 255));
        EXPECT_EQ(screen->background->getNumberOfRunningActions(), 0u);
        tapLayer({30, 700});
    }
    if (member().ownOpeningAndVoices) return;  // its openings come 2 s apart, past any jump
    // An opening while the icon still jumps starts no second jump.
    ve::Sprite* icon = screen->categoryIcon[byK(1).s];
    const ve::Vec2 rest = icon->getPosition();
    tapIcon(1);
    const double openedAt = h.time();
    tapLayer({30, 700});
    tapIcon(1);
    ASSERT_LT(h.time() - openedAt, 0.2);
    ASSERT_EQ(screen->lastCategory, 1) << "opened again";
    advance(openedAt + 0.2 - h.time());
    EXPECT_EQ(icon->getPosition(), rest);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
}

// A strip scrolled up and opened again shows its lowest part again.
TEST_P(MakeupDesign, ReopenedStripShowsItsLowestRowsAgain) {
    ASSERT_NE(open(), nullptr);
    const Category& c = byK(1);
    openCategory(1);
    ve::ScrollView* view = screen->thumbStrips[c.s].view;
    advance(0.2);
    const float x = view->getPositionX() + 3;
    dragLayer({x, 750}, {x, 450});
    ASSERT_LT(view->getContentOffset().y, -100) << "scrolled to higher rows";
    tapLayer({30, 700});
    tapIcon(2);
    tapLayer({30, 700});
    tapIcon(1);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->getContentOffset(), ve::Vec2(0, 0));
}

TEST_P(MakeupDesign, TwoLinePromptsFollowTheLowBitOfTheRandomNumber) {
    for (const Category& c : table().categories) {
        if (!c.promptOdd) continue;
        for (uint32_t r : {4u, 7u}) {
            SCOPED_TRACE(::testing::Message() << c.prompt << " r " << r);
            // A prompt plays once per screen, so each random number needs a freshly built one.
            ASSERT_NE(open(), nullptr);
            showPage(c.page);
            // Queued after the build and right before the tap, so that the opening's draw takes
            // it. 4 is even and picks prompt, 7 is odd and picks promptOdd.
            h.queueArc4(r);
            tapIcon(c.k);
            const char* want = (r & 1u) ? c.promptOdd : c.prompt;
            EXPECT_EQ(effectsPlayed(want), 1u);
            EXPECT_EQ(effectsPlayed((r & 1u) ? c.prompt : c.promptOdd), 0u);
            // The counts above are absolute, so the record has to be empty before the next round.
            ve::AudioEngine::getInstance()->clearCalls();
        }
    }
}

// ---------------------------------------------------------------- touch input

// Touches come on 1.5 s after the build. The build's second request, for 2.0 s,
// folds into the one still pending: nothing switches them on a second time.
TEST_P(MakeupDesign, TouchesComeOnOneAndAHalfSecondsAfterTheBuildOnce) {
    ASSERT_NE(open(false), nullptr);
    const double builtAt = h.time();
    const std::string touchOn = ve::selectorKey(&MakeupScreen::set_touch_on);
    // Looked up by the selector's key, since other timers run on the screen too.
    EXPECT_EQ(timersNamed(h.timersOf(screen), touchOn), 1u) << "one pending request";
    advance(1.2);
    tapLayer({100, 20});  // on the pager
    EXPECT_EQ(screen->pagerTouch, 0) << "a touch 1.2 s after the build reaches no handler";
    while (!screen->isTouchEnabled() && h.time() - builtAt < 3) step();
    // The clock moves in whole frames, so the switch may be seen up to one frame late. The loop
    // above gives up after 3 s, which then fails here instead of hanging.
    EXPECT_NEAR(h.time() - builtAt, 1.5, kFrame + 1e-6);
    tapLayer({100, 20});
    EXPECT_EQ(screen->pagerTouch, 1);
    EXPECT_EQ(timersNamed(h.timersOf(screen), touchOn), 0u);
    // Touches off again by hand: the 2.0 s request must not come back.
    screen->setTouchEnabled(false);
    // Goes past the 2.0 s mark, counted from the build and not from now. A surviving second
    // request would have fired by then.
    advance(builtAt + 2.5 - h.time());
    EXPECT_FALSE(screen->isTouchEnabled()) << "a second switch-on at 2.0 s";
}

// A touch that begins on the thumb panel drives no eyes once the panel shows; before the
// first opening the hidden panel is no obstacle. A cancelled touch sends the eyes home and
// leaves everything else as it was (a screen without that handler leaves the eyes too).
TEST_P(MakeupDesign, EyesFollowPastTheHiddenThumbPanelAndACancelOnlySendsThemHome) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(screen->thumbPanel, nullptr);
    ASSERT_FALSE(screen->thumbPanel->isVisible());
    ve::Sprite* eyes[2] = {screen->eyeColourLeft, screen->eyeColourRight};
    ASSERT_NE(eyes[0], nullptr);
    ASSERT_NE(eyes[1], nullptr);
    auto atHome = [&] {
        return eyes[0]->getPosition() == screen->eyeHomeLeft && eyes[1]->getPosition() == screen->eyeHomeRight;
    };
    const ve::Vec2 onPanel = centreInLayer(screen->thumbPanel);
    const ve::Vec2 onCategories = centreInLayer(screen->categoryPanel);
    ASSERT_FALSE(screen->categoryPanel->getBoundingBox().containsPoint(onPanel));
    ASSERT_FALSE(screen->thumbPanel->getBoundingBox().containsPoint(onCategories));
    struct Case {
        bool panelShown;
        ve::Vec2 from;
        bool follows;
    };
    const Case cases[] = {{false, onPanel, true}, {false, onCategories, false}, {true, onPanel, false},
                          {true, onCategories, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.panelShown ? "panel shown, " : "panel hidden, ") << c.from.x << ", "
                                          << c.from.y);
        if (c.panelShown && !screen->thumbPanel->isVisible()) {
            openCategory(2);
            ASSERT_TRUE(screen->thumbPanel->isVisible());
        }
        h.touchBegan(1, gl(c.from));
        h.touchMoved(1, gl({100, 300}));
        EXPECT_EQ(!atHome(), c.follows);
        h.touchEnded(1, gl({100, 300}));
        EXPECT_TRUE(atHome());
        advance(0.3);
    }

    // Away from both panels the eyes follow; a cancel at another point stops only that.
    h.touchBegan(1, gl({300, 700}));
    h.touchMoved(1, gl({100, 300}));
    ASSERT_FALSE(atHome());
    const ve::Vec2 shifted[2] = {eyes[0]->getPosition(), eyes[1]->getPosition()};
    const ve::Vec2 point = screen->touchPoint;
    const int drag = screen->pagerDrag, page = screen->pagerPage, delta = screen->dragDelta;
    const uint8_t armed = screen->eyeFollowArmed, left = screen->swipedLeft, right = screen->swipedRight;
    h.touchCancelled(1, gl({600, 900}));
    if (member().cancelSendsEyesHome) {
        EXPECT_TRUE(atHome());
    } else {
        EXPECT_EQ(eyes[0]->getPosition(), shifted[0]);
        EXPECT_EQ(eyes[1]->getPosition(), shifted[1]);
    }
    EXPECT_EQ(screen->touchPoint, point);
    EXPECT_EQ(screen->pagerDrag, drag);
    EXPECT_EQ(screen->pagerPage, page);
    EXPECT_EQ(screen->dragDelta, delta);
    EXPECT_EQ(screen->eyeFollowArmed, armed);
    EXPECT_EQ(screen->swipedLeft, left);
    EXPECT_EQ(screen->swipedRight, right);
}

// Each touch end writes its point to the log, x then y, with the screen's decimals.
TEST_P(MakeupDesign, TouchEndLogsThePointWithItsDecimals) {
    ASSERT_NE(open(), nullptr);
    h.clearLog();
    // The end is logged where the touch ends, not where it began.
    h.touchBegan(1, gl({120.5f, 640.5f}));
    h.touchEnded(1, gl({300.37f, 700.61f}));
    EXPECT_NEAR(screen->touchPoint.x, 300.37f, 1e-3f);
    EXPECT_NEAR(screen->touchPoint.y, 700.61f, 1e-3f);
    char x[32], y[32];
    std::snprintf(x, sizeof x, "%.*f", member().touchLogDecimals, screen->touchPoint.x);
    std::snprintf(y, sizeof y, "%.*f", member().touchLogDecimals, screen->touchPoint.y);
    auto number = [](const char* text) {
        std::string escaped;
        for (const char* p = text; *p; ++p) escaped += *p == '.' ? std::string("\\.") : std::string(1, *p);
        return "(^|[^0-9.])" + escaped + "(?![0-9.])";
    };
    const std::regex line(number(x) + ".*" + number(y));
    std::size_t lines = 0;
    for (const std::string& l : h.log()) lines += std::regex_search(l, line);
    EXPECT_EQ(lines, 1u) << x << " and " << y;
}

// ---------------------------------------------------------------- thumb gate

TEST_P(MakeupDesign, ThumbGateOpensOneAndAHalfSecondsAfterTheLastOpening) {
    ASSERT_NE(open(), nullptr);
    const Category& c = byK(1);
    tapIcon(1);
    advance(1.0);
    tapIcon(2);  // a second opening within the 1.5 s starts them again
    advance(1.0);
    // Two seconds after the first opening but only one after the second. Had the second opening
    // not restarted the wait, the gate would be open by now.
    EXPECT_EQ(screen->isScroll, 0);
    tapLayer({30, 700});  // clear the lock
    tapIcon(1);
    // The thumbs are still coming up: tap one that is inside the band right now.
    for (int n = c.firstItem; n <= c.items; ++n) ASSERT_NE(screen->thumbStrips[c.s].item(n), nullptr) << n;
    // Returns the first thumb whose centre lies between 330 and 860, or 0 if there is none. The
    // limits stay well inside the accepted band of 295 to 895, so a refused tap can only be due to
    // the time and not to the place.
    auto thumbInBand = [&]() -> int {
        for (int n = c.firstItem; n <= c.items; ++n) {
            float y = centreInLayer(screen->thumbStrips[c.s].item(n)).y;
            if (y > 330 && y < 860) return n;
        }
        return 0;
    };
    advance(1.4);
    int n = thumbInBand();
    ASSERT_GT(n, 0);
    tapThumb(c.s, n);
    EXPECT_EQ(screen->categoryUsed[c.s], 0) << "1.4 s after the opening";
    EXPECT_EQ(*c.global, 0);
    advance(0.1);
    EXPECT_EQ(screen->isScroll, 1);
    // Searched again because the thumbs may still be moving, so the one tapped before may have
    // left the band.
    n = thumbInBand();
    ASSERT_GT(n, 0);
    tapThumb(c.s, n);
    EXPECT_EQ(screen->categoryUsed[c.s], 1);
    EXPECT_EQ(*c.global, n);
}

TEST_P(MakeupDesign, ThumbGateBandIsStrict) {
    // Unsquashed, so a touch at y lands on layer y exactly.
    ScaleingRatio.store(1.f);
    // The ratio is set before the build, so the screen comes up at this scale and not at the usual
    // 0.85.
    ASSERT_NE(open(), nullptr);
    const Category* c = nullptr;
    // Takes the first strip that fits. With rows 130 apart from 50 on, the first and the fifth
    // thumb rest at 50 and 50 + 4 * 130 = 570, which puts one near each end of the band.
    for (const Category& cat : table().categories)
        if (!c && cat.thumbScale == 1.f && cat.restStep == 130 && cat.restY0 == 50 && cat.dropIn >= 5) c = &cat;
    ASSERT_NE(c, nullptr) << "a full-size strip with rows 130 apart";
    openCategory(c->k);
    advance(1.6);
    const makeup::ThumbStrip& strip = screen->thumbStrips[c->s];
    ve::MenuItemImage* low = strip.item(c->firstItem);
    ve::MenuItemImage* high = strip.item(c->firstItem + 4);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    // Lower the content by 10 so that thumb 1 reaches below the band's edge.
    float x = strip.view->getPositionX() + 3;
    dragLayer({x, 610}, {x, 600}, 1);
    // The cases below rely on this exact shift. Stopping here tells a failed scroll apart from a
    // wrong band.
    ASSERT_FLOAT_EQ(strip.view->getContentOffset().y, -10);
    struct Band {
        ve::MenuItemImage* thumb;
        float y;
        bool accepted;
    };
    // Each end of the band is tried on the border and one unit inside it. 295 and 895 themselves
    // are refused, 296 and 894 are accepted.
    const Band cases[] = {{low, 295, false}, {low, 296, true}, {high, 895, false}, {high, 894, true}};
    for (const Band& b : cases) {
        SCOPED_TRACE(b.y);
        // Only x comes from the thumb. The case gives y, so the tap meets the thumb near its edge
        // and not at its centre.
        float cx = centreInLayer(b.thumb).x;
        // The flag stays 1 once a category is used, so it is put back to show whether this tap was
        // taken.
        screen->categoryUsed[c->s] = 0;
        int before = *c->global;
        tapLayer({cx, b.y});
        EXPECT_EQ(screen->categoryUsed[c->s], b.accepted ? 1 : 0);
        EXPECT_EQ(*c->global != before, b.accepted);
        advance(0.5);
    }
}

// ---------------------------------------------------------------- apply, replace, remove

TEST_P(MakeupDesign, ThumbsApplyReplaceAndRemoveTheirItem) {
    ASSERT_NE(open(), nullptr);
    for (const Category& c : table().categories) {
        SCOPED_TRACE(c.lookPattern);
        ve::Sprite* sprite = lookSprite(c);
        ASSERT_NE(sprite, nullptr);
        const std::string defaultPicture = sprite->textureName();
        const bool defaultVisible = sprite->isVisible();
        openCategory(c.k);
        // On a strip with a single item b equals a. The replacement is then skipped and the next
        // tap on b goes straight to the removal.
        const int a = c.firstItem, b = std::min(a + 1, c.items);

        std::size_t sparkles = particlesAt(20, "SHINING_STAR.plist");
        useThumb(c.s, a);
        advance(0.2);
        EXPECT_EQ(*c.global, a);
        EXPECT_EQ(screen->lastItem[c.s], a);
        EXPECT_EQ(screen->categoryUsed[c.s], 1);
        // A category may draw its look with more than one sprite, and all of them have to change
        // together. Null entries are places this category does not use.
        for (ve::Sprite* s : screen->lookSprites(c)) {
            if (!s) continue;
            EXPECT_TRUE(s->isVisible());
            EXPECT_EQ(s->textureName(), picture(c.lookPattern, a + c.lookOffset));
        }
        EXPECT_EQ(particlesAt(20, "SHINING_STAR.plist") - sparkles, std::size_t(c.sparkleCount));
        for (int i = 0; i < c.sparkleCount; ++i) {
            ASSERT_NE(screen->itemSparkles[c.s][std::size_t(i)], nullptr) << "sparkle " << i;
            EXPECT_EQ(screen->itemSparkles[c.s][std::size_t(i)]->getPosition(), c.sparkles[i]);
        }
        // The pulse ends at the scale the strip built the thumb with.
        advance(0.3);
        ASSERT_NE(screen->thumbStrips[c.s].item(a), nullptr);
        EXPECT_FLOAT_EQ(screen->thumbStrips[c.s].item(a)->getScale(), c.pulse2);
        EXPECT_FLOAT_EQ(c.pulse2, c.thumbScale);
        EXPECT_FLOAT_EQ(screen->thumbStrips[c.s].item(a)->getScaleY(), c.thumbScaleY > 0 ? c.thumbScaleY : c.thumbScale);

        if (b != a) {
            useThumb(c.s, b);
            advance(0.2);
            EXPECT_EQ(*c.global, b);
            EXPECT_EQ(sprite->textureName(), picture(c.lookPattern, b + c.lookOffset));
        }
        // Both applying and removing go through the same tap, so the count is taken just before
        // the second tap on b, the one that takes the item off.
        std::size_t effects = ve::AudioEngine::getInstance()->countCalls("playEffect");
        useThumb(c.s, b);
        EXPECT_EQ(*c.global, 0);
        EXPECT_EQ(screen->lastItem[c.s], 0);
        EXPECT_EQ(ve::AudioEngine::getInstance()->countCalls("playEffect"), effects) << "a removal is silent";
        advance(0.2);
        // Back to the build's default, or hidden.
        if (sprite->isVisible()) {
            // What remains after a removal depends on the table: a fixed picture named there, or
            // else the one recorded before the first tap. A layer may be left visible only if it
            // was visible by default.
            const bool ownPicture = c.remove.pic == makeup::Pic::Fixed;  // a removal with a picture of its own
            EXPECT_EQ(sprite->textureName(), ownPicture ? std::string(c.remove.picture) : defaultPicture);
            EXPECT_TRUE(defaultVisible);
        }
        // A removal that only hides the layer may keep the picture.
        if (sprite->isVisible() || c.remove.pic != makeup::Pic::Keep) {
            // The removed item must not still be seen. The old picture may stay on the sprite only
            // when it is hidden and the table says Keep.
            EXPECT_NE(sprite->textureName(), picture(c.lookPattern, b + c.lookOffset));
        }
        advance(3.1);
    }
}

TEST_P(MakeupDesign, CarriedOverItemNeedsTwoTapsToGo) {
    const Category& c = byK(1);
    *c.global = 2;
    ASSERT_NE(open(), nullptr);
    openCategory(c.k);
    // The global is 2 already, but lastItem is 0 after the build, so this tap counts as a new
    // choice. Only the next one finds lastItem equal to 2 and removes the item.
    useThumb(c.s, 2);
    EXPECT_EQ(*c.global, 2) << "the first tap applies it again";
    EXPECT_EQ(screen->lastItem[c.s], 2);
    useThumb(c.s, 2);
    EXPECT_EQ(*c.global, 0);
}

// ---------------------------------------------------------------- praise

TEST_P(MakeupDesign, PraiseIsThrottledAndCutsTheVoiceBeforeIt) {
    if (member().ownOpeningAndVoices) GTEST_SKIP() << "this screen re-arms its praise its own way";
    ASSERT_NE(open(), nullptr);
    const Category* c = nullptr;
    for (const Category& cat : table().categories)
        if (!c && !cat.promptOdd && cat.items - cat.firstItem >= 2) c = &cat;
    ASSERT_NE(c, nullptr);
    openCategory(c->k);
    auto& audio = *ve::AudioEngine::getInstance();
    unsigned prompt = screen->currentVoiceId;
    ASSERT_TRUE(audio.isEffectPlaying(prompt));

    const int first = c->firstItem;
    // A girl with one sparkle sound, for the screen or for the strip, draws no number for it.
    const std::string stripSparkle = "sparkle " + std::to_string((c->k - 1) % 5 + 1) + ".mp3";
    const char* fixedSparkle = table().sparkleByCategory ? stripSparkle.c_str() : table().sparkleSound;
    auto sparkleDraw = [&](uint32_t r) {
        if (!fixedSparkle) h.queueArc4(r);
    };
    auto sparkle = [&](const char* drawn) { return fixedSparkle ? fixedSparkle : drawn; };
    bringIntoBand(c->s, first);
    h.queueArc4(13);  // praise 3
    sparkleDraw(7);   // sparkle 7 % 5 = 2
    tapThumb(c->s, first);
    const double praisedAt = h.time();
    EXPECT_FALSE(audio.isEffectPlaying(prompt)) << "the praise cuts the prompt";
    EXPECT_EQ(effectStops(prompt), 1u);
    unsigned praise = screen->currentVoiceId;
    EXPECT_TRUE(audio.isEffectPlaying(praise));
    EXPECT_EQ(effectsPlayed("i loved it .mp3"), 1u);
    EXPECT_EQ(effectsPlayed(sparkle("sparkle 3.mp3")), 1u);
    EXPECT_EQ(screen->appreciationBusy, 1);

    advance(1.0);
    sparkleDraw(4);  // only the sparkle draws now
    tapThumb(c->s, first + 1);
    EXPECT_EQ(screen->currentVoiceId, praise);
    EXPECT_TRUE(audio.isEffectPlaying(praise)) << "a second item within 3 s leaves the praise alone";
    EXPECT_EQ(effectsPlayed(sparkle("sparkle 5.mp3")), fixedSparkle ? 2u : 1u);

    // 3 s after the line started it is armed again.
    advance(praisedAt + table().praiseRearm - h.time() - 1.0 / 60);
    EXPECT_EQ(screen->appreciationBusy, 1);
    step();
    EXPECT_EQ(screen->appreciationBusy, 0);
    h.queueArc4(9);
    sparkleDraw(0);
    tapThumb(c->s, first + 2);
    EXPECT_EQ(effectsPlayed("this looks unique .mp3"), 1u);
    EXPECT_EQ(effectsPlayed(sparkle("sparkle 1.mp3")), fixedSparkle ? 3u : 1u);
    EXPECT_NE(screen->currentVoiceId, praise);
}

// ---------------------------------------------------------------- completion

TEST_P(MakeupDesign, CompletionComesWithTheLastCategoryAndOnlyOnce) {
    ASSERT_NE(open(), nullptr);
    // The last s and the last k are used too (one-based arrays end there).
    const int count = int(table().categories.size());
    // Goes through the categories by k and takes s from each, so both numberings are covered up to
    // their ends.
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE(k);
        const Category& c = byK(k);
        openCategory(k);
        bringIntoBand(c.s, c.firstItem);
        // Checked before each tap, the last one included, so an early completion fails at the
        // category where it happens.
        EXPECT_EQ(screen->phaseComplete, 0);
        EXPECT_EQ(particlesAt(1000, "PhaseCompleteParticle.plist"), 0u);
        tapThumb(c.s, c.firstItem);
        EXPECT_EQ(screen->categoryUsed[c.s], 1);
    }
    EXPECT_EQ(screen->phaseComplete, 1) << "in the very touch that used the last category";
    EXPECT_EQ(particlesAt(1000, "PhaseCompleteParticle.plist"), 1u);
    ASSERT_NE(screen->settingPanel, nullptr);
    // Completing the screen also opens the settings panel without a tap on its gear.
    EXPECT_EQ(screen->settingPanel->isPanelOpen(), 1);
    // A removal still counts as use, and nothing celebrates twice.
    useThumb(byK(count).s, byK(count).firstItem);
    // One more touch with all categories used, in case the completion is tested again at a touch
    // end.
    tapLayer({30, 700});
    EXPECT_EQ(particlesAt(1000, "PhaseCompleteParticle.plist"), 1u);
}

// ---------------------------------------------------------------- share capture

class MakeupCapture : public MakeupFixture {
protected:
    // Opens the settings fan and presses share, then runs nothing until asked.
    void pressShare(bool openFan = true) {
        SettingPanel* panel = screen->settingPanel;
        ASSERT_NE(panel, nullptr);
        // Pass false when the fan is still open from an earlier press, since the gear must not be
        // tapped again then.
        if (openFan) {
            tapLayer(centreInLayer(panel->getGearItem()));
            advance(1.1);
        }
        // From here the touches run no frame by themselves. The test makes the single step that
        // holds the capture and can look at the state right after it.
        h.setAutoStep(false);
        ve::Vec2 p = gl(centreInLayer(panel->getShareItem()));
        h.touchBegan(1, p);
        h.touchEnded(1, p);
    }
    // Counts the requests handed to the Android host, so 0 means that it was not asked for
    // anything.
    std::size_t shares() const { return jniCallCount("SaveImageAndroidJNI"); }
    // The capture changes the layer's scale and hides the panel for a moment, and both must be
    // back afterwards. Exactly one ScaleMyView timer has to remain: with none, later reports from
    // the host go unheeded, and with two they are handled twice.
    void expectFitRestored() {
        EXPECT_FLOAT_EQ(screen->getScaleY(), 0.85f);
        ASSERT_NE(screen->settingPanel, nullptr);
        EXPECT_TRUE(screen->settingPanel->isVisible());
        EXPECT_EQ(timersNamed(h.timersOf(screen), ve::selectorKey(&GameLayer::ScaleMyView)), 1u);
    }
};

TEST_P(MakeupCapture, ShareDrawsTheUnsquashedScreenWithoutThePanel) {
    ASSERT_NE(open(), nullptr);
    pressShare();
    // The press alone shares nothing. The picture is taken in the following frame.
    EXPECT_EQ(shares(), 0u);
    h.step();  // the press and, after it, the capture poll
    EXPECT_FALSE(isSharing);
    EXPECT_EQ(shares(), 1u);
    EXPECT_EQ(jniStringArgs("SaveImageAndroidJNI").at(0), "Image_Save.png");

    const auto& list = ve::Renderer::lastDrawList();
    bool girl = false;
    ve::Affine girlWorld;
    for (const ve::DrawItem& item : list) {
        // Covers the panel with its gear and share items, as anything below the panel counts as
        // well.
        EXPECT_FALSE(isSameOrUnder(item.node, screen->settingPanel)) << item.textureName();
        if (item.node == screen->characterSprite) {
            girl = true;
            girlWorld = item.world;
            // In the world transform d is the vertical and a the horizontal scale, as long as
            // nothing is rotated.
            EXPECT_NEAR(item.world.d, member().captureScaleY, 1e-6) << "drawn at the capture's vertical scale";
            EXPECT_NEAR(item.world.a, member().captureFaceScaleX, 1e-6);
        }
    }
    // Without this a list that lacks the girl would pass the loop, and the points below would be
    // mapped with an unset transform.
    ASSERT_TRUE(girl);
    expectFitRestored();

    ve::Image saved;
    ASSERT_TRUE(saved.loadPng(ve::Assets::writablePath("Image_Save.png")));
    EXPECT_EQ(saved.width, 768);
    EXPECT_EQ(saved.height, 1024);
    ve::Texture* girlTex = screen->characterSprite->getTexture();
    // Takes the chosen spot from layer units into the girl's own space. The screen is squashed
    // again by now, but going out to the world and back in uses the same squash both ways, so it
    // cancels out.
    ve::Vec2 inGirl = screen->characterSprite->convertToNodeSpace(screen->convertToWorldSpace(member().girlSpot));
    // The transform recorded during the capture then leads from the girl to the place in the saved
    // picture.
    ve::Vec2 inPicture = girlWorld.apply(inGirl);
    if (member().captureScaleY == 1 && member().captureFaceScaleX == 1) {
        // Unsquashed, a layer point is the same point of the picture.
        EXPECT_NEAR(inPicture.x, member().girlSpot.x, 1e-3);
        EXPECT_NEAR(inPicture.y, member().girlSpot.y, 1e-3);
    }
    // Node points count y from the bottom and picture rows from the top, hence the flip: y 0 is
    // the last row. The saved picture is 1024 high, so its flip starts from 1023.
    ve::Color4B want = girlTex->image().pixel(int(inGirl.x), girlTex->getPixelsHigh() - 1 - int(inGirl.y));
    // The nearest whole point: a mapped point may fall a hair short of it.
    ve::Color4B got = saved.pixel(int(std::lround(inPicture.x)), 1023 - int(std::lround(inPicture.y)));
    EXPECT_EQ(got, want);
    EXPECT_EQ(got.a, 255);

    // Exactly one refit runs afterwards: a report animates once.
    h.setAutoStep(true);
    reportViewScale(91.f);
    step();
    // A second ScaleMyView timer left by the capture would show here as a second action.
    EXPECT_EQ(h.actionTags(screen).size(), 1u);
    advance(0.5);
    EXPECT_NEAR(screen->getScaleY(), 0.76f, 1e-5f);
}

TEST_P(MakeupCapture, FailedSaveAsksTheHostNothing) {
    ASSERT_NE(open(), nullptr);
    // Spoils only the next save, so the second request in this test goes through.
    ve::RenderTexture::failNextSave();
    h.clearLog();
    pressShare();
    h.step();
    EXPECT_EQ(shares(), 0u);
    bool logged = false;
    for (const std::string& line : h.log()) logged |= line.find("could not save Image_Save.png") != std::string::npos;
    EXPECT_TRUE(logged);
    // A failed save uses up the request as well. Were the flag left set, the poll would try again
    // in the next frame.
    EXPECT_FALSE(isSharing);
    expectFitRestored();
    // The next request saves and shares.
    h.setAutoStep(true);
    advance(2.1);
    // The fan was left open by the first press, so only the share item is tapped.
    pressShare(false);
    h.step();
    EXPECT_EQ(shares(), 1u);
}

TEST_P(MakeupCapture, CaptureEmptiesTheCacheAndTakesAPendingReportAtOnce) {
    ASSERT_NE(open(), nullptr);
    auto* cache = ve::TextureCache::getInstance();
    const Category& c = byK(1);
    // The picture of the last item, which nobody wears on this screen. It is loaded by hand so
    // that it is surely in the cache before the capture.
    const std::string unused = picture(c.lookPattern, c.items + c.lookOffset);
    ASSERT_NE(cache->addImage(unused), nullptr);
    ASSERT_NE(screen->characterSprite, nullptr);
    ve::Texture* held = screen->characterSprite->getTexture();
    // Share and host report in the same frame: the capture's fit takes the report.
    reportViewScale(91.f);
    isSharing = true;
    // The request is set directly instead of through the panel, so that it and the report meet in
    // this one frame.
    step();
    EXPECT_EQ(shares(), 1u);
    EXPECT_FALSE(cache->contains(unused)) << "pictures nobody shows are dropped";
    // The same pointer as before: a texture still in use is kept, not dropped and loaded again.
    EXPECT_EQ(screen->characterSprite->getTexture(), held);
    // Reached without any waiting, while a report outside a capture gets there by an animation.
    EXPECT_NEAR(screen->getScaleY(), 0.76f, 1e-5f);
    // Left set, the flag would make the next ScaleMyView start an animation towards a scale the
    // screen already has.
    EXPECT_FALSE(IsScaleWithAnimation.load());
    EXPECT_EQ(h.actionCount(screen), 0u) << "no refit animation follows";
}

TEST_P(MakeupCapture, StaleShareRequestIsDroppedByTheBuild) {
    // The flag is a global and outlives screens, so a request nobody served could reach the next
    // screen and make it share unasked.
    isSharing = true;
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(isSharing);
    EXPECT_EQ(shares(), 0u);
}

// ---------------------------------------------------------------- keys, back key, creation

// Sound on at the build: music and effects at full volume (a girl that sets
// no volumes leaves both as they were).
TEST_P(MakeupDesign, SoundOnBringsMusicAndEffectsToFullVolume) {
    music = 1;
    auto* audio = ve::AudioEngine::getInstance();
    // Two different values below 1, so that a volume left alone can be told from one that was set,
    // and music from effects.
    audio->setEffectsVolume(0.3f);
    audio->setBackgroundMusicVolume(0.4f);
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(audio->getEffectsVolume(), member().setsVolumes ? 1.f : 0.3f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), member().setsVolumes ? 1.f : 0.4f);
}

TEST_P(MakeupDesign, MiniGameKeysTurnOnlyAStoredOneIntoTwo) {
    auto* store = ve::KeyValueStore::getInstance();
    const int seeded[6] = {1, -1, 0, 2, 7, 1};  // -1: missing
    char key[64];
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(key, sizeof key, "RemainingMiniGameToPlay_%d", i);
        if (seeded[i - 1] >= 0) store->seedInt(key, seeded[i - 1]);
    }
    store->clearLog();
    std::size_t flushes = store->flushCount();
    ASSERT_NE(open(false), nullptr);
    advance(0.2);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        std::snprintf(key, sizeof key, "RemainingMiniGameToPlay_%d", i);
        int want = seeded[i - 1] == 1 && member().miniGameKeys ? 2 : seeded[i - 1];
        if (want < 0) {
            EXPECT_FALSE(store->contains(key));
        } else {
            EXPECT_EQ(store->getInt(key), want);
        }
    }
    std::size_t sets = 0;
    for (const auto& e : store->log()) sets += e.op == ve::KeyValueStore::LogEntry::Set;
    const std::size_t rewrites = member().miniGameKeys ? 2u : 0u;  // a girl may leave the keys alone
    EXPECT_EQ(sets, rewrites);
    EXPECT_EQ(store->flushCount() - flushes, rewrites);
    // A 1 written while the screen runs becomes 2 within 0.2 s.
    store->seedInt("RemainingMiniGameToPlay_4", 1);
    advance(0.2);
    EXPECT_EQ(store->getInt("RemainingMiniGameToPlay_4"), member().miniGameKeys ? 2 : 1);
}

TEST_P(MakeupDesign, BackKeyLeavesAtOnceAndNothingOfTheScreenRunsOn) {
    ve::AudioEngine::getInstance()->playBackgroundMusic("music.mp3");
    ASSERT_NE(open(false), nullptr);
    // Holds the screen after the scene has gone, so that its timers and fields can still be read
    // below.
    ve::RefPtr<MakeupScreen> old(screen);
    // For some members the intro starts a moment after the build, so the test waits until it
    // plays. Otherwise it has to be playing already.
    if (member().introAt > 0) advance(member().introAt + 0.05);
    unsigned intro = screen->currentVoiceId;
    ASSERT_TRUE(ve::AudioEngine::getInstance()->isEffectPlaying(intro));
    h.backKey();  // works while touches are still off
    EXPECT_FALSE(ve::AudioEngine::getInstance()->isEffectPlaying(intro));
    // Leaving stops the voice but not the music, which plays on in the level selection.
    EXPECT_TRUE(ve::AudioEngine::getInstance()->music().playing);
    EXPECT_NE(runningLayer<LevelScreen>(), nullptr);
    EXPECT_TRUE(h.timersOf(old.get()).empty());

    auto* store = ve::KeyValueStore::getInstance();
    // Bait for the old screen's timers: a live one would turn this 1 into 2 or take the share
    // request. Three seconds cover many of their rounds and the switch-on of touches at 1.5 s.
    store->seedInt("RemainingMiniGameToPlay_1", 1);
    isSharing = true;
    advance(3.0);
    EXPECT_EQ(store->getInt("RemainingMiniGameToPlay_1"), 1) << "the old screen's timer fired";
    EXPECT_TRUE(isSharing) << "the old screen's capture poll ran";
    EXPECT_FALSE(old->isTouchEnabled()) << "set_touch_on fired after leaving";
    EXPECT_EQ(jniCallCount("SaveImageAndroidJNI"), 0u);
}

TEST_P(MakeupDesign, FieldsStartAtTheirValuesWhateverTheStorageHeld) {
    // Construction alone, in storage full of garbage: no field may depend on zeroed memory.
    const makeup::ScreenTable& t = table();
    struct Probe : MakeupScreen {
        using MakeupScreen::MakeupScreen;
    };
    // Raw memory of the right size and alignment, filled with a non-zero pattern before the
    // constructor runs. A field the constructor forgets keeps that pattern and fails below, where
    // fresh memory might happen to hold zeros.
    alignas(Probe) unsigned char storage[sizeof(Probe)];
    std::memset(storage, 0xA5, sizeof storage);
    Probe* p = new (storage) Probe(t);
    EXPECT_EQ(p->isScroll, 0);
    EXPECT_EQ(p->phaseComplete, 0);
    EXPECT_EQ(p->appreciationBusy, 0);
    EXPECT_EQ(p->eyeFollowArmed, 0);
    EXPECT_EQ(p->currentVoiceId, 0u);
    EXPECT_EQ(p->settingPanel, nullptr);
    EXPECT_EQ(p->lastCategory, 0);
    EXPECT_EQ(p->pendingCategory, 0);
    EXPECT_EQ(p->pagerTouch, 0);
    EXPECT_EQ(p->touchPoint, ve::Vec2(0, 0));
    EXPECT_EQ(p->eyeHomeLeft, ve::Vec2(0, 0));
    // These arrays are used from 1 on, up to and including the number of categories.
    for (int s = 1; s <= int(t.categories.size()); ++s) {
        EXPECT_EQ(p->categoryUsed[s], 0);
        EXPECT_EQ(p->promptPlayed[s], 0);
        EXPECT_EQ(p->lastItem[s], 0);
        EXPECT_EQ(p->thumbStrips[s].view, nullptr);
        EXPECT_EQ(p->thumbStrips[s].item(1), nullptr);
    }
    // Placement new has no matching delete, so the destructor is called by hand. The storage
    // itself goes with the function.
    p->~Probe();
}

// A press whose screen cannot be built leaves the level selection running, busy
// (only its back key acts), and the log holds the screen's class name and one
// line on the failure, nothing more.
TEST_P(MakeupDesign, LevelSelectionOpensTheScreenOrStaysWhenItCannotBeBuilt) {
    const std::string className = member().className;
    for (bool fail : {true, false}) {
        SCOPED_TRACE(fail);
        h.run(LevelScreen::scene());
        LevelScreen* levels = runningLayer<LevelScreen>();
        ASSERT_NE(levels, nullptr);
        advance(1.1);
        h.clearLog();
        if (fail) h.failNextLayerInit();
        ve::Vec2 p = levels->convertToWorldSpace(levels->makeupButton->getPosition());
        h.tap(p);
        advance(0.6);
        if (fail) {
            EXPECT_EQ(runningLayer<LevelScreen>(), levels);
            const std::string failure = className + ": layer creation failed, scene not built";
            EXPECT_EQ(h.logCount(failure), 1u);
            EXPECT_EQ(h.log(), (std::vector<std::string>{className, failure}));
            h.clearLog();
            h.tap(p);
            advance(0.6);
            EXPECT_EQ(runningLayer<LevelScreen>(), levels) << "a second press does nothing";
            EXPECT_TRUE(h.log().empty());
            h.backKey();
            EXPECT_NE(runningLayer<CharacterSelection>(), nullptr) << "the back key still leaves";
        } else {
            EXPECT_NE(runningLayer<MakeupScreen>(), nullptr);
            EXPECT_EQ(std::string(runningLayer<MakeupScreen>()->typeName()), className);
        }
    }
}

// A parameterised suite runs only once it is instantiated, and each of the two needs its own line.
// memberName puts the girl into the test's name, so a failure tells whose table is concerned.
INSTANTIATE_TEST_SUITE_P(Members, MakeupDesign, ::testing::ValuesIn(makeupMembers()), memberName);
INSTANTIATE_TEST_SUITE_P(Members, MakeupCapture, ::testing::ValuesIn(makeupMembers()), memberName);
