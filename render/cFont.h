// cFont: the metrics of one bitmap font (where each glyph lies in the atlas
// picture and how the pen moves over it), read from and written to the
// ".cFont" files of the data folder's "Fonts".
#pragma once

#include "foundation/cFile.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "foundation/cVec.h"

namespace orvex {

/*
================================================================================
cFont

File layout, little-endian: magic "cf" (16 bits, 0x6663), version byte 0,
Base, Reserved, LineHeight, glyph count N (0 to 65536), N glyph records of 42
bytes (code 16 bits; U0, V0, U1, V1 floats; Offset, Size, Advance as pairs of
int32), then Border: 23 + 42 N bytes in all.

Glyphs are kept sorted by code, since lookup is a binary search: Read sorts a
file whose glyphs are out of order (keeping the order of equal codes).
A character the font lacks is drawn with the glyph at StandInIndex; a font of
fewer glyphs has no stand-in and such a character is left out.
================================================================================
*/
class cFont {
public:
    struct Glyph {
        unsigned short Code = 0;                // a UTF-16 code unit
        float U0 = 0, V0 = 0;                   // atlas coordinate of the corner of smaller x and y
        float U1 = 0, V1 = 0;                   // of the corner of larger x and y
        cVec<int, 2> Offset = cVec<int, 2>(0, 0);   // pen to left edge (x); pen line down to upper edge (y)
        cVec<int, 2> Size = cVec<int, 2>(0, 0);     // quad width and height in pixels
        cVec<int, 2> Advance = cVec<int, 2>(0, 0);  // pen movement after the glyph
    };

    static constexpr unsigned Magic = 0x6663;
    static constexpr int Version = 0;
    static constexpr int HeaderBytes = 19;   // magic to count
    static constexpr int GlyphBytes = 42;
    static constexpr int MaxGlyphs = 65536;
    static constexpr int StandInIndex = 31;  // '?' in a font whose codes start at the space

    int Base = 0;        // pen line (top of a text line) down to the baseline, pixels
    int Reserved = 0;    // kept with the file, read by nothing
    int LineHeight = 0;  // height of a text line, pixels
    cList<Glyph> Glyphs; // ascending Code
    int Border = 0;      // empty pixels around every glyph quad

    // Parses from the file's position and moves it past what was read; true
    // only when everything up to Border was there and magic, version and
    // count hold. On false the font may be partly filled: discard it.
    bool Read(const cFile& file);
    // Inserts the font at the file's position and moves past it. Checks nothing.
    void Write(cFile* file) const;

    // List index of the glyph of this code, -1 when there is none.
    int FindGlyph(unsigned short code) const;
    // The glyph of this code, else the stand-in; -1 when the font has neither.
    int FindGlyphOrStandIn(unsigned short code) const;
};

// One entry of the renderer's font cache (cRender::GetFontID).
struct cRender_FONT {
    cStr Name;           // as first requested
    cFont Font;
    int TextureID = -1;  // the atlas
};

}  // namespace orvex
