// cMat3 and dMat3: 3x3 rotation and orientation matrices in float and double.
// Row vectors multiply on the left (v' = v · M); rows are the frame's right,
// up and backward (minus forward) axes; angles are degrees.
#pragma once

#include <ostream>

#include "foundation/cMath.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"

namespace orvex {

class cAngles;
class cQuat;

/*
================================================================================
cMat3T<T>

Nine elements m[0..8], row-major: element (r, c) is m[3r + c]. A product A · B
applies A first. The default constructor writes nothing.
================================================================================
*/
template <class T>
class cMat3T {
public:
    T m[9];

    cMat3T() = default;
    constexpr cMat3T(T m0, T m1, T m2, T m3, T m4, T m5, T m6, T m7, T m8)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8} {}
    // Between float and double: each element converted.
    template <class U>
    explicit cMat3T(const cMat3T<U>& o) {
        for (int i = 0; i < 9; i++) m[i] = T(o.m[i]);
    }

    static const cMat3T Zero;
    static const cMat3T Identity;

    T& operator[](int i) { return m[i]; }
    const T& operator[](int i) const { return m[i]; }
    T& operator()(int row, int column) { return m[3 * row + column]; }
    const T& operator()(int row, int column) const { return m[3 * row + column]; }
    bool operator==(const cMat3T& b) const {
        for (int i = 0; i < 9; i++)
            if (m[i] != b.m[i]) return false;
        return true;
    }
    bool operator!=(const cMat3T& b) const { return !(*this == b); }

    // This, then b.
    cMat3T operator*(const cMat3T& b) const;
    cMat3T Transposed() const;
    T Determinant() const;

    // Rotations by degrees about the fixed axes (right-hand rule).
    static cMat3T RotationX(T degrees);
    static cMat3T RotationY(T degrees);
    static cMat3T RotationZ(T degrees);
    // RotationX(pitch) · RotationY(yaw) · RotationZ(roll): the matrix of cAngles.
    static cMat3T RotationXYZ(T pitch, T yaw, T roll);
    // The transpose of RotationXYZ(a, b, c).
    static cMat3T EulerZYX(T a, T b, T c);
    // About an axis (not normalised here: a non-unit axis gives no pure rotation).
    static cMat3T Rotation(const cVec3T<T>& axis, T degrees);
    static cMat3T Scaling(T s);
    static cMat3T Scaling(T sx, T sy);
    static cMat3T Scaling(T sx, T sy, T sz);
    static cMat3T Scaling(const cVec2T<T>& s);
    static cMat3T Scaling(const cVec3T<T>& s);

    // Forward is minus row 2, right row 0, up row 1; null outputs are skipped.
    void ToVectors(cVec3T<T>* forward, cVec3T<T>* right, cVec3T<T>* up) const;
    // Rows right, up, -forward, neither normalised nor checked.
    static cMat3T FromVectors(const cVec3T<T>& forward, const cVec3T<T>& right, const cVec3T<T>& up);
    cVec3T<T> ToForward() const { return cVec3T<T>(-m[6], -m[7], -m[8]); }
    cVec3T<T> ToRight() const { return cVec3T<T>(m[0], m[1], m[2]); }
    cVec3T<T> ToUp() const { return cVec3T<T>(m[3], m[4], m[5]); }

    // A frame looking along forward with +Y as the up hint; float only. The
    // right row is forward × Y as passed, not normalised.
    static cMat3T FromForward(const cVec3T<T>& forward);
    // Orthonormalises the rows first; float only.
    cQuat ToQuat() const;

    // Inverse by adjugate; false (dst untouched) when |det| is at most
    // cMath::MatrixInvertEpsilon (dMatrixInvertEpsilon for double). dst may be src.
    static bool Invert(const cMat3T& src, cMat3T* dst);
    // The inverse of RotationXYZ: pitch, yaw, roll in degrees.
    cAngles ToAngles() const;
};

template <class T>
constexpr cMat3T<T> cMat3T<T>::Zero(0, 0, 0, 0, 0, 0, 0, 0, 0);
template <class T>
constexpr cMat3T<T> cMat3T<T>::Identity(1, 0, 0, 0, 1, 0, 0, 0, 1);

using cMat3 = cMat3T<float>;
using dMat3 = cMat3T<double>;

template <>
cMat3 cMat3::FromForward(const cVec3& forward);
template <>
cQuat cMat3::ToQuat() const;

// Row vector times matrix.
template <class T>
cVec3T<T> operator*(const cVec3T<T>& v, const cMat3T<T>& m) {
    return cVec3T<T>(v.x * m.m[0] + v.y * m.m[3] + v.z * m.m[6], v.x * m.m[1] + v.y * m.m[4] + v.z * m.m[7],
                     v.x * m.m[2] + v.y * m.m[5] + v.z * m.m[8]);
}

// "[m0,m1,m2, m3,m4,m5, m6,m7,m8]", each element as a double in the stream's format.
template <class T>
std::ostream& operator<<(std::ostream& out, const cMat3T<T>& m) {
    out << "[";
    for (int i = 0; i < 9; i++) {
        if (i > 0) out << (i % 3 == 0 ? ", " : ",");
        out << double(m.m[i]);
    }
    return out << "]";
}

}  // namespace orvex
