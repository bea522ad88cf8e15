// Small rectangle operations shared by the windows: overlap, hit test with
// the edges included, moves and rounding to whole pixels.
#pragma once

#include <cmath>

#include "foundation/cRect.h"
#include "foundation/cVec2.h"

namespace orvex {
namespace WndRects {

inline cRect Intersect(const cRect& a, const cRect& b) {
    return cRect(std::fmax(a.Left, b.Left), std::fmax(a.Top, b.Top), std::fmin(a.Right, b.Right),
                 std::fmin(a.Bottom, b.Bottom));
}

// Edges included.
inline bool Contains(const cRect& r, const cVec2& p) {
    return p.x >= r.Left && p.x <= r.Right && p.y >= r.Top && p.y <= r.Bottom;
}

inline void Offset(cRect* r, float dx, float dy) {
    r->Left += dx;
    r->Right += dx;
    r->Top += dy;
    r->Bottom += dy;
}

inline cRect Moved(const cRect& r, float dx, float dy) {
    return cRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

// The house rounding: floor(v + 0.5).
inline float Round(float v) { return std::floor(v + 0.5f); }

inline cRect Rounded(const cRect& r) { return cRect(Round(r.Left), Round(r.Top), Round(r.Right), Round(r.Bottom)); }

// Scaled by s about its centre.
inline cRect ScaledAboutCentre(const cRect& r, float s) {
    float cx = (r.Left + r.Right) * 0.5f, cy = (r.Top + r.Bottom) * 0.5f;
    float hw = r.Width() * 0.5f * s, hh = r.Height() * 0.5f * s;
    return cRect(cx - hw, cy - hh, cx + hw, cy + hh);
}

// Max, then min: a bound pair that crossed gives hi, never undefined.
inline float Limit(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }

}  // namespace WndRects
}  // namespace orvex
