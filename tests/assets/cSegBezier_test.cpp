// One cubic Bezier segment: value and derivative, length by chord sums, the
// parameter at a length, and the closest point by subdivision, against
// numpy references (tests/assets/data/spline_reference.py) and brute force.
#include "assets/cSegBezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The reference curve of spline_reference.py.
const cSegBezier<cVec3> Curve(cVec3(0, 0, 0), cVec3(1, 2, 0), cVec3(3, 2, 1), cVec3(4, 0, 0));

// A straight segment from (1, 2, 3) to (7, 5, 3) with its handles at the thirds of the chord.
const cSegBezier<cVec3> Straight(cVec3(1, 2, 3), cVec3(3, 3, 3), cVec3(5, 4, 3), cVec3(7, 5, 3));

}  // namespace

TEST(cSegBezier, ValueAndDerivativeMatchThePolynomial) {
    ExpectNear(Curve.GetValue(0), Curve.P0, 0);
    ExpectNear(Curve.GetValue(1), Curve.P3, 0);
    // numpy: derivative at 0, 0.3 and 1.
    ExpectNear(Curve.GetDerivative(0), cVec3(3, 6, 0), 1e-5f);
    ExpectNear(Curve.GetDerivative(0.3f), cVec3(4.26f, 2.4f, 0.99f), 1e-5f);
    ExpectNear(Curve.GetDerivative(1), cVec3(3, -6, -3), 1e-5f);
}

TEST(cSegBezier, SplitHalvesAreExactSubCurves) {
    cSegBezier<cVec3> first, second;
    Curve.Split(&first, &second);
    for (float u : {0.0f, 0.25f, 0.6f, 1.0f}) {
        ExpectNear(first.GetValue(u), Curve.GetValue(u * 0.5f), 1e-5f);
        ExpectNear(second.GetValue(u), Curve.GetValue(0.5f + u * 0.5f), 1e-5f);
    }
}

TEST(cSegBezier, LengthByChordSums) {
    // numpy with 1e5 chords: 5.371284 over the whole curve, 2.666270 to the middle.
    EXPECT_NEAR(Curve.CalcLength(0, 1, 0.01f), 5.371284f, 2e-3f);
    EXPECT_NEAR(Curve.CalcLength(0, 0.5f, 0.01f), 2.666270f, 2e-3f);
    // Handles at the thirds: the chord's length within rounding.
    EXPECT_NEAR(Straight.CalcLength(0, 1, 0.01f), std::sqrt(45.0f), 1e-5f);

    // In single precision a hundred steps of 0.01 stop just under 1, so a
    // short last chord closes the sum.
    float u = 0;
    for (int i = 0; i < 100; i++) u += 0.01f;
    EXPECT_NEAR(u, 0.9999993f, 1e-7f);
    ASSERT_LT(u, 1.0f);
    cSegBezier<cVec3> line(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(2, 0, 0), cVec3(3, 0, 0));
    EXPECT_NEAR(line.CalcLength(0, 1, 0.01f), 3.0f, 1e-5f);
    EXPECT_NEAR(line.CalcLength(0, 1, 0.3f), 3.0f, 1e-5f);  // samples 0, .3, .6, .9 and the chord to 1
}

TEST(cSegBezier, ParameterForLengthInvertsTheLength) {
    EXPECT_EQ(Curve.CalcParameterForLength(0, 0.01f), 0.0f);
    EXPECT_EQ(Curve.CalcParameterForLength(-3, 0.01f), 0.0f);
    for (float u : {0.1f, 0.5f, 0.77f}) {
        float len = Curve.CalcLength(0, u, 0.01f);
        EXPECT_NEAR(Curve.CalcParameterForLength(len, 0.01f), u, 2e-3f) << u;
    }
    // Longer than the segment: 1.
    EXPECT_EQ(Curve.CalcParameterForLength(100, 0.01f), 1.0f);
    // Evenly parameterised: length is proportional to the parameter.
    EXPECT_NEAR(Straight.CalcParameterForLength(std::sqrt(45.0f) * 0.25f, 0.01f), 0.25f, 1e-5f);
}

TEST(cSegBezier, ClosestPointAgreesWithBruteForce) {
    // numpy brute force over 2e6 samples: the parameter and squared distance.
    struct Case {
        cVec3 P;
        float U, DistSq;
    } cases[] = {
        {cVec3(2, 3, 0), 0.492547f, 2.388528f},
        {cVec3(0.5f, -1, 0), 0.0f, 1.25f},  // beyond the start: the end point
        {cVec3(5, 1, 0.5f), 0.935015f, 1.969410f},
        {cVec3(2, 1, 2), 0.559526f, 2.817077f},
    };
    // The tolerance bounds the squared deviation of a piece from its chord.
    for (const Case& c : cases) {
        float distSq = -1;
        float u = Curve.CalcClosestPointParameterAccurate(c.P, 1e-8f, &distSq);
        EXPECT_NEAR(u, c.U, 1e-3f) << c.P.x;
        EXPECT_NEAR(std::sqrt(distSq), std::sqrt(c.DistSq), 1e-4f) << c.P.x;
        // A coarse tolerance: the distance within its square root.
        Curve.CalcClosestPointParameterAccurate(c.P, 1e-4f, &distSq);
        EXPECT_NEAR(std::sqrt(distSq), std::sqrt(c.DistSq), 1e-2f) << c.P.x;
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    // Null distance pointer is allowed.
    EXPECT_NEAR(Curve.CalcClosestPointParameterAccurate(cVec3(2, 3, 0), 1e-6f, nullptr), 0.492547f, 2e-3f);
}

TEST(cSegBezier, ClosestPointEquidistantEndsStartFromZero) {
    // Symmetric arch: both ends equally far from a point below the middle and
    // nothing nearer than the ends.
    cSegBezier<cVec3> arch(cVec3(0, 0, 0), cVec3(0, 10, 0), cVec3(4, 10, 0), cVec3(4, 0, 0));
    float distSq;
    EXPECT_EQ(arch.CalcClosestPointParameterAccurate(cVec3(2, -5, 0), 1e-4f, &distSq), 0.0f);
    EXPECT_FLOAT_EQ(distSq, 29.0f);
}

TEST(cSegBezier, SubdivisionEndsOnNanAndHugeCoordinates) {
    // Without a depth cap and with NaN deviations comparing false these split
    // for ever (or until the stack runs out).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    cSegBezier<cVec3> withNan(cVec3(0, 0, 0), cVec3(nan, 1, 0), cVec3(2, 1, 0), cVec3(3, 0, 0));
    withNan.CalcClosestPointParameterAccurate(cVec3(1, 1, 0), 1e-4f, nullptr);
    cSegBezier<cVec3> huge(cVec3(-3e37f, 0, 0), cVec3(0, 3e37f, 0), cVec3(1, -3e37f, 0), cVec3(3e37f, 1, 0));
    float u = huge.CalcClosestPointParameterAccurate(cVec3(0, 0, 0), 1e-6f, nullptr);
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
    EXPECT_TRUE(withNan.IsFlat(1.0f));  // the NaN deviation counts as flat, the other is 1
    EXPECT_EQ(withNan.CalcParameterForLength(2, 0.01f), 1.0f);
}
