// DDS: the 128-byte header (magic and DDS_HEADER) and the pixel data of all
// levels, faces and slices.
#include "image/cCodecDds.h"

#include <climits>
#include <cstring>

#include "image/cCodecSupport.h"
#include "image/cImage.h"

namespace orvex {

/*
================================================================================
Sections
  Pixel formats   the format table as read and as written
  Layout          cube faces, rows and byte order between file and image
  Decode
  Encode
================================================================================
*/

static const uint32_t kMagic = 0x20534444;  // "DDS "
static const uint32_t kCubeMap = 0x200;     // caps2: a cube map
static const uint32_t kAllFaces = 0xFE00;   // caps2: a cube map with all six faces
static const uint32_t kVolume = 0x200000;   // caps2: a volume

int cCodecDds::CheckMagic(unsigned int magic, const char*) { return (magic & 0xFFFFFF) == 0x534444 ? 1 : 0; }

static constexpr uint32_t FourCC(char a, char b, char c, char d) {
    return uint32_t((unsigned char)a) | uint32_t((unsigned char)b) << 8 | uint32_t((unsigned char)c) << 16 |
           uint32_t((unsigned char)d) << 24;
}

/*
================================================================================
Pixel formats
================================================================================
*/

// The FourCC codes of Direct3D 9 formats, and of the DXT formats.
struct FourCCFormat {
    uint32_t Code;
    cFormat::Enum Format;
};
static const FourCCFormat kFourCCFormats[] = {
    {34, cFormat::Rg16},      {36, cFormat::Rgba16},  {111, cFormat::R16f},   {112, cFormat::Rg16f},
    {113, cFormat::Rgba16f},  {114, cFormat::R32f},   {115, cFormat::Rg32f},  {116, cFormat::Rgba32f},
    {FourCC('D', 'X', 'T', '1'), cFormat::Dxt1},      {FourCC('D', 'X', 'T', '3'), cFormat::Dxt3},
    {FourCC('D', 'X', 'T', '5'), cFormat::Dxt5},
};

// The FourCC first, whatever the flags say; then the bit count.
static cFormat::Enum FormatOf(uint32_t fourCC, uint32_t bits, uint32_t alphaMask) {
    for (const FourCCFormat& row : kFourCCFormats)
        if (row.Code == fourCC) return row.Format;
    switch (bits) {
        case 8: return cFormat::R8;
        case 16: return alphaMask == 0xFF00 ? cFormat::Rg8 : cFormat::R16;
        case 24: return cFormat::Rgb8;
        case 32: return cFormat::Rgba8;
        default: return cFormat::None;
    }
}

struct PixelFormat {
    uint32_t Flags, FourCC, Bits, Red, Green, Blue, Alpha;
};

// How a format is written; false for the formats this file cannot hold.
static bool PixelFormatOf(cFormat::Enum format, PixelFormat* pf) {
    *pf = PixelFormat{};
    switch (format) {
        case cFormat::None: return true;
        case cFormat::R8: *pf = {0x20000, 0, 8, 0xFF, 0, 0, 0}; return true;
        case cFormat::Rg8: *pf = {0x20001, 0, 16, 0xFF, 0xFF00, 0xFF, 0xFF00}; return true;
        case cFormat::Rgb8: *pf = {0x40, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0}; return true;
        case cFormat::Rgba8: *pf = {0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}; return true;
        case cFormat::R16: *pf = {0x20000, 0, 16, 0xFFFF, 0, 0, 0}; return true;
        case cFormat::PvrRgb:
        case cFormat::PvrRgba: pf->Flags = 4; return true;
        default: break;
    }
    for (const FourCCFormat& row : kFourCCFormats) {
        if (row.Format != format) continue;
        pf->Flags = 4;
        pf->FourCC = row.Code;
        return true;
    }
    return false;  // Rgb16, Rgb16f, Rgb32f, depth formats
}

/*
================================================================================
Layout
================================================================================
*/

// Where face f of level l lies in the image's level-major block.
static int64_t FaceOffset(const cImage& image, int level, int face) {
    return image.GetMipMappedSize(0, level) + face * image.GetSliceSize(level);
}

// Turns file order into stored order, and back (each step undoes itself): a
// 2D image's rows upside down, and with swapRedBlue the first and third
// byte of Rgb8 and Rgba8 pixels exchanged. A block image whose sizes Flip
// refuses keeps its row order (Flip logs why).
static void SwitchOrder(cImage* image, bool swapRedBlue) {
    if (swapRedBlue && (image->Format == cFormat::Rgb8 || image->Format == cFormat::Rgba8))
        cCodec::SwapRedBlue(image->Pixels, image->GetPixelCount(0, image->MipMapCount),
                            cFormat::BytesPerPixel(image->Format));
    if (image->Depth == 1 && image->Height > 1) image->Flip();
}

/*
================================================================================
Decode
================================================================================
*/

static bool ReadPixels(const cFile& file, cImage* image) {
    if (!image->IsCubeMap()) {
        int64_t size = image->GetMipMappedSize(0, image->MipMapCount);
        return file.ReadBytes(image->Pixels, int(size)) == int(size);
    }
    for (int face = 0; face < 6; face++) {
        for (int level = 0; level < image->MipMapCount; level++) {
            int slice = int(image->GetSliceSize(level));
            if (file.ReadBytes(image->Pixels + FaceOffset(*image, level, face), slice) != slice) return false;
        }
    }
    return true;
}

bool cCodecDds::Decode(const cFile& file, cImage* image) {
    image->Free();
    unsigned char h[128];
    if (file.ReadBytes(h, 128) != 128 || cBytes::GetU32(h) != kMagic) return false;

    uint32_t height = cBytes::GetU32(h + 12), width = cBytes::GetU32(h + 16);
    uint32_t depth = cBytes::GetU32(h + 24), levels = cBytes::GetU32(h + 28);
    uint32_t blueMask = cBytes::GetU32(h + 100), alphaMask = cBytes::GetU32(h + 104);
    bool cube = (cBytes::GetU32(h + 112) & kCubeMap) != 0;
    cFormat::Enum format = FormatOf(cBytes::GetU32(h + 84), cBytes::GetU32(h + 88), alphaMask);
    if (format == cFormat::None || width > INT_MAX || height > INT_MAX || depth > INT_MAX) return false;
    int d = cube ? 0 : (depth == 0 ? 1 : int(depth));
    // The image keeps no more levels than its measures have (at most 32).
    int l = levels == 0 ? 1 : (levels > 64 ? 64 : int(levels));

    // Nothing is allocated for pixels the file does not hold.
    if (!cCodec::HoldsImage(file, format, int(width), int(height), d, l)) return false;
    if (!image->Create(format, int(width), int(height), d, l) || !ReadPixels(file, image)) {
        image->Free();
        return false;
    }
    SwitchOrder(image, blueMask == 0xFF);
    return true;
}

/*
================================================================================
Encode
================================================================================
*/

static void PutHeader(unsigned char* h, const cImage& image, const PixelFormat& pf) {
    memset(h, 0, 128);
    uint32_t flags = 0x1007;
    if (image.MipMapCount > 1) flags |= 0x20000;
    if (image.Depth > 1) flags |= 0x800000;
    uint32_t caps = image.MipMapCount > 1 ? 0x401008 : 0x1000;
    if (image.Depth != 1) caps |= 8;
    uint32_t caps2 = image.Depth == 0 ? kAllFaces : image.Depth > 1 ? kVolume : 0;

    uint32_t fields[] = {kMagic, 124, flags, uint32_t(image.Height), uint32_t(image.Width), 0,
                         uint32_t(image.Depth > 1 ? image.Depth : 0),
                         uint32_t(image.MipMapCount > 1 ? image.MipMapCount : 0)};
    for (int i = 0; i < 8; i++) cBytes::PutU32(h + 4 * i, fields[i]);
    uint32_t pixelFormat[] = {32, pf.Flags, pf.FourCC, pf.Bits, pf.Red, pf.Green, pf.Blue, pf.Alpha, caps, caps2};
    for (int i = 0; i < 10; i++) cBytes::PutU32(h + 76 + 4 * i, pixelFormat[i]);
}

bool cCodecDds::Encode(const cImage& image, cFile* file) {
    PixelFormat pf;
    if (!PixelFormatOf(image.Format, &pf)) return false;
    int64_t size = image.Pixels ? image.GetMipMappedSize(0, image.MipMapCount) : 0;
    if (!file->CanGrowBy(128 + size)) return false;

    // File order on a copy: top row first, blue first.
    cImage copy;
    if (image.Pixels && !copy.Copy(image)) return false;
    if (copy.Pixels) SwitchOrder(&copy, true);

    unsigned char h[128];
    PutHeader(h, image, pf);
    file->WriteBytes(h, 128);
    if (!copy.Pixels) return true;
    if (!copy.IsCubeMap()) {
        file->WriteBytes(copy.Pixels, int(size));
        return true;
    }
    for (int face = 0; face < 6; face++)
        for (int level = 0; level < copy.MipMapCount; level++)
            file->WriteBytes(copy.Pixels + FaceOffset(copy, level, face), int(copy.GetSliceSize(level)));
    return true;
}

}  // namespace orvex
