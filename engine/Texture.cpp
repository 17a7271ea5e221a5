/*
 * Holds a picture's pixels and turns them from straight to premultiplied alpha when they are first
 * needed for drawing. drawPixels() makes that change in place and once, pixmanImage() hands out
 * views into the same bytes, and image() goes back to straight alpha for readers. Because the
 * views point into px_, its buffer must not be reallocated while they exist. Render targets start
 * out premultiplied and borrow their buffers from a small shared pool.
 */
#include "engine/Texture.h"

#include <pixman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/Log.h"

namespace ve {

namespace {

// Buffers of textures drawn into (captures, paint layers), kept for the next one of
// their size: a capture a frame then costs no fresh pages.
class TargetBuffers {
public:
    // Accepts a kept buffer up to a quarter larger than asked: a request for 400,000 bytes takes a
    // capacity of 400,000 to 500,000. The old contents may still be in it, so the caller must
    // overwrite them; an empty vector means nothing fitted.
    std::vector<uint8_t> take(std::size_t bytes) {
        std::lock_guard<std::mutex> lock(m_);
        for (std::size_t i = 0; i < kept_.size(); ++i)
            if (kept_[i].capacity() >= bytes && kept_[i].capacity() <= bytes + bytes / 4) {
                std::vector<uint8_t> v = std::move(kept_[i]);
                kept_.erase(kept_.begin() + long(i));
                return v;
            }
        return {};
    }
    // Small buffers are not worth keeping and stay with the caller. With two already kept, the
    // oldest makes room.
    void give(std::vector<uint8_t>&& v) {
        if (v.capacity() < kMinBytes) return;
        std::lock_guard<std::mutex> lock(m_);
        if (kept_.size() >= kMaxKept) kept_.erase(kept_.begin());
        kept_.push_back(std::move(v));
    }

private:
    static constexpr std::size_t kMinBytes = 256 * 1024;
    static constexpr std::size_t kMaxKept = 2;
    std::vector<std::vector<uint8_t>> kept_;
    // Contexts come and go, and a texture may be let go on another thread than its own.
    std::mutex m_;
};

// Never destroyed, so that a texture released late at exit can still give its buffer back.
TargetBuffers& targetBuffers() {
    static auto* b = new TargetBuffers;
    return *b;
}

}  // namespace

Texture* Texture::createWithImage(const std::string& name, Image image, bool placeholder) {
    // The conversion loops trust width * height * 4 to be the real byte count, so a mismatch is
    // turned away here; 2 x 3 needs exactly 24 bytes.
    if (image.width < 0 || image.height < 0 || image.rgba.size() != std::size_t(image.width) * image.height * 4)
        return nullptr;
    Texture* t = createBare(name, image.width, image.height);
    if (!t) return nullptr;
    t->px_ = std::move(image);
    t->placeholder_ = placeholder;
    return t;
}

Texture* Texture::createBare(const std::string& name, int w, int h) {
    if (w < 0 || h < 0) return nullptr;
    auto* t = new (std::nothrow) Texture();
    if (!t) return nullptr;
    t->name_ = name;
    t->w_ = w;
    t->h_ = h;
    t->autorelease();
    return t;
}

Texture* Texture::createPlaceholder(const std::string& name, int w, int h) {
    Texture* t = createBare(name, w, h);
    if (!t) return nullptr;
    t->placeholder_ = true;
    t->look_ = std::make_unique<Placeholder>(name, w, h);
    return t;
}

Texture* Texture::createTarget(const std::string& name, int w, int h) {
    Texture* t = createBare(name, w, h);
    if (!t) return nullptr;
    t->target_ = true;
    std::size_t bytes = std::size_t(w) * h * 4;
    t->px_.width = w;
    t->px_.height = h;
    t->px_.rgba = targetBuffers().take(bytes);
    // Clears whatever the last user drew, reusing the capacity when a buffer was found.
    t->px_.rgba.assign(bytes, 0);
    // Transparent black is the same in either form.
    t->premultiplied_ = true;
    return t;
}

Texture::~Texture() {
    // The views go before the pixels they point into, which may pass to another texture on the
    // next line.
    for (auto& s : subImages_) pixman_image_unref(static_cast<pixman_image_t*>(s.pix));
    if (target_) targetBuffers().give(std::move(px_.rgba));
}

// Before the first draw px_ is still straight and is returned as it is. Afterwards a straight copy
// is built when needed and reused until markDrawn() makes it stale.
const Image& Texture::image() const {
    if (!premultiplied_) {
        if (look_ && px_.rgba.empty()) px_ = look_->image();
        return px_;
    }
    if (!straightValid_) {
        const std::size_t n = std::size_t(w_) * h_;
        const uint8_t* p = px_.rgba.data();
        bool opaque = true;
        // With every alpha at 255 both forms have the same bytes, so px_ can serve and no second
        // copy is held.
        for (std::size_t i = 0; i < n && opaque; ++i) opaque = p[i * 4 + 3] == 255;
        straightIsPx_ = opaque;
        if (opaque) {
            straight_ = Image();
        } else {
            straight_.width = w_;
            straight_.height = h_;
            straight_.rgba.resize(n * 4);
            unpremultiply(p, straight_.rgba.data(), n);
        }
        straightValid_ = true;
    }
    return straightIsPx_ ? px_ : straight_;
}

// The premultiplied_ flag keeps the multiplication to a single pass; a second one would darken
// translucent pixels.
uint32_t* Texture::drawPixels() const {
    if (!premultiplied_) {
        if (px_.rgba.empty()) {
            if (look_) px_ = look_->image();
            else px_.reset(w_, h_);
        }
        uint8_t* p = px_.rgba.data();
        for (std::size_t i = 0, n = std::size_t(w_) * h_; i < n; ++i, p += 4) {
            unsigned a = p[3];
            if (a == 255) continue;
            // Rounded c * a / 255 without a division: c 200 and a 128 give t = 25728, then (25728
            // + 100) >> 8 = 100.
            auto mul = [a](unsigned c) { unsigned t = c * a + 128; return uint8_t((t + (t >> 8)) >> 8); };
            p[0] = mul(p[0]); p[1] = mul(p[1]); p[2] = mul(p[2]);
        }
        premultiplied_ = true;
        straightValid_ = false;
    }
    return reinterpret_cast<uint32_t*>(px_.rgba.data());
}

// Views are cached by exact rectangle and owned by the texture, so callers must not unref them.
// The rectangle has to lie inside the texture, as nothing is clipped here.
void* Texture::pixmanImage(int x, int y, int w, int h) const {
    for (auto& s : subImages_)
        if (s.x == x && s.y == y && s.w == w && s.h == h) return s.pix;
    // The offset counts pixels: x 3, y 2 in a texture 10 wide starts at pixel 23. The stride below
    // stays that of the full row.
    uint32_t* bits = drawPixels() + std::size_t(y) * w_ + x;
    pixman_image_t* img = pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, bits, w_ * 4);
    if (!img) return nullptr;
    pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(img, PIXMAN_REPEAT_NONE);
    subImages_.push_back({x, y, w, h, img});
    return img;
}

}  // namespace ve
