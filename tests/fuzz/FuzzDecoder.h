// Shared body of the decoder fuzz targets (libFuzzer): decodes the input and,
// when the decoder accepts it, reads every byte of the result so that a block
// smaller than its measures shows under AddressSanitizer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "foundation/cMutex.h"
#include "image/cImage.h"
#include "io/cIO.h"

namespace orvex_fuzz {

inline int DecodeOnce(orvex::cIO::ImageCodec& codec, const uint8_t* data, size_t size) {
    if (size > (1u << 24)) return 0;
    // The log keeps every line for its dialog; decoders that log (TIFF's
    // library messages, DDS's refused flips) would grow it run after run.
    orvex::cLog::s_LogForDialog.Clear();
    orvex::cFile file;
    file.Copy(data, int(size), "fuzz");
    orvex::cImage image;
    if (!codec.Decode(file, &image)) {
        // A refused file leaves no half-filled image behind.
        if (image.Pixels) __builtin_trap();
        return 0;
    }
    if (!image.Pixels) __builtin_trap();
    int64_t bytes = image.GetMipMappedSize(0, image.MipMapCount);
    volatile unsigned sum = 0;
    for (int64_t i = 0; i < bytes; i++) sum = sum + image.Pixels[i];
    return 0;
}

}  // namespace orvex_fuzz

// The engine's process-wide mutexes exist before anything logs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvex::cMutex::GetInstance();
    return 0;
}

#define ORVEX_FUZZ_DECODER(CodecType)                                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {  \
        static CodecType codec;                                                \
        return orvex_fuzz::DecodeOnce(codec, data, size);                      \
    }
