/*
 * Checks the axis-aligned box: its static boxes, building a box from points and listing its
 * corners, squared distance to a point, the ray test against named cases and a 400-row reference
 * table read from the source tree, transforming by a matrix, the orthographic matrix it yields,
 * and the generic Bounds template's point and segment tests for float and int boxes.
 */
#include "foundation/cBounds.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <string>

#include "foundation/cMat4.h"

using namespace orvex;

namespace {
// Read by a static initialiser of this file, before main: constant-initialised.
const cVec3 kEmptyMinAtStartUp = cBounds::Empty.Min;
}  // namespace

TEST(cBoundsStatics, Values) {
    // Empty has Min at +FLT_MAX and Max at -FLT_MAX, so it is inverted on every axis, and a single
    // point taken in makes the box that point.
    EXPECT_EQ(kEmptyMinAtStartUp, cVec3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(cBounds::Empty.Max, cVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    EXPECT_EQ(cBounds::Zero, cBounds(cVec3::Zero, cVec3::Zero));
    EXPECT_EQ(cBounds::One, cBounds(cVec3(-1, -1, -1), cVec3(1, 1, 1)));
}

TEST(cBoundsPoints, FromPointsAndCorners) {
    cVec3 one(1, 2, 3);
    EXPECT_EQ(cBounds::FromPoints(&one, 1), cBounds(one, one));
    const cVec2 flat[3] = {{1, 5}, {-2, 3}, {0, 7}};
    EXPECT_EQ(cBounds::FromPoints(flat, 3), cBounds(cVec3(-2, 3, 0), cVec3(1, 7, 0)));
    cList<cVec3> list;
    list.Add(cVec3(1, 1, 1));
    list.Add(cVec3(-1, 2, 0));
    EXPECT_EQ(cBounds::FromPoints(list), cBounds(cVec3(-1, 1, 0), cVec3(1, 2, 1)));
    // No points: nothing is read, the box is empty.
    cList<cVec3> none;
    EXPECT_EQ(cBounds::FromPoints(none), cBounds::Empty);
    EXPECT_EQ(cBounds::FromPoints(static_cast<const cVec3*>(nullptr), 0), cBounds::Empty);
    cVec3 corners[8];
    cBounds::One.ToPoints(corners);
    // The corners go round the face z = -1, starting at (Max.x, Min.y), then round z = +1 in the
    // same order.
    const cVec3 expected[8] = {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                               {1, -1, 1},  {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    for (int i = 0; i < 8; i++) EXPECT_EQ(corners[i], expected[i]) << i;
}

TEST(cBoundsQueries, DistanceToPoint) {
    cBounds box(cVec3(0, 0, 0), cVec3(2, 2, 2));
    EXPECT_EQ(box.DistanceToPointSq(cVec3(2, 1, 1)), 0.0f);
    // Outside the box, each axis adds the square of its overshoot: (4, -1, 1) is 2 past x and 1
    // below y, so the result is 4 + 1 = 5.
    EXPECT_EQ(box.DistanceToPointSq(cVec3(4, -1, 1)), 5.0f);
    EXPECT_EQ(box.DistanceToPointSq(cVec2(4, -1)), 5.0f);
    EXPECT_EQ(box.DistanceToPointSq(cVec3(-3, 5, 6)), 9.0f + 9.0f + 16.0f);
}

TEST(cBoundsQueries, RayNamedCases) {
    cBounds box(cVec3(0, 0, 0), cVec3(1, 1, 1));
    float t = -1;
    EXPECT_TRUE(box.RayIntersection(cVec3(0.5f, 0.5f, 0.5f), cVec3(1, 0, 0), t));
    EXPECT_EQ(t, 0.0f);
    t = -1;
    // A zero direction reports no hit but still writes t, here 0 over the earlier -1.
    EXPECT_FALSE(box.RayIntersection(cVec3(5, 5, 5), cVec3(0, 0, 0), t));
    EXPECT_EQ(t, 0.0f);
    // The test is on the whole line, not a half ray: a box behind the origin gives a negative t,
    // here reaching the face x = 1 at 4 units back.
    EXPECT_TRUE(box.RayIntersection(cVec3(5, 0.5f, 0.5f), cVec3(1, 0, 0), t));  // box behind the origin
    EXPECT_EQ(t, -4.0f);
    // t is measured in units of the direction as given: starting from x = -2 with direction 2, the
    // face x = 0 is reached at t = 1.
    EXPECT_TRUE(box.RayIntersection(cVec3(-2, 0.5f, 0.5f), cVec3(2, 0, 0), t));
    EXPECT_EQ(t, 1.0f);
    // The tolerance: a line grazing an edge by less than 2^-10 of the diagonal still hits.
    EXPECT_TRUE(box.RayIntersection(cVec3(-1, 1.0005f, 0.5f), cVec3(1, 0, 0), t));
    // The diagonal is √3 ≈ 1.73, so the margin is about 0.0017: 0.0005 above the top face hits,
    // 0.01 misses.
    EXPECT_FALSE(box.RayIntersection(cVec3(-1, 1.01f, 0.5f), cVec3(1, 0, 0), t));
}

TEST(cBoundsQueries, RayMatchesReferenceTable) {
    std::string path = std::string(ORVEX_TEST_SOURCE_DIR) + "/foundation/data/box_rays.txt";
    FILE* file = fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    float v[14];
    int rows = 0;
    // Each row holds Min, Max, the ray's origin and direction, a hit flag and the expected t.
    // Reading stops at the first incomplete row, and the row count then catches a short file.
    while (fscanf(file, "%f %f %f %f %f %f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                  &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12], &v[13]) == 14) {
        cBounds box(cVec3(v[0], v[1], v[2]), cVec3(v[3], v[4], v[5]));
        float t = 0;
        bool hit = box.RayIntersection(cVec3(v[6], v[7], v[8]), cVec3(v[9], v[10], v[11]), t);
        EXPECT_EQ(hit, v[12] != 0) << "row " << rows;
        if (hit && v[12] != 0) {
            EXPECT_NEAR(t, v[13], 1e-4f * std::max(1.0f, std::fabs(v[13]))) << "row " << rows;
        }
        rows++;
    }
    fclose(file);
    EXPECT_EQ(rows, 400);
}

TEST(cBoundsTransform, CornersAndEmpty) {
    EXPECT_EQ(cBounds::Transform(cBounds::Empty, cMat4::Translation(1, 2, 3)), cBounds::Empty);
    cBounds box(cVec3(0, 0, 0), cVec3(1, 2, 3));
    // Matrices apply left to right: the 90° turn about Z sends x in [0, 1], y in [0, 2] to x in
    // [-2, 0], y in [0, 1], and then the translation adds 10 to x.
    cBounds moved = cBounds::Transform(box, cMat4::RotationZ(90) * cMat4::Translation(10, 0, 0));
    EXPECT_NEAR(moved.Min.x, 8, 1e-5f);
    EXPECT_NEAR(moved.Max.x, 10, 1e-5f);
    EXPECT_NEAR(moved.Min.y, 0, 1e-5f);
    EXPECT_NEAR(moved.Max.y, 1, 1e-5f);
    // Inverted only in z: transformed corner by corner, like any other box.
    cBounds zInverted(cVec3(0, 0, 5), cVec3(1, 1, 2));
    EXPECT_EQ(cBounds::Transform(zInverted, cMat4::Identity), cBounds(cVec3(0, 0, 2), cVec3(1, 1, 5)));
    box.Transform(cMat4::Scaling(2));
    EXPECT_EQ(box, cBounds(cVec3(0, 0, 0), cVec3(2, 4, 6)));
    cMat4 ortho = cMat4::Ortho(cBounds(cVec3(-2, -1, -10), cVec3(2, 1, -1)));
    EXPECT_EQ(ortho, cMat4::Ortho(-2, 2, -1, 1, 1, 10));
}

TEST(cBoundsTemplate, ContainsPoint) {
    Bounds<float, 3> box;
    box.Min = cVec<float, 3>(0, 0, 0);
    box.Max = cVec<float, 3>(1, 1, 1);
    // With a negative y Size the centre is outside; with y raised to 0.002 it is inside, even
    // though Size.z is 0.
    box.Size = cVec<float, 3>(0.001f, -0.001f, 0);
    EXPECT_FALSE(box.ContainsPoint(cVec<float, 3>(0.5f, 0.5f, 0.5f)));  // no size
    box.Size.y = 0.002f;
    EXPECT_TRUE(box.ContainsPoint(cVec<float, 3>(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(box.ContainsPoint(cVec<float, 3>(1, 0, 1)));
    EXPECT_FALSE(box.ContainsPoint(cVec<float, 3>(1.1f, 0.5f, 0.5f)));
    Bounds<int, 2> grid;
    grid.Min = cVec<int, 2>(0, 0);
    grid.Max = cVec<int, 2>(4, 4);
    grid.Size = cVec<int, 2>(0, 0);
    EXPECT_FALSE(grid.ContainsPoint(cVec<int, 2>(2, 2)));
    grid.Size = cVec<int, 2>(4, 4);
    EXPECT_TRUE(grid.ContainsPoint(cVec<int, 2>(4, 0)));
}

TEST(cBoundsTemplate, ContainsLine) {
    Bounds<float, 2> r;
    r.Min = cVec<float, 2>(0, 0);
    r.Max = cVec<float, 2>(10, 10);
    using P2 = cVec<float, 2>;
    EXPECT_FALSE(r.ContainsLine(P2(-5, -100), P2(-1, 100)));  // left of Min.x, long in y
    EXPECT_TRUE(r.ContainsLine(P2(-5, 5), P2(15, 6)));
    EXPECT_TRUE(r.ContainsLine(P2(5, -5), P2(5, 15)));        // vertical: the x crossings
    EXPECT_TRUE(r.ContainsLine(P2(-5, 5), P2(15, 5)));        // horizontal: the y crossings
    EXPECT_FALSE(r.ContainsLine(P2(-5, 12), P2(12, 30)));
    Bounds<int, 2> ri;
    ri.Min = cVec<int, 2>(0, 0);
    ri.Max = cVec<int, 2>(10, 10);
    EXPECT_TRUE(ri.ContainsLine(cVec<int, 2>(-5, -5), cVec<int, 2>(20, 17)));

    Bounds<float, 3> box;
    box.Min = cVec<float, 3>(0, 0, 0);
    box.Max = cVec<float, 3>(1, 1, 1);
    using P3 = cVec<float, 3>;
    EXPECT_TRUE(box.ContainsLine(P3(-1, 0.5f, 0.5f), P3(2, 0.5f, 0.5f)));
    EXPECT_TRUE(box.ContainsLine(P3(0.2f, 0.2f, 0.2f), P3(0.3f, 0.3f, 0.3f)));  // inside
    EXPECT_FALSE(box.ContainsLine(P3(-1, 0.5f, 0.5f), P3(-0.5f, 0.5f, 0.5f)));
    // The line reaches x = 0 at y = 2.5, already above the top face at y = 1, so it misses the
    // box.
    EXPECT_FALSE(box.ContainsLine(P3(-1, 1.5f, 0.5f), P3(0.5f, 3, 0.5f)));     // passes a corner by
    Bounds<int, 3> cells;
    cells.Min = cVec<int, 3>(0, 0, 0);
    cells.Max = cVec<int, 3>(2, 2, 2);
    EXPECT_TRUE(cells.ContainsLine(cVec<int, 3>(-1, 1, 1), cVec<int, 3>(3, 1, 1)));
    // Float points are tested against the int box: the segment from x -0.5 to 0.5 at y 1.5 enters
    // it, while the one at y 2.5, above Max.y 2, does not.
    EXPECT_TRUE(cells.ContainsLine(P3(-0.5f, 1.5f, 1), P3(0.5f, 1.5f, 1)));
    EXPECT_FALSE(cells.ContainsLine(P3(-0.5f, 2.5f, 1), P3(-0.1f, 2.5f, 1)));
}
