/*
 * Builds and reads 3×3 matrices for float and double: products, transpose, determinant and
 * inverse, rotation and scaling builders that take angles in degrees, and conversions to frame
 * vectors, a quaternion and pitch, yaw and roll. The builders convert degrees through Radians.
 * FromVectors stores a frame as the rows right, up and negated forward, and ToQuat rebuilds its
 * rows from that layout. ToAngles reads back the element layout that RotationXYZ writes.
 */
#include "foundation/cMat3.h"

#include <cmath>
#include <type_traits>

#include "foundation/cAngles.h"
#include "foundation/cQuat.h"

namespace orvex {

namespace {

template <class T>
T Radians(T degrees) {
    return degrees * T(cMath::RadsPerDeg);
}

// The threshold at or below which Invert treats a determinant as zero; double matrices use their
// own constant.
template <class T>
T InvertEpsilon() {
    return std::is_same<T, double>::value ? T(cMath::dMatrixInvertEpsilon) : T(cMath::MatrixInvertEpsilon);
}

}  // namespace

/*
================================================================================
Products and inverse
================================================================================
*/
template <class T>
cMat3T<T> cMat3T<T>::operator*(const cMat3T& b) const {
    cMat3T r;
    // Entry (row, column) is the dot product of this matrix's row with b's column.
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++)
            r(row, column) = (*this)(row, 0) * b(0, column) + (*this)(row, 1) * b(1, column) +
                             (*this)(row, 2) * b(2, column);
    return r;
}

template <class T>
cMat3T<T> cMat3T<T>::Transposed() const {
    return cMat3T(m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]);
}

template <class T>
T cMat3T<T>::Determinant() const {
    // Expands along m[0], m[1] and m[2]; Scaling(2) gives 2 · 2 · 2 = 8.
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

template <class T>
bool cMat3T<T>::Invert(const cMat3T& src, cMat3T* dst) {
    T det = src.Determinant();
    // A near-singular matrix returns false and leaves dst unwritten.
    if (std::fabs(det) <= InvertEpsilon<T>()) return false;
    const T* a = src.m;
    // The adjugate divided by det is the inverse. For Scaling(2, 4, 1), det is 8 and the
    // adjugate's diagonal of 4, 2 and 8 becomes 0.5, 0.25 and 1.
    cMat3T adjugate(a[4] * a[8] - a[5] * a[7], a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
                    a[5] * a[6] - a[3] * a[8], a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
                    a[3] * a[7] - a[4] * a[6], a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3]);
    for (int i = 0; i < 9; i++) dst->m[i] = adjugate.m[i] / det;  // src fully read: dst may be src
    return true;
}

/*
================================================================================
Builders
================================================================================
*/
template <class T>
cMat3T<T> cMat3T<T>::RotationX(T degrees) {
    T c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    // RotationX(90) gives c = 0 and s = 1, so the rows read (1,0,0), (0,0,1) and (0,-1,0).
    return cMat3T(1, 0, 0, 0, c, s, 0, -s, c);
}

template <class T>
cMat3T<T> cMat3T<T>::RotationY(T degrees) {
    T c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return cMat3T(c, 0, -s, 0, 1, 0, s, 0, c);
}

template <class T>
cMat3T<T> cMat3T<T>::RotationZ(T degrees) {
    T c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return cMat3T(c, s, 0, -s, c, 0, 0, 0, 1);
}

template <class T>
cMat3T<T> cMat3T<T>::RotationXYZ(T pitch, T yaw, T roll) {
    T cp = std::cos(Radians(pitch)), sp = std::sin(Radians(pitch));
    T cy = std::cos(Radians(yaw)), sy = std::sin(Radians(yaw));
    T cr = std::cos(Radians(roll)), sr = std::sin(Radians(roll));
    // m[2] is -sin(yaw), m[5] and m[8] carry pitch, and m[1] and m[0] carry roll, each scaled by
    // cos(yaw); ToAngles reads these elements back.
    return cMat3T(cy * cr, cy * sr, -sy,                                    //
                  sp * sy * cr - cp * sr, cp * cr + sp * sy * sr, sp * cy,  //
                  cp * sy * cr + sp * sr, cp * sy * sr - sp * cr, cp * cy);
}

template <class T>
cMat3T<T> cMat3T<T>::EulerZYX(T a, T b, T c) {
    T ca = std::cos(Radians(a)), sa = std::sin(Radians(a));
    T cb = std::cos(Radians(b)), sb = std::sin(Radians(b));
    T cc = std::cos(Radians(c)), sc = std::sin(Radians(c));
    return cMat3T(cc * cb, sb * sa * cc - ca * sc, sb * ca * cc + sa * sc,  //
                  sc * cb, sa * sc * sb + ca * cc, ca * sc * sb - sa * cc,  //
                  -sb, cb * sa, cb * ca);
}

template <class T>
cMat3T<T> cMat3T<T>::Rotation(const cVec3T<T>& axis, T degrees) {
    // Expands the quaternion for half the angle. The axis is not normalized here, so only a
    // unit-length axis gives a pure rotation.
    T half = Radians(degrees) / 2;
    T s = std::sin(half);
    T qx = axis.x * s, qy = axis.y * s, qz = axis.z * s, qw = std::cos(half);
    return cMat3T(1 - 2 * (qy * qy + qz * qz), 2 * (qx * qy + qw * qz), 2 * (qx * qz - qw * qy),  //
                  2 * (qx * qy - qw * qz), 1 - 2 * (qz * qz + qx * qx), 2 * (qy * qz + qw * qx),  //
                  2 * (qw * qy + qx * qz), 2 * (qy * qz - qw * qx), 1 - 2 * (qx * qx + qy * qy));
}

template <class T>
cMat3T<T> cMat3T<T>::Scaling(T s) {
    return Scaling(s, s, s);
}

template <class T>
cMat3T<T> cMat3T<T>::Scaling(T sx, T sy) {
    // The two-component forms leave the z scale at 1.
    return Scaling(sx, sy, T(1));
}

template <class T>
cMat3T<T> cMat3T<T>::Scaling(T sx, T sy, T sz) {
    return cMat3T(sx, 0, 0, 0, sy, 0, 0, 0, sz);
}

template <class T>
cMat3T<T> cMat3T<T>::Scaling(const cVec2T<T>& s) {
    return Scaling(s.x, s.y, T(1));
}

template <class T>
cMat3T<T> cMat3T<T>::Scaling(const cVec3T<T>& s) {
    return Scaling(s.x, s.y, s.z);
}

/*
================================================================================
Frames
================================================================================
*/
template <class T>
void cMat3T<T>::ToVectors(cVec3T<T>* forward, cVec3T<T>* right, cVec3T<T>* up) const {
    if (forward) *forward = ToForward();
    if (right) *right = ToRight();
    if (up) *up = ToUp();
}

template <class T>
cMat3T<T> cMat3T<T>::FromVectors(const cVec3T<T>& forward, const cVec3T<T>& right, const cVec3T<T>& up) {
    return cMat3T(right.x, right.y, right.z, up.x, up.y, up.z, -forward.x, -forward.y, -forward.z);
}

template <>
cMat3 cMat3::FromForward(const cVec3& forward) {
    cVec3 n = forward.Normalized();
    cVec3 right = forward.Cross(cVec3::AxisY);
    cVec3 up = right.Cross(n);
    return FromVectors(n, right, up);
}

template <>
cQuat cMat3::ToQuat() const {
    // Rebuilds an orthonormal basis from the right and up rows, so a slightly skewed or scaled
    // matrix still gives rotation rows.
    cVec3 r0 = ToRight().Normalized();
    cVec3 r2 = r0.Cross(ToUp()).Normalized();
    cVec3 r1 = r2.Cross(r0).Normalized();
    cMat3 o = FromVectors(-r2, r0, r1);  // rows r0, r1, r2
    float trace = r0.x + r1.y + r2.z;
    if (trace > 0) {
        float f = 0.5f / std::sqrt(1 + trace);
        return cQuat((r1.z - r2.y) * f, (r2.x - r0.z) * f, (r0.y - r1.x) * f, (1 + trace) * f);
    }
    // With a trace of zero or less, choosing the largest diagonal element keeps s away from zero.
    // A 180° turn about X has the diagonal 1, -1, -1, which picks i = 0, s = 4 and f = 0.25,
    // giving (1, 0, 0, 0).
    int i = 0;
    if (o(1, 1) > o(0, 0)) i = 1;
    if (o(2, 2) > o(i, i)) i = 2;
    int j = (i + 1) % 3;
    int k = (j + 1) % 3;
    float s = 1 + o(i, i) - o(j, j) - o(k, k);
    float f = 0.5f / std::sqrt(s);
    float q[3];
    q[i] = s * f;
    q[j] = (o(i, j) + o(j, i)) * f;
    q[k] = (o(i, k) + o(k, i)) * f;
    return cQuat(q[0], q[1], q[2], (o(j, k) - o(k, j)) * f);
}

template <class T>
cAngles cMat3T<T>::ToAngles() const {
    const T degsPerRad = T(cMath::DegsPerRad);
    const T quarterTurn = T(cMath::HalfPi) * degsPerRad;
    // Only an exact ±90° yaw takes the outer branches, where pitch and roll cannot be told apart.
    // There roll is set to 0, and under the RotationXYZ layout pitch carries pitch − roll at +90
    // and pitch + roll at −90.
    T yaw = cMath::ClampedAsin(-m[2]) * degsPerRad;
    T pitch, roll;
    if (yaw >= quarterTurn) {
        pitch = std::atan2(m[3], m[4]) * degsPerRad;
        roll = 0;
    } else if (yaw > -quarterTurn) {
        pitch = std::atan2(m[5], m[8]) * degsPerRad;
        roll = std::atan2(m[1], m[0]) * degsPerRad;
    } else {
        pitch = std::atan2(-m[3], m[4]) * degsPerRad;
        roll = 0;
    }
    return cAngles(float(pitch), float(yaw), float(roll));
}

// FromForward and ToQuat exist only as the cMat3 specializations above.
template class cMat3T<float>;
template class cMat3T<double>;

}  // namespace orvex
