/*
 * Checks cSphere queries: signed distance from the surface to a plane, the nearer and farther ray
 * hits of one sphere, the nearest hit in a strided array of spheres, strict crossing by a segment,
 * and the FromPoints builders. Failed queries leave their outputs as they were.
 */
#include "foundation/cSphere.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/cPlane.h"

using namespace orvex;

TEST(cSpherePlane, SignedDistance) {
    cPlane ground(cVec3::AxisY, 0);
    // The signed distance is from the surface: centre height 3 minus radius 1 gives 2, and -4 plus
    // 1 gives -3.
    EXPECT_EQ(cSphere(cVec3(0, 3, 0), 1).SignedDistanceToPlane(ground), 2.0f);
    EXPECT_EQ(cSphere(cVec3(0, 1, 0), 1).SignedDistanceToPlane(ground), 0.0f);  // touching
    EXPECT_EQ(cSphere(cVec3(0, -4, 0), 1).SignedDistanceToPlane(ground), -3.0f);
    // The plane cuts the sphere, so the distance is 0 rather than -0.5.
    EXPECT_EQ(cSphere(cVec3(0, 0.5f, 0), 1).SignedDistanceToPlane(ground), 0.0f);
}

TEST(cSphereRays, MemberForm) {
    cSphere s(cVec3(0, 0, 0), 2);
    float t1 = 9, t2 = 9;
    EXPECT_TRUE(s.RayIntersection(cVec3(-5, 0, 0), cVec3(1, 0, 0), t1, t2));
    // From x = -5 the ray enters at distance 3 and leaves at 7; t1 gets the farther hit and t2 the
    // nearer one.
    EXPECT_EQ(t1, 7.0f);  // the far crossing
    EXPECT_EQ(t2, 3.0f);
    EXPECT_TRUE(s.RayIntersection(cVec3(-5, 2, 0), cVec3(1, 0, 0), t1, t2));  // tangent
    // A tangent ray counts as a hit, with both distances equal.
    EXPECT_EQ(t1, t2);
    t1 = t2 = 9;
    EXPECT_FALSE(s.RayIntersection(cVec3(-5, 3, 0), cVec3(1, 0, 0), t1, t2));
    EXPECT_EQ(t1, 9.0f);
}

TEST(cSphereRays, FirstSphereAlongARay) {
    // Two floats after a cSphere make a record 24 bytes long, and sizeof(Record) is passed as the
    // stride.
    struct Record {  // spheres inside larger records: stride 24
        cSphere sphere;
        float extra[2];
    };
    Record records[3] = {{cSphere(cVec3(10, 0, 0), 1), {}}, {cSphere(cVec3(5, 0.5f, 0), 1), {}},
                         {cSphere(cVec3(-5, 0, 0), 1), {}}};
    int index = -1;
    cVec3 point, normal;
    EXPECT_TRUE(cSphere::RayIntersection(&records[0].sphere, 3, sizeof(Record), cVec3::Zero, cVec3::AxisX, index,
                                         point, normal));
    // The sphere at x = -5 is behind the ray's origin; of the two ahead, the one at x = 5 is
    // nearer, and the hit lies sqrt(1 - 0.25) before its centre.
    EXPECT_EQ(index, 1);
    EXPECT_NEAR(point.x, 5 - std::sqrt(0.75f), 1e-5f);
    EXPECT_NEAR(normal.Length(), 1, 1e-6f);
    // Stride 0 reads a packed array.
    cSphere packed[2] = {cSphere(cVec3(0, 0, -10), 1), cSphere(cVec3(0, 0, -3), 1)};
    // A stride of 0 is read as a packed cSphere array.
    EXPECT_TRUE(cSphere::RayIntersection(packed, 2, 0, cVec3::Zero, cVec3::AxisNegZ, index, point, normal));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(point, cVec3(0, 0, -2));
    EXPECT_EQ(normal, cVec3(0, 0, 1));
    index = 42;
    // On a miss the index keeps the value it had.
    EXPECT_FALSE(cSphere::RayIntersection(packed, 2, 0, cVec3::Zero, cVec3::AxisX, index, point, normal));
    EXPECT_EQ(index, 42);
    EXPECT_FALSE(cSphere::RayIntersection(packed, 0, 0, cVec3::Zero, cVec3::AxisNegZ, index, point, normal));
}

TEST(cSphereSegments, LineIntersection) {
    cSphere s(cVec3(0, 0, 0), 1);
    EXPECT_TRUE(s.LineIntersection(cVec3(-2, 0, 0), cVec3(2, 0, 0)));
    // The segment at y = 1 only touches the sphere, and touching does not count as crossing.
    EXPECT_FALSE(s.LineIntersection(cVec3(-2, 1, 0), cVec3(2, 1, 0)));  // touching is not through
    EXPECT_FALSE(s.LineIntersection(cVec3(2, 0, 0), cVec3(5, 0, 0)));   // the line would, the segment not
    EXPECT_FALSE(s.LineIntersection(cVec3(0, 0, 0), cVec3(0, 0, 0)));   // zero segment
}

TEST(cSphereFromPoints, Forms) {
    // The four-point form uses the centroid, (1, 0, 0), and the radius to the farthest point, (4,
    // 0, 0), which is 3.
    cSphere centroid = cSphere::FromPoints(cVec3(0, 0, 0), cVec3(4, 0, 0), cVec3(0, 0, 0), cVec3(0, 0, 0));
    EXPECT_EQ(centroid.Center, cVec3(1, 0, 0));
    EXPECT_EQ(centroid.Radius, 3.0f);
    const cVec2 flat[3] = {{0, 0}, {4, 0}, {0, 2}};
    cSphere s2 = cSphere::FromPoints(flat, 3);
    // The array forms use the centre of the bounding box, here (2, 1), and the radius to the
    // farthest point, sqrt(4 + 1).
    EXPECT_EQ(s2.Center, cVec3(2, 1, 0));
    EXPECT_NEAR(s2.Radius, std::sqrt(5.0f), 1e-6f);
    const cVec3 cloud[2] = {{-1, -2, -3}, {1, 2, 3}};
    cSphere s3 = cSphere::FromPoints(cloud, 2);
    EXPECT_EQ(s3.Center, cVec3::Zero);
    EXPECT_NEAR(s3.Radius, std::sqrt(14.0f), 1e-6f);
    // With a count of 0 the null pointer is never read and the radius is 0.
    cSphere none = cSphere::FromPoints(static_cast<const cVec3*>(nullptr), 0);  // nothing read
    EXPECT_EQ(none.Radius, 0.0f);
    EXPECT_EQ(cSphere::FromPoints(flat, 0).Radius, 0.0f);
}
