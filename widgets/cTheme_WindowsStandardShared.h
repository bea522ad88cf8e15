// Small rectangle, colour and glyph-placement helpers shared by the bevelled
// theme's drawing files; not part of the theme's interface.
#pragma once

#include <cmath>

#include "foundation/cColor.h"
#include "foundation/cMat4.h"
#include "foundation/cRect.h"

namespace orvex {

inline cColor cTheme_WindowsStandard_WithAlpha(const cColor& c, float alpha) { return cColor(c.r, c.g, c.b, alpha); }

inline cRect cTheme_WindowsStandard_Intersect(const cRect& a, const cRect& b) {
    return cRect(std::fmax(a.Left, b.Left), std::fmax(a.Top, b.Top), std::fmin(a.Right, b.Right),
                 std::fmin(a.Bottom, b.Bottom));
}

// A glyph's origin on pixel (x, y), turned first by degrees about z.
inline cMat4 cTheme_WindowsStandard_GlyphAt(float x, float y, float degrees = 0) {
    if (degrees == 0) return cMat4::Translation(x, y);
    return cMat4::RotationZ(degrees) * cMat4::Translation(x, y);
}

}  // namespace orvex
