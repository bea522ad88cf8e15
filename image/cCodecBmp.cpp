// Windows bitmaps: file header, 40-byte information header, colour table,
// rows padded to 4 bytes.
#include "image/cCodecBmp.h"

#include <cstring>
#include <memory>
#include <new>

#include "image/cCodecSupport.h"

namespace orvex {

/*
================================================================================
Sections
  Headers       the 54 bytes, as read
  Row readers   LoadPaletted1/4/8, LoadTrueColor24/32
  Decode
  Encode
================================================================================
*/

int cCodecBmp::CheckMagic(unsigned int magic, const char*) { return (magic & 0xFFFF) == 0x4D42 ? 1 : 0; }

/*
================================================================================
Headers
================================================================================
*/

struct BmpHeader {
    // Read little-endian from the first two bytes; "BM" gives 0x4D42.
    unsigned Type;
    uint32_t DataOffset, InfoSize;
    int32_t Width, Height;
    unsigned Planes, Bits;
    uint32_t Compression, ColorsUsed;

    // Offsets run across the 14-byte file header and the 40-byte information header that follows
    // it. Height is taken as signed because a negative height marks top-down rows.
    void Read(const unsigned char* h) {
        Type = cBytes::GetU16(h);
        DataOffset = cBytes::GetU32(h + 10);
        InfoSize = cBytes::GetU32(h + 14);
        Width = int32_t(cBytes::GetU32(h + 18));
        Height = int32_t(cBytes::GetU32(h + 22));
        Planes = cBytes::GetU16(h + 26);
        Bits = cBytes::GetU16(h + 28);
        Compression = cBytes::GetU32(h + 30);
        ColorsUsed = cBytes::GetU32(h + 46);
    }
    // Compression 3 passes as well: its colour masks are never applied, so its pixels are read in
    // the same fixed byte order as uncompressed ones.
    bool Accepted() const {
        bool bitsOk = Bits == 1 || Bits == 4 || Bits == 8 || Bits == 24 || Bits == 32;
        return Type == 0x4D42 && InfoSize == 40 && Planes == 1 && bitsOk && (Compression == 0 || Compression == 3);
    }
};

// Bytes of a file row of width pixels, padded to a multiple of 4.
static int64_t PaddedRow(int64_t width, unsigned bits) { return (width * bits + 31) / 32 * 4; }

/*
================================================================================
Row readers
================================================================================
*/

// Reads Height padded rows of rowBytes and hands each to convert with its
// stored row; false on a short read or when convert refuses.
template <class Convert>
static bool ReadRows(const cFile& file, cImage* image, int64_t rowBytes, Convert convert) {
    // One row buffer is reused for every row. With nothrow, a failed allocation comes back as null
    // and turns into false rather than an exception.
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[size_t(rowBytes)]);
    if (!row) return false;
    int pixelBytes = cFormat::BytesPerPixel(image->Format);
    // File row y goes to image row y with no reordering, so a bottom-up file keeps its stored
    // order. Decode flips only top-down files.
    for (int y = 0; y < image->Height; y++) {
        // The padding bytes are read along with the row, which keeps the next row aligned. The int
        // cast holds because Decode has already checked that all rows fit in the bytes left.
        if (file.ReadBytes(row.get(), int(rowBytes)) != int(rowBytes)) return false;
        if (!convert(row.get(), image->Pixels + int64_t(y) * image->Width * pixelBytes)) return false;
    }
    return true;
}

// Indices of bits bits, most significant first, through the palette.
static bool LoadPaletted(const cFile& file, cImage* image, const cList<unsigned char>& palette, unsigned bits) {
    // Each table entry is 4 bytes. Any index past the table refuses the row, so with ColorsUsed 2
    // an 8-bit index of 5 fails the decode.
    unsigned entries = unsigned(palette.Count() / 4);
    int width = image->Width;
    // PaddedRow example: width 5 at 4 bits gives (20 + 31) / 32 * 4 = 4 bytes; width 3 at 24 bits
    // gives 12 bytes, of which 9 are pixels and 3 are padding.
    return ReadRows(file, image, PaddedRow(width, bits), [&](const unsigned char* src, unsigned char* dst) {
        for (int x = 0; x < width; x++, dst += 3) {
            // Fields are taken most significant first, so at 4 bits pixel 3 is the low nibble of
            // the second byte.
            unsigned index = cCodec::PackedField(src, x, int(bits));
            if (index >= entries) return false;
            // Only red, green and blue are copied; the reserved byte is dropped because the image
            // is Rgb8.
            memcpy(dst, palette.Ptr() + 4 * index, 3);
        }
        return true;
    });
}

// The three depths share LoadPaletted and differ only in the bits per index.
bool cCodecBmp::LoadPaletted1(const cFile& file, cImage* image, const cList<unsigned char>& palette) {
    return LoadPaletted(file, image, palette, 1);
}

bool cCodecBmp::LoadPaletted4(const cFile& file, cImage* image, const cList<unsigned char>& palette) {
    return LoadPaletted(file, image, palette, 4);
}

bool cCodecBmp::LoadPaletted8(const cFile& file, cImage* image, const cList<unsigned char>& palette) {
    return LoadPaletted(file, image, palette, 8);
}

bool cCodecBmp::LoadTrueColor24(const cFile& file, cImage* image) {
    int64_t pixels = image->Width;
    return ReadRows(file, image, PaddedRow(pixels, 24), [&](const unsigned char* src, unsigned char* dst) {
        // Only width * 3 bytes are copied, which leaves the row's padding behind. The swap turns
        // the file's blue-first order into red first.
        memcpy(dst, src, size_t(pixels * 3));
        cCodec::SwapRedBlue(dst, pixels, 3);
        return true;
    });
}

// Most 32-bit files leave the fourth byte unused at 0: a picture in which it
// is 0 everywhere loads opaque. Any other keeps the byte as its alpha.
bool cCodecBmp::LoadTrueColor32(const cFile& file, cImage* image) {
    int64_t pixels = image->Width;
    bool anyAlpha = false;
    // Rows at 32 bits are read without padding, because width * 4 is already a multiple of 4.
    bool read = ReadRows(file, image, pixels * 4, [&](const unsigned char* src, unsigned char* dst) {
        memcpy(dst, src, size_t(pixels * 4));
        cCodec::SwapRedBlue(dst, pixels, 4);
        // anyAlpha is shared by all rows, so once one nonzero fourth byte is seen the scan stops
        // for the rest of the file.
        for (int64_t x = 0; x < pixels && !anyAlpha; x++) anyAlpha = dst[4 * x + 3] != 0;
        return true;
    });
    // A failed read returns false here, and a picture with some alpha returns true as read.
    if (!read || anyAlpha) return read;
    int64_t count = pixels * image->Height;
    // Opacity can only be set once every row has been read and shown to be all zeros, which is why
    // it happens in a second pass over the whole image.
    for (int64_t i = 0; i < count; i++) image->Pixels[4 * i + 3] = 255;
    return true;
}

/*
================================================================================
Decode
================================================================================
*/

// The colour table in red, green, blue, reserved order; false when it is
// longer than the file.
static bool ReadPalette(const cFile& file, const BmpHeader& h, cList<unsigned char>* palette) {
    // Without ColorsUsed the table has 2^Bits entries, so 8 bits gives 256 entries and 1024 bytes.
    // The BytesLeft check bounds a huge ColorsUsed before anything is allocated.
    int64_t entries = h.ColorsUsed ? int64_t(h.ColorsUsed) : int64_t(1) << h.Bits;
    if (entries * 4 > file.BytesLeft()) return false;
    palette->SetCount(int(entries * 4));
    if (file.ReadBytes(palette->Ptr(), palette->Count()) != palette->Count()) return false;
    // After the swap each entry reads red, green, blue, reserved, which is the order LoadPaletted
    // copies.
    cCodec::SwapRedBlue(palette->Ptr(), entries, 4);
    return true;
}

static bool ReadPixels(const cFile& file, cImage* image, const BmpHeader& h, const cList<unsigned char>& palette) {
    switch (h.Bits) {
        case 1: return cCodecBmp::LoadPaletted1(file, image, palette);
        case 4: return cCodecBmp::LoadPaletted4(file, image, palette);
        case 8: return cCodecBmp::LoadPaletted8(file, image, palette);
        case 24: return cCodecBmp::LoadTrueColor24(file, image);
        // Accepted leaves 32 as the only other bit count.
        default: return cCodecBmp::LoadTrueColor32(file, image);
    }
}

bool cCodecBmp::Decode(const cFile& file, cImage* image) {
    // Freed first so every early return leaves an empty image.
    image->Free();
    // DataOffset counts from the start of the bitmap, not from the start of the file.
    int start = file.Pos;
    unsigned char bytes[54];
    if (file.ReadBytes(bytes, 54) != 54) return false;
    BmpHeader h;
    h.Read(bytes);
    // INT32_MIN is refused because negating it for the row count would overflow.
    if (!h.Accepted() || h.Height == INT32_MIN) return false;

    cList<unsigned char> palette;
    // Only depths up to 8 carry a table. Any table in a true-colour file is passed over through
    // DataOffset.
    if (h.Bits <= 8 && !ReadPalette(file, h, &palette)) return false;
    // Rows begin where the header says when that lies past the table (as
    // behind the colour masks of compression 3); otherwise right here.
    if (int64_t(start) + h.DataOffset > file.Pos && int64_t(start) + h.DataOffset <= file.Size())
        file.Pos = start + int(h.DataOffset);

    bool topDown = h.Height < 0;
    int height = topDown ? -h.Height : h.Height;
    // Paletted depths also produce Rgb8, since their table holds colours without alpha.
    cFormat::Enum format = h.Bits == 32 ? cFormat::Rgba8 : cFormat::Rgb8;
    if (!cImage::IsCreatable(format, h.Width, height, 1, 1)) return false;
    // This must match the stride each reader uses, so 32 bits is unpadded and the other depths are
    // padded.
    int64_t rowBytes = h.Bits == 32 ? int64_t(h.Width) * 4 : PaddedRow(h.Width, h.Bits);
    // The rows must all fit in the remaining bytes before the image is allocated, so a header
    // claiming huge measures fails without allocating.
    if (cSizeCheck::Mul(rowBytes, height) > file.BytesLeft()) return false;

    if (!image->Create(format, h.Width, height, 1, 1)) return false;
    // A top-down file is flipped so it ends in the same row order as a bottom-up one. A failure
    // frees the half-filled image.
    if (!ReadPixels(file, image, h, palette) || (topDown && !image->Flip())) {
        image->Free();
        return false;
    }
    return true;
}

/*
================================================================================
Encode
================================================================================
*/

static void PutHeaders(unsigned char* h, const cImage& image, unsigned bits, uint32_t offset, uint32_t imageSize,
                       uint32_t colorsUsed) {
    // Zeroing leaves compression, resolution and the reserved fields at 0.
    memset(h, 0, 54);
    h[0] = 'B';
    h[1] = 'M';
    // The file size is the header plus the table plus the rows.
    cBytes::PutU32(h + 2, imageSize + offset);
    cBytes::PutU32(h + 10, offset);
    cBytes::PutU32(h + 14, 40);
    cBytes::PutU32(h + 18, uint32_t(image.Width));
    // A positive height declares bottom-up rows, matching the unflipped order in which Decode
    // stores them.
    cBytes::PutU32(h + 22, uint32_t(image.Height));
    cBytes::PutU16(h + 26, 1);
    cBytes::PutU16(h + 28, bits);
    cBytes::PutU32(h + 34, imageSize);
    cBytes::PutU32(h + 46, colorsUsed);
}

bool cCodecBmp::Encode(const cImage& image, cFile* file) {
    cFormat::Enum format = image.Format;
    // Only 8-bit images with 1, 3 or 4 channels are written.
    if ((format != cFormat::R8 && format != cFormat::Rgb8 && format != cFormat::Rgba8) || !image.Pixels) return false;
    int channels = cFormat::ChannelCount(format);
    unsigned bits = unsigned(channels * 8);
    int64_t rowBytes = int64_t(image.Width) * channels;
    // Example: Rgb8 with width 3 has rowBytes 9 and a padded row of 12. Rgba8 rows are already a
    // multiple of 4.
    int64_t paddedRow = format == cFormat::Rgba8 ? rowBytes : PaddedRow(image.Width, bits);
    int64_t imageSize = paddedRow * image.Height;
    // 1078 is 54 header bytes plus a grey table of 256 entries of 4 bytes.
    uint32_t offset = format == cFormat::R8 ? 1078 : 54;
    // Space is checked before any write takes place.
    if (!file->CanGrowBy(imageSize + offset)) return false;

    // The rows in file order: blue first, padded with zero bytes.
    std::unique_ptr<unsigned char[]> rows(new (std::nothrow) unsigned char[size_t(imageSize)]());
    if (!rows) return false;
    for (int y = 0; y < image.Height; y++) {
        unsigned char* dst = rows.get() + y * paddedRow;
        memcpy(dst, image.Pixels + y * rowBytes, size_t(rowBytes));
        // R8 has no red or blue channel to exchange.
        if (channels > 1) cCodec::SwapRedBlue(dst, image.Width, channels);
    }

    unsigned char h[54];
    // ColorsUsed 256 tells a reader that the table is full.
    PutHeaders(h, image, bits, offset, uint32_t(imageSize), format == cFormat::R8 ? 256 : 0);
    file->WriteBytes(h, 54);
    if (format == cFormat::R8) {
        unsigned char table[1024];
        for (int i = 0; i < 256; i++) {
            // Entry i is the grey (i, i, i), so each stored byte is its own grey level.
            table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = (unsigned char)i;
            table[4 * i + 3] = 0;
        }
        file->WriteBytes(table, 1024);
    }
    file->WriteBytes(rows.get(), int(imageSize));
    return true;
}

}  // namespace orvex
