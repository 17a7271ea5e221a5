#pragma once
// The Japanese girl's makeup screen: eight categories on the first four of five
// pager pages, hair, eye colour and eyelash items numbered from 2, a default eye
// liner of its own that shows whenever no liner is worn, an eyelash that moves
// and changes through a one-frame animation, and a single sparkle sound. The
// rest is the shared makeup screen over her table.
#include "makeup/MakeupScreen.h"

class Japanease_Girl_Makeup : public MakeupMember<Japanease_Girl_Makeup> {
public:
    static constexpr const char* kClassName = "Japanease_Girl_Makeup";
    static const makeup::ScreenTable& screenTable();

    Japanease_Girl_Makeup();

    ve::Sprite* defaultLinerSprite = nullptr;

protected:
    void memberFaceSprite(const makeup::FaceChild& f, ve::Sprite* sprite) override;
    void applyLookStep(ve::Sprite* sprite, const makeup::Category& c, const makeup::LookStep& step,
                       int number) override;
};
