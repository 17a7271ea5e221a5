#include "engine/Renderer.h"

namespace ve {

namespace {
std::vector<DrawItem> g_last;
}

Renderer::Renderer(Image& target) : target_(target) {}
Renderer::~Renderer() = default;
void Renderer::drawTexture(const Node* node, const Texture* tex, const Rect& texRect, const Size&, const Affine& world,
                           const Color3B& color, uint8_t opacity, const BlendFunc& blend, bool, bool) {
    DrawItem it;
    it.texture = tex ? tex->getName() : std::string();
    it.rect = texRect;
    it.world = world;
    it.color = color;
    it.opacity = opacity;
    it.blend = blend;
    it.node = node;
    list_.push_back(it);
}
void Renderer::fillRect(const Node* node, const Size& size, const Affine& world, const Color4B& color) {
    DrawItem it;
    it.rect = Rect(Vec2(), size);
    it.world = world;
    it.node = node;
    list_.push_back(it);
}
void Renderer::pushClip(const Rect& r) { clips_.push_back(r); }
void Renderer::popClip() { if (!clips_.empty()) clips_.pop_back(); }
const std::vector<DrawItem>& Renderer::lastDrawList() { return g_last; }
void Renderer::publish() { g_last = list_; }

Image screenshot() { return Image(); }

}  // namespace ve
