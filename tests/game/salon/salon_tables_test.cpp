// The compiled-in hair data: counts, order, bounds and the rows the screen is
// known by, for every girl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "salon/HairSalonTables.h"

namespace {

// A bare pair of coordinates, used both for expected table values and as the working type of the
// geometry helpers further down.
struct P {
    float x, y;
};
// Both ends belong to the range. Most tests treat them as the extremes actually reached in the
// data, not merely as limits.
struct Range {
    float lo, hi;
};
// The expected shape of one girl's two anchor lists. Indices are zero-based positions in her front
// or back list, and y grows upward, so "highest" means the largest y.
struct AnchorCase {
    int girl;
    int front, back;
    Range frontX, frontY, backX, backY;
    // Where several anchors share the largest y this has to be the first of them, because extremeY
    // keeps the earliest.
    int highestFront;
    P firstFront, highFront, lastFront;
    int lowestBack, highestBack;
    P firstBack, lowBack, highBack, lastBack;
};

// The rows must stay in girl order from 1 to 6: anchorsOf finds a girl's row by position, as girl
// - 1. The counts in the second and third columns add up to the totals checked at the end of the
// first test, 1165 front and 440 back.
const AnchorCase kAnchors[] = {
    {1, 198, 94, {186.41f, 564.73f}, {593.91f, 850.45f}, {185.44f, 567.76f}, {306.25f, 850.45f}, 21,
     {195.38f, 596.94f}, {365.14f, 850.45f}, {199.38f, 662.64f}, 25, 73,
     {193.43f, 637.78f}, {382.00f, 306.25f}, {384.05f, 850.45f}, {188.46f, 651.83f}},
    {2, 205, 74, {217.31f, 562.79f}, {539.02f, 779.56f}, {216.34f, 561.71f}, {263.46f, 779.56f}, 20,
     {221.31f, 547.01f}, {388.05f, 779.56f}, {550.79f, 597.80f}, 24, 59,
     {217.31f, 597.80f}, {384.05f, 263.46f}, {405.02f, 779.56f}, {216.34f, 617.90f}},
    {3, 229, 73, {191.38f, 554.79f}, {531.88f, 806.58f}, {193.43f, 553.71f}, {264.32f, 806.58f}, 21,
     {203.37f, 531.88f}, {354.12f, 806.58f}, {205.43f, 596.94f}, 19, 55,
     {196.35f, 572.95f}, {379.08f, 264.32f}, {374.11f, 806.58f}, {193.43f, 590.89f}},
    {4, 193, 67, {199.38f, 560.74f}, {529.07f, 755.57f}, {198.40f, 557.71f}, {266.48f, 756.65f}, 18,
     {210.40f, 529.07f}, {359.09f, 755.57f}, {215.37f, 581.81f}, 18, 52,
     {205.43f, 566.90f}, {404.05f, 266.48f}, {391.08f, 756.65f}, {201.43f, 589.80f}},
    {5, 192, 69, {213.32f, 555.77f}, {537.93f, 792.53f}, {213.32f, 554.79f}, {281.39f, 790.59f}, 19,
     {222.39f, 539.02f}, {383.08f, 792.53f}, {227.36f, 576.84f}, 15, 52,
     {222.39f, 537.93f}, {372.06f, 281.39f}, {370.11f, 790.59f}, {219.37f, 560.84f}},
    {6, 148, 63, {225.31f, 544.74f}, {583.97f, 779.56f}, {226.39f, 541.83f}, {323.32f, 776.54f}, 17,
     {231.36f, 592.83f}, {380.06f, 779.56f}, {541.83f, 583.97f}, 17, 47,
     {235.36f, 565.82f}, {393.02f, 323.32f}, {386.11f, 776.54f}, {230.28f, 585.91f}},
};

// Both checks are non-fatal, so one failure still reports the other coordinate. The caller's label
// tells which of the many points was wrong.
void expectPoint(const salon::AnchorPoint& a, P want, const char* what) {
    EXPECT_FLOAT_EQ(a.x, want.x) << what;
    EXPECT_FLOAT_EQ(a.y, want.y) << what;
}

// The first index holding the list's extreme y (lowest when low is true).
int extremeY(const salon::AnchorPoint* pts, int n, bool low) {
    // The comparisons below are strict, so a later point with an equal y does not replace the
    // earlier one.
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (low ? pts[i].y < pts[best].y : pts[i].y > pts[best].y) best = i;
    return best;
}

// Needs at least one point, since pts[0] seeds all four extremes before the loop. The caller has
// already asserted that the list has its expected, non-zero count.
void expectBounds(const salon::AnchorPoint* pts, int n, Range xr, Range yr, const char* side) {
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    // The two-decimal check scales x by 100 and asks for a whole number. For x = 567.76 the
    // product is near 56776, where neighbouring floats lie about 0.004 apart, so the tolerance of
    // 0.01 absorbs rounding but would still expose a third decimal.
    for (int i = 0; i < n; ++i) {
        minX = std::fmin(minX, pts[i].x);
        maxX = std::fmax(maxX, pts[i].x);
        minY = std::fmin(minY, pts[i].y);
        maxY = std::fmax(maxY, pts[i].y);
        // Two decimals at most.
        EXPECT_NEAR(pts[i].x * 100, std::round(pts[i].x * 100), 0.01) << side << " " << i;
    }
    // The extremes have to be met, not just respected: a list whose points all lie further in
    // fails as well as one that reaches too far.
    EXPECT_FLOAT_EQ(minX, xr.lo) << side;
    EXPECT_FLOAT_EQ(maxX, xr.hi) << side;
    EXPECT_FLOAT_EQ(minY, yr.lo) << side;
    EXPECT_FLOAT_EQ(maxY, yr.hi) << side;
}

}  // namespace

// Walks the six girls once, comparing each table with its kAnchors row while gathering sums and z
// extremes that can only be judged after the last girl.
TEST(SalonTables, AnchorListsHaveTheirCountsBoundsAndTellingRows) {
    // The z extremes start far outside anything the formula below can give, so the first strand
    // replaces both.
    int total = 0, fronts = 0, backs = 0, zLo = 1 << 30, zHi = -(1 << 30);
    for (const AnchorCase& c : kAnchors) {
        SCOPED_TRACE(c.girl);
        const salon::GirlTable* t = salon::girlTable(c.girl);
        // These three are ASSERTs because the rest of the body dereferences the table and indexes
        // it by the expected counts. A null table or a shorter list must end the test here.
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->frontCount, c.front);
        ASSERT_EQ(t->backCount, c.back);
        // The largest list is girl 3's front with 229 strands, so the constant cannot drop below
        // that.
        EXPECT_LE(t->frontCount, salon::kMaxStrandsPerSide);
        EXPECT_LE(t->backCount, salon::kMaxStrandsPerSide);
        total += c.front + c.back;
        fronts += c.front;
        backs += c.back;
        expectBounds(t->front, c.front, c.frontX, c.frontY, "front");
        expectBounds(t->back, c.back, c.backX, c.backY, "back");
        expectPoint(t->front[0], c.firstFront, "first front");
        expectPoint(t->front[c.highestFront], c.highFront, "highest front");
        // Checks the position as well as the value: an earlier anchor with the same top y would
        // make extremeY return a smaller index and fail here.
        EXPECT_EQ(extremeY(t->front, c.front, false), c.highestFront);
        expectPoint(t->front[c.front - 1], c.lastFront, "last front");
        expectPoint(t->back[0], c.firstBack, "first back");
        expectPoint(t->back[c.lowestBack], c.lowBack, "lowest back");
        EXPECT_EQ(extremeY(t->back, c.back, true), c.lowestBack);
        expectPoint(t->back[c.highestBack], c.highBack, "highest back");
        EXPECT_EQ(extremeY(t->back, c.back, false), c.highestBack);
        expectPoint(t->back[c.back - 1], c.lastBack, "last back");
        // At the start the dryer layers the front strands by their distance from (283, 1003).
        for (int i = 0; i < c.front; ++i) {
            // Nearer strands get a larger z, and the cast drops the fraction. Girl 1's crown at
            // (365.14, 850.45) is about 173.26 away, so 1800 - 173.26 = 1626.74 becomes 1626.
            int z = int(1800 - std::hypot(t->front[i].x - 283, t->front[i].y - 1003));
            EXPECT_GE(z, 1261) << i;
            EXPECT_LE(z, 1637) << i;
            zLo = std::min(zLo, z);
            zHi = std::max(zHi, z);
        }
    }
    // 1165 + 440 = 1605. The later hair test counts the same strands by style and by length, and
    // its sums come to the same number.
    EXPECT_EQ(total, 1605);
    EXPECT_EQ(fronts, 1165);
    EXPECT_EQ(backs, 440);
    // The loop has shown that no strand leaves 1261 to 1637; these two show that both limits are
    // reached by some strand.
    EXPECT_EQ(zLo, 1261);
    EXPECT_EQ(zHi, 1637);
    // Girl 1's back strands 54 to 56 share one root.
    const salon::GirlTable* g1 = salon::girlTable(1);
    // The pointer needs no check of its own, since a null table for girl 1 would already have
    // ended the test in the loop.
    for (int i : {54, 55, 56}) expectPoint(g1->back[i], {567.76f, 677.77f}, "shared root");
}

TEST(SalonTables, UnknownGirlsHaveNoTable) {
    // Covers both neighbours of the valid numbers 1 to 6, a negative number and one far outside.
    for (int girl : {0, -1, 7, 100}) EXPECT_EQ(salon::girlTable(girl), nullptr) << girl;
}

namespace {

// Both ends are included, so {81, 81} is a run of a single strand.
struct IndexRun {
    int from, to;
};
// What is expected of the default hair of one list, so each girl has two rows in kHair, one for
// the front and one for the back.
struct HairCase {
    int girl;
    bool front;
    Range raw;        // rotation as written
    Range direction;  // modulo 360, to one decimal
    // Counts rows whose length is above 0, whether they shorten or lengthen the strand. A length
    // of 0 stands for full length and is left out, here and in the factor range below.
    int withFactor;
    Range factor;
    // Strands in curls must have style 2, those in softCurls style 3 and the remaining ones style
    // 1. A back row needs at least one run in each, because fanEnd and the fan test take the first
    // or last run without checking for an empty vector.
    std::vector<IndexRun> curls, softCurls;
};

// Several tests derive their loops from these runs, not just their expectations. The end of the
// last soft run on a back row also decides where the fan stops and the rest of the list begins, so
// editing it moves both.
const HairCase kHair[] = {
    {1, true, {-146.7826f, 204.0226f}, {131.5f, 236.9f}, 65, {0.617729f, 1}, {}, {}},
    {1, false, {-146.7826f, 204.3872f}, {131.5f, 236.9f}, 18, {0.650970f, 1.083934f}, {{9, 23}}, {{28, 46}}},
    {2, true, {-167.3238f, 200.6088f}, {114.0f, 243.3f}, 115, {0.418283f, 1}, {}, {}},
    {2, false, {-167.3238f, 200.5043f}, {122.4f, 235.2f}, 18, {0.556787f, 1}, {{6, 24}}, {{29, 38}, {40, 42}}},
    {3, true, {-158.8981f, 207.3183f}, {127.1f, 236.2f}, 86, {0.437673f, 1}, {}, {{45, 49}, {81, 81}}},
    {3, false, {-158.8981f, 206.7849f}, {127.1f, 229.3f}, 21, {0.451524f, 1}, {{4, 18}}, {{20, 36}}},
    {4, true, {-148.8912f, 202.0135f}, {126.5f, 224.7f}, 83, {0.584488f, 1}, {{0, 1}, {40, 41}}, {}},
    {4, false, {-148.8912f, 202.3450f}, {126.5f, 224.7f}, 22, {0.581717f, 1}, {{2, 2}, {5, 16}}, {{20, 32}, {34, 35}}},
    {5, true, {-158.3229f, 195.6060f}, {131.6f, 246.2f}, 84, {0.578947f, 1}, {}, {}},
    {5, false, {-158.3229f, 195.5710f}, {139.0f, 230.9f}, 21, {0.590028f, 1}, {{4, 17}}, {{19, 31}}},
    {6, true, {-163.7571f, 200.4690f}, {124.4f, 226.0f}, 50, {0.554017f, 1}, {}, {}},
    {6, false, {-163.7571f, 199.9799f}, {124.4f, 226.0f}, 12, {0.576177f, 1}, {{1, 17}}, {{18, 30}}},
};

// A linear search is enough, as no list has more than two runs. With {{29, 38}, {40, 42}} index 39
// falls into the gap and gives false.
bool inRuns(const std::vector<IndexRun>& runs, int i) {
    for (const IndexRun& r : runs)
        if (i >= r.from && i <= r.to) return true;
    return false;
}

}  // namespace

// Checks each list against its kHair row and, in the same pass, collects counts and extremes over
// all twelve lists for the checks at the end.
TEST(SalonTables, DefaultHairRowsKeepTheirRunsAndRanges) {
    int straight = 0, curls = 0, softs = 0, shortened = 0, lengthened = 0, full = 0;
    double wholeLo = 1e9, wholeHi = -1e9;
    // Each low starts very high and each high very low, so the first value seen replaces them.
    float allDirLo = 1e9f, allDirHi = -1e9f, positiveHi = -1e9f;
    for (const HairCase& c : kHair) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl << (c.front ? " front" : " back"));
        const salon::GirlTable* t = salon::girlTable(c.girl);
        ASSERT_NE(t, nullptr);
        const salon::HairRow* rows = c.front ? t->frontHair : t->backHair;
        int n = c.front ? t->frontCount : t->backCount;
        // Declared inside the loop so that every list starts afresh; the variables above the loop
        // go on across lists.
        float rawLo = 1e9f, rawHi = -1e9f, dirLo = 1e9f, dirHi = -1e9f, facLo = 1e9f, facHi = -1e9f;
        int withFactor = 0;
        for (int i = 0; i < n; ++i) {
            const salon::HairRow& r = rows[i];
            // Curls are looked up first, so an index named in both vectors would be expected as
            // style 2.
            int want = inRuns(c.curls, i) ? 2 : inRuns(c.softCurls, i) ? 3 : 1;
            EXPECT_EQ(r.style, want) << i;
            (r.style == 1 ? straight : r.style == 2 ? curls : softs)++;
            rawLo = std::fmin(rawLo, r.rotation);
            rawHi = std::fmax(rawHi, r.rotation);
            // Adding 360 first keeps fmod's argument positive, as fmod takes the sign of its first
            // argument. So -146.7826 becomes 213.2174, while 204.0226 becomes 564.0226 and wraps
            // back to 204.0226.
            float dir = std::fmod(r.rotation + 360.f, 360.f);
            dirLo = std::fmin(dirLo, dir);
            dirHi = std::fmax(dirHi, dir);
            allDirLo = std::fmin(allDirLo, dir);
            allDirHi = std::fmax(allDirHi, dir);
            // Only a direction above 180 is ever written as a negative value.
            if (r.rotation < 0) {
                EXPECT_GT(dir, 180.f) << i;
            }
            EXPECT_LT(r.rotation, 360.f) << i;
            // Follows only directions above 180 that are written as positive numbers, the other
            // way of writing what a negative value can also say.
            if (r.rotation > 180) positiveHi = std::fmax(positiveHi, r.rotation);
            // A length of exactly 1 would be counted with the factors but as neither shortened nor
            // lengthened. The totals leave no room for one: 1010 + 591 + 4 = 1605.
            if (r.length == 0) ++full;
            if (r.length > 0) {
                ++withFactor;
                facLo = std::fmin(facLo, r.length);
                facHi = std::fmax(facHi, r.length);
                if (r.length < 1) {
                    ++shortened;
                    // A shortened length is a whole number of 361sts written to six decimals. For
                    // 0.958449 the product is 346.00009, which rounds to 346.
                    double whole = double(r.length) * 361;
                    // The tolerance is 361 times one unit in the sixth decimal, plus a little for
                    // float rounding.
                    EXPECT_NEAR(whole, std::round(whole), 0.000361 + 1e-4) << i;
                    EXPECT_GE(std::round(whole), 151) << i;
                    EXPECT_LE(std::round(whole), 349) << i;
                    wholeLo = std::fmin(wholeLo, std::round(whole));
                    wholeHi = std::fmax(wholeHi, std::round(whole));
                } else if (r.length > 1) {
                    ++lengthened;
                }
            }
        }
        EXPECT_FLOAT_EQ(rawLo, c.raw.lo);
        EXPECT_FLOAT_EQ(rawHi, c.raw.hi);
        // The expected directions carry one decimal, so the tolerance is half of that step. For
        // example -123.0593 is 236.9407, which matches the stated 236.9.
        EXPECT_NEAR(dirLo, c.direction.lo, 0.05);
        EXPECT_NEAR(dirHi, c.direction.hi, 0.05);
        EXPECT_EQ(withFactor, c.withFactor);
        EXPECT_NEAR(facLo, c.factor.lo, 1e-6);
        // A side "up to 1" only shortens: no row is written with the full length.
        if (c.factor.hi == 1)
            EXPECT_LT(facHi, 1);
        else
            EXPECT_NEAR(facHi, c.factor.hi, 1e-6);
    }
    // Each strand has exactly one style, so the three counts must also make up the whole: 1412 +
    // 97 + 96 = 1605.
    EXPECT_EQ(straight, 1412);
    EXPECT_EQ(curls, 97);
    EXPECT_EQ(softs, 96);
    // Together with the four lengthened strands this equals the sum of the withFactor column, 595.
    EXPECT_EQ(shortened, 591);
    EXPECT_EQ(lengthened, 4);
    EXPECT_EQ(full, 1010);
    // n / 361 for n from 151 to 349.
    EXPECT_EQ(wholeLo, 151);
    EXPECT_EQ(wholeHi, 349);
    // Every direction points downward; a direction above 180 written as such
    // goes up to 207.3183.
    EXPECT_GE(allDirLo, 114.0f);
    EXPECT_LE(allDirHi, 246.2f);
    // Complements the rule on negative values: those occur only above 180, yet values above 180
    // also occur unwrapped, up to this one.
    EXPECT_FLOAT_EQ(positiveHi, 207.3183f);
}

TEST(SalonTables, TellingDefaultRows) {
    // Single rows that stand for the different cases: each style, both signs of rotation, and
    // full, shortened and lengthened strands.
    struct Row {
        int girl;
        bool front;
        int index;
        float rotation;
        float length;  // 0: full length
        int style;
    };
    const Row rows[] = {
        {1, true, 0, 196.4427f, 0, 1},         {1, true, 3, 199.3362f, 0.958449f, 1},
        {1, true, 14, -145.1263f, 0.880886f, 1}, {1, false, 9, 190.7358f, 0, 2},
        {1, false, 28, 171.6053f, 0, 3},       {1, false, 44, 154.9856f, 1.083934f, 3},
        {2, true, 0, -167.3238f, 0, 1},        {2, true, 188, 122.3656f, 0.418283f, 1},
        {3, true, 10, 207.3183f, 0.855956f, 1}, {3, true, 45, 159.1951f, 0, 3},
        {4, true, 0, 196.2227f, 0, 2},         {6, false, 62, 195.8687f, 0, 1},
    };
    // The girl numbers listed must have a table, since the result is dereferenced without a check.
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.girl << (r.front ? " front " : " back ") << r.index);
        const salon::GirlTable* t = salon::girlTable(r.girl);
        const salon::HairRow& got = (r.front ? t->frontHair : t->backHair)[r.index];
        EXPECT_FLOAT_EQ(got.rotation, r.rotation);
        // Lengths are written to six decimals, hence an absolute tolerance of one unit in the last
        // of them; it also suits the rows whose length is 0.
        EXPECT_NEAR(got.length, r.length, 1e-6);
        EXPECT_EQ(got.style, r.style);
    }
    // The only strands longer than full length: girl 1's back 43 to 46.
    const salon::HairRow* back1 = salon::girlTable(1)->backHair;
    const float longer[] = {1.078393f, 1.083934f, 1.036842f, 1.034072f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back1[43 + i].length, longer[i], 1e-6) << 43 + i;
    // A shortened run steps towards full length, each value as it reads.
    const float run[] = {0.675900f, 0.725762f, 0.770083f, 0.817174f, 0.858726f, 0.908587f};
    const salon::HairRow* front1 = salon::girlTable(1)->frontHair;
    for (int i = 0; i < 6; ++i) {
        // EXPECT_EQ demands the identical float here, where the other length checks allow 1e-6. A
        // value computed as n / 361 instead of being taken from the six-decimal text could fail
        // this line.
        EXPECT_EQ(front1[47 + i].length, run[i]) << 47 + i;
        EXPECT_FLOAT_EQ(front1[47 + i].rotation, -145.1263f) << 47 + i;
    }
}

// ---------------------------------------------------------------- how the anchor points run

namespace {

// The line that separates left from right in the tests below. The comparisons with it are mostly
// strict, so a point exactly on it would belong to neither side.
constexpr float kCentreX = 384;

// Cuts a front list into consecutive parts by index. For girl 1 they are the outer hairline 0 to
// 45, the inner arc 46 to 74 and the filling rows 75 to 197.
struct FrontParts {
    int girl;
    int outerEnd;
    P outerEndPoint;
    int innerFrom, innerTo;
    P innerFirst, innerLast;
    // The inner arc runs left to right for some girls and right to left for others; the band test
    // needs to know which in order to build its polygon.
    bool innerLeftToRight;
    int fillTo;  // the filling rows run from innerTo + 1 to here
};

// For five girls fillTo is the last index of the list. Girl 6 has 148 front strands but stops at
// 146, because her strand 147 is no filling point and is checked by itself.
const FrontParts kParts[] = {
    {1, 45, {558.79f, 593.91f}, 46, 74, {202.40f, 642.76f}, {553.71f, 649.67f}, true, 197},
    {2, 41, {555.77f, 539.02f}, 42, 68, {551.77f, 563.87f}, {229.31f, 567.98f}, false, 204},
    {3, 47, {544.74f, 532.96f}, 48, 78, {533.83f, 550.04f}, {204.35f, 556.95f}, false, 228},
    {4, 39, {555.77f, 540.96f}, 40, 69, {216.34f, 553.93f}, {551.77f, 552.85f}, true, 192},
    {5, 40, {549.71f, 537.93f}, 41, 71, {229.31f, 555.87f}, {541.83f, 561.92f}, true, 191},
    {6, 34, {539.77f, 592.83f}, 35, 60, {530.80f, 605.80f}, {239.36f, 601.91f}, false, 146},
};

// Copies the points from and to inclusive. If from is greater than to the result is empty.
std::vector<P> slice(const salon::AnchorPoint* pts, int from, int to) {
    std::vector<P> out;
    for (int i = from; i <= to; ++i) out.push_back({pts[i].x, pts[i].y});
    return out;
}

float dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The turn at b between the steps a->b and b->c, in degrees.
float turn(P a, P b, P c) {
    // The three points should differ from their neighbours. A zero-length step makes the quotient
    // below 0/0, and fmin then picks the 1, so it would read as no turn at all; callers drop
    // repeated roots first.
    float ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    // The dot product over the product of the lengths gives the cosine. Steps (1, 0) and (0, 1)
    // give 0, which is a turn of 90 degrees.
    float cosv = (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
    // Rounding can push the cosine of parallel steps slightly past 1 or -1, where acos returns
    // NaN, so it is clamped first.
    return std::acos(std::fmax(-1.f, std::fmin(1.f, cosv))) * 180.f / float(M_PI);
}

// Lays the two vectors end to end from the origin so that turn sees them as its steps. The result
// lies between 0 and 180 and does not tell left from right.
float angleBetween(P u, P v) { return turn({0, 0}, u, {u.x + v.x, u.y + v.y}); }

// The same root standing twice or three times counts as one point of the line.
std::vector<P> distinct(const std::vector<P>& line) {
    // Only neighbours are compared: a root that the line returns to later stays in, as the path
    // really passes it again.
    std::vector<P> out;
    for (P p : line)
        if (out.empty() || p.x != out.back().x || p.y != out.back().y) out.push_back(p);
    return out;
}

// Returns 0 for a line without a turn and then leaves *at untouched. The position counts points
// after repeats are dropped, so it can be smaller than the index in the table.
float sharpestTurn(const std::vector<P>& line, int* at = nullptr) {
    std::vector<P> q = distinct(line);
    float worst = 0;
    // Written as i + 1 < size so that an empty line does not wrap the unsigned size below zero.
    for (std::size_t i = 1; i + 1 < q.size(); ++i) {
        float t = turn(q[i - 1], q[i], q[i + 1]);
        if (t > worst) {
            worst = t;
            if (at) *at = int(i);
        }
    }
    return worst;
}

// Even-odd rule: counts the edges crossed by a ray from p to the right, and an odd count means
// inside. Starting j at the last point closes the polygon, so the caller need not repeat the first
// one.
bool insidePolygon(const std::vector<P>& poly, P p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const P &a = poly[i], &b = poly[j];
        // The first half holds only if the edge's ends lie on different sides of p's height. That
        // counts a shared corner once and also rules out a division by zero, since a.y and b.y
        // then differ. In a square from 0 to 10 the point (5, 5) crosses just the edge at x = 10,
        // so it is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    }
    return in;
}

// Works by position and without a bounds check, so girl must be 1 to 6.
const AnchorCase& anchorsOf(int girl) { return kAnchors[girl - 1]; }

}  // namespace

// Confirms the index borders in kParts against the anchor data. The tests after it slice the lists
// by these borders and mean little if this one fails.
TEST(SalonTables, FrontListsRunOuterHairlineThenInnerArcThenFillingRows) {
    for (const FrontParts& c : kParts) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl);
        const salon::GirlTable* t = salon::girlTable(c.girl);
        const salon::AnchorPoint* f = t->front;
        int crown = anchorsOf(c.girl).highestFront;
        // From the left temple up over the crown and down to the right temple.
        expectPoint(f[c.outerEnd], c.outerEndPoint, "outer hairline's end");
        EXPECT_LT(f[0].x, kCentreX);
        EXPECT_GT(f[c.outerEnd].x, kCentreX);
        // Equal heights are allowed on both flanks, because the same root may stand several times
        // in a row.
        for (int i = 0; i < crown; ++i) EXPECT_LE(f[i].y, f[i + 1].y) << "up the left side at " << i;
        for (int i = crown; i < c.outerEnd; ++i) EXPECT_GE(f[i].y, f[i + 1].y) << "down the right side at " << i;
        // The inner arc right after it, running its stated way.
        EXPECT_EQ(c.innerFrom, c.outerEnd + 1);
        expectPoint(f[c.innerFrom], c.innerFirst, "inner arc's first point");
        expectPoint(f[c.innerTo], c.innerLast, "inner arc's last point");
        // Strict, unlike the hairline's heights, so no two neighbours of the inner arc may share
        // an x.
        for (int i = c.innerFrom; i < c.innerTo; ++i)
            EXPECT_TRUE(c.innerLeftToRight ? f[i + 1].x > f[i].x : f[i + 1].x < f[i].x) << i;
        // Then the filling rows up to the end of the list.
        EXPECT_EQ(c.fillTo, c.girl == 6 ? t->frontCount - 2 : t->frontCount - 1);
    }
    // Girl 6's last point lies at her right temple, by the outer hairline's end.
    const salon::AnchorPoint* f6 = salon::girlTable(6)->front;
    EXPECT_GT(f6[147].x, kCentreX);
    // Her last strand is at (541.83, 583.97) and the hairline ends at (539.77, 592.83), a distance
    // of about 9.1.
    EXPECT_LT(dist({f6[147].x, f6[147].y}, {f6[34].x, f6[34].y}), 15.f);
}

TEST(SalonTables, InnerArcPeaksBetween76And114BelowTheCrown) {
    float least = 1e9f, most = -1e9f;
    for (const FrontParts& c : kParts) {
        const salon::AnchorPoint* f = salon::girlTable(c.girl)->front;
        // Only seeds the maximum; the arc's peak lies somewhere between its ends, so the loop goes
        // over all of it.
        float top = f[c.innerFrom].y;
        for (int i = c.innerFrom; i <= c.innerTo; ++i) top = std::fmax(top, f[i].y);
        float below = f[anchorsOf(c.girl).highestFront].y - top;
        EXPECT_GE(below, 76.f) << "girl " << c.girl;
        EXPECT_LE(below, 114.f) << "girl " << c.girl;
        // The extremes over all girls show that the range is tight: some girl lies below 77 and
        // some girl above 113, not merely all of them between 76 and 114.
        least = std::fmin(least, below);
        most = std::fmax(most, below);
    }
    // The six girls span the range.
    EXPECT_LT(least, 77.f);
    EXPECT_GT(most, 113.f);
}

TEST(SalonTables, FillingRowsLieInTheBandBetweenTheArcs) {
    for (const FrontParts& c : kParts) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl);
        const salon::AnchorPoint* f = salon::girlTable(c.girl)->front;
        // Outer hairline left to right, then the inner arc back right to left.
        std::vector<P> band = slice(f, 0, c.outerEnd);
        std::vector<P> inner = slice(f, c.innerFrom, c.innerTo);
        // Without the reversal an arc that runs left to right would join right end to left end,
        // and the outline would cross itself. Girl 1's arc is turned so that it starts at (553.71,
        // 649.67), near her hairline's end; girl 2's already starts on the right.
        if (c.innerLeftToRight) std::reverse(inner.begin(), inner.end());
        band.insert(band.end(), inner.begin(), inner.end());
        for (int i = c.innerTo + 1; i <= c.fillTo; ++i)
            EXPECT_TRUE(insidePolygon(band, {f[i].x, f[i].y})) << i << " at " << f[i].x << ", " << f[i].y;
    }
}

// Recovers the rows from the path alone: it splits the filling points at sharp turns, then looks
// at how each row's overall way compares with that of the row before.
TEST(SalonTables, FillingRowsAreShortAndRunBackAndForth) {
    for (const FrontParts& c : kParts) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl);
        // Repeated roots are dropped because a step of length zero has no direction to compare.
        std::vector<P> q = distinct(slice(salon::girlTable(c.girl)->front, c.innerTo + 1, c.fillTo));
        std::vector<P> steps;
        for (std::size_t i = 0; i + 1 < q.size(); ++i) {
            // steps[i] leads from q[i] to q[i + 1], which is the relation the row indices below
            // rely on.
            steps.push_back({q[i + 1].x - q[i].x, q[i + 1].y - q[i].y});
            EXPECT_LE(std::hypot(steps.back().x, steps.back().y), 40.f) << "a jump after filling point " << i;
        }
        // A row goes on while the path keeps its way; a sharp turn starts the next.
        struct Row {
            std::size_t from, to;  // points
        };
        // The first row starts out with step 0 alone, which runs from point 0 to point 1.
        std::vector<Row> rows{{0, 1}};
        for (std::size_t i = 1; i < steps.size(); ++i) {
            // The turn between steps i - 1 and i happens at point i, so that point ends the old
            // row and also begins the new one. If only step 2 turns sharply, the rows are 0 to 2
            // and 2 to 3.
            if (angleBetween(steps[i - 1], steps[i]) > 60)
                rows.push_back({i, i + 1});
            else
                rows.back().to = i + 1;
        }
        std::vector<P> ways;
        for (const Row& r : rows) {
            EXPECT_LE(dist(q[r.from], q[r.to]), 120.f) << "a long row from filling point " << r.from;
            // A row of a single step gives no way of its own, since it may be just the hop from
            // one row to the next. Skipping it lets the two longer rows around it be compared
            // directly.
            if (r.to - r.from >= 2) ways.push_back({q[r.to].x - q[r.from].x, q[r.to].y - q[r.from].y});
        }
        int back = 0;
        // Each comparison adds 1 when it is true, so back counts neighbouring ways that differ by
        // more than 120 degrees.
        for (std::size_t i = 1; i < ways.size(); ++i) back += angleBetween(ways[i - 1], ways[i]) > 120;
        EXPECT_GE(ways.size(), 10u);
        // Asks for two thirds without a division. With 10 ways there are 9 pairs, and at least 6
        // of them must turn back, as 3 * 6 = 18 = 2 * 9.
        EXPECT_GE(3 * back, 2 * int(ways.size() - 1)) << back << " of " << ways.size() - 1 << " rows turn back";
    }
}

// Follows each back list by index through its two turning points, lowestBack and highestBack,
// which the first test has tied to the data.
TEST(SalonTables, BackListsLoopAroundTheHead) {
    for (const AnchorCase& c : kAnchors) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl);
        const salon::GirlTable* t = salon::girlTable(c.girl);
        const salon::AnchorPoint* b = t->back;
        int n = t->backCount;
        // From the left side at about the left temple's height ...
        EXPECT_LT(b[0].x, kCentreX);
        EXPECT_LT(std::fabs(b[0].y - c.firstFront.y), 60.f);
        // ... down the left side to the lowest point, far below the temples ...
        for (int i = 0; i < c.lowestBack; ++i) EXPECT_GE(b[i].y, b[i + 1].y) << i;
        // The two limits are the lowest points of girl 2 and girl 6, the deepest and the
        // shallowest of the six loops.
        EXPECT_GE(b[c.lowestBack].y, 263.46f);
        EXPECT_LE(b[c.lowestBack].y, 323.32f);
        EXPECT_GT(b[0].y - b[c.lowestBack].y, 200.f);
        // ... up the right side and over the crown ...
        float rightmost = 0;
        for (int i = c.lowestBack; i < c.highestBack; ++i) {
            EXPECT_LE(b[i].y, b[i + 1].y) << i;
            rightmost = std::fmax(rightmost, b[i].x);
        }
        EXPECT_GT(rightmost, kCentreX + 100);
        // ... and down the left side again, ending near the first point.
        for (int i = c.highestBack; i < n - 1; ++i) EXPECT_GE(b[i].y, b[i + 1].y) << i;
        EXPECT_LT(b[n - 1].x, kCentreX);
        // The loop is not closed by a repeated point; it just ends near its start. Girl 1's two
        // ends are about 14.9 apart.
        EXPECT_LT(dist({b[0].x, b[0].y}, {b[n - 1].x, b[n - 1].y}), 30.f);
        // The loop's highest point against the front hairline's crown.
        float crown = t->front[c.highestFront].y;
        // The first three girls have the same top y in both lists. For the others the lists differ
        // slightly, most for girl 6, where 779.56 - 776.54 is 3.02.
        if (c.girl <= 3)
            EXPECT_FLOAT_EQ(b[c.highestBack].y, crown);
        else
            EXPECT_LE(std::fabs(b[c.highestBack].y - crown), 3.5f);
    }
}

TEST(SalonTables, TenOfTheTwelveListsRepeatARoot) {
    int withRepeats = 0;
    for (int girl = 1; girl <= 6; ++girl) {
        const salon::GirlTable* t = salon::girlTable(girl);
        for (bool front : {true, false}) {
            const salon::AnchorPoint* pts = front ? t->front : t->back;
            int n = front ? t->frontCount : t->backCount;
            // A single point is a run of one, so a list without repeats ends at 1 and does not
            // count below.
            int longest = 1;
            // The header has no increment: the body jumps to the first index after the run it has
            // just measured.
            for (int i = 0; i < n;) {
                int j = i;
                while (j + 1 < n && pts[j + 1].x == pts[i].x && pts[j + 1].y == pts[i].y) ++j;
                longest = std::max(longest, j - i + 1);
                i = j + 1;
            }
            // Two or three times in a row, never more.
            EXPECT_LE(longest, 3) << girl << (front ? " front" : " back");
            // Adds 1 for a list that has at least one repeated root, however many it has.
            withRepeats += longest > 1;
        }
    }
    EXPECT_EQ(withRepeats, 10);
}

// Complements the bounds and the order checks, which a single anchor set slightly out of line
// could still pass.
TEST(SalonTables, HairlinesAreSmoothCurves) {
    for (const FrontParts& c : kParts) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl);
        const salon::GirlTable* t = salon::girlTable(c.girl);
        const struct {
            const char* name;
            std::vector<P> line;
        } lines[] = {
            {"outer hairline", slice(t->front, 0, c.outerEnd)},
            {"inner arc", slice(t->front, c.innerFrom, c.innerTo)},
            {"back loop", slice(t->back, 0, t->backCount - 1)},
        };
        // A point pinned out of line turns the line sharply at it and back.
        for (const auto& l : lines) {
            // Keeps -1 if the line has no turn. Otherwise it is filled while the condition is
            // evaluated, before the failure message that prints it is put together.
            int at = -1;
            EXPECT_LE(sharpestTurn(l.line, &at), 30.f) << l.name << " near its point " << at;
        }
    }
}

// First takes the x range of the curls and soft curls over all back lists, then handles the few
// curled front strands one list at a time.
TEST(SalonTables, CurlsHangFromTheirSideOfTheU) {
    float curlLo = 1e9f, curlHi = -1e9f, softLo = 1e9f, softHi = -1e9f;
    for (const HairCase& c : kHair) {
        if (c.front) continue;
        const salon::AnchorPoint* b = salon::girlTable(c.girl)->back;
        for (const IndexRun& r : c.curls)
            for (int i = r.from; i <= r.to; ++i) {
                curlLo = std::fmin(curlLo, b[i].x);
                curlHi = std::fmax(curlHi, b[i].x);
            }
        for (const IndexRun& r : c.softCurls)
            for (int i = r.from; i <= r.to; ++i) {
                softLo = std::fmin(softLo, b[i].x);
                softHi = std::fmax(softHi, b[i].x);
            }
    }
    // Curls from the left part of the U, soft curls from its right part.
    EXPECT_GE(curlLo, 211.f);
    EXPECT_LE(curlHi, 407.f);
    EXPECT_GE(softLo, 399.f);
    EXPECT_LE(softHi, 554.f);
    // The four checks above set limits; these four show that the data comes within one unit of
    // each.
    EXPECT_LT(curlLo, 212.f);
    EXPECT_GT(curlHi, 406.f);
    EXPECT_LT(softLo, 400.f);
    EXPECT_GT(softHi, 553.f);

    // The few front ones sit at the lowest front anchors of one side.
    const struct {
        int girl;
        bool left;
        std::vector<int> at;
        Range x;
    } fronts[] = {
        {4, true, {0, 1, 40, 41}, {208, 222}},
        {3, false, {45, 46, 47, 48, 49, 81}, {529, 551}},
    };
    for (const auto& c : fronts) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl);
        const salon::GirlTable* t = salon::girlTable(c.girl);
        // Heights of all front anchors on the side in question, sorted below so that the lowest
        // come first.
        std::vector<float> sideY;
        for (int i = 0; i < t->frontCount; ++i)
            if ((t->front[i].x < kCentreX) == c.left) sideY.push_back(t->front[i].y);
        std::sort(sideY.begin(), sideY.end());
        float lo = 1e9f, hi = -1e9f;
        for (int i : c.at) {
            const salon::AnchorPoint& a = t->front[i];
            EXPECT_GE(a.x, c.x.lo) << i;
            EXPECT_LE(a.x, c.x.hi) << i;
            // sideY[9] is the tenth lowest height, so the strand must be among the ten lowest or
            // level with them. The side must have at least ten anchors.
            EXPECT_LE(a.y, sideY[9]) << i << " is not among the side's lowest";
            lo = std::fmin(lo, a.x);
            hi = std::fmax(hi, a.x);
        }
        // The x range must be nearly filled too: some strand lies within one unit of either end.
        EXPECT_LT(lo, c.x.lo + 1);
        EXPECT_GT(hi, c.x.hi - 1);
    }
}

// ---------------------------------------------------------------- how the default hair runs

namespace {

// Brings both ways of writing an angle above 180 to one value, so that steps and sides can be
// compared: -167.3238 gives 192.6762.
float direction(float rotation) { return std::fmod(rotation + 360.f, 360.f); }

// Returns a pointer into the girl's own table. It carries no length, so loops pair it with countOf
// for the same girl and side.
const salon::HairRow* rowsOf(int girl, bool front) {
    const salon::GirlTable* t = salon::girlTable(girl);
    return front ? t->frontHair : t->backHair;
}

int countOf(int girl, bool front) {
    const salon::GirlTable* t = salon::girlTable(girl);
    return front ? t->frontCount : t->backCount;
}

// The back list opens with its fan: from its start to the last soft curl.
int fanEnd(const HairCase& c) { return c.softCurls.back().to; }

// Rows of one list outside the back fan.
std::vector<float> restOf(const HairCase& c) {
    // On the front this is the whole list. On the back it starts after the fan, so entry k of the
    // result is row fanEnd + 1 + k; for girl 1 the fan ends at 46 and the rest begins at 47.
    const salon::HairRow* rows = rowsOf(c.girl, c.front);
    std::vector<float> out;
    for (int i = c.front ? 0 : fanEnd(c) + 1; i < countOf(c.girl, c.front); ++i) out.push_back(rows[i].rotation);
    return out;
}

// Marks the rows that stand in a run of two or more equal values.
std::vector<bool> inPlateau(const std::vector<float>& v) {
    // Each equal pair marks both of its members, so a longer run is covered by its overlapping
    // pairs: 5, 5, 7 gives true, true, false. The raw values are compared exactly, without
    // wrapping.
    std::vector<bool> in(v.size(), false);
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (v[i] == v[i + 1]) in[i] = in[i + 1] = true;
    return in;
}

}  // namespace

// Pairs each anchor with the hair row of the same index, the link between the two tables that the
// other tests mostly leave alone.
TEST(SalonTables, HairFallsAwayFromTheFaceOnBothSides) {
    for (const HairCase& c : kHair) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl << (c.front ? " front" : " back"));
        const salon::GirlTable* t = salon::girlTable(c.girl);
        const salon::AnchorPoint* pts = c.front ? t->front : t->back;
        const salon::HairRow* rows = rowsOf(c.girl, c.front);
        // Up to 12 strands in a list may break the rule. A point on the centre line or a direction
        // of exactly 180 is not counted as an exception.
        int exceptions = 0;
        for (int i = 0; i < countOf(c.girl, c.front); ++i) {
            float d = direction(rows[i].rotation);
            // Left of the centre line the tip turns left (above 180), right of it right.
            if ((pts[i].x < kCentreX && d < 180) || (pts[i].x > kCentreX && d > 180)) ++exceptions;
        }
        EXPECT_LE(exceptions, 12);
    }
}

// Checks the opening stretch of each back list in layers: its ends, its usual step, its
// interruptions, and last that it falls throughout once the stray strands are set aside.
TEST(SalonTables, BackFanFallsThroughTheCurlsIntoTheSoftCurls) {
    for (const HairCase& c : kHair) {
        if (c.front) continue;
        SCOPED_TRACE(testing::Message() << "girl " << c.girl);
        const salon::HairRow* rows = rowsOf(c.girl, false);
        // Girl 2's strand 0 has a direction of 210.7, outside the opening range checked below, so
        // her fan is taken from strand 1.
        int start = c.girl == 2 ? 1 : 0, end = fanEnd(c);
        // The curls and then the soft curls lie inside the fan.
        EXPECT_GE(c.curls.front().from, start);
        EXPECT_LT(c.curls.back().to, c.softCurls.front().from);
        float first = direction(rows[start].rotation), last = direction(rows[end].rotation);
        EXPECT_GE(first, 192.f);
        EXPECT_LE(first, 201.f);
        EXPECT_GE(last, 146.f);
        EXPECT_LE(last, 165.f);
        // Girl 2 keeps strands 1-16 on one value before her fan goes on at 17.
        if (c.girl == 2) {
            EXPECT_FLOAT_EQ(rows[0].rotation, -149.2872f);
            for (int i = 1; i <= 16; ++i) EXPECT_FLOAT_EQ(rows[i].rotation, -167.3238f) << i;
            EXPECT_NEAR(rows[17].rotation, 185.1f, 0.05f);
            // Moves past her sixteen equal strands, which would otherwise break the limit of four
            // equal values in a row.
            start = 17;
        }
        // Entry k belongs to row start + k, and the values are wrapped directions, so a falling
        // fan gives positive steps below.
        std::vector<float> fan;
        for (int i = start; i <= end; ++i) fan.push_back(direction(rows[i].rotation));
        // Mostly 1 to 1.5 degrees a strand ...
        int regular = 0;
        for (std::size_t k = 0; k + 1 < fan.size(); ++k) {
            float step = fan[k] - fan[k + 1];
            // The small margin of 1e-3 lets steps of exactly 1 or 1.5 degrees survive float
            // subtraction.
            regular += step >= 1 - 1e-3f && step <= 1.5f + 1e-3f;
        }
        EXPECT_GE(3 * regular, 2 * int(fan.size() - 1)) << regular << " of " << fan.size() - 1;
        // ... interrupted by short runs of equal values and single out-of-line strands.
        int equalRun = 0, longestEqual = 1, run = 1;
        for (std::size_t k = 1; k < fan.size(); ++k) {
            run = fan[k] == fan[k - 1] ? run + 1 : 1;
            longestEqual = std::max(longestEqual, run);
            // Counts runs, not rows: it adds 1 only at the moment a run reaches its second member,
            // so four equal values count once.
            equalRun += run == 2;
        }
        EXPECT_GE(equalRun, 1);
        EXPECT_LE(longestEqual, 4);
        // A strand is out of line if it is 2 degrees or more from the mean of its neighbours while
        // these are at most 3.5 apart. In 180, 185, 177.5 the mean is 178.75, so the middle strand
        // is 6.25 off and is noted.
        std::set<std::size_t> outOfLine;
        for (std::size_t k = 1; k + 1 < fan.size(); ++k)
            if (std::fabs(fan[k] - (fan[k - 1] + fan[k + 1]) / 2) >= 2 && std::fabs(fan[k - 1] - fan[k + 1]) <= 3.5f)
                outOfLine.insert(k);
        EXPECT_GE(outOfLine.size(), 1u);
        // Apart from those it never rises.
        float prev = 1e9f;
        for (std::size_t k = 0; k < fan.size(); ++k) {
            // Leaves prev as it was, so the next strand is compared with the last one that was in
            // line.
            if (outOfLine.count(k)) continue;
            EXPECT_LE(fan[k], prev) << start + int(k);
            prev = fan[k];
        }
    }
}

TEST(SalonTables, FourMostFrequentFrontValuesWithTheirCounts) {
    const struct {
        int girl;
        float value[4];
        int count[4];
    } cases[] = {
        {1, {-145.1263f, -123.0593f, 146.4932f, 131.4613f}, {55, 27, 22, 16}},
        {2, {122.3656f, -149.2872f, 166.8403f, -125.5787f}, {51, 33, 33, 29}},
        {3, {-130.7383f, 159.1951f, -153.3311f, 127.1149f}, {36, 33, 21, 19}},
        {4, {-135.3411f, 126.5199f, 149.6679f, 133.0251f}, {48, 18, 15, 14}},
        {5, {-138.1319f, -158.3229f, 146.5762f, 161.7841f}, {40, 36, 22, 22}},
        {6, {166.2814f, -134.0099f, -147.5766f, 130.7965f}, {26, 23, 19, 19}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl);
        // The key is the exact raw float, which works because rows of one plateau hold the
        // identical value. Equal directions written with different signs would be counted apart.
        std::map<float, int> counts;
        const salon::HairRow* rows = rowsOf(c.girl, true);
        for (int i = 0; i < countOf(c.girl, true); ++i) ++counts[rows[i].rotation];
        for (int k = 0; k < 4; ++k) {
            // If the value is missing, operator[] inserts it with a count of 0, so the check fails
            // with a readable number.
            EXPECT_EQ(counts[c.value[k]], c.count[k]) << c.value[k];
            // Removing the four named values leaves just the others for the loop below.
            counts.erase(c.value[k]);
        }
        // The counts in cases must fall or stay level from left to right, as the fourth one serves
        // as the limit. For girl 1 each other value must occur fewer than 16 times.
        for (const auto& [value, n] : counts) EXPECT_LT(n, c.count[3]) << value;
    }
}

// Splits what restOf returns into plateaus and the stretches between them. A stretch of two or
// more rows is a fan and has to be short, even in its steps and turned one way.
TEST(SalonTables, PlateausDominateAndShortFansJoinThem) {
    for (const HairCase& c : kHair) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl << (c.front ? " front" : " back"));
        std::vector<float> v = restOf(c);
        std::vector<bool> in = inPlateau(v);
        int plateauRows = int(std::count(in.begin(), in.end(), true));
        EXPECT_GT(2 * plateauRows, int(v.size()));
        // Turns positions in v back into row indices for the failure messages.
        int offset = c.front ? 0 : fanEnd(c) + 1;
        int fans = 0;
        for (std::size_t i = 0; i < v.size();) {
            if (in[i]) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j + 1 < v.size() && !in[j + 1]) ++j;
            // Girl 1's front opens with its own sweep (below).
            bool sweep = c.girl == 1 && c.front && i == 0;
            // A single row between two plateaus has no step to measure, so it is not counted as a
            // fan.
            if (j > i && !sweep) {
                ++fans;
                EXPECT_LE(j - i + 1, 8u) << "a long run without a plateau at " << offset + int(i);
                // The first step sets the fan's sense. A later step that multiplies with it to
                // more than 0 has the same sign, which holds for falling fans as well as rising
                // ones.
                float first = direction(v[i + 1]) - direction(v[i]);
                for (std::size_t k = i; k < j; ++k) {
                    float step = direction(v[k + 1]) - direction(v[k]);
                    EXPECT_GE(std::fabs(step), 1 - 1e-3f) << offset + int(k);
                    EXPECT_LE(std::fabs(step), 3 + 1e-3f) << offset + int(k);
                    EXPECT_GT(step * first, 0) << "the fan turns back at " << offset + int(k);
                }
            }
            i = j + 1;
        }
        // The required number is lower for the back, where the large opening fan has already been
        // cut off.
        EXPECT_GE(fans, c.front ? 3 : 1);
    }
}

// Covers the stretch that the plateau test leaves out. It climbs from 196.4427 at strand 0 to its
// peak at strand 8 and then falls until strand 13; the raw values are positive here, so they can
// be subtracted without wrapping.
TEST(SalonTables, GirlOneFrontOpensWithASweep) {
    const salon::HairRow* rows = rowsOf(1, true);
    EXPECT_FLOAT_EQ(rows[0].rotation, 196.4427f);
    EXPECT_FLOAT_EQ(rows[8].rotation, 204.0226f);
    EXPECT_FLOAT_EQ(rows[13].rotation, 200.4686f);
    for (int i = 0; i < 13; ++i) {
        float step = rows[i + 1].rotation - rows[i].rotation;
        EXPECT_TRUE(i < 8 ? step > 0 : step < 0) << i;
        EXPECT_LE(std::fabs(step), 3.f) << i;
    }
}

TEST(SalonTables, RecurringValuesAreFewAndSharedByFrontAndBack) {
    for (int girl = 1; girl <= 6; ++girl) {
        SCOPED_TRACE(testing::Message() << "girl " << girl);
        // onFront takes every front value, the other two only values from plateaus. Sets drop
        // duplicates, so their sizes count distinct values.
        std::set<float> onFront, frontPlateaus, backPlateaus;
        for (const HairCase& c : kHair) {
            if (c.girl != girl) continue;
            std::vector<float> v = restOf(c);
            std::vector<bool> in = inPlateau(v);
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (c.front) onFront.insert(v[i]);
                if (in[i]) (c.front ? frontPlateaus : backPlateaus).insert(v[i]);
            }
        }
        EXPECT_LE(frontPlateaus.size(), 12u);
        EXPECT_LE(backPlateaus.size(), 12u);
        // It is enough for the value to occur anywhere on the front; it need not form a plateau
        // there.
        for (float v : backPlateaus) EXPECT_TRUE(onFront.count(v)) << v << " stands on the back only";
    }
}

TEST(SalonTables, ShortenedStrandsComeInSteppedRuns) {
    for (const HairCase& c : kHair) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl << (c.front ? " front" : " back"));
        const salon::HairRow* rows = rowsOf(c.girl, c.front);
        int n = countOf(c.girl, c.front);
        // Excludes both the 0 that stands for full length and factors above 1, so either of them
        // ends a run.
        auto shortened = [&](int i) { return rows[i].length > 0 && rows[i].length < 1; };
        for (int i = 0; i < n;) {
            if (!shortened(i)) {
                ++i;
                continue;
            }
            int j = i;
            while (j + 1 < n && shortened(j + 1)) ++j;
            // This check does not stop the test, so the next line asks again whether j > i before
            // it reads row i + 1, which for the list's last strand would lie past the end.
            EXPECT_GT(j, i) << "a shortened strand alone at " << i;
            // Step by step, one way along the run.
            float way = j > i ? rows[i + 1].length - rows[i].length : 0;
            for (int k = i; k < j; ++k) {
                float step = rows[k + 1].length - rows[k].length;
                // The smallest step is one 361st, about 0.00277, less a small margin for values
                // rounded to six decimals.
                EXPECT_GE(std::fabs(step), 1 / 361.f - 1e-6f) << k;
                EXPECT_LE(std::fabs(step), 0.1f) << k;
                // Compares signs with the run's first step, so a run may grow or shrink but not
                // change its way.
                EXPECT_GT(step * way, 0) << k;
            }
            // True for any run that touches strands 47 to 52; that run must then have exactly
            // these ends. It is the run whose values TellingDefaultRows spells out.
            if (c.girl == 1 && c.front && (i <= 52 && j >= 47)) {
                EXPECT_EQ(i, 47);
                EXPECT_EQ(j, 52);
            }
            i = j + 1;
        }
    }
}
