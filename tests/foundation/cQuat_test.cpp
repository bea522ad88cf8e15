/*
 * Checks cQuat products, inverses and matrix conversion against GLM (through the ToGlm and FromGlm
 * helpers) and against cMat3 products. It also covers conversion to rotation, angular velocity and
 * angles, and interpolation by Slerp, Lerp, Ln/Exp and Squad. Random cases come from cMath after
 * Randomize with a fixed seed, so every run draws the same quaternions.
 */
#include "foundation/cQuat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "foundation/cAngles.h"
#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cRotation.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/foundation/GlmReference.h"

using namespace orvex;
using orvex_test::ExpectNear;

namespace {

// Four components in the RandRange1 range are scaled by the inverse of their length, so every
// generated quaternion has unit length, as the rotation comparisons need.
cQuat RandomUnit() {
    cQuat q(cMath::RandRange1(), cMath::RandRange1(), cMath::RandRange1(), cMath::RandRange1());
    return q * (1.0f / q.Length());
}

// sin(π/4) is the size of the vector part of a 90° turn, because a quaternion holds the sine of
// half its angle.
const float kS45 = std::sin(cMath::QuarterPi);

}  // namespace

TEST(cQuatAlgebra, ProductMatchesGlmAndMatrices) {
    cMath::Randomize(23);
    for (int i = 0; i < 100; i++) {
        cQuat a = RandomUnit(), b = RandomUnit();
        // a · b is a then b: GLM's b * a.
        ExpectNear(a * b, FromGlm(ToGlm(b) * ToGlm(a)), 1e-6f);
        // The product's matrix must equal the product of the two matrices in the same order.
        cMat3 product = (a * b).ToMat3(), matrices = a.ToMat3() * b.ToMat3();
        ExpectNear(product, matrices, 1e-5f);
        cMat3 reference = FromGlm(glm::mat3_cast(ToGlm(a)));
        ExpectNear(a.ToMat3(), reference, 1e-6f);
        ExpectNear(a * a.Inverse(), cQuat::Identity, 1e-6f);
    }
    // ToMat3 gives the identity for (0, 0, 0, 2), so scaling the quaternion does not change the
    // matrix.
    EXPECT_EQ(cQuat(0, 0, 0, 2).ToMat3(), cMat3::Identity);  // scale-free
    // The inverse of the zero quaternion is zero, not a division by a zero length.
    EXPECT_EQ(cQuat::Zero.Inverse(), cQuat::Zero);
    EXPECT_EQ(cQuat(0, 0, 0, 1).ToMat4(), cMat4::Identity);
}

TEST(cQuatConversions, RotationAndAngularVelocity) {
    // The identity has no axis, so ToRotation reports AxisZ with angle 0 and leaves the matrix
    // cache empty.
    cRotation none = cQuat::Identity.ToRotation();
    EXPECT_EQ(none.Axis, cVec3::AxisZ);
    EXPECT_EQ(none.Angle, 0.0f);
    EXPECT_FALSE(none.CacheValid);
    cRotation quarter = cQuat(0, 0, kS45, std::cos(cMath::QuarterPi)).ToRotation();
    EXPECT_NEAR(quarter.Axis.z, 1, 1e-6f);
    EXPECT_NEAR(quarter.Angle, 90, 1e-4f);
    // For w = -1 the angle is 2·acos(-1) = 360°, and the axis comes out as -Z.
    cRotation full = cQuat(0, 0, 0, -1).ToRotation();
    EXPECT_EQ(full.Axis, cVec3(0, 0, -1));
    EXPECT_NEAR(full.Angle, 360, 1e-4f);
    EXPECT_EQ(full.Origin, cVec3::Zero);
    // For a 90° turn about Z the result is π/4 on z.
    cVec3 velocity = cQuat(0, 0, kS45, std::cos(cMath::QuarterPi)).ToAngularVelocity();
    EXPECT_NEAR(velocity.z, cMath::QuarterPi, 1e-6f);  // half the angle, in radians
    // Only pitch and roll are checked after the round trip through a quaternion.
    cAngles angles = cAngles(10, 20, 30).ToQuat().ToAngles();
    EXPECT_NEAR(angles.Pitch, 10, 1e-3f);
    EXPECT_NEAR(angles.Roll, 30, 1e-3f);
}

TEST(cQuatInterpolation, SlerpAndLerp) {
    cMath::Randomize(31);
    for (int i = 0; i < 100; i++) {
        cQuat a = RandomUnit(), b = RandomUnit();
        float t = cMath::Rand01();
        cQuat mine = cQuat::Slerp(a, b, t, false);
        cQuat reference = FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t));  // GLM also takes the shorter arc
        ExpectNear(mine, reference, 2e-5f);
    }
    cQuat q = cAngles(10, 40, -20).ToQuat();
    // -q is the same rotation as q, so the midpoint of q and -q comes back as q within 1e-7.
    ExpectNear(cQuat::Slerp(q, -q, 0.5f, false), q, 1e-7f);
    cQuat other = cAngles(50, 0, 5).ToQuat();
    // At t = 0 both settings of the last flag return the first quaternion exactly.
    EXPECT_EQ(cQuat::Slerp(q, other, 0, true), q);
    EXPECT_EQ(cQuat::Slerp(q, other, 0, false), q);
    // The long way round still gives a unit quaternion.
    cQuat longWay = cQuat::Lerp(q, -other, 0.3f, false);
    // Lerp normalises its result, so it has unit length even on the long way round.
    EXPECT_NEAR(longWay.Length(), 1, 1e-6f);
    // With the flag set, Lerp towards -other gives the same result as Lerp towards other with the
    // flag clear.
    ExpectNear(cQuat::Lerp(q, -other, 0.3f, true), cQuat::Lerp(q, other, 0.3f, false), 1e-7f);
    // The midpoint of q and -q has zero length, and Lerp returns Zero for it rather than dividing
    // by that length.
    EXPECT_EQ(cQuat::Lerp(q, -q, 0.5f, false), cQuat::Zero);
}

TEST(cQuatInterpolation, LogExpAndSquad) {
    EXPECT_EQ(cQuat::Ln(cQuat::Identity), cQuat::Zero);
    EXPECT_EQ(cQuat::Exp(cQuat::Zero), cQuat::Identity);
    cMath::Randomize(41);
    for (int i = 0; i < 20; i++) {
        cQuat q = RandomUnit();
        // For each random unit quaternion, Exp(Ln(q)) must come back to q within 2e-6.
        ExpectNear(cQuat::Exp(cQuat::Ln(q)), q, 2e-6f);
    }
    cQuat a, b, c;
    // SquadSetup writes its three results into a, b and c; for four identities all three are the
    // identity.
    cQuat::SquadSetup(cQuat::Identity, cQuat::Identity, cQuat::Identity, cQuat::Identity, a, b, c);
    EXPECT_EQ(a, cQuat::Identity);
    EXPECT_EQ(b, cQuat::Identity);
    EXPECT_EQ(c, cQuat::Identity);
    cQuat q0 = cAngles(0, 0, 0).ToQuat(), q1 = cAngles(0, 30, 0).ToQuat(), q2 = -cAngles(20, 60, 0).ToQuat(),
          q3 = cAngles(30, 90, 10).ToQuat();
    // q2 is negated on purpose, so the test can see SquadSetup bring it to q1's side.
    cQuat::SquadSetup(q0, q1, q2, q3, a, b, c);
    EXPECT_GE(q1.Dot(c), 0);  // q2 flipped to the near side
    // Squad starts at q1 for t = 0 and ends at c, the adjusted q2, for t = 1.
    ExpectNear(cQuat::Squad(q1, a, b, c, 0), q1, 1e-6f);
    ExpectNear(cQuat::Squad(q1, a, b, c, 1), c, 1e-6f);
}

TEST(cQuatText, ToStrAndStream) {
    // ToStr uses the given number of decimals and separates components with spaces.
    EXPECT_STREQ(cQuat(0, 0.5f, -1, 1).ToStr(2).Ptr(), "0.00 0.50 -1.00 1.00");
    std::ostringstream out;
    out << cQuat(1, 2, 3, 4.5f);
    // The stream form wraps the components in brackets, separates them with commas and uses
    // default float formatting.
    EXPECT_EQ(out.str(), "[1, 2, 3, 4.5]");
}
