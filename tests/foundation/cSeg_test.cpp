/*
 * Checks cSeg: how SetFromEnds and SetFromRay fill Dir, Length, InvLength and Epsilon, and how
 * point projection and distances depend on the ConsiderAs clamp flags (Line clamps neither end,
 * Ray clamps the start, Segment clamps both). It also checks closest-point pairs in the crossing,
 * parallel and near-snap cases. Segment, ray and line distances are compared with a brute-force
 * minimum taken in doubles.
 */
#include "foundation/cSeg.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;

namespace {

// Numerical reference, independent of the closed form: the distance between
// points of the two operands is convex in both parameters, so nested ternary
// searches over the allowed parameter ranges find its minimum.
template <class F>
double MinimiseConvex(double lo, double hi, F f) {
    // Each step keeps two thirds of the interval, and (2/3)^200 shrinks even a 2e4-wide range far
    // below the 1e-3 tolerance.
    for (int i = 0; i < 200; i++) {
        double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (f(m1) < f(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return f((lo + hi) / 2);
}

// The parameters count in whole segment vectors, 0 at Start and 1 at End, and the points are built
// in double precision.
double ReferenceDistance(const cSeg& s1, const cSeg& s2, double lo1, double hi1, double lo2, double hi2) {
    dVec3 a(s1.Start), u = dVec3(s1.End) - dVec3(s1.Start);
    dVec3 b(s2.Start), v = dVec3(s2.End) - dVec3(s2.Start);
    return MinimiseConvex(lo1, hi1, [&](double s) {
        return MinimiseConvex(lo2, hi2, [&](double t) { return ((a + u * s) - (b + v * t)).Length(); });
    });
}

}  // namespace

TEST(cSegSetting, FromEndsAndRay) {
    cSeg s;
    s.SetFromEnds(cVec3(1, 2, 3), cVec3(1, 2, 3), 0.001f);
    // For a zero-length segment InvLength is 1, not infinity, and Dir is the zero vector.
    EXPECT_EQ(s.Length, 0.0f);
    EXPECT_EQ(s.InvLength, 1.0f);
    EXPECT_EQ(s.Dir, cVec3::Zero);
    EXPECT_TRUE(s.IsZero());
    EXPECT_EQ(s.Epsilon, 0.001f);
    // The second argument is a vector added to the start: End = (1, 1, 3), Length 2 and Dir
    // normalised.
    s.SetFromRay(cVec3(1, 1, 1), cVec3(0, 0, 2), 0.5f);
    EXPECT_EQ(s.End, cVec3(1, 1, 3));
    EXPECT_EQ(s.Dir, cVec3(0, 0, 1));
    EXPECT_EQ(s.Length, 2.0f);
    EXPECT_EQ(s.InvLength, 0.5f);
    EXPECT_FALSE(s.IsZero());
}

TEST(cSegQueries, ProjectPointAndDistance) {
    cSeg s;
    s.SetFromEnds(cVec3(0, 0, 0), cVec3(1, 0, 0), cMath::Epsilon);
    for (cSeg::ConsiderAs flags : {cSeg::Line, cSeg::Ray, cSeg::Segment}) {
        cSeg::Projection p = s.ProjectPoint(flags, cVec3(2, 1, 0));
        // T is the raw projection parameter, 2 in every mode; only the returned point is clamped,
        // and only when the end is clamped.
        EXPECT_EQ(p.T, 2.0f);
        EXPECT_EQ(p.Point, (flags & cSeg::ClampEnd) ? cVec3(1, 0, 0) : cVec3(2, 0, 0));
        // The point (0.5, 3, 0) projects inside the segment, so all three modes give 3.
        EXPECT_EQ(cSeg::Distance(flags, s, cVec3(0.5f, 3, 0)), 3.0f);
    }
    // A ray clamps points behind its start to Start, but T still reports -1.
    cSeg::Projection behind = s.ProjectPoint(cSeg::Ray, cVec3(-1, 0, 0));
    EXPECT_EQ(behind.T, -1.0f);
    EXPECT_EQ(behind.Point, s.Start);
    EXPECT_EQ(cSeg::Distance(cSeg::Segment, s, cVec3(3, 0, 0)), 2.0f);
    EXPECT_EQ(cSeg::Distance(cSeg::Line, s, cVec3(3, 0, 0)), 0.0f);
    cSeg zero;
    zero.SetFromEnds(cVec3(1, 1, 1), cVec3(1, 1, 1), 0);
    // A zero segment projects every point onto its start.
    EXPECT_EQ(zero.ProjectPoint(cSeg::Line, cVec3(5, 5, 5)).Point, cVec3(1, 1, 1));
    EXPECT_EQ(cSeg::Distance(cSeg::Line, zero, cVec3(1, 1, 2)), 1.0f);
}

TEST(cSegQueries, ClosestPointsNamedCases) {
    cSeg a, b;
    a.SetFromEnds(cVec3(0, 0, 0), cVec3(2, 0, 0), 0);
    b.SetFromEnds(cVec3(1, -1, 1), cVec3(1, 1, 1), 0);
    cVec3 p1, p2;
    cSeg::ClosestPoints(cSeg::Line, a, b, p1, p2);
    EXPECT_EQ(p1, cVec3(1, 0, 0));
    EXPECT_EQ(p2, cVec3(1, 0, 1));
    b.SetFromEnds(cVec3(1, -1, 0), cVec3(1, 1, 0), 0);  // crossing lines meet
    EXPECT_NEAR(cSeg::Distance(cSeg::Line, a, b), 0, 1e-6f);
    // Parallel lines: sc = 0, tc = e / c.
    b.SetFromEnds(cVec3(3, 1, 0), cVec3(5, 1, 0), 0);
    cSeg::ClosestPoints(cSeg::Line, a, b, p1, p2);
    EXPECT_EQ(p1, a.Start);
    EXPECT_EQ(p2, cVec3(0, 1, 0));  // e = v·w = -6, c = 4: t = -1.5
    // A numerator within 0.001 snaps to the start for cSeg, not for dSeg.
    b.SetFromEnds(cVec3(0.0001f, 1, -1), cVec3(0.0001f, 1, 1), 0);
    cSeg::ClosestPoints(cSeg::Line, a, b, p1, p2);
    EXPECT_EQ(p1, a.Start);
    dSeg da, db;
    da.SetFromEnds(dVec3(0, 0, 0), dVec3(2, 0, 0), 0);
    db.SetFromEnds(dVec3(0.0001, 1, -1), dVec3(0.0001, 1, 1), 0);
    dVec3 d1, d2;
    dSeg::ClosestPoints(dSeg::Line, da, db, d1, d2);
    EXPECT_NEAR(d1.x, 0.0001, 1e-12);
}

TEST(cSegQueries, DistanceMatchesBruteForce) {
    cMath::Randomize(77);
    struct Mode {
        cSeg::ConsiderAs flags;
        double lo1, hi1, lo2, hi2;  // parameter ranges sampled by the brute force
    } modes[] = {
        {cSeg::Segment | cSeg::ClampStart2 | cSeg::ClampEnd2, 0, 1, 0, 1},
        {cSeg::Segment | cSeg::ClampStart2, 0, 1, 0, 1e4},         // segment against ray
        {cSeg::ClampStart2, -1e4, 1e4, 0, 1e4},                   // line against ray
    };
    for (const Mode& mode : modes) {
        for (int i = 0; i < 25; i++) {
            cSeg s1, s2;
            s1.SetFromEnds(cVec3::RandRange1() * 3, cVec3::RandRange1() * 3, cMath::Epsilon);
            s2.SetFromEnds(cVec3::RandRange1() * 3, cVec3::RandRange1() * 3, cMath::Epsilon);
            double brute = ReferenceDistance(s1, s2, mode.lo1, mode.hi1, mode.lo2, mode.hi2);
            // The brute force samples the first operand over [0, 1] or ±1e4 and the second over
            // [0, 1] or [0, 1e4], to match the clamp flags of each mode.
            EXPECT_NEAR(cSeg::Distance(mode.flags, s1, s2), brute, 1e-3) << "flags " << mode.flags << " case " << i;
        }
    }
}
