// Material map import through the real image dialogs: what is proposed and
// where, what is saved (DDS read back by ImageMagick, the header and the
// engine's codec), what is stored, and that a source that cannot be used
// leaves everything as it was. The normal blend is checked against values
// worked out in Python with float32 rounding.
#include "assets/cMaterial_Import.h"

#include "io/cIO.h"
#include "tests/assets/ImportTestUtil.h"
#include "tests/support/OwnProcess.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// All three path fields point to the same cStr, so whichever type is tested reads and writes that
// one name. A null path leaves all three empty.
cMaterial_ImportArgs ArgsOf(cMaterial::ImportType::Enum type, cStr* path) {
    cMaterial_ImportArgs args;
    args.Type = type;
    args.ColorMapPath = path;
    args.NormalMapPath = path;
    args.InterfaceMapPath = path;
    return args;
}

// What the dialogs remember, as one text.
std::string Remembered() {
    return std::string(cIO::GetImageDialogInitialFile().Ptr()) + " | " + cIO::GetImageDialogInitialPath().Ptr();
}

}  // namespace

TEST_F(MaterialImport, ColourMapsKeepAlphaAndMipMapsAsAsked) {
    ORVEX_IN_OWN_PROCESS();  // the dialogs remember their folders for the process
    MakeFolders(data + "/Textures");
    // A 96x64 red-to-blue gradient with alpha set to half.
    const std::string source = MakeImage("Sources/rock.diffuse.png", {"-size", "96x64", "gradient:red-blue",
                                                                       "-alpha", "set", "-channel", "A",
                                                                       "-evaluate", "set", "50%", "+channel"},
                                       "PNG32:");
    // The second import proposes the name the first stored, as it is.
    struct {
        bool KeepAlpha, MipMaps;
        const char* SaveAs;
        const char* Compression;
        int Levels;
    } cases[] = {{true, false, "rock.dds", "DXT5", 1}, {false, true, "rock2.dds", "DXT1", 8}};
    // Empty at first, the name is proposed from the source: rock.diffuse.png becomes rock.dds.
    // After the first import it holds "Textures/rock.dds", which the second import proposes.
    cStr path;  // the material's file name: empty at first
    for (const auto& c : cases) {
        cMaterial_ImportArgs args = ArgsOf(cMaterial::ImportType::ColorMap, &path);
        args.KeepAlpha = c.KeepAlpha;
        args.MipMaps = c.MipMaps;
        ChooserAnswer answer;
        answer.Replies = {Pick(source), SaveAs(c.SaveAs)};
        std::string proposed;
        // The hook runs each time a chooser appears, so the value left at the end is what the save
        // dialog was shown.
        answer.OnShown = [&](GtkFileChooser*) { proposed = cIO::GetImageDialogInitialFile().Ptr(); };
        cMaterial_Import(&args);
        ASSERT_TRUE(args.Done);
        ASSERT_EQ(answer.Count(), 2);
        // The save dialog opens where the proposal lies.
        EXPECT_EQ(proposed, "Textures/rock.dds");
        // Seen()[1] is the save dialog.
        EXPECT_EQ(answer.Seen()[1].Folder, data + "/Textures");
        EXPECT_EQ(std::string(path.Ptr()), std::string("Textures/") + c.SaveAs);

        const std::string saved = data + "/" + path.Ptr();
        DdsSeen seen = SeeDds(saved);
        EXPECT_EQ(seen.Compression, c.Compression);
        EXPECT_EQ(seen.Size, "128x64");  // made a power of two
        EXPECT_EQ(seen.MipMaps, c.Levels);
        cImage image;
        // The engine's own loader must read back the same format and level count that ImageMagick
        // reports.
        ASSERT_TRUE(cIO::LoadImage(saved.c_str(), &image));
        EXPECT_EQ(image.Format, c.KeepAlpha ? cFormat::Dxt5 : cFormat::Dxt1);
        EXPECT_EQ(image.MipMapCount, c.Levels);
        // A texture already loaded from the file shows the new map.
        EXPECT_EQ(Recorded().Matching("ReloadTexture").back(), "ReloadTexture(" + saved + ")");
    }
}

TEST_F(MaterialImport, TheNextImportOpensInTheLastSourceFolder) {
    ORVEX_IN_OWN_PROCESS();  // the dialogs remember their folders for the process
    const std::string source = MakeImage("Sources/Stone/wall.png", {"-size", "8x8", "xc:gray"}, "PNG24:");
    MakeFolders(data + "/Textures");
    cStr path;
    for (int i = 0; i < 2; i++) {
        cMaterial_ImportArgs args = ArgsOf(cMaterial::ImportType::NormalMap, &path);
        ChooserAnswer answer;
        answer.Replies = {Pick(source), SaveAs(i == 0 ? "wall1.dds" : "wall2.dds")};
        cMaterial_Import(&args);
        ASSERT_TRUE(args.Done);
        // The first source dialog opens in data/Textures; the second opens in Sources/Stone, the
        // folder of the last source.
        EXPECT_EQ(answer.Seen()[0].Folder, i == 0 ? data + "/Textures" : data + "/Sources/Stone");
    }
    EXPECT_STREQ(path.Ptr(), "Textures/wall2.dds");
    EXPECT_EQ(SeeDds(data + "/Textures/wall2.dds").MipMaps, 4);  // normal maps always get them
}

TEST_F(MaterialImport, AnEmptyNameProposesTheSourceBaseNameInTheRememberedFolder) {
    ORVEX_IN_OWN_PROCESS();  // the dialogs remember their folders for the process
    const std::string away = data + "/Elsewhere";
    MakeFolders(away);
    // The folder the dialogs remember is set to Elsewhere, away from the Textures folder.
    const std::string source = MakeImage("Sources/rock.diffuse.png", {"-size", "8x8", "xc:red"}, "PNG24:");
    cIO::SetImageDialogInitialPath((away + "/").c_str());
    cStr path;
    cMaterial_ImportArgs args = ArgsOf(cMaterial::ImportType::ColorMap, &path);
    ChooserAnswer answer;
    answer.Replies = {Pick(source), SaveAs("rock.dds")};
    std::string proposed;
    answer.OnShown = [&](GtkFileChooser*) { proposed = cIO::GetImageDialogInitialFile().Ptr(); };
    cMaterial_Import(&args);
    ASSERT_TRUE(args.Done);
    // The proposal joins the remembered folder with the source's name up to its first dot. The
    // stored name is relative to the data folder.
    EXPECT_EQ(proposed, away + "/rock.dds");
    ASSERT_FALSE(answer.Seen().empty()) << "a file chooser for the import";
    EXPECT_EQ(answer.Seen()[0].Folder, away);  // the first import opens where the dialogs were
    EXPECT_STREQ(path.Ptr(), "Elsewhere/rock.dds");
}

// For particles, the KeepAlpha and MipMaps settings make no difference: the output is DXT1 with
// one level, it goes under Textures/Particles, and the material's own name is left as it was.
TEST_F(MaterialImport, ParticlesGoToTheirFolderWithoutAlphaOrMipMapsAndStoreNothing) {
    MakeFolders(data + "/Textures/Particles");
    const std::string source = MakeImage("Sources/fire.png", {"-size", "16x16", "xc:orange"}, "PNG32:");
    cStr path("kept.dds");
    cMaterial_ImportArgs args = ArgsOf(cMaterial::ImportType::Particle, &path);
    args.KeepAlpha = true;
    args.MipMaps = true;
    ChooserAnswer answer;
    answer.Replies = {Pick(source), SaveAs("fire.dds")};
    std::string proposed;
    answer.OnShown = [&](GtkFileChooser*) { proposed = Remembered(); };
    cMaterial_Import(&args);
    ASSERT_TRUE(args.Done);
    EXPECT_EQ(proposed, "Textures/Particles/fire.dds | Textures/Particles/");
    EXPECT_EQ(answer.Seen()[1].Folder, data + "/Textures/Particles");
    EXPECT_STREQ(path.Ptr(), "kept.dds");
    DdsSeen seen = SeeDds(data + "/Textures/Particles/fire.dds");
    EXPECT_EQ(seen.Compression, "DXT1");
    EXPECT_EQ(seen.MipMaps, 1);
}

TEST_F(MaterialImport, UnusableSourcesLeaveTheDialogsAndTheNameAlone) {
    // A 16-bit source is refused just as a cancel is.
    const std::string deep = MakeImage("Sources/deep.png", {"-size", "8x8", "xc:red", "-depth", "16"}, "PNG48:");
    const std::string flat = MakeImage("Sources/flat.png", {"-size", "8x8", "xc:blue"}, "PNG24:");
    struct {
        const char* Name;
        cMaterial::ImportType::Enum Type;
        std::vector<ChooserReply> Replies;
        int Shown;
    } cases[] = {
        {"cancelled", cMaterial::ImportType::ColorMap, {Cancel()}, 1},
        {"16-bit", cMaterial::ImportType::ColorMap, {Pick(deep)}, 1},
        {"first of two cancelled", cMaterial::ImportType::HeightOverNormalMap, {Cancel()}, 1},
        {"16-bit second of two", cMaterial::ImportType::HeightOverNormalMap, {Pick(flat), Pick(deep)}, 2},
    };
    // The remembered file and folder are set before each case, so any change a failed import made
    // would show after it. The number of choosers shown tells which step the import stopped at.
    for (const auto& c : cases) {
        cIO::SetImageDialogInitialFile("/somewhere/before.png");
        cIO::SetImageDialogInitialPath("Before/");
        cStr path("Textures/old.dds");
        cMaterial_ImportArgs args = ArgsOf(c.Type, &path);
        ChooserAnswer answer;
        answer.Replies = c.Replies;
        cMaterial_Import(&args);
        EXPECT_FALSE(args.Done) << c.Name;
        EXPECT_EQ(answer.Count(), c.Shown) << c.Name;
        EXPECT_EQ(Remembered(), "/somewhere/before.png | Before/") << c.Name;
        EXPECT_STREQ(path.Ptr(), "Textures/old.dds") << c.Name;
    }
}

// With no path given, the import stops before any dialog appears and before the remembered file
// changes.
TEST_F(MaterialImport, AnInterfaceMapWithoutAPathFailsBeforeAnyDialog) {
    cMaterial_ImportArgs args = ArgsOf(cMaterial::ImportType::InterfaceMap, nullptr);
    ChooserAnswer answer;
    cIO::SetImageDialogInitialFile("before.png");
    cMaterial_Import(&args);
    EXPECT_FALSE(args.Done);
    EXPECT_EQ(answer.Count(), 0);
    EXPECT_STREQ(cIO::GetImageDialogInitialFile().Ptr(), "before.png");
}

TEST_F(MaterialImport, AnInterfaceMapIsProposedUnderItsOwnName) {
    MakeFolders(data + "/Ui");
    const std::string source = MakeImage("Sources/hud.png", {"-size", "16x8", "xc:#10203080"}, "PNG32:");
    // An existing name is proposed as it is, inside its own folder.
    cStr path("Ui/hud.dds");
    cMaterial_ImportArgs args = ArgsOf(cMaterial::ImportType::InterfaceMap, &path);
    ChooserAnswer answer;
    answer.Replies = {Pick(source), SaveAs("hud2.dds")};
    std::string proposed;
    answer.OnShown = [&](GtkFileChooser*) { proposed = Remembered(); };
    cMaterial_Import(&args);
    ASSERT_TRUE(args.Done);
    EXPECT_EQ(proposed, "Ui/hud.dds | Ui/");
    EXPECT_STREQ(path.Ptr(), "Ui/hud2.dds");
    DdsSeen seen = SeeDds(data + "/Ui/hud2.dds");
    // A 16x8 source gives five levels: 16, 8, 4, 2, 1.
    EXPECT_EQ(seen.Compression, "DXT1");  // colour only
    EXPECT_EQ(seen.MipMaps, 5);
}

TEST_F(MaterialImport, HeightMapsKeepTheHeightAsAlphaWhenAsked) {
    ORVEX_IN_OWN_PROCESS();  // the dialogs remember their folders for the process
    MakeFolders(data + "/Textures");
    const std::string height = MakeImage("Sources/bumps.png", {"-size", "32x32", "radial-gradient:white-black"}, "PNG24:");
    for (bool alpha : {true, false}) {
        cStr path;
        cMaterial_ImportArgs args = ArgsOf(cMaterial::ImportType::HeightMap, &path);
        args.SaveHeightAsAlpha = alpha;
        args.HeightStrength = 2;
        ChooserAnswer answer;
        answer.Replies = {Pick(height), SaveAs(alpha ? "with.dds" : "without.dds")};
        cMaterial_Import(&args);
        ASSERT_TRUE(args.Done);
        EXPECT_STREQ(path.Ptr(), alpha ? "Textures/with.dds" : "Textures/without.dds");
        DdsSeen seen = SeeDds(data + "/" + path.Ptr());
        EXPECT_EQ(seen.Compression, alpha ? "DXT5" : "DXT1");
        // A 32x32 source gives six levels.
        EXPECT_EQ(seen.MipMaps, 6);
    }
}

// One answer serves both imports in order. The 64x64 normals and the 32x32 height differ in size,
// so the blend is skipped. The result must then match the height-only import byte for byte.
TEST_F(MaterialImport, NormalMapsOfAnotherSizeAreNotBlended) {
    ORVEX_IN_OWN_PROCESS();  // the dialogs remember their folders for the process
    MakeFolders(data + "/Textures");
    const std::string normals = MakeImage("Sources/normals.png", {"-size", "64x64", "xc:#8080FF"}, "PNG24:");
    const std::string height = MakeImage("Sources/bumps.png", {"-size", "32x32", "radial-gradient:white-black"}, "PNG24:");
    cStr blended, alone;
    cMaterial_ImportArgs args = ArgsOf(cMaterial::ImportType::HeightOverNormalMap, &blended);
    ChooserAnswer answer;
    answer.Replies = {Pick(normals), Pick(height), SaveAs("over.dds"), Pick(height), SaveAs("alone.dds")};
    cMaterial_Import(&args);
    ASSERT_TRUE(args.Done);
    // The height's chooser opens in the folder of the normals just picked.
    EXPECT_EQ(answer.Seen()[1].Folder, data + "/Sources");
    args = ArgsOf(cMaterial::ImportType::HeightMap, &alone);
    cMaterial_Import(&args);
    ASSERT_TRUE(args.Done);
    const std::string over = ReadText(data + "/Textures/over.dds");
    // More than the 128-byte DDS header, so the comparison covers pixel data too.
    EXPECT_GT(over.size(), 128u);
    EXPECT_EQ(over, ReadText(data + "/Textures/alone.dds"));
}

// Reference pixels from Python, every step rounded to float32 as the import does.
TEST(cMaterial_ImportBlend, AddsTheNormalsSlopes) {
    // A is the normal map and B the image blended into it; the blend writes Out back over B. For
    // example, two flat normals (128,128,255) give (128,128,254).
    struct {
        unsigned char A[3], B[3], Out[3];
    } cases[] = {{{128, 128, 255}, {128, 128, 255}, {128, 128, 254}}, {{255, 128, 128}, {128, 128, 255}, {254, 128, 127}},
                 {{128, 128, 255}, {200, 60, 220}, {182, 76, 230}},   {{10, 240, 150}, {90, 30, 250}, {1, 138, 145}},
                 {{0, 0, 0}, {128, 128, 128}, {127, 127, 0}},         {{127, 127, 127}, {127, 127, 127}, {42, 42, 84}}};
    // All six cases are laid side by side as one row of six pixels.
    const int n = int(sizeof cases / sizeof cases[0]);
    cImage normals(cFormat::Rgb8, n, 1, 1, 1), image(cFormat::Rgb8, n, 1, 1, 1);
    for (int i = 0; i < n; i++) {
        memcpy(normals.Pixels + 3 * i, cases[i].A, 3);
        memcpy(image.Pixels + 3 * i, cases[i].B, 3);
    }
    // The blend works pixel by pixel and overwrites the pixels of image.
    cMaterial_ImportBlend(normals, &image);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(image.Pixels[3 * i + c], cases[i].Out[c]) << i << "," << c;
}
