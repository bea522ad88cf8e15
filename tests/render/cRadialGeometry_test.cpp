/*
 * Checks how cRadialGeometry::Build turns two ends, a radius and flag bits into a widened quad,
 * ordered ends and a variant, and how ClipBox carries that quad's box through a world matrix and a
 * clip rectangle to a whole-number rectangle. Bar is checked for the ends and radius it fits
 * inside a rectangle under each flag, and CaveCorner for the vertices it places around a
 * rectangle. Build wraps the out-parameter call so each case reads as one expression.
 */
#include "render/cRadialGeometry.h"

#include <gtest/gtest.h>

#include "tests/render/ExpectRect.h"

using namespace orvex;
using orvex_test::ExpectRect;

namespace {

cRadialGeometry::Segment Build(cVec2 from, cVec2 to, float radius, int flags) {
    cRadialGeometry::Segment s;
    cRadialGeometry::Build(from, to, radius, flags, &s);
    return s;
}

const cRect NoClip(1, 1, 0, 0);  // inverted: no clip rectangle

}  // namespace

TEST(cRadialGeometry, ACircleIsAPointWidenedByTheRadius) {
    // Equal ends: To is nudged 0.001 along x so the segment keeps a direction, and the quad spans
    // one radius around both ends.
    cRadialGeometry::Segment s = Build(cVec2(100, 100), cVec2(100, 100), 5, 0);
    EXPECT_EQ(s.Variant, 0);
    EXPECT_EQ(s.From, cVec2(100, 100));
    EXPECT_EQ(s.To, cVec2(100.001f, 100));
    EXPECT_EQ(s.Quad[0], cVec3(95, 105, 0));
    EXPECT_EQ(s.Quad[1], cVec3(95, 95, 0));
    EXPECT_FLOAT_EQ(s.Quad[2].x, 105.001f);
    EXPECT_EQ(s.Quad[2].y, 95);
    EXPECT_FLOAT_EQ(s.Quad[3].x, 105.001f);
    EXPECT_EQ(s.Quad[3].y, 105);
    cRect box;
    // The clip box of the nudged circle still rounds to 95..105 on both axes.
    ASSERT_TRUE(cRadialGeometry::ClipBox(s, cMat4::Identity, NoClip, &box));
    ExpectRect(box, 95, 95, 105, 105);
}

TEST(cRadialGeometry, SlantedSegmentsBecomeTheDiagonalOfTheirBox) {
    // Ends given as (0, 10) and (10, 0) come back as the low and high corners of their box, and a
    // slanted segment reports Variant 1 as a vertical one does.
    cRadialGeometry::Segment s = Build(cVec2(0, 10), cVec2(10, 0), 1, 0);
    EXPECT_EQ(s.From, cVec2(0, 0));
    EXPECT_EQ(s.To, cVec2(10, 10));
    EXPECT_EQ(s.Variant, 1);
    EXPECT_EQ(Build(cVec2(5, 50), cVec2(5, 0), 1, 0).Variant, 1) << "vertical";
    EXPECT_EQ(Build(cVec2(50, 5), cVec2(0, 5), 1, 0).Variant, 0) << "horizontal either way round";
}

TEST(cRadialGeometry, FlatEndsClipAtTheSegment) {
    cRect box;
    // Vertical, radius 4, flat from end: y from the segment's start, x one radius either side.
    ASSERT_TRUE(cRadialGeometry::ClipBox(Build(cVec2(5, 0), cVec2(5, 50), 4, 0x002), cMat4::Identity, NoClip, &box));
    // The start at y 0 stays flat while y 50 gains the radius, giving 0..54.
    ExpectRect(box, 1, 0, 9, 54);
    // Flag 0x020 flattens the other end instead, giving -4..50.
    ASSERT_TRUE(cRadialGeometry::ClipBox(Build(cVec2(5, 0), cVec2(5, 50), 4, 0x020), cMat4::Identity, NoClip, &box));
    ExpectRect(box, 1, -4, 9, 50);
    // Horizontal: the same flags cut x.
    ASSERT_TRUE(cRadialGeometry::ClipBox(Build(cVec2(0, 5), cVec2(50, 5), 4, 0x012), cMat4::Identity, NoClip, &box));
    // With 0x012 both ends stay at the segment, 0 and 50, while y still gains the radius.
    ExpectRect(box, 0, 1, 50, 9);
}

TEST(cRadialGeometry, ClipBoxFollowsTheWorldAndTheClipRectangle) {
    cRadialGeometry::Segment s = Build(cVec2(0, 0), cVec2(10, 0), 2, 0);  // box (-2, -2)..(12, 2)
    cRect box;
    // Edges 98.3, 48.6, 112.3 and 52.6 each round to the nearest whole number, so 48.6 gives 49,
    // not 48.
    ASSERT_TRUE(cRadialGeometry::ClipBox(s, cMat4::Translation(100.3f, 50.6f, 0.0f), NoClip, &box));
    ExpectRect(box, 98, 49, 112, 53);  // 98.3, 48.6, 112.3, 52.6 snapped
    // Intersecting with (0, 0, 100, 100) cuts away the negative part of the box.
    ASSERT_TRUE(cRadialGeometry::ClipBox(s, cMat4::Identity, cRect(0, 0, 100, 100), &box));
    ExpectRect(box, 0, 0, 12, 2);
    EXPECT_FALSE(cRadialGeometry::ClipBox(s, cMat4::Identity, cRect(20, 0, 30, 10), &box)) << "clip does not meet";
}

TEST(cRadialGeometry, HalvesKeepOneSideOfTheSegment) {
    // Horizontal (0, 0)..(10, 0), radius 2: the left of the direction is larger y.
    cRadialGeometry::Segment left = Build(cVec2(0, 0), cVec2(10, 0), 2, 0x040);
    // Flag 0x040 keeps the band from the segment line to y = 2; HalfFrom and HalfTo mark that
    // band's outer edge.
    EXPECT_EQ(left.Quad[0], cVec3(-2, 2, 0));
    EXPECT_EQ(left.Quad[1], cVec3(-2, 0, 0));
    EXPECT_EQ(left.Quad[2], cVec3(12, 0, 0));
    EXPECT_EQ(left.Quad[3], cVec3(12, 2, 0));
    EXPECT_EQ(left.HalfFrom, cVec2(-2, 2));
    EXPECT_EQ(left.HalfTo, cVec2(12, 2));
    // Flag 0x200 keeps the mirrored band from y = -2 to the line.
    cRadialGeometry::Segment right = Build(cVec2(0, 0), cVec2(10, 0), 2, 0x200);
    EXPECT_EQ(right.Quad[0], cVec3(-2, 0, 0));
    EXPECT_EQ(right.Quad[2], cVec3(12, -2, 0));
    EXPECT_EQ(right.HalfFrom, cVec2(-2, -2));
    EXPECT_EQ(right.HalfTo, cVec2(12, -2));
    cRadialGeometry::Segment whole = Build(cVec2(0, 0), cVec2(10, 0), 2, 0);
    EXPECT_EQ(whole.HalfFrom, cVec2(-2, -2)) << "no half: the lower corners";
    // Vertical (0, 0)..(0, 10): the left of the direction is smaller x.
    cRadialGeometry::Segment up = Build(cVec2(0, 0), cVec2(0, 10), 2, 0x040);
    // Going up, the kept band is x from -2 to 0.
    EXPECT_EQ(up.Quad[0], cVec3(-2, -2, 0));
    EXPECT_EQ(up.Quad[1], cVec3(0, -2, 0));
}

TEST(cRadialGeometry, BarsLieAlongTheLongerSide) {
    struct Case {
        cRect Rect;
        int Flags;
        cVec2 From, To;
        float Radius;
    };
    const Case cases[] = {
        {cRect(0, 0, 100, 20), 0, cVec2(10, 10), cVec2(90, 10), 10},
        {cRect(0, 0, 100, 20), 0x040, cVec2(20, 0), cVec2(80, 0), 20},  // half bar on the lower edge
        {cRect(0, 0, 100, 20), 0x100, cVec2(20, 20), cVec2(80, 20), 20},
        {cRect(0, 0, 100, 20), 0x001 | 0x010, cVec2(-10, 10), cVec2(100, 10), 10},  // cave from, flat to
        {cRect(0, 0, 100, 20), 0x004 | 0x008, cVec2(0, 10), cVec2(110, 10), 10},
        {cRect(0, 0, 20, 100), 0, cVec2(10, 10), cVec2(10, 90), 10},  // vertical
        {cRect(0, 0, 20, 100), 0x040, cVec2(20, 20), cVec2(20, 80), 20},
        {cRect(0, 0, 20, 100), 0x002, cVec2(10, 0), cVec2(10, 90), 10},
        {cRect(0, 0, 20, 20), 0, cVec2(10, 10), cVec2(10, 10), 10},  // a square is a horizontal bar
        {cRect(0, 0, 20, 20), 0x001, cVec2(-10, 10), cVec2(10, 10), 10},
    };
    // Without flags each end sits one radius inside the rectangle (10..90) with half the shorter
    // side as radius; half bars take the whole shorter side, and flagged ends move to the edge (0
    // or 100) or one radius past it (-10 or 110).
    for (const Case& c : cases) {
        cVec2 from, to;
        float radius;
        cRadialGeometry::Bar(c.Rect, c.Flags, &from, &to, &radius);
        EXPECT_EQ(from, c.From) << c.Rect.Right << " x " << c.Rect.Bottom << " flags " << c.Flags;
        EXPECT_EQ(to, c.To) << c.Rect.Right << " x " << c.Rect.Bottom << " flags " << c.Flags;
        EXPECT_EQ(radius, c.Radius);
    }
}

TEST(cRadialGeometry, CaveCornerSitsOnTheUpperLeftCorner) {
    cVec3 v[8];
    // For (10, 10)..(30, 50) the return is 20, and v[0] lies that far left of the left edge, at x
    // -10.
    EXPECT_EQ(cRadialGeometry::CaveCorner(cRect(10, 10, 30, 50), v), 20);
    EXPECT_EQ(v[2], cVec3(10, 50, 0));
    EXPECT_EQ(v[0], cVec3(-10, 50, 0));
    EXPECT_EQ(v[4], cVec3(30, 30, 0));
    EXPECT_EQ(v[7], cVec3(30, 70, 0));
}
