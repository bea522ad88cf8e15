// cCodecDds: the engine's own reader and writer of DirectDraw Surface files,
// the one format that carries everything a cImage holds.
#pragma once

#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cCodecDds

Mip levels, cube maps (faces in the file face-major, in the image level-major),
volumes, 8- and 16-bit, half-float, float and DXT formats. 2D images run top
row first in the file; Rgb8 and Rgba8 are stored blue first there.
================================================================================
*/
class cCodecDds : public cIO::ImageCodec {
public:
    bool Decode(const cFile& file, cImage* image) override;
    bool Encode(const cImage& image, cFile* file) override;
    // 1 when the first three bytes are "DDS".
    int CheckMagic(unsigned int magic, const char* ext) override;
};

}  // namespace orvex
