#pragma once
// The title screen: the girl with a blinking eye, the title words of the
// current language, and the play, language and sound buttons.
#include "shell/GameLayer.h"
#include "engine/Particle.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class Main_Screen : public GameLayer {
public:
    static constexpr int kTitleWordCount = 5;

    static ve::Scene* scene();
    static Main_Screen* create();
    bool init() override;
    ~Main_Screen() override;
    const char* typeName() const override { return "Main_Screen"; }

    void playButtonClicked(float dt = 0);
    void multiLanguageButtonClicked(float dt = 0);
    void Button_Effects(float dt = 0);
    void EnabledKeyBack(float dt = 0);
    void EnableAllButtons(float dt = 0);

    void onTouchesBegan(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesMoved(const ve::TouchSet& touches, ve::Event* event) override;
    void onTouchesEnded(const ve::TouchSet& touches, ve::Event* event) override;
    void onBackKey() override;

    // "%s_TitleWord%d.png" prefix of a language number; English for any unlisted one.
    static const char* titleWordPrefix(int languageId);

    ve::Sprite* background = nullptr;
    ve::Sprite* background2 = nullptr;
    ve::Sprite* characterSprite = nullptr;
    ve::Sprite* eyeBlinkSprite = nullptr;
    ve::Sprite* hairSprite = nullptr;
    ve::Sprite* earRingSprite = nullptr;
    ve::Sprite* namePanel = nullptr;
    ve::Sprite* playButton = nullptr;
    ve::Sprite* languageButton = nullptr;
    ve::Sprite* soundButton = nullptr;
    ve::Sprite* titleWords[kTitleWordCount] = {};
    ve::Vec2 touchPoint;
    ve::ParticleSystem* playSparkle = nullptr;

private:
    ve::Sprite* addSprite(const char* file, ve::Vec2 designPos, int z = 0);
    void storeTouch(const ve::TouchSet& touches);
    void pressPlay();
    void pressLanguage();
    void pressSound();
    void pressNamePanel();
};
