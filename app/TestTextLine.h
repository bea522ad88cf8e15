// The interactive tests' text lines: a line drawn piece by piece, each piece
// in its own colour, some of them highlighted in a larger font; and vectors
// written as text.
#pragma once

#include "foundation/cColor.h"
#include "foundation/cRect.h"
#include "foundation/cVec2.h"

namespace orvex {

/*
================================================================================
cTestTextPiece

One piece of a line. A highlighted piece shows its second text (the first when
it has none) in the highlight font and colour, 6 pixels lower.
================================================================================
*/
struct cTestTextPiece {
    const char* Text;
    const char* HighlightedText;  // null: Text in either state
    cColor Color;
    cColor HighlightedColor;
    bool Highlighted;
};

// Draws the pieces from start with their cell rectangles' top edges on the
// running y (text flags 16); x grows after each piece by the width of its
// cells, measured in the font it was drawn in.
void cTestTextLine_Draw(const cTestTextPiece* pieces, int count, const cVec2& start, int font, int highlightFont);
// The box of the glyphs the same call of cTestTextLine_Draw draws, from the
// fonts' metrics; nothing is drawn. Empty when no glyph shows (a missing
// font).
cRect cTestTextLine_Measure(const cTestTextPiece* pieces, int count, const cVec2& start, int font, int highlightFont);

// The box of the glyphs cRender::DrawString draws for these arguments, from
// the font's metrics (tighter than the text's cells, which hold the line's
// spacing); empty when none shows.
cRect cTestTextLine_Ink(int font, const char* text, float x, float y, int flags);
// The smallest rectangle holding both; an empty one adds nothing.
cRect cTestTextLine_Union(const cRect& a, const cRect& b);

// Writes the values into out (size bytes, always terminated) as the vectors'
// ToString writes them, separated by blanks, without the list that makes on
// the heap: the tests' frames allocate nothing once warm.
void cTestTextLine_Floats(char* out, int size, const float* values, int count, int decimals);

}  // namespace orvex
