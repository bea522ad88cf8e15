// The scaled theme's drawing of one part: the values derived for the call,
// the colour rules and the shape helpers shared by the frame, scroll-bar and
// control parts. Inside cTheme_Fragile's drawing files only.
#pragma once

#include "foundation/cColor.h"
#include "foundation/cMat4.h"
#include "foundation/cRect.h"
#include "foundation/cVec2.h"
#include "widgets/cTheme_Fragile.h"

namespace orvex {

/*
================================================================================
cTheme_FragilePainter

Made for one Draw call. Shapes follow the theme's defaults: edge power 20,
a segment between two points with gradient radius R(36), a segment over a
rectangle, a cave corner and a bordered rectangle with the radius named as
their gradient radius; the outer colour is transparent unless given.
Parts of the forms and scroll bars are in cTheme_FragileDraw.cpp, the
controls in cTheme_FragileControls.cpp.
================================================================================
*/
struct cTheme_FragilePainter {
    using DrawArgs = cTheme::DrawArgs;
    using Parts = cTheme::Parts;

    const cTheme_Fragile& T;
    const DrawArgs& A;
    float R1, R14, R5, R15, R18, R20, R36;  // R(k) of the theme's scale
    float Activity;                          // a = 0.7 + 0.3 * Activity

    cTheme_FragilePainter(const cTheme_Fragile& theme, const DrawArgs& args);

    // --- colour rules ---
    static cColor WithAlpha(const cColor& c, float alpha) { return cColor(c.r, c.g, c.b, alpha); }
    static cColor Faded(const cColor& c) { return WithAlpha(c, 0); }
    // Gainsboro blended toward White by h (alpha too).
    static cColor Face(float h);
    // Black from half to full alpha as h goes from 0 to 1.
    static cColor Text(float h);
    // e * VisibleTend * a, the factor of every alpha of a control.
    float ControlAlpha() const;

    // --- shapes ---
    void Segment(const cVec2& from, const cVec2& to, float radius, int flags, const cColor& inner,
                 const cColor& outer = cColor::Zero) const;
    void Bar(const cRect& rect, float radius, int flags, const cColor& inner, const cColor& outer = cColor::Zero) const;
    void Circle(const cVec2& center, float radius, float gradRadius, float power, const cColor& inner,
                const cColor& outer = cColor::Zero) const;
    static void Print(int font, const char* text, float x, float y, int flags, const cColor& colour);
    // Drawn twice: Gainsboro moved R(1.4) right and down, then in colour.
    void Embossed(int font, const char* text, float x, float y, int flags, const cColor& colour) const;

    // --- geometry ---
    // Corners through a matrix (w divided out when it is not 1), spanned.
    static cVec2 Through(const cMat4& m, const cVec2& p);
    static cRect Through(const cMat4& m, const cRect& r);
    static cRect Intersect(const cRect& a, const cRect& b);
    static cRect Shrunk(const cRect& r, float dx, float dy) {
        return cRect(r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy);
    }
    static float MiddleY(const cRect& r) { return (r.Top + r.Bottom) * 0.5f; }
    static cVec2 Center(const cRect& r) { return cVec2((r.Left + r.Right) * 0.5f, (r.Top + r.Bottom) * 0.5f); }

    // --- forms and scroll bars (cTheme_FragileDraw.cpp) ---
    void ScrollTrack() const;
    void ScrollThumb() const;
    void PageArea() const;
    void ScrollArrow() const;
    void Frame() const;
    void SizeGrip() const;
    void Close() const;
    void Client() const;
    void Caption() const;
    void FormButton() const;
    void CaptionText() const;
    void Separator() const;

    // --- controls (cTheme_FragileControls.cpp) ---
    // The hot band, then the world matrix and the clip through it; false
    // when nothing of the control is left to draw.
    bool BeginControl() const;
    void CaptionBeside(int font, const cColor& text) const;
    void Button() const;
    void BindButton() const;
    void Slider() const;
    void CheckBox() const;
    void ComboBox() const;
    void DropDownList() const;
    void Edit() const;
    void Panel() const;
    // The caret's visibility 1..0: a fade out and in with period 2 * CaretBlinkSec.
    float CaretValue() const;
};

}  // namespace orvex
