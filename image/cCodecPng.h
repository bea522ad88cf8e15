// cCodecPng: the PNG image codec over libpng, reading every colour type and
// bit depth and writing the 8- and 16-bit grey, grey-alpha, RGB and RGBA formats.
#pragma once

#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cCodecPng

libpng is asked for no transformation: palettes, low bit depths and the
byte order of 16-bit samples are handled here. Decode gives R8, Rgb8, Rgba8,
R16, Rgb16 or Rgba16 (grey with alpha becomes Rgba8 or Rgba16); Encode takes
the formats R8 to Rgba16 and writes level 0 only. The file being read or
written travels as libpng's io pointer: calls on several threads may run at
once.
================================================================================
*/
class cCodecPng : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;
    // 1 when the second to fourth bytes are "PNG".
    int CheckMagic(unsigned int magic, const char* ext) override;
};

}  // namespace orvex
