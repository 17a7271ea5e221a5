/*
 * Builds the spa screen and keeps its state in step with the page on show. init runs the build
 * stretches in a fixed order, since buildGirl chooses the girl whose tables the later ones read
 * and creates the markers they move. After that, update watches Which_Page and undoes unfinished
 * work of pages that are not showing, while completionCheck counts the page flags and schedules
 * the closing effect. A missing body or panel tool makes init fail; other missing pictures leave
 * their fields null.
 */
#include "spa/spa_view_shared.h"

#include <initializer_list>

using namespace spa_shared;

// ---------------------------------------------------------------- creation

ve::Scene* spa_view::scene() { return makeGameScene<spa_view>("spa_view"); }

spa_view* spa_view::create() { return ve::createAuto<spa_view>(); }

bool spa_view::init() {
    if (!GameLayer::init()) return false;
    // A share tapped on a screen without a capture must not fire here.
    isSharing = false;

    GoogleAnalytics::addTo(this, "Velmora_spa_view");
    demoClass::NuboPromotion_ShowHomeScreenPopup(false);
    demoClass::NuboPromotion_HideMoreButton();
    settingPanel = SettingPanel::create();
    // At 500 the panel is drawn above the face, the tools and the shower, which is the highest of
    // them at 202, and below the particles at 2000. A panel that fails to build is only logged.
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
    // Starting from the current page keeps update from taking it for a page change, which would
    // clear the wash counters and open the eyes.
    lastPage = Which_Page;
    touchReady = true;

    // This has to come first: spaCharacter is 0 until buildGirl sets it, and buildFacePoints and
    // buildDropsAndMasks read kGirls at spaCharacter - 1.
    if (!buildGirl()) return false;
    buildFacePoints();
    if (!buildPanel()) return false;
    buildOnFace();
    buildDropsAndMasks();

    setTouchEnabled(false);
    eye_blink_ex();
    scheduleUpdate();
    scheduleOnce(&spa_view::random_view_start_vocal, 0.3f);
    // Repeats with a zero interval, unlike the one-shot above, so shareScreen is asked again and
    // again for as long as the screen runs.
    schedule(&spa_view::openShare, 0.f);
    ScaleMyView_Init();
    scheduleScaleMyView();
    return true;
}

// Creates the girl in two passes. The first places every part by girl 1's layout, and the second
// moves the parts of the other girls to their own places. Returns false only when the body picture
// is missing.
bool spa_view::buildGirl() {
    VE_LOG("Which_Character : %d", Which_Character);
    // Maps the chosen character to the picture number: 0 gives girl 6, 3 gives girl 4 and 4 gives
    // girl 1. A value outside 0 to 5 falls back to girl 1, so spaCharacter stays within 1 to 6 and
    // spaCharacter - 1 is a valid index.
    static const int kGirlFor[6] = {6, 5, 3, 4, 1, 2};
    spaCharacter = (Which_Character >= 0 && Which_Character < 6) ? kGirlFor[Which_Character] : 1;
    const GirlLayout& girl1 = kGirls[0];
    const GirlLayout& own = kGirls[spaCharacter - 1];
    const bool g1 = spaCharacter == 1;
    // Girl 1 has fixed file names, while the others put their number into a pattern: for girl 3,
    // "Spaview_Character%d_Body.png" becomes "Spaview_Character3_Body.png".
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
    // Only girls 2, 5 and 6 have a separate dress. For the others the name stays null, the test
    // below stops there and dressSprite is left unset.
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

    // The body cannot be left out, because the parts made by onBody become its children.
    body = make(pick("Spaview_Character%d_Body.png", "spa_indian_character.png"));
    if (!body) return false;
    body->setPosition(D(384, 509));
    scale1(body);
    addChild(body, 4);

    // Girl 1 is placed here; the others move to their own places below.
    auto onBody = [&](ve::Sprite*& field, const std::string& name, Vec2 at, int z) {
        // Positions given here are in the body's space, so these parts follow the body when it
        // moves or scales. A negative z puts a part behind the body's own picture, as with the eye
        // back and the irises.
        field = make(name);
        if (!field) return;
        field->setPosition(D(at));
        scale1(field);
        body->addChild(field, z);
    };
    auto onView = [&](ve::Sprite*& field, const std::string& name, Vec2 at, int z) {
        // Parts made here are children of the view, so their z values compete with the paint
        // texture at 40: the lashes at 43 and the face dirt at 50 are drawn above it.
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
    // Replaces the scale onBody has just set, since all girls share one iris picture but not one
    // eye size. Girls 3, 4 and 6 get 0.9.
    float iris = spaCharacter == 1 ? 1.2f : spaCharacter == 2 ? 1.1f : spaCharacter == 5 ? 0.75f : 0.9f;
    for (ve::Sprite* s : {irisLeft, irisRight})
        if (s) s->setScale(iris * designScale);
    // Girl 1 has no liner picture, so eyeLiner stays null for her and must be tested before use.
    if (!g1) onBody(eyeLiner, fmt("Spaview_Character%d_EyeLiner.png", spaCharacter), girl1.eyeLiner, 50);
    onView(eyesOpenLashes, pick("Spaview_Character%d_Eyeliner_D-Folt.png", "spa_indian_new_Eyelash.png"),
           girl1.eyesOpen, 43);
    if (g1 && eyesOpenLashes) scaleXY(eyesOpenLashes, 0.98f, 0.98f);
    eyesClosed = make(pick("Spaview_Character%d_Eye-Animation.png", "spa_indian_eye_animation.png"));
    if (eyesClosed) {
        eyesClosed->setPosition(D(girl1.eyesClosed));
        scale1(eyesClosed);
        // The closed lids start hidden, which matches the blink loop: it waits with open eyes
        // first and then shows them.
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
        // Hairs and pluck points are stored at 1 to 3, matching the picture names, while the
        // layout tables start at 0. Slot 0 is left unused, so loops over the whole array meet a
        // null hair.
        for (int i = 1; i <= 3; ++i) {
            Vec2 at = side == 0 ? girl1.hairLeft[i - 1] : girl1.hairRight[i - 1];
            ve::Sprite*& hair = eyebrowHairs[std::size_t(side)][std::size_t(i)];
            onBody(hair, fmt(side == 0 ? "spa_indian_%dl.png" : "spa_indian_%dr.png", i), at, 1);
            // Taken from girl 1's place before the second pass moves the hair. For girl 2, a hair
            // at y 600 would give a pluck point at y 630.
            Vec2 pluck = spaCharacter == 2 ? Vec2(at.x, at.y + 30) : at;
            (side == 0 ? leftPluckPoints : rightPluckPoints)[std::size_t(i)] = D(pluck);
        }
    }

    // Only positions are replaced here, apart from the special cases for girls 2 and 5 at the end.
    // Scales and stretches set in the first pass stay in force.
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
        // Grows from nothing to 0.3 of the design scale, then swings between 0.3 and 0.5. One
        // round takes 0.5 + 0.01 + 0.5 + 0.01 = 1.02 seconds. The loop is started once here, so
        // showing a marker later only needs setVisible.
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
    // Entries 0 to 6 belong to the pimples with the same index, and 7 to 12 to the face features,
    // hence the i - 7 below.
    for (std::size_t i = 0; i < 7; ++i)
        if (hintMarkers[i] && pimples[i]) hintMarkers[i]->setPosition(pimples[i]->getPosition() + D(20, 47));
    for (std::size_t i = 7; i < 13; ++i)
        if (hintMarkers[i]) hintMarkers[i]->setPosition(D(girl1.featureMarker[i - 7]));
    return true;
}

// Gives the hint markers their final places, replacing those set in buildGirl. The markers are
// children of the view while the pimples are children of the body, so the girls other than 1 and 4
// need an offset between the two spaces. Girl 4 has a table of her own.
void spa_view::buildFacePoints() {
    const GirlLayout& own = kGirls[spaCharacter - 1];
    for (std::size_t i = 0; i < 7; ++i) {
        ve::Sprite* m = hintMarkers[i];
        if (!m) continue;
        if (spaCharacter == 1) m->setPosition(D(kGirls[0].pimple[i]));
        else if (spaCharacter == 4) m->setPosition(D(kGirl4PimpleMarkers[i]));
        else m->setPosition(D(own.pimple[i] + kPimpleMarkerOffset[spaCharacter - 1]));
    }
    // Marker 7 takes featureMarker 0 and marker 12 takes featureMarker 5.
    for (std::size_t i = 7; i < 13; ++i)
        if (hintMarkers[i]) hintMarkers[i]->setPosition(D(own.featureMarker[i - 7]));
}

// Fills the five tool pages from one table and hands them to the scroller. It fails on a missing
// page, tool or scroller.
bool spa_view::buildPanel() {
    for (ve::Layer*& p : page) {
        p = ve::Layer::create();
        if (!p) return false;
    }
    // One row per tool: the member to fill, the page counted from 1, the picture, the resting
    // place in design units and the order within its page. A new tool needs a member and a row
    // here.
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
        // Towels start dimmed at 150 of 255. update sets the same value on a page change, so the
        // two must be kept equal.
        if (t.towel) s->setOpacity(150);
        *t.field = s;
    }
    // The scroller is given the pages in array order, so page 1 of the table comes first in the
    // list.
    std::vector<ve::Layer*> list(page.begin(), page.end());
    pages = PagedScrollLayer::create(list, 1, ve::Rect(0 * POSX, 50 * POSY, 1024 * POSX, 250 * POSY));
    if (!pages) return false;
    addChild(pages, 100);
    pages->setPositionY(-90 * POSY);
    return true;
}

// Creates the copies of the tools that are seen on the face. They belong to the view and not to a
// panel page, so scrolling the pages does not move them.
void spa_view::buildOnFace() {
    struct OnFaceDef {
        ve::Sprite** field;
        const char* image;
        Vec2 at;
        int z;
    };
    // Each starts shrunk to nothing at its place.
    auto build = [this](std::initializer_list<OnFaceDef> defs) {
        for (const OnFaceDef& d : defs) {
            // The assignment inside the test also stores null for a missing picture, so the member
            // never keeps an old pointer.
            if ((*d.field = ve::Sprite::create(d.image))) {
                (*d.field)->setPosition(D(d.at));
                (*d.field)->setScale(0);
                addChild(*d.field, d.z);
            } else {
                VE_LOG("spa_view: missing picture %s", d.image);
            }
        }
    };
    build({
        {&pimpleRemoverOnFace, "pimple_remover_on_face.png", {160, 180}, 160},
        {&steamOnFace, "steam_on_face.png", {180, 226}, 100},
    });
    if ((steamParticle = ve::ParticleSystem::create("steamPartical3.plist"))) {
        // Window units, not design units.
        steamParticle->setPosition(-70, -200);
        addChild(steamParticle, 99);
    }
    // The cucumber slices and the shower start at the resting places of their panel tools, for
    // example 690, -140 for the shower. The shower's 202 keeps it above its water, which is added
    // later at 200.
    build({
        {&cucumberOnFaceLeft, "cucumber_on_face_left.png", {100, 180}, 100},
        {&cucumberOnFaceRight, "cucumber_on_face_right.png", {180, 180}, 100},
        {&faceTowel, "face_towel.png", {431, 140}, 100},
        {&faceShower, "face_shower.png", {690, -140}, 202},
    });
    // The towel is now placed by a point in the middle of its width and a tenth of its height from
    // the bottom, so it reaches mostly above the position it is given and also scales around that
    // point.
    if (faceTowel) faceTowel->setAnchorPoint(Vec2(0.5f, 0.1f));
}

// Creates the remaining face effects: drops, zone markers, two more on-face tools, the mask
// layers, the eraser, the paint texture and the shower water. Each is skipped when its resource is
// missing, and the rest is still built.
void spa_view::buildDropsAndMasks() {
    for (int k = 1; k <= 19; ++k) {
        Vec2 p = kDropBase[k];
        // Girl 6 has offsets of her own: drops 1 and 2 move by -10, 170 and the others by -10,
        // 181. Drop 16 is then lowered by 20, which makes 161 in all.
        if (spaCharacter == 6) p += k <= 2 ? Vec2(-10, 170) : Vec2(-10, 181);
        else p += kDropOffset[spaCharacter - 1];
        if (spaCharacter == 6 && k == 16) p.y -= 20;
        dropStart[std::size_t(k)] = D(p);
    }
    for (int k = 1; k <= 19; ++k) {
        // The tables count drops from 1 and the sprite array from 0, so drops[0] starts at
        // dropStart[1] and drops[18] at dropStart[19].
        ve::Sprite* d = ve::Sprite::create("spa_drop.png");
        drops[std::size_t(k - 1)] = d;
        if (!d) continue;
        d->setScale(0);
        d->setPosition(dropStart[std::size_t(k)]);
        addChild(d, 80);
    }
    // Hidden drops still run, get wiped and count; they are only never drawn.
    if (spaCharacter == 6) {
        // By the same shift these are drops 18 and 7 of the tables.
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
    // The markers stay invisible. Entries 2 and 3 are put back to these same table places by
    // update whenever page 5 is not showing.
    for (std::size_t i = 0; i < zoneMarkers.size(); ++i) {
        if (!(zoneMarkers[i] = ve::Sprite::create("CloseSelected.png"))) continue;
        scale1(zoneMarkers[i]);
        zoneMarkers[i]->setVisible(false);
        addChild(zoneMarkers[i], 80);
        zoneMarkers[i]->setPosition(D(kZoneMarkers[i]));
    }
    // This tool and the tweezer below start at the panel places of their counterparts, shrunk to
    // nothing like the tools in buildOnFace.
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
    // Each mask gets two identical layers: m 0 and 1 fill mask1Layers[0] and [1], m 2 and 3 fill
    // mask2Layers[0] and [1]. All start fully transparent and behind the background, which is at
    // 1.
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
        // The source adds nothing and what is already there is multiplied by one minus its own
        // alpha. A fully opaque pixel becomes 0, one with alpha 0.25 keeps three quarters of its
        // value, and an empty one does not change.
        eraser->setBlendFunc(ve::GLBlend::ZERO, ve::GLBlend::ONE_MINUS_DST_ALPHA);
        eraser->setScale(3 * designScale);
        addChild(eraser, -1000000);
    }
    // The size is cut to whole pixels, since a texture cannot have a fraction of one. At 40 the
    // painted coat lies over the body at 4 and under the eyes at 43.
    if ((paintTexture = ve::RenderTexture::create(truncInt(768 * POSX), truncInt(1024 * POSY)))) {
        paintTexture->setPosition(D(384, 512));
        paintTexture->setTag(1);
        paintTexture->getSprite()->setBlendFunc(ve::GLBlend::SRC_ALPHA, ve::GLBlend::ONE_MINUS_SRC_ALPHA);
        addChild(paintTexture, 40);
    }
    if ((showerWater = ve::ParticleSystem::create("shower_view1_particle.plist"))) {
        // The water waits far below the view, out of sight until it is moved.
        showerWater->setPosition(D(300, -1000));
        addChild(showerWater, 200);
    }
}

// ---------------------------------------------------------------- frame

void spa_view::openShare(float) { shareScreen("spa_view", settingPanel); }

// Effects are stopped before the scene is replaced, so that a tool sound still playing is not
// carried over to the level list.
void spa_view::onBackKey() {
    audio()->stopAllEffects();
    replaceWithScene(LevelScreen::scene(), "LevelScreen");
}

// Runs each frame. The first block acts once per page change, but the blocks after it repeat for
// as long as their page is not showing, so what they do must be harmless when repeated or guarded
// by a flag.
void spa_view::update(float) {
    if (Which_Page != lastPage) {
        lastPage = Which_Page;
        // A wash left halfway starts over: its counters return to 0 and the drops shrink away.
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
        // The flag lets this happen once per visit to the page. Without it the blink loop would be
        // restarted each frame and never get through its first three seconds, so the eyes would
        // stop blinking.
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
        // The same guard as for page 1. Both masks use the one paint texture, so it has to be
        // parked before another page can use it.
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
    // Sends the paint texture behind the background. The test on the current order saves a reorder
    // on each frame of page 3.
    if (Which_Page == 3 && paintTexture && paintTexture->getLocalZOrder() != -1) paintTexture->setLocalZOrder(-1);
    if (Which_Page != 4 && towelP4) towelP4->setOpacity(150);
    if (Which_Page != 5) {
        // Away from page 5 the slices are back on the plate at full size, the copies on the face
        // are shrunk away and none counts as placed, so a half-finished cucumber step begins
        // again.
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

// Counts afresh from 0 each time, so calling it again after the same step cannot count a page
// twice. With flags 1, 1, 0, 1, 1 the count is 4 and the visit is complete without page 3.
void spa_view::completionCheck() {
    pagesDoneCount = 0;
    for (std::size_t i = 0; i < pageDone.size(); ++i) {
        if (!pageDone[i]) continue;
        ++pagesDoneCount;
        VE_LOG("tool Completed : %d", int(i) + 1);
    }
    // The latch is needed because the count stays at 4 on later calls, and each of them would
    // otherwise schedule another levelComplete.
    if (pagesDoneCount == 4 && !levelCompleteScheduled) {
        levelCompleteScheduled = true;
        scheduleOnce(&spa_view::levelComplete, 3.0f);
    }
}

// The closing effect: a particle burst, then the settings fan is opened, which offers the way back
// to the levels.
void spa_view::levelComplete(float) {
    if (particles) particles->ResetParticle(true, Vec2(0, 0), 0.0f);
    if (settingPanel) settingPanel->OpenSettingPanel();
}

void spa_view::touch_enable(float) { setTouchEnabled(true); }

void spa_view::setTouch(float) { touchReady = true; }

// Lifts the slices from 100 to 1000, above the settings panel at 500 but still below the particles
// at 2000.
void spa_view::changeZOrder(float) {
    if (cucumberOnFaceLeft) cucumberOnFaceLeft->setLocalZOrder(1000);
    if (cucumberOnFaceRight) cucumberOnFaceRight->setLocalZOrder(1000);
}

void spa_view::romeving(float) {
    // Clears the tag only when it is 1, so a circle that has been given another value in the
    // meantime keeps it.
    if (darkCircleLeft && darkCircleLeft->getTag() == 1) darkCircleLeft->setTag(0);
}

// Restarts the blink on the lids, the lashes and, where linerBlinks allows it, the liner. All
// loops start in the same call with the same timing, so the lids appear just as the lashes vanish.
// A round lasts 3.5 seconds, with the eyes closed for the last 0.5.
void spa_view::eye_blink_ex(float) {
    auto loop = [](ve::Node* n, bool showFirst) {
        if (!n) return;
        // Old actions go first: a second loop on the same node would run out of step with the
        // first and make the eyes flicker.
        n->stopAllActions();
        // Show and Hide are different types, so both branches are cast to their common base to let
        // the conditional compile.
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
