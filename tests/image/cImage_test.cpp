/*
 * Checks how cImage measures and holds its pixel block. It covers the byte sizes of a walk through
 * mip levels for plain, block and container formats, cube maps (depth 0) and volumes, and the
 * offsets of levels, rows and slices. It also checks the level count the measures allow, refused
 * measures with 64-bit saturating sizes and a size cap, and the constructors, assignment, Copy and
 * Set, which copy or adopt a block and leave the image empty when they refuse.
 */
#include "image/cImage.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/image/ImageCases.h"

using namespace orvex;
using namespace orvex_test;

/*
================================================================================
Sizes
================================================================================
*/

TEST(cImageSizes, RunSizesOfTheLevelWalk) {
    // Worked sizes: Dxt1 stores 8 bytes per 4 x 4 block, so 8 x 8 is 4 blocks (32 bytes) and each
    // smaller level one whole block. The cube map is (4 x 4 + 2 x 2) pixels x 4 bytes x 6 faces =
    // 480. The volume's depth halves with its sides: 4 x 2 x 4, 2 x 1 x 2 and 1 x 1 x 1 at 2 bytes
    // each. Dxt5 5 x 3 needs 2 x 1 blocks of 16 bytes.
    struct Row {
        cFormat::Enum format;
        int width, height, depth, levels;
        int64_t size;
    } rows[] = {
        {cFormat::Rgba8, 1, 1, 1, 5, 4},               // the walk stops after 1x1
        {cFormat::Dxt1, 8, 8, 1, 4, 32 + 8 + 8 + 8},
        {cFormat::PvrRgb, 8, 8, 1, 4, 4 * 32},          // container levels take 32 bytes at least
        {cFormat::Rgba8, 4, 4, 0, 2, (64 + 16) * 6},   // cube map
        {cFormat::Rg8, 4, 2, 4, 3, 64 + 8 + 2},        // volume
        {cFormat::Dxt5, 5, 3, 1, 1, 2 * 16},           // partial blocks count whole
        {cFormat::Rgba32f, 3, 5, 1, 3, (15 + 2 + 1) * 16},
        {cFormat::Rgb16f, 1, 8, 2, 9, (16 + 4 + 2 + 1) * 6},  // 1x8x2, 1x4x1, 1x2x1, 1x1x1
    };
    for (const Row& r : rows) {
        EXPECT_EQ(cImage::CalcImageSize(r.format, r.width, r.height, r.depth, r.levels), r.size) << r.format;
        cImage image(r.format, r.width, r.height, r.depth, r.levels);
        ASSERT_NE(image.Pixels, nullptr);
        EXPECT_EQ(image.GetMipMappedSize(0, r.levels), r.size) << r.format;
    }
}

TEST(cImageSizes, LevelStartsSlicesRowsAndPixels) {
    cImage cube(cFormat::Rgba8, 4, 4, 0, 2);
    EXPECT_EQ(cube.GetPixels(0), cube.Pixels);
    // Level 1 starts after all six faces of level 0, 6 x 64 = 384 bytes, so a level's faces lie
    // together; levels outside 0..MipMapCount-1 give null.
    EXPECT_EQ(cube.GetPixels(1), cube.Pixels + 384);
    EXPECT_EQ(cube.GetPixels(2), nullptr);
    EXPECT_EQ(cube.GetPixels(-1), nullptr);
    EXPECT_EQ(cube.GetSliceSize(0), 64);
    EXPECT_EQ(cube.GetSliceSize(1), 16);
    // GetPixelCount counts pixels, not bytes, and a format argument measures the same walk in
    // another format's bytes.
    EXPECT_EQ(cube.GetPixelCount(0, 2), (16 + 4) * 6);
    EXPECT_EQ(cube.GetMipMappedSize(1, 1), 16 * 6);
    EXPECT_EQ(cube.GetMipMappedSize(0, 2, cFormat::R8), (16 + 4) * 6);

    cImage dxt(cFormat::Dxt5, 12, 8, 1, 1);
    EXPECT_EQ(dxt.GetRowSize(0), 3 * 16);
    EXPECT_EQ(dxt.GetRowSize(0, cFormat::Rgb8), 36);
    // 12 x 8 halves three times to 1 x 1, still one 16-byte block; at level 0 a row is 3 blocks
    // and a slice is 3 x 2 blocks.
    EXPECT_EQ(dxt.GetRowSize(3), 16);  // 1x1 as one block
    EXPECT_EQ(dxt.GetSliceSize(0), 6 * 16);

    cImage container(cFormat::PvrRgba, 8, 8, 1, 1);
    // The container format pads both a row and a slice to its 32-byte minimum.
    EXPECT_EQ(container.GetRowSize(0), 32);
    EXPECT_EQ(container.GetSliceSize(0), 32);

    cImage volume(cFormat::R8, 4, 4, 4, 3);
    EXPECT_EQ(volume.GetSliceSize(1), 4);
    EXPECT_EQ(volume.GetPixelCount(0, 3), 64 + 8 + 1);
}

TEST(cImageSizes, MipMapCountFromDimensions) {
    struct Row {
        int width, height, count;
    } rows[] = {{1, 1, 1}, {256, 256, 9}, {640, 480, 10}, {3, 17, 5}, {256, 64, 9}};
    // The count is one more than the number of halvings of the larger side: 640 halves 9 times to
    // reach 1, giving 10, and 17 gives 5.
    for (const Row& r : rows) {
        cImage image(cFormat::R8, r.width, r.height, 1, 1);
        EXPECT_EQ(image.GetMipMapCountFromDimensions(), r.count) << r.width << "x" << r.height;
    }
    EXPECT_EQ(cImage().GetMipMapCountFromDimensions(), 0);
}

TEST(cImageSizes, LevelCountIsCutToTheLevelsTheMeasuresHave) {
    // 4 x 4 has only the levels 4, 2 and 1, so a request for 10 becomes 3; the volume's depth 16
    // halves to 1 over 5 levels while its sides stay at 1.
    cImage image(cFormat::Rgba8, 4, 4, 1, 10);
    EXPECT_EQ(image.MipMapCount, 3);
    cImage volume(cFormat::R8, 2, 2, 16, 10);  // the depth goes on halving
    EXPECT_EQ(volume.MipMapCount, 5);
}

/*
================================================================================
Refused measures: sizes in 64 bits, a cap, no throwing
================================================================================
*/

TEST(cImageSizes, MeasuresThatMakeNoImageAreRefused) {
    struct Row {
        cFormat::Enum format;
        int width, height, depth, levels;
    } rows[] = {
        {cFormat::Rgba8, 0, 4, 1, 1},   {cFormat::Rgba8, 4, -1, 1, 1},  {cFormat::Rgba8, 4, 4, -1, 1},
        {cFormat::Rgba8, 4, 4, 1, 0},   {cFormat::None, 4, 4, 1, 1},    {cFormat::Depth24, 4, 4, 1, 1},
        {cFormat::Enum(25), 4, 4, 1, 1}, {cFormat::Enum(-3), 4, 4, 1, 1},
    };
    // Refused rows: a zero or negative side, depth -1 (0 means a cube map), zero levels, None, a
    // depth format and enum values outside the list.
    for (const Row& r : rows) {
        EXPECT_EQ(cImage::CalcImageSize(r.format, r.width, r.height, r.depth, r.levels), -1);
        cImage image(cFormat::R8, 2, 2, 1, 1);
        // A refused Create also drops the 2 x 2 image it held, leaving no block, zero width and
        // format None.
        EXPECT_FALSE(image.Create(r.format, r.width, r.height, r.depth, r.levels));
        EXPECT_EQ(image.Pixels, nullptr);
        EXPECT_EQ(image.Width, 0);
        EXPECT_EQ(image.Format, cFormat::None);
    }
}

TEST(cImageSizes, SizesBeyondTheCapAreRefusedWithoutOverflow) {
    // Exactly the cap is allowed (asked, not allocated); one row more is not.
    EXPECT_TRUE(cImage::IsCreatable(cFormat::R8, 65536, 32768, 1, 1));
    EXPECT_FALSE(cImage::IsCreatable(cFormat::R8, 65536, 32769, 1, 1));
    // Products that wrap in 32 bits (and here even in 64) saturate instead.
    EXPECT_EQ(cImage::CalcImageSize(cFormat::Rgba32f, INT_MAX, INT_MAX, INT_MAX, 1), INT64_MAX);
    // The size itself is exact above the cap, 65536 x 65536 x 4 = 2^34; only creation is refused.
    EXPECT_EQ(cImage::CalcImageSize(cFormat::Rgba8, 65536, 65536, 1, 1), int64_t(1) << 34);
    EXPECT_EQ(cImage::CalcImageSize(cFormat::Dxt5, INT_MAX, INT_MAX, 0, 40), INT64_MAX);

    struct Row {
        cFormat::Enum format;
        int width, height, depth;
    } rows[] = {
        {cFormat::Rgba8, 65536, 65536, 1},        // 2^34: 0 in 32-bit arithmetic
        {cFormat::Rgba32f, INT_MAX, INT_MAX, INT_MAX},
        {cFormat::Rgb8, 16384, 16384, 0},         // a cube map of 6 x 768 MB
        {cFormat::Dxt1, INT_MAX, INT_MAX, 1},
    };
    for (const Row& r : rows) {
        cImage image(r.format, r.width, r.height, r.depth, 1);
        EXPECT_EQ(image.Pixels, nullptr);
        EXPECT_EQ(image.Width, 0);
        cImage other(cFormat::R8, 2, 2, 1, 1);
        EXPECT_FALSE(other.Create(r.format, r.width, r.height, r.depth, 1));
        EXPECT_EQ(other.Pixels, nullptr);
        EXPECT_FALSE(other.Copy(other.Pixels, r.format, r.width, r.height, r.depth, 1));
    }
}

TEST(cImageSizes, RefusedSetFreesTheHandedOverBlock) {
    cImage image;
    // A refused Set deletes the block handed to it, and the adopting constructor refuses a depth
    // format the same way.
    EXPECT_FALSE(image.Set(new unsigned char[16], cFormat::Rgba8, 0, 4, 1, 1));  // a leak would show under LSan
    EXPECT_EQ(image.Pixels, nullptr);
    cImage adopted(cImage::ESetCtor(), new unsigned char[16], cFormat::Depth16, 2, 2, 1, 1);
    EXPECT_EQ(adopted.Pixels, nullptr);
}

/*
================================================================================
Construction and copies
================================================================================
*/

TEST(cImageCopies, ConstructorsCopyOrAdoptTheBlock) {
    Bytes bytes = Counting(48);
    // ECopyCtor copies the bytes into a block of its own while ESetCtor keeps the caller's
    // pointer; copy construction and assignment make deep copies, and assigning an empty image
    // frees the block.
    cImage copied(cImage::ECopyCtor(), bytes.data(), cFormat::Rgb8, 4, 4, 1, 1);
    EXPECT_NE(copied.Pixels, bytes.data());
    EXPECT_EQ(BlockOf(copied), bytes);

    unsigned char* block = new unsigned char[48];
    cImage adopted(cImage::ESetCtor(), block, cFormat::Rgb8, 4, 4, 1, 1);
    EXPECT_EQ(adopted.Pixels, block);

    cImage deep(copied);
    EXPECT_NE(deep.Pixels, copied.Pixels);
    EXPECT_EQ(BlockOf(deep), bytes);
    adopted = copied;
    EXPECT_NE(adopted.Pixels, copied.Pixels);
    EXPECT_EQ(BlockOf(adopted), bytes);
    adopted = adopted;
    EXPECT_EQ(BlockOf(adopted), bytes);

    cImage empty;
    deep = empty;
    EXPECT_EQ(deep.Pixels, nullptr);
    EXPECT_EQ(deep.Width, 0);
}

TEST(cImageCopies, CopyFromInsideTheOwnBlock) {
    // Counting(21) fills 16 bytes for 4 x 4, 4 for 2 x 2 and 1 for 1 x 1, so level 1 holds the
    // values 16 to 19.
    cImage image = MakeImage(cFormat::R8, 4, 4, 1, 3, Counting(21));
    // Level 1 becomes the whole image: the source is read before the old block goes.
    ASSERT_TRUE(image.Copy(image.GetPixels(1), cFormat::R8, 2, 2, 1, 1));
    EXPECT_EQ(BlockOf(image), (Bytes{16, 17, 18, 19}));
    unsigned char* own = image.Pixels;
    // Handing Set the block it already owns keeps that block; 4 x 1 in R8 needs the same 4 bytes.
    ASSERT_TRUE(image.Set(own, cFormat::R8, 4, 1, 1, 1));  // the same block again stays valid
    EXPECT_EQ(image.Pixels, own);
    EXPECT_EQ(image.Width, 4);
}

TEST(cImageCopies, RectangleCopyTakesStoredRowsFromTop) {
    cImage src = MakeImage(cFormat::R8, 4, 3, 1, 1, Counting(12));
    cImage part(src, cRect(1.7f, 1.2f, 3.9f, 3.0f));  // truncated: columns 1..2, rows 1..2
    // The end corner is exclusive, giving width 3 - 1 = 2; rows 1 and 2 of the 4-wide image give
    // bytes 5, 6 and 9, 10.
    EXPECT_EQ(part.Width, 2);
    EXPECT_EQ(part.Height, 2);
    EXPECT_EQ(part.Depth, 1);
    EXPECT_EQ(part.MipMapCount, 1);
    EXPECT_EQ(BlockOf(part), (Bytes{5, 6, 9, 10}));
}

TEST(cImageCopies, RectangleCopyClipsToTheSource) {
    cImage src = MakeImage(cFormat::Rg8, 3, 3, 1, 1, Counting(18));
    struct Row {
        cRect rect;
        int width, height;
        Bytes bytes;
    } rows[] = {
        {cRect(-5, -5, 2, 1), 2, 1, {0, 1, 2, 3}},
        {cRect(2, 1, 100, 1e30f), 1, 2, {10, 11, 16, 17}},
        {cRect(-1e30f, -1e30f, 1e30f, 1e30f), 3, 3, Counting(18)},
    };
    // Rg8 rows here are 6 bytes: (-5, -5)..(2, 1) clips to columns 0 and 1 of row 0, bytes 0 to 3,
    // and (2, 1)..(100, 1e30) to column 2 of rows 1 and 2, bytes 10, 11 and 16, 17.
    for (const Row& r : rows) {
        cImage part;
        EXPECT_TRUE(part.Copy(src, r.rect));
        EXPECT_EQ(part.Width, r.width);
        EXPECT_EQ(part.Height, r.height);
        EXPECT_EQ(BlockOf(part), r.bytes);
    }
    cImage outside(src, cRect(5, 5, 9, 9));
    EXPECT_EQ(outside.Pixels, nullptr);
    cImage inverted(src, cRect(2, 2, 1, 1));
    EXPECT_EQ(inverted.Pixels, nullptr);
    cImage self = src;
    // Copying from itself takes row 1, columns 1 and 2, which are bytes 8 to 11.
    EXPECT_TRUE(self.Copy(self, cRect(1, 1, 3, 2)));
    EXPECT_EQ(BlockOf(self), (Bytes{8, 9, 10, 11}));
}

TEST(cImageCopies, RectangleCopyOfABlockFormatLeavesTheImageEmpty) {
    cImage src(cFormat::Dxt5, 8, 8, 1, 1);
    cImage part(cFormat::R8, 2, 2, 1, 1);
    // A block format cannot be cut by a rectangle, and the destination loses its former 2 x 2
    // image.
    EXPECT_FALSE(part.Copy(src, cRect(0, 0, 4, 4)));
    EXPECT_EQ(part.Pixels, nullptr);
    EXPECT_EQ(part.Format, cFormat::None);
}
