#pragma once
// How a listed picture without a file looks. A placeholder texture is only this
// description until something reads its pixels: the renderer draws it from here
// (Renderer::drawPlaceholder), and its pixels, when asked for, are built from here
// too, so both always agree. Change the look here and nowhere else.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace ve {

class Placeholder {
public:
    Placeholder() = default;
    // A flat colour from a hash of the name, with a one-pixel border a quarter darker.
    Placeholder(const std::string& name, int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    const Color4B& fill() const { return fill_; }
    const Color4B& border() const { return border_; }
    // Every pixel is opaque, so its premultiplied and straight forms are the same.
    bool opaque() const { return true; }

    // Pixels as the renderer keeps them: bytes R, G, B, A in memory, premultiplied;
    // (x, y) inside the picture, row 0 at the top.
    uint32_t pixel(int x, int y) const { return sampler()(x, y); }
    // pixel() as a small value the renderer keeps in registers while it draws.
    struct Sampler {
        unsigned innerW, innerH;  // w - 2, h - 2 (wrapping below 2)
        uint32_t fill, border;
        uint32_t operator()(int x, int y) const {
            // Outside [1, w - 2] x [1, h - 2] is the border; one unsigned compare per axis.
            bool edge = unsigned(x - 1) >= innerW || unsigned(y - 1) >= innerH;
            return edge ? border : fill;
        }
    };
    Sampler sampler() const { return {unsigned(w_ - 2), unsigned(h_ - 2), fillPx_, borderPx_}; }
    // A box of pixels [x0, x1) x [y0, y1) that all are px: the renderer gives samples landing
    // there that colour without asking pixel(). A look with more inside (a label, say) must
    // shrink the box to where it holds, or return false.
    bool flatBox(int& x0, int& y0, int& x1, int& y1, uint32_t& px) const {
        if (w_ < 3 || h_ < 3) return false;
        x0 = 1, y0 = 1, x1 = w_ - 1, y1 = h_ - 1;
        px = fillPx_;
        return true;
    }
    // Row y at the n columns xs (each inside the picture) into out.
    void row(int y, const int* xs, int n, uint32_t* out) const;
    // Every pixel (straight alpha).
    Image image() const;

private:
    int w_ = 0, h_ = 0;
    Color4B fill_, border_;
    uint32_t fillPx_ = 0, borderPx_ = 0;
};

}  // namespace ve
