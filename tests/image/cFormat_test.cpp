/*
 * Checks cFormat's per-format tables (channel count, bytes per pixel, block bytes) and the name
 * conversions of cFormat and cDimension, including what each returns for values outside the enum
 * range.
 */
#include "image/cFormat.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace orvex;

TEST(cFormat, TablesGiveChannelsAndBytesPerPixel) {
    // Expected values are indexed by enum number. From index 17 on, the bytes table expects -1 per
    // pixel, while the channel table still gives a count.
    const int channels[25] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 1, 1, 3, 4, 4, 3, 4};
    const int bytes[25] = {0, 1, 2, 3, 4, 2, 4, 6, 8, 2, 4, 6, 8, 4, 8, 12, 16, -1, -1, -1, -1, -1, -1, -1, -1};
    for (int f = 0; f < 25; f++) {
        EXPECT_EQ(cFormat::ChannelCount(cFormat::Enum(f)), channels[f]) << f;
        EXPECT_EQ(cFormat::BytesPerPixel(cFormat::Enum(f)), bytes[f]) << f;
    }
    // Values outside the range give 0 channels and -1 bytes per pixel.
    EXPECT_EQ(cFormat::ChannelCount(cFormat::Enum(25)), 0);
    EXPECT_EQ(cFormat::BytesPerPixel(cFormat::Enum(-1)), -1);
    EXPECT_EQ(cFormat::BlockBytes(cFormat::Dxt1), 8);
    EXPECT_EQ(cFormat::BlockBytes(cFormat::Dxt5), 16);
    // Only the block formats give a nonzero block size; the uncompressed Rgba8 gives 0.
    EXPECT_EQ(cFormat::BlockBytes(cFormat::PvrRgba), 8);
    EXPECT_EQ(cFormat::BlockBytes(cFormat::Rgba8), 0);
}

TEST(cFormat, NamesRoundTripAndMatchWithoutCase) {
    // Each enum value from 0 to 22 must have a name that ToFormat maps back to the same value, so
    // a new format needs both directions.
    for (int f = 0; f <= 22; f++) {
        const char* name = cFormat::ToString(cFormat::Enum(f));
        ASSERT_NE(name, nullptr) << f;
        EXPECT_EQ(cFormat::ToFormat(name), f) << name;
    }
    EXPECT_STREQ(cFormat::ToString(cFormat::Depth24Stencil8), "Depth24Stencil8");
    // Matching ignores case but needs the whole name; empty and null input both give None.
    EXPECT_EQ(cFormat::ToFormat("rgba8"), cFormat::Rgba8);
    EXPECT_EQ(cFormat::ToFormat("DXT5"), cFormat::Dxt5);
    EXPECT_EQ(cFormat::ToFormat("Rgba"), cFormat::None);  // whole names only
    EXPECT_EQ(cFormat::ToFormat("Rgba8x"), cFormat::None);
    EXPECT_EQ(cFormat::ToFormat(""), cFormat::None);
    EXPECT_EQ(cFormat::ToFormat(nullptr), cFormat::None);
    EXPECT_EQ(cFormat::ToString(cFormat::PvrRgb), nullptr);
    EXPECT_EQ(cFormat::ToString(cFormat::PvrRgba), nullptr);
    EXPECT_EQ(cFormat::ToString(cFormat::Enum(-1)), nullptr);
}

TEST(cDimension, Names) {
    const char* names[5] = {"None", "1D", "2D", "3D", "Cube"};
    for (int d = 0; d < 5; d++) EXPECT_STREQ(cDimension::ToString(cDimension::Enum(d)), names[d]);
    EXPECT_EQ(cDimension::ToString(cDimension::Enum(5)), nullptr);
    EXPECT_EQ(cDimension::ToString(cDimension::Enum(-1)), nullptr);
}
