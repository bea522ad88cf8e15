/*
 * Checks cRect constants, the anchor codes shared by GetPoint, SetWidth, SetHeight, AlignPoint and
 * the docking calls, and the fitting helpers. The expected points show the layout of a code: the
 * low two bits pick the column (0 Left, 1 centre, 2 Right) and the next two pick the row (0
 * Bottom, 1 middle, 2 Top). A column of 3, as in codes 3 and 7, gives no anchor. In these
 * rectangles Top is smaller than Bottom.
 */
#include "foundation/cRect.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace orvex;

// The static_assert only compiles if Empty and Unit are constant-initialised.
static_assert(cRect::Empty.Left == FLT_MAX && cRect::Unit.Bottom == 1.0f, "rectangles are constant-initialised");

namespace {
void ExpectRect(const cRect& r, float left, float top, float right, float bottom) {
    EXPECT_EQ(r.Left, left);
    EXPECT_EQ(r.Top, top);
    EXPECT_EQ(r.Right, right);
    EXPECT_EQ(r.Bottom, bottom);
}
}  // namespace

TEST(cRectStatics, Values) {
    ExpectRect(cRect::Zero, 0, 0, 0, 0);
    // Empty holds inverted extremes, which makes IsEmpty true, while the zero-size Zero is not
    // empty.
    ExpectRect(cRect::Empty, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    ExpectRect(cRect::Unit, 0, 0, 1, 1);
    EXPECT_TRUE(cRect::Empty.IsEmpty());
    EXPECT_FALSE(cRect::Zero.IsEmpty());
}

TEST(cRectAnchors, GetPointForEveryCode) {
    // Left 10, Top 20, Right 30, Bottom 60: code 0 is (Left, Bottom) = (10, 60) and code 10 is
    // (Right, Top) = (30, 20).
    const cRect r(10, 20, 30, 60);  // centre (20, 40)
    const cVec2 expected[11] = {{10, 60}, {20, 60}, {30, 60}, {0, 0},  {10, 40}, {20, 40},
                                {30, 40}, {0, 0},   {10, 20}, {20, 20}, {30, 20}};
    for (int code = 0; code <= 10; code++) EXPECT_EQ(r.GetPoint(code), expected[code]) << code;
    // Codes outside 0 to 10 give the zero vector.
    EXPECT_EQ(r.GetPoint(11), cVec2::Zero);
    EXPECT_EQ(r.GetPoint(-1), cVec2::Zero);
}

TEST(cRectAnchors, SetWidthAndHeight) {
    cRect r(0, 0, 4, 4);
    // Code 5 keeps the centre: a width of 10 about x = 2 gives -3 to 7.
    r.SetWidth(5, 10);
    ExpectRect(r, -3, 0, 7, 4);
    r = cRect(0, 0, 4, 4);
    // Code 3 is not an anchor, so the width stays 4; code 8 then keeps Left at 0, and code 10
    // keeps Right at 6, giving 4 to 6.
    r.SetWidth(3, 10);
    ExpectRect(r, 0, 0, 4, 4);
    r.SetWidth(8, 6);
    ExpectRect(r, 0, 0, 6, 4);
    r.SetWidth(10, 2);
    ExpectRect(r, 4, 0, 6, 4);
    r = cRect(0, 0, 4, 4);
    // Code 0 keeps Bottom at 4, so a height of 2 moves Top to 2; code 9 keeps Top, so Bottom
    // becomes 7.
    r.SetHeight(0, 2);
    ExpectRect(r, 0, 2, 4, 4);
    r.SetHeight(9, 5);
    ExpectRect(r, 0, 2, 4, 7);
    // Code 6 keeps the middle: (2 + 7) / 2 = 4.5, and a height of 1 gives 4 to 5. Code 7 has
    // column 3, so the height is ignored even though its row is valid.
    r.SetHeight(6, 1);
    ExpectRect(r, 0, 4, 4, 5);
    r.SetHeight(7, 100);
    ExpectRect(r, 0, 4, 4, 5);
}

TEST(cRectAnchors, AlignPoint) {
    cRect r(0, 0, 20, 10);
    // The rectangle keeps its size and moves so that the anchor named by the code lands on the
    // point; with code 10 its Right and Top go to (100, 50).
    r.AlignPoint(10, 100, 50);
    ExpectRect(r, 80, 50, 100, 60);
    r = cRect(0, 0, 20, 10);
    r.AlignPoint(5, 0, 0);
    ExpectRect(r, -10, -5, 10, 5);
    r.AlignPoint(0, 1, 2);
    ExpectRect(r, 1, -8, 21, 2);
    r.AlignPoint(7, 50, 50);  // not an anchor
    ExpectRect(r, 1, -8, 21, 2);
    cRect other(100, 100, 200, 300);
    // Here the anchor of r is placed on the same anchor of other: Right = 200 and the middle of r
    // at y = 200, so 195 to 205.
    r.AlignPoint(6, other);  // right edge, middle of other
    ExpectRect(r, 180, 195, 200, 205);
    r.AlignPoint(3, other);
    ExpectRect(r, 180, 195, 200, 205);
}

TEST(cRectDocking, ChoosesTheNearestAnchor) {
    const cRect host(0, 0, 100, 100);
    struct Case {
        cRect docked;
        int code;
    } cases[] = {
        {{10, 40, 30, 60}, 4},   // left, middle
        {{0, 0, 100, 100}, 10},  // all gaps 0: right and top win ties
        {{2, 85, 12, 95}, 0},    // left, bottom
        {{45, 2, 55, 12}, 9},    // centre, top
        {{80, 45, 95, 55}, 6},   // right, middle
        {{40, 40, 60, 60}, 5},   // centre
        {{85, 88, 99, 98}, 2},   // right, bottom
    };
    for (const Case& c : cases) {
        cVec2 offset;
        cRect region;
        // GetDockingAlign returns a code and, when the pointers are given, fills in the region for
        // that code and the offset between the docked and host anchors.
        EXPECT_EQ(host.GetDockingAlign(c.docked, &region, &offset), c.code);
        EXPECT_EQ(region, host.GetDockingRegion(c.docked, c.code));
        EXPECT_EQ(offset, c.docked.GetPoint(c.code) - host.GetPoint(c.code));
    }
    cVec2 offset;
    // With only the offset pointer given, the left-middle anchors give (10 - 0, 50 - 50) = (10,
    // 0).
    EXPECT_EQ(host.GetDockingAlign(cRect(10, 40, 30, 60), nullptr, &offset), 4);
    EXPECT_EQ(offset, cVec2(10, 0));
    // The point overload chooses right-middle for (90, 50).
    EXPECT_EQ(host.GetDockingAlign(cVec2(90, 50), nullptr, nullptr), 6);
}

TEST(cRectDocking, Regions) {
    const cRect host(0, 0, 100, 100);
    const cRect other(0, 0, 20, 20);
    // Against a 20×20 rectangle the edge bands are 20 wide, and the centre band is 40 wide about
    // the host centre (30 to 70).
    EXPECT_EQ(host.GetDockingRegion(other, 0), cRect(0, 80, 20, 100));
    EXPECT_EQ(host.GetDockingRegion(other, 5), cRect(30, 30, 70, 70));
    EXPECT_EQ(host.GetDockingRegion(other, 10), cRect(80, 0, 100, 20));
    // Non-anchor codes take the top and right bands first.
    EXPECT_EQ(host.GetDockingRegion(other, 12), cRect(0, 0, 20, 20));
    EXPECT_EQ(host.GetDockingRegion(other, 3), cRect(80, 80, 100, 100));
    // A point: edge bands a quarter of the host, centre bands half of it.
    EXPECT_EQ(host.GetDockingRegion(cVec2(5, 5), 0), cRect(0, 75, 25, 100));
    EXPECT_EQ(host.GetDockingRegion(cVec2(5, 5), 5), cRect(25, 25, 75, 75));
    // Wider than the host: a zero-width band at the chosen edge.
    cRect wide(-10, 40, 110, 60);
    cRect region;
    int code = host.GetDockingAlign(wide, &region, nullptr);
    EXPECT_EQ(region.Width(), 0.0f);
    // The low two bits give column 2, the right edge, for the overwide rectangle.
    EXPECT_EQ(code & 3, 2);
}

TEST(cRectFitting, Inscribe) {
    // Inscribe scales the first rectangle to fit in the second, keeps its aspect ratio and centres
    // it: 2:1 into 10×10 becomes 10×5, placed at y 2.5 to 7.5.
    EXPECT_EQ(cRect::Inscribe(cRect(0, 0, 2, 1), cRect(0, 0, 10, 10)), cRect(0, 2.5f, 10, 7.5f));
    EXPECT_EQ(cRect::Inscribe(cRect(5, 5, 6, 9), cRect(10, 0, 30, 8)), cRect(19, 0, 21, 8));
    // A zero width or a negative height gives Zero.
    EXPECT_EQ(cRect::Inscribe(cRect(0, 0, 0, 1), cRect(0, 0, 10, 10)), cRect::Zero);
    EXPECT_EQ(cRect::Inscribe(cRect(0, 0, 3, -1), cRect(0, 0, 10, 10)), cRect::Zero);
}

TEST(cRectFitting, AlignInside) {
    cRect r(-5, 0, 15, 10);
    // AlignInside only moves the rectangle and never resizes it, and a later edge check can undo
    // an earlier one.
    r.AlignInside(cRect(0, 0, 10, 10));
    ExpectRect(r, 0, 0, 20, 10);  // larger than bounds: ends on Left, the last move
    r = cRect(8, -3, 12, 2);
    r.AlignInside(cRect(0, 0, 10, 10));
    // Right 12 exceeds 10, so the rectangle moves by -2 to x 6 to 10; Top -3 is below 0, so it
    // moves down by 3 to y 0 to 5.
    ExpectRect(r, 6, 0, 10, 5);
    r = cRect(2, 9, 4, 14);
    r.AlignInside(cRect(0, 0, 10, 10));
    ExpectRect(r, 2, 5, 4, 10);
    r = cRect(0, -2, 4, 20);  // taller than bounds: ends on Bottom
    r.AlignInside(cRect(0, 0, 10, 10));
    ExpectRect(r, 0, -12, 4, 10);
}
