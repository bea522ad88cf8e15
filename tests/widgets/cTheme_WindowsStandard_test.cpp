// The bevelled theme: its metrics and lookups, and what its Draw issues
// through the recording back end.
#include "widgets/cTheme_WindowsStandard.h"

#include <gtest/gtest.h>

#include "foundation/cMath.h"
#include "render/cRender.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ThemeFonts.h"

using namespace orvex;
using namespace orvex_test;

TEST(cTheme_WindowsStandard, FontsTextureAndSliderPadding) {
    RecordingRenderer render;
    WriteThemeFont("Tahoma 8", 13);
    WriteThemeFont("Tahoma B8", 12);
    cTheme_WindowsStandard theme;
    int tahoma = cRender::GetFontID("Tahoma 8");
    ASSERT_NE(tahoma, -1);
    for (int id : {theme.ButtonFontID, theme.BindButtonFontID, theme.SliderFontID, theme.CheckBoxFontID,
                   theme.ComboBoxFontID, theme.EditFontID, theme.LabelFontID, theme.SeparatorFontID,
                   theme.ImageSwatchFontID, theme.ColorSwatchFontID})
        EXPECT_EQ(id, tahoma);
    EXPECT_EQ(theme.PanelFontID, cRender::GetFontID("Tahoma B8"));
    EXPECT_NE(theme.PanelFontID, tahoma);
    EXPECT_EQ(theme.SliderTextPadding, 13) << "the line height of \"Tahoma 8\"";
    ASSERT_GE(theme.ToolBarTextureID, 0);
    EXPECT_EQ(render->Textures[theme.ToolBarTextureID], "Textures/WindowsStandard/ToolBar.bmp");
    // The fixed metrics come with it: instant tends, pixel sizes.
    EXPECT_EQ(theme.HotRate, cMath::FloatMaxValue);
    EXPECT_EQ(theme.ButtonHeight, 23);
    EXPECT_EQ(theme.ClientInsets, cVec4(6, -25, -6, 26));
}

TEST(cTheme_WindowsStandard, MissingFontsStayMinusOne) {
    RecordingRenderer render;
    LogDialogAnswer answer("Ignore");  // each missing font warns
    cTheme_WindowsStandard theme;
    EXPECT_EQ(theme.ButtonFontID, -1);
    EXPECT_EQ(theme.PanelFontID, -1);
    EXPECT_EQ(theme.SliderTextPadding, 0);
    EXPECT_EQ(theme.ButtonHeight, 23);
    if (LogDialogAnswer::HasDisplay()) {
        EXPECT_EQ(answer.Count(), 2);
    }
}
