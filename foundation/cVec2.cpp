/*
 * Holds the out-of-line cVec2T members: text output, distance to a segment, segment intersection
 * and random directions, explicitly instantiated for float and double at the end.
 */
#include "foundation/cVec2.h"

namespace orvex {

template <class T>
cStr cVec2T<T>::ToString(int decimals) const {
    const T components[2] = {x, y};
    return cStr::ToString(components, 2, decimals, " ");
}

template <class T>
T cVec2T<T>::DistanceToLineSegSq(const cVec2T& a, const cVec2T& b, T* t) const {
    cVec2T d = b - a;
    T lengthSq = d.LengthSq();
    // When the segment is too short to divide by, its midpoint stands in for it.
    T u = lengthSq < T(cMath::Epsilon) ? T(0.5) : (*this - a).Dot(d) / lengthSq;
    if (t) *t = u;
    cVec2T nearest = u <= 0 ? a : u >= 1 ? b : a + d * u;
    return DistanceSq(nearest);
}

template <class T>
bool cVec2T<T>::SegIntersection(const cVec2T& a1, const cVec2T& a2, const cVec2T& b1, const cVec2T& b2, T* ua,
                                T* ub) {
    cVec2T d1 = a2 - a1;
    cVec2T d2 = b2 - b1;
    T den = d1.Cross(d2);
    if (den == 0) return false;  // parallel or degenerate
    cVec2T r = a1 - b1;
    // For example, a1 (0,0), a2 (2,0), b1 (1,-1), b2 (1,1) give den 4 and r (-1,1), so both
    // parameters are 2/4 = 0.5. The negated range test also rejects NaN.
    T onB = d1.Cross(r) / den;
    if (!(onB >= 0 && onB <= 1)) return false;
    T onA = d2.Cross(r) / den;
    if (!(onA >= 0 && onA <= 1)) return false;
    if (ua) *ua = onA;
    if (ub) *ub = onB;
    return true;
}

template <class T>
cVec2T<T> cVec2T<T>::RandRange1() {
    float x = cMath::RandRange1();
    float y = cMath::RandRange1();
    return cVec2T(T(x), T(y));
}

template <class T>
cVec2T<T> cVec2T<T>::RandNormal() {
    for (;;) {
        cVec2T v = RandRange1();
        T lengthSq = v.LengthSq();
        // Draws outside the unit disc, or too short to normalise, are drawn again until one
        // passes.
        if (lengthSq >= T(cMath::Epsilon) && lengthSq <= 1) return v / std::sqrt(lengthSq);
    }
}

template class cVec2T<float>;
template class cVec2T<double>;

}  // namespace orvex
