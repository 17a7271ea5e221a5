// A placeholder names its picture: the stem of the file name written inside its box,
// drawn as part of the picture (so it turns, flips, scales and clips with the sprite),
// the same whether drawn from the description or from the built pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "SamePixels.h"
#include "ScratchAssets.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/LabelFont.h"
#include "engine/Layer.h"
#include "engine/Placeholder.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

using namespace ve;
namespace fs = std::filesystem;

namespace {

// SetUp lists this name at 120 x 120, and the 119s and 120s in the tests that draw it rest on that
// size. Its space, underscores and brackets must all come through to the label.
const char* const kThumb = "Dubai_Girl_hair_thumb_ (3).png";

// Where a picture differs from its own fill: the ink of its text.
std::vector<bool> inkOf(const Image& img, const Color4B& fill) {
    // One flag per pixel, row after row. The border is marked too wherever its colour is not the
    // fill, so two masks can only be equal if their boxes hold the same number of pixels.
    std::vector<bool> ink(std::size_t(img.width) * std::size_t(img.height));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) ink[std::size_t(y) * std::size_t(img.width) + std::size_t(x)] = !(img.pixel(x, y) == fill);
    return ink;
}

// A half-open box: x1 and y1 lie one past the last pixel found, so x1 - x0 is the width. The start
// values are the wrong way round so that the first pixel sets all four; while pixels is 0 the
// corners mean nothing.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, pixels = 0;
};

// The box of the pixels inside the border that are not the fill.
Box inkBox(const Image& img, const Color4B& fill) {
    Box b;
    // Writing the bound as y + 1 < height leaves out the last row, and a picture 1 or 2 pixels
    // wide or high has no inside at all: the result then keeps pixels at 0.
    for (int y = 1; y + 1 < img.height; ++y)
        for (int x = 1; x + 1 < img.width; ++x)
            if (!(img.pixel(x, y) == fill)) {
                // A single pixel at x = 5 gives x0 = 5 and x1 = 6, a width of 1.
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
                ++b.pixels;
            }
    return b;
}

// The weights add up to 1000, so the result stays within 0 to 255, rounded down: white gives 255,
// pure green 587 * 255 / 1000 = 149. Alpha plays no part.
int brightness(const Color4B& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// The border is whole: every edge pixel is the border colour.
::testing::AssertionResult borderIsWhole(const Image& img, const Color4B& border) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The border is one pixel thick. In a picture 1 or 2 pixels wide or high every pixel
            // counts as edge.
            bool edge = x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1;
            if (edge && !(img.pixel(x, y) == border))
                return ::testing::AssertionFailure() << "edge pixel (" << x << ", " << y << ") is not the border";
        }
    return ::testing::AssertionSuccess();
}

class LabelTest : public ::testing::Test {
protected:
    // Only the list of names and sizes is written, no picture files, so these names come out as
    // placeholders unless a test saves a real picture first.
    void SetUp() override { scratch_.writeManifest("image 120 120 " + std::string(kThumb) + "\nimage 90 40 comb.png\n"); }
    // A sprite of the picture in the middle of a 200 x 100 window, over black.
    Image shotOf(const std::string& name, bool flipX, bool flipY, float rotation) {
        // The window is exactly twice the sprite's position, which puts the sprite's middle in the
        // middle of the shot. A 90 x 40 picture then covers columns 55 to 144 and rows 30 to 69,
        // the box the callers look at.
        h.setFrameSize(200, 100);
        Scene* scene = Scene::create();
        Sprite* s = Sprite::create(name);
        // A gtest ASSERT can only be used in a function that returns void, so the failure is noted
        // here and an empty image returned; the flip test then stops at its check of the width.
        EXPECT_NE(s, nullptr);
        if (!s) return Image();
        s->setPosition(100, 50);
        s->setFlipX(flipX);
        s->setFlipY(flipY);
        s->setRotation(rotation);
        scene->addChild(s);
        h.run(scene);
        return screenshot();
    }
    Harness h;
    ScratchAssets scratch_;
    // Bound to what scratch_ returns, so it has to stay declared after scratch_: members are built
    // in the order of their declaration.
    const std::string& assets_ = scratch_.path();
};

}  // namespace

TEST_F(LabelTest, BuiltPixelsShowTheStemReadablyInsideTheBorder) {
    // Without a font every check of the ink below would fail because of the machine and not the
    // code, so the test stops here with the reason.
    ASSERT_FALSE(LabelFont::fontFile().empty()) << "the set-up script installs a font";
    Texture* t = TextureCache::getInstance()->addImage(kThumb);
    ASSERT_NE(t, nullptr);
    // The look is dereferenced on the next line, so a texture of another kind must end the test
    // here.
    ASSERT_TRUE(t->isPlaceholder());
    const Placeholder& look = *t->placeholderLook();
    EXPECT_EQ(look.labelText(), "Dubai_Girl_hair_thumb_ (3)");
    const Image& img = t->image();
    EXPECT_TRUE(borderIsWhole(img, look.border()));
    Box ink = inkBox(img, look.fill());
    // Text, not a speck: letters of several pixels' height over much of the box.
    EXPECT_GT(ink.pixels, 300);
    // The inside of the box is 118 pixels wide and high, so the ink has to span about half of its
    // width and a sixth of its height.
    EXPECT_GE(ink.x1 - ink.x0, 60);
    EXPECT_GE(ink.y1 - ink.y0, 20);
    // Centred: about as much room left as right, above as below.
    EXPECT_NEAR(ink.x0 - 1, 119 - ink.x1, 12);
    // The inside ends at row 118, so 119 - y1 counts the free rows below. Ink in rows 31 to 88
    // gives y1 = 89 and 30 free rows both above and below; the 12 leaves room for letters that do
    // not fill their line evenly.
    EXPECT_NEAR(ink.y0 - 1, 119 - ink.y1, 12);
    // The pixel at every point is the one the description gives.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The four bytes of the packed pixel lie in memory as red, green, blue, alpha. Reading
            // them through a byte pointer keeps the comparison the same on machines of either byte
            // order.
            uint32_t px = look.pixel(x, y);
            const uint8_t* b = reinterpret_cast<const uint8_t*>(&px);
            ASSERT_EQ(img.pixel(x, y), Color4B(b[0], b[1], b[2], b[3])) << x << ", " << y;
        }
}

TEST_F(LabelTest, TheTextIsTheNameWithoutFoldersAndExtension) {
    // The mask drops the colours, so names with different fills can be compared by their letters
    // alone. The size is fixed because the layout of the text may depend on it.
    auto inkFor = [](const std::string& name) {
        Placeholder p(name, 120, 60);
        return inkOf(p.image(), p.fill());
    };
    // Only the last extension goes, so razer.mp3.png keeps its .mp3. The dot in the folder dir.v2
    // is not taken for one, nor is a dot that starts the file name, so .hidden stays whole.
    const struct {
        const char* name;
        const char* stem;
    } stems[] = {
        {"Dubai_Girl_hair_thumb_ (3).png", "Dubai_Girl_hair_thumb_ (3)"},
        {"hair/thumbs/Dubai_Girl_hair_thumb_ (3).png", "Dubai_Girl_hair_thumb_ (3)"},
        {"Dubai_Girl_hair_thumb_ (3)", "Dubai_Girl_hair_thumb_ (3)"},
        {"Dubai_Girl_hair_thumb_ (3).jpeg", "Dubai_Girl_hair_thumb_ (3)"},
        {"razer.mp3.png", "razer.mp3"},
        {"dir.v2/.hidden", ".hidden"},
    };
    for (const auto& c : stems) EXPECT_EQ(Placeholder(c.name, 120, 60).labelText(), c.stem) << c.name;
    // The same stem writes the same letters whatever the folder, extension or colour.
    const std::vector<bool> thumb = inkFor("Dubai_Girl_hair_thumb_ (3).png");
    EXPECT_EQ(inkFor("hair/thumbs/Dubai_Girl_hair_thumb_ (3).png"), thumb);
    EXPECT_EQ(inkFor("Dubai_Girl_hair_thumb_ (3).jpeg"), thumb);
    // Another stem does not: the text is the name, not a mark.
    EXPECT_NE(inkFor("Dubai_Girl_hair_thumb_ (4).png"), thumb);
    // The added x stands before the extension, so it belongs to the stem and must show up as
    // another letter.
    EXPECT_NE(inkFor("Dubai_Girl_hair_thumb_ (3)x.png"), thumb);
}

TEST_F(LabelTest, InkIsDarkOnLightFillsAndLightOnDarkOnes) {
    // Names whose hashed fills are very light and very dark.
    std::string light, dark;
    // The fill follows from the name, so the search goes through probe_0.png, probe_1.png and on
    // until it has one fill above 215 and one below 40. The two ASSERTs after it stop the test if
    // 5000 names were not enough.
    for (int i = 0; i < 5000 && (light.empty() || dark.empty()); ++i) {
        std::string name = "probe_" + std::to_string(i) + ".png";
        // One pixel is enough here, as only the fill is asked for and no text.
        int b = brightness(Placeholder(name, 1, 1).fill());
        if (b > 215 && light.empty()) light = name;
        if (b < 40 && dark.empty()) dark = name;
    }
    ASSERT_FALSE(light.empty());
    ASSERT_FALSE(dark.empty());
    for (const std::string& name : {light, dark}) {
        SCOPED_TRACE(name);
        Placeholder p(name, 100, 50);
        const Image img = p.image();
        const int fill = brightness(p.fill());
        // The pixel of the text furthest from the fill: the ink at full cover.
        int far = fill;
        // Rows 1 to 48 and columns 1 to 98 leave out the border, whose colour could otherwise be
        // taken for the ink.
        for (int y = 1; y < 49; ++y)
            for (int x = 1; x < 99; ++x) {
                int b = brightness(img.pixel(x, y));
                // The search starts from the fill itself, so a box without text leaves far at the
                // fill's own brightness. That fails either check below: a fill above 215 is not
                // under 40, and one below 40 is not over 215.
                if (std::abs(b - fill) > std::abs(far - fill)) far = b;
            }
        // The chosen fills lie above 215 or below 40, so 128 parts them with a wide margin.
        if (fill > 128) {
            EXPECT_LT(far, 40);
        } else {
            EXPECT_GT(far, 215);
        }
    }
}

TEST_F(LabelTest, AnyBoxStaysCorrectFromTinyToHugeAndLongNames) {
    // 300 wide letters cannot fit a box of 120 or 60 pixels at a readable size, yet some ink is
    // still expected there.
    const std::string longName(300, 'w');
    // The limits lie close together on purpose: 400 x 12 has no room for letters while 400 x 14
    // has, so there the height decides. Boxes of 5 x 40 and 40 x 5 stay bare although one side is
    // long.
    const struct {
        // Names may hold any bytes, even ones that are not valid UTF-8. One literal is split in
        // two because a hex escape takes in every hex digit after it, and the e that follows would
        // be swallowed.
        std::string name;
        int w, h;
        bool text;  // room for letters
    } cases[] = {
        {"a.png", 1, 1, false},
        {"a.png", 2, 2, false},
        {"a.png", 3, 3, false},
        {"spot.png", 10, 6, false},
        {"thin.png", 5, 40, false},
        {"flat.png", 40, 5, false},
        {"Setting_menu.png", 16, 16, true},
        {"Setting_menu.png", 30, 14, true},
        {"Straight Hair_1.png", 20, 361, true},
        {"Straight Hair_1.png", 361, 20, true},
        {"English_TitleWord1.png", 400, 12, false},
        {"English_TitleWord1.png", 400, 14, true},
        {longName + ".png", 120, 120, true},
        {longName + ".png", 60, 20, true},
        {"\xff\xfe broken \xc3.png", 90, 40, true},
        {"\xc3\x87i\xc3\xa7" "ek_\xe6\x97\xa5.png", 90, 40, true},
        {"mainscreen_bg.png", 1200, 1400, true},
        {"strip.png", 16384, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Placeholder p(c.name, c.w, c.h);
        const Image img = p.image();
        ASSERT_EQ(img.width, c.w);
        ASSERT_EQ(img.height, c.h);
        // Smaller boxes have no inside, so nothing is asked of their border; inkBox finds 0 pixels
        // in them, which agrees with their text flag of false.
        if (c.w >= 3 && c.h >= 3) {
            EXPECT_TRUE(borderIsWhole(img, p.border()));
        }
        Box ink = inkBox(img, p.fill());
        EXPECT_EQ(ink.pixels > 0, c.text);
        // Whole rows, as the renderer asks for them, are the built pixels too.
        std::vector<int> xs(std::size_t(c.w));
        // The list names the source column for each output pixel. Column x for pixel x asks for
        // the row unscaled, so it must match the stored row byte for byte.
        for (int x = 0; x < c.w; ++x) xs[std::size_t(x)] = x;
        std::vector<uint32_t> row(std::size_t(c.w));
        for (int y = 0; y < c.h; ++y) {
            // Rows are stored one after another at 4 bytes a pixel: in a box 90 wide, row 2 starts
            // at byte 2 * 90 * 4 = 720.
            p.row(y, xs.data(), c.w, row.data());
            ASSERT_EQ(0, std::memcmp(row.data(), img.rgba.data() + std::size_t(y) * std::size_t(c.w) * 4,
                                     std::size_t(c.w) * 4))
                << "row " << y;
        }
    }
}

TEST_F(LabelTest, LabelledPlaceholderDrawnFromItsLookEqualsDrawingItsBuiltPixels) {
    const Color3B white(255, 255, 255);
    const BlendFunc over{GLBlend::SRC_ALPHA, GLBlend::ONE_MINUS_SRC_ALPHA}, add{GLBlend::ONE, GLBlend::ONE},
        eraser{GLBlend::ZERO, GLBlend::ONE_MINUS_DST_ALPHA};
    auto at = [](double x, double y) { return Affine::translate(x, y); };
    // The scale comes first and the move after it, so x and y are plain target pixels. In the case
    // mirrored by scale, column 0 lands at 150.1 and the far edge at 150.1 - 1.1 * 120 = 18.1,
    // still inside the target of 180.
    auto scaled = [](double sx, double sy, double x, double y) {
        return Affine::scale(sx, sy).then(Affine::translate(x, y));
    };
    // The turn goes round the picture's corner at (0, 0), not its middle, so the move has to bring
    // it back into view. After a half turn the far corner is at (-120, -120), and moving by (140,
    // 130) puts it at (20, 10).
    auto turned = [](double deg, double s, double x, double y) {
        return Affine::rotate(deg).then(Affine::scale(s, s)).then(Affine::translate(x, y));
    };
    const Rect whole(0, 0, 120, 120);
    const struct {
        const char* what;
        Rect rect;
        Affine world;
        Color3B tint;
        uint8_t opacity;
        BlendFunc blend;
        bool flipX, flipY;
    } cases[] = {
        {"whole pixels", whole, at(20, 10), white, 255, over, false, false},
        {"odd fractional offset", whole, at(13.37, 7.81), white, 255, over, false, false},
        {"magnified", whole, scaled(1.7, 1.3, 2.3, 1.6), white, 255, over, false, false},
        {"shrunk", whole, scaled(0.61, 0.47, 30.2, 20.9), white, 255, over, false, false},
        {"mirrored by scale", whole, scaled(-1.1, 1, 150.1, 3.2), white, 255, over, false, false},
        {"flipped x", whole, at(20, 10), white, 255, over, true, false},
        {"flipped both, faded", whole, scaled(1.2, 1.1, 4.4, 5.5), white, 140, over, true, true},
        {"additive", whole, at(30.5, 6.25), white, 200, add, false, false},
        {"part through the text", Rect(20, 40, 70, 35), scaled(2, 2, 5, 3), white, 255, over, false, false},
        {"tinted", whole, at(20, 10), Color3B(200, 90, 10), 255, over, false, false},
        {"quarter turn", whole, turned(90, 1, 20, 130), white, 255, over, false, false},
        {"half turn", whole, turned(180, 1, 140, 130), white, 255, over, false, false},
        {"turned", whole, turned(33, 1.1, 60, 10), white, 255, over, false, false},
        {"turned, faded", whole, turned(-48, 0.9, 40, 20), white, 170, over, false, false},
        {"turned part, flipped, tinted", Rect(10, 30, 90, 60), turned(-71, 1.4, 60, 20),
         Color3B(90, 200, 140), 230, over, true, false},
        {"turned, additive", whole, turned(96, 1.2, 60, 150), white, 255, add, false, true},
        {"eraser", whole, at(20, 10), white, 255, eraser, false, false},
    };
    Texture* lazy = TextureCache::getInstance()->addImage(kThumb);
    ASSERT_NE(lazy, nullptr);
    const Placeholder& look = *lazy->placeholderLook();
    // A separate Placeholder of the same name and size supplies the pixels. Asking lazy for its
    // image would make it build and keep them, and the check at the end of the test would fail.
    const Image built = Placeholder(kThumb, 120, 120).image();
    Texture* pixels = Texture::createWithImage(kThumb, built, false);
    // The same box without its text, to show that each case draws some of it.
    Image bare = built;
    // Rows and columns 1 to 118 are painted over, so the border stays and the text is the only
    // difference from built.
    for (int y = 1; y < 119; ++y)
        for (int x = 1; x < 119; ++x) bare.setPixel(x, y, look.fill());
    Texture* unlabelled = Texture::createWithImage("bare", bare, false);
    ASSERT_TRUE(pixels && unlabelled);
    auto draw = [](Texture* tex, const auto& c) {
        Image target;
        // The background changes from pixel to pixel, so a picture blended one pixel off shows.
        // Its alpha always has bit 128 set and so runs from 128 to 255.
        target.reset(180, 140);
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 180; ++x)
                target.setPixel(x, y, Color4B(uint8_t(x * 7), uint8_t(y * 5), uint8_t(x + y), uint8_t((x * 3 + y) | 128)));
        Renderer r(target);
        r.drawTexture(nullptr, tex, c.rect, c.rect.size, c.world, c.tint, c.opacity, c.blend, c.flipX, c.flipY);
        r.publish();
        return target;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both draws start from a newly made, equal background, so the texture is the only thing
        // that differs between them.
        Image want = draw(pixels, c), got = draw(lazy, c);
        EXPECT_TRUE(samePixels(got, want));
        // The eraser takes only the source's alpha: text or not, the same.
        if (!(c.blend == eraser)) {
            // Without this, a case that landed outside the target or on plain fill would pass
            // without comparing a single letter.
            EXPECT_TRUE(want.rgba != draw(unlabelled, c).rgba) << "the case draws none of the text";
        }
    }
    // Drawing never needed the placeholder's pixels.
    EXPECT_EQ(lazy->pixelBytes(), 0u);
}

TEST_F(LabelTest, TheScreenshotShowsTheTextFlippedAndTurnedWithTheSprite) {
    const Image img = Placeholder("comb.png", 90, 40).image();
    // 89 is the last column of a picture 90 wide, so column 0 swaps with 89 and 44 with 45.
    auto mirrored = [&](int x, int y) { return img.pixel(89 - x, y); };
    // The text reads one way only, so a flip shows.
    int asymmetric = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 90; ++x) asymmetric += !(img.pixel(x, y) == mirrored(x, y));
    // With text nearly the same both ways, the flip cases would pass even if flips were ignored.
    // Each unequal pair of columns adds 2 per row, once from either side.
    ASSERT_GT(asymmetric, 50);
    // The boxes follow from the middle at (100, 50): turned by a quarter, the 90 x 40 picture is
    // 40 x 90 and starts at (100 - 20, 50 - 45) = (80, 5). Its top left pixel then shows
    // img.pixel(0, 39), the old bottom left corner, as a clockwise turn brings it up.
    const struct {
        const char* what;
        bool flipX, flipY;
        float rotation;
        int boxX, boxY, boxW, boxH;  // where the sprite lands in the shot (rows top-down)
        // The picture's pixel shown at (x, y) of that box.
        std::function<Color4B(int, int)> shows;
    } cases[] = {
        {"plain", false, false, 0, 55, 30, 90, 40, [&](int x, int y) { return img.pixel(x, y); }},
        {"flipped x", true, false, 0, 55, 30, 90, 40, mirrored},
        {"flipped y", false, true, 0, 55, 30, 90, 40, [&](int x, int y) { return img.pixel(x, 39 - y); }},
        {"quarter turn clockwise", false, false, 90, 80, 5, 40, 90,
         [&](int x, int y) { return img.pixel(y, 39 - x); }},
        {"half turn", false, false, 180, 55, 30, 90, 40, [&](int x, int y) { return img.pixel(89 - x, 39 - y); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image shot = shotOf("comb.png", c.flipX, c.flipY, c.rotation);
        ASSERT_EQ(shot.width, 200);
        int differ = 0;
        // The count goes up only for pixels that differ, because && stops before differ++
        // otherwise. The first three are named and the rest only counted, so a wholly wrong
        // picture does not flood the output.
        for (int y = 0; y < c.boxH; ++y)
            for (int x = 0; x < c.boxW; ++x)
                if (!(shot.pixel(c.boxX + x, c.boxY + y) == c.shows(x, y)) && differ++ < 3)
                    ADD_FAILURE() << "box pixel (" << x << ", " << y << ") differs";
        EXPECT_EQ(differ, 0);
        // The pixel just left of the box must still be the black background, or the sprite reaches
        // further than it should.
        EXPECT_EQ(shot.pixel(c.boxX - 1, c.boxY), Color4B(0, 0, 0, 255));
    }
}

TEST_F(LabelTest, ARealPictureShowsAsItselfWithoutAName) {
    Image real;
    real.reset(90, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 90; ++x) real.setPixel(x, y, Color4B(uint8_t(200 - x), 120, uint8_t(y * 3), 255));
    // The file has to exist before shotOf first asks for the name, so that the lookup finds a
    // picture to load.
    ASSERT_TRUE(real.savePng(assets_ + "/comb.png"));
    Image shot = shotOf("comb.png", false, false, 0);
    ASSERT_NE(TextureCache::getInstance()->addImage("comb.png"), nullptr);
    EXPECT_FALSE(TextureCache::getInstance()->addImage("comb.png")->isPlaceholder());
    // The sprite's corner is at (200 - 90) / 2 = 55 and (100 - 40) / 2 = 30. Every pixel of the
    // box must be the file's own, so neither border nor letters were laid over it.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 90; ++x) ASSERT_EQ(shot.pixel(55 + x, 30 + y), real.pixel(x, y)) << x << ", " << y;
}

TEST_F(LabelTest, WithoutAFontPlaceholdersAreDrawnWithoutTextAndSaySo) {
    const std::string missing = assets_ + "/no-such-font.ttf";
    // The font file is a setting of the class and not of this test, so it outlasts the fixture;
    // the last lines put it back for the tests that run later.
    LabelFont::useFontFile(missing);
    EXPECT_EQ(LabelFont::fontFile(), "");
    // A file that is no font counts as none too.
    std::ofstream(assets_ + "/not-a-font.ttf") << "not a font";
    for (const std::string& file : {missing, assets_ + "/not-a-font.ttf"}) {
        SCOPED_TRACE(file);
        // Lines from an earlier round are dropped, so the count below is of this file alone.
        h.clearLog();
        LabelFont::useFontFile(file);
        // Textures from before the switch are let go, so that the picture checked below is made
        // under the font file of this round.
        TextureCache::getInstance()->removeAllTextures();
        Texture* t = TextureCache::getInstance()->addImage(kThumb);
        ASSERT_NE(t, nullptr);
        const Placeholder& look = *t->placeholderLook();
        const Image& img = t->image();
        EXPECT_TRUE(borderIsWhole(img, look.border()));
        EXPECT_EQ(inkBox(img, look.fill()).pixels, 0);
        // Another placeholder, no second line.
        EXPECT_EQ(inkBox(Placeholder("comb.png", 90, 40).image(), Placeholder("comb.png", 90, 40).fill()).pixels, 0);
        // A line counts only if it holds both the message and the path of this file. Several
        // placeholders were built in the round, yet 1 is expected: the message comes once for a
        // font file and not once for a picture.
        std::size_t lines = 0;
        for (const std::string& line : h.log())
            lines += line.find("no font") != std::string::npos && line.find(file) != std::string::npos;
        EXPECT_EQ(lines, 1u);
    }
    // Back to the usual search: the names come back.
    LabelFont::useFontFile("");
    EXPECT_GT(inkBox(Placeholder("comb.png", 90, 40).image(), Placeholder("comb.png", 90, 40).fill()).pixels, 0);
}
