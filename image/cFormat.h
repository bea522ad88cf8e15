// cFormat and cDimension: the pixel formats of cImage with the two per-format
// tables all size arithmetic rests on, and the kinds of texture.
#pragma once

#include <cstdint>

namespace orvex {

/*
================================================================================
cFormat

The values are fixed: the tables below and the format sets of the image
operations are indexed by them. Uncompressed colour formats are 0 to 16,
depth formats (render targets only, never in a pixel block) 17 to 19, block
formats 20 to 24. Channels are R, G, B, A in that order; 16-bit and float
channels are little-endian, the "f" formats of 2 bytes are half floats.
================================================================================
*/
// Enum has a fixed underlying type so that any number read from a file is a
// value the checks below can refuse.
struct cFormat {
    enum Enum : int32_t {
        None = 0,
        R8 = 1,
        Rg8 = 2,
        Rgb8 = 3,
        Rgba8 = 4,
        R16 = 5,
        Rg16 = 6,
        Rgb16 = 7,
        Rgba16 = 8,
        R16f = 9,
        Rg16f = 10,
        Rgb16f = 11,
        Rgba16f = 12,
        R32f = 13,
        Rg32f = 14,
        Rgb32f = 15,
        Rgba32f = 16,
        Depth16 = 17,
        Depth24 = 18,
        Depth24Stencil8 = 19,
        Dxt1 = 20,             // 4x4 blocks of 8 bytes
        Dxt3 = 21,             // 4x4 blocks of 16 bytes
        Dxt5 = 22,             // 4x4 blocks of 16 bytes
        PvrRgb = 23,           // the compressed-texture container: 8-byte blocks, at least 32 bytes a level
        PvrRgba = 24,          // as PvrRgb, with alpha
        Count = 25
    };

    static int ChannelCount(Enum format) {
        static const int32_t Count[25] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4,
                                          1, 2, 3, 4, 1, 1, 1, 3, 4, 4, 3, 4};
        return IsValid(format) ? Count[format] : 0;
    }
    // -1 for the formats whose size is not pixel-based (depth and block formats).
    static int BytesPerPixel(Enum format) {
        static const int32_t Bytes[25] = {0, 1, 2, 3, 4, 2, 4, 6, 8, 2, 4, 6, 8,
                                          4, 8, 12, 16, -1, -1, -1, -1, -1, -1, -1, -1};
        return IsValid(format) ? Bytes[format] : -1;
    }

    static bool IsValid(Enum format) { return unsigned(format) < unsigned(Count); }
    // The uncompressed colour formats that hold pixels: R8 to Rgba32f.
    static bool IsColour(Enum format) { return format >= R8 && format <= Rgba32f; }
    static bool IsDepth(Enum format) { return format >= Depth16 && format <= Depth24Stencil8; }
    static bool IsBlock(Enum format) { return format >= Dxt1 && format <= PvrRgba; }
    // Bytes of one 4x4 block; 0 for formats that are not block formats.
    static int BlockBytes(Enum format) {
        if (format == Dxt3 || format == Dxt5) return 16;
        return IsBlock(format) ? 8 : 0;
    }
    // Bytes of one channel of an uncompressed format: 1, 2 (16-bit and half
    // floats) or 4 (floats); 0 for every other format.
    static int ChannelBytes(Enum format) {
        if (format >= R8 && format <= Rgba8) return 1;
        if (format >= R16 && format <= Rgba16f) return 2;
        if (format >= R32f && format <= Rgba32f) return 4;
        return 0;
    }

    // The name of a format; null for formats without one (23, 24, out of range).
    static const char* ToString(Enum format);
    // The format of a name, compared without case; None when no name matches.
    static Enum ToFormat(const char* name);
};

/*
================================================================================
cDimension
================================================================================
*/
struct cDimension {
    enum Enum : int32_t { None = 0, Tex1D = 1, Tex2D = 2, Tex3D = 3, Cube = 4 };

    // "None", "1D", "2D", "3D", "Cube"; null out of range.
    static const char* ToString(Enum dimension);
};

}  // namespace orvex
