/*
 * Shows a read-only value box with an optional caption to its left, and reads its text again from
 * a bound string or int on every frame. OnRender steps the tends, then CalcRects rebuilds the
 * relative boxes through CalcRelBounds and moves them to the content corner before the theme draws
 * the Label part.
 */
#include "widgets/cLabel.h"

#include <cstdio>

#include "classengine/cEnums.h"
#include "render/cRender.h"
#include "widgets/cControl.h"
#include "widgets/cWndRects.h"

namespace orvex {

/* ==== cLabel ==== */

cLabel::cLabel(const Args& args)
    : Caption(args.Caption),
      BoundText(args.Text),
      BoundValue(args.Value),
      BoundItems(args.Items),
      RelBounds(cRect::Empty),
      ValueBox(cRect::Empty),
      CaptionBox(cRect::Empty),
      CaptionRect(cRect::Empty) {
    cControl::Place(this, args.Parent, args.X, args.Y, args.Align, args.Visible, args.Enabled);
}

cLabel::~cLabel() {}

bool cLabel::OnButtonDown(int) { return false; }
int cLabel::GetType() const { return Types::Label; }
cRect cLabel::GetRelBounds() { return RelBounds; }

void cLabel::CalcRelBounds() {
    const cTheme& t = GetTheme();
    // Example: inset 4 and width 100 give a box 108 wide and LabelHeight tall, which is then
    // aligned on Pos by Align.
    ValueBox = cRect(0, 0, 2 * t.LabelTextInset + t.LabelWidth, t.LabelHeight);
    ValueBox.AlignPoint(Align, Pos.x, Pos.y);
    if (Caption.IsEmpty()) {
        CaptionBox = cRect::Empty;
    } else {
        float w = cRender::MeasureStringCells(t.LabelFontID, Caption).Width() + 2 * t.CaptionGap;
        // The caption box shares the value box's bottom and height and ends at its left edge, so
        // text 60 wide with gap 3 reaches 66 to the left.
        CaptionBox = cRect(ValueBox.Left - w, ValueBox.Bottom - t.LabelHeight, ValueBox.Left, ValueBox.Bottom);
    }
    RelBounds = cControl::Union(ValueBox, CaptionBox);
}

void cLabel::CalcRects() {
    cVec2 corner;
    // Without a content corner nothing is laid out, and the rects from the last pass stay.
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRelBounds();
    Bounds = ClientArea = WndRects::Rounded(WndRects::Moved(ValueBox, corner.x, corner.y));
    CaptionRect = WndRects::Rounded(WndRects::Moved(CaptionBox, corner.x, corner.y));
    cWnd::CalcRects();
}

void cLabel::GetValueText(cStr* out) const {
    out->Clear();
    if (BoundText) {
        *out = *BoundText;
        return;
    }
    if (!BoundValue) return;
    // The first matching item wins; an int that matches no item leaves the text empty and does not
    // fall back to decimal.
    if (BoundItems) {
        const cList<cStrHash::StrIndex>& items = BoundItems->Items.List;
        for (int i = 0; i < items.Count(); i++)
            if (items[i].Index == *BoundValue) {
                *out = items[i].Str;
                return;
            }
        return;
    }
    char number[16];
    snprintf(number, sizeof(number), "%d", *BoundValue);
    out->Copy(number);
}

void cLabel::OnRender() {
    CalcTends();
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    static cTheme::DrawArgs args;  // kept: its texts keep their storage
    args.Part = cTheme::Parts::Label;
    args.Rect = Bounds;
    args.CaptionRect = CaptionRect;
    cControl::SetCommonArgs(this, &args);
    args.Caption = Caption;
    GetValueText(&args.Text);
    GetTheme().Draw(args);
}

}  // namespace orvex
