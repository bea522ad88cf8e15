#include "foundation/cSizeCheck.h"

#include <gtest/gtest.h>

using orvex::cSizeCheck;

// Spans at the edges of the limit and of the 64-bit range, where offset +
// size would wrap to a small number.
TEST(cSizeCheck, SpanFitsOnlyInsideTheLimit) {
    struct Case {
        uint64_t Offset, Size, Limit;
        bool Fits;
    } cases[] = {
        {0, 0, 0, true},
        {0, 10, 10, true},
        {10, 0, 10, true},         // an empty span at the very end
        {4, 6, 10, true},
        {4, 7, 10, false},
        {11, 0, 10, false},        // starts past the end
        {1, UINT64_MAX, 10, false},  // offset + size wraps to 0
        {UINT64_MAX, 1, UINT64_MAX, false},
        {UINT64_MAX - 1, 1, UINT64_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset << " + " << c.Size << " in " << c.Limit);
        EXPECT_EQ(cSizeCheck::SpanFits(c.Offset, c.Size, c.Limit), c.Fits);
    }
}

TEST(cSizeCheck, AddCheckedKeepsTheSumWhenItWouldWrap) {
    uint64_t sum = UINT64_MAX - 5;
    EXPECT_TRUE(cSizeCheck::AddChecked(&sum, 5));
    EXPECT_EQ(sum, UINT64_MAX);
    EXPECT_FALSE(cSizeCheck::AddChecked(&sum, 1));
    EXPECT_EQ(sum, UINT64_MAX);
    sum = 7;
    EXPECT_FALSE(cSizeCheck::AddChecked(&sum, UINT64_MAX));
    EXPECT_EQ(sum, 7u);
}

// Products and sums stop at INT64_MAX instead of wrapping, so chained sizes
// from a header stay too large.
TEST(cSizeCheck, SaturatingProductsAndSums) {
    const int64_t max = INT64_MAX;
    struct Case {
        int64_t A, B, Product, Sum;
    } cases[] = {
        {0, max, 0, max},
        {3, 4, 12, 7},
        {int64_t(1) << 31, int64_t(1) << 31, int64_t(1) << 62, int64_t(1) << 32},
        {int64_t(1) << 32, int64_t(1) << 31, max, (int64_t(1) << 32) + (int64_t(1) << 31)},
        {max / 2, 2, max - 1, max / 2 + 2},  // the largest product that fits
        {max / 2 + 1, 2, max, max / 2 + 3},
        {max - 1, 2, max, max},  // the sum saturates
        {max, 1, max, max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << ", " << c.B);
        EXPECT_EQ(cSizeCheck::Mul(c.A, c.B), c.Product);
        EXPECT_EQ(cSizeCheck::Mul(c.B, c.A), c.Product);
        EXPECT_EQ(cSizeCheck::Add(c.A, c.B), c.Sum);
    }
    // A chain of them, as a size walk makes: 65536^4 bytes saturates and stays.
    EXPECT_EQ(cSizeCheck::Mul(cSizeCheck::Mul(cSizeCheck::Mul(65536, 65536), 65536), 65536), max);
    EXPECT_EQ(cSizeCheck::Add(cSizeCheck::Mul(max, 3), 1), max);
}
