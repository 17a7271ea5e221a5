/*
 * Feeds the shared makeup screen with one girl's constants and adds no behaviour of its own. A
 * category row pairs a strip of thumbs with four steps: for a build with nothing worn, a build
 * with an item already worn, a tap on an item, and its removal. The steps act on the layers kFace
 * sets up, so a property that a step does not name keeps the value from the face row or an earlier
 * step. kTable joins both arrays and goes to the base class through the constructor.
 * LevelScreen::openPlayScreen gets here with Which_Phase 2 and Which_Character 5.
 */
#include "makeup/Egypt_Girl_Makeup.h"

#include "shell/GameGlobals.h"

namespace {
using namespace makeup;

// Default hair, not a choice: the strip has 9 items and an offset of 1, so taps lead to pictures 2
// to 10. The removal has no Vis::Hide, so taking hair off brings this picture back.
constexpr const char* kHair1 = "Egypt_Girl_hair_ (1).png";
// Her eye colour is never mirrored or rescaled: the steps leave flip and scale alone.
constexpr const char* kEyeDefault = "makeUpDefaultEyeColor2.png";
// Picture 1 of the numbered set serves as the bare lips, and the offset of 1 keeps it out of the
// strip. No step hides this layer, so removing a lipstick means setting this picture again.
constexpr const char* kLips1 = "Egypt_Girl_lips_ (1).png";
// Doubles as item 1's picture, as the offset is 0. The empty build puts it on the layer without
// naming a visibility, so it is visible = false in the face row that keeps an unworn shadow from
// showing.
constexpr const char* kShadow1 = "Egypt_Girl_eye_shadow_ (1).png";
// The bare lashes, visible from the start. The face row already holds this picture, so setting it
// at once in an empty build changes nothing on screen.
constexpr const char* kLash1 = "Egypt_Girl_eye_lash_ (1).png";
// Used for the untouched face only, by the face row and the empty build. The removal works with
// kLiner1 instead.
constexpr const char* kLinerDefault = "mackUpDefaultEyeLiner2.png";
// Item 1's picture, which the removal also leaves on the layer. The layer is hidden at that
// moment, so the change of picture is not seen.
constexpr const char* kLiner1 = "Egypt_Girl_eye_liner_ (1).png";
// Hidden while no blush is worn. The removal names no opacity, so the layer keeps its value for
// the next blush.
constexpr const char* kBlush1 = "Egypt_Girl_blush_ (1).png";
// First of the ten ear rings, and hidden in the face row; the empty build sets only the picture
// and so leaves the ears bare.
constexpr const char* kEarRing1 = "Egypt_Girl_ear_ring_ (1).png";
// Shared by the face row and the tap step. Keep both on this constant, or a blush restored by the
// build and the same blush picked by a tap would differ in strength.
constexpr int kBlushOpacity = 100;

// Window of every strip but the lips, which use 150 by 600. The contents are at least 1200 high,
// so at most half of a strip shows at once.
constexpr ve::Size kView(110, 600);
// Shared by six of the eight strips. The lash strip sits 5 to the left and the blush strip 5 to
// the right with positions of their own, which do not follow a change here.
constexpr ve::Vec2 kViewAt(650, 300);
// Sparkle point for the first icon on a page. The left-hand icons sit at y 155, 185, 185 and 170,
// so only the hair icon coincides with it.
constexpr ve::Vec2 kLeftSpot(214, 155);
// Sparkle point for the second icon on a page; the ear ring icon on page 4 is at y 185, 30 above
// it.
constexpr ve::Vec2 kRightSpot(515, 155);

// A thumb starts at buildY0 + (n - 1) * buildStep and rests at restY0 + (n - 1) * restStep. Ear
// ring 10 starts at 350 + 9 * 500 = 4850 and ends at 60 + 9 * 200 = 1860; with dropIn lower than
// items, the last ones would stay above the content height of 1970. An offset of 1 makes item 1
// use picture 2 for thumb and look alike, so the two offsets of a row must stay equal or a thumb
// would show something other than what it puts on. pulse2 repeats thumbScale, as in the liner's
// 0.8.
constexpr Category kCategories[] = {
    {.look = Look::Hair, .k = 1, .s = 1, .global = &hair_var, .tagBase = 2000,
     .thumbPattern = "Egypt_Girl_hair_thumb_ (%d).png", .items = 9, .thumbOffset = 1,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1200}, .thumbScale = 1.0f,
     .buildY0 = 150, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130, .dropInAtBuild = true,
     .prompt = "let's make a nice hair style .mp3", .promptOdd = "select a beautiful hair style .mp3",
     .icon = "Egypt_Girl_comb.png", .page = 1, .iconPosition = {214, 155}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Egypt_Girl_hair_ (%d).png", .lookOffset = 1,
     .buildEmpty = fixed(kHair1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kHair1),
     .sparkleCount = 1, .sparkles = {{384, 900}}},
    {.look = Look::EyeColour, .k = 2, .s = 2, .global = &EyeLense_var, .tagBase = 3000,
     .thumbPattern = "Egypt_Girl_eye_colour_thumb_ (%d).png", .items = 9, .thumbOffset = 1,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1200}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "choose a nice eye color lence .mp3",
     .icon = "Egypt_Girl_eye colour.png", .page = 1, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Egypt_Girl_eye-colour_ (%d).png", .lookOffset = 1,
     .buildEmpty = fixed(kEyeDefault), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEyeDefault),
     .sparkleCount = 2, .sparkles = {{255, 578}, {492, 578}}},
    {.look = Look::Lips, .k = 3, .s = 6, .global = &LipStick_var, .tagBase = 7000,
     .thumbPattern = "Egypt_Girl_lips_thumb_ (%d).png", .items = 9, .thumbOffset = 1,
     .viewSize = {150, 600}, .viewPosition = kViewAt, .contentSize = {120, 1200}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "time to pick a nice color lips stick .mp3",
     .icon = "Egypt_Girl_lips.png", .page = 2, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.95f, .pulse2 = 0.7f, .lookPattern = "Egypt_Girl_lips_ (%d).png", .lookOffset = 1,
     .buildEmpty = fixed(kLips1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kLips1),
     .sparkleCount = 1, .sparkles = {{384, 400}}},
    {.look = Look::EyeShadow, .k = 4, .s = 5, .global = &Eyeshadow_var, .tagBase = 6000,
     .thumbPattern = "Egypt_Girl_eye_shadow_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hey i wish to do eye shadow .mp3",
     .icon = "Egypt_Girl_eye shadow.png", .page = 2, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 0.7f, .lookPattern = "Egypt_Girl_eye_shadow_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kShadow1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kShadow1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{240, 630}, {502, 630}}},
    {.look = Look::EyeLash, .k = 5, .s = 4, .global = &EyeLash_var, .tagBase = 5000,
     .thumbPattern = "Egypt_Girl_eye_lash_thumb_ (%d).png", .items = 9, .thumbOffset = 1,
     .viewSize = kView, .viewPosition = {645, 300}, .contentSize = {130, 1200}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "let me put a nice eye lashes .mp3",
     .icon = "Egypt_Girl_eye lash.png", .page = 3, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 0.7f, .lookPattern = "Egypt_Girl_eye_lash_ (%d).png", .lookOffset = 1,
     // Only an empty build sets picture 1 at once; every other change runs the one-frame animation.
     .buildEmpty = fixed(kLash1), .buildWorn = animated(shown()), .apply = animated(shown()),
     .remove = animated(fixed(kLash1)),
     .sparkleCount = 2, .sparkles = {{220, 590}, {599, 590}}},
    {.look = Look::EyeLiner, .k = 6, .s = 3, .global = &Eyeliner_var, .tagBase = 4000,
     .thumbPattern = "Egypt_Girl_eye_liner_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.8f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hmm i wish to do eye liner today .mp3",
     .icon = "Egypt_Girl_eye liner.png", .page = 3, .iconPosition = {515, 155}, .hitRaise = 100,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 0.8f, .lookPattern = "Egypt_Girl_eye_liner_ (%d).png", .lookOffset = 0,
     // The removal hides the liner although the build shows the default one.
     .buildEmpty = fixed(kLinerDefault), .buildWorn = shown(), .apply = shown(),
     .remove = fixed(kLiner1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{220, 590}, {499, 590}}},
    {.look = Look::Blush, .k = 7, .s = 7, .global = &blush_var, .tagBase = 8000,
     .thumbPattern = "Egypt_Girl_blush_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = {655, 300}, .contentSize = {110, 1300}, .thumbScale = 0.6f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "time to do nice shade of blush .mp3",
     .icon = "Egypt_Girl_blush.png", .page = 4, .iconPosition = {214, 170}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 0.6f, .lookPattern = "Egypt_Girl_blush_ (%d).png", .lookOffset = 0,
     // The face row gives the layer opacity 100 before the restore; a tap sets it again.
     .buildEmpty = fixed(kBlush1), .buildWorn = shown(), .apply = withOpacity(shown(), kBlushOpacity),
     .remove = fixed(kBlush1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{233, 415}, {529, 415}}},
    {.look = Look::EarRing, .k = 8, .s = 8, .global = &EarRing_var, .tagBase = 9000,
     .thumbPattern = "Egypt_Girl_ear_ring_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     // Built far above the content; the drop-in brings all ten to 60..1860.
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1970}, .thumbScale = 1.0f,
     .buildY0 = 350, .buildStep = 500, .dropIn = 10, .restY0 = 60, .restStep = 200,
     .prompt = "i wish to wear nice ear rings today .mp3",
     .icon = "Egypt_Girl_ear ring.png", .page = 4, .iconPosition = {515, 185}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Egypt_Girl_ear_ring_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kEarRing1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEarRing1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{191, 463}, {569, 472}}},
};

// The only place where layer positions and scales are given: none of this girl's category steps
// moves or rescales a layer, so nudging a row here is enough for all its items. The "(2)" in the
// character's file name is plain text, not an item number. Shadow, blush and ear rings start
// hidden; liner, lash, lips and hair start visible, so those four need a picture that suits a face
// with nothing chosen.
constexpr FaceChild kFace[] = {
    {.role = FaceRole::EyeBack, .picture = "Egypt_Girl_Eyeback_Left.png", .position = {280.21f, 651.83f}, .scale = 2},
    {.role = FaceRole::EyeBackRight, .picture = "Egypt_Girl_Eyeblack_Right.png", .position = {468.88f, 651.83f},
     .scale = 2},
    {.role = FaceRole::EyeColourLeft, .picture = kEyeDefault, .position = {281.29f, 649.67f}, .scale = 1.1f},
    {.role = FaceRole::EyeColourRight, .picture = kEyeDefault, .position = {474.85f, 649.67f}, .scale = 1.1f},
    {.role = FaceRole::Character, .picture = "Egypt_Girl_Character (2).png", .position = {384, 512}},
    {.look = Look::EyeShadow, .picture = kShadow1, .position = {376.06f, 641.67f}, .visible = false},
    {.look = Look::EyeLiner, .picture = kLinerDefault, .position = {378.11f, 658.75f}},
    {.look = Look::EyeLash, .picture = kLash1, .position = {375.08f, 663.72f}, .z = 2},
    {.look = Look::Lips, .picture = kLips1, .position = {377.03f, 476.12f}},
    {.look = Look::Blush, .picture = kBlush1, .position = {383.08f, 518.92f}, .pairScale = true, .visible = false,
     .opacity = kBlushOpacity},
    {.look = Look::Hair, .picture = kHair1, .position = {382.11f, 609.9f}, .pairScale = true, .z = 3},
    {.look = Look::EarRing, .picture = kEarRing1, .position = {381.03f, 500.11f}, .pairScale = true, .z = 4,
     .visible = false},
};

// Eight categories at two per page need 4 pages. A ninth would need a fifth page here as well as a
// layer in kFace. Fields not named, such as swipePages or sparkleSound, keep the defaults of
// ScreenTable.
constexpr ScreenTable kTable = {
    .name = Egypt_Girl_Makeup::kClassName,
    .analyticsName = "Velmora_Egypt_girl_makeup",
    .introVoice = "today i wish to get ready like an egyptian girl .mp3",
    .background = "Egypt_Girl_Background.png",
    .categoryPanel = "Egypt_Girl_panel1.png",
    .thumbPanel = "Egypt_Girl_panel.png",
    .faceLayerDrop = 25,
    .pages = 4,
    .face = kFace,
    .categories = kCategories,
};
// Checks the finished table while compiling. It works on constants and cannot open files, so
// whether the named pictures and sounds exist has to be checked by running the screen.
static_assert(validTable(kTable), "the Egyptian table breaks a makeup-table rule");

}  // namespace

// Hands out a const reference to this file's own constant, so callers can read the table but not
// change it, and need not care about its lifetime.
const makeup::ScreenTable& Egypt_Girl_Makeup::screenTable() { return kTable; }

// Sets up nothing else: the base receives the table, and what is specific to her is in it.
Egypt_Girl_Makeup::Egypt_Girl_Makeup() : MakeupMember(kTable) {}
