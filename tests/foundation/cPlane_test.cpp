/*
 * Checks reflecting an orientation through a plane, and testing a box, placed by a matrix, against
 * a plane.
 */
#include "foundation/cPlane.h"

#include <gtest/gtest.h>

#include "foundation/cAngles.h"
#include "foundation/cBounds.h"
#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using orvex_test::ExpectNear;

TEST(cPlaneMirror, MirrorOrient) {
    cQuat same = cPlane(cVec3::AxisX, 0).MirrorOrient(cQuat::Identity);
    ExpectNear(same.ToMat3(), cMat3::Identity, 1e-6f);
    cMat3 half = cPlane(cVec3::AxisZ, 5).MirrorOrient(cQuat::Identity).ToMat3();  // D is not used
    const cMat3 expected(-1, 0, 0, 0, 1, 0, 0, 0, -1);
    // Mirroring the identity in the Z plane negates the X and Z axes. That is a 180° turn about Y,
    // still a proper rotation.
    ExpectNear(half, expected, 1e-6f);
    // The mirrored forward is the reflected forward.
    cQuat q = cAngles(20, 30, 0).ToQuat();
    cVec3 forward = q.ToMat3().ToForward();
    cVec3 mirrored = cPlane(cVec3::AxisY, 0).MirrorOrient(q).ToMat3().ToForward();
    // Reflecting across the Y plane flips the forward vector's y and keeps its x.
    EXPECT_NEAR(mirrored.y, -forward.y, 1e-5f);
    EXPECT_NEAR(mirrored.x, forward.x, 1e-5f);
}

TEST(cPlaneBoxes, BelowPlane) {
    cPlane ground(cVec3::AxisY, 0);
    cBounds flat(cVec3(-1, 0, -1), cVec3(1, 0, 1));
    // Corners lying exactly on the plane count as below.
    EXPECT_TRUE(ground.BelowPlane(flat, cMat4::Identity));  // all corners on the plane
    EXPECT_FALSE(ground.BelowPlane(flat, cMat4::Translation(0, 0.1f, 0)));
    // Shifted down one unit, the unit bounds no longer reach above the ground, while at the origin
    // they do.
    EXPECT_TRUE(ground.BelowPlane(cBounds::One, cMat4::Translation(0, -1, 0)));
    EXPECT_FALSE(ground.BelowPlane(cBounds::One, cMat4::Identity));
}
