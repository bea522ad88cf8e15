// cImageLevels: the size walk over the levels of a pixel block.
#include "image/cImageLevels.h"

#include "foundation/cSizeCheck.h"

namespace orvex {

namespace {

// Shifts of 31 or more would be undefined on an int, so they give 0; any result under 1 becomes 1.
// For example, Halved(100, 3) is 12, and Halved(5, 4) becomes 1.
int Halved(int size, int times) {
    int halved = times >= 31 ? 0 : size >> times;
    return halved < 1 ? 1 : halved;
}

}  // namespace

// A non-negative byte count marks a per-pixel format. Otherwise the width is rounded up to whole
// 4-texel blocks, so width 10 gives 3 blocks of BlockBytes each.
int64_t cImageLevels::RowSize(cFormat::Enum format, int width) {
    int bytes = cFormat::BytesPerPixel(format);
    if (bytes >= 0) return cSizeCheck::Mul(width, bytes);
    return cSizeCheck::Mul((int64_t(width) + 3) / 4, cFormat::BlockBytes(format));
}

int64_t cImageLevels::LevelSize(cFormat::Enum format, int width, int height, int depth) {
    int bytes = cFormat::BytesPerPixel(format);
    if (bytes >= 0) return cSizeCheck::Mul(cSizeCheck::Mul(cSizeCheck::Mul(width, height), depth), bytes);
    int blockBytes = cFormat::BlockBytes(format);
    if (blockBytes == 0) return -1;
    int64_t size = cSizeCheck::Mul(cSizeCheck::Mul(cSizeCheck::Mul(depth, (int64_t(width) + 3) / 4), (int64_t(height) + 3) / 4), blockBytes);
    // PVR levels never drop below 32 bytes, however small the level is.
    if ((format == cFormat::PvrRgb || format == cFormat::PvrRgba) && size < 32) size = 32;
    return size;
}

int cImageLevels::Walk(cFormat::Enum format, int width, int height, int depth, int start, int count,
                       Level levels[MaxLevels]) {
    // Measuring a 1x1x1 level rejects formats no block can hold before anything is written.
    if (count <= 0 || start < 0 || LevelSize(format, 1, 1, 1) < 0) return 0;
    bool cube = depth == 0;
    int faces = cube ? 6 : 1;
    // A cube map walks depth 1 with six faces per level. Offsets count from level start, not from
    // level 0.
    int w = Halved(width, start), h = Halved(height, start), d = cube ? 1 : Halved(depth, start);
    bool block = cFormat::IsBlock(format);
    int64_t offset = 0;
    int n = 0;
    while (n < count && n < MaxLevels) {
        Level& level = levels[n++];
        level.Width = w;
        level.Height = h;
        level.Depth = d;
        level.Slices = faces * d;
        level.Rows = block ? int((int64_t(h) + 3) / 4) : h;
        level.RowSize = RowSize(format, w);
        int64_t oneLevel = LevelSize(format, w, h, d);
        level.Size = cSizeCheck::Mul(oneLevel, faces);
        // For a cube map, oneLevel is a single face, so this is the size of one face.
        level.SliceSize = oneLevel / d;
        level.Offset = offset;
        offset = cSizeCheck::Add(offset, level.Size);
        int hw = w >> 1, hh = h >> 1, hd = d >> 1;
        // The walk stops only once every axis is already 1. For example, 4x1x1 yields the levels
        // 4, 2 and 1.
        if (hw == 0 && hh == 0 && hd == 0) break;
        w = hw < 1 ? 1 : hw;
        h = hh < 1 ? 1 : hh;
        d = hd < 1 ? 1 : hd;
    }
    return n;
}

// The largest measure is halved until it reaches 1, counting each step. For example, 100 steps
// through 50, 25, 12, 6, 3 and 1, giving 7 levels. A cube map's depth of 0 never wins.
int cImageLevels::CountAll(int width, int height, int depth) {
    int largest = width > height ? width : height;
    if (depth > largest) largest = depth;
    int n = 1;
    while (largest > 1) {
        largest >>= 1;
        n++;
    }
    return n;
}

}  // namespace orvex
