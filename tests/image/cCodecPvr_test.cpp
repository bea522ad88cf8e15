/*
 * Checks that cCodecPvr turns a 17-byte header (magic, width, height, level count and alpha flag)
 * into a PvrRgb or PvrRgba image whose stored bytes are everything after that header. It also
 * checks that short, oversized, zero-sized or wrongly tagged input fails and leaves the image
 * without pixels, and that the codec never encodes.
 */
#include "image/cCodecPvr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image/cImage.h"
#include "tests/image/CodecTestUtil.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The header is 4 magic bytes, three 32-bit fields in host byte order and one alpha byte, 17 bytes
// in all. The data bytes that follow count up in steps of 5.
std::string Pvr(uint32_t width, uint32_t height, uint32_t levels, int alpha, size_t dataBytes) {
    std::string s("PVR ", 4);
    for (uint32_t v : {width, height, levels}) s.append(reinterpret_cast<const char*>(&v), 4);
    s += char(alpha);
    for (size_t i = 0; i < dataBytes; i++) s += char(i * 5 + 1);
    return s;
}

const auto Decode = DecodeBytes<cCodecPvr>;

}  // namespace

TEST(cCodecPvr, ReadsLevelsOfAtLeastThirtyTwoBytes) {
    // 16 x 16 of 5 levels: 128 bytes, then 8 x 8, 4 x 4, 2 x 2, 1 x 1 at 32 each.
    std::string bytes = Pvr(16, 16, 5, 1, 128 + 4 * 32);
    // 17 header bytes plus 256 bytes of level data.
    ASSERT_EQ(bytes.size(), 273u);
    cImage image;
    ASSERT_TRUE(Decode(bytes, &image));
    EXPECT_EQ(image.Format, cFormat::PvrRgba);
    EXPECT_EQ(image.Width, 16);
    EXPECT_EQ(image.MipMapCount, 5);
    // The decoder keeps the level data byte for byte and drops only the header.
    EXPECT_TRUE(StoredBytes(image) == bytes.substr(17));
    EXPECT_EQ(LoadFixture("pvr/levels5.cPvr").Size(), 273);
}

TEST(cCodecPvr, TheAlphaFlagChoosesTheFormat) {
    cImage image;
    ASSERT_TRUE(Decode(Pvr(4, 4, 1, 0, 32), &image));
    EXPECT_EQ(image.Format, cFormat::PvrRgb);
    // Any non-zero flag, 2 as well as 1, picks PvrRgba.
    ASSERT_TRUE(Decode(Pvr(4, 4, 1, 2, 32), &image));
    EXPECT_EQ(image.Format, cFormat::PvrRgba);
}

TEST(cCodecPvr, ShortFilesAndOtherMagicFailWithTheImageEmpty) {
    std::string other = Pvr(4, 4, 1, 0, 32);
    other[3] = '!';
    const std::string bad[] = {Pvr(16, 16, 5, 1, 128 + 4 * 32 - 1), Pvr(4, 4, 1, 0, 0).substr(0, 16), other,
                               Pvr(0x7FFFFFFF, 0x7FFFFFFF, 1, 0, 32), Pvr(0, 4, 1, 0, 32)};
    for (const std::string& bytes : bad) {
        cImage image(cFormat::R8, 1, 1, 1, 1);
        EXPECT_FALSE(Decode(bytes, &image)) << bytes.size();
        EXPECT_EQ(image.Pixels, nullptr);
    }
    // "PVR" with another fourth byte passes the magic check all the same.
    cCodecPvr codec;
    // The first value holds the same four bytes as other, read little-endian, so only the full
    // decode rejects the changed byte.
    EXPECT_EQ(codec.CheckMagic(0x21525650, "cpvr"), 1);
    EXPECT_EQ(codec.CheckMagic(0x20535344, "cpvr"), 0);
}

TEST(cCodecPvr, NeverEncodes) {
    cImage image(cFormat::PvrRgb, 4, 4, 1, 1);
    memset(image.Pixels, 0, 32);
    cFile file;
    EXPECT_FALSE(cCodecPvr().Encode(image, &file));
    EXPECT_EQ(file.Size(), 0);
    EXPECT_STREQ(cCodecPvr::FileExtension, "cPvr");
}
