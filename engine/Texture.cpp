#include "engine/Texture.h"

#include <png.h>
#include <pixman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace ve {

// ---------------------------------------------------------------- Image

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
    img.format = PNG_FORMAT_RGBA;
    // Guard against absurd headers before allocating.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        VE_LOG("png: bad size %ux%u in %s", img.width, img.height, path.c_str());
        png_image_free(&img);
        return false;
    }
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

bool Image::savePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return false;
    // Written beside the target and renamed, so a failed save never leaves half a file.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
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
            // Fast settings: a capture has to fit in a frame.
            png_set_compression_level(png, 1);
            png_set_filter(png, 0, PNG_FILTER_NONE);
            png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            for (int y = 0; y < height; ++y)
                png_write_row(png, const_cast<png_bytep>(&rgba[std::size_t(y) * width * 4]));
            png_write_end(png, nullptr);
            ok = true;
        }
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(f) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        VE_LOG("png: cannot write %s", path.c_str());
        std::remove(tmp.c_str());
    }
    return ok;
}

// ---------------------------------------------------------------- Texture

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

// ---------------------------------------------------------------- Assets

namespace Assets {
namespace {

struct State {
    std::string assets;
    std::string writable;
    std::map<std::string, Entry> manifest, extras, merged;
    bool loaded = false;
};

State& state() {
    static State s;
    return s;
}

void rebuildMerged() {
    State& s = state();
    s.merged = s.manifest;
    for (auto& kv : s.extras) s.merged[kv.first] = kv.second;
}

bool parseNumber(std::istringstream& in, double& out) {
    std::string tok;
    if (!(in >> tok)) return false;
    if (tok == "-") { out = -1; return true; }
    char* end = nullptr;
    out = std::strtod(tok.c_str(), &end);
    return end && *end == '\0';
}

// Format: see the header of assets/manifest.txt.
void readManifest() {
    State& s = state();
    s.manifest.clear();
    s.loaded = true;
    std::string path = s.assets + "/manifest.txt";
    std::ifstream f(path);
    if (!f) {
        VE_LOG("assets: no manifest at %s", path.c_str());
        rebuildMerged();
        return;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(f, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        Entry e;
        bool ok = true;
        if (kind == "image") {
            double w = 0, h = 0;
            ok = parseNumber(in, w) && parseNumber(in, h) && w >= 1 && h >= 1 && w <= 16384 && h <= 16384 &&
                 w == int(w) && h == int(h);
            e.kind = Kind::Image;
            e.width = int(w);
            e.height = int(h);
        } else if (kind == "particle" || kind == "sound") {
            ok = parseNumber(in, e.duration);
            e.kind = kind == "particle" ? Kind::Particle : Kind::Sound;
        } else {
            ok = false;
        }
        // The name is the rest of the line after the fields, spaces and all.
        std::string name;
        if (ok) {
            std::streampos pos = in.tellg();
            std::size_t at = pos < 0 ? line.size() : std::size_t(pos);
            at = line.find_first_not_of(" \t", at);
            if (at == std::string::npos) ok = false;
            else name = line.substr(at);
        }
        if (!ok) {
            VE_LOG("assets: %s:%d: bad line \"%s\"", path.c_str(), lineNo, line.c_str());
            continue;
        }
        s.manifest[name] = e;
    }
    rebuildMerged();
}

void ensureLoaded() {
    State& s = state();
    if (s.assets.empty()) s.assets = VE_SOURCE_ASSETS;
    if (!s.loaded) readManifest();
}

bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

void setAssetFolder(const std::string& dir) {
    state().assets = dir.empty() ? std::string(VE_SOURCE_ASSETS) : dir;
    readManifest();
}

const std::string& assetFolder() {
    ensureLoaded();
    return state().assets;
}

void setWritableFolder(const std::string& dir) { state().writable = dir; }

const std::string& writableFolder() {
    State& s = state();
    if (s.writable.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-XXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) {
            s.writable = buf.data();
        } else {
            VE_LOG("assets: cannot make a writable folder: %s", std::strerror(errno));
            s.writable = ".";
        }
    }
    return s.writable;
}

std::string writablePath(const std::string& name) {
    if (!safeName(name)) return {};
    return writableFolder() + "/" + name;
}

void addEntry(const std::string& name, const Entry& e) {
    ensureLoaded();
    state().extras[name] = e;
    rebuildMerged();
}

void clearExtraEntries() {
    ensureLoaded();
    state().extras.clear();
    rebuildMerged();
}

const Entry* find(const std::string& name) {
    ensureLoaded();
    auto& m = state().merged;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

std::string fullPath(const std::string& name) {
    if (!safeName(name)) return {};
    return assetFolder() + "/" + name;
}

Resolution resolve(const std::string& name) {
    std::string path = fullPath(name);
    if (path.empty()) return Resolution::Missing;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return Resolution::File;
    return find(name) ? Resolution::Placeholder : Resolution::Missing;
}

const std::map<std::string, Entry>& entries() {
    ensureLoaded();
    return state().merged;
}

Image placeholderImage(const std::string& name, int w, int h) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    Color4B fill(uint8_t(hash >> 16), uint8_t(hash >> 8), uint8_t(hash), 255);
    Color4B border(uint8_t(fill.r * 3 / 4), uint8_t(fill.g * 3 / 4), uint8_t(fill.b * 3 / 4), 255);
    Image img;
    img.reset(w, h);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            bool edge = x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1;
            img.setPixel(x, y, edge ? border : fill);
        }
    return img;
}

}  // namespace Assets

// ---------------------------------------------------------------- TextureCache

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Texture* tex = nullptr;
    Assets::Resolution how = Assets::resolve(name);
    if (how == Assets::Resolution::File) {
        Image img;
        if (img.loadPng(Assets::fullPath(name))) tex = Texture::createWithImage(name, std::move(img), false);
        else how = Assets::find(name) ? Assets::Resolution::Placeholder : Assets::Resolution::Missing;
    }
    if (how == Assets::Resolution::Placeholder) {
        const Assets::Entry* e = Assets::find(name);
        if (e && e->kind == Assets::Kind::Image && e->width > 0 && e->height > 0)
            tex = Texture::createWithImage(name, Assets::placeholderImage(name, e->width, e->height), true);
    }
    if (!tex) {
        VE_LOG("TextureCache: missing image \"%s\"", name.c_str());
        return nullptr;
    }
    tex->retain();
    textures_[name] = tex;
    return tex;
}

void TextureCache::removeAllTextures() {
    // Swap first: a texture's release must not see a half-emptied cache.
    std::map<std::string, Texture*> old;
    old.swap(textures_);
    for (auto& kv : old) kv.second->release();
}

// ---------------------------------------------------------------- frames, animations

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture* tex = TextureCache::getInstance()->addImage(file);
    if (!tex) return nullptr;
    return createWithTexture(tex, Rect(Vec2(), tex->getContentSize()));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* tex, const Rect& rect) { return createAuto<SpriteFrame>(tex, rect); }

bool SpriteFrame::init(Texture* tex, const Rect& rect) {
    if (!tex) return false;
    texture_ = tex;
    texture_->retain();
    rect_ = rect;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    return createAuto<Animation>(frames, delayPerUnit);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    for (auto* f : frames)
        if (f) {
            f->retain();
            frames_.push_back(f);
        }
    delay_ = delayPerUnit;
    return true;
}

Animation::~Animation() {
    for (auto* f : frames_) f->release();
}

}  // namespace ve
