/*
 * Checks cCodecTga against ImageMagick fixtures and against hand-built headers. It covers row
 * order, run-length packets, 16-bit pixels, indices through a declared map, and headers or short
 * data that must fail and leave the image without pixels. Written Rgb8, Rgba8 and R8 files are
 * read back through ImageMagick and this decoder. Images the format cannot hold must be refused.
 * Decoded images store the bottom row first, so comparisons with ImageMagick go through
 * TopDownRows.
 */
#include "image/cCodecTga.h"

#include <gtest/gtest.h>

#include <string>

#include "image/cImage.h"
#include "tests/image/CodecTestUtil.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// An 18-byte header followed by the given bytes.
std::string Tga(int type, int width, int height, int bits, int descriptor, const std::string& rest,
                int colorMapLength = 0, int colorMapBits = 0) {
    // Byte 0 (ID length) and byte 1 (colour-map type) stay zero, and each two-byte field is
    // written low byte first.
    std::string h(18, '\0');
    h[2] = char(type);
    h[5] = char(colorMapLength);
    h[6] = char(colorMapLength >> 8);
    h[7] = char(colorMapBits);
    h[12] = char(width);
    h[13] = char(width >> 8);
    h[14] = char(height);
    h[15] = char(height >> 8);
    h[16] = char(bits);
    h[17] = char(descriptor);
    return h + rest;
}

const auto Decode = DecodeBytes<cCodecTga>;

}  // namespace

TEST(cCodecTga, DecodesToImageMagicksPixels) {
    const MagickCase cases[] = {
        {"tga/rgb24.tga", cFormat::Rgb8, "rgb"},          {"tga/rgb24-rle.tga", cFormat::Rgb8, "rgb"},
        {"tga/rgb24-rle-top.tga", cFormat::Rgb8, "rgb"},  {"tga/rgba32-rle.tga", cFormat::Rgba8, "rgba"},
        {"tga/rgba32-top.tga", cFormat::Rgba8, "rgba"},   {"tga/grey8.tga", cFormat::R8, "gray"},
        {"tga/grey8-rle.tga", cFormat::R8, "gray"}};
    for (const MagickCase& c : cases) ExpectDecodesLikeMagick<cCodecTga>(c);
}

TEST(cCodecTga, RowOrderFollowsTheDescriptor) {
    std::string rows = std::string("\x01\x02\x03", 3) + std::string("\x04\x05\x06", 3);  // 1 x 2, blue first
    cImage bottomFirst, topFirst;
    ASSERT_TRUE(Decode(Tga(2, 1, 2, 24, 0x00, rows), &bottomFirst));
    ASSERT_TRUE(Decode(Tga(2, 1, 2, 24, 0x20, rows), &topFirst));
    // With descriptor 0 the file rows keep their order, and with 0x20 (top row first) they swap.
    // Each blue-first triple 01 02 03 becomes 03 02 01.
    EXPECT_EQ(StoredBytes(bottomFirst), std::string("\x03\x02\x01\x06\x05\x04", 6));
    EXPECT_EQ(StoredBytes(topFirst), std::string("\x06\x05\x04\x03\x02\x01", 6));
}

TEST(cCodecTga, RunsRepeatAndCopyPixels) {
    // 128 copies of one pixel, then a literal packet of two.
    std::string data = std::string("\xFF\x0A\x14\x1E\x28", 5) + std::string("\x01\x01\x02\x03\x04\x05\x06\x07\x08", 9);
    cImage image;
    // Type 10 is run-length true colour. Packet header 0xFF has its top bit set, so it repeats the
    // next BGRA pixel 0x7F + 1 = 128 times, and header 0x01 is a literal packet of 1 + 1 = 2
    // pixels.
    ASSERT_TRUE(Decode(Tga(10, 130, 1, 32, 0, data), &image));
    ASSERT_EQ(image.Format, cFormat::Rgba8);
    for (int i = 0; i < 128; i++) ASSERT_EQ(std::string((char*)image.Pixels + 4 * i, 4), "\x1E\x14\x0A\x28") << i;
    // 512 bytes in, past the 128 repeated pixels, each literal pixel has blue and red swapped and
    // alpha kept.
    EXPECT_EQ(std::string((char*)image.Pixels + 512, 8), "\x03\x02\x01\x04\x07\x06\x05\x08");
    // Runs that end before the picture does.
    EXPECT_FALSE(Decode(Tga(10, 131, 1, 32, 0, data), &image));
    EXPECT_EQ(image.Pixels, nullptr);
}

TEST(cCodecTga, SixteenBitPixelsHaveFiveBitsAChannelAndOneOfAlpha) {
    cImage image;
    ASSERT_TRUE(Decode(Tga(2, 2, 1, 16, 0, std::string("\x00\x80\xFF\x7F", 4)), &image));
    ASSERT_EQ(image.Format, cFormat::Rgba8);
    // 0x8000 read little-endian gives black with alpha 0xFF. 0x7FFF sets each five-bit channel to
    // 31, and a shift of three widens it to 0xF8, with alpha 0.
    EXPECT_EQ(std::string((char*)image.Pixels, 8), std::string("\x00\x00\x00\xFF\xF8\xF8\xF8\x00", 8));
}

TEST(cCodecTga, EightBitIndicesGoThroughADeclaredColourMap) {
    // Colour-map type 0 but a declared map of two 24-bit entries.
    std::string map = std::string("\x01\x02\x03\x04\x05\x06", 6);
    cImage image;
    ASSERT_TRUE(Decode(Tga(1, 2, 1, 8, 0, map + std::string("\x01\x00", 2), 2, 24), &image));
    EXPECT_EQ(image.Format, cFormat::Rgb8);
    // Index 1 picks entry 04 05 06 and index 0 picks entry 01 02 03, each turned from blue-first
    // to 06 05 04 and 03 02 01.
    EXPECT_EQ(std::string((char*)image.Pixels, 6), "\x06\x05\x04\x03\x02\x01");
    // An index past the map fails.
    EXPECT_FALSE(Decode(Tga(1, 2, 1, 8, 0, map + std::string("\x02\x00", 2), 2, 24), &image));
    EXPECT_EQ(image.Pixels, nullptr);
}

TEST(cCodecTga, RefusedHeadersAndShortData) {
    std::string pixels(3 * 4, '\x10');
    std::string withId = Tga(2, 2, 2, 24, 0, pixels);
    withId[0] = 5;
    std::string colorMapped = Tga(2, 2, 2, 24, 0, pixels);
    // Byte 0 is the ID length and byte 1 the colour-map type.
    colorMapped[1] = 1;
    const std::string bad[] = {
        withId, colorMapped, Tga(2, 2, 2, 15, 0, pixels),  // ID field, colour-map type 1, 15 bits
        Tga(2, 2, 2, 24, 0, pixels.substr(0, 11)),         // a byte short
        Tga(2, 0xFFFF, 0xFFFF, 32, 0, pixels),              // 17 GB from a dozen bytes
        Tga(2, 0, 2, 24, 0, pixels), std::string(17, '\0'), Tga(1, 2, 2, 8, 0, pixels, 600, 24)};  // map over 1,024
    for (const std::string& bytes : bad) {
        cImage image(cFormat::R8, 2, 2, 1, 1);
        EXPECT_FALSE(Decode(bytes, &image)) << bytes.size();
        EXPECT_EQ(image.Pixels, nullptr);
    }
}

TEST(cCodecTga, CheckMagicKnowsOnlyRawTrueColour) {
    cCodecTga codec;
    // Raw true colour, image type 2 in the third byte, is recognised whatever the extension says.
    EXPECT_EQ(codec.CheckMagic(0x00020000, "png"), 1);
    EXPECT_EQ(codec.CheckMagic(0x000A0000, "tga"), -1);  // run-length encoded: cannot tell
    EXPECT_EQ(codec.CheckMagic(0x474E5089, "tga"), -1);
}

/*
================================================================================
Encoding
================================================================================
*/

TEST(cCodecTga, WrittenColourFilesOpenInImageMagickAsStored) {
    for (cFormat::Enum format : {cFormat::Rgb8, cFormat::Rgba8}) {
        SCOPED_TRACE(cFormat::ToString(format));
        cImage image = PatternImage(format, 5, 3);
        cFile file;
        ASSERT_TRUE(cCodecTga().Encode(image, &file));
        std::string bytes = BytesOf(file);
        EXPECT_EQ(bytes[2], 2);
        EXPECT_EQ(bytes[17], 0);  // bottom row first, no alpha bits declared
        std::string path = TestDataFolder() + "/written.tga";
        ASSERT_TRUE(WriteText(path, bytes));
        EXPECT_TRUE(MagickPixels(path, format == cFormat::Rgb8 ? "rgb" : "rgba", 8) == TopDownRows(image));
        // Rewinds so Decode reads from the header.
        file.Pos = 0;
        cImage back;
        ASSERT_TRUE(cCodecTga().Decode(file, &back));
        EXPECT_TRUE(StoredBytes(back) == StoredBytes(image));
    }
}

TEST(cCodecTga, GreyIsWrittenThroughAMapOfGreysThatThisDecoderRefuses) {
    cImage image = PatternImage(cFormat::R8, 5, 3);
    cFile file;
    ASSERT_TRUE(cCodecTga().Encode(image, &file));
    std::string bytes = BytesOf(file);
    // A 256-entry map of three bytes each, then one index byte for each of the 15 pixels.
    ASSERT_EQ(bytes.size(), 18u + 768 + 15);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 1);
    // Entry 200 is 0xC8 in all three channels, so entry i holds grey i.
    EXPECT_EQ(bytes.substr(18 + 3 * 200, 3), "\xC8\xC8\xC8");
    std::string path = TestDataFolder() + "/grey.tga";
    ASSERT_TRUE(WriteText(path, bytes));
    EXPECT_TRUE(MagickPixels(path, "gray", 8) == TopDownRows(image));
    cImage back;
    // The decoder refuses colour-map type 1, as the refused-header test also shows.
    EXPECT_FALSE(cCodecTga().Decode(file, &back));
}

TEST(cCodecTga, RefusesWhatTheFormatCannotHold) {
    cImage wide = PatternImage(cFormat::R8, 70000, 1);  // the header has 16 bits for the width
    cImage rg = PatternImage(cFormat::Rg8, 2, 2);
    cImage none;
    for (const cImage* image : {&wide, &rg, &none}) {
        cFile file;
        // Failure leaves the file empty.
        EXPECT_FALSE(cCodecTga().Encode(*image, &file));
        EXPECT_EQ(file.Size(), 0);
    }
}
