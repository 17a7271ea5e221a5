/*
 * Describes one makeup screen as constant data and adds the swap between two hair pictures. The
 * category table says how a thumb strip is laid out and what an item does on build, apply and
 * removal; the face table lists the sprites of the girl. The screen table ties both together and
 * goes to the base, which runs the screen. While the face is built, memberFaceSprite keeps the
 * sprite of her own hair. After that applyLookStep lets the base change a layer and, for hair,
 * sets that sprite to match.
 */
#include "makeup/Westurn_Girl_Makeup.h"

#include "shell/GameGlobals.h"

namespace {
using namespace makeup;

// The hair layer starts with this picture but hidden, and the empty build step leaves it so. It is
// not seen until an item is worn.
constexpr const char* kHair1 = "Westurn_Girl_Hair_ (1)p.png";
constexpr const char* kOwnHair = "Westurn_Girl_Hair.png";
// The default pictures serve twice, as what the face is built with and as what a removal puts
// back, so taking an item off gives the look she started with.
constexpr const char* kEyeDefault = "makeUpDefaultEyeColor5.png";
constexpr const char* kLips = "Westurn_Girl_Lips.png";
// Shadow, blush and ear rings have no bare picture. Their layers carry item 1 but start hidden,
// and a removal puts item 1 back and hides the layer again.
constexpr const char* kShadow1 = "Westurn_Girl_Eyeshadow_ (1)p.png";
constexpr const char* kLashDefault = "makeUpDefaultEyeLash5.png";
constexpr const char* kLinerDefault = "makeUpDefaultEyeLiner5.png";
constexpr const char* kBlush1 = "Westurn_Girl_Blush_ (1).png";
constexpr const char* kEarRing1 = "Westurn_Girl_Earring_ (1)p.png";

constexpr ve::Size kView(110, 600);
constexpr ve::Vec2 kViewAt(650, 300);
// Sparkle places for the left and right icon of a pager page. They stay at y 155 even where the
// icon sits higher, as the lips icon does at 185.
constexpr ve::Vec2 kLeftSpot(214, 155);
constexpr ve::Vec2 kRightSpot(515, 155);

// Two numbers per entry must not be mixed up: k follows the order of this table, s does not, so
// lips are k 3 but s 6. tagBase goes with s as 1000 * (s + 1), which gives lips 7000 and eyeliner,
// with s 3, 4000. Rows come to rest at restY0 plus multiples of restStep: ten rows from 50 in
// steps of 130 end at 1220, inside a content height of 1300. The lash pictures begin at number 2,
// hence nine items and offsets of 1.
constexpr Category kCategories[] = {
    {.look = Look::Hair, .k = 1, .s = 1, .global = &hair_var, .tagBase = 2000,
     .thumbPattern = "Westurn_Girl_Hair- (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 150, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130, .dropInAtBuild = true,
     .prompt = "let's make a nice hair style .mp3", .promptOdd = "select a beautiful hair style .mp3",
     .icon = "Westurn_Girl_comb.png", .page = 1, .iconPosition = {214, 155}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Westurn_Girl_Hair_ (%d)p.png", .lookOffset = 0,
     // Her own hair (defaultHair) shows whenever this layer is hidden; a removal keeps the picture.
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = {.visible = Vis::Hide},
     .sparkleCount = 1, .sparkles = {{384, 900}}},
    {.look = Look::EyeColour, .k = 2, .s = 2, .global = &EyeLense_var, .tagBase = 3000,
     .thumbPattern = "Westurn_Girl_Eyecolor_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "choose a nice eye color lence .mp3",
     .icon = "Westurn_Girl_eye colour.png", .page = 1, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Westurn_Girl_Eyecolor_ (%d)p.png", .lookOffset = 0,
     .buildEmpty = fixed(kEyeDefault), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEyeDefault),
     .sparkleCount = 2, .sparkles = {{255, 578}, {492, 578}}},
    {.look = Look::Lips, .k = 3, .s = 6, .global = &LipStick_var, .tagBase = 7000,
     .thumbPattern = "Westurn_Girl_Lips_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = {150, 600}, .viewPosition = kViewAt, .contentSize = {120, 1300}, .thumbScale = 0.7f,
     // Thumb 10 keeps its build row under the nine that come up.
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "time to pick a nice color lips stick .mp3",
     .icon = "Westurn_Girl_lips_P.png", .page = 2, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.95f, .pulse2 = 0.7f, .lookPattern = "Westurn_Girl_Lips_ (%d)p.png", .lookOffset = 0,
     .buildEmpty = fixed(kLips), .buildWorn = shown(), .apply = shown(), .remove = fixed(kLips),
     .sparkleCount = 1, .sparkles = {{384, 400}}},
    {.look = Look::EyeShadow, .k = 4, .s = 5, .global = &Eyeshadow_var, .tagBase = 6000,
     .thumbPattern = "Westurn_Girl_Eyeshadow_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hey i wish to do eye shadow .mp3",
     .icon = "Westurn_Girl_eye shadow.png", .page = 2, .iconPosition = {515, 155}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 0.7f, .lookPattern = "Westurn_Girl_Eyeshadow_ (%d)p.png", .lookOffset = 0,
     .buildEmpty = fixed(kShadow1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kShadow1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{240, 630}, {502, 630}}},
    {.look = Look::EyeLash, .k = 5, .s = 4, .global = &EyeLash_var, .tagBase = 5000,
     .thumbPattern = "Westurn_Girl_Eyelash_ (%d).png", .items = 9, .thumbOffset = 1,
     .viewSize = kView, .viewPosition = {645, 300}, .contentSize = {130, 1200}, .thumbScale = 0.7f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "let me put a nice eye lashes .mp3",
     .icon = "Westurn_Girl_eye lash.png", .page = 3, .iconPosition = {214, 185}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 0.7f, .lookPattern = "Westurn_Girl_Eyelash_ (%d)p.png", .lookOffset = 1,
     .buildEmpty = fixed(kLashDefault), .buildWorn = shown(), .apply = shown(), .remove = fixed(kLashDefault),
     .sparkleCount = 2, .sparkles = {{220, 590}, {599, 590}}},
    {.look = Look::EyeLiner, .k = 6, .s = 3, .global = &Eyeliner_var, .tagBase = 4000,
     .thumbPattern = "Westurn_Girl_Eyeliner_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.8f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hmm i wish to do eye liner today .mp3",
     .icon = "Westurn_Girl_eye liner.png", .page = 3, .iconPosition = {515, 155}, .hitRaise = 100,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 0.8f, .lookPattern = "Westurn_Girl_Eyeliner_ (%d)p.png", .lookOffset = 0,
     // Unlike the first two girls, her liner's removal keeps it shown with the default.
     .buildEmpty = fixed(kLinerDefault), .buildWorn = shown(), .apply = shown(), .remove = fixed(kLinerDefault),
     .sparkleCount = 2, .sparkles = {{220, 590}, {499, 590}}},
    {.look = Look::Blush, .k = 7, .s = 7, .global = &blush_var, .tagBase = 8000,
     .thumbPattern = "Westurn_Girl_Blush Box_ (%d).png", .items = 10, .thumbOffset = 0,
     .viewSize = kView, .viewPosition = {655, 300}, .contentSize = {110, 1280}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 80, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "time to do nice shade of blush .mp3",
     .icon = "Westurn_Girl_blush.png", .page = 4, .iconPosition = {214, 170}, .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Westurn_Girl_Blush_ (%d).png", .lookOffset = 0,
     .buildEmpty = fixed(kBlush1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kBlush1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{233, 415}, {529, 415}}},
    {.look = Look::EarRing, .k = 8, .s = 8, .global = &EarRing_var, .tagBase = 9000,
     .thumbPattern = "Westurn_Girl_Earring_ (%d).png", .items = 11, .thumbOffset = 0,
     // All eleven come up, and the content is tall enough for the eleventh to rest at 2060.
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 2170}, .thumbScale = 1.0f,
     .buildY0 = 350, .buildStep = 450, .dropIn = 11, .restY0 = 60, .restStep = 200,
     .prompt = "i wish to wear nice ear rings today .mp3",
     .icon = "Westurn_Girl_ear ring.png", .page = 4, .iconPosition = {515, 185}, .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Westurn_Girl_Earring_ (%d)p.png", .lookOffset = 0,
     .buildEmpty = fixed(kEarRing1), .buildWorn = shown(), .apply = shown(), .remove = fixed(kEarRing1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{191, 463}, {569, 472}}},
};

// Order matters, because at equal z a later entry is drawn over an earlier one. The eye white and
// both eye colours come before the character, so they show only where her picture is transparent.
// The flat looks then lie on top of her, while z 2, 3 and 4 lift lashes, hair and ear rings above
// those, whatever their place in the list.
constexpr FaceChild kFace[] = {
    {.role = FaceRole::EyeBack, .picture = "Westurn_Girl_EyeWight-posan.png", .position = {377.03f, 658.71f}},
    {.role = FaceRole::EyeColourLeft, .picture = kEyeDefault, .position = {282.29f, 656}, .scale = 0.95f},
    {.role = FaceRole::EyeColourRight, .picture = kEyeDefault, .position = {470.85f, 656}, .scale = 0.95f},
    {.role = FaceRole::Character, .picture = "Westurn_Girl_makeup_charcter.png", .position = {384, 512}},
    {.role = FaceRole::Eyebrow, .picture = "Westurn_Girl_Eyebrow.png", .position = {381.03f, 714.73f}},
    {.look = Look::EyeShadow, .picture = kShadow1, .position = {376.06f, 676.86f}, .visible = false},
    {.look = Look::EyeLiner, .picture = kLinerDefault, .position = {378, 662}, .scale = 1.01f},
    {.look = Look::EyeLash, .picture = kLashDefault, .position = {378.11f, 679.71f}, .z = 2},
    {.look = Look::Lips, .picture = kLips, .position = {378.11f, 490}},
    {.look = Look::Blush, .picture = kBlush1, .position = {373.03f, 535.95f}, .pairScale = true, .visible = false},
    // Before the hair layer, whose restore decides whether it shows.
    {.role = FaceRole::Member, .picture = kOwnHair, .position = {379.08f, 793.57f}, .z = 3, .visible = false},
    {.look = Look::Hair, .picture = kHair1, .position = {375.08f, 646.82f}, .z = 3, .visible = false},
    {.look = Look::EarRing, .picture = kEarRing1, .position = {379.08f, 516.09f}, .pairScale = true, .z = 4,
     .visible = false},
};

// pages has to cover the highest page used in kCategories, which is 4; a category moved to a new
// page needs this raised too.
constexpr ScreenTable kTable = {
    .name = Westurn_Girl_Makeup::kClassName,
    .analyticsName = "Velmora_western_girl_makeup",
    .introVoice = "i wish to get ready like a western girl today .mp3",
    .background = "Westurn_Girl_Background.png",
    .categoryPanel = "Dubai_Girl_panel1.png",
    .thumbPanel = "Westurn_Girl_panel.png",
    .dress = "westurn_dress.png",
    .dressPosition = {389.02f, 144.59f},
    .touchLog = " ve::Vec2(%.2f * POSX, %.2f * POSY) ",
    .faceLayerDrop = 15,
    .pages = 4,
    .face = kFace,
    .categories = kCategories,
};
// Runs while compiling, so a broken entry stops the build and not the game. The table must stay a
// constant expression; the globals fit in because it holds their addresses, not their values.
static_assert(validTable(kTable), "the Western table breaks a makeup-table rule");

}  // namespace

const makeup::ScreenTable& Westurn_Girl_Makeup::screenTable() { return kTable; }

Westurn_Girl_Makeup::Westurn_Girl_Makeup() : MakeupMember(kTable) {}

void Westurn_Girl_Makeup::memberFaceSprite(const makeup::FaceChild& f, ve::Sprite* sprite) {
    // Finds the sprite by the same constant that kFace uses, so the two must change together.
    // Without a match defaultHair stays null, which applyLookStep tests for.
    if (f.picture == kOwnHair) defaultHair = sprite;
}

void Westurn_Girl_Makeup::applyLookStep(ve::Sprite* sprite, const makeup::Category& c, const makeup::LookStep& step,
                                        int number) {
    // The base goes first because the next statement reads the visibility this step leaves behind.
    // Putting on item 3 shows the hair layer, so her own hair hides; a removal hides the layer, so
    // her own hair returns. In the reverse order an apply from bare would show both and a removal
    // neither.
    MakeupScreen::applyLookStep(sprite, c, step, number);
    // Exactly one of her two hairs shows, at the build (a missing picture included), apply and removal.
    if (c.look == makeup::Look::Hair && sprite && defaultHair) defaultHair->setVisible(!sprite->isVisible());
}
