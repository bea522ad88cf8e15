/*
 * Tests the PNG codec. Files made by ImageMagick must decode to its pixels, and PngBuilder makes
 * by hand the files no tool writes: low depths, a short transparency chunk, bad indices and huge
 * measures. Written files must pass pngcheck, read back in ImageMagick and make the round trip
 * through the codec. Failed decodes must leave the image empty, and refused encodes must leave the
 * file untouched. AsMagickRgba turns any image into the rgba bytes ImageMagick gives for it, so
 * every written format is compared through one map.
 */
#include "image/cCodecPng.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "image/cImage.h"
#include "tests/image/CodecTestUtil.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// A PNG made by hand, for the files no tool writes: chunks with real CRCs,
// rows given unfiltered (each is prefixed with filter byte 0 here).
struct PngBuilder {
    // Starts with the eight-byte PNG signature. Each call appends to Bytes, so Header, then any
    // PLTE or tRNS chunk, then Rows must be called in that order. Rows also writes IEND.
    std::string Bytes = std::string("\x89PNG\r\n\x1a\n", 8);

    // Big-endian, as PNG stores every integer: v = 0x0102 appends 00 00 01 02.
    static void Put32(std::string* s, uint32_t v) {
        for (int i = 3; i >= 0; i--) s->push_back(char(v >> (8 * i)));
    }
    // Each chunk is its data length, the four type letters, the data, and then zlib's CRC-32 of
    // the type and data together, started from 0.
    void Chunk(const char* type, const std::string& data) {
        Put32(&Bytes, uint32_t(data.size()));
        std::string body = std::string(type, 4) + data;
        Bytes += body;
        Put32(&Bytes, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    }
    // The IHDR data is width, height, bit depth and colour type, then the compression, filter and
    // interlace methods, all 0: 13 bytes in all.
    void Header(uint32_t w, uint32_t h, int depth, int colorType) {
        std::string d;
        Put32(&d, w);
        Put32(&d, h);
        d += char(depth);
        d += char(colorType);
        d += std::string(3, '\0');
        Chunk("IHDR", d);
    }
    // Each row gets filter type 0 (none) in front, and all rows are deflated together by zlib's
    // compress into one IDAT. compressBound sizes the buffer for any input, and packed is then cut
    // to the size compress reports.
    void Rows(const std::vector<std::string>& rows) {
        std::string raw;
        for (const std::string& r : rows) raw += '\0' + r;
        uLongf size = compressBound(uLong(raw.size()));
        std::string packed(size, '\0');
        compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
                 uLong(raw.size()));
        packed.resize(size);
        Chunk("IDAT", packed);
        Chunk("IEND", "");
    }
};

const auto Decode = DecodeBytes<cCodecPng>;

}  // namespace

/*
================================================================================
Decoding files made by ImageMagick
================================================================================
*/

class PngMagick : public testing::TestWithParam<MagickCase> {};

// Every fixture must also decode to a single flat image: depth 1 and one level.
TEST_P(PngMagick, DecodesToImageMagicksPixels) {
    cImage image = ExpectDecodesLikeMagick<cCodecPng>(GetParam());
    EXPECT_EQ(image.Depth, 1);
    EXPECT_EQ(image.MipMapCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PngMagick,
    testing::Values(MagickCase{"png/grey1.png", cFormat::R8, "gray", 8}, MagickCase{"png/grey2.png", cFormat::R8, "gray", 8},
                    MagickCase{"png/grey4.png", cFormat::R8, "gray", 8}, MagickCase{"png/grey8.png", cFormat::R8, "gray", 8},
                    MagickCase{"png/grey16.png", cFormat::R16, "gray", 16},
                    MagickCase{"png/palette1.png", cFormat::Rgb8, "rgb", 8},
                    MagickCase{"png/palette1-3px.png", cFormat::Rgb8, "rgb", 8},
                    MagickCase{"png/palette2.png", cFormat::Rgb8, "rgb", 8},
                    MagickCase{"png/palette4.png", cFormat::Rgb8, "rgb", 8},
                    MagickCase{"png/palette8-trns.png", cFormat::Rgba8, "rgba", 8},
                    MagickCase{"png/palette4-interlaced.png", cFormat::Rgb8, "rgb", 8},
                    MagickCase{"png/rgb8.png", cFormat::Rgb8, "rgb", 8},
                    MagickCase{"png/rgb8-interlaced.png", cFormat::Rgb8, "rgb", 8},
                    MagickCase{"png/rgb16.png", cFormat::Rgb16, "rgb", 16},
                    MagickCase{"png/grey-alpha8.png", cFormat::Rgba8, "rgba", 8},
                    MagickCase{"png/grey-alpha16.png", cFormat::Rgba16, "rgba", 16},
                    MagickCase{"png/rgba8.png", cFormat::Rgba8, "rgba", 8},
                    MagickCase{"png/rgba16.png", cFormat::Rgba16, "rgba", 16}),
    [](const testing::TestParamInfo<MagickCase>& info) {
        // The test name is the file name past its "png/" prefix, with every character that is not
        // a letter or digit turned into '_', since gtest allows no others. For example,
        // png/rgb8-interlaced.png becomes rgb8_interlaced_png.
        std::string name = info.param.File + 4;
        for (char& c : name)
            if (!isalnum((unsigned char)c)) c = '_';
        return name;
    });

// Two files decoded on two threads at once, many times over, each thread
// also writing its picture and reading it back: every pass gives the file's
// own pixels.
TEST(cCodecPng, DecodesAndEncodesOnSeveralThreadsAtOnce) {
    // Reference holds ImageMagick's rows for the file, taken before the threads start, with 16-bit
    // samples for rgba16.
    struct Job {
        const char* File;
        const char* Map;
        std::string Reference;
        int Failures = 0;
    } jobs[2] = {{"png/rgb8.png", "rgb", "", 0}, {"png/rgba16.png", "rgba", "", 0}};
    jobs[0].Reference = MagickPixels(FixturePath(jobs[0].File), jobs[0].Map, 8);
    jobs[1].Reference = MagickPixels(FixturePath(jobs[1].File), jobs[1].Map, 16);
    // Each thread decodes its file, compares, encodes, decodes that output and compares again, 200
    // times. Failed passes are counted in the thread's own Job only.
    RunAtOnce(2, [&jobs](int j) {
        Job& job = jobs[j];
        std::string bytes = ReadBytes(FixturePath(job.File));
        for (int pass = 0; pass < 200; pass++) {
            cImage image, back;
            cFile written;
            bool ok = Decode(bytes, &image) && TopDownRows(image) == job.Reference &&
                      cCodecPng().Encode(image, &written) && Decode(BytesOf(written), &back) &&
                      TopDownRows(back) == job.Reference;
            if (!ok) job.Failures++;
        }
    });
    EXPECT_EQ(jobs[0].Failures, 0);
    EXPECT_EQ(jobs[1].Failures, 0);
}

/*
================================================================================
Palettes and low bit depths made by hand
================================================================================
*/

TEST(cCodecPng, PaletteIndicesOfEachDepthPickTheirEntries) {
    const std::string palette = std::string("\xFF\x00\x00", 3) + std::string("\x00\xFF\x00", 3) +
                                std::string("\x00\x00\xFF", 3) + std::string("\x10\x20\x30", 3);
    // Three pixels, indices 1, 0, 3 (3 only where the depth allows it).
    struct Case {
        int Depth;
        std::string Row;
        int Third;
    } cases[] = {{1, "\x80", 0}, {2, "\x4C", 3}, {4, std::string("\x10\x30", 2), 3}, {8, std::string("\x01\x00\x03", 3), 3}};
    // Indices are packed from the high bits. At depth 1, 0x80 gives 1, 0, 0. At depth 2, 0x4C is
    // 01 00 11 00 and gives 1, 0, 3. At depth 4, 0x10 0x30 gives 1, 0, 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Depth);
        PngBuilder png;
        // Colour type 3 is indexed colour. The image holds palette entries as Rgb8, so pixel 0
        // must be entry 1, pixel 1 entry 0, and pixel 2 entry Third.
        png.Header(3, 1, c.Depth, 3);
        png.Chunk("PLTE", palette);
        png.Rows({c.Row});
        cImage image;
        ASSERT_TRUE(Decode(png.Bytes, &image));
        ASSERT_EQ(image.Format, cFormat::Rgb8);
        ASSERT_EQ(image.Width, 3);
        EXPECT_EQ(std::string((char*)image.Pixels, 9), palette.substr(3, 3) + palette.substr(0, 3) + palette.substr(3 * c.Third, 3));
    }
}

// A one-value tRNS for a two-entry palette. Entry 0 takes alpha 0x20, entry 1 has no value and
// must come out 255, and the image becomes Rgba8.
TEST(cCodecPng, TransparencyShorterThanPaletteLeavesLaterEntriesOpaque) {
    PngBuilder png;
    png.Header(2, 1, 8, 3);
    png.Chunk("PLTE", std::string(6, '\x7F'));
    png.Chunk("tRNS", std::string("\x20", 1));
    png.Rows({std::string("\x00\x01", 2)});
    cImage image;
    ASSERT_TRUE(Decode(png.Bytes, &image));
    ASSERT_EQ(image.Format, cFormat::Rgba8);
    EXPECT_EQ(image.Pixels[3], 0x20);
    EXPECT_EQ(image.Pixels[7], 255);
}

// Index 2 into a palette of two entries fails the decode and frees the image.
TEST(cCodecPng, IndexPastThePaletteFails) {
    PngBuilder png;
    png.Header(2, 1, 8, 3);
    png.Chunk("PLTE", std::string(6, '\x7F'));  // entries 0 and 1
    png.Rows({std::string("\x01\x02", 2)});
    cImage image;
    EXPECT_FALSE(Decode(png.Bytes, &image));
    EXPECT_EQ(image.Pixels, nullptr);
}

// Colour type 0 is greyscale. The expected values are sample * 255 / (2^depth - 1). At depth 2,
// 0x90 holds samples 2 and 1, which give 170 and 85. At depth 4, 0xF1 holds 15 and 1, which give
// 255 and 17.
TEST(cCodecPng, LowGreyDepthsStretchOverTheByte) {
    struct Case {
        int Depth;
        std::string Row;
        unsigned char Expected[2];
    } cases[] = {{1, "\x80", {255, 0}}, {2, "\x90", {170, 85}}, {4, "\xF1", {255, 17}}};
    for (const Case& c : cases) {
        PngBuilder png;
        png.Header(2, 1, c.Depth, 0);
        png.Rows({c.Row});
        cImage image;
        ASSERT_TRUE(Decode(png.Bytes, &image));
        EXPECT_EQ(image.Format, cFormat::R8);
        EXPECT_EQ(image.Pixels[0], c.Expected[0]) << c.Depth;
        EXPECT_EQ(image.Pixels[1], c.Expected[1]) << c.Depth;
    }
}

// Rows 12 34 (top) and 56 78: the image stores the bottom row first and swaps the two bytes of
// each sample, which gives 78 56 34 12.
TEST(cCodecPng, FirstFileRowIsStoredLastAndSixteenBitSamplesBecomeLittleEndian) {
    PngBuilder png;
    png.Header(1, 2, 16, 0);
    png.Rows({std::string("\x12\x34", 2), std::string("\x56\x78", 2)});
    cImage image;
    ASSERT_TRUE(Decode(png.Bytes, &image));
    ASSERT_EQ(image.Format, cFormat::R16);
    EXPECT_EQ(std::string((char*)image.Pixels, 4), std::string("\x78\x56\x34\x12", 4));
}

/*
================================================================================
Bad data
================================================================================
*/

TEST(cCodecPng, TruncatedAndCorruptFilesFailAndLeaveTheImageEmpty) {
    std::string good = ReadBytes(FixturePath("png/rgba16.png"));
    ASSERT_GT(good.size(), 100u);
    std::vector<std::string> bad;
    // The file is cut at 0, 3, 8, 20 and 40 bytes, at half, and 13 bytes short of the end. Byte 17
    // lies in the IHDR data, so flipping it leaves that chunk's CRC wrong.
    for (size_t cut : {size_t(0), size_t(3), size_t(8), size_t(20), size_t(40), good.size() / 2, good.size() - 13})
        bad.push_back(good.substr(0, cut));
    for (size_t at : {size_t(1), size_t(17), size_t(45), good.size() / 2}) {
        std::string flipped = good;
        flipped[at] = char(flipped[at] ^ 0x5A);
        bad.push_back(flipped);
    }
    for (const std::string& bytes : bad) {
        cImage image(cFormat::Rgb8, 2, 2, 1, 1);  // a failed decode empties it
        EXPECT_FALSE(Decode(bytes, &image)) << bytes.size();
        EXPECT_EQ(image.Pixels, nullptr);
        // The width is checked too, so a failure must reset the measures, not only the pixels.
        EXPECT_EQ(image.Width, 0);
    }
}

TEST(cCodecPng, HeaderSizesBeyondTheDataAreRefusedBeforeAllocating) {
    // Legal for libpng (within its one-million limit), but far more pixels
    // than a few bytes of deflate data can hold.
    PngBuilder png;
    // Colour type 6 at depth 16 takes 8 bytes a pixel, so the header asks for 10^12 pixels against
    // one deflated row of 8 zero bytes. The second file uses the largest measures an IHDR field
    // can hold, 2^31 - 1.
    png.Header(1000000, 1000000, 16, 6);
    png.Rows({std::string(8, '\0')});
    cImage image;
    EXPECT_FALSE(Decode(png.Bytes, &image));

    PngBuilder huge;
    huge.Header(0x7FFFFFFF, 0x7FFFFFFF, 8, 2);
    huge.Rows({std::string(3, '\0')});
    EXPECT_FALSE(Decode(huge.Bytes, &image));
}

TEST(cCodecPng, DecodeNeedsTheLettersPngAtTheReadPosition) {
    std::string good = ReadBytes(FixturePath("png/rgb8.png"));
    // Decode reads from file.Pos. With four junk bytes first it fails, and with Pos moved past
    // them the same file decodes to the fixture's 13-pixel width.
    cFile file = FileOf("JUNK" + good);
    cImage image;
    EXPECT_FALSE(cCodecPng().Decode(file, &image));
    file.Pos = 4;
    EXPECT_TRUE(cCodecPng().Decode(file, &image));
    EXPECT_EQ(image.Width, 13);
}

TEST(cCodecPng, CheckMagicLooksAtTheLettersPng) {
    cCodecPng codec;
    // The first word is read little-endian, and the string argument, even nullptr, does not change
    // the answer. A first byte of 00 still matches. A changed second byte does not, and neither
    // does a JPEG word.
    EXPECT_EQ(codec.CheckMagic(0x474E5089, "jpg"), 1);
    EXPECT_EQ(codec.CheckMagic(0x474E5000, nullptr), 1);
    EXPECT_EQ(codec.CheckMagic(0x474E4189, "png"), 0);
    EXPECT_EQ(codec.CheckMagic(0xE0FFD8FF, "png"), 0);
}

/*
================================================================================
Encoding
================================================================================
*/

// The encoded file, written into the test's folder.
static std::string EncodeToDisk(const cImage& image, const char* name) {
    // Every call with the same name overwrites the same file. A failed encode or write is
    // recorded, and the path is returned either way.
    cFile file;
    EXPECT_TRUE(cCodecPng().Encode(image, &file));
    std::string path = TestDataFolder() + "/" + name;
    EXPECT_TRUE(WriteText(path, BytesOf(file)));
    return path;
}

// What ImageMagick's rgba output must hold for an engine image.
static std::string AsMagickRgba(const cImage& image) {
    // bytes is the size of one sample, 1 or 2. Each pixel becomes four samples, top row first.
    // With one or two channels, the first is repeated into red, green and blue, and the second, if
    // there is one, becomes alpha. Three channels get an alpha of all-FF bytes, and four are
    // copied. For example, an Rg8 pixel 40 90 becomes 40 40 40 90.
    int channels = cFormat::ChannelCount(image.Format);
    int bytes = cFormat::BytesPerPixel(image.Format) / channels;
    std::string rows = TopDownRows(image), out;
    for (size_t p = 0; p < rows.size(); p += size_t(channels * bytes)) {
        auto sample = [&](int c) { return rows.substr(p + size_t(c * bytes), size_t(bytes)); };
        std::string opaque(size_t(bytes), '\xFF');
        if (channels <= 2) out += sample(0) + sample(0) + sample(0) + (channels == 2 ? sample(1) : opaque);
        if (channels == 3) out += sample(0) + sample(1) + sample(2) + opaque;
        if (channels == 4) out += rows.substr(p, size_t(4 * bytes));
    }
    return out;
}

TEST(cCodecPng, WrittenFilesPassPngcheckAndReadBackInImageMagick) {
    // Rg8 and Rg16 are compared as grey with alpha, through AsMagickRgba.
    for (cFormat::Enum format : {cFormat::R8, cFormat::Rg8, cFormat::Rgb8, cFormat::Rgba8, cFormat::R16, cFormat::Rg16,
                                 cFormat::Rgb16, cFormat::Rgba16}) {
        SCOPED_TRACE(cFormat::ToString(format));
        cImage image = PatternImage(format, 7, 5);
        std::string path = EncodeToDisk(image, "written.png");
        ToolResult check = RunTool({"pngcheck", "-q", path});
        EXPECT_EQ(check.Status, 0) << check.Out << check.Err;
        // This holds only while every 16-bit format comes after R16 in cFormat::Enum and every
        // 8-bit one before it.
        int depth = format >= cFormat::R16 ? 16 : 8;
        EXPECT_TRUE(MagickPixels(path, "rgba", depth) == AsMagickRgba(image));
    }
}

TEST(cCodecPng, EncodeThenDecodeGivesTheSamePicture) {
    struct Case {
        cFormat::Enum In, Out;
    } cases[] = {{cFormat::R8, cFormat::R8},         {cFormat::Rgb8, cFormat::Rgb8},   {cFormat::Rgba8, cFormat::Rgba8},
                 {cFormat::R16, cFormat::R16},       {cFormat::Rgb16, cFormat::Rgb16}, {cFormat::Rgba16, cFormat::Rgba16},
                 {cFormat::Rg8, cFormat::Rgba8}};
    // Each format must read back as itself, except Rg8, which comes back as Rgba8.
    for (const Case& c : cases) {
        cImage image = PatternImage(c.In, 9, 4);
        cFile file;
        ASSERT_TRUE(cCodecPng().Encode(image, &file));
        // Decode reads from Pos, so Pos is rewound to where the written bytes start.
        file.Pos = 0;
        cImage back;
        ASSERT_TRUE(cCodecPng().Decode(file, &back));
        EXPECT_EQ(back.Format, c.Out);
        if (c.In == c.Out) {
            EXPECT_TRUE(StoredBytes(back) == StoredBytes(image)) << cFormat::ToString(c.In);
        } else {
            // Grey and alpha: red, green and blue take the grey.
            for (int i = 0; i < 9 * 4; i++) {
                EXPECT_EQ(back.Pixels[4 * i], image.Pixels[2 * i]);
                EXPECT_EQ(back.Pixels[4 * i + 2], image.Pixels[2 * i]);
                EXPECT_EQ(back.Pixels[4 * i + 3], image.Pixels[2 * i + 1]);
            }
        }
    }
}

TEST(cCodecPng, EncodeWritesAtThePositionAndOnlyLevelZero) {
    // A 4 x 4 image with 3 levels is written into "<>" at position 1. The PNG must land whole
    // between the two bytes and hold only level 0, whose 4 * 4 * 3 = 48 bytes come first in
    // Pixels.
    cImage image = PatternImage(cFormat::Rgb8, 4, 4);
    image.CreateMipMaps(3);
    cFile file;
    file.Copy("<>", 2, "x");
    file.Pos = 1;
    ASSERT_TRUE(cCodecPng().Encode(image, &file));
    std::string bytes = BytesOf(file);
    EXPECT_EQ(bytes.substr(0, 5), "<\x89PNG");
    EXPECT_EQ(bytes.back(), '>');
    file.Pos = 1;
    cImage back;
    ASSERT_TRUE(cCodecPng().Decode(file, &back));
    EXPECT_EQ(back.MipMapCount, 1);
    EXPECT_TRUE(StoredBytes(back) == std::string((char*)image.Pixels, 48));
}

TEST(cCodecPng, RefusedFormatsLeaveTheFileUntouched) {
    // Rgb16f, Dxt1, an empty image and an R8 image 2,000,000 pixels wide must each fail with the
    // file's bytes and Pos as they were.
    cImage half = PatternImage(cFormat::Rgb16f, 4, 4);
    cImage dxt(cFormat::Dxt1, 4, 4, 1, 1);
    cImage none;
    cImage tooWide = PatternImage(cFormat::R8, 2000000, 1);  // beyond libpng's width limit: its error is caught
    for (const cImage* image : {&half, &dxt, &none, &tooWide}) {
        cFile file;
        file.Copy("keep", 4, "x");
        file.Pos = 2;
        EXPECT_FALSE(cCodecPng().Encode(*image, &file));
        EXPECT_EQ(BytesOf(file), "keep");
        EXPECT_EQ(file.Pos, 2);
    }
}
