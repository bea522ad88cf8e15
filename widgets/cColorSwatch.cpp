/*
 * Lays out and draws a filled rectangle whose colour comes from four caller-owned floats, with an
 * optional caption. CalcRelBounds asks cControl for the relative bounds and fills SwatchRel and
 * CaptionRel; CalcRects turns them into the absolute CaptionRect; OnRender redoes that layout
 * every frame before drawing.
 */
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

// Every press is reported as unhandled.
bool cColorSwatch::OnButtonDown(int) { return false; }
int cColorSwatch::GetType() const { return Types::ColorSwatch; }
cRect cColorSwatch::GetRelBounds() { return RelBounds; }

void cColorSwatch::CalcRelBounds() {
    const cTheme& t = GetTheme();
    RelBounds = cControl::SwatchRelBounds(this, cVec2(t.ColorSwatchWidth, t.ColorSwatchHeight), t.ColorSwatchFontID, Caption, &SwatchRel, &CaptionRel);
}

void cColorSwatch::CalcRects() { cControl::LayOutSwatch(this, &SwatchRel, &CaptionRel, &CaptionRect); }

void cColorSwatch::OnRender() {
    cVec2 corner;
    // Without a content corner nothing is laid out or drawn this frame.
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    cWnd::CalcTends();
    static cTheme::DrawArgs args;  // kept: its texts keep their storage
    cControl::SwatchArgs(this, cTheme::Parts::ColorSwatch, Caption, CaptionRect, &args);
    // The colour is read anew each frame, so Color must point at four live floats whenever the
    // swatch renders.
    args.Color = cColor(Color[0], Color[1], Color[2], Color[3]);
    GetTheme().Draw(args);
}

}  // namespace orvex
