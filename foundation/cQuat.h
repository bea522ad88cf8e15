// cQuat: the rotation quaternion (x, y, z vector part, w scalar part) that
// animation keys and camera paths interpolate. q and -q are one rotation.
#pragma once

#include <ostream>

#include "foundation/cStr.h"
#include "foundation/cVec3.h"

namespace orvex {

template <class T>
class cMat3T;
template <class T>
class cMat4T;
class cAngles;
class cRotation;

/*
================================================================================
cQuat

a · b is the rotation a followed by b, so that ToMat3(a · b) =
ToMat3(a) · ToMat3(b). Logarithm, exponential and angular velocity work in
radians; every other angle is in degrees.
================================================================================
*/
class cQuat {
public:
    float x, y, z, w;

    cQuat() = default;
    constexpr cQuat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const cQuat Identity;
    static const cQuat Zero;

    bool operator==(const cQuat& b) const { return x == b.x && y == b.y && z == b.z && w == b.w; }
    bool operator!=(const cQuat& b) const { return !(*this == b); }
    cQuat operator+(const cQuat& b) const { return cQuat(x + b.x, y + b.y, z + b.z, w + b.w); }
    cQuat operator-(const cQuat& b) const { return cQuat(x - b.x, y - b.y, z - b.z, w - b.w); }
    cQuat operator-() const { return cQuat(-x, -y, -z, -w); }
    cQuat operator*(float s) const { return cQuat(x * s, y * s, z * s, w * s); }
    // This rotation, then b.
    cQuat operator*(const cQuat& b) const;
    float Dot(const cQuat& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
    float Length() const;
    // (-x, -y, -z, w) / |q|², or the quaternion itself when |q|² <= 0.
    cQuat Inverse() const;

    cAngles ToAngles() const;
    // Scale-free: any non-zero quaternion gives a rotation.
    cMat3T<float> ToMat3() const;
    cMat4T<float> ToMat4() const;
    cRotation ToRotation() const;
    // The unit axis times half the rotation angle, in radians.
    cVec3 ToAngularVelocity() const;
    // The four components with the given decimals, one blank apart.
    cStr ToStr(int decimals) const;

    // Component-wise blend, then normalised; shortArc flips q2 when q1 · q2 < 0.
    static cQuat Lerp(const cQuat& q1, const cQuat& q2, float t, bool shortArc);
    // Always the shorter arc (shortArc is not read); t not clamped, result not renormalised.
    static cQuat Slerp(const cQuat& q1, const cQuat& q2, float t, bool shortArc);
    // Control points a, b, c for Squad between q1 and q2.
    static void SquadSetup(const cQuat& q0, const cQuat& q1, const cQuat& q2, const cQuat& q3, cQuat& a, cQuat& b,
                           cQuat& c);
    static cQuat Squad(const cQuat& q1, const cQuat& a, const cQuat& b, const cQuat& c, float t);
    static cQuat Exp(const cQuat& q);
    static cQuat Ln(const cQuat& q);
    // Ln(a⁻¹ · b).
    static cQuat LnDif(const cQuat& a, const cQuat& b);
};

constexpr cQuat cQuat::Identity(0, 0, 0, 1);
constexpr cQuat cQuat::Zero(0, 0, 0, 0);

// "[x, y, z, w]", each as a double in the stream's format.
std::ostream& operator<<(std::ostream& out, const cQuat& q);

}  // namespace orvex
