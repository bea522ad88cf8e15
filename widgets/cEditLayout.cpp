/*
 * Lays out, scrolls and draws a single-line edit field with an optional caption on its left.
 * CalcRelBounds sizes the field from the theme (string or number width) and puts the caption
 * before it, optionally realigning both as one block; CalcRects moves those relative rects to the
 * parent's content corner, applies growth and clips the caption. OnRender fixes the per-frame
 * order: tends, rects, then Scroll (which reads Rect), buffer refresh, then the theme draw with
 * caret, selection and scroll offset. TextWidth and ToCarriagePos convert between character
 * indices and x positions in the field font.
 */
#include <cmath>

#include "foundation/cMath.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cControl.h"
#include "widgets/cEdit.h"
#include "widgets/cWidgets.h"
#include "widgets/cWndRects.h"

/*
Sections:
  layout     CalcRelBounds, CalcRects
  text       widths, caret position, scrolling
  drawing    IsHot, OnRender
*/

namespace orvex {

/* ==== cEdit: layout ==== */

void cEdit::CalcRelBounds() {
    const cTheme& t = GetTheme();
    float h = t.EditHeight;
    // Width is the string or number width plus an inset on each side, e.g. inset 4 and number
    // width 60 give 68.
    FieldRel = cRect(0, 0, 2 * t.EditTextInset + (m_StringField ? t.EditStringWidth : t.EditNumberWidth), h);
    // The field is aligned alone first so the caption can be hung off its left edge.
    FieldRel.AlignPoint(Align, Pos.x, Pos.y);
    float captionWidth = 0;
    CaptionRel = cRect::Empty;
    if (!Caption.IsEmpty()) {
        // The caption's width is its measured text plus a gap on both sides.
        captionWidth = 2 * t.CaptionGap + cRender::MeasureStringCells(t.EditFontID, Caption).Width();
        // The caption ends at the field's left edge and shares its bottom and height.
        CaptionRel = cRect(FieldRel.Left - captionWidth, FieldRel.Bottom - h, FieldRel.Left, FieldRel.Bottom);
    }
    RelBounds = cControl::Union(FieldRel, CaptionRel);
    // Without block alignment from either the control or the theme, the field keeps its own
    // alignment at Pos.
    if (!AlignCaptionBlock && !t.CaptionBlockAlign) return;
    // Caption and field aligned as one block, the field at its right end.
    if (RelBounds.IsEmpty()) {
        // An empty union is aligned as it stands and becomes the field; no caption is placed.
        RelBounds.AlignPoint(Align, Pos.x, Pos.y);
        FieldRel = RelBounds;
        return;
    }
    // The block is widened by one text inset on the left before it is aligned at Pos.
    RelBounds.Left += t.EditTextInset;
    RelBounds.AlignPoint(Align, Pos.x, Pos.y);
    float top = RelBounds.Bottom, right = RelBounds.Right;
    // The field is rebuilt at the block's bottom-right corner, keeping its size.
    FieldRel = cRect(right - FieldRel.Width(), top - FieldRel.Height(), right, top);
    if (!CaptionRel.IsEmpty()) CaptionRel = cRect(FieldRel.Left - captionWidth, top - h, FieldRel.Left, top);
    RelBounds = cControl::Union(FieldRel, CaptionRel);
}

void cEdit::CalcRects() {
    cVec2 corner;
    // Without a content corner nothing is recomputed and the rects keep their last values.
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRelBounds();
    Rect = WndRects::Moved(FieldRel, corner.x, corner.y);
    // Growth may enlarge Rect and sets Transform, which ToCarriagePos later applies to character
    // boundaries.
    cControl::LayOutGrown(this, &Rect, GrowthTend, &Transform, nullptr);
    cWnd::CalcRects();
    CaptionRect = WndRects::Rounded(WndRects::Moved(CaptionRel, corner.x, corner.y));
    // The caption is clipped to the parent's child clip.
    CaptionClip = WndRects::Intersect(CaptionRect, Parent->ChildClip);
}

/* ==== cEdit: text ==== */

// The advance of the first count characters in the field's font.
float cEdit::TextWidth(int count) {
    // The buffer is overwritten on each call.
    static cStr prefix;  // keeps its storage between calls
    // Count is clamped to 0..Length: for "abc", 5 measures all three characters and -1 measures an
    // empty prefix.
    if (count > Text.Length) count = Text.Length;
    prefix.Copy(Text.Ptr(), 0, count < 0 ? 0 : count);
    return cRender::MeasureStringCells(GetTheme().EditFontID, prefix).Width();
}

// Each character's left boundary, and the end, carried through the growth
// transform; the nearest wins, the earlier on a tie.
int cEdit::ToCarriagePos(float x) {
    const cTheme& t = GetTheme();
    // The pen starts at the text's left edge shifted by ScrollX, which Scroll keeps at or below
    // zero.
    float pen = Rect.Left + t.EditTextInset + ScrollX;
    float best = cMath::FloatMaxValue;
    int result = 0;
    char one[2] = {0, 0};
    for (int i = 0; i < Text.Length; i++) {
        one[0] = Text.Str[i];
        // Characters are measured one at a time and their widths summed.
        cRect cell = cRender::MeasureStringCells(t.EditFontID, one);
        float d = std::fabs(x - cControl::Transform(Transform, pen + cell.Left, cell.Top).x);
        // The strict comparison keeps the earlier index when two boundaries are equally near.
        if (best > d) result = i;
        best = std::fmin(best, d);
        pen += cell.Width();
    }
    // Example with identity transform, pen start 0 and 10-wide cells for "ab": boundaries 0, 10,
    // 20; x = 15 gives distance 5 at index 1 and 5 at the end, and the tie keeps 1.
    if (std::fabs(x - cControl::Transform(Transform, pen, 0).x) < best) result = Text.Length;
    return result;
}

void cEdit::Scroll() {
    const cTheme& t = GetTheme();
    float left = Rect.Left + t.EditTextInset;
    float right = Rect.Right - t.EditTextInset - t.EditScrollMargin;
    // Outside editing the text always shows from its start.
    if (!IsEditing()) {
        ScrollX = 0;
        return;
    }
    float caretX = TextWidth(Caret);
    float at = left + ScrollX + caretX;
    // A caret left of the view scrolls the text so the caret sits at the left edge.
    if (at < left) ScrollX = -caretX;
    else if (at > right) ScrollX = std::fmax((right - left) - caretX, (right - left) - TextWidth(Text.Length));
    // The text is never shifted right of its start.
    if (ScrollX > 0) ScrollX = 0;
}

/* ==== cEdit: drawing ==== */

// Holding the capture alone does not make the field hot; it keeps it lit.
bool cEdit::IsHot(bool claimed) {
    GoIdleWhenUnusable();
    const cTheme& t = GetTheme();
    bool hot = cControl::IsHot(this, claimed, false);
    // Focus and editing keep the field lit without making it hot.
    bool lit = hot || HasFocus(this) || IsEditing();
    HotTarget = lit ? 1.0f : 0.0f;
    // These targets are only stored here; OnRender steps the tends toward them.
    GrowthTarget = lit ? t.HotGrowth : t.NormalGrowth;
    cControl::FollowMouse(this, hot);
    return hot;
}

void cEdit::OnRender() {
    GoIdleWhenUnusable();
    Clamp();
    cControl::StepTends(this, &HotTend, HotTarget, &GrowthTend, GrowthTarget);
    CalcTends();
    cVec2 corner;
    // The same corner check as CalcRects; without it nothing is drawn this frame.
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    // Scroll reads Rect, so it must follow CalcRects.
    Scroll();
    bool editing = IsEditing();
    // Outside editing the buffer is reloaded from the bound value each frame; while editing, the
    // typed text is kept.
    if (!editing) SetBufferFromValue();
    // ForceReadOnly is reapplied every frame, so clearing ReadOnly alone does not last.
    if (ForceReadOnly) ReadOnly = true;
    // The buffer may just have been reloaded, so caret and selection are pulled back inside it
    // before drawing.
    KeepIndicesInText();
    static cTheme::DrawArgs args;  // kept: its texts keep their storage
    args.Part = cTheme::Parts::Edit;
    args.Rect = Rect;
    cControl::SetCommonArgs(this, &args);
    args.Hot = HotTend;
    args.Text = Text;
    args.Caption = Caption;
    args.CaptionRect = CaptionRect;
    args.Pressed = editing;
    args.CaretPos = Caret;
    args.SelStart = SelStart;
    args.SelLength = SelLength;
    args.CaretTime = EditTime;
    args.ScrollX = ScrollX;
    args.World = Transform;
    args.ReadOnly = ReadOnly;
    GetTheme().Draw(args);
}

}  // namespace orvex
