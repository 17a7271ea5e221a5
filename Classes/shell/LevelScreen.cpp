/*
 * Slides in three activity buttons for the chosen girl and turns a press into a delayed change of
 * screen. A press plays its effects, records what to do in pendingAction and starts a half-second
 * timer, and GoPlayArea then carries it out. Until then buttonBusy, or the global popup flag for
 * the language button, blocks further presses.
 */
#include "shell/LevelScreen.h"

#include <cstdio>

#include "shell/CharacterSelection.h"
#include "shell/GameGlobals.h"
#include "shell/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"

ve::Scene* LevelScreen::scene() { return makeGameScene<LevelScreen>("LevelScreen"); }

LevelScreen* LevelScreen::create() { return ve::createAuto<LevelScreen>(); }

ve::Sprite* LevelScreen::addActivityButton(const char* pattern, ve::Vec2 start, ve::Vec2 end)
{
    char name[64];
    // The pattern must hold exactly one %d, filled with the girl's number: 2 gives "2_makeup.png".
    // Which_Character therefore has to be set before this screen is built.
    std::snprintf(name, sizeof name, pattern, Which_Character);
    ve::Sprite* button = ve::Sprite::create(name);
    if (!button) {
        VE_LOG("LevelScreen: missing image %s", name);
        return nullptr;
    }
    button->setScale(0.7f * designScale);
    button->setPosition(design(start));
    addChild(button, 0);
    // The button starts beyond the side edge and takes half a second to reach its place. Hit tests
    // read its current box, so it can be pressed on the way.
    button->runAction(ve::EaseBackInOut::create(ve::MoveTo::create(0.5, design(end))));
    return button;
}

bool LevelScreen::init()
{
    if (!GameLayer::init()) return false;

    isSpaView = false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    buttonBusy = false;
    demoClass::NuboPromotion_ShowHomeScreenPopup(false);
    demoClass::NuboPromotion_ShowMoreButton();

    addBackgrounds(0);

    makeupButton = addActivityButton("%d_makeup.png", {977, 670}, {559, 670});
    spaButton = addActivityButton("%d_spa.png", {-210, 670}, {209, 670});
    hairSalonButton = addActivityButton("%d_hairsalon.png", {-210, 350}, {384, 350});

    finishFrame();
    scheduleOnce(&LevelScreen::callFullScreenAd, 1.0f);
    return true;
}

void LevelScreen::callFullScreenAd(float) { demoClass::ShowFullScreenAd(); }

void LevelScreen::ShakingJelly_Square(ve::Node* sprite, float d, float) { wobble(sprite, d, 0.7f, 0.8f); }

void LevelScreen::pressActivity(ve::Sprite* button, int phase)
{
    // The position is read when the sparkle is made, so it appears where the button is even if it
    // is still sliding.
    auto sparkle = [this, button] {
        if (ve::ParticleSystem* p = ve::ParticleSystem::create("SHINING_STAR.plist")) {
            p->setPosition(button->getPosition());
            addChild(p, 25);
        }
    };
    demoClass::NuboPromotion_HideMoreButton();
    // The spa wobbles before its sparkle, the other two after it.
    if (phase != 1) sparkle();
    ShakingJelly_Square(button, 0.2f);
    buttonBusy = true;
    pendingAction = kOpenPlayScreen;
    // Phase is 1 for the spa, 2 for makeup and 3 for the hair salon. It must be set before the
    // timer fires, because the play screen is chosen by it.
    Which_Phase = phase;
    if (phase == 1) sparkle();
    scheduleOnce(&LevelScreen::GoPlayArea, 0.5f);
    ve::AudioEngine::getInstance()->playEffect("particleSound.mp3");
}

void LevelScreen::onTouchesBegan(const ve::TouchSet& touches, ve::Event*)
{
    storeTouch(touches);
    // The point is stored before this test, so it stays current even when the press is ignored.
    if (isMultiLanguagePopupOpen || buttonBusy) return;

    // A button whose image was missing is null and never hit. Where boxes overlap, the first test
    // in the chain wins.
    auto hits = [this](ve::Sprite* s) { return s && s->getBoundingBox().containsPoint(touchPoint); };
    if (hits(spaButton)) {
        pressActivity(spaButton, 1);
    } else if (hits(makeupButton)) {
        pressActivity(makeupButton, 2);
    } else if (hits(hairSalonButton)) {
        pressActivity(hairSalonButton, 3);
    } else if (hits(languageButton)) {
        // Does the job of buttonBusy here: the test at the top reads this flag too, so no second
        // press gets in during the half second.
        isMultiLanguagePopupOpen = true;
        demoClass::NuboPromotion_HideMoreButton();
        setTouchEnabled(false);
        ShakingJelly_Square(languageButton, 0.2f);
        pendingAction = kOpenLanguage;
        scheduleOnce(&LevelScreen::GoPlayArea, 0.5f);
        ve::AudioEngine::getInstance()->playEffect("Other buttonNW1.mp3");
    } else if (hits(previousButton)) {
        demoClass::NuboPromotion_HideMoreButton();
        ShakingJelly_Square(previousButton, 0.2f);
        buttonBusy = true;
        pendingAction = kBackToGirls;
        scheduleOnce(&LevelScreen::GoPlayArea, 0.5f);
        ve::AudioEngine::getInstance()->playEffect("Other buttonNW1.mp3");
    }
}

// Serves every delayed press on this screen, so pendingAction must be set before the timer is
// started.
void LevelScreen::GoPlayArea(float)
{
    switch (pendingAction) {
    case kOpenPlayScreen:
        openPlayScreen();
        break;
    case kBackToGirls:
        replaceWithScene(CharacterSelection::scene(), "CharacterSelection");
        break;
    case kOpenLanguage:
        openLanguagePopup();
        break;
    default:
        break;
    }
}

// Passes the function that builds the scene and not a built scene, so nothing is created at this
// point.
void LevelScreen::onBackKey() { backKeyTo(&CharacterSelection::scene, "CharacterSelection"); }
