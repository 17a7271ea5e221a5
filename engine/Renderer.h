#pragma once
// The software renderer: draws a node tree into an RGBA image and keeps the draw list.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace ve {

class Node;

struct DrawItem {
    std::string type;     // the node's typeName()
    int tag = -1;
    std::string texture;  // empty for fills
    Rect rect;            // texture rect, or the filled size
    Affine world;         // node space to target pixels (origin lower-left)
    Color3B color;
    uint8_t opacity = 255;
    BlendFunc blend;
    bool clipped = false;
    Rect clip;            // in target pixels
    const Node* node = nullptr;
};

class Renderer {
public:
    // Draws into target (width x height, row 0 at the top; GL origin at the lower-left).
    explicit Renderer(Image& target);
    ~Renderer();
    void drawTexture(const Node* node, const Texture* tex, const Rect& texRect, const Size& contentSize,
                     const Affine& world, const Color3B& color, uint8_t opacity, const BlendFunc& blend,
                     bool flipX, bool flipY);
    void fillRect(const Node* node, const Size& size, const Affine& world, const Color4B& color);
    // Intersected with the current clip.
    void pushClip(const Rect& targetRect);
    void popClip();
    const std::vector<DrawItem>& drawList() const { return list_; }
    Image& target() { return target_; }

    // The draw list of the last finished render (screenshot or render texture).
    static const std::vector<DrawItem>& lastDrawList();
    void publish();

private:
    Image& target_;
    std::vector<DrawItem> list_;
    std::vector<Rect> clips_;
};

// The running scene drawn at window size.
Image screenshot();

}  // namespace ve
