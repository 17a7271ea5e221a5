#pragma once
// Drives a makeup screen the way a player does: pager swipes, icon taps,
// strip scrolls and thumb taps, all through real touches on the squashed layer.
// The shared suites run over kMakeupMembers; a new girl adds one line there.
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "shell/GameGlobals.h"
#include "makeup/MakeupScreen.h"

struct StripSpec;

struct MemberCase {
    const char* name;
    // The class of the member's screen, as its logs name it.
    const char* className;
    ve::Scene* (*scene)();
    const makeup::ScreenTable& (*table)();
    // Her strips as her own tests write them out.
    const std::vector<StripSpec>& (*strips)();
    int whichCharacter;
    // A point of the screen layer where a fresh build shows the girl herself.
    ve::Vec2 girlSpot;
    // How the share picture draws the layer and the face layer.
    float captureScaleY = 1;
    float captureFaceScaleX = 1;
    // When the greeting starts, in s after the build.
    double introAt = 0;
    // An accepted icon tap keeps every icon inert this long; tapIcon waits it out.
    double iconDebounce = 0;
    // The girl opens categories and speaks prompts and praise her own way (her own tests cover it).
    bool ownOpeningAndVoices = false;
    // The build sets the volumes from `music`.
    bool setsVolumes = true;
    // A stored mini-game 1 becomes 2 while the screen runs.
    bool miniGameKeys = true;
    // Decimals of the touch point in the touch-end log line.
    int touchLogDecimals = 2;
    // A cancelled touch sends the eyes home (a screen without the handler leaves them).
    bool cancelSendsEyesHome = true;
};

// A member's own values, written out by hand in its own test.
struct IconSpec {
    int k;
    const char* picture;
    int page;
    ve::Vec2 at;  // in its page layer
    float raise;  // how far under its box a touch still hits it
};
struct PromptSpec {
    int k;
    const char* even;           // the prompt (for an even random number when there are two)
    const char* odd = nullptr;  // the second line, for an odd random number
};
struct SparkleSpec {
    int k;
    ve::Vec2 selection;  // the selection sparkle on the screen layer
    int count;           // item sparkles of an application
    ve::Vec2 points[2];
};
// A sprite as a fresh build shows it.
struct SpriteRow {
    const char* what;
    ve::Sprite* sprite;
    const char* picture;
    ve::Vec2 position;
    float scaleX, scaleY;
    int z;
    bool visible;
};
// One strip: how it is built, how its first thumb pulses and where an opening brings its rows.
struct StripSpec {
    makeup::Look look;
    int k, s, tagBase;
    int first, last;     // item numbers
    const char* thumbs;  // thumb n shows picture n + pictureOffset
    int pictureOffset;
    float viewWidth, viewX, contentWidth, contentHeight;
    float scaleX, scaleY;     // as built, and where a pulse settles
    float pulseX, pulseY;     // the first pulse target
    float buildY, buildStep;  // item first's build row and the spacing (the hair drops in at the build)
    int dropIn;               // items first .. first + dropIn - 1 come up at an opening; the others stay
    float restY, restStep;    // where they come to rest
};
// A look number left by an earlier screen (hers or another girl's).
struct CarryCase {
    int* global;
    int number;
    makeup::Look look;
    const char* picture;  // what its sprites show
    bool visible;
    bool missing;  // beyond her pictures: logged
};
// An item applied and then removed again.
struct ApplyCase {
    makeup::Look look;
    int item;
    const char* applied;  // what the look's sprites show then
    const char* removed;
    bool visibleAfterRemoval;
};
// The eyelash picture of a build, an application or a removal, through its one-frame animation.
struct LashFrameCase {
    const char* when;
    int stored;   // EyeLash_var at the build
    int tapItem;  // 0: build only; else the item tapped (twice when removing)
    bool removeIt;
    const char* before;
    const char* after;
    ve::Vec2 position{};  // where the lash moves at once; (0, 0): not checked
};
// A node's straight move asked for at some moment t0: it rests at `from` for `delay` s, then
// reaches `to` `duration` s later.
struct Course {
    const char* what;
    const ve::Node* node;
    ve::Vec2 from, to;
    double delay, duration;
};
// Checks run inside applyAndRemove: after the opening, the application and the removal.
struct ApplySteps {
    std::function<void()> opened, applied, removed;
};

const std::vector<MemberCase>& makeupMembers();
// Each member's strips, written out in her own test file.
const std::vector<StripSpec>& dubaiStrips();
const std::vector<StripSpec>& egyptStrips();
const std::vector<StripSpec>& japaneseStrips();
const std::vector<StripSpec>& indianStrips();
const std::vector<StripSpec>& westernStrips();
const std::vector<StripSpec>& usStrips();
// The member of that name in makeupMembers().
const MemberCase& memberNamed(const std::string& name);

class MakeupFixture : public GameFixture, public ::testing::WithParamInterface<MemberCase> {
protected:
    void SetUp() override;
    // A makeup screen plays every effect once.
    void TearDown() override;

    const MemberCase& member() const { return GetParam(); }
    const makeup::ScreenTable& table() const { return member().table(); }
    const makeup::Category& byK(int k) const { return table().categories[std::size_t(k - 1)]; }
    const makeup::Category& of(makeup::Look look) const { return *screen->categoryOf(look); }
    ve::Sprite* layerOf(makeup::Look look) const { return lookSprite(of(look)); }

    // Every course at a few moments along the way: half way through its delay, where it sets off,
    // half way, two frames short of its end and two frames past it (a frame of travel either
    // way on each axis in between). The clock ends two frames past the last end.
    void expectCourses(double t0, const std::vector<Course>& courses);
    // The drop-in of the category's strip: its first rows wait 0.5 s 1300 below, 130 apart,
    // then come up in 1 s to where the member's written-out strip has them rest.
    std::vector<Course> dropInCourses(const makeup::Category& c) const;

    // Builds a fresh screen and waits until its touches are on.
    MakeupScreen* open(bool waitForTouches = true);
    MakeupScreen* screen = nullptr;
    double lastIconTap = -1e9;

    // Layer point <-> GL point through the layer's current transform.
    ve::Vec2 gl(ve::Vec2 layerPoint) const;
    ve::Vec2 inLayer(const ve::Node* node, ve::Vec2 local) const;
    ve::Vec2 centreInLayer(const ve::Node* node) const;

    void tapLayer(ve::Vec2 p);
    void dragLayer(ve::Vec2 from, ve::Vec2 to, int steps = 4);
    // Swipes the pager to the page and waits for its move.
    void showPage(int page);
    // Taps the category's icon (showing its page first).
    void tapIcon(int k);
    // Opens the category and waits until the thumb gate is open.
    void openCategory(int k);
    // On a fresh screen, taps belowBox units under icon k's box (its page shown, past any
    // icon debounce, one pager touch first so that touch ends test icons); true when that opened k.
    bool iconOpensFromBelow(int k, float belowBox);
    // Whether category k opened from the last icon tap.
    virtual bool opened(int k) const { return screen->lastCategory == k; }
    // Scrolls the open strip of s so that thumb n sits inside the gate band.
    void bringIntoBand(int s, int n);
    // Taps thumb n of strip s where it is now.
    void tapThumb(int s, int n);
    // bringIntoBand + tapThumb.
    void useThumb(int s, int n);

    ve::Sprite* lookSprite(const makeup::Category& c) const { return screen->lookSprites(c)[0]; }
    static std::string picture(const char* pattern, int n) { return MakeupScreen::pictureName(pattern, n); }
    // Starts of any of the ten praise lines.
    std::size_t praisesPlayed() const;
    // Every look sprite of the category shows this picture, shown or hidden as given.
    void expectLookShows(const makeup::Category& c, const std::string& picture, bool visible);
    // An analytics hit under this screen name has been sent.
    bool hitSentFor(const std::string& screenName) const;
    // A log line holds this text.
    bool logged(const std::string& fragment) const;
    std::size_t particlesAt(int z, const std::string& file) const;

    // ---- a member's own values, checked on fresh screens ----
    // The build voice plays as the voice line and the screen's analytics hit is sent.
    void expectAnnounced(const std::string& voice, const std::string& screenName);
    // Where the eye colours come home to, and how far the face layer is lowered.
    void expectEyeHomesAndFace(ve::Vec2 left, ve::Vec2 right, float faceLayerY);
    // Both eye colours: the picture (unless null), mirrored or not, the scale on both axes, shown.
    void expectEyeColours(const char* picture, bool flipX, float scale);
    // The pictures of the background, the category panel and the thumb panel.
    void expectPanels(const char* background, const char* categoryPanel, const char* thumbPanel);
    // Taps ear ring n in its open strip: the number is kept and the ear-ring layer shows the picture.
    void expectEarRingWorn(int n, const char* picture);
    // Each sprite's picture, place, scale, z and whether it shows.
    void expectSprites(const std::vector<SpriteRow>& rows);
    // The rows are every face-layer child, added in their order among sprites of the same z.
    void expectFaceLayerInRowOrder(const std::vector<SpriteRow>& rows);
    // Icon k opens from a touch that far under its box, or not.
    struct Reach {
        int k;
        float below;
        bool opens;
    };
    void expectReach(const std::vector<Reach>& rows);
    // Each icon's picture, page, place and reach below its box.
    void expectIcons(const std::vector<IconSpec>& rows);
    // One icon's picture, page layer, place and z.
    void expectIconAt(int k, const char* picture, int page, ve::Vec2 at);
    // Each strip's build, and the pulse of its first thumb once applied.
    void expectStrips(const std::vector<StripSpec>& rows);
    // Each strip's opening: its rows start 1300 down, 130 apart, and come to rest; the others stay.
    void expectOpenings(const std::vector<StripSpec>& rows);
    // On a fresh screen with only this look number stored: `atBuild` runs at once; after
    // `wait` the look's sprites show the picture, the number is kept and a gap is logged.
    void expectCarriedOver(const CarryCase& c, double wait, const std::function<void()>& atBuild = {},
                           const std::function<void()>& after = {});
    // Each case on a fresh screen: the lash's picture changes only after the animation's `frame` s.
    void expectLashFrames(const std::vector<LashFrameCase>& cases, double frame);
    // Opens the category, applies the item and removes it again, waiting `settle` after each
    // tap; then a touch off the icons and `rearm` seconds for the praise.
    void applyAndRemove(const ApplyCase& a, double settle, double rearm, const ApplySteps& steps = {});
    // Each category's prompt at its first opening (both lines of a two-line prompt).
    void expectPrompts(const std::vector<PromptSpec>& rows);
    // Where the selection sparkle and an application's item sparkles go, per category
    // (the application of `item`, 0 each category's first).
    void expectSparkles(const std::vector<SparkleSpec>& rows, int item = 0);
    // The eye colour shifts by this factor of the finger's offset from (384, 562).
    void expectEyeFollow(float factor);
    // After a praise line in category k the next one comes only these seconds later.
    void expectPraiseRearm(int k, double seconds);
    // The sparkle sound of an application is drawn from the five (arc4random() % 5).
    void expectSparkleDrawnFromFive(int k);
};

std::string memberName(const ::testing::TestParamInfo<MemberCase>& info);
