// The scaled theme's controls (parts 32 to 37, 39 and 40): capsules drawn
// through the control's growth transform, with the hot band behind them and
// the caption beside them.
//
//   Common          BeginControl, CaptionBeside
//   Buttons         Button, BindButton
//   Slider, check box, combo box, drop-down list
//   Edit box        Edit, CaretValue
//   Panel
#include <cmath>

#include "foundation/cStr.h"
#include "foundation/cTimer.h"
#include "render/cRender.h"
#include "widgets/cExtrapolate.h"
#include "widgets/cTheme_FragileDraw.h"

namespace orvex {

namespace {

// Half-transparent black, used for the unselected items of a drop-down list and for the caption of
// a panel without an expander.
constexpr cColor SoftBlack(0, 0, 0, 0.5f);

// Texts put together while drawing keep their storage from frame to frame.
cStr& Scratch() {
    // This is one buffer shared by every caller, so each caller must finish with its text before
    // another part calls Scratch; Slider and Panel both overwrite it.
    static cStr text;
    return text;
}

// Only the alpha is scaled, so a colour with alpha 0.8 times 0.5 keeps its r, g and b and gets
// alpha 0.4.
cColor Times(const cColor& c, float alpha) { return cColor(c.r, c.g, c.b, c.a * alpha); }

// Characters [start, start + count) of text, clamped to it.
void Part(const cStr& text, int start, int count, cStr* out) {
    // Start is clamped into [0, Length] and count is cut to what remains. For "hello", Part(text,
    // 3, 10) gives "lo" and Part(text, 9, 2) gives an empty string; a count of zero or less also
    // leaves out empty.
    if (start < 0) start = 0;
    if (start > text.Length) start = text.Length;
    if (count > text.Length - start) count = text.Length - start;
    out->Clear();
    if (count > 0) out->Append(text.Ptr(), start, count);
}

// An empty text measures 0 without a call to the renderer.
float CellsWidth(int font, const char* text) { return *text ? cRender::MeasureStringCells(font, text).Width() : 0; }

}  // namespace

/*
================================================================================
Common
================================================================================
*/
bool cTheme_FragilePainter::BeginControl() const {
    // The hot band is drawn before the world matrix is set, so it is never grown with the control.
    // It spans the full clip width and reaches half a row spacing above and below the rect.
    if (A.Hot > 0) {
        cRect band(A.ClipRect.Left, A.Rect.Top - T.RowSpacing / 2, A.ClipRect.Right, A.Rect.Bottom + T.RowSpacing / 2);
        bool draw = true;
        if (A.Part == Parts::Panel) {
            // Only the caption of a panel with an expander.
            band = cRect(A.ClipRect.Left + (A.Expanded ? T.PanelCaptionInset : 0), A.Rect.Bottom - T.PanelCaptionHeight,
                         A.ClipRect.Right, A.Rect.Bottom);
            // A panel without an expander gets no band at all.
            draw = !A.NoExpander;
        }
        // At full hotness the band's alpha is 0.12.
        if (draw) cRender::FillRectangleSolid(band, WithAlpha(cColor::Black, 0.12f * A.Hot));
    }
    // From here on, shapes go through the control's world transform. The clip is the transformed
    // rect cut to ClipRect, and false tells the caller that nothing of the control is visible.
    cRender::SetWorldMatrix(A.World);
    cRect clip = Intersect(A.ClipRect, Through(A.World, A.Rect));
    if (clip.IsEmpty()) return false;
    cRender::SetClipRect(clip);
    return true;
}

void cTheme_FragilePainter::CaptionBeside(int font, const cColor& text) const {
    // The caption lies outside the control, so the full clip and the identity matrix are restored
    // first. The caption is placed CaptionGap left of the caption rect's right edge, centred
    // vertically in it.
    cRender::SetClipRect(A.ClipRect);
    cRender::SetWorldMatrix(cMat4::Identity);
    Embossed(font, A.Caption.Ptr(), A.CaptionRect.Right - T.CaptionGap, MiddleY(A.CaptionRect), 6, text);
}

/*
================================================================================
Buttons
================================================================================
*/
void cTheme_FragilePainter::Button() const {
    // Returning early also skips the text, since everything after BeginControl depends on the
    // matrix and clip that it sets.
    if (!BeginControl()) return;
    // k folds the enabled fade, the visible fade and the form's activity into one factor that
    // scales every colour's alpha.
    float k = ControlAlpha();
    cColor face = Times(Face(A.Hot), k);
    Bar(A.Rect, R36, 0, face, Faded(face));
    cVec2 c = Center(A.Rect);
    Print(T.ButtonFontID, A.Text.Ptr(), c.x, c.y, 5, Times(Text(A.Hot), k));
}

void cTheme_FragilePainter::BindButton() const {
    if (!BeginControl()) return;
    float k = ControlAlpha();
    cColor face = Times(Face(A.Hot), k), text = Times(Text(A.Hot), k);
    // The two halves are capsules side by side that differ only in their flags; each half prints
    // its own text at its centre.
    Bar(A.LeftRect, R36, 8, face, Faded(face));
    Bar(A.RightRect, R36, 0, face, Faded(face));
    cVec2 left = Center(A.LeftRect), right = Center(A.RightRect);
    Print(T.BindButtonFontID, A.Text.Ptr(), left.x, left.y, 5, text);
    Print(T.BindButtonFontID, A.Caption.Ptr(), right.x, right.y, 5, text);
}

/*
================================================================================
Slider, check box, combo box, drop-down list
================================================================================
*/
void cTheme_FragilePainter::Slider() const {
    if (!BeginControl()) return;
    float k = ControlAlpha();
    // g is half the height and serves as each capsule's radius. The segment ends are pulled in by
    // g so that the round caps stay inside their rects.
    float g = A.Rect.Height() * 0.5f, y = MiddleY(A.Rect);
    cColor track = Times(cColor::Gainsboro, k), face = Times(Face(A.Hot), k), text = Times(Text(A.Hot), k);
    Segment(cVec2(A.Rect.Left + g, y), cVec2(A.Rect.Right - g, y), g, 0, track);
    float thumbY = MiddleY(A.CaptionRect);
    // The second capsule spans CaptionRect, reaching g/10 further at its right end. The third
    // capsule lies in RightRect, moved g to the left, and fades in with StateTend.
    Segment(cVec2(A.CaptionRect.Left + g, thumbY), cVec2(A.CaptionRect.Right - g + g / 10, thumbY), g, 0, face);
    float capY = MiddleY(A.RightRect);
    Segment(cVec2(A.RightRect.Left - g, capY), cVec2(A.RightRect.Right - g, capY), g, 1, Times(text, A.StateTend));

    cStr& label = Scratch();
    // The label is Text, then the theme's separator, then Caption. It is centred between LeftRect
    // and RightRect, while the min and max texts sit at those rects' centres, the max one 2 pixels
    // to the left.
    label = A.Text;
    label.Append(T.SliderValueSeparator.Ptr());
    label.Append(A.Caption.Ptr());
    float midX = (A.LeftRect.Right + A.RightRect.Left) * 0.5f;
    float midY = (MiddleY(A.LeftRect) + MiddleY(A.RightRect)) * 0.5f;
    Print(T.SliderFontID, label.Ptr(), midX, midY, 5, text);
    cVec2 min = Center(A.LeftRect), max = Center(A.RightRect);
    Print(T.SliderFontID, A.MinText.Ptr(), min.x, min.y, 5, text);
    Print(T.SliderFontID, A.MaxText.Ptr(), max.x - 2, max.y, 5, text);
}

void cTheme_FragilePainter::CheckBox() const {
    if (!BeginControl()) return;
    float k = ControlAlpha();
    float g = A.Rect.Height() * 0.5f, y = MiddleY(A.Rect);
    cColor face = Times(Face(A.Hot), k), text = Times(Text(A.Hot), k);
    // The capsule's cave at the left end holds the knob.
    cVec2 left(A.Rect.Left + g, y);
    // The knob is a zero-length segment, which makes it a circle of radius g at the left end; it
    // shows in proportion to StateTend.
    Segment(left, cVec2(A.Rect.Right - g, y), g, 1, face);
    Segment(left, left, g, 0, Times(text, A.StateTend));
    // The text is centred between Left + Height and Right, that is, in the rect minus the knob's
    // square at its left end.
    Print(T.CheckBoxFontID, A.Text.Ptr(), (A.Rect.Left + A.Rect.Height() + A.Rect.Right) * 0.5f, y, 5, text);
}

void cTheme_FragilePainter::ComboBox() const {
    // The colours are computed before BeginControl so that CaptionBeside still gets them when the
    // control itself is clipped away.
    float k = ControlAlpha();
    // This part follows its open state rather than the mouse.
    cColor face = Times(Face(A.StateTend), k), text = Times(Text(A.StateTend), k);
    if (BeginControl()) {
        // The arrow square has side ComboBoxHeight, sits at the right end and is centred
        // vertically; the field takes the rest of the rect.
        float side = T.ComboBoxHeight, y = MiddleY(A.Rect);
        cRect field(A.Rect.Left, A.Rect.Top, A.Rect.Right - side, A.Rect.Bottom);
        cRect square(A.Rect.Right - side, y - side / 2, A.Rect.Right, y + side / 2);
        Bar(field, R36, 96, face);
        Bar(field, R36, 264, face);
        Bar(square, R36, 100, face);
        cVec2 c = Center(square);
        Segment(c, c, side / 2, 256, face);
        Print(T.ComboBoxFontID, A.Text.Ptr(), A.Rect.Left + T.ComboBoxTextInset, y, 4, text);
        // The dot in the square is a circle with a radius of one eighth of the side.
        Circle(c, 0.125f * side, side / 2, 20, text);
    }
    // The caption is drawn even when BeginControl returned false, because it lies outside the
    // control's rect.
    CaptionBeside(T.ComboBoxFontID, text);
}

void cTheme_FragilePainter::DropDownList() const {
    // The list skips BeginControl, so it has no hot band and no world matrix. Everything in it,
    // the highlight included, fades with VisibleTend alone.
    float v = A.VisibleTend;
    int count = A.ItemRects.Count();
    cColor body = Times(cColor::Gainsboro, v);
    // Two or more items get a rounded body, while a single item gets a plain bar.
    if (count >= 2) cRender::FillRectangleRadialGradient(A.Rect, R20, R36, 20, body, cColor::Zero);
    else Bar(A.Rect, 0, 0, body);
    cColor highlight = Times(Face(A.Hot), v), selected = Times(Text(A.Hot), v), other = Times(SoftBlack, v);
    float r2 = T.R(2);
    for (int i = 0; i < count; i++) {
        const cRect& r = A.ItemRects[i];
        if (r.IsEmpty()) continue;
        bool isSelected = i == A.Selected;
        if (isSelected && A.Pressed) {
            // The pressed selected item grows by PressedGrowth on each side of its larger
            // dimension about its centre. For a 100x20 item with growth 3, s = (6 + 100) / 100 =
            // 1.06; a zero-size rect keeps s at 1.
            float d = std::fmax(r.Width(), r.Height());
            float s = d > 0 ? (2 * T.PressedGrowth + d) / d : 1;
            cRender::SetWorldMatrix(cMat4::ScalingAt(Center(r), s));
        }
        float y = MiddleY(r);
        // A lone item fills its rect. The first item's text is raised by R(2) and the last item's
        // lowered by R(1). A selected first or last item is highlighted with two bars, split R(20)
        // from its outer edge; a selected middle item gets a capsule.
        if (count == 1) {
            Bar(r, 0, 0, highlight);
        } else if (i == 0) {
            y -= r2;
            if (isSelected) {
                cRect top(r.Left, r.Bottom - R20, r.Right, r.Bottom);
                Bar(top, 0, A.HasScrollBar ? 96 : 64, highlight);
                Bar(cRect(r.Left, r.Top, r.Right, r.Bottom - R20), 0, 292, highlight);
            }
        } else if (i == count - 1) {
            y += R1;
            if (isSelected) {
                cRect bottom(r.Left, r.Top, r.Right, r.Top + R20);
                Bar(bottom, 0, A.HasScrollBar ? 288 : 256, highlight);
                Bar(cRect(r.Left, r.Top + R20, r.Right, r.Bottom), 0, 100, highlight);
            }
        } else if (isSelected) {
            Segment(cVec2(r.Left, y), cVec2(r.Right, y), r.Height() * 0.5f, 36, highlight);
        }
        // There may be fewer items than rects, and any rect without an item prints an empty text.
        Print(T.ComboBoxFontID, A.Items.Count() > i ? A.Items[i].Ptr() : "", r.Left + T.ComboBoxTextInset, y, 4,
              isSelected ? selected : other);
        // The identity is restored only when this item changed the matrix, so the next item is not
        // scaled.
        if (isSelected && A.Pressed) cRender::SetWorldMatrix(cMat4::Identity);
    }
}

/*
================================================================================
Edit box
================================================================================
*/
float cTheme_FragilePainter::CaretValue() const {
    // A blink period that is zero, negative or NaN turns blinking off, and the caret stays fully
    // shown.
    float h = T.CaretBlinkSec;
    if (!(h > 0)) return 1;
    float since = cTimer::GetTimeSec() - A.CaretTime;
    // This keeps an unset or huge CaretTime from turning since into infinity or NaN.
    if (!std::isfinite(since)) return 1;
    // n counts the whole periods since CaretTime, and t is the offset into the current period, in
    // [0, h). With h = 0.5 and since = 1.3, n = 2 and t = 0.3.
    float n = std::floor(since / h);
    float t = since - n * h;
    // A clock before CaretTime gives a negative n: fmod keeps its sign, so
    // -1 and -3 are odd and -2 even, where n % 2 == 1 would call them even.
    float p = std::fmod(n, 2.0f) == 0 ? 1.0f : 0.0f, q = 1 - p;
    // A fresh extrapolator is built on every call, so no state carries between frames. The first
    // half-period eases in from p, starting at 0. The second eases out from the midpoint of p and
    // q, starting at h/2. The acceleration's sign follows q - p.
    cExtrapolate<float> fade;
    fade.LastTime = NAN;  // a fresh cache must not answer for time 0
    fade.Velocity = 0;
    fade.Acceleration = 1000 / (h / 2) * (q - p);
    fade.Duration = h / 2;
    if (t < h / 2) {
        fade.Mode = cExtrapolate<float>::Modes::EaseIn;
        fade.StartTime = 0;
        fade.StartValue = p;
    } else {
        fade.Mode = cExtrapolate<float>::Modes::EaseOut;
        fade.StartTime = h / 2;
        fade.StartValue = (p + q) / 2;
    }
    return fade.GetCurrentValue(t);
}

void cTheme_FragilePainter::Edit() const {
    float k = ControlAlpha();
    // The colours are computed before BeginControl so the caption can use them when the box is
    // clipped away.
    cColor face = Times(Face(A.Hot), k), text = Times(Text(A.Hot), k);
    if (BeginControl()) {
        const cRect& r = A.Rect;
        float g = r.Height() * 0.5f, y = MiddleY(r), S = T.Scale;
        // visible is the control's transformed rect cut to the clip. It bounds both the text clip
        // and the selection clip.
        cRect visible = Intersect(A.ClipRect, Through(A.World, r));
        Segment(cVec2(r.Left, y), cVec2(r.Right, y), g, 36, face);
        // The text clip stays R(1) inside the capsule's left and right ends.
        cRect textClip = Intersect(visible, Through(A.World, cRect(r.Left + R1, r.Top, r.Right - R1, r.Bottom)));
        // The text origin is offset by the inset and by ScrollX.
        float x = r.Left + T.EditTextInset + A.ScrollX;
        int font = T.EditFontID;
        // When not pressed, only the text is drawn, with no selection and no caret.
        if (!A.Pressed) {
            cRender::SetClipRect(textClip);
            Print(font, A.Text.Ptr(), x, y, 4, text);
        } else {
            // The static buffers keep their storage across frames, as Scratch does.
            static cStr before, selected, after, head;
            // Negative selection values count as 0. Part clamps the rest, so a selection running
            // past the end is cut to the text.
            int start = A.SelStart < 0 ? 0 : A.SelStart;
            int length = A.SelLength < 0 ? 0 : A.SelLength;
            Part(A.Text, 0, start, &before);
            Part(A.Text, start, length, &selected);
            // after starts where the clamped selection ends rather than at SelStart + SelLength,
            // so the three pieces always join back into Text.
            Part(A.Text, start + selected.Length, A.Text.Length, &after);
            float wBefore = CellsWidth(font, before.Ptr()), wSelected = CellsWidth(font, selected.Ptr());

            // The selection rect spans the selected text's width, inset 8 * Scale at the top and
            // bottom. The highlight is the whole capsule redrawn in Gainsboro and clipped to that
            // rect.
            cRect selection(x + wBefore, r.Top + 8 * S, x + wBefore + wSelected, r.Bottom - 8 * S);
            cRect selectionClip = Intersect(visible, Through(A.World, selection));
            if (!selection.IsEmpty() && !selectionClip.IsEmpty()) {
                cRender::SetClipRect(selectionClip);
                Segment(cVec2(r.Left, y), cVec2(r.Right, y), g, 36, cColor::Gainsboro);
            }
            cRender::SetClipRect(textClip);
            Print(font, before.Ptr(), x, y, 4, text);
            Print(font, selected.Ptr(), x + wBefore, y, 4, text);
            Print(font, after.Ptr(), x + wBefore + wSelected, y, 4, text);

            // The caret's x is the width of the first CaretPos characters, and Part clamps
            // CaretPos to the text.
            Part(A.Text, 0, A.CaretPos, &head);
            float caretX = x + CellsWidth(font, head.Ptr());
            // The caret is transformed to the screen and rounded to whole pixels, then drawn under
            // the identity matrix so the transform is not applied twice. It is EditScrollMargin
            // wide, and its alpha follows CaretValue.
            cRect caret = Through(A.World, cRect(caretX, r.Top + 8 * S, caretX + T.EditScrollMargin, r.Bottom - 8 * S));
            caret = cRect(std::round(caret.Left), std::round(caret.Top), std::round(caret.Right), std::round(caret.Bottom));
            cRender::SetWorldMatrix(cMat4::Identity);
            cRender::FillRectangleSolid(caret, Times(text, CaretValue()));
        }
    }
    CaptionBeside(T.EditFontID, text);
}

/*
================================================================================
Panel
================================================================================
*/
void cTheme_FragilePainter::Panel() const {
    if (!BeginControl()) return;
    float k = ControlAlpha();
    const cRect& r = A.Rect;
    float captionHeight = T.PanelCaptionHeight;
    // An expanded panel shades a strip PanelCaptionInset wide down its whole left side.
    if (A.Expanded)
        cRender::FillRectangleSolid(cRect(r.Left, r.Top, r.Left + T.PanelCaptionInset, r.Bottom),
                                    WithAlpha(cColor::Black, 0.12f * k));

    cStr& caption = Scratch();
    caption = A.Text;
    // The caption is upper-cased in place, for ASCII letters only.
    for (int i = 0; i < caption.Length; i++) {
        char& c = caption.Str[i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    // Without an expander, the caption starts at the inset. Otherwise it starts past the expander
    // box, at 1.125 caption heights: a height of 32 gives 36.
    float x = r.Left + (A.NoExpander ? T.PanelCaptionInset : 0.125f * captionHeight + captionHeight);
    cColor text = Times(A.NoExpander ? SoftBlack : Text(A.Hot), k);
    Embossed(T.PanelFontID, caption.Ptr(), x, r.Bottom - captionHeight / 2, 4, text);
    if (A.NoExpander) return;

    const cRect& box = A.CaptionRect;
    float g = box.Height() * 0.5f;
    cVec2 c = Center(box), left(box.Left, c.y);
    cColor face = Times(Face(A.Hot), k);
    // Expanded, the box is a lower half-bar plus a circle at its centre. Collapsed, it is two
    // segments running between its left end and its centre.
    if (A.Expanded) {
        Bar(cRect(box.Left, c.y, box.Right, box.Bottom), R36, 100, face);
        Segment(c, c, g, 256, face);
    } else {
        Segment(left, c, g, 20, face);
        Segment(c, left, g, 2, face);
    }
    // The dot in the box has a radius of one eighth of the box's height.
    Circle(c, 0.125f * box.Height(), g, 20, Times(Text(A.Hot), k));
}

}  // namespace orvex
