#include "image/cCodecBmp.h"

#include <gtest/gtest.h>

#include <string>

#include "image/cImage.h"
#include "tests/image/CodecTestUtil.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The two headers of a bitmap, then the given table and rows.
std::string Bmp(int32_t width, int32_t height, int bits, uint32_t colorsUsed, const std::string& rest,
                uint32_t dataOffset = 0, uint32_t compression = 0) {
    std::string h(54, '\0');
    h[0] = 'B';
    h[1] = 'M';
    Put32(&h, 10, dataOffset);
    Put32(&h, 14, 40);
    Put32(&h, 18, uint32_t(width));
    Put32(&h, 22, uint32_t(height));
    h[26] = 1;
    h[28] = char(bits);
    Put32(&h, 30, compression);
    Put32(&h, 46, colorsUsed);
    return h + rest;
}

// A colour table of n entries: entry i is (blue i, green 2i, red 3i).
std::string Table(int n) {
    std::string t;
    for (int i = 0; i < n; i++) t += std::string{char(i), char(2 * i), char(3 * i), '\0'};
    return t;
}

const auto Decode = DecodeBytes<cCodecBmp>;

}  // namespace

TEST(cCodecBmp, DecodesImageMagicksVersion3BitmapsToItsPixels) {
    const MagickCase cases[] = {{"bmp/bits1.bmp", cFormat::Rgb8, "rgb"},  {"bmp/bits4.bmp", cFormat::Rgb8, "rgb"},
                                {"bmp/bits8.bmp", cFormat::Rgb8, "rgb"},  {"bmp/bits24.bmp", cFormat::Rgb8, "rgb"},
                                {"bmp/bits32.bmp", cFormat::Rgba8, "rgba"}};
    for (const MagickCase& c : cases) ExpectDecodesLikeMagick<cCodecBmp>(c);
}

TEST(cCodecBmp, PackedIndicesAndRowPadding) {
    // Width 9 at 1 bit: 2 bytes used and 2 of padding a row; pixel 8 is the
    // top bit of the second byte.
    cImage image;
    ASSERT_TRUE(Decode(Bmp(9, 1, 1, 2, Table(2) + std::string("\x00\x80\x00\x00", 4)), &image));
    ASSERT_EQ(image.Format, cFormat::Rgb8);
    EXPECT_EQ(std::string((char*)image.Pixels + 3 * 7, 6), std::string("\x00\x00\x00\x03\x02\x01", 6));
    // 4 bits with colours-used 0: sixteen entries; high nibble first.
    ASSERT_TRUE(Decode(Bmp(2, 1, 4, 0, Table(16) + std::string("\xF1\x00\x00\x00", 4)), &image));
    EXPECT_EQ(std::string((char*)image.Pixels, 6), std::string("\x2D\x1E\x0F\x03\x02\x01", 6));
}

TEST(cCodecBmp, IndicesPastTheTableFail) {
    cImage image;
    EXPECT_FALSE(Decode(Bmp(1, 1, 8, 16, Table(16) + std::string("\xC8\0\0\0", 4)), &image));
    EXPECT_EQ(image.Pixels, nullptr);
}

TEST(cCodecBmp, ANegativeHeightPutsTheFirstFileRowOnTop) {
    std::string rows = std::string("\x01\x02\x03\x00", 4) + std::string("\x04\x05\x06\x00", 4);  // 1 x 2, 24 bits
    cImage bottomUp, topDown;
    ASSERT_TRUE(Decode(Bmp(1, 2, 24, 0, rows), &bottomUp));
    ASSERT_TRUE(Decode(Bmp(1, -2, 24, 0, rows), &topDown));
    EXPECT_EQ(StoredBytes(bottomUp), std::string("\x03\x02\x01\x06\x05\x04", 6));
    EXPECT_EQ(StoredBytes(topDown), std::string("\x06\x05\x04\x03\x02\x01", 6));
}

// The fourth byte of a 32-bit file: 0 in every pixel means unused (opaque);
// one non-zero byte anywhere, even in the last row read, makes them all alpha.
TEST(cCodecBmp, ThirtyTwoBitFilesWithoutAlphaLoadOpaque) {
    struct Case {
        const char* Name;
        std::string Rows;      // 2 x 2, blue green red fourth, bottom row first
        std::string Expected;  // stored Rgba8
    } cases[] = {
        {"all zero", std::string("\x01\x02\x03\0\x04\x05\x06\0\x07\x08\x09\0\x0A\x0B\x0C\0", 16),
         std::string("\x03\x02\x01\xFF\x06\x05\x04\xFF\x09\x08\x07\xFF\x0C\x0B\x0A\xFF", 16)},
        {"one alpha", std::string("\x01\x02\x03\0\x04\x05\x06\0\x07\x08\x09\0\x0A\x0B\x0C\x80", 16),
         std::string("\x03\x02\x01\0\x06\x05\x04\0\x09\x08\x07\0\x0C\x0B\x0A\x80", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cImage image;
        ASSERT_TRUE(Decode(Bmp(2, 2, 32, 0, c.Rows), &image));
        EXPECT_EQ(image.Format, cFormat::Rgba8);
        EXPECT_EQ(StoredBytes(image), c.Expected);
        // Top-down files give the same answer.
        ASSERT_TRUE(Decode(Bmp(2, -2, 32, 0, c.Rows), &image));
        EXPECT_EQ(StoredBytes(image), c.Expected.substr(8) + c.Expected.substr(0, 8));
    }
}

TEST(cCodecBmp, RowsStartAtTheDataOffsetPastTheColourMasks) {
    // Compression 3 with a 40-byte header: three masks sit before the rows.
    std::string masks("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0", 12);
    cImage image;
    ASSERT_TRUE(Decode(Bmp(1, 1, 32, 0, masks + "\x01\x02\x03\x04", 66, 3), &image));
    EXPECT_EQ(std::string((char*)image.Pixels, 4), "\x03\x02\x01\x04");
}

TEST(cCodecBmp, RefusedHeadersAndShortData) {
    std::string rows(8, '\x10');
    std::string v5 = Bmp(1, 2, 24, 0, rows);
    Put32(&v5, 14, 124);
    const std::string bad[] = {
        Bmp(1, 2, 16, 0, rows),                           // 16 bits
        Bmp(1, 2, 24, 0, rows, 0, 1),                     // run-length compression
        v5,                                               // another information header
        Bmp(1, 2, 24, 0, rows.substr(0, 7)),              // the last padding byte missing
        Bmp(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, rows),         // measures far beyond the data
        Bmp(1, 1, 8, 0xFFFFFFFF, rows),                   // a colour table beyond the data
        Bmp(1, int32_t(0x80000000), 24, 0, rows),         // a height that has no positive twin
        Bmp(0, 2, 24, 0, rows), std::string("BM", 2), std::string(60, 'B')};
    for (const std::string& bytes : bad) {
        cImage image;
        EXPECT_FALSE(Decode(bytes, &image)) << bytes.size();
        EXPECT_EQ(image.Pixels, nullptr);
    }
    cCodecBmp codec;
    EXPECT_EQ(codec.CheckMagic(0x00004D42, "png"), 1);
    EXPECT_EQ(codec.CheckMagic(0x0000424D, "bmp"), 0);
}

/*
================================================================================
Encoding
================================================================================
*/

TEST(cCodecBmp, GreyIsWrittenAsEightBitsThroughATableOfGreys) {
    cImage image = PatternImage(cFormat::R8, 5, 3);
    cFile file;
    ASSERT_TRUE(cCodecBmp().Encode(image, &file));
    std::string bytes = BytesOf(file);
    ASSERT_EQ(bytes.size(), 1078u + 8 * 3);
    EXPECT_EQ(bytes.substr(54 + 4 * 200, 4), std::string("\xC8\xC8\xC8\x00", 4));
    EXPECT_EQ((unsigned char)bytes[10], 1078 & 0xFF);
    EXPECT_EQ((unsigned char)bytes[34], 24);  // image size: 8-byte rows
    EXPECT_EQ(bytes.substr(1078 + 5, 3), std::string(3, '\0'));
    file.Pos = 0;
    cImage back;
    ASSERT_TRUE(cCodecBmp().Decode(file, &back));
    ASSERT_EQ(back.Format, cFormat::Rgb8);
    for (int i = 0; i < 15; i++) EXPECT_EQ(back.Pixels[3 * i + 1], image.Pixels[i]);
}

TEST(cCodecBmp, WrittenFilesOpenInImageMagickAsStored) {
    struct Case {
        cFormat::Enum Format;
        int Width;
        const char* Map;
    } cases[] = {{cFormat::R8, 5, "gray"}, {cFormat::Rgb8, 1, "rgb"}, {cFormat::Rgb8, 6, "rgb"}, {cFormat::Rgba8, 3, "rgba"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        cImage image = PatternImage(c.Format, c.Width, 3);
        cFile file;
        ASSERT_TRUE(cCodecBmp().Encode(image, &file));
        std::string path = TestDataFolder() + "/written.bmp";
        ASSERT_TRUE(WriteText(path, BytesOf(file)));
        EXPECT_TRUE(MagickPixels(path, c.Map, 8) == TopDownRows(image));
        if (c.Format == cFormat::R8) continue;
        file.Pos = 0;
        cImage back;
        ASSERT_TRUE(cCodecBmp().Decode(file, &back));
        EXPECT_TRUE(StoredBytes(back) == StoredBytes(image));
    }
}

TEST(cCodecBmp, OtherFormatsAreRefused) {
    cImage rg = PatternImage(cFormat::Rg8, 2, 2), none;
    for (const cImage* image : {&rg, &none}) {
        cFile file;
        EXPECT_FALSE(cCodecBmp().Encode(*image, &file));
        EXPECT_EQ(file.Size(), 0);
    }
}
