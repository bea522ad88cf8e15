#include "app/TestScreenText.h"

#include <cmath>

#include "app/Penmark.h"
#include "app/Test3Dconnexion.h"
#include "app/TestTextStack.h"

namespace orvex {

void cTestScreenText::LayOut(Penmark* pen, Test3Dconnexion* tdx, const cRect& view) {
    for (cRect& box : Wanted) box = cRect::Empty;
    if (pen) {
        Wanted[PenLabels] = pen->LabelsBox();
        Wanted[PenSleep] = pen->SleepBox();
        Wanted[PenCoords] = pen->CoordsBox(view);
    }
    if (tdx) Wanted[TdxReadout] = tdx->ReadoutBox(view);
    // The pen test's two lines of words are one arrangement of its own.
    static const int groups[BoxCount] = {0, 0, 1, 2};
    cTestTextStack_Place(Wanted, groups, Placed, BoxCount, view);
}

// In whole pixels: text is laid out from a rounded start, so a whole shift
// moves it exactly as far as its box.
cVec2 cTestScreenText::Shift(Box box) const {
    if (Wanted[box].IsEmpty()) return cVec2::Zero;
    return cVec2(std::floor(Placed[box].Left - Wanted[box].Left + 0.5f),
                 std::floor(Placed[box].Top - Wanted[box].Top + 0.5f));
}

}  // namespace orvex
