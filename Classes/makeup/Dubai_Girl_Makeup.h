#pragma once
// The Dubai girl's makeup screen: nine categories on five pager pages, the
// only one of the first two with a necklace. Everything it does is the shared
// makeup screen run over its table.
#include "makeup/MakeupScreen.h"

class Dubai_Girl_Makeup : public MakeupMember<Dubai_Girl_Makeup> {
public:
    static constexpr const char* kClassName = "Dubai_Girl_Makeup";
    static const makeup::ScreenTable& screenTable();

    Dubai_Girl_Makeup();
};
