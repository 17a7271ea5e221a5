#pragma once
// The data a makeup screen is built from: one table per girl with her
// categories, face layers, pager and strips. MakeupScreen runs every table the
// same way; a girl's file is mostly its table.
//
// Categories are numbered twice: k, the order on the category pager, and s,
// the storage order of the per-category arrays. Both run 1..N; the table
// checks below guarantee it at compile time, so the arrays never see 0 or N + 1.
#include <cstdint>
#include <span>

#include "engine/Geometry.h"

namespace makeup {

constexpr int kMaxCategories = 12;
constexpr int kMaxThumbs = 50;
constexpr int kMaxPages = 6;
constexpr int kMaxItemSparkles = 2;

// What a category is, whatever its place on a given screen. Each thumb handler
// stands for one of these, so a handler never guesses its strip from a tag.
enum class Look : uint8_t { Hair, EyeColour, EyeLiner, EyeLash, EyeShadow, Lips, Blush, EarRing, Necklace, Bindi, NoseRing, Bow };

enum class Vis : uint8_t { Keep, Show, Hide };
enum class Flip : uint8_t { Keep, On, Off };
enum class Pic : uint8_t { Keep, Fixed, Item };

// What a look layer becomes at one moment (build, apply, remove). The steps are
// applied together: nothing observes the layer between them.
struct LookStep {
    Pic pic = Pic::Keep;
    const char* picture = nullptr;  // Pic::Fixed
    Vis visible = Vis::Keep;
    bool move = false;
    ve::Vec2 position{};              // design units
    Flip flipX = Flip::Keep;
    float scale = 0;                // times designScale; 0 keeps the scale
    int opacity = -1;               // -1 keeps it
    bool frameAnimation = false;    // the picture arrives through a 0.1 s one-frame animation
    float frameDelay = 0.1f;        // that frame's delay
};

struct Category {
    Look look = Look::Hair;
    int k = 0;                      // pager order
    int s = 0;                      // storage order
    int* global = nullptr;          // the look global
    int tagBase = 0;

    // thumbs: picture n + thumbOffset of the pattern for item n
    const char* thumbPattern = nullptr;
    int firstItem = 1;              // item numbers run firstItem..items; j = n - firstItem orders the rows
    int items = 0;                  // the highest item number
    int thumbOffset = 0;

    // strip geometry, design units
    ve::Size viewSize{};
    ve::Vec2 viewPosition{};
    ve::Size contentSize{};
    float thumbScale = 1;           // times designScale
    float thumbScaleY = 0;          // a taller or flatter thumb; 0: thumbScale
    float buildY0 = 0, buildStep = 0;
    int dropIn = 0;                 // thumbs 1..dropIn come up at each opening
    float restY0 = 0, restStep = 0;
    bool dropInAtBuild = false;

    // opening: with promptOdd set, arc4random() & 1 picks prompt (0) or promptOdd (1)
    const char* prompt = nullptr;
    const char* promptOdd = nullptr;

    // pager icon
    const char* icon = nullptr;
    int page = 0;
    ve::Vec2 iconPosition{};          // in its page layer
    float hitRaise = 40;            // the touch point is raised this much for the icon test
    ve::Vec2 selectionSparkle{};      // on the screen layer

    // a tap
    float pulse1 = 0.9f, pulse2 = 1.f;  // the tapped thumb's two scale targets, times designScale
    float pulse1Y = 0, pulse2Y = 0;     // a pulse of two scales; 0: the same as pulse1, pulse2
    const char* lookPattern = nullptr;  // picture n + lookOffset for item n
    int lookOffset = 0;
    LookStep buildEmpty;            // the build with the global 0
    LookStep buildWorn;             // the build with the global g > 0 (picture g + lookOffset)
    LookStep apply;
    LookStep remove;
    int sparkleCount = 0;
    ve::Vec2 sparkles[kMaxItemSparkles]{};
    const char* tapLog = nullptr;   // logged with the item number of an accepted tap
};

// Member: a sprite that only the girl's own screen knows (MakeupScreen::memberFaceSprite).
enum class FaceRole : uint8_t { EyeBack, EyeBackRight, EyeColourLeft, EyeColourRight, Character, Eyebrow, LookLayer, Member };

// Steps a table is written with.
constexpr LookStep fixed(const char* picture, Vis v = Vis::Keep) { return {.pic = Pic::Fixed, .picture = picture, .visible = v}; }
constexpr LookStep shown() { return {.pic = Pic::Item, .visible = Vis::Show}; }
constexpr LookStep movedTo(LookStep step, ve::Vec2 p) {
    step.move = true;
    step.position = p;
    return step;
}
constexpr LookStep animated(LookStep step, float frameDelay = 0.1f) {
    step.frameAnimation = true;
    step.frameDelay = frameDelay;
    return step;
}
constexpr LookStep withOpacity(LookStep step, int opacity) {
    step.opacity = opacity;
    return step;
}

// One child of the face layer, in the order the build adds them.
struct FaceChild {
    FaceRole role = FaceRole::LookLayer;
    Look look = Look::Hair;         // LookLayer only
    const char* picture = nullptr;
    ve::Vec2 position{};
    float scale = 1;                // times designScale, or with pairScale (scale POSX, scale POSY)
    bool pairScale = false;
    int z = 0;
    bool visible = true;
    bool flipX = false;
    float rotation = 0;
    int opacity = -1;
};

struct ScreenTable {
    const char* name = nullptr;     // class name, for logs
    const char* analyticsName = nullptr;
    const char* introVoice = nullptr;
    const char* background = nullptr;
    const char* categoryPanel = nullptr;
    const char* thumbPanel = nullptr;
    const char* dress = nullptr;    // drawn over the face layer (z 2) when set
    ve::Vec2 dressPosition{};
    const char* touchLog = "%.2f %.2f";  // the touch-end log line, x then y
    const char* pagerTouchLog = nullptr;  // logged with pagerTouch once a touch has ended
    float faceLayerDrop = 15;       // raw units, not through POSY
    int pages = 0;
    int swipePages = 0;             // the last page a swipe reaches; 0: the last page built
    const char* sparkleSound = nullptr;  // every sparkle plays this one; null: one of five at random
    bool sparkleByCategory = false;  // sparkle (k - 1) % 5 + 1 of the icon hit last, nothing before one
    float praiseRearm = 3.f;
    float gateLow = 295, gateHigh = 895;  // strict band of the thumb gate
    ve::Vec2 categoryPanelAt{385, -80};
    float eyeFollow = 0.0165f;      // eye-colour travel per unit of touch offset from the centre
    bool setsVolumes = true;        // the build sets the volumes from `music`
    bool miniGameKeys = true;       // turns a stored mini-game 1 into 2 every 0.2 s
    std::span<const FaceChild> face;
    std::span<const Category> categories;  // in k order
};

constexpr int lastPage(const ScreenTable& t) { return t.swipePages > 0 ? t.swipePages : t.pages; }

// ---- compile-time checks of a table ----

constexpr bool isPermutation(std::span<const Category> cats, bool byK) {
    int n = int(cats.size());
    if (n < 1 || n > kMaxCategories) return false;
    for (int want = 1; want <= n; ++want) {
        int seen = 0;
        for (const Category& c : cats) seen += ((byK ? c.k : c.s) == want);
        if (seen != 1) return false;
    }
    return true;
}

// Where thumb n rests once the strip has been opened.
constexpr float restingY(const Category& c, int n) {
    int j = n - c.firstItem;
    return j < c.dropIn ? c.restY0 + c.restStep * float(j) : c.buildY0 + c.buildStep * float(j);
}

constexpr bool validCategory(const Category& c, int pages) {
    // (c.global is checked when a screen is made: an extern's address is no constant for every build.)
    if (!c.thumbPattern || !c.icon || !c.lookPattern || !c.prompt) return false;
    if (c.items < 1 || c.items > kMaxThumbs) return false;
    if (c.firstItem < 1 || c.firstItem > c.items) return false;
    if (c.dropIn < 0 || c.dropIn > c.items - c.firstItem + 1) return false;
    if (c.page < 1 || c.page > pages) return false;
    if (c.sparkleCount < 0 || c.sparkleCount > kMaxItemSparkles) return false;
    if (c.tagBase <= 0) return false;
    // Every thumb the player is meant to reach rests inside the strip's content.
    for (int n = c.firstItem; n <= c.items; ++n) {
        float y = restingY(c, n);
        if (y < 0 || y > c.contentSize.height) return false;
    }
    return true;
}

constexpr bool validFace(std::span<const FaceChild> face, std::span<const Category> cats) {
    int left = 0, right = 0, character = 0;
    for (const FaceChild& f : face) {
        if (!f.picture) return false;
        left += f.role == FaceRole::EyeColourLeft;
        right += f.role == FaceRole::EyeColourRight;
        character += f.role == FaceRole::Character;
        if (f.role == FaceRole::EyeColourRight && left != 1) return false;  // the pair restores after both exist
        if (f.role == FaceRole::LookLayer) {
            int owners = 0;
            for (const Category& c : cats) owners += c.look == f.look;
            if (owners != 1 || f.look == Look::EyeColour) return false;
        }
    }
    return left == 1 && right == 1 && character == 1;
}

constexpr bool validTable(const ScreenTable& t) {
    if (t.pages < 1 || t.pages > kMaxPages) return false;
    if (t.swipePages < 0 || t.swipePages > t.pages) return false;
    if (!isPermutation(t.categories, true) || !isPermutation(t.categories, false)) return false;
    int expectK = 1;
    for (const Category& c : t.categories) {
        if (c.k != expectK++) return false;  // listed in pager order
        if (!validCategory(c, lastPage(t))) return false;  // every icon on a page a swipe reaches
        int sameLook = 0;
        for (const Category& o : t.categories) sameLook += o.look == c.look;
        if (sameLook != 1) return false;
        if (c.look != Look::EyeColour) {
            int layers = 0;
            for (const FaceChild& f : t.face) layers += f.role == FaceRole::LookLayer && f.look == c.look;
            if (layers != 1) return false;
        }
    }
    return validFace(t.face, t.categories);
}

}  // namespace makeup
