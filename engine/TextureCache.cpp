/*
 * Maps names to textures for the current context, loading each on first request and holding one
 * reference until removeAllTextures(). Callers who keep a texture past that need a reference of
 * their own.
 */
#include "engine/TextureCache.h"

#include "engine/Assets.h"
#include "engine/Context.h"
#include "engine/Log.h"

namespace ve {

TextureCache* TextureCache::getInstance() { return &Context::current().get<TextureCache>(); }

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Texture* tex = nullptr;
    Assets::Resolution how = Assets::resolve(name);
    if (how == Assets::Resolution::File) {
        Image img;
        // A file that won't decode falls back to a placeholder if the name is listed.
        if (img.loadPng(Assets::fullPath(name))) tex = Texture::createWithImage(name, std::move(img), false);
        else how = Assets::find(name) ? Assets::Resolution::Placeholder : Assets::Resolution::Missing;
    }
    if (how == Assets::Resolution::Placeholder) {
        const Assets::Entry* e = Assets::find(name);
        if (e && e->kind == Assets::Kind::Image && e->width > 0 && e->height > 0)
            tex = Texture::createPlaceholder(name, e->width, e->height);
    }
    // Failures are not stored, so each later request for the name tries again and logs again.
    if (!tex) {
        VE_LOG("TextureCache: missing image \"%s\"", name.c_str());
        return nullptr;
    }
    // The factories return autoreleased textures; this reference is what keeps the entry alive.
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

}  // namespace ve
