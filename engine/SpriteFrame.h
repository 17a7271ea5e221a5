#pragma once
// Sprite frames and frame animations.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace ve {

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
