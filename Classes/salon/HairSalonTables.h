#pragma once
// The salon's compiled-in hair data: each girl's anchor points (front and back,
// in strand order) and her default hairdo, one row per anchor point.
#include <iterator>

namespace salon {

// The tools keep 300 records per side, indexed by strand.
constexpr int kMaxStrandsPerSide = 300;

struct AnchorPoint {
    float x, y;  // design units
};

struct HairRow {
    float rotation;  // degrees, as written (a left-hanging strand may be negative)
    float length;    // length factor; 0 when the row keeps the full length
    int style;       // 1 straight, 2 curl, 3 soft curl
};

struct GirlTable {
    const AnchorPoint* front;
    int frontCount;
    const AnchorPoint* back;
    int backCount;
    const HairRow* frontHair;  // frontCount rows
    const HairRow* backHair;   // backCount rows
};

// Girl numbers as var_which_char_hairsalon; null outside 1..6.
const GirlTable* girlTable(int girl);

}  // namespace salon
