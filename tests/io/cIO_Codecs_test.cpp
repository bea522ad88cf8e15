// Codec registries: the built-in rows, registration with its messages, and
// lookup by extension without case.
#include <gtest/gtest.h>

#include <string>

#include "foundation/cLog.h"
#include "image/cCodecJpeg.h"
#include "image/cCodecPng.h"
#include "image/cCodecTiff.h"
#include "io/cIO.h"
#include "tests/support/OwnProcess.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;

namespace {

// The whole text logged so far, as one string.
std::string Log() { return cLog::s_LogForDialog.Ptr(); }

// The image rows start-up registers, in their order.
const char* const kBuiltInImageCodecs[] = {"Dds", "Bmp", "cPvr", "Jpg", "Jpeg", "Tga", "Png", "Tif", "Tiff"};

// An image codec that decodes and encodes nothing and matches no magic; the tests only register
// it.
class NoImages : public cIO::ImageCodec {
public:
    bool Decode(const cFile&, cImage*) override { return false; }
    bool Encode(const cImage&, cFile*) override { return false; }
    int CheckMagic(unsigned int, const char*) override { return 0; }
};

// Stands in for a codec of the asset family Base. Encodes() reports the flag it was built with,
// and registration words its log line by it.
template <class Base, class Asset>
class AssetCodec : public Base {
public:
    explicit AssetCodec(bool encodes) : m_Encodes(encodes) {}
    bool Encodes() const override { return m_Encodes; }
    bool Decode(const cFile&, Asset*) override { return false; }
    bool Encode(const Asset&, cFile*) override { return false; }

private:
    bool m_Encodes;
};

}  // namespace

// The rows must match the list in count and order, each with a codec, and each "Added" line must
// appear in the log after the one before it.
TEST(cIOCodecs, StartUpRegistersTheBuiltInImageCodecsInOrderAndLogsEach) {
    const cList<cIO::ImageCodecInfo>& rows = cIO::GetImageCodecs();
    // Element count of the array, here 9.
    int count = int(sizeof kBuiltInImageCodecs / sizeof *kBuiltInImageCodecs);
    ASSERT_EQ(rows.Count(), count);
    std::string log = Log();
    size_t last = 0;
    for (int i = 0; i < count; i++) {
        EXPECT_EQ(rows[i].Extension, kBuiltInImageCodecs[i]);
        EXPECT_NE(rows[i].Codec, nullptr);
        std::string line = std::string("Added \"") + kBuiltInImageCodecs[i] + "\" image codec.\r\n";
        size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GT(at, last) << "out of order: " << line;
        last = at;
    }
}

// Lookup ignores case; an unknown, empty or null extension gives null.
TEST(cIOCodecs, FindsImageCodecsByExtensionInAnyCase) {
    cIO::ImageCodec* png = cIO::FindImageCodec("Png");
    ASSERT_NE(png, nullptr);
    EXPECT_NE(dynamic_cast<cCodecPng*>(png), nullptr);
    EXPECT_EQ(cIO::FindImageCodec("png"), png);
    EXPECT_EQ(cIO::FindImageCodec("PNG"), png);
    EXPECT_EQ(cIO::FindImageCodec("gif"), nullptr);
    EXPECT_EQ(cIO::FindImageCodec(""), nullptr);
    EXPECT_EQ(cIO::FindImageCodec(nullptr), nullptr);
}

// Jpg and Jpeg, like Tif and Tiff, are served by the same codec class but by two distinct objects.
TEST(cIOCodecs, CodecsUnderTwoExtensionsAreSeparateInstances) {
    cIO::ImageCodec* jpg = cIO::FindImageCodec("JPG");
    cIO::ImageCodec* jpeg = cIO::FindImageCodec("jpeg");
    EXPECT_NE(dynamic_cast<cCodecJpeg*>(jpg), nullptr);
    EXPECT_NE(dynamic_cast<cCodecJpeg*>(jpeg), nullptr);
    EXPECT_NE(jpg, jpeg);
    cIO::ImageCodec* tif = cIO::FindImageCodec("tif");
    EXPECT_NE(dynamic_cast<cCodecTiff*>(tif), nullptr);
    EXPECT_NE(dynamic_cast<cCodecTiff*>(cIO::FindImageCodec("TIFF")), nullptr);
    EXPECT_NE(tif, cIO::FindImageCodec("TIFF"));
}

// PNG clashes with the built-in Png row even in another case: AddCodec returns false, adds no row
// and writes nothing to the log.
TEST(cIOCodecs, AnExtensionTakenInAnyCaseIsRefusedSilently) {
    int rows = cIO::GetImageCodecs().Count();
    int logLength = cLog::s_LogForDialog.Length;
    // Only a refused codec may live on the stack, since the registry keeps the address it is
    // given.
    NoImages codec;
    EXPECT_FALSE(cIO::AddCodec("PNG", &codec));
    EXPECT_EQ(cIO::GetImageCodecs().Count(), rows);
    EXPECT_EQ(cLog::s_LogForDialog.Length, logLength);
    EXPECT_NE(cIO::FindImageCodec("png"), &codec);
}

TEST(cIOCodecs, NewImageCodecsAreAppendedAndLogged) {
    // Runs in a process of its own; otherwise the Gif row would raise the count that the start-up
    // test checks.
    ORVEX_IN_OWN_PROCESS();
    // Heap-allocated and never deleted, because the registry hands back this very pointer.
    NoImages* codec = new NoImages;
    ASSERT_TRUE(cIO::AddCodec("Gif", codec));
    const cList<cIO::ImageCodecInfo>& rows = cIO::GetImageCodecs();
    EXPECT_EQ(rows.Last().Extension, "Gif");
    EXPECT_EQ(cIO::FindImageCodec("GIF"), codec);
    EXPECT_NE(Log().find("Added \"Gif\" image codec.\r\n"), std::string::npos);
}

TEST(cIOCodecs, AssetCodecsSayWhetherTheyWriteOrOnlyRead) {
    ORVEX_IN_OWN_PROCESS();
    cIO::GetImageCodecs();  // start-up first, so its lines come before ours
    struct Case {
        bool Added;
        const char* Line;
    } cases[] = {
        {cIO::AddCodec("tAnim", new AssetCodec<cIO::AnimCodec, cAnim>(true)), "Added \"tAnim\" animation codec.\r\n"},
        {cIO::AddCodec("tAnimR", new AssetCodec<cIO::AnimCodec, cAnim>(false)), "Added \"tAnimR\" animation decoder.\r\n"},
        {cIO::AddCodec("tModel", new AssetCodec<cIO::ModelCodec, cModel>(true)), "Added \"tModel\" model codec.\r\n"},
        {cIO::AddCodec("tModelR", new AssetCodec<cIO::ModelCodec, cModel>(false)), "Added \"tModelR\" model decoder.\r\n"},
        {cIO::AddCodec("tCam", new AssetCodec<cIO::CameraCodec, cCamera>(true)), "Added \"tCam\" camera codec.\r\n"},
    };
    // Encodes() true gives a "... codec." line and false a "... decoder." line; each add must also
    // have succeeded.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.Added) << c.Line;
        EXPECT_NE(Log().find(c.Line), std::string::npos) << c.Line;
    }
    // New rows go to the end of their own family's list.
    EXPECT_EQ(cIO::GetAnimCodecs().Last().Extension, "tAnimR");
    EXPECT_EQ(cIO::GetModelCodecs().Last().Extension, "tModelR");
    EXPECT_EQ(cIO::GetCameraCodecs().Last().Extension, "tCam");

    // Each family refuses its own duplicates only.
    AssetCodec<cIO::AnimCodec, cAnim> anim(true);
    // Both duplicates below are refused, so these stack objects never enter a registry.
    AssetCodec<cIO::CameraCodec, cCamera> camera(true);
    // TANIM matches tAnim without regard to case in the animation family.
    EXPECT_FALSE(cIO::AddCodec("TANIM", &anim));
    // tModel is taken only among model codecs, so an animation codec under that name is accepted.
    EXPECT_TRUE(cIO::AddCodec("tModel", new AssetCodec<cIO::AnimCodec, cAnim>(true)));
    EXPECT_FALSE(cIO::AddCodec("tcam", &camera));
}
