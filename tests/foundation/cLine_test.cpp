/*
 * Checks cLine polylines over int and float points of several dimensions. The tests cover segment
 * distances, total and per-segment lengths, and points at a fraction of the length. They also
 * cover nearest projections and, in 3D, the centre, normal, ordered sorting and subdivision. Path
 * builds a line from a brace list in the given order. Fewer than two points mean no segments, and
 * integer lines truncate interpolated coordinates.
 */
#include "foundation/cLine.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

using namespace orvex;

namespace {

using F3 = cVec<float, 3>;
using I3 = cVec<int, 3>;

template <class T, int N>
cLine<T, N> Path(std::initializer_list<cVec<T, N>> points) {
    cLine<T, N> line;
    for (const auto& p : points) line.Points.Add(p);
    return line;
}

}  // namespace

TEST(cLineQueries, FewerThanTwoPointsHaveNoSegments) {
    cLine<float, 3> empty;
    EXPECT_EQ(empty.Distances(F3(0, 0, 0)).Count(), 0);
    EXPECT_EQ(empty.Length(), 0.0f);
    // With no segment, Point has nothing to interpolate and returns UNDEFINED. NearestProjection
    // also resets the path fraction to 0 and the segment index to -1.
    EXPECT_EQ(empty.Point(0.5f), F3::UNDEFINED());
    float path = -1, along = -1;
    int segment = 7;
    EXPECT_EQ(empty.NearestProjection(F3(1, 1, 1), &path, &along, &segment), F3::UNDEFINED());
    EXPECT_EQ(path, 0.0f);
    EXPECT_EQ(segment, -1);
    cLine<int, 2> single = Path<int, 2>({cVec<int, 2>(1, 1)});
    EXPECT_EQ(single.Point(0), (cVec<int, 2>::UNDEFINED()));
    EXPECT_EQ(single.Length(), 0.0f);
}

TEST(cLineQueries, DistancesAndLengths) {
    auto line = Path<float, 3>({F3(0, 0, 0), F3(3, 0, 0), F3(3, 4, 0), F3(3, 4.01f, 0)});
    // One distance per segment. From (1,1), the first segment along x is 1 away, and the segment
    // on x = 3 is 2 away.
    cList<float> d = line.Distances(F3(1, 1, 0));
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d[0], 1.0f);
    EXPECT_EQ(d[1], 2.0f);
    // A degenerate segment measures to its midpoint.
    EXPECT_NEAR(d[2] * d[2], 2 * 2 + 3.005f * 3.005f, 1e-3f);
    // 3 + 4 + 0.01 = 7.01.
    EXPECT_NEAR(line.Length(), 7.01f, 1e-5f);
    // Length(1) is 4, the segment starting at point 1 alone, not the 4.01 left to the end.
    EXPECT_EQ(line.Length(1), 4.0f);
    auto ints = Path<int, 2>({cVec<int, 2>(0, 0), cVec<int, 2>(3, 4)});
    EXPECT_EQ(ints.Length(), 5.0f);
    // (0,5) lies |4·0 − 3·5| / 5 = 3 from the segment toward (3,4).
    EXPECT_EQ(ints.Distances(cVec<int, 2>(0, 5))[0], 3.0f);
    auto ones = Path<int, 1>({cVec<int, 1>(2), cVec<int, 1>(-3)});
    EXPECT_EQ(ones.Length(), 5.0f);
}

TEST(cLineQueries, PointAtFraction) {
    auto two = Path<float, 3>({F3(0, 0, 0), F3(2, 0, 0)});
    EXPECT_EQ(two.Point(1.5f), F3(3, 0, 0));  // two points extrapolate
    EXPECT_EQ(two.Point(-0.5f), F3(-1, 0, 0));
    auto three = Path<float, 3>({F3(0, 0, 0), F3(2, 0, 0), F3(2, 2, 0)});
    // 0.75 of the total length 4 is 3: 2 along the first segment, then 1 up the second, giving
    // (2,1,0).
    EXPECT_EQ(three.Point(0.75f), F3(2, 1, 0));
    // A negative fraction extends back along the first segment: -0.25 × 4 = -1 on x. Past 1, a
    // line of three or more points has no answer.
    EXPECT_EQ(three.Point(-0.25f), F3(-1, 0, 0));  // before the first point along the first segment
    EXPECT_EQ(three.Point(1.5f), F3::UNDEFINED());
    auto ints = Path<int, 3>({I3(0, 0, 0), I3(3, 0, 0), I3(3, 3, 0)});
    // 0.25 of the length 6 is 1.5, stored as 1 in an int point.
    EXPECT_EQ(ints.Point(0.25f), I3(1, 0, 0));  // 1.5 truncated
    EXPECT_EQ(ints.Point(2), I3::UNDEFINED());
    // A path of zero length stores no undefined int conversion.
    auto still = Path<int, 3>({I3(1, 1, 1), I3(1, 1, 1), I3(1, 1, 1)});
    EXPECT_EQ(still.Point(0.5f), I3(INT_MAX, INT_MAX, INT_MAX));
}

TEST(cLineQueries, NearestProjection) {
    auto line = Path<float, 2>({cVec<float, 2>(0, 0), cVec<float, 2>(4, 0), cVec<float, 2>(4, 4)});
    float path = 0, along = 0;
    int segment = 0;
    // (5,2) projects onto the second segment at (4,2), halfway along it. It sits 4 + 2 = 6 along
    // the path of length 8, giving a fraction of 0.75.
    cVec<float, 2> p = line.NearestProjection(cVec<float, 2>(5, 2), &path, &along, &segment);
    EXPECT_EQ(p, (cVec<float, 2>(4, 2)));
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(along, 0.5f);
    EXPECT_EQ(path, 0.75f);
    // Equidistant from both segments: the lower index wins.
    line.NearestProjection(cVec<float, 2>(5, -1), nullptr, nullptr, &segment);
    EXPECT_EQ(segment, 0);
    // A point before the start clamps to the first point, with zero along the segment and zero
    // along the path.
    p = line.NearestProjection(cVec<float, 2>(-3, 1), &path, &along, &segment);
    EXPECT_EQ(p, (cVec<float, 2>(0, 0)));
    EXPECT_EQ(along, 0.0f);
    EXPECT_EQ(path, 0.0f);
    auto ints = Path<int, 4>({cVec<int, 4>(0, 0, 0, 0), cVec<int, 4>(0, 0, 0, 10)});
    // An int line's projection comes back as a float vector, and along is 3 / 10 = 0.3.
    EXPECT_EQ(ints.NearestProjection(cVec<int, 4>(1, 0, 0, 3), nullptr, &along, nullptr), (cVec<float, 4>(0, 0, 0, 3)));
    EXPECT_NEAR(along, 0.3f, 1e-6f);
}

TEST(cLine3D, CenterNormalAndSorting) {
    cLine<float, 3> square = Path<float, 3>({F3(0, 0, 0), F3(2, 0, 0), F3(2, 2, 0), F3(0, 2, 0)});
    // The centre is the average of the corners: (1,1,0).
    EXPECT_EQ(square.Center(), cVec3(1, 1, 0));
    EXPECT_EQ(square.Normal(), cVec3(0, 0, 1));  // counter-clockwise seen from +Z
    cLine<float, 3> reversed = Path<float, 3>({F3(0, 2, 0), F3(2, 2, 0), F3(2, 0, 0), F3(0, 0, 0)});
    EXPECT_EQ(reversed.Normal(), cVec3(0, 0, -1));
    cLine<float, 3> two(cVec3(0, 0, 0), cVec3(1, 0, 0));
    // Two points enclose no area, so the normal is the zero vector.
    EXPECT_EQ(two.Normal(), cVec3::Zero);
    // Sorting a loop puts consecutive points on consecutive corners.
    cLine<int, 3> shuffled = Path<int, 3>({I3(4, 4, 0), I3(0, 4, 0), I3(0, 0, 0), I3(4, 0, 0)});
    cLine<int, 3> sorted = shuffled.SortClockwise();
    ASSERT_EQ(sorted.Points.Count(), 4);
    EXPECT_EQ(sorted.Points.Capacity(), 8);
    for (int i = 0; i < 4; i++) {
        I3 d = sorted.Points[(i + 1) % 4] - sorted.Points[i];
        EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 4) << i;  // neighbours share an edge, never a diagonal
    }
    EXPECT_EQ(sorted.Normal(), cVec3(0, 0, 1));  // the order turns the way the normal says
    // SortClockwise returns a new line and leaves the points of the original in their given order.
    EXPECT_EQ(shuffled.Points[1], I3(0, 4, 0));  // the line itself is unchanged
    EXPECT_EQ(shuffled.Center(), cVec3(2, 2, 0));
    // A convex loop given out of order (its normal still +Z) comes out as a ring.
    cLine<float, 3> loop = Path<float, 3>({F3(2, 0, 0), F3(0, 2, 0), F3(1, 1.5f, 0), F3(-2, 0, 0), F3(0, -2, 0)});
    ASSERT_EQ(loop.Normal(), cVec3(0, 0, 1));
    cLine<float, 3> ring = loop.SortClockwise();
    cVec3 center = loop.Center();
    for (int i = 0; i < 5; i++) {
        const F3& a = ring.Points[i];
        const F3& b = ring.Points[(i + 1) % 5];
        cVec3 da = cVec3(a.x, a.y, a.z) - center, db = cVec3(b.x, b.y, b.z) - center;
        // A positive z in each cross product means every step turns the same way about the centre
        // as the +Z normal.
        EXPECT_GT(da.Cross(db).z, 0) << i;  // each next point turns the same way
    }
}

TEST(cLine3D, SubdivideCounts) {
    struct Case {
        int n, points;
    } cases[] = {{2, 3}, {3, 4}, {10, 11}, {12, 14}, {100, 102}, {1, 2}, {0, 2}, {-5, 2}};
    for (const Case& c : cases) {
        cLine<float, 3> line(cVec3(0, 0, 0), cVec3(2, 0, 0));
        line.Subdivide(c.n);
        EXPECT_EQ(line.Points.Count(), c.points) << c.n;
        EXPECT_EQ(line.Points.Last(), F3(2, 0, 0)) << c.n;
    }
    cLine<float, 3> line(cVec3(0, 0, 0), cVec3(2, 0, 0));
    line.Subdivide(2);
    // Splitting in two puts the new point at the midpoint (1,0,0).
    EXPECT_EQ(line.Points[1], F3(1, 0, 0));
    cLine<int, 3> ints = Path<int, 3>({I3(0, 0, 0), I3(3, 0, 0), I3(3, 3, 0)});
    ints.Subdivide(2);
    ASSERT_EQ(ints.Points.Count(), 5);
    // Each of the two segments is split, giving 5 points. The midpoints (1.5,0,0) and (3,1.5,0)
    // truncate to (1,0,0) and (3,1,0).
    EXPECT_EQ(ints.Points[1], I3(1, 0, 0));  // 1.5 truncated
    EXPECT_EQ(ints.Points[3], I3(3, 1, 0));
}
