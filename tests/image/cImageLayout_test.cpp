/*
 * Tests the layout operations of cImage: Flip on pixels and on compressed blocks, mip-level
 * creation and removal, power-of-two rounding and linear Resize. It also covers folding volume
 * slices into a 2D atlas with Make2D, MergeRgb8 placement, and the seven-level texture from
 * CreateSevenLods. Pixel data is stored level by level, and face by face or slice by slice within
 * a level, so an offset is GetMipMappedSize(0, l) plus s times GetSliceSize(l). Several cases
 * compare against a copy taken before the operation, or against the same data processed in the
 * other order.
 */
#include "image/cImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "foundation/cMath.h"
#include "io/cIO.h"
#include "tests/image/ImageCases.h"
#include "tests/support/LogDialog.h"

using namespace orvex;
using namespace orvex_test;

namespace {

Bytes RandomBytes(size_t count, unsigned seed) {
    // A fixed seed makes the data repeat from run to run; each draw is cut to its low byte.
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (unsigned char& b : bytes) b = (unsigned char)random();
    return bytes;
}

// Rows of one picture in reverse order.
Bytes ReversedRows(const unsigned char* picture, int rows, int rowSize) {
    Bytes out;
    // rowSize is in bytes, and row r of the picture starts at r * rowSize.
    for (int r = rows - 1; r >= 0; r--) out.insert(out.end(), picture + r * rowSize, picture + (r + 1) * rowSize);
    return out;
}

}  // namespace

/*
================================================================================
Flip
================================================================================
*/

TEST(cImageFlip, ReversesTheRowsOfEveryLevelFaceAndSlice) {
    struct Row {
        int width, height, depth, levels;
    } rows[] = {{3, 4, 1, 3}, {4, 4, 0, 3}, {2, 3, 3, 2}};
    // The cases are a 2D image with three levels, a cube (depth 0) and a volume of three slices
    // with two levels.
    for (const Row& r : rows) {
        Bytes bytes = RandomBytes(size_t(cImage::CalcImageSize(cFormat::Rgb8, r.width, r.height, r.depth, r.levels)), 7);
        cImage image = MakeImage(cFormat::Rgb8, r.width, r.height, r.depth, r.levels, bytes);
        // The copy taken before Flip is the source of every expected row.
        cImage original = image;
        ASSERT_TRUE(image.Flip());
        for (int l = 0; l < image.MipMapCount; l++) {
            // Level sizes halve and stop at 1. A cube keeps six faces on every level, while volume
            // slices halve too; for 2x3x3, level 1 is 1x1 with one slice.
            int w = r.width >> l < 1 ? 1 : r.width >> l;
            int h = r.height >> l < 1 ? 1 : r.height >> l;
            int slices = r.depth == 0 ? 6 : (r.depth >> l < 1 ? 1 : r.depth >> l);
            for (int s = 0; s < slices; s++) {
                // Slice s of level l starts after all earlier levels plus s whole slices, and each
                // row is w * 3 bytes of Rgb8.
                int64_t offset = image.GetMipMappedSize(0, l) + s * image.GetSliceSize(l);
                Bytes expected = ReversedRows(original.Pixels + offset, h, w * 3);
                EXPECT_EQ(Bytes(image.Pixels + offset, image.Pixels + offset + expected.size()), expected)
                    << r.width << "x" << r.height << "x" << r.depth << " level " << l << " slice " << s;
            }
        }
    }
}

TEST(cImageFlip, OneRowImagesStayAsTheyAre) {
    // With one row, Flip still returns true and leaves the bytes as they were.
    cImage image = MakeImage(cFormat::Rgba8, 3, 1, 1, 1, Counting(12));
    EXPECT_TRUE(image.Flip());
    EXPECT_EQ(BlockOf(image), Counting(12));
}

TEST(cImageFlip, Dxt1BlockExchangesItsIndexRows) {
    // Bytes 0 to 3 are the two colours and stay put. Bytes 4 to 7 are one index row each, so a
    // flip reverses them and a second flip restores the block.
    Bytes block = {1, 2, 3, 4, 0x10, 0x20, 0x30, 0x40};
    cImage image = MakeImage(cFormat::Dxt1, 4, 4, 1, 1, block);
    ASSERT_TRUE(image.Flip());
    EXPECT_EQ(BlockOf(image), (Bytes{1, 2, 3, 4, 0x40, 0x30, 0x20, 0x10}));
    ASSERT_TRUE(image.Flip());
    EXPECT_EQ(BlockOf(image), block);
}

TEST(cImageFlip, Dxt5AlphaRowsOf12Bits) {
    // Alpha rows 0..3 hold 0x123, 0x456, 0x789, 0xABC.
    uint64_t alpha = 0x2211ull | 0x123ull << 16 | 0x456ull << 28 | 0x789ull << 40 | 0xABCull << 52;
    Bytes block(16);
    for (int i = 0; i < 8; i++) block[i] = (unsigned char)(alpha >> (8 * i));
    cImage image = MakeImage(cFormat::Dxt5, 4, 4, 1, 1, block);
    ASSERT_TRUE(image.Flip());
    uint64_t flipped = 0;
    for (int i = 0; i < 8; i++) flipped |= uint64_t(image.Pixels[i]) << (8 * i);
    EXPECT_EQ(flipped, 0x2211ull | 0xABCull << 16 | 0x789ull << 28 | 0x456ull << 40 | 0x123ull << 52);
}

// Flipping blocks must agree with flipping the texels they decode to: for
// every block format, level sizes 8 (two block rows), 4, 2 and 1, cube faces
// and volume slices.
TEST(cImageFlip, BlockFlipsMatchTexelFlips) {
    struct Row {
        cFormat::Enum format;
        int width, height, depth, levels;
    } rows[] = {
        {cFormat::Dxt1, 8, 8, 1, 4}, {cFormat::Dxt3, 8, 8, 1, 4}, {cFormat::Dxt5, 8, 8, 1, 4},
        {cFormat::Dxt5, 16, 8, 0, 5}, {cFormat::Dxt3, 4, 8, 4, 4}, {cFormat::Dxt1, 12, 4, 1, 1},
    };
    // At 8x8 the four levels are 8, 4, 2 and 1 texels high. 16x8 at depth 0 covers a cube, 4x8x4 a
    // volume, and 12x4 a width of three blocks.
    for (const Row& r : rows) {
        // Random blocks are enough here, since both paths decode the same bytes and differ only in
        // the order of Flip and Uncompress.
        Bytes bytes = RandomBytes(size_t(cImage::CalcImageSize(r.format, r.width, r.height, r.depth, r.levels)), 11);
        cImage blocks = MakeImage(r.format, r.width, r.height, r.depth, r.levels, bytes);
        // texels holds the same data and is decoded before its flip, so it serves as the reference
        // for the flipped blocks.
        cImage texels = blocks;
        ASSERT_TRUE(blocks.Flip());
        ASSERT_TRUE(blocks.Uncompress());
        ASSERT_TRUE(texels.Uncompress());
        ASSERT_TRUE(texels.Flip());
        EXPECT_EQ(BlockOf(blocks), BlockOf(texels)) << r.format << " " << r.width << "x" << r.height << "x" << r.depth;
    }
}

TEST(cImageFlip, ThreeRowBlockLevelsExchangeTheirOuterRows) {
    // Level 2 of a 4x12 picture is 1x3: index rows 0 and 2 trade places, row 1 stays.
    cImage image(cFormat::Dxt1, 4, 12, 1, 3);
    // The other levels are zeroed; only level 2 gets the test block.
    memset(image.Pixels, 0, size_t(image.GetMipMappedSize(0, 3)));
    const Bytes block = {1, 2, 3, 4, 0x10, 0x20, 0x30, 0x40};
    memcpy(image.GetPixels(2), block.data(), 8);
    ASSERT_TRUE(image.Flip());
    // Row 3's index byte 0x40 lies outside the three-texel-high level and stays in place.
    EXPECT_EQ(Bytes(image.GetPixels(2), image.GetPixels(2) + 8), (Bytes{1, 2, 3, 4, 0x30, 0x20, 0x10, 0x40}));
}

TEST(cImageFlip, BlockFormatsNeedMultiplesOfFour) {
    // The answer object is set up with the text Ignore, and the dialog check runs only when a
    // display is available.
    LogDialogAnswer answer("Ignore");
    cImage image(cFormat::Dxt1, 6, 8, 1, 1);
    memset(image.Pixels, 0x5A, size_t(image.GetMipMappedSize(0, 1)));
    Bytes before = BlockOf(image);
    // Width 6 is not a multiple of 4, so Flip refuses and leaves the bytes unchanged.
    EXPECT_FALSE(image.Flip());
    EXPECT_EQ(BlockOf(image), before);
    if (LogDialogAnswer::HasDisplay()) {
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_NE(answer.Last().Text.find("Compressed images must have dimensions that are multiples of 4"),
                  std::string::npos);
    }
}

TEST(cImageFlip, DepthFormatsAndEmptyImagesAreRefusedQuietly) {
    // FailOnDialog is passed here, so these refusals must come without a dialog, unlike the block
    // case above.
    LogDialogAnswer answer(FailOnDialog{});
    cImage image(cFormat::R8, 4, 4, 1, 1);
    image.Format = cFormat::Depth24;  // only render targets have it; Create refuses it
    EXPECT_FALSE(image.Flip());
    EXPECT_FALSE(cImage().Flip());
}

/*
================================================================================
Mip levels
================================================================================
*/

TEST(cImageMipMaps, RemoveKeepsLevelZeroOfEveryFace) {
    // A 2x2 cube with two levels holds 6 faces of 4 + 1 bytes in R8, 30 bytes in all.
    Bytes bytes = Counting(size_t(cImage::CalcImageSize(cFormat::R8, 2, 2, 0, 2)));
    cImage cube = MakeImage(cFormat::R8, 2, 2, 0, 2, bytes);
    cube.RemoveMipMaps();
    EXPECT_EQ(cube.MipMapCount, 1);
    // After removal the first 24 bytes, level 0 of all six faces, remain. So level 0 of every face
    // comes before any level 1 data.
    EXPECT_EQ(BlockOf(cube), Bytes(bytes.begin(), bytes.begin() + 24));
    unsigned char* kept = cube.Pixels;
    // With one level left, a second call keeps the same pixel block.
    cube.RemoveMipMaps();
    EXPECT_EQ(cube.Pixels, kept);
}

TEST(cImageMipMaps, CountIsCutToTheLargestMeasure) {
    struct Row {
        int width, height, depth, asked, made;
    } rows[] = {{256, 64, 1, 20, 9}, {1, 1, 1, 20, 1}, {4, 4, 1, 2, 2}, {2, 2, 8, 20, 2}};
    // The count is cut to log2 of the larger of width and height, plus one: 256 wide gives 9
    // levels, and 1x1 gives one. The 2x2x8 row gets 2, so depth does not raise the limit. A
    // uniform fill of 9 must stay 9 on every level.
    for (const Row& r : rows) {
        cImage image(cFormat::R8, r.width, r.height, r.depth, 1);
        memset(image.Pixels, 9, size_t(image.GetMipMappedSize(0, 1)));
        EXPECT_TRUE(image.CreateMipMaps(r.asked));
        EXPECT_EQ(image.MipMapCount, r.made);
        EXPECT_EQ(BlockOf(image), Bytes(size_t(image.GetMipMappedSize(0, r.made)), 9));
    }
}

TEST(cImageMipMaps, BoxFilterPerChannelType) {
    // 2x1 Rgb8: each pixel counted four times, the sum shifted by 3.
    cImage rgb = MakeImage(cFormat::Rgb8, 2, 1, 1, 1, {10, 20, 255, 13, 21, 0});
    ASSERT_TRUE(rgb.CreateMipMaps(2));
    // Worked: (10*4 + 13*4) >> 3 = 92 >> 3 = 11, (20*4 + 21*4) >> 3 = 20, and (255*4) >> 3 = 127.
    EXPECT_EQ(Bytes(rgb.GetPixels(1), rgb.GetPixels(1) + 3), (Bytes{11, 20, 127}));

    // 2x2x2 R16: the mean of 8 samples, truncated.
    Bytes wide;
    for (unsigned v : {1000u, 2000u, 3000u, 4000u, 5000u, 6000u, 7000u, 65535u}) wide.insert(wide.end(), {(unsigned char)v, (unsigned char)(v >> 8)});
    cImage volume = MakeImage(cFormat::R16, 2, 2, 2, 1, wide);
    ASSERT_TRUE(volume.CreateMipMaps(2));
    unsigned mean = volume.GetPixels(1)[0] | volume.GetPixels(1)[1] << 8;
    // The sum 28000 + 65535 = 93535, shifted by 3, gives 11691.
    EXPECT_EQ(mean, (28000u + 65535u) >> 3);

    // 2x2 R32f and R16f: the sum times 0.125.
    float floats[4] = {1.0f, 2.0f, 4.0f, 8.5f};
    // ECopyCtor builds the image from the given array. A single-slice 2x2 level counts each sample
    // twice: 2 * 15.5 = 31, and 31 * 0.125 = 3.875, the mean of the four values.
    cImage f32(cImage::ECopyCtor(), floats, cFormat::R32f, 2, 2, 1, 1);
    ASSERT_TRUE(f32.CreateMipMaps(2));
    float level1;
    memcpy(&level1, f32.GetPixels(1), 4);
    EXPECT_EQ(level1, 31.0f * 0.125f);
    unsigned short halves[4];
    for (int i = 0; i < 4; i++) halves[i] = cMath::Float2Half(floats[i]);
    cImage f16(cImage::ECopyCtor(), halves, cFormat::R16f, 2, 2, 1, 1);
    ASSERT_TRUE(f16.CreateMipMaps(2));
    unsigned short half;
    memcpy(&half, f16.GetPixels(1), 2);
    // 3.875 is exact in half precision, so the half result can be compared with ==.
    EXPECT_EQ(cMath::Half2Float(half), 3.875f);
}

TEST(cImageMipMaps, CubeFacesAreFilteredApart) {
    Bytes bytes;
    // Each face holds 40*face in its four level-0 bytes. Resizing to 30 adds six zero bytes for
    // level 1, which the filter must overwrite with each face's own value.
    for (int face = 0; face < 6; face++) bytes.insert(bytes.end(), 4, (unsigned char)(40 * face));
    bytes.resize(30);
    cImage cube = MakeImage(cFormat::R8, 2, 2, 0, 2, bytes);
    ASSERT_TRUE(cube.CreateMipMaps(2));
    EXPECT_EQ(Bytes(cube.GetPixels(1), cube.GetPixels(1) + 6), (Bytes{0, 40, 80, 120, 160, 200}));
}

TEST(cImageMipMaps, BlockFormatsAndBadCountsAreRefused) {
    cImage dxt(cFormat::Dxt1, 8, 8, 1, 1);
    // Block formats are refused, and a count of 0 is refused without touching MipMapCount.
    EXPECT_FALSE(dxt.CreateMipMaps(4));
    cImage rgb(cFormat::Rgb8, 8, 8, 1, 1);
    EXPECT_FALSE(rgb.CreateMipMaps(0));
    EXPECT_EQ(rgb.MipMapCount, 1);
}

/*
================================================================================
Power-of-two sizes and Resize
================================================================================
*/

TEST(cImageResize, MakePowerOfTwoRoundsEachSize) {
    struct Row {
        int width, height, newWidth, newHeight;
    } rows[] = {{100, 90, 128, 64}, {3, 5, 4, 4}, {6, 1, 8, 1}, {48, 47, 64, 32}, {2, 768, 2, 1024}};
    // Each side rounds to the nearer power of two, with ties going up: 100 to 128, 90 to 64, 3 to
    // 4, 6 to 8, 48 to 64 and 768 to 1024, while 47 goes to 32.
    for (const Row& r : rows) {
        cImage image(cFormat::R8, r.width, r.height, 1, 1);
        memset(image.Pixels, 0, size_t(r.width) * r.height);
        EXPECT_TRUE(image.MakePowerOfTwo());
        EXPECT_EQ(image.Width, r.newWidth) << r.width;
        EXPECT_EQ(image.Height, r.newHeight) << r.height;
    }
    cImage same(cFormat::Rgb8, 256, 32, 1, 3);
    // Sizes that are already powers of two keep the same pixel block and mip levels.
    unsigned char* block = same.Pixels;
    EXPECT_TRUE(same.MakePowerOfTwo());
    EXPECT_EQ(same.Pixels, block);
    EXPECT_EQ(same.MipMapCount, 3);
}

TEST(cImageResize, LinearKeepsCornersAndBlendsBetween) {
    cImage image = MakeImage(cFormat::R8, 2, 2, 1, 1, {10, 20, 30, 41});
    // The 3x3 output keeps the corners, and edge midpoints average two sources: (20 + 41) / 2 =
    // 30.5, truncated to 30.
    ASSERT_TRUE(image.Resize(3, 3));
    EXPECT_EQ(BlockOf(image), (Bytes{10, 15, 20, 20, 25, 30, 30, 35, 41}));  // centre: 101 / 4 truncated

    // A ramp stays a ramp; the last sample lands exactly on the last source sample.
    cImage ramp = MakeImage(cFormat::Rg8, 2, 1, 1, 1, {0, 255, 255, 0});
    // Channel 0 ramps up from 0 to 255 over 50 samples and must never decrease; channel 1 ramps
    // down and ends at exactly 0.
    ASSERT_TRUE(ramp.Resize(50, 1));
    EXPECT_EQ(ramp.Pixels[0], 0);
    EXPECT_EQ(ramp.Pixels[98], 255);
    EXPECT_EQ(ramp.Pixels[99], 0);
    for (int x = 1; x < 50; x++) EXPECT_GE(ramp.Pixels[2 * x], ramp.Pixels[2 * x - 2]);
}

TEST(cImageResize, PositionsBeyondFloatPrecisionStayInsideTheSource) {
    // 2 * (2^25 - 1) rounds up to 2^26 in float: the last position would be one past the end.
    const int width = 1 << 25;
    // Only the last texel of the 2^25-wide row is 200, and the third output sample must read that
    // texel.
    cImage wide(cFormat::R8, width, 1, 1, 1);
    memset(wide.Pixels, 1, size_t(width));
    wide.Pixels[width - 1] = 200;
    ASSERT_TRUE(wide.Resize(3, 1));
    EXPECT_EQ(wide.Pixels[0], 1);
    EXPECT_EQ(wide.Pixels[2], 200);
}

TEST(cImageResize, ChannelTypesAndVolumes) {
    // 16-bit and float channels blend; half floats take the nearest sample.
    Bytes wide = {0, 0, 0xFF, 0xFF};
    cImage r16 = MakeImage(cFormat::R16, 2, 1, 1, 1, wide);
    // R16 0 and 65535: the middle of three samples gives 32767, which is 65535 / 2 truncated.
    ASSERT_TRUE(r16.Resize(3, 1));
    EXPECT_EQ(r16.Pixels[2] | r16.Pixels[3] << 8, 32767);
    float floats[2] = {1.0f, 2.0f};
    cImage r32(cImage::ECopyCtor(), floats, cFormat::R32f, 2, 1, 1, 1);
    ASSERT_TRUE(r32.Resize(3, 1));
    float middle;
    memcpy(&middle, r32.Pixels + 4, 4);
    EXPECT_EQ(middle, 1.5f);
    unsigned short halves[2] = {cMath::Float2Half(1.0f), cMath::Float2Half(2.0f)};
    cImage r16f(cImage::ECopyCtor(), halves, cFormat::R16f, 2, 1, 1, 1);
    // The test expects every one of the four half-float outputs to equal the first source value.
    ASSERT_TRUE(r16f.Resize(4, 1));
    unsigned short got[4];
    memcpy(got, r16f.Pixels, 8);
    EXPECT_EQ(got[0], halves[0]);
    EXPECT_EQ(got[1], halves[0]);
    EXPECT_EQ(got[2], halves[0]);  // floor(1 * 2 / 4) = 0
    EXPECT_EQ(got[3], halves[0]);

    cImage volume = MakeImage(cFormat::R8, 2, 1, 2, 1, {0, 100, 200, 50});
    // Each slice is resized on its own and the depth stays 2: slice 0's 0, 100 gives 0, 50, 100,
    // and slice 1's 200, 50 gives 200, 125, 50.
    ASSERT_TRUE(volume.Resize(3, 1));
    EXPECT_EQ(volume.Depth, 2);
    EXPECT_EQ(BlockOf(volume), (Bytes{0, 50, 100, 200, 125, 50}));
}

TEST(cImageResize, BlockFormatsAreUncompressedAndMipLevelsDropped) {
    cImage image(cFormat::Dxt5, 8, 8, 1, 4);
    memset(image.Pixels, 0, size_t(image.GetMipMappedSize(0, 4)));
    // Dxt5 with four levels comes back as a single Rgba8 level of 4x2.
    ASSERT_TRUE(image.Resize(4, 2));
    EXPECT_EQ(image.Format, cFormat::Rgba8);
    EXPECT_EQ(image.MipMapCount, 1);
    EXPECT_EQ(image.Width, 4);
    EXPECT_EQ(image.Height, 2);
}

TEST(cImageResize, RefusalsLeaveTheImageUnchanged) {
    cImage cube(cFormat::Rgb8, 4, 4, 0, 2);
    unsigned char* block = cube.Pixels;
    // A cube, PvrRgb, a zero width and a 65536x65536 result are all refused, leaving pixels,
    // levels, format and width as they were.
    EXPECT_FALSE(cube.Resize(8, 8));
    EXPECT_EQ(cube.Pixels, block);
    EXPECT_EQ(cube.MipMapCount, 2);
    cImage container(cFormat::PvrRgb, 8, 8, 1, 1);
    EXPECT_FALSE(container.Resize(4, 4));
    EXPECT_EQ(container.Format, cFormat::PvrRgb);
    cImage rgb(cFormat::Rgb8, 4, 4, 1, 1);
    EXPECT_FALSE(rgb.Resize(0, 4));
    EXPECT_FALSE(rgb.Resize(65536, 65536));  // beyond the cap
    EXPECT_EQ(rgb.Width, 4);
}

/*
================================================================================
Make2D, MergeRgb8, CreateSevenLods
================================================================================
*/

TEST(cImageLayout, Make2DPlacesTilesRowByRow) {
    // 2x1 slices; slice s holds the bytes 10s, 10s + 1.
    Bytes bytes;
    // Slice s is 2x1 with the bytes 10s and 10s + 1, so each tile can be traced in the atlas.
    for (int s = 0; s < 4; s++) bytes.insert(bytes.end(), {(unsigned char)(10 * s), (unsigned char)(10 * s + 1)});
    struct Row {
        bool square;
        int step, width, height;
        Bytes atlas;
    } rows[] = {
        {true, 1, 4, 2, {0, 1, 10, 11, 20, 21, 30, 31}},   // 2 x 2 tiles, the first row at the bottom
        {false, 1, 8, 1, {0, 1, 10, 11, 20, 21, 30, 31}},
        {false, 2, 4, 1, {0, 1, 20, 21}},                  // every second slice
        {true, -1, 4, 2, {0, 1, 10, 11, 20, 21, 30, 31}},
        {false, -2, 16, 1, {0, 1, 0, 1, 10, 11, 10, 11, 20, 21, 20, 21, 30, 31, 30, 31}},
    };
    // Steps 1 and -1 use every slice once, step 2 every second slice, and step -2 writes each
    // slice twice in a row. The square layout puts the tiles in a 2x2 grid; the others place them
    // in one row.
    for (const Row& r : rows) {
        cImage volume = MakeImage(cFormat::R8, 2, 1, 4, 1, bytes);
        ASSERT_TRUE(volume.Make2D(r.square, r.step)) << r.step;
        EXPECT_EQ(volume.Width, r.width);
        EXPECT_EQ(volume.Height, r.height);
        EXPECT_EQ(volume.Depth, 1);
        EXPECT_EQ(BlockOf(volume), r.atlas) << r.square << " " << r.step;
    }
}

TEST(cImageLayout, Make2DOfSquareGrids) {
    cImage volume(cFormat::Rgba8, 4, 4, 16, 1);
    // The 16 slices of 4x4 Rgba8 are 64 bytes each, filled with their index s.
    for (int s = 0; s < 16; s++) memset(volume.Pixels + s * 64, s, 64);
    ASSERT_TRUE(volume.Make2D(true, 1));
    EXPECT_EQ(volume.Width, 16);
    EXPECT_EQ(volume.Height, 16);
    for (int y = 0; y < 16; y++) {
        // Pixel (x, y) must come from slice (y / 4) * 4 + x / 4, so tile rows follow the memory
        // rows of the atlas.
        for (int x = 0; x < 16; x++) EXPECT_EQ(volume.Pixels[(y * 16 + x) * 4], (y / 4) * 4 + x / 4);
    }
    cImage eight(cFormat::Rgba8, 4, 4, 8, 1);
    // Eight slices are refused for a square layout, as are step 0, step 9 and a plain 2D image
    // with one slice.
    EXPECT_FALSE(eight.Make2D(true, 1));
    EXPECT_FALSE(eight.Make2D(false, 0));
    EXPECT_FALSE(eight.Make2D(false, 9));  // no slice left
    cImage flat(cFormat::Rgba8, 4, 4, 1, 1);
    EXPECT_FALSE(flat.Make2D(false, 1));
}

TEST(cImageLayout, Make2DOfBlocksCopiesBlockRows) {
    // 4x8 Dxt1 slices: two blocks each, named by their first byte.
    cImage volume(cFormat::Dxt1, 4, 8, 4, 1);
    // Eight blocks fill the four 4x8 slices, two per slice, with block b set to b; slice s holds
    // blocks 2s and 2s + 1.
    for (int b = 0; b < 8; b++) memset(volume.Pixels + 8 * b, b, 8);
    ASSERT_TRUE(volume.Make2D(true, 1));
    EXPECT_EQ(volume.Width, 8);
    EXPECT_EQ(volume.Height, 16);
    Bytes firsts;
    for (int b = 0; b < 8; b++) firsts.push_back(volume.Pixels[8 * b]);
    // With 2x2 tiles, each atlas block row takes one block row from both tiles in its tile row:
    // blocks 0 and 2, then 1 and 3, then 4 and 6, then 5 and 7.
    EXPECT_EQ(firsts, (Bytes{0, 2, 1, 3, 4, 6, 5, 7}));
    cImage odd(cFormat::Dxt1, 6, 8, 4, 1);
    // A width of 6 does not fill whole blocks and is refused.
    EXPECT_FALSE(odd.Make2D(true, 1));
}

TEST(cImageLayout, MergeRgb8CopiesOnlyTheOverlap) {
    cImage target(cFormat::Rgb8, 3, 3, 1, 1);
    memset(target.Pixels, 0, 27);
    cImage src(cFormat::Rgb8, 2, 2, 1, 1);
    memset(src.Pixels, 7, 12);
    // Source pixel (x, y) goes to (x + 2, y - 1). Pixels landing outside 0 to 2 are skipped, so
    // only target pixel (2, 0), bytes 6 to 8, changes.
    target.MergeRgb8(src, 2, -1);  // only src pixel (0, 1) lands, on (2, 0)
    Bytes expected(27, 0);
    expected[6] = expected[7] = expected[8] = 7;
    EXPECT_EQ(BlockOf(target), expected);
    // Offsets that put the whole source outside the target change nothing.
    target.MergeRgb8(src, -5, 0);
    target.MergeRgb8(src, 3, 0);
    EXPECT_EQ(BlockOf(target), expected);

    cImage self = MakeImage(cFormat::Rgb8, 2, 2, 1, 1, Counting(12));
    // Merging an image into itself at (1, 1) copies its pixel (0, 0), bytes 0 to 2, onto pixel (1,
    // 1), bytes 9 to 11.
    self.MergeRgb8(self, 1, 1);
    EXPECT_EQ(BlockOf(self), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2}));
    cImage grey(cFormat::R8, 2, 2, 1, 1);
    // A source that is not Rgb8 is ignored.
    target.MergeRgb8(grey, 0, 0);
    EXPECT_EQ(BlockOf(target), expected);
}

TEST(cImageLayout, SevenLodsShowOneColourPerLevel) {
    cImage image;
    // A null path builds the texture without saving it: Dxt1, 64 wide, seven levels from 64 down
    // to 1.
    image.CreateSevenLods(nullptr);
    EXPECT_EQ(image.Format, cFormat::Dxt1);
    EXPECT_EQ(image.Width, 64);
    EXPECT_EQ(image.MipMapCount, 7);
    ASSERT_TRUE(image.Uncompress());
    const int colours[7][3] = {{255, 0, 0}, {255, 127, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {75, 0, 130}, {127, 0, 255}};
    for (int l = 0; l < 7; l++) {
        const unsigned char* p = image.GetPixels(l);
        int64_t count = image.GetPixelCount(l, 1);
        for (int64_t i = 0; i < count; i++, p += 3) {
            // The tolerance of 8 absorbs 5:6:5 endpoint rounding, such as 255 reading back as 248.
            for (int j = 0; j < 3; j++) ASSERT_NEAR(p[j], colours[l][j], 8) << "level " << l;
        }
    }
}

TEST(cImageLayout, SevenLodsAreSavedWhenAPathIsGiven) {
    cImage image;
    // The relative path writes the file into the test run's working directory. It is then loaded
    // back for a byte-for-byte comparison of all seven levels.
    image.CreateSevenLods("SevenLods.dds");
    cImage loaded;
    ASSERT_TRUE(cIO::LoadImage("SevenLods.dds", &loaded));
    EXPECT_EQ(loaded.Format, cFormat::Dxt1);
    EXPECT_EQ(loaded.MipMapCount, 7);
    ASSERT_EQ(loaded.GetMipMappedSize(0, 7), image.GetMipMappedSize(0, 7));
    EXPECT_EQ(memcmp(loaded.Pixels, image.Pixels, size_t(image.GetMipMappedSize(0, 7))), 0);
}
