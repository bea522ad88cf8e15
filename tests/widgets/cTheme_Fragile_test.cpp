// The scaled theme's metrics, with fixture fonts whose heights give the scale.
#include "widgets/cTheme_Fragile.h"

#include <gtest/gtest.h>

#include "foundation/cMath.h"
#include "render/cRender.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ThemeFonts.h"

using namespace orvex;
using namespace orvex_test;

// Line heights 16 and 20 give S = 1.25, which puts several k * S on a half
// (2.5, 12.5, 42.5, 122.5): floor(x + 0.5) rounds them up, half-to-even
// would not. Expected values worked out in Python from the metric table.
TEST(cTheme_Fragile, MetricsScaleWithTheFontHeights) {
    // The recording renderer stays in scope for the whole test and is built before the fonts are
    // written and the theme is constructed.
    RecordingRenderer render;
    // Earlier tests may have left theme fonts behind, so they are forgotten first and only the
    // three heights written below reach the theme.
    ForgetThemeFonts();
    WriteThemeFont("Calibri 11", 16);
    WriteThemeFont("Calibri 16", 20);
    // The bold font's height does not enter the scale; the file has to exist so that PanelFontID
    // can be checked against it further down.
    WriteThemeFont("Calibri B24", 30);
    cTheme_Fragile theme;
    // Exact equality holds because 1.25 is exactly representable as a float.
    EXPECT_EQ(theme.Scale, 1.25f);
    struct Case {
        const char* name;
        // A pointer to a float member of cTheme lets one table drive every check through
        // theme.*field, with the name carried along for the failure message.
        float cTheme::*field;
        float expected;
    } cases[] = {
        {"PressedGrowth", &cTheme::PressedGrowth, -8},
        {"HotGrowth", &cTheme::HotGrowth, 10},
        {"GrowthRate", &cTheme::GrowthRate, 250},
        {"RowSpacing", &cTheme::RowSpacing, 13},
        {"PanelChildSpacing", &cTheme::PanelChildSpacing, 6.5f},
        {"PartGap", &cTheme::PartGap, 13},
        {"CaptionGap", &cTheme::CaptionGap, 13},
        {"FocusScrollMargin", &cTheme::FocusScrollMargin, 69},
        {"ScrollBarWidth", &cTheme::ScrollBarWidth, 25},
        {"ScrollArrowLength", &cTheme::ScrollArrowLength, 0},
        {"ScrollThumbMinLength", &cTheme::ScrollThumbMinLength, 50},
        {"ArrowScrollStep", &cTheme::ArrowScrollStep, 23},
        {"WheelScrollStep", &cTheme::WheelScrollStep, 50},
        {"VScrollRightOffset", &cTheme::VScrollRightOffset, 25},
        {"HScrollBottomOffset", &cTheme::HScrollBottomOffset, -25},
        {"SizingBorderWidth", &cTheme::SizingBorderWidth, 10},
        {"SizingCornerSize", &cTheme::SizingCornerSize, 35},
        {"DragAlpha", &cTheme::DragAlpha, 1},
        {"FormNormalHeight", &cTheme::FormNormalHeight, 250},
        {"FormMinimizedHeight", &cTheme::FormMinimizedHeight, 35},
        {"ButtonMinTextWidth", &cTheme::ButtonMinTextWidth, 123},
        {"ButtonHeight", &cTheme::ButtonHeight, 43},
        {"IconButtonWidth", &cTheme::IconButtonWidth, 0},
        {"BindButtonPadding", &cTheme::BindButtonPadding, 13},
        {"BindButtonMinKeyWidth", &cTheme::BindButtonMinKeyWidth, 40},
        {"SliderWidth", &cTheme::SliderWidth, 348},
        {"SliderTextPadding", &cTheme::SliderTextPadding, 13},
        {"CheckBoxMinTextWidth", &cTheme::CheckBoxMinTextWidth, 80},
        {"ComboBoxButtonWidth", &cTheme::ComboBoxButtonWidth, 53},
        {"ComboBoxMinWidth", &cTheme::ComboBoxMinWidth, 138},
        {"DropDownBorder", &cTheme::DropDownBorder, 0},
        {"DropDownRowHeight", &cTheme::DropDownRowHeight, 35},
        {"EditNumberWidth", &cTheme::EditNumberWidth, 100},
        {"EditStringWidth", &cTheme::EditStringWidth, 150},
        {"EditScrollMargin", &cTheme::EditScrollMargin, 2},
        {"LabelHeight", &cTheme::LabelHeight, 0},
        {"SeparatorHeight", &cTheme::SeparatorHeight, 5},
        {"PanelCaptionInset", &cTheme::PanelCaptionInset, 26.25f},
        {"PanelCaptionHeight", &cTheme::PanelCaptionHeight, 53},
        {"PanelHotGrow", &cTheme::PanelHotGrow, 5},
        {"PanelHotRate", &cTheme::PanelHotRate, 125},
        {"PanelCaptionColumn", &cTheme::PanelCaptionColumn, 125},
        {"PanelControlColumn", &cTheme::PanelControlColumn, 325},
        {"ToolBarHeight", &cTheme::ToolBarHeight, 0},
    };
    // Exact float equality works because every expected value is a whole number, a half or a
    // quarter (6.5, 26.25, 47.5), all exact in binary.
    for (const Case& c : cases) EXPECT_EQ(theme.*c.field, c.expected) << c.name;
    EXPECT_EQ(theme.MinimizeButton, cVec4(38, 25, -70, -10));
    EXPECT_EQ(theme.MaximizeButton, cVec4(38, 25, -35, -10));
    EXPECT_EQ(theme.CaptionInsets, cVec4(10, -10, -35, -35));
    EXPECT_EQ(theme.ClientInsets, cVec4(10, -35, -35, 35));
    EXPECT_EQ(theme.PanelPadding, cVec2(5, -5));
    EXPECT_EQ(theme.PanelIndent, cVec2(47.5f, -47.5f));
    EXPECT_EQ(theme.SizeGripOffset, cVec2(-10, 10));
    // Rates and switches that are not scaled.
    EXPECT_EQ(cVec4(theme.HotRate, theme.VisibleRate, theme.EnabledRate, theme.ActiveRate), cVec4(5, 4, 4, 12));
    // The flags are joined into one expectation, so a failure does not say which flag was wrong.
    EXPECT_TRUE(theme.FocusFollowsMouse && theme.CaptionBlockAlign && theme.PanelPressAnywhere &&
                theme.PanelIndentsChildren);
    EXPECT_FALSE(theme.TabActivates || theme.ScrollBarsTakeRoom || theme.ComboBoxCaptureMode ||
                 theme.DropDownInForm || theme.PanelTabStop || theme.BindButtonCaptionOutside ||
                 theme.SliderCaptionLeft);
    // EXPECT_STREQ compares the characters behind Ptr(), not the pointer.
    EXPECT_STREQ(theme.SliderValueSeparator.Ptr(), " ");
    EXPECT_EQ(theme.SliderDecimals, 2);
    // The three slider modes are packed into a cVec4 with a dummy 0 so they compare in one
    // expectation.
    EXPECT_EQ(cVec4(theme.SliderLeftMode, theme.SliderMiddleMode, theme.SliderRightMode, 0), cVec4(1, 5, 2, 0));
    // Fonts: the controls share "Calibri 16"; labels, separators, swatches and
    // the tool bar have none.
    int control = cRender::GetFontID("Calibri 16");
    // Asserting first stops the test if the font is unknown; otherwise the loop below would
    // compare against -1, the same value that means "no font" further down.
    ASSERT_NE(control, -1);
    for (int id : {theme.ButtonFontID, theme.BindButtonFontID, theme.SliderFontID, theme.CheckBoxFontID,
                   theme.ComboBoxFontID, theme.EditFontID})
        EXPECT_EQ(id, control);
    // The panel is the only part checked here that takes the bold 24 font.
    EXPECT_EQ(theme.PanelFontID, cRender::GetFontID("Calibri B24"));
    // -1 stands for "none" here, the same value GetFontID gives for a name it does not know.
    for (int id : {theme.LabelFontID, theme.SeparatorFontID, theme.ImageSwatchFontID, theme.ColorSwatchFontID,
                   theme.ToolBarTextureID})
        EXPECT_EQ(id, -1);
}

TEST(cTheme_Fragile, WithoutBothScaleFontsKeepsTheBaseValues) {
    struct Case {
        const char* what;
        int small, control;  // line heights, 0: no file
    } cases[] = {{"no Calibri 11", 0, 20}, {"no Calibri 16", 16, 0}};
    // Each case gets its own scope, so the renderer, the forgotten fonts, the dialog answer and
    // the theme are all rebuilt per case.
    for (const Case& c : cases) {
        RecordingRenderer render;
    ForgetThemeFonts();
        // The answer object is held for the whole case, covering the warning raised while the
        // theme is constructed.
        LogDialogAnswer answer("Ignore");  // the missing font's warning
        if (c.small) WriteThemeFont("Calibri 11", c.small);
        if (c.control) WriteThemeFont("Calibri 16", c.control);
        cTheme_Fragile theme;
        EXPECT_EQ(theme.Scale, 1) << c.what;
        // HotRate is one of the unscaled values (5 when both fonts load), yet here it is 0: the
        // fallback skips the whole metric table, not just the scaling.
        EXPECT_EQ(theme.HotRate, 0) << c.what;
        EXPECT_EQ(theme.ButtonHeight, 0) << c.what;
        EXPECT_EQ(theme.ScrollBarWidth, 0) << c.what;
        EXPECT_FALSE(theme.FocusFollowsMouse) << c.what;
        EXPECT_TRUE(theme.TabActivates) << c.what;
        // CaretBlinkSec and DropDownMaxRows keep these values whether or not the fonts load.
        EXPECT_EQ(theme.CaretBlinkSec, 0.5f) << c.what;
        EXPECT_EQ(theme.DropDownMaxRows, 8) << c.what;
    }
}

// A font of line height 0 would make the scale infinite: every metric would
// be unusable, so the theme treats it as a missing font.
TEST(cTheme_Fragile, ASmallFontOfNoHeightCountsAsMissing) {
    RecordingRenderer render;
    ForgetThemeFonts();
    // Only the small font has no height; the other two are valid, so the fallback can come from
    // this file alone.
    WriteThemeFont("Calibri 11", 0);
    WriteThemeFont("Calibri 16", 20);
    WriteThemeFont("Calibri B24", 30);
    cTheme_Fragile theme;
    // The scale stays at 1 instead of 20 / 0.
    EXPECT_EQ(theme.Scale, 1);
    EXPECT_EQ(theme.ButtonHeight, 0);
    // GrowthRate is 250 at scale 1.25 and 0 here, the same fallback as for a missing file.
    EXPECT_EQ(theme.GrowthRate, 0);
}
