// cTheme_WindowsStandard: the fixed-pixel theme of grey 3-D bevels, pixel
// glyphs, a caption gradient, dithered scroll tracks and instant state
// changes. Used for the bevelled look of the class explorer and by every free
// drop-down list.
#pragma once

#include "widgets/cTheme.h"

namespace orvex {

/*
================================================================================
cTheme_WindowsStandard

Metrics in cTheme_WindowsStandard.cpp; the bevel, fill styles and glyphs in
cTheme_WindowsStandardStyles.cpp; Draw for scroll bars and forms in
cTheme_WindowsStandardDraw.cpp and for controls in
cTheme_WindowsStandardControls.cpp.
================================================================================
*/
class cTheme_WindowsStandard : public cTheme {
public:
    // What the three drawing routines draw: fill styles 0 to 8, glyphs 9 to 16.
    struct WindowsStandard {
        enum Enum {
            Raised = 0,
            Flat = 1,
            Dither = 2,      // dithered fill, no bevel
            Button = 3,      // the flag sinks it
            Sunken = 4,      // the flag fills it Face instead of White
            ThinSunken = 5,
            GroupBox = 6,    // with a caption
            Etched = 7,
            ThinRaised = 8,
            GlyphArrow = 9,  // pointing to +y
            GlyphArrowDisabled = 10,
            GlyphClose = 11,
            GlyphMinimize = 12,
            GlyphMaximize = 13,
            GlyphRestore = 14,
            GlyphSizeGrip = 15,
            GlyphCheck = 16,  // black, or Shadow when grey
        };
    };

    // The palette; callers give each colour the alpha they draw with.
    struct Palette {
        static constexpr cColor Dark{cColor::FromByte(64), cColor::FromByte(64), cColor::FromByte(64)};
        static constexpr cColor Shadow{cColor::FromByte(128), cColor::FromByte(128), cColor::FromByte(128)};
        static constexpr cColor White{1, 1, 1};
        static constexpr cColor Face{cColor::FromByte(212), cColor::FromByte(208), cColor::FromByte(200)};
        static constexpr cColor LightGrey{cColor::FromByte(192), cColor::FromByte(192), cColor::FromByte(192)};
        static constexpr cColor CaptionBlue{cColor::FromByte(10), cColor::FromByte(36), cColor::FromByte(106)};
        static constexpr cColor CaptionLight{cColor::FromByte(166), cColor::FromByte(202), cColor::FromByte(240)};
        static constexpr cColor FocusGrey{cColor::FromByte(147), cColor::FromByte(158), cColor::FromByte(170)};
        static constexpr cColor FaceInverse{cColor::FromByte(43), cColor::FromByte(47), cColor::FromByte(55)};
        static constexpr cColor SelectionInverse{cColor::FromByte(245), cColor::FromByte(219), cColor::FromByte(149)};
        static constexpr cColor TipYellow{1, 1, cColor::FromByte(225)};
        static constexpr cColor Black{0, 0, 0};
    };

    // Sets the fixed pixel metrics and looks up "Tahoma 8", "Tahoma B8" and
    // the tool-bar icon atlas; a missing one stays -1.
    cTheme_WindowsStandard();

    // The bevel: r filled, then eight one-pixel lines, c1 the outer and c2 the
    // inner upper-left edge, c4 the inner and c5 the outer lower-right edge.
    void DrawRectangleWindowsStandard(const cRect& r, const cColor& c1, const cColor& c2, const cColor& fill,
                                      const cColor& c4, const cColor& c5) const;
    // Fill styles 0 to 8 with every colour at alpha; the dither origin is read
    // only by Dither, the caption only by GroupBox. Other values draw nothing.
    void FillRectangleWindowsStandard(const cRect& r, WindowsStandard::Enum style, const cVec2* ditherOrigin,
                                      bool flag, const char* caption, float alpha) const;
    // Glyphs 9 to 16 as points through world (a translation, or a rotation
    // about z then a translation); grey is read only by GlyphCheck.
    void DrawDecalWindowsStandard(WindowsStandard::Enum glyph, const cMat4& world, bool grey) const;

    void Draw(const DrawArgs& args) const override;

private:
    void DrawScrollPart(const DrawArgs& a) const;
    void DrawFormPart(const DrawArgs& a) const;
    void DrawToolTip(const DrawArgs& a) const;
    void DrawButton(const DrawArgs& a) const;
    void DrawBindButton(const DrawArgs& a) const;
    void DrawSlider(const DrawArgs& a) const;
    void DrawCheckBox(const DrawArgs& a) const;
    void DrawComboBox(const DrawArgs& a) const;
    void DrawDropDownList(const DrawArgs& a) const;
    void DrawEdit(const DrawArgs& a) const;
    void DrawPanel(const DrawArgs& a) const;
    void DrawSeparator(const DrawArgs& a) const;
    void DrawImageSwatch(const DrawArgs& a) const;
    void DrawColorSwatch(const DrawArgs& a) const;
    void DrawLabel(const DrawArgs& a) const;
    // Label text: black when enabled, else etched (White one pixel right and
    // down, then Shadow in place).
    void DrawLabelText(int font, const char* text, float x, float y, int flags, bool enabled, float alpha) const;
    // The caption beside a control, right-aligned on its rectangle less CaptionGap.
    void DrawCaptionBeside(const DrawArgs& a, const char* text, int font, float y, int flags) const;
};

}  // namespace orvex
