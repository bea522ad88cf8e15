// PNG through libpng with the engine's own callbacks over cFile.
//
// libpng reports errors by a jump back to the setjmp of the call in progress.
// The two functions that set it (ReadRows, WriteRows) hold no object with a
// destructor and keep everything the caller must free in a plain record that
// lives in the caller's frame, so nothing is skipped by the jump and nothing
// read after it can be stale.
#include "image/cCodecPng.h"

#include <png.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/cMath.h"
#include "image/cCodecSupport.h"

namespace orvex {

/*
================================================================================
Sections
  Callbacks   memory and I/O callbacks over the file given as libpng's io pointer
  Decode      ReadRows (jump region), palette and low-depth unpacking, Decode
  Encode      WriteRows (jump region), Encode
================================================================================
*/

/*
================================================================================
Callbacks
================================================================================
*/

static png_voidp malloc_fn(png_structp, png_alloc_size_t size) { return malloc(size); }
static void free_fn(png_structp, png_voidp pointer) { free(pointer); }

// The file travels as libpng's io pointer, so decodes and encodes may run
// on several threads at once. A short read is an error: libpng jumps back
// and the decode fails.
static void user_read_data(png_structp png, png_bytep buffer, size_t length) {
    if (length == 0) return;
    const cFile* file = static_cast<const cFile*>(png_get_io_ptr(png));
    if (length > size_t(INT_MAX) || !file || file->ReadBytes(buffer, int(length)) != int(length))
        png_error(png, "unexpected end of data");
}

static void user_write_data(png_structp png, png_bytep data, size_t length) {
    cFile* file = static_cast<cFile*>(png_get_io_ptr(png));
    if (length > size_t(INT_MAX) || !file) png_error(png, "write failed");
    file->WriteBytes(data, int(length));
}

static void user_flush_data(png_structp) {}

int cCodecPng::CheckMagic(unsigned int magic, const char*) { return (magic & 0xFFFFFF00u) == 0x474E5000u ? 1 : 0; }

/*
================================================================================
Decode
================================================================================
*/

// The largest expansion of deflate: 258 bytes from a 2-bit code.
static const int64_t kDeflateRatio = 1032;

// Plain data shared across the jump: everything the decode allocated.
struct PngDecode {
    const cFile* File;       // the source
    png_structp Png;
    png_infop Info;
    int64_t InputBytes;      // bytes of the file from the signature on
    png_uint_32 Width, Height;
    int BitDepth, ColorType, Channels;
    int64_t RowBytes;        // bytes of one decoded row
    unsigned char* Rows;     // the decoded rows, bottom row first (new[])
    png_bytep* RowPointers;  // PNG row i -> stored row Height - 1 - i (malloc)
};

static cFormat::Enum FormatOf(int channels, int bitDepth) {
    static const cFormat::Enum k8[4] = {cFormat::R8, cFormat::Rg8, cFormat::Rgb8, cFormat::Rgba8};
    static const cFormat::Enum k16[4] = {cFormat::R16, cFormat::Rg16, cFormat::Rgb16, cFormat::Rgba16};
    if (channels < 1 || channels > 4) return cFormat::None;
    return bitDepth <= 8 ? k8[channels - 1] : k16[channels - 1];
}

// The largest format the decode passes through: palettes may end as Rgba8,
// grey with alpha is widened to four channels.
static cFormat::Enum LargestFormat(const PngDecode& d) {
    if (d.ColorType == PNG_COLOR_TYPE_PALETTE) return cFormat::Rgba8;
    if (d.Channels == 2) return d.BitDepth == 16 ? cFormat::Rgba16 : cFormat::Rgba8;
    return FormatOf(d.Channels, d.BitDepth);
}

// Reads header and rows. Returns false for refused measures and when libpng
// jumps back with an error. Keep this frame free of objects with destructors.
static bool ReadRows(PngDecode* d) {
    if (setjmp(png_jmpbuf(d->Png))) return false;

    png_set_read_fn(d->Png, const_cast<cFile*>(d->File), user_read_data);
    png_set_sig_bytes(d->Png, 8);
    // Only IHDR, PLTE, tRNS, IDAT and IEND matter here. Every other chunk is
    // skipped unread, so a chunk length from the file never sizes a buffer.
    png_set_keep_unknown_chunks(d->Png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(d->Png, d->Info);
    int interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(d->Png, d->Info, &d->Width, &d->Height, &d->BitDepth, &d->ColorType, &interlace, &compression,
                 &filter);
    d->Channels = png_get_channels(d->Png, d->Info);
    if (d->Width == 0 || d->Height == 0 || d->Width > INT_MAX || d->Height > INT_MAX) return false;

    d->RowBytes = (int64_t(d->Channels) * d->Width * d->BitDepth + 7) / 8;  // 2^34 at most
    int64_t rowsSize = cSizeCheck::Mul(d->RowBytes, d->Height);
    // Each row is stored behind a filter byte; interlacing only adds to that.
    if (!cCodec::OutputFits(cSizeCheck::Mul(d->RowBytes + 1, d->Height), d->InputBytes, kDeflateRatio)) return false;
    if (!cImage::IsCreatable(LargestFormat(*d), int(d->Width), int(d->Height), 1, 1)) return false;

    d->Rows = new (std::nothrow) unsigned char[size_t(rowsSize)];
    d->RowPointers = (png_bytep*)malloc(sizeof(png_bytep) * d->Height);
    if (!d->Rows || !d->RowPointers) return false;
    for (png_uint_32 i = 0; i < d->Height; i++) d->RowPointers[i] = d->Rows + (d->Height - 1 - i) * d->RowBytes;

    png_read_image(d->Png, d->RowPointers);
    png_read_end(d->Png, nullptr);
    return true;
}

// Palette rows to Rgb8, or Rgba8 with a transparency chunk. Null without a
// palette and for an index past it.
static unsigned char* ExpandPalette(const PngDecode& d, cFormat::Enum* format) {
    png_colorp palette = nullptr;
    int paletteCount = 0;
    if (!png_get_PLTE(d.Png, d.Info, &palette, &paletteCount) || paletteCount <= 0) return nullptr;
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    bool hasAlpha = png_get_tRNS(d.Png, d.Info, &alpha, &alphaCount, nullptr) && alphaCount > 0;

    int bytes = hasAlpha ? 4 : 3;
    unsigned char* out = new (std::nothrow) unsigned char[size_t(int64_t(d.Width) * d.Height * bytes)];
    if (!out) return nullptr;
    unsigned char* dst = out;
    for (png_uint_32 y = 0; y < d.Height; y++) {
        const unsigned char* row = d.Rows + y * d.RowBytes;
        for (png_uint_32 x = 0; x < d.Width; x++, dst += bytes) {
            unsigned index = cCodec::PackedField(row, x, d.BitDepth);
            if (index >= unsigned(paletteCount)) {
                delete[] out;
                return nullptr;
            }
            dst[0] = palette[index].red;
            dst[1] = palette[index].green;
            dst[2] = palette[index].blue;
            if (hasAlpha) dst[3] = index < unsigned(alphaCount) ? alpha[index] : 255;
        }
    }
    *format = hasAlpha ? cFormat::Rgba8 : cFormat::Rgb8;
    return out;
}

// Grey of 1, 2 or 4 bits to one byte a pixel, stretched over 0..255.
static unsigned char* WidenGrey(const PngDecode& d) {
    unsigned char* out = new (std::nothrow) unsigned char[size_t(int64_t(d.Width) * d.Height)];
    if (!out) return nullptr;
    unsigned scale = 255 / ((1u << d.BitDepth) - 1);
    unsigned char* dst = out;
    for (png_uint_32 y = 0; y < d.Height; y++) {
        const unsigned char* row = d.Rows + y * d.RowBytes;
        for (png_uint_32 x = 0; x < d.Width; x++)
            *dst++ = (unsigned char)(cCodec::PackedField(row, x, d.BitDepth) * scale);
    }
    return out;
}

// The decoded block in its final layout; null when refused.
static unsigned char* FinishPixels(PngDecode* d, cFormat::Enum* format) {
    *format = FormatOf(d->Channels, d->BitDepth);
    if (*format == cFormat::None) return nullptr;
    if (d->ColorType == PNG_COLOR_TYPE_PALETTE) return ExpandPalette(*d, format);
    if (d->BitDepth < 8) return WidenGrey(*d);
    // 16-bit samples to little-endian; the rows are at most cImage::MaxBytes.
    if (d->BitDepth == 16) cMath::EndianSwap2(d->Rows, int(d->RowBytes * d->Height / 2));
    unsigned char* rows = d->Rows;
    d->Rows = nullptr;
    return rows;
}

bool cCodecPng::Decode(const cFile& file, cImage* image) {
    image->Free();
    if (file.Size() > 4) {
        unsigned char magic[4];
        if (file.PeekBytes(magic, 4) != 4 || magic[1] != 'P' || magic[2] != 'N' || magic[3] != 'G')
            return false;
    }
    PngDecode d = {};
    d.File = &file;
    d.InputBytes = file.BytesLeft();
    unsigned char signature[8];
    if (file.ReadBytes(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;

    d.Png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, nullptr, malloc_fn, free_fn);
    if (d.Png) d.Info = png_create_info_struct(d.Png);
    if (!d.Png || !d.Info) {
        png_destroy_read_struct(d.Png ? &d.Png : nullptr, nullptr, nullptr);
        return false;
    }
    cFormat::Enum format = cFormat::None;
    unsigned char* pixels = ReadRows(&d) ? FinishPixels(&d, &format) : nullptr;
    png_destroy_read_struct(&d.Png, &d.Info, nullptr);
    free(d.RowPointers);
    delete[] d.Rows;
    if (!pixels || !image->Set(pixels, format, int(d.Width), int(d.Height), 1, 1)) return false;

    // Grey with alpha: red, green and blue take the grey.
    if (d.Channels == 2 && !image->ToFormat(d.BitDepth == 16 ? cFormat::Rgba16 : cFormat::Rgba8)) {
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

// The PNG colour type of the formats R8 to Rgba16, indexed by format - 1.
static const int kColorTypes[8] = {0, 4, 2, 6, 0, 4, 2, 6};

struct PngEncode {
    cFile* File;  // the destination
    png_structp Png;
    png_infop Info;
    unsigned char* Row;  // one row with its 16-bit samples made big-endian (new[])
};

// Writes header and rows, top of the picture first. False when libpng jumps
// back with an error. Keep this frame free of objects with destructors.
static bool WriteRows(PngEncode* e, const cImage* image) {
    if (setjmp(png_jmpbuf(e->Png))) return false;

    png_set_write_fn(e->Png, e->File, user_write_data, user_flush_data);
    bool wide = image->Format >= cFormat::R16;
    png_set_IHDR(e->Png, e->Info, png_uint_32(image->Width), png_uint_32(image->Height), wide ? 16 : 8,
                 kColorTypes[image->Format - 1], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(e->Png, e->Info);

    int64_t rowBytes = int64_t(image->Width) * cFormat::BytesPerPixel(image->Format);
    for (int y = image->Height - 1; y >= 0; y--) {
        unsigned char* row = image->Pixels + y * rowBytes;
        if (wide) {
            memcpy(e->Row, row, size_t(rowBytes));
            cMath::EndianSwap2(e->Row, int(rowBytes / 2));
            row = e->Row;
        }
        png_write_row(e->Png, row);
    }
    png_write_end(e->Png, e->Info);
    return true;
}

bool cCodecPng::Encode(const cImage& image, cFile* file) {
    if (image.Format < cFormat::R8 || image.Format > cFormat::Rgba16 || !image.Pixels || image.Width < 1 ||
        image.Height < 1)
        return false;
    PngEncode e = {};
    e.File = file;
    e.Png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, nullptr, malloc_fn, free_fn);
    if (e.Png) e.Info = png_create_info_struct(e.Png);
    if (!e.Png || !e.Info) {
        png_destroy_write_struct(e.Png ? &e.Png : nullptr, nullptr);
        return false;
    }
    if (image.Format >= cFormat::R16) {
        e.Row = new (std::nothrow) unsigned char[size_t(int64_t(image.Width) * cFormat::BytesPerPixel(image.Format))];
        if (!e.Row) {
            png_destroy_write_struct(&e.Png, &e.Info);
            return false;
        }
    }
    cFile::Mark mark(*file);
    bool ok = WriteRows(&e, &image);
    png_destroy_write_struct(&e.Png, &e.Info);
    delete[] e.Row;
    if (!ok) mark.Restore(file);
    return ok;
}

}  // namespace orvex
