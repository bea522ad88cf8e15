#include "widgets/cTheme_WindowsStandard.h"

#include "render/cFont.h"
#include "render/cRender.h"

namespace orvex {

/* ==== cTheme_WindowsStandard: metrics ==== */

cTheme_WindowsStandard::cTheme_WindowsStandard() {
    SetStandardMetrics();
    int tahoma = cRender::GetFontID("Tahoma 8");
    ButtonFontID = tahoma;
    BindButtonFontID = tahoma;
    SliderFontID = tahoma;
    CheckBoxFontID = tahoma;
    ComboBoxFontID = tahoma;
    EditFontID = tahoma;
    LabelFontID = tahoma;
    SeparatorFontID = tahoma;
    ImageSwatchFontID = tahoma;
    ColorSwatchFontID = tahoma;
    PanelFontID = cRender::GetFontID("Tahoma B8");
    // The value text sits one text line in from the slider's end.
    const cFont* font = cRender::GetFont(tahoma);
    SliderTextPadding = font ? float(font->LineHeight) : 0;
    // The icon cells are drawn with a sampler of the icon drawing's own.
    ToolBarTextureID = cRender::GetTextureID("Textures/WindowsStandard/ToolBar.bmp", -1);
}

}  // namespace orvex
