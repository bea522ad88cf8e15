#include "widgets/cColorSwatch.h"

#include "render/cRender.h"
#include "widgets/cControl.h"

namespace orvex {

/* ==== cColorSwatch ==== */

cColorSwatch::cColorSwatch(cWnd* parent, const float* color, const char* caption, float x, float y, int align,
                           bool visible, bool enabled)
    : Caption(caption ? caption : ""),
      Color(color),
      RelBounds(cRect::Empty),
      SwatchRel(cRect::Empty),
      CaptionRel(cRect::Empty),
      CaptionRect(cRect::Empty) {
    cControl::Place(this, parent, x, y, align, visible, enabled);
}

cColorSwatch::~cColorSwatch() {}

bool cColorSwatch::OnButtonDown(int) { return false; }
int cColorSwatch::GetType() const { return Types::ColorSwatch; }
cRect cColorSwatch::GetRelBounds() { return RelBounds; }

void cColorSwatch::CalcRelBounds() {
    const cTheme& t = GetTheme();
    SwatchRel = cRect(0, 0, t.ColorSwatchWidth, t.ColorSwatchHeight);
    SwatchRel.AlignPoint(Align, Pos.x, Pos.y);
    float caption = Caption.IsEmpty() ? 0 : 2 * t.CaptionGap + cRender::MeasureStringCells(t.ColorSwatchFontID, Caption).Width();
    CaptionRel = cControl::CaptionLeftOf(SwatchRel, caption);
    RelBounds = cControl::Union(SwatchRel, CaptionRel);
}

void cColorSwatch::CalcRects() {
    if (cControl::Round(Parent ? Parent->Content : cRect::Empty).IsEmpty()) return;
    CalcRelBounds();
    cControl::LayOutSwatch(this, SwatchRel, CaptionRel, &CaptionRect);
}

void cColorSwatch::OnRender() {
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    cWnd::CalcTends();
    static cTheme::DrawArgs args;  // kept: its texts keep their storage
    args.Part = cTheme::Parts::ColorSwatch;
    args.Rect = Bounds;
    cControl::SetCommonArgs(this, &args);
    args.Text = Caption;
    args.CaptionRect = CaptionRect;
    args.Color = cColor(Color[0], Color[1], Color[2], Color[3]);
    GetTheme().Draw(args);
}

}  // namespace orvex
