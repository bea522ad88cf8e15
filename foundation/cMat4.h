// cMat4 and dMat4: 4x4 transformation and projection matrices in float and
// double. Row vectors multiply on the left (v' = v · M), translation sits in
// m[12..14], perspective depth runs -1..1 and orthographic depth 0..1.
#pragma once

#include <ostream>

#include "foundation/cMat3.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"
#include "foundation/cVec4.h"

namespace orvex {

class cAngles;
class cBounds;
class cQuat;

/*
================================================================================
cMat4T<T>

Sixteen elements m[0..15], row-major: element (r, c) is m[4r + c]. Rows 0..2
hold the linear part, row 3 the translation, column 3 the projective column.
A product A · B applies A first. The default constructor writes nothing.

Sections of the implementation (cMat4.cpp): products and inverse, builders,
projections and view-projections, conversions and text.
================================================================================
*/
template <class T>
class cMat4T {
public:
    T m[16];

    cMat4T() = default;
    constexpr cMat4T(T m0, T m1, T m2, T m3, T m4, T m5, T m6, T m7, T m8, T m9, T m10, T m11, T m12, T m13, T m14,
                     T m15)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}
    // Between float and double: each element converted.
    template <class U>
    explicit cMat4T(const cMat4T<U>& o) {
        for (int i = 0; i < 16; i++) m[i] = T(o.m[i]);
    }

    static const cMat4T Zero;
    static const cMat4T Identity;

    T& operator[](int i) { return m[i]; }
    const T& operator[](int i) const { return m[i]; }
    T& operator()(int row, int column) { return m[4 * row + column]; }
    const T& operator()(int row, int column) const { return m[4 * row + column]; }
    bool operator==(const cMat4T& b) const {
        for (int i = 0; i < 16; i++)
            if (m[i] != b.m[i]) return false;
        return true;
    }
    bool operator!=(const cMat4T& b) const { return !(*this == b); }

    // This, then b: v · (A · B) = (v · A) · B.
    cMat4T operator*(const cMat4T& b) const;
    cMat4T Transposed() const;
    // The sixteen elements in storage order, one blank apart.
    cStr ToString(int decimals) const;

    // The 3x3 in the upper left, translation zero, m15 = 1.
    static cMat4T FromMat3(const cMat3T<T>& r);
    cMat3T<T> GetMat3() const;
    cVec3T<T> GetTranslation() const { return cVec3T<T>(m[12], m[13], m[14]); }
    // cMat3::ToQuat of the upper 3x3; float only.
    cQuat ToQuat() const;
    // Inverse transpose of the upper 3x3; the identity when it has no inverse.
    cMat3T<T> ToNormalMatrix() const;
    // Upper 3x3 from the angles (built in float), projective column reset,
    // translation kept.
    void SetRotation(const cAngles& a);
    cAngles GetRotation() const;

    // OpenGL clip space: view depth -zNear maps to -1, -zFar to +1.
    static cMat4T Perspective(T fovY, T aspect, T zNear, T zFar);
    // The far plane at infinity: depth approaches 1 - cMath::Epsilon.
    static cMat4T PerspectiveInf(T fovY, T aspect, T zNear);
    static cMat4T Translation(T x, T y);
    static cMat4T Translation(T x, T y, T z);
    static cMat4T Translation(const cVec2T<T>& t);
    static cMat4T Translation(const cVec3T<T>& t);
    static cMat4T RotationX(T degrees);
    static cMat4T RotationY(T degrees);
    static cMat4T RotationZ(T degrees);
    static cMat4T RotationXYZ(T pitch, T yaw, T roll);
    static cMat4T EulerZYX(T a, T b, T c);
    static cMat4T Rotation(const cVec3T<T>& axis, T degrees);
    // Turns about a point that stays fixed: in the XY plane, or about an axis.
    static cMat4T RotationAt(const cVec2T<T>& center, T degrees);
    static cMat4T RotationAt(const cVec3T<T>& center, const cVec3T<T>& axis, T degrees);
    static cMat4T Scaling(T s);
    static cMat4T Scaling(T sx, T sy);
    static cMat4T Scaling(T sx, T sy, T sz);
    static cMat4T Scaling(const cVec2T<T>& s);
    static cMat4T Scaling(const cVec3T<T>& s);
    // Scalings about a centre that stays fixed; 2D centres get z = 0 and 2D scales z = 1.
    static cMat4T ScalingAt(T x, T y, T s);
    static cMat4T ScalingAt(T x, T y, T sx, T sy);
    static cMat4T ScalingAt(const cVec2T<T>& center, T s);
    static cMat4T ScalingAt(const cVec2T<T>& center, T sx, T sy);
    static cMat4T ScalingAt(const cVec2T<T>& center, const cVec2T<T>& s);
    static cMat4T ScalingAt(const cVec3T<T>& center, T s);
    static cMat4T ScalingAt(const cVec3T<T>& center, T sx, T sy, T sz);
    static cMat4T ScalingAt(const cVec3T<T>& center, const cVec3T<T>& s);
    // Scaling by k along the unit axis n through center.
    static cMat4T ScalingAt(const cVec3T<T>& center, const cVec3T<T>& n, T k);

    T Determinant() const;
    // Inverse by adjugate, the cofactors accumulated in double; false (dst
    // untouched) when |det| is at most cMath::MatrixInvertEpsilon. dst may be src.
    static bool Invert(const cMat4T& src, cMat4T* dst);

    // Orthographic projections: view depth -zNear maps to 0, -zFar to 1.
    static cMat4T Ortho(T width, T height, T zNear, T zFar);
    static cMat4T Ortho(T left, T right, T bottom, T top, T zNear, T zFar);
    // A view-space box: x and y spans, depth from -Max.z (near) to -Min.z (far).
    static cMat4T Ortho(const cBounds& box);
    // View and projection of cube-map face 0..5 seen from position (field of
    // view 90, near 0.01); another face gives Zero, which draws nothing.
    static cMat4T CubeViewProjection(const cVec3T<T>& position, int face, T zFar, bool gl);
    static cMat4T LookAtViewProjection(const cVec3T<T>& eye, const cVec3T<T>& target, T fovY, T aspect, T zNear,
                                       T zFar);
    // False as soon as an element differs by more than tolerance.
    static bool Equals(const cMat4T& a, const cMat4T& b, T tolerance);
};

template <class T>
constexpr cMat4T<T> cMat4T<T>::Zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
template <class T>
constexpr cMat4T<T> cMat4T<T>::Identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

using cMat4 = cMat4T<float>;
using dMat4 = cMat4T<double>;

template <>
cQuat cMat4::ToQuat() const;

// Row vector times matrix, with w (the full homogeneous product).
template <class T>
cVec4T<T> operator*(const cVec4T<T>& v, const cMat4T<T>& m) {
    return cVec4T<T>(v.x * m.m[0] + v.y * m.m[4] + v.z * m.m[8] + v.w * m.m[12],
                     v.x * m.m[1] + v.y * m.m[5] + v.z * m.m[9] + v.w * m.m[13],
                     v.x * m.m[2] + v.y * m.m[6] + v.z * m.m[10] + v.w * m.m[14],
                     v.x * m.m[3] + v.y * m.m[7] + v.z * m.m[11] + v.w * m.m[15]);
}

// "[m0,m1,m2,m3, m4,...,m15]", each element as a double in the stream's format.
template <class T>
std::ostream& operator<<(std::ostream& out, const cMat4T<T>& m) {
    out << "[";
    for (int i = 0; i < 16; i++) {
        if (i > 0) out << (i % 4 == 0 ? ", " : ",");
        out << double(m.m[i]);
    }
    return out << "]";
}

}  // namespace orvex
