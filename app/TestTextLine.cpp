#include "app/TestTextLine.h"

#include <cstdio>

#include "foundation/cStr.h"
#include "render/cRender.h"

namespace orvex {

// The smaller y of a text's cell rectangle lies on y.
static const int TopEdgeOnY = 16;

void cTestTextLine_Draw(const cTestTextPiece* pieces, int count, const cVec2& start, int font, int highlightFont) {
    float x = start.x;
    for (int i = 0; i < count; i++) {
        const cTestTextPiece& piece = pieces[i];
        bool lit = piece.Highlighted;
        const char* text = lit && piece.HighlightedText ? piece.HighlightedText : piece.Text;
        int pieceFont = lit ? highlightFont : font;
        // The larger font sits lower so that both share a baseline by eye.
        float y = lit ? start.y - 6 : start.y;
        cRender::DrawString(pieceFont, text, x, y, TopEdgeOnY, lit ? piece.HighlightedColor : piece.Color);
        x += cRender::MeasureStringCells(pieceFont, text).Width();
    }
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
