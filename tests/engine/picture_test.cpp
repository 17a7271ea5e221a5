// Textures, assets, sprites, the software renderer and render textures.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "SamePixels.h"
#include "ScratchAssets.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace ve;
namespace fs = std::filesystem;

namespace {

// Channels run red, green, blue, alpha, each 0 to 255. The picture tests compare against these
// four both exactly and through near(), so all of them are fully opaque.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);
// All four channels are zero, so an exact comparison with kClear also demands that no colour is
// left behind under a zero alpha.
const Color4B kClear(0, 0, 0, 0);

// 4 x 4, quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
Image quadrants() {
    // Rows count from the top, so pixel (0, 0) is red. The four corners all differ, which lets a
    // test tell every flip or quarter turn apart by reading one pixel in each quadrant.
    Image img;
    img.reset(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.setPixel(x, y, y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite));
    return img;
}

// One colour throughout means the result of a draw does not depend on which texel was sampled.
// That lets the blend test below use a rotated draw without caring about the mapping.
Image solid(int w, int h, Color4B c) {
    Image img;
    img.reset(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, c);
    return img;
}

::testing::AssertionResult near(Color4B got, Color4B want, int tol = 2) {
    // The arguments widen to int before the subtraction, so 0 against 255 gives a distance of 255
    // and cannot wrap as it would in eight bits. Each channel must be within the tolerance by
    // itself; errors are not summed.
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    // The casts to int matter for the message: streamed as they are, 8-bit channels would print as
    // characters instead of numbers.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << "," << int(want.a) << ")";
}

// A PNG of 16-bit samples written with libpng itself; gamma: "" none, "gAMA 1.0" linear, "sRGB".
void write16(const std::string& path, int colorType, const std::vector<uint16_t>& samples, int w,
             const std::string& gamma) {
    // A failed ASSERT in this helper returns from the helper alone. The calling test goes on,
    // already marked as failed.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // With null error handlers libpng reports an error its default way and jumps to png_jmpbuf,
    // which is why the setjmp below has to be in place before anything is written.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Any type other than grey or RGB is taken as four channels, so pass just grey, RGB or RGBA
    // here.
    const int channels = colorType == PNG_COLOR_TYPE_GRAY ? 1 : colorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
    // The height follows from the sample count: three RGB samples at width 1 give 3 / (3 * 1) = 1
    // row. Samples that do not fill a whole row are dropped by the division.
    const int h = int(samples.size()) / (channels * w);
    // setjmp returns 0 the first time. A libpng error comes back here with a non-zero value, skips
    // the writing and falls through to the cleanup.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 16, colorType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // The gamma chunks must be set before png_write_info, because that call writes out the
        // header chunks. With an empty gamma string neither is set and the file states nothing
        // about its gamma.
        if (gamma == "gAMA 1.0") png_set_gAMA(png, info, 1.0);
        if (gamma == "sRGB") png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
        png_write_info(png, info);
        std::vector<uint8_t> row(std::size_t(w * channels * 2));
        for (int y = 0; y < h; ++y) {
            for (int i = 0; i < w * channels; ++i) {
                uint16_t v = samples[std::size_t(y * w * channels + i)];
                // For 30000, which is 0x7530, the row gets 0x75 and then 0x30.
                row[std::size_t(2 * i)] = uint8_t(v >> 8);  // big-endian on disk
                row[std::size_t(2 * i + 1)] = uint8_t(v);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    // Reached after success and after a jump back alike, so the write structures and the file are
    // released on both paths.
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// A valid 1-bit grey PNG of any size: a few bytes a row, so huge pictures stay small files.
void writeBilevel(const std::string& path, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        // A bit depth of 1 packs eight pixels into a byte, so a row of 2048 pixels takes 256 bytes
        // before compression.
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Adding 7 rounds up, so a width that is no multiple of 8 still gets its last partial
        // byte. The leftmost pixel sits in the highest bit, so 0xAA gives white, black, white,
        // black. The same buffer serves for all rows.
        std::vector<uint8_t> row(std::size_t((w + 7) / 8), 0xAA);
        for (int y = 0; y < h; ++y) png_write_row(png, row.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Signature, a header claiming w x h RGBA8, the start of a pixel stream, and the end.
void writeHeaderOnly(const std::string& path, uint32_t w, uint32_t h) {
    // Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while
    // the checksum covers type and data together; mixing the two up would make the file fail for a
    // reason the test does not mean.
    auto chunk = [](std::string& out, const char* type, const std::string& data) {
        uint32_t n = uint32_t(data.size());
        // Shifts of 24, 16, 8 and 0 put the highest byte first, as PNG wants. A value of 16384
        // (0x4000) comes out as 00 00 40 00.
        for (int s = 24; s >= 0; s -= 8) out += char(n >> s);
        std::string body = std::string(type, 4) + data;
        out += body;
        uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
        for (int s = 24; s >= 0; s -= 8) out += char(crc >> s);
    };
    std::string ihdr;
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) ihdr += char(v >> s);
    // The explicit length is needed because the text contains zero bytes; built from the bare
    // literal, the string would end at the first of them. With the eight bytes of width and height
    // this makes the 13 bytes of an IHDR.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string file = "\x89PNG\r\n\x1a\n";
    chunk(file, "IHDR", ihdr);
    // Again the length is given because the last byte is zero. The stream is cut off on purpose: a
    // reader that refuses the size in the header never gets this far.
    chunk(file, "IDAT", std::string("\x78\x01\x00", 3));
    chunk(file, "IEND", "");
    std::ofstream(path, std::ios::binary) << file;
}

// A harness plus a private asset folder with its own manifest.
class PictureTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture and starts from an empty manifest, so a name resolves just
    // through what the test itself lists, adds or writes to disk.
    void SetUp() override { writeManifest(""); }
    void writeManifest(const std::string& body) { scratch_.writeManifest(body); }
    // The file lands in the private asset folder but is not listed in the manifest. As in the
    // other void helpers, a failed ASSERT ends this call and not the test.
    void writePng(const std::string& name, const Image& img) { ASSERT_TRUE(img.savePng(assets_ + "/" + name)); }
    // Registers a size in code, without touching the manifest file. With no picture of that name
    // on disk, loading it yields a generated placeholder of w x h pixels.
    void addImage(const std::string& name, int w, int h) {
        Assets::Entry e;
        e.width = w;
        e.height = h;
        Assets::addEntry(name, e);
    }
    // Members are built in this order and destroyed in reverse, so the harness outlives the
    // scratch folder. assets_ is a reference taken from scratch_, so it has to stay declared after
    // it.
    Harness h;
    ScratchAssets scratch_;
    const std::string& assets_ = scratch_.path();
};

}  // namespace

// ---------------------------------------------------------------- assets

TEST_F(PictureTest, ResolutionOrderIsFileThenPlaceholderThenMissing) {
    // A line is a kind, its numbers, and then a name that takes the rest of the line, spaces
    // included. The size "x" makes the broken.png line invalid, so that name ends up unknown. A
    // sound's "-" stands for no stated length and is read back as -1.
    writeManifest(
        "# comment\n"
        "image 5 5 both.png\n"
        "image 7 3 listed.png\n"
        "image 9 4 Dubai_Girl_hair_thumb_ (1).png\n"
        "image x 4 broken.png\n"
        "particle 1.5 burst.plist\n"
        "sound - razer.mp3\n");
    // The manifest says 5 x 5 while the file is 2 x 2. The expected size of 2 x 2 below shows that
    // a file on disk wins over its manifest entry.
    writePng("both.png", solid(2, 2, kGreen));
    writePng("file only.png", solid(3, 1, kBlue));

    // The last five rows are near misses: other letter case, a trailing space, a name from a
    // refused line, a path that climbs out of the folder, and an empty name. Names have to match
    // exactly, with no trimming or folding.
    struct Case {
        const char* name;
        Assets::Resolution how;
        int w, h;
        bool placeholder;
    } cases[] = {
        {"both.png", Assets::Resolution::File, 2, 2, false},
        {"file only.png", Assets::Resolution::File, 3, 1, false},
        {"listed.png", Assets::Resolution::Placeholder, 7, 3, true},
        {"Dubai_Girl_hair_thumb_ (1).png", Assets::Resolution::Placeholder, 9, 4, true},
        {"LISTED.png", Assets::Resolution::Missing, 0, 0, false},
        {"listed.png ", Assets::Resolution::Missing, 0, 0, false},
        {"broken.png", Assets::Resolution::Missing, 0, 0, false},
        {"../listed.png", Assets::Resolution::Missing, 0, 0, false},
        {"", Assets::Resolution::Missing, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Assets::resolve(c.name), c.how);
        Sprite* s = Sprite::create(c.name);
        // A missing picture gives a null sprite, not an empty one, so the checks that follow would
        // dereference null without this early exit.
        if (c.how == Assets::Resolution::Missing) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        // Size and rect both come from the texture that was really loaded, and the name stays the
        // one asked for, even for a placeholder.
        EXPECT_EQ(s->getContentSize(), Size(float(c.w), float(c.h)));
        EXPECT_EQ(s->getTextureRect(), Rect(0, 0, float(c.w), float(c.h)));
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(s->getTexture()->isPlaceholder(), c.placeholder);
        EXPECT_EQ(s->textureName(), c.name);
    }
    EXPECT_TRUE(h.logContains("TextureCache: missing image \"LISTED.png\""));

    const Assets::Entry* burst = Assets::find("burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->kind, Assets::Kind::Particle);
    EXPECT_DOUBLE_EQ(burst->duration, 1.5);
    ASSERT_NE(Assets::find("razer.mp3"), nullptr);
    EXPECT_EQ(Assets::find("razer.mp3")->duration, -1);

    // A test entry shadows nothing on disk and goes away again.
    addImage("strand.png", 20, 361);
    EXPECT_EQ(Assets::resolve("strand.png"), Assets::Resolution::Placeholder);
    // This drops what addEntry put in and leaves entries read from the manifest alone: strand.png
    // goes missing again while listed.png still resolves.
    Assets::clearExtraEntries();
    EXPECT_EQ(Assets::resolve("strand.png"), Assets::Resolution::Missing);
    EXPECT_EQ(Assets::resolve("listed.png"), Assets::Resolution::Placeholder);
}

TEST_F(PictureTest, ManifestRefusesNumbersThatAreNoLengthOrSize) {
    // Number parsers of the standard library accept many of these spellings, such as nan, inf,
    // 0x10 and 1e2. A NaN or infinite duration would then reach timing code, so the manifest
    // reader has to refuse them by itself.
    const char* bad[] = {
        "particle nan a.plist", "sound inf b.mp3", "sound -inf c.mp3", "particle infinity d.plist",
        "sound NaN e.mp3", "particle -nan f.plist", "image inf 4 g.png", "image 4 nan h.png",
        "image 4096 4096 i.png",  // its placeholder alone would be 64 MiB
        // Plain decimals only: no base prefix, exponent or hex float.
        "image 0x10 16 j.png", "image 16 1e2 k.png", "sound 0x1p1 l.mp3", "particle 2e0 m.plist",
        "image 16 +-4 n.png", "sound 1,5 o.mp3",
    };
    std::string body;
    // The bad lines come first, so the line number expected in the log is simply the index in the
    // array plus one.
    for (const char* line : bad) body += std::string(line) + "\n";
    // These three must pass: a plain decimal, an explicit -1, and 2048 x 2048, whose placeholder
    // takes 2048 * 2048 * 4 bytes = 16 MiB.
    body += "sound 1.25 fine.mp3\nparticle -1 endless.plist\nimage 2048 2048 largest.png\n";
    // Cleared before the manifest is written, so that the count at the end covers the lines of
    // this manifest and nothing logged earlier.
    h.clearLog();
    writeManifest(body);
    int lineNo = 0;
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        ++lineNo;
        // None of these names contains a space, so the text after the last one is the name:
        // "particle nan a.plist" gives "a.plist".
        std::string name = std::string(line).substr(std::string(line).rfind(' ') + 1);
        EXPECT_EQ(Assets::find(name), nullptr);
        EXPECT_TRUE(h.logContains("assets: " + assets_ + "/manifest.txt:" + std::to_string(lineNo) +
                                  ": bad line \"" + line + "\""));
    }
    ASSERT_NE(Assets::find("fine.mp3"), nullptr);
    EXPECT_DOUBLE_EQ(Assets::find("fine.mp3")->duration, 1.25);
    ASSERT_NE(Assets::find("endless.plist"), nullptr);
    EXPECT_EQ(Assets::find("endless.plist")->duration, -1);
    ASSERT_NE(Assets::find("largest.png"), nullptr);
    // One log line for each bad entry and no more, which also shows that the three good lines were
    // accepted silently.
    EXPECT_EQ(h.log().size(), std::size(bad));
}

// A name listed twice keeps its first entry; the later one is a bad line that says why.
TEST_F(PictureTest, ManifestKeepsTheFirstEntryOfANameListedTwice) {
    // Setting up the fixture may already have logged something, and the log is compared as a whole
    // below.
    h.clearLog();
    writeManifest("image 200 200 mainscreen_play_button.png\nsound 1.5 click.mp3\n# a comment\n"
                  "image 100 100 mainscreen_play_button.png\nsound - click.mp3\nparticle 2 click.mp3\n"
                  "image 50 60 other.png\n");
    const Assets::Entry* button = Assets::find("mainscreen_play_button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width, 200);
    EXPECT_EQ(button->height, 200);
    // Names are unique across kinds, not within one: the later "particle 2 click.mp3" is refused
    // too, and the entry stays a sound of 1.5 seconds.
    const Assets::Entry* click = Assets::find("click.mp3");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->kind, Assets::Kind::Sound);
    EXPECT_DOUBLE_EQ(click->duration, 1.5);
    ASSERT_NE(Assets::find("other.png"), nullptr);
    const std::string at = "assets: " + assets_ + "/manifest.txt:";
    EXPECT_EQ(h.log(), (std::vector<std::string>{
                           at + "4: bad line \"image 100 100 mainscreen_play_button.png\" "
                                "(mainscreen_play_button.png is listed on line 1 already)",
                           at + "5: bad line \"sound - click.mp3\" (click.mp3 is listed on line 2 already)",
                           at + "6: bad line \"particle 2 click.mp3\" (click.mp3 is listed on line 2 already)",
                       }));
}

TEST_F(PictureTest, PlaceholderIsFlatOpaqueWithDarkerBorderAndStable) {
    addImage("dot.png", 10, 6);
    addImage("other.png", 10, 6);
    Texture* t = TextureCache::getInstance()->addImage("dot.png");
    ASSERT_NE(t, nullptr);
    const Image& img = t->image();
    // In a 10 x 6 picture (5, 3) lies well inside and (0, 0) on the edge. The coordinates checked
    // below fix the border at one pixel: (1, 1) and (8, 4) are already fill.
    Color4B fill = img.pixel(5, 3), border = img.pixel(0, 0);
    EXPECT_EQ(fill.a, 255);
    EXPECT_EQ(border.a, 255);
    // Less-or-equal on each channel allows for a fill channel that is 0 and cannot get darker. The
    // inequality of the two colours then demands that at least one channel did.
    EXPECT_LE(border.r, fill.r);
    EXPECT_LE(border.g, fill.g);
    EXPECT_LE(border.b, fill.b);
    EXPECT_FALSE(border == fill);
    for (auto [x, y] : {std::pair{9, 5}, {9, 0}, {0, 5}, {4, 0}}) EXPECT_EQ(img.pixel(x, y), border);
    for (auto [x, y] : {std::pair{1, 1}, {8, 4}}) EXPECT_EQ(img.pixel(x, y), fill);
    // The pixels follow from name and size alone: generating the same name again matches byte for
    // byte, and another name of the same size looks different. Screenshots with placeholders can
    // therefore be repeated.
    EXPECT_EQ(Assets::placeholderImage("dot.png", 10, 6).rgba, img.rgba);
    EXPECT_NE(Assets::placeholderImage("other.png", 10, 6).rgba, img.rgba);
}

// ---------------------------------------------------------------- cache

TEST_F(PictureTest, CachePurgeKeepsHeldTexturesAndReloadsLater) {
    writePng("held.png", solid(2, 2, kRed));
    addImage("loose.png", 4, 4);
    TextureCache* cache = TextureCache::getInstance();
    Texture* held = cache->addImage("held.png");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(cache->addImage("held.png"), held);
    Sprite* s = Sprite::create("held.png");
    ASSERT_NE(s, nullptr);
    // Sprites are created autoreleased, so without this retain the drain below would free the
    // sprite and, with it, the reference that keeps the texture alive.
    s->retain();
    Texture* loose = cache->addImage("loose.png");
    // Draining removes the temporary references, so the counts that follow show the real owners.
    AutoreleasePool::drain();
    EXPECT_EQ(held->getReferenceCount(), 2u);   // cache + sprite
    EXPECT_EQ(loose->getReferenceCount(), 1u);  // cache only: the purge frees it

    // The purge gives up the cache's reference alone. The sprite still owns held, whose pixels
    // stay readable, but loose had no other owner and its pointer must not be used from here on.
    cache->removeAllTextures();
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_EQ(s->getTexture(), held);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_EQ(held->image().pixel(1, 1), kRed);

    // The file changed on disk: a load after the purge reads it again.
    writePng("held.png", solid(3, 5, kBlue));
    Texture* again = cache->addImage("held.png");
    ASSERT_NE(again, nullptr);
    // The old texture is still alive through the sprite, so the new one cannot happen to sit at
    // the same address and the comparison of pointers is meaningful.
    EXPECT_NE(again, held);
    EXPECT_EQ(again->getPixelsWide(), 3);
    EXPECT_EQ(again->getPixelsHigh(), 5);
    // Balances the retain above; the sprite goes and takes the last reference to the old texture
    // with it.
    s->release();
}

// ---------------------------------------------------------------- sprites

TEST_F(PictureTest, SetTextureKeepsSizeAndRectDisplayFrameTakesFrameSize) {
    writePng("tall.png", solid(4, 6, kRed));
    writePng("wide.png", solid(8, 2, kGreen));
    Sprite* s = Sprite::create("tall.png");
    ASSERT_NE(s, nullptr);
    Texture* wide = TextureCache::getInstance()->addImage("wide.png");

    // Swaps the picture only. Size and rect stay 4 x 6 although the new texture is 8 x 2, so code
    // that wants the new size has to set it or use a display frame.
    s->setTexture(wide);
    EXPECT_EQ(s->getTexture(), wide);
    EXPECT_EQ(s->getContentSize(), Size(4, 6));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 4, 6));
    // A null texture is ignored and the current one stays.
    s->setTexture(nullptr);
    EXPECT_EQ(s->getTexture(), wide);

    // Drawn: the kept rect shows the new picture's top 2 rows, the rest is transparent.
    RenderTexture* rt = RenderTexture::create(4, 6);
    ASSERT_NE(rt, nullptr);
    // The anchor is the centre, so a 4 x 6 sprite at (2, 3) fills the 4 x 6 target exactly and
    // target pixels match rect pixels one to one.
    s->setPosition(2, 3);
    rt->begin();
    rt->visitNode(s);
    rt->end();
    EXPECT_EQ(rt->image().pixel(1, 0), kGreen);
    EXPECT_EQ(rt->image().pixel(3, 1), kGreen);
    // The kept rect reaches down to row 5, but the texture has rows 0 and 1 alone. Outside the
    // texture nothing is drawn, and its edge is not stretched.
    EXPECT_EQ(rt->image().pixel(1, 2), kClear);
    EXPECT_EQ(rt->image().pixel(3, 5), kClear);

    SpriteFrame* frame = SpriteFrame::create("wide.png");
    ASSERT_NE(frame, nullptr);
    // Unlike setTexture, this takes over the size and rect of the frame as well.
    s->setDisplayFrame(frame);
    EXPECT_EQ(s->getContentSize(), Size(8, 2));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 8, 2));
    EXPECT_EQ(SpriteFrame::create("nope.png"), nullptr);

    // Flips leave the box alone.
    Rect box = s->getBoundingBox();
    s->setFlipX(true);
    s->setFlipY(true);
    EXPECT_EQ(s->getBoundingBox(), box);
    EXPECT_EQ(s->getBlendFunc(), (BlendFunc{GLBlend::SRC_ALPHA, GLBlend::ONE_MINUS_SRC_ALPHA}));
}

TEST_F(PictureTest, BatchDrawsChildrenInZThenArrivalOrderPastCapacity) {
    addImage("bubble.png", 4, 4);
    addImage("stray.png", 4, 4);
    // The capacity of 2 is a starting size and no limit: six children are added below and the
    // batch has to grow.
    SpriteBatchNode* batch = SpriteBatchNode::create("bubble.png", 2);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(SpriteBatchNode::create("nope.png", 2), nullptr);
    // With tags 100 to 104 in order of adding, sorting by z gives 103 (-1), then 101 and 104 (0),
    // then 100 and 102 (1). Equal z keeps the order of arrival.
    int zs[] = {1, 0, 1, -1, 0};
    for (int i = 0; i < 5; ++i) batch->addChild(Sprite::createWithTexture(batch->getTexture()), zs[i], 100 + i);
    // A child with a foreign texture is logged but not refused. It is still drawn, with its own
    // texture, and at z 2 comes last.
    batch->addChild(Sprite::create("stray.png"), 2, 200);
    EXPECT_GE(batch->getCapacity(), 6);
    EXPECT_TRUE(h.logContains("SpriteBatchNode: child texture \"stray.png\" is not the batch texture \"bubble.png\""));

    Image target;
    target.reset(16, 16);
    Renderer r(target);
    // Visiting with a renderer of its own, without a scene, leaves exactly this batch's items in
    // the draw list.
    batch->visit(r, Affine::identity());
    std::vector<int> tags;
    for (auto& it : r.drawList()) tags.push_back(it.tag);
    EXPECT_EQ(tags, (std::vector<int>{103, 101, 104, 100, 102, 200}));
    EXPECT_EQ(r.drawList().back().textureName(), "stray.png");
}

// ---------------------------------------------------------------- renderer

TEST_F(PictureTest, BlendPairsFollowTheGlEquation) {
    const unsigned Z = GLBlend::ZERO, O = GLBlend::ONE, SA = GLBlend::SRC_ALPHA, ISA = GLBlend::ONE_MINUS_SRC_ALPHA,
                   DA = GLBlend::DST_ALPHA, IDA = GLBlend::ONE_MINUS_DST_ALPHA;
    // The target stores straight colour, not colour multiplied by alpha: red at opacity 128 over
    // nothing is kept as (255, 0, 0, 128). Over opaque blue the same red gives 255 * 128 / 255 =
    // 128 red and 127 blue. Sums clamp, as the additive row's alpha of 255 shows. With a source
    // factor of ZERO, tint and opacity have no effect, which is what the faded eraser row checks.
    struct Case {
        const char* what;
        Color4B dst, src;
        uint8_t opacity;
        Color3B tint;
        unsigned sf, df;
        Color4B want;
    } cases[] = {
        {"over opaque", kBlue, kRed, 255, {255, 255, 255}, SA, ISA, kRed},
        {"over half opacity", kBlue, kRed, 128, {255, 255, 255}, SA, ISA, {128, 0, 127, 255}},
        {"over transparent target", kClear, kRed, 128, {255, 255, 255}, SA, ISA, {255, 0, 0, 128}},
        {"premultiplied over", kBlue, kRed, 255, {255, 255, 255}, O, ISA, kRed},
        {"tinted over", kBlue, kWhite, 255, {255, 0, 0}, SA, ISA, kRed},
        {"additive", kBlue, kRed, 255, {255, 255, 255}, O, O, {255, 0, 255, 255}},
        {"keep destination", kBlue, kRed, 255, {255, 255, 255}, Z, O, kBlue},
        {"source by dest alpha, transparent", kClear, kRed, 255, {255, 255, 255}, DA, Z, kClear},
        {"source by dest alpha, opaque", kBlue, kRed, 255, {255, 255, 255}, DA, Z, kRed},
        {"source where dest is empty", kClear, kRed, 255, {255, 255, 255}, IDA, O, kRed},
        {"cut out", kBlue, kRed, 255, {255, 255, 255}, Z, ISA, kClear},
        {"eraser on transparent", kClear, kRed, 255, {255, 255, 255}, Z, IDA, kClear},
        {"eraser on opaque", kBlue, kRed, 255, {255, 255, 255}, Z, IDA, kClear},
        {"eraser tinted, faded", kClear, kWhite, 40, {10, 20, 30}, Z, IDA, kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture* t = Texture::createWithImage("src", solid(4, 4, c.src), false);
        Image target = solid(4, 4, c.dst);
        {
            // The inner block destroys the renderer before the pixels are read. Draws are queued,
            // so the target may not be finished while the renderer lives.
            Renderer r(target);
            // Rotated a quarter turn about the centre, so both straight and turned draws are covered.
            Affine world = Affine::translate(-2, -2).then(Affine::rotate(90)).then(Affine::translate(2, 2));
            // Moving the centre to the origin, turning and moving back maps the 4 x 4 square onto
            // itself, so all 16 target pixels are still covered.
            r.drawTexture(nullptr, t, Rect(0, 0, 4, 4), Size(4, 4), world, c.tint, c.opacity, BlendFunc{c.sf, c.df},
                          false, false);
        }
        for (auto [x, y] : {std::pair{0, 0}, {3, 3}, {1, 2}}) EXPECT_TRUE(near(target.pixel(x, y), c.want));
    }
}

TEST_F(PictureTest, EraserLeavesARenderTextureTransparent) {
    addImage("brush.png", 6, 6);
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    Sprite* brush = Sprite::create("brush.png");
    // The target factor is one minus the target's own alpha. An empty pixel gives 0 * (1 - 0) = 0
    // and the source adds nothing, so stamping on an empty canvas must leave it empty.
    brush->setBlendFunc(GLBlend::ZERO, GLBlend::ONE_MINUS_DST_ALPHA);
    rt->begin();
    for (int i = 0; i < 1450; ++i) {
        // The brush walks along x and moves up after 32 stamps. 1450 stamps make 45 full rows and
        // a bit, so the whole canvas is covered once and its first rows a second time.
        brush->setPosition(float(i % 32), float((i / 32) % 32));
        rt->visitNode(brush);
    }
    rt->end();
    // ASSERT instead of EXPECT stops at the first non-zero byte; otherwise a broken blend would
    // report up to 4096 failures.
    for (uint8_t v : rt->image().rgba) ASSERT_EQ(v, 0);
    // The finished pass has one record for each stamp, even though not one of them changed a
    // pixel.
    EXPECT_EQ(Renderer::lastDrawList().size(), 1450u);
}

TEST_F(PictureTest, ClipLimitsDrawingAndIsRecorded) {
    addImage("wall.png", 16, 16);
    Sprite* s = Sprite::create("wall.png");
    s->setPosition(8, 8);
    Image target;
    target.reset(16, 16);
    {
        // The clip stack has to be balanced: each pushClip is undone by one popClip before the
        // renderer goes.
        Renderer r(target);
        r.pushClip(Rect(0, 0, 16, 8));   // lower half, GL
        r.pushClip(Rect(4, 0, 16, 16));  // intersected: x >= 4
        s->visit(r, Affine::identity());
        r.popClip();
        r.popClip();
        ASSERT_EQ(r.drawList().size(), 1u);
        EXPECT_TRUE(r.drawList()[0].clipped);
        // The second clip spans x 4 to 20 and is cut by the first to 4 to 16. In y the lower bound
        // of 8 wins, which leaves 12 x 8 at (4, 0).
        EXPECT_EQ(r.drawList()[0].clip, Rect(4, 0, 12, 8));
    }
    // GL counts y from the bottom and images from the top, so GL y 0 to 8 is rows 8 to 15 of 16.
    // Row 12 is inside, row 4 is cut off by the first clip and column 2 by the second.
    EXPECT_EQ(target.pixel(10, 12).a, 255);  // lower half in rows
    EXPECT_EQ(target.pixel(10, 4).a, 0);
    EXPECT_EQ(target.pixel(2, 12).a, 0);
}

// ---------------------------------------------------------------- screenshot

TEST_F(PictureTest, ScreenshotSkipsHiddenNodesAndRecordsTheDrawList) {
    addImage("face.png", 10, 10);
    addImage("panel.png", 10, 10);
    h.setFrameSize(64, 48);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    // z -1 puts the background under the sprites, so it is also the first entry in the draw list.
    LayerColor* back = LayerColor::create(Color4B(0, 0, 255, 255), 64, 48);
    layer->addChild(back, -1);
    Sprite* face = Sprite::create("face.png");
    // At scale 0.8 the 10 x 10 face covers 8 x 8 around (16, 16). In a 48-row picture GL y 16 is
    // row 32, which is where the pixel checks look.
    face->setPosition(16, 16);
    face->setScale(0.8f);
    face->setTag(7);
    face->setColor(Color3B(200, 100, 50));
    face->setOpacity(180);
    face->setBlendFunc(GLBlend::ONE, GLBlend::ONE_MINUS_SRC_ALPHA);
    layer->addChild(face, 1);
    Sprite* panel = Sprite::create("panel.png");
    panel->setPosition(48, 32);
    panel->setVisible(false);
    layer->addChild(panel, 2);
    // The child sprite is visible itself. It has to be left out because its parent is hidden, so
    // visibility applies to the whole subtree.
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    hiddenParent->addChild(Sprite::create("panel.png"));
    layer->addChild(hiddenParent, 3);
    h.run(scene);

    // Taking the screenshot draws the scene and fills the last draw list, so the list has to be
    // read after this call.
    Image shot = screenshot();
    ASSERT_EQ(shot.width, 64);
    ASSERT_EQ(shot.height, 48);
    const auto& list = Renderer::lastDrawList();
    // Scene and layer draw nothing themselves, and hidden nodes leave no entry, not even one
    // marked as hidden.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].type, "LayerColor");
    EXPECT_EQ(list[1].type, "Sprite");
    EXPECT_EQ(list[1].tag, 7);
    EXPECT_EQ(list[1].textureName(), "face.png");
    EXPECT_EQ(list[1].rect, Rect(0, 0, 10, 10));
    EXPECT_NEAR(list[1].world.a, 0.8, 1e-6);
    // The recorded matrix already includes anchor, scale and position: the sprite's own centre (5,
    // 5) lands on x = 16. The tolerance absorbs the rounding of 0.8 in float.
    EXPECT_NEAR(list[1].world.apply(Vec2(5, 5)).x, 16, 1e-4);
    EXPECT_TRUE(list[1].color == Color3B(200, 100, 50));
    EXPECT_EQ(list[1].opacity, 180);
    EXPECT_EQ(list[1].blend, (BlendFunc{GLBlend::ONE, GLBlend::ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(list[1].node, face);
    EXPECT_FALSE(list[1].clipped);

    // The panel's centre, GL y 32, is the line between rows 15 and 16, so this pixel would be
    // covered if the panel were drawn.
    EXPECT_EQ(shot.pixel(48, 15), kBlue);  // the hidden panel's place shows the background
    // The colour of a placeholder depends on its name, so the test asks just for an opaque pixel
    // that is not the background.
    EXPECT_EQ(shot.pixel(16, 32).a, 255);
    EXPECT_FALSE(shot.pixel(16, 32) == kBlue);  // the face is there
}

// ---------------------------------------------------------------- render texture

TEST_F(PictureTest, RenderTextureSavesTheSpriteWhereItWasDrawn) {
    writePng("quad.png", quadrants());
    Color4B half(255, 0, 0, 128);
    // Expected colours are listed as top-left, top-right, bottom-left, bottom-right. Rotation is
    // clockwise: at 90 degrees the blue bottom-left moves to the top-left and the red top-left to
    // the top-right. Tint multiplies, so red turns green and blue into opaque black while white
    // becomes red. Half opacity changes the saved alpha and not the colour.
    struct Case {
        const char* what;
        bool flipX, flipY;
        uint8_t opacity;
        Color3B tint;
        float rotation;
        Color4B tl, tr, bl, br;  // the four quadrants as saved (rows top-down)
    } cases[] = {
        {"plain", false, false, 255, {255, 255, 255}, 0, kRed, kGreen, kBlue, kWhite},
        {"flip x", true, false, 255, {255, 255, 255}, 0, kGreen, kRed, kWhite, kBlue},
        {"flip y", false, true, 255, {255, 255, 255}, 0, kBlue, kWhite, kRed, kGreen},
        {"flip both", true, true, 255, {255, 255, 255}, 0, kWhite, kBlue, kGreen, kRed},
        {"half opacity", false, false, 128, {255, 255, 255}, 0, half, {0, 255, 0, 128}, {0, 0, 255, 128}, {255, 255, 255, 128}},
        {"red tint", false, false, 255, {255, 0, 0}, 0, kRed, {0, 0, 0, 255}, {0, 0, 0, 255}, kRed},
        {"quarter turn", false, false, 255, {255, 255, 255}, 90, kBlue, kRed, kWhite, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTexture* rt = RenderTexture::create(32, 32);
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->getContentSize(), Size(32, 32));
        EXPECT_EQ(rt->getAnchorPoint(), Vec2(0.5f, 0.5f));
        Sprite* s = Sprite::create("quad.png");
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        s->setRotation(c.rotation);
        s->setPosition(10, 20);  // covers x 8..12, GL y 18..22 = rows 10..14
        // The parent's place does not count: the node's own transform is used.
        Node* far = Node::create();
        // If the parent's position were applied, the sprite would land far outside the 32 x 32
        // canvas and the saved picture would be empty.
        far->setPosition(300, 300);
        far->addChild(s);
        rt->begin();
        rt->visitNode(s);
        rt->end();
        ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
        EXPECT_EQ(RenderTexture::lastSavedPath(), h.writableFolder() + "/Image_Save.png");
        Image back;
        // The result is read back from the file and not from memory, so the row order and the
        // straight alpha of the saved PNG are tested too.
        ASSERT_TRUE(back.loadPng(h.writableFolder() + "/Image_Save.png"));
        ASSERT_EQ(back.width, 32);
        ASSERT_EQ(back.height, 32);
        // Columns 8 and 11 with rows 10 and 13 are the outermost corners of the 4 x 4 sprite, so
        // being off by a single pixel shows.
        EXPECT_TRUE(near(back.pixel(8, 10), c.tl));
        EXPECT_TRUE(near(back.pixel(11, 10), c.tr));
        EXPECT_TRUE(near(back.pixel(8, 13), c.bl));
        EXPECT_TRUE(near(back.pixel(11, 13), c.br));
        // One pixel outside each edge, left, right, above and below, has to be untouched: the
        // sprite may not bleed or shift.
        EXPECT_EQ(back.pixel(7, 10), kClear);
        EXPECT_EQ(back.pixel(12, 13), kClear);
        EXPECT_EQ(back.pixel(8, 9), kClear);
        EXPECT_EQ(back.pixel(8, 14), kClear);
    }
}

TEST_F(PictureTest, RenderTextureKeepsPixelsAcrossDrawsAndClearsOnlyWhenAsked) {
    addImage("dot.png", 2, 2);
    RenderTexture* rt = RenderTexture::create(8, 8);
    Sprite* dot = Sprite::create("dot.png");
    // Around (1, 7) the 2 x 2 dot covers GL y 6 to 8, the top two rows, hence the check at (0, 0).
    // At (7, 1) it covers the opposite corner.
    dot->setPosition(1, 7);
    rt->begin();
    rt->visitNode(dot);
    rt->end();
    dot->setPosition(7, 1);
    // A second begin carries on with the existing pixels. Drawing programs rely on this to build
    // up strokes pass by pass.
    rt->begin();
    // Between begin and end a node may also be visited directly with the texture's renderer.
    // Outside a pass getRenderer returns null, as checked below.
    dot->visit(*rt->getRenderer(), Affine::identity());
    rt->end();
    EXPECT_EQ(rt->image().pixel(0, 0).a, 255);
    EXPECT_EQ(rt->image().pixel(7, 7).a, 255);
    EXPECT_EQ(rt->image().pixel(4, 4).a, 0);
    EXPECT_EQ(rt->getRenderer(), nullptr);

    // The arguments are red, green, blue and alpha from 0 to 1, and clear works without an open
    // pass.
    rt->clear(0, 1, 0, 1);
    EXPECT_EQ(rt->image().pixel(4, 4), kGreen);
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(rt->image().pixel(0, 0), kClear);

    // A zero or negative side gives null, so callers with computed sizes have to check the result.
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
    EXPECT_EQ(RenderTexture::create(8, -1), nullptr);
}

TEST_F(PictureTest, RenderTextureInTheTreeIsDrawnAsItsSprite) {
    h.setFrameSize(32, 32);
    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->clear(1, 0, 0, 1);
    // Placed by its centre, a texture as large as the frame covers the whole screenshot.
    rt->setPosition(16, 16);
    rt->setTag(9);
    Scene* scene = Scene::create();
    scene->addChild(rt);
    h.run(scene);

    Image shot = screenshot();
    EXPECT_EQ(shot.pixel(3, 3), kRed);
    ASSERT_EQ(Renderer::lastDrawList().size(), 1u);
    // The drawing goes through the inner sprite, but the record names the render texture and
    // carries its tag.
    EXPECT_EQ(Renderer::lastDrawList()[0].type, "RenderTexture");
    EXPECT_EQ(Renderer::lastDrawList()[0].tag, 9);

    // The blend is set on the inner sprite and takes effect there. ZERO with ONE keeps what was
    // there, so the screenshot shows its own background, opaque black.
    rt->getSprite()->setBlendFunc(GLBlend::ZERO, GLBlend::ONE);
    shot = screenshot();
    EXPECT_EQ(shot.pixel(3, 3), Color4B(0, 0, 0, 255));
    EXPECT_EQ(Renderer::lastDrawList()[0].blend, (BlendFunc{GLBlend::ZERO, GLBlend::ONE}));
}

TEST_F(PictureTest, SaveOverwritesAndReportsFailures) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->clear(0, 0, 1, 1);
    ASSERT_TRUE(rt->saveToFile("shot.png"));
    // Changing the colour between the saves shows that the second one replaced the file; blue
    // would mean the first was kept.
    rt->clear(0, 1, 0, 1);
    ASSERT_TRUE(rt->saveToFile("shot.png"));
    Image back;
    ASSERT_TRUE(back.loadPng(h.writableFolder() + "/shot.png"));
    EXPECT_EQ(back.pixel(2, 2), kGreen);

    // The forced failure counts for one save and then wears off, so the next save succeeds.
    RenderTexture::failNextSave();
    EXPECT_FALSE(rt->saveToFile("shot.png"));
    EXPECT_TRUE(rt->saveToFile("shot.png"));
    // Refused names: another extension, a path that leaves the writable folder, and a subfolder
    // that does not exist. saveToFile returns false for each, and the check below makes sure that
    // nothing landed one folder up.
    EXPECT_FALSE(rt->saveToFile("shot.jpg"));
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    EXPECT_FALSE(rt->saveToFile("no such dir/shot.png"));
    EXPECT_FALSE(fs::exists(fs::path(h.writableFolder()).parent_path() / "escape.png"));
}

// A stroke of many thousand stamps in one pass is painted as the queue grows: the pixels
// are those of painting each stamp in a pass of its own.
TEST_F(PictureTest, ALongStrokeInOnePassPaintsWhatSeparatePassesPaint) {
    addImage("stamp.png", 3, 2);
    RefPtr<RenderTexture> onePass = RenderTexture::create(64, 48), separate = RenderTexture::create(64, 48);
    Sprite* stamp = Sprite::create("stamp.png");
    ASSERT_NE(stamp, nullptr);
    stamp->setBlendFunc(BlendFunc{GLBlend::ONE, GLBlend::ONE_MINUS_SRC_ALPHA});
    // Three times the queue limit plus 17 passes the limit several times and still ends with a
    // partly filled queue, so both ways of painting are exercised.
    constexpr int kStamps = int(3 * Renderer::kQueuedMost + 17);
    // Place, rotation and opacity depend on i alone, so both loops paint the same stamps. The
    // opacity runs from 40 to 239 and fits in eight bits.
    auto place = [&](int i) {
        stamp->setPosition(float((i * 7) % 64), float((i * 13) % 48));
        stamp->setRotation(float(i % 360));
        stamp->setOpacity(uint8_t(40 + i % 200));
    };
    onePass->begin();
    for (int i = 0; i < kStamps; ++i) {
        place(i);
        onePass->visitNode(stamp);
        if (i == kStamps / 2) onePass->clear(0, 0, 0, 0);  // a clear halfway through counts in order
    }
    onePass->end();
    for (int i = 0; i < kStamps; ++i) {
        place(i);
        // Clearing before stamp kStamps / 2 + 1 is the same moment as clearing after stamp kStamps
        // / 2 in the loop above. Moved by one, the two pictures would differ by a stamp.
        if (i == kStamps / 2 + 1) separate->clear(0, 0, 0, 0);
        separate->begin();
        separate->visitNode(stamp);
        separate->end();
    }
    EXPECT_TRUE(samePixels(onePass->image(), separate->image()));
    // The last draw list belongs to the latest pass alone, and that pass held a single stamp.
    EXPECT_EQ(Renderer::lastDrawList().size(), 1u);
}

// A picture that cannot be read or written is logged with the reason.
TEST_F(PictureTest, ReadAndWriteFailuresSayWhy) {
    const fs::path folder = h.writableFolder();
    Image good;
    good.reset(64, 64);
    // The varied pixels keep the file from compressing to almost nothing: half of it has to end
    // inside the pixel data, and all of it has to exceed the 1000-byte limit set below.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) good.setPixel(x, y, Color4B(uint8_t(x * 37 + y), uint8_t(y * 91), uint8_t(x ^ y), 255));
    ASSERT_TRUE(good.savePng((folder / "good.png").string()));
    std::ifstream in(folder / "good.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Twenty bytes hold the 8-byte signature, the 8 bytes of chunk length and type, and 4 of the
    // 13 header bytes. The header is incomplete, so the log says "cannot read"; half the file has
    // a whole header and gives "cannot decode".
    std::ofstream(folder / "header-cut.png", std::ios::binary) << bytes.substr(0, 20);
    std::ofstream(folder / "data-cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // A folder can be opened for reading on Linux and fails at the first read, so this case
    // reaches a read error and not an open error.
    fs::create_directory(folder / "folder.png");
    struct Case {
        const char* name;
        std::string line;
    } cases[] = {
        {"folder.png", "png: cannot read " + (folder / "folder.png").string() + ": Read Error (Is a directory)"},
        {"header-cut.png", "png: cannot read " + (folder / "header-cut.png").string() + ": Read Error (the file ends early)"},
        {"data-cut.png", "png: cannot decode " + (folder / "data-cut.png").string() + ": Read Error (the file ends early)"},
        {"none.png", "png: cannot read " + (folder / "none.png").string() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.clearLog();
        Image img;
        EXPECT_FALSE(img.loadPng((folder / c.name).string()));
        // The whole log is compared, so a failure is reported once, with its reason, and not again
        // by a caller further up.
        EXPECT_EQ(h.log(), std::vector<std::string>{c.line});
    }

    // Writes: the folder is not there; the file may not grow (a full disk says so the same way).
    h.clearLog();
    const std::string nowhere = (folder / "gone" / "shot.png").string();
    EXPECT_FALSE(good.savePng(nowhere));
    EXPECT_EQ(h.log(), std::vector<std::string>{"png: cannot write " + nowhere + ": No such file or directory"});
    h.clearLog();
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with "File too large" instead and the test can look at it.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Lowering just the soft limit leaves the hard one alone, so an ordinary process can raise it
    // again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big = (folder / "big.png").string();
    // The result is kept and checked later. An ASSERT here could leave the test early with the
    // small limit still in force for the tests that follow.
    const bool saved = good.savePng(big);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    ASSERT_EQ(h.log().size(), 1u);
    // rfind with position 0 looks at the start of the text only, so this is a prefix test. The
    // system's reason is searched for separately.
    EXPECT_EQ(h.log()[0].rfind("png: cannot write " + big + ": ", 0), 0u) << h.log()[0];
    EXPECT_NE(h.log()[0].find("File too large"), std::string::npos) << h.log()[0];
    // A save that fails part-way must not leave a truncated picture under the final name.
    EXPECT_FALSE(fs::exists(big));
}

TEST_F(PictureTest, SaveNeverWritesThroughAPlantedLink) {
    const fs::path folder = h.writableFolder();
    const fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "keep me";
    // This link has the plain temporary name. A save that opened it for writing would follow it
    // and overwrite victim.txt.
    fs::create_symlink(victim, folder / "Image_Save.png.tmp");
    // A temp file of a save killed half-way, and a link planted under the same pattern.
    std::ofstream(folder / "Image_Save.png.tmp.q1W2e3") << "half a picture";
    fs::create_symlink(victim, folder / "Image_Save.png.tmp.R4t5Y6");
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->clear(1, 0, 0, 1);
    // Saving twice also covers the case where the target already exists from the save before.
    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));

    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me");
    EXPECT_FALSE(fs::is_symlink(folder / "Image_Save.png"));
    Image back;
    ASSERT_TRUE(back.loadPng((folder / "Image_Save.png").string()));
    EXPECT_EQ(back.pixel(1, 1), kRed);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    // Both leftovers with a suffix after ".tmp." are cleared away, while the link with the plain
    // ".tmp" name stays. Removing a link does not touch what it points to, so victim.txt is still
    // there with its text.
    EXPECT_EQ(names, (std::set<std::string>{"Image_Save.png", "Image_Save.png.tmp", "victim.txt"}));
}

// ---------------------------------------------------------------- PNG

TEST_F(PictureTest, PixelBudgetIsCheckedBeforeDecoding) {
    // A few dozen bytes whose header claims 16384 x 16384 (1 GiB as RGBA).
    const std::string claim = h.writableFolder() + "/claim.png";
    writeHeaderOnly(claim, 16384, 16384);
    // The file is 8 bytes of signature, 25 of header chunk, 15 of data chunk and 12 of end chunk,
    // 60 in all.
    ASSERT_LT(fs::file_size(claim), 100u);
    // Valid pictures on either side of the budget: 2048 x 2048 is the most a picture may have.
    const std::string over = h.writableFolder() + "/over.png", at = h.writableFolder() + "/at.png";
    // 2048 * 2049 = 4196352 is one row over the budget of 4194304, while 2048 * 2048 meets it
    // exactly. The limit is therefore inclusive.
    writeBilevel(over, 2048, 2049);
    writeBilevel(at, 2048, 2048);
    struct Case {
        std::string path;
        bool decoded;
        const char* logged;  // the start of the line, or null
    } cases[] = {
        {claim, false, "png: %s is 16384 x 16384 pixels, over the budget of 4194304 pixels; not decoded"},
        {over, false, "png: %s is 2048 x 2049 pixels, over the budget of 4194304 pixels; not decoded"},
        {at, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        h.clearLog();
        Image img;
        EXPECT_EQ(img.loadPng(c.path), c.decoded);
        if (!c.decoded) {
            // A refused load leaves the image empty, with no size set from the header and no
            // pixels behind it.
            EXPECT_EQ(img.width, 0);
            EXPECT_TRUE(img.rgba.empty());
            char line[512];
            // The expected line is itself the format, with one %s for the path, since the path is
            // known only at run time.
            std::snprintf(line, sizeof line, c.logged, c.path.c_str());
            EXPECT_TRUE(h.logContains(line)) << line;
        } else {
            EXPECT_EQ(img.width, 2048);
            EXPECT_EQ(img.height, 2048);
            EXPECT_EQ(img.pixel(0, 0), kWhite);  // 0xAA: white, black, ...
            EXPECT_EQ(img.pixel(1, 0), Color4B(0, 0, 0, 255));
        }
    }

    // The cache shows a listed picture's placeholder in its place; an unlisted one is missing.
    fs::copy_file(claim, assets_ + "/mainscreen_bg.png");
    fs::copy_file(over, assets_ + "/unlisted.png");
    // Written after the files are in place. Only the background gets a size here, so it has a
    // placeholder to fall back on and unlisted.png has none.
    writeManifest("image 768 1024 mainscreen_bg.png\n");
    h.clearLog();
    Sprite* bg = Sprite::create("mainscreen_bg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->getTexture()->isPlaceholder());
    EXPECT_EQ(bg->getContentSize(), Size(768, 1024));
    // Counting one line shows that the oversized file is tried once and that falling back does not
    // read it again.
    EXPECT_EQ(h.logCount("png: " + assets_ + "/mainscreen_bg.png is 16384 x 16384 pixels, over the budget of "
                         "4194304 pixels; not decoded"),
              1u);
    EXPECT_EQ(Sprite::create("unlisted.png"), nullptr);
    EXPECT_TRUE(h.logContains("TextureCache: missing image \"unlisted.png\""));
}

TEST_F(PictureTest, SixteenBitSamplesScaleToEightBitsUnlessTheFileStatesItsGamma) {
    const std::string path = h.writableFolder() + "/deep.png";
    // Samples are scaled by 255 / 65535, so 257 becomes 1 and 32896 = 128 * 257 becomes 128. The
    // linear case differs because 0.458 of linear light corresponds to about 0.70 on the screen's
    // scale, 179 instead of 117. An sRGB chunk changes nothing, as its samples are on that scale
    // already.
    struct Case {
        const char* what;
        int colorType;
        std::vector<uint16_t> samples;
        std::string gamma;
        Color4B want;
    } cases[] = {
        // 30000 / 65535 of full scale is 116.7 of 255.
        {"rgb", PNG_COLOR_TYPE_RGB, {0, 0, 30000}, "", {0, 0, 117, 255}},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, {65535, 30000, 257, 65535}, "", {255, 117, 1, 255}},
        {"rgba half alpha", PNG_COLOR_TYPE_RGB_ALPHA, {0, 0, 30000, 32896}, "", {0, 0, 117, 128}},
        {"grey", PNG_COLOR_TYPE_GRAY, {30000}, "", {117, 117, 117, 255}},
        {"sRGB chunk", PNG_COLOR_TYPE_RGB, {0, 0, 30000}, "sRGB", {0, 0, 117, 255}},
        // Samples declared linear light are still converted to the screen's sRGB.
        {"linear gAMA", PNG_COLOR_TYPE_RGB, {0, 0, 30000}, "gAMA 1.0", {0, 0, 179, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write16(path, c.colorType, c.samples, 1, c.gamma);
        Image img;
        ASSERT_TRUE(img.loadPng(path));
        ASSERT_EQ(img.width, 1);
        // A tolerance of 1 allows for rounding and is far too small to confuse 117 with 179.
        EXPECT_TRUE(near(img.pixel(0, 0), c.want, 1));
    }
}

TEST_F(PictureTest, PngRoundTripAndForeignFormats) {
    Image img;
    // Alpha falls from 255 to 75 across the columns, so the exact comparison below would fail if
    // saving or loading multiplied colours by alpha and lost bits.
    img.reset(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) img.setPixel(x, y, Color4B(uint8_t(x * 36), uint8_t(y * 60), uint8_t(x * y), uint8_t(255 - x * 30)));
    std::string path = h.writableFolder() + "/round.png";
    ASSERT_TRUE(img.savePng(path));
    Image back;
    ASSERT_TRUE(back.loadPng(path));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.rgba, img.rgba);

    // A grey PNG comes in as opaque RGBA.
    png_image grey;
    // libpng's simplified interface expects a zeroed structure with the version set before use.
    std::memset(&grey, 0, sizeof grey);
    grey.version = PNG_IMAGE_VERSION;
    grey.width = 2;
    grey.height = 1;
    grey.format = PNG_FORMAT_GRAY;
    uint8_t px[2] = {10, 200};
    std::string greyPath = h.writableFolder() + "/grey.png";
    // A row stride of 0 tells libpng that the rows are packed without gaps.
    ASSERT_TRUE(png_image_write_to_file(&grey, greyPath.c_str(), 0, px, 0, nullptr));
    ASSERT_TRUE(back.loadPng(greyPath));
    EXPECT_EQ(back.pixel(1, 0), Color4B(200, 200, 200, 255));

    std::ofstream(h.writableFolder() + "/fake.png") << "not a png";
    Image bad;
    EXPECT_FALSE(bad.loadPng(h.writableFolder() + "/fake.png"));
    EXPECT_EQ(bad.width, 0);
    EXPECT_FALSE(bad.loadPng(h.writableFolder() + "/none.png"));
    // An image without pixels cannot be saved and reports false.
    EXPECT_FALSE(Image().savePng(h.writableFolder() + "/empty.png"));

    // An undecodable file that the manifest lists falls back to its placeholder.
    std::ofstream(assets_ + "/fake.png") << "not a png";
    addImage("fake.png", 3, 3);
    // Having a file is not enough: when it cannot be decoded, the cache uses the registered 3 x 3
    // size and returns a placeholder instead of null.
    Texture* t = TextureCache::getInstance()->addImage("fake.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
}
