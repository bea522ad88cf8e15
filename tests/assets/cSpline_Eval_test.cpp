// Spline evaluation: the segment cache, places by time and length, values,
// derivatives and closest points, against numpy references
// (tests/assets/data/spline_reference.py) and brute force.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets/cSpline.h"
#include "tests/assets/SplineTestUtil.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using namespace orvex_test;
using Segment = cSpline::Segment;

namespace {

// Two nodes making the reference curve of spline_reference.py.
void SetReferenceCurve(cSpline* spline) {
    SetNodes(spline, {{cVec3(-1, 0, 0), cVec3(0, 0, 0), cVec3(1, 2, 0)},
                      {cVec3(3, 2, 1), cVec3(4, 0, 0), cVec3(5, 0, 0)}});
}

// Three bent nodes, open: two segments of different lengths.
void SetBent(cSpline* spline, bool closed = false) {
    SetNodes(spline,
             {Straight(cVec3(0, 0, 0), cVec3(1, 1, 0)), Straight(cVec3(6, 0, 0), cVec3(1, -2, 0)),
              Straight(cVec3(8, 5, 1), cVec3(0, 2, 0))},
             closed);
}

}  // namespace

TEST(cSpline_Eval, SegmentsFollowNodeCountAndClosing) {
    cSpline spline;
    // Two open: one segment whose time is 1 and whose length is the total.
    SetReferenceCurve(&spline);
    spline.FillCache();
    ASSERT_EQ(spline.Segments.Count(), 1);
    EXPECT_EQ(spline.Segments[0].Time, 1.0f);
    EXPECT_NEAR(spline.GetTotalLength(), 5.371284f, 2e-3f);  // numpy
    EXPECT_EQ(spline.Segments[0].Length, spline.GetTotalLength());
    const cSegBezier<cVec3>& b = spline.Segments[0].Bezier;
    ExpectNear(b.P1, cVec3(1, 2, 0), 0);  // node 0's CV1
    ExpectNear(b.P2, cVec3(3, 2, 1), 0);  // node 1's CV0

    // Three closed: three segments, the last from node 2 back to node 0.
    SetBent(&spline, true);
    spline.FillCache();
    ASSERT_EQ(spline.Segments.Count(), 3);
    const cSegBezier<cVec3>& closing = spline.Segments[2].Bezier;
    ExpectNear(closing.P0, cVec3(8, 5, 1), 0);
    ExpectNear(closing.P1, cVec3(8, 7, 1), 0);
    ExpectNear(closing.P2, cVec3(-1, -1, 0), 0);
    ExpectNear(closing.P3, cVec3(0, 0, 0), 0);
    for (int i = 1; i < 3; i++) {
        EXPECT_GT(spline.Segments[i].Time, spline.Segments[i - 1].Time);
        EXPECT_NEAR(spline.Segments[i - 1].Time, spline.Segments[i - 1].Length / spline.GetTotalLength(), 1e-6f);
    }
    EXPECT_EQ(spline.Segments[2].Time, 1.0f);
    // Bounds hold every control point.
    EXPECT_EQ(spline.GetBounds().Min.x, -1.0f);
    EXPECT_EQ(spline.GetBounds().Max.y, 7.0f);

    // One open node: nothing to evaluate.
    SetNodes(&spline, {Straight(cVec3(1, 2, 3), cVec3(1, 0, 0))});
    EXPECT_EQ(spline.GetTotalLength(), 0.0f);
    EXPECT_EQ(spline.Segments.Count(), 0);
    ExpectNear(spline.GetValueByTime(0.5f), cVec3::Zero, 0);
    ExpectNear(spline.GetDerivativeLocal(0.5f), cVec3::Zero, 0);
    EXPECT_EQ(spline.GetPlaceByTime(0.5f).Index, 0);
    EXPECT_EQ(spline.GetPlaceByTime(0.5f).T, 0.0f);
    EXPECT_EQ(spline.CalcClosestPointPlaceAccurate(cVec3(1, 1, 1), 1e-4f).Index, 0);
    // ... closed: one segment from the node back to itself.
    spline.Closed = true;
    spline.FillCache();
    ASSERT_EQ(spline.Segments.Count(), 1);
    ExpectNear(spline.Segments[0].Bezier.P0, spline.Segments[0].Bezier.P3, 0);
}

TEST(cSpline_Eval, QueriesFillAnEmptyCache) {
    cSpline spline;
    SetBent(&spline);
    EXPECT_TRUE(spline.Segments.IsEmpty());
    EXPECT_GT(spline.GetTotalLength(), 0.0f);
    EXPECT_EQ(spline.Segments.Count(), 2);
    // Not invalidated by edits: FillCache rebuilds.
    const float before = spline.GetTotalLength();
    spline.Nodes[2]->EP = cVec3(20, 5, 1);
    EXPECT_EQ(spline.GetTotalLength(), before);
    spline.FillCache();
    EXPECT_GT(spline.GetTotalLength(), before);
}

TEST(cSpline_Eval, PlacesByTimeAndLength) {
    cSpline spline;
    SetBent(&spline);
    const float total = spline.GetTotalLength();
    const float t0 = spline.Segments[0].Time;

    struct Case {
        float Time;
        int Index;
        float T;
    } cases[] = {{-1, 0, 0}, {0, 0, 0}, {t0 * 0.5f, 0, 0.5f}, {t0, 0, 1}, {2, 1, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        cSpline::Place place = spline.GetPlaceByTime(c.Time);
        EXPECT_EQ(place.Index, c.Index) << c.Time;
        EXPECT_NEAR(place.T, c.T, 1e-6f) << c.Time;
        EXPECT_NEAR(spline.GetTimeFromPlace(place), c.Time < 0 ? 0 : (c.Time > 1 ? 1 : c.Time), 1e-6f);
    }
    // Length and back, over the whole range.
    for (float x = 0; x <= total; x += total / 37) {
        EXPECT_NEAR(spline.GetLengthFromPlace(spline.GetPlaceByLength(x)), x, 1e-4f) << x;
    }
    EXPECT_EQ(spline.GetPlaceByLength(total * 2).Index, 1);
    EXPECT_EQ(spline.GetPlaceByLength(total * 2).T, 1.0f);

    float l0, l1, s0, s1;
    spline.GetSegmentLengthRange(1, &l0, &l1);
    spline.GetSegmentTimeRange(1, &s0, &s1);
    EXPECT_EQ(l0, spline.Segments[0].Length);
    EXPECT_EQ(l1, total);
    EXPECT_EQ(s0, t0);
    EXPECT_EQ(s1, 1.0f);
}

// A look-up starts from the segment the last one found; whatever the order of
// the queries, the place is that of the first segment reaching the value.
TEST(cSpline_Eval, PlacesDoNotDependOnTheOrderOfQueries) {
    cSpline spline;
    SetBent(&spline, true);
    const float total = spline.GetTotalLength();
    const int n = spline.Segments.Count();
    ASSERT_EQ(n, 3);
    auto firstAtLeast = [&](float Segment::*field, float v) {
        int i = 0;
        while (i < n - 1 && !(v <= spline.Segments[i].*field)) i++;
        return i;
    };
    std::vector<float> lengths;
    for (int k = -2; k <= 42; k++) lengths.push_back(total * k / 40);
    for (int i = 0; i < n; i++) lengths.push_back(spline.Segments[i].Length);  // segment ends exactly
    std::vector<float> order = lengths;
    order.insert(order.end(), lengths.rbegin(), lengths.rend());
    for (size_t k = 0; k < lengths.size(); k++) order.push_back(lengths[(k * 17) % lengths.size()]);
    for (float x : order) {
        float v = x < 0 ? 0 : (x > total ? total : x);
        EXPECT_EQ(spline.GetPlaceByLength(x).Index, firstAtLeast(&Segment::Length, v)) << x;
        float t = x / total;
        EXPECT_EQ(spline.GetPlaceByTime(t).Index, firstAtLeast(&Segment::Time, t < 0 ? 0 : (t > 1 ? 1 : t))) << t;
    }
}

TEST(cSpline_Eval, AccurateLengthMarchesAlongTheCurve) {
    cSpline spline;
    SetReferenceCurve(&spline);
    // numpy: the arc to u = 0.5 is 2.666270 long.
    cSpline::Place half = spline.GetPlaceByLengthAccurate(2.666270f);
    EXPECT_EQ(half.Index, 0);
    EXPECT_NEAR(half.T, 0.5f, 2e-3f);
    ExpectNear(spline.GetValueByLength(2.666270f), cVec3(2, 1.5f, 0.375f), 5e-3f);
    // The linear form differs inside a segment whose speed varies.
    EXPECT_GT(std::fabs(spline.GetPlaceByLength(2.666270f).T - 0.5f), 1e-3f);
    ExpectNear(spline.GetValueByLength(-5), cVec3(0, 0, 0), 0);
    ExpectNear(spline.GetValueByLength(50), cVec3(4, 0, 0), 1e-4f);
}

TEST(cSpline_Eval, DerivativesLocalAndPerUnitOfTime) {
    cSpline spline;
    SetBent(&spline);
    // numpy on the reference curve: dB/du at 0.3 is (4.26, 2.4, 0.99).
    cSpline reference;
    SetReferenceCurve(&reference);
    ExpectNear(reference.GetDerivativeLocal(cSpline::Place{0, 0.3f}), cVec3(4.26f, 2.4f, 0.99f), 1e-5f);
    ExpectNear(reference.GetDerivativeGlobal(0.3f), cVec3(4.26f, 2.4f, 0.99f), 1e-5f);  // one segment spans 1

    // In the second segment the global derivative is the local one over its time span.
    float t0, t1;
    spline.GetSegmentTimeRange(1, &t0, &t1);
    cSpline::Place place{1, 0.25f};
    ExpectNear(spline.GetDerivativeGlobal(place), spline.GetDerivativeLocal(place) * (1 / (t1 - t0)), 1e-4f);
    // A finite difference in time agrees with it.
    const float t = t0 + (t1 - t0) * 0.25f, h = 1e-3f;
    cVec3 difference = (spline.GetValueByTime(t + h) - spline.GetValueByTime(t - h)) * (1 / (2 * h));
    ExpectNear(spline.GetDerivativeGlobal(t), difference, 0.05f);
}

TEST(cSpline_Eval, ClosestPointsAgainstBruteForce) {
    cSpline spline;
    SetBent(&spline, true);
    spline.FillCache();
    const cVec3 queries[] = {cVec3(3, 3, 0), cVec3(-2, 1, 0), cVec3(7, 1, 4), cVec3(9, 9, 1), cVec3(4, -2, 0)};
    for (const cVec3& p : queries) {
        // Brute force over 20000 samples a segment.
        float bestSq = 1e30f;
        for (int i = 0; i < spline.Segments.Count(); i++)
            for (int k = 0; k <= 20000; k++) {
                float d = spline.Segments[i].Bezier.GetValue(k / 20000.0f).DistanceSq(p);
                if (d < bestSq) bestSq = d;
            }
        cSpline::Place place = spline.CalcClosestPointPlaceAccurate(p, 1e-6f);
        EXPECT_NEAR(spline.GetValue(place).DistanceSq(p), bestSq, 1e-3f * (1 + bestSq)) << p.x << " " << p.y;
    }
}

TEST(cSpline_Eval, StraightSegmentsAccurateAndLinearAgree) {
    cSpline spline;
    // Handles at the thirds of each chord.
    SetNodes(&spline, {{cVec3(-1, 0, 0), cVec3(0, 0, 0), cVec3(1, 0, 0)},
                       {cVec3(2, 0, 0), cVec3(3, 0, 0), cVec3(3, 1, 0)},
                       {cVec3(3, 2, 0), cVec3(3, 3, 0), cVec3(3, 4, 0)}});
    const cVec3 queries[] = {cVec3(1.2f, 0.5f, 0), cVec3(2.9f, -0.3f, 1), cVec3(4, 2.2f, 0), cVec3(2, 1.9f, -1)};
    for (const cVec3& p : queries) {
        cSpline::Place accurate = spline.CalcClosestPointPlaceAccurate(p, 1e-6f);
        cSpline::Place linear = spline.CalcClosestPointPlaceLinear(p);
        EXPECT_EQ(accurate.Index, linear.Index) << p.x;
        EXPECT_NEAR(accurate.T, linear.T, 1e-3f) << p.x;
    }
    // The linear parameter is not clamped; ties keep the earlier segment.
    EXPECT_LT(spline.CalcClosestPointPlaceLinear(cVec3(-2, 0, 0)).T, 0.0f);
    EXPECT_EQ(spline.CalcClosestPointPlaceLinear(cVec3(3, 0, 0)).Index, 0);
}
