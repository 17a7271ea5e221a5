/*
 * Turns textured quads, solid rectangles and clears into pixels of an image or a texture, working
 * on premultiplied RGBA with the top row first. A draw is stamped with the innermost clip, then
 * placed (culled, its inverse matrix and route chosen) and painted, at once or, when deferred, by
 * a flush. A flush places every queued command before painting any, then paints in bands of rows,
 * perhaps on several workers, so painting must only read what placing prepared. Image targets are
 * painted in a separate buffer and written back; texture targets are painted in place.
 */
#include "engine/Renderer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <type_traits>

#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Record.h"
#include "engine/Node.h"
#include "engine/Workers.h"

namespace ve {

namespace {

// Lives in the engine context, so lastDrawList() answers for the current context; publish()
// replaces the list whole.
struct LastDraw {
    std::vector<DrawItem> list;
};
std::vector<DrawItem>& lastList() { return Context::current().get<LastDraw>().list; }

// The premultiplied pixels of image targets, kept between renders: a screenshot a
// frame then costs no fresh pages.
std::vector<std::vector<uint32_t>>& spareTargets() {
    // Allocated once and not deleted, so a renderer destroyed late in process exit can still hand
    // its buffer back.
    static auto* spare = new std::vector<std::vector<uint32_t>>;
    return *spare;
}

// Guards spareTargets(), since renderers on different threads may take and give buffers at the
// same time.
std::mutex& spareMutex() {
    static auto* m = new std::mutex;
    return *m;
}

// A recycled buffer comes back with an earlier render's pixels in it; only a freshly made one is
// zeroed.
std::vector<uint32_t> takeTargetPixels(std::size_t n) {
    std::lock_guard<std::mutex> lock(spareMutex());
    auto& spare = spareTargets();
    // A spare fits when its room is between n and a quarter more: for 1,000,000 pixels, a capacity
    // up to 1,250,000. The upper bound keeps a small target from tying up a huge buffer.
    for (std::size_t i = 0; i < spare.size(); ++i)
        if (spare[i].capacity() >= n && spare[i].capacity() <= n + n / 4) {
            std::vector<uint32_t> v = std::move(spare[i]);
            spare.erase(spare.begin() + long(i));
            // Stays within the capacity checked above, so nothing is reallocated.
            v.resize(n);
            return v;
        }
    return std::vector<uint32_t>(n);
}

void giveTargetPixels(std::vector<uint32_t>&& v) {
    // Capacity counts pixels, so anything below 65,536 of them (256 by 256) is simply freed.
    if (v.capacity() < 64 * 1024) return;
    std::lock_guard<std::mutex> lock(spareMutex());
    auto& spare = spareTargets();
    // At most two buffers wait here; the one given back longest ago makes room.
    if (spare.size() >= 2) spare.erase(spare.begin());
    spare.push_back(std::move(v));
}

// A named object that outlives every call, because DrawItem::textureName() returns a reference
// even when the item has no texture.
const std::string kNoTexture;

// The 16.16 matrix pixman is given for a target-to-source map.
pixman_transform_t fixedTransform(const Affine& sub) {
    pixman_transform_t t;
    // The Affine computes x' = a*x + c*y + tx, so c, not b, belongs in the first row. Each value
    // is scaled by 65536: 0.5 becomes 32768.
    t.matrix[0][0] = pixman_double_to_fixed(sub.a);
    t.matrix[0][1] = pixman_double_to_fixed(sub.c);
    t.matrix[0][2] = pixman_double_to_fixed(sub.tx);
    t.matrix[1][0] = pixman_double_to_fixed(sub.b);
    t.matrix[1][1] = pixman_double_to_fixed(sub.d);
    t.matrix[1][2] = pixman_double_to_fixed(sub.ty);
    t.matrix[2][0] = 0;
    t.matrix[2][1] = 0;
    t.matrix[2][2] = pixman_fixed_1;
    return t;
}

// One solid mask per opacity, made on first use and kept for the process.
struct Masks {
    pixman_image_t* m[256] = {};
    pixman_image_t* get(uint8_t a) {
        if (!m[a]) {
            // Multiplying by 257 spreads 8 bits over pixman's 16 exactly: 255 becomes 65535 and
            // 128 becomes 32896.
            pixman_color_t c = {uint16_t(a * 257), uint16_t(a * 257), uint16_t(a * 257), uint16_t(a * 257)};
            m[a] = pixman_image_create_solid_fill(&c);
        }
        return m[a];
    }
    ~Masks() {
        for (auto* p : m)
            if (p) pixman_image_unref(p);
    }
};

// The cache takes no lock, so it serves only painting on the calling thread; bands painted apart
// make their own mask in paintTexture().
pixman_image_t* opacityMask(uint8_t a) {
    static Masks masks;
    return masks.get(a);
}

// Gives a * b / 255 rounded to nearest without a division, for inputs from 0 to 255. For 200 and
// 100: 20000 + 128 = 20128, plus its own high part 78, shifted down gives 78, and 20000 / 255 is
// 78.4.
inline unsigned mul255(unsigned a, unsigned b) {
    unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Factor codes for the per-pixel path.
enum Factor { F_ZERO, F_ONE, F_SC, F_1SC, F_SA, F_1SA, F_DA, F_1DA, F_DC, F_1DC };

// The side matters for two cases only: source alpha, and an unknown code, which falls back to one
// for the source and one minus source alpha for the target, together source-over.
Factor factorOf(unsigned gl, bool source) {
    switch (gl) {
        case GLBlend::ZERO: return F_ZERO;
        case GLBlend::ONE: return F_ONE;
        case GLBlend::SRC_COLOR: return F_SC;
        case GLBlend::ONE_MINUS_SRC_COLOR: return F_1SC;
        // The premultiplied source already carries its alpha.
        case GLBlend::SRC_ALPHA: return source ? F_ONE : F_SA;
        case GLBlend::ONE_MINUS_SRC_ALPHA: return F_1SA;
        case GLBlend::DST_ALPHA: return F_DA;
        case GLBlend::ONE_MINUS_DST_ALPHA: return F_1DA;
        case GLBlend::DST_COLOR: return F_DC;
        case GLBlend::ONE_MINUS_DST_COLOR: return F_1DC;
        default: return source ? F_ONE : F_1SA;
    }
}

// The range test relies on the eight codes from SRC_COLOR to ONE_MINUS_DST_COLOR being
// consecutive, as they are in OpenGL.
bool knownFactor(unsigned gl) {
    return gl == GLBlend::ZERO || gl == GLBlend::ONE || (gl >= GLBlend::SRC_COLOR && gl <= GLBlend::ONE_MINUS_DST_COLOR);
}

// The weight is on a scale where 255 means one. For the alpha channel, blendPixel() passes the
// alphas in place of the colours, so colour factors then act as alpha factors.
inline unsigned factorValue(Factor f, unsigned sc, unsigned sa, unsigned dc, unsigned da) {
    switch (f) {
        case F_ZERO: return 0;
        case F_ONE: return 255;
        case F_SC: return sc;
        case F_1SC: return 255 - sc;
        case F_SA: return sa;
        case F_1SA: return 255 - sa;
        case F_DA: return da;
        case F_1DA: return 255 - da;
        case F_DC: return dc;
        case F_1DC: return 255 - dc;
    }
    return 0;
}

// Bytes R, G, B, A in memory, premultiplied.
inline uint32_t blendPixel(uint32_t s, uint32_t d, Factor sf, Factor df) {
    const uint8_t* sp = reinterpret_cast<const uint8_t*>(&s);
    const uint8_t* dp = reinterpret_cast<const uint8_t*>(&d);
    unsigned sa = sp[3], da = dp[3];
    uint32_t out;
    uint8_t* op = reinterpret_cast<uint8_t*>(&out);
    // Alpha is worked out first because it bounds the colours below.
    unsigned a = mul255(sa, factorValue(sf, sa, sa, da, da)) + mul255(da, factorValue(df, sa, sa, da, da));
    if (a > 255) a = 255;
    for (int i = 0; i < 3; ++i) {
        unsigned sc = sp[i], dc = dp[i];
        unsigned c = mul255(sc, factorValue(sf, sc, sa, dc, da)) + mul255(dc, factorValue(df, sc, sa, dc, da));
        // A premultiplied colour may not exceed its alpha. Some pairs would break that, so the
        // colour is capped at the new alpha, which also keeps it within a byte.
        op[i] = uint8_t(std::min(c, a));
    }
    op[3] = uint8_t(a);
    return out;
}

// Straight (200, 100, 0, 128) becomes (100, 50, 0, 128). At alpha 0 the colour is lost, as every
// channel turns to 0.
inline uint32_t packPremultiplied(const Color4B& c) {
    uint32_t out;
    uint8_t* p = reinterpret_cast<uint8_t*>(&out);
    p[0] = uint8_t(mul255(c.r, c.a));
    p[1] = uint8_t(mul255(c.g, c.a));
    p[2] = uint8_t(mul255(c.b, c.a));
    p[3] = c.a;
    return out;
}

// One NaN or infinity is enough to drop a draw: later steps convert mapped coordinates to int,
// which is undefined for such values.
bool finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The box of (x0, y0)-(x1, y1) under m.
void boxOf(const Affine& m, double x0, double y0, double x1, double y1, double out[4]) {
    // All four corners are mapped, since a turned or mirrored matrix can make any of them the
    // extreme. The result is min x, min y, max x, max y.
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    out[0] = out[1] = INFINITY;
    out[2] = out[3] = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        double x = m.a * xs[i] + m.c * ys[i] + m.tx, y = m.b * xs[i] + m.d * ys[i] + m.ty;
        out[0] = std::min(out[0], x); out[1] = std::min(out[1], y);
        out[2] = std::max(out[2], x); out[3] = std::max(out[3], y);
    }
}

}  // namespace

const std::string& DrawItem::textureName() const { return texture ? texture->getName() : kNoTexture; }

Renderer::Renderer(Image& target, Start start) : image_(&target) {
    // Negative sizes count as 0, which leaves the target empty.
    w_ = std::max(target.width, 0);
    h_ = std::max(target.height, 0);
    // The bytes must match the size, because the loop below and writeBack() go over width * height
    // * 4 of them.
    if (target.rgba.size() != std::size_t(w_) * h_ * 4) target.reset(w_, h_);
    own_ = takeTargetPixels(std::size_t(w_) * h_);
    // Only Keep loads the image's pixels. Otherwise own_ stays as it was handed out, perhaps with
    // old pixels, so the caller clears before drawing, as screenshot() does.
    if (start == Start::Keep) {
        const uint8_t* src = target.rgba.data();
        for (std::size_t i = 0; i < own_.size(); ++i, src += 4)
            own_[i] = packPremultiplied(Color4B(src[0], src[1], src[2], src[3]));
    }
    px_ = own_.data();
    // For an empty target dst_ stays unset, and drawTexture() and fillRect() stop on that. The
    // last argument is the row length in bytes, four per pixel.
    if (w_ > 0 && h_ > 0) dst_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, w_, h_, px_, w_ * 4);
}

// Paints straight into the texture's own pixels, so there is no copy to write back; the texture is
// told of changes through markDrawn() instead.
Renderer::Renderer(Texture& target) : texture_(&target) {
    w_ = target.getPixelsWide();
    h_ = target.getPixelsHigh();
    px_ = target.drawPixels();
    if (w_ > 0 && h_ > 0) dst_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, w_, h_, px_, w_ * 4);
}

Renderer::~Renderer() {
    // Comes first, because it paints what is still queued and so needs dst_, the bands and the
    // pixels.
    writeBack();
    if (dst_) pixman_image_unref(static_cast<pixman_image_t*>(dst_));
    for (Band& b : bands_)
        if (b.dst) pixman_image_unref(static_cast<pixman_image_t*>(b.dst));
    // Last, once no pixman image refers to the buffer any more. A texture target has no buffer of
    // its own to give.
    if (image_) giveTargetPixels(std::move(own_));
}

void Renderer::writeBack() {
    flush();
    // Nothing to do for a texture target, painted in place, or when no pixel changed since the
    // last write-back.
    if (!image_ || !dirty_) return;
    dirty_ = false;
    // The image holds straight alpha while painting is premultiplied, so the colours are divided
    // back here.
    unpremultiply(reinterpret_cast<const uint8_t*>(px_), image_->rgba.data(), std::size_t(w_) * h_);
}

// Brings the image up to date before returning it. Later draws into an image target show in it
// only after another write-back.
Image& Renderer::target() {
    flush();
    if (texture_) return const_cast<Image&>(texture_->image());
    writeBack();
    return *image_;
}

void Renderer::clear(const Color4B& c) {
    // With draws waiting, the clear has to queue behind them, or they would be painted over it at
    // the flush. With an empty queue it fills at once. Either way it covers the whole target,
    // whatever clip is set.
    if (deferred_ && !commands_.empty()) {
        Command cmd;
        cmd.kind = Command::Clear;
        cmd.fill = c;
        run(cmd);
        return;
    }
    std::fill(px_, px_ + std::size_t(w_) * h_, packPremultiplied(c));
    dirty_ = true;
    if (texture_) texture_->markDrawn();
}

void Renderer::setDeferred(bool on) {
    // Queued draws go down first, so that the immediate ones that follow land on top of them.
    if (!on) flush();
    deferred_ = on;
}

void Renderer::addItem(const Node* node, const Texture* texture, const Rect& rect, const Affine& world,
                       const Color3B& color, uint8_t opacity, const BlendFunc& blend) {
    // The draw list is a record: kept only while something reads it (see Record.h).
    if (!Records::kept()) return;
    list_.emplace_back();
    DrawItem& it = list_.back();
    if (node) {
        it.type = node->typeName();
        it.tag = node->getTag();
    }
    it.texture = const_cast<Texture*>(texture);
    it.rect = rect;
    it.world = world;
    it.color = color;
    it.opacity = opacity;
    it.blend = blend;
    // The innermost clip is enough, since pushClip() has already cut it to the ones around it.
    if (!clips_.empty()) {
        it.clipped = true;
        it.clip = clips_.back();
    }
    it.node = node;
}

bool Renderer::pixelBox(const Command& c, double minx, double miny, double maxx, double maxy, int box[4]) const {
    // The limits start as the whole target and only shrink, so a box that is returned lies inside
    // it and painting needs no bounds test of its own.
    double lo[2] = {0, 0}, hi[2] = {double(w_), double(h_)};
    if (c.clipped) {
        const Rect& r = c.clip;
        lo[0] = std::max(lo[0], std::round(double(r.getMinX())));
        hi[0] = std::min(hi[0], std::round(double(r.getMaxX())));
        // Clips count y upwards from the bottom and rows count downwards, so top and bottom swap:
        // on a target 480 high, a clip from y 100 to 200 becomes rows 280 to 380.
        lo[1] = std::max(lo[1], std::round(h_ - double(r.getMaxY())));
        hi[1] = std::min(hi[1], std::round(h_ - double(r.getMinY())));
    }
    if (!(std::isfinite(minx) && std::isfinite(miny) && std::isfinite(maxx) && std::isfinite(maxy))) return false;
    // Pixels whose centres lie in the box.
    double x0 = std::max(lo[0], std::ceil(minx - 0.5)), x1 = std::min(hi[0], std::floor(maxx - 0.5) + 1);
    // For rows 10.2 to 20.7 this gives 10 up to but not including 21: the centres 10.5 to 20.5 lie
    // inside.
    double y0 = std::max(lo[1], std::ceil(miny - 0.5)), y1 = std::min(hi[1], std::floor(maxy - 0.5) + 1);
    if (x0 >= x1 || y0 >= y1) return false;
    // The upper ends are exclusive, here and in every loop over a box.
    box[0] = int(x0); box[1] = int(y0); box[2] = int(x1); box[3] = int(y1);
    return true;
}

// Image targets need the flag for writeBack(); texture targets pass the news on to the texture.
void Renderer::touched() {
    dirty_ = true;
    if (texture_) texture_->markDrawn();
}

void Renderer::drawTexture(const Node* node, const Texture* tex, const Rect& texRect, const Size& contentSize,
                           const Affine& world, const Color3B& color, uint8_t opacity, const BlendFunc& blend,
                           bool flipX, bool flipY) {
    // Noted before any check, so a draw that has no texture or falls outside the target still
    // appears in the list.
    addItem(node, tex, texRect, world, color, opacity, blend);
    if (!tex || !dst_) return;
    Command c;
    c.kind = Command::Texture;
    c.tex = const_cast<Texture*>(tex);
    c.rect = texRect;
    c.world = world;
    c.color = color;
    c.opacity = opacity;
    c.blend = blend;
    c.flipX = flipX;
    c.flipY = flipY;
    run(c);
}

void Renderer::run(Command& c) {
    // The clip is copied into the command now, because the clip stack may have changed by the time
    // a flush paints it.
    c.clipped = !clips_.empty();
    if (c.clipped) c.clip = clips_.back();
    if (!deferred_) {
        Placed p;
        if (!place(c, p)) return;
        // flush() uses whole_ for single bands too and leaves its rows set to the last one, so
        // they are set anew for each immediate draw.
        whole_.y0 = 0;
        whole_.y1 = h_;
        paint(c, p, whole_);
        return;
    }
    commands_.push_back(c);
    // Counted as drawn now; the pixels follow at the flush. A long queue (a stroke of many
    // thousand stamps) is painted as it grows: the same pixels, in bounded room.
    touched();
    if (commands_.size() >= kQueuedMost) flush();
}

void Renderer::flush() {
    if (commands_.empty()) return;
    const std::size_t n = commands_.size();
    placed_.resize(n);
    // Placing runs entirely on the calling thread, before any painting: it marks the target
    // changed, may log, and has sources prepare what painting reads. A command with nothing to
    // show is kept but skipped.
    for (std::size_t i = 0; i < n; ++i) placed_[i].draws = place(commands_[i], placed_[i]);
    // Rounds up, so a shorter last band takes the remaining rows: were a band 64 rows, 130 rows
    // would make 3 bands, the last with 2.
    const int bands = (h_ + kBandRows - 1) / kBandRows;
    auto paintBand = [&](int band, Band& b) {
        b.y0 = band * kBandRows;
        b.y1 = std::min(h_, b.y0 + kBandRows);
        // Every band goes through the commands in the order they were issued, and no two bands
        // share a row. The result is therefore the same whichever band is painted first.
        for (std::size_t i = 0; i < n; ++i) {
            const Placed& p = placed_[i];
            if (p.draws && p.box[1] < b.y1 && p.box[3] > b.y0) paint(commands_[i], p, b);
        }
    };
    // A short queue or a single band is painted right here, where the shared pixman images and
    // masks can be used.
    if (n >= kSharedFrom && bands > 1 && workers::slots() > 1) {
        // One Band per worker slot, so scratch rows and pixman images are not shared between
        // slots.
        if (bands_.size() < std::size_t(workers::slots())) bands_.resize(std::size_t(workers::slots()));
        for (Band& b : bands_) {
            b.apart = true;
            // Each slot wraps the same pixels in a pixman image of its own, because an image
            // carries a reference count and cached state that threads must not share. It is kept
            // for later flushes until the renderer goes.
            if (!b.dst) b.dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, w_, h_, px_, w_ * 4);
        }
        workers::run(bands, [&](int band, int slot) { paintBand(band, bands_[std::size_t(slot)]); });
    } else {
        for (int band = 0; band < bands; ++band) paintBand(band, whole_);
    }
    commands_.clear();
}

// Works out what all bands have in common, once per command; false means there is nothing to
// paint.
bool Renderer::place(const Command& c, Placed& p) {
    switch (c.kind) {
    case Command::Texture: return placeTexture(c, p);
    case Command::Fill: return placeFill(c, p);
    case Command::Clear:
        // The box ignores the command's clip: a clear covers the target whole.
        p.box[0] = 0, p.box[1] = 0, p.box[2] = w_, p.box[3] = h_;
        p.fill = packPremultiplied(c.fill);
        touched();
        return w_ > 0 && h_ > 0;
    }
    return false;
}

// May run for several bands at once. It writes only rows from b.y0 up to b.y1 and leaves the
// renderer's own members alone; scratch space comes from the band.
void Renderer::paint(const Command& c, const Placed& p, Band& b) const {
    switch (c.kind) {
    case Command::Texture: paintTexture(c, p, b); break;
    case Command::Fill: paintFill(p, b); break;
    case Command::Clear: {
        int y0 = std::max(0, b.y0), y1 = std::min(h_, b.y1);
        if (y1 > y0) std::fill(px_ + std::size_t(y0) * w_, px_ + std::size_t(y1) * w_, p.fill);
        break;
    }
    }
}

bool Renderer::placeTexture(const Command& c, Placed& p) {
    const Texture* tex = c.tex;
    const Rect& texRect = c.rect;
    const BlendFunc& blend = c.blend;
    const bool flipX = c.flipX, flipY = c.flipY;
    if (!knownFactor(blend.src) || !knownFactor(blend.dst)) {
        static bool once = false;
        if (!once) VE_LOG("Renderer: unknown blend pair (0x%x, 0x%x), drawn as source-over", blend.src, blend.dst);
        once = true;
    }
    Factor sf = factorOf(blend.src, true), df = factorOf(blend.dst, false);
    p.sf = sf;
    p.df = df;
    // As a source factor, SRC_ALPHA was turned into F_ONE, so both (SRC_ALPHA,
    // ONE_MINUS_SRC_ALPHA) and (ONE, ONE_MINUS_SRC_ALPHA) take the source-over route.
    p.over = sf == F_ONE && df == F_1SA;
    p.add = sf == F_ONE && df == F_ONE;
    // Fully transparent sources change nothing under these pairs.
    if ((p.over || p.add) && c.opacity == 0) return false;

    // The part of the rect that lies on the texture; beyond it is transparent.
    const int tw = tex->getPixelsWide(), th = tex->getPixelsHigh();
    int sx0 = std::max(0, int(std::floor(texRect.getMinX()))), sy0 = std::max(0, int(std::floor(texRect.getMinY())));
    int sx1 = std::min(tw, int(std::ceil(texRect.getMaxX()))), sy1 = std::min(th, int(std::ceil(texRect.getMaxY())));
    if (!(std::isfinite(texRect.getMaxX()) && std::isfinite(texRect.getMaxY()))) return false;
    sx0 = std::min(sx0, tw); sy0 = std::min(sy0, th);
    p.sx1 = sx1;
    p.sy1 = sy1;
    // Only the rect itself is sampled, never its neighbours on the texture.
    double rx0 = texRect.getMinX(), ry0 = texRect.getMinY(), rx1 = texRect.getMaxX(), ry1 = texRect.getMaxY();
    // Two sets of bounds are kept: exact ones to test samples against, and whole ones to limit
    // pixel indices. A rect from 2.5 to 10.5 has cx0 = 2.5 and cx1 = 10.5, but sx1 = 11, so the
    // last index is 10.
    double cx0 = std::max<double>(sx0, rx0), cy0 = std::max<double>(sy0, ry0);
    double cx1 = std::min<double>(sx1, rx1), cy1 = std::min<double>(sy1, ry1);
    if (cx0 >= cx1 || cy0 >= cy1) return false;
    p.cx0 = cx0, p.cy0 = cy0, p.cx1 = cx1, p.cy1 = cy1;

    // Texture pixels (row 0 at the top) -> node space -> target (GL) -> target rows.
    Affine texToLocal;
    // Maps the rect to a node-space box starting at 0, turning y upwards. For a rect with rows 10
    // to 30, row 10 goes to y 20 and row 30 to y 0; flipY gives 0 and 20 instead.
    texToLocal.a = flipX ? -1 : 1;
    texToLocal.tx = flipX ? rx1 : -rx0;
    texToLocal.d = flipY ? 1 : -1;
    texToLocal.ty = flipY ? -ry0 : ry1;
    Affine toRows;
    // Target y counts upwards, so row = height - y.
    toRows.d = -1;
    toRows.ty = h_;
    Affine m = texToLocal.then(c.world).then(toRows);
    // A matrix that squashes the quad to a line covers no area and has no inverse, which sampling
    // depends on.
    if (!finite(m) || !m.invertible()) return false;
    double b[4];
    boxOf(m, cx0, cy0, cx1, cy1, b);
    if (!pixelBox(c, b[0], b[1], b[2], b[3], p.box)) return false;
    p.inv = m.inverse();
    // Inverting a tiny scale can overflow to infinity, so the result is checked as well.
    if (!finite(p.inv)) return false;
    // Painting would read pixels it is changing. The test comes after the culling, so a draw that
    // shows nothing is dropped without a log line.
    if (tex == texture_) {
        VE_LOG("Renderer: a texture cannot be drawn into itself");
        return false;
    }
    // Called only once every refusal is behind, so a dropped draw causes no write-back.
    touched();

    const Color3B& color = c.color;
    p.white = color.r == 255 && color.g == 255 && color.b == 255;
    // The straight route hands pixman a sub-image, which can only begin and end on whole pixels;
    // fractional edges need the per-pixel test.
    const bool wholePixels = cx0 == std::floor(cx0) && cy0 == std::floor(cy0) && cx1 == std::floor(cx1) &&
                             cy1 == std::floor(cy1);
    const bool turned = m.b != 0 || m.c != 0;
    p.look = tex->placeholderLook();
    p.straight = false;
    if (p.white && (p.over || p.add) && wholePixels && !turned) {
        // Source coordinates must stay inside pixman's 16.16 range.
        p.sub = p.inv.then(Affine::translate(-cx0, -cy0));
        const Affine& sub = p.sub;
        double sb[4];
        boxOf(sub, p.box[0], p.box[1], p.box[2], p.box[3], sb);
        // The largest source coordinate the box can reach. The bound of 30000 stays clear of the
        // 32768 where 16.16 ends; anything beyond goes per pixel in doubles.
        double reach = std::max(std::max(std::fabs(sb[0]), std::fabs(sb[1])), std::max(std::fabs(sb[2]), std::fabs(sb[3])));
        p.straight = reach < 30000 && std::fabs(sub.a) < 30000 && std::fabs(sub.b) < 30000 &&
                     std::fabs(sub.c) < 30000 && std::fabs(sub.d) < 30000;
    }
    // What painting reads, made now: bands may paint side by side.
    if (p.look) p.look->sampler();
    else tex->drawPixels();
    return true;
}

void Renderer::paintTexture(const Command& c, const Placed& p, Band& band) const {
    const Texture* tex = c.tex;
    const uint8_t opacity = c.opacity;
    const Color3B& color = c.color;
    const Factor sf = Factor(p.sf), df = Factor(p.df);
    const bool over = p.over, white = p.white;
    const Affine& inv = p.inv;
    const double cx0 = p.cx0, cy0 = p.cy0, cx1 = p.cx1, cy1 = p.cy1;
    const int sx1 = p.sx1, sy1 = p.sy1, tw = tex->getPixelsWide();
    const Placeholder* look = p.look;
    // Cuts the rows to this band. The columns are the same for every band.
    const int box[4] = {p.box[0], std::max(p.box[1], band.y0), p.box[2], std::min(p.box[3], band.y1)};
    if (box[1] >= box[3]) return;
    if (p.straight) {
        if (look) {
            drawPlaceholder(*look, p.sub, box, int(cx0), int(cy0), int(cx1 - cx0), int(cy1 - cy0), over, opacity, band);
            return;
        }
        const int sx = int(cx0), sy = int(cy0), sw = int(cx1 - cx0), sh = int(cy1 - cy0);
        pixman_image_t* src = nullptr;
        pixman_image_t* mask = nullptr;
        if (band.apart) {
            // Points at the sub-rect's first pixel while keeping the full texture's row length:
            // column 3, row 2 of a texture 100 wide starts at pixel 203.
            src = pixman_image_create_bits(PIXMAN_a8b8g8r8, sw, sh, tex->drawPixels() + std::size_t(sy) * tw + sx,
                                           tw * 4);
            if (src) {
                // Without repeat, whatever the transform maps outside the sub-rect is transparent
                // and changes nothing under either operator.
                pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
                pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
            }
            if (opacity != 255) {
                pixman_color_t m = {uint16_t(opacity * 257), uint16_t(opacity * 257), uint16_t(opacity * 257),
                                    uint16_t(opacity * 257)};
                mask = pixman_image_create_solid_fill(&m);
            }
        } else {
            // These come from the texture and the mask cache, shared objects, so only the calling
            // thread's band may use them.
            src = static_cast<pixman_image_t*>(tex->pixmanImage(sx, sy, sw, sh));
            mask = opacity == 255 ? nullptr : opacityMask(opacity);
        }
        if (src) {
            pixman_transform_t t = fixedTransform(p.sub);
            pixman_image_set_transform(src, &t);
            // The source offset is the target position itself, because the transform takes target
            // pixels to source pixels. Any opacity comes in through the mask.
            pixman_image_composite32(over ? PIXMAN_OP_OVER : PIXMAN_OP_ADD, src, mask,
                                     static_cast<pixman_image_t*>(band.apart ? band.dst : dst_), box[0], box[1], 0,
                                     0, box[0], box[1], box[2] - box[0], box[3] - box[1]);
        }
        // Only the images made here are released; the texture and the cache hold on to theirs.
        if (band.apart) {
            if (src) pixman_image_unref(src);
            if (mask) pixman_image_unref(mask);
        }
        // If pixman could not make a source image, the draw falls through to the per-pixel path.
        if (src) return;
    }

    // Per-pixel path: turned quads, any blend pair, tint, huge transforms.
    const unsigned tr = color.r, tg = color.g, tb = color.b, op = opacity;
    // One 16.16 unit, taken off each sample so that a point exactly on a pixel border picks the
    // lower pixel, as in drawPlaceholder(): 5.0 becomes 4.99998 and reads pixel 4.
    const double eps = 1.0 / 65536;
    // A flat box of a placeholder, in texture pixels: samples landing there, but not in
    // its hole (the text), need no fetch.
    struct FlatBox {
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        uint32_t px = 0, border = 0;
        bool holed = false;
        double hu0 = 0, hu1 = 0, hv0 = 0, hv1 = 0;
    } flat;
    bool hasFlat = false;
    if (look) {
        Placeholder::Flat f;
        // Without a flat box, hasFlat stays false and every pixel is sampled.
        if (look->flatBox(f)) {
            hasFlat = true;
            flat = {double(f.x0), double(f.x1), double(f.y0), double(f.y1), f.px, f.border, f.hx0 < f.hx1 && f.hy0 < f.hy1,
                    double(f.hx0), double(f.hx1), double(f.hy0), double(f.hy1)};
        }
    }
    // Reciprocals for the run searches below: they are only estimates.
    const double ra = inv.a != 0 ? 1 / inv.a : 0, rb = inv.b != 0 ? 1 / inv.b : 0;
    // Generic in its three callables, so each pairing of source, blend and tint gets its own loop,
    // with no choosing per pixel.
    auto run = [&](auto fetch, auto blendFn, auto modulate) {
        for (int y = box[1]; y < box[3]; ++y) {
            // The texture position of the row's first pixel centre, hence the halves. Each step to
            // the right then adds inv.a to u and inv.b to v.
            double u0 = inv.a * (box[0] + 0.5) + inv.c * (y + 0.5) + inv.tx - eps;
            double v0 = inv.b * (box[0] + 0.5) + inv.d * (y + 0.5) + inv.ty - eps;
            // The pixels of this row whose centres fall inside the rect form one run; widen it
            // by a pixel and let the test below settle the edges.
            double k0 = 0, k1 = box[2] - box[0];
            auto narrow = [&](double p0, double dp, double rdp, double lo, double hi) {
                // The coordinate does not change along this row, so either all of it passes or
                // none; -1 makes the run empty.
                if (dp == 0) {
                    if (!(p0 >= lo && p0 < hi)) k1 = -1;
                    return;
                }
                // Solves lo <= p0 + k * dp < hi for k. With p0 = -3, dp = 0.5 and limits 0 and 4,
                // k runs from 6 to 14. A negative step gives the ends in reverse, hence the swap.
                double t0 = (lo - p0) * rdp, t1 = (hi - p0) * rdp;
                if (t0 > t1) std::swap(t0, t1);
                k0 = std::max(k0, t0);
                k1 = std::min(k1, t1);
            };
            narrow(u0, inv.a, ra, cx0, cx1);
            narrow(v0, inv.b, rb, cy0, cy1);
            if (!(k1 >= k0)) continue;
            // Both lie in [0, box width] here: truncation is floor, and ceil is one more
            // unless whole.
            int f0 = int(k0), c1 = int(k1);
            if (double(c1) < k1) ++c1;
            int xs = std::max(box[0], box[0] + f0 - 1);
            int xe = std::min(box[2], box[0] + c1 + 1);
            const double us = u0 + inv.a * (xs - box[0]), vs = v0 + inv.b * (xs - box[0]);
            uint32_t* row = px_ + std::size_t(y) * w_;
            // Locals, so that the stores below need not reload them.
            const double du = inv.a, dv = inv.b, ulo = cx0, uhi = cx1, vlo = cy0, vhi = cy1;
            const int lastU = sx1 - 1, lastV = sy1 - 1;
            auto sample = [&](int x) {
                // Each sample from the run's start, not from its neighbour: no chain between pixels.
                const double k = double(x - xs), u = us + k * du, v = vs + k * dv;
                if (!(u >= ulo && u < uhi && v >= vlo && v < vhi)) return;
                // Non-negative here, so truncation is floor.
                int iu = std::min(int(u), lastU), iv = std::min(int(v), lastV);
                // Tint and opacity act on the source before it is blended.
                blendFn(modulate(fetch(iu, iv)), row[x]);
            };
            if (!hasFlat) {
                for (int x = xs; x < xe; ++x) sample(x);
                continue;
            }
            // With a flat box: the samples are monotone along the row, so those inside the
            // rect and those inside the box each form one run, found exactly; the box's run
            // takes its one colour, the rest is sampled.
            const int n = xe - xs;
            // Finds the half-open run [a, b) of steps k at which lo <= p0 + k * dp < hi. It
            // evaluates the same expression as the sampling does, so both agree on the edges.
            auto axis = [&](double p0, double dp, double rdp, double lo, double hi, int& a, int& b)
                            __attribute__((always_inline)) {
                auto at = [&](int k) { return p0 + double(k) * dp; };
                auto estimate = [&](double t) {
                    // ceil, clamped to [0, n]; only a starting point for the search.
                    double e = (t - p0) * rdp;
                    if (!(e > 0)) return 0;
                    if (e >= n) return n;
                    int i = int(e);
                    // Rounds up: 3.2 gives 4, while 3.0 stays 3.
                    return i < e ? i + 1 : i;
                };
                // The first k in [0, n] at which a predicate, false then true along the row, holds.
                auto first = [&](auto holds, int k) {
                    // Walks from the estimate to the exact step, so a rounding error in it costs a
                    // few steps but not the result. If the answer is 7 and the estimate 8, the
                    // test holds at 8 and at 7 but fails at 6, and 7 is returned.
                    if (k < n && holds(k)) {
                        while (k > 0 && holds(k - 1)) --k;
                    } else {
                        while (k < n && !holds(k)) ++k;
                    }
                    return k;
                };
                if (dp == 0) {
                    bool in = at(0) >= lo && at(0) < hi;
                    a = 0;
                    b = in ? n : 0;
                } else if (dp > 0) {
                    a = first([&](int k) { return at(k) >= lo; }, estimate(lo));
                    b = first([&](int k) { return at(k) >= hi; }, estimate(hi));
                } else {
                    // With a falling coordinate the run begins once it drops below hi and ends
                    // once it drops below lo.
                    a = first([&](int k) { return at(k) < hi; }, estimate(hi));
                    b = first([&](int k) { return at(k) < lo; }, estimate(lo));
                }
                // A range that no sample hits becomes an empty run rather than a negative one.
                if (b < a) b = a;
            };
            // Inside the rect and the box at once: one interval per axis.
            int fua, fub, fva, fvb;
            axis(us, du, ra, std::max(ulo, flat.u0), std::min(uhi, flat.u1), fua, fub);
            axis(vs, dv, rb, std::max(vlo, flat.v0), std::min(vhi, flat.v1), fva, fvb);
            int fa = std::max(fua, fva), fb = std::min(fub, fvb);
            // The row misses the flat box, so plain sampling covers it.
            if (fb <= fa) {
                for (int x = xs; x < xe; ++x) sample(x);
                continue;
            }
            // The hole's run inside the box's, estimated and widened by a sample or two each way:
            // its samples are tested and fetched, the rest of the box's run takes the colour.
            int ha = fb, hb = fb;
            // Most rows pass beside the hole: their samples' ends say so.
            const double ue = us + double(n) * du, ve = vs + double(n) * dv;
            if (flat.holed && std::max(us, ue) >= flat.hu0 && std::min(us, ue) < flat.hu1 &&
                std::max(vs, ve) >= flat.hv0 && std::min(vs, ve) < flat.hv1) {
                int a = fa, b = fb;
                auto span = [&](double p0, double dp, double rdp, double lo, double hi) {
                    if (dp == 0) return;  // inside on this axis for the whole row (tested above)
                    double t0 = (lo - p0) * rdp, t1 = (hi - p0) * rdp;
                    // Giving up on an axis leaves the run wider, which means more fetching but no
                    // missed text.
                    if (!std::isfinite(t0) || !std::isfinite(t1)) return;
                    if (t0 > t1) std::swap(t0, t1);
                    // Clamped first, so that truncation is floor or one below.
                    t0 = std::min(std::max(t0, -1.0), double(n) + 1);
                    t1 = std::min(std::max(t1, -1.0), double(n) + 1);
                    // For estimates 5.7 and 9.2 the run becomes 4 up to but not including 11, a
                    // margin that absorbs rounding.
                    a = std::max(a, int(t0) - 1);
                    b = std::min(b, int(t1) + 2);
                };
                span(us, du, ra, flat.hu0, flat.hu1);
                span(vs, dv, rb, flat.hv0, flat.hv1);
                // Otherwise both stay at fb: the whole flat run takes its one colour and the
                // sampling loop has nothing to do.
                if (a < b) ha = a, hb = b;
            }
            // Off the box's run, a sample inside the rect lies on the border ring: exactly, as
            // the runs are exact and the rect is on the picture.
            const uint32_t edge = modulate(flat.border);
            // Still tests against the rect, because the row was widened by a pixel at each end.
            auto ring = [&](int x) {
                const double k = double(x - xs), u = us + k * du, v = vs + k * dv;
                if (u >= ulo && u < uhi && v >= vlo && v < vhi) blendFn(edge, row[x]);
            };
            // The row is painted left to right as border, flat, hole, flat, border; an empty part
            // simply runs no steps.
            for (int k = 0; k < fa; ++k) ring(xs + k);
            const uint32_t c = modulate(flat.px);
            for (int k = fa; k < ha; ++k) blendFn(c, row[xs + k]);
            if constexpr (std::is_same_v<decltype(fetch), Placeholder::Sampler>) {
                // Inside the box's run every sample lies in the rect and off the border: only
                // the text's box is asked about, from locals the stores cannot touch.
                const uint8_t* __restrict shade = fetch.shade;
                const uint32_t* __restrict palette = fetch.palette;
                const int lx = fetch.lx, ly = fetch.ly;
                const unsigned lw = fetch.lw, lh = fetch.lh;
                uint32_t* __restrict out = row + xs;
                for (int k = ha; k < hb; ++k) {
                    const double u = us + double(k) * du, v = vs + double(k) * dv;
                    // A sample left of or above the text gives a negative difference, which wraps
                    // to a huge unsigned value. One comparison therefore checks both ends: 8 - 10
                    // becomes 4294967294 and fails.
                    const unsigned ix = unsigned(int(u) - lx), iy = unsigned(int(v) - ly);
                    blendFn(ix < lw && iy < lh ? modulate(palette[shade[std::size_t(iy) * lw + ix]]) : c, out[k]);
                }
            } else {
                for (int k = ha; k < hb; ++k) sample(xs + k);
            }
            for (int k = hb; k < fb; ++k) blendFn(c, row[xs + k]);
            for (int k = fb; k < n; ++k) ring(xs + k);
        }
    };
    auto overFn = [](uint32_t s, uint32_t& d) {
            // Bytes lie as R, G, B, A, so on a little-endian machine alpha is the top byte.
            unsigned sa = s >> 24;
            if (sa == 255) { d = s; return; }
            if (sa == 0) return;
            unsigned ia = 255 - sa;
            // Two channels share one word, each with eight spare bits above it, so one
            // multiplication scales both; the steps below round as mul255() does.
            uint32_t rb = d & 0x00ff00ffu, ag = (d >> 8) & 0x00ff00ffu;
            rb = rb * ia + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            ag = ag * ia + 0x00800080u;
            ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
            // Relies on the source being premultiplied: its channels are at most sa and the scaled
            // target's at most 255 - sa, so no byte can carry into the next.
            d = s + (rb | ag);
    };
    // The eraser: the source only marks where.
    auto eraseFn = [](uint32_t, uint32_t& d) {
            // Scales the target by one minus its own alpha: an opaque pixel vanishes, and one at
            // alpha 128 drops to 64. The source's colour and alpha play no part.
            unsigned da = d >> 24;
            if (da == 0) return;
            if (da == 255) { d = 0; return; }
            unsigned ia = 255 - da;
            uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            uint32_t ag = ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
            ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
            d = rb | ag;
    };
    auto anyFn = [sf, df](uint32_t s, uint32_t& d) { d = blendPixel(s, d, sf, df); };
    auto plain = [](uint32_t s) { return s; };
    // Tint and opacity; flat pictures repeat their colours, so the last one is kept.
    struct Modulate {
        unsigned tr, tg, tb, op;
        bool white;
        uint32_t lastIn = 0, lastOut = 0;
        // Needed beside lastIn, since its starting value 0 is also a valid pixel.
        bool haveLast = false;
        uint32_t operator()(uint32_t s) {
            if (haveLast && s == lastIn) return lastOut;
            lastIn = s;
            haveLast = true;
            uint8_t c[4];
            std::memcpy(c, &s, 4);
            // Tint touches the colours only, and as it can only lower them they stay within their
            // alpha.
            if (!white) {
                c[0] = uint8_t(mul255(c[0], tr));
                c[1] = uint8_t(mul255(c[1], tg));
                c[2] = uint8_t(mul255(c[2], tb));
            }
            // Opacity scales all four channels, because premultiplied colours must shrink together
            // with their alpha.
            if (op != 255)
                for (int i = 0; i < 4; ++i) c[i] = uint8_t(mul255(c[i], op));
            std::memcpy(&lastOut, c, 4);
            return lastOut;
        }
    } modulated{tr, tg, tb, op, white};
    // Picks the blend loop: the two common cases have fast ones, and every other pair, additive
    // included, goes through blendPixel().
    auto withBlend = [&](auto fetch, auto modulate) {
        if (over) run(fetch, overFn, modulate);
        else if (sf == F_ZERO && df == F_1DA) run(fetch, eraseFn, modulate);
        else run(fetch, anyFn, modulate);
    };
    auto withFetch = [&](auto fetch) {
        if (white && op == 255) withBlend(fetch, plain);
        else withBlend(fetch, modulated);
    };
    if (look) {
        Placeholder::Sampler fetch = look->sampler();
        if (white && op == 255) {
            withBlend(fetch, plain);
            return;
        }
        // A placeholder has few colours: tint and fade them once, not at every sample.
        uint32_t palette[Placeholder::kShades];
        if (fetch.palette) {
            for (int i = 0; i < Placeholder::kShades; ++i) palette[i] = modulated(fetch.palette[i]);
            // The sampler is a local copy, so pointing it at the tinted table leaves the
            // placeholder's own palette as it was.
            fetch.palette = palette;
        }
        fetch.fill = modulated(fetch.fill);
        fetch.border = modulated(fetch.border);
        // The flat colours are tinted here too, since the run below is given the plain modulator
        // and would otherwise paint them untinted.
        flat.px = modulated(flat.px);
        flat.border = modulated(flat.border);
        withBlend(fetch, plain);
    } else {
        const uint32_t* spx = tex->drawPixels();
        withFetch([spx, tw](int iu, int iv) { return spx[std::size_t(iv) * tw + std::size_t(iu)]; });
    }
}

void Renderer::drawPlaceholder(const Placeholder& look, const Affine& sub, const int box[4], int rx, int ry, int rw,
                               int rh, bool over, uint8_t opacity, Band& b) const {
    // Sampled exactly as pixman samples a nearest, unrepeated source: the first pixel
    // centre through the fixed-point transform, nudged down by one unit so that halves
    // round down, then whole steps of the matrix.
    pixman_transform_t t = fixedTransform(sub);
    pixman_vector_t v;
    // Starts at the centre of the box's first pixel; the box is already cut to the band, so each
    // band finds its own start.
    v.vector[0] = pixman_int_to_fixed(box[0]) + pixman_fixed_1 / 2;
    v.vector[1] = pixman_int_to_fixed(box[1]) + pixman_fixed_1 / 2;
    v.vector[2] = pixman_fixed_1;
    // False means the mapped point does not fit 16.16, and nothing is drawn.
    if (!pixman_transform_point_3d(&t, &v)) return;
    // The diagonal alone gives the steps, because placeTexture() sends only unturned draws here.
    // Drawn at half size, ux is 131072: two source columns per pixel.
    const int64_t ux = t.matrix[0][0], uy = t.matrix[1][1];
    const int64_t vx = int64_t(v.vector[0]) - pixman_fixed_e;
    int64_t vy = int64_t(v.vector[1]) - pixman_fixed_e;
    const int bw = box[2] - box[0];
    // The columns are the same for every row, so they are worked out once, into band scratch that
    // keeps its room between draws.
    b.colX.clear();
    b.colU.clear();
    for (int k = 0; k < bw; ++k) {
        // The shift rounds down for negative values too, so a position just left of the sub-rect
        // gives -1 and is skipped, not column 0.
        int64_t iu = (vx + k * ux) >> 16;
        if (iu < 0 || iu >= rw) continue;
        b.colX.push_back(box[0] + k);
        // The position is relative to the sub-rect, while the placeholder's rows are asked for in
        // whole-picture columns.
        b.colU.push_back(rx + int(iu));
    }
    const int n = int(b.colX.size());
    if (n == 0) return;
    b.rowPx.resize(std::size_t(n));
    uint32_t* sp = b.rowPx.data();
    const int* xs = b.colX.data();
    const unsigned m = opacity;
    // An opaque look drawn over at full opacity replaces what is there: its rows go straight
    // onto the target when the columns are side by side.
    const bool straight = over && m == 255 && look.opaque() && xs[n - 1] - xs[0] == n - 1;
    for (int y = box[1]; y < box[3]; ++y, vy += uy) {
        int64_t iv = vy >> 16;
        if (iv < 0 || iv >= rh) continue;
        uint32_t* row = px_ + std::size_t(y) * w_;
        if (straight) {
            look.row(ry + int(iv), b.colU.data(), n, row + xs[0]);
            continue;
        }
        look.row(ry + int(iv), b.colU.data(), n, sp);
        for (int k = 0; k < n; ++k) {
            uint32_t s = sp[k];
            if (m != 255) {
                // Source in the opacity mask.
                uint8_t* b = reinterpret_cast<uint8_t*>(&s);
                // All four channels are scaled, as the pixel is premultiplied.
                for (int i = 0; i < 4; ++i) b[i] = uint8_t(mul255(b[i], m));
            }
            uint32_t& d = row[xs[k]];
            if (over) {
                unsigned sa = s >> 24;
                if (sa == 255) { d = s; continue; }
                if (sa == 0) continue;
                unsigned ia = 255 - sa;
                uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
                rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
                uint32_t ag = ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
                ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
                d = s + (rb | ag);
            } else {
                const uint8_t* sb = reinterpret_cast<const uint8_t*>(&s);
                uint8_t* db = reinterpret_cast<uint8_t*>(&d);
                // Additive blending stops at 255: 200 + 100 gives 255 instead of wrapping to 44.
                for (int i = 0; i < 4; ++i) db[i] = uint8_t(std::min(255u, unsigned(db[i]) + sb[i]));
            }
        }
    }
}

void Renderer::fillRect(const Node* node, const Size& size, const Affine& world, const Color4B& color) {
    addItem(node, nullptr, Rect(Vec2(), size), world, Color3B(color.r, color.g, color.b), color.a, BlendFunc());
    // The rectangle is in the draw list by now; a fully transparent one has no pixels to change.
    if (!dst_ || color.a == 0) return;
    Command c;
    c.kind = Command::Fill;
    c.rect = Rect(Vec2(), size);
    c.world = world;
    c.fill = color;
    run(c);
}

bool Renderer::placeFill(const Command& c, Placed& p) {
    const Size size = c.rect.size;
    Affine toRows;
    toRows.d = -1;
    toRows.ty = h_;
    Affine m = c.world.then(toRows);
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!finite(m) || !m.invertible() || !(size.width > 0) || !(size.height > 0)) return false;
    double b[4];
    boxOf(m, 0, 0, size.width, size.height, b);
    if (!pixelBox(c, b[0], b[1], b[2], b[3], p.box)) return false;
    p.inv = m.inverse();
    touched();
    p.fill = packPremultiplied(c.fill);
    // An opaque fill can overwrite pixels; only a translucent one has to read and blend them.
    p.over = c.fill.a != 255;
    p.axisAligned = m.b == 0 && m.c == 0;
    // For fills these two carry the node-space size that paintFill() tests against, not texture
    // bounds.
    p.cx1 = size.width;
    p.cy1 = size.height;
    return true;
}

void Renderer::paintFill(const Placed& p, const Band& band) const {
    const Affine& inv = p.inv;
    const uint32_t s = p.fill;
    const double width = p.cx1, height = p.cy1;
    const int y0 = std::max(p.box[1], band.y0), y1 = std::min(p.box[3], band.y1);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = px_ + std::size_t(y) * w_;
        // The node-space position of the first pixel centre; the loop then moves it by one column
        // of the inverse per pixel.
        double u = inv.a * (p.box[0] + 0.5) + inv.c * (y + 0.5) + inv.tx;
        double v = inv.b * (p.box[0] + 0.5) + inv.d * (y + 0.5) + inv.ty;
        for (int x = p.box[0]; x < p.box[2]; ++x, u += inv.a, v += inv.b) {
            // An unturned rectangle fills its pixel box exactly, so only turned ones need the test
            // at each pixel.
            if (!p.axisAligned && (u < 0 || v < 0 || u > width || v > height)) continue;
            row[x] = p.over ? blendPixel(s, row[x], F_ONE, F_1SA) : s;
        }
    }
}

// Stores the new clip already cut to the one around it, so reading the top of the stack is enough.
// Inside a clip from x 0 to 100, one from 50 to 150 is stored as 50 to 100.
void Renderer::pushClip(const Rect& targetRect) {
    Rect r = targetRect;
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        float x0 = std::max(r.getMinX(), c.getMinX()), y0 = std::max(r.getMinY(), c.getMinY());
        float x1 = std::min(r.getMaxX(), c.getMaxX()), y1 = std::min(r.getMaxY(), c.getMaxY());
        // Clips that do not overlap leave a size of 0, for which pixelBox() finds no pixels.
        r = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    clips_.push_back(r);
}

void Renderer::popClip() {
    // An extra pop is ignored.
    if (!clips_.empty()) clips_.pop_back();
}

// The reference is to the context's own list, whose contents change at the next publish().
const std::vector<DrawItem>& Renderer::lastDrawList() { return lastList(); }

void Renderer::publish() {
    flush();
    writeBack();
    // A copy, so this renderer can go on drawing or restart without changing what was published.
    // When records are off, the list is empty and replaces the earlier one.
    lastList() = list_;
}

void Renderer::restart() {
    // Paints what is queued before starting over; the target's pixels stay as they are.
    flush();
    // The lists keep their room for the next render, unless one render made them huge.
    if (list_.capacity() > kRoomKept) std::vector<DrawItem>().swap(list_);
    else list_.clear();
    // Clips left on the stack must not cut the next render.
    clips_.clear();
}

Image screenshot() {
    Size win = Director::getInstance()->getWinSize();
    Image img;
    // Window sizes are floats, so they are rounded to the nearest whole pixel.
    img.reset(int(std::lround(win.width)), int(std::lround(win.height)));
    {
        // The inner block ends the renderer, which points at img, before img is returned.
        Renderer r(img, Renderer::Start::Cleared);
        // An opaque black back buffer, as a cleared window would be.
        r.clear(Color4B(0, 0, 0, 255));
        r.setDeferred(true);
        // Without a running scene the picture is just the black back buffer.
        if (Scene* scene = Director::getInstance()->getRunningScene())
            scene->visit(r, Affine::identity());
        r.publish();
    }
    return img;
}

}  // namespace ve
