// cCodecJpeg: the JPEG (JFIF) image codec over libjpeg, decoding grey, colour
// and four-component files and writing grey and colour at a global quality.
#pragma once

#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cCodecJpeg

Decode gives R8, Rgb8, or Rgba8 holding a four-component file's components as
libjpeg delivers them (the inks of a CMYK file); other component counts are
refused. A stream that ends early decodes with the missing part filled by
libjpeg; a damaged header fails. Encode takes R8 and Rgb8. Each call keeps
its file and buffers to itself: calls on several threads may run at once.
================================================================================
*/
class cCodecJpeg : public cIO::ImageCodec {
public:
    // The quality of every Encode, 0 to 100; 75 at start.
    static int Quality;

    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;
    // 1 for files that start FF D8 FF E0 (start of image, then JFIF).
    int CheckMagic(unsigned int magic, const char* ext) override;
};

}  // namespace orvex
