/*
 * Pairs a retained texture with a rect as a frame, and strings retained frames together with a
 * delay as an animation.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace ve {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture* tex = TextureCache::getInstance()->addImage(file);
    if (!tex) return nullptr;
    return createWithTexture(tex, Rect(Vec2(), tex->getContentSize()));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* tex, const Rect& rect) { return createAuto<SpriteFrame>(tex, rect); }

bool SpriteFrame::init(Texture* tex, const Rect& rect) {
    if (!tex) return false;
    texture_ = tex;
    texture_->retain();
    rect_ = rect;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    return createAuto<Animation>(frames, delayPerUnit);
}

// The duration counts only the frames kept: {a, null, b} at 0.1 lasts 0.2. A frame listed twice is
// retained twice, matching the destructor's one release per entry.
bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    for (auto* f : frames)
        if (f) {
            f->retain();
            frames_.push_back(f);
        }
    delay_ = delayPerUnit;
    return true;
}

Animation::~Animation() {
    for (auto* f : frames_) f->release();
}

}  // namespace ve
