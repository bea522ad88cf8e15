// cCodecTga: the engine's own TGA reader and writer (no library).
#pragma once

#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cCodecTga

Reads uncompressed and run-length encoded files of 8, 16, 24 and 32 bits a
pixel without an image ID and with colour-map type 0: 8 bits give R8, or Rgb8
through a colour map that the header declares anyway; 16 and 32 bits give
Rgba8, 24 bits Rgb8. Writes R8 as a colour-mapped file of the 256 greys and
Rgb8 and Rgba8 as true-colour files, bottom row first.
================================================================================
*/
class cCodecTga : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;
    // 1 for an uncompressed true-colour header (00 00 02 00), else -1: the
    // other forms cannot be told from four bytes.
    int CheckMagic(unsigned int magic, const char* ext) override;
};

}  // namespace orvex
