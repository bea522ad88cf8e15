// cVec4 and dVec4: 4D (homogeneous) vectors in float and double, one template
// with two names, and the conversions to and from the 3D vectors.
#pragma once

#include <cmath>

#include "foundation/cMath.h"
#include "foundation/cStr.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cVec4T<T>

Plain value of x, y, z, w. The default constructor writes nothing. Infinity
holds FLT_MAX in both precisions (dVec4 too), unlike the 2D and 3D twins.
================================================================================
*/
template <class T>
class cVec4T {
public:
    T x, y, z, w;

    cVec4T() = default;
    constexpr cVec4T(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Between float and double: each component converted.
    template <class U>
    constexpr cVec4T(const cVec4T<U>& v) : x(T(v.x)), y(T(v.y)), z(T(v.z)), w(T(v.w)) {}
    // A point: x, y, z copied, w = 1.
    cVec4T& operator=(const cVec3T<T>& v) {
        x = v.x;
        y = v.y;
        z = v.z;
        w = 1;
        return *this;
    }

    static const cVec4T Zero;
    static const cVec4T One;
    static const cVec4T Infinity;
    static const cVec4T AxisX, AxisY, AxisZ, AxisW, AxisNegX, AxisNegY, AxisNegZ, AxisNegW;

    T& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    const T& operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    cVec4T operator+(const cVec4T& b) const { return cVec4T(x + b.x, y + b.y, z + b.z, w + b.w); }
    cVec4T operator-(const cVec4T& b) const { return cVec4T(x - b.x, y - b.y, z - b.z, w - b.w); }
    cVec4T operator-() const { return cVec4T(-x, -y, -z, -w); }
    cVec4T operator*(T s) const { return cVec4T(x * s, y * s, z * s, w * s); }
    cVec4T operator/(T s) const { return cVec4T(x / s, y / s, z / s, w / s); }
    friend cVec4T operator*(T s, const cVec4T& v) { return v * s; }
    cVec4T& operator+=(const cVec4T& b) { return *this = *this + b; }
    cVec4T& operator-=(const cVec4T& b) { return *this = *this - b; }
    cVec4T& operator*=(T s) { return *this = *this * s; }
    cVec4T& operator/=(T s) { return *this = *this / s; }
    bool operator==(const cVec4T& b) const { return x == b.x && y == b.y && z == b.z && w == b.w; }
    bool operator!=(const cVec4T& b) const { return !(*this == b); }

    cVec4T Mul(const cVec4T& b) const { return cVec4T(x * b.x, y * b.y, z * b.z, w * b.w); }
    T Dot(const cVec4T& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
    T LengthSq() const { return Dot(*this); }
    T Length() const { return std::sqrt(LengthSq()); }
    // Divides by the length when it is above 0 and returns the length.
    T Normalize() {
        T length = Length();
        if (length > 0) *this = *this / length;
        return length;
    }
    cVec4T Normalized() const {
        cVec4T v = *this;
        v.Normalize();
        return v;
    }
    // The components with the given decimals, one blank apart: "1.00 2.50 -3.00".
    cStr ToString(int decimals) const;

    cVec3T<T> ToVec3() const { return cVec3T<T>(x, y, z); }
};

template <class T>
constexpr cVec4T<T> cVec4T<T>::Zero(0, 0, 0, 0);
template <class T>
constexpr cVec4T<T> cVec4T<T>::One(1, 1, 1, 1);
template <class T>
constexpr cVec4T<T> cVec4T<T>::Infinity(cMath::FloatMaxValue, cMath::FloatMaxValue, cMath::FloatMaxValue,
                                        cMath::FloatMaxValue);
template <class T>
constexpr cVec4T<T> cVec4T<T>::AxisX(1, 0, 0, 0);
template <class T>
constexpr cVec4T<T> cVec4T<T>::AxisY(0, 1, 0, 0);
template <class T>
constexpr cVec4T<T> cVec4T<T>::AxisZ(0, 0, 1, 0);
template <class T>
constexpr cVec4T<T> cVec4T<T>::AxisW(0, 0, 0, 1);
template <class T>
constexpr cVec4T<T> cVec4T<T>::AxisNegX(-1, 0, 0, 0);
template <class T>
constexpr cVec4T<T> cVec4T<T>::AxisNegY(0, -1, 0, 0);
template <class T>
constexpr cVec4T<T> cVec4T<T>::AxisNegZ(0, 0, -1, 0);
template <class T>
constexpr cVec4T<T> cVec4T<T>::AxisNegW(0, 0, 0, -1);

template <class T>
cVec3T<T>& cVec3T<T>::operator=(const cVec4T<T>& h) {
    x = h.x / h.w;
    y = h.y / h.w;
    z = h.z / h.w;
    return *this;
}

using cVec4 = cVec4T<float>;
using dVec4 = cVec4T<double>;

}  // namespace orvex
