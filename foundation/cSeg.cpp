/*
 * Builds segments from two ends or from an origin and a direction, caching the unit direction and
 * length. It answers nearest-point and distance queries in which flags decide which ends clamp,
 * and distances go through ProjectPoint or ClosestPoints. Both float and double types are
 * instantiated here.
 */
#include "foundation/cSeg.h"

#include <cmath>
#include <type_traits>

namespace orvex {

template <class Real>
void cSegT<Real>::SetDirection(const Vec& dir) {
    Dir = dir;
    Length = Dir.Length();
    // Below 1e-10 there is no division by the length, and Dir keeps the raw difference.
    if (double(Length) < 1e-10) {
        InvLength = 1;
    } else {
        InvLength = 1 / Length;
        Dir = Dir * InvLength;
    }
}

template <class Real>
void cSegT<Real>::SetFromEnds(const Vec& start, const Vec& end, Real epsilon) {
    Epsilon = epsilon;
    Start = start;
    End = end;
    SetDirection(end - start);
}

template <class Real>
void cSegT<Real>::SetFromRay(const Vec& origin, const Vec& dir, Real epsilon) {
    Epsilon = epsilon;
    Start = origin;
    End = origin + dir;
    SetDirection(dir);
}

template <class Real>
typename cSegT<Real>::Projection cSegT<Real>::ProjectPoint(ConsiderAs flags, const Vec& p) const {
    // A zero segment projects every point onto Start with T 0.
    if (IsZero()) return Projection{0, Start};
    // Example: Start (0,0,0), End (4,0,0) and p (6,1,0) give along 6 and T 1.5; Point is End under
    // ClampEnd, else (6,0,0).
    Real along = Dir.Dot(p - Start);
    Projection result;
    result.T = along * InvLength;
    if ((flags & ClampStart) && result.T <= 0) {
        result.Point = Start;
    } else if ((flags & ClampEnd) && result.T >= 1) {
        result.Point = End;
    } else {
        result.Point = Start + Dir * along;
    }
    return result;
}

template <class Real>
Real cSegT<Real>::Distance(ConsiderAs flags, const cSegT& seg, const Vec& p) {
    return p.Distance(seg.ProjectPoint(flags, p).Point);
}

template <class Real>
void cSegT<Real>::ClosestPoints(ConsiderAs flags, const cSegT& s1, const cSegT& s2, Vec& p1, Vec& p2) {
    const Real epsilon = std::is_same<Real, double>::value ? Real(cMath::dEpsilon) : Real(cMath::Epsilon);
    Vec u = s1.End - s1.Start;
    Vec v = s2.End - s2.Start;
    Vec w = s1.Start - s2.Start;
    Real a = u.Dot(u), b = u.Dot(v), c = v.Dot(v), d = u.Dot(w), e = v.Dot(w);
    // sN/sD on s1 and tN/tD on s2 are the parameters that minimise the gap. det is 0 when the
    // directions are parallel or a segment has no length; s is then fixed at s1.Start and t
    // projects it onto s2.
    Real det = a * c - b * b;
    Real sN, sD, tN, tD;
    if (det == 0) {  // parallel
        sN = 0;
        sD = 1;
        tN = e;
        tD = c;
    } else {
        sD = det;
        tD = det;
        sN = b * e - c * d;
        tN = a * e - b * d;
        if ((flags & ClampStart) && sN < 0) {
            sN = 0;
            tN = e;
            tD = c;
        } else if ((flags & ClampEnd) && sN > sD) {
            sN = sD;
            tN = e + b;
            tD = c;
        }
    }
    // Clamping t re-derives s as the point of s1 nearest s2's Start (-d/a) or End ((b - d)/a),
    // clamped again under s1's flags.
    if ((flags & ClampStart2) && tN < 0) {
        tN = 0;
        if ((flags & ClampStart) && -d < 0) {
            sN = 0;
        } else if ((flags & ClampEnd) && -d > a) {
            sN = sD;
        } else {
            sN = -d;
            sD = a;
        }
    } else if ((flags & ClampEnd2) && tN > tD) {
        tN = tD;
        if ((flags & ClampStart) && b - d < 0) {
            sN = 0;
        } else if ((flags & ClampEnd) && b - d > a) {
            sN = sD;
        } else {
            sN = b - d;
            sD = a;
        }
    }
    Real sc = std::fabs(sN) <= epsilon ? Real(0) : sN / sD;
    Real tc = std::fabs(tN) <= epsilon ? Real(0) : tN / tD;
    p1 = s1.Start + u * sc;
    p2 = s2.Start + v * tc;
}

template <class Real>
Real cSegT<Real>::Distance(ConsiderAs flags, const cSegT& s1, const cSegT& s2) {
    Vec p1, p2;
    ClosestPoints(flags, s1, s2, p1, p2);
    return p1.Distance(p2);
}

template class cSegT<float>;
template class cSegT<double>;

}  // namespace orvex
