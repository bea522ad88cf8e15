// The bevelled theme's controls (parts 32 to 44 but the tooltip). Draw has
// already clipped to the window's clip and the control's rectangle.
//
//   labels and captions   DrawLabelText, DrawCaptionBeside
//   push and bind buttons DrawButton, DrawBindButton
//   value controls        DrawSlider, DrawCheckBox, DrawComboBox, DrawDropDownList, DrawEdit
//   containers and extras DrawPanel, DrawSeparator, DrawImageSwatch, DrawColorSwatch, DrawLabel
#include <cmath>

#include "foundation/cTimer.h"
#include "image/cFormat.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cTheme_WindowsStandard.h"
#include "widgets/cTheme_WindowsStandardShared.h"

namespace orvex {

namespace {

typedef cTheme_WindowsStandard::Palette P;
typedef cTheme_WindowsStandard::WindowsStandard WS;

// Short local names for the helpers declared in cTheme_WindowsStandardShared.h.
const auto WithAlpha = cTheme_WindowsStandard_WithAlpha;
const auto Intersect = cTheme_WindowsStandard_Intersect;
const auto GlyphAt = cTheme_WindowsStandard_GlyphAt;

// Shrinks every side by d; a negative d grows the rectangle.
cRect Inset(const cRect& r, float d) { return cRect(r.Left + d, r.Top + d, r.Right - d, r.Bottom - d); }

// Rounds halves upward: 2.5 becomes 3 and -2.5 becomes -2.
float Round(float v) { return std::floor(v + 0.5f); }
float MiddleY(const cRect& r) { return (r.Top + r.Bottom) * 0.5f; }

// All four edges are inclusive, so a point on the border counts as inside.
bool Contains(const cRect& r, const cVec2& p) {
    return p.x >= r.Left && p.x <= r.Right && p.y >= r.Top && p.y <= r.Bottom;
}

// A negative font ID draws nothing.
void DrawText(int font, const char* text, float x, float y, int flags, const cColor& color) {
    if (font >= 0) cRender::DrawString(font, text, x, y, flags, color);
}

// Returns 0 for a negative font ID or an empty string without measuring anything. The text pointer
// is read at index 0, so it must not be null.
float TextWidth(int font, const char* text) {
    return font >= 0 && text[0] ? cRender::MeasureStringCells(font, text).Width() : 0;
}

// Formats outside this list count as having no alpha, and the swatch then draws no alpha copy.
bool FormatHasAlpha(cFormat::Enum f) {
    return f == cFormat::Rgba8 || f == cFormat::Rgba16 || f == cFormat::Rgba16f || f == cFormat::Rgba32f ||
           f == cFormat::Dxt3 || f == cFormat::Dxt5 || f == cFormat::PvrRgba;
}

}  // namespace

/* ==== cTheme_WindowsStandard: labels and captions ==== */

void cTheme_WindowsStandard::DrawLabelText(int font, const char* text, float x, float y, int flags, bool enabled,
                                           float alpha) const {
    if (enabled) {
        DrawText(font, text, x, y, flags, WithAlpha(P::Black, alpha));
        return;
    }
    // The disabled text is etched. A White copy goes one pixel right and one down (lower y is down
    // here), then Shadow is drawn in place over it.
    DrawText(font, text, x + 1, y - 1, flags, WithAlpha(P::White, alpha));
    DrawText(font, text, x, y, flags, WithAlpha(P::Shadow, alpha));
}

void cTheme_WindowsStandard::DrawCaptionBeside(const DrawArgs& a, const char* text, int font, float y,
                                               int flags) const {
    // The slider keeps its caption area in AuxRect; every other part uses CaptionRect.
    const cRect& caption = a.Part == Parts::Slider ? a.AuxRect : a.CaptionRect;
    // A caption entirely outside the window clip is skipped.
    if (Intersect(caption, a.ClipRect).IsEmpty()) return;
    // Draw clipped to the control's rectangle, but the caption lies beside it, so the clip widens
    // back to the window's.
    cRender::SetClipRect(a.ClipRect);
    // The anchor is CaptionGap left of the caption's right edge, and callers pass right-aligning
    // flags.
    DrawLabelText(font, text, caption.Right - CaptionGap, y, flags, a.Enabled, a.Alpha);
}

/* ==== push and bind buttons ==== */

void cTheme_WindowsStandard::DrawButton(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    // An icon index other than -1 makes this a tool-bar button: a 24 by 24 icon from the atlas,
    // centred on the rectangle.
    if (a.IconIndex != -1) {
        const float cx = (r.Left + r.Right) * 0.5f, cy = MiddleY(r);
        cRect icon(cx - 12, cy - 12, cx + 12, cy + 12);
        cRender::IconState::Enum state = cRender::IconState::Disabled;
        // Checked in order: enabled and pressed gives a sunken frame and shifts the icon one pixel
        // right and down; enabled, Hot exactly 1 and the mouse inside gives a raised frame;
        // enabled alone gives Normal. Anything else stays Disabled.
        if (a.Enabled && a.Pressed) {
            FillRectangleWindowsStandard(r, WS::ThinSunken, nullptr, false, nullptr, a.Alpha);
            icon = cRect(icon.Left + 1, icon.Top - 1, icon.Right + 1, icon.Bottom - 1);
            state = cRender::IconState::Hot;
        } else if (a.Enabled && a.Hot == 1 && Contains(r, cInput::GetMousePosition())) {
            FillRectangleWindowsStandard(r, WS::ThinRaised, nullptr, false, nullptr, a.Alpha);
            state = cRender::IconState::Hot;
        } else if (a.Enabled) {
            state = cRender::IconState::Normal;
        }
        // The icon is drawn only when the atlas was found.
        if (ToolBarTextureID >= 0) cRender::DrawIcon(icon, ToolBarTextureID, a.IconIndex, state, a.Alpha, 24, 24);
        return;
    }
    // Pressed or focused draws a black outline with the face one pixel inside it, flat when
    // pressed and bevelled when only focused.
    if (a.Pressed || a.Focused) {
        cRender::DrawRectangle(r, WithAlpha(P::Black, a.Alpha));
        FillRectangleWindowsStandard(Inset(r, 1), a.Pressed ? WS::Flat : WS::Button, nullptr, false, nullptr, a.Alpha);
    } else {
        FillRectangleWindowsStandard(r, WS::Button, nullptr, false, nullptr, a.Alpha);
    }
    // The text moves one pixel right and down while pressed, following the sunken face.
    const float sink = a.Pressed ? 1 : 0;
    DrawLabelText(ButtonFontID, a.Text.Ptr(), (r.Left + r.Right) * 0.5f + sink, MiddleY(r) - sink, 5, a.Enabled,
                  a.Alpha);
}

void cTheme_WindowsStandard::DrawBindButton(const DrawArgs& a) const {
    const cRect& key = a.RightRect;
    if (a.Pressed || a.Focused) {
        cRender::DrawRectangle(a.Rect, WithAlpha(P::Black, a.Alpha));
        FillRectangleWindowsStandard(Inset(a.Rect, 1), a.Pressed ? WS::Flat : WS::Button, nullptr, false, nullptr,
                                     a.Alpha);
    } else {
        // When the button is neither pressed nor focused, only the key rectangle gets a face; the
        // outlined states cover the whole Rect.
        FillRectangleWindowsStandard(key, WS::Button, nullptr, false, nullptr, a.Alpha);
    }
    const float sink = a.Pressed ? 1 : 0;
    // The key area shows Caption, and Text is drawn as the caption beside the button: the reverse
    // of the other controls.
    DrawLabelText(BindButtonFontID, a.Caption.Ptr(), (key.Left + key.Right) * 0.5f + sink, MiddleY(key) - sink, 5,
                  a.Enabled, a.Alpha);
    DrawCaptionBeside(a, a.Text.Ptr(), BindButtonFontID, MiddleY(a.CaptionRect), 6);
}

/* ==== value controls ==== */

void cTheme_WindowsStandard::DrawSlider(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    if (a.Focused) {
        // The outline stands 4 pixels above and below the slider's rectangle,
        // beyond the clip Draw set: the window's clip holds it.
        cRender::SetClipRect(a.ClipRect);
        cRender::DrawRectangleDot(cRect(r.Left, r.Top - 4, r.Right, r.Bottom + 4), WithAlpha(P::FaceInverse, a.Alpha));
        cRender::SetClipRect(Intersect(a.ClipRect, r));
    }
    // The groove runs from LeftRect's right edge to RightRect's left edge. It is 4 pixels tall and
    // centred on LeftRect's rounded middle, which serves both ends.
    const cVec2 from(Round(a.LeftRect.Right), Round(MiddleY(a.LeftRect)));
    const cVec2 to(Round(a.RightRect.Left), Round(MiddleY(a.RightRect)));
    const cRect groove(from.x, from.y - 2, to.x, from.y + 2);
    FillRectangleWindowsStandard(groove, WS::Sunken, nullptr, false, nullptr, a.Alpha);
    // The thumb is 11 wide and 21 tall, with its left edge 5 pixels left of CaptionRect.Right.
    // With a middle of 100, the groove spans 98..102 and the thumb spans 89..110.
    const float left = Round(a.CaptionRect.Right - 5), top = Round(groove.Bottom + 8);
    const cRect thumb(left, top - 21, left + 11, top);
    FillRectangleWindowsStandard(thumb, WS::Button, nullptr, false, nullptr, a.Alpha);
    // A pressed or disabled thumb is dithered 2 pixels inside its bevel. The dither origin is the
    // inner rectangle's Left, Bottom corner, so the pattern moves with the thumb.
    if (a.Pressed || !a.Enabled) {
        const cRect inside = Inset(thumb, 2);
        const cVec2 origin(inside.Left, inside.Bottom);
        FillRectangleWindowsStandard(inside, WS::Dither, &origin, false, nullptr, a.Alpha);
    }
    DrawCaptionBeside(a, a.Text.Ptr(), SliderFontID, MiddleY(a.AuxRect), 6);
    if (!a.Pressed) return;
    // The value follows the dragged thumb in a tooltip; the record keeps its
    // text's storage from drag to drag.
    static DrawArgs tip;
    // Only these fields are written on each call; the static record's other fields keep whatever
    // earlier calls left there. The tip is placed 3 pixels right of the thumb and 12 past its
    // Bottom, and Draw dispatches it as a tooltip part.
    tip.Part = Parts::ToolTip;
    tip.Text = a.Caption;
    tip.TipPos = cVec2(thumb.Right + 3, thumb.Bottom + 12);
    tip.TipAlign = 0;
    tip.VisibleTend = a.VisibleTend;
    tip.Visible = true;
    Draw(tip);
}

void cTheme_WindowsStandard::DrawCheckBox(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    // The box is CheckBoxSize wide at the left of the rectangle. Its flag gives it a Face fill
    // instead of White when the box is disabled or pressed.
    const cRect box(r.Left, r.Top, r.Left + CheckBoxSize, r.Bottom);
    FillRectangleWindowsStandard(box, WS::Sunken, nullptr, !a.Enabled || a.Pressed, nullptr, a.Alpha);
    // The check glyph sits 5 pixels in and 10 below the top edge, and turns grey when the control
    // is disabled.
    if (a.Checked) DrawDecalWindowsStandard(WS::GlyphCheck, cMat4::Translation(r.Left + 5, r.Bottom - 10), !a.Enabled);
    if (a.Focused) {
        // The dotted focus outline surrounds the text area, kept a third of the text gap away from
        // the box and from the right edge.
        const float gap = CheckBoxTextGap / 3;
        cRender::DrawRectangleDot(cRect(r.Left + CheckBoxSize + gap, r.Top, r.Right - gap, r.Bottom),
                                  WithAlpha(P::FaceInverse, a.Alpha));
    }
    DrawLabelText(CheckBoxFontID, a.Text.Ptr(), r.Left + CheckBoxSize + CheckBoxTextGap, r.Bottom, 0, a.Enabled,
                  a.Alpha);
}

void cTheme_WindowsStandard::DrawComboBox(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    FillRectangleWindowsStandard(r, WS::Sunken, nullptr, !a.Enabled, nullptr, a.Alpha);
    // The drop button is the rightmost 20 pixels inset by 2, so it is 16 wide. Its arrow is turned
    // 180 degrees and shifts one pixel with the press.
    const cRect button = Inset(cRect(r.Right - 20, r.Top, r.Right, r.Bottom), 2);
    FillRectangleWindowsStandard(button, a.Pressed ? WS::Flat : WS::Raised, nullptr, false, nullptr, a.Alpha);
    const float sink = a.Pressed ? 1 : 0;
    DrawDecalWindowsStandard(a.Enabled ? WS::GlyphArrow : WS::GlyphArrowDisabled,
                             GlyphAt(button.Left + 7 + sink, button.Bottom - 8 - sink, 180), false);
    if (a.Focused) {
        // The focus highlight leaves out the button's 16 pixels and is inset 3. It is filled blue,
        // then outlined solid black and in dots.
        const cRect field = Inset(cRect(r.Left, r.Top, r.Right - 16, r.Bottom), 3);
        cRender::FillRectangleSolid(field, WithAlpha(P::CaptionBlue, a.Alpha));
        cRender::DrawRectangle(field, WithAlpha(P::Black, a.Alpha));
        cRender::DrawRectangleDot(field, WithAlpha(P::SelectionInverse, a.Alpha));
    }
    // Disabled wins over focused, so a disabled focused box shows Shadow text, not White.
    const cColor& text = !a.Enabled ? P::Shadow : a.Focused ? P::White : P::Black;
    DrawText(ComboBoxFontID, a.Text.Ptr(), r.Left + ComboBoxTextInset, r.Bottom - 4, 0, WithAlpha(text, a.Alpha));
    DrawCaptionBeside(a, a.Caption.Ptr(), ComboBoxFontID, a.CaptionRect.Bottom - 4, 2);
}

void cTheme_WindowsStandard::DrawDropDownList(const DrawArgs& a) const {
    cRender::FillRectangleSolid(a.Rect, WithAlpha(P::White, a.Alpha));
    cRender::DrawRectangle(a.Rect, WithAlpha(P::Black, a.Alpha));
    // Only the shorter of the two lists is walked, so neither one is indexed past its end. Empty
    // item rectangles are skipped.
    const int count = a.Items.Count() < a.ItemRects.Count() ? a.Items.Count() : a.ItemRects.Count();
    for (int i = 0; i < count; i++) {
        const cRect& item = a.ItemRects[i];
        if (item.IsEmpty()) continue;
        const bool selected = i == a.Selected;
        if (selected) cRender::FillRectangleSolid(item, WithAlpha(P::CaptionBlue, a.Alpha));
        DrawText(ComboBoxFontID, a.Items[i].Ptr(), item.Left + 4, MiddleY(item), 4,
                 WithAlpha(selected ? P::White : P::Black, a.Alpha));
        if (selected) cRender::DrawRectangleDot(item, WithAlpha(P::SelectionInverse, a.Alpha));
    }
}

void cTheme_WindowsStandard::DrawEdit(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    // The sunken field takes the Face fill when the control is disabled or read-only.
    FillRectangleWindowsStandard(r, WS::Sunken, nullptr, !a.Enabled || a.ReadOnly, nullptr, a.Alpha);
    // The grey focus fill is drawn only while the control is not pressed. The pressed branch below
    // draws the selection and the caret instead.
    if (a.Focused && !a.Pressed) cRender::FillRectangleSolid(Inset(r, 2), WithAlpha(P::FocusGrey, a.Alpha));
    // Text is clipped 2 pixels inside both side edges of the bevel, and within the window clip.
    const cRect textClip = Intersect(cRect(r.Left + 2, r.Top, r.Right - 2, r.Bottom), a.ClipRect);
    if (!textClip.IsEmpty()) {
        cRender::SetClipRect(textClip);
        const float x = r.Left + EditTextInset + a.ScrollX, y = r.Bottom - 3;
        if (!a.Pressed) {
            DrawText(EditFontID, a.Text.Ptr(), x, y, 0, WithAlpha(a.Enabled ? P::Black : P::Shadow, a.Alpha));
        } else {
            // Positions from the control are clamped to the text, so a stale
            // caret or selection never reads past it.
            const int length = a.Text.Length;
            // For text of length 5, a SelStart of 7 clamps to 5, and a negative SelLength counts
            // as 0, so the selection ends where it starts.
            auto clamp = [length](int v) { return v < 0 ? 0 : v > length ? length : v; };
            const int selStart = clamp(a.SelStart);
            const int selEnd = clamp(selStart + (a.SelLength > 0 ? a.SelLength : 0));
            static cStr piece;  // keeps its storage from frame to frame
            float pen = x;
            // The text is drawn as three pieces: before, inside and after the selection. For
            // "hello" with a selection of 1..3, the pieces are "h", "el" and "lo", and the pen
            // advances by each piece's measured width.
            const int starts[3] = {0, selStart, selEnd}, ends[3] = {selStart, selEnd, length};
            for (int i = 0; i < 3; i++) {
                piece.Copy(a.Text.Ptr(), starts[i], ends[i] - starts[i]);
                const float width = TextWidth(EditFontID, piece.Ptr());
                // Only a non-empty middle piece gets the blue band, which runs from the baseline
                // up r.Height() - 8 pixels.
                if (i == 1 && ends[i] > starts[i])
                    cRender::FillRectangleSolid(cRect(pen, y - (r.Height() - 8), pen + width, y),
                                                WithAlpha(P::CaptionBlue, a.Alpha));
                DrawText(EditFontID, piece.Ptr(), pen, y, 0, WithAlpha(i == 1 ? P::White : P::Black, a.Alpha));
                pen += width;
            }
            const float blink = CaretBlinkSec;
            // Parity in floating point: a long-running clock would overflow an int.
            const bool shown =
                blink <= 0 || std::fmod(std::floor((cTimer::GetTimeSec() - a.CaretTime) / blink), 2.0f) == 0;
            if (shown) {
                // The caret's x is the width of the text before the clamped caret position.
                piece.Copy(a.Text.Ptr(), 0, clamp(a.CaretPos));
                const float cx = x + TextWidth(EditFontID, piece.Ptr());
                cRender::DrawLine(cVec2(cx, r.Top + 5), cVec2(cx, r.Bottom - 3), WithAlpha(P::Black, a.Alpha));
            }
        }
    }
    DrawCaptionBeside(a, a.Caption.Ptr(), EditFontID, a.CaptionRect.Bottom - 4, 2);
}

/* ==== containers and extras ==== */

void cTheme_WindowsStandard::DrawPanel(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    FillRectangleWindowsStandard(r, WS::Etched, nullptr, false, nullptr, a.Alpha);
    // The expander button is 20 by 20, 2 pixels in from the left edge and 2 from the Bottom side.
    if (!a.NoExpander) {
        const cRect button(r.Left + 2, r.Bottom - 22, r.Left + 22, r.Bottom - 2);
        // The pressed look needs PanelPressAnywhere, a press, and the mouse inside the panel.
        const bool pressed = PanelPressAnywhere && a.Pressed && Contains(r, cInput::GetMousePosition());
        FillRectangleWindowsStandard(button, pressed ? WS::Flat : WS::Raised, nullptr, false, nullptr, a.Alpha);
        // A pressed glyph moves one pixel more. It is turned 180 degrees when expanded and -90
        // when collapsed.
        const float dx = pressed ? 8 : 7, dy = pressed ? -9 : -8;
        DrawDecalWindowsStandard(WS::GlyphArrow, GlyphAt(button.Left + dx, button.Bottom + dy, a.Expanded ? 180 : -90),
                                 false);
    }
    if (a.Focused) {
        // The focus band is the caption strip at the Bottom side, inset by PanelCaptionInset. With
        // an expander, its left edge moves 16 pixels past the inset.
        cRect band = Inset(cRect(r.Left, r.Bottom - PanelCaptionHeight, r.Right, r.Bottom), PanelCaptionInset);
        if (!a.NoExpander) band.Left = r.Left + PanelCaptionInset + 16;
        cRender::FillRectangleSolid(band, WithAlpha(P::FocusGrey, a.Alpha));
    }
    // The title starts 4 pixels past the inset without an expander, or 24 with one.
    const float x = r.Left + PanelCaptionInset + (a.NoExpander ? 4 : 24);
    DrawLabelText(PanelFontID, a.Text.Ptr(), x, r.Bottom - 3, 0, a.Enabled, a.Alpha);
}

void cTheme_WindowsStandard::DrawSeparator(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    const cColor shadow = WithAlpha(P::Shadow, a.Alpha), white = WithAlpha(P::White, a.Alpha);
    // Inside a tool bar the separator is vertical: a Shadow line and a White line side by side,
    // one pixel left of centre, stopping 2 pixels short of each end.
    if (a.InToolBar) {
        const float x = (r.Left + r.Right) * 0.5f - 1;
        cRender::DrawLine(cVec2(x, r.Bottom - 2), cVec2(x, r.Top + 2), shadow);
        cRender::DrawLine(cVec2(x + 1, r.Bottom - 2), cVec2(x + 1, r.Top + 2), white);
        return;
    }
    const float y = r.Bottom;
    // Without text, two horizontal lines are drawn: Shadow one pixel below the Bottom edge and
    // White two below.
    if (a.Text.IsEmpty()) {
        cRender::DrawLine(cVec2(r.Left, y - 1), cVec2(r.Right, y - 1), shadow);
        cRender::DrawLine(cVec2(r.Left, y - 2), cVec2(r.Right, y - 2), white);
        return;
    }
    // With text, the lines break around the caption, leaving CaptionGap free on each side.
    const float gapLeft = a.CaptionRect.Left - CaptionGap, gapRight = a.CaptionRect.Right + CaptionGap;
    const float pieces[2][2] = {{r.Left, gapLeft}, {gapRight, r.Right}};
    for (const auto& piece : pieces) {
        cRender::DrawLine(cVec2(piece[0], y - 1), cVec2(piece[1], y - 1), shadow);
        cRender::DrawLine(cVec2(piece[0], y - 2), cVec2(piece[1], y - 2), white);
    }
    // The caption is centred on the line, so it stands above and below the
    // separator's two pixels that Draw clipped to: the window's clip holds it.
    cRender::SetClipRect(a.ClipRect);
    // Enabled is passed as false, so the caption is always drawn etched.
    DrawLabelText(LabelFontID, a.Text.Ptr(), a.CaptionRect.Right, a.CaptionRect.Bottom - 4, 2, false, a.Alpha);
}

void cTheme_WindowsStandard::DrawImageSwatch(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    cRender::SetClipRect(a.ClipRect);  // the alpha copy lies beside the swatch
    // A texture height of 0 or less draws the no-preview fill, a darker grey when enabled and a
    // lighter one when disabled.
    if (cRender::GetTextureHeight(a.TextureID) <= 0) {
        const cColor grey = a.Enabled ? cColor(0.502f, 0.502f, 0.502f, a.Alpha) : cColor(0.7655f, 0.7529f, 0.7278f, a.Alpha);
        cRender::DrawNoPreview(r, grey);
    } else {
        const cRect shape(0, 0, float(cRender::GetTextureWidth(a.TextureID)), float(cRender::GetTextureHeight(a.TextureID)));
        // The texture's width and height are fitted into the swatch by cRect::Inscribe. A disabled
        // swatch is drawn at a fifth of the alpha.
        const cRect picture = cRect::Inscribe(shape, r);
        cRender::FillRectangleTexturedArgs args;
        args.DepthState = -1;
        args.Alpha = a.Alpha * (a.Enabled ? 1 : 0.2f);
        args.SamplerState = -1;
        args.FaceIndex = -1;
        cRender::FillRectangleTextured(picture, a.TextureID, args);
        // Formats with alpha get a second copy 6 pixels to the right that shows the alpha channel
        // as colour.
        if (FormatHasAlpha(cRender::GetTextureFormat(a.TextureID))) {
            const float dx = picture.Width() + 6;
            args.AlphaAsColor = true;
            cRender::FillRectangleTextured(cRect(picture.Left + dx, picture.Top, picture.Right + dx, picture.Bottom),
                                           a.TextureID, args);
        }
    }
    DrawCaptionBeside(a, a.Text.Ptr(), ImageSwatchFontID, MiddleY(a.CaptionRect), 6);
}

void cTheme_WindowsStandard::DrawColorSwatch(const DrawArgs& a) const {
    cColor fill = a.Color;
    // The colour's own alpha is multiplied by the control alpha, and by 0.2 when disabled. The
    // black outline uses the control alpha only.
    fill.a *= a.Alpha * (a.Enabled ? 1 : 0.2f);
    cRender::FillRectangleSolid(a.Rect, fill);
    cRender::DrawRectangle(a.Rect, WithAlpha(P::Black, a.Alpha));
    DrawCaptionBeside(a, a.Text.Ptr(), ColorSwatchFontID, MiddleY(a.CaptionRect), 6);
}

void cTheme_WindowsStandard::DrawLabel(const DrawArgs& a) const {
    const cRect& r = a.Rect;
    // The text clip is 2 pixels inside both side edges and within the window clip. A clip with
    // nothing left skips the text but still draws the caption.
    const cRect clip = Intersect(cRect(r.Left + 2, r.Top, r.Right - 2, r.Bottom), a.ClipRect);
    if (!clip.IsEmpty()) {
        cRender::SetClipRect(clip);
        const float x = r.Left + LabelTextInset;
        // Disabled text sits one pixel higher (Bottom - 3), so the White copy that DrawLabelText
        // draws at y - 1 lands on the enabled baseline.
        DrawLabelText(LabelFontID, a.Text.Ptr(), x, a.Enabled ? r.Bottom - 4 : r.Bottom - 3, 0, a.Enabled, a.Alpha);
    }
    DrawCaptionBeside(a, a.Caption.Ptr(), LabelFontID, a.CaptionRect.Bottom - 4, 2);
}

}  // namespace orvex
