// TGA: header, optional colour map, raw or run-length encoded pixels.
#include "image/cCodecTga.h"

#include <cstring>
#include <memory>
#include <new>

#include "image/cCodecSupport.h"

namespace orvex {

/*
================================================================================
Sections
  Header   the 18 bytes, as read
  Decode   run-length packets, pixel conversion, Decode
  Encode
================================================================================
*/

int cCodecTga::CheckMagic(unsigned int magic, const char*) { return magic == 0x00020000u ? 1 : -1; }

/*
================================================================================
Header
================================================================================
*/

struct TgaHeader {
    // Header fields as unsigned bytes and 16-bit little-endian values; none is checked here, so
    // every use below bounds its own value.
    int IdLength, ColorMapType, ImageType;
    int ColorMapLength, ColorMapEntryBits;
    int Width, Height, PixelBits, Descriptor;

    void Read(const unsigned char* h) {
        IdLength = h[0];
        ColorMapType = h[1];
        ImageType = h[2];
        // The colour map's entry count sits at byte 5 and its entry width in bits at byte 7; the
        // map's first index at bytes 3 and 4 is never read.
        ColorMapLength = int(cBytes::GetU16(h + 5));
        ColorMapEntryBits = h[7];
        Width = int(cBytes::GetU16(h + 12));
        Height = int(cBytes::GetU16(h + 14));
        PixelBits = h[16];
        Descriptor = h[17];
    }
    // Image types with bit 3 set hold run-length packets instead of raw pixels.
    bool RunLength() const { return (ImageType & 8) != 0; }
    // Descriptor bit 5 set means the file's first row is the top of the picture.
    bool TopRowFirst() const { return (Descriptor & 0x20) != 0; }
};

// The colour map is read into a buffer of this size at most.
static const int kMaxColorMapBytes = 1024;
// A packet of one header byte and one pixel gives at most 128 pixels.
static const int64_t kRunLengthRatio = 128;

/*
================================================================================
Decode
================================================================================
*/

// Run-length packets into out (size bytes); false when the data end first.
static bool UnpackRuns(const unsigned char* data, int64_t dataSize, int bpp, unsigned char* out, int64_t size) {
    // in walks the packed data and done the output bytes, so a pixel counts as bpp bytes, not one.
    int64_t in = 0, done = 0;
    while (done < size && in < dataSize) {
        // Example: header 0x82 gives count 3 with the repeat bit, so one pixel is written three
        // times and the packet uses 1 + bpp input bytes; 0x02 gives three literal pixels, 1 + 3 *
        // bpp bytes.
        int header = data[in++];
        int count = (header & 0x7F) + 1;
        bool repeat = (header & 0x80) != 0;
        // done < size stops a packet that runs past the picture, so the output is never overrun.
        for (int i = 0; i < count && done < size; i++) {
            if (in + bpp > dataSize) return false;
            memcpy(out + done, data + in, size_t(bpp));
            done += bpp;
            if (!repeat) in += bpp;
        }
        if (repeat) in += bpp;
    }
    // False also when the data run out with part of the picture still unwritten.
    return done == size;
}

static cFormat::Enum FormatOf(const TgaHeader& h, int colorMapBytes) {
    switch (h.PixelBits) {
        // An 8-bit pixel with map bytes present becomes three colour bytes; without them it is a
        // plain grey sample.
        case 8: return colorMapBytes > 0 ? cFormat::Rgb8 : cFormat::R8;
        // 16-bit pixels are widened to 8 bits a channel with a one-bit alpha.
        case 16: return cFormat::Rgba8;
        case 24: return cFormat::Rgb8;
        case 32: return cFormat::Rgba8;
        default: return cFormat::None;
    }
}

// One file pixel into the stored pixel; false for an index past the colour map.
static bool ConvertPixel(const unsigned char* p, int bits, const unsigned char* map, int mapBytes, unsigned char* out) {
    switch (bits) {
        case 8:
            if (mapBytes == 0) {
                out[0] = p[0];
                return true;
            }
            // Each entry is three bytes, so index i needs byte 3i + 2; index 10, for example,
            // needs mapBytes of at least 33.
            if (p[0] * 3 + 2 >= mapBytes) return false;
            out[0] = map[p[0] * 3 + 2];
            out[1] = map[p[0] * 3 + 1];
            out[2] = map[p[0] * 3];
            return true;
        case 16: {
            unsigned v = cBytes::GetU16(p);
            // Five bits a channel moved to the top of the byte: 31 becomes 248, so 255 is never
            // reached.
            out[0] = (unsigned char)(((v >> 10) & 31) << 3);
            out[1] = (unsigned char)(((v >> 5) & 31) << 3);
            out[2] = (unsigned char)((v & 31) << 3);
            out[3] = (v & 0x8000) ? 255 : 0;
            return true;
        }
        case 24:
        case 32:
            // The file stores blue, green, red and then alpha; this reverses the first three.
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            if (bits == 32) out[3] = p[3];
            return true;
        default: return false;
    }
}

bool cCodecTga::Decode(const cFile& file, cImage* image) {
    image->Free();
    unsigned char first[2];
    // Refuses before reading anything a file of more than two bytes whose first two bytes are not
    // both zero.
    if (file.Size() > 2 && file.PeekBytes(first, 2) == 2 && (first[0] != 0 || first[1] != 0)) return false;
    unsigned char bytes[18];
    if (file.ReadBytes(bytes, 18) != 18) return false;
    TgaHeader h;
    h.Read(bytes);

    // Example: 256 entries of 24 bits and no ID bytes give 768, within the 1024-byte buffer.
    int mapBytes = h.ColorMapLength * h.ColorMapEntryBits / 8 + h.IdLength;
    unsigned char map[kMaxColorMapBytes];
    if (mapBytes > kMaxColorMapBytes || (mapBytes > 0 && file.ReadBytes(map, mapBytes) != mapBytes)) return false;

    cFormat::Enum format = FormatOf(h, mapBytes);
    if (format == cFormat::None || !cImage::IsCreatable(format, h.Width, h.Height, 1, 1)) return false;
    int bpp = h.PixelBits / 8;
    int64_t size = cSizeCheck::Mul(cSizeCheck::Mul(h.Width, h.Height), bpp);
    int64_t left = file.BytesLeft();
    // Raw pixels must all be in the file; packed pixels may claim up to 128 times the bytes left.
    if (h.RunLength() ? !cCodec::OutputFits(size, left, kRunLengthRatio) : left < size) return false;

    // The pixels of the file, first file row first: run-length packets to the
    // end of the file, or the picture's bytes.
    int dataBytes = int(h.RunLength() ? left : size);
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[size_t(dataBytes)]);
    if (!data || file.ReadBytes(data.get(), dataBytes) != dataBytes) return false;
    if (h.RunLength()) {
        std::unique_ptr<unsigned char[]> runs(new (std::nothrow) unsigned char[size_t(size)]);
        // The packed data run to the end of the file, so their size is the bytes left.
        if (!runs || !UnpackRuns(data.get(), left, bpp, runs.get(), size)) return false;
        data = std::move(runs);
    }

    int outBytes = cFormat::BytesPerPixel(format);
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[size_t(int64_t(h.Width) * h.Height * outBytes)]);
    if (!pixels) return false;
    for (int row = 0; row < h.Height; row++) {
        // The picture's bottom row becomes stored row 0.
        int stored = h.TopRowFirst() ? h.Height - 1 - row : row;
        const unsigned char* src = data.get() + int64_t(row) * h.Width * bpp;
        unsigned char* dst = pixels.get() + int64_t(stored) * h.Width * outBytes;
        for (int x = 0; x < h.Width; x++, src += bpp, dst += outBytes)
            if (!ConvertPixel(src, h.PixelBits, map, mapBytes, dst)) return false;
    }
    // release takes the block out of the unique_ptr's hold so Set receives it.
    return image->Set(pixels.release(), format, h.Width, h.Height, 1, 1);
}

/*
================================================================================
Encode
================================================================================
*/

bool cCodecTga::Encode(const cImage& image, cFile* file) {
    cFormat::Enum format = image.Format;
    if ((format != cFormat::R8 && format != cFormat::Rgb8 && format != cFormat::Rgba8) || !image.Pixels) return false;
    // The header holds 16-bit measures: a larger picture cannot be written.
    if (image.Width > 0xFFFF || image.Height > 0xFFFF) return false;
    bool grey = format == cFormat::R8;
    int channels = cFormat::ChannelCount(format);
    int64_t size = int64_t(image.Width) * image.Height * channels;
    // Room for the header, the largest colour map (only grey writes one) and the pixels.
    if (!file->CanGrowBy(18 + 768 + size)) return false;

    // Colour pixels go out blue first.
    std::unique_ptr<unsigned char[]> copy;
    if (!grey) {
        copy.reset(new (std::nothrow) unsigned char[size_t(size)]);
        if (!copy) return false;
        memcpy(copy.get(), image.Pixels, size_t(size));
        // The stride is the channel count, so an Rgba8 pixel keeps its alpha in byte 3 while red
        // and blue trade places.
        cCodec::SwapRedBlue(copy.get(), int64_t(image.Width) * image.Height, channels);
    }

    unsigned char h[18] = {};
    // Grey is written as a colour-mapped file (type 1) with a 256-entry, 24-bit map; colour is
    // written as type 2, true colour, with no map.
    h[1] = grey ? 1 : 0;
    h[2] = grey ? 1 : 2;
    cBytes::PutU16(h + 5, grey ? 256 : 0);
    h[7] = grey ? 24 : 0;
    cBytes::PutU16(h + 12, unsigned(image.Width));
    cBytes::PutU16(h + 14, unsigned(image.Height));
    // 8, 24 or 32 bits a pixel; the descriptor stays 0, so rows go out bottom first, in the order
    // they are stored.
    h[16] = (unsigned char)(channels * 8);
    file->WriteBytes(h, 18);
    if (grey) {
        unsigned char map[768];
        // Entry i is (i, i, i), so Decode reads such a file back as Rgb8 through the map.
        for (int i = 0; i < 256; i++) map[3 * i] = map[3 * i + 1] = map[3 * i + 2] = (unsigned char)i;
        file->WriteBytes(map, 768);
        file->WriteBytes(image.Pixels, int(size));
    } else {
        file->WriteBytes(copy.get(), int(size));
    }
    return true;
}

}  // namespace orvex
