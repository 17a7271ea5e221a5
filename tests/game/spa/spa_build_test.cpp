// The spa's build, girl by girl, against the typed tables of SpaPoints.h: every face layer's
// picture, place, parent, z and scale; the hint markers, pluck points, mask layers, drops and
// zones; the panel tools and the tools in the hand; and what the build asks of the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpaFixture.h"
#include "shell/GoogleAnalytics.h"

using ve::Vec2;
namespace pts = spa_points;

namespace {

// The parameter is the girl's number, 1 to 6, which picks her pictures and points. It is not the
// number open() takes, so each test translates it through kWhichCharacter[girl() - 1].
class SpaBuild : public SpaFixture, public ::testing::WithParamInterface<int> {
public:
    int girl() const { return GetParam(); }
    std::string pic(const char* pattern, const char* girl1) const { return pts::picture(girl(), pattern, girl1); }
    // Position is compared exactly, but scale only to float precision, because some expected
    // scales are sums such as 1 + (1 - 0.85f). The scale defaults to 1 on both axes, so a caller
    // that leaves it out still checks that the layer is unscaled.
    void expectLayer(const char* what, ve::Sprite* s, const std::string& picture, ve::Node* parent, int z, Vec2 at,
                     Vec2 scale = {1, 1}) {
        // Every failure below reports a line inside this helper, so the trace is what tells which
        // layer was meant.
        SCOPED_TRACE(what);
        // A null layer ends only this helper. The calling test goes on to its next layer, so one
        // missing sprite does not hide the state of the others.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->textureName(), picture);
        EXPECT_EQ(s->getParent(), parent);
        EXPECT_EQ(s->getLocalZOrder(), z);
        EXPECT_EQ(s->getPosition(), at);
        EXPECT_FLOAT_EQ(s->getScaleX(), scale.x);
        EXPECT_FLOAT_EQ(s->getScaleY(), scale.y);
    }
};

TEST_P(SpaBuild, FaceLayersStandAtTheirGirlsPlaces) {
    ASSERT_NE(open(pts::kWhichCharacter[girl() - 1], false), nullptr);
    // Every expected picture and place below is chosen by the girl's number. If the spa had opened
    // for another girl, nearly all of them would fail for that one reason, so the test stops here.
    ASSERT_EQ(spa->spaCharacter, girl());
    const pts::Girl& g = points();
    ve::Node* body = spa->body;
    const int n = girl();

    expectLayer("body", spa->body, pic("Spaview_Character%d_Body.png", "spa_indian_character.png"), spa, 4,
                {384, 509});
    expectLayer("hair towel", spa->hairTowel, pic("Spaview_Character%d_Spa-Towel.png", "spa_indian_hair_towel.png"),
                body, 1, g.hairTowel);
    expectLayer("eye back", spa->eyeBack,
                pic("Spaview_Character%d_eye_back.png", "spa_indian_character_eye_back.png"), body, -1, g.eyeBack);
    // Both irises share one factor on both axes. Girls 3, 4 and 6 fall through to 0.9.
    const float iris = n == 1 ? 1.2f : n == 2 ? 1.1f : n == 5 ? 0.75f : 0.9f;
    expectLayer("left iris", spa->irisLeft, "defult_eye_colour.png", body, -1, g.irisLeft, {iris, iris});
    expectLayer("right iris", spa->irisRight, "defult_eye_colour.png", body, -1, g.irisRight, {iris, iris});
    // Girl 1 has no liner sprite at all, so the pointer is null for her. This is also why her body
    // has one child fewer in the count further down.
    if (n == 1) {
        EXPECT_EQ(spa->eyeLiner, nullptr);
    } else {
        expectLayer("eye liner", spa->eyeLiner, pic("Spaview_Character%d_EyeLiner.png", ""), body, 50, g.eyeLiner);
    }
    expectLayer("open eyes", spa->eyesOpenLashes,
                pic("Spaview_Character%d_Eyeliner_D-Folt.png", "spa_indian_new_Eyelash.png"), spa, 43, g.eyesOpen,
                n == 1 ? Vec2(0.98f, 0.98f) : Vec2(1, 1));
    {
        SCOPED_TRACE("closed eyes");
        // The picture name is read from the texture itself here, not through textureName(), so
        // expectLayer does not fit. Girl 5's file also breaks the numbered pattern, with 55 in its
        // name and a 5 at its end.
        ve::Sprite* c = spa->eyesClosed;
        EXPECT_EQ(c->getTexture()->getName(), n == 5 ? std::string("Spaview_Character55_Eye-Animation5.png")
                                                     : pic("Spaview_Character%d_Eye-Animation.png",
                                                           "spa_indian_eye_animation.png"));
        EXPECT_EQ(c->getParent(), spa);
        EXPECT_EQ(c->getLocalZOrder(), 43);
        EXPECT_EQ(c->getPosition(), g.eyesClosed);
        EXPECT_FLOAT_EQ(c->getScaleX(), n == 2 ? 1.05f : 1.f);
        EXPECT_FLOAT_EQ(c->getScaleY(), n == 2 ? 1.05f : 1.f);
        // The closed eyes share z 43 with the open ones, and only the visible flag keeps them out
        // of the picture at the start.
        EXPECT_FALSE(c->isVisible());
    }
    // Hairs and pluck points are numbered from 1 in the spa but from 0 in the tables, hence i
    // there and i - 1 here. Left hair 3 is eyebrowHairs[0][3] and stands at hairLeft[2].
    for (int i = 1; i <= 3; ++i) {
        const std::string l = "spa_indian_" + std::to_string(i) + "l.png";
        const std::string r = "spa_indian_" + std::to_string(i) + "r.png";
        expectLayer(l.c_str(), spa->eyebrowHairs[0][std::size_t(i)], l, body, 1, g.hairLeft[i - 1]);
        expectLayer(r.c_str(), spa->eyebrowHairs[1][std::size_t(i)], r, body, 1, g.hairRight[i - 1]);
        EXPECT_EQ(spa->leftPluckPoints[std::size_t(i)], g.pluckLeft[i - 1]);
        EXPECT_EQ(spa->rightPluckPoints[std::size_t(i)], g.pluckRight[i - 1]);
    }
    // Slot 0 of each brow stays null, so a loop over the hairs has to start at 1 or it will
    // dereference nothing.
    EXPECT_EQ(spa->eyebrowHairs[0][0], nullptr);
    EXPECT_EQ(spa->eyebrowHairs[1][0], nullptr);
    // The face dirt hangs on the spa layer at z 50, while the dots and cucumber marks are children
    // of the body at z 1. Only its height is stretched: 1.06 for girls 3 and 5, 1.02 for girl 6.
    expectLayer("face dirt", spa->faceDirt, pic("Spaview_Character%d_Face_Dirty.png", "spa_indian_face_dirty_mask.png"),
                spa, 50, g.faceDirt, n == 3 || n == 5 ? Vec2(1, 1.06f) : n == 6 ? Vec2(1, 1.02f) : Vec2(1, 1));
    expectLayer("face dots", spa->faceDots, pic("Spaview_Character%d_Face_Dot.png", "spa_indian_dot_dirty_mask.png"),
                body, 1, g.faceDots, n == 6 ? Vec2(0.9f, 1) : Vec2(1, 1));
    expectLayer("left cucumber dirt", spa->cucumberDirtLeft,
                pic("Spaview_Character%d_Cukumber_Dirty_Left.png", "spa_indian_cucumber_dirty_mask_left.png"), body, 1,
                g.cucumberDirtLeft);
    expectLayer("right cucumber dirt", spa->cucumberDirtRight,
                pic("Spaview_Character%d_Cukumber_Dirty_Right.png", "spa_indian_cucumber_dirty_mask_right.png"), body,
                1, g.cucumberDirtRight);
    expectLayer("left dark circle", spa->darkCircleLeft,
                pic("Spaview_Character%d_Eye-Blackge_Left.png", "spa_indian_eye_blackag_left.png"), body, 1, g.darkLeft);
    expectLayer("right dark circle", spa->darkCircleRight,
                pic("Spaview_Character%d_Eye-Blackge_Right.png", "spa_indian_eye_blackag_right.png"), body, 1,
                g.darkRight);
    // The circles start at full opacity, and a rub takes them down from there in steps of 15, so
    // the first rub leaves 240.
    EXPECT_EQ(spa->darkCircleLeft->getOpacity(), 255);
    EXPECT_EQ(spa->darkCircleRight->getOpacity(), 255);
    // Pimples are numbered from 0, unlike the hairs, and pimple i goes with hint marker i.
    for (int i = 0; i < 7; ++i) {
        const std::string what = "pimple " + std::to_string(i);
        expectLayer(what.c_str(), spa->pimples[std::size_t(i)], "spa_indian_pimple.png", body, 1, g.pimple[i]);
        EXPECT_TRUE(spa->pimples[std::size_t(i)]->isVisible());
    }
    // Nothing more on the body than these: the towel, the eye's back, two irises, the liner (girls
    // 2 to 6), the dots, two cucumber marks, two dark circles, six hairs and seven pimples.
    EXPECT_EQ(body->getChildrenCount(), std::size_t(n == 1 ? 22 : 23));
    // The total alone would still be right if one hair were built twice and another left out, so
    // each hair's picture is counted separately.
    for (const char* one : {"spa_indian_1l.png", "spa_indian_2l.png", "spa_indian_3l.png", "spa_indian_1r.png",
                            "spa_indian_2r.png", "spa_indian_3r.png"})
        EXPECT_EQ(h.findAllByTexture(one, body).size(), 1u) << one;
    EXPECT_EQ(h.findAllByTexture("spa_indian_pimple.png", body).size(), 7u);
    // These counts search the whole spa, so they also catch a surplus sprite that none of the
    // spa's arrays hold.
    EXPECT_EQ(h.findAllByTexture("Indication.png", spa).size(), 13u);
    EXPECT_EQ(h.findAllByTexture("spa_drop.png", spa).size(), 19u);
    EXPECT_EQ(h.findAllByTexture("CloseSelected.png", spa).size(), 4u);
    // The height factor comes to 1.15, and the panel bar's below to 1.25. The 0.85 is the layer's
    // own starting y scale, as the view-scale test at the end finds it.
    expectLayer("background", spa->background, "spaViewBackgroundIPad" + std::to_string(n) + ".png", spa, 1,
                {384, 512}, {1, 1 + (1 - 0.85f)});
    expectLayer("panel bar", spa->panelBar, "spa_indian_panel.png", spa, 100, {385, -70}, {1, 1.1f + (1 - 0.85f)});
    // Girls 1, 3 and 4 have no separate dress sprite, so dressSprite is null for them.
    if (n == 2 || n == 5 || n == 6) {
        const char* dress = n == 2 ? "egypt_dress.png" : n == 5 ? "westurn_dress.png" : "us_dress.png";
        const Vec2 at = n == 2 ? Vec2(367, 147) : n == 5 ? Vec2(384, 172) : Vec2(384, 199);
        expectLayer("dress", spa->dressSprite, dress, spa, 10, at);
    } else {
        EXPECT_EQ(spa->dressSprite, nullptr);
    }
}

TEST_P(SpaBuild, HintMarkersStandOnHerFacePoints) {
    ASSERT_NE(open(pts::kWhichCharacter[girl() - 1], false), nullptr);
    for (std::size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        ve::Sprite* m = spa->hintMarkers[i];
        EXPECT_EQ(m->textureName(), "Indication.png");
        EXPECT_EQ(m->getParent(), spa);
        EXPECT_EQ(m->getLocalZOrder(), 100);
        // The tolerance of 0.001 on each axis lets a marker pass when its place was reached by
        // float arithmetic, where the face layers have to match exactly.
        EXPECT_NEAR(m->getPositionX(), points().marker[i].x, 1e-3);
        EXPECT_NEAR(m->getPositionY(), points().marker[i].y, 1e-3);
        EXPECT_FALSE(m->isVisible());
        // Tag 1 marks a marker as dealt with: popping a pimple sets it. A marker built with that
        // tag would count as popped before the player touched it.
        EXPECT_NE(m->getTag(), 1) << "not popped";
    }
}

TEST_P(SpaBuild, DropsMasksZonesAndTheHiddenSprites) {
    ASSERT_NE(open(pts::kWhichCharacter[girl() - 1], false), nullptr);
    const int n = girl();
    // dropStart is indexed from 1 with slot 0 left at the origin, while drops is indexed from 0.
    // Drop 19 therefore has its start in dropStart[19] and its sprite in drops[18].
    EXPECT_EQ(spa->dropStart[0], Vec2(0, 0));
    for (int k = 1; k <= 19; ++k) {
        SCOPED_TRACE(k);
        ve::Sprite* d = spa->drops[std::size_t(k - 1)];
        EXPECT_EQ(spa->dropStart[std::size_t(k)], pts::dropStart(n, k));
        EXPECT_EQ(d->getPosition(), pts::dropStart(n, k));
        EXPECT_EQ(d->textureName(), "spa_drop.png");
        EXPECT_EQ(d->getLocalZOrder(), 80);
        // A drop at scale 0 does not show even when its visible flag is set. Scale is what a wash
        // raises and a wipe returns to 0, so the flag checked below is a separate matter.
        EXPECT_EQ(d->getScaleX(), 0.f);
        EXPECT_EQ(d->getScaleY(), 0.f);
        // These drops are switched off for their girl but still built, with a start place like the
        // rest, so the count of 19 holds for everyone.
        const bool hidden = (n == 6 && (k == 7 || k == 18)) || (n == 4 && k == 7);
        EXPECT_EQ(d->isVisible(), !hidden);
    }

    const std::string mask1 = n == 1 ? "dirty_mack_cream_mask.png" : pic("Spaview_Character%d_Face_Mask1.png", "");
    const std::string mask2 = n == 1 ? "do_mask_cream_mask.png" : pic("Spaview_Character%d_Face_Mask2.png", "");
    EXPECT_EQ(h.findAllByTexture(mask1, spa).size(), 2u);
    EXPECT_EQ(h.findAllByTexture(mask2, spa).size(), 2u);
    const Vec2 scale(1, n == 5 ? 1.1f : 1.f);
    // Each mask is two copies of one picture at the same place. Both begin fully transparent, and
    // a wash step lowers the two together.
    for (std::size_t l = 0; l < 2; ++l) {
        expectLayer("dirty mask", spa->mask1Layers[l], mask1, spa, -1, points().dirtyMask, scale);
        expectLayer("face mask", spa->mask2Layers[l], mask2, spa, -1, points().faceMask, scale);
        EXPECT_EQ(spa->mask1Layers[l]->getOpacity(), 0);
        EXPECT_EQ(spa->mask2Layers[l]->getOpacity(), 0);
    }

    // The zones are never seen, but their place and picture size form the box that a tool has to
    // meet. Another picture here would change where the shower, steam and cucumber slices take
    // effect.
    for (std::size_t z = 0; z < 4; ++z) {
        expectLayer("zone", spa->zoneMarkers[z], "CloseSelected.png", spa, 80, pts::kZone[z]);
        EXPECT_FALSE(spa->zoneMarkers[z]->isVisible());
    }
    expectLayer("brush tip", spa->brushTip, "fire.png", spa, -1, {spa_view::kParkX, spa_view::kParkY});
    EXPECT_FALSE(spa->brushTip->isVisible());
    // The eraser doubles as the tweezer's tip, so its scale of 3 also sets how far the tweezer
    // reaches: a 90 x 90 box. Until it is used it waits far outside the screen.
    expectLayer("eraser", spa->eraser, "fire.png", spa, -1000000, {100000, 100000}, {3, 3});
    expectLayer("dark-circle remover in the hand", spa->darkCircleRemoverOnFace, "eye_blackage_remover_on_face.png",
                spa, 160, pts::kDarkCircleRemoverRest, {0, 0});
    expectLayer("tweezer in the hand", spa->tweezerOnFace, "eyebrow_twezzer_on_face_1.png", spa, 160, pts::kTweezerRest,
                {0, 0});
    EXPECT_EQ(spa->paintTexture->getPosition(), Vec2(384, 512));
    // z 40 puts the painted cream above the body at 4 and below the eyes at 43 and the face dirt
    // at 50.
    EXPECT_EQ(spa->paintTexture->getLocalZOrder(), 40);
    EXPECT_EQ(spa->paintTexture->getTag(), 1);
    EXPECT_EQ(spa->showerWater->getFile(), "shower_view1_particle.plist");
    EXPECT_EQ(spa->showerWater->getPosition(), Vec2(300, -1000));
    // The water sits at z 200, just below the shower head's 202, and waits well below the screen
    // until it is needed.
    EXPECT_EQ(spa->showerWater->getLocalZOrder(), 200);
}

// The end of Range is exclusive, so this runs girls 1 to 6.
INSTANTIATE_TEST_SUITE_P(Girls, SpaBuild, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& i) { return "Girl" + std::to_string(i.param); });

// The panel tools and the tools in the hand are the same for every girl.
TEST_F(SpaFixture, PanelToolsAndHandToolsStartAtTheirPlaces) {
    ASSERT_NE(open(3, false), nullptr);
    struct Tool {
        ve::Sprite* s;
        int page;
        const char* image;
        Vec2 home;
        int z;
        int opacity;
    };
    // The table copies the sprite pointers, so it can only be filled after open() has succeeded.
    // Homes are relative to the tool's own page, not to the screen. The four towels start at
    // opacity 150, and on page 1 a wash brings the towel to 255.
    const Tool tools[] = {
        {spa->dirtyMaskJar, 1, "dirty_mack_cream_jar.png", {174, 206}, 21, 255},
        {spa->dirtyMaskBrush, 1, "dirty_mack_cream_brush.png", pts::kDirtyMaskBrushHome, 21, 255},
        {spa->towelP1, 1, "panel_towel.png", {428, 167}, 0, 150},
        {spa->showerP1, 1, "panel_shower.png", {690, -140}, 0, 255},
        {spa->faceMaskBox, 2, "do_mask_cream_box.png", {152, 185}, 0, 255},
        {spa->faceMaskBrush, 2, "do_mask_cream_brush.png", pts::kFaceMaskBrushHome, 0, 255},
        {spa->towelP2, 2, "panel_towel.png", {428, 167}, 0, 150},
        {spa->showerP2, 2, "panel_shower.png", {690, -140}, 0, 255},
        {spa->pimpleRemover, 3, "pimple_remover_on_panel.png", {123, 147}, 0, 255},
        {spa->darkCircleRemover, 3, "eye_blackage_remover_on_panel.png", {385, 157}, 0, 255},
        {spa->tweezer, 3, "eyebrow_twezzer_on_panel.png", {630, 157}, 0, 255},
        {spa->steamer, 4, "steam_on_panel.png", {180, 226}, 0, 255},
        {spa->towelP4, 4, "panel_towel.png", {530, 180}, 0, 150},
        {spa->cucumberPlate, 5, "cucumber_pleat.png", {140, 167}, 0, 255},
        {spa->cucumberLeft, 5, "cucumber_on_pleat_left.png", {100, 180}, 0, 255},
        {spa->cucumberRight, 5, "cucumber_on_pleat_right.png", {180, 180}, 0, 255},
        {spa->towelP5, 5, "panel_towel.png", {428, 167}, 0, 150},
        {spa->showerP5, 5, "panel_shower.png", {690, -140}, 0, 255},
    };
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.image);
        ASSERT_NE(t.s, nullptr);
        EXPECT_EQ(t.s->textureName(), t.image);
        // Pages are numbered from 1 in the table and from 0 in the array.
        EXPECT_EQ(t.s->getParent(), spa->page[std::size_t(t.page - 1)]);
        EXPECT_EQ(t.s->getPosition(), t.home);
        EXPECT_EQ(t.s->getLocalZOrder(), t.z);
        EXPECT_EQ(t.s->getOpacity(), t.opacity);
        EXPECT_EQ(t.s->getScaleX(), 1.f);
        EXPECT_EQ(t.s->getScaleY(), 1.f);
    }
    for (std::size_t p = 0; p < 5; ++p) {
        EXPECT_EQ(spa->page[p]->getParent(), spa->pages);
        // The pages stand side by side 767 apart, so the fifth begins at x 3068.
        EXPECT_EQ(spa->page[p]->getPosition(), Vec2(767.f * float(p), 0));
    }
    EXPECT_EQ(spa->pages->getLocalZOrder(), 100);

    struct Hand {
        ve::Node* n;
        const char* what;
        Vec2 at;
        int z;
    };
    // The slices for the face start at the same numbers as those on the plate, (100, 180) and
    // (180, 180), but on the spa layer instead of page 5.
    const Hand hands[] = {
        {spa->pimpleRemoverOnFace, "pimple_remover_on_face.png", pts::kPimpleRemoverRest, 160},
        {spa->steamOnFace, "steam_on_face.png", pts::kSteamRest, 100},
        {spa->cucumberOnFaceLeft, "cucumber_on_face_left.png", {100, 180}, 100},
        {spa->cucumberOnFaceRight, "cucumber_on_face_right.png", {180, 180}, 100},
        {spa->faceTowel, "face_towel.png", pts::kFaceTowelRest, 100},
        {spa->faceShower, "face_shower.png", pts::kFaceShowerRest, 202},
    };
    for (const Hand& t : hands) {
        SCOPED_TRACE(t.what);
        // The cast is unchecked, so every entry in the table has to be a sprite. The name in the
        // table serves both as the expected picture and as the trace.
        EXPECT_EQ(static_cast<ve::Sprite*>(t.n)->textureName(), t.what);
        EXPECT_EQ(t.n->getParent(), spa);
        EXPECT_EQ(t.n->getPosition(), t.at);
        EXPECT_EQ(t.n->getLocalZOrder(), t.z);
        // Scale 0 is how a tool in the hand is put away. Taking up the shower swaps the two: the
        // panel's goes to 0 and this one to 1.
        EXPECT_EQ(t.n->getScaleX(), 0.f);
    }
    // With an anchor of 0.1 in height, the towel's position lies near its lower edge, not at its
    // centre.
    EXPECT_EQ(spa->faceTowel->getAnchorPoint(), Vec2(0.5f, 0.1f));
    EXPECT_EQ(spa->steamParticle->getFile(), "steamPartical3.plist");
    EXPECT_EQ(spa->steamParticle->getPosition(), Vec2(-70, -200));
    // One below the steam picture's 100.
    EXPECT_EQ(spa->steamParticle->getLocalZOrder(), 99);
}

// The build tells the host to hide its home-screen popup and its More button, sends one
// analytics hit under the spa's name and logs the chosen girl.
TEST_F(SpaFixture, BuildAsksTheHostAndLogsTheGirl) {
    // Emptied before the opening, so that what is counted below comes from the build alone.
    h.clearLog();
    ASSERT_NE(open(2, false), nullptr);
    // The whole list is compared, so an extra call or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(jniMethods(), (std::vector<std::string>{"mainScreenFalse", "hideMore"}));
    EXPECT_EQ(analyticsHits("Velmora_spa_view"), 1u);
    // The number logged is the one passed to open(), not the girl's number from 1 to 6.
    EXPECT_EQ(h.logCount("Which_Character : 2"), 1u);
}

// Every hint marker pulses from the build on, hidden or not: from scale 0 up to 0.3 in 0.5 s,
// a 0.01 s rest, to 0.5 in 0.5 s, a rest, and so on between 0.3 and 0.5.
TEST_F(SpaFixture, HintMarkersPulseFromTheBuildOn) {
    // The clock is read before the build, and each mark is an absolute time from it, so frame
    // rounding does not add up from one mark to the next.
    const double t0 = h.time();
    ASSERT_NE(open(4, false), nullptr);
    struct Mark {
        double at;
        float scale;
    };
    // One frame of the pulse moves the scale by at most 0.01.
    for (Mark m : {Mark{0.25, 0.15f}, Mark{0.5, 0.3f}, Mark{0.76, 0.4f}, Mark{1.01, 0.5f}, Mark{1.27, 0.4f},
                   Mark{1.52, 0.3f}, Mark{2.03, 0.5f}, Mark{3.06, 0.5f}}) {
        SCOPED_TRACE(m.at);
        advanceTo(t0 + m.at);
        for (ve::Sprite* marker : spa->hintMarkers) {
            EXPECT_NEAR(marker->getScaleX(), m.scale, 0.011f);
            EXPECT_FALSE(marker->isVisible());
        }
    }
}

// The settings panel, the particle widget and the analytics child hang on the spa layer.
TEST_F(SpaFixture, ItsWidgetsHangAtTheirDepths) {
    ASSERT_NE(open(2, false), nullptr);
    EXPECT_EQ(spa->settingPanel->getParent(), spa);
    EXPECT_EQ(spa->settingPanel->getLocalZOrder(), 500);
    EXPECT_EQ(spa->particles->getParent(), spa);
    EXPECT_EQ(spa->particles->getLocalZOrder(), 2000);
    std::size_t analytics = 0;
    // The analytics child is found by its type among the layer's direct children, and a second one
    // would fail the count.
    for (ve::Node* c : spa->getChildren()) {
        if (dynamic_cast<GoogleAnalytics*>(c)) {
            ++analytics;
            EXPECT_EQ(c->getLocalZOrder(), 0);
        }
    }
    EXPECT_EQ(analytics, 1u);
}

// A new view-scale percentage from the host: on the next frame the layer scales to it in 0.5 s.
TEST_F(SpaFixture, ANewViewScaleRefitsTheLayerOnTheNextFrame) {
    ASSERT_NE(open(), nullptr);
    ASSERT_FLOAT_EQ(spa->getScaleY(), 0.85f);
    ScalePixels.store(96.f);
    // The flag is the request and the percentage its value. The next frame takes the request and
    // clears the flag, so the refit is started once and not again on each frame.
    IsScaleWithAnimation.store(true);
    step();
    EXPECT_FALSE(IsScaleWithAnimation.load());
    advance(0.5);
    // The percentage is not the scale itself: what it lacks of 100 is taken off 0.85. For 96 that
    // is 0.85 - 0.04 = 0.81.
    EXPECT_NEAR(spa->getScaleY(), 0.85f - (1 - 0.96f), 1e-5);
    // Anchored at the middle of its top edge, the layer keeps that edge in place while its height
    // changes.
    EXPECT_EQ(spa->getAnchorPoint(), Vec2(0.5f, 1.f));
}

}  // namespace
