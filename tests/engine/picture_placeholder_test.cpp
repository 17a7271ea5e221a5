// Placeholders drawn from their size and colours, textures holding one copy of
// their pixels, and captures saved without a second copy.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "SamePixels.h"
#include "ScratchAssets.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/Placeholder.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace ve;
namespace fs = std::filesystem;

namespace {

// A background with every alpha and colour mix, so each blend pair shows.
Image patterned(int w, int h) {
    // The casts keep the low 8 bits, so values wrap instead of stopping at the ends: red at (7, 0)
    // is 259 and becomes 3, blue at x = 67 is -1 and becomes 255. The result depends on the size
    // alone, so a second call gives an equal image, which the tests use to tell whether anything
    // was drawn.
    Image img;
    img.reset(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, Color4B(uint8_t(x * 37 + y * 11), uint8_t(x * 5 + y * 23), uint8_t(200 - x * 3),
                                       uint8_t((x * 13 + y * 7) % 256)));
    return img;
}

// The arguments of one drawTexture call. drawOnce passes the size of rect as the size to draw, so
// any scaling comes from world alone.
struct DrawCase {
    const char* what;
    Rect rect;  // texture rect
    Affine world;
    Color3B tint;
    uint8_t opacity;
    BlendFunc blend;
    bool flipX, flipY;
};

Image drawOnce(Texture* tex, const DrawCase& c) {
    // A new background for every call means that two results can differ only through the texture.
    Image target = patterned(48, 40);
    Renderer r(target);
    r.drawTexture(nullptr, tex, c.rect, c.rect.size, c.world, c.tint, c.opacity, c.blend, c.flipX, c.flipY);
    r.publish();
    return target;
}

class PlaceholderTest : public ::testing::Test {
protected:
    void SetUp() override { scratch_.writeManifest("image 13 9 lazy.png\n"); }
    Harness h;
    ScratchAssets scratch_;
    // Bound to what scratch_ returns, so it must stay declared after scratch_.
    const std::string& assets_ = scratch_.path();
};

}  // namespace

TEST_F(PlaceholderTest, DrawnFromItsLookEqualsDrawingItsBuiltPixels) {
    const Color3B white(255, 255, 255);
    // The last blend weighs the source by the alpha already in the target, so it needs a
    // background whose alpha varies, as patterned gives.
    const BlendFunc over{GLBlend::SRC_ALPHA, GLBlend::ONE_MINUS_SRC_ALPHA}, add{GLBlend::ONE, GLBlend::ONE},
        eraser{GLBlend::ZERO, GLBlend::ONE_MINUS_DST_ALPHA}, dstAlpha{GLBlend::DST_ALPHA, GLBlend::ONE_MINUS_SRC_ALPHA};
    auto at = [](double x, double y) { return Affine::translate(x, y); };
    // Scale first, then move: x and y are not scaled and count target pixels.
    auto scaled = [](double sx, double sy, double x, double y) {
        return Affine::scale(sx, sy).then(Affine::translate(x, y));
    };
    const Rect whole(0, 0, 13, 9);
    // The edges of the range are here on purpose. The rect past the picture ends at (18, 14),
    // outside 13 x 9. The dot is 13 * 0.00001 = 0.00013 wide and runs from 10.49999 to 10.50012,
    // just across the centre of pixel 10, so something is still drawn.
    const DrawCase cases[] = {
        {"whole picture, whole pixels", whole, at(5, 7), white, 255, over, false, false},
        {"half-pixel offset", whole, at(5.5, 7.5), white, 255, over, false, false},
        {"odd fractional offset", whole, at(3.37, 2.81), white, 255, over, false, false},
        {"magnified", whole, scaled(2.7, 3.1, 1.3, 0.6), white, 255, over, false, false},
        {"shrunk", whole, scaled(0.41, 0.77, 20.2, 10.9), white, 255, over, false, false},
        {"mirrored by scale", whole, scaled(-1.9, 1.3, 40.1, 3.2), white, 255, over, false, false},
        {"flipped", whole, scaled(1.6, 2.2, 4.4, 5.5), white, 255, over, true, true},
        {"faded", whole, scaled(2.3, 2.3, 2.2, 1.1), white, 97, over, false, false},
        {"additive, faded", whole, scaled(1.7, 1.2, 6.6, 3.3), white, 180, add, false, false},
        {"part of the picture", Rect(2, 1, 7, 5), scaled(3, 3, 4.25, 2.75), white, 255, over, false, false},
        {"rect past the picture", Rect(6, 4, 12, 10), scaled(2, 2, 1, 1), white, 255, over, false, false},
        {"fractional rect", Rect(0.5, 0.25, 10.5, 8), scaled(2, 2, 3, 3), white, 255, over, false, false},
        {"tinted", whole, scaled(2, 2, 3, 3), Color3B(200, 90, 10), 255, over, false, false},
        {"turned", whole, Affine::rotate(33).then(scaled(2.2, 1.8, 20, 12)), white, 200, over, false, false},
        {"turned, opaque", whole, Affine::rotate(-48).then(scaled(2.9, 3.3, 12, 30)), white, 255, over, false, false},
        {"turned part, flipped, tinted", Rect(2, 1, 9, 7), Affine::rotate(-71).then(scaled(3.1, 2.4, 25, 20)),
         Color3B(90, 200, 140), 230, over, true, false},
        {"turned, additive", whole, Affine::rotate(96).then(scaled(2.5, 2.5, 30, 6)), white, 255, add, false, true},
        {"eraser", whole, scaled(2, 2, 3, 3), white, 255, eraser, false, false},
        {"by destination alpha", whole, scaled(1.5, 2.5, 7, 2), white, 255, dstAlpha, false, false},
        {"shrunk to a dot", whole, scaled(1e-5, 1e-5, 10.49999, 20.49999), white, 255, over, false, false},
    };
    Texture* lazy = TextureCache::getInstance()->addImage("lazy.png");
    ASSERT_NE(lazy, nullptr);
    ASSERT_TRUE(lazy->isPlaceholder());
    // The pixels come from a second Placeholder with the same name and size, so that lazy itself
    // is never asked to build any.
    Texture* built = Texture::createWithImage("lazy.png", Placeholder("lazy.png", 13, 9).image(), false);
    ASSERT_NE(built, nullptr);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        Image want = drawOnce(built, c), got = drawOnce(lazy, c);
        EXPECT_TRUE(samePixels(got, want));
        // Two untouched backgrounds would be equal as well, so each case must also change its
        // target.
        EXPECT_NE(got.rgba, patterned(48, 40).rgba) << "the case draws nothing";
    }
    // Drawing never needed its pixels.
    EXPECT_EQ(lazy->pixelBytes(), 0u);
}

TEST_F(PlaceholderTest, PixelsAreBuiltOnlyWhenReadAndEqualTheLook) {
    Texture* t = TextureCache::getInstance()->addImage("lazy.png");
    ASSERT_NE(t, nullptr);
    // The size is known before any pixel exists, and 0 bytes held is what tells that none were
    // built.
    EXPECT_EQ(t->getPixelsWide(), 13);
    EXPECT_EQ(t->getPixelsHigh(), 9);
    EXPECT_EQ(t->pixelBytes(), 0u);
    Sprite* s = Sprite::createWithTexture(t);
    // The position is the sprite's middle. With an odd size of 13 x 9 the box starts at 10 - 6.5 =
    // 3.5 and 10 - 4.5 = 5.5, and the last check pins where such halves go: to column 4 and row 6.
    s->setPosition(10, 10);
    Image target;
    target.reset(20, 20);
    {
        Renderer r(target);
        s->visit(r, Affine::identity());
    }
    // This has to come before the call of image(), which is the moment the pixels get built.
    EXPECT_EQ(t->pixelBytes(), 0u);
    const Image& img = t->image();
    EXPECT_EQ(img.width, 13);
    EXPECT_EQ(img.height, 9);
    EXPECT_EQ(img.rgba, Assets::placeholderImage("lazy.png", 13, 9).rgba);
    const Placeholder look("lazy.png", 13, 9);
    EXPECT_EQ(img.pixel(0, 0), look.border());
    // (6, 4) is the exact middle of 13 x 9, clear of the border on every side.
    EXPECT_EQ(img.pixel(6, 4), look.fill());
    // What was drawn is the same picture: the sprite's box on the target.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(target.pixel(4 + x, 6 + y), img.pixel(x, y)) << x << ", " << y;
}

TEST_F(PlaceholderTest, TexturesKeepOneCopyOfTheirPixels) {
    Image opaque = patterned(8, 6);
    // Each pixel takes 4 bytes with alpha last, so byte 3 and every fourth after it is an alpha.
    for (std::size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    Image translucent = patterned(8, 6);
    // 192 bytes make one copy. A texture that kept a straight copy beside the one it draws from
    // would report 384.
    const std::size_t bytes = 8 * 6 * 4;
    Texture* o = Texture::createWithImage("opaque", opaque, false);
    Texture* t = Texture::createWithImage("translucent", translucent, false);
    Image target;
    target.reset(16, 16);
    {
        // Both are drawn before they are measured, so a copy made for drawing would show in the
        // count.
        Renderer r(target);
        for (Texture* tex : {o, t})
            r.drawTexture(nullptr, tex, Rect(0, 0, 8, 6), Size(8, 6), Affine::translate(4, 4), Color3B(255, 255, 255),
                          255, BlendFunc(), false, false);
    }
    EXPECT_EQ(o->pixelBytes(), bytes);
    EXPECT_EQ(t->pixelBytes(), bytes);
    // An opaque picture reads back from the one copy it draws from.
    EXPECT_EQ(o->image().rgba, opaque.rgba);
    // Reading the picture back must not have left a second copy behind.
    EXPECT_EQ(o->pixelBytes(), bytes);
    // A translucent one is straightened for the reader, within rounding.
    const Image& back = t->image();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            Color4B a = back.pixel(x, y), b = translucent.pixel(x, y);
            ASSERT_EQ(a.a, b.a);
            // At alpha 0 the colour was multiplied away and cannot come back, so only the alpha is
            // compared.
            if (b.a == 0) continue;
            // Rounding the multiplied colour loses up to about one step, and dividing by the alpha
            // again widens that step to 255 / alpha. Alpha 10 allows 255 / 10 + 1 = 26, full alpha
            // allows 2.
            int tol = 255 / b.a + 1;
            EXPECT_NEAR(a.r, b.r, tol);
            EXPECT_NEAR(a.g, b.g, tol);
            EXPECT_NEAR(a.b, b.b, tol);
        }
}

TEST_F(PlaceholderTest, CaptureSavesStraightPixelsOfItsSize) {
    RenderTexture* rt = RenderTexture::create(30, 20);
    ASSERT_NE(rt, nullptr);
    rt->clear(0.2f, 0.4f, 0.8f, 0.5f);
    Sprite* s = Sprite::create("lazy.png");
    s->setPosition(10, 10);
    // A faded sprite over a half clear ground gives pixels with partly mixed alpha, the kind that
    // a wrong conversion to straight colours would change.
    s->setOpacity(150);
    rt->begin();
    rt->visitNode(s);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("capture.png"));
    Image saved;
    ASSERT_TRUE(saved.loadPng(RenderTexture::lastSavedPath()));
    EXPECT_EQ(saved.width, 30);
    EXPECT_EQ(saved.height, 20);
    EXPECT_EQ(saved.rgba, rt->image().rgba);
    // The corner lies outside the sprite, so it keeps the cleared alpha: 0.5 * 255 = 127.5,
    // rounded up to 128.
    EXPECT_EQ(saved.pixel(0, 0).a, 128);
    // An opaque capture reads back as it was.
    rt->clear(0.1f, 0.7f, 0.3f, 1);
    rt->begin();
    rt->visitNode(s);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("capture.png"));
    // lastSavedPath belongs to the class and not to one capture, so each load has to follow
    // directly after its own save.
    ASSERT_TRUE(saved.loadPng(RenderTexture::lastSavedPath()));
    EXPECT_EQ(saved.rgba, rt->image().rgba);
    // Again the untouched corner: 25.5, 178.5 and 76.5 are each rounded up.
    EXPECT_EQ(saved.pixel(0, 0), Color4B(26, 179, 77, 255));
    // A second capture of the same size saves its own pixels, not the first one's.
    RenderTexture* again = RenderTexture::create(30, 20);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->saveToFile("capture.png"));
    ASSERT_TRUE(saved.loadPng(RenderTexture::lastSavedPath()));
    // Nothing was cleared or drawn into the second capture, so its file must be all zero. Pixels
    // left over from the first one, in memory or in the file of the same name, would show here.
    for (uint8_t v : saved.rgba) ASSERT_EQ(v, 0);
}

TEST_F(PlaceholderTest, DrawListItemsHoldTheirTexture) {
    Sprite* s = Sprite::create("lazy.png");
    ASSERT_NE(s, nullptr);
    // The test holds its own reference until the release below, so it decides when the sprite
    // goes.
    s->retain();
    Image target;
    target.reset(20, 20);
    {
        Renderer r(target);
        s->visit(r, Affine::identity());
        r.publish();
    }
    // The sprite and the cache let go; the last draw list still names what it drew.
    TextureCache::getInstance()->removeAllTextures();
    s->release();
    // Draining drops the references still waiting in the pool. Without it they could keep the
    // texture alive, and the checks below would prove nothing about the draw list.
    AutoreleasePool::drain();
    ASSERT_EQ(Renderer::lastDrawList().size(), 1u);
    EXPECT_EQ(Renderer::lastDrawList()[0].textureName(), "lazy.png");
    // The size is read through the item's own texture, which works only if the item kept it alive.
    EXPECT_EQ(Renderer::lastDrawList()[0].texture->getPixelsWide(), 13);
}

TEST_F(PlaceholderTest, PngReadsBackTheSamePixelsWhateverFormItIsWrittenIn) {
    // The image is taken by value, so the caller's own pixels keep their alpha.
    auto opaqueOf = [](Image img) {
        for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
        return img;
    };
    Image flat = Placeholder("flat.png", 40, 30).image();
    Image many = opaqueOf(patterned(64, 48));  // more than 256 colours
    Image some;                                 // exactly 256 colours
    some.reset(32, 8);
    // Red counts from 0 to 255, so no two of the 256 pixels share a colour. That is the most a PNG
    // palette can hold, and one more would need another form.
    for (int i = 0; i < 256; ++i) some.setPixel(i % 32, i / 32, Color4B(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 255));
    Image translucent = patterned(20, 10);
    Image runs;  // runs of every length from 1 to 9, ending anywhere in a row of odd width
    runs.reset(37, 9);
    // Row y starts with a run of 1 + y, and each next length is 1 + (len + 2) % 9. Row 0 goes 1,
    // 4, 7, 1 and so on, row 1 goes 2, 5, 8, row 2 goes 3, 6, 9, so together they cover every
    // length. The colour number i carries on from row to row.
    for (int y = 0, i = 0; y < 9; ++y)
        for (int x = 0, len = 1 + y, left = len; x < 37; ++x, --left) {
            if (left == 0) left = len = 1 + (len + 2) % 9, ++i;
            runs.setPixel(x, y, Color4B(uint8_t(i * 40), uint8_t(255 - i * 20), uint8_t(i % 3 * 90), 255));
        }
    // Tall opaque pictures are compressed in pieces side by side; 333 rows end in a short piece.
    Image tallFlat = Placeholder("tall.png", 300, 333).image();
    Image tallMany = opaqueOf(patterned(300, 333));
    // The cases only point at the images above, which therefore have to outlive the loop.
    struct Case {
        const char* what;
        const Image* img;
        int colourType;  // as written: palette, RGB or RGBA
    } cases[] = {{"flat", &flat, 3},           {"256 colours", &some, 3},     {"runs", &runs, 3},
                 {"many colours", &many, 2},   {"translucent", &translucent, 6}, {"tall flat", &tallFlat, 3},
                 {"tall, many colours", &tallMany, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = assets_ + "/round.png";
        ASSERT_TRUE(c.img->savePng(path));
        std::ifstream in(path, std::ios::binary);
        // A PNG starts with 8 bytes of signature, then 8 bytes of length and chunk name, 4 of
        // width, 4 of height and 1 of bit depth. That makes 25, so byte 25 is the colour type and
        // 26 bytes are enough.
        char header[26];
        in.read(header, sizeof header);
        EXPECT_EQ(int(header[25]), c.colourType);
        Image back;
        ASSERT_TRUE(back.loadPng(path));
        EXPECT_EQ(back.width, c.img->width);
        EXPECT_EQ(back.height, c.img->height);
        // The written form may vary, but what is read back must be the same RGBA bytes in every
        // case.
        EXPECT_EQ(back.rgba, c.img->rgba);
    }
}

TEST_F(PlaceholderTest, DeferredBandsPaintWhatImmediateDrawingPaints) {
    Texture* lazy = TextureCache::getInstance()->addImage("lazy.png");
    Texture* pixels = Texture::createWithImage("pixels", patterned(17, 23), false);
    ASSERT_NE(lazy, nullptr);
    const BlendFunc over{GLBlend::SRC_ALPHA, GLBlend::ONE_MINUS_SRC_ALPHA}, add{GLBlend::ONE, GLBlend::ONE},
        eraser{GLBlend::ZERO, GLBlend::ONE_MINUS_DST_ALPHA};
    // A few draws are painted band after band here; many are shared out among threads.
    auto drawAll = [&](Renderer& r, int draws) {
        // Everything here follows from i alone, so both renderers are given exactly the same calls
        // in the same order.
        for (int i = 0; i < draws; ++i) {
            Texture* t = i % 3 == 0 ? pixels : lazy;
            // Every seventh is upright and untinted: the straight paths for pictures and placeholders.
            const bool upright = i % 7 == 0;
            // Draw 14 is upright, scaled by 5 and 2, and moved to (20 + 518 % 200, 742 % 330) =
            // (138, 82). The positions spread over the whole height, so draws fall into different
            // bands and across their edges.
            Affine world = Affine::rotate(upright ? 0 : i * 17.0)
                               .then(Affine::scale(1 + i % 5, 2 + i % 7))
                               .then(Affine::translate(20 + (i * 37) % 200, (i * 53) % 330));
            // The clip covers draws 25 to 39, and the clear at 30 falls within it. Deferred
            // painting has to keep both in their place among the draws.
            if (i == 25) r.pushClip(Rect(30, 40, 150, 200));
            if (i == 40) r.popClip();
            if (i == 30) r.clear(Color4B(10, 20, 30, 128));
            // Tint and opacity wrap past 255: at i = 68 the opacity is 256 and becomes 0, so the
            // long run has draws that are fully faded as well.
            r.drawTexture(nullptr, t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())),
                          t->getContentSize(), world,
                          upright ? Color3B(255, 255, 255) : Color3B(255, uint8_t(200 + i), uint8_t(i * 4)),
                          uint8_t(120 + i * 2), i % 11 == 0 ? add : i % 13 == 0 ? eraser : over, i % 2 == 0,
                          i % 4 == 0);
            // Filled boxes are mixed in among the pictures, so painting the two kinds in separate
            // passes would give another result.
            if (i % 9 == 0)
                r.fillRect(nullptr, Size(40, 25), Affine::rotate(i).then(Affine::translate(i * 3, i * 5)),
                           Color4B(200, 100, uint8_t(i), uint8_t(100 + i)));
        }
    };
    // Even the shorter run goes past draw 40, so both contain the clip, the clear and the end of
    // the clip.
    for (int draws : {60, 400}) {
        SCOPED_TRACE(draws);
        Image now = patterned(230, 330), later = patterned(230, 330);
        {
            Renderer r(now);
            drawAll(r, draws);
            r.publish();
        }
        {
            Renderer r(later);
            // Set before the first draw, so that the whole sequence is deferred.
            r.setDeferred(true);
            drawAll(r, draws);
            // The comparison comes after this and after the renderer's block has ended, when the
            // deferred painting must have reached the image.
            r.publish();
        }
        EXPECT_EQ(later.rgba, now.rgba);
        // Two images left as they were would be equal too, so the draws must have changed
        // something.
        EXPECT_NE(now.rgba, patterned(230, 330).rgba);
    }
}
