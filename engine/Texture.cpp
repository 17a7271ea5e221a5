#include "engine/Texture.h"

#include <pixman.h>

#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace ve {

Texture* Texture::createWithImage(const std::string& name, Image image, bool placeholder) {
    if (image.width < 0 || image.height < 0 || image.rgba.size() != std::size_t(image.width) * image.height * 4)
        return nullptr;
    auto* t = new (std::nothrow) Texture();
    if (!t) return nullptr;
    t->name_ = name;
    t->image_ = std::move(image);
    t->placeholder_ = placeholder;
    t->autorelease();
    return t;
}

Texture::~Texture() {
    for (auto& s : subImages_) pixman_image_unref(static_cast<pixman_image_t*>(s.pix));
}

const Image& Texture::image() const {
    if (imageStale_) {
        const uint8_t* src = reinterpret_cast<const uint8_t*>(pm_.data());
        uint8_t* dst = image_.rgba.data();
        std::size_t n = pm_.size();
        for (std::size_t i = 0; i < n; ++i, src += 4, dst += 4) {
            unsigned a = src[3];
            if (a == 0) {
                dst[0] = dst[1] = dst[2] = dst[3] = 0;
            } else if (a == 255) {
                std::memcpy(dst, src, 4);
            } else {
                dst[0] = uint8_t((src[0] * 255u + a / 2) / a);
                dst[1] = uint8_t((src[1] * 255u + a / 2) / a);
                dst[2] = uint8_t((src[2] * 255u + a / 2) / a);
                dst[3] = uint8_t(a);
            }
        }
        imageStale_ = false;
    }
    return image_;
}

uint32_t* Texture::drawPixels() const {
    if (!pmValid_) {
        std::size_t n = std::size_t(image_.width) * image_.height;
        pm_.resize(n);
        const uint8_t* src = image_.rgba.data();
        uint8_t* dst = reinterpret_cast<uint8_t*>(pm_.data());
        for (std::size_t i = 0; i < n; ++i, src += 4, dst += 4) {
            unsigned a = src[3];
            if (a == 255) {
                std::memcpy(dst, src, 4);
            } else {
                auto mul = [a](unsigned c) { unsigned t = c * a + 128; return uint8_t((t + (t >> 8)) >> 8); };
                dst[0] = mul(src[0]); dst[1] = mul(src[1]); dst[2] = mul(src[2]); dst[3] = uint8_t(a);
            }
        }
        pmValid_ = true;
    }
    return pm_.data();
}

void* Texture::pixmanImage(int x, int y, int w, int h) const {
    for (auto& s : subImages_)
        if (s.x == x && s.y == y && s.w == w && s.h == h) return s.pix;
    uint32_t* bits = drawPixels() + std::size_t(y) * image_.width + x;
    pixman_image_t* img = pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, bits, image_.width * 4);
    if (!img) return nullptr;
    pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(img, PIXMAN_REPEAT_NONE);
    subImages_.push_back({x, y, w, h, img});
    return img;
}

}  // namespace ve
