// cPlane: a plane n·p + D = 0 with a unit normal; points with n·p + D > 0
// lie above it.
#pragma once

#include "foundation/cVec3.h"

namespace orvex {

class cBounds;
class cQuat;
template <class T>
class cMat4T;

/*
================================================================================
cPlane
================================================================================
*/
class cPlane {
public:
    cVec3 Normal;  // expected of unit length
    float D;

    cPlane() = default;
    constexpr cPlane(const cVec3& normal, float d) : Normal(normal), D(d) {}

    float SignedDistance(const cVec3& p) const { return Normal.Dot(p) + D; }
    // The orientation mirrored in the plane through the origin, handedness kept.
    cQuat MirrorOrient(const cQuat& q) const;
    // Whether every corner of the box, transformed by m, lies on or below.
    bool BelowPlane(const cBounds& box, const cMat4T<float>& m) const;
};

}  // namespace orvex
