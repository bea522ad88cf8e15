// Writes an image as a BMP file: the last step of the tools that draw the
// program's pictures.
#pragma once

#include <cstdio>

#include "foundation/cFile.h"
#include "image/cCodecBmp.h"
#include "image/cImage.h"

// False (with a line on stderr when the file cannot be opened) on failure.
inline bool WriteBmpFile(const orvex::cImage& image, const char* path) {
    orvex::cFile file;
    if (!orvex::cCodecBmp().Encode(image, &file)) return false;
    FILE* out = fopen(path, "wb");
    if (!out) {
        fprintf(stderr, "cannot write %s\n", path);
        return false;
    }
    bool written = fwrite(file.Data.Ptr(), 1, size_t(file.Size()), out) == size_t(file.Size());
    return fclose(out) == 0 && written;
}
