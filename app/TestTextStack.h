// Stacks the interactive tests' text boxes on screen: each keeps the place
// it asks for while that lies inside the view and clear of the boxes placed
// before it; otherwise it is moved inside the view and then up, just above
// the lowest earlier box above which it is clear. Boxes of one group are
// arranged by their test and are not kept clear of each other.
#pragma once

#include "foundation/cRect.h"

namespace orvex {

// Room left between a box that had to be moved inside the view and the edge
// it crossed.
constexpr float cTestTextStack_EdgeMargin = 8;
// Room kept between two boxes, so that stacked lines stay apart.
constexpr float cTestTextStack_Gap = 2;

// Fills placed[i] for wanted[i] of group groups[i], in order; an empty
// wanted box is not shown and its placed box is empty too.
void cTestTextStack_Place(const cRect* wanted, const int* groups, cRect* placed, int count, const cRect& view);

}  // namespace orvex
