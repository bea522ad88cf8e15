// cImage::ToFormat and cImage::ToGrayScale: pixel values rewritten in another
// uncompressed format, every level, face and slice.
#include "image/cImage.h"
#include "image/cImageChannel.h"

namespace orvex {

namespace {

// A pixel as four floats: missing alpha is 1, one channel is grey, two
// channels are grey and alpha.
void ReadPixel(cImageChannel::Kind kind, int channels, const unsigned char* p, float rgba[4]) {
    int step = cImageChannel::Bytes(kind);
    for (int c = 0; c < channels; c++) rgba[c] = cImageChannel::Read(kind, p + c * step);
    if (channels < 4) rgba[3] = 1.0f;
    // Alpha is taken from channel 1 before the next line overwrites channel 1 with grey. Two
    // channels (0.4, 0.7) give (0.4, 0.4, 0.4, 0.7).
    if (channels == 2) rgba[3] = rgba[1];
    if (channels <= 2) rgba[1] = rgba[2] = rgba[0];
}

// A one-channel target gets luminance, with weights summing to 1, written into rgba[0] in place.
// Any other count writes the first channels as they are, so a two-channel target takes red and
// green.
void WritePixel(cImageChannel::Kind kind, int channels, float rgba[4], unsigned char* p) {
    if (channels == 1) rgba[0] = 0.2125f * rgba[0] + 0.7154f * rgba[1] + 0.0721f * rgba[2];
    int step = cImageChannel::Bytes(kind);
    for (int c = 0; c < channels; c++) cImageChannel::Write(kind, p + c * step, rgba[c]);
}

}  // namespace

bool cImage::ToFormat(cFormat::Enum target) {
    if (!Pixels || !cFormat::IsColour(Format) || !cFormat::IsColour(target)) return false;
    // The same format returns true with no copy and no allocation.
    if (target == Format) return true;
    unsigned char* block = NewBlock(GetMipMappedSize(0, MipMapCount, target));
    if (!block) return false;
    int64_t pixels = GetPixelCount(0, MipMapCount);
    const unsigned char* in = Pixels;
    unsigned char* out = block;
    // This path copies bytes and sets alpha to 255, skipping the float round trip.
    if (Format == cFormat::Rgb8 && target == cFormat::Rgba8) {
        for (int64_t i = 0; i < pixels; i++, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
    } else {
        cImageChannel::Kind fromKind = cImageChannel::KindOf(Format), toKind = cImageChannel::KindOf(target);
        int fromChannels = cFormat::ChannelCount(Format), toChannels = cFormat::ChannelCount(target);
        int fromBytes = cFormat::BytesPerPixel(Format), toBytes = cFormat::BytesPerPixel(target);
        // Every other pair goes through four floats, so integer targets clamp and round. Short
        // 65535 becomes 1.0 and then Byte 255, and a float 2.0 also gives Byte 255.
        for (int64_t i = 0; i < pixels; i++, in += fromBytes, out += toBytes) {
            float rgba[4];
            ReadPixel(fromKind, fromChannels, in, rgba);
            WritePixel(toKind, toChannels, rgba, out);
        }
    }
    Adopt(block, target, Width, Height, Depth, MipMapCount);
    return true;
}

// Only Rgb8, Rgba8, Rgb16 and Rgba16 are accepted, and alpha is dropped. The integer weights sum
// to 256, and adding 128 rounds before the shift, so white 255 gives (256 * 255 + 128) >> 8 = 255.
bool cImage::ToGrayScale() {
    bool wide = Format == cFormat::Rgb16 || Format == cFormat::Rgba16;
    bool narrow = Format == cFormat::Rgb8 || Format == cFormat::Rgba8;
    if (!Pixels || (!wide && !narrow)) return false;
    cFormat::Enum target = wide ? cFormat::R16 : cFormat::R8;
    unsigned char* block = NewBlock(GetMipMappedSize(0, MipMapCount, target));
    if (!block) return false;
    int64_t pixels = GetPixelCount(0, MipMapCount);
    int step = cFormat::BytesPerPixel(Format);
    const unsigned char* in = Pixels;
    for (int64_t i = 0; i < pixels; i++, in += step) {
        if (wide) {
            unsigned r = cBytes::GetU16(in), g = cBytes::GetU16(in + 2), b = cBytes::GetU16(in + 4);
            // R16 has one two-byte channel, so pixel i lands at 2 * i. The 16-bit sum peaks at
            // 65535 * 256 + 128, which fits in unsigned.
            cBytes::PutU16(block + 2 * i, (77 * r + 151 * g + 28 * b + 128) >> 8);
        } else {
            block[i] = (unsigned char)((77 * in[0] + 151 * in[1] + 28 * in[2] + 128) >> 8);
        }
    }
    Adopt(block, target, Width, Height, Depth, MipMapCount);
    return true;
}

}  // namespace orvex
