// The shared globals: their values when the process starts (and after a reset for a fresh
// game in the same process), and the design-space factors of a window.
#include <cstdio>
#include <cstdlib>

#include "GameFixture.h"
#include "LookGlobals.h"
#include "shell/GameGlobals.h"

namespace {

// Every global that differs from its value at a fresh start, by name.
std::string notAtStart()
{
    std::string out;
    auto check = [&](const char* name, bool same) {
        if (!same) out += std::string(out.empty() ? "" : " ") + name;
    };
    check("ScaleingRatio", ScaleingRatio.load() == 0.f);
    check("ScalePixels", ScalePixels.load() == 100.f);
    check("IsScaleWithAnimation", !IsScaleWithAnimation.load());
    check("music", music == 1);
    check("LanguageID", LanguageID == 13);
    check("Which_Character", Which_Character == 0);
    check("var_which_char_hairsalon", var_which_char_hairsalon == 0);
    check("Which_Phase", Which_Phase == 0);
    check("isSpaView", !isSpaView);
    check("isSharing", !isSharing);
    check("isMainScreen", !isMainScreen);
    check("isMultiLanguagePopupOpen", !isMultiLanguagePopupOpen);
    check("language_mainscreen", language_mainscreen == nullptr);
    check("Which_Page", Which_Page == 1);
    check("brush_1", brush_1 == 0);
    check("brush_2", brush_2 == 0);
    check("s", s.width == 0 && s.height == 0);
    for (const LookGlobal& look : kLookGlobals) check(look.name, *look.global == 0);
    check("isIphone5", !isIphone5);
    check("androidHeight", androidHeight == 0.f);
    check("iphonescaling", iphonescaling == 0.f);
    check("iplus", iplus == 0.f);
    check("I5_Height", I5_Height == 0);
    check("I5_move_pos", I5_move_pos == 0);
    check("I5_Height_Panel", I5_Height_Panel == 0);
    return out;
}

// A child process started afresh sees the globals before anything has touched them.
TEST(GlobalsTest, ProcessStartsWithEveryGlobalAtItsInitialValue)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string off = notAtStart();
            std::fprintf(stderr, "not at start: [%s]\n", off.c_str());
            std::exit(off.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "not at start: \\[\\]");
}

TEST(GlobalsTest, ResetBringsEveryGlobalBackToItsInitialValue)
{
    ScaleingRatio.store(0.8f);
    ScalePixels.store(91.f);
    IsScaleWithAnimation.store(true);
    music = 0;
    LanguageID = 2;
    Which_Character = 4;
    var_which_char_hairsalon = 1;
    Which_Phase = 3;
    isSpaView = isSharing = isMainScreen = isMultiLanguagePopupOpen = true;
    ve::Layer* stale = reinterpret_cast<ve::Layer*>(&music);  // never followed
    language_mainscreen = stale;
    Which_Page = 5;
    brush_1 = brush_2 = 200;
    s = ve::Size(768, 1024);
    for (const LookGlobal& look : kLookGlobals) *look.global = 7;
    isIphone5 = true;
    androidHeight = iphonescaling = iplus = 2.f;
    I5_Height = I5_move_pos = I5_Height_Panel = 44;
    resetGameGlobals();
    EXPECT_EQ(notAtStart(), "");
}

// POSX and POSY divide by 768 along the shorter side and by 1024 along the longer; a square
// window divides both by 1024.
class DesignFactorsTest : public GameFixture {};

TEST_F(DesignFactorsTest, FactorsFollowTheWindowsShape)
{
    struct Case {
        float w, h;
        float posX, posY;
    };
    const Case cases[] = {
        {768, 1024, 1, 1},           {384, 512, 0.5f, 0.5f},     {900, 900, 900.f / 1024, 900.f / 1024},
        {1024, 768, 1, 1},           {1536, 1024, 1.5f, 1024.f / 768}, {600, 1200, 600.f / 768, 1200.f / 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        h.setDesignSize(c.w, c.h);
        ASSERT_EQ(h.winSize(), ve::Size(c.w, c.h));
        EXPECT_FLOAT_EQ(POSX, c.posX);
        EXPECT_FLOAT_EQ(POSY, c.posY);
        EXPECT_FLOAT_EQ(designScale, (c.posX + c.posY) / 2);
    }
}

}  // namespace
