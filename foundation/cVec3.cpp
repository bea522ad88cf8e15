/*
 * Holds the out-of-line cVec3T members, explicitly instantiated for float and double: text output,
 * slerp, clean-up of normals, random directions, ray and point tests against triangles, conversion
 * to angles and perpendiculars, and batch transforms by 4x4 matrices. The members are mostly
 * independent. ToPerp returns the first result of ToPerps, the list transforms forward to the
 * pointer forms, and RandNormal draws from RandRange1.
 */
#include "foundation/cVec3.h"

#include <type_traits>

#include "foundation/cAngles.h"
#include "foundation/cMat3.h"
#include "foundation/cMat4.h"

namespace orvex {

template <class T>
cStr cVec3T<T>::ToString(int decimals) const {
    const T components[3] = {x, y, z};
    return cStr::ToString(components, 3, decimals, " ");
}

/*
================================================================================
Interpolation and clean-up
================================================================================
*/
template <class T>
cVec3T<T> cVec3T<T>::Slerp(const cVec3T& a, const cVec3T& b, T t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    T d = a.Dot(b);
    // Near parallel, sinTheta is close to 0, so a linear blend replaces the division.
    if (1 - d <= T(cMath::Epsilon)) return a * (1 - t) + b * t;
    T theta = cMath::ClampedAcos(d);
    T sinTheta = std::sin(theta);
    // For example, a = AxisX, b = AxisY and t = 0.5 give theta = pi/2 and a weight of sin(pi/4) ≈
    // 0.707 on each, so the result is (0.707, 0.707, 0).
    return a * (std::sin((1 - t) * theta) / sinTheta) + b * (std::sin(t * theta) / sinTheta);
}

namespace {

// Sets an axis component to +1 or -1; true when it changed.
template <class T>
bool SnapToUnit(T& c) {
    T snapped = c > 0 ? T(1) : T(-1);
    bool changed = c != snapped;
    c = snapped;
    return changed;
}

// Clears the two other components; true when one of them was not zero.
template <class T>
bool ClearOthers(T& p, T& q) {
    bool changed = p != 0 || q != 0;
    p = 0;
    q = 0;
    return changed;
}

}  // namespace

template <class T>
bool cVec3T<T>::FixDegenerateNormal() {
    // The tests run in order. (0, 0.3, 0) reaches the third and becomes (0, 1, 0), and (1, 0.02,
    // 0.01) reaches the fourth and becomes (1, 0, 0). A vector with no exact zero pair and no
    // exact ±1 is left as it is.
    if (x != 0 && y == 0 && z == 0) return SnapToUnit(x);
    if (x == 0 && y == 0) return SnapToUnit(z);
    if (x == 0 && z == 0) return SnapToUnit(y);
    if (std::fabs(x) == 1) return ClearOthers(y, z);
    if (std::fabs(y) == 1) return ClearOthers(x, z);
    if (std::fabs(z) == 1) return ClearOthers(x, y);
    return false;
}

template <class T>
bool cVec3T<T>::FixDenormals() {
    const T zeroTolerance = std::is_same<T, double>::value ? T(cMath::dEpsilon) : T(cMath::Epsilon);
    const T oneTolerance = T(cMath::Epsilon);
    bool changed = false;
    for (int i = 0; i < 3; i++) {
        T& c = (*this)[i];
        // Any component within tolerance, an exact 0 included, sets changed, so (0, 0, 1) returns
        // true.
        if (std::fabs(c) <= zeroTolerance) {
            c = 0;
            changed = true;
        }
    }
    for (int i = 0; i < 3; i++) {
        T& c = (*this)[i];
        if (std::fabs(c - 1) <= oneTolerance) {
            c = 1;
            changed = true;
        }
    }
    return changed;
}

/*
================================================================================
Random directions
================================================================================
*/
template <class T>
cVec3T<T> cVec3T<T>::RandRange1() {
    float x = cMath::RandRange1();
    float y = cMath::RandRange1();
    float z = cMath::RandRange1();
    return cVec3T(T(x), T(y), T(z));
}

template <class T>
cVec3T<T> cVec3T<T>::RandNormal() {
    for (;;) {
        cVec3T v = RandRange1();
        T lengthSq = v.LengthSq();
        if (lengthSq >= T(cMath::Epsilon) && lengthSq <= 1) return v / std::sqrt(lengthSq);
    }
}

/*
================================================================================
Triangles
================================================================================
*/
template <class T>
bool cVec3T<T>::RayTri(const cVec3T& origin, const cVec3T& dir, const cVec3T& c0, const cVec3T& c1,
                       const cVec3T& c2, T& u, T& v, T& t, bool cullBackFaces) {
    // det is e1·(dir×e2); when it is near 0, the ray runs parallel to the triangle's plane.
    const T epsilon = T(1e-6);
    cVec3T e1 = c1 - c0;
    cVec3T e2 = c2 - c0;
    cVec3T pv = dir.Cross(e2);
    T det = e1.Dot(pv);
    cVec3T s = origin - c0;
    cVec3T qv = s.Cross(e1);
    // u and v stay multiplied by det, so their bounds compare against det without a division; for
    // a negative det every inequality flips. For example, origin (0.25,0.25,1), dir (0,0,-1) and
    // triangle (0,0,0),(1,0,0),(0,1,0) give det 1, u = v = 0.25 and t = 1.
    if (det > epsilon) {
        u = s.Dot(pv);
        if (u < 0 || u > det) return false;
        v = dir.Dot(qv);
        if (v < 0 || u + v > det) return false;
    } else if (det < -epsilon && !cullBackFaces) {
        u = s.Dot(pv);
        if (u > 0 || u < det) return false;
        v = dir.Dot(qv);
        if (v > 0 || u + v < det) return false;
    } else {
        return false;
    }
    t = e2.Dot(qv) / det;
    u /= det;
    v /= det;
    return true;
}

template <class T>
bool cVec3T<T>::PointInTriangle(const cVec3T& p, const cVec3T& a, const cVec3T& b, const cVec3T& c) {
    cVec3T e0 = b - a;
    cVec3T e1 = c - a;
    cVec3T e2 = p - a;
    T d00 = e0.Dot(e0);
    T d01 = e0.Dot(e1);
    T d11 = e1.Dot(e1);
    T d20 = e2.Dot(e0);
    T d21 = e2.Dot(e1);
    T uScaled = d11 * d20 - d21 * d01;
    T vScaled = d21 * d00 - d01 * d20;
    // The right-hand side is the Gram determinant of the two edges; it is 0 for a degenerate
    // triangle, so the strict comparison then fails.
    return uScaled >= 0 && vScaled >= 0 && uScaled + vScaled < d00 * d11 - d01 * d01;
}

/*
================================================================================
Angles, frames and transforms
================================================================================
*/
template <class T>
cAngles cVec3T<T>::ToAngles() const {
    const T degsPerRad = T(cMath::DegsPerRad);
    T pitch = cMath::ClampedAsin(y) * degsPerRad;
    // Straight up or down, x and z vanish and yaw has no meaning, so it is set to 0. Otherwise
    // (-1, 0, 0) gives atan2(1, -0) = 90 degrees, and (0, 0, -1) gives 0.
    T yaw = pitch > -90 && pitch < 90 ? std::atan2(-x, -z) * degsPerRad : T(0);
    return cAngles(float(pitch), float(yaw), 0.0f);
}

template <class T>
void cVec3T<T>::ToPerps(cVec3T& first, cVec3T& second) const {
    const T degsPerRad = T(cMath::DegsPerRad);
    T yaw = 0;
    T horizontal = std::sqrt(x * x + z * z);
    // A vertical vector has no horizontal part and keeps yaw 0.
    if (horizontal != 0) {
        T c = z / horizontal;  // the angle between (x, z) and (0, 1)
        T theta = cMath::ClampedAcos(c);
        yaw = (x >= 0 ? theta : -theta) * degsPerRad;
    }
    T pitch = cMath::ClampedAsin(y / Length()) * degsPerRad;
    cMat3T<T> m = cMat3T<T>::RotationY(-yaw) * cMat3T<T>::RotationX(pitch);
    // The results are elements 0, 3, 6 and 1, 4, 7 of the rotation built from this vector's yaw
    // and pitch.
    first = cVec3T(m.m[0], m.m[3], m.m[6]);
    second = cVec3T(m.m[1], m.m[4], m.m[7]);
}

template <class T>
cVec3T<T> cVec3T<T>::ToPerp() const {
    cVec3T first, second;
    ToPerps(first, second);
    return first;
}

template <class T>
void cVec3T<T>::TransformCoordinate(cVec3T* points, int count, const cMat4T<T>& m) {
    for (int i = 0; i < count; i++) {
        cVec3T& p = points[i];
        cVec4T<T> h = cVec4T<T>(p.x, p.y, p.z, 1) * m;
        // An exact w of 1 skips the division, as it is for affine matrices.
        if (h.w == 1) {
            p = h.ToVec3();
        } else {
            p = h;  // divides by w
        }
    }
}

template <class T>
void cVec3T<T>::TransformCoordinate(cList<cVec3T>* list, const cMat4T<T>& m) {
    TransformCoordinate(list->Ptr(), list->Count(), m);
}

template <class T>
void cVec3T<T>::TransformNormal(cVec3T* points, int count, const cMat4T<T>& m) {
    // The 3x3 is taken once, before the loop.
    const cMat3T<T> linear = m.GetMat3();
    for (int i = 0; i < count; i++) points[i] = points[i] * linear;
}

template <class T>
void cVec3T<T>::TransformNormal(cList<cVec3T>* list, const cMat4T<T>& m) {
    TransformNormal(list->Ptr(), list->Count(), m);
}

// Explicit instantiation makes these out-of-line members available to cVec3 and dVec3 users.
template class cVec3T<float>;
template class cVec3T<double>;

}  // namespace orvex
