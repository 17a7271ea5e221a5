/*
 * Supplies the constant tables for a makeup screen and changes how its picture is taken. The base
 * builds and runs the screen from them: a category gives the strip, the item pictures and the
 * steps for build, apply and removal, and the face table gives the sprites those steps act on.
 * memberFaceSprite keeps the garment's sprite as the face is built. drawCapture wraps the base's
 * drawing: it hides the open strip and the thumb panel and narrows the face, lets the base draw,
 * then puts these three back.
 */
#include "makeup/indian_girl_makeup.h"

#include "shell/GameGlobals.h"
#include "engine/ScrollView.h"

namespace {
using namespace makeup;

// Picture 1 of the hair is her bare look, shown at an empty build and put back by a removal. The
// hair items therefore start at 2, so that the bare look is not offered as a thumb; the lips work
// the same way.
constexpr const char* kHair1 = "Indian_Girl_hair_ (1).png";
constexpr const char* kEyeDefault = "makeUpDefaultEyeColor1.png";
constexpr const char* kLips1 = "Indian_Girl_lips_ (1).png";
constexpr const char* kShadow1 = "Indian_Girl_eye_shadow_ (1).png";
// The bare lashes come from outside the numbered item pictures, so a removal can never be mistaken
// for one of the items.
constexpr const char* kLashDefault = "spa_indian_new_Eyelash.png";
constexpr const char* kLiner1 = "Indian_Girl_eye_liner_ (1).png";
// Shadow, blush, ear rings, nose ring and bindi have nothing to show when bare. Their layers carry
// item 1 while hidden, and a removal restores item 1 and hides the layer again.
constexpr const char* kBlush1 = "Indian_Girl_blush_ (1).png";
constexpr const char* kEarRing1 = "Indian_Girl_ear_ring_ (1).png";
constexpr const char* kNoseRing1 = "Indian_Girl_nose_ring_ (1).png";
constexpr const char* kBindi1 = "Indian_Girl_bindi_ (1).png";
constexpr const char* kCloth = "Indian_Girl_cloth.png";

// The eyelash layer sits a little higher while an item is on.
constexpr ve::Vec2 kLashWorn(376.11f, 600);
// Bare lashes rest 13 units below worn ones. kFace creates the layer at y 590, but both build
// steps move it, so after the build it stands at 587 or 600 and the 590 does not last.
constexpr ve::Vec2 kLashBare(376, 587);
// Built from the inside out: show the item's picture, move the layer to the worn place, then run
// the change as an animation. Build and apply share this step, so a restored item and a freshly
// tapped one end up alike.
constexpr LookStep kLashOn = animated(movedTo(shown(), kLashWorn));
// The counterpart of kLashOn. It must carry its own move, or the default lashes would stay at the
// worn height after a removal.
constexpr LookStep kLashOff = animated(movedTo(fixed(kLashDefault), kLashBare));

constexpr ve::Size kView(110, 600);
constexpr ve::Vec2 kViewAt(650, 300);
// Sparkle places for the two icons of a page. They keep y 155 although some icons sit higher, such
// as the ear ring icon at 185.
constexpr ve::Vec2 kLeftSpot(214, 155);
constexpr ve::Vec2 kRightSpot(515, 155);

// k follows the table order and s does not; at the end they cross, with the bindi k 9 and s 10,
// the nose ring k 10 and s 9. tagBase goes with s as 1000 * (s + 1), so the nose ring gets 10000
// and the bindi 11000. Where build rows differ from rest rows, the drop-in closes the gap: bindis
// are built 230 apart and come to rest 130 apart. Five nose rings end at 50 + 4 * 130 = 570, which
// is why their content needs only 700.
constexpr Category kCategories[] = {
    {.look = Look::Hair, .k = 1, .s = 1, .global = &hair_var, .tagBase = 2000,
     .thumbPattern = "Indian_Girl_hair_thumb_ (%d).png", .firstItem = 2, .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1200}, .thumbScale = 1.0f,
     .buildY0 = 150, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130, .dropInAtBuild = true,
     .prompt = "let's make a nice hair style .mp3", .promptOdd = "select a beautiful hair style .mp3",
     .icon = "Indian_Girl_comb.png", .page = 1, .iconPosition = {214, 155}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Indian_Girl_hair_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kHair1, Vis::Show), .buildWorn = shown(), .apply = shown(), .remove = fixed(kHair1),
     .sparkleCount = 1, .sparkles = {{384, 900}}, .tapLog = "hair Item Tag %d"},
    {.look = Look::EyeColour, .k = 2, .s = 2, .global = &EyeLense_var, .tagBase = 3000,
     .thumbPattern = "Indian_Girl_eye_colour_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     // Her eye-colour thumbs are a little narrower than high, and pulse that way too.
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.95f,
     .thumbScaleY = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "choose a nice eye color lence .mp3",
     .icon = "Indian_Girl_eye-colour.png", .page = 1, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 1.05f, .pulse2 = 0.95f, .pulse1Y = 1.1f, .pulse2Y = 1.0f,
     .lookPattern = "Indian_Girl_eye_colour_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kEyeDefault), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEyeDefault),
     .sparkleCount = 2, .sparkles = {{255, 578}, {492, 578}}, .tapLog = "eyecolor_Thumb_Panel_Touch : %d"},
    {.look = Look::Lips, .k = 3, .s = 6, .global = &LipStick_var, .tagBase = 7000,
     .thumbPattern = "Indian_Girl_lips_thumb_ (%d).png", .firstItem = 2, .items = 10, .thumbOffset = 0,
     .viewSize = {150, 600}, .viewPosition = kViewAt, .contentSize = {120, 1160}, .thumbScale = 0.8f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "time to pick a nice color lips stick .mp3",
     .icon = "Indian_Girl_lips.png", .page = 2, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.95f, .pulse2 = 0.8f, .lookPattern = "Indian_Girl_lips_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kLips1, Vis::Show), .buildWorn = shown(), .apply = shown(), .remove = fixed(kLips1),
     .sparkleCount = 1, .sparkles = {{384, 400}}, .tapLog = "lipstick_Thumb_Panel_Touch : %d"},
    {.look = Look::EyeShadow, .k = 4, .s = 5, .global = &Eyeshadow_var, .tagBase = 6000,
     .thumbPattern = "Indian_Girl_eye_shadow_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.8f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hey i wish to do eye shadow .mp3",
     .icon = "Indian_Girl_eye-shadow.png", .page = 2, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 0.8f, .lookPattern = "Indian_Girl_eye_shadow_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kShadow1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kShadow1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{240, 630}, {502, 630}}, .tapLog = "eyeshadow_Thumb_Panel_Touch : %d"},
    {.look = Look::EyeLash, .k = 5, .s = 4, .global = &EyeLash_var, .tagBase = 5000,
     .thumbPattern = "Indian_Girl_eyelash_thumb_ (%d).png", .firstItem = 2, .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = {645, 300}, .contentSize = {130, 1200}, .thumbScale = 0.8f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "let me put a nice eye lashes .mp3",
     .icon = "Indian_Girl_eye-lash.png", .page = 3, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 0.8f, .lookPattern = "Indian_Girl_eyelash_ (%d).png", .lookOffset = 0,
     // Every change, the empty build included, goes through the one-frame animation.
     .buildEmpty = kLashOff, .buildWorn = kLashOn, .apply = kLashOn, .remove = kLashOff,
     .sparkleCount = 2, .sparkles = {{220, 590}, {599, 590}}, .tapLog = "eyelash_Thumb_Panel_Touch : %d"},
    {.look = Look::EyeLiner, .k = 6, .s = 3, .global = &Eyeliner_var, .tagBase = 4000,
     .thumbPattern = "Indian_Girl_eye_liner_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hmm i wish to do eye liner today .mp3",
     .icon = "Indian_Girl_eye-liner.png", .page = 3, .iconPosition = {515, 155}, .hitRaise = 100,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Indian_Girl_eye_liner_ (%d).png", .lookOffset = 0,
     // Item 1 is the default liner itself; her removal keeps the liner shown.
     .buildEmpty = fixed(kLiner1, Vis::Show), .buildWorn = shown(), .apply = shown(), .remove = fixed(kLiner1),
     .sparkleCount = 2, .sparkles = {{220, 590}, {499, 590}}, .tapLog = "eyeliner_Thumb_Panel_Touch : %d"},
    {.look = Look::Blush, .k = 7, .s = 7, .global = &blush_var, .tagBase = 8000,
     .thumbPattern = "Indian_Girl_blush_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = {655, 300}, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "time to do nice shade of blush .mp3",
     .icon = "Indian_Girl_blush.png", .page = 4, .iconPosition = {214, 170}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Indian_Girl_blush_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kBlush1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kBlush1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{233, 415}, {529, 415}}, .tapLog = "blush_Thumb_Panel_Touch : %d"},
    {.look = Look::EarRing, .k = 8, .s = 8, .global = &EarRing_var, .tagBase = 9000,
     .thumbPattern = "Indian_Girl_ear_ring_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     // Built 500 apart, far beyond the content; the drop-in brings all ten to 60..1860.
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1970}, .thumbScale = 1.0f,
     .buildY0 = 350, .buildStep = 500, .dropIn = 10, .restY0 = 60, .restStep = 200,
     .prompt = "i wish to wear nice ear rings today .mp3",
     .icon = "Indian_Girl_ear-ring.png", .page = 4, .iconPosition = {515, 185}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Indian_Girl_ear_ring_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kEarRing1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEarRing1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{191, 463}, {569, 472}}, .tapLog = "earring_Thumb_Panel_Touch : %d"},
    {.look = Look::Bindi, .k = 9, .s = 10, .global = &bindi_var, .tagBase = 11000,
     .thumbPattern = "Indian_Girl_bindi_thumb_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 100, .buildStep = 230, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "select a beautiful bindi .mp3", .promptOdd = "select a beautiful bindi for my face .mp3",
     .icon = "Indian_Girl_bindi.png", .page = 5, .iconPosition = {214, 155}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Indian_Girl_bindi_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kBindi1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kBindi1, Vis::Hide),
     .sparkleCount = 1, .sparkles = {{384, 629}}, .tapLog = "Bindi_Thumb_Panel_Touch : %d"},
    {.look = Look::NoseRing, .k = 10, .s = 9, .global = &nosering_var, .tagBase = 10000,
     .thumbPattern = "Indian_Girl_nose_ring_thumb_ (%d).png", .items = 5, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 700}, .thumbScale = 1.0f,
     .buildY0 = 100, .buildStep = 130, .dropIn = 5, .restY0 = 50, .restStep = 130,
     .prompt = "select a nice nose ring .mp3",
     .icon = "Indian_Girl_nose-ring.png", .page = 5, .iconPosition = {515, 168}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Indian_Girl_nose_ring_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kNoseRing1), .buildWorn = shown(), .apply = shown(),
     .remove = fixed(kNoseRing1, Vis::Hide),
     .sparkleCount = 1, .sparkles = {{401, 480}}, .tapLog = "nosering_Thumb_Panel_Touch : %d"},
};

// At equal z a later entry covers an earlier one. The eye parts come first so that the character
// lies over them, and the flat looks follow her. Lashes, hair and ear rings have their own z of 2,
// 3 and 4, so their place in the list does not matter for what they cover. An entry with a look
// must have a category with the same look, whose build step then decides its picture and whether
// it shows.
constexpr FaceChild kFace[] = {
    {.role = FaceRole::EyeBack, .picture = "Indian_Girl_eye_back.png", .position = {377.029f, 583.969f}},
    {.role = FaceRole::EyeColourLeft, .picture = kEyeDefault, .position = {269.291f, 583.9696f}},
    {.role = FaceRole::EyeColourRight, .picture = kEyeDefault, .position = {485, 583.969f}},
    {.role = FaceRole::Character, .picture = "Indian_Girl_character.png", .position = {384, 512}},
    {.look = Look::EyeShadow, .picture = kShadow1, .position = {377.022f, 617.9f}, .pairScale = true, .visible = false},
    {.look = Look::EyeLiner, .picture = kLiner1, .position = {378, 589}},
    {.look = Look::EyeLash, .picture = kLashDefault, .position = {376, 590}, .z = 2},
    {.look = Look::Lips, .picture = kLips1, .position = {380.99f, 393.131f}},
    {.look = Look::Blush, .picture = kBlush1, .position = {390, 414}, .pairScale = true, .visible = false},
    {.look = Look::NoseRing, .picture = kNoseRing1, .position = {487.983f, 466.994f}, .pairScale = true,
     .visible = false},
    {.look = Look::Hair, .picture = kHair1, .position = {393, 502}, .pairScale = true, .z = 3},
    {.look = Look::EarRing, .picture = kEarRing1, .position = {381.02829f, 390.131f}, .pairScale = true, .z = 4,
     .visible = false},
    {.look = Look::Bindi, .picture = kBindi1, .position = {380.055f, 654.858f}, .pairScale = true, .visible = false},
    // After the bindi: over the girl and the flat looks, under the lashes, hair and ear rings.
    {.role = FaceRole::Member, .picture = kCloth, .position = {378, 75.643f}, .pairScale = true},
};

// The garment is not named here as a dress; it is a face member, so its depth comes from its place
// in kFace. pages must reach the page of the last categories, bindi and nose ring on 5.
constexpr ScreenTable kTable = {
    .name = indian_girl_makeup::kClassName,
    .analyticsName = "Velmora_indian_girl_makeup",
    .introVoice = "i wish to get ready like an indian girl.mp3",
    .background = "Indian_Girl_Background.png",
    .categoryPanel = "Indian_Girl_panel_Hori.png",
    .thumbPanel = "Indian_Girl_panel_Verti.png",
    .touchLog = "POSX*%.0f,POSY*%.0f",
    .pagerTouchLog = "isMove===%d",
    .faceLayerDrop = 0,
    .pages = 5,
    .sparkleByCategory = true,
    .praiseRearm = 5.f,
    .face = kFace,
    .categories = kCategories,
};
// A table that breaks a rule fails to compile, so an edit to the rows above is checked before the
// game ever runs. This works only while the whole table remains a constant expression.
static_assert(validTable(kTable), "the Indian table breaks a makeup-table rule");

}  // namespace

const makeup::ScreenTable& indian_girl_makeup::screenTable() { return kTable; }

indian_girl_makeup::indian_girl_makeup() : MakeupMember(kTable) {}

void indian_girl_makeup::memberFaceSprite(const makeup::FaceChild& f, ve::Sprite* sprite) {
    // Matches the constant used in kFace, so the entry there and this test must name the same
    // picture. Without a match cloth stays null.
    if (f.picture == kCloth) cloth = sprite;
}

void indian_girl_makeup::drawCapture(ve::RenderTexture& target) {
    // Her picture leaves out the strip she is being made up from, and its panel.
    ve::ScrollView* open = nullptr;
    // Strips are looked up by s, counted from 1, not by k. The search ends at the first visible
    // one, which relies on no more than one strip being open at a time. The null test passes over
    // a slot that holds no view.
    for (int s = 1; s <= categoryCount() && !open; ++s)
        if (ve::ScrollView* view = thumbStrips[s].view; view && view->isVisible()) open = view;
    // With no strip open the thumb panel is left as it is, and the block after the drawing is
    // skipped in the same way because open is still null.
    if (open) {
        open->setVisible(false);
        if (thumbPanel) thumbPanel->setVisible(false);
    }
    setScaleY(kCaptureScaleY);
    // The face is narrowed to go with the lower height. A part of it measuring 100 by 100 comes
    // out about 82 by 80, so she nearly keeps her shape.
    if (faceLayer) faceLayer->setScaleX(kCaptureFaceScaleX);
    // The base does the drawing, so the hiding and the narrowing have to be in place before this
    // call and may be undone only after it.
    MakeupScreen::drawCapture(target);
    // Returns to 1 and not to a remembered value, so the face layer's normal x scale has to be 1.
    if (faceLayer) faceLayer->setScaleX(1);
    if (open) {
        open->setVisible(true);
        // Shown outright, without looking at its earlier state: the panel is taken to be up
        // whenever a strip is open. If that ever changes, its visibility must be saved before it
        // is hidden.
        if (thumbPanel) thumbPanel->setVisible(true);
    }
}
