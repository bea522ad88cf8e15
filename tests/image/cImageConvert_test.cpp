/*
 * Tests pixel conversion between formats, weighted grey conversion and the per-channel edits of
 * cImage: swap, copy, remove and invert. Each case builds a small image through MakeImage, runs
 * one operation and compares the bytes from BlockOf with values built by the helpers below. Those
 * helpers write expected 16-bit and float data byte by byte, apart from whatever the conversion
 * code computes. A refusal is checked by a false return together with an unchanged Format or pixel
 * pointer.
 */
#include "image/cImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "foundation/cMath.h"
#include "tests/image/ImageCases.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Packs each value as two bytes, low byte first; the casts drop any bits above 16.
Bytes Le16(std::initializer_list<unsigned> values) {
    Bytes bytes;
    for (unsigned v : values) bytes.insert(bytes.end(), {(unsigned char)v, (unsigned char)(v >> 8)});
    return bytes;
}

// Converts each float with cMath::Float2Half and stores the 16-bit result low byte first, the
// layout the R16f and Rgba16f rows expect.
Bytes Halves(std::initializer_list<float> values) {
    Bytes bytes;
    for (float v : values) {
        unsigned h = cMath::Float2Half(v);
        bytes.insert(bytes.end(), {(unsigned char)h, (unsigned char)(h >> 8)});
    }
    return bytes;
}

// Copies the floats' in-memory bytes unchanged, so expected float data follow the host byte order.
Bytes Floats(std::initializer_list<float> values) {
    Bytes bytes(values.size() * 4);
    memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

}  // namespace

/*
================================================================================
ToFormat
================================================================================
*/

TEST(cImageConvert, ToFormatOfOnePixel) {
    // NaN input is expected to come out as 0 when written as R16.
    const float nan = std::nanf("");
    struct Row {
        cFormat::Enum from;
        Bytes pixel;
        cFormat::Enum to;
        Bytes expected;
    } rows[] = {
        {cFormat::Rgb8, {10, 20, 30}, cFormat::Rgba8, {10, 20, 30, 255}},
        {cFormat::Rgb8, {10, 20, 30}, cFormat::R8, {19}},                     // 0.2125 R + 0.7154 G + 0.0721 B
        {cFormat::Rg8, {100, 50}, cFormat::Rgba8, {100, 100, 100, 50}},       // grey and alpha
        {cFormat::R8, {77}, cFormat::Rgb8, {77, 77, 77}},
        {cFormat::Rgba8, {1, 2, 3, 4}, cFormat::Rg8, {1, 2}},                 // the target's first channels
        {cFormat::R16f, Halves({2.0f}), cFormat::R8, {255}},
        {cFormat::R16f, Halves({-1.0f}), cFormat::R8, {0}},
        {cFormat::R32f, Floats({nan}), cFormat::R16, Le16({0})},
        {cFormat::Rgba8, {0, 128, 255, 1}, cFormat::Rgba16, Le16({0, 128 * 257, 65535, 257})},
        {cFormat::Rgb16, Le16({65535, 0, 32768}), cFormat::Rgb32f, Floats({1.0f, 0.0f, 32768 * 1.5259022e-5f})},
        {cFormat::Rgba32f, Floats({0.5f, 2.0f, -3.0f, 1.0f}), cFormat::Rgba16f, Halves({0.5f, 2.0f, -3.0f, 1.0f})},
        {cFormat::Rg32f, Floats({0.25f, 0.75f}), cFormat::Rgba8, {64, 64, 64, 191}},
    };
    // Rows traced: Rgb8 10, 20, 30 to R8 weighs to 18.596, rounded to 19. Half 2.0 and -1.0 clamp
    // to 255 and 0. Rgba8 128 becomes 128*257 = 32896, so 255 reaches 65535. 16-bit 32768 scaled
    // by about 1/65535 lands near 0.5. Rg32f 0.25 and 0.75 become 63.75 and 191.25, rounded to 64
    // and 191, with the grey copied into red, green and blue.
    for (const Row& r : rows) {
        cImage image = MakeImage(r.from, 1, 1, 1, 1, r.pixel);
        ASSERT_TRUE(image.ToFormat(r.to)) << r.from << " to " << r.to;
        EXPECT_EQ(image.Format, r.to);
        EXPECT_EQ(BlockOf(image), r.expected) << r.from << " to " << r.to;
    }
}

TEST(cImageConvert, ToFormatRoundTripsEveryByteThroughWiderFormats) {
    // A 16x16 R8 image holds 256 pixels, so each byte value is covered. Widening then narrowing
    // must return every byte exactly, through 16-bit, half and full float.
    Bytes all = Counting(256);
    for (cFormat::Enum wide : {cFormat::R16, cFormat::R16f, cFormat::R32f}) {
        cImage image = MakeImage(cFormat::R8, 16, 16, 1, 1, all);
        ASSERT_TRUE(image.ToFormat(wide));
        ASSERT_TRUE(image.ToFormat(cFormat::R8));
        EXPECT_EQ(BlockOf(image), all) << wide;
    }
}

TEST(cImageConvert, ToFormatCoversEveryLevelAndFace) {
    // Depth 0 makes a cube: six faces of 4 + 1 pixels over two levels give the 30 pixels checked
    // below.
    cImage cube(cFormat::Rgb8, 2, 2, 0, 2);
    int64_t pixels = cube.GetPixelCount(0, 2);
    EXPECT_EQ(pixels, 30);
    memset(cube.Pixels, 9, size_t(pixels) * 3);
    // Conversion must cover each level and face, so the size at 8 bytes per pixel is 30 * 8 = 240.
    // The last pixel of the last face reads 9 * 257 = 2313 in each colour channel, with alpha set
    // to 65535.
    ASSERT_TRUE(cube.ToFormat(cFormat::Rgba16));
    EXPECT_EQ(cube.MipMapCount, 2);
    EXPECT_EQ(cube.GetMipMappedSize(0, 2), pixels * 8);
    const unsigned char* last = cube.Pixels + (pixels - 1) * 8;
    EXPECT_EQ(Bytes(last, last + 8), Le16({9 * 257, 9 * 257, 9 * 257, 65535}));
}

TEST(cImageConvert, ToFormatRefusals) {
    cImage image(cFormat::Rgb8, 2, 2, 1, 1);
    unsigned char* block = image.Pixels;
    // Converting to the current format succeeds without replacing the pixel block.
    EXPECT_TRUE(image.ToFormat(cFormat::Rgb8));
    EXPECT_EQ(image.Pixels, block);
    // None, a depth format, a block format and a value outside the enum are all refused, and the
    // block stays in place.
    for (cFormat::Enum target : {cFormat::None, cFormat::Depth16, cFormat::Dxt1, cFormat::Enum(40)}) {
        EXPECT_FALSE(image.ToFormat(target));
    }
    EXPECT_EQ(image.Pixels, block);
    cImage dxt(cFormat::Dxt1, 4, 4, 1, 1);
    // A block-compressed source is refused as well.
    EXPECT_FALSE(dxt.ToFormat(cFormat::Rgb8));
}

TEST(cImageConvert, ToFormatRefusesAResultBeyondTheCap) {
    // 134 MB of R8 would need 2^31 + 263168 bytes as Rgba32f.
    cImage image(cFormat::R8, 8193, 16384, 1, 1);
    ASSERT_NE(image.Pixels, nullptr);
    unsigned char* block = image.Pixels;
    // Refusal must leave both Format and the pixel pointer unchanged.
    EXPECT_FALSE(image.ToFormat(cFormat::Rgba32f));
    EXPECT_EQ(image.Format, cFormat::R8);
    EXPECT_EQ(image.Pixels, block);
}

/*
================================================================================
Grey
================================================================================
*/

TEST(cImageConvert, ToGrayScaleWeighs77_151_28) {
    // Weights 77, 151 and 28 sum to 256, so (w*v + 128) >> 8 gives 255 for white, 77 for pure red
    // and 28 for pure blue.
    cImage rgb = MakeImage(cFormat::Rgb8, 3, 1, 1, 1, {255, 255, 255, 255, 0, 0, 0, 0, 255});
    ASSERT_TRUE(rgb.ToGrayScale());
    EXPECT_EQ(rgb.Format, cFormat::R8);
    EXPECT_EQ(BlockOf(rgb), (Bytes{255, 77, 28}));

    // Rgba16 becomes R16 with the same weights on 16-bit values, and alpha is dropped: pure green
    // gives (151*65535 + 128) >> 8 = 38655.
    cImage rgba = MakeImage(cFormat::Rgba16, 1, 1, 1, 1, Le16({0, 65535, 0, 7}));
    ASSERT_TRUE(rgba.ToGrayScale());
    EXPECT_EQ(rgba.Format, cFormat::R16);
    EXPECT_EQ(BlockOf(rgba), Le16({(151 * 65535 + 128) >> 8}));

    // Three levels of 4x4 give 16 + 4 + 1 = 21 pixels. An all-200 input stays 200 because the
    // weights sum to 256, and the level count is kept.
    cImage levels(cFormat::Rgba8, 4, 4, 1, 3);
    memset(levels.Pixels, 200, size_t(levels.GetMipMappedSize(0, 3)));
    ASSERT_TRUE(levels.ToGrayScale());
    EXPECT_EQ(levels.MipMapCount, 3);
    EXPECT_EQ(BlockOf(levels), Bytes(21, 200));

    // Rg8, R8 and Rgb32f are refused and keep their Format.
    for (cFormat::Enum other : {cFormat::Rg8, cFormat::R8, cFormat::Rgb32f}) {
        cImage image(other, 2, 2, 1, 1);
        EXPECT_FALSE(image.ToGrayScale());
        EXPECT_EQ(image.Format, other);
    }
}

/*
================================================================================
Channels
================================================================================
*/

TEST(cImageChannels, SwapAndCopy) {
    // Two Rgb16 pixels; swapping channels 0 and 2 exchanges the first and third 16-bit values of
    // each pixel.
    cImage image = MakeImage(cFormat::Rgb16, 2, 1, 1, 1, Le16({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(image.SwapChannels(0, 2));
    EXPECT_EQ(BlockOf(image), Le16({3, 2, 1, 6, 5, 4}));
    // CopyChannel(1, 0) writes channel 1 over channel 0, so 3, 2, 1 becomes 2, 2, 1.
    ASSERT_TRUE(image.CopyChannel(1, 0));
    EXPECT_EQ(BlockOf(image), Le16({2, 2, 1, 5, 5, 4}));
    // Index 3 on a three-channel image and a negative index are refused, as is any channel edit on
    // Dxt5.
    EXPECT_FALSE(image.SwapChannels(0, 3));
    EXPECT_FALSE(image.CopyChannel(-1, 0));
    cImage dxt(cFormat::Dxt5, 4, 4, 1, 1);
    EXPECT_FALSE(dxt.SwapChannels(0, 1));
    EXPECT_FALSE(dxt.CopyChannel(0, 1));
}

TEST(cImageChannels, RemoveKeepsTheFlaggedChannelsInOrder) {
    struct Row {
        cFormat::Enum from;
        Bytes pixel;
        bool r, g, b, a;
        bool result;
        cFormat::Enum to;
        Bytes expected;
    } rows[] = {
        {cFormat::Rg8, {1, 2}, true, false, true, true, true, cFormat::R8, {1}},  // blue, alpha absent
        {cFormat::Rgba8, {1, 2, 3, 4}, true, false, true, true, true, cFormat::Rgb8, {1, 3, 4}},
        {cFormat::Rgba8, {1, 2, 3, 4}, false, true, false, true, true, cFormat::Rg8, {2, 4}},
        {cFormat::Rgba16, Le16({1, 2, 3, 4}), true, false, false, false, true, cFormat::R16, Le16({1})},
        {cFormat::Rgb32f, Floats({1, 2, 3}), false, false, true, true, true, cFormat::R32f, Floats({3})},
        {cFormat::Rgb8, {1, 2, 3}, true, true, true, true, true, cFormat::Rgb8, {1, 2, 3}},  // all there: unchanged
        {cFormat::Rgb8, {1, 2, 3}, false, false, false, true, false, cFormat::Rgb8, {1, 2, 3}},
    };
    // A true flag keeps that channel, and flags for channels the format lacks are ignored, as in
    // the Rg8 row. Keeping everything returns true with no change. Keeping nothing (only alpha on
    // Rgb8) returns false and leaves Format and bytes as they were.
    for (const Row& r : rows) {
        cImage image = MakeImage(r.from, 1, 1, 1, 1, r.pixel);
        EXPECT_EQ(image.RemoveChannels(r.r, r.g, r.b, r.a), r.result) << r.from;
        EXPECT_EQ(image.Format, r.to) << r.from;
        EXPECT_EQ(BlockOf(image), r.expected) << r.from;
    }
}

TEST(cImageChannels, InvertPerChannelType) {
    cImage bytes = MakeImage(cFormat::Rgb8, 1, 1, 1, 1, {0, 100, 255});
    // Index 3 is past the three channels of Rgb8. 8-bit values invert as 255 - v (100 to 155), and
    // inverting twice restores them.
    EXPECT_FALSE(bytes.InvertChannel(3));
    ASSERT_TRUE(bytes.InvertChannel(1));
    EXPECT_EQ(BlockOf(bytes), (Bytes{0, 155, 255}));
    ASSERT_TRUE(bytes.InvertChannel(1));
    EXPECT_EQ(BlockOf(bytes), (Bytes{0, 100, 255}));

    cImage wide = MakeImage(cFormat::Rg16, 1, 1, 1, 1, Le16({1000, 7}));
    // 16-bit values invert as 65535 - v, so 1000 gives 64535. Half and full floats invert as 1 -
    // v: 0.25 becomes 0.75, and 3.0 becomes -2.0 without clamping.
    ASSERT_TRUE(wide.InvertChannel(0));
    EXPECT_EQ(BlockOf(wide), Le16({64535, 7}));
    cImage half = MakeImage(cFormat::R16f, 1, 1, 1, 1, Halves({0.25f}));
    ASSERT_TRUE(half.InvertChannel(0));
    EXPECT_EQ(BlockOf(half), Halves({0.75f}));
    cImage floats = MakeImage(cFormat::Rg32f, 1, 1, 1, 1, Floats({3.0f, 0.5f}));
    ASSERT_TRUE(floats.InvertChannel(0));
    EXPECT_EQ(BlockOf(floats), Floats({-2.0f, 0.5f}));
    cImage dxt(cFormat::Dxt1, 4, 4, 1, 1);
    EXPECT_FALSE(dxt.InvertChannel(0));
}
