// Helpers the image codecs share: a look at the magic bytes, the size checks
// made before anything read from a file is allocated, little-endian fields,
// packed indices, the red-blue swap, and undoing a failed encode.
#pragma once

#include <cstdint>

#include "foundation/cFile.h"
#include "image/cImage.h"

namespace orvex {

/*
================================================================================
cCodec

Size checks. Every size a header gives is computed in 64 bits. Raw formats
compare it with the bytes the file really holds. Compressed formats cannot
prove their output from the input, so an output above FreeBytes needs an input
of at least output / maxRatio bytes, maxRatio being the format's largest
plausible expansion; nothing above cImage::MaxBytes is ever allocated.
================================================================================
*/
struct cCodec {
    // Output any file may ask for, whatever its size.
    static constexpr int64_t FreeBytes = int64_t(64) << 20;

    // Copies up to count bytes from the read position without moving it;
    // the count copied, as cFile::ReadBytes (-1 at the end). Decoders look at
    // their magic bytes this way before reading the header.
    static int PeekBytes(const cFile& file, void* out, int count) {
        int pos = file.Pos;
        int got = file.ReadBytes(out, count);
        file.Pos = pos;
        return got;
    }

    // The read position as the file's operations use it: clamped to 0..size.
    static int ReadPos(const cFile& file) {
        return file.Pos < 0 ? 0 : (file.Pos > file.Size() ? file.Size() : file.Pos);
    }

    // Bytes between the file's read position and its end.
    static int64_t BytesLeft(const cFile& file) { return int64_t(file.Size()) - ReadPos(file); }

    // True when an image of these measures can be created and the file
    // holds its whole block from the read position on (formats that store
    // the block as it is).
    static bool HoldsImage(const cFile& file, cFormat::Enum format, int width, int height, int depth, int levels) {
        return cImage::IsCreatable(format, width, height, depth, levels) &&
               cImage::CalcImageSize(format, width, height, depth, levels) <= BytesLeft(file);
    }

    // True when a compressed file of inputBytes may expand to outputBytes.
    static bool OutputFits(int64_t outputBytes, int64_t inputBytes, int64_t maxRatio) {
        if (outputBytes < 0 || outputBytes > cImage::MaxBytes) return false;
        if (outputBytes <= FreeBytes) return true;
        return inputBytes > 0 && outputBytes / maxRatio <= inputBytes;
    }

    // True when bytes more fit into the file (its size is an int).
    static bool FitsInFile(const cFile& file, int64_t bytes) { return bytes >= 0 && bytes <= INT32_MAX - file.Size(); }

    static unsigned GetU16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
    static uint32_t GetU32(const unsigned char* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    static void PutU16(unsigned char* p, unsigned v) {
        p[0] = (unsigned char)v;
        p[1] = (unsigned char)(v >> 8);
    }
    static void PutU32(unsigned char* p, uint32_t v) {
        for (int i = 0; i < 4; i++) p[i] = (unsigned char)(v >> (8 * i));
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

/*
================================================================================
cCodec_FileMark

Remembers a file's size and position before an encode, so that an encode that
fails half-way can take its bytes out again: the file is as it was before.
================================================================================
*/
struct cCodec_FileMark {
    int Size;
    int Pos;

    explicit cCodec_FileMark(const cFile& file) : Size(file.Size()), Pos(cCodec::ReadPos(file)) {}

    // Removes what was inserted at the remembered position since.
    void Restore(cFile* file) const {
        int added = file->Size() - Size;
        if (added > 0) file->Data.RemoveAt(Pos, added);
        file->Pos = Pos;
    }
};

}  // namespace orvex
