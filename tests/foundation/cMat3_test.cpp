/*
 * Tests cMat3 and its double form dMat3: rotation and scaling builders, frames built from vectors,
 * inversion with a singularity threshold, and conversions to angles and quaternions. Vectors
 * multiply as rows on the left (vec * mat), so each matrix row is the image of one axis. Exact
 * EXPECT_EQ is used where results come out exact, and ExpectNear with a small tolerance where
 * trigonometry rounds.
 */
#include "foundation/cMat3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "foundation/cAngles.h"
#include "foundation/cQuat.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using orvex_test::ExpectNear;

// Evaluating these at compile time shows Identity and Zero are constant expressions, so static
// initialisers elsewhere can use them without depending on initialisation order.
static_assert(cMat3::Identity.m[4] == 1.0f && dMat3::Zero.m[8] == 0.0, "matrices are constant-initialised");

TEST(cMat3Builders, ElementaryRotationsFollowTheRightHandRule) {
    EXPECT_EQ(cMat3::RotationXYZ(0, 0, 0), cMat3::Identity);
    cMat3 pitch = cMat3::RotationXYZ(90, 0, 0);
    ExpectNear(pitch.ToUp(), cVec3(0, 0, 1), 1e-7f);
    // The third row, m[6..8], is where the Z axis lands: a 90-degree pitch sends it to -Y.
    ExpectNear(cVec3(pitch.m[6], pitch.m[7], pitch.m[8]), cVec3(0, -1, 0), 1e-7f);
    // A positive yaw turns the view to the left.
    ExpectNear(cMat3::RotationY(90).ToForward(), cVec3(-1, 0, 0), 1e-7f);
    // Counter-clockwise seen from +Z: X goes to Y.
    ExpectNear(cVec3::AxisX * cMat3::RotationZ(90), cVec3::AxisY, 1e-7f);
    ExpectNear(cVec3::AxisY * cMat3::RotationX(90), cVec3::AxisZ, 1e-7f);
    ExpectNear(cVec3::AxisZ * cMat3::RotationY(90), cVec3::AxisX, 1e-7f);
    // The explicit forms equal their products.
    ExpectNear(cMat3::RotationXYZ(10, 20, 30), cMat3::RotationX(10) * cMat3::RotationY(20) * cMat3::RotationZ(30),
               1e-6f);
    // EulerZYX is the transpose of the same rotation, which for a rotation matrix is its inverse.
    ExpectNear(cMat3::EulerZYX(10, 20, 30), cMat3::RotationXYZ(10, 20, 30).Transposed(), 1e-6f);
    ExpectNear(cMat3::Rotation(cVec3::AxisX, 37), cMat3::RotationX(37), 1e-6f);
    ExpectNear(cMat3::Rotation(cVec3::AxisY, -50), cMat3::RotationY(-50), 1e-6f);
    cVec3 axis = cVec3(1, 2, 3).Normalized();
    ExpectNear(axis * cMat3::Rotation(axis, 77), axis, 1e-6f);  // the axis stays
}

TEST(cMat3Builders, ScalingForms) {
    EXPECT_EQ(cMat3::Scaling(2), cMat3(2, 0, 0, 0, 2, 0, 0, 0, 2));
    // The two-argument form leaves Z at 1, and so does the cVec2 form.
    EXPECT_EQ(cMat3::Scaling(2, 3), cMat3(2, 0, 0, 0, 3, 0, 0, 0, 1));
    EXPECT_EQ(cMat3::Scaling(cVec2(4, 5)), cMat3::Scaling(4, 5, 1));
    EXPECT_EQ(cMat3::Scaling(cVec3(4, 5, 6)), cMat3::Scaling(4, 5, 6));
}

TEST(cMat3Frames, VectorsAndForward) {
    cVec3 f(1, 2, 3), r(4, 5, 6), u(7, 8, 9);
    cMat3 m = cMat3::FromVectors(f, r, u);
    // Rows hold right, up, and then forward negated: forward (1,2,3) is stored as (-1,-2,-3).
    EXPECT_EQ(m, cMat3(4, 5, 6, 7, 8, 9, -1, -2, -3));
    cVec3 f2, r2, u2;
    m.ToVectors(&f2, &r2, &u2);
    EXPECT_EQ(f2, f);
    EXPECT_EQ(r2, r);
    EXPECT_EQ(u2, u);
    // Null output pointers are accepted, and each one is skipped.
    m.ToVectors(nullptr, nullptr, nullptr);
    EXPECT_EQ(cMat3::FromForward(cVec3(0, 0, -1)), cMat3::Identity);
    // The right vector keeps the forward vector's length: a forward of length 2 gives a right of
    // length 2.
    EXPECT_EQ(cMat3::FromForward(cVec3(0, 0, -2)).ToRight().Length(), 2.0f);
    cMat3 side = cMat3::FromForward(cVec3(1, 0, 0));
    ExpectNear(side * side.Transposed(), cMat3::Identity, 1e-7f);
    ExpectNear(side.ToForward(), cVec3(1, 0, 0), 1e-7f);
    cMat3 vertical = cMat3::FromForward(cVec3(0, 1, 0));
    // A forward straight along +Y yields a zero right vector.
    EXPECT_EQ(vertical.ToRight(), cVec3::Zero);
}

TEST(cMat3Invert, SingularInPlaceAndPrecision) {
    cMat3 out(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const cMat3 before = out;
    // A failed inversion leaves the output matrix unchanged.
    EXPECT_FALSE(cMat3::Invert(cMat3::Zero, &out));
    EXPECT_EQ(out, before);
    // Determinant 1e-15: singular for float; for double only below 1e-24.
    cMat3 tiny = cMat3::Scaling(1e-5f, 1e-5f, 1e-5f);
    EXPECT_FALSE(cMat3::Invert(tiny, &out));
    EXPECT_EQ(out, before);
    dMat3 dTiny = dMat3::Scaling(1e-5, 1e-5, 1e-5);
    dMat3 dOut = dMat3::Identity;
    EXPECT_TRUE(dMat3::Invert(dTiny, &dOut));
    EXPECT_NEAR(dOut.m[0], 1e5, 1e-6);
    // The determinant here is 1e-27, below the double threshold of 1e-24, so the double inverse
    // fails too.
    dMat3 dTinier = dMat3::Scaling(1e-9, 1e-9, 1e-9);
    EXPECT_FALSE(dMat3::Invert(dTinier, &dOut));
    cMat3 m = cMat3::RotationXYZ(10, 20, 30) * cMat3::Scaling(1, 2, 3);
    cMat3 inverse = m;
    // Source and destination may be the same matrix.
    EXPECT_TRUE(cMat3::Invert(inverse, &inverse));
    ExpectNear(m * inverse, cMat3::Identity, 1e-6f);
    // The rotation has determinant 1 and the scales multiply to 1*2*3, giving 6.
    EXPECT_NEAR(m.Determinant(), 6.0f, 1e-5f);
}

TEST(cMat3Angles, ToAnglesInvertsRotationXYZ) {
    cAngles a = cMat3::RotationXYZ(10, 20, 30).ToAngles();
    EXPECT_NEAR(a.Pitch, 10, 1e-4f);
    EXPECT_NEAR(a.Yaw, 20, 1e-4f);
    EXPECT_NEAR(a.Roll, 30, 1e-4f);
    // At yaw 90 pitch and roll can't be told apart, so roll comes back as 0 and yaw as exactly 90.
    cAngles up = cMat3::RotationXYZ(10, 90, 0).ToAngles();
    EXPECT_NEAR(up.Pitch, 10, 1e-3f);
    EXPECT_EQ(up.Yaw, 90.0f);
    EXPECT_EQ(up.Roll, 0.0f);
    // At yaw +90 a roll comes back as pitch - roll, at -90 as pitch + roll.
    cAngles gimbal = cMat3::RotationXYZ(30, 90, 10).ToAngles();
    // 30 - 10 = 20 at yaw +90; below, 30 + 10 = 40 at yaw -90.
    EXPECT_NEAR(gimbal.Pitch, 20, 1e-3f);
    cAngles down = cMat3::RotationXYZ(30, -90, 10).ToAngles();
    EXPECT_EQ(down.Yaw, -90.0f);
    EXPECT_NEAR(down.Pitch, 40, 1e-3f);
    cAngles d = dMat3::RotationXYZ(-40, 15, 170).ToAngles();
    EXPECT_NEAR(d.Pitch, -40, 1e-4f);
    EXPECT_NEAR(d.Roll, 170, 1e-4f);
}

TEST(cMat3Quat, ToQuatRoundTripsAndBranches) {
    cQuat identity = cMat3::Identity.ToQuat();
    EXPECT_EQ(identity, cQuat::Identity);
    cQuat half = cMat3::RotationY(180).ToQuat();  // trace below 0: the y branch
    EXPECT_NEAR(std::fabs(half.y), 1, 1e-6f);
    EXPECT_NEAR(half.x, 0, 1e-6f);
    EXPECT_NEAR(half.w, 0, 1e-6f);
    for (float angle : {0.0f, 45.0f, 120.0f, 179.0f, 200.0f, 300.0f}) {
        for (const cVec3& axis : {cVec3(1, 0, 0), cVec3(0, 1, 0), cVec3(0, 0, 1), cVec3(1, -2, 3).Normalized()}) {
            cMat3 m = cMat3::Rotation(axis, angle);
            // The round trip is checked for angles past 180 degrees and for a skewed axis as well
            // as the three principal axes.
            ExpectNear(m.ToQuat().ToMat3(), m, 2e-6f);
        }
    }
    // Rows are orthonormalised first: a scaled matrix gives the same rotation.
    cMat3 scaled = cMat3::Scaling(3) * cMat3::RotationX(30);
    ExpectNear(scaled.ToQuat().ToMat3(), cMat3::RotationX(30), 1e-6f);
}

TEST(cMat3Text, Stream) {
    std::ostringstream out;
    // Elements in a row are separated by commas and rows by ", ", inside brackets. Whole values
    // print with no decimal point, and 9.5f prints as 9.5.
    out << cMat3(1, 2, 3, 4, 5, 6, 7, 8, 9.5f);
    EXPECT_EQ(out.str(), "[1,2,3, 4,5,6, 7,8,9.5]");
    std::ostringstream outD;
    outD << dMat3::Identity;
    EXPECT_EQ(outD.str(), "[1,0,0, 0,1,0, 0,0,1]");
}
