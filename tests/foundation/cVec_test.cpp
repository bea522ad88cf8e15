/*
 * Tests the cVec<T, N> template. A default-built vector holds its type's undefined marker (INT_MAX
 * or FLT_MAX) instead of zero, except that cVec3 components come out as zero vectors. Slots that a
 * cList gains through SetCount, spare capacity included, hold the same marker. It also checks
 * indexing alongside the x, y, z names, componentwise arithmetic, Dot, and the point-to-segment
 * distance in four dimensions and with int components.
 */
#include "foundation/cVec.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "foundation/cList.h"
#include "foundation/cVec3.h"

using namespace orvex;

TEST(cVecTemplate, DefaultIsUndefinedNeverZero) {
    cVec<int, 3> i3;
    EXPECT_EQ(i3, (cVec<int, 3>(INT_MAX, INT_MAX, INT_MAX)));
    cVec<float, 2> f2;
    EXPECT_EQ(f2.x, FLT_MAX);
    EXPECT_EQ(f2.y, FLT_MAX);
    // UNDEFINED() returns the vector filled with the marker, ZERO() the one filled with zeros.
    EXPECT_EQ((cVec<float, 4>::UNDEFINED()), (cVec<float, 4>(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX)));
    EXPECT_EQ((cVec<int, 1>::ZERO()), (cVec<int, 1>(0)));
    // The pair of points holds value-initialised (zero) points.
    cVec<cVec3, 2> pair;
    EXPECT_EQ(pair.x, cVec3::Zero);
    EXPECT_EQ(pair.y, cVec3::Zero);
    EXPECT_EQ((cVec<cVec3, 2>::UNDEFINED().y), cVec3::Zero);
}

TEST(cVecTemplate, ListSlotsComeOutUndefined) {
    cList<cVec<int, 2>> list;
    list.SetCount(3);
    for (int i = 0; i < list.Capacity(); i++) {  // spare slots too
        EXPECT_EQ(list.Ptr()[i].x, INT_MAX);
        EXPECT_EQ(list.Ptr()[i].y, INT_MAX);
    }
    cList<cVec<float, 3>> points;
    points.Add(cVec<float, 3>(1, 2, 3));
    points.SetCount(5);
    // Slot 4, added by SetCount, is undefined, while slot 0 keeps (1,2,3).
    EXPECT_EQ(points[4], (cVec<float, 3>::UNDEFINED()));
    cList<cVec<cVec3, 2>> pairs;
    pairs.SetCount(1);
    EXPECT_EQ(pairs[0].x, cVec3::Zero);
}

TEST(cVecTemplate, IndexingAndArithmetic) {
    cVec<int, 4> a(1, 2, 3, 4);
    cVec<int, 4> b(10, 20, 30, 40);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[3], 4);
    a[2] = 7;
    EXPECT_EQ(a.z, 7);
    EXPECT_EQ(a + b, (cVec<int, 4>(11, 22, 37, 44)));
    EXPECT_EQ(b - a, (cVec<int, 4>(9, 18, 23, 36)));
    EXPECT_EQ(a * 2, (cVec<int, 4>(2, 4, 14, 8)));
    // With a.z now 7: 10 + 40 + 210 + 160 = 420.
    EXPECT_EQ(a.Dot(b), 10 + 40 + 210 + 160);
}

TEST(cVecTemplate, DistanceToLineSegSq) {
    using V4 = cVec<float, 4>;
    V4 a(0, 0, 0, 0), b(2, 0, 0, 0);
    float t = 0;
    // (1,1) projects onto the middle of the segment 0..2: t = 0.5 and the squared distance is 1.
    EXPECT_EQ(V4(1, 1, 0, 0).DistanceToLineSegSq(a, b, &t), 1.0f);
    EXPECT_EQ(t, 0.5f);
    // The nearest point is b, the offset (2,0,0,1) squares to 5, and t = 4/2.
    EXPECT_EQ(V4(4, 0, 0, 1).DistanceToLineSegSq(a, b, &t), 5.0f);  // past b: to b
    EXPECT_EQ(t, 2.0f);                                                 // stored unclamped
    EXPECT_EQ(V4(-1, 0, 0, 0).DistanceToLineSegSq(a, b, nullptr), 1.0f);
    // A segment shorter than sqrt(0.001) measures to its midpoint.
    V4 c(0.01f, 0, 0, 0);
    // c lies 0.01 from a, which is below sqrt(0.001) ≈ 0.032, so the distance is measured to the
    // midpoint (0.005,0): squared distance 1, t = 0.5.
    EXPECT_FLOAT_EQ(V4(0.005f, 1, 0, 0).DistanceToLineSegSq(a, c, &t), 1.0f);
    EXPECT_EQ(t, 0.5f);
    using I2 = cVec<int, 2>;  // int points are measured in float
    // (1,3) over 0..4 gives t = 0.25 and a squared distance of 9.
    EXPECT_EQ(I2(1, 3).DistanceToLineSegSq(I2(0, 0), I2(4, 0), &t), 9.0f);
    EXPECT_EQ(t, 0.25f);
}
