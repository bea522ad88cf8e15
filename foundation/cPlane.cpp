/*
 * Plane operations that need the matrix, quaternion and bounds types: mirroring an orientation,
 * and testing a transformed box against the plane.
 */
#include "foundation/cPlane.h"

#include "foundation/cBounds.h"
#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"

namespace orvex {

cQuat cPlane::MirrorOrient(const cQuat& q) const {
    cVec3 forward, right, up;
    q.ToMat3().ToVectors(&forward, &right, &up);
    auto reflect = [this](const cVec3& v) { return v - Normal * (2 * v.Dot(Normal)); };
    // The reflected right vector is negated to undo the reflection's handedness flip. The basis
    // then stays a rotation that converts to a quaternion.
    return cMat3::FromVectors(reflect(forward), -reflect(right), reflect(up)).ToQuat();
}

bool cPlane::BelowPlane(const cBounds& box, const cMat4& m) const {
    cVec3 corners[8];
    box.ToPoints(corners);
    cVec3::TransformCoordinate(corners, 8, m);
    // A corner exactly on the plane (distance 0) counts as below.
    for (const cVec3& p : corners)
        if (SignedDistance(p) > 0) return false;
    return true;
}

}  // namespace orvex
