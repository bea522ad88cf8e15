// cPvr: the compressed-texture container read as it is: header, then levels.
#include "image/cCodecPvr.h"

#include <climits>

#include "image/cCodecSupport.h"
#include "image/cImage.h"

namespace orvex {

const char* cCodecPvr::FileExtension = "cPvr";

static const uint32_t kMagic = 0x20525650;  // "PVR "

int cCodecPvr::CheckMagic(unsigned int magic, const char*) { return (magic & 0xFFFFFF) == 0x525650 ? 1 : 0; }

bool cCodecPvr::Encode(const cImage&, cFile*) { return false; }

bool cCodecPvr::Decode(const cFile& file, cImage* image) {
    image->Free();
    unsigned char h[17];
    if (file.ReadBytes(h, 17) != 17 || cBytes::GetU32(h) != kMagic) return false;
    uint32_t width = cBytes::GetU32(h + 4), height = cBytes::GetU32(h + 8), levels = cBytes::GetU32(h + 12);
    cFormat::Enum format = h[16] ? cFormat::PvrRgba : cFormat::PvrRgb;
    if (width > INT_MAX || height > INT_MAX) return false;
    int l = levels > 64 ? 64 : int(levels);  // the image keeps no more than its measures have

    // Nothing is allocated for levels the file does not hold.
    if (!cCodec::HoldsImage(file, format, int(width), int(height), 1, l)) return false;
    if (!image->Create(format, int(width), int(height), 1, l)) return false;
    int size = int(image->GetMipMappedSize(0, image->MipMapCount));
    if (file.ReadBytes(image->Pixels, size) != size) {
        image->Free();
        return false;
    }
    return true;
}

}  // namespace orvex
