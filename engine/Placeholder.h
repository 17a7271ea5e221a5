#pragma once
// How a listed picture without a file looks. A placeholder texture is only this
// description until something reads its pixels: the renderer draws it from here
// (Renderer::drawPlaceholder), and its pixels, when asked for, are built from here
// too, so both always agree. Change the look here and nowhere else.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace ve {

class Placeholder {
public:
    Placeholder() = default;
    // A flat colour from a hash of the name, with a one-pixel border a quarter darker,
    // and the name's stem written inside in black or white, whichever reads on the fill.
    // The text is laid out once, on first use, at the picture's own pixel size.
    Placeholder(const std::string& name, int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    const Color4B& fill() const { return fill_; }
    const Color4B& border() const { return border_; }
    // The text written inside: the name without its folders and its extension.
    const std::string& labelText() const { return stem_; }
    // Every pixel is opaque, so its premultiplied and straight forms are the same.
    bool opaque() const { return true; }

    // Pixels as the renderer keeps them: bytes R, G, B, A in memory, premultiplied;
    // (x, y) inside the picture, row 0 at the top.
    uint32_t pixel(int x, int y) const { return sampler()(x, y); }
    // pixel() as a small value the renderer keeps in registers while it draws.
    struct Sampler {
        unsigned innerW, innerH;  // w - 2, h - 2 (wrapping below 2)
        uint32_t fill, border;
        // The text's box (lw x lh from (lx, ly); empty without text) and its shades.
        int lx, ly;
        unsigned lw, lh;
        const uint8_t* shade;
        const uint32_t* palette;  // kShades colours; null without text
        uint32_t operator()(int x, int y) const {
            // One unsigned compare per axis for each box.
            const unsigned ix = unsigned(x - lx), iy = unsigned(y - ly);
            if (ix < lw && iy < lh) return palette[shade[std::size_t(iy) * lw + ix]];
            // Outside [1, w - 2] x [1, h - 2] is the border.
            bool edge = unsigned(x - 1) >= innerW || unsigned(y - 1) >= innerH;
            return edge ? border : fill;
        }
    };
    Sampler sampler() const;
    // A box of pixels [x0, x1) x [y0, y1) that all are px, but for those in the hole
    // [hx0, hx1) x [hy0, hy1) (empty when there is none), and around it a ring of pixels that
    // all are border out to the picture's edge: the renderer gives samples landing in the
    // box and not in the hole, or in the ring, their colour without asking pixel().
    struct Flat {
        int x0, y0, x1, y1;
        uint32_t px, border;
        int hx0, hy0, hx1, hy1;
    };
    bool flatBox(Flat& f) const;
    // Row y at the n columns xs (each inside the picture, in order, rising or falling) into out.
    void row(int y, const int* xs, int n, uint32_t* out) const;
    // Every pixel (straight alpha).
    Image image() const;

    // Shades from the fill (0) to the ink (kShades - 1): the text's antialiasing.
    static constexpr int kShades = 16;

private:
    struct Label {
        int x = 0, y = 0;
        unsigned w = 0, h = 0;
        std::vector<uint8_t> shade;  // w x h, row by row
        uint32_t palette[kShades] = {};
    };
    // Null when nothing is written (no room, no font, no name).
    const Label* label() const;
    std::shared_ptr<const Label> makeLabel() const;

    int w_ = 0, h_ = 0;
    Color4B fill_, border_;
    uint32_t fillPx_ = 0, borderPx_ = 0;
    std::string stem_;
    mutable std::shared_ptr<const Label> label_;
    mutable bool labelMade_ = false;
};

}  // namespace ve
