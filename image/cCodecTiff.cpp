// TIFF through libtiff's client callbacks over cFile.
#include "image/cCodecTiff.h"

#include <tiffio.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/cLog.h"
#include "image/cCodecSupport.h"
#include "platform/cMessageBox.h"

namespace orvex {

/*
================================================================================
Sections
  Messages    the one handler of libtiff's warnings and errors
  Callbacks   the client procedures over cFile
  Decode
  Encode
================================================================================
*/

int cCodecTiff::CheckMagic(unsigned int magic, const char*) { return (magic & 0xFFFF) == 0x4949 ? 1 : 0; }

/*
================================================================================
Messages
================================================================================
*/

// libtiff's messages of the current call, one line each.
static cStr cCodecTiff_Warnings;

// What the log can show of one text (the log cuts longer ones).
static const int kMaxWarnings = 19998;

static void cCodecTiff_WarningHandler(const char*, const char* format, va_list arguments) {
    if (cCodecTiff_Warnings.Length >= kMaxWarnings) return;
    cCodecTiff_Warnings.Append(cStr::Formatv(format, arguments));
    cCodecTiff_Warnings.Append(cStr::EndLn);
}

static void StartMessages() {
    TIFFSetWarningHandler(cCodecTiff_WarningHandler);
    TIFFSetErrorHandler(cCodecTiff_WarningHandler);
    cCodecTiff_Warnings.Clear();
}

/*
================================================================================
Callbacks
================================================================================
*/

// The client handle: the file, and whether it is being written (only a file
// being written may grow).
struct TiffClient {
    cFile* File;
    bool Writing;
};

static cFile* FileOf(thandle_t handle) { return static_cast<TiffClient*>(handle)->File; }

static tmsize_t cCodecTiff_Read(thandle_t handle, void* buffer, tmsize_t size) {
    if (size <= 0) return 0;
    int got = FileOf(handle)->ReadBytes(buffer, size > INT_MAX ? INT_MAX : int(size));
    return got < 0 ? 0 : got;
}

// Overwrites what lies before the end and appends the rest.
static tmsize_t cCodecTiff_Write(thandle_t handle, void* buffer, tmsize_t size) {
    if (size <= 0) return 0;
    cFile* file = FileOf(handle);
    if (size > INT_MAX - file->Size()) return 0;
    int replaced = file->Pos < file->Size() ? file->ReplaceBytes(buffer, int(size)) : 0;
    if (replaced < 0) replaced = 0;
    if (replaced < size) file->WriteBytes(static_cast<char*>(buffer) + replaced, int(size) - replaced);
    return size;
}

static toff_t cCodecTiff_Seek(thandle_t handle, toff_t offset, int whence) {
    TiffClient* client = static_cast<TiffClient*>(handle);
    cFile* file = client->File;
    int64_t target;
    if (whence == SEEK_SET)
        target = offset > toff_t(INT64_MAX) ? INT64_MAX : int64_t(offset);
    else if (whence == SEEK_CUR)
        target = int64_t(file->Pos) + int64_t(offset);
    else if (whence == SEEK_END)
        target = int64_t(file->Size()) + int64_t(offset);
    else
        return 0;
    if (target < 0) target = 0;
    if (target <= file->Size()) {
        file->Pos = int(target);
    } else {
        // Beyond the end: a file being written grows with zero bytes; a file
        // being read never does (the offset came from the file).
        if (!client->Writing || target > INT_MAX) return toff_t(-1);
        file->SetPosMutable(int(target));
    }
    return toff_t(file->Pos);
}

static int cCodecTiff_Close(thandle_t) { return 0; }

// The real size: libtiff checks offsets and counts read from the file against it.
static toff_t cCodecTiff_Size(thandle_t handle) { return toff_t(FileOf(handle)->Size()); }

static int cCodecTiff_Map(thandle_t, void**, toff_t*) { return 0; }
static void cCodecTiff_Unmap(thandle_t, void*, toff_t) {}

static TIFF* Open(TiffClient* client, const char* mode) {
    return TIFFClientOpen("cCodecTiff", mode, client, cCodecTiff_Read, cCodecTiff_Write, cCodecTiff_Seek,
                          cCodecTiff_Close, cCodecTiff_Size, cCodecTiff_Map, cCodecTiff_Unmap);
}

/*
================================================================================
Decode
================================================================================
*/

// The RGBA raster of a strongly compressed file (CCITT fax, deflate or LZW
// of flat areas, at 32 bits a pixel) may exceed its input by far: only above
// cCodec::FreeBytes is the input asked to hold a part of it.
static const int64_t kTiffRatio = 32768;

// The file's pixels as a bottom-up Rgba8 block; null when refused or unread.
static unsigned char* ReadRaster(TIFF* tif, int64_t inputBytes, int* width, int* height) {
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return nullptr;
    int64_t bytes = cSizeCheck::Mul(cSizeCheck::Mul(w, h), 4);
    if (!cImage::IsCreatable(cFormat::Rgba8, int(w), int(h), 1, 1) || !cCodec::OutputFits(bytes, inputBytes, kTiffRatio))
        return nullptr;
    // libtiff reads a strip or tile at a time into a buffer of its own, sized
    // from the header too. A sound file needs no more than 8 bytes for each
    // raster byte (four 64-bit samples a pixel), or a tile larger than a small
    // picture; beyond that the input must hold a part of it, as for the raster.
    uint64_t buffer = TIFFIsTiled(tif) ? TIFFTileSize64(tif) : TIFFStripSize64(tif);
    if (buffer == 0 || buffer > uint64_t(cImage::MaxBytes)) return nullptr;
    if (int64_t(buffer) > 8 * bytes && !cCodec::OutputFits(int64_t(buffer), inputBytes, kTiffRatio)) return nullptr;
    // Zeroed: strips libtiff cannot read stay black and transparent rather
    // than holding stale memory.
    unsigned char* raster = new (std::nothrow) unsigned char[size_t(bytes)]();
    if (!raster) return nullptr;
    // The raster's first row is the bottom row, as stored images want; its
    // bytes are red, green, blue, alpha.
    if (!TIFFReadRGBAImage(tif, w, h, reinterpret_cast<uint32_t*>(raster), 0)) {
        delete[] raster;
        return nullptr;
    }
    *width = int(w);
    *height = int(h);
    return raster;
}

bool cCodecTiff::Decode(const cFile& file, cImage* image) {
    image->Free();
    StartMessages();

    bool ok = false;
    // Taken before opening: libtiff has moved the position to the directory
    // by then, which libtiff itself writes after the strips.
    int64_t inputBytes = file.BytesLeft();
    TiffClient client = {const_cast<cFile*>(&file), false};
    if (TIFF* tif = Open(&client, "r")) {
        uint16_t samples = 1, photometric = 0xFFFF;
        TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
        int width = 0, height = 0;
        unsigned char* raster = ReadRaster(tif, inputBytes, &width, &height);
        TIFFClose(tif);
        if (raster && image->Set(raster, cFormat::Rgba8, width, height, 1, 1)) {
            if (samples == 1 && photometric != PHOTOMETRIC_PALETTE)
                ok = image->RemoveChannels(true, false, false, false);
            else if (samples <= 3)
                ok = image->RemoveChannels(true, true, true, false);
            else
                ok = true;
        }
    }
    if (!ok) {
        // Empty, as the Rgba8 2D image of one level the decode would have made.
        image->Free();
        image->Depth = 1;
        image->Format = cFormat::Rgba8;
        image->MipMapCount = 1;
    }
    if (!cCodecTiff_Warnings.IsEmpty()) cLog::Message("%s", cCodecTiff_Warnings.Ptr());
    return ok;
}

/*
================================================================================
Encode
================================================================================
*/

// Tags and scanlines, top row first; false when a scanline fails.
static bool WriteScanlines(TIFF* tif, const cImage& image) {
    int channels = cFormat::ChannelCount(image.Format);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.Width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.Height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(channels));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
                 uint16_t(image.Format == cFormat::R8 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB));
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, uint32_t(channels * image.Width)));

    tmsize_t lineBytes = TIFFScanlineSize(tif);
    int64_t rowBytes = int64_t(image.Width) * channels;
    if (lineBytes < rowBytes) return false;
    unsigned char* line = static_cast<unsigned char*>(_TIFFmalloc(lineBytes));
    if (!line) return false;
    bool ok = true;
    for (int r = 0; r < image.Height && ok; r++) {
        memcpy(line, image.Pixels + (image.Height - 1 - r) * rowBytes, size_t(rowBytes));
        ok = TIFFWriteScanline(tif, line, uint32_t(r), 0) >= 0;
    }
    _TIFFfree(line);
    return ok;
}

bool cCodecTiff::Encode(const cImage& image, cFile* file) {
    if ((image.Format != cFormat::R8 && image.Format != cFormat::Rgb8 && image.Format != cFormat::Rgba8) ||
        !image.Pixels)
        return false;
    StartMessages();
    cFile::Mark mark(*file);
    bool ok = false;
    TiffClient client = {file, true};
    if (TIFF* tif = Open(&client, "w")) {
        ok = WriteScanlines(tif, image);
        TIFFClose(tif);  // writes the directory
    }
    if (!ok) mark.Restore(file);
    if (!cCodecTiff_Warnings.IsEmpty())
        cMessageBox::Ok(file->FileName.GetFileName().Ptr(), "%s", cCodecTiff_Warnings.Ptr());
    return ok;
}

}  // namespace orvex
