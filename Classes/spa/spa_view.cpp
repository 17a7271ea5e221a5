#include "spa/spa_view.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/GameGlobals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/LevelScreen.h"
#include "shell/PagedScrollLayer.h"
#include "shell/ParticleSetup.h"
#include "shell/SettingPanel.h"
#include "shell/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"

using ve::Vec2;

namespace {

const char* const kTapSound = "tap button.mp3";
const char* const kParticleSound = "particle.mp3";
const char* const kEventBurst = "eventPartical1.plist";
const char* const kSharedPicture = HostBridge::kSharedPictureName;

ve::AudioEngine* audio() { return ve::AudioEngine::getInstance(); }

Vec2 D(float x, float y) { return Vec2(x * POSX, y * POSY); }
Vec2 D(Vec2 p) { return D(p.x, p.y); }

// Pair scale in the design space.
void scaleXY(ve::Node* n, float sx, float sy) {
    if (n) n->setScale(sx * POSX, sy * POSY);
}
void scale1(ve::Node* n) { scaleXY(n, 1, 1); }
void scale0(ve::Node* n) {
    if (n) n->setScale(0);
}

int truncInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= float(INT_MAX)) return INT_MAX;
    if (v <= float(INT_MIN)) return INT_MIN;
    return int(v);
}

std::string fmt(const char* pattern, int n) {
    char name[160];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Opacity lowered by a step, never below 0.
uint8_t lowered(uint8_t opacity, int by) { return opacity > by ? uint8_t(opacity - by) : uint8_t(0); }

// ---------------------------------------------------------------- per-girl tables (index = girl - 1)

struct GirlLayout {
    Vec2 hairTowel, eyeBack, irisLeft, irisRight, eyeLiner, eyesOpen, eyesClosed;
    Vec2 hairLeft[3], hairRight[3];
    Vec2 faceDirt, faceDots, cucumberDirtLeft, cucumberDirtRight, darkLeft, darkRight;
    Vec2 pimple[7];
    // Markers 7..12: dark circles, brows, eyes.
    Vec2 featureMarker[6];
    Vec2 dirtyMask, faceMask;
};

const GirlLayout kGirls[6] = {
    // 1 Indian
    {{385, 788}, {382, 584}, {267, 585}, {490, 585}, {0, 0}, {379, 588}, {379, 600},
     {{325, 635}, {285, 655}, {238, 665}}, {{435, 635}, {475, 658}, {522, 668}},
     {382, 534}, {382, 534}, {273, 602}, {483, 600}, {271, 558}, {486, 557},
     {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {453, 347}},
     {{266, 545}, {490, 545}, {256, 658}, {490, 658}, {267, 585}, {490, 585}},
     {382, 534}, {375, 534}},
    // 2 Egyptian
    {{365, 826}, {360, 601}, {262, 600}, {455, 600}, {360, 604}, {380, 656}, {378, 650},
     {{313, 648}, {276, 668}, {224, 680}}, {{403, 656}, {439, 668}, {485, 681}},
     {380, 610}, {366, 562}, {261, 597}, {459, 598}, {258, 564}, {463, 565},
     {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {370, 380}},
     {{266, 610}, {490, 610}, {256, 720}, {490, 720}, {267, 665}, {490, 665}},
     {384, 619}, {384, 619}},
    // 3 Dubai
    {{381, 852}, {378, 624}, {276, 634}, {475, 634}, {377, 633}, {376, 658}, {376, 655},
     {{324, 673}, {294, 689}, {249, 703}}, {{424, 674}, {453, 688}, {499, 703}},
     {378, 599}, {381, 589}, {283, 630}, {475, 635}, {278, 593}, {478, 593},
     {{317, 697}, {427, 716}, {370, 550}, {317, 697}, {262, 480}, {451, 490}, {400, 400}},
     {{278, 612}, {489, 612}, {256, 712}, {490, 712}, {278, 649}, {490, 645}},
     {378, 601}, {378, 601}},
    // 4 Japanese
    {{378, 751}, {378, 529}, {259, 525}, {481, 525}, {376, 528}, {375, 626}, {375, 621},
     {{312, 572}, {278, 584}, {230, 598}}, {{429, 574}, {463, 585}, {512, 595}},
     {378, 585}, {382, 474}, {261, 531}, {488, 529}, {262, 491}, {483, 490},
     {{317, 667}, {427, 660}, {370, 530}, {317, 627}, {262, 440}, {451, 450}, {453, 347}},
     {{261.24f, 579.92f}, {490.87f, 579.92f}, {263.29f, 682.79f}, {470.88f, 682.79f}, {267.29f, 629.84f},
      {488.82f, 631.79f}},
     {374, 586}, {374, 586}},
    // 5 Western
    {{352, 812}, {343, 604}, {254, 603}, {440, 603}, {344, 605}, {378, 666}, {379, 660},
     {{298, 640}, {265, 647}, {231, 657}}, {{393, 639}, {424, 647}, {465, 656}},
     {381, 620}, {353, 571}, {257, 600}, {438, 599}, {256, 574}, {438, 575},
     {{317, 667}, {427, 680}, {370, 530}, {317, 627}, {262, 440}, {451, 450}, {343, 742}},
     {{277, 624}, {491, 624}, {290, 699}, {464, 699}, {278, 668}, {484, 668}},
     {379, 623}, {379, 625}},
    // 6 US
    {{314, 870}, {313, 679}, {223, 679}, {404, 679}, {312, 682}, {374, 731}, {374, 728},
     {{273, 719}, {245, 735}, {200, 748}}, {{357, 722}, {387, 736}, {426, 746}},
     {377, 683}, {309, 647}, {228, 679}, {401, 681}, {227, 646}, {402, 649},
     {{323, 817}, {415, 782}, {203, 640}, {280, 558}, {400, 640}, {370, 500}, {320, 700}},
     {{281.29f, 682.74f}, {471.91f, 684.68f}, {290.26f, 775.46f}, {464.88f, 779.56f}, {279.23f, 735.69f},
      {462.94f, 730.72f}},
     {373, 680}, {373, 680}},
};

// Pimple markers: an offset from the pimple, or fixed points (girls 1 and 4).
const Vec2 kPimpleMarkerOffset[6] = {{0, 0}, {20, 47}, {2, 14}, {0, 0}, {30, 53}, {60, 35}};
const Vec2 kGirl4PimpleMarkers[7] = {{316.14f, 758.65f}, {431.01f, 750.66f}, {372.11f, 620.77f}, {319.16f, 717.59f},
                                     {263.29f, 531.94f}, {451.97f, 541.02f}, {455.97f, 439.22f}};

const Vec2 kDropBase[20] = {{0, 0},     {350, 694}, {417, 682}, {409, 643}, {394, 615}, {405, 576}, {390, 541},
                            {430, 520}, {436, 497}, {435, 452}, {477, 421}, {479, 360}, {503, 386}, {513, 429},
                            {524, 462}, {537, 499}, {307, 496}, {302, 457}, {240, 435}, {248, 487}};
const Vec2 kDropOffset[6] = {{0, 0}, {-10, 90}, {-10, 70}, {0, 70}, {-15, 100}, {-10, 181}};
// Wait and fade-out of each drop's cycle (index = drop - 1); a negative wait means none.
const float kDropWait[19] = {0.2f, 0.4f, 0.1f, 0.4f, 0.5f, 0.15f, 0.3f, 0.25f, 0.1f, 0.2f,
                             0.45f, 0.35f, -1, -1, -1, -1, -1, -1, -1};
const float kDropFade[19] = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                             0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};

const Vec2 kZoneMarkers[4] = {{378, 700}, {378, 600}, {262, 656}, {500, 663}};

}  // namespace

// ---------------------------------------------------------------- creation

ve::Scene* spa_view::scene() { return makeGameScene<spa_view>("spa_view"); }

spa_view* spa_view::create() { return ve::createAuto<spa_view>(); }

bool spa_view::init() {
    if (!GameLayer::init()) return false;
    // A share tapped on a screen without a capture must not fire here.
    isSharing = false;

    if (GoogleAnalytics* analytics = GoogleAnalytics::create()) {
        addChild(analytics);
        analytics->call_google_analytics("Velmora_spa_view");
    }
    demoClass::NuboPromotion_ShowHomeScreenPopup(false);
    demoClass::NuboPromotion_HideMoreButton();
    settingPanel = SettingPanel::create();
    if (settingPanel) addChild(settingPanel, 500);
    else VE_LOG("spa_view: settings panel could not be built");
    setBackKeyEnabled(true);
    resetLookGlobals();

    maskWashArmed = true;
    tool = 0;
    washDoneP1 = washDoneP2 = washDoneP5 = 0;
    steamCount = cucumbersPlaced = mask1Done = hairsPlucked = 0;
    voiceOnce.fill(0);

    particles = ParticleSetup::create();
    if (particles) addChild(particles, 2000);
    setTouchEnabled(false);
    lastPage = Which_Page;
    touchReady = true;

    if (!buildGirl()) return false;
    buildFacePoints();
    if (!buildPanel()) return false;
    buildOnFace();
    buildDropsAndMasks();

    setTouchEnabled(false);
    eye_blink_ex();
    scheduleUpdate();
    scheduleOnce(&spa_view::random_view_start_vocal, 0.3f);
    schedule(&spa_view::openShare, 0.f);
    ScaleMyView_Init();
    scheduleScaleMyView();
    return true;
}

bool spa_view::buildGirl() {
    VE_LOG("Which_Character : %d", Which_Character);
    static const int kGirlFor[6] = {6, 5, 3, 4, 1, 2};
    spaCharacter = (Which_Character >= 0 && Which_Character < 6) ? kGirlFor[Which_Character] : 1;
    const GirlLayout& girl1 = kGirls[0];
    const GirlLayout& own = kGirls[spaCharacter - 1];
    const bool g1 = spaCharacter == 1;
    auto pick = [this, g1](const char* other, const char* indian) {
        return g1 ? std::string(indian) : fmt(other, spaCharacter);
    };
    auto make = [](const std::string& name) {
        ve::Sprite* s = ve::Sprite::create(name);
        if (!s) VE_LOG("spa_view: missing picture %s", name.c_str());
        return s;
    };

    background = make(fmt("spaViewBackgroundIPad%d.png", spaCharacter));
    if (background) {
        background->setPosition(D(384, 512));
        scaleXY(background, 1, 1.3f);
        addChild(background, 1);
        addFillSprite(background);
    }
    panelBar = make("spa_indian_panel.png");
    if (panelBar) {
        panelBar->setPosition(D(385, -70));
        scaleXY(panelBar, 1, 1.1f);
        addChild(panelBar, 100);
        addFillSprite(panelBar, 1.1f * POSY);
    }
    const char* dress = nullptr;
    Vec2 dressAt;
    if (spaCharacter == 6) dress = "us_dress.png", dressAt = {384, 199};
    else if (spaCharacter == 5) dress = "westurn_dress.png", dressAt = {384, 172};
    else if (spaCharacter == 2) dress = "egypt_dress.png", dressAt = {367, 147};
    if (dress && (dressSprite = make(dress))) {
        dressSprite->setPosition(D(dressAt));
        scale1(dressSprite);
        addChild(dressSprite, 10);
    }

    body = make(pick("Spaview_Character%d_Body.png", "spa_indian_character.png"));
    if (!body) return false;
    body->setPosition(D(384, 509));
    scale1(body);
    addChild(body, 4);

    // Girl 1 is placed here; the others move to their own places below.
    auto onBody = [&](ve::Sprite*& field, const std::string& name, Vec2 at, int z) {
        field = make(name);
        if (!field) return;
        field->setPosition(D(at));
        scale1(field);
        body->addChild(field, z);
    };
    auto onView = [&](ve::Sprite*& field, const std::string& name, Vec2 at, int z) {
        field = make(name);
        if (!field) return;
        field->setPosition(D(at));
        scale1(field);
        addChild(field, z);
    };
    onBody(hairTowel, pick("Spaview_Character%d_Spa-Towel.png", "spa_indian_hair_towel.png"), girl1.hairTowel, 1);
    onBody(eyeBack, pick("Spaview_Character%d_eye_back.png", "spa_indian_character_eye_back.png"), girl1.eyeBack, -1);
    onBody(irisLeft, "defult_eye_colour.png", girl1.irisLeft, -1);
    onBody(irisRight, "defult_eye_colour.png", girl1.irisRight, -1);
    float iris = spaCharacter == 1 ? 1.2f : spaCharacter == 2 ? 1.1f : spaCharacter == 5 ? 0.75f : 0.9f;
    for (ve::Sprite* s : {irisLeft, irisRight})
        if (s) s->setScale(iris * designScale);
    if (!g1) onBody(eyeLiner, fmt("Spaview_Character%d_EyeLiner.png", spaCharacter), girl1.eyeLiner, 50);
    onView(eyesOpenLashes, pick("Spaview_Character%d_Eyeliner_D-Folt.png", "spa_indian_new_Eyelash.png"),
           girl1.eyesOpen, 43);
    if (g1 && eyesOpenLashes) scaleXY(eyesOpenLashes, 0.98f, 0.98f);
    eyesClosed = make(pick("Spaview_Character%d_Eye-Animation.png", "spa_indian_eye_animation.png"));
    if (eyesClosed) {
        eyesClosed->setPosition(D(girl1.eyesClosed));
        scale1(eyesClosed);
        eyesClosed->setVisible(false);
        addChild(eyesClosed, 43);
    }
    onView(faceDirt, pick("Spaview_Character%d_Face_Dirty.png", "spa_indian_face_dirty_mask.png"), girl1.faceDirt, 50);
    if (faceDirt) {
        if (spaCharacter == 3 || spaCharacter == 5) scaleXY(faceDirt, 1, 1.06f);
        if (spaCharacter == 6) scaleXY(faceDirt, 1, 1.02f);
    }
    onBody(faceDots, pick("Spaview_Character%d_Face_Dot.png", "spa_indian_dot_dirty_mask.png"), girl1.faceDots, 1);
    if (faceDots && spaCharacter == 6) scaleXY(faceDots, 0.9f, 1);
    onBody(cucumberDirtLeft,
           pick("Spaview_Character%d_Cukumber_Dirty_Left.png", "spa_indian_cucumber_dirty_mask_left.png"),
           girl1.cucumberDirtLeft, 1);
    onBody(cucumberDirtRight,
           pick("Spaview_Character%d_Cukumber_Dirty_Right.png", "spa_indian_cucumber_dirty_mask_right.png"),
           girl1.cucumberDirtRight, 1);
    onBody(darkCircleLeft, pick("Spaview_Character%d_Eye-Blackge_Left.png", "spa_indian_eye_blackag_left.png"),
           girl1.darkLeft, 1);
    onBody(darkCircleRight, pick("Spaview_Character%d_Eye-Blackge_Right.png", "spa_indian_eye_blackag_right.png"),
           girl1.darkRight, 1);

    // The pluck points stay at girl 1's hair places (30 higher for girl 2), whatever the hairs do.
    for (int side = 0; side < 2; ++side) {
        for (int i = 1; i <= 3; ++i) {
            Vec2 at = side == 0 ? girl1.hairLeft[i - 1] : girl1.hairRight[i - 1];
            ve::Sprite*& hair = eyebrowHairs[std::size_t(side)][std::size_t(i)];
            onBody(hair, fmt(side == 0 ? "spa_indian_%dl.png" : "spa_indian_%dr.png", i), at, 1);
            Vec2 pluck = spaCharacter == 2 ? Vec2(at.x, at.y + 30) : at;
            (side == 0 ? leftPluckPoints : rightPluckPoints)[std::size_t(i)] = D(pluck);
        }
    }

    if (!g1) {
        auto place = [](ve::Node* n, Vec2 p) {
            if (n) n->setPosition(D(p));
        };
        place(hairTowel, own.hairTowel);
        place(eyeBack, own.eyeBack);
        place(irisLeft, own.irisLeft);
        place(irisRight, own.irisRight);
        place(eyeLiner, own.eyeLiner);
        place(eyesOpenLashes, own.eyesOpen);
        place(eyesClosed, own.eyesClosed);
        for (int i = 1; i <= 3; ++i) {
            place(eyebrowHairs[0][std::size_t(i)], own.hairLeft[i - 1]);
            place(eyebrowHairs[1][std::size_t(i)], own.hairRight[i - 1]);
        }
        place(faceDirt, own.faceDirt);
        place(faceDots, own.faceDots);
        place(cucumberDirtLeft, own.cucumberDirtLeft);
        place(cucumberDirtRight, own.cucumberDirtRight);
        place(darkCircleLeft, own.darkLeft);
        place(darkCircleRight, own.darkRight);
        if (spaCharacter == 2 && eyesClosed) scaleXY(eyesClosed, 1.05f, 1.05f);
        if (spaCharacter == 5) {
            for (ve::Sprite* s : {irisLeft, irisRight})
                if (s) s->setScale(0.75f * designScale);
            // Only the texture changes: the sprite keeps its first image's size and frame.
            if (ve::Texture* t = ve::TextureCache::getInstance()->addImage("Spaview_Character55_Eye-Animation5.png")) {
                if (eyesClosed) eyesClosed->setTexture(t);
            }
        }
    }

    for (std::size_t i = 0; i < pimples.size(); ++i) {
        if ((pimples[i] = make("spa_indian_pimple.png"))) {
            pimples[i]->setScale(designScale);
            body->addChild(pimples[i], 1);
        }
    }
    for (std::size_t i = 0; i < hintMarkers.size(); ++i) {
        ve::Sprite* m = make("Indication.png");
        hintMarkers[i] = m;
        if (!m) continue;
        m->setScale(0);
        addChild(m, 100);
        m->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::ScaleTo::create(0.5, 0.3f * designScale), ve::DelayTime::create(0.01),
            ve::ScaleTo::create(0.5, 0.5f * designScale), ve::DelayTime::create(0.01))));
        m->setVisible(false);
    }
    for (std::size_t i = 0; i < pimples.size(); ++i) {
        if (!pimples[i]) continue;
        pimples[i]->setPosition(D(girl1.pimple[i]));
        if (!g1) pimples[i]->setPosition(D(own.pimple[i]));
    }
    for (std::size_t i = 0; i < 7; ++i)
        if (hintMarkers[i] && pimples[i]) hintMarkers[i]->setPosition(pimples[i]->getPosition() + D(20, 47));
    for (std::size_t i = 7; i < 13; ++i)
        if (hintMarkers[i]) hintMarkers[i]->setPosition(D(girl1.featureMarker[i - 7]));
    return true;
}

void spa_view::buildFacePoints() {
    const GirlLayout& own = kGirls[spaCharacter - 1];
    for (std::size_t i = 0; i < 7; ++i) {
        ve::Sprite* m = hintMarkers[i];
        if (!m) continue;
        if (spaCharacter == 1) m->setPosition(D(kGirls[0].pimple[i]));
        else if (spaCharacter == 4) m->setPosition(D(kGirl4PimpleMarkers[i]));
        else m->setPosition(D(own.pimple[i] + kPimpleMarkerOffset[spaCharacter - 1]));
    }
    for (std::size_t i = 7; i < 13; ++i)
        if (hintMarkers[i]) hintMarkers[i]->setPosition(D(own.featureMarker[i - 7]));
}

bool spa_view::buildPanel() {
    for (ve::Layer*& p : page) {
        p = ve::Layer::create();
        if (!p) return false;
    }
    struct ToolDef {
        ve::Sprite** field;
        int page;
        const char* image;
        Vec2 home;
        int z;
        bool towel;
    };
    const ToolDef tools[] = {
        {&dirtyMaskJar, 1, "dirty_mack_cream_jar.png", {174, 206}, 21, false},
        {&dirtyMaskBrush, 1, "dirty_mack_cream_brush.png", {207, 207}, 21, false},
        {&towelP1, 1, "panel_towel.png", {428, 167}, 0, true},
        {&showerP1, 1, "panel_shower.png", {690, -140}, 0, false},
        {&faceMaskBox, 2, "do_mask_cream_box.png", {152, 185}, 0, false},
        {&faceMaskBrush, 2, "do_mask_cream_brush.png", {138, 204}, 0, false},
        {&towelP2, 2, "panel_towel.png", {428, 167}, 0, true},
        {&showerP2, 2, "panel_shower.png", {690, -140}, 0, false},
        {&pimpleRemover, 3, "pimple_remover_on_panel.png", {123, 147}, 0, false},
        {&darkCircleRemover, 3, "eye_blackage_remover_on_panel.png", {385, 157}, 0, false},
        {&tweezer, 3, "eyebrow_twezzer_on_panel.png", {630, 157}, 0, false},
        {&steamer, 4, "steam_on_panel.png", {180, 226}, 0, false},
        {&towelP4, 4, "panel_towel.png", {530, 180}, 0, true},
        {&cucumberPlate, 5, "cucumber_pleat.png", {140, 167}, 0, false},
        {&cucumberLeft, 5, "cucumber_on_pleat_left.png", {100, 180}, 0, false},
        {&cucumberRight, 5, "cucumber_on_pleat_right.png", {180, 180}, 0, false},
        {&towelP5, 5, "panel_towel.png", {428, 167}, 0, true},
        {&showerP5, 5, "panel_shower.png", {690, -140}, 0, false},
    };
    for (const ToolDef& t : tools) {
        ve::Sprite* s = ve::Sprite::create(t.image);
        if (!s) {
            // Every pick-up, drag and put-down reads the tools: the screen cannot work without one.
            VE_LOG("spa_view: missing tool picture %s", t.image);
            return false;
        }
        s->setPosition(D(t.home));
        scale1(s);
        page[std::size_t(t.page - 1)]->addChild(s, t.z);
        if (t.towel) s->setOpacity(150);
        *t.field = s;
    }
    std::vector<ve::Layer*> list(page.begin(), page.end());
    pages = PagedScrollLayer::create(list, 1, ve::Rect(0 * POSX, 50 * POSY, 1024 * POSX, 250 * POSY));
    if (!pages) return false;
    addChild(pages, 100);
    pages->setPositionY(-90 * POSY);
    return true;
}

void spa_view::buildOnFace() {
    struct OnFaceDef {
        ve::Sprite** field;
        const char* image;
        Vec2 at;
        int z;
    };
    const OnFaceDef defs[] = {
        {&pimpleRemoverOnFace, "pimple_remover_on_face.png", {160, 180}, 160},
        {&steamOnFace, "steam_on_face.png", {180, 226}, 100},
    };
    for (const OnFaceDef& d : defs) {
        if ((*d.field = ve::Sprite::create(d.image))) {
            (*d.field)->setPosition(D(d.at));
            (*d.field)->setScale(0);
            addChild(*d.field, d.z);
        } else {
            VE_LOG("spa_view: missing picture %s", d.image);
        }
    }
    if ((steamParticle = ve::ParticleSystem::create("steamPartical3.plist"))) {
        // Window units, not design units.
        steamParticle->setPosition(-70, -200);
        addChild(steamParticle, 99);
    }
    const OnFaceDef later[] = {
        {&cucumberOnFaceLeft, "cucumber_on_face_left.png", {100, 180}, 100},
        {&cucumberOnFaceRight, "cucumber_on_face_right.png", {180, 180}, 100},
        {&faceTowel, "face_towel.png", {431, 140}, 100},
        {&faceShower, "face_shower.png", {690, -140}, 202},
    };
    for (const OnFaceDef& d : later) {
        if ((*d.field = ve::Sprite::create(d.image))) {
            (*d.field)->setPosition(D(d.at));
            (*d.field)->setScale(0);
            addChild(*d.field, d.z);
        } else {
            VE_LOG("spa_view: missing picture %s", d.image);
        }
    }
    if (faceTowel) faceTowel->setAnchorPoint(Vec2(0.5f, 0.1f));
}

void spa_view::buildDropsAndMasks() {
    for (int k = 1; k <= 19; ++k) {
        Vec2 p = kDropBase[k];
        if (spaCharacter == 6) p += k <= 2 ? Vec2(-10, 170) : Vec2(-10, 181);
        else p += kDropOffset[spaCharacter - 1];
        if (spaCharacter == 6 && k == 16) p.y -= 20;
        dropStart[std::size_t(k)] = D(p);
    }
    for (int k = 1; k <= 19; ++k) {
        ve::Sprite* d = ve::Sprite::create("spa_drop.png");
        drops[std::size_t(k - 1)] = d;
        if (!d) continue;
        d->setScale(0);
        d->setPosition(dropStart[std::size_t(k)]);
        addChild(d, 80);
    }
    // Hidden drops still run, get wiped and count; they are only never drawn.
    if (spaCharacter == 6) {
        if (drops[17]) drops[17]->setVisible(false);
        if (drops[6]) drops[6]->setVisible(false);
    }
    if (spaCharacter == 4 && drops[6]) drops[6]->setVisible(false);

    if ((brushTip = ve::Sprite::create("fire.png"))) {
        brushTip->setScale(designScale);
        brushTip->setPosition(kParkX, kParkY);
        brushTip->setVisible(false);
        addChild(brushTip, -1);
    }
    for (std::size_t i = 0; i < zoneMarkers.size(); ++i) {
        if (!(zoneMarkers[i] = ve::Sprite::create("CloseSelected.png"))) continue;
        scale1(zoneMarkers[i]);
        zoneMarkers[i]->setVisible(false);
        addChild(zoneMarkers[i], 80);
        zoneMarkers[i]->setPosition(D(kZoneMarkers[i]));
    }
    if ((darkCircleRemoverOnFace = ve::Sprite::create("eye_blackage_remover_on_face.png"))) {
        darkCircleRemoverOnFace->setPosition(D(385, 157));
        darkCircleRemoverOnFace->setScale(0);
        addChild(darkCircleRemoverOnFace, 160);
    }
    if ((tweezerOnFace = ve::Sprite::create("eyebrow_twezzer_on_face_1.png"))) {
        tweezerOnFace->setPosition(D(630, 157));
        tweezerOnFace->setScale(0);
        addChild(tweezerOnFace, 160);
    }

    const GirlLayout& own = kGirls[spaCharacter - 1];
    const std::string mask1 =
        spaCharacter == 1 ? "dirty_mack_cream_mask.png" : fmt("Spaview_Character%d_Face_Mask1.png", spaCharacter);
    const std::string mask2 =
        spaCharacter == 1 ? "do_mask_cream_mask.png" : fmt("Spaview_Character%d_Face_Mask2.png", spaCharacter);
    float ys = spaCharacter == 5 ? 1.1f : 1.f;
    for (int m = 0; m < 4; ++m) {
        bool first = m < 2;
        ve::Sprite* s = ve::Sprite::create(first ? mask1 : mask2);
        (first ? mask1Layers : mask2Layers)[std::size_t(m % 2)] = s;
        if (!s) continue;
        s->setPosition(D(first ? own.dirtyMask : own.faceMask));
        scaleXY(s, 1, ys);
        s->setOpacity(0);
        addChild(s, -1);
    }

    if ((eraser = ve::Sprite::create("fire.png"))) {
        eraser->setPosition(100000, 100000);
        eraser->setBlendFunc(ve::GLBlend::ZERO, ve::GLBlend::ONE_MINUS_DST_ALPHA);
        eraser->setScale(3 * designScale);
        addChild(eraser, -1000000);
    }
    if ((paintTexture = ve::RenderTexture::create(truncInt(768 * POSX), truncInt(1024 * POSY)))) {
        paintTexture->setPosition(D(384, 512));
        paintTexture->setTag(1);
        paintTexture->getSprite()->setBlendFunc(ve::GLBlend::SRC_ALPHA, ve::GLBlend::ONE_MINUS_SRC_ALPHA);
        addChild(paintTexture, 40);
    }
    if ((showerWater = ve::ParticleSystem::create("shower_view1_particle.plist"))) {
        showerWater->setPosition(D(300, -1000));
        addChild(showerWater, 200);
    }
}

// ---------------------------------------------------------------- frame

void spa_view::openShare(float) {
    if (!isSharing) return;
    isSharing = false;
    ve::TextureCache::getInstance()->removeAllTextures();
    ve::RefPtr<ve::RenderTexture> picture =
        ve::RenderTexture::create(truncInt(768 * POSX), truncInt(1024 * POSY));
    if (!picture) {
        VE_LOG("spa_view: no render texture for the share picture");
        return;
    }
    picture->setPosition(D(384, 512));
    if (settingPanel) settingPanel->setVisible(false);
    unschedule(&GameLayer::ScaleMyView);
    setScaleY(1);
    picture->begin();
    picture->visitNode(this);
    picture->end();
    if (settingPanel) settingPanel->setVisible(true);
    ScaleMyView_Init();
    scheduleScaleMyView();
    if (!picture->saveToFile(kSharedPicture)) {
        VE_LOG("spa_view: could not save %s, nothing shared", kSharedPicture);
        return;
    }
    demoClass::Open_Share_Sheet();
}

void spa_view::onBackKey() {
    audio()->stopAllEffects();
    replaceWithScene(LevelScreen::scene(), "LevelScreen");
}

void spa_view::update(float) {
    if (Which_Page != lastPage) {
        lastPage = Which_Page;
        washDoneP1 = washDoneP2 = washDoneP5 = 0;
        for (ve::Sprite* d : drops) scale0(d);
        for (ve::Sprite* t : {towelP1, towelP2, towelP4, towelP5})
            if (t) t->setOpacity(150);
        openEyes(true);
    }
    if (Which_Page != 1) {
        // A coat left unwashed no longer counts: it must be painted again.
        if (!faceDirtRemoved) mask1Painted = mask1Done = 0;
        maskApplying[0] = false;
        if (mask1Started) {
            park(paintTexture);
            mask1Started = 0;
            eye_blink_ex();
            maskWashArmed = true;
        }
        for (ve::Sprite* m : mask1Layers)
            if (m) m->setOpacity(0);
        if (dirtyMaskBrush) dirtyMaskBrush->setTag(0);
        if (brushTip) brushTip->setTag(0);
    }
    if (Which_Page != 2) {
        maskApplying[1] = false;
        if (mask2Started) {
            park(paintTexture);
            mask2Started = 0;
            eye_blink_ex();
        }
        for (ve::Sprite* m : mask2Layers)
            if (m) m->setOpacity(0);
        if (faceMaskBrush) faceMaskBrush->setTag(0);
        if (faceMaskBox) faceMaskBox->setTag(0);
    }
    if (Which_Page == 3 && paintTexture && paintTexture->getLocalZOrder() != -1) paintTexture->setLocalZOrder(-1);
    if (Which_Page != 4 && towelP4) towelP4->setOpacity(150);
    if (Which_Page != 5) {
        scale1(cucumberLeft);
        scale1(cucumberRight);
        scale0(cucumberOnFaceLeft);
        scale0(cucumberOnFaceRight);
        if (cucumberOnFaceLeft) cucumberOnFaceLeft->setPosition(D(572, 180));
        if (cucumberOnFaceRight) cucumberOnFaceRight->setPosition(D(656, 180));
        cucumbersPlaced = 0;
        if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
        if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
        if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
        if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
    }
}

void spa_view::completionCheck() {
    pagesDoneCount = 0;
    for (std::size_t i = 0; i < pageDone.size(); ++i) {
        if (!pageDone[i]) continue;
        ++pagesDoneCount;
        VE_LOG("tool Completed : %d", int(i) + 1);
    }
    if (pagesDoneCount == 4 && !levelCompleteScheduled) {
        levelCompleteScheduled = true;
        scheduleOnce(&spa_view::levelComplete, 3.0f);
    }
}

void spa_view::levelComplete(float) {
    if (particles) particles->ResetParticle(true, Vec2(0, 0), 0.0f);
    if (settingPanel) settingPanel->OpenSettingPanel();
}

void spa_view::touch_enable(float) { setTouchEnabled(true); }

void spa_view::setTouch(float) { touchReady = true; }

void spa_view::changeZOrder(float) {
    if (cucumberOnFaceLeft) cucumberOnFaceLeft->setLocalZOrder(1000);
    if (cucumberOnFaceRight) cucumberOnFaceRight->setLocalZOrder(1000);
}

void spa_view::romeving(float) {
    if (darkCircleLeft && darkCircleLeft->getTag() == 1) darkCircleLeft->setTag(0);
}

void spa_view::eye_blink_ex(float) {
    auto loop = [](ve::Node* n, bool showFirst) {
        if (!n) return;
        n->stopAllActions();
        ve::FiniteTimeAction* change = showFirst ? static_cast<ve::FiniteTimeAction*>(ve::Show::create())
                                                 : static_cast<ve::FiniteTimeAction*>(ve::Hide::create());
        ve::FiniteTimeAction* back = showFirst ? static_cast<ve::FiniteTimeAction*>(ve::Hide::create())
                                               : static_cast<ve::FiniteTimeAction*>(ve::Show::create());
        n->runAction(ve::RepeatForever::create(
            ve::Sequence::create(ve::DelayTime::create(3.0), change, ve::DelayTime::create(0.5), back)));
    };
    if (linerBlinks()) loop(eyeLiner, false);
    loop(eyesClosed, true);
    loop(eyesOpenLashes, false);
}

// ---------------------------------------------------------------- helpers

bool spa_view::linerBlinks() const {
    return eyeLiner && (spaCharacter == 2 || spaCharacter == 4 || spaCharacter == 5 || spaCharacter == 6);
}

void spa_view::park(ve::Node* n) const {
    if (n) n->setPosition(kParkX, kParkY);
}

void spa_view::stopEyes() {
    if (body) {
        body->setPosition(D(384, 509));
        body->stopAllActions();
    }
    if (eyesClosed) eyesClosed->stopAllActions();
    if (eyesOpenLashes) eyesOpenLashes->stopAllActions();
    if (linerBlinks()) {
        eyeLiner->stopAllActions();
        eyeLiner->setVisible(true);
    }
    if (eyesClosed) eyesClosed->setVisible(false);
    if (eyesOpenLashes) eyesOpenLashes->setVisible(true);
}

void spa_view::openEyes(bool resumeActions) {
    for (ve::Node* n : {static_cast<ve::Node*>(eyesClosed), static_cast<ve::Node*>(eyesOpenLashes)}) {
        if (!n) continue;
        n->setVisible(n == eyesOpenLashes);
        if (resumeActions) n->resume();
    }
    if (linerBlinks()) {
        if (resumeActions) eyeLiner->resume();
        eyeLiner->setVisible(true);
    }
}

void spa_view::closeEyes(bool pauseActions) {
    auto halt = [pauseActions](ve::Node* n) {
        if (!n) return;
        if (pauseActions) n->pause();
        else n->stopAllActions();
    };
    if (eyesClosed) eyesClosed->setVisible(true);
    if (eyesOpenLashes) eyesOpenLashes->setVisible(false);
    halt(eyesClosed);
    halt(eyesOpenLashes);
    if (linerBlinks()) {
        halt(eyeLiner);
        eyeLiner->setVisible(false);
    }
}

void spa_view::showPanelIfOnFace(ve::Node* onFace) {
    if (onFace && settingPanel && onFace->getScaleX() > 0.5f * POSX) settingPanel->ShowSettingPanel();
}

void spa_view::sparkleAt(Vec2 p, int z) {
    if (ve::ParticleSystem* burst = ve::ParticleSystem::create(kEventBurst)) {
        scale1(burst);
        burst->setPosition(p);
        addChild(burst, z);
    }
}

void spa_view::playVoiceOnce(Voice v, const char* file) {
    if (voiceOnce[v]) return;
    voiceOnce[v] = 1;
    voiceId = audio()->playEffect(file);
}

bool spa_view::allDropsWiped() const {
    for (ve::Sprite* d : drops)
        if (d && d->getScaleX() > 0) return false;
    return true;
}

void spa_view::hideDrops() {
    for (ve::Sprite* d : drops) {
        if (!d) continue;
        d->setScale(0);
        d->stopAllActions();
    }
}

// ---------------------------------------------------------------- touch frame

ve::Vec2 spa_view::touchPointOf(ve::Touch* t, bool raised) const {
    Vec2 gl = ve::Director::getInstance()->convertToGL(t->getLocationInView());
    if (raised) gl.y += 100;
    return convertToNodeSpace(gl);
}

ve::Touch* spa_view::followed(const ve::TouchSet& touches) const {
    for (ve::Touch* t : touches)
        if (t->getId() == followedTouch) return t;
    return nullptr;
}

void spa_view::onTouchesBegan(const ve::TouchSet& touches, ve::Event*) {
    // One finger at a time: a second one would take over the held tool and lose its put-down.
    if (followedTouch != -1 || touches.empty()) return;
    ve::Touch* t = touches.front();
    followedTouch = t->getId();
    touch = touchBegan = touchPointOf(t, true);
    pickUp();
}

void spa_view::onTouchesMoved(const ve::TouchSet& touches, ve::Event*) {
    ve::Touch* t = followed(touches);
    if (!t) return;
    touch = touchPointOf(t, false);
    if (touch.y - touchBegan.y < 80 * POSY && std::fabs(touch.x - touchBegan.x) < 100 * POSX) dragStarted = true;
    switch (tool) {
    case kDirtyMaskBrush: creamMove(0); break;
    case kFaceMaskBrush: creamMove(1); break;
    case kTowelP1:
    case kTowelP2:
    case kTowelP4:
    case kTowelP5: towelMove(tool); break;
    case kShowerP1:
    case kShowerP2:
    case kShowerP5: showerMove(tool); break;
    case kPimpleRemover: pimpleMove(); break;
    case kDarkCircleRemover: darkCircleMove(); break;
    case kTweezer: tweezerMove(); break;
    case kSteamer: steamMove(); break;
    case kCucumberLeft:
    case kCucumberRight: cucumberMove(tool); break;
    default: break;
    }
}

void spa_view::onTouchesEnded(const ve::TouchSet& touches, ve::Event*) {
    if (!followed(touches)) return;
    followedTouch = -1;
    putDown();
    completionCheck();
}

// A cancelled drag is put down like a lifted one, or its tool would stay stuck in the hand.
void spa_view::onTouchesCancelled(const ve::TouchSet& touches, ve::Event* event) { onTouchesEnded(touches, event); }

void spa_view::pickUp() {
    auto hit = [this](ve::Sprite* s, int pg) {
        return s && Which_Page == pg && s->getBoundingBox().containsPoint(touch);
    };
    auto usable = [&hit](ve::Sprite* s, int pg) { return hit(s, pg) && s->getOpacity() > 150; };
    if (hit(dirtyMaskJar, 1)) {
        prepareDirtyMaskBrush();
    } else if (usable(towelP1, 1)) {
        tool = kTowelP1;
        brush_1 = brush_2 = 0;
    } else if (hit(showerP1, 1)) {
        tool = kShowerP1;
    } else if (hit(faceMaskBrush, 2)) {
        prepareFaceMaskBrush();
    } else if (usable(towelP2, 2)) {
        tool = kTowelP2;
        brush_1 = brush_2 = 0;
        if (pages) pages->SetTouchOff(true);
    } else if (hit(showerP2, 2)) {
        tool = kShowerP2;
        washSparkleShownP2 = false;
    } else if (hit(pimpleRemover, 3)) {
        tool = kPimpleRemover;
    } else if (hit(darkCircleRemover, 3)) {
        tool = kDarkCircleRemover;
    } else if (hit(tweezer, 3)) {
        tool = kTweezer;
    } else if (hit(steamer, 4)) {
        tool = kSteamer;
    } else if (usable(towelP4, 4)) {
        tool = kTowelP4;
    } else if (hit(cucumberLeft, 5)) {
        tool = kCucumberLeft;
    } else if (hit(cucumberRight, 5)) {
        tool = kCucumberRight;
    } else if (usable(towelP5, 5)) {
        tool = kTowelP5;
    } else if (hit(showerP5, 5)) {
        tool = kShowerP5;
    }
}

void spa_view::prepareDirtyMaskBrush() {
    if (brush_1 == 255) {
        for (ve::Sprite* m : mask1Layers)
            if (m) m->setOpacity(0);
        brush_1 = 0;
    }
    if (!maskPromptScheduled) {
        maskPromptScheduled = true;
        scheduleOnce(&spa_view::random_tool1_vocal, 0.1f);
    }
    if (paintTexture) paintTexture->setPosition(D(384, 512));
    if (mask1Layers[0]) mask1Layers[0]->setPosition(D(kGirls[spaCharacter - 1].dirtyMask));
    stopEyes();
    tool = kDirtyMaskBrush;
    if (mask1Layers[1]) mask1Layers[1]->setOpacity(0);
    if (dirtyMaskBrush && dirtyMaskBrush->getTag() != 1) {
        dirtyMaskBrush->setTag(1);
        prevBrushPoint = touch + D(-60, 150);
        if (ve::Sprite* m = mask1Layers[0]) {
            m->setLocalZOrder(15);
            m->setOpacity(0);
            m->setTexture(ve::TextureCache::getInstance()->addImage(fmt("Spaview_Character%d_Face_Mask1.png", spaCharacter)));
        }
    }
}

void spa_view::prepareFaceMaskBrush() {
    if (paintTexture) paintTexture->setPosition(D(384, 512));
    if (brush_2 == 255) {
        faceDirtRemoved = true;
        washSparkleShownP2 = false;
        for (ve::Sprite* m : mask2Layers)
            if (m) m->setOpacity(0);
        mask2Painted = 1;
        brush_2 = 0;
    }
    if (mask2Layers[0]) mask2Layers[0]->setPosition(D(kGirls[spaCharacter - 1].faceMask));
    stopEyes();
    tool = kFaceMaskBrush;
    if (faceMaskBox && faceMaskBox->getTag() != 1) {
        prevBrushPoint = touch + D(-60, 150);
        if (faceMaskBrush) faceMaskBrush->setTag(1);
        for (ve::Sprite* m : mask2Layers)
            if (m) m->setLocalZOrder(15);
        if (ve::Sprite* m = mask2Layers[0]) {
            m->setOpacity(0);
            m->setTexture(ve::TextureCache::getInstance()->addImage(fmt("Spaview_Character%d_Face_Mask2.png", spaCharacter)));
        }
    }
}

void spa_view::putDown() {
    park(eraser);
    prevBrushPoint = Vec2(0, 0);
    pickSoundPlayed = 0;
    if (steamParticle) steamParticle->stopSystem();
    if (showerWater) showerWater->stopSystem();
    dragStarted = false;

    auto showPanel = [this] {
        if (settingPanel) settingPanel->ShowSettingPanel();
    };
    auto towelBack = [this](ve::Sprite* panelTowel, Vec2 rest) {
        scale0(faceTowel);
        if (faceTowel) faceTowel->setPosition(D(rest));
        scale1(panelTowel);
    };
    auto showerBack = [this](ve::Sprite* panelShower) {
        if (faceShower) {
            faceShower->setPosition(D(690, -140));
            faceShower->setScale(0);
        }
        scale1(panelShower);
    };
    auto reopenAfterShower = [this] {
        if (eyesClosed) eyesClosed->setVisible(false);
        if (eyesOpenLashes) eyesOpenLashes->setVisible(true);
        if (linerBlinks()) eyeLiner->setVisible(true);
        eye_blink_ex();
    };
    auto dropsRun = [this] { return drops[0] && drops[0]->getScaleX() > 0.5f * POSX; };
    auto hideMarkers = [this](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i <= to; ++i)
            if (hintMarkers[i]) hintMarkers[i]->setVisible(false);
    };
    auto sliceBack = [this, &hideMarkers](ve::Sprite* onFace, ve::Sprite* plate, Vec2 rest) {
        showPanelIfOnFace(onFace);
        scale1(plate);
        if (onFace) {
            onFace->setScale(0);
            onFace->setPosition(D(rest));
            onFace->setLocalZOrder(100);
        }
        hideMarkers(11, 12);
        if (!cucumberOnEye) openEyes(true);
    };

    switch (tool) {
    case kDirtyMaskBrush:
        park(eraser);
        if (!mask1Started) {
            park(paintTexture);
            park(mask1Layers[0]);
            for (ve::Sprite* m : mask1Layers)
                if (m) m->setOpacity(0);
            eye_blink_ex();
        }
        if (!panelShownOnDrop) {
            showPanel();
            panelShownOnDrop = 1;
        }
        if (dirtyMaskBrush) dirtyMaskBrush->setPosition(D(207, 207));
        break;
    case kTowelP1:
        soundLatch[kLatchTowelP1] = false;
        audio()->stopEffect(towelSoundId);
        showPanelIfOnFace(faceTowel);
        towelBack(towelP1, {431, 140});
        break;
    case kShowerP1:
        reopenAfterShower();
        audio()->stopEffect(showerSoundId);
        soundLatch[kLatchShowerP1] = false;
        showPanelIfOnFace(faceShower);
        if (showerOnFaceP1 && !wipeVoiceScheduledP1 && dropsRun()) {
            wipeVoiceScheduledP1 = true;
            scheduleOnce(&spa_view::wipe_towel, 1.0f);
        }
        showerBack(showerP1);
        break;
    case kFaceMaskBrush:
        if (!panelShownOnDrop) {
            panelShownOnDrop = 1;
            showPanel();
        }
        audio()->stopEffect(maskSoundId);
        if (!mask2Started) {
            park(paintTexture);
            park(mask2Layers[0]);
            eye_blink_ex();
        }
        if (faceMaskBrush) faceMaskBrush->setPosition(D(138, 204));
        break;
    case kTowelP2:
        showPanelIfOnFace(faceTowel);
        audio()->stopEffect(towelSoundId);
        towelBack(towelP2, {431, 140});
        break;
    case kShowerP2:
        audio()->stopEffect(showerSoundIdP2);
        soundLatch[kLatchShowerP2] = false;
        reopenAfterShower();
        showPanelIfOnFace(faceShower);
        if (showerOnFaceP2 && !wipeVoiceScheduledP2 && dropsRun()) {
            wipeVoiceScheduledP2 = true;
            scheduleOnce(&spa_view::wipe_towel, 1.0f);
        }
        showerBack(showerP2);
        break;
    case kPimpleRemover:
        showPanelIfOnFace(pimpleRemoverOnFace);
        if (pimpleRemoverOnFace) {
            pimpleRemoverOnFace->setPosition(D(160, 180));
            pimpleRemoverOnFace->setScale(0);
        }
        scale1(pimpleRemover);
        hideMarkers(0, 6);
        break;
    case kDarkCircleRemover:
        showPanelIfOnFace(darkCircleRemoverOnFace);
        if (darkCircleRemoverOnFace) {
            darkCircleRemoverOnFace->setPosition(D(385, 157));
            darkCircleRemoverOnFace->setScale(0);
        }
        hideMarkers(7, 8);
        scale1(darkCircleRemover);
        break;
    case kTweezer:
        showPanelIfOnFace(tweezerOnFace);
        if (tweezerOnFace) {
            tweezerOnFace->stopAllActions();
            tweezerOnFace->setPosition(D(630, 157));
            tweezerOnFace->setScale(0);
        }
        hideMarkers(9, 10);
        scale1(tweezer);
        break;
    case kSteamer:
        showPanelIfOnFace(steamOnFace);
        steamCount = 0;
        if (steamOnFace) {
            steamOnFace->setPosition(D(180, 226));
            steamOnFace->setScale(0);
        }
        scale1(steamer);
        if (steamParticle) steamParticle->setPosition(D(100, -1000));
        break;
    case kTowelP4:
        soundLatch[kLatchTowelP4] = false;
        showPanelIfOnFace(faceTowel);
        unschedule(&spa_view::towel3_sfx);
        audio()->stopEffect(towelSoundId);
        towelBack(towelP4, {431, 140});
        break;
    case kCucumberLeft:
        sliceBack(cucumberOnFaceLeft, cucumberLeft, {572, 180});
        break;
    case kCucumberRight:
        sliceBack(cucumberOnFaceRight, cucumberRight, {656, 180});
        break;
    case kTowelP5:
        showPanelIfOnFace(faceTowel);
        unschedule(&spa_view::towel4_sfx);
        soundLatch[kLatchTowelP5] = false;
        audio()->stopEffect(voiceId);
        towelBack(towelP5, {428, 167});
        break;
    case kShowerP5:
        // Reopen whenever no slice lies on the eyes: the towel and a page change take them off too.
        if (cucumbersPlaced == 0) openEyes(true);
        showPanelIfOnFace(faceShower);
        audio()->stopEffect(showerSoundId);
        soundLatch[kLatchShowerP5] = false;
        showerBack(showerP5);
        audio()->stopEffect(voiceId);
        break;
    default:
        return;
    }
    tool = kNoTool;
}

// ---------------------------------------------------------------- mask creams

void spa_view::creamMove(int which) {
    if (!dragStarted) return;
    const bool face = which == 1;
    ve::Sprite* brush = face ? faceMaskBrush : dirtyMaskBrush;
    std::array<ve::Sprite*, 2>& layers = face ? mask2Layers : mask1Layers;
    int& counter = face ? brush_2 : brush_1;
    if (!brush || !layers[0] || !layers[1]) return;

    if (!pickSoundPlayed) {
        pickSoundPlayed = 1;
        if (settingPanel) settingPanel->HideSettingPanel();
        audio()->playEffect(kTapSound);
        brush->runAction(ve::Sequence::create(ve::ScaleTo::create(0.2, 1.1f * POSX, 1.1f * POSY),
                                              ve::ScaleTo::create(0.2, POSX, POSY)));
    }
    // The brush's box from before this move against the reach box under the mask.
    Vec2 m1 = layers[1]->getPosition();
    ve::Rect reach = face ? ve::Rect(m1.x - 155 * POSX, m1.y - 200 * POSY, 255 * POSX, 250 * POSY)
                          : ve::Rect(m1.x - 95 * POSX, m1.y - 215 * POSY, 255 * POSX, 300 * POSY);
    if (brush->getBoundingBox().intersectsRect(reach)) {
        (face ? washDoneP2 : washDoneP1) = 0;
        hideDrops();
        if (ve::Sprite* towel = face ? towelP2 : towelP1) towel->setOpacity(150);
    }
    if (panelShownOnDrop == 1) panelShownOnDrop = 0;
    if (pages) pages->SetTouchOff(true);
    brush->setPosition(touch + D(0, 180));
    if (face) brush->setLocalZOrder(21);
    const Vec2 tipOffset = face ? D(40, 180) : D(-50, 140);
    if (brushTip) brushTip->setPosition(touch + tipOffset);

    if (paintTexture) {
        paintTexture->begin();
        brushPoint = touch + tipOffset;
        float d = prevBrushPoint.distance(brushPoint);
        if (d > 1) {
            if (face && faceMaskBox) faceMaskBox->setTag(1);
            int n = truncInt(d);
            if (eraser) {
                for (int i = 0; i < n; ++i) {
                    eraser->setPosition(prevBrushPoint + (brushPoint - prevBrushPoint) * (float(i) / d));
                    eraser->setRotation(float(ve::Random::lrand48() % 360));
                    paintTexture->visitNode(eraser);
                }
                eraser->setPosition(brushPoint);
            }
            prevBrushPoint = brushPoint;
        }
        paintTexture->end();
    }

    if (!brushTip || !brushTip->getBoundingBox().intersectsRect(layers[0]->getBoundingBox())) return;
    maskApplying[std::size_t(which)] = true;
    Latch latch = face ? kLatchMask2 : kLatchMask;
    if (!soundLatch[latch]) {
        soundLatch[latch] = true;
        (face ? mask2SoundId : maskSoundId) = audio()->playEffect("mask.mp3");
        if (face) scheduleOnce(&spa_view::mask2_sfx, 1.0f);
        else scheduleOnce(&spa_view::mask_sfx, 1.07f);
    }
    if (counter > 244) completeMask(which);
    else ++counter;
    uint8_t o = uint8_t(std::clamp(counter, 0, 255));
    layers[1]->setOpacity(o);
    layers[0]->setOpacity(o);
    if (face) {
        layers[1]->setLocalZOrder(55);
        mask2Started = 1;
    } else {
        mask1Started = 1;
    }
}

void spa_view::completeMask(int which) {
    const bool face = which == 1;
    (face ? brush_2 : brush_1) = 255;
    if (settingPanel) settingPanel->ShowSettingPanel();
    if ((face ? showerPleaseSaid_p2 : showerPleaseSaid_p1) == 0) scheduleOnce(&spa_view::shower_please_vocal, 1.0f);
    if (face) {
        mask2Done = 1;
        if (faceMaskBrush) faceMaskBrush->setPosition(D(138, 204));
    } else {
        mask1Done = 1;
        if (dirtyMaskBrush) dirtyMaskBrush->setPosition(D(207, 207));
    }
    tool = kNoTool;
    if (!(face ? faceDotsRemoved : faceDirtRemoved)) {
        audio()->playEffect(kParticleSound);
        sparkleAt(D(400, 500), 9990);
        if (face) mask2Painted = 1;
    }
    std::array<ve::Sprite*, 2>& layers = face ? mask2Layers : mask1Layers;
    layers[1]->setOpacity(255);
    layers[1]->setLocalZOrder(face ? 55 : 50);
    if (face) layers[0]->setOpacity(255);
    else mask1Painted = 1;
}

void spa_view::removeCan(float) {
    if (dirtyMaskBrush) dirtyMaskBrush->setTag(0);
    maskWashArmed = true;
}

// ---------------------------------------------------------------- showers

void spa_view::showerMove(int id) {
    if (!dragStarted || !faceShower) return;
    const bool p5 = id == kShowerP5;
    const Latch latch = id == kShowerP1 ? kLatchShowerP1 : id == kShowerP2 ? kLatchShowerP2 : kLatchShowerP5;
    unsigned& soundId = id == kShowerP2 ? showerSoundIdP2 : showerSoundId;
    ve::Sprite* panelShower = id == kShowerP1 ? showerP1 : id == kShowerP2 ? showerP2 : showerP5;

    closeEyes(p5);
    auto startLoop = [&] {
        if (soundLatch[latch]) return;
        soundLatch[latch] = true;
        soundId = audio()->playEffect("shower.mp3", true);
    };
    if (!p5) startLoop();
    if (!pickSoundPlayed && (p5 || faceShower->getScaleX() <= 0)) {
        if (showerWater) showerWater->resetSystem();
        pickSoundPlayed = 1;
        audio()->playEffect(kTapSound);
        if (p5 && settingPanel) settingPanel->HideSettingPanel();
    }
    if (!p5 && settingPanel) settingPanel->HideSettingPanel();
    if (pages) pages->SetTouchOff(true);
    if (!p5 && !refreshVoiceScheduled) {
        refreshVoiceScheduled = true;
        scheduleOnce(&spa_view::shower_ref, 3.0f);
    }
    if (touch.y <= (670 + I5_Height) * POSY) {
        if (showerWater) showerWater->setPosition(touch + D(5, 280));
        faceShower->setPosition(touch + D(50, -400));
    }
    if (p5) {
        if (voiceOnce[kShowerPleaseSaidP5] == 0) {
            voiceOnce[kShowerPleaseSaidP5] = 1;
            voiceId = audio()->playEffect("shower please.mp3");
        }
        startLoop();
    }
    scale1(faceShower);
    scale0(panelShower);
    if (id == kShowerP1) washPage1();
    else if (id == kShowerP2) washPage2();
    else washPage5();
}

void spa_view::washPage1() {
    if (!zoneMarkers[0] || !faceShower->getBoundingBox().intersectsRect(zoneMarkers[0]->getBoundingBox())) return;
    showerOnFaceP1 = true;
    if (maskWashArmed) {
        maskWashArmed = false;
        removeMask();
    }
    if (washDoneP1 != 0) return;
    uint8_t left = mask1Layers[0] ? mask1Layers[0]->getOpacity() : 0;
    if (mask1Painted == 1 && left <= 4) {
        washDoneP1 = -1;
        scheduleOnce(&spa_view::drop_animation, 0.3f);
        brush_1 = brush_2 = 0;
        if (maskApplying[0] && !washSparkleShownP1) {
            washSparkleShownP1 = true;
            maskApplying[0] = false;
            sparkleAt(D(400, 500), 9990);
            audio()->playEffect(kParticleSound);
        }
        return;
    }
    if (left <= 4) {
        washDoneP1 = -1;
        scheduleOnce(&spa_view::drop_animation, 0.4f);
    }
}

void spa_view::washPage2() {
    if (!zoneMarkers[0] || !faceShower->getBoundingBox().intersectsRect(zoneMarkers[0]->getBoundingBox())) return;
    showerOnFaceP2 = true;
    if (maskWashArmed) {
        maskWashArmed = false;
        removeMask();
    }
    if (washDoneP2 != 0) return;
    uint8_t l0 = mask2Layers[0] ? mask2Layers[0]->getOpacity() : 0;
    uint8_t l1 = mask2Layers[1] ? mask2Layers[1]->getOpacity() : 0;
    VE_LOG("value of mask_done[2]===%d", mask2Painted);
    VE_LOG("value of onface_whole_cream is->%d", int(l1));
    if (mask2Painted == 1 && l1 <= 4) {
        washDoneP2 = -1;
        scheduleOnce(&spa_view::drop_animation, 1.0f);
        brush_1 = brush_2 = 0;
        VE_LOG("value of isParticleOnce1 is=%d", int(washSparkleShownP2));
        if (maskApplying[1] && !washSparkleShownP2) {
            VE_LOG("condition true");
            washSparkleShownP2 = true;
            maskApplying[1] = false;
            sparkleAt(D(400, 500), 9990);
            audio()->playEffect(kParticleSound);
        }
        return;
    }
    if (l0 <= 4 && l1 <= 4) {
        washDoneP2 = -1;
        scheduleOnce(&spa_view::drop_animation, 1.0f);
    }
}

void spa_view::takeFaceSliceOff(ve::Sprite* slice, float toY, float time) {
    if (!slice) return;
    slice->runAction(ve::Sequence::create(ve::MoveTo::create(time, Vec2(slice->getPositionX(), toY * POSY)),
                                          ve::CallFunc::create([slice] { slice->setScale(0); })));
}

void spa_view::bringPlateSliceBack(ve::Sprite* slice, float delay) {
    if (!slice) return;
    slice->runAction(ve::Sequence::create(ve::DelayTime::create(delay), ve::CallFunc::create([slice] { scale1(slice); })));
}

void spa_view::washPage5() {
    if (zoneMarkers[0] && faceShower->getBoundingBox().intersectsRect(zoneMarkers[0]->getBoundingBox()) &&
        washDoneP5 == 0) {
        washDoneP5 = -1;
        scheduleOnce(&spa_view::drop_animation, 0.3f);
    }
    VE_LOG("cucumber_val : %d", cucumbersPlaced);
    auto meets = [](const ve::Rect& box, ve::Sprite* s) { return s && box.intersectsRect(s->getBoundingBox()); };
    ve::Rect spray(touch.x - 70 * POSX, touch.y, 150 * POSX, 310 * POSY);
    if ((meets(spray, cucumberOnFaceRight) || meets(spray, cucumberOnFaceLeft)) && cucumbersPlaced == 2) {
        cucumberOnEye = false;
        cucumbersPlaced = 0;
        if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
        if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
        if (!cucumberWashStarted) {
            cucumberWashStarted = true;
            if (!cucumberWashSparkleShown) {
                cucumberWashSparkleShown = true;
                if (particles) particles->ResetParticle(false, D(386, 512), 0.7f);
            }
            cucumberPlacedFlag = false;
            takeFaceSliceOff(cucumberOnFaceRight, -100, 0.6f);
            takeFaceSliceOff(cucumberOnFaceLeft, -100, 0.6f);
            bringPlateSliceBack(cucumberLeft, 0.6f);
            bringPlateSliceBack(cucumberRight, 0.6f);
            if (!cucumberSparkleShown) {
                cucumberSparkleShown = true;
                if (particles) particles->ResetParticle(false, D(386, 512), 0.7f);
            }
        }
        if (!cucumberResetScheduled) {
            cucumberResetScheduled = true;
            scheduleOnce(&spa_view::cucumber_after_done, 1.2f);
        }
    } else if (cucumbersPlaced == 1) {
        ve::Rect nozzle(touch.x, touch.y + 300 * POSY, 10 * POSX, 10 * POSY);
        ve::Sprite* onFace = nullptr;
        ve::Sprite* plate = nullptr;
        if (meets(nozzle, cucumberOnFaceRight)) onFace = cucumberOnFaceRight, plate = cucumberRight;
        else if (meets(nozzle, cucumberOnFaceLeft)) onFace = cucumberOnFaceLeft, plate = cucumberLeft;
        if (onFace) {
            cucumberPlacedFlag = false;
            cucumberOnEye = false;
            cucumbersPlaced = 0;
            takeFaceSliceOff(onFace, -100, 0.6f);
            bringPlateSliceBack(plate, 0.6f);
            if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
            if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
            if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
            if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
        }
    }
}

void spa_view::removeMask(float) {
    if (Which_Page == 1 || Which_Page == 2) {
        std::array<ve::Sprite*, 2>& layers = Which_Page == 1 ? mask1Layers : mask2Layers;
        if (layers[0] && layers[1]) {
            uint8_t o0 = layers[0]->getOpacity();
            if (o0 >= 20) {
                if (layers[1]->getOpacity() != 0) {
                    if (Which_Page == 1) {
                        layers[1]->setOpacity(lowered(o0, 5));
                    } else {
                        layers[1]->setOpacity(lowered(layers[1]->getOpacity(), 5));
                        // Stops at 0: washed dots must not come back.
                        if (faceDots) faceDots->setOpacity(lowered(faceDots->getOpacity(), 5));
                    }
                }
                layers[0]->setOpacity(lowered(o0, 5));
            } else {
                if (dirtyMaskBrush) dirtyMaskBrush->setTag(0);
                if (Which_Page == 2 && faceMaskBox) faceMaskBox->setTag(0);
                layers[0]->setOpacity(0);
                layers[1]->setOpacity(0);
                bool gone = (!mask2Layers[1] || mask2Layers[1]->getOpacity() == 0) &&
                            (!mask1Layers[0] || mask1Layers[0]->getOpacity() == 0);
                if (gone) {
                    park(paintTexture);
                    if (!breathingRestarted) {
                        breathingRestarted = true;
                        eye_blink_ex();
                    }
                }
            }
        }
    }
    scheduleOnce(&spa_view::removeCan, 0.01f);
}

void spa_view::drop_animation(float) {
    for (int k = 1; k <= 19; ++k) {
        ve::Sprite* d = drops[std::size_t(k - 1)];
        if (!d) continue;
        d->stopAllActions();
        d->setScale(1.3f * designScale);
        Vec2 start = dropStart[std::size_t(k)];
        float wait = kDropWait[k - 1];
        std::vector<ve::FiniteTimeAction*> cycle;
        if (wait >= 0) cycle.push_back(ve::DelayTime::create(wait));
        cycle.push_back(ve::Place::create(start));
        cycle.push_back(ve::FadeIn::create(0.5));
        cycle.push_back(ve::MoveTo::create(1.0, start + D(0, -9)));
        cycle.push_back(ve::FadeOut::create(kDropFade[k - 1]));
        d->runAction(ve::RepeatForever::create(ve::Sequence::create(cycle)));
    }
    scheduleOnce(&spa_view::shower_done, 0.1f);
    if (mask1Painted == 1 && Which_Page == 1 && faceDirt) {
        faceDirt->setScale(0);
        park(faceDirt);
        faceDirtRemoved = true;
    }
    if (mask2Painted == 1 && Which_Page == 2 && faceDots) {
        faceDots->setScale(0);
        faceDotsRemoved = true;
    }
}

void spa_view::shower_done(float) {
    switch (Which_Page) {
    case 1:
        if (towelP1) towelP1->setOpacity(255);
        break;
    case 2:
        if (towelP2) towelP2->setOpacity(255);
        break;
    case 5:
        if (towelP5) towelP5->setOpacity(255);
        voiceId = audio()->playEffect("wipe the face please .mp3");
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- towels

void spa_view::towelMove(int id) {
    if (!dragStarted || !faceTowel) return;
    ve::Sprite* panelTowel = id == kTowelP1 ? towelP1 : id == kTowelP2 ? towelP2 : id == kTowelP4 ? towelP4 : towelP5;
    const Latch latch = id == kTowelP1 ? kLatchTowelP1
                        : id == kTowelP2 ? kLatchTowelP2
                        : id == kTowelP4 ? kLatchTowelP4
                                         : kLatchTowelP5;
    int* wash = id == kTowelP1 ? &washDoneP1 : id == kTowelP2 ? &washDoneP2 : id == kTowelP5 ? &washDoneP5 : nullptr;

    if (!pickSoundPlayed) {
        pickSoundPlayed = 1;
        audio()->playEffect(kTapSound);
        if (settingPanel) settingPanel->HideSettingPanel();
    } else if (id == kTowelP4 && settingPanel) {
        settingPanel->HideSettingPanel();
    }
    if (pages) pages->SetTouchOff(true);
    scale1(faceTowel);
    faceTowel->setPosition(touch);
    scale0(panelTowel);
    if (id == kTowelP5) towelRemovesCucumbers();

    ve::Rect towelBox = faceTowel->getBoundingBox();
    for (ve::Sprite* d : drops) {
        if (!d || soundLatch[latch] || !towelBox.intersectsRect(d->getBoundingBox())) continue;
        soundLatch[latch] = true;
        towelSoundId = audio()->playEffect("towel.mp3");
        switch (id) {
        case kTowelP1: scheduleOnce(&spa_view::towel_sfx, 1.0f); break;
        case kTowelP2: scheduleOnce(&spa_view::towel2_sfx, 1.0f); break;
        case kTowelP4: scheduleOnce(&spa_view::towel3_sfx, 0.95f); break;
        default: scheduleOnce(&spa_view::towel4_sfx, 0.95f); break;
        }
    }
    for (ve::Sprite* d : drops) {
        ve::Rect wipeBox(touch.x, touch.y, 40 * POSX, 100 * POSY);
        if (!d || !wipeBox.intersectsRect(d->getBoundingBox())) continue;
        if (wash) *wash = 0;
        d->setScale(0);
        d->stopAllActions();
    }
    if (id == kTowelP4) {
        towelBox = faceTowel->getBoundingBox();
        if ((cucumberOnFaceLeft && towelBox.intersectsRect(cucumberOnFaceLeft->getBoundingBox())) ||
            (cucumberOnFaceRight && towelBox.intersectsRect(cucumberOnFaceRight->getBoundingBox())))
            scheduleOnce(&spa_view::cucumber_back, 0.3f);
    }
    if (allDropsWiped()) endTowelStep(id);
}

void spa_view::towelRemovesCucumbers() {
    if (cucumbersPlaced != 0) {
        if (cucumberOnFaceLeft) cucumberOnFaceLeft->setLocalZOrder(99);
        if (cucumberOnFaceRight) cucumberOnFaceRight->setLocalZOrder(99);
        if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
        if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
    }
    ve::Rect reach(touch.x - 70 * POSX, touch.y, 150 * POSX, 210 * POSY);
    auto meets = [&reach](ve::Sprite* s) { return s && reach.intersectsRect(s->getBoundingBox()); };
    bool off = false;
    if (cucumbersPlaced == 1) {
        ve::Sprite* onFace = nullptr;
        ve::Sprite* plate = nullptr;
        if (meets(cucumberOnFaceRight) && cucumberOnFaceRight->getScaleX() > 0.5f * POSX)
            onFace = cucumberOnFaceRight, plate = cucumberRight;
        else if (meets(cucumberOnFaceLeft) && cucumberOnFaceLeft->getScaleX() > 0.5f * POSX)
            onFace = cucumberOnFaceLeft, plate = cucumberLeft;
        if (onFace) {
            cucumberOnEye = false;
            cucumbersPlaced = 0;
            takeFaceSliceOff(onFace, -200, 1.0f);
            bringPlateSliceBack(plate, 1.0f);
            off = true;
        }
    } else if (cucumbersPlaced == 2) {
        if (meets(cucumberOnFaceRight) || meets(cucumberOnFaceLeft)) {
            cucumberOnEye = false;
            cucumbersPlaced = 0;
            takeFaceSliceOff(cucumberOnFaceLeft, -100, 1.0f);
            takeFaceSliceOff(cucumberOnFaceRight, -100, 1.0f);
            bringPlateSliceBack(cucumberLeft, 1.0f);
            bringPlateSliceBack(cucumberRight, 1.0f);
            off = true;
        }
    }
    if (!off) return;
    if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
    if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
    if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
    if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
    openEyes(true);
    scheduleOnce(&spa_view::changeZOrder, 0.26f);
}

void spa_view::endTowelStep(int id) {
    audio()->stopEffect(towelSoundId);
    if (settingPanel) settingPanel->ShowSettingPanel();
    tool = kNoTool;
    faceTowel->setScale(0);
    faceTowel->setPosition(D(431, 140));
    ve::Sprite* panelTowel = id == kTowelP1 ? towelP1 : id == kTowelP2 ? towelP2 : id == kTowelP4 ? towelP4 : towelP5;
    scale1(panelTowel);
    if (panelTowel) panelTowel->setOpacity(150);
    if (id == kTowelP5) playVoiceOnce(kVoiceCleanFace, "wow my face is looking so clean .mp3");

    bool burst = false;
    bool* shown = nullptr;
    switch (id) {
    case kTowelP1: burst = faceDirtRemoved, shown = &dirtTowelSparkleShown; break;
    case kTowelP2: burst = faceDotsRemoved, shown = &maskTowelSparkleShown; break;
    case kTowelP4: burst = true, shown = &steamTowelSparkleShown; break;
    default: burst = cucumberSparkleShown, shown = &cucumberTowelSparkleShown; break;
    }
    if (burst && !*shown) {
        *shown = true;
        if (particles) particles->ResetParticle(false, D(386, 512), 0.0f);
    }
    if (id == kTowelP1) washDoneP1 = 0;
    if (id == kTowelP2) washDoneP2 = 0;
    if (id == kTowelP5) washDoneP5 = 0;

    auto pageBurst = [this](float delay) {
        if (settingPanel) settingPanel->ShowSettingPanel();
        if (particles) particles->ResetParticle(false, D(386, 600), delay);
    };
    switch (id) {
    case kTowelP1:
        if (mask1Done == 1 && showerPleaseSaid_p1 == 0) {
            pageDone[0] = 1;
            showerPleaseSaid_p1 = 1;
            pageBurst(0.0f);
        }
        break;
    case kTowelP2:
        if (mask2Done == 1 && showerPleaseSaid_p2 == 0) {
            pageDone[1] = 1;
            showerPleaseSaid_p2 = 1;
            pageBurst(0.0f);
        }
        break;
    case kTowelP4:
        pageDone[3] = 1;
        soundLatch[kLatchTowelP4] = false;
        break;
    default:
        if (cucumbersDone == 1) {
            pageDone[4] = 1;
            cucumbersDone = 0;
            pageBurst(1.0f);
        }
        soundLatch[kLatchTowelP5] = true;
        break;
    }
}

// ---------------------------------------------------------------- pimples, dark circles, eyebrows

void spa_view::pageThreeCompletion() {
    pageDone[2] = 1;
    if (settingPanel) settingPanel->ShowSettingPanel();
    if (particles) particles->ResetParticle(false, D(384, 600), 1.0f);
}

void spa_view::pimpleMove() {
    if (!dragStarted) return;
    if (!pickSoundPlayed) {
        pickSoundPlayed = 1;
        audio()->playEffect(kTapSound);
    }
    if (settingPanel) settingPanel->HideSettingPanel();
    if (pages) pages->SetTouchOff(true);
    for (std::size_t i = 0; i < 7; ++i)
        if (hintMarkers[i] && hintMarkers[i]->getTag() != 1) hintMarkers[i]->setVisible(true);
    scale1(pimpleRemoverOnFace);
    playVoiceOnce(kVoicePimplesPrompt, "time to remove the pimples .mp3");
    if (pimpleRemoverOnFace) pimpleRemoverOnFace->setPosition(touch + D(1, 80));
    if (brushTip) brushTip->setPosition(touch + D(35, 180));
    if (pimpleRemover) pimpleRemover->setScaleY(0);
    if (!brushTip) return;
    ve::Rect tip = brushTip->getBoundingBox();
    for (std::size_t i = 0; i < 7; ++i) {
        ve::Sprite* m = hintMarkers[i];
        if (!m || m->getTag() == 1) continue;
        if (!tip.intersectsRect(ve::Rect(m->getPosition(), ve::Size(2 * POSX, 2 * POSY)))) continue;
        playVoiceOnce(kVoicePainful, "it's very painful.mp3");
        audio()->playEffect("pimple remover.mp3");
        sparkleAt(m->getPosition(), 9990);
        if (mask1Layers[1]) {
            mask1Layers[1]->setOpacity(255);
            mask1Layers[1]->setLocalZOrder(25);
        }
        m->setTag(1);
        if (pimples[i]) pimples[i]->setVisible(false);
        m->setVisible(false);
        if (++pimplesRemoved >= 7) {
            if (settingPanel) settingPanel->ShowSettingPanel();
            tool = kNoTool;
            if (pimpleRemoverOnFace) {
                pimpleRemoverOnFace->setPosition(D(160, 180));
                pimpleRemoverOnFace->setScale(0);
            }
            scale1(pimpleRemover);
            if (darkCircleLeft->getOpacity() == 0 && darkCircleRight->getOpacity() == 0 && hairsPlucked >= 6)
                pageThreeCompletion();
        }
    }
}

void spa_view::darkCircleMove() {
    if (!dragStarted || !darkCircleLeft || !darkCircleRight) return;
    if (settingPanel) settingPanel->HideSettingPanel();
    if (!pickSoundPlayed) {
        pickSoundPlayed = 1;
        audio()->playEffect(kTapSound);
    }
    if (pages) pages->SetTouchOff(true);
    if (hintMarkers[7] && darkCircleLeft->getOpacity() != 0) hintMarkers[7]->setVisible(true);
    if (hintMarkers[8] && darkCircleRight->getOpacity() != 0) hintMarkers[8]->setVisible(true);
    playVoiceOnce(kVoiceDarkCirclesPrompt, "kindly remove the dark circles .mp3");
    scale1(darkCircleRemoverOnFace);
    if (darkCircleRemoverOnFace) darkCircleRemoverOnFace->setPosition(touch + D(1, 90));
    if (brushTip) brushTip->setPosition(touch + D(35, 180));
    if (darkCircleRemover) darkCircleRemover->setScaleY(0);
    if (brushTip) {
        ve::Rect tip = brushTip->getBoundingBox();
        auto rub = [this](int side) {
            if (darkCircleLeft->getTag() == 1) return;
            darkCircleSide = side;
            removeLeftBalck();
            darkCircleLeft->setTag(1);
        };
        if (hintMarkers[7] && tip.intersectsRect(hintMarkers[7]->getBoundingBox())) {
            hintMarkers[7]->setVisible(false);
            rub(1);
        } else if (hintMarkers[8] && tip.intersectsRect(hintMarkers[8]->getBoundingBox())) {
            hintMarkers[8]->setVisible(false);
            rub(2);
        }
    }
    if (darkCircleLeft->getOpacity() != 0 || darkCircleRight->getOpacity() != 0 || darkCirclesDone) return;
    tool = kNoTool;
    if (pimplesRemoved >= 7 && hairsPlucked >= 6) pageThreeCompletion();
    playVoiceOnce(kVoiceDarkCirclesHelp, "i am sure it will help me .mp3");
    if (settingPanel) settingPanel->ShowSettingPanel();
    darkCirclesDone = true;
    if (darkCircleRemoverOnFace) {
        darkCircleRemoverOnFace->setPosition(D(385, 157));
        darkCircleRemoverOnFace->setScale(0);
    }
    scale1(darkCircleRemover);
}

void spa_view::removeLeftBalck(float) {
    ve::Sprite* c = nullptr;
    ve::Sprite* other = nullptr;
    ve::Sprite* marker = nullptr;
    if (darkCircleSide == 1) c = darkCircleLeft, other = darkCircleRight, marker = hintMarkers[7];
    else if (darkCircleSide == 2) c = darkCircleRight, other = darkCircleLeft, marker = hintMarkers[8];
    if (!c || !other) return;
    VE_LOG("%s", darkCircleSide == 1 ? "Left" : "Right");
    uint8_t o = c->getOpacity();
    if (o >= 30) {
        c->setOpacity(uint8_t(o - 15));
    } else if (o >= 1) {
        c->setOpacity(0);
        audio()->playEffect(kParticleSound);
        if (marker) sparkleAt(marker->getPosition(), 200);
        if (other->getOpacity() == 0) {
            tool = kNoTool;
            if (darkCircleRemoverOnFace) {
                darkCircleRemoverOnFace->setPosition(D(385, 157));
                darkCircleRemoverOnFace->setScale(0);
            }
            scale1(darkCircleRemover);
        }
    }
    scheduleOnce(&spa_view::romeving, 0.01f);
}

void spa_view::tweezerMove() {
    if (!touchReady || !dragStarted) return;
    if (!pickSoundPlayed) {
        pickSoundPlayed = 1;
        audio()->playEffect(kTapSound);
        if (settingPanel) settingPanel->HideSettingPanel();
    }
    if (pages) pages->SetTouchOff(true);
    auto unplucked = [this](int side) {
        for (int i = 1; i <= 3; ++i) {
            ve::Sprite* hair = eyebrowHairs[std::size_t(side)][std::size_t(i)];
            if (hair && hair->getTag() != 1) return true;
        }
        return false;
    };
    if (hintMarkers[10] && unplucked(1)) hintMarkers[10]->setVisible(true);
    if (hintMarkers[9] && unplucked(0)) hintMarkers[9]->setVisible(true);
    playVoiceOnce(kVoiceTweezerPrompt, "pluck the unwanted hair .mp3");
    scale1(tweezerOnFace);
    if (tweezerOnFace) tweezerOnFace->setPosition(touch + D(30, 80));
    if (tweezer) tweezer->setScaleY(0);
    if (!eraser) return;
    eraser->setPosition(touch + (spaCharacter == 6 ? D(45, 80) : D(35, 160)));
    // The stamps leave it turned; as a tip its box is taken upright.
    eraser->setRotation(0);
    ve::Rect tip = eraser->getBoundingBox();
    for (int i = 1; i <= 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            ve::Sprite* hair = eyebrowHairs[std::size_t(side)][std::size_t(i)];
            Vec2 pluck = (side == 0 ? leftPluckPoints : rightPluckPoints)[std::size_t(i)];
            if (!hair || hair->getTag() == 1) continue;
            if (!tip.intersectsRect(ve::Rect(pluck, ve::Size(3 * POSX, 3 * POSY)))) continue;
            hair->setTag(1);
            ++hairsPlucked;
            if (ve::Sprite* m = hintMarkers[side == 0 ? 9 : 10]) m->setVisible(false);
            ve::Animation* pinch = ve::Animation::create(
                {ve::SpriteFrame::create("eyebrow_twezzer_on_face_2.png"),
                 ve::SpriteFrame::create("eyebrow_twezzer_on_face_1.png")},
                0.4f);
            voiceId = audio()->playEffect("twizzer.mp3");
            if (tweezerOnFace && pinch)
                tweezerOnFace->runAction(ve::Sequence::create(ve::DelayTime::create(0.1), ve::Animate::create(pinch)));
            hair->runAction(ve::Sequence::create(ve::DelayTime::create(0.18), ve::Hide::create()));
            if (ve::ParticleSystem* p = ve::ParticleSystem::create("eyebrow_pra.plist")) {
                scale1(p);
                p->setPosition(hair->getPosition() + D(0, 30));
                addChild(p, 200);
            }
            bool browDone = true;
            for (int j = 1; j <= 3; ++j) {
                ve::Sprite* h = eyebrowHairs[std::size_t(side)][std::size_t(j)];
                if (h && h->getTag() != 1) browDone = false;
            }
            if (browDone && particles) particles->ResetParticle(false, hair->getPosition(), 0.0f);
            scheduleOnce(&spa_view::setTouch, 1.0f);
            if (hairsPlucked >= 6) scheduleOnce(&spa_view::eyebrow_Done, 0.4f);
        }
    }
}

void spa_view::eyebrow_Done(float) {
    playVoiceOnce(kVoiceEyebrowsNice, "aww that's nice .mp3");
    if (settingPanel) settingPanel->ShowSettingPanel();
    if (tweezerOnFace) {
        tweezerOnFace->stopAllActions();
        tweezerOnFace->setPosition(D(630, 157));
        tweezerOnFace->setScale(0);
    }
    scale1(tweezer);
    // Only the tweezer's own drag ends here; another tool picked meanwhile keeps its put-down.
    if (tool == kTweezer) tool = kNoTool;
    if (darkCircleLeft && darkCircleRight && darkCircleLeft->getOpacity() == 0 &&
        darkCircleRight->getOpacity() == 0 && pimplesRemoved >= 7 && hairsPlucked >= 6)
        pageThreeCompletion();
}

// ---------------------------------------------------------------- steam and cucumbers

void spa_view::steamMove() {
    if (!dragStarted || !steamOnFace) return;
    if (!pickSoundPlayed) {
        pickSoundPlayed = 1;
        if (steamParticle) steamParticle->resetSystem();
        audio()->playEffect(kTapSound);
        if (settingPanel) settingPanel->HideSettingPanel();
    }
    if (pages) pages->SetTouchOff(true);
    scale1(steamOnFace);
    scale0(steamer);
    if (steamParticle) steamParticle->setPosition(touch + D(1, 190));
    steamOnFace->setPosition(touch + D(1, 110));
    playVoiceOnce(kVoiceSteamPrompt, "time to take the steam .mp3");
    if (!zoneMarkers[1] || !steamOnFace->getBoundingBox().intersectsRect(zoneMarkers[1]->getBoundingBox())) return;
    if (++steamCount == 60) {
        steamCount = 1;
        scheduleOnce(&spa_view::drop_animation, 1.2f);
        scheduleOnce(&spa_view::steam_complete, 2.0f);
    }
}

void spa_view::steam_complete(float) {
    if (settingPanel) settingPanel->ShowSettingPanel();
    steamCount = 0;
    // Only the steamer's own drag ends here; another tool picked meanwhile keeps its put-down.
    if (tool == kSteamer) tool = kNoTool;
    if (!steamSparkleShown) {
        steamSparkleShown = true;
        if (particles) particles->ResetParticle(false, D(386, 512), 0.6f);
    }
    if (steamOnFace) {
        steamOnFace->setPosition(D(116, 226));
        steamOnFace->setScale(0);
    }
    park(steamParticle);
    scale1(steamer);
    if (towelP4) towelP4->setOpacity(255);
    if (settingPanel) settingPanel->ShowSettingPanel();
    if (voiceOnce[kSteamWipeVoiceScheduled] == 0) {
        voiceOnce[kSteamWipeVoiceScheduled] = 1;
        scheduleOnce(&spa_view::sound, 0.0f);
    }
}

void spa_view::cucumberMove(int id) {
    if (!dragStarted) return;
    const bool left = id == kCucumberLeft;
    ve::Sprite* plate = left ? cucumberLeft : cucumberRight;
    ve::Sprite* onFace = left ? cucumberOnFaceLeft : cucumberOnFaceRight;
    ve::Sprite* other = left ? cucumberOnFaceRight : cucumberOnFaceLeft;
    if (!onFace) return;
    if (settingPanel) settingPanel->HideSettingPanel();
    if (!pickSoundPlayed) {
        pickSoundPlayed = 1;
        audio()->playEffect(kTapSound);
    }
    if (voiceOnce[kVoiceMarksPrompt] == 0 && !cucumberOnEye) {
        voiceOnce[kVoiceMarksPrompt] = 1;
        voiceId = audio()->playEffect("time to remove the marks .mp3");
    }
    if (pages) pages->SetTouchOff(true);
    scale0(plate);
    scale1(onFace);
    onFace->setPosition(touch + D(1, 90));
    onFace->setLocalZOrder(101);
    if (other) other->setLocalZOrder(100);
    if (hintMarkers[11]) hintMarkers[11]->setVisible(true);
    if (hintMarkers[12]) hintMarkers[12]->setVisible(true);
    closeEyes(true);

    ve::Rect box = onFace->getBoundingBox();
    bool onLeft = zoneMarkers[2] && box.intersectsRect(zoneMarkers[2]->getBoundingBox());
    bool onRight = zoneMarkers[3] && box.intersectsRect(zoneMarkers[3]->getBoundingBox());
    if (!onLeft && !onRight) return;

    cucumberPlacedFlag = true;
    if (settingPanel) settingPanel->ShowSettingPanel();
    ++cucumbersPlaced;
    pickSoundPlayed = 0;
    if (cucumbersPlaced == 2) cucumberResetScheduled = false;
    tool = kNoTool;
    cucumberOnEye = true;
    if (ve::Sprite* m = hintMarkers[onLeft ? 11 : 12]) onFace->setPosition(m->getPosition());
    // The other slice can only take the other eye now.
    park(zoneMarkers[onLeft ? 2 : 3]);
    if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
    if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
    onFace->setLocalZOrder(100);
    audio()->playEffect("eye mask put.mp3");
    washDoneP5 = 0;
    hideDrops();
    if (towelP5) towelP5->setOpacity(150);
    if (cucumbersPlaced > 1) {
        scale0(cucumberDirtLeft);
        scale0(cucumberDirtRight);
        if (!cucumberSparkleShown && particles) particles->ResetParticle(false, D(386, 512), 0.1f);
        if (voiceOnce[kVoiceCucumberHelp] == 0) {
            voiceOnce[kVoiceCucumberHelp] = 1;
            voiceId = audio()->playEffect("i am sure it will help me .mp3");
            cucumbersDone = 1;
        }
    }
}

void spa_view::cucumber_after_done(float) {
    cucumberWashStarted = false;
    openEyes(true);
    if (cucumberOnFaceLeft) cucumberOnFaceLeft->setPosition(D(100, 180));
    if (cucumberOnFaceRight) cucumberOnFaceRight->setPosition(D(180, 180));
    scale1(cucumberLeft);
    scale1(cucumberRight);
    if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
    if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
}

void spa_view::cucumber_back(float) {
    scale1(cucumberLeft);
    scale0(cucumberOnFaceLeft);
    if (cucumberOnFaceLeft) cucumberOnFaceLeft->setPosition(D(100, 180));
    scale1(cucumberRight);
    scale0(cucumberOnFaceRight);
    if (cucumberOnFaceRight) cucumberOnFaceRight->setPosition(D(180, 180));
    openEyes(true);
    cucumbersPlaced = 0;
    if (zoneMarkers[2]) zoneMarkers[2]->setPosition(D(kZoneMarkers[2]));
    if (zoneMarkers[3]) zoneMarkers[3]->setPosition(D(kZoneMarkers[3]));
    if (hintMarkers[11]) hintMarkers[11]->setVisible(false);
    if (hintMarkers[12]) hintMarkers[12]->setVisible(false);
}

// ---------------------------------------------------------------- voices and sound latches

void spa_view::random_view_start_vocal(float) {
    static const char* const kGreetings[3] = {"hi i need a make over let me visit the spa.mp3",
                                              "hey need to visit the spa today.mp3", "time to visit the spa .mp3"};
    uint32_t r = ve::Random::arc4random() % 3;
    audio()->playEffect(kGreetings[r]);
    scheduleOnce(&spa_view::touch_enable, r == 0 ? 5.2f : 3.2f);
}

void spa_view::random_tool1_vocal(float) {
    audio()->playEffect(ve::Random::arc4random() % 2 ? "time to apply the mask .mp3" : "apply the face mask .mp3");
}

void spa_view::shower_please_vocal(float) { audio()->playEffect("shower please.mp3"); }

void spa_view::shower_ref(float) {
    audio()->stopEffect(voiceSoundId);
    voiceSoundId = audio()->playEffect("aha it refreshing .mp3");
}

void spa_view::wipe_towel(float) {
    audio()->stopEffect(voiceSoundId);
    voiceSoundId = audio()->playEffect("wipe the face with the towel .mp3");
}

void spa_view::sound(float) { playVoiceOnce(kVoiceSteamWipe, "wipe the face please .mp3"); }

void spa_view::towel_sfx(float) { soundLatch[kLatchTowelP1] = false; }
void spa_view::towel2_sfx(float) { soundLatch[kLatchTowelP2] = false; }
void spa_view::towel3_sfx(float) { soundLatch[kLatchTowelP4] = false; }
void spa_view::towel4_sfx(float) { soundLatch[kLatchTowelP5] = false; }
void spa_view::mask_sfx(float) { soundLatch[kLatchMask] = false; }
void spa_view::mask2_sfx(float) { soundLatch[kLatchMask2] = false; }
