/*
 * Supplies the tables for one girl's makeup screen and adds one behaviour they do not express: a
 * separate default eye liner sprite that gives way to the worn one. memberFaceSprite catches that
 * sprite, and applyLookStep sets it against the liner layer after a liner step. The catch has to
 * come first, since the swap is skipped while the pointer is null. The rest is data: category
 * steps act on the layers listed in kFace, and the constructor passes both inside kTable to the
 * shared screen. LevelScreen::openPlayScreen opens it for Which_Phase 2 and Which_Character 3.
 */
#include "makeup/Japanease_Girl_Makeup.h"

#include "shell/GameGlobals.h"

namespace {
using namespace makeup;

// The face row starts this hair hidden, so the empty build and the removal both have to say
// Vis::Show; setting the picture alone would leave her without hair.
constexpr const char* kHair1 = "Japanease_Girl_Hair1.png";
// Both eye rows start with it at scale 1.05. The steps of this look name no position or scale, so
// the rows decide those for the chosen colours too.
constexpr const char* kEyeDefault = "makeUpDefaultEyeColor4.png";
// Item 1's picture, held by the hidden layer while no shadow is worn.
constexpr const char* kShadow1 = "Japanease_Girl_Eye Shadow1.png";
// Belongs to a sprite of its own, not to the eye liner layer. memberFaceSprite recognises that
// sprite by this constant.
constexpr const char* kLinerDefault = "Japanease_Girl_Eye-Liner(default).png";
// Only the face row needs it: the layer gets a picture but stays hidden until a liner is worn. The
// empty build step is {} and the removal only hides, so neither names a picture.
constexpr const char* kLiner1 = "Japanease_Girl_Eye Line1.png";
// Goes on the eye lash layer, whatever the file name says: the face row, the empty build and the
// removal use it as the lashes of a face with none chosen.
constexpr const char* kLashDefault = "Spaview_Character4_Eyeliner_D-Folt.png";
// Starting picture of a layer that begins hidden. Removing a lipstick only hides the layer, which
// goes on holding the last worn picture until the next tap replaces it.
constexpr const char* kLips1 = "Japanease_Girl_Lips1.png";
// Blush and ear rings work like the shadow: picture 1 is also item 1, and Vis::Hide in the removal
// is what takes it off the face.
constexpr const char* kBlush1 = "Japanease_Girl_Blush1.png";
constexpr const char* kEarRing1 = "Japanease_Girl_Ear rings1.png";
// Lash position while none is worn. The face row and the removal share it, so taking lashes off
// returns the layer to exactly where it began.
constexpr ve::Vec2 kLashAt(372.06f, 531.02f);
// Used for worn lashes, at the build and on a tap: 2.06 less in x and 10.02 less in y than
// kLashAt. Worn and default lashes share one layer, so the removal must move it back.
constexpr ve::Vec2 kLashWornAt(370, 521);

// Window of every strip but the lips, whose own is 150 wide. Width of window and content are set
// apart: the lash content is 130 wide inside this 110.
constexpr ve::Size kView(110, 600);
// The lash and blush strips write their own points, 5 to either side of this x, and do not follow
// a change here.
constexpr ve::Vec2 kViewAt(650, 300);
// The hair icon has the same numbers written out in its row, so changing this moves the sparkle
// and not the icon.
constexpr ve::Vec2 kLeftSpot(214, 155);
// Three of the four right-hand icons sit exactly here; the ear ring icon is 30 above.
constexpr ve::Vec2 kRightSpot(515, 155);

// firstItem = 2 keeps picture 1 out of the hair, eye colour and lash strips without an offset, so
// item 5 wears picture 5. Positions are buildY0 or restY0 plus whole steps: lips item 10 is built
// at 50 + 9 * 130 = 1220, and as its rest formula gives the same, it can stay out of the 9 that
// drop in. Blush steps by 120 at the build and 130 at rest, so its tenth goes from 1130 to 1220
// and must be counted in dropIn. Ear ring 11 goes from 4850 to 2060.
constexpr Category kCategories[] = {
    {.look = Look::Hair, .k = 1, .s = 1, .global = &hair_var, .tagBase = 2000,
     .thumbPattern = "Nw_Japanease_Girl_Hair_thumb_%d.png", .firstItem = 2, .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1250}, .thumbScale = 1.0f,
     .buildY0 = 150, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130, .dropInAtBuild = true,
     .prompt = "let's make a nice hair style .mp3", .promptOdd = "select a beautiful hair style .mp3",
     .icon = "Japanease_Girl_comb.png", .page = 1, .iconPosition = {214, 155}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Japanease_Girl_Hair%d.png",
     // Picture 1 is her default hair: shown whenever no hair item is worn.
     .buildEmpty = fixed(kHair1, Vis::Show), .buildWorn = shown(), .apply = shown(),
     .remove = fixed(kHair1, Vis::Show),
     .sparkleCount = 1, .sparkles = {{384, 870}}},
    {.look = Look::EyeColour, .k = 2, .s = 2, .global = &EyeLense_var, .tagBase = 3000,
     .thumbPattern = "Nw_Japanease_Girl_Eyes_thumb_%d.png", .firstItem = 2, .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1200}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "choose a nice eye color lence .mp3",
     .icon = "Japanease_Girl_eye colour.png", .page = 1, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Japanease_Girl_eye_colour_ (%d).png",
     .buildEmpty = fixed(kEyeDefault), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEyeDefault),
     .sparkleCount = 2, .sparkles = {{255, 478}, {492, 478}}},
    {.look = Look::Lips, .k = 3, .s = 6, .global = &LipStick_var, .tagBase = 7000,
     .thumbPattern = "Japanease_Girl_Lips_thumb_%d.png", .items = 10,
     // Item 10 keeps its build row, which is where it rests.
     .viewSize = {150, 600}, .viewPosition = kViewAt, .contentSize = {120, 1250}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "time to pick a nice color lips stick .mp3",
     .icon = "Japanease_Girl_lips.png", .page = 2, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.95f, .pulse2 = 0.7f, .lookPattern = "Japanease_Girl_Lips%d.png",
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = {.visible = Vis::Hide},
     .sparkleCount = 1, .sparkles = {{384, 350}}},
    {.look = Look::EyeShadow, .k = 4, .s = 5, .global = &Eyeshadow_var, .tagBase = 6000,
     .thumbPattern = "Japanease_Girl_Eye shadow_thumb_%d.png", .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hey i wish to do eye shadow .mp3",
     .icon = "Japanease_Girl_eye shadow.png", .page = 2, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 0.7f, .lookPattern = "Japanease_Girl_Eye Shadow%d.png",
     .buildEmpty = fixed(kShadow1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kShadow1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{240, 530}, {502, 530}}},
    {.look = Look::EyeLash, .k = 5, .s = 4, .global = &EyeLash_var, .tagBase = 5000,
     .thumbPattern = "Japanease_Girl_Eye Lash_thumb_%d.png", .firstItem = 2, .items = 10,
     .viewSize = kView, .viewPosition = {645, 300}, .contentSize = {130, 1200}, .thumbScale = 0.6f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "let me put a nice eye lashes .mp3",
     .icon = "Japanease_Girl_eye lash.png", .page = 3, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.5f, .pulse2 = 0.6f, .lookPattern = "Japanease_Girl_Eye Lash%d.png",
     // Worn lashes sit higher; every change but the empty build arrives through a one-frame animation.
     .buildEmpty = fixed(kLashDefault), .buildWorn = movedTo(animated(shown()), kLashWornAt),
     .apply = movedTo(animated(shown()), kLashWornAt), .remove = movedTo(animated(fixed(kLashDefault)), kLashAt),
     .sparkleCount = 2, .sparkles = {{253.3f, 508.97f}, {496.87f, 508.97f}}},
    {.look = Look::EyeLiner, .k = 6, .s = 3, .global = &Eyeliner_var, .tagBase = 4000,
     .thumbPattern = "Japanease_Girl_Eye Line_thumb_%d.png", .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.6f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hmm i wish to do eye liner today .mp3",
     .icon = "Japanease_Girl_eye liner.png", .page = 3, .iconPosition = {515, 155}, .hitRaise = 100,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.5f, .pulse2 = 0.6f, .lookPattern = "Japanease_Girl_Eye Line%d.png",
     // Hidden while none is worn: defaultLinerSprite shows instead (applyLookStep).
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = {.visible = Vis::Hide},
     .sparkleCount = 2, .sparkles = {{220, 508}, {499, 508}}},
    {.look = Look::Blush, .k = 7, .s = 7, .global = &blush_var, .tagBase = 8000,
     .thumbPattern = "Japanease_Girl_Blusher_thumb_%d.png", .items = 10,
     .viewSize = kView, .viewPosition = {655, 300}, .contentSize = {110, 1300}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 120, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "time to do nice shade of blush .mp3",
     .icon = "Japanease_Girl_blush.png", .page = 4, .iconPosition = {214, 170}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.6f, .pulse2 = 0.7f, .lookPattern = "Japanease_Girl_Blush%d.png",
     .buildEmpty = fixed(kBlush1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kBlush1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{233, 415}, {529, 415}}},
    {.look = Look::EarRing, .k = 8, .s = 8, .global = &EarRing_var, .tagBase = 9000,
     .thumbPattern = "Japanease_Girl_Earrings_thumb_%d.png", .items = 11,
     // Built far above the content; all eleven come up, the eleventh to 2060 of a content made tall enough.
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 2170}, .thumbScale = 1.0f,
     .buildY0 = 350, .buildStep = 450, .dropIn = 11, .restY0 = 60, .restStep = 200,
     .prompt = "i wish to wear nice ear rings today .mp3",
     .icon = "Japanease_Girl_ear ring.png", .page = 4, .iconPosition = {515, 185}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Japanease_Girl_Ear rings%d.png",
     .buildEmpty = fixed(kEarRing1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEarRing1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{191, 400}, {569, 400}}},
};

// The FaceRole::Member row has no Look, so it is tied to no category; applyLookStep below changes
// its visibility. Both liners start hidden and the first liner step decides which one shows, so
// that step matters on an empty build too, even though its buildEmpty is {}. Hair also starts
// hidden and relies on its step to appear. Eye white and eye colours precede the character, while
// the makeup layers follow it.
constexpr FaceChild kFace[] = {
    {.role = FaceRole::EyeBack, .picture = "Japanease_Girl_makeup_character_white_eye.png",
     .position = {367.09f, 523.02f}},
    {.role = FaceRole::EyeColourLeft, .picture = kEyeDefault, .position = {261.3f, 523}, .scale = 1.05f,
     .pairScale = true},
    {.role = FaceRole::EyeColourRight, .picture = kEyeDefault, .position = {480.88f, 523}, .scale = 1.05f,
     .pairScale = true},
    {.role = FaceRole::Character, .picture = "Japanease_Girl_makeup_character.png", .position = {384, 512}},
    {.look = Look::EyeShadow, .picture = kShadow1, .position = {373.03f, 540.05f}, .visible = false},
    {.role = FaceRole::Member, .picture = kLinerDefault, .position = {371.09f, 527.09f}, .visible = false},
    {.look = Look::EyeLiner, .picture = kLiner1, .position = {372.06f, 532.92f}, .visible = false},
    {.look = Look::EyeLash, .picture = kLashDefault, .position = kLashAt, .z = 2},
    {.look = Look::Lips, .picture = kLips1, .position = {380.06f, 343.21f}, .visible = false},
    {.look = Look::Blush, .picture = kBlush1, .position = {374.11f, 389.2f}, .pairScale = true, .visible = false},
    {.look = Look::Hair, .picture = kHair1, .position = {383.08f, 715.76f}, .z = 3, .visible = false},
    {.look = Look::EarRing, .picture = kEarRing1, .position = {377.03f, 340.36f}, .z = 4, .visible = false},
};

// The highest page in kCategories is 4, which agrees with swipePages. That field, sparkleSound and
// praiseRearm are set here but left at their defaults by the Dubai and Egyptian tables, so
// changing those defaults would not reach this screen.
constexpr ScreenTable kTable = {
    .name = Japanease_Girl_Makeup::kClassName,
    .analyticsName = "Velmora_Japanese_girl_makeup",
    .introVoice = "i wish to get ready like a japanese girl today .mp3",
    .background = "Japanease_Girl_Background.png",
    .categoryPanel = "Japanease_Girl_panelHorizontal.png",
    .thumbPanel = "Japanease_Girl_panelVerticle.png",
    .faceLayerDrop = 15,
    // Five page layers are built; swipes stop at page 4, so the fifth is never shown.
    .pages = 5,
    .swipePages = 4,
    .sparkleSound = "sparkle 1.mp3",
    .praiseRearm = 5.f,
    .face = kFace,
    .categories = kCategories,
};
// Refuses to compile a table that validTable rejects. Edits to kFace and kCategories can be
// covered as well, since kTable refers to both.
static_assert(validTable(kTable), "the Japanese table breaks a makeup-table rule");

}  // namespace

// Returns the same object the constructor uses, so outside readers and the screen itself see one
// set of values.
const makeup::ScreenTable& Japanease_Girl_Makeup::screenTable() { return kTable; }

// A virtual call made while the base is being constructed would not reach the overrides below, so
// the face has to be built after this constructor has finished for the default liner to be caught.
Japanease_Girl_Makeup::Japanease_Girl_Makeup() : MakeupMember(kTable) {}

// Keeps hold of the default liner's sprite so that applyLookStep can reach it later. Other
// pictures are ignored, so a further Member row with its own picture would not disturb this one.
void Japanease_Girl_Makeup::memberFaceSprite(const makeup::FaceChild& f, ve::Sprite* sprite) {
    // If picture is a plain character pointer, == compares addresses and not text. It matches
    // because the face row is written with the same constant; a second copy of the literal need
    // not share its address.
    if (f.picture == kLinerDefault) defaultLinerSprite = sprite;
}

// Extends the shared step so that the two liners swap. On an empty build {} leaves the liner layer
// hidden, so the default shows; a tapped item shows the layer and hides the default; the removal's
// Vis::Hide brings the default back. Other looks get the shared step alone, and a null sprite or a
// default not yet caught skips the swap.
void Japanease_Girl_Makeup::applyLookStep(ve::Sprite* sprite, const makeup::Category& c,
                                          const makeup::LookStep& step, int number) {
    // Must come first, because the swap reads the visibility this call leaves behind. Read before
    // it, a first tap would still find the layer hidden, keep the default on and leave both liners
    // showing.
    MakeupScreen::applyLookStep(sprite, c, step, number);
    // Exactly one of her two liners shows: at the build (a missing picture included), apply and removal.
    if (c.look == makeup::Look::EyeLiner && sprite && defaultLinerSprite)
        defaultLinerSprite->setVisible(!sprite->isVisible());
}
