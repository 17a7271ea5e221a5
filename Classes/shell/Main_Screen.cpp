/*
 * Builds the animated title screen and leads from it to the girl selection or the language popup.
 * A touch is converted to the layer's space and tested against the buttons; play and language then
 * start a timer that does the real work once the press animation has been seen. The globals music,
 * LanguageID and isMainScreen carry state to and from other screens. While
 * isMultiLanguagePopupOpen is set, taps are ignored and the back key closes the popup instead of
 * leaving. language_mainscreen points at the popup and must be cleared when that popup goes.
 */
#include "shell/Main_Screen.h"

#include <cstdio>

#include "shell/CharacterSelection.h"
#include "shell/GameGlobals.h"
#include "shell/LanguageSelection.h"
#include "shell/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {
constexpr const char* kSoundOnImage = "mainscreen_sound-on-button.png";
constexpr const char* kSoundOffImage = "mainscreen_sound-off-button.png";
constexpr const char* kTitleSound = "VELMORA.mp3";
constexpr const char* kClickSound = "Other buttonNW1.mp3";

// A word with moves false is created in its final place and gets no action, so its start and end
// are the same.
struct TitleWordPlace {
    ve::Vec2 start;
    ve::Vec2 end;
    bool moves;
};
// In the name panel's own space; they scale with the panel.
constexpr TitleWordPlace kTitleWordPlaces[Main_Screen::kTitleWordCount] = {
    {{-342, 241}, {342, 241}, true},
    {{1500, 158}, {351, 158}, true},
    {{-226, 60}, {226, 60}, true},
    {{349, 41}, {349, 41}, false},
    {{1500, 51}, {460, 51}, true},
};

// Pulse delays of Button_Effects: sound, language, play, name panel.
constexpr float kPulseDelays[3][4] = {
    {0.4f, 0.6f, 0.2f, 0.8f},
    {0.2f, 0.4f, 0.2f, 0.8f},
    {0.2f, 0.4f, 0.4f, 0.8f},
};

// Each scale takes step seconds and they run one after another: six scales at 0.1 last 0.6 s. The
// scales are absolute, so end the list with 1.0 to leave the sprite at full size.
ve::FiniteTimeAction* scaleSteps(std::initializer_list<float> scales, double step)
{
    std::vector<ve::FiniteTimeAction*> steps;
    for (float s : scales) steps.push_back(ve::ScaleTo::create(step, s));
    return ve::Sequence::create(steps);
}

ve::Texture* texture(const char* name) { return ve::TextureCache::getInstance()->addImage(name); }
}  // namespace

ve::Scene* Main_Screen::scene() { return makeGameScene<Main_Screen>("Main_Screen"); }

Main_Screen* Main_Screen::create() { return ve::createAuto<Main_Screen>(); }

// Only addresses are compared, so the global is never followed here. It is cleared only if it is a
// child of this layer; when a newer title screen already has its own popup, the old screen's end
// leaves that pointer alone.
Main_Screen::~Main_Screen()
{
    // The popup dies with this layer; don't leave the global pointing at it.
    for (ve::Node* child : getChildren())
        if (child == language_mainscreen) language_mainscreen = nullptr;
}

// Takes the mapped language id and not the index of a popup button; an id without a case falls
// back to English. The texts are the starts of image names, so their spelling, "JApanese"
// included, is part of the file name.
const char* Main_Screen::titleWordPrefix(int languageId)
{
    switch (languageId) {
    case 2: return "Arabic";
    case 10: return "German";
    case 15: return "Spanish";
    case 19: return "French";
    case 21: return "Hindi";
    case 26: return "JApanese";
    case 29: return "Korean";
    case 34: return "Dutch";
    case 41: return "Russian";
    case 54: return "Chinese";
    default: return "English";
    }
}

// The place is scaled by axis but the size by the single designScale, so the picture keeps its
// proportions. Null means the image is missing, and callers have to test for it.
ve::Sprite* Main_Screen::addSprite(const char* file, ve::Vec2 designPos, int z)
{
    ve::Sprite* sprite = ve::Sprite::create(file);
    if (!sprite) {
        VE_LOG("Main_Screen: missing image %s", file);
        return nullptr;
    }
    sprite->setPosition(designPos.x * POSX, designPos.y * POSY);
    sprite->setScale(designScale);
    addChild(sprite, z);
    return sprite;
}

bool Main_Screen::init()
{
    if (!GameLayer::init()) return false;

    // A popup pointer from an earlier title screen is stale by now.
    language_mainscreen = nullptr;

    VE_LOG("value of languag id in main class is %d", LanguageID);
    // The back key stays off until EnabledKeyBack runs a second later; the title's own fit does
    // not switch it on, so that timer is needed.
    setBackKeyEnabled(false);
    demoClass::NuboPromotion_ShowHomeScreenPopup(true);
    demoClass::NuboPromotion_ShowMoreButton();
    // The language popup's close button reads this to decide whether to bring the home-screen
    // popup back.
    isMainScreen = true;

    auto* audio = ve::AudioEngine::getInstance();
    audio->playEffect(kTitleSound);
    resetLookGlobals();
    setTouchEnabled(true);

    background = addSprite("mainscreen_bg.png", {384, 512});
    // Only the width is stretched here; the height follows when the sprite is fitted as a fill
    // sprite at the end of init.
    if (background) background->setScaleX(POSX);

    characterSprite = addSprite("mainscreen_character.png", {384, 353});
    hairSprite = addSprite("mainscreen_hair.png", {401, 439});
    eyeBlinkSprite = addSprite("mainscreen_eye-animation.png", {383, 499});
    earRingSprite = addSprite("mainscreen_ear-ring.png", {380, 401});
    if (eyeBlinkSprite) {
        eyeBlinkSprite->setOpacity(0);
        // The fades take no time and so act as switches: the picture is hidden for 4 s, shown for
        // 0.3 s, and the cycle repeats every 4.3 s.
        eyeBlinkSprite->runAction(ve::RepeatForever::create(
            ve::Sequence::create(ve::DelayTime::create(4.0), ve::FadeTo::create(0, 255),
                                 ve::DelayTime::create(0.3), ve::FadeTo::create(0, 0))));
    }

    background2 = ve::Sprite::create("mainscreen_bg-1.png");
    if (background2) {
        background2->setScaleX(POSX);
        background2->setScaleY(POSY);
        background2->setAnchorPoint(ve::Vec2(0.5f, 1.f));
        background2->setPosition(384 * POSX, -268 * POSY);
        addChild(background2, 0);
        // With a duration of 0 the sprite does not glide: it jumps from 268 units below the bottom
        // edge to 268 above it, where its top edge then sits.
        background2->runAction(ve::EaseBackInOut::create(ve::MoveTo::create(0, ve::Vec2(384 * POSX, 268 * POSY))));
    }

    playButton = addSprite("mainscreen_play_button.png", {389, 190});
    languageButton = addSprite("mainscreen_multi.png", {59, 954});
    soundButton = addSprite("mainscreen_sound-on-button.png", {700, 188});

    // With the sound off no track is started here, so pressSound has to be able to start one
    // itself.
    if (music == 1) {
        if (soundButton) soundButton->setTexture(texture(kSoundOnImage));
        audio->playBackgroundMusic("music.mp3", true);
        audio->setBackgroundMusicVolume(1.f);
        audio->setEffectsVolume(1.f);
    } else if (soundButton) {
        soundButton->setTexture(texture(kSoundOffImage));
    }

    namePanel = addSprite("mainscreen_name-panel.png", {389, 844});
    if (namePanel) {
        // Keeps taps on the panel ignored for the first 2 s.
        namePanel->runAction(ve::DelayTime::create(2.0));
        const char* prefix = titleWordPrefix(LanguageID);
        for (int i = 0; i < kTitleWordCount; ++i) {
            char name[64];
            // Image numbers start at 1 while the index starts at 0: id 10 and index 0 give
            // "German_TitleWord1.png".
            std::snprintf(name, sizeof name, "%s_TitleWord%d.png", prefix, i + 1);
            titleWords[i] = ve::Sprite::create(name);
            if (!titleWords[i]) {
                VE_LOG("Main_Screen: missing image %s", name);
                continue;
            }
            const TitleWordPlace& place = kTitleWordPlaces[i];
            // The words are children of the panel, so these are panel coordinates without POSX and
            // POSY, and the words follow the panel's pulses and wobbles.
            titleWords[i]->setPosition(place.start);
            namePanel->addChild(titleWords[i], 0);
            if (place.moves)
                titleWords[i]->runAction(ve::EaseBackInOut::create(ve::MoveTo::create(0.9, place.end)));
        }
    }

    schedule(&Main_Screen::Button_Effects, 2.5f);
    scheduleScaleMyView();
    scheduleOnce(&Main_Screen::EnabledKeyBack, 1.0f);

    // Both backgrounds must be registered before ScaleMyView_InitTitle, because the fit sets the
    // height of the sprites it already knows.
    if (background) addFillSprite(background);
    if (background2) addFillSprite(background2);
    ScaleMyView_InitTitle();

    // A popup flag left raised by an earlier screen would keep the buttons dead; this lowers it
    // after two seconds.
    scheduleOnce(&Main_Screen::EnableAllButtons, 2.0f);
    return true;
}

void Main_Screen::Button_Effects(float)
{
    // The remainder picks row 0, 1 or 2. In row 0 play swells after 0.2 s, sound after 0.4,
    // language after 0.6 and the panel after 0.8. The longest run is 0.8 + 0.2 + 0.2 = 1.2 s, so a
    // pulse is over before the next call 2.5 s later.
    const auto& delays = kPulseDelays[ve::Random::arc4random() % 3];
    // The order must match the columns of kPulseDelays.
    ve::Sprite* buttons[4] = {soundButton, languageButton, playButton, namePanel};
    for (int i = 0; i < 4; ++i) {
        if (!buttons[i]) continue;
        buttons[i]->runAction(ve::Sequence::create(ve::DelayTime::create(delays[i]), ve::ScaleTo::create(0.2, 1.1f),
                                                   ve::ScaleTo::create(0.2, 1.0f)));
    }
}

void Main_Screen::EnabledKeyBack(float) { setBackKeyEnabled(true); }

void Main_Screen::EnableAllButtons(float) { isMultiLanguagePopupOpen = false; }

void Main_Screen::playButtonClicked(float)
{
    ve::AudioEngine::getInstance()->stopAllEffects();
    // Lowered before the next screen is built, so a language popup closed there does not bring the
    // home-screen popup back.
    isMainScreen = false;
    replaceWithScene(CharacterSelection::scene(), "CharacterSelection");
    isMainScreen = false;
}

void Main_Screen::multiLanguageButtonClicked(float)
{
    isMultiLanguagePopupOpen = true;
    // pressLanguage switched touches off. They come back on here, while the raised flag still
    // keeps the title's own buttons from answering.
    setTouchEnabled(true);
    LanguageSelection* popup = LanguageSelection::create();
    // Kept globally so that the back key can find the popup; it is null when creation failed.
    language_mainscreen = popup;
    if (popup) addChild(popup, 500);
}

void Main_Screen::storeTouch(const ve::TouchSet& touches)
{
    if (touches.empty()) return;
    ve::Vec2 gl = ve::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    // The refit scales this layer, so the point is brought into the layer's own space, where the
    // bounding boxes of its children are measured.
    touchPoint = convertToNodeSpace(gl);
}

void Main_Screen::onTouchesBegan(const ve::TouchSet& touches, ve::Event*)
{
    storeTouch(touches);
    if (isMultiLanguagePopupOpen) return;

    // Sprites whose image was missing are null and never hit, so the press methods can use their
    // button without testing it.
    auto hits = [this](ve::Sprite* s) { return s && s->getBoundingBox().containsPoint(touchPoint); };
    if (hits(playButton)) pressPlay();
    else if (hits(languageButton)) pressLanguage();
    else if (hits(soundButton)) pressSound();
    else if (hits(namePanel)) pressNamePanel();
}

void Main_Screen::onTouchesMoved(const ve::TouchSet& touches, ve::Event*) { storeTouch(touches); }

void Main_Screen::onTouchesEnded(const ve::TouchSet& touches, ve::Event*)
{
    storeTouch(touches);
    VE_LOG("%.2f %.2f", touchPoint.x, touchPoint.y);
}

void Main_Screen::pressPlay()
{
    auto* audio = ve::AudioEngine::getInstance();
    demoClass::NuboPromotion_HideMoreButton();
    // Stops a second press during the second before the scene changes.
    setTouchEnabled(false);
    // Drops a running pulse, which would otherwise set the scale at the same time as the press
    // animation.
    playButton->stopAllActions();
    audio->playEffect("PLAY BUTTON.mp3");
    // The three scales run together; the last one listed sets the scale.
    playButton->runAction(ve::Spawn::create(ve::RotateTo::create(0.4, 720), ve::ScaleTo::create(0.2, 0.8f),
                                            ve::ScaleTo::create(0.2, 0.5f), ve::ScaleTo::create(0.2, 1.0f)));
    audio->playEffect("particleSound.mp3");
    playSparkle = ve::ParticleSystem::create("SHINING_STAR.plist");
    if (playSparkle) {
        playSparkle->setPosition(playButton->getPosition());
        addChild(playSparkle, 25);
    }
    // Starts the change after 1 s, well after the 0.4 s spin of two full turns has ended.
    scheduleOnce(&Main_Screen::playButtonClicked, 1.0f);
}

void Main_Screen::pressLanguage()
{
    // Raised at the press and not when the popup appears, so the half second between them already
    // counts as open for taps and the back key.
    isMultiLanguagePopupOpen = true;
    demoClass::NuboPromotion_HideMoreButton();
    languageButton->stopAllActions();
    setTouchEnabled(false);
    ve::AudioEngine::getInstance()->playEffect(kClickSound);
    languageButton->runAction(scaleSteps({0.8f, 1.0f, 0.9f, 1.0f, 0.8f, 1.0f}, 0.1));
    // The popup comes at 0.5 s, just before the 0.6 s button wobble ends.
    scheduleOnce(&Main_Screen::multiLanguageButtonClicked, 0.5f);
}

void Main_Screen::pressSound()
{
    auto* audio = ve::AudioEngine::getInstance();
    soundButton->stopAllActions();
    soundButton->runAction(scaleSteps({0.8f, 1.0f, 0.9f, 1.0f}, 0.1));
    if (music == 1) {
        soundButton->setTexture(texture(kSoundOffImage));
        music = 0;
        // Switching off only mutes the track, which is not stopped.
        audio->setBackgroundMusicVolume(0.f);
    } else {
        audio->playEffect(kClickSound);
        soundButton->setTexture(texture(kSoundOnImage));
        music = 1;
        audio->setBackgroundMusicVolume(1.f);
        audio->setEffectsVolume(1.f);
        // Stopped and started again, so the music begins from the top. This also covers a title
        // screen built with the sound off, where init started no track.
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic("music.mp3", true);
        audio->setBackgroundMusicVolume(1.f);
    }
}

void Main_Screen::pressNamePanel()
{
    // Busy during its first 2 s and during a pulse.
    if (namePanel->getNumberOfRunningActions() > 0) return;
    // One round takes 0.3 + 0.2 + 0.2 = 0.7 s and two take 1.4 s, during which further taps are
    // ignored. The turns of -10 and +10 degrees cancel out, so the panel ends as upright as it
    // began; changing one without the other would leave it tilted.
    auto* wobble = ve::Sequence::create(ve::ScaleTo::create(0.3, 0.6f), ve::RotateBy::create(0.2, -10),
                                        ve::Spawn::create(ve::ScaleTo::create(0.2, 1.0f), ve::RotateBy::create(0.2, 10)));
    namePanel->runAction(ve::Repeat::create(wobble, 2));
    ve::AudioEngine::getInstance()->playEffect(kTitleSound);
}

void Main_Screen::onBackKey()
{
    VE_LOG("value of Language id in nubomultilanguage string is Keyback condition=%d", LanguageID);
    // With the popup open, the key only closes it and puts the host's buttons back; leaving the
    // title takes another press.
    if (isMultiLanguagePopupOpen) {
        demoClass::NuboPromotion_ShowHomeScreenPopup(true);
        demoClass::NuboPromotion_ShowMoreButton();
        isMultiLanguagePopupOpen = false;
        // The popup may not exist yet (back within 0.5 s of the press).
        if (language_mainscreen && language_mainscreen->getParent() == this)
            removeChild(language_mainscreen, true);
        // Cleared even if nothing was removed, so no later key press follows an old pointer.
        language_mainscreen = nullptr;
        return;
    }
    // Reached only with no popup open: the base class handles the key first, then the host
    // activity is called.
    GameLayer::onBackKey();
    HostBridge::callActivityObjectMethod("getInstance");
    VE_LOG("Back Key Click");
}
