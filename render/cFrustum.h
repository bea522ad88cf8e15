// cFrustum: an explicit view volume of eight corners and the six planes
// through them, for point and box visibility, framing and frustum drawing.
#pragma once

#include <cstdint>

#include "foundation/cMat4.h"
#include "foundation/cPlane.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"

namespace orvex {

class cBounds;

/*
================================================================================
cFrustum

A plain value. Corners 0-3 are the near quad, 4-7 the far quad, each in
camera terms bottom-left, bottom-right, top-right, top-left: the order of
cBounds::ToPoints, so a box's corners make a frustum too. Planes have unit
normals pointing out of the volume; a point is outside when
Normal·p + D > 0. A zero plane (from three collinear corners) culls nothing.
================================================================================
*/
class cFrustum {
public:
    cVec3 Points[8];
    cPlane Planes[6];  // near, far, bottom, top, left, right

    static const cFrustum Zero;  // every component 0: culls nothing

    // Two per face, wound so that the right-hand normal points out; the
    // first of each pair (0, 2, ..., 10) defines planes 0 to 5.
    static const int32_t Triangles[12][3];
    static const int32_t Segments[12][2];  // the twelve edges

    void CalcPlanes();
    // True (outside) when the point is above any plane; on a plane is inside.
    bool CullPoint(const cVec3& p) const;
    // True when the box transformed by m lies wholly outside; false when any
    // part of it may be inside.
    bool CullBounds(const cBounds& box, const cMat4& m) const;
    // Shrinks (components below 1) or grows both quads about their centres.
    void Scale(const cVec2& s);
};

}  // namespace orvex
