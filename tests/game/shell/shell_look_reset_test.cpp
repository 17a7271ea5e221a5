// The look globals: a screen that empties the look empties all twelve of them.
#include "FrontScreens.h"
#include "spa/spa_view.h"

namespace {

class LookResetTest : public FrontTest {};

TEST_F(LookResetTest, EveryScreenThatClearsTheLookClearsAllTwelve)
{
    struct Look {
        const char* name;
        int* global;
    };
    const Look looks[] = {
        {"hair_var", &hair_var},         {"EyeLense_var", &EyeLense_var}, {"Eyeliner_var", &Eyeliner_var},
        {"EyeLash_var", &EyeLash_var},   {"Eyeshadow_var", &Eyeshadow_var}, {"LipStick_var", &LipStick_var},
        {"blush_var", &blush_var},       {"EarRing_var", &EarRing_var},   {"nackless_var", &nackless_var},
        {"bow_var", &bow_var},           {"bindi_var", &bindi_var},       {"nosering_var", &nosering_var},
    };
    struct Screen {
        const char* name;
        ve::Scene* (*scene)();
    };
    const Screen screens[] = {
        {"title", &Main_Screen::scene},
        {"girl selection", &CharacterSelection::scene},
        {"spa", &spa_view::scene},
    };
    startGame();
    for (const Screen& sc : screens) {
        SCOPED_TRACE(sc.name);
        int n = 1;
        for (const Look& l : looks) *l.global = n++;
        ve::Scene* built = sc.scene();
        ASSERT_NE(built, nullptr);
        for (const Look& l : looks) EXPECT_EQ(*l.global, 0) << l.name;
        ve::Director::getInstance()->replaceScene(built);
        step();
    }
}

}  // namespace
