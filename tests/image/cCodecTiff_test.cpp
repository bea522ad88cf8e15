#include "image/cCodecTiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/cLog.h"
#include "image/cCodecSupport.h"
#include "image/cImage.h"
#include "tests/image/CodecTestUtil.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const auto Decode = DecodeBytes<cCodecTiff>;

// A little-endian TIFF of one strip made by hand: the given tags (sorted by
// the caller) plus the strip's offset and count, then the pixel bytes.
struct TiffTag {
    uint16_t Tag, Type;
    uint32_t Value;
};

std::string MakeTiff(std::vector<TiffTag> tags, const std::string& pixels, uint32_t stripOffset = 0) {
    auto put16 = [](std::string* s, uint16_t v) { s->append(reinterpret_cast<const char*>(&v), 2); };
    auto put32 = [](std::string* s, uint32_t v) { s->append(reinterpret_cast<const char*>(&v), 4); };
    size_t count = tags.size() + 2;
    uint32_t dataAt = uint32_t(8 + 2 + count * 12 + 4);
    tags.push_back({273, 4, stripOffset ? stripOffset : dataAt});
    tags.push_back({279, 4, uint32_t(pixels.size())});
    std::sort(tags.begin(), tags.end(), [](const TiffTag& a, const TiffTag& b) { return a.Tag < b.Tag; });
    std::string tiff("II*\0\x08\0\0\0", 8);
    put16(&tiff, uint16_t(count));
    for (const TiffTag& t : tags) {
        put16(&tiff, t.Tag);
        put16(&tiff, t.Type);
        put32(&tiff, 1);
        put32(&tiff, t.Value);  // SHORT values sit in the low half, little-endian
    }
    put32(&tiff, 0);
    return tiff + pixels;
}

// A 2 x 1 grey picture as its tags.
std::vector<TiffTag> GreyTags(uint32_t width = 2, uint32_t height = 1) {
    return {{256, 4, width}, {257, 4, height}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1}, {277, 3, 1}, {278, 4, height}};
}

std::string Log() { return cLog::s_LogForDialog.Ptr(); }

}  // namespace

/*
================================================================================
Decoding files made by ImageMagick and tiffcp
================================================================================
*/

TEST(cCodecTiff, DecodesToImageMagicksPixels) {
    // 16-bit samples and palette entries: libtiff cuts them to 8 bits,
    // ImageMagick rounds, so those files may differ by one.
    const MagickCase cases[] = {
        {"tiff/rgb-ii.tif", cFormat::Rgb8, "rgb"},        {"tiff/rgb-mm-lzw.tif", cFormat::Rgb8, "rgb"},
        {"tiff/rgb-tiled.tif", cFormat::Rgb8, "rgb"},     {"tiff/grey-lzw.tif", cFormat::R8, "gray"},
        {"tiff/palette-zip.tif", cFormat::Rgb8, "rgb", 8, 1}, {"tiff/grey-alpha.tif", cFormat::Rgb8, "rgb"},
        {"tiff/rgb16.tif", cFormat::Rgb8, "rgb", 8, 1}};
    for (const MagickCase& c : cases) ExpectDecodesLikeMagick<cCodecTiff>(c);
}

TEST(cCodecTiff, FourSamplesGiveRgba8WithTheColourPremultipliedByLibtiff) {
    cFile file = LoadFixture("tiff/rgba.tif");
    cImage image;
    ASSERT_TRUE(cCodecTiff().Decode(file, &image));
    ASSERT_EQ(image.Format, cFormat::Rgba8);
    // libtiff's RGBA reader hands out associated alpha: colour times alpha.
    std::string ours = TopDownRows(image), reference = MagickPixels(FixturePath("tiff/rgba.tif"), "rgba", 8);
    ASSERT_EQ(ours.size(), reference.size());
    for (size_t p = 0; p < ours.size(); p += 4) {
        int alpha = (unsigned char)reference[p + 3];
        EXPECT_EQ((unsigned char)ours[p + 3], alpha);
        for (int c = 0; c < 3; c++)
            EXPECT_EQ((unsigned char)ours[p + c], ((unsigned char)reference[p + c] * alpha + 127) / 255) << p;
    }
}

// A picture whose raster needs the size check (above cCodec::FreeBytes), in
// a small file whose directory and strip arrays stand after the strips, as
// libtiff writes them: the check must count the whole file, not what is
// left after the directory was read.
TEST(cCodecTiff, TheSizeCheckCountsTheWholeFile) {
    std::string path = TestDataFolder() + "/wide.tif";
    ToolOutput({"convert", "-size", "8192x2100", "xc:rgb(77,77,77)", "-type", "Grayscale", "-depth", "8", "-compress",
                "lzw", path});
    std::string bytes = ReadBytes(path);
    uint32_t directoryAt = uint32_t((unsigned char)bytes[4]) | uint32_t((unsigned char)bytes[5]) << 8 |
                           uint32_t((unsigned char)bytes[6]) << 16 | uint32_t((unsigned char)bytes[7]) << 24;
    ASSERT_GT(directoryAt, bytes.size() / 2) << "the directory should follow the strips";
    ASSERT_GT(int64_t(8192) * 2100 * 4, cCodec::FreeBytes);
    ASSERT_LT(bytes.size(), size_t(4) << 20);

    cImage image;
    ASSERT_TRUE(Decode(bytes, &image)) << Log();
    ASSERT_EQ(image.Format, cFormat::R8);
    ASSERT_EQ(image.Width, 8192);
    ASSERT_EQ(image.Height, 2100);
    std::string pixels = StoredBytes(image);
    EXPECT_EQ(pixels.find_first_not_of('\x4D'), std::string::npos);
}

TEST(cCodecTiff, OnlyTheLittleEndianMarkIsRecognised) {
    cCodecTiff codec;
    EXPECT_EQ(codec.CheckMagic(0x002A4949, "tif"), 1);
    EXPECT_EQ(codec.CheckMagic(0x2A004D4D, "tif"), 0);  // MM: left to the extension, and decodes
    EXPECT_EQ(codec.CheckMagic(0x474E5089, "tif"), 0);
}

/*
================================================================================
Messages and bad data
================================================================================
*/

TEST(cCodecTiff, LibtiffsWarningsReachTheLogAsText) {
    std::vector<TiffTag> tags = GreyTags();
    tags.push_back({65000, 3, 7});  // a private tag libtiff does not know
    cImage image;
    ASSERT_TRUE(Decode(MakeTiff(tags, "\x10\x20"), &image));
    EXPECT_EQ(image.Format, cFormat::R8);
    EXPECT_EQ(std::string((char*)image.Pixels, 2), "\x10\x20");
    EXPECT_NE(Log().find("65000"), std::string::npos) << Log();
}

TEST(cCodecTiff, FailuresLeaveAnEmptyImageAndTheFileUnchanged) {
    std::string good = MakeTiff(GreyTags(), "\x10\x20");
    // A strip far beyond the end: reading seeks there, which must not grow
    // the file being read.
    std::string farStrip = MakeTiff(GreyTags(), "\x10\x20", 0x7FFFFF00);
    std::string huge = MakeTiff(GreyTags(100000, 100000), "\x10\x20");
    for (const std::string& bytes : {good.substr(0, 20), farStrip, huge, std::string("II*\0", 4), std::string("MM")}) {
        cFile file = FileOf(bytes);
        cImage image(cFormat::R8, 3, 3, 1, 1);
        EXPECT_FALSE(cCodecTiff().Decode(file, &image)) << bytes.size();
        EXPECT_EQ(file.Size(), int(bytes.size()));
        EXPECT_EQ(image.Pixels, nullptr);
        EXPECT_EQ(image.Width, 0);
        EXPECT_EQ(image.Format, cFormat::Rgba8);
        EXPECT_EQ(image.Depth, 1);
        EXPECT_EQ(image.MipMapCount, 1);
    }
    EXPECT_FALSE(Log().empty());  // libtiff said why
}

/*
================================================================================
Encoding
================================================================================
*/

TEST(cCodecTiff, WrittenFilesOpenInTiffinfoAndImageMagick) {
    struct Case {
        cFormat::Enum Format;
        const char* Photometric;
        const char* Samples;
        const char* Map;
    } cases[] = {{cFormat::R8, "min-is-black", "Samples/Pixel: 1", "gray"},
                 {cFormat::Rgb8, "RGB color", "Samples/Pixel: 3", "rgb"},
                 {cFormat::Rgba8, "RGB color", "Samples/Pixel: 4", "rgba"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Photometric);
        cImage image = PatternImage(c.Format, 7, 3);
        cFile file;
        file.FileName = "written.tif";
        ASSERT_TRUE(cCodecTiff().Encode(image, &file));
        std::string path = TestDataFolder() + "/written.tif";
        ASSERT_TRUE(WriteText(path, BytesOf(file)));

        std::string info = RunTool({"tiffinfo", path}).Out;
        EXPECT_NE(info.find(c.Photometric), std::string::npos) << info;
        EXPECT_NE(info.find(c.Samples), std::string::npos) << info;
        EXPECT_NE(info.find("row 0 top, col 0 lhs"), std::string::npos) << info;
        EXPECT_EQ(info.find("Extra Samples"), std::string::npos) << info;
        EXPECT_NE(info.find("Bits/Sample: 8"), std::string::npos) << info;
        // The top row first: ImageMagick sees the stored rows reversed.
        EXPECT_TRUE(MagickPixels(path, c.Map, 8) == TopDownRows(image));
    }
}

TEST(cCodecTiff, GreyAndColourReadBackAsWritten) {
    for (cFormat::Enum format : {cFormat::R8, cFormat::Rgb8}) {
        cImage image = PatternImage(format, 9, 5);
        cFile file;
        ASSERT_TRUE(cCodecTiff().Encode(image, &file));
        file.Pos = 0;
        cImage back;
        ASSERT_TRUE(cCodecTiff().Decode(file, &back));
        EXPECT_EQ(back.Format, format);
        EXPECT_TRUE(StoredBytes(back) == StoredBytes(image));
    }
}

TEST(cCodecTiff, OtherFormatsAreRefusedWithoutTouchingTheFile) {
    cImage half = PatternImage(cFormat::Rg8, 4, 4);
    cImage dxt(cFormat::Dxt1, 4, 4, 1, 1);
    cImage none;
    for (const cImage* image : {&half, &dxt, &none}) {
        cFile file;
        file.Copy("keep", 4, "x.tif");
        EXPECT_FALSE(cCodecTiff().Encode(*image, &file));
        EXPECT_EQ(BytesOf(file), "keep");
    }
}
