// Helpers the image codecs share: the size checks made before anything read
// from a file is allocated, packed indices and the red-blue swap. Byte fields
// are cBytes; peeking, bytes left and undoing a failed encode are cFile's.
#pragma once

#include <cstdint>

#include "foundation/cBytes.h"
#include "foundation/cFile.h"
#include "foundation/cSizeCheck.h"
#include "image/cImage.h"

namespace orvex {

/*
================================================================================
cCodec

Size checks. Every size a header gives is computed in 64 bits, products of
header fields with cSizeCheck's saturating arithmetic. Raw formats
compare it with the bytes the file really holds. Compressed formats cannot
prove their output from the input, so an output above FreeBytes needs an input
of at least output / maxRatio bytes, maxRatio being the format's largest
plausible expansion; nothing above cImage::MaxBytes is ever allocated.
================================================================================
*/
struct cCodec {
    // Output any file may ask for, whatever its size.
    static constexpr int64_t FreeBytes = int64_t(64) << 20;

    // True when an image of these measures can be created and the file
    // holds its whole block from the read position on (formats that store
    // the block as it is).
    static bool HoldsImage(const cFile& file, cFormat::Enum format, int width, int height, int depth, int levels) {
        return cImage::IsCreatable(format, width, height, depth, levels) &&
               cImage::CalcImageSize(format, width, height, depth, levels) <= file.BytesLeft();
    }

    // True when a compressed file of inputBytes may expand to outputBytes.
    static bool OutputFits(int64_t outputBytes, int64_t inputBytes, int64_t maxRatio) {
        if (outputBytes < 0 || outputBytes > cImage::MaxBytes) return false;
        if (outputBytes <= FreeBytes) return true;
        return inputBytes > 0 && outputBytes / maxRatio <= inputBytes;
    }

    // Field x of a row of bits-wide fields (1, 2, 4 or 8 bits), most
    // significant bits first: a palette index or a packed grey sample.
    static unsigned PackedField(const unsigned char* row, int64_t x, int bits) {
        if (bits == 8) return row[x];
        int64_t bit = x * bits;
        return (row[bit >> 3] >> (8 - bits - int(bit & 7))) & ((1u << bits) - 1);
    }

    // Exchanges the first and third byte of count pixels of stride bytes.
    static void SwapRedBlue(unsigned char* pixels, int64_t count, int stride) {
        for (int64_t i = 0; i < count; i++, pixels += stride) {
            unsigned char t = pixels[0];
            pixels[0] = pixels[2];
            pixels[2] = t;
        }
    }
};

}  // namespace orvex
