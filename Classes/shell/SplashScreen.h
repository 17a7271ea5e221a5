#pragma once
// The first scene: one full-screen picture for half a second, then the title screen.
#include "engine/Layer.h"
#include "engine/Sprite.h"

class SplashScreen : public ve::Layer {
public:
    static constexpr const char* kPicture = "splash.png";
    static constexpr float kShowTime = 0.5f;

    static ve::Scene* scene();
    static SplashScreen* create();
    bool init() override;
    const char* typeName() const override { return "SplashScreen"; }

    void RunMyScene(float dt = 0);

    ve::Sprite* splash = nullptr;
};
