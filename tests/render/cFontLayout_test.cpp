#include "render/cFontLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/render/ExpectRect.h"
#include "tests/render/FontFixture.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Codes 32 to 126: quads of 5 x 8 at offset (1, 2), advance 7; 'B' advances 6.
// Line height 13, Base 10, Border 1.
cFont TestFont() {
    std::vector<GlyphSpec> glyphs = GlyphRange(32, 126, 5, 8, 7);
    glyphs['B' - 32].AdvanceX = 6;
    return MakeFont(10, 13, 1, glyphs);
}

std::vector<unsigned short> Codes(const char* text) {
    std::vector<unsigned short> codes;
    for (const char* p = text; *p; p++) codes.push_back((unsigned char)*p);
    return codes;
}

cRect Lay(const cFont& font, const std::vector<unsigned short>& codes, float x, float y, int flags,
          cList<cFontLayout::Quad>* quads = nullptr) {
    return cFontLayout::Layout(font, codes.data(), int(codes.size()), x, y, flags, quads);
}

}  // namespace

TEST(cFontLayout, CellRunsOverTheAdvancesAndHangsBelowThePenLine) {
    cFont font = TestFont();
    cList<cFontLayout::Quad> quads;
    ExpectRect(Lay(font, Codes("AB"), 0, 0, cFontLayout::MeasureOnly, &quads), 0, -13, 13, 0);
    EXPECT_EQ(quads.Count(), 0) << "measuring builds no quads";
}

TEST(cFontLayout, StartsOnTheRoundedPointAndPlacesEachGlyph) {
    cFont font = TestFont();
    cList<cFontLayout::Quad> quads;
    cRect r = Lay(font, Codes("A B"), 10.4f, 20.6f, 0, &quads);
    ExpectRect(r, 10, 8, 30, 21);  // pen (10, 21); advances 7, 7 and 6
    ASSERT_EQ(quads.Count(), 2) << "a space has no quad";
    const cFontLayout::Quad& a = quads[0];
    EXPECT_EQ(a.X0, 11);  // pen x + offset 1
    EXPECT_EQ(a.X1, 16);
    EXPECT_EQ(a.Y1, 19);  // pen line 21 minus offset 2
    EXPECT_EQ(a.Y0, 11);
    EXPECT_EQ(a.U0, 'A');
    EXPECT_EQ(a.U1, 'A' + 0.5f);
    EXPECT_EQ(a.V0, 0.25f);
    EXPECT_EQ(a.V1, 0.75f);
    EXPECT_EQ(quads[1].X0, 25);  // after 'A' and the space
    EXPECT_EQ(quads[1].U0, 'B');
}

TEST(cFontLayout, PlacementFlagsMoveTheRectangleAndTheQuads) {
    cFont font = TestFont();
    struct Case {
        const char* What;
        int Flags;
        float Left, Top, Right, Bottom;
    } cases[] = {
        // "A" at (100, 50): cell 100..107 by 37..50.
        {"none", 0, 100, 37, 107, 50},
        {"centre x: 103 is the rounded-down middle", 0x01, 97, 37, 104, 50},
        {"right edge on x", 0x02, 93, 37, 100, 50},
        {"centre x wins over right", 0x03, 97, 37, 104, 50},
        {"centre y: middle 43.5 rounds to 43", 0x04, 100, 44, 107, 57},
        {"baseline: up by Base", 0x08, 100, 47, 107, 60},
        {"lower edge on y", 0x10, 100, 50, 107, 63},
        {"centre y wins over lower edge", 0x14, 100, 44, 107, 57},
        // Tight: the quad 101..106 by 40..48 shrunk by the border 1.
        {"tight: left and upper edge on the point", 0x40, 100, 44, 103, 50},
        {"tight with centre x: 103.5 rounds to 103", 0x41, 99, 44, 102, 50},
        {"tight with baseline", 0x48, 100, 51, 103, 57},
    };
    for (const Case& c : cases) {
        cList<cFontLayout::Quad> quads;
        cRect r = Lay(font, Codes("A"), 100, 50, c.Flags, &quads);
        SCOPED_TRACE(c.What);
        ExpectRect(r, c.Left, c.Top, c.Right, c.Bottom);
        ASSERT_EQ(quads.Count(), 1) << c.What;
        // The quad moves with the rectangle: it stays 1 right of the cell's
        // left edge and 2 below its upper edge (the border inside the tight box).
        float quadLeft = (c.Flags & 0x40) ? r.Left - 1 : r.Left + 1;
        float quadTop = (c.Flags & 0x40) ? r.Bottom + 1 : r.Bottom - 2;
        EXPECT_FLOAT_EQ(quads[0].X0, quadLeft) << c.What;
        EXPECT_FLOAT_EQ(quads[0].Y1, quadTop) << c.What;
    }
}

TEST(cFontLayout, TightBoxesAndSpaces) {
    cFont font = TestFont();
    // Measuring tight (0x60): no quads, the inked box of "AB": quads 1..6 and
    // 8..13 shrunk by 1, placed at (0, 0).
    cList<cFontLayout::Quad> quads;
    ExpectRect(Lay(font, Codes("AB"), 0, 0, 0x60, &quads), 0, -6, 10, 0);
    EXPECT_EQ(quads.Count(), 0);

    cRect spaces = Lay(font, Codes("   "), 0, 0, 0x40);
    EXPECT_GT(spaces.Left, spaces.Right) << "only spaces: the tight box stays empty";

    ExpectRect(Lay(font, Codes(" "), 5, 0, 0), 5, -13, 12, 0);
}

TEST(cFontLayout, AMissingCharacterTakesTheStandInOrIsLeftOut) {
    cList<cFontLayout::Quad> quads;
    std::vector<unsigned short> text = {'A', 0xE9, 'A'};
    cRect r = Lay(TestFont(), text, 0, 0, 0, &quads);
    ASSERT_EQ(quads.Count(), 3);
    EXPECT_EQ(quads[1].U0, '?');
    EXPECT_EQ(r.Right, 21);

    // Fewer than 32 glyphs: no stand-in to read, the character is skipped.
    cFont small = MakeFont(10, 13, 1, GlyphRange(65, 70, 5, 8, 7));
    quads.Clear();
    r = Lay(small, text, 0, 0, 0, &quads);
    EXPECT_EQ(quads.Count(), 2);
    EXPECT_EQ(r.Right, 14);
}

TEST(cFontLayout, KeepPrintableDropsBytesWithoutGlyphs) {
    cFont font = TestFont();
    struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"a\tb", "ab"},
        {"caf\xC3\xA9!", "caf!"},  // both bytes of a two-byte character
        {"", ""},
        {"~ ", "~ "},
    };
    for (auto c : cases) {
        cStr text(c.In);
        cFontLayout::KeepPrintable(font, &text);
        EXPECT_STREQ(text.Ptr(), c.Out) << c.In;
    }

    // A byte from 0x80 on asks for its code widened with the sign.
    cFont high = MakeFont(0, 0, 0, {{'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0xFFC3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    cStr text("a\xC3\xA9\xC3");
    cFontLayout::KeepPrintable(high, &text);
    EXPECT_STREQ(text.Ptr(), "a\xC3\xC3");

    // A long paste, far past the steps a string grows by, keeps every byte
    // that has a glyph, in order.
    std::string pasted, kept;
    for (int i = 0; i < 300000; i++) {
        char c = char(i % 7 == 0 ? '\t' : i % 11 == 0 ? '\xE9' : ' ' + i % 95);
        pasted += c;
        if (c != '\t' && c != '\xE9') kept += c;
    }
    cStr paste(pasted.c_str());
    cFontLayout::KeepPrintable(font, &paste);
    EXPECT_EQ(std::string(paste.Ptr()), kept);
}
