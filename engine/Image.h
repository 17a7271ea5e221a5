#pragma once
// Pixels in memory and the PNG codec.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace ve {

// RGBA8, not premultiplied; row 0 is the top row.
struct Image {
    // The most pixels a decoded picture may have: the game's largest pictures are
    // 768 x 1024 (backgrounds, splash), so this holds them at double resolution
    // (1536 x 2048) with a third to spare; 16 MiB as RGBA8.
    static constexpr std::size_t kMaxPixels = 2048u * 2048u;

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Any PNG (palette, grey, 16-bit, interlaced) comes in as RGBA8; false leaves the image empty.
    // A header over kMaxPixels is refused (logged) before anything is allocated.
    bool loadPng(const std::string& path);
    bool savePng(const std::string& path) const;
    // A w x h PNG whose rows (w * 4 bytes of straight RGBA each, top first) come from rowAt;
    // for pixels kept in another form. Written beside the path and renamed into place. The rows
    // of an opaque picture must stay readable until the save returns: they are packed side by side.
    using RowSource = std::function<const uint8_t*(int y)>;
    // An opaque picture (every alpha 255) may be written without its alpha channel.
    static bool savePng(const std::string& path, int w, int h, const RowSource& rowAt, bool opaque = false);
    // w x h, fully transparent.
    void reset(int w, int h);
    // Row 0 at the top; transparent black outside.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);
};

// Premultiplied RGBA8 pixels back to straight ones (fully transparent ones to zero), src to dst.
void unpremultiply(const uint8_t* src, uint8_t* dst, std::size_t pixels);

}  // namespace ve
