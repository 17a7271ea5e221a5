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

const std::vector<MemberCase>& makeupMembers() {
    static const std::vector<MemberCase> members = {
        {"Dubai", &Dubai_Girl_Makeup::scene, &Dubai_Girl_Makeup::screenTable, 2, {200, 200}},
        {"Egypt", &Egypt_Girl_Makeup::scene, &Egypt_Girl_Makeup::screenTable, 5, {200, 200}},
        {"Japanese", &Japanease_Girl_Makeup::scene, &Japanease_Girl_Makeup::screenTable, 3, {200, 200}},
        {"Indian", &indian_girl_makeup::scene, &indian_girl_makeup::screenTable, 4, {150, 250}, 0.8f, 0.82f},
        {"Western", &Westurn_Girl_Makeup::scene, &Westurn_Girl_Makeup::screenTable, 1, {625, 400}},
        {"US", &Phase6_US::scene, &Phase6_US::screenTable, 0, {150, 400}, 1, 1, 0.5, 2.0, true},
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
