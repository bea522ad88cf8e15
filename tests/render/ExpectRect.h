// Compares a rectangle's four edges, each as a float.
#pragma once

#include <gtest/gtest.h>

#include "foundation/cRect.h"

namespace orvex_test {

inline void ExpectRect(const orvex::cRect& r, float left, float top, float right, float bottom) {
    EXPECT_FLOAT_EQ(r.Left, left);
    EXPECT_FLOAT_EQ(r.Top, top);
    EXPECT_FLOAT_EQ(r.Right, right);
    EXPECT_FLOAT_EQ(r.Bottom, bottom);
}

}  // namespace orvex_test
