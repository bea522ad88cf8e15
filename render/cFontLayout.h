// cFontLayout: lays a line of text out in a bitmap font (the glyph quads, the
// text rectangle and its placement) for the renderer's text drawing and
// measuring. It touches no renderer state, so the rules stand on their own.
#pragma once

#include "foundation/cList.h"
#include "foundation/cRect.h"
#include "foundation/cStr.h"
#include "render/cFont.h"

namespace orvex {

/*
================================================================================
cFontLayout

Window pixels, y upward; a line hangs below its pen line. Horizontal placement
takes the first of CenterX, AlignRight, Tight that is set, vertical placement
the first of CenterY, Baseline, AlignBottom, Tight.
================================================================================
*/
struct cFontLayout {
    enum Flags {
        CenterX = 0x01,      // centre the text on x
        AlignRight = 0x02,   // right edge on x
        CenterY = 0x04,      // centre the text on y
        Baseline = 0x08,     // baseline on y: the text moves up by the font's Base
        AlignBottom = 0x10,  // lower edge on y
        MeasureOnly = 0x20,  // no quads
        Tight = 0x40,        // the rectangle is the union of the glyphs' inked quads
    };

    // One glyph quad: corners (X0, Y0) lower left and (X1, Y1) upper right,
    // with the atlas coordinates of those corners.
    struct Quad {
        float X0, Y0, X1, Y1;
        float U0, V0, U1, V1;
    };

    // Lays codes out from (x, y) rounded to whole pixels and returns the text
    // rectangle after placement. Unless MeasureOnly is set, the quads of the
    // visible glyphs (spaces have none) are appended to quads, placed as the
    // rectangle is. A code the font lacks takes the stand-in glyph, or is left
    // out when the font has none.
    static cRect Layout(const cFont& font, const unsigned short* codes, int count, float x, float y, int flags,
                        cList<Quad>* quads);

    // Keeps only the bytes of text whose code has a glyph in the font; a byte
    // counts as a signed 8-bit code, so every byte from 0x80 on asks for a
    // code from 0xFF80 on.
    static void KeepPrintable(const cFont& font, cStr* text);
};

}  // namespace orvex
