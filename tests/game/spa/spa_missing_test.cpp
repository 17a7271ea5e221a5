// The spa with one of its files gone from the asset folder, each of its manifest's pictures and
// particle files in turn: the missing file is named in the log, the spa goes on through every
// page, and each page whose steps do not need the file still finishes. Without the girl's body or
// a tool of the panel the spa is not built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MissingAssets.h"
#include "SpaFixture.h"
#include "shell/LevelScreen.h"

using ve::Vec2;

namespace {

struct Missing {
    std::string file;
    bool particle = false;
    int girl = 1;  // the spa girl whose visit loads it
};

// One of the six eyebrow hairs, "spa_indian_1l.png" to "spa_indian_3r.png".
bool isBrowHair(const std::string& f) {
    for (int n = 1; n <= 3; ++n)
        if (f == "spa_indian_" + std::to_string(n) + "l.png" || f == "spa_indian_" + std::to_string(n) + "r.png")
            return true;
    return false;
}

// The girl whose visit loads a picture: her own art, her dress, girl 1's art set, or (shared
// pictures) the next girl in turn.
int girlOf(const std::string& file, int& turn) {
    int n = 0;
    if (std::sscanf(file.c_str(), "Spaview_Character%d_", &n) == 1) return n == 55 ? 5 : n;
    if (std::sscanf(file.c_str(), "spaViewBackgroundIPad%d", &n) == 1) return n;
    if (file == "egypt_dress.png") return 2;
    if (file == "westurn_dress.png") return 5;
    if (file == "us_dress.png") return 6;
    const bool shared = file == "spa_indian_panel.png" || file == "spa_indian_pimple.png" || isBrowHair(file);
    if (!shared && (file.compare(0, 11, "spa_indian_") == 0 || file == "dirty_mack_cream_mask.png" ||
                    file == "do_mask_cream_mask.png"))
        return 1;
    return 1 + turn++ % 6;
}

// The pictures and particle files of the spa's part of the shipped manifest.
std::vector<Missing> spaFiles() {
    std::vector<Missing> out;
    bool in = false;
    int turn = 0;
    for (const std::string& line : MissingAssets::manifestLines()) {
        if (line == "# ---- spa ----") in = true;
        if (line == "# ---- end of spa entries ----") break;
        std::istringstream fields(line);
        std::string kind, a, b;
        if (!in || !(fields >> kind) || (kind != "image" && kind != "particle")) continue;
        fields >> a;
        if (kind == "image") fields >> b;
        Missing m;
        fields >> m.file;
        m.particle = kind == "particle";
        m.girl = girlOf(m.file, turn);
        out.push_back(m);
    }
    return out;
}

// The tools of the panel: every pick-up, drag and put-down reads them.
bool isToolPicture(const std::string& f) {
    static const char* const kTools[] = {
        "dirty_mack_cream_jar.png", "dirty_mack_cream_brush.png", "panel_towel.png",
        "panel_shower.png", "do_mask_cream_box.png", "do_mask_cream_brush.png",
        "pimple_remover_on_panel.png", "eye_blackage_remover_on_panel.png", "eyebrow_twezzer_on_panel.png",
        "steam_on_panel.png", "cucumber_pleat.png", "cucumber_on_pleat_left.png",
        "cucumber_on_pleat_right.png"};
    return std::find(std::begin(kTools), std::end(kTools), f) != std::end(kTools);
}
bool isBody(const std::string& f) {
    return f == "spa_indian_character.png" || (f.size() > 9 && f.compare(f.size() - 9, 9, "_Body.png") == 0);
}
// Pictures the spa loads without a line of its own: the engine's texture cache names them.
bool namedByTheEngineOnly(const std::string& f) {
    static const char* const kEngineOnly[] = {
        "spa_drop.png", "fire.png", "CloseSelected.png", "eye_blackage_remover_on_face.png",
        "eyebrow_twezzer_on_face_1.png", "eyebrow_twezzer_on_face_2.png", "Spaview_Character55_Eye-Animation5.png",
        "dirty_mack_cream_mask.png", "do_mask_cream_mask.png"};
    return std::find(std::begin(kEngineOnly), std::end(kEngineOnly), f) != std::end(kEngineOnly) ||
           f.find("_Face_Mask") != std::string::npos;
}

// Whether a page's steps need the picture: the nodes whose boxes they test or whose opacity is
// their progress (the brush tip and the mask of each cream, the shower head and its face zone,
// the towel in the hand, the markers and the tweezer's tip of page 3, the circles and the hairs,
// the steam cloud and its zone, the slices and their eye zones).
bool pageNeeds(int page, const std::string& f, int girl) {
    auto is = [&f](const char* name) { return f == name; };
    auto own = [&f, girl](const char* pattern, const char* girl1) {
        return f == spa_points::picture(girl, pattern, girl1);
    };
    switch (page) {
    case 1:
        return own("Spaview_Character%d_Face_Mask1.png", "dirty_mack_cream_mask.png") || is("fire.png") ||
               is("face_shower.png") || is("CloseSelected.png") || is("face_towel.png");
    case 2:
        return own("Spaview_Character%d_Face_Mask2.png", "do_mask_cream_mask.png") || is("fire.png") ||
               is("face_shower.png") || is("CloseSelected.png") || is("face_towel.png");
    case 3:
        return is("Indication.png") || is("fire.png") ||
               own("Spaview_Character%d_Eye-Blackge_Left.png", "spa_indian_eye_blackag_left.png") ||
               own("Spaview_Character%d_Eye-Blackge_Right.png", "spa_indian_eye_blackag_right.png") || isBrowHair(f);
    case 4:
        return is("steam_on_face.png") || is("CloseSelected.png") || is("face_towel.png");
    default:
        return is("cucumber_on_face_left.png") || is("cucumber_on_face_right.png") || is("CloseSelected.png") ||
               is("face_shower.png") || is("face_towel.png");
    }
}

class SpaMissing : public SpaFixture {
protected:
    void without(const std::string& name) {
        missing.reset();
        missing.emplace(std::set<std::string>{name});
        h.clearLog();
    }

    // Every page played as the flows play it, by a player who cannot know what is missing:
    // nothing is asserted on the way, and a step that cannot finish is left.
    void coat(ve::Sprite* picked, Vec2 tip) {
        grab(picked);
        coatHeld(tip, 260);
    }
    void wipe(ve::Sprite* towel) {
        if (towel->getOpacity() <= 150) return;
        wipeDrops(towel);
        lift();
    }
    void tour() {
        coat(spa->dirtyMaskJar, dirtTipOnFace());
        showerFace(spa->showerP1, 120);
        wipe(spa->towelP1);
        showPage(2);
        coat(spa->faceMaskBrush, faceTipOnFace());
        showerFace(spa->showerP2, 120);
        wipe(spa->towelP2);
        showPage(3);
        pimplesOff();
        darkCirclesOff();
        hairsOff();
        showPage(4);
        steam60(true);
        advance(2.1);
        lift();
        wipe(spa->towelP4);
        showPage(5);
        // One slice on the right eye: the nozzle takes it off; laid again, the towel takes it off.
        // Each puts the right eye's zone back, or the page below could not be finished.
        placeSlice(false);
        grab(spa->showerP5);
        moveTo(points().marker[12] - Vec2(5, 305), 10);
        lift();
        advance(0.7);  // the plate slice is back after 0.6 s
        placeSlice(false);
        // The drops for the towel, the nozzle kept clear of the slice: up on the right, then across.
        grab(spa->showerP5);
        moveTo({690, 660});
        moveTo({200, 660});
        lift();
        advance(1.2);
        if (spa->towelP5->getOpacity() > 150) {
            grab(spa->towelP5);
            moveTo({650, 100}, 12);
            jumpTo(points().marker[12] - Vec2(5, 105));
            lift();
        }
        advance(1.1);
        placeSlices();
        showerFace(spa->showerP5, 10);
        wipe(spa->towelP5);
        // Both slices left on the eyes while the page changes.
        placeSlices();
        showPage(4);
    }

    std::optional<MissingAssets> missing;
};

TEST_F(SpaMissing, EachPictureMissingInTurnIsLoggedAndTheSpaGoesOn) {
    const std::vector<Missing> files = spaFiles();
    ASSERT_GT(files.size(), 100u);
    for (const Missing& m : files) {
        if (isBody(m.file) || isToolPicture(m.file)) continue;
        SCOPED_TRACE(m.file + " (girl " + std::to_string(m.girl) + ")");
        without(m.file);
        if (!open(spa_points::kWhichCharacter[m.girl - 1])) {
            ADD_FAILURE() << "not built";
            continue;
        }
        ASSERT_EQ(spa->spaCharacter, m.girl);
        tour();
        const std::string line = m.particle ? "ParticleSystem: " + m.file + " missing"
                                 : namedByTheEngineOnly(m.file) ? "TextureCache: missing image \"" + m.file + "\""
                                                                : "spa_view: missing picture " + m.file;
        EXPECT_GT(h.logCount(line), 0u) << line;
        for (int page = 1; page <= 5; ++page)
            EXPECT_EQ(spa->pageDone[std::size_t(page - 1)], pageNeeds(page, m.file, m.girl) ? 0 : 1)
                << "page " << page;
        h.backKey();
        EXPECT_NE(runningLayer<LevelScreen>(), nullptr) << "the back key still leaves";
    }
}

// The girl's body, a tool of the panel or the settings panel's menu picture: without the first
// two the spa is not built (the level selection stays); without the third it is built and played
// without the settings panel.
TEST_F(SpaMissing, WithoutItsBodyOrAToolTheSpaIsNotBuilt) {
    for (const Missing& m : spaFiles()) {
        const bool body = isBody(m.file);
        if (!body && !isToolPicture(m.file)) continue;
        SCOPED_TRACE(m.file);
        without(m.file);
        Which_Character = spa_points::kWhichCharacter[m.girl - 1];
        EXPECT_EQ(spa_view::scene(), nullptr);
        EXPECT_EQ(h.logCount((body ? "spa_view: missing picture " : "spa_view: missing tool picture ") + m.file), 1u);
    }
}

TEST_F(SpaMissing, WithoutTheSettingsPanelEveryPageStillFinishes) {
    without("Setting_menu.png");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(h.logCount("spa_view: settings panel could not be built"), 1u);
    EXPECT_EQ(spa->settingPanel, nullptr);
    tour();
    for (int page = 1; page <= 5; ++page) EXPECT_EQ(spa->pageDone[std::size_t(page - 1)], 1) << "page " << page;
}

}  // namespace
