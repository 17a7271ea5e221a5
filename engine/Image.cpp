#include "engine/Image.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace ve {

void Image::reset(int w, int h) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    rgba.assign(std::size_t(width) * height * 4, 0);
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}

bool Image::loadPng(const std::string& path) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        VE_LOG("png: cannot read %s: %s", path.c_str(), img.message);
        return false;
    }
    // The header alone decides, before a byte of pixels is allocated.
    const unsigned long long pixels = 1ull * img.width * img.height;
    if (pixels == 0 || pixels > kMaxPixels) {
        VE_LOG("png: %s is %u x %u pixels, over the budget of %llu pixels; not decoded", path.c_str(), img.width,
               img.height, (unsigned long long)kMaxPixels);
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    // 16-bit samples without gAMA or sRGB are plain sRGB values: scaled to 8 bits, not
    // taken for linear light. A file that states its gamma is still converted by it.
    img.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        VE_LOG("png: cannot decode %s: %s", path.c_str(), img.message);
        png_image_free(&img);
        return false;
    }
    width = int(img.width);
    height = int(img.height);
    rgba = std::move(buf);
    return true;
}

namespace {

// The colours of an opaque picture as a palette and a byte a pixel; gives up past 256.
struct Palette {
    png_color colours[256];
    int count = 0;
    std::vector<uint8_t> index;
    int width = 0;

    bool build(int w, int h, const Image::RowSource& rowAt) {
        count = 0;
        width = w;
        index.resize(std::size_t(w) * h);
        std::fill(std::begin(keys_), std::end(keys_), 0u);
        // The last two colours seen: a flat picture's edges switch between a pair.
        uint32_t last = 0, before = 0;
        uint8_t lastIndex = 0, beforeIndex = 0;
        bool haveLast = false, haveBefore = false;
        for (int y = 0; y < h; ++y) {
            const uint8_t* r = rowAt(y);
            uint8_t* out = &index[std::size_t(y) * w];
            for (int x = 0; x < w; ++x, r += 4) {
                uint32_t raw;
                std::memcpy(&raw, r, 4);
                if (haveLast && raw == last) {
                    // A flat run: to its end, four pixels a step, then its indices at once.
                    const uint64_t two = uint64_t(last) | uint64_t(last) << 32;
                    int end = x + 1;
                    const uint8_t* p = r + 4;
                    for (; end + 4 <= w; end += 4, p += 16) {
                        uint64_t a, b;
                        std::memcpy(&a, p, 8);
                        std::memcpy(&b, p + 8, 8);
                        if (a != two || b != two) break;
                    }
                    for (; end < w; ++end, p += 4) {
                        uint32_t q;
                        std::memcpy(&q, p, 4);
                        if (q != last) break;
                    }
                    std::memset(out + x, lastIndex, std::size_t(end - x));
                    r += std::size_t(end - 1 - x) * 4;
                    x = end - 1;
                    continue;
                }
                uint8_t at;
                if (haveBefore && raw == before) {
                    at = beforeIndex;
                } else {
                    // The key never is 0: the top byte marks it taken.
                    uint32_t c = 0xff000000u | uint32_t(r[0]) | uint32_t(r[1]) << 8 | uint32_t(r[2]) << 16;
                    int found = find(c);
                    if (found < 0) return false;
                    at = uint8_t(found);
                }
                before = last;
                beforeIndex = lastIndex;
                haveBefore = haveLast;
                last = raw;
                lastIndex = at;
                haveLast = true;
                out[x] = at;
            }
        }
        return true;
    }
    const uint8_t* row(int y) const { return &index[std::size_t(y) * width]; }

private:
    static constexpr int kSlots = 1024;
    uint32_t keys_[kSlots] = {};
    uint8_t values_[kSlots] = {};

    int find(uint32_t c) {
        for (unsigned slot = (c * 2654435761u) >> 22;; slot = (slot + 1) & (kSlots - 1)) {
            if (keys_[slot] == c) return values_[slot];
            if (keys_[slot] == 0) {
                if (count == 256) return -1;
                keys_[slot] = c;
                values_[slot] = uint8_t(count);
                colours[count] = png_color{uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)};
                return count++;
            }
        }
    }
};

}  // namespace

bool Image::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return false;
    const std::size_t stride = std::size_t(width) * 4;
    bool opaque = true;
    for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    return savePng(path, width, height, [this, stride](int y) { return &rgba[std::size_t(y) * stride]; }, opaque);
}

bool Image::savePng(const std::string& path, int width, int height, const RowSource& rowAt, bool opaque) {
    if (width <= 0 || height <= 0 || !rowAt) return false;
    // Written beside the target under a fresh name and renamed, so a failed save never
    // leaves half a file and a link planted beside the target is never written through.
    AtomicFile::removeStale(path);
    AtomicFile file(path);
    FILE* f = file.open() ? file.stream() : nullptr;
    if (!f) {
        VE_LOG("png: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;  // survives libpng's longjmp
    if (png && info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            // Fast settings (a capture has to fit in a frame) chosen for flat pictures. They have
            // few colours: up to 256 are written as a palette, a byte a pixel, and the rest opaque
            // as RGB; the same pixels read back either way. At level 1, zlib's default matcher
            // takes a flat run as one long repeat in unfiltered rows and skips hashing inside it,
            // which measured faster than run-length matching over filtered rows and packs smaller.
            png_set_compression_level(png, 1);
            png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
            png_set_filter(png, 0, PNG_FILTER_NONE);
            static thread_local Palette palette;
            const bool indexed = opaque && palette.build(width, height, rowAt);
            int type = indexed ? PNG_COLOR_TYPE_PALETTE : opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
            png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, type, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            if (indexed) png_set_PLTE(png, info, palette.colours, palette.count);
            png_write_info(png, info);
            static thread_local std::vector<uint8_t> packed;
            if (opaque && !indexed) packed.resize(std::size_t(width) * 3);
            for (int y = 0; y < height; ++y) {
                const uint8_t* r;
                if (indexed) {
                    r = palette.row(y);
                } else {
                    r = rowAt(y);
                    if (opaque) {
                        uint8_t* d = packed.data();
                        for (int x = 0; x < width; ++x, r += 4, d += 3) {
                            d[0] = r[0];
                            d[1] = r[1];
                            d[2] = r[2];
                        }
                        r = packed.data();
                    }
                }
                png_write_row(png, const_cast<png_bytep>(r));
            }
            png_write_end(png, nullptr);
            ok = true;
        }
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Synced, file and folder, before it counts as saved: the host is told to share it next.
    if (ok && !file.commit()) ok = false;
    if (!ok) VE_LOG("png: cannot write %s", path.c_str());
    return ok;
}

}  // namespace ve
