#pragma once
// The Indian girl's makeup screen: ten categories on five pager pages, bindi
// and nose ring among them, hair, lips and eyelash items numbered from 2, a
// garment over her, and a share picture drawn without the open strip, squashed
// to 0.8 high with her face 0.82 wide. The rest is the shared makeup screen
// over her table.
#include "makeup/MakeupScreen.h"

class indian_girl_makeup : public MakeupMember<indian_girl_makeup> {
public:
    static constexpr const char* kClassName = "indian_girl_makeup";
    static constexpr float kCaptureScaleY = 0.8f;
    static constexpr float kCaptureFaceScaleX = 0.82f;
    static const makeup::ScreenTable& screenTable();

    indian_girl_makeup();

    ve::Sprite* cloth = nullptr;

protected:
    void memberFaceSprite(const makeup::FaceChild& f, ve::Sprite* sprite) override;
    void drawCapture(ve::RenderTexture& target) override;
};
