// cRadialGeometry: quads, clip boxes and bars of segment gradients.
#include "render/cRadialGeometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/cMath.h"
#include "foundation/cVec4.h"

namespace orvex {

namespace {

cVec2 TransformPoint(const cVec2& p, const cMat4& m) {
    cVec4 v = cVec4(p.x, p.y, 0.0f, 1.0f) * m;
    // The divide is skipped only when w is exactly 1, so an affine matrix needs no division.
    if (v.w != 1.0f) return cVec2(v.x / v.w, v.y / v.w);
    return cVec2(v.x, v.y);
}

// Rounds half up: -0.5 becomes 0 and 2.5 becomes 3.
float Snap(float v) { return std::floor(v + 0.5f); }

}  // namespace

/*
================================================================================
cRadialGeometry
================================================================================
*/
const int cRadialGeometry::CaveCornerIndices[2][9] = {
    {0, 1, 2, 2, 1, 3, 2, 3, 4},
    {2, 4, 5, 6, 2, 7, 7, 2, 5},
};

void cRadialGeometry::Build(const cVec2& from, const cVec2& to, float segRadius, int flags, Segment* s) {
    // Ordered ends keep axis-aligned segments; any other becomes the diagonal
    // of their box.
    cVec2 mn(std::min(from.x, to.x), std::min(from.y, to.y));
    cVec2 mx(std::max(from.x, to.x), std::max(from.y, to.y));
    // A single point is widened in x so that the direction has a length; it then counts as
    // horizontal.
    if (mn == mx) mx.x += cMath::Epsilon;
    cVec2 u = mx - mn;
    float length = u.Length();
    if (length > 0) u = u * (1.0f / length);
    float r = segRadius;
    // p1 is r times the left-hand normal and p2 r times the right-hand one. A half flag zeroes the
    // other side; for u=(1,0) and r=2, p1=(0,2) and p2=(0,-2).
    cVec2 p1 = (flags & (HalfRight | HalfRightFlat)) ? cVec2(0, 0) : cVec2(-r * u.y, r * u.x);
    cVec2 p2 = (flags & (HalfLeft | HalfLeftFlat)) ? cVec2(0, 0) : cVec2(r * u.y, -r * u.x);
    cVec2 start = mn - u * r, end = mx + u * r;
    // The corners go round the rectangle. For mn=(0,0), mx=(10,0) and r=2 they are (-2,2),
    // (-2,-2), (12,-2) and (12,2).
    cVec2 q[4] = {start + p1, start + p2, end + p2, end + p1};
    for (int i = 0; i < 4; i++) s->Quad[i] = cVec3(q[i].x, q[i].y, 0.0f);
    s->From = mn;
    s->To = mx;

    // The ends are ordered, so only a direction within Epsilon of (1,0) is horizontal. Vertical
    // and diagonal segments are variant 1.
    bool horizontal = std::fabs(u.x - cVec2::AxisX.x) <= cMath::Epsilon && std::fabs(u.y) <= cMath::Epsilon;
    s->Variant = horizontal ? 0 : 1;
    s->ClipLo = mn - cVec2(r, r);
    s->ClipHi = mx + cVec2(r, r);
    // Flat ends clip where the segment ends instead of one radius beyond.
    if (flags & (ClipFrom | FlatFrom)) {
        // Only the coordinate along the variant moves, x when horizontal and y otherwise, so a
        // diagonal segment is clipped in y only.
        if (horizontal) s->ClipLo.x = mn.x;
        else s->ClipLo.y = mn.y;
    }
    if (flags & (ClipTo | FlatTo)) {
        if (horizontal) s->ClipHi.x = mx.x;
        else s->ClipHi.y = mx.y;
    }
    bool left = (flags & (HalfLeft | HalfLeftFlat)) != 0;
    // The half flags zero the other side, so these are the outer edge: q0 and q3 (p1 side) for
    // left, q1 and q2 (p2 side) otherwise.
    s->HalfFrom = left ? q[0] : q[1];
    s->HalfTo = left ? q[3] : q[2];
}

bool cRadialGeometry::ClipBox(const Segment& s, const cMat4& world, const cRect& clip, cRect* box) {
    cVec2 lo = TransformPoint(s.ClipLo, world), hi = TransformPoint(s.ClipHi, world);
    cRect b(Snap(lo.x), Snap(lo.y), Snap(hi.x), Snap(hi.y));
    // An inverted clip rectangle turns clipping off, so the snapped box is returned whole and
    // never rejected.
    if (clip.Left <= clip.Right && clip.Top <= clip.Bottom) {
        b = cRect(std::max(b.Left, clip.Left), std::max(b.Top, clip.Top), std::min(b.Right, clip.Right),
                  std::min(b.Bottom, clip.Bottom));
        if (b.IsEmpty()) return false;
    }
    *box = b;
    return true;
}

void cRadialGeometry::Bar(const cRect& r, int flags, cVec2* from, cVec2* to, float* radius) {
    float x0 = r.Left, y0 = r.Top, x1 = r.Right, y1 = r.Bottom;
    float W = x1 - x0, H = y1 - y0, h = std::min(W, H) * 0.5f;
    bool half = (flags & (HalfLeft | HalfLeftFlat | HalfRight | HalfRightFlat)) != 0;
    // h is half the shorter side; a half bar doubles the radius so that its drawn half fills the
    // whole thickness. For a 100×20 rectangle, h=10 and R is 10, or 20 with a half flag.
    float R = half ? 2.0f * h : h;
    bool vertical = W < H;
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Without end flags the ends sit R inside the short edges, so the round caps touch them. For
    // Left=0, Top=0 and 100×20, a=(10,10) and b=(90,10).
    cVec2 a = vertical ? cVec2(x0 + h, y0 + R) : cVec2(x0 + R, y0 + h);
    cVec2 b = vertical ? cVec2(x1 - h, y1 - R) : cVec2(x1 - R, y1 - h);
    // A cave end lies R beyond the edge and a flat or clip end lies on it; cave wins when both are
    // set.
    if (flags & CaveFrom) a = vertical ? cVec2(cx, y0 - R) : cVec2(x0 - R, cy);
    else if (flags & (ClipFrom | FlatFrom)) a = vertical ? cVec2(cx, y0) : cVec2(x0, cy);
    if (flags & CaveTo) b = vertical ? cVec2(cx, y1 + R) : cVec2(x1 + R, cy);
    else if (flags & (ClipTo | FlatTo)) b = vertical ? cVec2(cx, y1) : cVec2(x1, cy);
    // A half bar lies on the rectangle's edge, its drawn half inside.
    cVec2 shift(0, 0);
    // For a horizontal HalfLeft bar the shift is (0,-h), which puts the segment on the top edge
    // y0.
    if (flags & (HalfLeft | HalfLeftFlat)) shift = vertical ? cVec2(h, 0) : cVec2(0, -h);
    else if (flags & (HalfRight | HalfRightFlat)) shift = vertical ? cVec2(-h, 0) : cVec2(0, h);
    *from = a + shift;
    *to = b + shift;
    *radius = R;
}

float cRadialGeometry::CaveCorner(const cRect& r, cVec3 corners[8]) {
    float I = std::min(r.Right - r.Left, r.Bottom - r.Top);
    float x = r.Left, y = r.Bottom;
    const cVec3 points[8] = {
        cVec3(x - I, y, 0), cVec3(x - I, y - I, 0), cVec3(x, y, 0),     cVec3(x, y - I, 0),
        cVec3(x + I, y - I, 0), cVec3(x + I, y, 0), cVec3(x, y + I, 0), cVec3(x + I, y + I, 0),
    };
    for (int i = 0; i < 8; i++) corners[i] = points[i];
    return I;
}

}  // namespace orvex
