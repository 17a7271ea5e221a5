// The salon with one of its files gone from the asset folder: a missing picture is
// named in the log and the screen goes on without it; a missing batch picture or
// particle file leaves the salon unbuilt, and the level selection stays.
#include <string>

#include "../engine/ScratchAssets.h"
#include "engine/Director.h"
#include "engine/Particle.h"
#include "salon_fixture.h"
#include "shell/LevelScreen.h"

class SalonMissing : public SalonFixture {
protected:
    void without(const std::string& name) { scratch.writeShippedManifestWithout(name); }
    ScratchAssets scratch;
};

TEST_F(SalonMissing, AMissingPictureIsLoggedAndTheSalonStillWorks) {
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"Next_Button.png", "HairSalon: missing image Next_Button.png"},
        {"Setting_menu.png", "HairSalon: settings panel could not be built"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        without(c.file);
        h.clearLog();
        ASSERT_NE(open(2), nullptr);
        EXPECT_EQ(h.logCount(c.line), 1u);
        // The tools still work: the shampoo, selected on arrival, lathers a strand.
        ve::Sprite* strand = salon->FrontHair[0];
        isolate({strand});
        stroke(on(strand, 0.5f, 0.9f), {on(strand, 0.5f, 0.6f), on(strand, 0.5f, 0.3f)});
        EXPECT_GT(salon->bubbleBatch->getChildrenCount(), 0u);
    }
}

TEST_F(SalonMissing, AMissingBatchPictureOrParticleFileLeavesTheSalonUnbuilt) {
    struct Case {
        const char* file;
        const char* line;
    };
    // Each alone, so that every one of them is looked at.
    const Case cases[] = {
        {"sprywater.png", "HairSalon: a batch texture is missing"},
        {"ShampooBubble.png", "HairSalon: a batch texture is missing"},
        {"shower2.plist", "HairSalon: a particle file is missing"},
        {"drier.plist", "HairSalon: a particle file is missing"},
        {"magic.plist", "HairSalon: a particle file is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        without(c.file);
        h.clearLog();
        var_which_char_hairsalon = 2;
        EXPECT_EQ(HairSalon::scene(), nullptr);
        EXPECT_EQ(h.logCount(c.line), 1u);
    }
}

TEST_F(SalonMissing, TheHintRunsWithoutItsBurst) {
    without("TapPartical.plist");
    ASSERT_NE(open(2), nullptr);
    advance(9);  // the hint's first run and a second one
    EXPECT_TRUE(h.findAll([](ve::Node* n) {
                     auto* p = dynamic_cast<const ve::ParticleSystem*>(n);
                     return p && p->getFile() == "TapPartical.plist";
                 }).empty());
    EXPECT_FALSE(salon->hintHand->isVisible()) << "the run ends hidden as ever";
}

TEST_F(SalonMissing, TheColourSprayColoursWithoutItsPuff) {
    without("HairParticleImage.png");
    ASSERT_NE(open(2), nullptr);
    selectTool(0);
    ve::Sprite* strand = salon->FrontHair[0];
    isolate({strand});
    const std::size_t before = salon->getChildrenCount();
    stroke(on(strand, 0.5f, 0.9f), {on(strand, 0.5f, 0.6f), on(strand, 0.5f, 0.3f)});
    EXPECT_EQ(strand->getColor(), salon_layout::kBottles[0].colour);
    EXPECT_EQ(salon->getChildrenCount(), before) << "no puff was added";
}
