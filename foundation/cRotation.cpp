/*
 * Converts an axis and a degree angle into a matrix, angles, a quaternion or an angular velocity;
 * the matrix is built once and cached, and angles and the 4x4 matrix go through it.
 */
#include "foundation/cRotation.h"

#include <cmath>

#include "foundation/cAngles.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"

namespace orvex {

const cMat3& cRotation::ToMat3() const {
    if (!CacheValid) {
        CachedMatrix = cMat3::Rotation(Axis, Angle);
        CacheValid = true;
    }
    return CachedMatrix;
}

cAngles cRotation::ToAngles() const { return ToMat3().ToAngles(); }

cQuat cRotation::ToQuat() const {
    // Half the angle in radians, as the quaternion form needs.
    float half = Angle * cMath::RadsPerDeg * 0.5f;
    cVec3 v = Axis * std::sin(half);
    return cQuat(v.x, v.y, v.z, std::cos(half));
}

cMat4 cRotation::ToMat4() const { return cMat4::FromMat3(ToMat3()); }

cVec3 cRotation::ToAngularVelocity() const { return Axis * (Angle * cMath::RadsPerDeg); }

void cRotation::Normalize180() {
    // Example: -190 becomes 170; 540 becomes 180.
    float a = Angle - std::floor(Angle / 360.0f) * 360.0f;
    if (a > 180.0f) {
        a -= 360.0f;
    } else if (a < -180.0f) {
        a += 360.0f;
    }
    Angle = a;
}

void cRotation::Normalize360() {
    float a = Angle - std::floor(Angle / 360.0f) * 360.0f;
    if (a > 360.0f) {
        a -= 360.0f;
    } else if (a < 0.0f) {
        a += 360.0f;
    }
    Angle = a;
}

}  // namespace orvex
