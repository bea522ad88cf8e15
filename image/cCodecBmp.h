// cCodecBmp: the engine's own reader and writer of Windows bitmaps with the
// 40-byte information header.
#pragma once

#include "foundation/cList.h"
#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cCodecBmp

Reads uncompressed bitmaps of 1, 4, 8 (through the colour table), 24 and 32
bits a pixel: 32 bits give Rgba8 (the fourth byte as alpha), the others Rgb8.
Rows run bottom first unless the height is negative. Writes R8 (as 8 bits
with a grey table), Rgb8 (24 bits) and Rgba8 (32 bits).

The row readers read Height rows into an image already created as Rgb8 or
Rgba8; the palette is the colour table in red, green, blue, reserved order.
================================================================================
*/
class cCodecBmp : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;
    // 1 when the first two bytes are "BM".
    int CheckMagic(unsigned int magic, const char* ext) override;

    static bool LoadPaletted1(const cFile& file, cImage* image, const cList<unsigned char>& palette);
    static bool LoadPaletted4(const cFile& file, cImage* image, const cList<unsigned char>& palette);
    static bool LoadPaletted8(const cFile& file, cImage* image, const cList<unsigned char>& palette);
    static bool LoadTrueColor24(const cFile& file, cImage* image);
    static bool LoadTrueColor32(const cFile& file, cImage* image);
};

}  // namespace orvex
