/*
 * Draws a rectangle cut from a texture as a scene node, and runs a batch node that finds its
 * children by tag through an index. The sprite factories funnel into initWithTexture, so size,
 * anchor and texture ownership are set in one place. Both node types hold their own reference to
 * the texture and release it in the destructor. The batch must change byTag_ together with the
 * child list, which is why it overrides adding, removing, clearing and tag changes.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace ve {

Sprite* Sprite::create(const std::string& file) {
    Texture* tex = TextureCache::getInstance()->addImage(file);
    return tex ? createWithTexture(tex) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* tex) {
    if (!tex) return nullptr;
    return createWithTexture(tex, Rect(Vec2(), tex->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture* tex, const Rect& rect) {
    if (!tex) return nullptr;
    return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(tex, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return createWithTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

// A null texture is accepted: the node still takes its size from the rect, and draw() does nothing
// until a texture is set.
bool Sprite::initWithTexture(Texture* tex, const Rect& rect) {
    if (!Node::init()) return false;
    anchor_ = Vec2(0.5f, 0.5f);
    if (tex) {
        tex->retain();
        if (texture_) texture_->release();
        texture_ = tex;
    }
    rect_ = rect;
    contentSize_ = rect.size;
    return true;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

void Sprite::setTexture(Texture* tex) {
    if (!tex || tex == texture_) return;
    // Retained before the old one is released, so the new texture is held before anything the
    // release sets off.
    tex->retain();
    if (texture_) texture_->release();
    texture_ = tex;
}

void Sprite::setTextureRect(const Rect& r) {
    rect_ = r;
    setContentSize(r.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // setTexture() leaves the rect alone, so the frame's rect has to be applied as well, even when
    // both frames share a texture.
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::draw(Renderer& r, const Affine& world) {
    if (!texture_) return;
    r.drawTexture(this, texture_, rect_, contentSize_, world, color_, opacity_, blend_, flipX_, flipY_);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    return createAuto<SpriteBatchNode>(file, capacity);
}

bool SpriteBatchNode::init(const std::string& file, int capacity) {
    if (!Node::init()) return false;
    anchor_ = Vec2(0, 0);
    texture_ = TextureCache::getInstance()->addImage(file);
    if (!texture_) return false;
    texture_->retain();
    // At least 1, because addChild() grows by doubling and 0 would loop for ever. With the default
    // 29, the 30th child makes it 58.
    capacity_ = capacity > 0 ? capacity : 1;
    return true;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

void SpriteBatchNode::addChild(Node* child, int z, int tag) {
    if (auto* s = dynamic_cast<Sprite*>(child))
        if (s->getTexture() != texture_)
            VE_LOG("SpriteBatchNode: child texture \"%s\" is not the batch texture \"%s\"",
                   s->textureName().c_str(), texture_->getName().c_str());
    Node::addChild(child, z, tag);
    // Indexed only once the base class has really made it a child. The index holds plain pointers,
    // so an entry without a parent link here could outlive its node.
    if (child && child->getParent() == this) byTag_[child->getTag()].push_back(child);
    // Capacity only grows, the way a batch's quad buffer would.
    while (int(getChildrenCount()) > capacity_) capacity_ *= 2;
}

// Among equal tags the lowest z wins, then the earliest arrival. With z 2 arrival 1 and z 0
// arrival 7, the second is returned.
Node* SpriteBatchNode::getChildByTag(int tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    Node* best = nullptr;
    for (Node* c : it->second)
        if (!best || c->getLocalZOrder() < best->getLocalZOrder() ||
            (c->getLocalZOrder() == best->getLocalZOrder() && c->getArrival() < best->getArrival()))
            best = c;
    return best;
}

// The tag is passed in because a retagged child no longer carries the one it is filed under.
// Emptied lists are erased, so old tags don't pile up.
void SpriteBatchNode::unindex(Node* child, int tag) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), child);
    if (at != list.end()) list.erase(at);
    if (list.empty()) byTag_.erase(it);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (!child || child->getParent() != this) return;
    // The base call may drop the last reference, yet the child's parent and tag are read after it.
    RefPtr<Node> keep(child);
    Node::removeChild(child, cleanup);
    if (child->getParent() != this) unindex(child, child->getTag());
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Cleared first, so a lookup made during the removal can't return a child already let go.
    byTag_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

// Runs after the child has taken its new tag, so only the old one needs passing.
void SpriteBatchNode::childTagChanged(Node* child, int oldTag) {
    unindex(child, oldTag);
    byTag_[child->getTag()].push_back(child);
}

}  // namespace ve
