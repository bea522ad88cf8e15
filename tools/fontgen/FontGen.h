// The font generator's parts: the request read from a font stem, the glyphs
// rendered by FreeType, and the atlas they are packed into.
#pragma once

#include <string>
#include <vector>

#include "image/cImage.h"
#include "render/cFont.h"

namespace fontgen {

// What a stem such as "Calibri B24" asks for: the last word holds the style
// letters (B bold, I italic) and the size in points; the family words are
// kept only as the name, every font is drawn with DejaVu Sans.
struct Request {
    std::string Stem;
    bool Bold = false;
    bool Italic = false;
    int Points = 0;
};

// False for a stem whose last word is not [B][I]<points>.
bool ParseStem(const std::string& stem, Request* out);

// One rendered glyph: its coverage (Width x Height, rows top-down) and the
// measures of cFont::Glyph apart from the atlas coordinates.
struct Bitmap {
    unsigned short Code = 0;
    int Width = 0, Height = 0;
    std::vector<unsigned char> Coverage;
    int Left = 0, Top = 0;  // FreeType's bitmap_left and bitmap_top
    int Advance = 0;
};

// Packs the bitmaps, each with border empty pixels around it, into a white
// atlas whose alpha is the coverage (rows bottom-up as every cImage), and
// fills font.Glyphs in the order of bitmaps; font.Base and font.Border must
// be set. False when the atlas would exceed 4096 pixels a side.
bool PackAtlas(const std::vector<Bitmap>& bitmaps, orvex::cFont* font, orvex::cImage* atlas);

}  // namespace fontgen
