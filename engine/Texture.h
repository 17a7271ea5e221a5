#pragma once
// Textures, the texture cache, sprite frames and animations, and asset resolution.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace ve {

// RGBA8, not premultiplied; row 0 is the top row.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Any PNG (palette, grey, 16-bit, interlaced) comes in as RGBA8; false leaves the image empty.
    bool loadPng(const std::string& path);
    bool savePng(const std::string& path) const;
    // w x h, fully transparent.
    void reset(int w, int h);
    // Row 0 at the top; transparent black outside.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);
};

class Texture : public Ref {
public:
    static Texture* createWithImage(const std::string& name, Image image, bool placeholder);
    ~Texture() override;
    const std::string& getName() const { return name_; }
    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSize() const { return Size(float(image_.width), float(image_.height)); }
    // Straight alpha; rebuilt from the drawing copy after a render into this texture.
    const Image& image() const;
    bool isPlaceholder() const { return placeholder_; }

private:
    friend class Renderer;
    friend class RenderTexture;
    // The renderer's copy: premultiplied, bytes R, G, B, A, row 0 at the top; built on first use.
    uint32_t* drawPixels() const;
    // A pixman image over the part of the drawing copy inside r (clipped to the texture).
    void* pixmanImage(int x, int y, int w, int h) const;
    // The drawing copy was written: the straight image goes stale.
    void markDrawn() { imageStale_ = true; }
    // A transparent texture's drawing copy, without converting.
    void startTransparent() const { pm_.assign(std::size_t(image_.width) * image_.height, 0); pmValid_ = true; }

    std::string name_;
    mutable Image image_;
    bool placeholder_ = false;
    mutable std::vector<uint32_t> pm_;
    mutable bool pmValid_ = false;
    mutable bool imageStale_ = false;
    struct SubImage { int x, y, w, h; void* pix; };
    mutable std::vector<SubImage> subImages_;
};

// The asset folder plus its manifest ("manifest.txt"), and the writable folder.
namespace Assets {
enum class Kind { Image, Particle, Sound };
struct Entry {
    Kind kind = Kind::Image;
    int width = 0, height = 0;  // images
    double duration = -1;       // particles: seconds, -1 endless; sounds: length, -1 unknown
};
enum class Resolution { File, Placeholder, Missing };
// Defaults to the source tree's assets; reads "manifest.txt" there.
void setAssetFolder(const std::string& dir);  // reads its manifest
const std::string& assetFolder();
void setWritableFolder(const std::string& dir);
// Made on first use (a fresh temp directory) unless one was set.
const std::string& writableFolder();
// Path in the writable folder; empty for absolute names or ".." parts.
std::string writablePath(const std::string& name);
// Test hooks: extra manifest entries.
void addEntry(const std::string& name, const Entry& e);
void clearExtraEntries();
const Entry* find(const std::string& name);
Resolution resolve(const std::string& name);
// Path in the asset folder; empty for absolute names or ".." parts.
std::string fullPath(const std::string& name);
// The deterministic stand-in for a manifest image.
Image placeholderImage(const std::string& name, int w, int h);
const std::map<std::string, Entry>& entries();
}  // namespace Assets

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

class SpriteFrame : public Ref {
public:
    // The whole image; null when missing.
    static SpriteFrame* create(const std::string& file);
    static SpriteFrame* createWithTexture(Texture* tex, const Rect& rect);
    bool init(Texture* tex, const Rect& rect);
    ~SpriteFrame() override;
    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }

private:
    Texture* texture_ = nullptr;
    Rect rect_;
};

class Animation : public Ref {
public:
    // Null frames are skipped; no frames plays as a plain delay.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    ~Animation() override;
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    double getDuration() const { return double(delay_) * double(frames_.size()); }

private:
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0;
};

}  // namespace ve
