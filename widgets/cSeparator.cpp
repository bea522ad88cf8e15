/*
 * Lays out and draws a divider: a gap of fixed width inside a tool bar, and elsewhere a line
 * across the full width with an optional caption. OnRender steps the tends and, when a content
 * corner exists, runs CalcRects; it rebuilds the relative boxes and moves them to that corner
 * before the theme draws the Separator part.
 */
#include "widgets/cSeparator.h"

#include "render/cRender.h"
#include "widgets/cControl.h"
#include "widgets/cWndRects.h"

namespace orvex {

/* ==== cSeparator ==== */

cSeparator::cSeparator(cWnd* parent, const char* caption, bool visible)
    : Caption(caption), RelBounds(cRect::Empty), CaptionBox(cRect::Empty), CaptionRect(cRect::Empty) {
    // Placed at the origin with align 0 and always enabled; the owner's layout moves it
    // afterwards.
    cControl::Place(this, parent, 0, 0, 0, visible, true);
}

cSeparator::~cSeparator() {}

bool cSeparator::OnButtonDown(int) { return false; }
int cSeparator::GetType() const { return Types::Separator; }
cRect cSeparator::GetRelBounds() { return RelBounds; }
float cSeparator::GetWithinToolBarWidth() { return GetTheme().SeparatorToolBarWidth; }

// In a tool bar a gap as tall as the bar; elsewhere a line across the
// parent's whole content, its caption centred on the line's upper edge.
void cSeparator::CalcRelBounds() {
    const cTheme& t = GetTheme();
    CaptionBox = cRect::Empty;
    // Without a parent both boxes stay empty.
    if (!Parent) {
        RelBounds = cRect::Empty;
        return;
    }
    cRect content = WndRects::Rounded(Parent->Content);
    if (InToolBar()) {
        // The gap is as tall as the tool bar's rounded content and is aligned on Pos.
        RelBounds = cRect(0, 0, t.SeparatorToolBarWidth, content.Height());
        RelBounds.AlignPoint(Align, Pos.x, Pos.y);
        return;
    }
    // The line spans the rounded content width and hangs SeparatorHeight below Pos.y.
    RelBounds = cRect(0, Pos.y - t.SeparatorHeight, content.Width(), Pos.y);
    if (!Caption.IsEmpty()) {
        CaptionBox = cRect(0, 0, cRender::MeasureStringCells(t.SeparatorFontID, Caption).Width(), t.LabelHeight);
        CaptionBox.AlignPoint(4, Pos.x, Pos.y);
    }
}

void cSeparator::CalcRects() {
    cVec2 corner;
    // Without a content corner the rects from the last pass stay.
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRelBounds();
    Bounds = ClientArea = WndRects::Rounded(WndRects::Moved(RelBounds, corner.x, corner.y));
    CaptionRect = WndRects::Rounded(WndRects::Moved(CaptionBox, corner.x, corner.y));
    cWnd::CalcRects();
}

void cSeparator::OnRender() {
    CalcTends();
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    static cTheme::DrawArgs args;  // kept: its texts keep their storage
    args.Part = cTheme::Parts::Separator;
    args.Rect = Bounds;
    cControl::SetCommonArgs(this, &args);
    args.Text = Caption;
    args.CaptionRect = CaptionRect;
    args.InToolBar = InToolBar();
    GetTheme().Draw(args);
}

}  // namespace orvex
