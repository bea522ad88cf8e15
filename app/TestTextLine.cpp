#include "app/TestTextLine.h"

#include <cmath>
#include <cstdio>

#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "render/cFont.h"
#include "render/cFontLayout.h"
#include "render/cRender.h"

namespace orvex {

// The smaller y of a text's cell rectangle lies on y.
static const int TopEdgeOnY = 16;

// Draws the pieces, or only measures their glyphs' box.
static cRect LayOutLine(const cTestTextPiece* pieces, int count, const cVec2& start, int font, int highlightFont,
                        bool draw) {
    float x = start.x;
    cRect ink = cRect::Empty;
    for (int i = 0; i < count; i++) {
        const cTestTextPiece& piece = pieces[i];
        bool lit = piece.Highlighted;
        const char* text = lit && piece.HighlightedText ? piece.HighlightedText : piece.Text;
        int pieceFont = lit ? highlightFont : font;
        // The larger font sits lower so that both share a baseline by eye.
        float y = lit ? start.y - 6 : start.y;
        if (draw) cRender::DrawString(pieceFont, text, x, y, TopEdgeOnY, lit ? piece.HighlightedColor : piece.Color);
        else ink = cTestTextLine_Union(ink, cTestTextLine_Ink(pieceFont, text, x, y, TopEdgeOnY));
        x += cRender::MeasureStringCells(pieceFont, text).Width();
    }
    return ink;
}

void cTestTextLine_Draw(const cTestTextPiece* pieces, int count, const cVec2& start, int font, int highlightFont) {
    LayOutLine(pieces, count, start, font, highlightFont, true);
}

cRect cTestTextLine_Measure(const cTestTextPiece* pieces, int count, const cVec2& start, int font, int highlightFont) {
    return LayOutLine(pieces, count, start, font, highlightFont, false);
}

// The glyph quads of the layout the renderer would draw; the scratch lists
// keep their storage, so measuring allocates nothing once warm.
cRect cTestTextLine_Ink(int font, const char* text, float x, float y, int flags) {
    const cFont* metrics = cRender::GetFont(font);
    if (!metrics || !text || !text[0]) return cRect::Empty;
    static cStr utf8;
    static cList<unsigned short> codes;
    static cList<cFontLayout::Quad> quads;
    utf8 = text;
    utf8.DecodeUTF8(&codes);
    quads.Clear();
    cFontLayout::Layout(*metrics, codes.Ptr(), codes.Count(), x, y, flags & ~cFontLayout::MeasureOnly, &quads);
    cRect ink = cRect::Empty;
    for (int i = 0; i < quads.Count(); i++) {
        const cFontLayout::Quad& q = quads[i];
        ink = cTestTextLine_Union(ink, cRect(q.X0, q.Y0, q.X1, q.Y1));
    }
    return ink;
}

cRect cTestTextLine_Union(const cRect& a, const cRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return cRect(std::fmin(a.Left, b.Left), std::fmin(a.Top, b.Top), std::fmax(a.Right, b.Right),
                 std::fmax(a.Bottom, b.Bottom));
}

void cTestTextLine_Floats(char* out, int size, const float* values, int count, int decimals) {
    int used = 0;
    out[0] = 0;
    for (int i = 0; i < count && used < size; i++) {
        int n = snprintf(out + used, size_t(size - used), i ? " %s" : "%s", cStr::ToString(values[i], decimals).Ptr());
        if (n < 0) break;
        used += n;
    }
}

}  // namespace orvex
