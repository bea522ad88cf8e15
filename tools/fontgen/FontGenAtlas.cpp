// The font generator's atlas: shelf packing of the glyph bitmaps and the
// atlas coordinates of each glyph.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "tools/fontgen/FontGen.h"

namespace fontgen {

namespace {

// The largest atlas side tried; widths double from 64 up to this, so at most seven widths (64 to
// 4096) are tried.
constexpr int MaxSide = 4096;

struct Place {
    int X = 0, Y = 0;  // lower left corner of the quad, bottom-up rows
};

// A bitmap with no pixels, such as a space, gets no quad: a zero width, so Shelve skips it and
// PackAtlas gives it only a code and an advance.
int QuadWidth(const Bitmap& b, int border) { return b.Width > 0 && b.Height > 0 ? b.Width + 2 * border : 0; }
int QuadHeight(const Bitmap& b, int border) { return b.Width > 0 && b.Height > 0 ? b.Height + 2 * border : 0; }

// Shelves from the bottom row up, tallest glyphs first; the height used, or
// -1 when a glyph is wider than the atlas.
int Shelve(const std::vector<Bitmap>& bitmaps, const std::vector<int>& order, int border, int width,
           std::vector<Place>* places) {
    // x runs along the current shelf, y is that shelf's bottom row, and shelf is its tallest quad
    // so far; with the tallest-first order, the first quad on a shelf sets its height.
    int x = 0, y = 0, shelf = 0;
    for (int i : order) {
        int w = QuadWidth(bitmaps[i], border), h = QuadHeight(bitmaps[i], border);
        if (w == 0) continue;
        if (w > width) return -1;
        // A quad that overruns the row opens a new shelf on top of the current one; at width 64,
        // quads 40 and 30 wide put the second at x 0 and y equal to the first one's height.
        if (x + w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        (*places)[i] = Place{x, y};
        x += w;
        shelf = std::max(shelf, h);
    }
    // The top of the last shelf; 0 when every bitmap is empty.
    return y + shelf;
}

// Smallest power of two not below n, for n of at least 1; 100 gives 128.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

void Blit(const Bitmap& b, const Place& at, int border, orvex::cImage* atlas) {
    for (int row = 0; row < b.Height; row++) {
        // Coverage row 0 is the glyph's top, so it lands on the quad's highest atlas row; the
        // border offset leaves the empty frame, and only the alpha byte is written over the white
        // fill.
        int y = at.Y + border + (b.Height - 1 - row);  // FreeType rows run top-down
        unsigned char* out = atlas->Pixels + (int64_t(y) * atlas->Width + at.X + border) * 4;
        for (int col = 0; col < b.Width; col++) out[col * 4 + 3] = b.Coverage[size_t(row) * b.Width + col];
    }
}

}  // namespace

bool PackAtlas(const std::vector<Bitmap>& bitmaps, orvex::cFont* font, orvex::cImage* atlas) {
    int border = font->Border;
    std::vector<int> order(bitmaps.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps bitmaps of equal quad height in their input order, so the same input
    // always gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QuadHeight(bitmaps[a], border) > QuadHeight(bitmaps[b], border);
    });

    std::vector<Place> places(bitmaps.size());
    int width = 64, used = -1;
    // A width is accepted only when the shelves fit within that many rows, so the atlas is never
    // taller than it is wide; if a width needs 100 rows at 64 wide and fits at 128, the height
    // becomes 128.
    for (; width <= MaxSide; width *= 2) {
        used = Shelve(bitmaps, order, border, width, &places);
        if (used >= 0 && used <= width) break;
    }
    if (width > MaxSide) return false;
    // The max with 1 keeps an atlas of only empty glyphs one pixel tall.
    int height = PowerOfTwoAtLeast(std::max(used, 1));

    if (!atlas->Create(orvex::cFormat::Rgba8, width, height, 1, 1)) return false;
    // White with zero alpha everywhere, so the borders and the gaps between quads stay
    // transparent.
    for (int64_t i = 0; i < int64_t(width) * height; i++) memcpy(atlas->Pixels + i * 4, "\xff\xff\xff\x00", 4);

    font->Glyphs.Clear();
    for (size_t i = 0; i < bitmaps.size(); i++) {
        const Bitmap& b = bitmaps[i];
        int w = QuadWidth(b, border), h = QuadHeight(b, border);
        orvex::cFont::Glyph g;
        g.Code = b.Code;
        g.Advance = orvex::cVec<int, 2>(b.Advance, 0);
        if (w > 0) {
            const Place& at = places[i];
            // The UVs span the whole quad, border included, in the same bottom-up rows as the
            // places, so V0 is the quad's bottom edge.
            g.U0 = float(at.X) / float(width);
            g.U1 = float(at.X + w) / float(width);
            g.V0 = float(at.Y) / float(height);
            g.V1 = float(at.Y + h) / float(height);
            // The border is taken off both offsets so the drawn glyph does not move; with Base 20,
            // Top 15 and border 1 the y offset is 4.
            g.Offset = orvex::cVec<int, 2>(b.Left - border, font->Base - b.Top - border);
            g.Size = orvex::cVec<int, 2>(w, h);
            Blit(b, at, border, atlas);
        }
        font->Glyphs.Add(g);
    }
    return true;
}

}  // namespace fontgen
