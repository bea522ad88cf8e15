// cFontLayout: glyph placement, text rectangles and the printable filter.
#include "render/cFontLayout.h"

#include <cmath>

#include "foundation/cMath.h"

namespace orvex {

namespace {

float RoundDown(float v) { return std::floor(v + 0.5f); }

// The offset that places the rectangle by the flags, relative to the start point.
cVec2 Placement(const cRect& r, float sx, float sy, int flags, int base) {
    // Top holds the smaller y and Bottom the larger y. So AlignBottom moves the smaller-y edge
    // onto sy, and vertical Tight moves the larger-y edge onto sy.
    float dx = 0, dy = 0;
    if (flags & cFontLayout::CenterX) {
        // For Left 100, Right 161 and sx 100, floor(130.5) is 130, which gives dx = -30.
        dx = sx - std::floor((r.Left + r.Right) * 0.5f);
    } else if (flags & cFontLayout::AlignRight) {
        dx = sx - r.Right;
    } else if (flags & cFontLayout::Tight) {
        dx = sx - r.Left;
    }
    if (flags & cFontLayout::CenterY) {
        dy = sy - std::floor((r.Top + r.Bottom) * 0.5f);
    } else if (flags & cFontLayout::Baseline) {
        dy = float(base);
    } else if (flags & cFontLayout::AlignBottom) {
        dy = sy - r.Top;
    } else if (flags & cFontLayout::Tight) {
        dy = sy - r.Bottom;
    }
    return cVec2(dx, dy);
}

}  // namespace

/*
================================================================================
cFontLayout
================================================================================
*/
cRect cFontLayout::Layout(const cFont& font, const unsigned short* codes, int count, float x, float y, int flags,
                          cList<Quad>* quads) {
    // When neither a tight rectangle nor quads are wanted, glyph boxes are skipped and only the
    // advances are summed.
    bool tight = (flags & Tight) != 0;
    bool buildQuads = !(flags & MeasureOnly) && quads;
    bool visitGlyphs = tight || buildQuads;
    // Only the quads this call appends are shifted later; earlier entries in the list stay where
    // they are.
    int firstQuad = quads ? quads->Count() : 0;
    float sx = RoundDown(x), sy = RoundDown(y);
    float penX = sx, penY = sy;
    cRect box = cRect::Empty;
    // The tight rectangle shrinks each quad by Border on every side, so the atlas padding is not
    // counted as ink.
    float b = float(font.Border);

    for (int i = 0; i < count; i++) {
        int index = font.FindGlyphOrStandIn(codes[i]);
        if (index < 0) continue;
        const cFont::Glyph& g = font.Glyphs[index];
        // Code 32 (the space) gets no quad and leaves the tight box alone, but it still moves the
        // pen.
        if (codes[i] != 32 && visitGlyphs) {
            float x0 = penX + float(g.Offset.x);
            // For pen (100, 200), Offset (2, 3) and Size (8, 10): x0 = 102, x1 = 110, y1 = 197 and
            // y0 = 187.
            float y1 = penY - float(g.Offset.y);
            float x1 = x0 + float(g.Size.x);
            float y0 = y1 - float(g.Size.y);
            if (tight) {
                if (x0 + b < box.Left) box.Left = x0 + b;
                if (x1 - b > box.Right) box.Right = x1 - b;
                if (y0 + b < box.Top) box.Top = y0 + b;
                if (y1 - b > box.Bottom) box.Bottom = y1 - b;
            }
            if (buildQuads) quads->Add(Quad{x0, y0, x1, y1, g.U0, g.V0, g.U1, g.V1});
        }
        penX += float(g.Advance.x);
        penY += float(g.Advance.y);
    }

    // Without Tight, the rectangle runs from the start x to the final pen x, and from LineHeight
    // below the pen line up to it. With LineHeight 16 and sy 200 it runs from 184 to 200. With
    // Tight and no visible glyph, it stays cRect::Empty.
    cRect rect = tight ? box : cRect(sx, sy - float(font.LineHeight), penX, sy);
    cVec2 d = Placement(rect, sx, sy, flags, font.Base);
    // An offset within Epsilon on both axes leaves the rectangle and quads untouched.
    if (std::fabs(d.x) > cMath::Epsilon || std::fabs(d.y) > cMath::Epsilon) {
        rect = cRect(rect.Left + d.x, rect.Top + d.y, rect.Right + d.x, rect.Bottom + d.y);
        for (int i = firstQuad; quads && i < quads->Count(); i++) {
            Quad& q = (*quads)[i];
            q.X0 += d.x;
            q.X1 += d.x;
            q.Y0 += d.y;
            q.Y1 += d.y;
        }
    }
    return rect;
}

void cFontLayout::KeepPrintable(const cFont& font, cStr* text) {
    cStr kept;
    // Room for all of it at once: a long paste would otherwise be copied
    // whole at every step the string grows by.
    cStr_ReserveForAppend(&kept, text->Length);
    const char* p = text->Ptr();
    for (int i = 0; i < text->Length; i++) {
        // The byte is sign-extended. 'A' (0x41) stays 0x0041, while 0xE9 becomes -23 and so
        // 0xFFE9.
        unsigned short code = (unsigned short)(short)(signed char)p[i];
        if (font.FindGlyph(code) >= 0) kept.Append(p, i, 1);
    }
    *text = kept;
}

}  // namespace orvex
