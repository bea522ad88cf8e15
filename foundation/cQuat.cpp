/*
 * Quaternion algebra, conversions to matrices, axis-angle rotations and angular velocity, and
 * interpolation. Lerp and Slerp blend two keys. SquadSetup turns four keys into the controls a, b
 * and c, and Squad blends between q1 and c with them. Exp, Ln and LnDif supply the logarithms that
 * SquadSetup uses.
 */
#include "foundation/cQuat.h"

#include <cmath>

#include "foundation/cAngles.h"
#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cRotation.h"

namespace orvex {

namespace {

cVec3 VectorPart(const cQuat& q) { return cVec3(q.x, q.y, q.z); }

}  // namespace

/*
================================================================================
Algebra
================================================================================
*/
cQuat cQuat::operator*(const cQuat& b) const {
    const cQuat& a = *this;
    // Each cross term has the opposite sign of the Hamilton product a·b, so this computes the
    // Hamilton product b·a.
    return cQuat(b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y,  //
                 b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,  //
                 b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w,  //
                 b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z);
}

float cQuat::Length() const { return std::sqrt(Dot(*this)); }

cQuat cQuat::Inverse() const {
    float lengthSq = Dot(*this);
    if (lengthSq <= 0) return *this;
    // The conjugate over the squared length; for a unit quaternion this is just the conjugate.
    return cQuat(-x, -y, -z, w) * (1.0f / lengthSq);
}

/*
================================================================================
Conversions
================================================================================
*/
cAngles cQuat::ToAngles() const { return ToMat3().ToAngles(); }

cMat3 cQuat::ToMat3() const {
    // e is 2 over the squared length, so a non-unit quaternion still gives a rotation matrix.
    float e = 2.0f / (x * x + y * y + z * z + w * w);
    return cMat3(1 - (y * y + z * z) * e, (w * z + x * y) * e, (x * z - w * y) * e,  //
                 (x * y - w * z) * e, 1 - (z * z + x * x) * e, (y * z + w * x) * e,  //
                 (w * y + x * z) * e, (y * z - w * x) * e, 1 - (y * y + x * x) * e);
}

cMat4 cQuat::ToMat4() const { return cMat4::FromMat3(ToMat3()); }

cRotation cQuat::ToRotation() const {
    // A w rounded to 1 or above means no rotation: angle 0 about Z.
    if (w >= 1.0f) return cRotation(cVec3::Zero, cVec3::AxisZ, 0.0f);
    float half = cMath::ClampedAcos(w);
    if (half == 0.0f) return cRotation(cVec3::Zero, cVec3::AxisZ, 0.0f);
    cVec3 axis = VectorPart(*this).Normalized();
    axis.FixDegenerateNormal();
    // acos(w) is half the angle. For example, w = 0.7071 gives 0.785 rad, which becomes 90
    // degrees.
    return cRotation(cVec3::Zero, axis, half * (2.0f * cMath::DegsPerRad));
}

cVec3 cQuat::ToAngularVelocity() const { return VectorPart(*this).Normalized() * cMath::ClampedAcos(w); }

cStr cQuat::ToStr(int decimals) const {
    const float values[4] = {x, y, z, w};
    return cStr::ToString(values, 4, decimals, " ");
}

/*
================================================================================
Interpolation
================================================================================
*/
cQuat cQuat::Lerp(const cQuat& q1, const cQuat& q2, float t, bool shortArc) {
    // -q2 is the same rotation on the nearer hemisphere, so with shortArc the blend goes the
    // shorter way.
    cQuat to = shortArc && q1.Dot(q2) < 0 ? -q2 : q2;
    cQuat r = q1 + (to - q1) * t;
    float length = r.Length();
    // The straight blend falls inside the unit sphere, so it is rescaled to unit length; a zero
    // result stays zero.
    return length > 0 ? r * (1.0f / length) : r;
}

cQuat cQuat::Slerp(const cQuat& q1, const cQuat& q2, float t, bool /*shortArc*/) {
    float d = q1.Dot(q2);
    cQuat to = q2;
    // Flipped on a negative dot, whatever shortArc says.
    if (d < 0) {
        d = -d;
        to = -q2;
    }
    float w1 = 1 - t;
    float w2 = t;
    // Near-parallel keys keep the linear weights, because sinTheta is near zero there. Otherwise,
    // for theta = pi/2 and t = 0.5, both weights are sin(pi/4) = 0.7071.
    if (1 - d > 1e-6f) {
        float theta = cMath::ClampedAcos(d);
        float sinTheta = std::sin(theta);
        w1 = std::sin((1 - t) * theta) / sinTheta;
        w2 = std::sin(t * theta) / sinTheta;
    }
    return q1 * w1 + to * w2;
}

cQuat cQuat::Squad(const cQuat& q1, const cQuat& a, const cQuat& b, const cQuat& c, float t) {
    // The weight 2t(1-t) is 0 at t = 0 and at t = 1, so the curve starts at q1 and ends at c.
    return Slerp(Slerp(q1, c, t, true), Slerp(a, b, t, true), 2 * t * (1 - t), true);
}

void cQuat::SquadSetup(const cQuat& q0, const cQuat& q1, const cQuat& q2, const cQuat& q3, cQuat& a, cQuat& b,
                       cQuat& c) {
    // Keys are flipped onto their neighbour's hemisphere so that each step takes the short arc.
    cQuat p0 = q0.Dot(q1) < 0 ? -q0 : q0;
    cQuat p2 = q1.Dot(q2) < 0 ? -q2 : q2;
    cQuat p3 = p2.Dot(q3) < 0 ? -q3 : q3;
    cQuat tangent1 = (LnDif(q1, p2) + LnDif(q1, p0)) * -0.25f;
    cQuat tangent2 = (LnDif(p2, p3) + LnDif(p2, q1)) * -0.25f;
    a = q1 * Exp(tangent1);
    b = p2 * Exp(tangent2);
    c = p2;
}

cQuat cQuat::Exp(const cQuat& q) {
    float theta = VectorPart(q).Length();
    if (theta == 0) return cQuat(0, 0, 0, std::cos(0.0f));
    cVec3 v = VectorPart(q) * (std::sin(theta) / theta);
    return cQuat(v.x, v.y, v.z, std::cos(theta));
}

cQuat cQuat::Ln(const cQuat& q) {
    float n = VectorPart(q).Length();
    if (std::fabs(n) <= cMath::Epsilon) return Zero;
    // atan2(n, w) / n scales the vector part to the half angle, whatever the length.
    cVec3 v = VectorPart(q) * (std::atan2(n, q.w) / n);
    return cQuat(v.x, v.y, v.z, 0);
}

cQuat cQuat::LnDif(const cQuat& a, const cQuat& b) { return Ln(a.Inverse() * b); }

std::ostream& operator<<(std::ostream& out, const cQuat& q) {
    return out << "[" << double(q.x) << ", " << double(q.y) << ", " << double(q.z) << ", " << double(q.w) << "]";
}

}  // namespace orvex
