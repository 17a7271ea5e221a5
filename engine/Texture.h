#pragma once
// A picture the renderer draws: its pixels and the renderer's copy of them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace ve {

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

}  // namespace ve
