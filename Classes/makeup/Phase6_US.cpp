/*
 * Describes one girl's makeup screen as constant tables, checks them at compile time and overrides
 * the parts of the shared screen where she differs. An accepted icon tap asks for the category's
 * spoken prompt; the opening step then reads pendingCategory, brings up that category's strip and
 * clears the request. Busy and open flags keep one tap from opening twice. Looks go through the
 * shared step code, with a position correction for the eyes. Spoken lines are chosen by voiceIndex
 * and share currentVoiceId, so a new line cuts the last one, while praise has its own armed flag
 * and timer.
 */
#include "makeup/Phase6_US.h"

#include "shell/GameGlobals.h"
#include "shell/ScreenKit.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"

namespace {
using namespace makeup;

// Her bow's frame comes after 0.01 s.
constexpr LookStep quickFrame(LookStep step) { return animated(step, 0.01f); }

// Used three times: for both eyes in kFace and for the eye-colour removal, so taking a colour off
// returns to the picture the eyes started with.
constexpr const char* kEyeDefault = "makeUpDefaultEyeColor6.png";
// The hair strip starts at item 2, so this picture has no thumb of its own. It is the starting
// hair, and removal puts it back without touching visibility, which keeps her from going bald.
constexpr const char* kHair1 = "Phase6_Hair_Char_1.png";
constexpr const char* kShadow1 = "Phase6_EyeShadow_Char_1.png";
constexpr const char* kLiner1 = "Phase6_EyeLiner_Char_1.png";
constexpr const char* kLiner2 = "Phase6_EyeLiner_Char_2.png";
// The lash strip stops at item 9, so picture 10 cannot be picked there. It serves as the bare
// state, both at the build and after a removal.
constexpr const char* kLash10 = "Phase6_EyeLash_Char_10.png";
constexpr const char* kLips1 = "Phase6_Lips_Char_1.png";
constexpr const char* kBlush1 = "Phase6_Blush_Char_1.png";
constexpr const char* kEarRings1 = "Phase6_EarRings_Char_1.png";
constexpr const char* kBow1 = "Phase6_Bow_Char_1.png";
// The bow layer starts hidden with picture 10, and a removal hides it with picture 1. Neither is
// seen, because a worn bow sets its item picture in the same step that shows the layer.
constexpr const char* kBow10 = "Phase6_Bow_Char_10.png";
constexpr const char* kNecklace1 = "Phase6_Neckless_Char_1.png";
constexpr const char* kNecklace10 = "Phase6_Neckless_Char_10.png";

// Shared by the look layer in kFace and the tap sparkle in kCategories, so a change here moves
// both. The bow position below works the same way.
constexpr ve::Vec2 kNecklaceAt(378, 302);
constexpr ve::Vec2 kBowAt(300, 916);

// Strip contents are taller than this window and scroll through it: hair has 1200 units of content
// for 600 of view, with its nine thumbs resting from 50 to 50 + 130 * 8 = 1090.
constexpr ve::Size kView(110, 600);
constexpr ve::Vec2 kViewAt(650, 300);
// The selection sparkle sits on the page-1 icon spots whatever page shows; the necklace has its own.
constexpr ve::Vec2 kLeftSpot(214, 155);
constexpr ve::Vec2 kRightSpot(515, 155);
// Takes the place of the table default of 40 in every row but the eye liner's, which sets 100.
constexpr float kRaise = 50;

// Listed by k. The necklace and the bow share the tag base 10000: each handler takes its own off.
constexpr Category kCategories[] = {
    {.look = Look::Hair, .k = 1, .s = 1, .global = &hair_var, .tagBase = 2000,
     .thumbPattern = "Phase6_Thumb_Hair_%d.png", .firstItem = 2, .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1200}, .thumbScale = 1.0f,
     .buildY0 = 150, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130, .dropInAtBuild = true,
     .prompt = "select a beautiful hair style .mp3",
     .icon = "Phase6_objectButton_comb.png", .page = 1, .iconPosition = {214, 155}, .hitRaise = kRaise,
     .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Phase6_Hair_Char_%d.png",
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = fixed(kHair1),
     .sparkleCount = 1, .sparkles = {{384, 900}}},
    {.look = Look::EyeColour, .k = 2, .s = 2, .global = &EyeLense_var, .tagBase = 3000,
     .thumbPattern = "Phase6_Thumb_EyeColour_%d.png", .firstItem = 2, .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1140}, .thumbScale = 0.95f, .thumbScaleY = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "choose a nice eye color lence .mp3",
     .icon = "Phase6_objectButton_eye colour.png", .page = 1, .iconPosition = {515, 155}, .hitRaise = kRaise,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.85f, .pulse2 = 0.95f, .pulse1Y = 0.9f, .pulse2Y = 1.0f,
     .lookPattern = "Phase6_EyeColour_Char_%d.png",
     // The restore leaves the eyes' visibility alone; apply and remove also move them (applyLookStep).
     .buildEmpty = {}, .buildWorn = {.pic = Pic::Item},
     .apply = {.pic = Pic::Item, .visible = Vis::Show, .scale = 1.04f},
     .remove = {.pic = Pic::Fixed, .picture = kEyeDefault, .scale = 1.0f},
     .sparkleCount = 2, .sparkles = {{255, 647}, {492, 578}}},
    {.look = Look::Lips, .k = 3, .s = 6, .global = &LipStick_var, .tagBase = 7000,
     .thumbPattern = "Phase6_Thumb_Lips_%d.png", .items = 10,
     // Thumb 10 keeps its build row under the nine that come up.
     .viewSize = {150, 600}, .viewPosition = kViewAt, .contentSize = {120, 1250}, .thumbScale = 0.8f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "time to pick a nice color lips stick .mp3",
     .icon = "Phase6_objectButton_lips.png", .page = 2, .iconPosition = {214, 185}, .hitRaise = kRaise,
     .selectionSparkle = kLeftSpot,
     .pulse1 = 0.7f, .pulse2 = 0.8f, .lookPattern = "Phase6_Lips_Char_%d.png",
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = fixed(kLips1, Vis::Hide),
     .sparkleCount = 1, .sparkles = {{384, 500}}},
    {.look = Look::EyeShadow, .k = 4, .s = 5, .global = &Eyeshadow_var, .tagBase = 6000,
     .thumbPattern = "Phase6_Thumb_EyeShadow_%d.png", .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 0.8f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hey i wish to do eye shadow .mp3",
     .icon = "Phase6_objectButton_eye shadow.png", .page = 2, .iconPosition = {515, 155}, .hitRaise = kRaise,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.7f, .pulse2 = 0.8f, .lookPattern = "Phase6_EyeShadow_Char_%d.png",
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = fixed(kShadow1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{240, 630}, {502, 630}}},
    {.look = Look::EyeLash, .k = 5, .s = 4, .global = &EyeLash_var, .tagBase = 5000,
     .thumbPattern = "Phase6_Thumb_EyeLash_%d.png", .items = 9,
     .viewSize = kView, .viewPosition = {645, 300}, .contentSize = {130, 1150}, .thumbScale = 0.8f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 9, .restY0 = 50, .restStep = 130,
     .prompt = "let me put a nice eye lashes .mp3",
     .icon = "Phase6_objectButton_eye lash.png", .page = 3, .iconPosition = {214, 185}, .hitRaise = kRaise,
     .selectionSparkle = kLeftSpot,
     .pulse1 = 0.7f, .pulse2 = 0.8f, .lookPattern = "Phase6_EyeLash_Char_%d.png",
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = fixed(kLash10),
     .sparkleCount = 2, .sparkles = {{220, 670}, {599, 590}}},
    {.look = Look::EyeLiner, .k = 6, .s = 3, .global = &Eyeliner_var, .tagBase = 4000,
     .thumbPattern = "Phase6_Thumb_EyeLiner_%d.png", .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 130, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "hmm i wish to do eye liner today .mp3",
     .icon = "Phase6_objectButton_eye liner.png", .page = 3, .iconPosition = {515, 155}, .hitRaise = 100,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Phase6_EyeLiner_Char_%d.png",
     // The build shows liner 2 for none, a removal shows liner 1.
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = fixed(kLiner1),
     .sparkleCount = 2, .sparkles = {{220, 650}, {499, 590}}},
    {.look = Look::Blush, .k = 7, .s = 7, .global = &blush_var, .tagBase = 8000,
     .thumbPattern = "Phase6_Thumb_Blusher_%d.png", .items = 10,
     .viewSize = kView, .viewPosition = {655, 300}, .contentSize = {110, 1300}, .thumbScale = 1.0f,
     .buildY0 = 50, .buildStep = 120, .dropIn = 10, .restY0 = 50, .restStep = 130,
     .prompt = "time to do nice shade of blush .mp3",
     .icon = "Phase6_objectButton_blush.png", .page = 4, .iconPosition = {214, 170}, .hitRaise = kRaise,
     .selectionSparkle = kLeftSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Phase6_Blush_Char_%d.png",
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = fixed(kBlush1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{233, 555}, {529, 415}}},
    {.look = Look::EarRing, .k = 8, .s = 8, .global = &EarRing_var, .tagBase = 9000,
     .thumbPattern = "Phase6_Thumb_BluEaring_%d.png", .items = 10,
     // Built far below the content; the first opening brings all ten inside.
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1970}, .thumbScale = 1.0f,
     .buildY0 = 350, .buildStep = 450, .dropIn = 10, .restY0 = 60, .restStep = 200,
     .prompt = "i wish to wear nice ear rings today .mp3",
     .icon = "Phase6_objectButton_ear ring.png", .page = 4, .iconPosition = {515, 185}, .hitRaise = kRaise,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .lookPattern = "Phase6_EarRings_Char_%d.png",
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = fixed(kEarRings1, Vis::Hide),
     .sparkleCount = 2, .sparkles = {{191, 510}, {569, 472}}},
    {.look = Look::Necklace, .k = 9, .s = 9, .global = &nackless_var, .tagBase = 10000,
     .thumbPattern = "Phase6_Thumb_Neckless_%d.png", .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1970}, .thumbScale = 1.0f, .thumbScaleY = 1.0f,
     .buildY0 = 350, .buildStep = 300, .dropIn = 10, .restY0 = 60, .restStep = 200,
     .prompt = "select a gorgerous and nice neckless .mp3",
     .icon = "Phase6_objectButton_Neckless-Button.png", .page = 5, .iconPosition = {214, 170}, .hitRaise = kRaise,
     .selectionSparkle = {214, 170},
     .pulse1 = 0.9f, .pulse2 = 1.0f, .pulse1Y = 0.9f, .pulse2Y = 1.0f, .lookPattern = "Phase6_Neckless_Char_%d.png",
     .buildEmpty = {}, .buildWorn = shown(), .apply = shown(), .remove = fixed(kNecklace1, Vis::Hide),
     // The look layer's own position, used on the screen layer.
     .sparkleCount = 1, .sparkles = {kNecklaceAt}},
    {.look = Look::Bow, .k = 10, .s = 10, .global = &bow_var, .tagBase = 10000,
     .thumbPattern = "Phase6_Thumb_BluBow_%d.png", .items = 10,
     .viewSize = kView, .viewPosition = kViewAt, .contentSize = {110, 1970}, .thumbScale = 1.0f, .thumbScaleY = 1.0f,
     .buildY0 = 350, .buildStep = 300, .dropIn = 10, .restY0 = 60, .restStep = 200,
     .prompt = "pick a beautiful bow for me .mp3",
     .icon = "Phase6_objectButton_Bow-Button.png", .page = 5, .iconPosition = {515, 165}, .hitRaise = kRaise,
     .selectionSparkle = kRightSpot,
     .pulse1 = 0.9f, .pulse2 = 1.0f, .pulse1Y = 0.9f, .pulse2Y = 1.0f, .lookPattern = "Phase6_Bow_Char_%d.png",
     // A tap changes the bow through a one-frame animation; the build sets the picture plainly.
     .buildEmpty = {}, .buildWorn = shown(), .apply = quickFrame(shown()), .remove = quickFrame(fixed(kBow1, Vis::Hide)),
     .sparkleCount = 1, .sparkles = {kBowAt}},
};

// Rows without a role are look layers, since that is the default. There must be exactly one for
// each category except eye colour, which uses the left and right eye rows, left first. The eye
// positions 294 and 478 at height 681 are written again in applyLookStep, so change them in both
// places.
constexpr FaceChild kFace[] = {
    {.role = FaceRole::EyeBack, .picture = "Phase6_eye_backNW1.png", .position = {387, 682}, .pairScale = true},
    {.role = FaceRole::EyeColourLeft, .picture = kEyeDefault, .position = {294, 681}},
    {.role = FaceRole::EyeColourRight, .picture = kEyeDefault, .position = {478, 681}},
    {.role = FaceRole::Character, .picture = "Phase6_CharacterNW1.png", .position = {384, 512}, .pairScale = true},
    {.look = Look::EyeShadow, .picture = kShadow1, .position = {383, 704.6f}, .pairScale = true, .visible = false},
    {.look = Look::EyeLiner, .picture = kLiner2, .position = {386, 690}, .pairScale = true},
    {.look = Look::EyeLash, .picture = kLash10, .position = {386, 696}, .pairScale = true, .z = 2},
    {.look = Look::Lips, .picture = kLips1, .position = {391, 524.5f}, .pairScale = true, .visible = false},
    {.look = Look::Blush, .picture = kBlush1, .position = {389, 553}, .pairScale = true, .visible = false},
    {.look = Look::Hair, .picture = kHair1, .position = {401, 622}, .pairScale = true, .z = 3},
    {.look = Look::EarRing, .picture = kEarRings1, .position = {388, 535}, .pairScale = true, .z = 4, .visible = false},
    {.look = Look::Bow, .picture = kBow10, .position = kBowAt, .pairScale = true, .z = 4, .visible = false},
    {.look = Look::Necklace, .picture = kNecklace10, .position = kNecklaceAt, .pairScale = true, .z = 5,
     .visible = false},
};

// swipePages stays 0, so a swipe reaches all five pages. With sparkleByCategory the sound follows
// the pager order: blush, k = 7, gives (7 - 1) % 5 + 1 = 2.
constexpr ScreenTable kTable = {
    .name = Phase6_US::kClassName,
    .analyticsName = "Velmora_us_girl_makeup",
    .introVoice = nullptr,  // setAudio and setVoiceOver speak, later
    .background = "Phase6_Background.png",
    .categoryPanel = "Phase6_objectButton_panel.png",
    .thumbPanel = "Dubai_Girl_panel.png",
    .dress = "us_dress.png",
    .dressPosition = {385, 131},
    .touchLog = "Vec2(%2.0f*POSX,%2.0f*POSY)",
    .faceLayerDrop = 35,
    .pages = 5,
    .sparkleByCategory = true,
    .praiseRearm = Phase6_US::kPraiseRearm,
    .categoryPanelAt = {385, -70},
    .eyeFollow = 0.021f,
    .setsVolumes = false,
    .miniGameKeys = false,
    .face = kFace,
    .categories = kCategories,
};
// Among other things this catches thumbs that would rest outside their strip. Lips thumb 10 has j
// = 9, past its dropIn of 9, so its build row counts: 50 + 130 * 9 = 1220, within 1250. Ear ring
// 10 is built at 350 + 450 * 9 = 4400 and passes only because it drops in to 60 + 200 * 9 = 1860,
// within 1970.
static_assert(validTable(kTable), "the US table breaks a makeup-table rule");

// By voiceIndex: 1 the intro, k + 1 the prompt of category k.
const char* lineFor(const Phase6_US& screen, int voiceIndex) {
    // Categories start at k = 1, so their indexes start at 2 and never collide with the intro.
    // Index 4, for instance, is the prompt of category 3, lips.
    if (voiceIndex == 1) return Phase6_US::kIntroLine;
    const Category* c = screen.categoryByK(voiceIndex - 1);
    return c ? c->prompt : nullptr;
}

using shell::audio;
using shell::D;

}  // namespace

// The table and the arrays its spans point to have static storage, so the reference stays valid
// for the whole run.
const makeup::ScreenTable& Phase6_US::screenTable() { return kTable; }

// The base receives the table before this body runs, so the count is known here. stripOpen is
// indexed by k, and must be sized before the first icon test or opening reads it.
Phase6_US::Phase6_US() : MakeupMember(kTable) { stripOpen.setCount(categoryCount()); }

bool Phase6_US::init() {
    // A failed base build returns before any timer is set on a half-made screen.
    if (!MakeupScreen::init()) return false;
    appreciationArmed = 1;
    // Both timers below look at this index when they fire. An icon tap before then changes it and
    // cancels them, so the intro does not talk over a prompt.
    voiceIndex = 1;
    scheduleOnce(&Phase6_US::setAudio, kIntroDelay);
    scheduleOnce(&Phase6_US::setVoiceOver, kVoiceOverDelay);
    return true;
}

void Phase6_US::pagerMade() {
    // Only the height changes; the x set earlier is kept. categoryPager is used without a null
    // test, so it must exist when this is called.
    categoryPager->setPositionY(-110 * POSY);
    VE_LOG("parent_layerX : %f", double(categoryPager->getPositionX()));
    VE_LOG("parent_layerY : %f", double(categoryPager->getPositionY()));
}

// ---------------------------------------------------------------- strips

void Phase6_US::call_thumb_scrollview() {
    audio()->playEffect(kOpenSound);
    if (thumbPanel) thumbPanel->setVisible(true);
    play_sound();
    // Holds a k, which the caller clears only after this method returns. If no category matches,
    // the strip work is skipped but the scroll flag and its timer are still reset.
    const int k = pendingCategory;
    if (const Category* c = categoryByK(k)) {
        // Closing the other flags makes their icons accept taps again and lets their thumbs drop
        // in at the next opening. Going from hair to lips clears stripOpen[1] and then sets
        // stripOpen[3].
        for (int other = 1; other <= categoryCount(); ++other)
            if (other != k) stripOpen[other] = 0;
        // This action also acts as a lock: openTouchedCategory opens nothing while the background
        // still has an action running.
        if (background) background->runAction(ve::TintTo::create(1.5, 255, 255, 255));
        // Has to come before the chosen view is shown, or that view would be hidden along with the
        // rest.
        hide_all_scrollview();
        // Views and icons are stored by s, while the open flags go by k. Lips has k = 3 and s = 6,
        // so it uses thumbStrips[6] and categoryIcon[6] but stripOpen[3]; mixing them up would act
        // on another category.
        if (ve::ScrollView* view = thumbStrips[c->s].view) {
            view->setVisible(true);
            view->setTouchEnabled(true);
            view->setContentOffset(ve::Vec2(0, 0));
        }
        // The jump has no net travel, so the icon lands where it began. Waiting for a still icon
        // keeps jumps from piling up.
        if (ve::Sprite* icon = categoryIcon[c->s]; icon && icon->getNumberOfRunningActions() == 0)
            icon->runAction(ve::JumpBy::create(0.2, ve::Vec2(0, 0), 10 * POSY, 1));
        // Thumbs come up once per opening; calling again for a strip that is already open only
        // shows it and resets its scroll.
        if (!stripOpen[k]) {
            stripOpen[k] = 1;
            runThumbDropIn(*c);
        }
    }
    isScroll = 0;
    // Drops a timer left from an earlier opening, so the full 1.5 s counts from the latest one.
    unschedule(&MakeupScreen::setIsScroll);
    scheduleOnce(&MakeupScreen::setIsScroll, 1.5f);
}

// ---------------------------------------------------------------- icon taps

bool Phase6_US::acceptIconHit(const Category& c) {
    // The open strip's icon stays inert, and so does every icon during the debounce.
    if (stripOpen[c.k] || categorySwitchBusy) return false;
    // The request sets the flag itself, so a later tap on the same icon opens the strip without
    // asking for the prompt again.
    if (!promptPlayed[c.k]) promptRequest(c.k);
    return true;
}

void Phase6_US::openTouchedCategory() {
    const Category* c = categoryByK(pendingCategory);
    // While the debounce runs this leaves pendingCategory as it is; only a call that gets past
    // this line clears it.
    if (!c || categorySwitchBusy) return;
    categorySwitchBusy = 1;
    scheduleOnce(&Phase6_US::bottomScrollOn, kSwitchDebounce);
    if (ve::ParticleSystem* sparkle = ve::ParticleSystem::create("SHINING_STAR.plist")) {
        sparkle->setPosition(D(c->selectionSparkle));
        addChild(sparkle, 200);
        selectionSparkle = sparkle;
    }
    audio()->playEffect("tap button.mp3");
    // The previous opening's tint must be over; the debounce outlasts it, so in play it is.
    if (!background || background->getNumberOfRunningActions() == 0) {
        // Reads pendingCategory, so the request must not be cleared before this call.
        call_thumb_scrollview();
        audio()->playEffect("tap button.mp3");
    }
    // Cleared even when the tint kept the strip from opening: such a request is dropped, not held
    // for later.
    pendingCategory = 0;
}

// Ends the debounce begun in openTouchedCategory; until it runs, acceptIconHit refuses every icon.
void Phase6_US::bottomScrollOn(float) { categorySwitchBusy = 0; }

// ---------------------------------------------------------------- looks

void Phase6_US::applyLookStep(ve::Sprite* sprite, const Category& c, const LookStep& step, int number) {
    // The shared step sets picture, visibility and scale first; the eye positions below then have
    // the last word.
    MakeupScreen::applyLookStep(sprite, c, step, number);
    if (!sprite || c.look != Look::EyeColour) return;
    // Steps are told apart by address, not by content, so callers must pass the category's own
    // apply or remove member. A copy would match neither and leave the eyes in place. The build
    // steps also stop here, so a restored colour stays at the table position.
    const bool applied = &step == &c.apply;
    if (!applied && &step != &c.remove) return;
    // A worn colour sits one unit further right, and the eye follow works from there.
    const float dx = applied ? 1.f : 0.f;
    // Applying puts the left eye at 294 + 1 = 295 and removing puts it back at 294. The position
    // is absolute, so repeated taps do not add up.
    if (sprite == eyeColourLeft) {
        sprite->setPosition(D(ve::Vec2(294 + dx, 681)));
        // The home must be stored after the move, in converted units, or the eye follow would pull
        // the eye back to its old place.
        eyeHomeLeft = sprite->getPosition();
    } else if (sprite == eyeColourRight) {
        sprite->setPosition(D(ve::Vec2(478 + dx, 681)));
        eyeHomeRight = sprite->getPosition();
    }
}

// ---------------------------------------------------------------- voices

void Phase6_US::setAudio(float) {
    // Stops the previous line first so that two voices do not overlap. The id is replaced only
    // when there is a new line to play.
    audio()->stopEffect(currentVoiceId);
    if (const char* line = lineFor(*this, voiceIndex)) currentVoiceId = audio()->playEffect(line);
}

void Phase6_US::setVoiceOver(float) {
    audio()->stopEffect(currentVoiceId);
    // The second opening line is spoken only while the index still means the intro; once a prompt
    // has been requested it stays silent.
    if (voiceIndex == 1) currentVoiceId = audio()->playEffect(kVoiceOverLine);
}

void Phase6_US::promptRequest(int k) {
    promptPlayed[k] = 1;
    // Cancels the opening lines still waiting, and with setAudio also a prompt asked for moments
    // ago, so quick taps on several icons end in the latest prompt alone.
    unschedule(&Phase6_US::setVoiceOver);
    unschedule(&Phase6_US::setAudio);
    voiceIndex = k + 1;
    scheduleOnce(&Phase6_US::setAudio, kPromptDelay);
}

// The sparkle sounds on every call, but praise is held back by its own flag and may stay silent.
void Phase6_US::randomAppreciation() {
    setSparcalSFX();
    play_object_sound();
}

void Phase6_US::play_object_sound() {
    // Left before the stop below, so a call that brings no praise does not cut off the line being
    // spoken.
    if (appreciationArmed != 1) return;
    audio()->stopEffect(currentVoiceId);
    appreciationArmed = 0;
    // Not kept: a later prompt does not cut the praise.
    audio()->playEffect(kPraiseLines[ve::Random::arc4random() % 10u]);
    // Already running, the re-arm keeps its phase.
    schedule(&Phase6_US::reset_object_sound, kPraiseRearm);
}

// The timer repeats and is not restarted by new praise, so the wait varies: praise given just
// before a tick is armed again at that tick, well short of a full kPraiseRearm. Ticks with the
// flag already at 1 change nothing.
void Phase6_US::reset_object_sound(float) { appreciationArmed = 1; }

// Sparkle (k - 1) % 5 + 1 of the last accepted icon tap (the table's sparkle by category).
void Phase6_US::setSparcalSFX() { MakeupScreen::sparcleSound(); }
