// cSphere: a centre and a radius, with plane distance, ray and segment tests
// and spheres around point sets.
#pragma once

#include "foundation/cVec2.h"
#include "foundation/cVec3.h"

namespace orvex {

class cPlane;

/*
================================================================================
cSphere
================================================================================
*/
class cSphere {
public:
    cVec3 Center;
    float Radius;

    cSphere() = default;
    constexpr cSphere(const cVec3& center, float radius) : Center(center), Radius(radius) {}

    // Distance from the surface to the plane: 0 when they meet, negative below.
    float SignedDistanceToPlane(const cPlane& plane) const;
    // Both parameters of the line's crossings (t1 the far one for a positive
    // direction length); false and untouched when the line misses.
    bool RayIntersection(const cVec3& origin, const cVec3& dir, float& t1, float& t2) const;
    // The first sphere hit along a ray with a unit direction, in an array with
    // stride bytes between spheres (below 16 counts as 16): its index, the hit
    // point and the unit normal there. Untouched outputs when nothing is hit.
    static bool RayIntersection(const cSphere* spheres, int count, unsigned long stride, const cVec3& origin,
                                const cVec3& dir, int& index, cVec3& point, cVec3& normal);
    // Whether the segment a-b passes through the sphere (strictly).
    bool LineIntersection(const cVec3& a, const cVec3& b) const;

    // The centroid sphere of four points (not the smallest enclosing one).
    static cSphere FromPoints(const cVec3& a, const cVec3& b, const cVec3& c, const cVec3& d);
    // Centred on the points' bounding box, reaching the farthest point; no
    // points give the zero sphere.
    static cSphere FromPoints(const cVec2* points, int count);
    static cSphere FromPoints(const cVec3* points, int count);
};

}  // namespace orvex
