#pragma once
// The Western girl's makeup screen: eight categories on four pager pages, a
// dress drawn over her face, and her own hair that shows whenever no hair item
// is worn. The rest is the shared makeup screen over her table.
#include "makeup/MakeupScreen.h"

class Westurn_Girl_Makeup : public MakeupMember<Westurn_Girl_Makeup> {
public:
    static constexpr const char* kClassName = "Westurn_Girl_Makeup";
    static const makeup::ScreenTable& screenTable();

    Westurn_Girl_Makeup();

    ve::Sprite* defaultHair = nullptr;

protected:
    void memberFaceSprite(const makeup::FaceChild& f, ve::Sprite* sprite) override;
    void applyLookStep(ve::Sprite* sprite, const makeup::Category& c, const makeup::LookStep& step,
                       int number) override;
};
