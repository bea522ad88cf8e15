// cImage::Make2D, cImage::MergeRgb8 and cImage::CreateSevenLods: volumes
// unrolled into atlases, pictures pasted into pictures, the mip test texture.
#include <climits>
#include <cmath>
#include <cstring>

#include "image/cImage.h"
#include "image/cImageLevels.h"
#include "io/cIO.h"

namespace orvex {

/*
================================================================================
Make2D

Works on level 0; the atlas has one level. Block formats need a Width and
Height that are multiples of 4, so that tiles meet on block boundaries.
================================================================================
*/

bool cImage::Make2D(bool square, int step) {
    if (!Pixels || Depth < 2 || step == 0) return false;
    bool block = cFormat::IsBlock(Format);
    if (block && (Width % 4 != 0 || Height % 4 != 0)) return false;
    int64_t tiles = step > 0 ? Depth / step : int64_t(Depth) * -int64_t(step);
    if (tiles < 1) return false;
    int64_t rows = 1;
    if (square) {
        rows = int64_t(std::floor(std::sqrt(double(tiles)) + 0.5));
        if (rows * rows != tiles) return false;
    }
    int64_t columns = tiles / rows;
    if (columns * Width > INT_MAX || rows * Height > INT_MAX) return false;
    int atlasWidth = int(columns * Width), atlasHeight = int(rows * Height);
    int64_t size = CalcImageSize(Format, atlasWidth, atlasHeight, 1, 1);
    unsigned char* atlas = NewBlock(size);
    if (!atlas) return false;
    memset(atlas, 0, size_t(size));  // the container formats pad small levels

    cImageLevels::Level level0[cImageLevels::MaxLevels];
    cImageLevels::Walk(Format, Width, Height, Depth, 0, 1, level0);
    int tileRows = level0[0].Rows;
    int64_t tileRowSize = level0[0].RowSize;
    int64_t atlasRowSize = columns * tileRowSize;
    for (int64_t i = 0; i < tiles; i++) {
        int64_t slice = step > 0 ? step * i : i / -int64_t(step);
        const unsigned char* tile = Pixels + slice * level0[0].SliceSize;
        unsigned char* place = atlas + (i / columns) * tileRows * atlasRowSize + (i % columns) * tileRowSize;
        for (int r = 0; r < tileRows; r++) memcpy(place + r * atlasRowSize, tile + r * tileRowSize, size_t(tileRowSize));
    }
    Adopt(atlas, Format, atlasWidth, atlasHeight, 1, 1);
    return true;
}

/*
================================================================================
MergeRgb8
================================================================================
*/

void cImage::MergeRgb8(const cImage& src, int x, int y) {
    if (Format != cFormat::Rgb8 || src.Format != cFormat::Rgb8 || !Pixels || !src.Pixels) return;
    if (&src == this) {
        cImage copy(src);  // rows would be overwritten before they are read
        MergeRgb8(copy, x, y);
        return;
    }
    int64_t firstColumn = x < 0 ? -int64_t(x) : 0, endColumn = int64_t(Width) - x;
    int64_t firstRow = y < 0 ? -int64_t(y) : 0, endRow = int64_t(Height) - y;
    if (endColumn > src.Width) endColumn = src.Width;
    if (endRow > src.Height) endRow = src.Height;
    if (firstColumn >= endColumn) return;
    size_t count = size_t(endColumn - firstColumn) * 3;
    for (int64_t j = firstRow; j < endRow; j++) {
        memcpy(Pixels + ((y + j) * Width + x + firstColumn) * 3, src.Pixels + (j * src.Width + firstColumn) * 3, count);
    }
}

/*
================================================================================
CreateSevenLods

With a path the result is also saved through the file layer, by the codec
of the path's extension.
================================================================================
*/

void cImage::CreateSevenLods(const char* path) {
    static const unsigned char colours[7][3] = {
        {255, 0, 0}, {255, 127, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {75, 0, 130}, {127, 0, 255},
    };
    Free();
    if (!Create(cFormat::Rgb8, 64, 64, 1, 7)) return;
    for (int level = 0; level < 7; level++) {
        unsigned char* p = GetPixels(level);
        int64_t pixels = GetPixelCount(level, 1);
        for (int64_t i = 0; i < pixels; i++, p += 3) memcpy(p, colours[level], 3);
    }
    Compress();
    if (path) cIO::SaveImage(path, *this);
}

}  // namespace orvex
