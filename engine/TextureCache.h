#pragma once
// Textures by name, loaded once.
#include <map>
#include <string>

#include "engine/Texture.h"

namespace ve {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Loads once; null when the name is missing.
    Texture* addImage(const std::string& name);
    // Drops only the cache's references.
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }

private:
    std::map<std::string, Texture*> textures_;
};

}  // namespace ve
