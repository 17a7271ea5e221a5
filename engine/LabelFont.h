#pragma once
// The text placeholders write on themselves: a font from the system (FreeType), found
// once, and a text laid out to fit a box as a coverage mask.
#include <cstdint>
#include <string>
#include <vector>

namespace ve {

namespace LabelFont {

// Coverage, 0 (none) to 255 (full), of the pixels [x, x + w) x [y, y + h), row by row.
struct Mask {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint8_t> coverage;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Sizes in pixels per em: smaller is no longer readable.
constexpr int kMinPixels = 8;
constexpr int kMaxPixels = 28;

// The UTF-8 text centred in [x0, x1) x [y0, y1) at the largest size up to maxPixels at
// which it fits with its words whole, else at which it fits at all; wrapped after '_', '-',
// '.', ',' and spaces, before '(' and inside camel case (or inside a word wider than the
// line); at the smallest size, lines that find no room are left out. A box much taller
// than wide takes the text turned a quarter, reading upwards, when that reads clearly
// better. Nothing is drawn outside [clipX0, clipX1) x [clipY0, clipY1). Empty without a
// font or room.
Mask layout(const std::string& text, int x0, int y0, int x1, int y1, int maxPixels, int clipX0, int clipY0,
            int clipX1, int clipY1);

// The font file in use, looked for on first call: the Debian path of DejaVu Sans, else
// fontconfig's match for it. Empty, with one log line, when there is none.
const std::string& fontFile();
// Tests: use this file only, or search as usual again when empty.
void useFontFile(const std::string& path);

}  // namespace LabelFont

}  // namespace ve
