// Bitmap fonts for the renderer's tests: ".cFont" bytes laid out field by
// field from the format's table (independently of cFont::Write), and small
// in-memory fonts with glyphs of chosen measures.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "render/cFont.h"

namespace orvex_test {

struct GlyphSpec {
    unsigned short Code;
    float U0, V0, U1, V1;
    int OffsetX, OffsetY, Width, Height, AdvanceX, AdvanceY;
};

inline void PutLE(std::string* out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out->push_back(char((v >> (8 * i)) & 0xFF));
}
inline void PutFloatLE(std::string* out, float f) {
    uint32_t bits;
    memcpy(&bits, &f, 4);
    PutLE(out, bits, 4);
}

// The whole file: magic "cf", the version byte, Base, Reserved, LineHeight,
// the count (given apart, so that a test can lie about it), the glyph
// records and Border.
inline std::string FontBytes(int base, int reserved, int lineHeight, uint32_t count,
                             const std::vector<GlyphSpec>& glyphs, int border, unsigned magic = 0x6663,
                             int version = 0) {
    std::string out;
    PutLE(&out, magic, 2);
    PutLE(&out, uint32_t(version), 1);
    PutLE(&out, uint32_t(base), 4);
    PutLE(&out, uint32_t(reserved), 4);
    PutLE(&out, uint32_t(lineHeight), 4);
    PutLE(&out, count, 4);
    for (const GlyphSpec& g : glyphs) {
        PutLE(&out, g.Code, 2);
        PutFloatLE(&out, g.U0);
        PutFloatLE(&out, g.V0);
        PutFloatLE(&out, g.U1);
        PutFloatLE(&out, g.V1);
        for (int v : {g.OffsetX, g.OffsetY, g.Width, g.Height, g.AdvanceX, g.AdvanceY}) PutLE(&out, uint32_t(v), 4);
    }
    PutLE(&out, uint32_t(border), 4);
    return out;
}

inline orvex::cFont::Glyph MakeGlyph(const GlyphSpec& s) {
    orvex::cFont::Glyph g;
    g.Code = s.Code;
    g.U0 = s.U0;
    g.V0 = s.V0;
    g.U1 = s.U1;
    g.V1 = s.V1;
    g.Offset = orvex::cVec<int, 2>(s.OffsetX, s.OffsetY);
    g.Size = orvex::cVec<int, 2>(s.Width, s.Height);
    g.Advance = orvex::cVec<int, 2>(s.AdvanceX, s.AdvanceY);
    return g;
}

// Codes first..last, each a quad of width x height at offset (1, 2) that
// advances by advance; the code becomes the U0 so that a test can tell the
// glyph a quad came from.
inline std::vector<GlyphSpec> GlyphRange(unsigned short first, unsigned short last, int width, int height,
                                         int advance) {
    std::vector<GlyphSpec> glyphs;
    for (unsigned c = first; c <= last; c++)
        glyphs.push_back({(unsigned short)c, float(c), 0.25f, float(c) + 0.5f, 0.75f, 1, 2, width, height, advance, 0});
    return glyphs;
}

inline orvex::cFont MakeFont(int base, int lineHeight, int border, const std::vector<GlyphSpec>& glyphs) {
    orvex::cFont font;
    font.Base = base;
    font.LineHeight = lineHeight;
    font.Border = border;
    for (const GlyphSpec& g : glyphs) font.Glyphs.Add(MakeGlyph(g));
    return font;
}

}  // namespace orvex_test
