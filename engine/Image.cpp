#include "engine/Image.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Workers.h"

namespace ve {

void Image::reset(int w, int h) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    rgba.assign(std::size_t(width) * height * 4, 0);
}

void unpremultiply(const uint8_t* src, uint8_t* dst, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, src += 4, dst += 4) {
        unsigned a = src[3];
        if (a == 255) {
            std::memcpy(dst, src, 4);
        } else if (a == 0) {
            dst[0] = dst[1] = dst[2] = dst[3] = 0;
        } else {
            dst[0] = uint8_t((src[0] * 255u + a / 2) / a);
            dst[1] = uint8_t((src[1] * 255u + a / 2) / a);
            dst[2] = uint8_t((src[2] * 255u + a / 2) / a);
            dst[3] = uint8_t(a);
        }
    }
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

namespace {
// libpng's own words, and why the file let it down: the system's error text, or its end.
std::string readTrouble(const char* message, std::FILE* f, int err) {
    std::string why = message;
    if (std::ferror(f) && err) why += std::string(" (") + std::strerror(err) + ")";
    else if (std::feof(f)) why += " (the file ends early)";
    return why;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

bool Image::loadPng(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        VE_LOG("png: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    errno = 0;
    if (!png_image_begin_read_from_stdio(&img, f.get())) {
        VE_LOG("png: cannot read %s: %s", path.c_str(), readTrouble(img.message, f.get(), errno).c_str());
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
    errno = 0;
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        VE_LOG("png: cannot decode %s: %s", path.c_str(), readTrouble(img.message, f.get(), errno).c_str());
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

// Rows of one piece of an opaque picture: pieces are compressed side by side.
constexpr int kPieceRows = 64;

// The picture data (each row its filter byte 0, then the row that fill writes) as one
// IDAT chunk, compressed in pieces on the worker threads. Each piece is a raw deflate run of
// its own, ended on a byte boundary and only the last one final, so that the pieces in order
// make one zlib stream; its check value joins the pieces' own. The pieces are fixed by the
// picture's height, so the file is the same however many threads there are.
bool writePieces(png_structp png, int width, int height, int channels,
                 const std::function<void(int y, uint8_t* out)>& fill) {
    struct Piece {
        std::unique_ptr<uint8_t[]> data;
        std::size_t size = 0, rawSize = 0;
        uLong adler = 1;
        bool ok = false;
    };
    const int count = (height + kPieceRows - 1) / kPieceRows;
    std::vector<Piece> pieces(static_cast<std::size_t>(count));
    const std::size_t rowBytes = 1 + std::size_t(width) * std::size_t(channels);
    workers::run(count, [&](int i, int) {
        Piece& p = pieces[std::size_t(i)];
        const int y0 = i * kPieceRows, y1 = std::min(height, y0 + kPieceRows);
        p.rawSize = rowBytes * std::size_t(y1 - y0);
        std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[p.rawSize]);
        if (!raw) return;
        for (int y = y0; y < y1; ++y) {
            uint8_t* r = &raw[std::size_t(y - y0) * rowBytes];
            r[0] = PNG_FILTER_VALUE_NONE;
            fill(y, r + 1);
        }
        p.adler = adler32(1, raw.get(), uInt(p.rawSize));
        z_stream z;
        std::memset(&z, 0, sizeof z);
        if (deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
        // Room for the run and the empty block that ends it on a byte boundary.
        const std::size_t room = deflateBound(&z, uLong(p.rawSize)) + 16;
        p.data.reset(new (std::nothrow) uint8_t[room]);
        if (p.data) {
            const bool last = i + 1 == count;
            z.next_in = raw.get();
            z.avail_in = uInt(p.rawSize);
            z.next_out = p.data.get();
            z.avail_out = uInt(room);
            int rc = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
            p.ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
            p.size = room - z.avail_out;
        }
        deflateEnd(&z);
    });
    uLong adler = adler32(0, nullptr, 0);
    std::size_t total = 2 + 4;
    for (const Piece& p : pieces) {
        if (!p.ok) return false;
        adler = adler32_combine(adler, p.adler, z_off_t(p.rawSize));
        total += p.size;
    }
    if (total > PNG_UINT_31_MAX) return false;
    // Deflate with a 32 KiB window at the fastest level; the header's check bits make it a multiple of 31.
    const uint8_t head[2] = {0x78, 0x01};
    const uint8_t tail[4] = {uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8), uint8_t(adler)};
    png_write_chunk_start(png, reinterpret_cast<png_const_bytep>("IDAT"), png_uint_32(total));
    png_write_chunk_data(png, head, sizeof head);
    for (const Piece& p : pieces) png_write_chunk_data(png, p.data.get(), p.size);
    png_write_chunk_data(png, tail, sizeof tail);
    png_write_chunk_end(png);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    return true;
}

}  // namespace

bool Image::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return false;
    const std::size_t stride = std::size_t(width) * 4;
    bool opaque = true;
    for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    return savePng(path, width, height, [this, stride](int y) { return &rgba[std::size_t(y) * stride]; }, opaque);
}

namespace {
// What stopped libpng while writing: its message and the system's error text of that moment.
struct WriteTrouble {
    std::string message;
    int err = 0;
    std::string why() const { return err ? message + " (" + std::strerror(err) + ")" : message; }
};
[[noreturn]] void onWriteError(png_structp png, png_const_charp message) {
    auto* t = static_cast<WriteTrouble*>(png_get_error_ptr(png));
    t->err = errno;
    t->message = message ? message : "libpng error";
    png_longjmp(png, 1);
}
}  // namespace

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
    WriteTrouble trouble;
    errno = 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &trouble, onWriteError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) trouble.message = "out of memory";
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
            if (opaque && height >= 2 * kPieceRows && workers::slots() > 1) {
                // Rows of an opaque picture stay put until the save returns: each piece reads its own.
                std::vector<const uint8_t*> rows(indexed ? 0 : std::size_t(height));
                // This thread's palette, by name: the pieces run on others.
                const Palette& pal = palette;
                if (!indexed)
                    for (int y = 0; y < height; ++y) rows[std::size_t(y)] = rowAt(y);
                auto fill = [&](int y, uint8_t* out) {
                    if (indexed) {
                        std::memcpy(out, pal.row(y), std::size_t(width));
                        return;
                    }
                    const uint8_t* r = rows[std::size_t(y)];
                    for (int x = 0; x < width; ++x, r += 4, out += 3) {
                        out[0] = r[0];
                        out[1] = r[1];
                        out[2] = r[2];
                    }
                };
                ok = writePieces(png, width, height, indexed ? 1 : 3, fill);
                if (!ok) trouble.message = "compression failed";
            } else {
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
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Synced, file and folder, before it counts as saved: the host is told to share it next.
    if (ok && !file.commit()) {
        ok = false;
        trouble = {std::strerror(errno), 0};
    }
    if (!ok) VE_LOG("png: cannot write %s: %s", path.c_str(), trouble.why().c_str());
    return ok;
}

}  // namespace ve
