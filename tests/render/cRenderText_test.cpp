// The font cache and text drawing through the recording back end: fonts are
// written as ".cFont" bytes into the test's data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "render/cFont.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/DrawRecording.h"
#include "tests/render/ExpectRect.h"
#include "tests/render/FontFixture.h"
#include "tests/support/LogDialog.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Vertex with position, packed colour and texture coordinate, the layout of glyph quads.
typedef cVertex::PositionColoredTextured PCT;

// Codes 32 to 126 (so '?' is list position 31): quads 5 x 8 at offset
// (1, 2), advance 7, 'B' advancing 6; the code is each glyph's U0.
// Line height 13, Base 10, Border 1.
void WriteFont(const char* stem) {
    std::vector<GlyphSpec> glyphs = GlyphRange(32, 126, 5, 8, 7);
    // List index is the code minus 32, since the range starts at 32.
    glyphs['B' - 32].AdvanceX = 6;
    std::string folder = TestDataFolder() + "/Fonts";
    // The result is ignored because the folder may already exist from an earlier test.
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/" + stem + ".cFont", std::ios::binary)
        << FontBytes(10, 0, 13, uint32_t(glyphs.size()), glyphs, 1);
}

// Writes arbitrary bytes under the font file name, so tests can make malformed fonts.
void WriteBytes(const char* stem, const std::string& bytes) {
    std::string folder = TestDataFolder() + "/Fonts";
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/" + stem + ".cFont", std::ios::binary) << bytes;
}

}  // namespace

TEST(cRenderText, FontsLoadOnceAndKeepTheirIds) {
    RecordingRenderer render;
    WriteFont("Test Font");
    WriteFont("Other");
    // Loaded fonts stay cached across tests in the process, so new ids start at the current count.
    int first = cRender::GetRenderFonts()->Count();  // ids run on in load order
    int id = cRender::GetFontID("Test Font");
    ASSERT_EQ(id, first);
    EXPECT_EQ(cRender::GetFontID("Other"), first + 1);
    // Lookup ignores case and returns the cached id without loading again.
    EXPECT_EQ(cRender::GetFontID("TEST font"), id) << "found without case";
    EXPECT_EQ(render->Count("AddTexture"), 2) << "the atlas of each font once";
    // The atlas path is built from the font name as Fonts/<name>.png.
    EXPECT_EQ(render->Textures[cRender::GetFontTextureID(id)], "Fonts/Test Font.png");
    EXPECT_STREQ((*cRender::GetRenderFonts())[id].Name.Ptr(), "Test Font") << "the name as first asked for";
    ASSERT_NE(cRender::GetFont(id), nullptr);
    EXPECT_EQ(cRender::GetFont(id)->LineHeight, 13);
    EXPECT_EQ(cRender::GetFont(-1), nullptr);
    EXPECT_EQ(cRender::GetFont(first + 2), nullptr);
    EXPECT_EQ(cRender::GetFontTextureID(-1), -1);
    EXPECT_EQ(cRender::GetFontID(nullptr), -1);
    EXPECT_EQ(cRender::GetFontID(""), -1);
}

TEST(cRenderText, FontsThatCannotBeReadAreRefusedEveryTime) {
    RecordingRenderer render;
    int cached = cRender::GetRenderFonts()->Count();
    {
        // Answers "Ignore" to the error dialog; counts are only checked where a display can show
        // it.
        LogDialogAnswer answer("Ignore");
        EXPECT_EQ(cRender::GetFontID("Missing"), -1);
        // The second call logs again, so Count is 2 with a display.
        EXPECT_EQ(cRender::GetFontID("Missing"), -1) << "a failure is not cached";
        if (LogDialogAnswer::HasDisplay()) {
            EXPECT_EQ(answer.Count(), 2);
        }
    }
    std::vector<GlyphSpec> glyphs = GlyphRange(32, 40, 5, 8, 7);
    std::string bytes = FontBytes(10, 0, 13, uint32_t(glyphs.size()), glyphs, 1);
    // One byte short of the full font file.
    WriteBytes("Short", bytes.substr(0, bytes.size() - 1));  // ends before Border
    {
        LogDialogAnswer answer("Ignore");
        EXPECT_EQ(cRender::GetFontID("Short"), -1);
        if (LogDialogAnswer::HasDisplay()) {
            ASSERT_EQ(answer.Count(), 1);
            EXPECT_NE(answer.Last().Text.find("Font format file \"Fonts/Short.cFont\" has wrong size."),
                      std::string::npos);
        }
    }
    // Neither failure adds a cache entry or an atlas texture.
    EXPECT_EQ(cRender::GetRenderFonts()->Count(), cached);
    EXPECT_EQ(render->Count("AddTexture"), 0);
}

TEST(cRenderText, AStringIsOneBatchOfGlyphQuads) {
    RecordingRenderer render;
    WriteFont("Test");
    int font = cRender::GetFontID("Test");
    // Wireframe is on so the test can see text turn it off and restore it.
    cRender::SetWireframe(true);
    render->Clear();
    cRect r = cRender::DrawString(font, "A B", 10.4f, 20.6f, cColor(0, 1, 0, 1));
    // The top is the pen's 21 less line height 13, giving 8; the right is 10 + 7 + 7 + 6 = 30.
    ExpectRect(r, 10, 8, 30, 21);  // pen (10, 21); advances 7, 7, 6
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "Font");
    EXPECT_EQ(d.Topology, cTopology::Triangles);
    std::vector<PCT> v = VerticesOf<PCT>(d);
    ASSERT_EQ(v.size(), 8u) << "two quads: the space has none";
    // 'A': x 11..16, y 11..19; corners (x0, y1), (x0, y0), (x1, y0), (x1, y1).
    EXPECT_EQ(v[0].Pos, cVec3(11, 19, 0));
    // U starts at the glyph's code, as the font was written, and V spans 0.25 to 0.75.
    EXPECT_EQ(v[0].TexCoord, cVec2('A', 0.75f));
    EXPECT_EQ(v[1].Pos, cVec3(11, 11, 0));
    EXPECT_EQ(v[1].TexCoord, cVec2('A', 0.25f));
    EXPECT_EQ(v[2].Pos, cVec3(16, 11, 0));
    EXPECT_EQ(v[2].TexCoord, cVec2('A' + 0.5f, 0.25f));
    EXPECT_EQ(v[3].TexCoord, cVec2('A' + 0.5f, 0.75f));
    // 10 + 7 + 7 for the pen, plus the glyph's x offset 1, gives 25.
    EXPECT_EQ(v[4].Pos, cVec3(25, 19, 0)) << "'B' after two advances of 7";
    EXPECT_EQ(v[0].Color, 0xFF00FF00u);
    EXPECT_EQ(IndicesOf(d), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // The atlas bound to the font's sampler with linear clamped filtering.
    int sampler = -1;
    // Finds the constant slot recorded as "<shader>:s_Glyphs", the slot SetTexture must bind the
    // atlas to.
    for (size_t i = 0; i < render->Constants.size(); i++)
        if (render->Constants[i] == std::to_string(d.Shader) + ":s_Glyphs") sampler = int(i);
    EXPECT_EQ(render->Matching("SetTexture"),
              std::vector<std::string>{"SetTexture(" + std::to_string(sampler) + ", " +
                                       std::to_string(cRender::GetFontTextureID(font)) + ")"});
    ASSERT_FALSE(render->SamplerStates.empty());
    EXPECT_EQ(render->SamplerStates.back().Filter, cFilter::Linear);
    EXPECT_EQ(render->SamplerStates.back().U, cAddressMode::Clamp);
    EXPECT_EQ(render->Matching("SetWireframe"), (std::vector<std::string>{"SetWireframe(0)", "SetWireframe(1)"}))
        << "text is drawn solid, and wireframe restored";
    EXPECT_TRUE(cRender::GetWireframe());
    // The first string sets blending; the second below must leave it as it is.
    EXPECT_EQ(render->Count("SetBlendState"), 1);

    render->Clear();
    cRender::DrawString(font, "A", 0, 0);
    EXPECT_EQ(VerticesOf<PCT>(render->Draws[0])[0].Color, 0xFF000000u) << "black without a colour";
    EXPECT_EQ(render->Count("SetBlendState"), 0) << "states stay set between strings";
}

TEST(cRenderText, MissingCharactersUseTheStandInGlyph) {
    RecordingRenderer render;
    WriteFont("Test");
    int font = cRender::GetFontID("Test");
    render->Clear();
    cRect r = cRender::DrawString(font, "\xC3\xA9", 0, 0);  // U+00E9, not in the font
    ASSERT_EQ(render->Draws.size(), 1u);
    // The '?' glyph stands in, so U starts at its code.
    EXPECT_EQ(VerticesOf<PCT>(render->Draws[0])[0].TexCoord.x, float('?'));
    // The rectangle ends after one advance of 7 from 0.
    EXPECT_FLOAT_EQ(r.Right, 7);
}

TEST(cRenderText, NothingIsDrawnWithoutAFontOrText) {
    RecordingRenderer render;
    WriteFont("Test");
    int font = cRender::GetFontID("Test");
    render->Clear();
    EXPECT_EQ(cRender::DrawString(-1, "A", 5, 5), cRect::Zero);
    EXPECT_EQ(cRender::DrawString(font + 1, "A", 5, 5), cRect::Zero);
    EXPECT_EQ(cRender::DrawString(font, "", 5, 5), cRect::Zero);
    EXPECT_EQ(cRender::DrawString(font, static_cast<const char*>(nullptr), 5, 5), cRect::Zero);
    // A space has no quad but still returns its cell: top 5 - 13 = -8, right 5 + 7 = 12.
    ExpectRect(cRender::DrawString(font, " ", 5, 5), 5, -8, 12, 5);  // a space: no quad, its cell
    EXPECT_TRUE(render->Draws.empty());
}

TEST(cRenderText, MeasuringDrawsNothing) {
    RecordingRenderer render;
    WriteFont("Test");
    int font = cRender::GetFontID("Test");
    render->Clear();
    // Cells: advances 7 + 6 = 13 wide, line height 13 above the pen at y 0.
    ExpectRect(cRender::MeasureStringCells(font, "AB"), 0, -13, 13, 0);
    // Tight: glyph quads x 1..6 and 8..13, y -10..-2, shrunk by Border 1, upper left on (0, 0).
    ExpectRect(cRender::MeasureStringTightRect(font, "AB"), 0, -6, 10, 0);
    EXPECT_TRUE(render->Draws.empty());
}

TEST(cRenderText, EnsurePrintableKeepsWhatTheFontHas) {
    RecordingRenderer render;
    WriteFont("Test");
    int font = cRender::GetFontID("Test");
    cStr text = "a\tb\xC3\xA9";
    cRender::EnsurePrintable(font, &text);
    // The tab and the two-byte é fall outside the font's codes 32 to 126 and are removed.
    EXPECT_STREQ(text.Ptr(), "ab");
    cStr kept = "a\tb";
    cRender::EnsurePrintable(-1, &kept);
    EXPECT_STREQ(kept.Ptr(), "a\tb") << "no font: unchanged";
}

TEST(cRenderText, PointsInSpaceAreDrawnWhereTheViewerSeesThem) {
    RecordingRenderer render;
    WriteFont("Test");
    int font = cRender::GetFontID("Test");
    cViewer::CtorArgs args;
    args.SetDefaults();
    cViewer viewer(args);
    viewer.Viewport = cRect(0, 0, 200, 100);
    // Updated after the viewport change so the projection uses 200 x 100.
    viewer.Update(false);
    cRender::SetViewer(&viewer);

    cVec3 ahead = viewer.Pos + viewer.Forward * 10.0f;
    // On the axis of view: the middle of the viewport.
    ExpectRect(cRender::DrawString(font, "A", ahead, cColor::Red), 100, 37, 107, 50);
    ExpectRect(cRender::DrawString(font, "A", ahead, 0), 100, 37, 107, 50);
    // A point behind the viewer gives no rectangle.
    EXPECT_EQ(cRender::DrawString(font, "A", viewer.Pos - viewer.Forward * 10.0f, cColor::Red), cRect::Zero)
        << "behind the viewer";

    // Only the (point, flags) form goes through the world matrix.
    cVec3 right = viewer.Right * 2.0f;
    // Shifts world space 2 units along the viewer's right.
    cRender::SetWorldMatrix(cMat4::Translation(right.x, right.y, right.z));
    render->Clear();
    cRect moved = cRender::DrawString(font, "A", ahead, 0);
    // The form with a colour ignores the world matrix and stays where it was.
    cRect kept = cRender::DrawString(font, "A", ahead, 0, cColor::Red);
    EXPECT_GT(moved.Left, 100);
    ExpectRect(kept, 100, 37, 107, 50);
    ASSERT_EQ(render->Draws.size(), 2u);
    EXPECT_EQ(VerticesOf<PCT>(render->Draws[0])[0].Color, 0xFF000000u) << "the (point, flags) form draws black";
    // Restored so later draws are not shifted.
    cRender::SetWorldMatrix(cMat4::Identity);
}
