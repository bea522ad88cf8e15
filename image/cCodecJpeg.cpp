// JPEG through libjpeg's source and destination managers over cFile.
//
// libjpeg reports errors through error_exit, which here jumps back to the
// setjmp of the call in progress. The two functions that set it (ReadPixels,
// WritePixels) hold no object with a destructor; what the caller must free
// lives in plain records of the caller's frame. Only the API common to
// libjpeg 6b and later is used, with the installed library's own version.
#include "image/cCodecJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>

#include "image/cCodecSupport.h"

namespace orvex {

/*
================================================================================
Sections
  Errors   the error manager that jumps back instead of ending the process
  Decode   source manager, ReadPixels (jump region), Decode
  Encode   destination manager, WritePixels (jump region), Encode
================================================================================
*/

int cCodecJpeg::Quality = 75;

int cCodecJpeg::CheckMagic(unsigned int magic, const char*) { return magic == 0xE0FFD8FFu ? 1 : 0; }

/*
================================================================================
Errors
================================================================================
*/

struct JpegError {
    jpeg_error_mgr Manager;  // first: libjpeg sees a jpeg_error_mgr*
    jmp_buf Jump;
};

// libjpeg's message goes to its usual output (standard error), then control
// returns to the codec.
static void ErrorExit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->Jump, 1);
}

/*
================================================================================
Decode
================================================================================
*/

static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

static void InitSource(j_decompress_ptr) {}

// Called only when the data are exhausted: an end-of-image marker ends the
// stream, and libjpeg fills what is missing.
static boolean FillInputBuffer(j_decompress_ptr cinfo) {
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

static void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    size_t skip = size_t(count) < src->bytes_in_buffer ? size_t(count) : src->bytes_in_buffer;
    src->next_input_byte += skip;
    src->bytes_in_buffer -= skip;
}

static void TermSource(j_decompress_ptr) {}

// Sound progressive files have about ten scans. Each scan may go over every
// block of the image, so a small file of thousands of scans would keep the
// decoder busy for minutes: past this many the file is refused.
static const int kMaxScans = 500;

static void CountScans(j_common_ptr cinfo) {
    j_decompress_ptr info = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (info->input_scan_number > kMaxScans) longjmp(reinterpret_cast<JpegError*>(cinfo->err)->Jump, 1);
}

// A JPEG expands by well under 1024 : 1 unless it is made to (progressive
// end-of-band runs, arithmetic coding); above cCodec::FreeBytes that bound holds.
static const int64_t kJpegRatio = 1024;

struct JpegDecode {
    jpeg_decompress_struct Info;
    JpegError Error;
    jpeg_source_mgr Source;
    jpeg_progress_mgr Progress;
    unsigned char* Pixels;  // new[]
    cFormat::Enum Format;
    int Width, Height;
};

// Header, measures and scanlines. Keep this frame free of objects with
// destructors: libjpeg's errors jump back to the setjmp below.
static bool ReadPixels(JpegDecode* d, const cFile* file) {
    if (setjmp(d->Error.Jump)) return false;

    jpeg_read_header(&d->Info, TRUE);
    jpeg_calc_output_dimensions(&d->Info);
    int components = d->Info.output_components;
    d->Format = components == 1 ? cFormat::R8 : components == 3 ? cFormat::Rgb8 : components == 4 ? cFormat::Rgba8
                                                                                                : cFormat::None;
    if (d->Format == cFormat::None || d->Info.output_width > 0x7FFFFFFF || d->Info.output_height > 0x7FFFFFFF)
        return false;
    d->Width = int(d->Info.output_width);
    d->Height = int(d->Info.output_height);
    int64_t bytes = cSizeCheck::Mul(cSizeCheck::Mul(d->Width, d->Height), components);
    // Before libjpeg allocates its own buffers for the image.
    if (!cImage::IsCreatable(d->Format, d->Width, d->Height, 1, 1) || !cCodec::OutputFits(bytes, file->Size(), kJpegRatio))
        return false;
    d->Pixels = new (std::nothrow) unsigned char[size_t(bytes)];
    if (!d->Pixels) return false;

    jpeg_start_decompress(&d->Info);
    if (d->Info.output_components != components || int(d->Info.output_width) != d->Width ||
        int(d->Info.output_height) != d->Height)
        return false;
    int64_t rowBytes = int64_t(d->Width) * components;
    while (d->Info.output_scanline < d->Info.output_height) {
        JSAMPROW row = d->Pixels + (d->Height - 1 - int64_t(d->Info.output_scanline)) * rowBytes;
        if (jpeg_read_scanlines(&d->Info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&d->Info);
    return true;
}

bool cCodecJpeg::Decode(const cFile& file, cImage* image) {
    image->Free();
    if (file.Size() > 4) {
        unsigned char magic[3];
        if (file.PeekBytes(magic, 3) != 3 || magic[0] != 0xFF || magic[1] != 0xD8 || magic[2] != 0xFF)
            return false;
    }

    JpegDecode d = {};
    d.Info.err = jpeg_std_error(&d.Error.Manager);
    d.Error.Manager.error_exit = ErrorExit;
    jpeg_CreateDecompress(&d.Info, JPEG_LIB_VERSION, sizeof(d.Info));
    // The whole content from its first byte, whatever the read position.
    d.Source.init_source = InitSource;
    d.Source.fill_input_buffer = FillInputBuffer;
    d.Source.skip_input_data = SkipInputData;
    d.Source.resync_to_restart = jpeg_resync_to_restart;
    d.Source.term_source = TermSource;
    d.Source.next_input_byte = file.Data.Ptr();
    d.Source.bytes_in_buffer = size_t(file.Size());
    d.Info.src = &d.Source;
    d.Progress.progress_monitor = CountScans;
    d.Info.progress = &d.Progress;

    bool ok = ReadPixels(&d, &file);
    jpeg_destroy_decompress(&d.Info);
    if (!ok) {
        delete[] d.Pixels;
        return false;
    }
    return image->Set(d.Pixels, d.Format, d.Width, d.Height, 1, 1);
}

/*
================================================================================
Encode
================================================================================
*/

static const int kSaveBufferSize = 65535;

// The destination manager with the file and the output buffer of its own
// Encode, so that encodes may run on several threads at once.
struct JpegDestination {
    jpeg_destination_mgr Manager;  // first: libjpeg sees a jpeg_destination_mgr*
    cFile* File;
    unsigned char* Buffer;  // kSaveBufferSize bytes
};

static JpegDestination* DestinationOf(j_compress_ptr cinfo) { return reinterpret_cast<JpegDestination*>(cinfo->dest); }

static void InitDestination(j_compress_ptr) {}

static boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    JpegDestination* dest = DestinationOf(cinfo);
    dest->File->WriteBytes(dest->Buffer, kSaveBufferSize);
    dest->Manager.next_output_byte = dest->Buffer;
    dest->Manager.free_in_buffer = kSaveBufferSize;
    return TRUE;
}

static void TermDestination(j_compress_ptr cinfo) {
    JpegDestination* dest = DestinationOf(cinfo);
    dest->File->WriteBytes(dest->Buffer, kSaveBufferSize - int(dest->Manager.free_in_buffer));
}

struct JpegEncode {
    jpeg_compress_struct Info;
    JpegError Error;
    JpegDestination Destination;
};

// Parameters and scanlines, top of the picture first. Keep this frame free
// of objects with destructors: libjpeg's errors jump back to the setjmp below.
static bool WritePixels(JpegEncode* e, const cImage* image) {
    if (setjmp(e->Error.Jump)) return false;

    int channels = image->Format == cFormat::R8 ? 1 : 3;
    e->Info.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&e->Info);
    e->Info.input_components = channels;
    e->Info.num_components = channels;
    e->Info.image_width = JDIMENSION(image->Width);
    e->Info.image_height = JDIMENSION(image->Height);
    e->Info.data_precision = 8;
    e->Info.input_gamma = 1.0;
    jpeg_set_quality(&e->Info, cCodecJpeg::Quality, FALSE);

    e->Destination.Manager.init_destination = InitDestination;
    e->Destination.Manager.empty_output_buffer = EmptyOutputBuffer;
    e->Destination.Manager.term_destination = TermDestination;
    e->Destination.Manager.next_output_byte = e->Destination.Buffer;
    e->Destination.Manager.free_in_buffer = kSaveBufferSize;
    e->Info.dest = &e->Destination.Manager;

    jpeg_start_compress(&e->Info, TRUE);
    int64_t rowBytes = int64_t(image->Width) * channels;
    for (int y = image->Height - 1; y >= 0; y--) {
        JSAMPROW row = image->Pixels + y * rowBytes;
        jpeg_write_scanlines(&e->Info, &row, 1);
    }
    jpeg_finish_compress(&e->Info);
    return true;
}

bool cCodecJpeg::Encode(const cImage& image, cFile* file) {
    if ((image.Format != cFormat::R8 && image.Format != cFormat::Rgb8) || !image.Pixels) return false;

    JpegEncode e = {};
    e.Info.err = jpeg_std_error(&e.Error.Manager);
    e.Error.Manager.error_exit = ErrorExit;
    jpeg_CreateCompress(&e.Info, JPEG_LIB_VERSION, sizeof(e.Info));
    cList<unsigned char> buffer;
    buffer.SetCount(kSaveBufferSize);
    e.Destination.File = file;
    e.Destination.Buffer = buffer.Ptr();
    cFile::Mark mark(*file);

    bool ok = WritePixels(&e, &image);
    jpeg_destroy_compress(&e.Info);
    if (!ok) mark.Restore(file);
    return ok;
}

}  // namespace orvex
