/*
 * Builds axis-aligned boxes from point arrays and answers distance, ray and transform queries on
 * them. FromPoints starts from the first point rather than from Empty, so one point gives a
 * zero-size box. Transform expands a box to its eight corners with ToPoints, transforms them as
 * coordinates and rebuilds a box around them with FromPoints.
 */
#include "foundation/cBounds.h"

#include <cstdint>
#include <cstring>

#include "foundation/cMat4.h"

namespace orvex {

// Constant-initialised (constexpr constructor), so static initialisers may read them.
const cBounds cBounds::Zero(cVec3(0, 0, 0), cVec3(0, 0, 0));
// Min is the largest float and Max its negative, so the first cVec3::Min and Max against any real
// point replace both.
const cBounds cBounds::Empty(cVec3(cMath::FloatMaxValue, cMath::FloatMaxValue, cMath::FloatMaxValue),
                             cVec3(-cMath::FloatMaxValue, -cMath::FloatMaxValue, -cMath::FloatMaxValue));
const cBounds cBounds::One(cVec3(-1, -1, -1), cVec3(1, 1, 1));

/*
================================================================================
Boxes of points
================================================================================
*/
cBounds cBounds::FromPoints(const cVec2* points, int count) {
    if (!points || count <= 0) return Empty;  // no first point to read
    cBounds box(cVec3(points[0].x, points[0].y, 0), cVec3(points[0].x, points[0].y, 0));
    for (int i = 1; i < count; i++) {
        cVec3 p(points[i].x, points[i].y, 0);
        box.Min = cVec3::Min(box.Min, p);
        box.Max = cVec3::Max(box.Max, p);
    }
    return box;
}

cBounds cBounds::FromPoints(const cVec3* points, int count) {
    if (!points || count <= 0) return Empty;
    cBounds box(points[0], points[0]);
    for (int i = 1; i < count; i++) {
        box.Min = cVec3::Min(box.Min, points[i]);
        box.Max = cVec3::Max(box.Max, points[i]);
    }
    return box;
}

cBounds cBounds::FromPoints(const cList<cVec3>& points) { return FromPoints(points.Ptr(), points.Count()); }

/*
================================================================================
Queries
================================================================================
*/
namespace {

// One axis's share of the squared distance: 0 within [min, max], otherwise the squared gap to the
// nearer side. For example, p 5 against 0..3 gives 4.
float AxisGapSq(float p, float min, float max) {
    if (p < min) return (min - p) * (min - p);
    if (p > max) return (p - max) * (p - max);
    return 0;
}

// A square root from the float's bits: halve the exponent (good to a few percent).
float ApproximateSqrt(float s) {
    // memcpy moves the float's bits into an int and back without breaking the aliasing rules.
    int32_t bits;
    memcpy(&bits, &s, sizeof bits);
    bits = ((bits - 0x00800000) >> 1) + 0x20000000;
    float root;
    memcpy(&root, &bits, sizeof root);
    return root;
}

}  // namespace

float cBounds::DistanceToPointSq(const cVec2& p) const {
    return AxisGapSq(p.x, Min.x, Max.x) + AxisGapSq(p.y, Min.y, Max.y);
}

float cBounds::DistanceToPointSq(const cVec3& p) const {
    return AxisGapSq(p.x, Min.x, Max.x) + AxisGapSq(p.y, Min.y, Max.y) + AxisGapSq(p.z, Min.z, Max.z);
}

void cBounds::ToPoints(cVec3* points) const {
    points[0] = cVec3(Max.x, Min.y, Min.z);
    points[1] = cVec3(Min.x, Min.y, Min.z);
    points[2] = cVec3(Min.x, Max.y, Min.z);
    points[3] = cVec3(Max.x, Max.y, Min.z);
    points[4] = cVec3(Max.x, Min.y, Max.z);
    points[5] = cVec3(Min.x, Min.y, Max.z);
    points[6] = cVec3(Min.x, Max.y, Max.z);
    points[7] = cVec3(Max.x, Max.y, Max.z);
}

bool cBounds::RayIntersection(const cVec3& origin, const cVec3& dir, float& t) const {
    bool inside = true;
    bool proposed = false;
    int hitAxis = 0;
    t = 0;
    // On each axis where the origin lies outside, the face nearer the origin is a candidate. The
    // entry is on the candidate reached last, the one with the largest |t|.
    for (int i = 0; i < 3; i++) {
        float plane;
        if (origin[i] < Min[i]) {
            plane = Min[i];
        } else if (origin[i] > Max[i]) {
            plane = Max[i];
        } else {
            continue;  // inside on this axis: no candidate plane
        }
        inside = false;
        if (dir[i] == 0) continue;
        // The farther plane wins, compared without dividing.
        if (!proposed || std::fabs(origin[i] - plane) > std::fabs(t * dir[i])) {
            t = (plane - origin[i]) / dir[i];
            hitAxis = i;
            proposed = true;
        }
    }
    // With no candidate, either the origin is inside on every axis (true, t 0), or every outside
    // axis has a zero direction and the line runs beside the box (false).
    if (!proposed) {
        t = 0;
        return inside;
    }
    cVec3 hit = origin + dir * t;
    float tolerance = 0x1p-10f * ApproximateSqrt((Max - Min).LengthSq());
    // Only the two other axes need checking, with slack scaled by the box size. For example, box
    // 0..1, origin (-1, 0.5, 0.5) and dir (1, 0, 0): axis 0 proposes plane 0 at t 1, and the hit
    // (0, 0.5, 0.5) lies inside in y and z, so the result is true.
    for (int k = 1; k <= 2; k++) {
        int axis = (hitAxis + k) % 3;
        if (!(Min[axis] - tolerance <= hit[axis] && hit[axis] <= Max[axis] + tolerance)) return false;
    }
    return true;
}

cBounds cBounds::Transform(const cBounds& box, const cMat4& m) {
    // Only x and y are tested, so Empty, which is inverted on all axes, maps to Empty rather than
    // to a box around huge transformed corners.
    if (box.Min.x > box.Max.x || box.Min.y > box.Max.y) return Empty;
    cVec3 corners[8];
    box.ToPoints(corners);
    cVec3::TransformCoordinate(corners, 8, m);
    return FromPoints(corners, 8);
}

void cBounds::Transform(const cMat4& m) { *this = Transform(*this, m); }

}  // namespace orvex
