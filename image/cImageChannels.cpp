// cImage channel edits: SwapChannels, RemoveChannels, InvertChannel and
// CopyChannel, over every pixel of every level, face and slice.
#include <cstring>

#include "image/cImage.h"
#include "image/cImageChannel.h"

namespace orvex {

// Exchanges the bytes of channels a and b in every pixel of every mip level. The pixels are walked
// as one run, step bytes apart, and each channel is width bytes wide. A false return means there
// are no pixels, the format is not a colour format, or an index lies outside 0..channels-1.
bool cImage::SwapChannels(int a, int b) {
    int channels = cFormat::ChannelCount(Format);
    if (!Pixels || !cFormat::IsColour(Format) || a < 0 || b < 0 || a >= channels || b >= channels) return false;
    int width = cFormat::ChannelBytes(Format), step = cFormat::BytesPerPixel(Format);
    int64_t pixels = GetPixelCount(0, MipMapCount);
    unsigned char* p = Pixels;
    for (int64_t i = 0; i < pixels; i++, p += step) {
        unsigned char t[4];
        memcpy(t, p + a * width, width);
        // memmove, because when a equals b the source and destination are the same range and the
        // pixel must come out unchanged.
        memmove(p + a * width, p + b * width, width);
        memcpy(p + b * width, t, width);
    }
    return true;
}

bool cImage::RemoveChannels(bool r, bool g, bool b, bool a) {
    if (!Pixels || !cFormat::IsColour(Format)) return false;
    int channels = cFormat::ChannelCount(Format);
    // Flags for channels the format lacks are forced off, so asking to keep alpha of an Rgb8 image
    // is ignored.
    bool keep[4] = {r, g && channels > 1, b && channels > 2, a && channels > 3};
    int kept = keep[0] + keep[1] + keep[2] + keep[3];
    if (kept == 0) return false;
    if (kept == channels) return true;
    // The target is found by stepping back through the enum one format per dropped channel, so the
    // code relies on each kind's formats being listed by channel count. Example: Rgba8 keeping r
    // and g gives Format - 2.
    cFormat::Enum target = cFormat::Enum(Format - (channels - kept));
    unsigned char* block = NewBlock(GetMipMappedSize(0, MipMapCount, target));
    if (!block) return false;
    int width = cFormat::ChannelBytes(Format), step = cFormat::BytesPerPixel(Format);
    int64_t pixels = GetPixelCount(0, MipMapCount);
    const unsigned char* in = Pixels;
    unsigned char* out = block;
    // Kept channels are packed in source order. Keeping r, b and a of an Rgba image therefore puts
    // blue in the target's second channel.
    for (int64_t i = 0; i < pixels; i++, in += step) {
        for (int c = 0; c < channels; c++) {
            if (!keep[c]) continue;
            memcpy(out, in + c * width, width);
            out += width;
        }
    }
    Adopt(block, target, Width, Height, Depth, MipMapCount);
    return true;
}

// Integer channels invert exactly as max - v. Half and float channels become 1 - v with no
// clamping, so 1.5 becomes -0.5.
bool cImage::InvertChannel(int channel) {
    if (!Pixels || !cFormat::IsColour(Format) || channel < 0 || channel >= cFormat::ChannelCount(Format)) return false;
    cImageChannel::Kind kind = cImageChannel::KindOf(Format);
    int step = cFormat::BytesPerPixel(Format);
    int64_t pixels = GetPixelCount(0, MipMapCount);
    // p starts at the channel's offset and then moves a whole pixel each pass.
    unsigned char* p = Pixels + channel * cImageChannel::Bytes(kind);
    for (int64_t i = 0; i < pixels; i++, p += step) {
        switch (kind) {
            case cImageChannel::Byte: p[0] = (unsigned char)(255 - p[0]); break;
            case cImageChannel::Short: cBytes::PutU16(p, 65535 - cBytes::GetU16(p)); break;
            case cImageChannel::Half:
            case cImageChannel::Float: cImageChannel::Write(kind, p, 1.0f - cImageChannel::Read(kind, p)); break;
        }
    }
    return true;
}

// Overwrites channel to with channel from in each pixel; from equal to to changes nothing.
bool cImage::CopyChannel(int from, int to) {
    int channels = cFormat::ChannelCount(Format);
    if (!Pixels || !cFormat::IsColour(Format) || from < 0 || to < 0 || from >= channels || to >= channels) return false;
    int width = cFormat::ChannelBytes(Format), step = cFormat::BytesPerPixel(Format);
    int64_t pixels = GetPixelCount(0, MipMapCount);
    unsigned char* p = Pixels;
    for (int64_t i = 0; i < pixels; i++, p += step) memmove(p + to * width, p + from * width, width);
    return true;
}

}  // namespace orvex
