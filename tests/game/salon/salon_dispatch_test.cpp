// Every row of the salon's touch dispatch, one drag each: what a touch that only
// begins does, what the first counted move plays, moves and changes, what the
// drag end puts back, and that none of it happens while the language popup is up.
#include <cmath>
#include <vector>

#include "engine/TextureCache.h"
#include "salon_fixture.h"

namespace {

// The sprites and particle systems that follow the finger, with their parking points.
enum Follower { kHand, kTowel, kShowerHead, kShowerWater, kAir, kMagic, kFollowerCount };
// Indexed by Follower, so the entries must stay in the enum's order. The loops below run an int
// from 0 to kFollowerCount and cast it back to Follower to find the matching node.
const ve::Vec2 kParking[kFollowerCount] = {
    salon_layout::kHandParking,        salon_layout::kTowelParking, salon_layout::kShowerHeadParking,
    salon_layout::kShowerWaterParking, salon_layout::kDryerParking, salon_layout::kMagicParking,
};
using salon_layout::kHintParking;
using salon_layout::kTipParking;

// A follower's expected place is the stored touch point plus the offset. With the finger at (400,
// 700) the shower water's (-90, 115) puts it at (310, 815).
struct Follow {
    Follower who;
    ve::Vec2 offset;  // from the touch point
};

// Where a counted move leaves the tool tip.
enum class Tip { Stays, AtFinger, BesideShower };

// What one counted move over the arranged strand leaves on it.
enum class Mark { Bubble, AlongStroke, HangsDown, BlownAway, Cut, Stub, Hidden, Regrown, Straight, Curl, SoftCurl, Coloured };

// One row drives a whole drag. The follows list is complete: a follower it leaves out is expected
// to stay at its parking point during the move.
struct DispatchRow {
    int tool;  // 0: the colour spray
    const char* sound;
    bool loop;
    std::vector<Follow> follows;
    Tip tip;
    // Chooses both how the strand is prepared before the drag and which change is checked after
    // the first counted move, so a new value needs a case in the checks and perhaps one in the
    // setup.
    Mark mark;
};

// In the order the dispatch tests the flags.
const DispatchRow kRows[] = {
    {1, "shampoo rub.mp3", true, {{kHand, {0, 0}}}, Tip::Stays, Mark::Bubble},
    {2, "towel.mp3", true, {{kTowel, {0, 0}}}, Tip::Stays, Mark::AlongStroke},
    {3, "shower.mp3", true, {{kShowerHead, {0, 0}}, {kShowerWater, {-90, 115}}}, Tip::BesideShower, Mark::HangsDown},
    {5, "comb.mp3", true, {}, Tip::AtFinger, Mark::AlongStroke},
    {6, "blower.mp3", true, {{kAir, {0, 0}}}, Tip::Stays, Mark::BlownAway},
    {7, "scissor cut.mp3", true, {}, Tip::AtFinger, Mark::Cut},
    {8, "hair trimmer.mp3", true, {}, Tip::AtFinger, Mark::Stub},
    {4, "hair restoration.mp3", true, {{kMagic, {0, 0}}}, Tip::AtFinger, Mark::Regrown},
    {9, "hair straightener.mp3", true, {}, Tip::AtFinger, Mark::Straight},
    {10, "hair design machine sound.mp3", true, {}, Tip::AtFinger, Mark::Curl},
    {11, "hair design machine sound.mp3", true, {}, Tip::AtFinger, Mark::SoftCurl},
    {0, "spray.mp3", true, {}, Tip::Stays, Mark::Coloured},
    {12, "razer.mp3", false, {}, Tip::AtFinger, Mark::Hidden},
};

float distance(ve::Vec2 a, ve::Vec2 b) { return a.distance(b); }

}  // namespace

// Ties the Follower values to the nodes of the salon currently open. The nodes are looked up at
// each call, since every row opens a salon of its own.
class SalonDispatch : public SalonFixture {
protected:
    // The cases must name the same nodes as kParking does. kMagic has no case of its own and falls
    // to the default, as would a newly added follower.
    ve::Node* follower(Follower f) const {
        switch (f) {
        case kHand: return salon->shampooHand;
        case kTowel: return salon->towelOnHead;
        case kShowerHead: return salon->showerHead;
        case kShowerWater: return salon->showerWater;
        case kAir: return salon->dryerAir;
        default: return salon->magicParticle;
        }
    }
    // The tolerance is 4 units because the parking points are too large for float to tell
    // neighbouring whole numbers apart. The text in when tells the two calls of a row apart in a
    // failure message.
    void expectParked(const char* when) {
        for (int f = 0; f < kFollowerCount; ++f) {
            ve::Vec2 at = follower(Follower(f))->getPosition();
            EXPECT_NEAR(at.x, kParking[f].x, 4) << when << ", follower " << f;
            EXPECT_NEAR(at.y, kParking[f].y, 4) << when << ", follower " << f;
        }
    }
    // Compares each axis on its own, bounds included, so the tolerance describes a square and not
    // a circle.
    static bool near(ve::Vec2 a, ve::Vec2 b, float tol = 1e-3f) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    }

    static constexpr int kT = 20;  // the arranged strand; not strand 1, whose turn the dryer's air takes
};

// Each row goes through the same stages in order: a drag under the popup, a touch that only
// begins, the first counted move, a further move, the drag end and a second drag. Later stages use
// values read in earlier ones, so the order matters. A failed ASSERT leaves the whole test, and
// the remaining rows do not run.
TEST_F(SalonDispatch, EachToolPlaysMovesAndMarksOnACountedMoveAndTheDragEndPutsItAllBack) {
    for (const DispatchRow& row : kRows) {
        SCOPED_TRACE(testing::Message() << "tool " << row.tool << " (" << row.sound << ")");
        ASSERT_NE(open(1), nullptr);
        selectTool(row.tool);
        ve::Sprite* t = salon->FrontHair[kT];
        isolate({t});
        place(t, {300, 700}, 150);
        // State and texture are set as a pair: 1 goes with the straight image, 2 with the curl, 3
        // with the soft curl. The curling rows start from straight hair and the straightener from
        // a curl, so a move that does nothing cannot pass.
        salon->isFrontHairStraight[kT] = 1;
        t->setTexture(ve::TextureCache::getInstance()->addImage("Straight_Hair_1.png"));
        switch (row.mark) {
        case Mark::Stub:
        case Mark::Hidden: t->setScaleY(0.15f); break;  // too short to cut: shaved
        // One counted move adds 0.1 to the length, so this strand is expected at 0.6.
        case Mark::Regrown: t->setScaleY(0.5f); break;
        case Mark::Straight:
            salon->isFrontHairStraight[kT] = 2;
            t->setTexture(ve::TextureCache::getInstance()->addImage("Curl_Hair_1.png"));
            break;
        default: break;
        }
        const ve::Vec2 root = t->getPosition();
        // Taken after the scales above are set, because a shortened strand covers less of the
        // screen and the aim has to fall on what is left of it.
        const ve::Vec2 aim = on(t, 0.5f, 0.6f);
        // The shower works 120 left of and 11 above the finger.
        const ve::Vec2 finger = row.tip == Tip::BesideShower ? ve::Vec2(aim.x + 120, aim.y - 11) : aim;
        // Straight above the finger, so the stroke runs 40 units down with no sideways part and
        // its angle comes to 180 degrees.
        const ve::Vec2 from(finger.x, finger.y + 40);
        const ve::Vec2 further(finger.x + 15, finger.y);
        // Points into this row's salon, so it must be fetched after open(). It is read after the
        // popup drag and again after the drag end.
        bool* flag = flagOf(row.tool);

        // With the language popup up a drag changes nothing but the two touch points.
        const StrandLook untouched = look(t);
        // Serves beyond the popup stage as the resting place for the Tip::Stays rows. The comb
        // alone moves the tip on a mere touch, and its row expects the tip at the finger.
        const ve::Vec2 tipAtRest = salon->toolTip->getPosition();
        const int page = salon->toolPage;
        std::size_t mark = audioMark();
        // Up to the line that lowers this flag there are only EXPECTs, so a failed check cannot
        // leave the test with the popup still marked open.
        isMultiLanguagePopupOpen = true;
        began(from);
        EXPECT_TRUE(near(salon->touchBeganPoint, from));
        EXPECT_EQ(h.actionCount(t), 0u) << "no flutter under the popup";
        moved(finger);
        moved(further);
        // The touch's beginning sets this point as well as touchBeganPoint; the two moves then
        // leave it alone, which shows they were not counted.
        EXPECT_TRUE(near(salon->lastTouchPoint, from)) << "no counted move under the popup";
        ended(centre(salon->nextButton));  // would turn the page if the touch end ran
        isMultiLanguagePopupOpen = false;
        EXPECT_TRUE(look(t) == untouched);
        EXPECT_TRUE(salon->liveBubbles().empty());
        EXPECT_TRUE(playsSince(mark).empty());
        EXPECT_FALSE(salon->isToolWorking);
        EXPECT_TRUE(salon->hintEnabled);
        EXPECT_EQ(salon->toolPage, page);
        EXPECT_TRUE(*flag);
        EXPECT_EQ(salon->toolTip->getPosition(), tipAtRest);
        expectParked("under the popup");

        // A touch that only begins: the comb's tip jumps to it, the dryer's strands flutter.
        mark = audioMark();
        // Read before the move because the air takes the turn strand 1 had until then, not the one
        // the move may give it.
        const float airTurn = salon->FrontHair[1]->getRotation();
        began(from);
        if (row.tool == 5) {
            EXPECT_TRUE(near(salon->toolTip->getPosition(), from));
        } else {
            EXPECT_EQ(salon->toolTip->getPosition(), tipAtRest);
        }
        EXPECT_EQ(h.actionCount(t), row.tool == 6 ? 1u : 0u);
        EXPECT_TRUE(playsSince(mark).empty()) << "the sound waits for the first counted move";

        // The first counted move.
        const float turnedFrom = t->getRotation();
        // Must be read before the move, which overwrites it with the new rotation.
        const float snapshot = salon->PreviousRotationFront[kT];
        moved(finger);
        // The expectations below start from the point the layer stored, not from the finger sent,
        // so small rounding on the way in does not add to their errors.
        const ve::Vec2 p = salon->lastTouchPoint;
        ASSERT_TRUE(near(p, finger));
        EXPECT_TRUE(salon->isToolWorking);
        std::vector<ve::AudioEngine::Call> plays = playsSince(mark);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].file, row.sound);
        EXPECT_EQ(plays[0].loop, row.loop);
        // Goes over all followers, not just those of the row, so a tool that drags along another
        // tool's sprite fails here.
        for (int f = 0; f < kFollowerCount; ++f) {
            ve::Vec2 want = kParking[f];
            for (const Follow& fw : row.follows)
                if (fw.who == f) want = ve::Vec2(p.x + fw.offset.x, p.y + fw.offset.y);
            ve::Vec2 at = follower(Follower(f))->getPosition();
            EXPECT_NEAR(at.x, want.x, 4e-3) << "follower " << f;
            EXPECT_NEAR(at.y, want.y, 4e-3) << "follower " << f;
        }
        if (row.tool == 6) {
            EXPECT_EQ(salon->dryerAir->getRotation(), airTurn) << "the air lags one move";
        }
        switch (row.tip) {
        case Tip::Stays: EXPECT_EQ(salon->toolTip->getPosition(), tipAtRest); break;
        case Tip::AtFinger: EXPECT_TRUE(near(salon->toolTip->getPosition(), p)); break;
        case Tip::BesideShower:
            EXPECT_TRUE(near(salon->toolTip->getPosition(), ve::Vec2(p.x - 120, p.y + 11)));
            break;
        }
        EXPECT_FLOAT_EQ(salon->toolTip->getScaleX(), row.tip == Tip::BesideShower ? 2.f : 1.f);
        EXPECT_FLOAT_EQ(salon->toolTip->getScaleY(), row.tip == Tip::BesideShower ? 2.f : 1.f);

        const ve::Vec2 b = salon->touchBeganPoint;
        // The arguments are x before y, so an upward stroke gives 0 and one to the right 90. This
        // stroke has dx 0 and dy -40, which gives 180.
        const float along = float(std::atan2(double(p.x - b.x), double(p.y - b.y)) * double(57.29578f));
        switch (row.mark) {
        case Mark::Bubble:
            ASSERT_EQ(salon->liveBubbles().size(), 1u);
            EXPECT_TRUE(near(salon->liveBubbles()[0]->getPosition(), p));
            EXPECT_EQ(salon->liveBubbles()[0]->getTag(), 5000);
            // The bubble is tagged with the counter's value before it goes up: tag 5000, next
            // 5001.
            EXPECT_EQ(salon->bubbleCounter, 5001);
            EXPECT_TRUE(look(t) == untouched);
            break;
        case Mark::AlongStroke:
            // Turned by the stroke angle less the rotation last copied for it.
            EXPECT_NEAR(t->getRotation(), turnedFrom + (along - snapshot), 1e-3);
            // With the copy now equal to the rotation, the same formula turns the strand on the
            // next move exactly to that move's stroke angle.
            EXPECT_EQ(salon->PreviousRotationFront[kT], t->getRotation());
            if (row.tool == 2) {
                // Down from the 6010 of the build, which puts the towel beneath the panel and
                // shadows at 6009 and the bubbles at 6008 while it rubs.
                EXPECT_EQ(salon->towelOnHead->getLocalZOrder(), 6000);
            }
            break;
        case Mark::HangsDown:
            EXPECT_EQ(t->getRotation(), 180.f);
            EXPECT_EQ(salon->PreviousRotationFront[kT], 180.f);
            // The head is re-ordered at its own depth, over the panel and the shadows there.
            EXPECT_EQ(salon->showerHead->getLocalZOrder(), 6009);
            EXPECT_GT(salon->showerHead->getArrival(), salon->toolPanel->getArrival());
            EXPECT_GT(salon->showerHead->getArrival(), salon->ColorShadows[12]->getArrival());
            break;
        case Mark::BlownAway: {
            ve::Vec2 d(p.x - root.x, p.y - root.y);
            // Points the strand away from the finger. A finger straight below the root has an
            // angle of -90 and gives 360, upright; one to the right has 0 and gives 270, pointing
            // left.
            EXPECT_NEAR(t->getRotation(), 270 - std::atan2(d.y, d.x) * 57.29578f, 1e-3);
            // The nearer the finger is to the root, the higher the strand is drawn. The cast drops
            // the fraction: a distance of 100.5 gives 1699.
            EXPECT_EQ(t->getLocalZOrder(), int(1800 - distance(root, p)));
            break;
        }
        case Mark::Cut:
            // The cut leaves the strand as long as the root is far from the finger, cut to whole
            // units before the division. A distance of 150.7 on an image 300 high gives 150 / 300
            // = 0.5.
            EXPECT_NEAR(t->getScaleY(), std::trunc(distance(root, p)) / t->getContentSize().height, 1e-6);
            EXPECT_EQ(t->getScaleX(), 1.f);
            EXPECT_TRUE(t->isVisible());
            break;
        case Mark::Stub:
            // The trimmer shrinks both axes and keeps the strand visible, whereas the razor hides
            // it and leaves its scale alone.
            EXPECT_FLOAT_EQ(t->getScaleX(), 0.04f);
            EXPECT_FLOAT_EQ(t->getScaleY(), 0.04f);
            EXPECT_TRUE(t->isVisible());
            break;
        case Mark::Hidden:
            EXPECT_FALSE(t->isVisible());
            EXPECT_EQ(t->getScaleY(), 0.15f);
            break;
        case Mark::Regrown:
            EXPECT_NEAR(t->getScaleY(), 0.6f, 1e-6);
            EXPECT_TRUE(t->isVisible());
            break;
        case Mark::Straight:
            EXPECT_EQ(t->textureName(), "Straight_Hair_1.png");
            EXPECT_EQ(salon->isFrontHairStraight[kT], 1);
            break;
        case Mark::Curl:
            EXPECT_EQ(t->textureName(), "Curl_Hair_1.png");
            EXPECT_EQ(salon->isFrontHairStraight[kT], 2);
            break;
        case Mark::SoftCurl:
            EXPECT_EQ(t->textureName(), "Soft_Curl_Hair_1.png");
            EXPECT_EQ(salon->isFrontHairStraight[kT], 3);
            break;
        case Mark::Coloured: {
            EXPECT_TRUE(t->getColor() == ve::Color3B(26, 159, 202)) << "bottle 1's colour";
            std::vector<ve::Node*> puffs = h.findAllByTexture("HairParticleImage.png", salon);
            ASSERT_EQ(puffs.size(), 1u);
            EXPECT_TRUE(near(puffs[0]->getPosition(), p));
            // One above the strand's own depth, so the puff shows over the strand it colours.
            EXPECT_EQ(puffs[0]->getLocalZOrder(), t->getLocalZOrder() + 1);
            break;
        }
        }
        // The hint goes off with the first counted move.
        EXPECT_FALSE(salon->hintEnabled);
        EXPECT_FALSE(salon->hintHand->isVisible());
        EXPECT_NEAR(salon->hintHand->getPositionX(), kHintParking.x, 4);
        EXPECT_NEAR(salon->hintHand->getPositionY(), kHintParking.y, 4);

        // Later moves of the same drag do not start the sound again.
        moved(further);
        // The mark still dates from before the touch began, so a count of 1 is the first move's
        // sound and nothing more.
        EXPECT_EQ(playsSince(mark).size(), 1u);
        // Taken after the second move, which may have worked the strand further, so that the
        // comparison below sees only what the drag end does.
        const StrandLook worked = look(t);

        // The drag end.
        ended(further);
        expectParked("after the drag end");
        EXPECT_NEAR(salon->toolTip->getPositionX(), kTipParking.x, 1);
        EXPECT_NEAR(salon->toolTip->getPositionY(), kTipParking.y, 1);
        EXPECT_FLOAT_EQ(salon->toolTip->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(salon->toolTip->getScaleY(), 1.f);
        EXPECT_FALSE(salon->isToolWorking);
        EXPECT_TRUE(salon->loopSoundArmed);
        // Matters most for the looping rows, whose sound would otherwise go on after the finger
        // lifts.
        EXPECT_TRUE(ve::AudioEngine::getInstance()->activeEffects().empty());
        EXPECT_EQ(h.actionCount(t), 0u) << "every strand's animation stops";
        EXPECT_TRUE(look(t) == worked) << "the drag end undoes nothing on the hair";
        EXPECT_TRUE(*flag) << "the tool stays selected";
        EXPECT_EQ(flagsSet(), 1);

        // A new drag starts the sound again.
        stroke(from, {finger});
        plays = playsSince(mark);
        // Counted from the same mark: one play from the first drag and one from this.
        ASSERT_EQ(plays.size(), 2u);
        EXPECT_EQ(plays[1].file, row.sound);
        EXPECT_EQ(plays[1].loop, row.loop);
    }
}
