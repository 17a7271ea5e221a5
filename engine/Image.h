#pragma once
// Pixels in memory and the PNG codec.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace ve {

// RGBA8, not premultiplied; row 0 is the top row.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Any PNG (palette, grey, 16-bit, interlaced) comes in as RGBA8; false leaves the image empty.
    bool loadPng(const std::string& path);
    bool savePng(const std::string& path) const;
    // w x h, fully transparent.
    void reset(int w, int h);
    // Row 0 at the top; transparent black outside.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);
};

}  // namespace ve
