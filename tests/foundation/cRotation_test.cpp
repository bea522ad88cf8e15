/*
 * Checks that cRotation builds its matrix on the first ToMat3 and returns that cached matrix until
 * CacheValid is cleared by hand, since changing Angle does not clear it. The quaternion, angle and
 * velocity conversions are computed from the axis and angle without filling the cache, and
 * Normalize180 and Normalize360 wrap the angle into their ranges.
 */
#include "foundation/cRotation.h"

#include <gtest/gtest.h>

#include "foundation/cAngles.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using orvex_test::ExpectNear;

TEST(cRotationCache, FillsOnceUntilCleared) {
    cRotation r(cVec3(1, 2, 3), cVec3::AxisZ, 90);
    const cMat3& m = r.ToMat3();
    EXPECT_TRUE(r.CacheValid);
    ExpectNear(m, cMat3::RotationZ(90), 1e-6f);
    r.Angle = 0;
    // Angle is now 0, but the cache is still valid, so the 90° matrix comes back.
    EXPECT_EQ(r.ToMat3(), m);  // still the cached matrix
    EXPECT_NE(r.ToMat3(), cMat3::Identity);
    r.CacheValid = false;
    EXPECT_EQ(r.ToMat3(), cMat3::Rotation(cVec3::AxisZ, 0));
    // The origin (1, 2, 3) does not appear as a translation in ToMat4.
    EXPECT_EQ(r.ToMat4().GetTranslation(), cVec3::Zero);  // the origin does not enter
}

TEST(cRotationConversions, QuatAnglesVelocity) {
    cRotation r(cVec3::Zero, cVec3::AxisZ, 90);
    cQuat q = r.ToQuat();
    EXPECT_FALSE(r.CacheValid);  // computed from the axis and angle
    EXPECT_NEAR(q.z, std::sin(cMath::QuarterPi), 1e-7f);
    EXPECT_NEAR(q.w, std::cos(cMath::QuarterPi), 1e-7f);
    EXPECT_NEAR(r.ToAngularVelocity().z, cMath::HalfPi, 1e-6f);
    EXPECT_NEAR(r.ToAngles().Roll, 90, 1e-4f);
}

TEST(cRotationNormalize, Ranges) {
    struct Case {
        float angle, to180, to360;
    } cases[] = {{540, 180, 180}, {-540, 180, 180}, {190, -170, 190}, {-10, -10, 350}, {360, 0, 0}, {720.5f, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        cRotation r(cVec3::Zero, cVec3::AxisY, c.angle);
        r.Normalize180();
        EXPECT_FLOAT_EQ(r.Angle, c.to180) << c.angle;
        r.Angle = c.angle;
        r.Normalize360();
        EXPECT_FLOAT_EQ(r.Angle, c.to360) << c.angle;
    }
}
