// The fonts of Data.Penmark/Fonts: re-read with cFont::Read, measured against
// their atlas pictures (sized by ImageMagick), and made again by the font
// generator of tools/ to show that the committed files are its output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/cFont.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Folder of the committed fonts; each stem below names a ".cFont" file and a ".png" atlas here.
const std::string FontFolder = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Fonts/";
// Six stems, each passed to the generator exactly as written; the refusal test below expects a
// stem with no size, or with letters the generator does not know (as "Tahoma X8"), to be rejected.
const std::vector<std::string> Stems = {"Tahoma 8",    "Tahoma B8",         "Calibri 11",
                                        "Calibri 16", "Calibri B24",       "Comic Sans MS BI24"};

// Returns false only when ReadText reports "<missing>", and then *consumed is left unset;
// otherwise *consumed is Pos minus Size after Read, so 0 means Read stopped on the last byte and a
// negative value counts the bytes left over.
bool ReadFont(const std::string& path, cFont* font, int* consumed) {
    std::string bytes = ReadText(path);
    if (bytes == "<missing>") return false;
    cFile file;
    file.Copy(bytes.data(), int(bytes.size()), path.c_str());
    bool ok = font->Read(file);
    *consumed = file.Pos - file.Size();
    return ok;
}

}  // namespace

TEST(GeneratedFonts, CommittedFontsReadBackWithTheirAtlases) {
    for (const std::string& stem : Stems) {
        SCOPED_TRACE(stem);
        cFont font;
        int left = 0;
        // ASSERT ends the whole test at the first stem that fails; SCOPED_TRACE above names that
        // stem.
        ASSERT_TRUE(ReadFont(FontFolder + stem + ".cFont", &font, &left));
        EXPECT_EQ(left, 0) << "the file ends after Border";
        // ImageMagick's identify prints the atlas size as "width height", and sscanf splits it
        // into w and h for the UV checks below.
        ToolResult size = RunTool({"identify", "-format", "%w %h", FontFolder + stem + ".png"});
        ASSERT_EQ(size.Status, 0) << size.Err;
        int w = 0, h = 0;
        ASSERT_EQ(sscanf(size.Out.c_str(), "%d %d", &w, &h), 2);

        ASSERT_GT(font.Glyphs.Count(), cFont::StandInIndex);
        EXPECT_EQ(font.Glyphs[cFont::StandInIndex].Code, '?');
        for (unsigned short c = 32; c <= 126; c++) EXPECT_GE(font.FindGlyph(c), 0) << c;
        EXPECT_GE(font.FindGlyph(0xE9), 0);
        EXPECT_GT(font.LineHeight, font.Base);

        for (int i = 0; i < font.Glyphs.Count(); i++) {
            const cFont::Glyph& g = font.Glyphs[i];
            if (i > 0) {
                // Codes must rise strictly: lookup is a binary search, so a duplicate code or a
                // step back would hide glyphs.
                EXPECT_LT(font.Glyphs[i - 1].Code, g.Code);
            }
            EXPECT_GT(g.Advance.x, 0) << g.Code;
            // A glyph with no width has no quad in the atlas; only its advance is checked.
            if (g.Size.x == 0) continue;
            // Each quad is whole atlas pixels inside the picture.
            EXPECT_GE(g.U0, 0);
            EXPECT_LE(g.U1, 1);
            EXPECT_GE(g.V0, 0);
            EXPECT_LE(g.V1, 1);
            // The UV span times the atlas size must equal the glyph's pixel size: in an atlas 256
            // wide, a 5-pixel glyph spans 5/256 in U.
            EXPECT_FLOAT_EQ((g.U1 - g.U0) * float(w), float(g.Size.x)) << g.Code;
            EXPECT_FLOAT_EQ((g.V1 - g.V0) * float(h), float(g.Size.y)) << g.Code;
        }
        // Capitals stand on the baseline: 'H' ends one border below it.
        const cFont::Glyph& H = font.Glyphs[font.FindGlyph('H')];
        // Offset.y plus Size.y is the quad's lower edge; taking off Border must land exactly on
        // Base.
        EXPECT_EQ(H.Offset.y + H.Size.y - font.Border, font.Base);
    }
}

// Regenerates all six fonts into a fresh folder and compares every output file, byte for byte,
// with the committed copy.
TEST(GeneratedFonts, TheGeneratorMakesTheCommittedFilesAgain) {
    std::string out = TestDataFolder() + "/fonts";
    MakeFolders(out);
    std::vector<std::string> argv = {ORVEX_FONTGEN, "--out", out};
    argv.insert(argv.end(), Stems.begin(), Stems.end());
    ToolResult r = RunTool(argv);
    ASSERT_EQ(r.Status, 0) << r.Err;
    for (const std::string& stem : Stems) {
        for (const char* ext : {".cFont", ".png"}) {
            std::string made = ReadText(out + "/" + stem + ext);
            ASSERT_NE(made, "<missing>") << stem << ext;
            // EXPECT_TRUE on == makes a failure report only the stem and extension, not the binary
            // contents.
            EXPECT_TRUE(made == ReadText(FontFolder + stem + ext)) << stem << ext << " differs from the committed file";
        }
    }
}

// Each case must end with a nonzero status and a message on the error output.
TEST(GeneratedFonts, TheGeneratorRefusesFontsWithoutAStandIn) {
    std::string out = TestDataFolder() + "/refused";
    MakeFolders(out);
    struct Case {
        const char* What;
        std::vector<std::string> Args;
    } cases[] = {
        {"26 glyphs: no glyph 31", {"--codes", "65-90", "Tahoma 8"}},
        {"no size in the stem", {"Tahoma"}},
        {"letters the stem does not know", {"Tahoma X8"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {ORVEX_FONTGEN, "--out", out};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        ToolResult r = RunTool(argv);
        EXPECT_NE(r.Status, 0) << c.What;
        EXPECT_FALSE(r.Err.empty()) << c.What;
    }
    // The first case names "Tahoma 8" but asks only for codes 65 to 90, too few to reach list
    // position 31; a refused run must leave neither of its files.
    EXPECT_FALSE(Exists(out + "/Tahoma 8.cFont"));
    EXPECT_FALSE(Exists(out + "/Tahoma 8.png"));
}
