/*
 * Shows one picture, hides the host's promotions and hands over to the title screen by a timer
 * that init starts, so no touch is needed.
 */
#include "shell/SplashScreen.h"

#include "shell/GameGlobals.h"
#include "shell/GameLayer.h"
#include "shell/Main_Screen.h"
#include "shell/demoClass.h"
#include "engine/Director.h"
#include "engine/Log.h"

ve::Scene* SplashScreen::scene() { return makeGameScene<SplashScreen>("SplashScreen"); }

SplashScreen* SplashScreen::create() { return ve::createAuto<SplashScreen>(); }

bool SplashScreen::init() {
    if (!ve::Layer::init()) return false;
    isMainScreen = false;
    demoClass::NuboPromotion_HideMoreButton();
    demoClass::NuboPromotion_ShowHomeScreenPopup(false);

    splash = ve::Sprite::create(kPicture);
    // A missing picture is only logged: the timer below is set either way, so the game still
    // reaches Main_Screen.
    if (splash) {
        splash->setPosition(384 * POSX, 512 * POSY);
        splash->setScale(POSX, POSY);
        addChild(splash, 0);
    } else {
        VE_LOG("SplashScreen: picture %s missing", kPicture);
    }
    scheduleOnce(&SplashScreen::RunMyScene, kShowTime);
    return true;
}

void SplashScreen::RunMyScene(float) { replaceWithScene(Main_Screen::scene(), "Main_Screen"); }
