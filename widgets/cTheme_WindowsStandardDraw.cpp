// The bevelled theme's Draw: the dispatch by part, the scroll-bar and form
// parts and the tooltip. The controls are in cTheme_WindowsStandardControls.cpp.
#include <cmath>

#include "render/cRender.h"
#include "render/cViewer.h"
#include "widgets/cTheme_WindowsStandard.h"
#include "widgets/cTheme_WindowsStandardShared.h"

namespace orvex {

namespace {

typedef cTheme_WindowsStandard::Palette P;
typedef cTheme_WindowsStandard::WindowsStandard WS;
typedef cTheme::Parts Parts;

// Local aliases of the shared helpers so the drawing code below can use short names.
const auto WithAlpha = cTheme_WindowsStandard_WithAlpha;
const auto Intersect = cTheme_WindowsStandard_Intersect;
// A wrapper rather than an alias like the two above, because a function pointer taken with auto
// drops the default degrees argument.
cMat4 GlyphAt(float x, float y, float degrees = 0) { return cTheme_WindowsStandard_GlyphAt(x, y, degrees); }

// Control parts are the range Button to Label. ToolTip is left out even though Draw tests for it
// first, so this test is correct on its own.
bool IsControl(int part) { return part >= Parts::Button && part <= Parts::Label && part != Parts::ToolTip; }

}  // namespace

/* ==== cTheme_WindowsStandard: Draw ==== */

void cTheme_WindowsStandard::Draw(const DrawArgs& a) const {
    const int part = a.Part;
    if (part == Parts::ToolTip) {
        // Drawn over everything by the registry and by a pressed slider: it
        // keeps to the viewer, not to a window's clip.
        DrawToolTip(a);
    } else if (IsControl(part)) {
        // An empty ClipRect must return here rather than be passed on, because SetClipRect with an
        // empty rect means no clipping at all, as the reset at the end of Draw shows.
        if (a.ClipRect.IsEmpty() || !a.Visible) return;
        // Clipped to both the window clip and the control's own rect. For example, clip
        // (0,0,100,100) and rect (90,10,120,30) give (90,10,100,30), so nothing spills past the
        // control.
        cRect clip = Intersect(a.ClipRect, a.Rect);
        if (clip.IsEmpty()) return;
        cRender::SetClipRect(clip);
        switch (part) {
            case Parts::Button: DrawButton(a); break;
            case Parts::BindButton: DrawBindButton(a); break;
            case Parts::Slider: DrawSlider(a); break;
            case Parts::CheckBox: DrawCheckBox(a); break;
            case Parts::ComboBox: DrawComboBox(a); break;
            case Parts::DropDownList: DrawDropDownList(a); break;
            case Parts::Edit: DrawEdit(a); break;
            case Parts::Panel: DrawPanel(a); break;
            case Parts::Separator: DrawSeparator(a); break;
            case Parts::ImageSwatch: DrawImageSwatch(a); break;
            case Parts::ColorSwatch: DrawColorSwatch(a); break;
            case Parts::Label: DrawLabel(a); break;
            default: break;
        }
    } else if (part >= Parts::VScrollThumb && part <= Parts::HScrollRight) {
        // Scroll and form parts are clipped only to the window clip, not to their own rect, and
        // are drawn even when not Visible.
        if (a.ClipRect.IsEmpty()) return;
        cRender::SetClipRect(a.ClipRect);
        DrawScrollPart(a);
    } else if (part >= Parts::FormFrame && part <= Parts::FormCaptionText && part != Parts::FormClient) {
        if (a.ClipRect.IsEmpty()) return;
        cRender::SetClipRect(a.ClipRect);
        DrawFormPart(a);
    } else {
        return;  // tracks, client, ghost and sizing borders: nothing
    }
    // Whatever a part clipped to, later drawing is not clipped.
    cRender::SetClipRect(cRect::Empty);
}

/* ==== scroll bars ==== */

void cTheme_WindowsStandard::DrawScrollPart(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    switch (a.Part) {
        case Parts::VScrollThumb:
        case Parts::HScrollThumb:
            // A disabled bar draws no thumb; a pressed thumb swaps the raised bevel for the flat
            // one.
            if (a.Enabled) FillRectangleWindowsStandard(r, a.Pressed ? WS::Flat : WS::Raised, nullptr, false, nullptr, a.Alpha);
            return;
        case Parts::VScrollPageUp:
        case Parts::HScrollPageLeft: {
            // The dither is anchored at a corner of the page area: left/Bottom here, left/Top for
            // page down, right/Bottom for page right. FillRectangleWindowsStandard rounds that
            // corner to a pixel, and Pressed inverts both dither colours.
            const cVec2 origin(r.Left, r.Bottom);
            FillRectangleWindowsStandard(r, WS::Dither, &origin, a.Pressed, nullptr, a.Alpha);
            return;
        }
        case Parts::VScrollPageDown: {
            const cVec2 origin(r.Left, r.Top);
            FillRectangleWindowsStandard(r, WS::Dither, &origin, a.Pressed, nullptr, a.Alpha);
            return;
        }
        case Parts::HScrollPageRight: {
            const cVec2 origin(r.Right, r.Bottom);
            FillRectangleWindowsStandard(r, WS::Dither, &origin, a.Pressed, nullptr, a.Alpha);
            return;
        }
        default: break;
    }
    // The arrows: a pressed one is drawn even on a disabled bar.
    if (!a.Pressed && !a.Enabled) return;
    static const float turn[4] = {0, 180, 90, -90};  // up, down, left, right
    // The four arrow parts must follow VScrollUp in the order of turn (up, down, left, right),
    // since index picks the rotation from it.
    const int index = a.Part - Parts::VScrollUp;
    const float dx = a.Pressed ? 8 : 7;
    // Pressed moves the glyph one pixel right and one down, and the up arrow sits one pixel lower
    // still. A pressed up arrow gets dx 8 and dy -9 - 1 = -10 from the rect's Left and Bottom, the
    // upper edge.
    const float dy = (a.Pressed ? -9 : -8) - (index == 0 ? 1 : 0);
    FillRectangleWindowsStandard(r, a.Pressed ? WS::Flat : WS::Raised, nullptr, false, nullptr, a.Alpha);
    DrawDecalWindowsStandard(WS::GlyphArrow, GlyphAt(r.Left + dx, r.Bottom + dy, turn[index]), false);
}

/* ==== forms ==== */

void cTheme_WindowsStandard::DrawFormPart(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    // Caption buttons: glyph and offset, pressed offsets one pixel further in.
    struct CaptionButton {
        WS::Enum Glyph;
        float X, Y;  // from the upper left corner when not pressed
    };
    // Glyph offsets measured from Left and Bottom. Y is negative because Bottom is the upper edge
    // and y grows upward.
    static const CaptionButton close = {WS::GlyphClose, 4, -4};
    static const CaptionButton minimize = {WS::GlyphMinimize, 4, -10};
    static const CaptionButton maximize = {WS::GlyphMaximize, 3, -3};
    static const CaptionButton restore = {WS::GlyphRestore, 5, -3};
    const CaptionButton* button = nullptr;
    switch (a.Part) {
        case Parts::FormFrame: {
            FillRectangleWindowsStandard(r, WS::Raised, nullptr, false, nullptr, a.Alpha);
            // A minimized form shows only its raised frame, with no client, tool bar or status
            // strip.
            if (a.Minimized) return;
            const cVec4& in = ClientInsets;
            // ClientInsets map x to Left, w to Top, z to Right and y to Bottom, the same mapping
            // cToolBar::CalcRects uses. The sunken bevel is widened by 2 pixels on each side
            // around that area.
            cRect client(r.Left + in.x - 2, r.Top + in.w - 2, r.Right + in.z + 2, r.Bottom + in.y + 2);
            if (a.HasToolBar) {
                // The strip is the bar height plus padding above and below. It is cut from the
                // upper end of the client, so the sunken client bevel below starts under it.
                const float h = 2 * ToolBarPadding + ToolBarHeight;
                const cRect strip(client.Left, client.Bottom - h, client.Right, client.Bottom);
                // The empty caption draws the group-box bevel without a label, leaving its upper
                // edge whole.
                FillRectangleWindowsStandard(strip, WS::GroupBox, nullptr, false, "", a.Alpha);
                client.Bottom -= h;
            }
            // Flag true makes the sunken fill Face instead of White (see StyleColors).
            FillRectangleWindowsStandard(client, WS::Sunken, nullptr, true, nullptr, a.Alpha);
            // An 18-pixel status strip, inset 4 pixels from the frame's sides and its lower (Top)
            // edge.
            const cRect status(r.Left + 4, r.Top + 4, r.Right - 4, r.Top + 22);
            FillRectangleWindowsStandard(status, WS::ThinSunken, nullptr, false, nullptr, a.Alpha);
            return;
        }
        case Parts::FormSizeGrip:
            DrawDecalWindowsStandard(WS::GlyphSizeGrip, GlyphAt(r.Right, r.Top), false);
            return;
        case Parts::FormCaption:
            if (a.Active)
                cRender::FillRectangleLinearGradient(r, WithAlpha(P::CaptionBlue, a.Alpha),
                                                     WithAlpha(P::CaptionLight, a.Alpha),
                                                     cRender::LinearGradient::Horizontal);
            else
                cRender::FillRectangleLinearGradient(r, WithAlpha(P::Shadow, a.Alpha), WithAlpha(P::LightGrey, a.Alpha),
                                                     cRender::LinearGradient::Horizontal);
            return;
        case Parts::FormCaptionText: {
            // The text clip reaches MinimizeButton.z past the caption's right edge and is cut by
            // the window clip. It replaces the clip Draw set, and Draw clears it afterwards.
            const cRect clip = Intersect(cRect(r.Left, r.Top, r.Right + MinimizeButton.z, r.Bottom), a.ClipRect);
            // Without a panel font the caption has no text.
            if (clip.IsEmpty() || PanelFontID < 0) return;
            cRender::SetClipRect(clip);
            cRender::DrawString(PanelFontID, a.Text.Ptr(), r.Left + 5, r.Bottom - 2, 0,
                                WithAlpha(a.Active ? P::White : P::Face, a.Alpha));
            return;
        }
        case Parts::FormClose: button = &close; break;
        case Parts::FormMinimize: button = &minimize; break;
        case Parts::FormMaximize: button = &maximize; break;
        case Parts::FormRestoreMin:
        // Both restore parts share one glyph and offset.
        case Parts::FormRestoreMax: button = &restore; break;
        default: return;
    }
    // Flag Pressed selects the Button style's swapped bevel colours, so the face looks pushed in.
    FillRectangleWindowsStandard(r, WS::Button, nullptr, a.Pressed, nullptr, a.Alpha);
    const float sink = a.Pressed ? 1 : 0;
    // Pressed moves the glyph one pixel right and one down. The close glyph goes from (Left+4,
    // Bottom-4) to (Left+5, Bottom-5).
    DrawDecalWindowsStandard(button->Glyph, GlyphAt(r.Left + button->X + sink, r.Bottom + button->Y - sink), false);
}

/* ==== tooltip ==== */

void cTheme_WindowsStandard::DrawToolTip(const DrawArgs& a) const {
    // The tooltip ignores any window clip, so it is never cut by the window it belongs to.
    cRender::SetClipRect(cRect::Empty);
    // With no button font the box is only the 8-pixel padding wide and no text is drawn.
    const float textWidth = ButtonFontID < 0 ? 0 : cRender::MeasureStringCells(ButtonFontID, a.Text.Ptr()).Width();
    // A box 8 wider than the text and 16 high: text 40 wide gives 48 by 16, then placed on TipPos
    // by TipAlign.
    cRect box(0, 0, textWidth + 8, 16);
    box.AlignPoint(a.TipAlign, a.TipPos.x, a.TipPos.y);
    // Each edge is rounded to a whole pixel with floor(x + 0.5), so 10.5 becomes 11 and 10.4
    // becomes 10.
    box = cRect(std::floor(box.Left + 0.5f), std::floor(box.Top + 0.5f), std::floor(box.Right + 0.5f),
                std::floor(box.Bottom + 0.5f));
    // Kept inside the viewer on the right, the left and the top; a tip below
    // the bottom stays where it is.
    if (const cViewer* viewer = cRender::GetViewer()) {
        const cRect& view = viewer->Viewport;
        float dx = 0, dy = 0;
        if (box.Right > view.Right) dx = view.Right - box.Right;
        // Left is checked after the right shift, so a box wider than the view ends up at the
        // view's left and spills right. With view 0..100, box 90..130 gets dx -30 and becomes
        // 60..100.
        if (box.Left + dx < view.Left) dx = view.Left - box.Left;
        // Only Bottom, the upper edge, is clamped vertically.
        if (box.Bottom > view.Bottom) dy = view.Bottom - box.Bottom;
        box = cRect(box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy);
    }
    // The shadow is offset 4 right and 4 down, drawn first so the box covers all but its
    // lower-right fringe.
    const cRect shadow(box.Left + 4, box.Top - 4, box.Right + 4, box.Bottom - 4);
    // Fades from half-opaque black to fully transparent.
    cRender::FillRectangleRadialGradient(shadow, 4, 0, 1, cColor(0, 0, 0, 0.5f), cColor(0, 0, 0, 0));
    cRender::FillRectangleSolid(box, P::TipYellow);
    cRender::DrawRectangle(box, P::Black);
    if (ButtonFontID >= 0)
        cRender::DrawString(ButtonFontID, a.Text.Ptr(), (box.Left + box.Right) * 0.5f, (box.Top + box.Bottom) * 0.5f,
                            5, P::Black);
}

}  // namespace orvex
