// cImage::MakePowerOfTwo and cImage::Resize, with the rescaler family
// Rescale<T>: trilinear (or nearest) sampling of one level.
#include <climits>

#include "image/cImage.h"
#include "image/cImageLevels.h"

namespace orvex {

namespace {

// The next power of two up, or the one below when size is under three
// quarters of it.
int64_t PowerOfTwoSize(int size) {
    int64_t power = 1;
    while (power < size) power *= 2;
    return 4 * int64_t(size) < 3 * power ? power / 2 : power;
}

// One axis of the linear mode: the source sample below and above target
// coordinate i and the weight of the upper one. The position is computed as
// i * (source - 1) / (target - 1) in one division, so the last target sample
// falls exactly on the last source sample.
struct Axis {
    int Lower, Upper;
    float Weight;
};

Axis LinearAxis(int i, int sourceSize, int targetSize) {
    int span = targetSize - 1 < 1 ? 1 : targetSize - 1;
    float position = float(int64_t(i) * (sourceSize - 1)) / float(span);
    Axis axis;
    axis.Lower = int(position);
    // Beyond 2^24 samples the float position can round past the last one.
    if (axis.Lower > sourceSize - 1) axis.Lower = sourceSize - 1;
    axis.Upper = axis.Lower + 1 < sourceSize ? axis.Lower + 1 : sourceSize - 1;
    axis.Weight = position - float(axis.Lower);
    if (axis.Weight > 1.0f) axis.Weight = 1.0f;
    return axis;
}

int NearestSample(int i, int sourceSize, int targetSize) {
    return int(int64_t(sourceSize - 1) * i / targetSize);
}

// Channels are interpolated independently; integer results are truncated.
template <class T>
void Rescale(const T* src, T* dst, int srcWidth, int srcHeight, int srcDepth, int dstWidth, int dstHeight,
             int dstDepth, unsigned channels, bool linear) {
    auto at = [&](int z, int y, int x) { return src + ((int64_t(z) * srcHeight + y) * srcWidth + x) * channels; };
    for (int z = 0; z < dstDepth; z++) {
        Axis az = LinearAxis(z, srcDepth, dstDepth);
        for (int y = 0; y < dstHeight; y++) {
            Axis ay = LinearAxis(y, srcHeight, dstHeight);
            for (int x = 0; x < dstWidth; x++) {
                if (!linear) {
                    const T* s = at(NearestSample(z, srcDepth, dstDepth), NearestSample(y, srcHeight, dstHeight),
                                    NearestSample(x, srcWidth, dstWidth));
                    for (unsigned c = 0; c < channels; c++) *dst++ = s[c];
                    continue;
                }
                Axis ax = LinearAxis(x, srcWidth, dstWidth);
                float tx = ax.Weight, ty = ay.Weight, tz = az.Weight;
                const T* s000 = at(az.Lower, ay.Lower, ax.Lower);
                const T* s001 = at(az.Lower, ay.Lower, ax.Upper);
                const T* s010 = at(az.Lower, ay.Upper, ax.Lower);
                const T* s011 = at(az.Lower, ay.Upper, ax.Upper);
                const T* s100 = at(az.Upper, ay.Lower, ax.Lower);
                const T* s101 = at(az.Upper, ay.Lower, ax.Upper);
                const T* s110 = at(az.Upper, ay.Upper, ax.Lower);
                const T* s111 = at(az.Upper, ay.Upper, ax.Upper);
                for (unsigned c = 0; c < channels; c++) {
                    float upper = (float(s111[c]) * tx + float(s110[c]) * (1 - tx)) * ty +
                                  (float(s101[c]) * tx + float(s100[c]) * (1 - tx)) * (1 - ty);
                    float lower = (float(s011[c]) * tx + float(s010[c]) * (1 - tx)) * ty +
                                  (float(s001[c]) * tx + float(s000[c]) * (1 - tx)) * (1 - ty);
                    *dst++ = T(upper * tz + lower * (1 - tz));
                }
            }
        }
    }
}

}  // namespace

bool cImage::MakePowerOfTwo() {
    if (cImageLevels::ArePowersOfTwo(Width, Height)) return true;
    int64_t width = PowerOfTwoSize(Width), height = PowerOfTwoSize(Height);
    if (width > INT_MAX || height > INT_MAX) return false;
    return Resize(int(width), int(height));
}

bool cImage::Resize(int width, int height) {
    if (!Pixels || width < 1 || height < 1 || Depth == 0) return false;
    cFormat::Enum target = Format;
    if (Format == cFormat::Dxt1) target = cFormat::Rgb8;
    if (Format == cFormat::Dxt3 || Format == cFormat::Dxt5) target = cFormat::Rgba8;
    if (!cFormat::IsColour(target)) return false;
    // Refuse before anything changes: level 0 uncompressed and the result must fit.
    if (!IsCreatable(target, Width, Height, Depth, 1)) return false;
    unsigned char* block = NewBlock(CalcImageSize(target, width, height, Depth, 1));
    if (!block) return false;
    RemoveMipMaps();
    if (cFormat::IsBlock(Format) && !Uncompress()) {
        delete[] block;
        return false;
    }
    unsigned channels = unsigned(cFormat::ChannelCount(Format));
    if (Format <= cFormat::Rgba8) {
        Rescale<unsigned char>(Pixels, block, Width, Height, Depth, width, height, Depth, channels, true);
    } else if (Format <= cFormat::Rgba16f) {
        bool linear = Format <= cFormat::Rgba16;  // half floats are copied, not blended
        Rescale<unsigned short>(reinterpret_cast<const unsigned short*>(Pixels), reinterpret_cast<unsigned short*>(block),
                                Width, Height, Depth, width, height, Depth, channels, linear);
    } else {
        Rescale<float>(reinterpret_cast<const float*>(Pixels), reinterpret_cast<float*>(block), Width, Height, Depth,
                       width, height, Depth, channels, true);
    }
    Adopt(block, Format, width, height, Depth, 1);
    return true;
}

}  // namespace orvex
