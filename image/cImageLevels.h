// cImageLevels: the size walk over the levels of a pixel block, in 64 bits,
// shared by the image operations (an internal header of image/).
#pragma once

#include <cstdint>

#include "image/cFormat.h"

namespace orvex {

/*
================================================================================
cImageLevels

Level l of an image measures max(1, Width >> l) x max(1, Height >> l) x
max(1, Depth >> l), a cube map (Depth 0) counting one slice and six faces.
The walk stops after the first 1x1x1 level, so a block has at most 32 levels.
Sizes saturate at INT64_MAX (cSizeCheck) instead of wrapping, so any measures read from a
file give a size that is simply too large.
================================================================================
*/
struct cImageLevels {
    static constexpr int MaxLevels = 32;

    struct Level {
        int Width, Height, Depth;  // measures of the level (Depth 1 for a cube map)
        int Slices;               // 2D pictures in the level: 6 faces, Depth slices or 1
        int Rows;                 // stored rows of a picture, block rows for block formats
        int64_t RowSize;          // bytes of one row or block row
        int64_t SliceSize;        // bytes of one picture
        int64_t Size;             // bytes of the whole level
        int64_t Offset;           // bytes before the level, counted from the walk's first level
    };

    // Bytes of one level of these measures; -1 for formats no block can hold
    // (depth formats, values out of range).
    static int64_t LevelSize(cFormat::Enum format, int width, int height, int depth);
    // Bytes of one row (block row) of a level, without the container's minimum.
    static int64_t RowSize(cFormat::Enum format, int width);

    // Fills levels with up to count levels from level start of an image of
    // these measures; returns how many there are (0 for count <= 0 or a
    // format no block can hold).
    static int Walk(cFormat::Enum format, int width, int height, int depth, int start, int count,
                    Level levels[MaxLevels]);
    // The number of levels the walk has in all: floor(log2(largest measure)) + 1.
    static int CountAll(int width, int height, int depth);

    // True when width and height are both powers of two (halved exactly at
    // every level).
    static bool ArePowersOfTwo(int width, int height) {
        return width > 0 && (width & (width - 1)) == 0 && height > 0 && (height & (height - 1)) == 0;
    }

    // Calls convert(source, width, height, target) for every picture (face or
    // slice) of the first count levels, reading a block of one format and
    // writing a block of another; returns the number of levels walked.
    template <class Convert>
    static int ConvertPictures(cFormat::Enum fromFormat, cFormat::Enum toFormat, int width, int height, int depth,
                               int count, const unsigned char* source, unsigned char* target, Convert convert) {
        Level from[MaxLevels], to[MaxLevels];
        int n = Walk(fromFormat, width, height, depth, 0, count, from);
        Walk(toFormat, width, height, depth, 0, count, to);
        for (int l = 0; l < n; l++) {
            for (int s = 0; s < from[l].Slices; s++) {
                convert(source + from[l].Offset + s * from[l].SliceSize, from[l].Width, from[l].Height,
                        target + to[l].Offset + s * to[l].SliceSize);
            }
        }
        return n;
    }
};

}  // namespace orvex
