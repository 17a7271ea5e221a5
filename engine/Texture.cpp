#include "engine/Texture.h"

namespace ve {

bool Image::loadPng(const std::string&) { return false; }
bool Image::savePng(const std::string&) const { return false; }

Texture* Texture::createWithImage(const std::string& name, Image image, bool placeholder) {
    auto* t = new Texture();
    t->name_ = name;
    t->image_ = std::move(image);
    t->placeholder_ = placeholder;
    t->autorelease();
    return t;
}

namespace Assets {
namespace {
std::string g_assets = VE_SOURCE_ASSETS;
std::string g_writable = "/tmp";
std::map<std::string, Entry> g_entries;
}  // namespace
void setAssetFolder(const std::string& dir) { g_assets = dir; }
const std::string& assetFolder() { return g_assets; }
void setWritableFolder(const std::string& dir) { g_writable = dir; }
const std::string& writableFolder() { return g_writable; }
void addEntry(const std::string& name, const Entry& e) { g_entries[name] = e; }
void clearExtraEntries() {}
const Entry* find(const std::string& name) {
    auto it = g_entries.find(name);
    return it == g_entries.end() ? nullptr : &it->second;
}
Resolution resolve(const std::string&) { return Resolution::Missing; }
std::string fullPath(const std::string& name) { return g_assets + "/" + name; }
const std::map<std::string, Entry>& entries() { return g_entries; }
}  // namespace Assets

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}
Texture* TextureCache::addImage(const std::string&) { return nullptr; }
void TextureCache::removeAllTextures() {
    for (auto& kv : textures_) kv.second->release();
    textures_.clear();
}

SpriteFrame* SpriteFrame::create(const std::string& file) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), Rect());
}
SpriteFrame* SpriteFrame::createWithTexture(Texture* tex, const Rect& rect) { return createAuto<SpriteFrame>(tex, rect); }
bool SpriteFrame::init(Texture* tex, const Rect& rect) {
    if (!tex) return false;
    texture_ = tex;
    texture_->retain();
    rect_ = rect;
    return true;
}
SpriteFrame::~SpriteFrame() { if (texture_) texture_->release(); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    return createAuto<Animation>(frames, delayPerUnit);
}
bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    for (auto* f : frames)
        if (f) { f->retain(); frames_.push_back(f); }
    delay_ = delayPerUnit;
    return true;
}
Animation::~Animation() { for (auto* f : frames_) f->release(); }

}  // namespace ve
