#pragma once
// Sprites and sprite batch nodes.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace ve {

class Sprite : public Node {
public:
    // Null when the file is missing.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* tex);
    static Sprite* createWithTexture(Texture* tex, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool init() override;
    bool initWithTexture(Texture* tex, const Rect& rect);
    ~Sprite() override;
    const char* typeName() const override { return "Sprite"; }
    std::string textureName() const override { return texture_ ? texture_->getName() : std::string(); }

    // Keeps the content size and texture rect; null is a no-op.
    void setTexture(Texture* tex);
    Texture* getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return rect_; }
    // Sets the rect and takes its size as the content size.
    void setTextureRect(const Rect& r);
    // Takes the frame's texture, rect and size.
    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // Mirror the drawn picture only; the box stays.
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    // GL factor numbers (GLBlend); see Renderer.h for how they are applied.
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    void setBlendFunc(unsigned src, unsigned dst) { blend_ = BlendFunc{src, dst}; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& r, const Affine& world) override;

protected:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;
};

// A plain node (anchor (0, 0)) whose sprite children share one texture.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file, int capacity = 29);
    bool init(const std::string& file, int capacity);
    ~SpriteBatchNode() override;
    const char* typeName() const override { return "SpriteBatchNode"; }
    Texture* getTexture() const { return texture_; }
    int getCapacity() const { return capacity_; }
    // Past the capacity it grows; a child with another texture is logged and drawn anyway.
    void addChild(Node* child, int z, int tag) override;
    using Node::addChild;
    // A batch is asked for every tag it ever gave out, most long gone: it keeps a tag index.
    Node* getChildByTag(int tag) const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    void childTagChanged(Node* child, int oldTag) override;

private:
    void unindex(Node* child, int tag);
    Texture* texture_ = nullptr;
    int capacity_ = 0;
    std::unordered_map<int, std::vector<Node*>> byTag_;
};

}  // namespace ve
