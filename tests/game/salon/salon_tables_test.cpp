// The compiled-in hair data: counts, order, bounds and the rows the screen is
// known by, for every girl.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "salon/HairSalonTables.h"

namespace {

struct P {
    float x, y;
};
struct Range {
    float lo, hi;
};
struct AnchorCase {
    int girl;
    int front, back;
    Range frontX, frontY, backX, backY;
    int highestFront;
    P firstFront, highFront, lastFront;
    int lowestBack, highestBack;
    P firstBack, lowBack, highBack, lastBack;
};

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

void expectPoint(const salon::AnchorPoint& a, P want, const char* what) {
    EXPECT_FLOAT_EQ(a.x, want.x) << what;
    EXPECT_FLOAT_EQ(a.y, want.y) << what;
}

// The first index holding the list's extreme y (lowest when low is true).
int extremeY(const salon::AnchorPoint* pts, int n, bool low) {
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (low ? pts[i].y < pts[best].y : pts[i].y > pts[best].y) best = i;
    return best;
}

void expectBounds(const salon::AnchorPoint* pts, int n, Range xr, Range yr, const char* side) {
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int i = 0; i < n; ++i) {
        minX = std::fmin(minX, pts[i].x);
        maxX = std::fmax(maxX, pts[i].x);
        minY = std::fmin(minY, pts[i].y);
        maxY = std::fmax(maxY, pts[i].y);
        // Two decimals at most.
        EXPECT_NEAR(pts[i].x * 100, std::round(pts[i].x * 100), 0.01) << side << " " << i;
    }
    EXPECT_FLOAT_EQ(minX, xr.lo) << side;
    EXPECT_FLOAT_EQ(maxX, xr.hi) << side;
    EXPECT_FLOAT_EQ(minY, yr.lo) << side;
    EXPECT_FLOAT_EQ(maxY, yr.hi) << side;
}

}  // namespace

TEST(SalonTables, AnchorListsHaveTheirCountsBoundsAndTellingRows) {
    int total = 0;
    for (const AnchorCase& c : kAnchors) {
        SCOPED_TRACE(c.girl);
        const salon::GirlTable* t = salon::girlTable(c.girl);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->frontCount, c.front);
        ASSERT_EQ(t->backCount, c.back);
        EXPECT_LE(t->frontCount, salon::kMaxStrandsPerSide);
        EXPECT_LE(t->backCount, salon::kMaxStrandsPerSide);
        total += c.front + c.back;
        expectBounds(t->front, c.front, c.frontX, c.frontY, "front");
        expectBounds(t->back, c.back, c.backX, c.backY, "back");
        expectPoint(t->front[0], c.firstFront, "first front");
        expectPoint(t->front[c.highestFront], c.highFront, "highest front");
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
            int z = int(1800 - std::hypot(t->front[i].x - 283, t->front[i].y - 1003));
            EXPECT_GE(z, 1261) << i;
            EXPECT_LE(z, 1637) << i;
        }
    }
    EXPECT_EQ(total, 1605);
    // Girl 1's back strands 54 to 56 share one root.
    const salon::GirlTable* g1 = salon::girlTable(1);
    for (int i : {54, 55, 56}) expectPoint(g1->back[i], {567.76f, 677.77f}, "shared root");
}

TEST(SalonTables, UnknownGirlsHaveNoTable) {
    for (int girl : {0, -1, 7, 100}) EXPECT_EQ(salon::girlTable(girl), nullptr) << girl;
}

namespace {

struct Run {
    int from, to;
};
struct HairCase {
    int girl;
    bool front;
    Range raw;        // rotation as written
    Range direction;  // modulo 360, to one decimal
    int withFactor;
    Range factor;
    std::vector<Run> curls, softCurls;
};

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

bool inRuns(const std::vector<Run>& runs, int i) {
    for (const Run& r : runs)
        if (i >= r.from && i <= r.to) return true;
    return false;
}

}  // namespace

TEST(SalonTables, DefaultHairRowsKeepTheirRunsAndRanges) {
    int straight = 0, curls = 0, softs = 0, shortened = 0, lengthened = 0;
    for (const HairCase& c : kHair) {
        SCOPED_TRACE(testing::Message() << "girl " << c.girl << (c.front ? " front" : " back"));
        const salon::GirlTable* t = salon::girlTable(c.girl);
        ASSERT_NE(t, nullptr);
        const salon::HairRow* rows = c.front ? t->frontHair : t->backHair;
        int n = c.front ? t->frontCount : t->backCount;
        float rawLo = 1e9f, rawHi = -1e9f, dirLo = 1e9f, dirHi = -1e9f, facLo = 1e9f, facHi = -1e9f;
        int withFactor = 0;
        for (int i = 0; i < n; ++i) {
            const salon::HairRow& r = rows[i];
            int want = inRuns(c.curls, i) ? 2 : inRuns(c.softCurls, i) ? 3 : 1;
            EXPECT_EQ(r.style, want) << i;
            (r.style == 1 ? straight : r.style == 2 ? curls : softs)++;
            rawLo = std::fmin(rawLo, r.rotation);
            rawHi = std::fmax(rawHi, r.rotation);
            float dir = std::fmod(r.rotation + 360.f, 360.f);
            dirLo = std::fmin(dirLo, dir);
            dirHi = std::fmax(dirHi, dir);
            if (r.length > 0) {
                ++withFactor;
                facLo = std::fmin(facLo, r.length);
                facHi = std::fmax(facHi, r.length);
                if (r.length < 1) {
                    ++shortened;
                    double whole = double(r.length) * 361;
                    EXPECT_NEAR(whole, std::round(whole), 0.000361 + 1e-4) << i;
                    EXPECT_GE(std::round(whole), 151) << i;
                    EXPECT_LE(std::round(whole), 349) << i;
                } else if (r.length > 1) {
                    ++lengthened;
                }
            }
        }
        EXPECT_FLOAT_EQ(rawLo, c.raw.lo);
        EXPECT_FLOAT_EQ(rawHi, c.raw.hi);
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
    EXPECT_EQ(straight, 1412);
    EXPECT_EQ(curls, 97);
    EXPECT_EQ(softs, 96);
    EXPECT_EQ(shortened, 591);
    EXPECT_EQ(lengthened, 4);
}

TEST(SalonTables, TellingDefaultRows) {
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
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.girl << (r.front ? " front " : " back ") << r.index);
        const salon::GirlTable* t = salon::girlTable(r.girl);
        const salon::HairRow& got = (r.front ? t->frontHair : t->backHair)[r.index];
        EXPECT_FLOAT_EQ(got.rotation, r.rotation);
        EXPECT_NEAR(got.length, r.length, 1e-6);
        EXPECT_EQ(got.style, r.style);
    }
    // The only strands longer than full length: girl 1's back 43 to 46.
    const salon::HairRow* back1 = salon::girlTable(1)->backHair;
    const float longer[] = {1.078393f, 1.083934f, 1.036842f, 1.034072f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back1[43 + i].length, longer[i], 1e-6) << 43 + i;
    // A shortened run steps towards full length.
    const float run[] = {0.675900f, 0.725762f, 0.770083f, 0.817174f, 0.858726f, 0.908587f};
    const salon::HairRow* front1 = salon::girlTable(1)->frontHair;
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(front1[47 + i].length, run[i], 1e-6) << 47 + i;
}
