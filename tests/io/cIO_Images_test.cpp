// Image files by path: recognition by the first bytes, the "temp" rule,
// loading and saving with their messages, combining and comparing.
#include <gtest/gtest.h>

#include <string>

#include "foundation/cLog.h"
#include "image/cCodecPng.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "tests/support/LogDialog.h"
#include "tests/support/OwnProcess.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Everything logged so far for the log dialog.
std::string Log() { return cLog::s_LogForDialog.Ptr(); }
// The "\r\n" makes the message end exactly there, so a line that only starts with it does not
// count.
bool Logged(const std::string& line) { return Log().find(line + "\r\n") != std::string::npos; }

// A codec that recognises the magic "PRB!" and records what it is asked.
class ProbeCodec : public cIO::ImageCodec {
public:
    // A magic value chosen to match no built-in codec.
    static constexpr unsigned kMagic = 0x21425250;  // "PRB!"
    // Counts Decode calls, so the tests can tell whether this codec, rather than another one, read
    // the file.
    int Decodes = 0;
    std::string LastCheckExt;
    bool WritesNothing = false;

    // Ignores the file content and always yields a 1x1 R8 image, so any bytes count as decodable.
    bool Decode(const cFile&, cImage* image) override {
        Decodes++;
        return image->Create(cFormat::R8, 1, 1, 1, 1);
    }
    // With WritesNothing set, it reports success with an empty file, which tests what SaveImage
    // does with empty output.
    bool Encode(const cImage&, cFile* file) override {
        if (!WritesNothing) file->WriteString("PRB!");
        return true;
    }
    int CheckMagic(unsigned int magic, const char* ext) override {
        // Records only extensions that equal prb ignoring case, so LastCheckExt shows the exact
        // case the caller passed.
        if (cStr::CompareNoCase(ext, "prb") == 0) LastCheckExt = ext;
        return magic == kMagic ? 1 : 0;
    }
};

// Registered for good: the tests that use it run in a process of their own.
ProbeCodec* Probe() {
    // The function-local static registers the codec the first time only. It is never removed,
    // which is why its tests need a process of their own.
    static ProbeCodec* probe = [] {
        ProbeCodec* codec = new ProbeCodec;
        cIO::AddCodec("Prb", codec);
        return codec;
    }();
    return probe;
}

// Encodes into an in-memory cFile and returns its bytes, to be written wherever a test needs PNG
// data.
std::string PngBytes(const cImage& image) {
    cFile file;
    EXPECT_TRUE(cCodecPng().Encode(image, &file));
    return std::string(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size()));
}

cImage Pattern(cFormat::Enum format, int w, int h) {
    cImage image(format, w, h, 1, 1);
    // Fills every byte of the first mip level with i*11+5 kept to a byte, so neighbouring bytes
    // differ: the bytes run 5, 16, 27 and so on.
    for (int64_t i = 0; i < image.GetMipMappedSize(0, 1); i++) image.Pixels[i] = (unsigned char)(i * 11 + 5);
    return image;
}

struct cIOImages : testing::Test {
    std::string data = TestDataFolder();
    // A 5x3 RGB PNG shared by the loading and recognition tests; Width 5 later identifies it.
    std::string png = PngBytes(Pattern(cFormat::Rgb8, 5, 3));

    bool Put(const std::string& name, const std::string& bytes) { return WriteTree(data + "/" + name, bytes); }
};

}  // namespace

/*
================================================================================
Loading
================================================================================
*/

TEST_F(cIOImages, LoadsByRelativeOrAbsolutePathAndNamesTheRelativePath) {
    ASSERT_TRUE(Put("Textures/a.png", png));
    cImage image;
    ASSERT_TRUE(cIO::LoadImage("Textures/a.png", &image));
    EXPECT_EQ(image.Width, 5);
    EXPECT_EQ(image.Format, cFormat::Rgb8);
    EXPECT_TRUE(Logged("Loaded image file \"Textures/a.png\""));

    cImage again;
    ASSERT_TRUE(cIO::LoadImage((data + "/Textures/a.png").c_str(), &again));
    // Even when loaded by its absolute path, the message gives the path relative to the data
    // folder.
    EXPECT_EQ(Log().find("Loaded image file \"/"), std::string::npos) << "the message names the relative path";
}

TEST_F(cIOImages, TheFirstBytesOverruleAnExtensionOfAnotherFormat) {
    // PNG bytes under a .jpg name; the width of 5 shows that the PNG decoder read them.
    ASSERT_TRUE(Put("photo.jpg", png));
    cImage image;
    ASSERT_TRUE(cIO::LoadImage("photo.jpg", &image));
    EXPECT_EQ(image.Width, 5);
}

TEST_F(cIOImages, AJfifFileNamedPngIsDecodedAsJpeg) {
    std::string jpeg = ReadText(std::string(ORVEX_TEST_SOURCE_DIR) + "/image/data/jpeg/rgb.jpg");
    ASSERT_TRUE(Put("photo.png", jpeg));
    cImage image;
    // The JPEG data is recognised by its first bytes even though the name says png.
    ASSERT_TRUE(cIO::LoadImage("photo.png", &image));
    EXPECT_EQ(image.Format, cFormat::Rgb8);
    EXPECT_EQ(image.Width, 13);
}

TEST_F(cIOImages, ARunLengthTgaNobodyRecognisesLoadsByItsExtension) {
    std::string tga = ReadText(std::string(ORVEX_TEST_SOURCE_DIR) + "/image/data/tga/rgb24-rle.tga");
    // No codec claims run-length TGA data by its first bytes, so the upper-case TGA extension
    // picks the codec.
    ASSERT_TRUE(Put("Textures/rle.TGA", tga));
    cImage image;
    ASSERT_TRUE(cIO::LoadImage("Textures/rle.TGA", &image));
    EXPECT_EQ(image.Format, cFormat::Rgb8);
}

TEST_F(cIOImages, TempExtensionsStandForTheExtensionBeforeThem) {
    ORVEX_IN_OWN_PROCESS();
    Probe();
    // "x.prb.temp" counts as prb: the probe decodes data no codec recognises.
    ASSERT_TRUE(Put("x.prb.temp", "????data"));
    cImage image;
    EXPECT_TRUE(cIO::LoadImage("x.prb.temp", &image));
    EXPECT_EQ(Probe()->Decodes, 1);
    // Any case; the rule gives the empty extension when nothing is before it,
    // and then only recognisable data loads.
    ASSERT_TRUE(Put("y.prb.TeMp", "????data"));
    EXPECT_TRUE(cIO::LoadImage("y.prb.TeMp", &image));
    // "x.temp" has nothing before .temp, so recognition of the PNG bytes decides.
    ASSERT_TRUE(Put("x.temp", png));
    EXPECT_TRUE(cIO::LoadImage("x.temp", &image));
    EXPECT_EQ(image.Width, 5);
    // ".tempfile" is not ".temp", so the extension stays "tempfile", the load fails and its
    // warning goes to the Ignore answer.
    ASSERT_TRUE(Put("z.tempfile", "????data"));
    LogDialogAnswer answer("Ignore");
    EXPECT_FALSE(cIO::LoadImage("z.tempfile", &image));
    // Still 2 after the two prb loads, so the failed load never reached the probe.
    EXPECT_EQ(Probe()->Decodes, 2);
}

TEST_F(cIOImages, ShortFilesGoToTheCodecOfTheirExtension) {
    ORVEX_IN_OWN_PROCESS();
    Probe();
    // Two bytes are too few to hold a magic, so the file goes straight to the prb codec.
    ASSERT_TRUE(Put("tiny.prb", "PR"));
    cImage image;
    EXPECT_TRUE(cIO::LoadImage("tiny.prb", &image));
    EXPECT_EQ(Probe()->Decodes, 1);
}

TEST_F(cIOImages, FailuresWarnWithTheirOwnMessage) {
    // The warnings open a log dialog, which needs a display.
    ASSERT_TRUE(orvex_test::DisplayOpen());
    // The first 30 bytes of a valid PNG, which are recognised but cannot be decoded.
    ASSERT_TRUE(Put("bad.png", png.substr(0, 30)));
    ASSERT_TRUE(Put("unknown.gif", "GIF89a"));
    struct Case {
        const char* Path;
        const char* Message;
    } cases[] = {{"missing.png", "Can't load image file \"missing.png\""},
                 {"bad.png", "Can't decode image file \"bad.png\""},
                 {"unknown.gif", "Can't decode image file \"unknown.gif\""}};
    for (const Case& c : cases) {
        LogDialogAnswer answer("Ignore");
        // Each case starts from a 1x1 image.
        cImage image(cFormat::R8, 1, 1, 1, 1);
        EXPECT_FALSE(cIO::LoadImage(c.Path, &image));
        // Exactly one warning per failed load.
        ASSERT_EQ(answer.Count(), 1) << c.Path;
        EXPECT_EQ(answer.Last().Mode, cLog::Mode::Warning);
        EXPECT_NE(answer.Last().Text.find(c.Message), std::string::npos) << c.Message;
    }
}

/*
================================================================================
Recognition
================================================================================
*/

TEST_F(cIOImages, ExtensionStandsWhenItsCodecAgreesOrNobodyRecognisesTheData) {
    ORVEX_IN_OWN_PROCESS();
    Probe();
    unsigned pngMagic = 0x474E5089;
    struct Case {
        unsigned Magic;
        const char* Ext;
        bool Stands;
        const char* After;
    } cases[] = {
        {pngMagic, "png", true, "png"},          {pngMagic, "jpg", false, "Png"},
        {pngMagic, "", false, "Png"},            {ProbeCodec::kMagic, "png", false, "Prb"},
        {ProbeCodec::kMagic, "pRb", true, "pRb"}, {0x12345678, "png", true, "png"},
        {0, "whatever", true, "whatever"},
    };
    for (const Case& c : cases) {
        cStr ext(c.Ext);
        // A matching extension stands as it was given. A mismatch is replaced by the name of the
        // codec that claims the magic (Png, Prb), and an unclaimed magic leaves the extension
        // standing.
        EXPECT_EQ(cIO::GetActualFileExtensionByMagic(c.Magic, ext), c.Stands) << c.Ext;
        EXPECT_EQ(ext, c.After) << c.Ext;
    }
    // The codecs of the extension are asked with it in upper case.
    cStr ext("prb");
    // Passed in lower case, but the probe records it in upper case.
    cIO::GetActualFileExtensionByMagic(ProbeCodec::kMagic, ext);
    EXPECT_EQ(Probe()->LastCheckExt, "PRB");
}

TEST_F(cIOImages, ByPathAWrongExtensionLeavesAMessageForTheUser) {
    ASSERT_TRUE(Put("pic.bmp", png));
    ASSERT_TRUE(Put("pic.png", png));
    cStr ext;
    // A correct extension returns true and leaves no error message.
    EXPECT_TRUE(cIO::GetActualFileExtensionByMagic((data + "/pic.png").c_str(), ext));
    EXPECT_EQ(ext, "png");
    EXPECT_TRUE(cIO::ImageCodecInfo::ErrorMessage.IsEmpty());

    // PNG data named .bmp returns false, sets ext to the codec name and leaves a message for the
    // user.
    EXPECT_FALSE(cIO::GetActualFileExtensionByMagic("pic.bmp", ext));
    EXPECT_EQ(ext, "Png");
    EXPECT_EQ(cIO::ImageCodecInfo::ErrorMessage, "Incorrect extension of pic.bmp.\n The file looks like Png.");

    EXPECT_FALSE(cIO::GetActualFileExtensionByMagic("nothing-here.png", ext));
    // A pipe is not read, nor waited on.
    SpecialFile pipe(SpecialFile::Pipe, data + "/pipe.png");
    ASSERT_TRUE(pipe.Made());
    EXPECT_FALSE(cIO::GetActualFileExtensionByMagic("pipe.png", ext));
    // The lookup gives up on a pipe without opening it for reading, so it does not block.
    EXPECT_FALSE(pipe.ReaderWaited());
}

/*
================================================================================
Saving
================================================================================
*/

TEST_F(cIOImages, SavesByExtensionAndReadsBack) {
    cImage image = Pattern(cFormat::Rgba8, 6, 4);
    // The upper-case PNG extension still selects the PNG encoder.
    ASSERT_TRUE(cIO::SaveImage("saved.PNG", image));
    cImage back;
    ASSERT_TRUE(cIO::LoadImage("saved.PNG", &back));
    EXPECT_EQ(back.Format, cFormat::Rgba8);
    // 6x4 pixels at 4 bytes each make 96 bytes, compared in full.
    EXPECT_EQ(std::string((char*)back.Pixels, 96), std::string((char*)image.Pixels, 96));
}

TEST_F(cIOImages, SaveWithoutACodecWritesNothing) {
    ORVEX_IN_OWN_PROCESS();
    cImage image = Pattern(cFormat::Rgb8, 2, 2);
    // One name has no extension and the other's extension has no codec; both fail before any file
    // is written.
    EXPECT_FALSE(cIO::SaveImage("noext", image));
    EXPECT_FALSE(cIO::SaveImage("x.gif", image));
    EXPECT_FALSE(Exists(data + "/noext"));
    EXPECT_FALSE(Exists(data + "/x.gif"));
    // An encoder that produces nothing succeeds without a file.
    Probe()->WritesNothing = true;
    EXPECT_TRUE(cIO::SaveImage("empty.prb", image));
    EXPECT_FALSE(Exists(data + "/empty.prb"));
}

TEST_F(cIOImages, ARefusedImageWarnsAndWritesNothing) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    // A DXT1 image, which the PNG encoder refuses.
    cImage dxt(cFormat::Dxt1, 4, 4, 1, 1);
    LogDialogAnswer answer("Ignore");
    EXPECT_FALSE(cIO::SaveImage("dxt.png", dxt));
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_NE(answer.Last().Text.find("Can't encode image \"dxt.png\""), std::string::npos);
    EXPECT_FALSE(Exists(data + "/dxt.png"));
}

/*
================================================================================
Combining and comparing
================================================================================
*/

TEST_F(cIOImages, CombineStacksTheSecondOverTheFirstWithATransparentBand) {
    cImage a = Pattern(cFormat::Rgb8, 4, 2), b = Pattern(cFormat::Rgba8, 4, 2);
    // Inverts all 32 bytes of b (4x2 pixels at 4 bytes each), so its rows differ from a's.
    for (int i = 0; i < 32; i++) b.Pixels[i] ^= 0xFF;
    ASSERT_TRUE(Put("a.png", PngBytes(a)));
    ASSERT_TRUE(Put("b.png", PngBytes(b)));
    ASSERT_TRUE(cIO::CombineImages("a.png", "b.png", "c.png"));

    cImage c;
    ASSERT_TRUE(cIO::LoadImage("c.png", &c));
    ASSERT_EQ(c.Format, cFormat::Rgba8);
    ASSERT_EQ(c.Width, 4);
    // Worked example: a's 2 rows, a transparent band of 32 rows, then b's 2 rows, so 2 + 32 + 2 =
    // 36.
    ASSERT_EQ(c.Height, 36);
    for (int i = 0; i < 8; i++) {  // the first image, made opaque, at the bottom
        // The red and blue channels of a carry over unchanged into the 4-byte layout.
        EXPECT_EQ(c.Pixels[4 * i], a.Pixels[3 * i]);
        EXPECT_EQ(c.Pixels[4 * i + 2], a.Pixels[3 * i + 2]);
        EXPECT_EQ(c.Pixels[4 * i + 3], 255);
    }
    // Pixels 8 to 135, that is 32 rows of 4, are white with zero alpha.
    for (int i = 8; i < 8 + 32 * 4; i++)
        ASSERT_EQ(std::string((char*)c.Pixels + 4 * i, 4), std::string("\xFF\xFF\xFF\x00", 4)) << i;
    // The last 8 pixels, 32 bytes, are b unchanged.
    EXPECT_EQ(std::string((char*)c.Pixels + 4 * (8 + 128), 32), std::string((char*)b.Pixels, 32));
}

TEST_F(cIOImages, CombineAndCompareRefuseUnequalSizesAndUnknownExtensions) {
    ASSERT_TRUE(Put("a.png", PngBytes(Pattern(cFormat::Rgb8, 4, 2))));
    ASSERT_TRUE(Put("wide.png", PngBytes(Pattern(cFormat::Rgb8, 5, 2))));
    // PNG bytes under a .gif name; combining refuses it by its extension.
    ASSERT_TRUE(Put("a.gif", PngBytes(Pattern(cFormat::Rgb8, 4, 2))));
    EXPECT_FALSE(cIO::CombineImages("a.png", "wide.png", "c.png"));
    EXPECT_FALSE(cIO::CombineImages("a.png", "a.gif", "c.png"));
    EXPECT_FALSE(cIO::CompareImages("a.png", "wide.png", 255, nullptr));
    // No refused combine wrote the output.
    EXPECT_FALSE(Exists(data + "/c.png"));
}

TEST_F(cIOImages, CompareFindsChannelsBeyondTheTolerance) {
    cImage a = Pattern(cFormat::Rgba8, 3, 2), b = a;
    // In a 3-wide image, pixel index 4 is column 1 of stored row 1; the +1 selects its green byte.
    b.Pixels[4 * 4 + 1] = (unsigned char)(b.Pixels[4 * 4 + 1] + 3);  // pixel (1, 1): stored row 1 is the top row
    ASSERT_TRUE(Put("a.png", PngBytes(a)));
    // The .temp rule makes this name load as png.
    ASSERT_TRUE(Put("b.png.temp", PngBytes(b)));

    EXPECT_TRUE(cIO::CompareImages("a.png", "a.png", 0, nullptr));
    // A difference of 3 passes at tolerance 3 and fails at 2, so a difference equal to the
    // tolerance is allowed.
    EXPECT_TRUE(cIO::CompareImages("a.png", "b.png.temp", 3, nullptr));
    EXPECT_FALSE(cIO::CompareImages("a.png", "b.png.temp", 2, nullptr));

    cList<cVec2> differences;
    differences.Add(cVec2(-1, -1));  // the list is not cleared
    EXPECT_FALSE(cIO::CompareImages("a.png", "b.png.temp", 2, &differences));
    ASSERT_EQ(differences.Count(), 2);
    // The difference is appended after the seeded entry, at column 1.
    EXPECT_EQ(differences[1].x, 1.0f);
    EXPECT_EQ(differences[1].y, 0.0f);  // rows counted from the top
}
