/*
 * Describes one girl's makeup screen as compile-time data and hands it to the shared screen code.
 * Category rows say how a strip of thumbs is laid out and which steps change the face; face rows
 * say where a layer sits and how it looks before a step runs. The two are joined by their Look
 * value, and kTable gathers both with the screen-wide settings. LevelScreen::openPlayScreen
 * arrives here through scene when Which_Phase and Which_Character are both 2. The constructor
 * passes kTable to the base class, so changing her screen normally means changing a row.
 */
#include "makeup/Dubai_Girl_Makeup.h"

#include "shell/GameGlobals.h"

namespace {
using namespace makeup;

// Worn when no hair item is chosen: a removal swaps the hair back to this picture instead of
// hiding the layer. The look offset adds 1 to the item number, so item 1 wears picture 2 and item
// 9 picture 10, and picture 1 cannot be picked from the strip. These strings must match the asset
// names to the letter, odd spelling and the space before the bracket included.
constexpr const char* kHair1 = "Dubai_Girl_hair_ (1).png";
// One picture serves both eyes. The face rows start it mirrored at scale 1.05; a tapped colour
// turns the mirroring off and uses 0.95, so the removal has to set the flip and 1.05 again, or the
// default would come back unmirrored and smaller.
constexpr const char* kEyeDefault = "makeUpDefaultEyeColor3.png";
// Shown while no lipstick is worn. The face row and the removal both place it at y 476.99, while a
// tap places the chosen lips at 476, so the removal must carry the position as well as the
// picture.
constexpr const char* kLips = "Dubai_Girl_Lips.png";
// Also the picture of item 1, because this look's offset is 0. While nothing is worn the layer
// holds it hidden: the face row starts with visible false, the empty build names no visibility,
// and the removal asks for Vis::Hide.
constexpr const char* kShadow1 = "Dubai_Girl_eye_shadow_ (1).png";
// Visible from the start, unlike the shadow. The worn steps move the layer to (376, 666.48), so
// the removal sets a position along with this picture instead of leaving the layer there.
constexpr const char* kLashDefault = "mackUpDefaultEyeLash3.png";
// Not one of the ten numbered liners: an untouched face shows it at scale 1.02 from its face row.
// After a removal it is back on the layer but hidden.
constexpr const char* kLinerDefault = "defaultEyeLinear3.png";
// Arranged like kShadow1: item 1's picture, kept hidden until a blush is worn. The ear ring and
// necklace pictures below follow the same pattern.
constexpr const char* kBlush1 = "Dubai_Girl_blush_ (1).png";
constexpr const char* kEarRing1 = "Dubai_Girl_rar_ring_ (1).png";
constexpr const char* kNecklace1 = "Dubai_Girl_neckleas_ (1).png";

// The window a strip scrolls in; only the lips use their own, 150 wide. With rows 130 apart about
// four and a half thumbs fit in the height of 600, with the 200 step of ear rings and necklaces
// three, so the contents are made taller than the window.
constexpr ve::Size kView(110, 600);
// Eye lashes and blush give their own x, 645 and 655, so moving this point means moving those two
// as well to keep the strips in line.
constexpr ve::Vec2 kViewAt(650, 300);
// Where the selection sparkle goes for left-hand icons. The icons vary in y from 155 to 185 while
// this stays at 155, so moving an icon does not move its sparkle.
constexpr ve::Vec2 kLeftSpot(214, 155);
// Partner of kLeftSpot for the second icon of a page. The necklace, alone on page 5, uses (384,
// 170) for icon and sparkle instead.
constexpr ve::Vec2 kRightSpot(515, 155);

// A thumb is built at buildY0 + (n - 1) * buildStep, and the first dropIn thumbs come to restY0 +
// (n - 1) * restStep. Hair item 9 goes from 150 + 8 * 130 = 1190 to 50 + 8 * 130 = 1090, inside
// the content height of 1200; necklace item 10 goes from 3050, above the content, to 1860 of 1970.
// When adding items, check dropIn and contentSize too. Tag bases are 1000 apart, well clear of the
// longest strip of 12, and pulse2 repeats thumbScale in every row, so change those two together.
constexpr Category kCategories[] = {
    {.look = Look::Hair, .k = 1, .s = 1, .global = &hair_var, .tagBase = 2000,
     .thumbPattern = "Dubai_Girl_hair_thumb_ (%d).png", .items = 9, .thumbOffset = 1,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1200}, .thumbScale = 1.0f,
     .buildY0 = 150, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130, .dropInAtBuild = true,
     .prompt = "let's make a nice hair style .mp3", .promptOdd = "select a beautiful hair style .mp3",
     .icon = "Dubai_Girl_comb.png", .page = 1, .iconPosition = {214, 155}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Dubai_Girl_hair_ (%d).png", .lookOffset = 1,
     .buildEmpty = fixed(kHair1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kHair1),
     .sparkleCount = 1, .sparkles = {{384, 900}}},
    {.look = Look::EyeColour, .k = 2, .s = 2, .global = &EyeLense_var, .tagBase = 3000,
     .thumbPattern = "Dubai_Girl_eye_colour_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "choose a nice eye color lence .mp3",
     .icon = "Dubai_Girl_eye colour.png", .page = 1, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Dubai_Girl_Eyecolor_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kEyeDefault),
     .buildWorn = {.pic = Pic::Item, .visible = Vis::Show, .flipX = Flip::Off, .scale = 1.0f},
     .apply = {.pic = Pic::Item, .visible = Vis::Show, .flipX = Flip::Off, .scale = 0.95f},
     .remove = {.pic = Pic::Fixed, .picture = kEyeDefault, .flipX = Flip::On, .scale = 1.05f},
     .sparkleCount = 2, .sparkles = {{255, 578}, {492, 578}}},
    {.look = Look::Lips, .k = 3, .s = 6, .global = &LipStick_var, .tagBase = 7000,
     .thumbPattern = "Dubai_Girl_lips_thumb_ (%d).png", .items = 9, .thumbOffset = 1,
     .viewSize = {150, 600}, .viewPosition = kViewAt, .contentSize = {120, 1150}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "time to pick a nice color lips stick .mp3",
     .icon = "Dubai_Girl_lips1.png", .page = 2, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.95f, .pulse2 = 0.7f, .lookPattern = "Dubai_Girl_lips_ (%d).png", .lookOffset = 1,
     .buildEmpty = fixed(kLips), .buildWorn = shown(), .apply = movedTo(shown(), {376.06f, 476}),
     .remove = movedTo(fixed(kLips), {376.06f, 476.99f}),
     .sparkleCount = 1, .sparkles = {{384, 400}}},
    {.look = Look::EyeShadow, .k = 4, .s = 5, .global = &Eyeshadow_var, .tagBase = 6000,
     .thumbPattern = "Dubai_Girl_eye_shadow_tuhmb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hey i wish to do eye shadow .mp3",
     .icon = "Dubai_Girl_eye shadow.png", .page = 2, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 0.7f, .lookPattern = "Dubai_Girl_eye_shadow_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kShadow1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kShadow1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{240, 630}, {502, 630}}},
    {.look = Look::EyeLash, .k = 5, .s = 4, .global = &EyeLash_var, .tagBase = 5000,
     .thumbPattern = "Dubai_Girl_eyelash_thumb_ (%d).png", .items = 9, .thumbOffset = 1,
     .viewSize = kView, .viewPosition = {645, 300}, .contentSize = {130, 1200}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "let me put a nice eye lashes .mp3",
     .icon = "Dubai_Girl_eye lash.png", .page = 3, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 0.7f, .lookPattern = "Dubai_Girl_eye_lash_ (%d).png", .lookOffset = 1,
     .buildEmpty = fixed(kLashDefault), .buildWorn = movedTo(shown(), {376, 666.48f}),
     .apply = movedTo(shown(), {376, 666.48f}), .remove = movedTo(fixed(kLashDefault), {375.08f, 669.48f}),
     .sparkleCount = 2, .sparkles = {{220, 590}, {599, 590}}},
    {.look = Look::EyeLiner, .k = 6, .s = 3, .global = &Eyeliner_var, .tagBase = 4000,
     .thumbPattern = "Dubai_Girl_eyeliner_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hmm i wish to do eye liner today .mp3",
     .icon = "Dubai_Girl_eye liner.png", .page = 3, .iconPosition = {515, 155}, .hitRaise = 100,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Dubai_Girl_eye_liner_ (%d).png", .lookOffset = 0,
     // The removal hides the liner although the build shows the default one.
     .buildEmpty = fixed(kLinerDefault), .buildWorn = shown(), .apply = shown(),
     .remove = fixed(kLinerDefault, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{220, 590}, {499, 590}}},
    {.look = Look::Blush, .k = 7, .s = 7, .global = &blush_var, .tagBase = 8000,
     .thumbPattern = "Dubai_Girl_blush_thumb_ (%d).png", .items = 12, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = {655, 300}, .contentSize = {110, 1600}, .thumbScale = 1.0f,
     // Items 11 and 12 keep their build rows above the ten that come up.
     .buildY0 = 150, .buildStep = 120, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "time to do nice shade of blush .mp3",
     .icon = "Dubai_Girl_blush.png", .page = 4, .iconPosition = {214, 170}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Dubai_Girl_blush_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kBlush1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kBlush1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{233, 415}, {529, 415}}},
    {.look = Look::EarRing, .k = 8, .s = 8, .global = &EarRing_var, .tagBase = 9000,
     .thumbPattern = "Dubai_Girl_earring_thumb_ (%d).png", .items = 11, .thumbOffset = 0,
     // All eleven come up, and the content is tall enough for the eleventh to rest at 2060.
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 2170}, .thumbScale = 1.0f,
     .buildY0 = 350, .buildStep = 450, .dropIn = 11, .restY0 = 60, .restStep = 200,
     .prompt = "i wish to wear nice ear rings today .mp3",
     .icon = "Dubai_Girl_ear ring.png", .page = 4, .iconPosition = {515, 185}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Dubai_Girl_rar_ring_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kEarRing1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEarRing1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{191, 463}, {569, 472}}},
    {.look = Look::Necklace, .k = 9, .s = 9, .global = &nackless_var, .tagBase = 10000,
     .thumbPattern = "Dubai_Girl_neckleas_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1970}, .thumbScale = 1.0f,
     .buildY0 = 350, .buildStep = 300, .dropIn = 10, .restY0 = 60, .restStep = 200,
     .prompt = "select a gorgerous and nice neckless .mp3", .promptOdd = "select a sparkling neckless .mp3",
     .icon = "Dubai_Girl_neckleas.png", .page = 5, .iconPosition = {384, 170}, .selectionSparkle = {384, 170},
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Dubai_Girl_neckleas_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kNecklace1), .buildWorn = shown(), .apply = shown(),
     .remove = fixed(kNecklace1, Vis::Hide),
     // The necklace layer's own position, used on the screen layer.
     .sparkleCount = 1, .sparkles = {{382, 199.48f}}},
};

// The state of the face before any look step runs. Eye white and eye colours come before the
// character, and lash, hair and ear rings carry rising z values of 2, 3 and 4, so mind the order
// when adding a row. Eye colour has a left and a right role row instead of one Look row. A layer
// marked visible false stays off the face until a worn step turns it on.
constexpr FaceChild kFace[] = {
    {.role = FaceRole::EyeBack, .picture = "Dubai_Girl_Eyewight-posan.png", .position = {377.03f, 646.86f}},
    {.role = FaceRole::EyeColourLeft, .picture = kEyeDefault, .position = {280, 655.7f}, .scale = 1.05f, .flipX = true},
    {.role = FaceRole::EyeColourRight, .picture = kEyeDefault, .position = {475.85f, 655.7f}, .scale = 1.05f,
     .flipX = true},
    {.role = FaceRole::Character, .picture = "Dubai_Girl_makeup_character.png", .position = {384, 512}},
    {.role = FaceRole::Eyebrow, .picture = "Dubai_Girl_eyebrow.png", .position = {381.03f, 714.73f}},
    {.look = Look::EyeShadow, .picture = kShadow1, .position = {380.06f, 676.51f}, .visible = false},
    {.look = Look::EyeLiner, .picture = kLinerDefault, .position = {378.11f, 661}, .scale = 1.02f},
    {.look = Look::EyeLash, .picture = kLashDefault, .position = {377.08f, 670}, .z = 2, .rotation = 0.5f},
    {.look = Look::Lips, .picture = kLips, .position = {376.06f, 476.99f}},
    {.look = Look::Blush, .picture = kBlush1, .position = {375.08f, 531.02f}, .pairScale = true, .visible = false},
    {.look = Look::Hair, .picture = kHair1, .position = {415.96f, 636}, .z = 3},
    {.look = Look::EarRing, .picture = kEarRing1, .position = {375.08f, 483.04f}, .pairScale = true, .z = 4,
     .visible = false},
    {.look = Look::Necklace, .picture = kNecklace1, .position = {382, 199.48f}, .pairScale = true, .visible = false},
};

// Has to come after both arrays, since it refers to them. No row counts are written here, but
// pages is: it must cover the highest page in kCategories, the necklace's 5. PlayRoutes.cpp spells
// the class name again as its own literal, so a rename touches both places.
constexpr ScreenTable kTable = {
    .name = Dubai_Girl_Makeup::kClassName,
    .analyticsName = "Velmora_Dubai_girl_makeup",
    .introVoice = "let me dress up like a dubai girl today .mp3",
    .background = "Dubai_Girl_Background.png",
    .categoryPanel = "Dubai_Girl_panel1.png",
    .thumbPanel = "Dubai_Girl_panel.png",
    .faceLayerDrop = 15,
    .pages = 5,
    .face = kFace,
    .categories = kCategories,
};
// Runs validTable while compiling, so a row that breaks one of its rules stops the build instead
// of showing up on the play screen. This needs the whole table to stay constexpr; the globals fit
// in because the rows hold their addresses, which are constants, and not their values.
static_assert(validTable(kTable), "the Dubai table breaks a makeup-table rule");

}  // namespace

// Static, so the table can be read without creating a screen. The reference stays valid for the
// whole run, since kTable has static storage.
const makeup::ScreenTable& Dubai_Girl_Makeup::screenTable() { return kTable; }

// Passes the very table that screenTable returns. It is a compile-time constant, so it is ready
// however early a screen is created.
Dubai_Girl_Makeup::Dubai_Girl_Makeup() : MakeupMember(kTable) {}
