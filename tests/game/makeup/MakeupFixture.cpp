#include "MakeupFixture.h"

#include "engine/Http.h"

#include <algorithm>

#include "makeup/Dubai_Girl_Makeup.h"
#include "makeup/Egypt_Girl_Makeup.h"
#include "makeup/Japanease_Girl_Makeup.h"
#include "makeup/Phase6_US.h"
#include "makeup/Westurn_Girl_Makeup.h"
#include "makeup/indian_girl_makeup.h"
#include "engine/Audio.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"

namespace {
const char* const kPraiseLines[10] = {
    "fantastic .mp3", "gorgeous.mp3",        "hmm i loved it .mp3", "i loved it .mp3",      "lovely .mp3",
    "marvelous .mp3", "superb .mp3",         "that's awesome.mp3",  "that's beautiful.mp3", "this looks unique .mp3",
};
}  // namespace

const std::vector<MemberCase>& makeupMembers() {
    static const std::vector<MemberCase> members = {
        {"Dubai", &Dubai_Girl_Makeup::scene, &Dubai_Girl_Makeup::screenTable, 2, {200, 200}},
        {"Egypt", &Egypt_Girl_Makeup::scene, &Egypt_Girl_Makeup::screenTable, 5, {200, 200}},
        {"Japanese", &Japanease_Girl_Makeup::scene, &Japanease_Girl_Makeup::screenTable, 3, {200, 200}},
        {"Indian", &indian_girl_makeup::scene, &indian_girl_makeup::screenTable, 4, {150, 250}, 0.8f, 0.82f},
        {"Western", &Westurn_Girl_Makeup::scene, &Westurn_Girl_Makeup::screenTable, 1, {625, 400}},
        {"US", &Phase6_US::scene, &Phase6_US::screenTable, 0, {150, 400}, 1, 1, 0.5, 2.0, true, false, false},
    };
    return members;
}

std::string memberName(const ::testing::TestParamInfo<MemberCase>& info) { return info.param.name; }

void MakeupFixture::SetUp() {
    GameFixture::SetUp();
    h.setFrameSize(768, 1024);
    h.setDesignSize(768, 1024);
    // A real squash, so every touch goes through the layer's transform.
    ScaleingRatio.store(0.85f);
    Which_Phase = 2;
    Which_Character = member().whichCharacter;
}

MakeupScreen* MakeupFixture::open(bool waitForTouches) {
    ve::Scene* scene = member().scene();
    if (!scene) return screen = nullptr;
    h.run(scene);
    screen = runningLayer<MakeupScreen>();
    lastIconTap = -1e9;
    if (screen && waitForTouches) advance(1.5);
    return screen;
}

ve::Vec2 MakeupFixture::gl(ve::Vec2 p) const { return screen->convertToWorldSpace(p); }

ve::Vec2 MakeupFixture::inLayer(const ve::Node* node, ve::Vec2 local) const {
    return screen->convertToNodeSpace(node->convertToWorldSpace(local));
}

ve::Vec2 MakeupFixture::centreInLayer(const ve::Node* node) const {
    const ve::Size& s = node->getContentSize();
    return inLayer(node, ve::Vec2(s.width / 2, s.height / 2));
}

void MakeupFixture::tapLayer(ve::Vec2 p) { h.tap(gl(p)); }

void MakeupFixture::dragLayer(ve::Vec2 from, ve::Vec2 to, int steps) { h.drag(gl(from), gl(to), steps); }

void MakeupFixture::showPage(int page) {
    for (int guard = 0; guard < 12 && screen->pagerPage != page; ++guard) {
        if (screen->pagerPage < page)
            dragLayer({600, 20}, {300, 20});
        else
            dragLayer({100, 20}, {400, 20});
        advance(0.25);
    }
    ASSERT_EQ(screen->pagerPage, page);
}

void MakeupFixture::tapIcon(int k) {
    const makeup::Category& c = byK(k);
    showPage(c.page);
    ve::Sprite* icon = screen->categoryIcon[c.s];
    ASSERT_NE(icon, nullptr);
    if (double wait = lastIconTap + member().iconDebounce - h.time(); wait > 0) advance(wait + 1.0 / 60);
    tapLayer(centreInLayer(icon));
    lastIconTap = h.time();
}

void MakeupFixture::openCategory(int k) {
    tapIcon(k);
    ASSERT_TRUE(screen->thumbStrips[byK(k).s].view->isVisible());
    advance(1.5);
    ASSERT_EQ(screen->isScroll, 1);
}

void MakeupFixture::expectLookShows(const makeup::Category& c, const std::string& picture, bool visible) {
    for (ve::Sprite* s : screen->lookSprites(c)) {
        if (!s) continue;
        EXPECT_EQ(s->textureName(), picture);
        EXPECT_EQ(s->isVisible(), visible);
    }
}

bool MakeupFixture::hitSentFor(const std::string& screenName) const {
    for (const std::string& url : ve::HttpClient::getInstance()->sentUrls())
        if (url.find(screenName) != std::string::npos) return true;
    return false;
}

bool MakeupFixture::iconOpensFromBelow(int k, float belowBox) {
    if (!open()) return false;
    const makeup::Category& c = byK(k);
    showPage(c.page);
    tapLayer({30, 20});
    ve::Rect box = screen->categoryIcon[c.s]->getBoundingBox();  // page space
    tapLayer({box.getMidX(), box.getMinY() - belowBox});
    return screen->lastCategory == k;
}

void MakeupFixture::bringIntoBand(int s, int n) {
    const makeup::ThumbStrip& strip = screen->thumbStrips[s];
    ve::MenuItemImage* item = strip.item(n);
    ASSERT_NE(item, nullptr);
    // The drop-in must be over before the rows are where they rest.
    advance(1.6);
    ve::Vec2 c = centreInLayer(item);
    float viewX = strip.view->getPositionX() + 3;  // beside the thumbs, inside the view
    for (int guard = 0; guard < 20 && (c.y < 330 || c.y > 870); ++guard) {
        float dy = std::clamp(600.f - c.y, -250.f, 250.f);
        dragLayer({viewX, 600 - dy / 2}, {viewX, 600 + dy / 2}, 5);
        c = centreInLayer(item);
    }
    ASSERT_GT(c.y, 300.f);
    ASSERT_LT(c.y, 890.f);
}

void MakeupFixture::tapThumb(int s, int n) {
    ve::MenuItemImage* item = screen->thumbStrips[s].item(n);
    ASSERT_NE(item, nullptr);
    tapLayer(centreInLayer(item));
}

void MakeupFixture::useThumb(int s, int n) {
    bringIntoBand(s, n);
    tapThumb(s, n);
}

std::size_t MakeupFixture::effectsPlayed(const std::string& file) const {
    std::size_t n = 0;
    for (const auto& call : ve::AudioEngine::getInstance()->calls())
        n += call.op == "playEffect" && call.file == file;
    return n;
}

std::size_t MakeupFixture::particlesAt(int z, const std::string& file) const {
    std::size_t n = 0;
    for (ve::Node* child : screen->getChildren())
        if (auto* p = dynamic_cast<ve::ParticleSystem*>(child)) n += p->getLocalZOrder() == z && p->getFile() == file;
    return n;
}

unsigned MakeupFixture::lastEffectId(const std::string& file) const {
    unsigned id = 0;
    for (const auto& call : ve::AudioEngine::getInstance()->calls())
        if (call.op == "playEffect" && call.file == file) id = call.id;
    return id;
}

std::size_t MakeupFixture::praisesPlayed() const {
    std::size_t n = 0;
    for (const char* line : kPraiseLines) n += effectsPlayed(line);
    return n;
}

void MakeupFixture::expectIcons(const std::vector<IconSpec>& rows) {
    ASSERT_NE(open(false), nullptr);
    for (const IconSpec& r : rows) {
        SCOPED_TRACE(r.picture);
        ve::Sprite* icon = screen->categoryIcon[byK(r.k).s];
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->textureName(), r.picture);
        EXPECT_EQ(icon->getParent(), static_cast<ve::Node*>(screen->pagerPages[std::size_t(r.page - 1)]));
        EXPECT_EQ(icon->getPosition(), r.at);
        EXPECT_EQ(icon->getLocalZOrder(), 230);
    }
    for (const IconSpec& r : rows) {
        for (float below : {r.raise - 10, r.raise + 10}) {
            SCOPED_TRACE(::testing::Message() << "k " << r.k << " touched " << below << " under its box");
            EXPECT_EQ(iconOpensFromBelow(r.k, below), below < r.raise);
        }
    }
}

void MakeupFixture::expectPrompts(const std::vector<PromptSpec>& rows) {
    // Even random numbers first (every category), then odd ones (the two-line prompts).
    for (bool odd : {false, true}) {
        ASSERT_NE(open(), nullptr);
        ve::AudioEngine::getInstance()->clearCalls();
        for (const PromptSpec& r : rows) {
            if (odd && !r.odd) continue;
            SCOPED_TRACE(::testing::Message() << "k " << r.k << (odd ? " odd" : " even"));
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

void MakeupFixture::expectSparkles(const std::vector<SparkleSpec>& rows) {
    ASSERT_NE(open(), nullptr);
    for (const SparkleSpec& r : rows) {
        SCOPED_TRACE(r.k);
        const makeup::Category& c = byK(r.k);
        openCategory(r.k);
        ASSERT_NE(screen->selectionSparkle, nullptr);
        EXPECT_EQ(screen->selectionSparkle->getPosition(), r.selection);
        EXPECT_EQ(screen->selectionSparkle->getLocalZOrder(), 200);
        std::size_t before = particlesAt(20, "SHINING_STAR.plist");
        useThumb(c.s, c.firstItem);
        ASSERT_EQ(*c.global, c.firstItem) << "applied";
        EXPECT_EQ(particlesAt(20, "SHINING_STAR.plist") - before, std::size_t(r.count));
        for (int i = 0; i < r.count; ++i) {
            ve::ParticleSystem* sparkle = screen->itemSparkles[c.s][std::size_t(i)];
            ASSERT_NE(sparkle, nullptr) << "sparkle " << i;
            EXPECT_EQ(sparkle->getPosition(), r.points[i]) << "sparkle " << i;
            EXPECT_EQ(sparkle->getParent(), static_cast<ve::Node*>(screen));
            EXPECT_EQ(sparkle->getFile(), "SHINING_STAR.plist");
        }
        if (r.count < 2) { EXPECT_EQ(screen->itemSparkles[c.s][1], nullptr); }
        tapLayer({30, 700});
    }
}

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
    for (int n = c.firstItem; n <= c.firstItem + 2; ++n) {
        float y = centreInLayer(screen->thumbStrips[c.s].item(n)).y;
        ASSERT_TRUE(y > 330 && y < 860) << "thumb " << n << " at " << y;
    }
    const std::size_t before = praisesPlayed();
    tapThumb(c.s, c.firstItem);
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
        h.queueArc4(draws[i].r);
        ve::AudioEngine::getInstance()->clearCalls();
        tapThumb(c.s, c.firstItem + i);
        ASSERT_EQ(*c.global, c.firstItem + i);
        for (int n = 1; n <= 5; ++n) {
            const std::string sound = "sparkle " + std::to_string(n) + ".mp3";
            EXPECT_EQ(effectsPlayed(sound), sound == draws[i].sound ? 1u : 0u) << sound;
        }
    }
}
