// cImage::RemoveMipMaps and cImage::CreateMipMaps: dropping the levels below
// level 0, and building them by a 2x2x2 box filter.
#include <cstring>

#include "foundation/cMath.h"
#include "image/cImage.h"
#include "image/cImageLevels.h"

namespace orvex {

namespace {

// How a channel type is summed and averaged: 8 samples, mean truncated for
// integers, times 0.125 for floats; half floats go through float.
struct IntegerChannel8 {
    using Type = unsigned char;
    using Sum = int;
    // Shifting right by 3 divides the 8-sample sum with truncation: eight samples of 255 sum to
    // 2040 and give back 255. Even eight 16-bit samples fit in an int.
    static Sum Load(Type v) { return v; }
    static Type Mean(Sum s) { return Type(s >> 3); }
};
struct IntegerChannel16 {
    using Type = unsigned short;
    using Sum = int;
    static Sum Load(Type v) { return v; }
    static Type Mean(Sum s) { return Type(s >> 3); }
};
struct HalfChannel {
    using Type = unsigned short;
    using Sum = float;
    // Each half is widened to float before summing, and only the scaled mean is narrowed back.
    static Sum Load(Type v) { return cMath::Half2Float(v); }
    static Type Mean(Sum s) { return cMath::Float2Half(s * 0.125f); }
};
struct FloatChannel {
    using Type = float;
    using Sum = float;
    static Sum Load(Type v) { return v; }
    static Type Mean(Sum s) { return s * 0.125f; }
};

// One picture (face or whole volume level) from the level above it.
template <class Channel>
void Downsample(const unsigned char* source, const cImageLevels::Level& from, unsigned char* target,
                const cImageLevels::Level& to, int channels) {
    using T = typename Channel::Type;
    // The byte pointers are read as the channel type. The target is written densely in x, y, z,
    // channel order.
    const T* src = reinterpret_cast<const T*>(source);
    T* dst = reinterpret_cast<T*>(target);
    int64_t pixelStep = channels;
    int64_t rowStep = int64_t(from.Width) * channels;
    int64_t sliceStep = rowStep * from.Height;
    // An axis of size 1 gets a zero offset, so its one sample is read twice instead of past the
    // edge. The target axis is then 1 too, so the mean stays correct.
    int64_t right = from.Width >= 2 ? pixelStep : 0;
    int64_t up = from.Height >= 2 ? rowStep : 0;
    int64_t on = from.Depth >= 2 ? sliceStep : 0;
    for (int z = 0; z < to.Depth; z++) {
        for (int y = 0; y < to.Height; y++) {
            for (int x = 0; x < to.Width; x++) {
                // Target pixel x reads source pixels 2x and 2x+1. A source width of 5 gives a
                // target width of 2, which reads columns 0 to 3 and never column 4.
                const T* s = src + 2 * z * sliceStep + 2 * y * rowStep + 2 * x * pixelStep;
                for (int c = 0; c < channels; c++, s++) {
                    typename Channel::Sum sum = Channel::Load(s[0]);
                    sum += Channel::Load(s[right]);
                    sum += Channel::Load(s[up]);
                    sum += Channel::Load(s[up + right]);
                    sum += Channel::Load(s[on]);
                    sum += Channel::Load(s[on + right]);
                    sum += Channel::Load(s[on + up]);
                    sum += Channel::Load(s[on + up + right]);
                    *dst++ = Channel::Mean(sum);
                }
            }
        }
    }
}

void DownsampleAny(cFormat::Enum format, const unsigned char* source, const cImageLevels::Level& from,
                   unsigned char* target, const cImageLevels::Level& to) {
    int channels = cFormat::ChannelCount(format);
    // The channel type is chosen by the format's position in the cFormat enumeration: bytes up to
    // Rgba8, 16-bit integers up to Rgba16, halves up to Rgba16f, and floats after that.
    if (format <= cFormat::Rgba8) Downsample<IntegerChannel8>(source, from, target, to, channels);
    else if (format <= cFormat::Rgba16) Downsample<IntegerChannel16>(source, from, target, to, channels);
    else if (format <= cFormat::Rgba16f) Downsample<HalfChannel>(source, from, target, to, channels);
    else Downsample<FloatChannel>(source, from, target, to, channels);
}

}  // namespace

void cImage::RemoveMipMaps() {
    // With no pixels or only one level there is nothing to drop, and nothing changes. The same
    // holds when allocation fails.
    if (MipMapCount < 2 || !Pixels) return;
    // This is the size of level 0 with all its faces or slices, the only part kept.
    int64_t size = GetMipMappedSize(0, 1);
    unsigned char* block = NewBlock(size);
    if (!block) return;
    memcpy(block, Pixels, size_t(size));
    Adopt(block, Format, Width, Height, Depth, 1);
}

// Sizes that are not powers of two lose their last odd column, row or slice
// at each level (the filter reads 2x and 2x + 1 only).
bool cImage::CreateMipMaps(int count) {
    if (!Pixels || !cFormat::IsColour(Format) || count < 1) return false;
    int most = GetMipMapCountFromDimensions();
    // A request for more levels than the measures allow is cut to the full chain.
    if (count > most) count = most;
    unsigned char* block = Pixels;
    // With an unchanged count, the existing block is refiltered in place. Otherwise, only level 0
    // is copied into a new block, and the loop fills the lower levels.
    if (count != MipMapCount) {
        block = NewBlock(GetMipMappedSize(0, count));
        if (!block) return false;
        memcpy(block, Pixels, size_t(GetMipMappedSize(0, 1)));
    }
    cImageLevels::Level levels[cImageLevels::MaxLevels];
    int n = cImageLevels::Walk(Format, Width, Height, Depth, 0, count, levels);
    int faces = Depth == 0 ? 6 : 1;
    // Levels are built in order, so each one is filtered from the level just finished above it,
    // not from level 0.
    for (int l = 1; l < n; l++) {
        const cImageLevels::Level& from = levels[l - 1];
        const cImageLevels::Level& to = levels[l];
        for (int f = 0; f < faces; f++) {
            // A cube map's six faces are each downsampled on their own, at Size / 6 steps. A
            // volume level is one picture.
            DownsampleAny(Format, block + from.Offset + f * (from.Size / faces), from,
                          block + to.Offset + f * (to.Size / faces), to);
        }
    }
    // Adopting only happens for a new block. The in-place path already holds its levels and keeps
    // its count.
    if (block != Pixels) Adopt(block, Format, Width, Height, Depth, n);
    return true;
}

}  // namespace orvex
