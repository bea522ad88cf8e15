// cCodecPvr: reader of the engine's own container of block-compressed
// textures (formats PvrRgb and PvrRgba); it never writes.
#pragma once

#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cCodecPvr

A 17-byte header ("PVR ", width, height, level count, alpha flag) followed
by the levels, level 0 first, each of 8-byte blocks and at least 32 bytes.
The blocks are not interpreted here.
================================================================================
*/
class cCodecPvr : public cIO::ImageCodec {
public:
    // The extension the codec is registered under: "cPvr".
    static const char* FileExtension;

    bool Decode(const cFile& file, cImage* image) override;
    // Always false: such files are made elsewhere.
    bool Encode(const cImage& image, cFile* file) override;
    // 1 when the first three bytes are "PVR".
    int CheckMagic(unsigned int magic, const char* ext) override;
};

}  // namespace orvex
