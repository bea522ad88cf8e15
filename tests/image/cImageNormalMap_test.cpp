/*
 * Checks cImage::ToNormalMap, which turns a grey height map into a normal map in place, against
 * reference byte dumps and against hand-built height maps. The cases cover flat heights, slopes
 * that wrap across the left and right edges, non-power-of-two sizes, block-compressed sources,
 * volumes and refused targets. Each test converts with a target format, a strength and a
 * keep-alpha flag, then reads back Format, the measures and the pixel bytes.
 */
#include "image/cImage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/image/ImageCases.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// A black R8 height map with one white column.
cImage WhiteColumn(int width, int height, int column) {
    // R8 stores one byte per pixel, row by row, so pixel (column, y) sits at y * width + column;
    // for a 16-wide map, column 8 of row 3 is byte 56.
    cImage image(cFormat::R8, width, height, 1, 1);
    memset(image.Pixels, 0, size_t(width) * height);
    for (int y = 0; y < height; y++) image.Pixels[y * width + column] = 255;
    return image;
}

}  // namespace

// Random height maps against tests/image/data/make_normal_map_cases.py:
// R8, Rgb8 and Rgba8 sources, Rgba8 and Rg8 targets, strengths, kept alpha.
TEST(cImageNormalMap, MatchesTheReferenceCases) {
    auto cases = ReadCases("normal_map_cases.txt");
    ASSERT_EQ(cases.size(), 6u);
    for (size_t i = 0; i < cases.size(); i++) {
        const auto& c = cases[i];
        // Each case line holds, in order: target format, strength, keep-alpha flag as "1", source
        // format, width, height, source bytes in hex and expected result bytes in hex.
        cFormat::Enum target = cFormat::ToFormat(c[0].c_str());
        cImage image = MakeImage(cFormat::ToFormat(c[3].c_str()), std::stoi(c[4]), std::stoi(c[5]), 1, 1, FromHex(c[6]));
        ASSERT_TRUE(image.ToNormalMap(target, std::stof(c[1]), c[2] == "1")) << "line " << i + 1;
        EXPECT_EQ(image.Format, target);
        EXPECT_EQ(BlockOf(image), FromHex(c[7])) << "line " << i + 1;
    }
}

TEST(cImageNormalMap, FlatHeightsPointStraightUp) {
    cImage image(cFormat::R8, 8, 4, 1, 1);
    memset(image.Pixels, 90, 32);
    ASSERT_TRUE(image.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    // Equal heights give no slope, so every pixel is 127, 127, 255, and the fourth byte carries
    // the height 90.
    for (int i = 0; i < 32; i++) ASSERT_EQ(Bytes(image.Pixels + 4 * i, image.Pixels + 4 * i + 4), (Bytes{127, 127, 255, 90}));
}

TEST(cImageNormalMap, SlopesTiltTheNormalsAndWrapAround) {
    cImage middle = WhiteColumn(16, 8, 8);
    ASSERT_TRUE(middle.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    // Rgba8 pixels are four bytes, so pixel (7, 3) starts at (3 * 16 + 7) * 4 = 220; byte 0 is the
    // x part, below 127 on one side of the rise and above 128 on the other.
    EXPECT_LT(middle.Pixels[(3 * 16 + 7) * 4], 127);  // left of the column
    EXPECT_GT(middle.Pixels[(3 * 16 + 9) * 4], 128);  // right of it
    EXPECT_EQ(middle.Pixels[(3 * 16 + 8) * 4 + 1], 127);  // no slope along the column

    cImage edge = WhiteColumn(16, 8, 0);
    ASSERT_TRUE(edge.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    EXPECT_LT(edge.Pixels[(3 * 16 + 15) * 4], 127);  // the right edge sees the column across the seam
    EXPECT_GT(edge.Pixels[(3 * 16 + 1) * 4], 128);
}

TEST(cImageNormalMap, SizesBecomePowersOfTwoFirst) {
    cImage image(cFormat::R8, 100, 60, 1, 3);
    memset(image.Pixels, 0, size_t(image.GetMipMappedSize(0, 3)));
    ASSERT_TRUE(image.ToNormalMap(cFormat::Rg8, 1.0f, false));
    // The sides 100 and 60 rise to the powers of two 128 and 64, and the three-level chain drops
    // to one level.
    EXPECT_EQ(image.Width, 128);
    EXPECT_EQ(image.Height, 64);
    EXPECT_EQ(image.MipMapCount, 1);
    EXPECT_EQ(image.Format, cFormat::Rg8);
}

TEST(cImageNormalMap, BlockSourcesAreUncompressed) {
    cImage image(cFormat::Dxt1, 8, 8, 1, 4);
    memset(image.Pixels, 0, size_t(image.GetMipMappedSize(0, 4)));
    ASSERT_TRUE(image.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    EXPECT_EQ(image.MipMapCount, 1);
    EXPECT_EQ(Bytes(image.Pixels, image.Pixels + 4), (Bytes{127, 127, 255, 0}));
}

TEST(cImageNormalMap, VolumesConvertEachSliceAtStrengthOne) {
    cImage volume(cFormat::R8, 8, 8, 2, 1);
    cImage slice0 = WhiteColumn(8, 8, 2), slice1 = WhiteColumn(8, 8, 5);
    memcpy(volume.Pixels, slice0.Pixels, 64);
    memcpy(volume.Pixels + 64, slice1.Pixels, 64);
    cImage rgb = volume;
    // The volume is converted at strength 7 with alpha kept, yet each 8 x 8 x 4 = 256-byte slice
    // must equal a lone slice converted at strength 1 without alpha.
    ASSERT_TRUE(volume.ToNormalMap(cFormat::Rgba8, 7.0f, true));
    ASSERT_TRUE(slice0.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    ASSERT_TRUE(slice1.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    EXPECT_EQ(volume.Depth, 2);
    EXPECT_EQ(Bytes(volume.Pixels, volume.Pixels + 256), BlockOf(slice0));
    EXPECT_EQ(Bytes(volume.Pixels + 256, volume.Pixels + 512), BlockOf(slice1));

    ASSERT_TRUE(rgb.ToNormalMap(cFormat::Rgb8, 1.0f, false));
    EXPECT_EQ(rgb.Format, cFormat::Rgb8);
    EXPECT_EQ(Bytes(rgb.Pixels, rgb.Pixels + 3), Bytes(slice0.Pixels, slice0.Pixels + 3));
}

TEST(cImageNormalMap, Refusals) {
    // A 2D image takes only Rg8 and Rgba8; the grey conversion has happened by then.
    cImage rgb(cFormat::Rgb8, 4, 4, 1, 1);
    memset(rgb.Pixels, 0, 48);
    EXPECT_FALSE(rgb.ToNormalMap(cFormat::Rgb8, 1.0f, false));
    // The refusal comes after the source was turned to grey, so the image is left as R8 rather
    // than untouched.
    EXPECT_EQ(rgb.Format, cFormat::R8);
    cImage wide(cFormat::Rgb16, 4, 4, 1, 1);
    EXPECT_FALSE(wide.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    cImage volume(cFormat::R8, 4, 4, 2, 1);
    EXPECT_FALSE(volume.ToNormalMap(cFormat::Rg8, 1.0f, false));
    // Depth 0 makes a cube map; its refusal keeps the same pixel block and the R8 format.
    cImage cube(cFormat::R8, 4, 4, 0, 1);
    unsigned char* block = cube.Pixels;
    EXPECT_FALSE(cube.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    EXPECT_EQ(cube.Pixels, block);
    EXPECT_EQ(cube.Format, cFormat::R8);
}
