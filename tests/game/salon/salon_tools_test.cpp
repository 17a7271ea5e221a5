// The salon's tools driven by drags over the hair, checked on the strands.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Particle.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"
#include "salon_fixture.h"

namespace {

// One strand's look at a moment: turn, scale, visibility and image. Position, colour and depth are
// left out, so a comparison of two snapshots says nothing about those.
struct StrandState {
    float rotation, sx, sy;
    bool visible;
    std::string texture;
};

// Fronts come first and then backs, both in index order, so entry i of two snapshots of the same
// salon is the same strand and same() can compare them pairwise.
std::vector<StrandState> snapshot(HairSalon* s) {
    std::vector<StrandState> out;
    auto add = [&](ve::Sprite* st) {
        out.push_back({st->getRotation(), st->getScaleX(), st->getScaleY(), st->isVisible(), st->textureName()});
    };
    for (int i = 0; i < s->frontCount(); ++i) add(s->FrontHair[i]);
    for (int j = 0; j < s->backCount(); ++j) add(s->BackHair[j]);
    return out;
}

// Floats are compared exactly on purpose: a strand no tool touched must keep the very same values,
// not merely close ones. The size check comes first because the loop indexes b by a's length.
bool same(const std::vector<StrandState>& a, const std::vector<StrandState>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].rotation != b[i].rotation || a[i].sx != b[i].sx || a[i].sy != b[i].sy ||
            a[i].visible != b[i].visible || a[i].texture != b[i].texture)
            return false;
    return true;
}

}  // namespace

class SalonTools : public SalonFixture {
protected:
    // Opens a fresh salon with the tool in hand and aims at one front strand. The scale is set
    // before the point is taken, because the point depends on the strand's current length. A test
    // that rescales or moves the strand afterwards has to take the point again.
    void openWith(int tool, int girl = 1) {
        ASSERT_NE(open(girl), nullptr);
        selectTool(tool);
        strand = salon->FrontHair[kStrand];
        strand->setScaleY(1);
        at = on(strand, 0.5f, 0.6f);
    }
    // One counted move onto the strand, from 40 units straight above.
    void strokeDownOnto(ve::Vec2 p) { stroke({p.x, p.y + 40}, {p}); }

    static constexpr int kStrand = 100;
    ve::Sprite* strand = nullptr;
    ve::Vec2 at;
};

// No tool is selected here: opening the salon already leaves the shampoo in hand. An idle tool is
// parked far off the layer, so an x above 10000 means "not in use".
TEST_F(SalonTools, OnlyMovesOfTenUnitsReachTheToolAndItsSoundStartsOncePerDrag) {
    ASSERT_NE(open(1), nullptr);
    ve::Vec2 p(300, 650);
    began(p);
    // Just under the limit, so the hand stays parked and the tool stays idle.
    moved({p.x + 9.99f, p.y});
    EXPECT_GT(salon->shampooHand->getPositionX(), 10000);
    EXPECT_FALSE(salon->isToolWorking);
    // Only 0.01 from the previous event but exactly 10 from the touch-down, and it counts. The
    // distance therefore runs from the last point that counted, not from the last event, and the
    // limit itself is included.
    moved({p.x + 10, p.y});
    EXPECT_NEAR(salon->shampooHand->getPositionX(), p.x + 10, 1e-3);
    moved({p.x + 30, p.y});
    EXPECT_EQ(effectsPlayed("shampoo rub.mp3"), 1u);
    ended({p.x + 30, p.y});
    EXPECT_FALSE(salon->isToolWorking);
    // Lifting the finger arms the sound again. That is why the two counted moves above gave one
    // play and the next drag brings the total to two.
    EXPECT_TRUE(salon->loopSoundArmed);
    EXPECT_GT(salon->shampooHand->getPositionX(), 10000);
    stroke(p, {{p.x + 20, p.y}});
    EXPECT_EQ(effectsPlayed("shampoo rub.mp3"), 2u);
    EXPECT_TRUE(salon->isShampoo);
}

// A downward stroke must leave an ordinary strand hanging down, while a hidden strand and a stub,
// scaled to 0.04 both ways, keep their rotation exactly.
TEST_F(SalonTools, CombLaysTakenStrandsAlongTheStroke) {
    enum Case { kPlain, kHidden, kStub };
    for (Case c : {kPlain, kHidden, kStub}) {
        SCOPED_TRACE(c);
        openWith(5);
        if (c == kHidden) strand->setVisible(false);
        if (c == kStub) strand->setScale(0.04f);
        // Taken again because the stub case has just shrunk the strand, which moves the point that
        // lies on it.
        at = on(strand, 0.5f, 0.6f);
        float before = strand->getRotation();
        strokeDownOnto(at);
        if (c == kPlain) {
            // The cosine is -1 at 180, -180 and 540 degrees alike, so the check accepts any full
            // turns the comb's angle may carry.
            EXPECT_NEAR(std::cos(strand->getRotation() * M_PI / 180), -1, 1e-4);
            // The remembered rotation must follow the combed one, so that the two do not drift
            // apart.
            EXPECT_FLOAT_EQ(salon->PreviousRotationFront[kStrand], strand->getRotation());
        } else {
            EXPECT_EQ(strand->getRotation(), before);
        }
    }
}

// The touch-down alone starts the flutter, and the first counted move turns and layers the
// strands. The two stages treat strands differently: stubs get no flutter, and a hidden strand
// keeps its rotation but is still layered.
TEST_F(SalonTools, DryerFluttersBlowsAwayAndLayersByDistance) {
    openWith(6);
    ve::Sprite* stub = salon->FrontHair[5];
    stub->setScale(0.04f);
    ve::Sprite* hidden = salon->FrontHair[6];
    hidden->setVisible(false);
    float hiddenRotation = hidden->getRotation();
    // Read before any touch, since the air is expected to show this older value after the move has
    // turned strand 1.
    float second = salon->FrontHair[1]->getRotation();
    ve::Vec2 p(380, 700);
    ve::Sprite* backStub = salon->BackHair[4];
    backStub->setScale(0.04f);
    began(p);
    EXPECT_EQ(h.actionCount(strand), 1u);
    EXPECT_EQ(h.actionCount(stub), 0u);
    EXPECT_EQ(h.actionCount(salon->BackHair[3]), 1u);
    EXPECT_EQ(h.actionCount(backStub), 0u);
    moved({p.x + 20, p.y});
    ve::Vec2 q(p.x + 20, p.y);
    // The air lags: it took strand 1's rotation before this move turned it.
    EXPECT_FLOAT_EQ(salon->dryerAir->getRotation(), second);
    // The first, a middle and the last front strand, so that a loop stopping short at either end
    // would show.
    for (int i : {0, kStrand, salon->frontCount() - 1}) {
        ve::Sprite* s = salon->FrontHair[i];
        ve::Vec2 d = q - s->getPosition();
        // The strand points away from the dryer. With the finger straight above the root, atan2
        // gives 90 degrees and the rotation is 270 - 90 = 180, hanging down; with the finger
        // straight to the right it is 270, pointing left. The factor turns radians into degrees.
        EXPECT_NEAR(s->getRotation(), 270 - std::atan2(d.y, d.x) * 57.29578f, 1e-3) << i;
        // The nearer the root is to the dryer, the higher the strand is layered. The depth is cut
        // to a whole number: a distance of 250.5 gives 1549.
        EXPECT_EQ(s->getLocalZOrder(), int(1800 - s->getPosition().distance(q))) << i;
    }
    ve::Sprite* back = salon->BackHair[3];
    ve::Vec2 d = q - back->getPosition();
    EXPECT_NEAR(back->getRotation(), 270 - std::atan2(d.y, d.x) * 57.29578f, 1e-3);
    // Back strands are turned like the front ones but keep depth 0, which leaves them out of the
    // distance layering.
    EXPECT_EQ(back->getLocalZOrder(), 0);
    EXPECT_EQ(hidden->getRotation(), hiddenRotation);
    EXPECT_EQ(hidden->getLocalZOrder(), int(1800 - hidden->getPosition().distance(q)));
    ended(q);
    // Lifting the finger must stop the flutter on both sides and park the air far off the layer.
    EXPECT_EQ(h.actionCount(strand), 0u);
    EXPECT_EQ(h.actionCount(back), 0u);
    EXPECT_GT(salon->dryerAir->getPositionY(), 100000);
}

TEST_F(SalonTools, DryerFlutterSwapsEachStylesTwoFramesAtItsOwnRandomPace) {
    // The pace is 0.05 + 0.15 x r / 4294967295 s a frame: 3 ticks at the lowest draw, 12 at the highest.
    struct PaceCase {
        uint32_t r;
        int ticks;
    };
    // Girl 1: front 0 straight, back 9 a curl, back 28 a soft curl.
    struct Watched {
        bool front;
        int index;
        const char* first;
        const char* second;
    };
    const Watched watched[] = {{true, 0, "Straight_Hair_1.png", "Straight_Hair_2.png"},
                               {false, 9, "Curl_Hair_1.png", "Curl_Hair_2.png"},
                               {false, 28, "Soft_Curl_Hair_1.png", "Soft_Curl_Hair_2.png"}};
    for (PaceCase c : {PaceCase{0, 3}, PaceCase{0xFFFFFFFFu, 12}}) {
        SCOPED_TRACE(c.r);
        ASSERT_NE(open(1), nullptr);
        selectTool(6);
        // One draw per strand, front strands first, then the back ones.
        for (int k = 0; k < salon->frontCount() + salon->backCount(); ++k) h.queueArc4(c.r);
        auto strandOf = [&](const Watched& w) { return w.front ? salon->FrontHair[w.index] : salon->BackHair[w.index]; };
        auto expectShowing = [&](bool second, int tick) {
            for (const Watched& w : watched)
                EXPECT_EQ(strandOf(w)->textureName(), second ? w.second : w.first) << w.index << " at tick " << tick;
        };
        began({380, 700});
        // A frame either way of each swap.
        step(c.ticks - 2);
        expectShowing(false, c.ticks - 2);
        step(3);
        expectShowing(true, c.ticks + 1);
        step(c.ticks - 3);
        expectShowing(true, 2 * c.ticks - 2);
        step(3);
        expectShowing(false, 2 * c.ticks + 1);
        // Ended on the second frame: every strand of both sides stops where it stands.
        step(c.ticks - 1);
        expectShowing(true, 3 * c.ticks);
        ended({380, 700});
        for (int i = 0; i < salon->frontCount(); ++i) EXPECT_EQ(h.actionCount(salon->FrontHair[i]), 0u) << i;
        for (int j = 0; j < salon->backCount(); ++j) EXPECT_EQ(h.actionCount(salon->BackHair[j]), 0u) << j;
        step(2 * c.ticks);
        expectShowing(true, 5 * c.ticks);
    }
}

TEST_F(SalonTools, DryerLogsTheDepthOfEveryFrontStrandItReaches) {
    // One "%0.2f" line per front strand, in strand order, hidden strands and stubs
    // included: 1800 less the root's distance from the point; none for the back.
    auto depthLines = [&](ve::Vec2 p) {
        std::vector<std::string> out;
        for (int i = 0; i < salon->frontCount(); ++i) {
            char line[32];
            // Formatted just as the log line is, so the comparison is of text and the rounding to
            // two places is part of what is checked.
            std::snprintf(line, sizeof line, "%0.2f", 1800.f - salon->FrontHair[i]->getPosition().distance(p));
            out.push_back(line);
        }
        return out;
    };
    // Picks the depth lines out of everything else logged: the whole line must read as a number
    // and have exactly two characters after the point. "1549.50" has its point at 4 and a size of
    // 7, so 4 + 3 == 7 and it is kept.
    auto loggedDepths = [&] {
        std::vector<std::string> out;
        for (const std::string& line : h.log()) {
            char* end = nullptr;
            std::strtod(line.c_str(), &end);
            const std::size_t dot = line.find('.');
            if (!line.empty() && *end == '\0' && dot != std::string::npos && dot + 3 == line.size()) out.push_back(line);
        }
        return out;
    };
    // Cleared before opening, because building the salon already lays the strands out once and
    // those lines are checked first.
    h.clearLog();
    ASSERT_NE(open(1), nullptr);
    EXPECT_EQ(loggedDepths(), depthLines({283, 1003})) << "the build's own call";
    selectTool(6);
    salon->FrontHair[5]->setScale(0.04f);
    salon->FrontHair[6]->setVisible(false);
    h.clearLog();
    const ve::Vec2 p(380, 700);
    // One touch-down and one counted move, yet just one set of lines is expected, for the move's
    // point. The touch-down itself must log no depths.
    stroke(p, {{p.x + 20, p.y}});
    EXPECT_EQ(loggedDepths(), depthLines({p.x + 20, p.y}));
}

TEST_F(SalonTools, HairOilRegrowsShortStrandsInReach) {
    struct OilCase {
        float sx, sy;
        bool visible;
        float wantX, wantY;
        bool wantVisible;
    };
    const OilCase cases[] = {
        {1, 0.95f, true, 1, 1.05f, true},
        {1, 1.0f, true, 1, 1.0f, true},
        {0.04f, 0.04f, true, 1, 0.14f, true},
        {1, 0.5f, false, 1, 0.6f, true},
        {1, 1.0f, false, 1, 1.0f, false},
    };
    for (const OilCase& c : cases) {
        SCOPED_TRACE(c.sy);
        openWith(4);
        strand->setScale(c.sx, c.sy);
        strand->setVisible(c.visible);
        // Under the tool tip: the root itself, whatever the image covers.
        ve::Vec2 root = strand->getPosition();
        stroke({root.x, root.y + 40}, {root});
        EXPECT_FLOAT_EQ(strand->getScaleX(), c.wantX);
        EXPECT_NEAR(strand->getScaleY(), c.wantY, 1e-5);
        EXPECT_EQ(strand->isVisible(), c.wantVisible);
    }
}

// At full length the three cutters act alike and cut at the finger. On a strand of 0.15 they part:
// tool 7 leaves it alone, tool 8 shrinks it to a 0.04 stub, and tool 12 hides it with its scale
// unchanged.
TEST_F(SalonTools, CuttersShortenShaveAndHide) {
    struct CutCase {
        int tool;
        float startY;        // the strand's length before the move
        float wantSx, wantY;  // after; wantY < 0: cut at the finger
        bool wantVisible;
    };
    const CutCase cases[] = {
        {7, 1.0f, 1, -1, true},       {8, 1.0f, 1, -1, true},       {12, 1.0f, 1, -1, true},
        {7, 0.15f, 1, 0.15f, true},   {8, 0.15f, 0.04f, 0.04f, true}, {12, 0.15f, 1, 0.15f, false},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << " at " << c.startY);
        openWith(c.tool);
        strand->setScaleY(c.startY);
        at = on(strand, 0.5f, 0.6f);
        // The new length is the whole units from root to finger over the image's height. On a
        // 361-unit image a finger 216.6 units away gives 216 / 361, about 0.598. It has to be
        // worked out before the stroke changes the strand.
        float cut = std::floor(at.distance(strand->getPosition())) / strand->getContentSize().height;
        // This count includes the strands that wear the same image, so it serves only as a
        // baseline for spotting added pieces.
        std::size_t pieces = h.findAllByTexture("Straight_Hair_1.png", salon).size();
        strokeDownOnto(at);
        EXPECT_FLOAT_EQ(strand->getScaleX(), c.wantSx);
        EXPECT_NEAR(strand->getScaleY(), c.wantY < 0 ? cut : c.wantY, 1e-3);
        EXPECT_EQ(strand->isVisible(), c.wantVisible);
        // Only a shave is sure to drop a piece. A cut at the finger drops one or not by a random
        // draw that is not scripted here, so nothing is claimed for it.
        if (c.startY < 0.2f && c.tool != 7) {
            EXPECT_GT(h.findAllByTexture("Straight_Hair_1.png", salon).size(), pieces);
        }
        // Pieces fall for half a second, then leave.
        advance(0.6);
        EXPECT_LE(h.findAllByTexture("Straight_Hair_1.png", salon).size(), pieces);
    }
}

TEST_F(SalonTools, TrimmerFarFromTheHairChangesNoStrand) {
    openWith(8);
    std::vector<StrandState> before = snapshot(salon);
    // Both moves, 30 and 40 units long, are counted, so the tool really runs; it is the distance
    // from the hair that keeps the strands unchanged.
    stroke({700, 990}, {{700, 960}, {740, 960}});
    EXPECT_TRUE(same(before, snapshot(salon)));
}

TEST_F(SalonTools, RazorHidesAStubWithinItsWiderReachAndPlaysOnce) {
    openWith(12);
    strand->setScale(0.04f);
    ve::Vec2 root = strand->getPosition();
    ve::Vec2 near(root.x + 25, root.y);  // off the stub's sliver, inside the tripled tip
    stroke({near.x, near.y + 40}, {near, {near.x, near.y - 20}});
    EXPECT_FALSE(strand->isVisible());
    // The widened reach must last no longer than the razor's own check, or it would carry over to
    // whatever uses the tip next.
    EXPECT_FLOAT_EQ(salon->toolTip->getScale(), 1.f);
    EXPECT_EQ(effectsPlayed("razer.mp3"), 1u);
    // The count above rules out a second start on the second move; this rules out a single start
    // that loops.
    for (const auto& c : ve::AudioEngine::getInstance()->calls())
        if (c.file == "razer.mp3") {
            EXPECT_FALSE(c.loop);
        }
}

TEST_F(SalonTools, ShampooFoamsLeftOfSixHundredAndPageChangesClearIt) {
    openWith(1);
    // One strand hanging left of x 600, one right of it.
    place(strand, {300, 700}, 170);
    at = on(strand, 0.5f, 0.6f);
    ve::Sprite* other = salon->FrontHair[kStrand + 1];
    place(other, {650, 700}, 190);
    const ve::Vec2 right = on(other, 0.5f, 0.6f);
    // A strand turned 190 degrees leans left, so its middle lies nearer the 600 line than its root
    // at 650. This makes sure the point is still on the far side, without which the check below
    // would mean nothing.
    ASSERT_GT(right.x, 605);
    strokeDownOnto(at);
    ASSERT_EQ(salon->liveBubbles().size(), 1u);
    EXPECT_EQ(salon->liveBubbles()[0]->getTag(), 5000);
    // The counter holds the tag the next bubble will get, one past the newest.
    EXPECT_EQ(salon->bubbleCounter, 5001);
    // A point on a front strand right of x 600 makes none.
    strokeDownOnto(right);
    EXPECT_EQ(salon->liveBubbles().size(), 1u);
    showPage(2);
    EXPECT_TRUE(salon->liveBubbles().empty());
    showPage(1);
    strokeDownOnto(at);
    ASSERT_EQ(salon->liveBubbles().size(), 1u);
    // The page change removed the bubble but did not restart the numbering, so a tag is not
    // reused.
    EXPECT_EQ(salon->liveBubbles()[0]->getTag(), 5001);
}

// Two bubbles are laid close together, then one move of the jet must take just one of them, the
// one with the lower tag, and turn just one front strand to hang at 180.
TEST_F(SalonTools, ShowerWashesTheOldestBubbleAndHangsOneStrandPerSide) {
    openWith(1);
    strokeDownOnto(at);
    strokeDownOnto({at.x + 4, at.y - 2});
    ASSERT_EQ(salon->liveBubbles().size(), 2u);
    showPage(1);
    tapTool(3);
    // The jet's tip sits 120 left of and 11 above the finger.
    ve::Vec2 finger(at.x + 120, at.y - 11);
    std::vector<float> before;
    for (int i = 0; i < salon->frontCount(); ++i) before.push_back(salon->FrontHair[i]->getRotation());
    stroke({finger.x, finger.y + 40}, {finger});
    ASSERT_EQ(salon->liveBubbles().size(), 1u);
    EXPECT_EQ(salon->liveBubbles()[0]->getTag(), 5001);
    int hung = 0;
    // A strand already at 180 before the move is not counted, so the sum is of strands this move
    // turned.
    for (int i = 0; i < salon->frontCount(); ++i)
        hung += salon->FrontHair[i]->getRotation() == 180 && before[std::size_t(i)] != 180 ? 1 : 0;
    EXPECT_EQ(hung, 1);
    // Checked on the whole front side: the remembered rotations must match the real ones for the
    // turned strand and the untouched ones alike.
    for (int i = 0; i < salon->frontCount(); ++i)
        EXPECT_EQ(salon->PreviousRotationFront[i], salon->FrontHair[i]->getRotation());
}

// Unlike the jet, which takes one bubble a move, the towel takes both in a single move, and it
// turns the strand along the stroke as the comb does.
TEST_F(SalonTools, TowelWipesEveryBubbleItCoversAndCombsUnderTheFinger) {
    openWith(1);
    strokeDownOnto(at);
    strokeDownOnto(on(strand, 0.5f, 0.45f));  // further up the same strand, under the same towel
    ASSERT_EQ(salon->liveBubbles().size(), 2u);
    tapTool(2);
    strokeDownOnto(at);
    EXPECT_TRUE(salon->liveBubbles().empty());
    EXPECT_NEAR(std::cos(strand->getRotation() * M_PI / 180), -1, 1e-4);
    // Front strands are layered at 1800 less a distance, so never above 1800; 6000 keeps the towel
    // in front of them.
    EXPECT_EQ(salon->towelOnHead->getLocalZOrder(), 6000);
}

// The style arrays hold a number, not a yes or no: 1 goes with the straight image, 2 with the curl
// and 3 with the soft curl. Image and number have to change together.
TEST_F(SalonTools, StylersRestyleReachedStrandsButNotStubs) {
    struct StyleCase {
        int tool;
        const char* image;
        int style;
        bool back;
    };
    const StyleCase cases[] = {{10, "Curl_Hair_1.png", 2, false},     {11, "Soft_Curl_Hair_1.png", 3, false},
                               {9, "Straight_Hair_1.png", 1, false},  {10, "Curl_Hair_1.png", 2, true},
                               {11, "Soft_Curl_Hair_1.png", 3, true}, {9, "Straight_Hair_1.png", 1, true}};
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << (c.back ? " on a back strand" : ""));
        openWith(c.tool);
        ve::Sprite* const* side = c.back ? salon->BackHair : salon->FrontHair;
        int* styles = c.back ? salon->isBackHairStraight : salon->isFrontHairStraight;
        // Back strand 50 of girl 1 hangs straight, apart from the curls and soft curls.
        const int k = c.back ? 50 : kStrand;
        strand = side[k];
        strand->setScaleY(1);
        at = on(strand, 0.5f, 0.6f);
        ve::Sprite* stub = side[k + 1];
        stub->setScale(0.04f);
        // Start from a style other than the wanted one, so that a tool that did nothing would
        // fail.
        styles[k] = c.style == 1 ? 2 : 1;
        strokeDownOnto(at);
        EXPECT_EQ(strand->textureName(), c.image);
        EXPECT_EQ(styles[k], c.style);
        // The three images share one size. Cut lengths are fractions of the image's height, so a
        // restyle does not change how long a strand is.
        EXPECT_EQ(strand->getContentSize(), ve::Size(20, 361));
        // The stub next to the strand keeps its old style number.
        EXPECT_EQ(styles[k + 1], 1);
    }
}

TEST_F(SalonTools, SprayColoursReachedStrandsWithShortLivedPuffs) {
    ASSERT_NE(open(1), nullptr);
    showPage(6);
    tapBottle(12);
    strand = salon->FrontHair[kStrand];
    at = on(strand, 0.5f, 0.6f);
    strokeDownOnto(at);
    EXPECT_TRUE(strand->getColor() == ve::Color3B(250, 222, 130));
    std::vector<ve::Node*> puffs = h.findAllByTexture("HairParticleImage.png", salon);
    ASSERT_FALSE(puffs.empty());
    // One puff a single layer above the strand is enough; other strands under the spray may have
    // puffs at depths of their own.
    bool besideStrand = false;
    for (ve::Node* p : puffs) besideStrand |= p->getLocalZOrder() == strand->getLocalZOrder() + 1;
    EXPECT_TRUE(besideStrand);
    // Longer than the 0.15 s a puff takes to fade, so they must all have left by now.
    advance(0.2);
    EXPECT_TRUE(h.findAllByTexture("HairParticleImage.png", salon).empty());
    // Colour and style are independent.
    EXPECT_EQ(strand->textureName(), "Straight_Hair_1.png");
}

// What the tools leave on the layer, with the random draws scripted: a bubble's
// pulse, a drop's place and size, a falling piece's fall, a colour puff's fade.
class SalonLeftovers : public SalonFixture {
protected:
    // Girl 1 with the tool, one strand alone at (300, 700) turned 170 degrees, scaled by sx, sy.
    void arrange(int tool, bool back = false, float sx = 1, float sy = 1) {
        ASSERT_NE(open(1), nullptr);
        selectTool(tool);
        strand = back ? salon->BackHair[20] : salon->FrontHair[20];
        isolate({strand});
        place(strand, {300, 700}, 170, sx, sy);
        at = on(strand, 0.5f, 0.6f);
    }
    // One counted move onto the point, the touch kept down.
    void moveOnto(ve::Vec2 p) {
        began({p.x, p.y + 40});
        moved(p);
    }
    ve::Sprite* strand = nullptr;
    ve::Vec2 at;
    // Raw 32-bit draws for the bottom, the top and the middle of whatever range the salon scales
    // them to.
    static constexpr uint32_t kLowest = 0, kHighest = 0xFFFFFFFFu, kHalf = 0x80000000u;
};

TEST_F(SalonLeftovers, ABubbleGrowsToNineTenthsThenPulsesToSevenTenthsOnItsOwnRhythm) {
    arrange(1);
    h.queueArc4(kLowest);   // first leg 0.3 s
    h.queueArc4(kHighest);  // second leg 0.6 s
    moveOnto(at);
    ASSERT_EQ(salon->liveBubbles().size(), 1u);
    ve::Sprite* bubble = salon->liveBubbles()[0];
    EXPECT_EQ(bubble->getScale(), 0.f);
    // Steps of time with the scale due after each. It grows from 0 to 0.9 over the first leg's 0.3
    // s, so 0.45 at half way, sinks to 0.7 over the 0.6 s leg, then rises to 0.9 again in 0.3 s.
    // The legs keep their drawn lengths when they repeat.
    const std::pair<double, float> moments[] = {{0.15, 0.45f}, {0.15, 0.9f}, {0.3, 0.8f}, {0.3, 0.7f}, {0.15, 0.8f}, {0.15, 0.9f}};
    double t = 0;
    for (auto [dt, scale] : moments) {
        advance(dt);
        t += dt;
        EXPECT_NEAR(bubble->getScale(), scale, 0.01f) << t << " s";
    }
    ended(at);
}

TEST_F(SalonLeftovers, TheShowerDropsOneTimeInThreeAlongTheWholeStrandAndTheTowelWipesIt) {
    struct DropCase {
        uint32_t roll;  // one in three: the remainder 1 drops
        bool drops;
        float length;   // the strand's vertical scale; the drop's place runs along the full image all the same
    };
    for (DropCase c : {DropCase{1, true, 1}, DropCase{4, true, 0.5f}, DropCase{0, false, 1}, DropCase{2, false, 1}}) {
        SCOPED_TRACE(c.roll);
        arrange(3);
        strand->setScaleY(c.length);
        at = on(strand, 0.5f, 0.6f);
        // The draws are used in the order they are queued: whether to drop, where, growing time,
        // shrinking time, final size. A draw added or moved in the shower's code would shift all
        // the later ones.
        h.queueArc4(c.roll);
        h.queueArc4(kHalf);    // half way down the full image
        h.queueArc4(kLowest);  // grows in 0.3 s
        h.queueArc4(kLowest);  // shrinks in 0.3 s
        h.queueArc4(kHalf);    // to half size
        const ve::Vec2 root = strand->getPosition();
        const ve::Vec2 finger(at.x + 120, at.y - 11);
        moveOnto(finger);
        ASSERT_EQ(salon->liveDrops().size(), c.drops ? 1u : 0u);
        if (!c.drops) {
            ended(finger);
            continue;
        }
        ve::Sprite* drop = salon->liveDrops()[0];
        EXPECT_EQ(drop->getTag(), 2000);
        EXPECT_EQ(salon->dropCounter, 2001);
        EXPECT_NEAR(drop->getPositionX(), root.x, 1e-3);
        // The jet has hung the strand straight down, so the drop is right below the root, 0.5 x
        // 361 = 180.5 units down. The half-length case expects the same place, since the strand's
        // scale plays no part.
        EXPECT_NEAR(drop->getPositionY(), root.y - 0.5f * strand->getContentSize().height, 1e-2);
        EXPECT_EQ(drop->getScale(), 0.f) << "it grows from nothing";
        advance(0.15);
        EXPECT_NEAR(drop->getScale(), 0.45f, 0.01f);
        advance(0.15);
        EXPECT_NEAR(drop->getScale(), 0.9f, 0.01f);
        advance(0.3);
        EXPECT_NEAR(drop->getScale(), 0.5f, 0.01f);
        advance(1.0);
        EXPECT_NEAR(drop->getScale(), 0.5f, 0.01f) << "a drop pulses once and stays";
        ended(finger);
        // The towel over it wipes it.
        tapTool(2);
        stroke({drop->getPositionX(), drop->getPositionY() + 40}, {drop->getPosition()});
        EXPECT_TRUE(salon->liveDrops().empty());
        // The list of live drops and the batch that draws them must be emptied together.
        EXPECT_EQ(salon->dropBatch->getChildrenCount(), 0u);
    }
}

TEST_F(SalonLeftovers, APageChangeTakesEveryBubbleAndDropOffAndTheirTagsGoOn) {
    arrange(1);
    moveOnto(at);
    // Still the same drag: the second point is a fifth of the strand's length away, far more than
    // ten units, so it counts and lays a second bubble.
    moved(on(strand, 0.5f, 0.4f));
    ended(on(strand, 0.5f, 0.4f));
    ASSERT_EQ(salon->bubbleBatch->getChildrenCount(), 2u);
    tapTool(3);
    h.queueArc4(1);  // the washed strand drops
    const ve::Vec2 finger(at.x + 120, at.y - 11);
    moveOnto(finger);
    ended(finger);
    ASSERT_EQ(salon->dropBatch->getChildrenCount(), 1u);
    ASSERT_EQ(salon->bubbleBatch->getChildrenCount(), 1u) << "the jet washed one";
    // A tool tap keeps them; the next page takes them all, with nothing of them left running.
    tapTool(2);
    EXPECT_EQ(salon->dropBatch->getChildrenCount(), 1u);
    EXPECT_EQ(salon->bubbleBatch->getChildrenCount(), 1u);
    // These references keep the two nodes alive after the page change takes them off their
    // batches, so their actions can still be counted.
    const ve::RefPtr<ve::Node> bubble = salon->bubbleBatch->getChildren()[0];
    const ve::RefPtr<ve::Node> drop = salon->dropBatch->getChildren()[0];
    // Without an action running at this point, the later check for none left would pass for no
    // reason.
    ASSERT_GT(h.actionCount(drop.get()), 0u) << "taken while it still grows";
    showPage(2);
    EXPECT_EQ(salon->dropBatch->getChildrenCount(), 0u);
    EXPECT_EQ(salon->bubbleBatch->getChildrenCount(), 0u);
    EXPECT_EQ(h.actionCount(bubble.get()), 0u);
    EXPECT_EQ(h.actionCount(drop.get()), 0u);
    EXPECT_TRUE(salon->liveDrops().empty());
    EXPECT_TRUE(salon->liveBubbles().empty());
    EXPECT_EQ(salon->bubbleCounter, 5002);
    EXPECT_EQ(salon->dropCounter, 2001);
}

TEST_F(SalonLeftovers, TheTowelWipesTheBubblesAndDropsItCoversInOneMove) {
    arrange(3);
    h.queueArc4(1);        // the washed strand drops
    h.queueArc4(kHalf);    // half way down the full image
    moveOnto({at.x + 120, at.y - 11});
    ended({at.x + 120, at.y - 11});
    at = on(strand, 0.5f, 0.6f);  // it hangs straight down now
    tapTool(1);
    moveOnto(at);
    ended(at);
    ASSERT_EQ(salon->dropBatch->getChildrenCount(), 1u);
    ASSERT_EQ(salon->bubbleBatch->getChildrenCount(), 1u);
    // The 300 x 260 towel centred on the bubble covers the drop 180 units below the root too.
    tapTool(2);
    moveOnto(at);
    EXPECT_EQ(salon->dropBatch->getChildrenCount(), 0u);
    EXPECT_EQ(salon->bubbleBatch->getChildrenCount(), 0u);
    ended(at);
}

TEST_F(SalonLeftovers, OnlyAnOddDrawDropsACutsPiece) {
    struct DrawCase {
        uint32_t draw;
        bool piece;
    };
    for (DrawCase c : {DrawCase{2, false}, DrawCase{3, true}, DrawCase{4, false}, DrawCase{0xFFFFFFFFu, true}}) {
        SCOPED_TRACE(c.draw);
        arrange(7);
        h.queueArc4(c.draw);
        // The second draw is used only when a piece falls, so it is queued only then.
        if (c.piece) h.queueArc4(0);  // the piece's turn
        const std::size_t before = h.findAllByTexture("Straight_Hair_1.png", salon).size();
        moveOnto(at);
        EXPECT_EQ(h.findAllByTexture("Straight_Hair_1.png", salon).size(), before + (c.piece ? 1 : 0));
        EXPECT_LT(strand->getScaleY(), 1.f) << "cut either way";
        ended(at);
    }
}

TEST_F(SalonLeftovers, ACutDropsAPieceThatFallsAHundredUnitsTurningAndFading) {
    arrange(7);
    strand->setColor(ve::Color3B(10, 20, 30));
    const float length = strand->getScaleY();
    h.queueArc4(1);    // odd: the cut drops a piece
    // The turn is the draw's remainder by 360: 365 gives 5.
    h.queueArc4(365);  // it turns to 5 degrees
    std::size_t before = h.findAllByTexture("Straight_Hair_1.png", salon).size();
    moveOnto(at);
    // The point the salon itself stored is used, since both the cut and the piece's place are
    // compared closely against it.
    const ve::Vec2 p = salon->lastTouchPoint;
    std::vector<ve::Node*> all = h.findAllByTexture("Straight_Hair_1.png", salon);
    ASSERT_EQ(all.size(), before + 1);
    ve::Node* piece = nullptr;
    // The new piece shares its image with many strands, so it is told apart by the strand's depth
    // and by lying exactly at the finger.
    for (ve::Node* n : all)
        if (n != strand && n->getLocalZOrder() == strand->getLocalZOrder() && n->getPosition() == p) piece = n;
    ASSERT_NE(piece, nullptr);
    const float cut = std::trunc(strand->getPosition().distance(p)) / strand->getContentSize().height;
    EXPECT_FLOAT_EQ(piece->getScaleX(), 1.f);
    // Strand and piece together make up the old length: if the cut leaves 216 / 361 = 0.598 of a
    // full strand, the piece has 0.402.
    EXPECT_NEAR(piece->getScaleY(), length - cut, 1e-6) << "it carries the cut-off length";
    EXPECT_TRUE(static_cast<ve::Sprite*>(piece)->getColor() == ve::Color3B(10, 20, 30));
    EXPECT_EQ(piece->getRotation(), 0.f);
    EXPECT_EQ(piece->getOpacity(), 255);
    // Half of the half-second fall: 50 of the 100 units, 2.5 of the 5 degrees, and about half of
    // the opacity of 255.
    advance(0.25);
    EXPECT_NEAR(piece->getPositionY(), p.y - 50, 0.5f);
    EXPECT_NEAR(piece->getRotation(), 2.5f, 0.1f);
    EXPECT_NEAR(piece->getOpacity(), 128, 3);
    ended(at);
}

TEST_F(SalonLeftovers, AShaveDropsAPieceOfTheStrandAsItsToolLeavesIt) {
    struct ShaveCase {
        const char* what;
        int tool;
        bool back;
        float sx, sy;      // the strand before the move
        bool visible;
        float offset;      // of the finger from the strand's middle, to the right
        bool piece;
        float pieceSx;     // the piece's scales: the strand's after the shave, less the cut in height
        float pieceSy;     // before the cut factor comes off
        bool hiddenAfter;
    };
    // The trimmer shrinks the strand before the piece is made, so the piece starts from 0.04; the
    // razor only hides it, so the piece keeps the strand's own scales. A strand already hidden
    // drops nothing.
    const ShaveCase cases[] = {
        {"trimmer on a short strand", 8, false, 1, 0.15f, true, 0, true, 0.04f, 0.04f, false},
        {"trimmer on a short back strand", 8, true, 1, 0.15f, true, 0, true, 0.04f, 0.04f, false},
        {"trimmer on a stub", 8, false, 0.04f, 0.04f, true, 0, true, 0.04f, 0.04f, false},
        {"razor on a short strand", 12, false, 1, 0.15f, true, 0, true, 1, 0.15f, true},
        {"razor on a stub beside the finger", 12, false, 0.04f, 0.04f, true, 20, true, 0.04f, 0.04f, true},
        {"razor on a hidden stub", 12, false, 0.04f, 0.04f, false, 20, false, 0, 0, true},
    };
    for (const ShaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed ASSERT inside arrange leaves only arrange; the wrapper ends the test as well,
        // before it uses a strand that was not set up.
        ASSERT_NO_FATAL_FAILURE(arrange(c.tool, c.back, c.sx, c.sy));
        strand->setVisible(c.visible);
        // An image other than the one the strand would normally have shows that the piece copies
        // the strand's current look, not a fixed one.
        strand->setTexture(ve::TextureCache::getInstance()->addImage("Curl_Hair_1.png"));
        strand->setColor(ve::Color3B(10, 20, 30));
        const ve::Vec2 mid = on(strand, 0.5f, 0.5f);
        const ve::Vec2 finger(mid.x + c.offset, mid.y);
        const std::vector<ve::Node*> before = h.findAllByTexture("Curl_Hair_1.png", salon);
        // A shave takes no draw on whether to drop a piece, so the first draw is already the turn.
        if (c.piece) h.queueArc4(365);  // the piece turns to 5 degrees
        moveOnto(finger);
        const ve::Vec2 p = salon->lastTouchPoint;
        std::vector<ve::Node*> pieces;
        // Other strands may wear the curl image too, so what counts as a piece is a node that was
        // not there before the move.
        for (ve::Node* n : h.findAllByTexture("Curl_Hair_1.png", salon))
            if (std::find(before.begin(), before.end(), n) == before.end()) pieces.push_back(n);
        EXPECT_EQ(strand->isVisible(), !c.hiddenAfter);
        ASSERT_EQ(pieces.size(), c.piece ? 1u : 0u);
        if (!c.piece) {
            EXPECT_EQ(strand->getScaleX(), c.sx);
            ended(finger);
            continue;
        }
        ve::Node* piece = pieces[0];
        const float cut = std::trunc(strand->getPosition().distance(p)) / strand->getContentSize().height;
        EXPECT_EQ(piece->getPosition(), p);
        EXPECT_FLOAT_EQ(piece->getScaleX(), c.pieceSx);
        // The cut fraction comes off the height whatever is left. With the finger about 27 units
        // from the root of a 0.15 strand, the cut is 27 / 361 = 0.075: the razor's piece gets
        // 0.075, and the trimmer's works out below zero, 0.04 - 0.075 = -0.035.
        EXPECT_NEAR(piece->getScaleY(), c.pieceSy - cut, 1e-6);
        EXPECT_TRUE(static_cast<ve::Sprite*>(piece)->getColor() == ve::Color3B(10, 20, 30));
        EXPECT_EQ(piece->getLocalZOrder(), strand->getLocalZOrder());
        EXPECT_EQ(piece->getRotation(), 0.f);
        advance(0.25);
        EXPECT_NEAR(piece->getRotation(), 2.5f, 0.1f);
        ended(finger);
    }
}

TEST_F(SalonLeftovers, APuffWearsTheStrandsNewColourAndFadesOutInFifteenHundredths) {
    arrange(0);
    moveOnto(at);
    std::vector<ve::Node*> puffs = h.findAllByTexture("HairParticleImage.png", salon);
    // Exactly one, because the strand is alone under the spray.
    ASSERT_EQ(puffs.size(), 1u);
    auto* puff = static_cast<ve::Sprite*>(puffs[0]);
    EXPECT_TRUE(puff->getColor() == ve::Color3B(26, 159, 202));
    EXPECT_EQ(puff->getOpacity(), 255);
    EXPECT_FLOAT_EQ(puff->getScale(), 1.f);
    EXPECT_EQ(puff->getAnchorPoint(), ve::Vec2(0.5f, 0.5f));
    step(6);  // 0.1 s: two thirds of the fade
    // A third of 255 is left, which is 85.
    EXPECT_NEAR(puff->getOpacity(), 85, 2);
    ended(at);
}
