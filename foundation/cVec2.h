// cVec2 and dVec2: 2D vectors in float and double (one template, two names),
// with segment distance and intersection and random directions.
#pragma once

#include <cmath>
#include <limits>

#include "foundation/cMath.h"
#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
cVec2T<T>

Plain value of x, y. The default constructor writes nothing. The named statics
are constexpr, usable from any static initialiser.
================================================================================
*/
template <class T>
class cVec2T {
public:
    T x, y;

    cVec2T() = default;
    constexpr cVec2T(T x_, T y_) : x(x_), y(y_) {}
    // Between float and double: each component converted.
    template <class U>
    constexpr cVec2T(const cVec2T<U>& v) : x(T(v.x)), y(T(v.y)) {}

    static const cVec2T Zero;
    static const cVec2T One;
    static const cVec2T Infinity;  // the largest T in each component
    static const cVec2T AxisX, AxisY, AxisNegX, AxisNegY;

    T& operator[](int i) { return i == 0 ? x : y; }
    const T& operator[](int i) const { return i == 0 ? x : y; }

    cVec2T operator+(const cVec2T& b) const { return cVec2T(x + b.x, y + b.y); }
    cVec2T operator-(const cVec2T& b) const { return cVec2T(x - b.x, y - b.y); }
    cVec2T operator-() const { return cVec2T(-x, -y); }
    cVec2T operator*(T s) const { return cVec2T(x * s, y * s); }
    cVec2T operator/(T s) const { return cVec2T(x / s, y / s); }
    friend cVec2T operator*(T s, const cVec2T& v) { return v * s; }
    cVec2T& operator+=(const cVec2T& b) { return *this = *this + b; }
    cVec2T& operator-=(const cVec2T& b) { return *this = *this - b; }
    cVec2T& operator*=(T s) { return *this = *this * s; }
    cVec2T& operator/=(T s) { return *this = *this / s; }
    bool operator==(const cVec2T& b) const { return x == b.x && y == b.y; }
    bool operator!=(const cVec2T& b) const { return !(*this == b); }

    // The components with the given decimals, one blank apart: "1.00 2.50 -3.00".
    cStr ToString(int decimals) const;

    // Component-wise product.
    cVec2T Mul(const cVec2T& b) const { return cVec2T(x * b.x, y * b.y); }
    T Dot(const cVec2T& b) const { return x * b.x + y * b.y; }
    // z of the 3D cross product: positive when b turns counter-clockwise from this.
    T Cross(const cVec2T& b) const { return x * b.y - y * b.x; }
    T LengthSq() const { return Dot(*this); }
    T Length() const { return std::sqrt(LengthSq()); }
    T DistanceSq(const cVec2T& b) const { return (*this - b).LengthSq(); }
    T Distance(const cVec2T& b) const { return (*this - b).Length(); }
    // Divides by the length when it is above 0 and returns the length.
    T Normalize() {
        T length = Length();
        if (length > 0) *this = *this / length;
        return length;
    }
    cVec2T Normalized() const {
        cVec2T v = *this;
        v.Normalize();
        return v;
    }
    static cVec2T Min(const cVec2T& a, const cVec2T& b) { return cVec2T(std::fmin(a.x, b.x), std::fmin(a.y, b.y)); }
    static cVec2T Max(const cVec2T& a, const cVec2T& b) { return cVec2T(std::fmax(a.x, b.x), std::fmax(a.y, b.y)); }

    // Squared distance from this point to the segment ab. The unclamped
    // parameter of the nearest point goes to *t; a segment shorter than the
    // square root of cMath::Epsilon counts as its midpoint (parameter 0.5).
    T DistanceToLineSegSq(const cVec2T& a, const cVec2T& b, T* t) const;

    // Where segments a1-a2 and b1-b2 cross: the parameters along each go to
    // *ua and *ub (null skips); end points count; parallel ones never cross.
    static bool SegIntersection(const cVec2T& a1, const cVec2T& a2, const cVec2T& b1, const cVec2T& b2, T* ua, T* ub);

    // One cMath::RandRange1 draw per component.
    static cVec2T RandRange1();
    // A random unit vector.
    static cVec2T RandNormal();
};

template <class T>
constexpr cVec2T<T> cVec2T<T>::Zero(0, 0);
template <class T>
constexpr cVec2T<T> cVec2T<T>::One(1, 1);
template <class T>
constexpr cVec2T<T> cVec2T<T>::Infinity(std::numeric_limits<T>::max(), std::numeric_limits<T>::max());
template <class T>
constexpr cVec2T<T> cVec2T<T>::AxisX(1, 0);
template <class T>
constexpr cVec2T<T> cVec2T<T>::AxisY(0, 1);
template <class T>
constexpr cVec2T<T> cVec2T<T>::AxisNegX(-1, 0);
template <class T>
constexpr cVec2T<T> cVec2T<T>::AxisNegY(0, -1);

// Appends the vector's text with 2 decimals.
template <class T>
cStr& operator<<(cStr& text, const cVec2T<T>& v) {
    text.Append(v.ToString(2));
    return text;
}

using cVec2 = cVec2T<float>;
using dVec2 = cVec2T<double>;

}  // namespace orvex
