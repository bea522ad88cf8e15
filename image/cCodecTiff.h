// cCodecTiff: the TIFF image codec over libtiff, reading anything libtiff's
// RGBA reader understands and writing 8-bit grey, RGB and RGBA.
#pragma once

#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cCodecTiff

Decode reads through libtiff's RGBA reader and narrows the result: R8 for one
sample without a palette, Rgb8 for a palette or two or three samples, Rgba8
for four or more. Encode takes R8, Rgb8 and Rgba8 and writes them
uncompressed, top row first. libtiff's warnings and errors of one call are
collected (process-wide, so one call at a time) and then logged after a
Decode or shown in a message box after an Encode.
================================================================================
*/
class cCodecTiff : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;
    // 1 for the little-endian byte-order mark "II"; big-endian files are
    // left to their extension.
    int CheckMagic(unsigned int magic, const char* ext) override;
};

}  // namespace orvex
