// cSeg and dSeg: one type for a segment, a ray and an infinite line in 3D.
// Every query is told by a ConsiderAs bit set which ends clamp.
#pragma once

#include "foundation/cMath.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cSegT<Real>

Start and End with the unit direction, length and inverse length cached.
Epsilon is kept for callers; no query reads it. A segment shorter than 1e-10
keeps its raw (zero) difference as Dir and an InvLength of 1.
================================================================================
*/
template <class Real>
class cSegT {
public:
    using Vec = cVec3T<Real>;

    // How a query treats each operand: no flag is a line, ClampStart a ray,
    // both a segment; the "2" flags clamp the second segment of a pair.
    enum ConsiderAs : int {
        Line = 0,
        ClampStart = 0x10,
        ClampEnd = 0x20,
        ClampStart2 = 0x40,
        ClampEnd2 = 0x80,
        Ray = ClampStart,
        Segment = ClampStart | ClampEnd,
    };

    // A point's parameter along the line (0 at Start, 1 at End, never
    // clamped) and its nearest point under the flags.
    struct Projection {
        Real T;
        Vec Point;
    };

    Vec Start;
    Vec End;
    Real Epsilon;
    Vec Dir;
    Real Length;
    Real InvLength;

    bool IsZero() const { return double(Length) < 1e-10; }
    void AssertValid() const {}

    void SetFromEnds(const Vec& start, const Vec& end, Real epsilon);
    // End = origin + dir.
    void SetFromRay(const Vec& origin, const Vec& dir, Real epsilon);

    Projection ProjectPoint(ConsiderAs flags, const Vec& p) const;
    static Real Distance(ConsiderAs flags, const cSegT& seg, const Vec& p);
    // The points of s1 and s2 nearest to each other; numerators within
    // cMath::Epsilon (dEpsilon for double) of 0 snap to the start.
    static void ClosestPoints(ConsiderAs flags, const cSegT& s1, const cSegT& s2, Vec& p1, Vec& p2);
    static Real Distance(ConsiderAs flags, const cSegT& s1, const cSegT& s2);

private:
    // Length, InvLength and the unit Dir of a direction (a degenerate one stays as it is).
    void SetDirection(const Vec& dir);
};

using cSeg = cSegT<float>;
using dSeg = cSegT<double>;

// Combined flags keep the flag type: cSeg::ClampStart | cSeg::ClampEnd2.
constexpr cSeg::ConsiderAs operator|(cSeg::ConsiderAs a, cSeg::ConsiderAs b) {
    return cSeg::ConsiderAs(int(a) | int(b));
}
constexpr dSeg::ConsiderAs operator|(dSeg::ConsiderAs a, dSeg::ConsiderAs b) {
    return dSeg::ConsiderAs(int(a) | int(b));
}

}  // namespace orvex
