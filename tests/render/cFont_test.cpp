#include "render/cFont.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/render/FontFixture.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Values outside the usual ranges: UVs below 0 and above 1, offsets of ±70000 that do not fit in
// 16 bits, a negative advance and code 0xFFFE, so a field read narrower or clamped would come back
// different. Every float is an exact binary fraction, so exact comparison holds.
const std::vector<GlyphSpec> TwoGlyphs = {
    {65, 0.125f, 0.25f, 0.375f, 0.5f, -1, 2, 3, 4, 5, 6},
    {0xFFFE, -0.5f, 1.5f, 2.25f, 3.75f, 70000, -70000, 8, 9, 10, -11},
};

// When given, pos receives file.Pos after Read, which is the number of bytes consumed from the
// start.
bool ReadBytes(const std::string& bytes, cFont* font, int* pos = nullptr) {
    cFile file;
    file.Copy(bytes.data(), int(bytes.size()), "test.cFont");
    bool ok = font->Read(file);
    if (pos) *pos = file.Pos;
    return ok;
}

void ExpectGlyph(const cFont::Glyph& g, const GlyphSpec& s) {
    EXPECT_EQ(g.Code, s.Code);
    EXPECT_EQ(g.U0, s.U0);
    EXPECT_EQ(g.V0, s.V0);
    EXPECT_EQ(g.U1, s.U1);
    EXPECT_EQ(g.V1, s.V1);
    EXPECT_EQ(g.Offset.x, s.OffsetX);
    EXPECT_EQ(g.Offset.y, s.OffsetY);
    EXPECT_EQ(g.Size.x, s.Width);
    EXPECT_EQ(g.Size.y, s.Height);
    EXPECT_EQ(g.Advance.x, s.AdvanceX);
    EXPECT_EQ(g.Advance.y, s.AdvanceY);
}

}  // namespace

/*
================================================================================
Reading
================================================================================
*/
TEST(cFont, ReadsEveryFieldAndStopsAfterTheBorder) {
    // FontBytes takes Base, Reserved, LineHeight, glyph count, glyphs and Border; the eight
    // trailing bytes must stay unread.
    std::string bytes = FontBytes(10, -3, 13, 2, TwoGlyphs, 2) + "trailing";
    // 23 + 84 + 8 = 115 bytes.
    ASSERT_EQ(bytes.size(), 23u + 2 * 42 + 8);
    cFont font;
    int pos = 0;
    ASSERT_TRUE(ReadBytes(bytes, &font, &pos));
    // Read stops at byte 107, right after Border.
    EXPECT_EQ(pos, 23 + 2 * 42);
    EXPECT_EQ(font.Base, 10);
    EXPECT_EQ(font.Reserved, -3);
    EXPECT_EQ(font.LineHeight, 13);
    EXPECT_EQ(font.Border, 2);
    ASSERT_EQ(font.Glyphs.Count(), 2);
    ExpectGlyph(font.Glyphs[0], TwoGlyphs[0]);
    ExpectGlyph(font.Glyphs[1], TwoGlyphs[1]);
}

TEST(cFont, ReadsFromTheFilesPosition) {
    std::string bytes = "xyz" + FontBytes(1, 2, 3, 0, {}, 4);
    cFile file;
    file.Copy(bytes.data(), int(bytes.size()), "inner.cFont");
    // Reading starts at Pos, so the three leading bytes are skipped and Pos ends at 3 + 23 = 26.
    file.Pos = 3;
    cFont font;
    ASSERT_TRUE(font.Read(file));
    EXPECT_EQ(font.Base, 1);
    EXPECT_EQ(font.Border, 4);
    EXPECT_EQ(file.Pos, 26);
}

// Of the good 107 bytes, the second glyph spans 61 to 103 and Border spans 103 to 107, so a cut at
// 102 falls one byte short of the last glyph, 103 falls right before Border, and 18 falls inside
// the header.
TEST(cFont, RefusesBadHeadersAndShortFiles) {
    std::string good = FontBytes(10, 0, 13, 2, TwoGlyphs, 1);
    struct Case {
        const char* What;
        std::string Bytes;
        bool Accepted;
    } cases[] = {
        {"the two glyphs", good, true},
        {"no glyphs: 23 bytes", FontBytes(10, 0, 13, 0, {}, 1), true},
        {"magic written \"fc\"", FontBytes(10, 0, 13, 2, TwoGlyphs, 1, 0x6366), false},
        {"version 1", FontBytes(10, 0, 13, 2, TwoGlyphs, 1, 0x6663, 1), false},
        {"count 65537", FontBytes(10, 0, 13, 65537, TwoGlyphs, 1), false},
        {"count -1", FontBytes(10, 0, 13, 0xFFFFFFFFu, TwoGlyphs, 1), false},
        {"count above the glyphs present", FontBytes(10, 0, 13, 3, TwoGlyphs, 1), false},
        {"ends inside the last glyph", good.substr(0, 23 + 42 + 41 - 4), false},
        {"ends right before Border", good.substr(0, good.size() - 4), false},
        {"ends inside Border", good.substr(0, good.size() - 1), false},
        {"ends inside the header", good.substr(0, 18), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        cFont font;
        EXPECT_EQ(ReadBytes(c.Bytes, &font), c.Accepted) << c.What;
    }
}

// 65536 glyphs, codes 0 to 65535 once each, is the largest count accepted; Advance.x set to the
// code shows that each record landed in its own slot. The image is 23 + 65536 × 42 = 2,752,535
// bytes.
TEST(cFont, ReadsTheLargestCount) {
    std::vector<GlyphSpec> glyphs;
    for (unsigned c = 0; c < 65536; c++) glyphs.push_back({(unsigned short)c, 0, 0, 0, 0, 0, 0, 0, 0, int(c), 0});
    cFont font;
    ASSERT_TRUE(ReadBytes(FontBytes(0, 0, 0, 65536, glyphs, 7), &font));
    ASSERT_EQ(font.Glyphs.Count(), 65536);
    EXPECT_EQ(font.Glyphs[65535].Code, 65535);
    EXPECT_EQ(font.Glyphs[40000].Advance.x, 40000);
    EXPECT_EQ(font.Border, 7);
}

TEST(cFont, SortsGlyphsOutOfOrderSoThatLookupFindsThem) {
    // Lookup is a binary search: unsorted as read, 'A' and 'C' would be lost.
    std::vector<GlyphSpec> glyphs = {{67, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                     {66, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                     {65, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                     {66, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    cFont font;
    ASSERT_TRUE(ReadBytes(FontBytes(0, 0, 0, 4, glyphs, 0), &font));
    ASSERT_EQ(font.Glyphs.Count(), 4);
    EXPECT_EQ(font.Glyphs[0].U0, 1);
    EXPECT_EQ(font.Glyphs[1].U0, 2);  // equal codes keep their order
    EXPECT_EQ(font.Glyphs[2].U0, 4);
    EXPECT_EQ(font.Glyphs[3].U0, 3);
    EXPECT_EQ(font.FindGlyph(65), 0);
    EXPECT_EQ(font.FindGlyph(66), 1);
    // 67 moves behind both 66s to index 3; for 66 this font gives index 1, the first of the pair.
    EXPECT_EQ(font.FindGlyph(67), 3);
}

/*
================================================================================
Writing
================================================================================
*/
TEST(cFont, WritesTheBytesOfTheFormatAtThePosition) {
    cFont font;
    font.Base = 10;
    font.Reserved = -3;
    font.LineHeight = 13;
    font.Border = 2;
    for (const GlyphSpec& g : TwoGlyphs) font.Glyphs.Add(MakeGlyph(g));

    // Write inserts at Pos rather than overwriting: "tail" survives after the 107 new bytes, and
    // Pos ends at 4 + 107 = 111.
    cFile file;
    file.Copy("headtail", 8, "out.cFont");
    file.Pos = 4;
    font.Write(&file);
    EXPECT_EQ(file.Pos, 4 + 23 + 2 * 42);
    std::string written(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size()));
    EXPECT_EQ(written, "head" + FontBytes(10, -3, 13, 2, TwoGlyphs, 2) + "tail");

    // Rewinding to 4 reads the inserted bytes back, skipping the "head" prefix.
    file.Pos = 4;
    cFont back;
    ASSERT_TRUE(back.Read(file));
    EXPECT_EQ(back.Base, 10);
    ExpectGlyph(back.Glyphs[1], TwoGlyphs[1]);
}

// A default cFont has no glyphs, so it writes only the 19-byte header and the 4-byte Border.
TEST(cFont, WritesAFontWithoutGlyphsIn23Bytes) {
    cFile file;
    cFont().Write(&file);
    EXPECT_EQ(file.Size(), 23);
}

/*
================================================================================
Lookup
================================================================================
*/
TEST(cFont, FindGlyphIsExact) {
    // Holds codes 40, 50, 60 and 0xFFFF; misses are tried below, between and above them, including
    // 0xFFFE right next to the top code.
    cFont font = MakeFont(0, 0, 0, {{40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                    {60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    struct {
        unsigned short Code;
        int Index;
    } cases[] = {{40, 0}, {50, 1}, {60, 2}, {0xFFFF, 3}, {0, -1}, {39, -1}, {45, -1}, {61, -1}, {0xFFFE, -1}};
    for (auto c : cases) EXPECT_EQ(font.FindGlyph(c.Code), c.Index) << c.Code;

    // With one glyph, and with none, a miss still returns -1.
    cFont one = MakeFont(0, 0, 0, {{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(one.FindGlyph(7), 0);
    EXPECT_EQ(one.FindGlyph(6), -1);
    EXPECT_EQ(one.FindGlyph(8), -1);
    EXPECT_EQ(cFont().FindGlyph(0), -1);
}

TEST(cFont, TheStandInIsListPosition31OnlyWhenTheFontHasIt) {
    // Codes 32 to 126 fill indexes 0 to 94, so code c sits at c - 32 and index 31 holds code 63,
    // '?'.
    cFont full = MakeFont(0, 0, 0, GlyphRange(32, 126, 1, 1, 1));
    EXPECT_EQ(full.FindGlyphOrStandIn('A'), 'A' - 32);
    EXPECT_EQ(full.FindGlyphOrStandIn(0xE9), 31);
    EXPECT_EQ(full.Glyphs[31].Code, '?');

    cFont small = MakeFont(0, 0, 0, GlyphRange(32, 62, 1, 1, 1));  // 31 glyphs
    EXPECT_EQ(small.FindGlyphOrStandIn('0'), '0' - 32);
    EXPECT_EQ(small.FindGlyphOrStandIn('A'), -1);
}
