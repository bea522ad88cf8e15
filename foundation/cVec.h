// cVec<T, N>: a fixed vector of N components (x, y, z, w) for containers and
// polylines. A default-constructed one is "undefined" (every component the
// largest T), never zero, so list slots come out marked as unset.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

#include "foundation/cMath.h"

namespace orvex {

// Named components per dimension; cVec reads them by index through a table.
template <class T, int N>
struct cVecFields;
template <class T>
struct cVecFields<T, 1> {
    T x;
};
template <class T>
struct cVecFields<T, 2> {
    T x, y;
};
template <class T>
struct cVecFields<T, 3> {
    T x, y, z;
};
template <class T>
struct cVecFields<T, 4> {
    T x, y, z, w;
};

/*
================================================================================
cVec<T, N>

UNDEFINED(): every component the largest T (INT_MAX, FLT_MAX); for a class T
(the cVec3 pair) a value-initialised element. ZERO(): all zeros. Both are
constant-initialised function statics, so they cost no guard on first use.
================================================================================
*/
template <class T, int N>
class cVec : public cVecFields<T, N> {
public:
    static constexpr int Size = N;

    cVec() {
        for (int i = 0; i < N; i++) (*this)[i] = UndefinedComponent();
    }
    // One value per component: cVec<int, 3>(1, 2, 3).
    template <class... A,
              class = std::enable_if_t<sizeof...(A) == N && std::conjunction<std::is_convertible<A, T>...>::value>>
    constexpr cVec(A... values) : cVecFields<T, N>{T(values)...} {}

    static const cVec& UNDEFINED() {
        static const cVec undefined(Filled(UndefinedComponent()));
        return undefined;
    }
    static const cVec& ZERO() {
        static const cVec zero(Filled(T()));
        return zero;
    }

    T& operator[](int i) { return this->*Member(i); }
    const T& operator[](int i) const { return this->*Member(i); }

    bool operator==(const cVec& b) const {
        for (int i = 0; i < N; i++)
            if (!((*this)[i] == b[i])) return false;
        return true;
    }
    bool operator!=(const cVec& b) const { return !(*this == b); }

    cVec operator+(const cVec& b) const { return Combine(b, [](T p, T q) { return T(p + q); }); }
    cVec operator-(const cVec& b) const { return Combine(b, [](T p, T q) { return T(p - q); }); }
    cVec operator*(T s) const { return Combine(*this, [s](T p, T) { return T(p * s); }); }
    cVec& operator+=(const cVec& b) { return *this = *this + b; }
    cVec& operator-=(const cVec& b) { return *this = *this - b; }

    T Dot(const cVec& b) const {
        T sum = T();
        for (int i = 0; i < N; i++) sum += (*this)[i] * b[i];
        return sum;
    }
    T LengthSq() const { return Dot(*this); }

    // Squared distance from this point to the segment ab; the unclamped
    // parameter of the nearest point goes to *t (0.5 for a segment shorter
    // than the square root of 0.001).
    float DistanceToLineSegSq(const cVec& a, const cVec& b, float* t) const {
        float d[N];
        float ap[N];
        float dd = 0.0f;
        float apd = 0.0f;
        for (int i = 0; i < N; i++) {
            d[i] = float(b[i]) - float(a[i]);
            ap[i] = float((*this)[i]) - float(a[i]);
            dd += d[i] * d[i];
            apd += ap[i] * d[i];
        }
        float u = dd < cMath::Epsilon ? 0.5f : apd / dd;
        if (t) *t = u;
        float sum = 0.0f;
        for (int i = 0; i < N; i++) {
            float nearest = u <= 0.0f ? float(a[i]) : u >= 1.0f ? float(b[i]) : float(a[i]) + d[i] * u;
            float diff = float((*this)[i]) - nearest;
            sum += diff * diff;
        }
        return sum;
    }

private:
    using Fields = cVecFields<T, N>;

    static constexpr T UndefinedComponent() {
        if constexpr (std::is_arithmetic<T>::value) {
            return std::numeric_limits<T>::max();
        } else {
            return T();
        }
    }
    static cVec Filled(T value) {
        cVec v = Uninitialised();
        for (int i = 0; i < N; i++) v[i] = value;
        return v;
    }
    static cVec Uninitialised() {
        if constexpr (N == 1) return cVec(T());
        else if constexpr (N == 2) return cVec(T(), T());
        else if constexpr (N == 3) return cVec(T(), T(), T());
        else return cVec(T(), T(), T(), T());
    }
    static T Fields::*Member(int i) {
        if constexpr (N == 1) {
            return &Fields::x;
        } else if constexpr (N == 2) {
            return i == 0 ? &Fields::x : &Fields::y;
        } else if constexpr (N == 3) {
            return i == 0 ? &Fields::x : i == 1 ? &Fields::y : &Fields::z;
        } else {
            return i == 0 ? &Fields::x : i == 1 ? &Fields::y : i == 2 ? &Fields::z : &Fields::w;
        }
    }
    template <class F>
    cVec Combine(const cVec& b, F f) const {
        cVec r = Uninitialised();
        for (int i = 0; i < N; i++) r[i] = f((*this)[i], b[i]);
        return r;
    }
};

}  // namespace orvex
