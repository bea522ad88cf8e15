// cSegBezier<V>: one cubic Bezier segment of four control points, with its
// value, derivative and halving; for cVec3 also its length by chord sums, the
// parameter at a length and the closest point by subdivision.
#pragma once

#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cSegBezier<V>

B(u) = (1-u)^3 P0 + 3u(1-u)^2 P1 + 3u^2(1-u) P2 + u^3 P3; P0 and P3 are the
ends. The flatness measure is how far P1 and P2 stand from the thirds of the
chord: zero for a straight, evenly parameterised segment.
================================================================================
*/
template <class V>
class cSegBezier {
public:
    V P0, P1, P2, P3;

    cSegBezier() = default;
    cSegBezier(const V& p0, const V& p1, const V& p2, const V& p3) : P0(p0), P1(p1), P2(p2), P3(p3) {}

    const V* Points() const { return &P0; }

    V GetValue(float u) const {
        float v = 1 - u;
        return P0 * (v * v * v) + P1 * (3 * u * v * v) + P2 * (3 * u * u * v) + P3 * (u * u * u);
    }
    // dB/du.
    V GetDerivative(float u) const {
        return P0 * (6 * u - 3 - 3 * u * u) + P1 * (3 - 12 * u + 9 * u * u) + P2 * (6 * u - 9 * u * u) +
               P3 * (3 * u * u);
    }
    // De Casteljau at u = 0.5: the halves [0, 0.5] and [0.5, 1], exact sub-curves.
    void Split(cSegBezier* first, cSegBezier* second) const {
        V a = (P0 + P1) * 0.5f, b = (P1 + P2) * 0.5f, c = (P2 + P3) * 0.5f;
        V ab = (a + b) * 0.5f, bc = (b + c) * 0.5f;
        V middle = (ab + bc) * 0.5f;
        *first = cSegBezier(P0, a, ab, middle);
        *second = cSegBezier(middle, bc, c, P3);
    }
    // Whether both squared deviations from the chord's thirds are within
    // maxErrSq. A deviation that is not a number counts as flat, so that a
    // piece of NaN coordinates ends a subdivision instead of feeding it.
    bool IsFlat(float maxErrSq) const {
        V chord = P3 - P0;
        float e1 = (P1 - (P0 + chord / 3)).LengthSq();
        float e2 = (P2 - (P0 + chord * 2 / 3)).LengthSq();
        return !(e1 > maxErrSq) && !(e2 > maxErrSq);
    }

    // p projected on the chord P0-P3 with both ends clamped: the squared
    // distance to the clamped point goes to distSq; returns the parameter
    // along the chord, not clamped.
    float ProjectOnChord(const V& p, float* distSq) const;
    // Arc length between u0 and u1 as the sum of chords every step (single
    // precision steps), plus the last short chord up to u1.
    float CalcLength(float u0, float u1, float step) const;
    // The parameter where the arc length from 0 reaches len, marching by step
    // and interpolating in the last step; 1 when the segment is shorter.
    float CalcParameterForLength(float len, float step) const;
    // The parameter of the point nearest to p, subdividing until pieces are
    // flat within tolerance (a squared length) or cannot be nearer; the
    // squared distance goes to distSq when given.
    float CalcClosestPointParameterAccurate(const V& p, float tolerance, float* distSq) const;

    // Halvings the closest-point search makes at most along one path: past
    // float precision a piece is taken as flat.
    static constexpr int ClosestPointMaxDepth = 32;
};

}  // namespace orvex
