// The frustum against hand-built boxes and a default viewer's volume whose
// corners and planes are worked out by hand; box culling through each of
// its ways of answering; closest window points against GLM's projection.
#include "render/cFrustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "foundation/cBounds.h"
#include "render/cViewer.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using orvex_test::ExpectNear;

namespace {

// tan(67.5° / 2) and 4/3 of it: the half height and width of the default
// viewer's volume at distance 1.
const float HalfHeight = 0.668178638f;
const float HalfWidth = 0.890904851f;

cViewer DefaultViewer() {
    cViewer::CtorArgs args;
    args.SetDefaults();
    return cViewer(args);
}

cFrustum BoxFrustum(const cBounds& box) {
    cFrustum f;
    box.ToPoints(f.Points);
    f.CalcPlanes();
    return f;
}

void ExpectPlane(const cPlane& plane, const cVec3& normal, float d) {
    ExpectNear(plane.Normal, normal, 1e-6f);
    EXPECT_NEAR(plane.D, d, 1e-5f);
}

bool IsZero(const cPlane& plane) { return plane.Normal == cVec3::Zero && plane.D == 0; }

}  // namespace

TEST(cFrustum, PlanesOfABoxFaceOutwards) {
    cFrustum f = BoxFrustum(cBounds(cVec3(1, 2, 3), cVec3(4, 6, 9)));
    // Near is the box's z = Min face; the box's corner order mirrors x, so
    // "left" is x = Max.
    ExpectPlane(f.Planes[0], cVec3(0, 0, -1), 3);
    ExpectPlane(f.Planes[1], cVec3(0, 0, 1), -9);
    ExpectPlane(f.Planes[2], cVec3(0, -1, 0), 2);
    ExpectPlane(f.Planes[3], cVec3(0, 1, 0), -6);
    ExpectPlane(f.Planes[4], cVec3(1, 0, 0), -4);
    ExpectPlane(f.Planes[5], cVec3(-1, 0, 0), 1);
    EXPECT_FALSE(f.CullPoint(cVec3(4, 3, 5)));  // on the x = Max face
    EXPECT_FALSE(f.CullPoint(cVec3(1, 2, 3)));  // a corner
    EXPECT_TRUE(f.CullPoint(cVec3(4.001f, 3, 5)));
    EXPECT_TRUE(f.CullPoint(cVec3(2, 3, 9.001f)));
}

TEST(cFrustum, CollinearCornersGiveZeroPlanesThatCullNothing) {
    cFrustum f = BoxFrustum(cBounds(cVec3(0, 0, 0), cVec3(1, 1, 1)));
    f.Points[1] = f.Points[0] + (f.Points[2] - f.Points[0]) * 0.5f;  // on the line 0-2: triangle 0 collapses
    f.CalcPlanes();
    EXPECT_TRUE(IsZero(f.Planes[0]));
    for (const cPlane& plane : cFrustum::Zero.Planes) EXPECT_TRUE(IsZero(plane));
    EXPECT_FALSE(cFrustum::Zero.CullPoint(cVec3(1e6f, -3, 7)));
    EXPECT_FALSE(cFrustum::Zero.CullBounds(cBounds(cVec3(50, 50, 50), cVec3(60, 60, 60)), cMat4::Identity));
}

TEST(cFrustum, ViewerVolumeCornersAndPlanes) {
    cViewer v = DefaultViewer();
    cFrustum f;
    v.CalcFrustum(&f, 1, 100);
    const cVec3 nearCorners[4] = {cVec3(-HalfWidth, -HalfHeight, -1), cVec3(HalfWidth, -HalfHeight, -1),
                                  cVec3(HalfWidth, HalfHeight, -1), cVec3(-HalfWidth, HalfHeight, -1)};
    for (int i = 0; i < 4; i++) {
        ExpectNear(f.Points[i], nearCorners[i], 1e-6f);
        ExpectNear(f.Points[i + 4], nearCorners[i] * 100, 1e-4f);
    }
    // Outward planes: near z = -1, far z = -100, sides through the eye.
    const float side = 1 / std::sqrt(1 + HalfWidth * HalfWidth), top = 1 / std::sqrt(1 + HalfHeight * HalfHeight);
    ExpectPlane(f.Planes[0], cVec3(0, 0, 1), 1);
    ExpectPlane(f.Planes[1], cVec3(0, 0, -1), -100);
    ExpectPlane(f.Planes[2], cVec3(0, -top, HalfHeight * top), 0);
    ExpectPlane(f.Planes[3], cVec3(0, top, HalfHeight * top), 0);
    ExpectPlane(f.Planes[4], cVec3(-side, 0, HalfWidth * side), 0);
    ExpectPlane(f.Planes[5], cVec3(side, 0, HalfWidth * side), 0);
    v.CalcFrustum(&f, 100);  // near from ZNear
    ExpectNear(f.Points[2], nearCorners[2], 1e-6f);

    // Moved and turned (yaw 90 looks down -X): the quads' centres lie along Forward.
    v.Pos = cVec3(1, 2, 3);
    v.Orient = cAngles(0, 90, 0).ToQuat();
    v.Update(false);
    v.CalcFrustum(&f, 2, 50);
    ExpectNear((f.Points[0] + f.Points[1] + f.Points[2] + f.Points[3]) * 0.25f, cVec3(-1, 2, 3), 1e-5f);
    ExpectNear((f.Points[4] + f.Points[5] + f.Points[6] + f.Points[7]) * 0.25f, cVec3(-49, 2, 3), 1e-4f);
    EXPECT_GT(f.Points[2].y, 2);  // upper right: up is +Y, right is -Z
    EXPECT_LT(f.Points[2].z, 3);
}

TEST(cFrustum, VolumeWithoutANearDistanceOrAUsableFov) {
    cViewer v = DefaultViewer();
    cFrustum f;
    v.CalcFrustum(&f, 0, 100);  // the near quad at the eye
    for (int i = 0; i < 4; i++) ExpectNear(f.Points[i], cVec3::Zero, 0);
    EXPECT_TRUE(IsZero(f.Planes[0]));
    ExpectNear(f.Points[6], cVec3(HalfWidth, HalfHeight, -1) * 100, 1e-4f);
    EXPECT_FALSE(f.CullPoint(cVec3(0, 0, -50)));
    for (float fov : {0.0f, 180.0f, -30.0f}) {
        v.Fov = fov;
        v.CalcFrustum(&f, 1, 100);
        for (const cVec3& p : f.Points) EXPECT_TRUE(std::isfinite(p.Length())) << fov;
        for (const cPlane& plane : f.Planes) EXPECT_TRUE(std::isfinite(plane.D)) << fov;
    }
}

TEST(cFrustum, ScaleAboutTheQuadCentres) {
    const cFrustum box = BoxFrustum(cBounds(cVec3(1, 2, 3), cVec3(4, 6, 9)));
    cFrustum f = box;
    f.Scale(cVec2(1, 1));
    for (int i = 0; i < 8; i++) EXPECT_EQ(f.Points[i], box.Points[i]);
    f.Scale(cVec2(0.5f, 0.5f));
    // x 1..4 becomes 1.75..3.25, y 2..6 becomes 3..5, depth unchanged.
    cFrustum expected = BoxFrustum(cBounds(cVec3(1.75f, 3, 3), cVec3(3.25f, 5, 9)));
    for (int i = 0; i < 8; i++) ExpectNear(f.Points[i], expected.Points[i], 1e-6f);
    for (int i = 0; i < 6; i++) ExpectPlane(f.Planes[i], expected.Planes[i].Normal, expected.Planes[i].D);
    f.Scale(cVec2(0, 0));
    for (const cPlane& plane : f.Planes) EXPECT_TRUE(IsZero(plane));
}

// A default viewer's volume from 1 to 100 against boxes that reach each way
// of answering.
TEST(cFrustum, CullBounds) {
    cViewer v = DefaultViewer();
    cFrustum f;
    v.CalcFrustum(&f, 1, 100);
    // A rod along (1, -1) that passes outside the upper right edge at depth
    // 50: each end is outside only one side plane, no corner of either body
    // is in the other, and every pair of crossings has its midpoint outside.
    const float r = 0.70710678f;
    const cMat4 diagonal(r, -r, 0, 0, r, r, 0, 0, 0, 0, 1, 0, 50 * HalfWidth + 5, 50 * HalfHeight + 5, -50, 1);
    struct Case {
        const char* name;
        cBounds box;
        cMat4 m;
        bool culled;
    };
    const Case cases[] = {
        {"beside", cBounds(cVec3(50, -1, -20), cVec3(60, 1, -10)), cMat4::Identity, true},
        {"behind the eye", cBounds(cVec3(-1, -1, 1), cVec3(1, 1, 5)), cMat4::Identity, true},
        {"past the far plane", cBounds(cVec3(-1, -1, -120), cVec3(1, 1, -101)), cMat4::Identity, true},
        {"inside", cBounds(cVec3(-1, -1, -20), cVec3(1, 1, -10)), cMat4::Identity, false},
        {"moved inside", cBounds(cVec3(50, -1, -20), cVec3(60, 1, -10)), cMat4::Translation(-55, 0, 0), false},
        {"enclosing the volume", cBounds(cVec3(-1000, -1000, -1000), cVec3(1000, 1000, 1000)), cMat4::Identity,
         false},
        {"thin rod across", cBounds(cVec3(-1000, -0.1f, -50.1f), cVec3(1000, 0.1f, -49.9f)), cMat4::Identity,
         false},
        {"plate pierced by the edges", cBounds(cVec3(-100, -100, -50.1f), cVec3(100, 100, -49.9f)),
         cMat4::Identity, false},
        {"rod past the corner", cBounds(cVec3(-100, -0.1f, -0.1f), cVec3(100, 0.1f, 0.1f)), diagonal, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.CullBounds(c.box, c.m), c.culled) << c.name;
}

TEST(cFrustum, WorldToClosestScreenPoint) {
    cViewer v = DefaultViewer();
    const glm::mat4 proj = glm::perspectiveRH_NO(glm::radians(67.5f), 4.0f / 3.0f, 1.0f, 2000.0f);
    const glm::vec4 viewport(0, 0, 640, 480);
    cVec2 closest, nearOnly;

    EXPECT_TRUE(v.WorldToClosestScreenPoint(cVec3(3, 2, -50), &closest, &nearOnly));
    glm::vec3 expected = glm::projectNO(glm::vec3(3, 2, -50), glm::mat4(1), proj, viewport);
    EXPECT_NEAR(closest.x, expected.x, 1e-3);
    EXPECT_NEAR(closest.y, expected.y, 1e-3);
    EXPECT_EQ(nearOnly, closest);

    // Far to the right: onto the right border; nearOnly is the plain projection.
    EXPECT_FALSE(v.WorldToClosestScreenPoint(cVec3(1000, 0, -50), &closest, &nearOnly));
    EXPECT_NEAR(closest.x, 640, 1e-2);
    EXPECT_NEAR(closest.y, 240, 1e-3);
    expected = glm::projectNO(glm::vec3(1000, 0, -50), glm::mat4(1), proj, viewport);
    EXPECT_NEAR(nearOnly.x, expected.x, 1e-1);

    // Behind the eye: onto the near plane, then inside the borders.
    const cVec3 behind[] = {cVec3(0, 0, 10), cVec3(1000, 0, 10), cVec3(-30, 400, 5)};
    for (const cVec3& p : behind) {
        EXPECT_FALSE(v.WorldToClosestScreenPoint(p, &closest, nullptr));
        EXPECT_GE(closest.x, -1e-2);
        EXPECT_LE(closest.x, 640 + 1e-2);
        EXPECT_GE(closest.y, -1e-2);
        EXPECT_LE(closest.y, 480 + 1e-2);
    }
    EXPECT_FALSE(v.WorldToClosestScreenPoint(cVec3(1000, 0, 10), nullptr, &nearOnly));
    EXPECT_TRUE(v.WorldToClosestScreenPoint(cVec3(0, 0, -5), nullptr, nullptr));
}
