/*
 * Holds an offscreen picture in a Texture and lets node trees be drawn into it through a Renderer
 * bound to that texture. begin() puts the renderer in deferred mode, visitNode() and clear() then
 * go to it, and end() publishes, which is when the recorded pixels land. After that draw() submits
 * the texture with the sprite's look, and saveToFile() writes it out as PNG. The naming serial,
 * the last saved path and the forced failure live in the current Context, shared by its render
 * textures.
 */
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/Assets.h"
#include "engine/Context.h"
#include "engine/Log.h"

namespace ve {

namespace {
struct Records {
    bool failNextSave = false;
    std::string lastSaved;
    int serial = 0;
};
Records& records() { return Context::current().get<Records>(); }

uint8_t unit(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

RenderTexture* RenderTexture::create(int w, int h) { return createAuto<RenderTexture>(w, h); }

bool RenderTexture::init(int w, int h) {
    if (!Node::init()) return false;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        VE_LOG("RenderTexture: bad size %dx%d", w, h);
        return false;
    }
    texture_ = Texture::createTarget("RenderTexture#" + std::to_string(++records().serial), w, h);
    if (!texture_) return false;
    // The members are raw pointers, so this reference is taken by hand and given back in the
    // destructor; the same goes for the sprite.
    texture_->retain();
    sprite_ = Sprite::createWithTexture(texture_);
    // texture_ stays retained on this path: createWith() deletes the object and the destructor
    // releases it.
    if (!sprite_) return false;
    sprite_->retain();
    anchor_ = Vec2(0.5f, 0.5f);
    setContentSize(Size(float(w), float(h)));
    return true;
}

RenderTexture::~RenderTexture() {
    // The renderer goes first, because its destructor may still flush commands into the texture's
    // pixels.
    renderer_.reset();
    if (sprite_) sprite_->release();
    if (texture_) texture_->release();
}

std::string RenderTexture::textureName() const { return texture_ ? texture_->getName() : std::string(); }

void RenderTexture::begin() {
    if (drawing_) {
        VE_LOG("RenderTexture: begin() while drawing");
        return;
    }
    // One renderer for the texture's life: a begin costs nothing, its lists keep their room.
    if (!renderer_) renderer_ = std::make_unique<Renderer>(*texture_);
    else renderer_->restart();
    renderer_->setDeferred(true);
    drawing_ = true;
}

void RenderTexture::end() {
    if (!drawing_) return;
    // publish() paints what was recorded and must come before restart(), which drops the items and
    // clips. Leaving deferred mode lets a later clear() paint at once.
    renderer_->publish();
    renderer_->restart();
    renderer_->setDeferred(false);
    drawing_ = false;
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    if (!drawing_) {
        VE_LOG("RenderTexture: visit outside begin()/end()");
        return;
    }
    node->visit(*renderer_, Affine::identity());
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Color4B c(unit(r), unit(g), unit(b), unit(a));
    if (drawing_) {
        renderer_->clear(c);
        return;
    }
    if (!renderer_) renderer_ = std::make_unique<Renderer>(*texture_);
    renderer_->clear(c);
}

bool RenderTexture::saveToFile(const std::string& name) {
    if (records().failNextSave) {
        records().failNextSave = false;
        VE_LOG("RenderTexture: cannot save \"%s\"", name.c_str());
        return false;
    }
    // The last four characters count, in either case: "a.PNG" passes, while "png" is too short and
    // is refused.
    std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    if (ext != ".png") {
        VE_LOG("RenderTexture: only PNG can be saved, not \"%s\"", name.c_str());
        return false;
    }
    std::string path = Assets::writablePath(name);
    // Rows straightened one at a time: no second copy of the picture.
    const int w = texture_->getPixelsWide(), h = texture_->getPixelsHigh();
    const uint8_t* pm = reinterpret_cast<const uint8_t*>(texture_->drawPixels());
    // rowAt returns a pointer into this buffer, so a straightened row must be used up before the
    // next one is asked for.
    static thread_local std::vector<uint8_t> row;
    row.resize(std::size_t(w) * 4);
    bool opaque = true;
    for (std::size_t i = 3, n = std::size_t(w) * h * 4; i < n && opaque; i += 4) opaque = pm[i] == 255;
    auto rowAt = [&](int y) {
        const uint8_t* src = pm + std::size_t(y) * w * 4;
        // Opaque pixels are the same in either form.
        if (opaque) return src;
        unpremultiply(src, row.data(), std::size_t(w));
        return static_cast<const uint8_t*>(row.data());
    };
    if (path.empty() || !Image::savePng(path, w, h, rowAt, opaque)) {
        VE_LOG("RenderTexture: cannot save \"%s\"", name.c_str());
        return false;
    }
    records().lastSaved = path;
    return true;
}

void RenderTexture::failNextSave() { records().failNextSave = true; }

const std::string& RenderTexture::lastSavedPath() { return records().lastSaved; }

const Image& RenderTexture::image() const { return texture_->image(); }

void RenderTexture::draw(Renderer& r, const Affine& world) {
    // Drawing a render texture into itself would read what it writes.
    if (drawing_ && &r == renderer_.get()) return;
    // Sprite and node values multiply with truncation: 128 and 128 give 64, and 255 leaves the
    // other value unchanged.
    const Color3B& sc = sprite_->getColor();
    Color3B c(uint8_t(sc.r * color_.r / 255), uint8_t(sc.g * color_.g / 255), uint8_t(sc.b * color_.b / 255));
    uint8_t op = uint8_t(sprite_->getOpacity() * opacity_ / 255);
    r.drawTexture(this, texture_, sprite_->getTextureRect(), contentSize_, world, c, op, sprite_->getBlendFunc(),
                  sprite_->isFlipX(), sprite_->isFlipY());
}

}  // namespace ve
