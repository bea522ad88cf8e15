/*
 * Builds the scaled theme's metrics from two fonts. The constructor looks up the fonts, sets Scale
 * to the control font's line height divided by the small font's, and then runs four setters that
 * fill behaviour, form, control and panel values. Each setter calls R, which reads Scale, so Scale
 * must be assigned before any of them runs. When a font is missing or the small font has no
 * height, the constructor returns before the setters, and those fields keep whatever they held
 * before. With line heights 22 and 11, for example, Scale is 2 and R(8) is 16.
 */
#include <cmath>

#include "render/cFont.h"
#include "render/cRender.h"
#include "widgets/cTheme_Fragile.h"

namespace orvex {

/* ==== cTheme_Fragile: metrics scaled from the fonts ==== */

namespace {

void SetBehaviour(cTheme_Fragile* t) {
    t->FocusFollowsMouse = true;
    t->HotRate = 5;
    t->VisibleRate = 4;
    t->EnabledRate = 4;
    t->ActiveRate = 12;
    // The growths are offsets in scaled pixels: at Scale 1 a pressed control grows by -6 and a hot
    // one by 8, and the size changes at 200 per unit of time.
    t->PressedGrowth = -t->R(6);
    t->NormalGrowth = 0;
    t->HotGrowth = t->R(8);
    t->GrowthRate = t->R(200);
    t->RowSpacing = t->R(10);
    t->PanelChildSpacing = t->R(10) * 0.5f;
    t->PartGap = t->R(10);
    t->BrowseGap = t->R(10);
    // Each term is rounded on its own. At Scale 1.25, R(8) = 10 and R(2) = floor(2.5 + 0.5) = 3,
    // so the sum is 13.
    t->CaptionGap = t->R(8) + t->R(2);
    t->CaretBlinkSec = 0.5f;
    // At Scale 1 this is 2 * 10 + 34 = 54.
    t->FocusScrollMargin = 2 * t->R(10) + t->R(34);
    t->TabActivates = false;
    t->ScrollBarWidth = t->R(20);
    t->ScrollArrowLength = 0;
    t->ScrollThumbMinLength = 2 * t->R(20);
    t->ArrowScrollStep = t->R(18);
    t->ScrollRepeatDelaySec = 0.4f;
    t->ScrollRepeatIntervalSec = 0.06f;
    t->ScrollBarsTakeRoom = false;
    t->WheelScrollStep = t->R(40);
    t->VScrollRightOffset = t->R(20);
    t->HScrollBottomOffset = -t->R(20);
}

// Every form rectangle is built from the same four rounded values, so parts that share an edge
// round the same way. At Scale 1 the minimize offset is -(20 + 30 + 8 - 2) = -56 and the maximize
// offset is -28.
void SetForms(cTheme_Fragile* t) {
    float r2 = t->R(2), r8 = t->R(8), r20 = t->R(20), r30 = t->R(30);
    t->SizingBorderWidth = r8;
    t->SizingCornerSize = r20 + r8;
    t->DragAlpha = 1;
    t->FormNormalWidth = t->R(200);
    t->FormNormalHeight = t->R(200);
    t->FormMinimizedWidth = t->R(200);
    t->FormMinimizedHeight = r20 + r8;
    t->CloseButton = cVec4(r20, r20, -r8, -r8);
    t->MinimizeButton = cVec4(r30, r20, -(r20 + r30 + r8 - r2), -r8);
    t->MaximizeButton = cVec4(r30, r20, -(r20 + r8), -r8);
    t->CaptionInsets = cVec4(r8, -r8, -(r20 + r8), -(r20 + r8));
    t->ClientInsets = cVec4(r8, -(r20 + r8), -(r20 + r8), r20 + r8);
    t->SizeGripSize = cVec2(r20, r20);
    t->SizeGripOffset = cVec2(-r8, r8);
}

void SetControls(cTheme_Fragile* t) {
    t->ButtonPadding = t->R(8);
    t->ButtonMinTextWidth = t->R(98);
    t->ButtonHeight = t->R(34);
    t->BindButtonPadding = t->R(10);
    t->BindButtonMinCaptionWidth = t->R(98);
    t->BindButtonMinKeyWidth = t->R(32);
    t->BindButtonHeight = t->R(34);
    t->BindButtonCaptionOutside = false;
    t->SliderLeftWidth = t->R(36);
    t->SliderRightWidth = t->R(36);
    t->SliderWidth = t->R(278);
    t->SliderHeight = t->R(36);
    t->SliderTextPadding = t->R(10);
    t->SliderDecimals = 2;
    t->SliderLeftMode = 1;
    t->SliderMiddleMode = 5;
    t->SliderRightMode = 2;
    t->SliderCaptionLeft = false;
    t->SliderValueSeparator = " ";
    t->CheckBoxTextGap = t->R(8);
    t->CheckBoxMinTextWidth = t->R(64);
    t->CheckBoxSize = t->R(34);
    t->ComboBoxTextInset = t->R(8);
    t->ComboBoxButtonWidth = t->R(42);
    t->ComboBoxMinWidth = t->R(110);
    t->ComboBoxHeight = t->R(34);
    t->ComboBoxCaptureMode = false;
    t->DropDownBorder = 0;
    t->DropDownRowHeight = t->R(28);
    t->DropDownInForm = false;
    t->EditTextInset = t->R(8);
    t->EditHeight = t->R(34);
    t->EditNumberWidth = t->R(80);
    t->EditStringWidth = t->R(120);
    t->EditScrollMargin = 2;
    t->SeparatorHeight = t->R(4.2f);
}

// Unlike the other setters, the panel values mix raw products of Scale with the rounded h, so some
// of them are fractional at non-integer scales.
void SetPanels(cTheme_Fragile* t) {
    const float s = t->Scale;
    // Half the caption gap, rounded: the padding around a panel's title box.
    const float h = std::floor(t->R(8) * 0.5f + 0.5f);
    // At Scale 1, h = floor(4 + 0.5) = 4, so the inset is 21 and the caption height is floor(8 +
    // 34 + 0.5) = 42.
    t->PanelCaptionInset = 17 * s + h;
    t->PanelCaptionHeight = std::floor(2 * h + 34 * s + 0.5f);
    t->PanelPadding = cVec2(h, -h);
    t->PanelIndentsChildren = true;
    t->PanelIndent = cVec2(34 * s + h, -h - 34 * s);
    t->PanelCaptionColumn = t->R(100);
    t->PanelControlColumn = t->R(260);
    t->CaptionBlockAlign = true;
    t->PanelPressAnywhere = true;
    t->PanelHotGrow = h;
    // Half of R(200), rounded: 100 at Scale 1.
    t->PanelHotRate = std::floor(t->R(200) * 0.5f + 0.5f);
    t->PanelTabStop = false;
}

}  // namespace

// The font IDs are stored before the checks below, so they are set even when the scale cannot be
// computed.
cTheme_Fragile::cTheme_Fragile() {
    const int small = cRender::GetFontID("Calibri 11");
    const int control = cRender::GetFontID("Calibri 16");
    PanelFontID = cRender::GetFontID("Calibri B24");
    ButtonFontID = control;
    BindButtonFontID = control;
    SliderFontID = control;
    CheckBoxFontID = control;
    ComboBoxFontID = control;
    EditFontID = control;
    const cFont* smallFont = cRender::GetFont(small);
    const cFont* controlFont = cRender::GetFont(control);
    // A font of no height would make the scale 0 or infinite: treat it as missing.
    if (!smallFont || !controlFont || smallFont->LineHeight <= 0) return;
    // The scale is the plain float ratio of the two heights; for example 18 / 12 gives 1.5.
    Scale = float(controlFont->LineHeight) / float(smallFont->LineHeight);
    SetBehaviour(this);
    SetForms(this);
    SetControls(this);
    SetPanels(this);
}

// Rounds half up: at Scale 1, R(4.2) is 4, and at Scale 1.5, R(5) = floor(7.5 + 0.5) = 8. A
// negative half such as -2.5 becomes -2.
float cTheme_Fragile::R(float k) const { return std::floor(k * Scale + 0.5f); }

}  // namespace orvex
