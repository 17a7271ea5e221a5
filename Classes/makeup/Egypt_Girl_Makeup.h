#pragma once
// The Egyptian girl's makeup screen: eight categories on four pager pages, two
// eye whites, an eyelash that changes through a one-frame animation and a blush
// drawn at opacity 100. All of it is the shared makeup screen over her table.
#include "makeup/MakeupScreen.h"

class Egypt_Girl_Makeup : public MakeupMember<Egypt_Girl_Makeup> {
public:
    static constexpr const char* kClassName = "Egypt_Girl_Makeup";
    static const makeup::ScreenTable& screenTable();

    Egypt_Girl_Makeup();
};
