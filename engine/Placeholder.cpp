/*
 * Builds the look of a placeholder picture from its name and size: a hashed fill, a darker border
 * and a text label. The constructor settles the colours, while the label is laid out when first
 * asked for and then kept. The sampler, the flat box, single rows and the whole image are separate
 * ways to read the same packed colours and label, so a change to one must be matched in the
 * others.
 */
#include "engine/Placeholder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/LabelFont.h"

namespace ve {

namespace {
// Copying bytes keeps R, G, B, A in memory order on any machine, which shifting into an integer
// would not.
uint32_t pack(const Color4B& c) {
    uint32_t out;
    const uint8_t b[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(&out, b, 4);
    return out;
}

// Coverage 0..255 to the nearest of the shades.
constexpr auto kShadeOf = [] {
    std::array<uint8_t, 256> t{};
    // Adding 127 rounds to the nearest: with 16 shades, coverage 128 gives 2047 / 255 = 8.
    // Coverage up to 8 gives shade 0 and so counts as no ink.
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = uint8_t((i * (Placeholder::kShades - 1) + 127) / 255);
    return t;
}();

// "hair/Dubai_Girl_hair_thumb_ (3).png" -> "Dubai_Girl_hair_thumb_ (3)".
std::string stemOf(const std::string& name) {
    std::size_t slash = name.find_last_of('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    std::size_t dot = base.find_last_of('.');
    // A dot in first place is kept, so ".png" does not become an empty stem.
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    return base;
}
}  // namespace

Placeholder::Placeholder(const std::string& name, int w, int h)
    : w_(std::max(w, 0)), h_(std::max(h, 0)), stem_(stemOf(name)) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // The whole name is hashed, folders included, so equal stems in different folders can get
    // different colours.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    fill_ = Color4B(uint8_t(hash >> 16), uint8_t(hash >> 8), uint8_t(hash), 255);
    border_ = Color4B(uint8_t(fill_.r * 3 / 4), uint8_t(fill_.g * 3 / 4), uint8_t(fill_.b * 3 / 4), 255);
    fillPx_ = pack(fill_);
    borderPx_ = pack(border_);
}

const Placeholder::Label* Placeholder::label() const {
    if (!labelMade_) {
        // Set even if the result is null, so a picture without room for text does not try the
        // layout again.
        labelMade_ = true;
        label_ = makeLabel();
    }
    return label_.get();
}

std::shared_ptr<const Placeholder::Label> Placeholder::makeLabel() const {
    // The text keeps a pixel of fill from the border; glyphs may reach into it, not past.
    const int x0 = 2, y0 = 2, x1 = w_ - 2, y1 = h_ - 2;
    if (stem_.empty() || x1 - x0 < LabelFont::kMinPixels / 2 || y1 - y0 < LabelFont::kMinPixels) return nullptr;
    // A fifth of the shorter side, within limits: a shorter side of 40 gives 8, which is raised to
    // 14.
    const int largest = std::clamp(std::min(w_, h_) / 5, 14, LabelFont::kMaxPixels);
    LabelFont::Mask m = LabelFont::layout(stem_, x0, y0, x1, y1, largest, 1, 1, w_ - 1, h_ - 1);
    if (m.empty()) return nullptr;

    // Coverage to shades in place; only the rows and columns with ink are kept.
    int cx0 = m.w, cy0 = m.h, cx1 = -1, cy1 = -1;
    for (int y = 0; y < m.h; ++y) {
        uint8_t* r = m.coverage.data() + std::size_t(y) * std::size_t(m.w);
        for (int x = 0; x < m.w; ++x) r[x] = kShadeOf[r[x]];
        int first = 0, last = m.w - 1;
        while (first < m.w && !r[first]) ++first;
        // Skipping rows without ink also ensures that the scan from the right stops at an inked
        // pixel.
        if (first == m.w) continue;
        while (!r[last]) --last;
        cx0 = std::min(cx0, first), cx1 = std::max(cx1, last);
        cy0 = std::min(cy0, y), cy1 = y;
    }
    // Still -1 when every coverage value rounded down to shade 0.
    if (cx1 < 0) return nullptr;
    auto label = std::make_shared<Label>();
    label->x = m.x + cx0;
    label->y = m.y + cy0;
    label->w = unsigned(cx1 - cx0 + 1);
    label->h = unsigned(cy1 - cy0 + 1);
    label->shade.resize(std::size_t(label->w) * label->h);
    for (unsigned y = 0; y < label->h; ++y)
        std::memcpy(label->shade.data() + std::size_t(y) * label->w,
                    m.coverage.data() + std::size_t(cy0 + int(y)) * std::size_t(m.w) + std::size_t(cx0), label->w);

    // Black on a light fill, white on a dark one (brightness by the eye's weights).
    const int brightness = (299 * fill_.r + 587 * fill_.g + 114 * fill_.b) / 1000;
    // The weights add up to 1000, so brightness stays within 0 to 255. A fill of (100, 150, 200)
    // gives 140 and gets black ink.
    const int ink = brightness >= 118 ? 0 : 255;
    for (int i = 0; i < kShades; ++i) {
        // Shade 0 is exactly the fill and the last shade exactly the ink. For a channel of 200
        // with black ink, shade 5 is (200 * 10 + 7) / 15 = 133.
        auto mix = [&](int c) { return uint8_t((c * (kShades - 1 - i) + ink * i + (kShades - 1) / 2) / (kShades - 1)); };
        label->palette[i] = pack(Color4B(mix(fill_.r), mix(fill_.g), mix(fill_.b), 255));
    }
    return label;
}

Placeholder::Sampler Placeholder::sampler() const {
    // Without text the box is 0 x 0, so no lookup reaches the null pointers. With text they point
    // into the shared label, which must outlive the sampler. At width 1 the inner width wraps to
    // the largest unsigned value, and x = 0 still tests as border.
    Sampler s{unsigned(w_ - 2), unsigned(h_ - 2), fillPx_, borderPx_, 0, 0, 0, 0, nullptr, nullptr};
    if (const Label* l = label()) {
        s.lx = l->x, s.ly = l->y, s.lw = l->w, s.lh = l->h;
        s.shade = l->shade.data();
        s.palette = l->palette;
    }
    return s;
}

bool Placeholder::flatBox(Flat& f) const {
    // Below 3 pixels either way there is border only and no box to report.
    if (w_ < 3 || h_ < 3) return false;
    f.x0 = 1, f.y0 = 1, f.x1 = w_ - 1, f.y1 = h_ - 1;
    f.px = fillPx_;
    f.border = borderPx_;
    f.hx0 = f.hy0 = f.hx1 = f.hy1 = 0;
    if (const Label* l = label()) {
        f.hx0 = l->x, f.hy0 = l->y;
        f.hx1 = l->x + int(l->w), f.hy1 = l->y + int(l->h);
    }
    return true;
}

void Placeholder::row(int y, const int* xs, int n, uint32_t* out) const {
    if (y == 0 || y == h_ - 1) {
        std::fill(out, out + n, borderPx_);
        return;
    }
    // The columns run one way, so those on the border are at the ends.
    const int last = w_ - 1;
    std::fill(out, out + n, fillPx_);
    // Scaling can repeat a border column, as in 0, 0, 1, 2, so each end is scanned until the first
    // inner column.
    for (int k = 0; k < n && (xs[k] == 0 || xs[k] == last); ++k) out[k] = borderPx_;
    for (int k = n - 1; k >= 0 && (xs[k] == 0 || xs[k] == last); --k) out[k] = borderPx_;
    const Label* l = label();
    // A row above the label gives a negative difference, which wraps to a large number and fails
    // the same test as a row below it.
    if (!l || unsigned(y - l->y) >= l->h) return;
    const uint8_t* shade = l->shade.data() + std::size_t(y - l->y) * l->w;
    for (int k = 0; k < n; ++k) {
        const unsigned ix = unsigned(xs[k] - l->x);
        if (ix < l->w) out[k] = l->palette[shade[ix]];
    }
}

Image Placeholder::image() const {
    Image img;
    img.width = w_;
    img.height = h_;
    img.rgba.resize(std::size_t(w_) * h_ * 4);
    // Returns before front() and back() are used, which need at least one column.
    if (w_ == 0 || h_ == 0) return img;
    // One row of the inside and one of the edge, copied down; then the text over them.
    std::vector<uint32_t> inside(std::size_t(w_), fillPx_), edge(std::size_t(w_), borderPx_);
    inside.front() = inside.back() = borderPx_;
    const std::size_t rowBytes = std::size_t(w_) * 4;
    for (int y = 0; y < h_; ++y) {
        const uint32_t* src = (y == 0 || y == h_ - 1) ? edge.data() : inside.data();
        std::memcpy(img.rgba.data() + std::size_t(y) * rowBytes, src, rowBytes);
    }
    if (const Label* l = label()) {
        for (unsigned y = 0; y < l->h; ++y) {
            uint8_t* dst = img.rgba.data() + (std::size_t(l->y) + y) * rowBytes + std::size_t(l->x) * 4;
            const uint8_t* shade = l->shade.data() + std::size_t(y) * l->w;
            for (unsigned x = 0; x < l->w; ++x) std::memcpy(dst + std::size_t(x) * 4, &l->palette[shade[x]], 4);
        }
    }
    return img;
}

}  // namespace ve
