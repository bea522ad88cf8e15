/*
 * Tests the DXT block encoder and decoder of cImage. Compress turns Rgb8, R8 and Rgba8 data into
 * Dxt1 or Dxt5 blocks, and Uncompress turns Dxt1, Dxt3 and Dxt5 back into Rgb8 or Rgba8. Most
 * expectations come from a case file of hex-encoded inputs and outputs. The rest are hand-built
 * single blocks that check palette and alpha interpolation, the index bits of levels smaller than
 * a block, the order of cube faces and volume slices, and refusals of other formats.
 */
#include "image/cImage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/image/ImageCases.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Renders each byte as two lowercase hex digits, high nibble first, matching the case file's
// output column so failures print comparable text.
std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace

/*
================================================================================
Reference cases: random, few-valued, gradient, one-colour and small blocks
(tests/image/data/make_dxt_cases.py)
================================================================================
*/

TEST(cImageDxt, EncoderMatchesTheReferenceCases) {
    // Each case is a row of fields: kind, format name, width, height, hex input and hex expected
    // output. The size checks here and below stop a short or misread case file from passing with
    // few comparisons.
    auto cases = ReadCases("dxt_cases.txt");
    ASSERT_GT(cases.size(), 700u);
    int checked = 0;
    for (size_t i = 0; i < cases.size(); i++) {
        const auto& c = cases[i];
        if (c[0] != "encode") continue;
        int width = std::stoi(c[2]), height = std::stoi(c[3]);
        // ToFormat turns the name column back into the enum, so the case file must use names that
        // cFormat knows.
        cImage image = MakeImage(cFormat::ToFormat(c[1].c_str()), width, height, 1, 1, FromHex(c[4]));
        ASSERT_NE(image.Pixels, nullptr) << "line " << i + 1;
        ASSERT_TRUE(image.Compress());
        // Rgba8 input is expected to compress to Dxt5, and any other input to Dxt1.
        EXPECT_EQ(image.Format, c[1] == "Rgba8" ? cFormat::Dxt5 : cFormat::Dxt1);
        EXPECT_EQ(Hex(BlockOf(image)), c[5]) << "line " << i + 1 << ": " << c[1] << " " << c[4];
        checked++;
    }
    EXPECT_GT(checked, 400);
}

TEST(cImageDxt, DecoderMatchesTheReferenceCases) {
    auto cases = ReadCases("dxt_cases.txt");
    int checked = 0;
    for (size_t i = 0; i < cases.size(); i++) {
        const auto& c = cases[i];
        if (c[0] != "decode") continue;
        cFormat::Enum format = cFormat::ToFormat(c[1].c_str());
        cImage image = MakeImage(format, std::stoi(c[2]), std::stoi(c[3]), 1, 1, FromHex(c[4]));
        ASSERT_NE(image.Pixels, nullptr) << "line " << i + 1;
        ASSERT_TRUE(image.Uncompress());
        // Dxt1 decodes to Rgb8, the other block formats to Rgba8.
        EXPECT_EQ(image.Format, format == cFormat::Dxt1 ? cFormat::Rgb8 : cFormat::Rgba8);
        EXPECT_EQ(Hex(BlockOf(image)), c[5]) << "line " << i + 1 << ": " << c[1] << " " << c[4];
        checked++;
    }
    EXPECT_GT(checked, 200);
}

/*
================================================================================
Single blocks with known bytes
================================================================================
*/

TEST(cImageDxt, OneValueBlocks) {
    cImage grey = MakeImage(cFormat::R8, 4, 4, 1, 1, Bytes(16, 128));
    // An all-128 R8 block and an all-red opaque Rgba8 block must encode to exactly these bytes;
    // the Rgba8 result is 16 bytes, the first 8 holding alpha.
    ASSERT_TRUE(grey.Compress());
    EXPECT_EQ(BlockOf(grey), (Bytes{0x10, 0x84, 0xCF, 0x7B, 0x55, 0x55, 0x55, 0x55}));

    Bytes red;
    for (int i = 0; i < 16; i++) red.insert(red.end(), {255, 0, 0, 255});
    cImage rgba = MakeImage(cFormat::Rgba8, 4, 4, 1, 1, red);
    ASSERT_TRUE(rgba.Compress());
    EXPECT_EQ(BlockOf(rgba), (Bytes{0xFF, 0xFE, 0, 0, 0, 0, 0, 0, 0x20, 0xF8, 0x00, 0xF8, 0, 0, 0, 0}));
}

TEST(cImageDxt, PaletteRoundingOfBothModes) {
    // Colour 0 pure red, colour 1 pure blue, indices 0 1 2 3 in the first row.
    cImage four = MakeImage(cFormat::Dxt1, 4, 1, 1, 1, {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0});
    // The 5-bit channel 31 decodes as 248. The middle entries are two thirds and one third of 248,
    // that is 165.3 and 82.7, expected rounded to 165 and 83.
    ASSERT_TRUE(four.Uncompress());
    EXPECT_EQ(BlockOf(four), (Bytes{248, 0, 0, 0, 0, 248, 165, 0, 83, 83, 0, 165}));

    // Equal colours: index 3 is black in Dxt1 (three-colour mode), the colour in Dxt3.
    cImage three = MakeImage(cFormat::Dxt1, 4, 1, 1, 1, {0x00, 0xF8, 0x00, 0xF8, 0xE4, 0, 0, 0});
    // With equal endpoints Dxt1 selects three-colour mode, so indices 0 to 2 all give the same red
    // and index 3 gives black.
    ASSERT_TRUE(three.Uncompress());
    EXPECT_EQ(BlockOf(three), (Bytes{248, 0, 0, 248, 0, 0, 248, 0, 0, 0, 0, 0}));
    // Dxt3 starts with 8 bytes of explicit alpha, here opaque for the first four texels, and
    // decodes the colour block in four-colour mode, so all four texels are red.
    cImage dxt3 = MakeImage(cFormat::Dxt3, 4, 1, 1, 1, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 0xE4, 0, 0, 0});
    ASSERT_TRUE(dxt3.Uncompress());
    EXPECT_EQ(BlockOf(dxt3), (Bytes{248, 0, 0, 255, 248, 0, 0, 255, 248, 0, 0, 255, 248, 0, 0, 255}));
}

TEST(cImageDxt, InterpolatedAlphaOfBothModes) {
    // Codes 0..7 in the first two rows of texels.
    uint64_t codes = 0;
    // Puts code i in texel i at 3 bits each, so 24 bits cover the eight texels of the 4x2 image.
    for (int i = 0; i < 8; i++) codes |= uint64_t(i) << (3 * i);
    // Builds a Dxt5 block from the two alpha endpoints, the code bits and an all-zero colour half,
    // decodes it, and returns the alpha byte of each of the eight Rgba8 texels.
    auto alphas = [&](int a0, int a1) {
        Bytes block = {(unsigned char)a0, (unsigned char)a1};
        for (int i = 0; i < 6; i++) block.push_back((unsigned char)(codes >> (8 * i)));
        block.insert(block.end(), 8, 0);
        cImage image = MakeImage(cFormat::Dxt5, 4, 2, 1, 1, block);
        image.Uncompress();
        Bytes out;
        for (int i = 0; i < 8; i++) out.push_back(image.Pixels[4 * i + 3]);
        return out;
    };
    // With a0 > a1, code c from 2 to 7 gives ((8-c)*a0 + (c-1)*a1) / 7, truncated: 6*255/7 =
    // 218.57 becomes 218, down to 255/7 = 36. With a0 <= a1, codes 2 to 5 step in fifths (51, 102,
    // 153, 204), and codes 6 and 7 are fixed at 0 and 255.
    EXPECT_EQ(alphas(255, 0), (Bytes{255, 0, 218, 182, 145, 109, 72, 36}));
    EXPECT_EQ(alphas(0, 255), (Bytes{0, 255, 51, 102, 153, 204, 0, 255}));
}

/*
================================================================================
Levels, faces and slices
================================================================================
*/

TEST(cImageDxt, SmallLevelsLeaveTheIndexBitsOfMissingTexelsZero) {
    // Green rises while red falls: endpoint A (green maximum) has less red than
    // B, so the colours are swapped and the index bits flipped.
    Bytes pixels;
    // The 21 pixels fill levels of 4x4, 2x2 and 1x1. Red falls by 5 and green rises by 9 per
    // pixel, which produces the endpoint swap described above.
    for (int i = 0; i < 16 + 4 + 1; i++) pixels.insert(pixels.end(), {(unsigned char)(200 - 5 * i), (unsigned char)(9 * i), 50});
    cImage image = MakeImage(cFormat::Rgb8, 4, 4, 1, 3, pixels);
    ASSERT_TRUE(image.Compress());
    EXPECT_EQ(image.MipMapCount, 3);
    // Each of the three levels rounds up to one 8-byte Dxt1 block, 24 bytes in all. Bytes 4 to 7
    // of each block hold the 2-bit indices, one byte per row.
    EXPECT_EQ(image.GetMipMappedSize(0, 3), 24);
    uint32_t indices2x2 = image.Pixels[12] | image.Pixels[13] << 8 | image.Pixels[14] << 16 | uint32_t(image.Pixels[15]) << 24;
    uint32_t indices1x1 = image.Pixels[20] | image.Pixels[21] << 8 | image.Pixels[22] << 16 | uint32_t(image.Pixels[23]) << 24;
    // A 2x2 level covers texels 0 and 1 of rows 0 and 1, which are bits 0-3 and 8-11 (mask
    // 0x0F0F); a 1x1 level covers only bits 0-1. Every other index bit must be zero.
    EXPECT_EQ(indices2x2 & ~0x0F0Fu, 0u);
    EXPECT_EQ(indices1x1 & ~0x3u, 0u);
}

TEST(cImageDxt, CubeFacesAndVolumeSlicesKeepTheirOrder) {
    // Depth 0 makes a six-face cube. Depth 3 makes a volume of three slices at level 0 and 3 >> 1
    // = 1 slice at level 1.
    for (int depth : {0, 3}) {
        int slices = depth == 0 ? 6 : 3;
        cImage image(cFormat::Rgba8, 4, 4, depth, 2);
        for (int l = 0; l < 2; l++) {
            int64_t slice = image.GetSliceSize(l);
            for (int s = 0; s < (l == 0 || depth == 0 ? slices : 1); s++) {
                // Each face or slice gets 40*s + 10*l in every byte, alpha included, so a mix-up
                // between faces, slices or levels shows up as a wrong value.
                memset(image.GetPixels(l) + s * slice, 40 * s + 10 * l, size_t(slice));
            }
        }
        ASSERT_TRUE(image.Compress());
        EXPECT_EQ(image.Format, cFormat::Dxt5);
        ASSERT_TRUE(image.Uncompress());
        for (int l = 0; l < 2; l++) {
            int64_t slice = image.GetSliceSize(l);
            for (int s = 0; s < (l == 0 || depth == 0 ? slices : 1); s++) {
                // Equal colours come back as the 5:6:5 endpoint; alpha exactly.
                const unsigned char* p = image.GetPixels(l) + s * slice;
                int value = 40 * s + 10 * l;
                // Red comes back with its low three bits cleared; for example 90 reads back as 88.
                EXPECT_EQ(p[0], value & 0xF8) << "depth " << depth << " level " << l << " slice " << s;
                EXPECT_EQ(p[3], value);
            }
        }
    }
}

TEST(cImageDxt, UncompressDropsMipLevelsOfSizesThatAreNotPowersOfTwo) {
    // 12 is not a power of two, so Uncompress keeps only level 0, while the 8x4 image keeps all
    // four levels.
    cImage image(cFormat::Dxt1, 12, 12, 1, 4);
    memset(image.Pixels, 0, size_t(image.GetMipMappedSize(0, 4)));
    ASSERT_TRUE(image.Uncompress());
    EXPECT_EQ(image.MipMapCount, 1);
    EXPECT_EQ(image.Format, cFormat::Rgb8);
    cImage square(cFormat::Dxt3, 8, 4, 1, 4);
    memset(square.Pixels, 0, size_t(square.GetMipMappedSize(0, 4)));
    ASSERT_TRUE(square.Uncompress());
    EXPECT_EQ(square.MipMapCount, 4);
}

TEST(cImageDxt, OtherFormatsStayAsTheyAre) {
    // Compress refuses Rgb16, Rg8, the already compressed Dxt1 and PvrRgb, and must leave Format
    // and bytes untouched. Uncompress refuses Rgb8 and PvrRgba, and an empty default image is
    // refused too.
    for (cFormat::Enum format : {cFormat::Rgb16, cFormat::Dxt1, cFormat::Rg8, cFormat::PvrRgb}) {
        cImage image(format, 8, 8, 1, 1);
        memset(image.Pixels, 3, size_t(image.GetMipMappedSize(0, 1)));
        Bytes before = BlockOf(image);
        EXPECT_FALSE(image.Compress());
        EXPECT_EQ(image.Format, format);
        EXPECT_EQ(BlockOf(image), before);
    }
    for (cFormat::Enum format : {cFormat::Rgb8, cFormat::PvrRgba}) {
        cImage image(format, 8, 8, 1, 1);
        EXPECT_FALSE(image.Uncompress());
        EXPECT_EQ(image.Format, format);
    }
    EXPECT_FALSE(cImage().Compress());
}
