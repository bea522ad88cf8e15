// The interactive tests' text lines laid out together, so that none overlaps
// another and none leaves the view: the pen test's line of input kinds and
// its sleep line, the 3D-mouse readout and the pen test's coordinates line
// each keep the place their test gives them while it is free, and are
// stacked otherwise. Both tests lay out the same lines from the same state,
// so each draws its own where the other left room for them.
#pragma once

#include "foundation/cRect.h"
#include "foundation/cVec2.h"

namespace orvex {

class Penmark;
class Test3Dconnexion;

/*
================================================================================
cTestScreenText
================================================================================
*/
struct cTestScreenText {
    // In placing order: the lines with places of their own first, the
    // centred coordinates line last, so that it is the one that gives way.
    enum Box { PenLabels, PenSleep, TdxReadout, PenCoords, BoxCount };

    cRect Wanted[BoxCount];  // the glyphs' boxes where the tests put them; empty: not shown
    cRect Placed[BoxCount];

    // Lays out the lines of the tests shown in the view; either may be null.
    void LayOut(Penmark* pen, Test3Dconnexion* tdx, const cRect& view);
    // How far a box was moved from where its test puts it, in whole pixels.
    cVec2 Shift(Box box) const;
};

}  // namespace orvex
