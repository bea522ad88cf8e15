/*
 * Checks the Euler angle type: wrapping each field by whole turns, shifting a pair so that every
 * field turns the short way, the forward, right and up vectors and the matrix built from the
 * angles, a round trip through a quaternion, and the two text forms. Values are compared exactly
 * where the arithmetic is exact, and within small tolerances where trigonometry enters.
 */
#include "foundation/cAngles.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using orvex_test::ExpectNear;

TEST(cAnglesNormalize, WrapsEachField) {
    cAngles a(370, -10, 720);
    a.Normalize360();
    EXPECT_EQ(a, cAngles(10, 350, 0));
    // Normalize180 keeps 180 and sends -180 to 180, so the two ends of the range meet at +180.
    cAngles b(180, 181, -180);
    b.Normalize180();
    EXPECT_EQ(b, cAngles(180, -179, 180));
    // In float, 360 - 1e-7 is exactly 360, because floats near 360 are about 3e-5 apart.
    cAngles tiny(-1e-7f, 359.5f, 0);
    tiny.Normalize360();
    EXPECT_EQ(tiny.Pitch, 360.0f);  // rounds to 360 and is not wrapped again
    EXPECT_EQ(tiny.Yaw, 359.5f);
}

TEST(cAnglesNormalize, EnsureShortestPath) {
    // After the call, each field pair is at most 180 apart: 350 to 10 becomes -10 to 10.
    cAngles from(0, 350, 0), to(0, 10, 0);
    cAngles::EnsureShortestPath(&from, &to);
    EXPECT_EQ(from, cAngles(0, -10, 0));
    EXPECT_EQ(to, cAngles(0, 10, 0));
    cAngles f2(170, 0, -90), t2(-170, 0, 540);
    cAngles::EnsureShortestPath(&f2, &t2);
    EXPECT_EQ(f2.Pitch, 170.0f);
    EXPECT_EQ(t2.Pitch, 190.0f);  // leaves the range to keep the short way
    EXPECT_EQ(f2.Roll, -90.0f);
    EXPECT_EQ(t2.Roll, -180.0f);  // 540 is 180, which is 270 ahead of -90: -90 back
}

TEST(cAnglesFrames, ForwardRightUp) {
    ExpectNear(cAngles(0, 0, 0).ToForward(), cVec3(0, 0, -1), 1e-6f);
    ExpectNear(cAngles(0, 90, 0).ToForward(), cVec3(-1, 0, 0), 1e-6f);
    ExpectNear(cAngles(90, 0, 0).ToForward(), cVec3(0, 1, 0), 1e-6f);
    ExpectNear(cAngles(0, 0, 90).ToRight(), cVec3(0, 1, 0), 1e-6f);
    cVec3 forward, up;
    cAngles(30, 40, 0).ToVectors(&forward, nullptr, &up);
    ExpectNear(forward, cAngles(30, 40, 0).ToForward(), 1e-6f);
    ExpectNear(up, cAngles(30, 40, 0).ToUp(), 1e-6f);
    EXPECT_EQ(cAngles(10, 20, 30).ToMat4().GetMat3(), cMat3::RotationXYZ(10, 20, 30));
}

TEST(cAnglesFrames, QuatRoundTrip) {
    for (const cAngles& a : {cAngles(10, 20, 30), cAngles(-170, 80, 179), cAngles(45, -89, -45)}) {
        cAngles back = a.ToQuat().ToAngles();
        EXPECT_NEAR(back.Pitch, a.Pitch, 2e-3f);
        EXPECT_NEAR(back.Yaw, a.Yaw, 2e-3f);
        EXPECT_NEAR(back.Roll, a.Roll, 2e-3f);
    }
}

TEST(cAnglesText, ToStringAndStream) {
    EXPECT_STREQ(cAngles(1, -2.5f, 90).ToString(1).Ptr(), "1.0 -2.5 90.0");
    std::ostringstream out;
    out << cAngles(1, 2, 3.5f);
    EXPECT_EQ(out.str(), "[1, 2, 3.5]");
}
