/*
 * These tests check the CPU-side geometry helpers for 2D and debug drawing: dotted rectangle
 * borders, the endpoints of rectangle outlines, the edge list of a box and the corner colours of a
 * gradient fill. Dots turns the vertex list into integer pixels in emission order, so the
 * exact-list cases check the order as well as the positions. The set-based checks look only at
 * which pixels are covered.
 */
#include "render/cShapeGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

using namespace orvex;

namespace {

// Pixel positions as pairs, in the order the helper emitted them.
typedef std::vector<std::pair<int, int>> Points;

// Every vertex must carry the colour passed in; positions are truncated to int, so they are
// compared as whole pixels.
Points Dots(const cRect& r) {
    cList<cVertex::PositionColored> list;
    cShapeGeometry::AppendDots(r, 0xFFu, &list);
    Points points;
    for (int i = 0; i < list.Count(); i++) {
        EXPECT_EQ(list[i].Color, 0xFFu);
        points.push_back({int(list[i].Pos.x), int(list[i].Pos.y)});
    }
    return points;
}

// Red goes in the low byte and alpha in the high byte, the same layout that PackColor gives (red
// 0xFF0000FF).
uint32_t Packed(int r, int g, int b, int a) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }

}  // namespace

// Each list runs upper row, lower row, left column, right column. In the 4 x 3 case (0, 0) appears
// in both the lower row and the left column, so a corner can be emitted twice. In the 4 x 4 case
// every dot has an odd x + y.
TEST(cShapeGeometry, DotsFollowTheRunsOfEachParity) {
    struct Case {
        cRect Rect;
        Points Expected;  // upper row, lower row, left column, right column
    };
    const Case cases[] = {
        {cRect(0, 0, 4, 4), {{0, 3}, {2, 3}, {1, 0}, {0, 1}, {3, 0}, {3, 2}}},
        {cRect(0, 0, 3, 3), {{1, 2}, {1, 0}, {0, 1}, {2, 1}}},
        {cRect(0, 0, 4, 3), {{0, 2}, {2, 2}, {0, 0}, {2, 0}, {0, 0}, {0, 2}, {3, 1}}},
        {cRect(0, 0, 3, 4), {{0, 3}, {1, 0}, {0, 1}, {2, 1}, {2, 3}}},
        {cRect(0.4f, 0.6f, 4.4f, 4.6f), {{0, 4}, {2, 4}, {1, 1}, {0, 2}, {3, 1}, {3, 3}}},  // snaps to (0, 1, 4, 5)
        {cRect(5, 5, 5, 5), {}},
        {cRect(6, 0, 2, 4), {}},  // inverted
        {cRect(0, 6, 4, 2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rect.Left << " " << c.Rect.Top << " " << c.Rect.Right << " " << c.Rect.Bottom);
        EXPECT_EQ(Dots(c.Rect), c.Expected);
    }
}

// Each size from 1 x 1 to 9 x 9 is checked against a brute-force count of the border pixels.
// Comparing sets ignores the order and any repeated corner.
TEST(cShapeGeometry, DotsCoverTheBorderInOneCheckerboard) {
    // Every size: the dots are exactly the border pixels of one parity of
    // x + y; a single pixel has none.
    EXPECT_TRUE(Dots(cRect(10, 20, 11, 21)).empty());
    for (int w = 1; w <= 9; w++) {
        // When w is 1, h starts at 2 to skip the single pixel, which has no dots and would trip
        // the ASSERT below.
        for (int h = 1 + (w == 1); h <= 9; h++) {
            Points dots = Dots(cRect(10, 20, 10.0f + w, 20.0f + h));
            ASSERT_FALSE(dots.empty()) << w << " x " << h;
            // The test takes the parity from the first dot instead of fixing it, so only
            // consistency with that parity is required.
            int parity = (dots[0].first + dots[0].second) & 1;
            std::set<std::pair<int, int>> expected, got(dots.begin(), dots.end());
            for (int x = 10; x < 10 + w; x++)
                for (int y = 20; y < 20 + h; y++)
                    if ((x == 10 || x == 9 + w || y == 20 || y == 19 + h) && ((x + y) & 1) == parity)
                        expected.insert({x, y});
            EXPECT_EQ(got, expected) << w << " x " << h;
        }
    }
}

// A right edge of 1e30 or NaN yields no dots. A rectangle that only starts far off to the left
// keeps its visible dots, and the count stays bounded.
TEST(cShapeGeometry, DotsFarOffAnyWindowAreLeftOut) {
    EXPECT_TRUE(Dots(cRect(0, 0, 1e30f, 4)).empty());
    EXPECT_TRUE(Dots(cRect(0, 0, std::numeric_limits<float>::quiet_NaN(), 4)).empty());
    // A rectangle reaching far beyond the window keeps its visible dots, in phase.
    Points dots = Dots(cRect(-1000001, 0, 6, 3));  // W 1000007 odd, H 3 odd: x from X0 + 1, even
    int onScreen = 0;
    for (const auto& p : dots) {
        // The left column sits at x -1000001 itself, so it is exempt from the cut on the rows.
        if (p.first != -1000001) {
            EXPECT_GE(p.first, -65536) << "rows are cut";
        }
        // With rows y 0 to 2, y 2 is the upper row.
        if (p.second == 2 && p.first >= 0) {
            EXPECT_EQ(p.first % 2, 0);
            onScreen++;
        }
    }
    EXPECT_EQ(onScreen, 3) << "x 0, 2 and 4 on the upper row";
    // The bound shows the rows were cut near -65536 instead of running across the full
    // million-pixel width.
    EXPECT_LT(dots.size(), 70000u);
}

// The eight vertices are four line segments: left, lower, right and upper. Right 30 and top 40
// become the last pixels inside, 29 and 39. The lower line starts at x 11, so the corner pixel at
// x 10 is covered by the left line only.
TEST(cShapeGeometry, OutlineLinesMeetWithoutDoublePixels) {
    cVertex::PositionColored ends[8];
    cShapeGeometry::Outline(cRect(10, 20, 30, 40), true, 7, ends);
    const float expected[8][2] = {{10, 20}, {10, 39}, {11, 20}, {29, 20}, {29, 20}, {29, 39}, {10, 39}, {30, 39}};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(ends[i].Pos, cVec3(expected[i][0], expected[i][1], 0)) << i;
        EXPECT_EQ(ends[i].Color, 7u);
    }
    cShapeGeometry::Outline(cRect(10, 20, 30, 40), false, 7, ends);
    EXPECT_EQ(ends[5].Pos, cVec3(29, 40, 0)) << "other rasterisers: the right line reaches the upper edge";
}

// Eight corners and twenty-four indices give twelve edges. Each edge changes one coordinate, no
// pair repeats, and the corners are the eight min/max combinations.
TEST(cShapeGeometry, BoxEdgesAreTheTwelveEdgesOfTheBox) {
    cVertex::PositionColored corners[8];
    int indices[24];
    cBounds box(cVec3(1, 2, 3), cVec3(4, 6, 8));
    ASSERT_TRUE(cShapeGeometry::BoxEdges(box, 9, corners, indices));
    std::set<std::pair<int, int>> edges;
    for (int e = 0; e < 12; e++) {
        cVec3 a = corners[indices[2 * e]].Pos, b = corners[indices[2 * e + 1]].Pos;
        int differing = (a.x != b.x) + (a.y != b.y) + (a.z != b.z);
        EXPECT_EQ(differing, 1) << "edge " << e << " runs along one axis";
        edges.insert({std::min(indices[2 * e], indices[2 * e + 1]), std::max(indices[2 * e], indices[2 * e + 1])});
    }
    EXPECT_EQ(edges.size(), 12u) << "no edge twice";
    std::set<std::vector<float>> points;
    for (const cVertex::PositionColored& c : corners) {
        EXPECT_TRUE(c.Pos.x == 1 || c.Pos.x == 4);
        EXPECT_TRUE(c.Pos.y == 2 || c.Pos.y == 6);
        EXPECT_TRUE(c.Pos.z == 3 || c.Pos.z == 8);
        points.insert({c.Pos.x, c.Pos.y, c.Pos.z});
    }
    EXPECT_EQ(points.size(), 8u);

    EXPECT_FALSE(cShapeGeometry::BoxEdges(cBounds::Empty, 9, corners, indices));
    // Here y min is 5 and y max is 4, so BoxEdges refuses.
    EXPECT_FALSE(cShapeGeometry::BoxEdges(cBounds(cVec3(0, 5, 0), cVec3(1, 4, 1)), 9, corners, indices));
    EXPECT_TRUE(cShapeGeometry::BoxEdges(cBounds(cVec3(0, 0, 5), cVec3(1, 1, 4)), 9, corners, indices))
        << "z is not compared";
}

// Each case gives the colours expected at the four fill-quad corners. An unknown direction (7)
// writes zeros. An inverted rectangle yields the same colours as the normal one.
TEST(cShapeGeometry, GradientCornerColours) {
    const cColor red(1, 0, 0, 1), blue(0, 0, 1, 1);
    const uint32_t R = Packed(255, 0, 0, 255), B = Packed(0, 0, 255, 255);
    // Corners in fill-quad order: (x0, y1), (x0, y0), (x1, y0), (x1, y1).
    struct Case {
        cRect Rect;
        int Direction;
        uint32_t Expected[4];
    };
    const Case cases[] = {
        {cRect(0, 0, 10, 10), cShapeGeometry::Horizontal, {R, R, B, B}},
        {cRect(0, 0, 10, 10), cShapeGeometry::Vertical, {R, B, B, R}},
        // A square: the other corners lie halfway along the diagonal (0.5 packs to 128).
        {cRect(0, 0, 10, 10), cShapeGeometry::Diagonal, {R, Packed(128, 0, 128, 255), B, Packed(128, 0, 128, 255)}},
        // 20 x 10: (0, 10) projects onto a fifth of the diagonal from (0, 0), (20, 0) a fifth from (20, 10).
        {cRect(0, 0, 20, 10), cShapeGeometry::AntiDiagonal, {Packed(204, 0, 51, 255), R, Packed(51, 0, 204, 255), B}},
        {cRect(0, 0, 10, 10), 7, {0, 0, 0, 0}},
        {cRect(10, 0, 0, 10), cShapeGeometry::Horizontal, {R, R, B, B}},  // inverted: mirrored, not skipped
    };
    // The colours are compared channel by channel by shifting, so each byte may be off by one.
    for (const Case& c : cases) {
        uint32_t colors[4];
        cShapeGeometry::GradientColors(c.Rect, red, blue, c.Direction, colors);
        // Interpolated channels may round either way.
        for (int i = 0; i < 4; i++)
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_NEAR(int(colors[i] >> shift & 0xFF), int(c.Expected[i] >> shift & 0xFF), 1)
                    << "direction " << c.Direction << " corner " << i;
    }
}

// A zero-size rectangle has a diagonal of length 0. The two end corners still get the end colours,
// and the other two come out as 0.
TEST(cShapeGeometry, DiagonalOfAPointLeavesTheOtherCornersUncoloured) {
    uint32_t colors[4];
    cShapeGeometry::GradientColors(cRect(5, 5, 5, 5), cColor(1, 0, 0, 1), cColor(0, 0, 1, 1),
                                   cShapeGeometry::Diagonal, colors);
    EXPECT_EQ(colors[0], Packed(255, 0, 0, 255));
    EXPECT_EQ(colors[2], Packed(0, 0, 255, 255));
    EXPECT_EQ(colors[1], 0u);
    EXPECT_EQ(colors[3], 0u);
}
