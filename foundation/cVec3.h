// cVec3 and dVec3: 3D vectors in float and double (one template, two names),
// with the geometry helpers the engine shares: slerp of directions, normal
// clean-up, random directions, ray/triangle and point/triangle tests.
#pragma once

#include <cmath>
#include <limits>

#include "foundation/cList.h"
#include "foundation/cMath.h"
#include "foundation/cStr.h"

namespace orvex {

template <class T>
class cVec4T;
template <class T>
class cMat4T;
class cAngles;

/*
================================================================================
cVec3T<T>

Plain value of x, y, z, right-handed (AxisX × AxisY = AxisZ). The default
constructor writes nothing. The named statics are constexpr.
================================================================================
*/
template <class T>
class cVec3T {
public:
    T x, y, z;

    cVec3T() = default;
    constexpr cVec3T(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    // Between float and double: each component converted.
    template <class U>
    constexpr cVec3T(const cVec3T<U>& v) : x(T(v.x)), y(T(v.y)), z(T(v.z)) {}
    // From a homogeneous point: x, y, z divided by w (defined in cVec4.h).
    cVec3T& operator=(const cVec4T<T>& h);

    static const cVec3T Zero;
    static const cVec3T One;
    static const cVec3T Infinity;  // the largest T in each component
    static const cVec3T AxisX, AxisY, AxisZ, AxisNegX, AxisNegY, AxisNegZ;

    T& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    const T& operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    cVec3T operator+(const cVec3T& b) const { return cVec3T(x + b.x, y + b.y, z + b.z); }
    cVec3T operator-(const cVec3T& b) const { return cVec3T(x - b.x, y - b.y, z - b.z); }
    cVec3T operator-() const { return cVec3T(-x, -y, -z); }
    cVec3T operator*(T s) const { return cVec3T(x * s, y * s, z * s); }
    cVec3T operator/(T s) const { return cVec3T(x / s, y / s, z / s); }
    friend cVec3T operator*(T s, const cVec3T& v) { return v * s; }
    cVec3T& operator+=(const cVec3T& b) { return *this = *this + b; }
    cVec3T& operator-=(const cVec3T& b) { return *this = *this - b; }
    cVec3T& operator*=(T s) { return *this = *this * s; }
    cVec3T& operator/=(T s) { return *this = *this / s; }
    bool operator==(const cVec3T& b) const { return x == b.x && y == b.y && z == b.z; }
    bool operator!=(const cVec3T& b) const { return !(*this == b); }

    // The components with the given decimals, one blank apart: "1.00 2.50 -3.00".
    cStr ToString(int decimals) const;

    // Component-wise product.
    cVec3T Mul(const cVec3T& b) const { return cVec3T(x * b.x, y * b.y, z * b.z); }
    T Dot(const cVec3T& b) const { return x * b.x + y * b.y + z * b.z; }
    cVec3T Cross(const cVec3T& b) const { return cVec3T(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x); }
    T LengthSq() const { return Dot(*this); }
    T Length() const { return std::sqrt(LengthSq()); }
    T DistanceSq(const cVec3T& b) const { return (*this - b).LengthSq(); }
    T Distance(const cVec3T& b) const { return (*this - b).Length(); }
    // Divides by the length when it is above 0 and returns the length.
    T Normalize() {
        T length = Length();
        if (length > 0) *this = *this / length;
        return length;
    }
    cVec3T Normalized() const {
        cVec3T v = *this;
        v.Normalize();
        return v;
    }
    static cVec3T Min(const cVec3T& a, const cVec3T& b) {
        return cVec3T(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z));
    }
    static cVec3T Max(const cVec3T& a, const cVec3T& b) {
        return cVec3T(std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z));
    }

    // Direction to angles in degrees (roll 0): the inverse of cAngles' forward.
    cAngles ToAngles() const;
    // Two unit vectors perpendicular to this one and to each other, from its
    // yaw and pitch; not numbers for the zero vector.
    void ToPerps(cVec3T& first, cVec3T& second) const;
    cVec3T ToPerp() const;

    // Points in place as row vectors times m, x, y, z divided by w unless w is
    // exactly 1.
    static void TransformCoordinate(cList<cVec3T>* list, const cMat4T<T>& m);
    static void TransformCoordinate(cVec3T* points, int count, const cMat4T<T>& m);
    // Directions in place by the upper 3x3 only: no translation, no division.
    static void TransformNormal(cList<cVec3T>* list, const cMat4T<T>& m);
    static void TransformNormal(cVec3T* points, int count, const cMat4T<T>& m);

    // Spherical interpolation of two directions, t clamped to 0..1; linear when
    // they are within cMath::Epsilon of parallel. Nothing is normalised.
    static cVec3T Slerp(const cVec3T& a, const cVec3T& b, T t);

    // Snaps an exactly axis-like vector (two exact zeros, or an exact ±1 with
    // stray other components) to the axis; the zero vector becomes -Z.
    // Returns whether anything changed.
    bool FixDegenerateNormal();
    // Components within cMath::Epsilon (dEpsilon for double) of 0 become 0,
    // those within 0.001 of +1 become 1. Returns whether any was touched.
    bool FixDenormals();

    // One cMath::RandRange1 draw per component, in the order x, y, z.
    static cVec3T RandRange1();
    // A random unit vector (rejection sampling in the unit ball).
    static cVec3T RandNormal();

    // Ray origin + t·dir against the triangle c0, c1, c2 (ε 1e-6 on the
    // determinant). u and v receive the weights of c1 and c2, t the ray
    // parameter (may be negative). Edges count as hits; back faces hit only
    // when not culled. On failure u and v may hold undivided values.
    static bool RayTri(const cVec3T& origin, const cVec3T& dir, const cVec3T& c0, const cVec3T& c1, const cVec3T& c2,
                       T& u, T& v, T& t, bool cullBackFaces);
    // Without division: edges ab and ac count (but not the vertices b and c),
    // edge bc does not; a degenerate triangle holds nothing.
    static bool PointInTriangle(const cVec3T& p, const cVec3T& a, const cVec3T& b, const cVec3T& c);
};

template <class T>
constexpr cVec3T<T> cVec3T<T>::Zero(0, 0, 0);
template <class T>
constexpr cVec3T<T> cVec3T<T>::One(1, 1, 1);
template <class T>
constexpr cVec3T<T> cVec3T<T>::Infinity(std::numeric_limits<T>::max(), std::numeric_limits<T>::max(),
                                        std::numeric_limits<T>::max());
template <class T>
constexpr cVec3T<T> cVec3T<T>::AxisX(1, 0, 0);
template <class T>
constexpr cVec3T<T> cVec3T<T>::AxisY(0, 1, 0);
template <class T>
constexpr cVec3T<T> cVec3T<T>::AxisZ(0, 0, 1);
template <class T>
constexpr cVec3T<T> cVec3T<T>::AxisNegX(-1, 0, 0);
template <class T>
constexpr cVec3T<T> cVec3T<T>::AxisNegY(0, -1, 0);
template <class T>
constexpr cVec3T<T> cVec3T<T>::AxisNegZ(0, 0, -1);

using cVec3 = cVec3T<float>;
using dVec3 = cVec3T<double>;

}  // namespace orvex
