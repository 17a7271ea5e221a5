// The look globals: a screen that empties the look empties all twelve of them.
#include "FrontScreens.h"
#include "LookGlobals.h"
#include "spa/spa_view.h"

namespace {

// Builds each of three screens through its static scene function after filling the look globals
// with nonzero values, and expects the build alone to bring them back to 0.
class LookResetTest : public FrontTest {};

TEST_F(LookResetTest, EveryScreenThatClearsTheLookClearsAllTwelve)
{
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
        // Counting up from 1 leaves no global at 0 beforehand, so a zero afterwards must come from
        // building the scene.
        for (const LookGlobal& l : kLookGlobals) *l.global = n++;
        ve::Scene* built = sc.scene();
        ASSERT_NE(built, nullptr);
        for (const LookGlobal& l : kLookGlobals) EXPECT_EQ(*l.global, 0) << l.name;
        ve::Director::getInstance()->replaceScene(built);
        step();
    }
}

}  // namespace
