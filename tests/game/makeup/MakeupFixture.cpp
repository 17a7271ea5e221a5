/*
 * Drives a makeup screen through touches on a virtual clock and compares what it shows, plays and
 * stores with tables of expected values. A test opens the member's screen first; nearly all other
 * helpers read the `screen` pointer that open sets. From there control runs from page to icon to
 * thumb strip to thumb, each step waiting until the screen takes the next touch. The larger expect
 * methods are built from these steps, and those that walk through several categories end each
 * round with a touch away from the icons.
 */
#include "MakeupFixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "makeup/Dubai_Girl_Makeup.h"
#include "makeup/Egypt_Girl_Makeup.h"
#include "makeup/Japanease_Girl_Makeup.h"
#include "makeup/Phase6_US.h"
#include "makeup/Westurn_Girl_Makeup.h"
#include "makeup/indian_girl_makeup.h"
#include "shell/MenuTouchDown.h"
#include "engine/Audio.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

namespace {
// These are matched as spelled here, including the space some names have before the extension.
// praisesPlayed adds up the plays of all ten, because which one is played is a random choice.
const char* const kPraiseLines[10] = {
    "fantastic .mp3", "gorgeous.mp3",        "hmm i loved it .mp3", "i loved it .mp3",      "lovely .mp3",
    "marvelous .mp3", "superb .mp3",         "that's awesome.mp3",  "that's beautiful.mp3", "this looks unique .mp3",
};
}  // namespace

const std::vector<MemberCase>& makeupMembers() {
    // Built once, on the first call, and kept until the program ends, so the references that
    // memberNamed returns stay valid.
    static const std::vector<MemberCase> members = {
        {"Dubai", "Dubai_Girl_Makeup", &Dubai_Girl_Makeup::scene, &Dubai_Girl_Makeup::screenTable, &dubaiStrips, 2, {200, 200}},
        {"Egypt", "Egypt_Girl_Makeup", &Egypt_Girl_Makeup::scene, &Egypt_Girl_Makeup::screenTable, &egyptStrips, 5, {200, 200}},
        {"Japanese", "Japanease_Girl_Makeup", &Japanease_Girl_Makeup::scene, &Japanease_Girl_Makeup::screenTable, &japaneseStrips, 3, {200, 200}},
        {"Indian", "indian_girl_makeup", &indian_girl_makeup::scene, &indian_girl_makeup::screenTable, &indianStrips, 4, {150, 250}, 0.8f, 0.82f, 0, 0, false, true, true, 0},
        {"Western", "Westurn_Girl_Makeup", &Westurn_Girl_Makeup::scene, &Westurn_Girl_Makeup::screenTable, &westernStrips, 1, {625, 400}},
        {"US", "Phase6_US", &Phase6_US::scene, &Phase6_US::screenTable, &usStrips, 0, {150, 400}, 1, 1, 0.5, 2.0, true, false, false, 0, false},
    };
    return members;
}

const MemberCase& memberNamed(const std::string& name) {
    for (const MemberCase& m : makeupMembers())
        if (name == m.name) return m;
    // An unknown name throws, so a misspelt member stops the test at once and no caller has to
    // check for a missing row.
    throw std::invalid_argument("no makeup member " + name);
}

// GoogleTest puts this text into the name of each parameterised test, so it must be unique and
// made of letters, digits or underscores.
std::string memberName(const ::testing::TestParamInfo<MemberCase>& info) { return info.param.name; }

void MakeupFixture::SetUp() {
    GameFixture::SetUp();
    player::squashedPortrait(h);
    // Chosen after the base set-up, which gives the game its initial globals, and before open, so
    // that the screen is built for this character.
    Which_Phase = 2;
    Which_Character = member().whichCharacter;
}

void MakeupFixture::TearDown() {
    // Checked before the base tear-down ends the game: a test must leave no looped effect running.
    EXPECT_EQ(loopedEffects(), std::vector<std::string>{});
    GameFixture::TearDown();
}

// Replaces the running scene with a new screen of the member. The result is null when the member
// gives no scene or the running scene has no makeup layer. Callers that look at the state right
// after the build pass false, because the 1.5 s wait would run past it.
MakeupScreen* MakeupFixture::open(bool waitForTouches) {
    ve::Scene* scene = member().scene();
    if (!scene) return screen = nullptr;
    h.run(scene);
    screen = runningLayer<MakeupScreen>();
    // Far in the past, so the first tapIcon on a new screen has no debounce to wait for.
    lastIconTap = -1e9;
    if (screen && waitForTouches) advance(1.5);
    return screen;
}

ve::Vec2 MakeupFixture::gl(ve::Vec2 p) const { return screen->convertToWorldSpace(p); }

// Goes through world space, so scaled or scrolled parents between the node and the screen are
// accounted for. The result is in the coordinates that tapLayer and dragLayer take.
ve::Vec2 MakeupFixture::inLayer(const ve::Node* node, ve::Vec2 local) const {
    return screen->convertToNodeSpace(node->convertToWorldSpace(local));
}

ve::Vec2 MakeupFixture::centreInLayer(const ve::Node* node) const {
    const ve::Size& s = node->getContentSize();
    return inLayer(node, ve::Vec2(s.width / 2, s.height / 2));
}

// Samples each move in its delay, at its start, at half way and two frames either side of its end.
// A delay of 0.5 s and a duration of 1 s give 0.25, 0.5, 1.0, 1.467 and 1.533 s after t0. The
// duration must not be zero, since it is divided by.
void MakeupFixture::expectCourses(double t0, const std::vector<Course>& courses) {
    std::vector<double> moments;
    for (const Course& c : courses) {
        const double end = c.delay + c.duration;
        if (c.delay > 0) moments.push_back(c.delay / 2);
        for (double at : {c.delay, c.delay + c.duration / 2, end - 2 * kFrame, end + 2 * kFrame}) moments.push_back(at);
    }
    // The clock only runs forwards, so the moments of all courses are merged into one rising list.
    // Every course is then checked at every moment, also at those another course asked for.
    std::sort(moments.begin(), moments.end());
    for (double at : moments) {
        // Equal moments need no further wait. The position is worked out from the real clock
        // below, so it does not matter that time moves in whole frames.
        if (double wait = t0 + at - h.time(); wait > 1e-9) advance(wait);
        const double now = h.time() - t0;
        for (const Course& c : courses) {
            SCOPED_TRACE(::testing::Message() << c.what << " " << now << " s after it was asked for");
            ASSERT_NE(c.node, nullptr);
            const double share = std::clamp((now - c.delay) / c.duration, 0.0, 1.0);
            const ve::Vec2 want = c.from + (c.to - c.from) * float(share);
            // At rest before and after the move; under way, one frame of travel either way on each axis.
            const bool resting = now <= c.delay - kFrame + 1e-9 || now >= c.delay + c.duration + kFrame - 1e-9;
            // One frame of travel is the allowance while moving: 600 units in 1 s may be off by
            // 600 / 60 = 10 units. At rest only the 0.001 for rounding is left.
            const float frame = resting ? 0.f : float(kFrame / c.duration);
            EXPECT_NEAR(c.node->getPositionX(), want.x, std::fabs(c.to.x - c.from.x) * frame + 1e-3f);
            EXPECT_NEAR(c.node->getPositionY(), want.y, std::fabs(c.to.y - c.from.y) * frame + 1e-3f);
        }
    }
}

// Turns the written-out strip of a category into courses for expectCourses. Row j starts at y =
// -1300 + 130 j, so the third row (j = 2) starts at -1040, and it rests at restY + j * restStep.
// Without a matching strip the test is marked as failed and the list is empty.
std::vector<Course> MakeupFixture::dropInCourses(const makeup::Category& c) const {
    std::vector<Course> rows;
    const StripSpec* spec = nullptr;
    for (const StripSpec& st : member().strips())
        if (st.k == c.k) spec = &st;
    if (!spec) {
        ADD_FAILURE() << member().name << " has no written-out strip " << c.k;
        return rows;
    }
    const makeup::ThumbStrip& strip = screen->thumbStrips[spec->s];
    for (int j = 0; j < spec->dropIn; ++j)
        rows.push_back({"drop-in row", strip.menu(spec->first + j), {60, -1300 + 130.f * float(j)},
                        {60, spec->restY + spec->restStep * float(j)}, 0.5, 1.0});
    return rows;
}

void MakeupFixture::tapLayer(ve::Vec2 p) { h.tap(gl(p)); }

void MakeupFixture::dragLayer(ve::Vec2 from, ve::Vec2 to, int steps) { h.drag(gl(from), gl(to), steps); }

void MakeupFixture::showPage(int page) {
    // A drag to the left leads to a higher page, one to the right to a lower page. The limit of 12
    // swipes turns a pager that never arrives into a failed assertion in place of an endless loop.
    for (int guard = 0; guard < 12 && screen->pagerPage != page; ++guard) {
        if (screen->pagerPage < page)
            dragLayer({600, 20}, {300, 20});
        else
            dragLayer({100, 20}, {400, 20});
        advance(0.25);
    }
    ASSERT_EQ(screen->pagerPage, page);
}

// Taps the icon of category k, turning to its page first. The icon's centre is worked out only
// after the page has turned and the debounce has passed, so the tap lands where the icon is then.
void MakeupFixture::tapIcon(int k) {
    const makeup::Category& c = byK(k);
    showPage(c.page);
    ve::Sprite* icon = screen->categoryIcon[c.s];
    ASSERT_NE(icon, nullptr);
    // Waits only for what is left of the debounce, plus one frame. With a debounce of 0.5 s, a
    // last tap at 3.0 s and the clock at 3.2 s, that is 0.3 s and a frame.
    if (double wait = lastIconTap + member().iconDebounce - h.time(); wait > 0) advance(wait + 1.0 / 60);
    tapLayer(centreInLayer(icon));
    lastIconTap = h.time();
}

// The strip must be visible straight after the tap, but it counts as ready only 1.5 s later, when
// the rows have dropped in and isScroll is 1. Tests that look at the drop-in itself call tapIcon
// instead.
void MakeupFixture::openCategory(int k) {
    tapIcon(k);
    ASSERT_TRUE(screen->thumbStrips[byK(k).s].view->isVisible());
    advance(1.5);
    ASSERT_EQ(screen->isScroll, 1);
}

void MakeupFixture::expectLookShows(const makeup::Category& c, const std::string& picture, bool visible) {
    for (ve::Sprite* s : screen->lookSprites(c)) {
        // An empty slot is skipped; every sprite that exists must show the same picture and
        // visibility.
        if (!s) continue;
        EXPECT_EQ(s->textureName(), picture);
        EXPECT_EQ(s->isVisible(), visible);
    }
}

bool MakeupFixture::hitSentFor(const std::string& screenName) const { return analyticsHits(screenName) > 0; }

// Matches any part of a line, and looks at everything logged since the log was last cleared.
bool MakeupFixture::logged(const std::string& fragment) const {
    for (const std::string& line : h.log())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Tells whether a tap belowBox units under the icon's box still opens category k. Every call opens
// a new screen, so an earlier probe cannot leave a category open or an icon locked for this one.
bool MakeupFixture::iconOpensFromBelow(int k, float belowBox) {
    if (!open()) return false;
    const makeup::Category& c = byK(k);
    showPage(c.page);
    // Past the debounce of any icon the swipes touched.
    if (member().iconDebounce > 0) advance(member().iconDebounce + 0.1);
    // A swipe may have ended on an icon and taken the lock; this touch ends off the icons and
    // frees it, so that only the tap below decides the answer.
    tapLayer({30, 20});
    ve::Rect box = screen->categoryIcon[c.s]->getBoundingBox();  // page space
    tapLayer({box.getMidX(), box.getMinY() - belowBox});
    return opened(k);
}

// Scrolls strip s until the centre of item n lies between y 330 and 870, well inside the view, so
// that a tap reaches it. It always spends at least 1.6 s, which matters to tests that measure
// time.
void MakeupFixture::bringIntoBand(int s, int n) {
    const makeup::ThumbStrip& strip = screen->thumbStrips[s];
    ve::MenuItemImage* item = strip.item(n);
    ASSERT_NE(item, nullptr);
    // The drop-in must be over before the rows are where they rest.
    advance(1.6);
    ve::Vec2 c = centreInLayer(item);
    float viewX = strip.view->getPositionX() + 3;  // beside the thumbs, inside the view
    for (int guard = 0; guard < 20 && (c.y < 330 || c.y > 870); ++guard) {
        // A drag is at most 250 units long and centred on y 600, so both ends stay within 475 and
        // 725. For an item at y 100 the 500 units wanted are cut to 250: the finger goes from 475
        // to 725, and a strip that follows it brings the item to about 350.
        float dy = std::clamp(600.f - c.y, -250.f, 250.f);
        dragLayer({viewX, 600 - dy / 2}, {viewX, 600 + dy / 2}, 5);
        c = centreInLayer(item);
    }
    // A little wider than the band of the loop. It fails when 20 drags were not enough, for
    // instance when the strip cannot scroll that far.
    ASSERT_GT(c.y, 300.f);
    ASSERT_LT(c.y, 890.f);
}

// Taps at once, without scrolling or waiting, so the thumb must already be in view. Tests that
// time their taps use this; the others use useThumb.
void MakeupFixture::tapThumb(int s, int n) {
    ve::MenuItemImage* item = screen->thumbStrips[s].item(n);
    ASSERT_NE(item, nullptr);
    tapLayer(centreInLayer(item));
}

void MakeupFixture::useThumb(int s, int n) {
    bringIntoBand(s, n);
    tapThumb(s, n);
}

// Counts direct children of the screen only; a particle system deeper in the tree is not seen.
std::size_t MakeupFixture::particlesAt(int z, const std::string& file) const {
    std::size_t n = 0;
    for (ve::Node* child : screen->getChildren())
        if (auto* p = dynamic_cast<ve::ParticleSystem*>(child)) n += p->getLocalZOrder() == z && p->getFile() == file;
    return n;
}

std::size_t MakeupFixture::praisesPlayed() const {
    std::size_t n = 0;
    for (const char* line : kPraiseLines) n += effectsPlayed(line);
    return n;
}

void MakeupFixture::expectAnnounced(const std::string& voice, const std::string& screenName) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(effectsPlayed(voice), 1u);
    // Has to run while the voice line is still playing, so soon after the screen opens.
    EXPECT_TRUE(ve::AudioEngine::getInstance()->isEffectPlaying(screen->currentVoiceId));
    EXPECT_TRUE(hitSentFor(screenName));
}

void MakeupFixture::expectEyeHomesAndFace(ve::Vec2 left, ve::Vec2 right, float faceLayerY) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->eyeHomeLeft, left);
    EXPECT_EQ(screen->eyeHomeRight, right);
    EXPECT_FLOAT_EQ(screen->faceLayer->getPositionY(), faceLayerY);
}

void MakeupFixture::expectEyeColours(const char* picture, bool flipX, float scale) {
    ASSERT_NE(screen, nullptr);
    for (ve::Sprite* eye : {screen->eyeColourLeft, screen->eyeColourRight}) {
        ASSERT_NE(eye, nullptr);
        // A null picture leaves the texture unchecked; flip, scale and visibility are still
        // compared.
        if (picture) {
            EXPECT_EQ(eye->textureName(), picture);
        }
        EXPECT_EQ(eye->isFlipX(), flipX);
        EXPECT_FLOAT_EQ(eye->getScaleX(), scale);
        EXPECT_FLOAT_EQ(eye->getScaleY(), scale);
        EXPECT_TRUE(eye->isVisible());
    }
}

void MakeupFixture::expectPanels(const char* background, const char* categoryPanel, const char* thumbPanel) {
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->background, nullptr);
    ASSERT_NE(screen->categoryPanel, nullptr);
    ASSERT_NE(screen->thumbPanel, nullptr);
    EXPECT_EQ(screen->background->textureName(), background);
    EXPECT_EQ(screen->categoryPanel->textureName(), categoryPanel);
    EXPECT_EQ(screen->thumbPanel->textureName(), thumbPanel);
}

// The strip of the earrings must already be open, and item n must not be the one worn, because a
// second tap on a worn item takes it off.
void MakeupFixture::expectEarRingWorn(int n, const char* picture) {
    ASSERT_NE(screen, nullptr);
    useThumb(of(makeup::Look::EarRing).s, n);
    EXPECT_EQ(EarRing_var, n);
    ve::Sprite* layer = layerOf(makeup::Look::EarRing);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->textureName(), picture);
}

void MakeupFixture::expectSprites(const std::vector<SpriteRow>& rows) {
    for (const SpriteRow& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.sprite, nullptr);
        EXPECT_EQ(r.sprite->textureName(), r.picture);
        EXPECT_EQ(r.sprite->getPosition(), r.position);
        EXPECT_FLOAT_EQ(r.sprite->getScaleX(), r.scaleX);
        EXPECT_FLOAT_EQ(r.sprite->getScaleY(), r.scaleY);
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z);
        EXPECT_EQ(r.sprite->isVisible(), r.visible);
    }
}

void MakeupFixture::expectFaceLayerInRowOrder(const std::vector<SpriteRow>& rows) {
    const auto& kids = screen->faceLayer->getChildren();
    ASSERT_EQ(kids.size(), rows.size()) << "one face child per row";
    auto at = [&](const ve::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each row is compared with the nearest earlier row of the same z, which is enough to fix
        // the order of the whole group. With z values 1, 2, 1 the third row is compared with the
        // first and the second is passed over.
        SCOPED_TRACE(rows[i].what);
        // Added in this order, which is the drawing order among sprites of the same z.
        for (std::size_t j = i; j-- > 0;) {
            if (rows[j].z != rows[i].z) continue;
            EXPECT_LT(at(rows[j].sprite), at(rows[i].sprite)) << rows[j].what;
            break;
        }
    }
}

void MakeupFixture::expectReach(const std::vector<Reach>& rows) {
    for (const Reach& r : rows) {
        SCOPED_TRACE(::testing::Message() << "k " << r.k << " touched " << r.below << " under its box");
        EXPECT_EQ(iconOpensFromBelow(r.k, r.below), r.opens);
    }
}

void MakeupFixture::expectIconAt(int k, const char* picture, int page, ve::Vec2 at) {
    SCOPED_TRACE(picture);
    ve::Sprite* icon = screen->categoryIcon[byK(k).s];
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->textureName(), picture);
    // Pages are numbered from 1, the vector from 0.
    EXPECT_EQ(icon->getParent(), static_cast<ve::Node*>(screen->pagerPages[std::size_t(page - 1)]));
    EXPECT_EQ(icon->getPosition(), at);
    EXPECT_EQ(icon->getLocalZOrder(), 230);
}

void MakeupFixture::expectIcons(const std::vector<IconSpec>& rows) {
    // The icons are compared on this one screen before the reach is tried, since each reach probe
    // replaces the screen with a new one.
    ASSERT_NE(open(false), nullptr);
    for (const IconSpec& r : rows) expectIconAt(r.k, r.picture, r.page, r.at);
    std::vector<Reach> reach;
    // Probes 10 units either side of the limit: a raise of 40 gives a touch 30 below the box that
    // must open the category and one 50 below that must not.
    for (const IconSpec& r : rows)
        for (float below : {r.raise - 10, r.raise + 10}) reach.push_back({r.k, below, below < r.raise});
    expectReach(reach);
}

void MakeupFixture::expectStrips(const std::vector<StripSpec>& rows) {
    ASSERT_NE(open(), nullptr);
    for (const StripSpec& st : rows) {
        SCOPED_TRACE(st.thumbs);
        const makeup::Category& c = of(st.look);
        ASSERT_EQ(c.k, st.k);
        ASSERT_EQ(c.s, st.s);
        const makeup::ThumbStrip& strip = screen->thumbStrips[st.s];
        ASSERT_NE(strip.view, nullptr);
        EXPECT_EQ(strip.view->getViewSize(), ve::Size(st.viewWidth, 600));
        EXPECT_EQ(strip.view->getPosition(), ve::Vec2(st.viewX, 300));
        EXPECT_EQ(strip.view->getContentSize(), ve::Size(st.contentWidth, st.contentHeight));
        // The numbers just outside the range must give no item, so a strip with an extra thumb at
        // either end fails.
        EXPECT_EQ(strip.item(st.first - 1), nullptr);
        EXPECT_EQ(strip.item(st.last + 1), nullptr);
        for (int n = st.first; n <= st.last; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NE(strip.item(n), nullptr);
            ASSERT_NE(strip.menu(n), nullptr);
            EXPECT_EQ(strip.item(n)->getTag(), st.tagBase + n);
            // Item numbers and picture numbers may differ: with an offset of 1, item 3 shows
            // picture 4.
            EXPECT_EQ(strip.item(n)->textureName(), picture(st.thumbs, n + st.pictureOffset));
            EXPECT_FLOAT_EQ(strip.item(n)->getScaleX(), st.scaleX);
            EXPECT_FLOAT_EQ(strip.item(n)->getScaleY(), st.scaleY);
            EXPECT_FLOAT_EQ(strip.menu(n)->getPositionX(), 60);
            // The build height of hair rows is not compared here; the other checks hold for them
            // too.
            if (st.look != makeup::Look::Hair) {
                EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), st.buildY + st.buildStep * float(n - st.first));
            }
        }

        openCategory(c.k);
        bringIntoBand(st.s, st.first);
        tapThumb(st.s, st.first);
        ASSERT_EQ(*c.global, st.first) << "the look global holds the item number itself";
        ve::MenuItemImage* thumb = strip.item(st.first);
        // The pulse is read at its turning point, 0.2 s after the tap, and again 0.2 s later, when
        // it is over. Any extra wait between the tap and this line would miss the first target.
        advance(0.2);
        EXPECT_NEAR(thumb->getScaleX(), st.pulseX, 1e-4) << "first pulse target";
        EXPECT_NEAR(thumb->getScaleY(), st.pulseY, 1e-4);
        advance(0.2);
        EXPECT_NEAR(thumb->getScaleX(), st.scaleX, 1e-4) << "settles at its build scale";
        EXPECT_NEAR(thumb->getScaleY(), st.scaleY, 1e-4);
        tapLayer({30, 700});
    }
}

// Checks which rows of a strip drop in when its category opens and which stay where they were
// built. With first = 1 and dropIn = 5, rows 1 to 5 start at -1300, -1170 and so on up to -780,
// and the rows from 6 on must not run an action. With dropIn = 0 no row may move.
void MakeupFixture::expectOpenings(const std::vector<StripSpec>& rows) {
    ASSERT_NE(open(), nullptr);
    for (const StripSpec& st : rows) {
        SCOPED_TRACE(st.thumbs);
        const makeup::Category& c = of(st.look);
        const makeup::ThumbStrip& strip = screen->thumbStrips[c.s];
        auto buildRow = [&](int n) { return st.buildY + st.buildStep * float(n - st.first); };
        const int lastMoved = st.first + st.dropIn - 1;
        // Not openCategory: its 1.5 s would carry the rows past the start positions compared next.
        tapIcon(c.k);
        for (int n = st.first; n <= st.last; ++n) {
            ASSERT_NE(strip.menu(n), nullptr) << n;
            if (n <= lastMoved) {
                EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), -1300 + 130 * float(n - st.first)) << n;
            } else {
                EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), buildRow(n)) << n;
                EXPECT_EQ(strip.menu(n)->getNumberOfRunningActions(), 0u) << n;
            }
        }
        advance(1.6);
        for (int n = st.first; n <= st.last; ++n) {
            const float want = n <= lastMoved ? st.restY + st.restStep * float(n - st.first) : buildRow(n);
            EXPECT_FLOAT_EQ(strip.menu(n)->getPositionY(), want) << n;
            // A row resting above the top of the content could not be scrolled into view.
            EXPECT_LE(strip.menu(n)->getPositionY(), strip.view->getContentSize().height) << n;
        }
        tapLayer({30, 700});
    }
}

void MakeupFixture::expectCarriedOver(const CarryCase& c, double wait, const std::function<void()>& atBuild,
                                      const std::function<void()>& after) {
    SCOPED_TRACE(::testing::Message() << c.picture << " from " << c.number);
    // The other looks go back to their initial values, and the number is set before open, so the
    // new screen finds only this one look to take over.
    resetLookGlobals();
    *c.global = c.number;
    h.clearLog();
    ASSERT_NE(open(false), nullptr);
    if (atBuild) atBuild();
    if (wait > 0) advance(wait);
    expectLookShows(of(c.look), c.picture, c.visible);
    EXPECT_EQ(*c.global, c.number);
    // The log was cleared just before the build, so the message counts only if this screen wrote
    // it. It must be there when the picture is missing and absent when it is not.
    EXPECT_EQ(logged("for look " + std::to_string(c.number)), c.missing);
    if (after) after();
}

// Follows a lash that changes its picture after `frame` seconds, for three starts: carried over
// from the stored number, put on with a tap, or taken off with a second tap on the same item.
void MakeupFixture::expectLashFrames(const std::vector<LashFrameCase>& cases, double frame) {
    for (const LashFrameCase& tc : cases) {
        SCOPED_TRACE(tc.when);
        EyeLash_var = tc.stored;
        // Without a tap the animation starts with the screen, so the usual wait for touches would
        // run past the change.
        ASSERT_NE(open(tc.tapItem != 0), nullptr);
        ve::Sprite* lash = layerOf(makeup::Look::EyeLash);
        const makeup::Category& c = of(makeup::Look::EyeLash);
        if (tc.tapItem) {
            openCategory(c.k);
            useThumb(c.s, tc.tapItem);
            if (tc.removeIt) {
                // Lets the animation of the first tap finish, so the single running action counted
                // below belongs to the removal.
                advance(frame + 0.05);
                useThumb(c.s, tc.tapItem);
            }
        }
        // A position of (0, 0) means the case names none, and the check is left out.
        if (tc.position != ve::Vec2()) { EXPECT_EQ(lash->getPosition(), tc.position) << "moved at once"; }
        EXPECT_EQ(lash->getNumberOfRunningActions(), 1u) << "the animation runs";
        EXPECT_EQ(lash->textureName(), tc.before) << "not yet";
        advance(frame + 1.0 / 60);
        EXPECT_EQ(lash->textureName(), tc.after);
        EXPECT_EQ(lash->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(lash->isVisible());
        // Taking the lash off leaves 0, a tap leaves its item number, and no tap leaves the stored
        // number.
        EXPECT_EQ(EyeLash_var, tc.removeIt ? 0 : (tc.tapItem ? tc.tapItem : tc.stored));
    }
}

// Taps the same item twice: the first tap puts it on, the second takes it off, so the item must
// not be worn beforehand. `settle` is for looks that change some time after the tap, and `rearm`
// is waited at the end for the sake of the next call.
void MakeupFixture::applyAndRemove(const ApplyCase& a, double settle, double rearm, const ApplySteps& steps) {
    SCOPED_TRACE(a.applied);
    ASSERT_NE(screen, nullptr);
    const makeup::Category& c = of(a.look);
    openCategory(c.k);
    if (steps.opened) steps.opened();
    useThumb(c.s, a.item);
    if (settle > 0) advance(settle);
    expectLookShows(c, a.applied, true);
    EXPECT_EQ(*c.global, a.item) << "the number of the item, not of its picture";
    if (steps.applied) steps.applied();
    useThumb(c.s, a.item);
    if (settle > 0) advance(settle);
    // Taking a look off may leave its sprite visible with another picture, so the case states both
    // the picture and the visibility.
    expectLookShows(c, a.removed, a.visibleAfterRemoval);
    EXPECT_EQ(*c.global, 0);
    if (steps.removed) steps.removed();
    tapLayer({30, 700});
    advance(rearm);
}

void MakeupFixture::expectPrompts(const std::vector<PromptSpec>& rows) {
    // Even random numbers first (every category), then odd ones (the two-line prompts).
    for (bool odd : {false, true}) {
        ASSERT_NE(open(), nullptr);
        // Cleared once per pass, so a line counts for the whole pass: two rows of one pass cannot
        // share a prompt and still find it played once.
        ve::AudioEngine::getInstance()->clearCalls();
        for (const PromptSpec& r : rows) {
            if (odd && !r.odd) continue;
            SCOPED_TRACE(::testing::Message() << "k " << r.k << (odd ? " odd" : " even"));
            // A number is queued only for a category with two lines. One queued for a category
            // that does not draw would be left over for a later draw.
            if (r.odd) h.queueArc4(odd ? 5u : 2u);
            tapIcon(r.k);
            ASSERT_EQ(screen->lastCategory, r.k);
            const char* line = odd ? r.odd : r.even;
            EXPECT_EQ(effectsPlayed(line), 1u);
            if (r.odd) { EXPECT_EQ(effectsPlayed(odd ? r.even : r.odd), 0u); }
            EXPECT_EQ(screen->currentVoiceId, lastEffectId(line)) << "the prompt is the voice line now";
            tapLayer({30, 700});  // a touch end off the icons frees the lock for the next one
        }
    }
}

void MakeupFixture::expectSparkles(const std::vector<SparkleSpec>& rows, int item) {
    ASSERT_NE(open(), nullptr);
    for (const SparkleSpec& r : rows) {
        SCOPED_TRACE(r.k);
        const makeup::Category& c = byK(r.k);
        // An item of 0 or less stands for the first item of each category.
        const int n = item > 0 ? item : c.firstItem;
        openCategory(r.k);
        ASSERT_NE(screen->selectionSparkle, nullptr);
        EXPECT_EQ(screen->selectionSparkle->getPosition(), r.selection);
        EXPECT_EQ(screen->selectionSparkle->getLocalZOrder(), 200);
        // Sparkles of earlier rounds may still be on the screen, so the difference is compared,
        // not the total.
        std::size_t before = particlesAt(20, "SHINING_STAR.plist");
        useThumb(c.s, n);
        ASSERT_EQ(*c.global, n) << "applied";
        EXPECT_EQ(particlesAt(20, "SHINING_STAR.plist") - before, std::size_t(r.count));
        for (int i = 0; i < r.count; ++i) {
            ve::ParticleSystem* sparkle = screen->itemSparkles[c.s][std::size_t(i)];
            ASSERT_NE(sparkle, nullptr) << "sparkle " << i;
            EXPECT_EQ(sparkle->getPosition(), r.points[i]) << "sparkle " << i;
            EXPECT_EQ(sparkle->getLocalZOrder(), 20) << "sparkle " << i;
            EXPECT_EQ(sparkle->getParent(), static_cast<ve::Node*>(screen));
            EXPECT_EQ(sparkle->getFile(), "SHINING_STAR.plist");
        }
        // With fewer than two sparkles the second slot must stay empty.
        if (r.count < 2) { EXPECT_EQ(screen->itemSparkles[c.s][1], nullptr); }
        tapLayer({30, 700});
    }
}

// Both eyes must move from their homes by the finger's distance from (384, 562) times the factor.
// With a factor of 0.02 and the finger at (768, 1024) that is (7.68, 9.24). When the touch ends
// they must be home again at once.
void MakeupFixture::expectEyeFollow(float factor) {
    ASSERT_NE(screen, nullptr);
    ve::Sprite* left = screen->eyeColourLeft;
    ve::Sprite* right = screen->eyeColourRight;
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const ve::Vec2 homeLeft = screen->eyeHomeLeft, homeRight = screen->eyeHomeRight;
    const ve::Vec2 centre(384, 562);
    h.touchBegan(1, gl({300, 700}));  // away from both panels
    for (ve::Vec2 p : {ve::Vec2(384, 562), ve::Vec2(768, 1024), ve::Vec2(100, 300)}) {
        SCOPED_TRACE(::testing::Message() << "finger at " << p.x << ", " << p.y);
        h.touchMoved(1, gl(p));
        const ve::Vec2 want = (p - centre) * factor;
        for (auto [eye, home] : {std::pair{left, homeLeft}, std::pair{right, homeRight}}) {
            EXPECT_NEAR(eye->getPositionX() - home.x, want.x, 2e-3);
            EXPECT_NEAR(eye->getPositionY() - home.y, want.y, 2e-3);
        }
    }
    h.touchEnded(1, gl({100, 300}));
    EXPECT_EQ(left->getPosition(), homeLeft);
    EXPECT_EQ(right->getPosition(), homeRight);
}

void MakeupFixture::expectPraiseRearm(int k, double seconds) {
    ASSERT_NE(screen, nullptr);
    const makeup::Category& c = byK(k);
    openCategory(k);
    bringIntoBand(c.s, c.firstItem);
    // All three thumbs must be in view from the start: scrolling between the taps would cost at
    // least 1.6 s and upset the timing.
    for (int n = c.firstItem; n <= c.firstItem + 2; ++n) {
        float y = centreInLayer(screen->thumbStrips[c.s].item(n)).y;
        ASSERT_TRUE(y > 330 && y < 860) << "thumb " << n << " at " << y;
    }
    const std::size_t before = praisesPlayed();
    tapThumb(c.s, c.firstItem);
    // Both waits below count from this moment, so the tap without praise must not start the
    // interval anew. For 2 s the second tap begins at 1.95 s and the third at about 2.017 s.
    const double praisedAt = h.time();
    ASSERT_EQ(praisesPlayed(), before + 1);
    // A tap whose end comes two frames before the re-arm gets no praise...
    if (double wait = praisedAt + seconds - 3 * kFrame - h.time(); wait > 0) advance(wait);
    tapThumb(c.s, c.firstItem + 1);
    EXPECT_EQ(*c.global, c.firstItem + 1) << "applied all the same";
    EXPECT_EQ(praisesPlayed(), before + 1) << "a second praise inside " << seconds << " s";
    // ...one two frames after it does.
    if (double wait = praisedAt + seconds + kFrame - h.time(); wait > 0) advance(wait);
    tapThumb(c.s, c.firstItem + 2);
    EXPECT_EQ(praisesPlayed(), before + 2) << "armed again " << seconds << " s after the line";
}

// The sound follows from the drawn number as its remainder by 5, plus 1: 7 gives sparkle 3, 4
// gives sparkle 5 and 10 gives sparkle 1.
void MakeupFixture::expectSparkleDrawnFromFive(int k) {
    ASSERT_NE(screen, nullptr);
    const makeup::Category& c = byK(k);
    openCategory(k);
    bringIntoBand(c.s, c.firstItem);
    struct Draw {
        uint32_t r;
        const char* sound;
    };
    const Draw draws[] = {{7, "sparkle 3.mp3"}, {4, "sparkle 5.mp3"}, {10, "sparkle 1.mp3"}};
    h.queueArc4(13);  // the first application's praise draws before its sparkle
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(draws[i].sound);
        // The second and third taps follow too soon for another praise, so each draws just this
        // one number.
        h.queueArc4(draws[i].r);
        ve::AudioEngine::getInstance()->clearCalls();
        tapThumb(c.s, c.firstItem + i);
        ASSERT_EQ(*c.global, c.firstItem + i);
        // Going through all five names also shows that no second sparkle sound was played with the
        // expected one.
        for (int n = 1; n <= 5; ++n) {
            const std::string sound = "sparkle " + std::to_string(n) + ".mp3";
            EXPECT_EQ(effectsPlayed(sound), sound == draws[i].sound ? 1u : 0u) << sound;
        }
    }
}
