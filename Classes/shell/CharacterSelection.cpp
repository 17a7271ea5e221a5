/*
 * Builds a screen on which a tap on one of six girls stores the choice and leads on to the level
 * screen. Positions and touch regions come from kGirls in design coordinates, and init converts
 * them to window coordinates. Touch handling doesn't change the screen itself: it sets
 * pendingAction, starts a wobble and schedules GoLevelSelection for one second later, which acts
 * on that value. buttonBusy makes later touches return early while a change of screen is waiting.
 */
#include "shell/CharacterSelection.h"

#include "shell/GameGlobals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/LevelScreen.h"
#include "shell/Main_Screen.h"
#include "shell/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"

// The row number is the index for girlSprites, girlHome, girlRects and Which_Character, so the row
// order must stay. hairSalonNumber counts differently: row 0 carries 6 and row 4 carries 1. In
// each row start and home differ in one coordinate, with start outside the 768 x 1024 area, so the
// girl slides in along a straight line.
const CharacterSelection::Girl CharacterSelection::kGirls[kGirlCount] = {
    {"Character_us.png", {-153, 554}, {113, 554}, {4, 551, 215, 359}, 6},
    {"Character_westurn.png", {390, 2562}, {390, 562}, {246, 670, 278, 328}, 5},
    {"Character_dubai.png", {1661, 546}, {661, 546}, {616, 574, 147, 350}, 3},
    {"Character_japanese.png", {-197, 149}, {167, 149}, {24, 151, 237, 400}, 4},
    {"Character_indian.png", {389, -384}, {389, 284}, {322, 254, 144, 410}, 1},
    {"Character_egypt.png", {1618, 200}, {618, 200}, {545, 145, 150, 424}, 2},
};

ve::Scene* CharacterSelection::scene() { return makeGameScene<CharacterSelection>("CharacterSelection"); }

CharacterSelection* CharacterSelection::create() { return ve::createAuto<CharacterSelection>(); }

bool CharacterSelection::init()
{
    if (!GameLayer::init()) return false;

    demoClass::NuboPromotion_ShowHomeScreenPopup(false);
    GoogleAnalytics::addTo(this, "Velmora_character_selection");
    // Clears the applied items, so a look made earlier doesn't carry over to the girl picked next.
    resetLookGlobals();
    setTouchEnabled(true);
    buttonBusy = false;
    demoClass::NuboPromotion_ShowMoreButton();

    // The second background above the girls.
    addBackgrounds(3);

    for (int i = 0; i < kGirlCount; ++i) {
        girlSprites[i] = ve::Sprite::create(kGirls[i].image);
        // A picture that fails to load leaves a null slot, which the steps below skip. Its touch
        // region is still set up, so that girl can be picked without a sprite.
        if (girlSprites[i]) girlSprites[i]->setPosition(design(kGirls[i].start));
    }
    for (int i = 0; i < kGirlCount; ++i) {
        ve::Sprite* girl = girlSprites[i];
        if (!girl) continue;
        girl->setScale(designScale);
        addChild(girl, 0);
        // The easing wraps the delay and the move together, so one curve spans all 0.6 seconds.
        girl->runAction(ve::EaseBackInOut::create(ve::Sequence::create(
            ve::DelayTime::create(0.1), ve::MoveTo::create(0.5, design(kGirls[i].home)))));
    }
    // The other girls keep order 0, so this one is drawn in front where pictures overlap.
    if (girlSprites[5]) girlSprites[5]->setLocalZOrder(2);

    for (int i = 0; i < kGirlCount; ++i) {
        girlHome[i] = design(kGirls[i].home);
        const ve::Rect& r = kGirls[i].region;
        // Regions are fixed at the home places and don't follow the slide. In a 1536 x 2048 window
        // both factors are 2, so {4, 551, 215, 359} becomes {8, 1102, 430, 718}.
        girlRects[i] = ve::Rect(r.origin.x * POSX, r.origin.y * POSY, r.size.width * POSX, r.size.height * POSY);
    }

    finishFrame();
    return true;
}

void CharacterSelection::ShakingJelly_Square(ve::Node* sprite, float d, float) { wobble(sprite, d, 1.0f, 1.1f); }

void CharacterSelection::pressGirl(int i)
{
    ve::Sprite* girl = girlSprites[i];
    demoClass::NuboPromotion_HideMoreButton();
    if (ve::ParticleSystem* sparkle = ve::ParticleSystem::create("SHINING_STAR.plist")) {
        // The girl may still be sliding, so the sparkle goes to her current place and uses the
        // home place only when she has no sprite.
        ve::Vec2 at = girl ? girl->getPosition() : girlHome[i];
        sparkle->setPosition(at.x, at.y + 150 * POSY);
        addChild(sparkle, 25);
    }
    ShakingJelly_Square(girl, 0.2f);
    buttonBusy = true;
    // The last press wins: design point (100, 551) lies on the edge shared by rows 3 and 0, so 3
    // is stored first and then replaced by 0.
    Which_Character = i;
    pendingAction = kOpenLevels;
    scheduleOnce(&CharacterSelection::GoLevelSelection, 1.0f);
    ve::AudioEngine::getInstance()->playEffect("particleSound.mp3");
    var_which_char_hairsalon = kGirls[i].hairSalonNumber;
}

void CharacterSelection::onTouchesBegan(const ve::TouchSet& touches, ve::Event*)
{
    storeTouch(touches);
    if (isMultiLanguagePopupOpen || buttonBusy) return;

    // Every region is tested: a point on a shared edge presses both girls, the lower index last.
    for (int i = kGirlCount - 1; i >= 0; --i)
        if (girlRects[i].containsPoint(touchPoint)) pressGirl(i);

    auto hits = [this](ve::Sprite* s) { return s && s->getBoundingBox().containsPoint(touchPoint); };
    if (hits(languageButton)) {
        demoClass::NuboPromotion_HideMoreButton();
        setTouchEnabled(false);
        ShakingJelly_Square(languageButton, 0.2f);
        pendingAction = kOpenLanguage;
    } else if (hits(previousButton)) {
        setTouchEnabled(false);
        ShakingJelly_Square(previousButton, 0.2f);
        pendingAction = kBackToTitle;
        buttonBusy = true;
    } else {
        return;
    }
    // Reached for the two buttons only; pressGirl does its own scheduling and sound.
    scheduleOnce(&CharacterSelection::GoLevelSelection, 1.0f);
    ve::AudioEngine::getInstance()->playEffect("Other buttonNW1.mp3");
}

void CharacterSelection::GoLevelSelection(float)
{
    switch (pendingAction) {
    case kOpenLevels:
        demoClass::NuboPromotion_HideMoreButton();
        replaceWithScene(LevelScreen::scene(), "LevelScreen");
        break;
    case kOpenLanguage:
        openLanguagePopup();
        break;
    case kBackToTitle:
        replaceWithScene(Main_Screen::scene(), "Main_Screen");
        break;
    default:
        break;
    }
}

void CharacterSelection::onBackKey() { backKeyTo(&Main_Screen::scene, "Main_Screen"); }
