/*
 * Tests cVec2 and its double twin dVec2: the named constant vectors, arithmetic and conversion in
 * both directions, the distance from a point to a segment, segment intersection, random draws and
 * text output. The static_assert proves at compile time that the named vectors are constant
 * expressions.
 */
#include "foundation/cVec2.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace orvex;

static_assert(cVec2::AxisY.y == 1.0f && cVec2::One.x == 1.0f, "named vectors are constant-initialised");

TEST(cVec2Statics, Values) {
    EXPECT_EQ(cVec2::Zero, cVec2(0, 0));
    EXPECT_EQ(cVec2::AxisNegX, cVec2(-1, 0));
    EXPECT_EQ(cVec2::AxisNegY, cVec2(0, -1));
    EXPECT_EQ(cVec2::Infinity, cVec2(FLT_MAX, FLT_MAX));
    // The double version holds the largest double, not FLT_MAX widened.
    EXPECT_EQ(dVec2::Infinity.x, 1.7976931348623157e308);
    EXPECT_EQ(dVec2::AxisX, dVec2(1, 0));
}

TEST(cVec2Ops, ArithmeticAndConversion) {
    cVec2 a(3, 4);
    EXPECT_EQ(a.Length(), 5.0f);
    EXPECT_EQ(a.Normalized(), cVec2(0.6f, 0.8f));
    cVec2 zero = cVec2::Zero;
    // Normalize returns the length the vector had, here 0.
    EXPECT_EQ(zero.Normalize(), 0.0f);  // a zero vector stays zero
    EXPECT_EQ(zero, cVec2::Zero);
    EXPECT_EQ(2.0f * a - cVec2(1, 1), cVec2(5, 7));
    // The 2D cross product is a scalar: 1·1 − 0·0 = 1.
    EXPECT_EQ(cVec2(1, 0).Cross(cVec2(0, 1)), 1.0f);
    dVec2 d = a;
    EXPECT_EQ(d, dVec2(3, 4));
    // Narrowing rounds each component to the nearest float, so 0.1 matches 0.1f.
    cVec2 back = dVec2(0.1, 0.2);
    EXPECT_EQ(back, cVec2(0.1f, 0.2f));
}

TEST(cVec2Geometry, DistanceToLineSeg) {
    cVec2 a(0, 0), b(4, 0);
    float t = -1;
    // (1,2) projects onto x = 1 of a segment 4 long: t = 1/4 and the squared distance is 2² = 4.
    EXPECT_EQ(cVec2(1, 2).DistanceToLineSegSq(a, b, &t), 4.0f);
    EXPECT_EQ(t, 0.25f);
    // For (-3,4), t = -3/4 is reported unclamped, but the distance is measured to a: 3² + 4² = 25.
    EXPECT_EQ(cVec2(-3, 4).DistanceToLineSegSq(a, b, &t), 25.0f);
    EXPECT_EQ(t, -0.75f);  // unclamped
    // (6,0) lies 2 past b, so the squared distance is 4.
    EXPECT_EQ(cVec2(6, 0).DistanceToLineSegSq(a, b, nullptr), 4.0f);
    // a = b: parameter 0.5 and the distance to a.
    EXPECT_EQ(cVec2(3, 4).DistanceToLineSegSq(a, a, &t), 25.0f);
    EXPECT_EQ(t, 0.5f);
    double dt = 0;
    EXPECT_EQ(dVec2(1, 2).DistanceToLineSegSq(dVec2(0, 0), dVec2(4, 0), &dt), 4.0);
    EXPECT_EQ(dt, 0.25);
}

TEST(cVec2Geometry, SegIntersection) {
    float ua = -1, ub = -1;
    // The diagonals of the square cross at their midpoints, so ua = ub = 0.5.
    EXPECT_TRUE(cVec2::SegIntersection(cVec2(0, 0), cVec2(2, 2), cVec2(0, 2), cVec2(2, 0), &ua, &ub));
    EXPECT_EQ(ua, 0.5f);
    EXPECT_EQ(ub, 0.5f);
    // Touching at an end point counts.
    EXPECT_TRUE(cVec2::SegIntersection(cVec2(0, 0), cVec2(1, 0), cVec2(1, 0), cVec2(1, 5), &ua, &ub));
    EXPECT_EQ(ua, 1.0f);
    EXPECT_EQ(ub, 0.0f);
    // Parallel: false and nothing stored.
    ua = ub = 7;
    EXPECT_FALSE(cVec2::SegIntersection(cVec2(0, 0), cVec2(1, 0), cVec2(0, 1), cVec2(1, 1), &ua, &ub));
    EXPECT_EQ(ua, 7.0f);
    EXPECT_EQ(ub, 7.0f);
    // Lines cross but the segments do not: the second one stops short.
    EXPECT_FALSE(cVec2::SegIntersection(cVec2(0, 0), cVec2(2, 0), cVec2(1, 1), cVec2(1, 0.5f), nullptr, nullptr));
    // The crossing lies beyond the first segment.
    EXPECT_FALSE(cVec2::SegIntersection(cVec2(0, 0), cVec2(1, 0), cVec2(2, -1), cVec2(2, 1), nullptr, nullptr));
}

TEST(cVec2Random, DrawsFromTheGenerator) {
    cMath::Randomize(99);
    float x = cMath::RandRange1(), y = cMath::RandRange1();
    cMath::Randomize(99);
    // Reseeding replays the draws, and RandRange1 takes x and then y from cMath::RandRange1.
    EXPECT_EQ(cVec2::RandRange1(), cVec2(x, y));
    for (int i = 0; i < 200; i++) EXPECT_NEAR(cVec2::RandNormal().Length(), 1.0f, 1e-6f);
    cMath::Randomize(99);
    EXPECT_EQ(dVec2::RandRange1(), dVec2(x, y));  // the same float draws, widened
}

TEST(cVec2Text, ToStringAndAppend) {
    // Components are printed with the given number of digits and separated by one space.
    EXPECT_STREQ(cVec2(1, -2.5f).ToString(2).Ptr(), "1.00 -2.50");
    EXPECT_STREQ(dVec2(0.125, 3).ToString(3).Ptr(), "0.125 3.000");
    cStr text("at ");
    text << cVec2(1.005f, 2) << dVec2(-1, 0);
    // << appends without a separator, so -1.00 follows 2.00 directly.
    EXPECT_STREQ(text.Ptr(), "at 1.00 2.00-1.00 0.00");
}
