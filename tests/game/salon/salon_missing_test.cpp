// The salon with one of its files gone from the asset folder: a missing picture is
// named in the log and the screen goes on without it; a missing batch picture or
// particle file leaves the salon unbuilt.
#include "MissingAssets.h"
#include "engine/Particle.h"
#include "salon_fixture.h"

using SalonMissing = SalonFixture;

// The file left out and the line that names what went missing.
struct MissingCase {
    const char* file;
    const char* line;
};

TEST_F(SalonMissing, AMissingPictureIsLoggedAndTheSalonStillWorks) {
    const MissingCase cases[] = {
        {"Next_Button.png", "HairSalon: missing image Next_Button.png"},
        {"Setting_menu.png", "HairSalon: settings panel could not be built"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.file);
        MissingAssets missing({c.file});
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
    // Each alone, so that every one of them is looked at.
    const MissingCase cases[] = {
        {"sprywater.png", "HairSalon: a batch texture is missing"},
        {"ShampooBubble.png", "HairSalon: a batch texture is missing"},
        {"shower2.plist", "HairSalon: a particle file is missing"},
        {"drier.plist", "HairSalon: a particle file is missing"},
        {"magic.plist", "HairSalon: a particle file is missing"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.file);
        MissingAssets missing({c.file});
        h.clearLog();
        var_which_char_hairsalon = 2;
        EXPECT_EQ(HairSalon::scene(), nullptr);
        EXPECT_EQ(h.logCount(c.line), 1u);
    }
}

TEST_F(SalonMissing, TheHintRunsWithoutItsBurst) {
    MissingAssets missing({"TapPartical.plist"});
    ASSERT_NE(open(2), nullptr);
    advance(9);  // the hint's first run and a second one
    EXPECT_TRUE(h.findAll(isTapBurst).empty()) << "no burst anywhere";
    EXPECT_FALSE(salon->hintHand->isVisible()) << "the run ends hidden as ever";
}

TEST_F(SalonMissing, TheColourSprayColoursWithoutItsPuff) {
    MissingAssets missing({"HairParticleImage.png"});
    ASSERT_NE(open(2), nullptr);
    selectTool(0);
    ve::Sprite* strand = salon->FrontHair[0];
    isolate({strand});
    const std::size_t before = salon->getChildrenCount();
    stroke(on(strand, 0.5f, 0.9f), {on(strand, 0.5f, 0.6f), on(strand, 0.5f, 0.3f)});
    EXPECT_EQ(strand->getColor(), salon_layout::kBottles[0].colour);
    EXPECT_EQ(salon->getChildrenCount(), before) << "no puff was added";
}
