// cImage::ToNormalMap: a height map turned into a normal map by two 5x5
// derivative kernels, wrapping around the edges.
#include <cmath>

#include "image/cImage.h"

namespace orvex {

namespace {

// Row index: row offset -2..+2 in stored order (+1 is the row above in the
// picture); column index: column offset -2..+2.
const float kNormalKernelX[5][5] = {
    {1, 2, 0, -2, -1}, {4, 8, 0, -8, -4}, {6, 12, 0, -12, -6}, {4, 8, 0, -8, -4}, {1, 2, 0, -2, -1},
};
const float kNormalKernelY[5][5] = {
    {1, 4, 6, 4, 1}, {2, 8, 12, 8, 2}, {0, 0, 0, 0, 0}, {-2, -8, -12, -8, -2}, {-1, -4, -6, -4, -1},
};

int Wrap(int i, int size) { return ((i % size) + size) % size; }

// A unit component -1..1 as a byte, 0 (127) when it is not a number.
unsigned char NormalByte(float n) {
    if (n != n) n = 0.0f;
    return (unsigned char)(int((n + 1.0f) * 127.5f) & 255);
}

// One grey picture to Rgba8 (X, Y, Z, height) or Rg8 (Y, X) pixels.
void NormalsOfPicture(const unsigned char* heights, int width, int height, float strength, cFormat::Enum target,
                      unsigned char* out) {
    float z = strength * 128.0f / float(width > height ? width : height);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            float gx = 0.0f, gy = 0.0f;
            for (int r = -2; r <= 2; r++) {
                const unsigned char* row = heights + int64_t(Wrap(y + r, height)) * width;
                for (int c = -2; c <= 2; c++) {
                    float h = row[Wrap(x + c, width)];
                    gx += kNormalKernelX[r + 2][c + 2] * h;
                    gy += kNormalKernelY[r + 2][c + 2] * h;
                }
            }
            float nx = gx * 8.169935e-5f, ny = gy * 8.169935e-5f;  // 1 / (48 * 255)
            float length = std::sqrt(nx * nx + ny * ny + z * z);
            bool flat = !(length > 0.0f);
            unsigned char X = NormalByte(flat ? 0.0f : nx / length);
            unsigned char Y = NormalByte(flat ? 0.0f : ny / length);
            unsigned char Z = NormalByte(flat ? 0.0f : z / length);
            if (target == cFormat::Rg8) {
                *out++ = Y;
                *out++ = X;
            } else {
                *out++ = X;
                *out++ = Y;
                *out++ = Z;
                *out++ = heights[int64_t(y) * width + x];
            }
        }
    }
}

}  // namespace

bool cImage::ToNormalMap(cFormat::Enum target, float strength, bool keepAlpha) {
    if (!Pixels || Depth == 0) return false;
    if (cFormat::IsBlock(Format) && !Uncompress()) return false;
    RemoveMipMaps();
    if (!MakePowerOfTwo()) return false;
    cImage alphaSource;
    bool restoreAlpha = target == cFormat::Rgba8 && keepAlpha && Format == cFormat::Rgba8 && Depth == 1;
    if (restoreAlpha && !alphaSource.Copy(*this)) return false;
    if (Format == cFormat::Rgb8 || Format == cFormat::Rgba8) ToGrayScale();
    if (Format != cFormat::R8) return false;

    int64_t pictureSize = int64_t(Width) * Height;
    if (Depth == 1) {
        if (target != cFormat::Rg8 && target != cFormat::Rgba8) return false;
        unsigned char* block = NewBlock(CalcImageSize(target, Width, Height, 1, 1));
        if (!block) return false;
        NormalsOfPicture(Pixels, Width, Height, strength, target, block);
        Adopt(block, target, Width, Height, 1, 1);
        if (restoreAlpha) {
            for (int64_t i = 0; i < pictureSize; i++) Pixels[4 * i + 3] = alphaSource.Pixels[4 * i + 3];
        }
        return true;
    }
    // Volumes: every slice at strength 1, alpha not kept.
    if (target != cFormat::Rgb8 && target != cFormat::Rgba8) return false;
    unsigned char* block = NewBlock(CalcImageSize(cFormat::Rgba8, Width, Height, Depth, 1));
    if (!block) return false;
    for (int s = 0; s < Depth; s++) {
        NormalsOfPicture(Pixels + s * pictureSize, Width, Height, 1.0f, cFormat::Rgba8, block + 4 * s * pictureSize);
    }
    Adopt(block, cFormat::Rgba8, Width, Height, Depth, 1);
    return target == cFormat::Rgba8 || RemoveChannels(true, true, true, false);
}

}  // namespace orvex
