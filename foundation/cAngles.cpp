/*
 * Normalises Euler angles field by field into [0, 360) or (-180, 180] and turns them into
 * rotations. Every conversion starts from the one matrix cMat3::RotationXYZ builds, so the
 * quaternion, the 4x4 matrix and the basis vectors all come from the same rotation.
 * EnsureShortestPath pairs two angle sets for blending.
 */
#include "foundation/cAngles.h"

#include <cmath>

#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"

namespace orvex {

namespace {

// Into [0, 360) unless already there; a - floor(a / 360) · 360 in float.
float Wrap360(float a) {
    // Values already in range are returned untouched, so normalising again cannot drift. For
    // example, -30 gives -30 + 360 = 330, and 725 gives 725 - 720 = 5.
    if (a >= 360.0f || a < 0.0f) a = a - std::floor(a / 360.0f) * 360.0f;
    return a;
}

float Wrap180(float a) {
    a = Wrap360(a);
    // Only values above 180 fold down. So 180 stays 180, -180 becomes 180 through Wrap360, and 270
    // becomes -90.
    if (a > 180.0f) a -= 360.0f;
    return a;
}

}  // namespace

cStr cAngles::ToString(int decimals) const {
    const float values[3] = {Pitch, Yaw, Roll};
    return cStr::ToString(values, 3, decimals, " ");
}

void cAngles::Normalize360() {
    Pitch = Wrap360(Pitch);
    Yaw = Wrap360(Yaw);
    Roll = Wrap360(Roll);
}

void cAngles::Normalize180() {
    Pitch = Wrap180(Pitch);
    Yaw = Wrap180(Yaw);
    Roll = Wrap180(Roll);
}

cQuat cAngles::ToQuat() const { return ToMat3().ToQuat(); }

cMat3 cAngles::ToMat3() const { return cMat3::RotationXYZ(Pitch, Yaw, Roll); }

cMat4 cAngles::ToMat4() const { return cMat4::FromMat3(ToMat3()); }

void cAngles::ToVectors(cVec3* forward, cVec3* right, cVec3* up) const {
    ToMat3().ToVectors(forward, right, up);
}

cVec3 cAngles::ToForward() const { return ToMat3().ToForward(); }

cVec3 cAngles::ToRight() const { return ToMat3().ToRight(); }

cVec3 cAngles::ToUp() const { return ToMat3().ToUp(); }

void cAngles::EnsureShortestPath(cAngles* from, cAngles* to) {
    float* a[3] = {&from->Pitch, &from->Yaw, &from->Roll};
    float* b[3] = {&to->Pitch, &to->Yaw, &to->Roll};
    // The wrapped difference is added to from. For example, from -90 and to 180 give a difference
    // of 270, which wraps to -90, so to becomes -180.
    for (int i = 0; i < 3; i++) {
        *a[i] = Wrap180(*a[i]);
        *b[i] = Wrap180(*b[i]);
        *b[i] = *a[i] + Wrap180(*b[i] - *a[i]);
    }
}

std::ostream& operator<<(std::ostream& out, const cAngles& a) {
    return out << "[" << double(a.Pitch) << ", " << double(a.Yaw) << ", " << double(a.Roll) << "]";
}

}  // namespace orvex
