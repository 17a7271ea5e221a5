#include "engine/RenderTexture.h"

namespace ve {

RenderTexture* RenderTexture::create(int w, int h) { return createAuto<RenderTexture>(w, h); }
bool RenderTexture::init(int w, int h) { return false; }
RenderTexture::~RenderTexture() = default;
std::string RenderTexture::textureName() const { return {}; }
void RenderTexture::begin() {}
void RenderTexture::end() {}
void RenderTexture::visitNode(Node*) {}
void RenderTexture::clear(float, float, float, float) {}
bool RenderTexture::saveToFile(const std::string&) { return false; }
void RenderTexture::failNextSave() {}
const Image& RenderTexture::image() const { static Image none; return none; }
void RenderTexture::draw(Renderer&, const Affine&) {}

}  // namespace ve
