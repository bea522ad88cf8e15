/*
 * Tests the DDS codec against files made by ImageMagick and against headers built by hand. Dds
 * lays out a 128-byte header with the chosen fields in front of the data. Counting and Filled give
 * data whose bytes differ by position, so a misplaced byte shows. Encode and Decode run the codec
 * on strings. Decoded pixels are compared with ImageMagick's, within kDxtTolerance for
 * block-compressed files, and encoded headers are read back word by word with Get32. Bad files
 * must fail and leave the image without pixels.
 */
#include "image/cCodecDds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/cImage.h"
#include "tests/image/CodecTestUtil.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Reads the little-endian 32-bit word at offset at: bytes at + 3 down to at are shifted in, so the
// byte at at ends up lowest. For example, bytes 04 00 00 00 give 4. at + 4 must lie within s.
uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--) v = v << 8 | (unsigned char)s[at + i];
    return v;
}

// A header with the given fields (offsets as in the file) and the data.
std::string Dds(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t fourCC, uint32_t bits,
                uint32_t red, uint32_t blue, uint32_t alpha, uint32_t caps2, const std::string& data) {
    // Every field not passed stays zero. Height goes at offset 12 and width at 16, so the width
    // argument comes first here but second in the file.
    std::string h(128, '\0');
    Put32(&h, 0, 0x20534444);
    Put32(&h, 4, 124);
    Put32(&h, 12, height);
    Put32(&h, 16, width);
    Put32(&h, 24, depth);
    Put32(&h, 28, levels);
    Put32(&h, 76, 32);
    Put32(&h, 84, fourCC);
    Put32(&h, 88, bits);
    Put32(&h, 92, red);
    Put32(&h, 100, blue);
    Put32(&h, 104, alpha);
    Put32(&h, 112, caps2);
    return h + data;
}

// Byte i is i * 13 + i / 7, cut to a char, so neighbouring bytes differ. For example, bytes 0 to 2
// are 0, 13 and 26, and byte 7 is 92. Byte 256 is 36, not byte 0's 0, so a shift by one whole
// 256-byte stretch would still be caught.
std::string Counting(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; i++) s[i] = char(i * 13 + i / 7);
    return s;
}

// Fills the whole mip-mapped block with Counting bytes: every level, and with depth 0 every cube
// face, as the header test below uses it. Pixels must have been allocated, since memcpy writes
// into it unchecked.
cImage Filled(cFormat::Enum format, int w, int h, int depth, int levels) {
    cImage image(format, w, h, depth, levels);
    std::string bytes = Counting(size_t(image.GetMipMappedSize(0, image.MipMapCount)));
    memcpy(image.Pixels, bytes.data(), bytes.size());
    return image;
}

const auto Decode = DecodeBytes<cCodecDds>;

// A refused encode is recorded as a test failure, but the file's bytes are returned all the same.
std::string Encode(const cImage& image) {
    cFile file;
    EXPECT_TRUE(cCodecDds().Encode(image, &file));
    return BytesOf(file);
}

// The engine widens the 5:6:5 endpoints of a block by shifting alone, while
// ImageMagick repeats their high bits in the low ones: up to 7 apart, one
// more from rounding the interpolated colours.
const int kDxtTolerance = 8;

}  // namespace

/*
================================================================================
Files made by ImageMagick
================================================================================
*/

TEST(cCodecDds, DxtFilesWithLevelsDecodeToImageMagicksPixelsWithinRounding) {
    // Both fixtures are 16 pixels wide with 5 levels.
    const MagickCase cases[] = {{"dds/dxt1-mips.dds", cFormat::Dxt1, "rgb"}, {"dds/dxt5-mips.dds", cFormat::Dxt5, "rgba"}};
    for (const MagickCase& c : cases) {
        SCOPED_TRACE(c.File);
        std::string bytes = ReadBytes(FixturePath(c.File));
        cImage image;
        ASSERT_TRUE(Decode(bytes, &image));
        EXPECT_EQ(image.Format, c.Format);
        EXPECT_EQ(image.Width, 16);
        EXPECT_EQ(image.MipMapCount, 5);

        // Written again, the pixel data are the file's.
        EXPECT_TRUE(Encode(image).substr(128) == bytes.substr(128));

        // Uncompress comes first because ImageMagick gives plain pixels. The "[0]" suffix makes
        // ImageMagick read only the first image of the file, that is, level 0.
        ASSERT_TRUE(image.Uncompress());
        ExpectMagickPixels(image, FixturePath(c.File) + "[0]", c.Map, 8, kDxtTolerance);
    }
}

// ExpectDecodesLikeMagick returns the decoded image, so the level count is checked on the same
// decode.
TEST(cCodecDds, UncompressedFilesDecodeToImageMagicksPixels) {
    struct Case {
        MagickCase File;
        int Levels;
    } cases[] = {{{"dds/rgb-mips.dds", cFormat::Rgb8, "rgb"}, 5}, {{"dds/rgba.dds", cFormat::Rgba8, "rgba"}, 1}};
    for (const Case& c : cases) EXPECT_EQ(ExpectDecodesLikeMagick<cCodecDds>(c.File, "[0]").MipMapCount, c.Levels);
}

// Plain files are written in both colour formats. Then a Compress-ed copy is written, and
// ImageMagick's reading of it is compared with this codec's own Uncompress of a copy, within the
// block tolerance.
TEST(cCodecDds, WrittenFilesOpenInImageMagick) {
    for (cFormat::Enum format : {cFormat::Rgb8, cFormat::Rgba8}) {
        cImage image = PatternImage(format, 8, 4);
        std::string path = TestDataFolder() + "/written.dds";
        ASSERT_TRUE(WriteText(path, Encode(image)));
        EXPECT_TRUE(MagickPixels(path, format == cFormat::Rgb8 ? "rgb" : "rgba", 8) == TopDownRows(image));
    }
    cImage dxt = PatternImage(cFormat::Rgba8, 8, 8);
    ASSERT_TRUE(dxt.Compress());
    std::string path = TestDataFolder() + "/written-dxt5.dds";
    ASSERT_TRUE(WriteText(path, Encode(dxt)));
    cImage plain = dxt;
    ASSERT_TRUE(plain.Uncompress());
    ExpectMagickPixels(plain, path, "rgba", 8, kDxtTolerance);
}

/*
================================================================================
Layout, masks and formats
================================================================================
*/

TEST(cCodecDds, CubeFacesAreReorderedLevelMajorAndNotFlipped) {
    // 4 x 4 R8, 6 faces of 3 levels in the file, face-major: 16, 4, 1 bytes.
    std::string data = Counting(6 * (16 + 4 + 1));
    cImage image;
    // Caps2 0x200 with depth 0 and 3 levels gives a cube of 6 * 21 = 126 bytes. In the file, face
    // f starts at f * 21, and its level 1 follows that face's 16 bytes of level 0. In the image,
    // all six level-0 faces come first. So level 1 of face 2 is 2 * 4 bytes into GetPixels(1), and
    // 2 * 21 + 16 = 58 bytes into the file.
    ASSERT_TRUE(Decode(Dds(4, 4, 0, 3, 0, 8, 0xFF, 0, 0, 0x200, data), &image));
    EXPECT_EQ(image.Depth, 0);
    EXPECT_TRUE(image.IsCubeMap());
    ASSERT_EQ(image.MipMapCount, 3);
    // Level 1 of face 2: in the file after two whole faces and face 2's level 0.
    EXPECT_TRUE(std::string((char*)image.GetPixels(1) + 2 * 4, 4) == data.substr(2 * 21 + 16, 4));
    // Level 0 of face 0 kept its row order.
    EXPECT_TRUE(std::string((char*)image.Pixels, 16) == data.substr(0, 16));
    // Written face by face again.
    EXPECT_TRUE(Encode(image).substr(128) == data);
}

// The same four bytes are read twice. With the red mask on the third byte and blue on the first,
// the first and third bytes swap. With the masks the other way round, the bytes keep their order.
// Alpha sits on the top byte both times.
TEST(cCodecDds, ColourMasksDecideTheByteOrderOfColourPixels) {
    std::string pixel("\x01\x02\x03\x04", 4);
    cImage image;
    ASSERT_TRUE(Decode(Dds(1, 1, 0, 0, 0, 32, 0xFF0000, 0xFF, 0xFF000000, 0, pixel), &image));
    EXPECT_EQ(image.Format, cFormat::Rgba8);
    EXPECT_EQ(std::string((char*)image.Pixels, 4), "\x03\x02\x01\x04");
    ASSERT_TRUE(Decode(Dds(1, 1, 0, 0, 0, 32, 0xFF, 0xFF0000, 0xFF000000, 0, pixel), &image));
    EXPECT_EQ(std::string((char*)image.Pixels, 4), "\x01\x02\x03\x04");
}

// Each case gets 256 bytes, which is enough for a 4 x 4 image of any listed format (Rgba32f needs
// exactly 256). With a FourCC of 0, the bit count and alpha mask decide: 16 bits with an alpha
// mask give Rg8, without one R16. A non-zero FourCC wins even when a bit count is set, as with 113
// and 8 bits.
TEST(cCodecDds, FormatsComeFromTheFourCCFirstAndThenTheBitCount) {
    struct Case {
        uint32_t FourCC, Bits, Alpha;
        cFormat::Enum Format;
    } cases[] = {{0, 16, 0xFF00, cFormat::Rg8},   {0, 16, 0, cFormat::R16},        {0, 8, 0, cFormat::R8},
                 {0, 24, 0, cFormat::Rgb8},       {113, 8, 0, cFormat::Rgba16f},    {34, 0, 0, cFormat::Rg16},
                 {116, 0, 0, cFormat::Rgba32f},   {0x31545844, 0, 0, cFormat::Dxt1}, {0x33545844, 0, 0, cFormat::Dxt3}};
    for (const Case& c : cases) {
        cImage image;
        ASSERT_TRUE(Decode(Dds(4, 4, 1, 1, c.FourCC, c.Bits, 0, 0, c.Alpha, 0, Counting(256)), &image)) << c.FourCC;
        EXPECT_EQ(image.Format, c.Format) << c.FourCC << " " << c.Bits;
    }
    // A bit count of 12 matches no format, so the decode fails.
    cImage image;
    EXPECT_FALSE(Decode(Dds(4, 4, 1, 1, 0, 12, 0, 0, 0, 0, Counting(256)), &image));
}

// Each image is encoded, and its header words at 8, 24, 28, 108 and 112 are checked. Decoding that
// header back must then give the same depth, level count and bytes.
TEST(cCodecDds, HeadersTellLevelsCubesAndVolumes) {
    struct Case {
        cImage Image;
        uint32_t Flags, Depth, Levels, Caps, Caps2;
    };
    // CreateMipMaps(2) gives the two levels the header must list. The cube is Filled with depth 0,
    // and the volume with depth 8.
    cImage twoLevels = PatternImage(cFormat::Rgb8, 4, 4);
    ASSERT_TRUE(twoLevels.CreateMipMaps(2));
    cImage cube = Filled(cFormat::Rgba8, 4, 4, 0, 1);
    cImage volume = Filled(cFormat::R8, 4, 4, 8, 1);
    Case cases[] = {{twoLevels, 0x1007 | 0x20000, 0, 2, 0x401008, 0},
                    {cube, 0x1007, 0, 0, 0x1008, 0xFE00},
                    {volume, 0x1007 | 0x800000, 8, 0, 0x1008, 0x200000}};
    for (const Case& c : cases) {
        std::string h = Encode(c.Image);
        EXPECT_EQ(Get32(h, 8), c.Flags);
        EXPECT_EQ(Get32(h, 24), c.Depth);
        EXPECT_EQ(Get32(h, 28), c.Levels);
        EXPECT_EQ(Get32(h, 108), c.Caps);
        EXPECT_EQ(Get32(h, 112), c.Caps2);
        cImage back;
        ASSERT_TRUE(Decode(h, &back));
        EXPECT_EQ(back.Depth, c.Image.Depth);
        EXPECT_EQ(back.MipMapCount, c.Image.MipMapCount);
        EXPECT_TRUE(StoredBytes(back) == StoredBytes(c.Image));
    }
}

// Rgb16 and Rgb32f are refused before anything is written, so the file stays empty.
TEST(cCodecDds, FormatsTheFileCannotHoldAreRefused) {
    cImage rgb16(cFormat::Rgb16, 2, 2, 1, 1);
    cImage depth(cFormat::Rgb32f, 2, 2, 1, 1);
    for (const cImage* image : {&rgb16, &depth}) {
        cFile file;
        EXPECT_FALSE(cCodecDds().Encode(*image, &file));
        EXPECT_EQ(file.Size(), 0);
    }
    // Format 23 goes out with FourCC 0 and bit count 0, which reads back as nothing.
    cImage pvr(cFormat::PvrRgb, 4, 4, 1, 1);
    std::string bytes = Encode(pvr);
    EXPECT_EQ(Get32(bytes, 80), 4u);
    EXPECT_EQ(Get32(bytes, 84), 0u);
    cImage back;
    EXPECT_FALSE(Decode(bytes, &back));
}

// Needs a display. The encode and the decode of a 6 x 6 Dxt1 image each raise a log dialog, two in
// all. LogDialogAnswer answers them with Ignore and counts them. Both directions must keep the
// blocks exactly as stored.
TEST(cCodecDds, BlockImagesThatCannotFlipStayInStoredOrder) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cImage dxt = Filled(cFormat::Dxt1, 6, 6, 1, 1);
    std::string blocks = StoredBytes(dxt);
    LogDialogAnswer answer("Ignore");
    std::string bytes = Encode(dxt);
    EXPECT_TRUE(bytes.substr(128) == blocks);
    cImage back;
    ASSERT_TRUE(Decode(bytes, &back));
    EXPECT_TRUE(StoredBytes(back) == blocks);
    EXPECT_EQ(answer.Count(), 2);
}

/*
================================================================================
Bad data
================================================================================
*/

TEST(cCodecDds, ShortOrOversizedFilesFailWithTheImageEmpty) {
    // good is a 4 x 4 file at 32 bits with 3 levels: 64 + 16 + 4 bytes of data. Cutting its header
    // to 127 bytes, or its data by one byte, must each fail.
    std::string good = Dds(4, 4, 1, 3, 0, 32, 0, 0, 0, 0, Counting(64 + 16 + 4));
    std::string wrongMagic = good;
    wrongMagic[3] = 'X';
    // The other bad files are a changed magic byte, measures or depths far larger than four bytes
    // of data can hold, a depth of 0xFFFFFFFF, and a width of 0.
    const std::string bad[] = {good.substr(0, 127), good.substr(0, good.size() - 1), wrongMagic,
                               Dds(0x7FFFFFFF, 0x7FFFFFFF, 1, 1, 0, 32, 0, 0, 0, 0, "tiny"),
                               Dds(4, 4, 0x7FFFFFFF, 1, 0, 32, 0, 0, 0, 0, "tiny"),
                               Dds(4, 4, 0xFFFFFFFF, 1, 0, 32, 0, 0, 0, 0, "tiny"),
                               Dds(0, 4, 1, 1, 0, 32, 0, 0, 0, 0, "tiny")};
    for (const std::string& bytes : bad) {
        // The image starts with pixels, so the check shows that a failed decode frees them, not
        // only that it never set them.
        cImage image(cFormat::R8, 2, 2, 1, 1);
        EXPECT_FALSE(Decode(bytes, &image)) << bytes.size();
        EXPECT_EQ(image.Pixels, nullptr);
    }
    cCodecDds codec;
    // The string argument does not change the answer. 0x58534444 differs from the written magic
    // only in its top byte and is still accepted, while 0x20535344 is refused.
    EXPECT_EQ(codec.CheckMagic(0x20534444, "png"), 1);
    EXPECT_EQ(codec.CheckMagic(0x58534444, "dds"), 1);
    EXPECT_EQ(codec.CheckMagic(0x20535344, "dds"), 0);
}
