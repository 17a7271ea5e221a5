#pragma once
// A picture the renderer draws. It holds one copy of its pixels at most: straight
// as loaded until first drawn, premultiplied in place from then on (the same bytes
// when it is opaque). A placeholder holds none until a caller reads them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Placeholder.h"
#include "engine/Ref.h"

namespace ve {

class Texture : public Ref {
public:
    // Takes the pixels (straight alpha).
    static Texture* createWithImage(const std::string& name, Image image, bool placeholder);
    // A listed picture without a file: its size and colours until something reads its pixels.
    static Texture* createPlaceholder(const std::string& name, int w, int h);
    ~Texture() override;
    const std::string& getName() const { return name_; }
    int getPixelsWide() const { return w_; }
    int getPixelsHigh() const { return h_; }
    Size getContentSize() const { return Size(float(w_), float(h_)); }
    // Straight alpha, row 0 at the top. Built on the first call for a placeholder, and
    // after a render into the texture for a translucent one; otherwise the pixels held.
    const Image& image() const;
    bool isPlaceholder() const { return placeholder_; }
    // How a placeholder looks (null for other textures); it is drawn from this alone.
    const Placeholder* placeholderLook() const { return look_.get(); }
    // Bytes of pixels held now, for every copy.
    std::size_t pixelBytes() const { return px_.rgba.capacity() + straight_.rgba.capacity(); }

private:
    friend class Renderer;
    friend class RenderTexture;
    Texture() = default;
    // A fully transparent texture to draw into.
    static Texture* createTarget(const std::string& name, int w, int h);
    // Named and sized, holding nothing yet.
    static Texture* createBare(const std::string& name, int w, int h);
    // The drawing copy: premultiplied, bytes R, G, B, A, row 0 at the top; made on first use.
    uint32_t* drawPixels() const;
    // A pixman image over the part of the drawing copy inside r (clipped to the texture).
    void* pixmanImage(int x, int y, int w, int h) const;
    // The drawing copy was written: a straight copy made for image() is stale.
    void markDrawn() { straightValid_ = false; }

    std::string name_;
    int w_ = 0, h_ = 0;
    bool placeholder_ = false;
    bool target_ = false;
    std::unique_ptr<Placeholder> look_;
    mutable Image px_;
    mutable bool premultiplied_ = false;
    // For image() only, when px_ is premultiplied and not opaque.
    mutable Image straight_;
    mutable bool straightValid_ = false;
    mutable bool straightIsPx_ = false;
    struct SubImage { int x, y, w, h; void* pix; };
    mutable std::vector<SubImage> subImages_;
};

}  // namespace ve
