// Creating the two built-in themes.
#include "widgets/cTheme.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingRender.h"
#include "tests/support/ThemeFonts.h"
#include "widgets/cTheme_Fragile.h"
#include "widgets/cTheme_WindowsStandard.h"

using namespace orvex;
using namespace orvex_test;

// Init builds both themes after every font they look up is written, so SliderTextPadding is 13. A
// second call keeps both pointers and adds no texture, as the AddTexture count taken between the
// calls shows.
TEST(cTheme, InitCreatesEachThemeOnce) {
    RecordingRenderer render;
    ForgetThemeFonts();
    for (const char* stem : {"Tahoma B8", "Calibri 11", "Calibri 16", "Calibri B24"}) WriteThemeFont(stem, 12);
    WriteThemeFont("Tahoma 8", 13);
    // Both must start unset, or the first Init could create nothing and the test would prove
    // nothing.
    ASSERT_EQ(cTheme::Fragile, nullptr);
    ASSERT_EQ(cTheme::WindowsStandard, nullptr);
    cTheme::Init();
    ASSERT_NE(dynamic_cast<cTheme_Fragile*>(cTheme::Fragile), nullptr);
    ASSERT_NE(dynamic_cast<cTheme_WindowsStandard*>(cTheme::WindowsStandard), nullptr);
    EXPECT_EQ(cTheme::WindowsStandard->SliderTextPadding, 13) << "built after the renderer is up";
    cTheme* fragile = cTheme::Fragile;
    cTheme* standard = cTheme::WindowsStandard;
    int textures = render->Count("AddTexture");
    cTheme::Init();
    EXPECT_EQ(cTheme::Fragile, fragile);
    EXPECT_EQ(cTheme::WindowsStandard, standard);
    EXPECT_EQ(render->Count("AddTexture"), textures) << "a second call loads nothing";
}
