/*
 * Tests cVec4 and dVec4: their constants, assignment from a 3D point, arithmetic, widening from
 * float and text output.
 */
#include "foundation/cVec4.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace orvex;

static_assert(cVec4::AxisW.w == 1.0f && dVec4::AxisNegW.w == -1.0, "named vectors are constant-initialised");

TEST(cVec4Statics, Values) {
    EXPECT_EQ(cVec4::Infinity, cVec4(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX));
    // dVec4 holds FLT_MAX widened, unlike dVec2 and dVec3.
    EXPECT_EQ(dVec4::Infinity.x, 3.4028234663852886e38);
    EXPECT_EQ(dVec4::Infinity.w, double(FLT_MAX));
    EXPECT_EQ(cVec4::AxisNegZ, cVec4(0, 0, -1, 0));
    EXPECT_EQ(cVec4::One.Dot(cVec4::One), 4.0f);
}

TEST(cVec4Ops, FromAPoint) {
    cVec4 h(9, 9, 9, 9);
    // Assigning a cVec3 overwrites the old w of 9 with 1, making it a point.
    h = cVec3(1, 2, 3);
    EXPECT_EQ(h, cVec4(1, 2, 3, 1));
    dVec4 d(0, 0, 0, 0);
    d = dVec3(1, 2, 3);
    EXPECT_EQ(d, dVec4(1, 2, 3, 1));
    EXPECT_EQ(cVec4(1, 2, 3, 4) * 2.0f - cVec4::One, cVec4(1, 3, 5, 7));
    // (0,3,0,4) has length 5.
    EXPECT_EQ(cVec4(0, 3, 0, 4).Normalized(), cVec4(0, 0.6f, 0, 0.8f));
    dVec4 widened = cVec4(0.1f, 0, 0, 1);
    EXPECT_EQ(widened.x, double(0.1f));
}

TEST(cVec4Text, ToString) {
    // 0.25 printed with one digit is expected as 0.2.
    EXPECT_STREQ(cVec4(1, 2.5f, -3, 0.25f).ToString(1).Ptr(), "1.0 2.5 -3.0 0.2");
    EXPECT_STREQ(dVec4(0, 0, 0, 1).ToString(2).Ptr(), "0.00 0.00 0.00 1.00");
}
