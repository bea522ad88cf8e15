/*
 * Tests the JPEG codec against djpeg and ImageMagick. Decoded pixels must match djpeg's PNM output
 * exactly, and written files must decode the same here and in both tools. Damaged headers, cut
 * data, thousands of scans and absurd measures must fail, or decode as far as the data goes. Pnm
 * and ParsePnm hold djpeg's output, DecodeFile and EncodeToDisk run the codec on paths, and
 * QuantisationTables pulls the DQT payloads from an encoded stream so the quality setting can be
 * checked. Two tests run decodes and encodes on two threads at once and compare each result with
 * one made alone.
 */
#include "image/cCodecJpeg.h"

#include <gtest/gtest.h>

#include <string>

#include "image/cImage.h"
#include "tests/image/CodecTestUtil.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// djpeg's PNM output: the header's measures and the rows, top row first.
struct Pnm {
    // Channels is 1 for a P5 header and 3 for any other kind. All fields stay empty when the
    // header does not parse.
    int Width = 0, Height = 0, Channels = 0;
    std::string Rows;
};

// sscanf reads the kind character, width, height and maximum value, and %n records how many
// characters that took. The + 1 skips the single whitespace byte after the maximum, so Rows starts
// at the first sample. For example, "P6\n13 7\n255\n" gives consumed 11 and rows from offset 12.
// If fewer than four values parse, the empty Pnm is returned.
Pnm ParsePnm(const std::string& bytes) {
    Pnm pnm;
    int max = 0, consumed = 0;
    char kind = 0;
    if (sscanf(bytes.c_str(), "P%c %d %d %d%n", &kind, &pnm.Width, &pnm.Height, &max, &consumed) != 4) return pnm;
    pnm.Channels = kind == '5' ? 1 : 3;
    pnm.Rows = bytes.substr(size_t(consumed) + 1);
    return pnm;
}

// djpeg -pnm writes PGM for greyscale and PPM for colour to standard output, which ToolOutput
// captures.
Pnm Djpeg(const std::string& path) { return ParsePnm(ToolOutput({"djpeg", "-pnm", path})); }

// A failed decode is recorded as a test failure, and the image is returned either way.
cImage DecodeFile(const std::string& path) {
    cFile file = FileOf(ReadBytes(path));
    cImage image;
    EXPECT_TRUE(cCodecJpeg().Decode(file, &image)) << path;
    return image;
}

// Every call with the same name overwrites the same file in the test's folder. A failed encode or
// write is recorded, but the path is still returned.
std::string EncodeToDisk(const cImage& image, const char* name) {
    cFile file;
    EXPECT_TRUE(cCodecJpeg().Encode(image, &file));
    std::string path = TestDataFolder() + "/" + name;
    EXPECT_TRUE(WriteText(path, BytesOf(file)));
    return path;
}

// The quantisation tables (DQT segments) of a JPEG stream, concatenated.
std::string QuantisationTables(const std::string& jpeg) {
    // Walks the marker segments from offset 2, just past the start-of-image marker. Each segment
    // is FF, a marker byte and a big-endian length that counts its own two bytes but not the
    // marker. So the payload is length - 2 bytes from i + 4, and the next segment starts at i + 2
    // + length. The walk stops at the start of scan (DA), where entropy-coded data begins, or at
    // any byte that is not FF.
    std::string tables;
    for (size_t i = 2; i + 4 <= jpeg.size() && (unsigned char)jpeg[i] == 0xFF;) {
        unsigned marker = (unsigned char)jpeg[i + 1];
        size_t length = size_t((unsigned char)jpeg[i + 2]) << 8 | (unsigned char)jpeg[i + 3];
        if (marker == 0xDB) tables += jpeg.substr(i + 4, length - 2);
        if (marker == 0xDA) break;
        i += 2 + length;
    }
    return tables;
}

}  // namespace

/*
================================================================================
Decoding against djpeg
================================================================================
*/

TEST(cCodecJpeg, DecodesLikeDjpeg) {
    struct Case {
        const char* File;
        cFormat::Enum Format;
    } cases[] = {{"jpeg/rgb.jpg", cFormat::Rgb8},
                 {"jpeg/rgb444.jpg", cFormat::Rgb8},
                 {"jpeg/grey.jpg", cFormat::R8},
                 {"jpeg/progressive.jpg", cFormat::Rgb8}};
    // Each fixture is decoded here and by djpeg. Format, measures, channel count and every byte,
    // top row first, must agree exactly, with no tolerance, the progressive fixture included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        cImage image = DecodeFile(FixturePath(c.File));
        Pnm reference = Djpeg(FixturePath(c.File));
        EXPECT_EQ(image.Format, c.Format);
        EXPECT_EQ(image.Width, reference.Width);
        EXPECT_EQ(image.Height, reference.Height);
        EXPECT_EQ(cFormat::ChannelCount(image.Format), reference.Channels);
        EXPECT_TRUE(TopDownRows(image) == reference.Rows) << "pixels differ from djpeg's";
    }
}

// Two files decoded on two threads at once, many times over, each thread
// also encoding its picture: every decode gives djpeg's pixels and every
// encode the bytes the same encode gives alone.
TEST(cCodecJpeg, DecodesAndEncodesOnSeveralThreadsAtOnce) {
    // Reference holds djpeg's rows, and Encoded the bytes of one encode made before the threads
    // start. Failures counts the passes of that job's thread that disagreed with either.
    struct Job {
        const char* File;
        std::string Reference, Encoded;
        int Failures = 0;
    } jobs[2] = {{"jpeg/rgb.jpg", "", "", 0}, {"jpeg/grey.jpg", "", "", 0}};
    // The references are built on one thread first, so the threads only read them.
    for (Job& job : jobs) {
        job.Reference = Djpeg(FixturePath(job.File)).Rows;
        cFile alone;
        ASSERT_TRUE(cCodecJpeg().Encode(DecodeFile(FixturePath(job.File)), &alone));
        job.Encoded = BytesOf(alone);
    }
    // Each call works only on jobs[j], so the two Failures counters need no lock.
    RunAtOnce(2, [&jobs](int j) {
        Job& job = jobs[j];
        cFile file = FileOf(ReadBytes(FixturePath(job.File)));
        for (int pass = 0; pass < 200; pass++) {
            cImage image;
            cFile written;
            // The same cFile is decoded 200 times, so its read position is rewound before each
            // pass.
            file.Pos = 0;
            // && stops at the first step that fails, so a pass counts at most one failure and a
            // failed decode is never encoded.
            bool ok = cCodecJpeg().Decode(file, &image) && TopDownRows(image) == job.Reference &&
                      cCodecJpeg().Encode(image, &written) && BytesOf(written) == job.Encoded;
            if (!ok) job.Failures++;
        }
    });
    EXPECT_EQ(jobs[0].Failures, 0);
    EXPECT_EQ(jobs[1].Failures, 0);
}

TEST(cCodecJpeg, FourComponentFilesKeepTheirInks) {
    // The four components come back as Rgba8 holding the inks as stored, with the fourth one in
    // the alpha place.
    cImage image = DecodeFile(FixturePath("jpeg/cmyk.jpg"));
    ASSERT_EQ(image.Format, cFormat::Rgba8);
    // djpeg turns the same inks into RGB as (ink * black) / 255.
    Pnm reference = Djpeg(FixturePath("jpeg/cmyk.jpg"));
    std::string inks = TopDownRows(image), rgb;
    // Turns each pixel into djpeg's RGB: each of the first three samples times the fourth, over
    // 255, rounded half up. For example, ink 200 with a fourth value of 128 gives 25600 / 255 =
    // 100.39, so 100.
    for (size_t p = 0; p < inks.size(); p += 4)
        for (int c = 0; c < 3; c++)
            rgb += char(int((unsigned char)inks[p + c] * (unsigned char)inks[p + 3] / 255.0 + 0.5));
    EXPECT_TRUE(rgb == reference.Rows);
}

TEST(cCodecJpeg, AnExifFileDecodesButIsNotRecognisedByItsFirstBytes) {
    // Builds an Exif-headed stream from the JFIF fixture. The APP0 segment, whose length at bytes
    // 4 and 5 counts itself, is dropped. In its place goes an APP1 segment of length 8 that holds
    // only its six-byte identifier, and everything after APP0 is kept as it was.
    std::string jfif = ReadBytes(FixturePath("jpeg/rgb.jpg"));
    ASSERT_EQ((unsigned char)jfif[3], 0xE0);
    size_t app0 = size_t((unsigned char)jfif[4]) << 8 | (unsigned char)jfif[5];
    std::string exif = std::string("\xFF\xD8\xFF\xE1\x00\x08" "Exif\0\0", 12) + jfif.substr(4 + app0);
    cFile file = FileOf(exif);
    cImage image;
    ASSERT_TRUE(cCodecJpeg().Decode(file, &image));
    EXPECT_TRUE(TopDownRows(image) == Djpeg(FixturePath("jpeg/rgb.jpg")).Rows);

    // The first word is read little-endian: FF D8 FF E1 becomes 0xE1FFD8FF, which is refused even
    // with "jpg". The APP0 word is accepted even with "png", so the string does not decide.
    cCodecJpeg codec;
    EXPECT_EQ(codec.CheckMagic(0xE1FFD8FF, "jpg"), 0);
    EXPECT_EQ(codec.CheckMagic(0xE0FFD8FF, "png"), 1);
}

TEST(cCodecJpeg, ATruncatedFileDecodesWhatIsThereAndADamagedHeaderFails) {
    std::string good = ReadBytes(FixturePath("jpeg/rgb.jpg"));
    // The cut falls halfway through the data after the first start-of-scan marker. The decode
    // still succeeds and keeps the fixture's 13 x 7 measures.
    size_t scan = good.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    cImage image;
    cFile cut = FileOf(good.substr(0, scan + (good.size() - scan) / 2));
    EXPECT_TRUE(cCodecJpeg().Decode(cut, &image));
    EXPECT_EQ(image.Width, 13);
    EXPECT_EQ(image.Height, 7);

    // Cut inside the frame header, a frame header of a wrong length, a frame
    // of zero width, and no JPEG at all: each fails with the image empty.
    size_t sof = good.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // After FF C0, the frame header has its length at +2, precision at +4, height at +5 and width
    // at +7. Zeroing +7 and +8 makes the width 0. Setting the length to 5 makes it shorter than
    // the 8 bytes a frame header needs before its component list. The first bad file stops inside
    // the height.
    std::string zeroWidth = good;
    zeroWidth[sof + 7] = zeroWidth[sof + 8] = 0;
    std::string badLength = good;
    badLength[sof + 2] = 0;
    badLength[sof + 3] = 5;
    for (const std::string& bytes : {good.substr(0, sof + 6), badLength, zeroWidth, std::string("\xFF\xD8\xFF", 3),
                                     std::string("GIF89a.....")}) {
        // The image starts with pixels, so each check shows that a failed decode frees them.
        cImage failed(cFormat::Rgb8, 2, 2, 1, 1);
        cFile file = FileOf(bytes);
        EXPECT_FALSE(cCodecJpeg().Decode(file, &failed)) << bytes.size();
        EXPECT_EQ(failed.Pixels, nullptr);
    }
}

TEST(cCodecJpeg, ProgressiveFilesOfThousandsOfScansAreRefused) {
    // The last scan of a progressive file repeated: libjpeg warns about the
    // progression and goes on, scan after scan.
    std::string good = ReadBytes(FixturePath("jpeg/progressive.jpg"));
    // The stream is the fixture up to its last start of scan, then that last scan repeated, then
    // FF D9. The copied scan leaves out the fixture's own two-byte end marker. Five repeats still
    // decode, but 2000 are refused and leave no pixels.
    size_t lastScan = good.rfind("\xFF\xDA");
    ASSERT_NE(lastScan, std::string::npos);
    std::string scan = good.substr(lastScan, good.size() - 2 - lastScan);
    auto repeated = [&](int times) {
        std::string bytes = good.substr(0, lastScan);
        for (int i = 0; i < times; i++) bytes += scan;
        return bytes + "\xFF\xD9";
    };
    cImage image;
    cFile few = FileOf(repeated(5)), many = FileOf(repeated(2000));
    EXPECT_TRUE(cCodecJpeg().Decode(few, &image));
    EXPECT_FALSE(cCodecJpeg().Decode(many, &image));
    EXPECT_EQ(image.Pixels, nullptr);
}

TEST(cCodecJpeg, HeaderSizesBeyondTheDataAreRefusedBeforeAllocating) {
    // 65500 x 65500 colour pixels (12 GB) claimed by a file of a few hundred bytes.
    std::string bytes = ReadBytes(FixturePath("jpeg/rgb.jpg"));
    size_t sof = bytes.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // Sets both the height (+5) and the width (+7) of the frame header to 0xFFDC, that is, 65500.
    for (int i : {5, 7}) {
        bytes[sof + i] = char(0xFF);
        bytes[sof + i + 1] = char(0xDC);
    }
    cFile file = FileOf(bytes);
    cImage image;
    EXPECT_FALSE(cCodecJpeg().Decode(file, &image));
}

/*
================================================================================
Encoding
================================================================================
*/

TEST(cCodecJpeg, WrittenFilesDecodeInDjpegAndImageMagickAsHere) {
    // The read-back is compared with djpeg's and ImageMagick's decodes of the same file, not with
    // the pattern, because JPEG is lossy. This checks the writing and this codec's reading against
    // one common result.
    for (cFormat::Enum format : {cFormat::R8, cFormat::Rgb8}) {
        SCOPED_TRACE(cFormat::ToString(format));
        cImage image = PatternImage(format, 21, 11);
        std::string path = EncodeToDisk(image, "written.jpg");
        cImage back = DecodeFile(path);
        EXPECT_EQ(back.Format, format);
        Pnm reference = Djpeg(path);
        EXPECT_TRUE(TopDownRows(back) == reference.Rows);
        EXPECT_TRUE(MagickPixels(path, format == cFormat::R8 ? "gray" : "rgb", 8) == reference.Rows);
    }
}

TEST(cCodecJpeg, TheTopRowIsWrittenFirst) {
    // Top half white, bottom half black: the first stored rows are the bottom.
    cImage image(cFormat::R8, 16, 16, 1, 1);
    for (int i = 0; i < 256; i++) image.Pixels[i] = i < 128 ? 0 : 255;
    cFile file;
    ASSERT_TRUE(cCodecJpeg().Encode(image, &file));
    std::string path = TestDataFolder() + "/halves.jpg";
    ASSERT_TRUE(WriteText(path, BytesOf(file)));
    Pnm reference = Djpeg(path);
    // djpeg lists the top row first, so its first sample must be near white and its last near
    // black. The margin of 5 leaves room for JPEG's loss.
    EXPECT_GT((unsigned char)reference.Rows.front(), 250);
    EXPECT_LT((unsigned char)reference.Rows.back(), 5);
}

// cCodecJpeg::Quality is static and read by each encode, so it is set back to 75 straight after
// the quality-100 encode. Later tests then see 75 again. normal is encoded with whatever value
// Quality held before this test. At 100, both tables are one precision-and-number byte followed by
// 64 entries of 1, which makes 65 bytes each.
TEST(cCodecJpeg, QualityIsReadAtEveryEncode) {
    cImage image = PatternImage(cFormat::Rgb8, 16, 16);
    cFile normal, best;
    ASSERT_TRUE(cCodecJpeg().Encode(image, &normal));
    cCodecJpeg::Quality = 100;
    ASSERT_TRUE(cCodecJpeg().Encode(image, &best));
    cCodecJpeg::Quality = 75;
    std::string tables = QuantisationTables(BytesOf(best));
    ASSERT_EQ(tables.size(), 2u * 65);
    // Quality 100 divides by 1 everywhere.
    for (size_t i = 0; i < tables.size(); i++) {
        if (i % 65 == 0) continue;  // precision and table number
        EXPECT_EQ(tables[i], 1) << i;
    }
    EXPECT_NE(QuantisationTables(BytesOf(normal)), tables);
}

TEST(cCodecJpeg, StreamsLongerThanTheBufferArriveWhole) {
    // Noise compresses badly: far more than one 65,535-byte buffer.
    cImage image(cFormat::Rgb8, 512, 512, 1, 1);
    unsigned seed = 1;
    // Each byte is the top byte of one step of a linear congruential generator, so the stream
    // barely compresses.
    for (int i = 0; i < 512 * 512 * 3; i++) image.Pixels[i] = (unsigned char)((seed = seed * 1103515245u + 12345u) >> 24);
    cFile file;
    // The file holds "<>" with Pos at 1, so the whole encoded stream, spread over several buffers,
    // must land between the two bytes.
    file.Copy("<>", 2, "x");
    file.Pos = 1;
    ASSERT_TRUE(cCodecJpeg().Encode(image, &file));
    std::string bytes = BytesOf(file);
    ASSERT_GT(bytes.size(), 65535u * 2);
    EXPECT_EQ(bytes.front(), '<');
    EXPECT_EQ(bytes.back(), '>');
    std::string path = TestDataFolder() + "/noise.jpg";
    // The two bytes are stripped before djpeg reads the stream, and djpeg must return all 512 *
    // 512 * 3 samples.
    ASSERT_TRUE(WriteText(path, bytes.substr(1, bytes.size() - 2)));
    EXPECT_EQ(Djpeg(path).Rows.size(), 512u * 512 * 3);
}

TEST(cCodecJpeg, OtherFormatsAreRefusedAndNothingIsWritten) {
    cImage rgba = PatternImage(cFormat::Rgba8, 4, 4);
    cImage dxt(cFormat::Dxt1, 4, 4, 1, 1);
    cImage tooWide = PatternImage(cFormat::R8, 70000, 1);  // beyond JPEG's 65,500: libjpeg's error is caught
    // Rgba8, Dxt1 and a 70000-wide R8 image are each refused, and the file's existing bytes stay
    // as they were.
    for (const cImage* image : {&rgba, &dxt, &tooWide}) {
        cFile file;
        file.Copy("keep", 4, "x");
        EXPECT_FALSE(cCodecJpeg().Encode(*image, &file));
        EXPECT_EQ(BytesOf(file), "keep");
    }
}
