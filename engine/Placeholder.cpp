#include "engine/Placeholder.h"

#include <algorithm>
#include <cstring>

namespace ve {

namespace {
uint32_t pack(const Color4B& c) {
    uint32_t out;
    const uint8_t b[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(&out, b, 4);
    return out;
}
}  // namespace

Placeholder::Placeholder(const std::string& name, int w, int h) : w_(std::max(w, 0)), h_(std::max(h, 0)) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    fill_ = Color4B(uint8_t(hash >> 16), uint8_t(hash >> 8), uint8_t(hash), 255);
    border_ = Color4B(uint8_t(fill_.r * 3 / 4), uint8_t(fill_.g * 3 / 4), uint8_t(fill_.b * 3 / 4), 255);
    fillPx_ = pack(fill_);
    borderPx_ = pack(border_);
}

void Placeholder::row(int y, const int* xs, int n, uint32_t* out) const {
    if (y == 0 || y == h_ - 1) {
        std::fill(out, out + n, borderPx_);
        return;
    }
    const int last = w_ - 1;
    for (int k = 0; k < n; ++k) out[k] = (xs[k] == 0 || xs[k] == last) ? borderPx_ : fillPx_;
}

Image Placeholder::image() const {
    Image img;
    img.width = w_;
    img.height = h_;
    img.rgba.resize(std::size_t(w_) * h_ * 4);
    if (w_ == 0 || h_ == 0) return img;
    // One row of the inside and one of the edge, copied down.
    std::vector<uint32_t> inside(std::size_t(w_), fillPx_), edge(std::size_t(w_), borderPx_);
    inside.front() = inside.back() = borderPx_;
    const std::size_t rowBytes = std::size_t(w_) * 4;
    for (int y = 0; y < h_; ++y) {
        const uint32_t* src = (y == 0 || y == h_ - 1) ? edge.data() : inside.data();
        std::memcpy(img.rgba.data() + std::size_t(y) * rowBytes, src, rowBytes);
    }
    return img;
}

}  // namespace ve
