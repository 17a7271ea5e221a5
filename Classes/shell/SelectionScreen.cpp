/*
 * Builds and runs the frame around a selection screen: scaled backgrounds, two corner buttons that
 * slide in, touch tracking and the back key. A derived screen calls addBackgrounds before
 * finishFrame, because the latter hands the stored background pointers to the fit and skips null
 * ones. The language popup is opened and closed by one shared tag, which lets the back key close
 * it before leaving the screen.
 */
#include "shell/SelectionScreen.h"

#include "shell/GameGlobals.h"
#include "shell/LanguageSelection.h"
#include "engine/Audio.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"

ve::Vec2 SelectionScreen::design(ve::Vec2 p) { return {p.x * POSX, p.y * POSY}; }

ve::Sprite* SelectionScreen::addBackground(ve::Layer* screen, const char* file, bool topAnchored, int z)
{
    ve::Sprite* sprite = ve::Sprite::create(file);
    if (!sprite) {
        VE_LOG("missing image %s", file);
        return nullptr;
    }
    sprite->setScaleX(POSX);
    sprite->setScaleY(POSY);
    if (topAnchored) {
        // Anchored by its top edge, the image hangs down from design y 268 whatever its height.
        sprite->setAnchorPoint(ve::Vec2(0.5f, 1.f));
        sprite->setPosition(design({384, 268}));
    } else {
        sprite->setPosition(design({384, 512}));
    }
    screen->addChild(sprite, z);
    return sprite;
}

ve::Sprite* SelectionScreen::addCornerButton(ve::Layer* screen, const char* file, float homeX)
{
    ve::Sprite* button = ve::Sprite::create(file);
    if (!button) {
        VE_LOG("missing image %s", file);
        return nullptr;
    }
    button->setScale(designScale);
    button->setPosition(design({-120, 964}));
    screen->addChild(button, 0);
    // The slide and the pulse run side by side; the slide ends after 0.5 s, well before the first
    // pulse at 3 s, so the button is at rest when it starts to pulse.
    button->runAction(ve::EaseBackInOut::create(ve::MoveTo::create(0.5, design({homeX, 964}))));
    button->runAction(ve::RepeatForever::create(ve::Sequence::create(
        ve::DelayTime::create(3.0), ve::ScaleTo::create(0.2, 1.1f), ve::ScaleTo::create(0.2, 1.0f),
        ve::ScaleTo::create(0.2, 1.1f), ve::ScaleTo::create(0.2, 1.0f))));
    return button;
}

void SelectionScreen::addBackgrounds(int topZ)
{
    background = addBackground(this, "Level_bg.png", false, 0);
    background2 = addBackground(this, "Level_bg-1.png", true, topZ);
}

void SelectionScreen::finishFrame()
{
    previousButton = addCornerButton(this, "Level_previous.png", 60);
    languageButton = addCornerButton(this, "multi.png", 180);
    if (background) addFillSprite(background);
    if (background2) addFillSprite(background2);
    ScaleMyView_Init();
    scheduleScaleMyView();
}

void SelectionScreen::storeTouch(const ve::TouchSet& touches)
{
    // An empty set keeps the last point; otherwise the first touch alone counts, taken from view
    // to GL coordinates and then into this layer's space.
    if (touches.empty()) return;
    ve::Vec2 gl = ve::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    touchPoint = convertToNodeSpace(gl);
}

void SelectionScreen::openLanguagePopup()
{
    setTouchEnabled(true);
    LanguageSelection::openOn(this, kPopupTag);
}

void SelectionScreen::backKeyTo(ve::Scene* (*previousScene)(), const char* previousName)
{
    // An open popup uses up the key press. The previous scene is passed as a function, so it is
    // built only once the screen is really being left.
    if (LanguageSelection::closeOn(this, kPopupTag)) return;
    ve::AudioEngine::getInstance()->stopAllEffects();
    replaceWithScene(previousScene(), previousName);
}

void SelectionScreen::onTouchesMoved(const ve::TouchSet& touches, ve::Event*) { storeTouch(touches); }
void SelectionScreen::onTouchesEnded(const ve::TouchSet& touches, ve::Event*) { storeTouch(touches); }

void SelectionScreen::wobble(ve::Node* sprite, float d, float base, float big)
{
    if (!sprite) return;
    // ScaleTo targets are absolute, so the sprite's current scale does not affect the result. With
    // d 0.1 the wobble lasts 0.5 s, and a base of 1 ends it exactly at the design scale.
    sprite->runAction(ve::Sequence::create(
        ve::ScaleTo::create(d, big * POSX, big * POSY), ve::ScaleTo::create(d, base * POSX, big * POSY),
        ve::ScaleTo::create(d, big * POSX, base * POSY), ve::ScaleTo::create(d, base * POSX, big * POSY),
        ve::ScaleTo::create(d, base * POSX, 1.0f * POSY)));
}
