#pragma once
// An offscreen RGBA8 picture that node trees are drawn into, shown in the tree as its sprite.
#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace ve {

class RenderTexture : public Node {
public:
    // Fully transparent, 1 pixel = 1 design unit; null for a non-positive or absurd size.
    static RenderTexture* create(int w, int h);
    bool init(int w, int h);
    ~RenderTexture() override;
    const char* typeName() const override { return "RenderTexture"; }
    std::string textureName() const override;

    // Between begin() and end(), node->visit(*getRenderer(), Affine()) (or visitNode) draws
    // the node with its own node-to-parent transform, origin at the texture's lower-left.
    void begin();
    void end();
    bool isDrawing() const { return drawing_; }
    Renderer* getRenderer() const { return drawing_ ? renderer_.get() : nullptr; }
    void visitNode(Node* node);
    // Components 0..1, straight alpha. Never done implicitly.
    void clear(float r, float g, float b, float a);

    // PNG into the writable folder, rows top-down, overwriting; false on any failure.
    bool saveToFile(const std::string& name);
    // Test hook: the next saveToFile fails.
    static void failNextSave();
    // Full path of the last successful save; empty before one.
    static const std::string& lastSavedPath();

    // The display sprite: its blend pair, colour, opacity and flips apply when the texture is drawn
    // (times the node's own colour and opacity).
    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_; }
    // The pixels now (straight alpha, row 0 at the top).
    const Image& image() const;

    void draw(Renderer& r, const Affine& world) override;

private:
    Texture* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool drawing_ = false;
};

}  // namespace ve
