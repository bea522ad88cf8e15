// DXT compression: the engine's closed-form encoder (cImage::Compress)
// against libsquish's range fit and cluster fit, on one thread, over a fixed
// set of generated 512x512 pictures. Each run reports
//   MP/s      megapixels encoded per second;
//   PSNR      RGB (DXT1) or RGBA (DXT5) PSNR in dB after the engine's decoder;
//   PSNR_hw   the same after libsquish's decoder, which expands 5:6:5 by bit
//             replication as graphics hardware does.
// libsquish is linked into this benchmark only.
#include <benchmark/benchmark.h>

#include <squish.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "image/cImage.h"

using namespace orvex;

namespace {

// 512 × 512 pixels make 128 × 128 blocks of 4 × 4, and every loop over blocks below assumes this
// size.
constexpr int kSize = 512;

// PictureCount ends the enumeration and serves as the number of pictures and of names.
enum Picture { Gradient, Photo, Noise, Cartoon, NormalMap, PictureCount };
const char* const kPictureNames[PictureCount] = {"gradient", "photo", "noise", "cartoon", "normalmap"};

// Smooth value noise in 0..1 from a lattice of random values every `cell` pixels.
struct ValueNoise {
    std::vector<float> lattice;
    int cells;
    // The lattice holds (cellCount + 1)² values so that At can read the corner x0 + 1, y0 + 1 at
    // the far edge. Coordinates must stay below cellCount, as u * 8 with u < 1 does.
    ValueNoise(int cellCount, unsigned seed) : lattice(size_t(cellCount + 1) * (cellCount + 1)), cells(cellCount) {
        std::mt19937 random(seed);
        for (float& v : lattice) v = float(random() & 0xFFFF) / 65535.0f;
    }
    float At(float x, float y) const {
        int x0 = int(x), y0 = int(y);
        float tx = x - x0, ty = y - y0;
        // This is smoothstep, 3t² − 2t³, which gives the blend zero slope at lattice points. For
        // example, t = 0.5 stays 0.5 and t = 0.25 becomes 0.15625.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        auto v = [&](int i, int j) { return lattice[size_t(j) * (cells + 1) + i]; };
        float a = v(x0, y0) * (1 - tx) + v(x0 + 1, y0) * tx;
        float b = v(x0, y0 + 1) * (1 - tx) + v(x0 + 1, y0 + 1) * tx;
        return a * (1 - ty) + b * ty;
    }
};

// Clamps to 0..255 and truncates: 300 gives 255, and 12.9 gives 12.
unsigned char Byte(float v) { return (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v); }

// An Rgba8 picture; alpha is a soft shape with noisy edges, so DXT5 has work too.
cImage MakePicture(Picture picture) {
    cImage image(cFormat::Rgba8, kSize, kSize, 1, 1);
    // The random stream depends on the picture. The three noise fields use fixed seeds and are
    // identical for every picture.
    std::mt19937 random(1234 + picture);
    ValueNoise coarse(8, 1), fine(64, 2), alpha(16, 3);
    unsigned char* p = image.Pixels;
    for (int y = 0; y < kSize; y++) {
        for (int x = 0; x < kSize; x++, p += 4) {
            float u = float(x) / kSize, v = float(y) / kSize;
            float r = 0, g = 0, b = 0;
            switch (picture) {
                case Gradient:
                    r = 255 * u;
                    g = 255 * v;
                    b = 128 + 127 * std::sin(6.2831853f * (u + v));
                    break;
                case Photo: {
                    float shade = coarse.At(u * 8, v * 8), detail = fine.At(u * 64, v * 64);
                    r = 40 + 160 * shade + 50 * detail;
                    g = 60 + 120 * shade * shade + 40 * detail;
                    b = 30 + 90 * (1 - shade) + 60 * detail * shade;
                    break;
                }
                case Noise:
                    r = float(random() & 255);
                    g = float(random() & 255);
                    b = float(random() & 255);
                    break;
                case Cartoon: {
                    // The colour cell is (x / 37 + y / 53) mod 5, indexing the five colours.
                    // Inside a disc of radius 0.3 (squared distance 0.09) around (0.5, 0.45), the
                    // colour is near black instead.
                    int cell = (x / 37 + y / 53) % 5;
                    float dx = u - 0.5f, dy = v - 0.45f;
                    bool disc = dx * dx + dy * dy < 0.09f;
                    const float colours[5][3] = {{230, 40, 30}, {250, 220, 40}, {40, 90, 220}, {30, 160, 60}, {240, 240, 240}};
                    r = disc ? 20 : colours[cell][0];
                    g = disc ? 20 : colours[cell][1];
                    b = disc ? 30 : colours[cell][2];
                    break;
                }
                case NormalMap:
                // PictureCount shares the NormalMap branch so that the switch handles every
                // enumerator; both write a grey height field.
                case PictureCount:
                    r = g = b = 255 * coarse.At(u * 8, v * 8) + 40 * fine.At(u * 64, v * 64);
                    break;
            }
            p[0] = Byte(r);
            p[1] = Byte(g);
            p[2] = Byte(b);
            // Alpha scales the noise field by 1.6, shifts it down by 60 and adds 0 to 8 of noise,
            // then Byte clamps it. A field value of 0.5 gives 144 to 152.
            p[3] = Byte(255 * alpha.At(u * 16, v * 16) * 1.6f - 60 + float(random() % 9));
        }
    }
    // For NormalMap, the grey field built above is the input to ToNormalMap.
    if (picture == NormalMap) image.ToNormalMap(cFormat::Rgba8, 4.0f, false);
    return image;
}

const cImage& PictureOf(int picture, bool alpha) {
    // The pictures are built on the first call and kept for the run. The returned references point
    // into these vectors, which are not changed afterwards.
    static std::vector<cImage> rgba, rgb;
    if (rgba.empty()) {
        for (int i = 0; i < PictureCount; i++) {
            rgba.push_back(MakePicture(Picture(i)));
            rgb.push_back(rgba.back());
            // The rgb set is each picture after RemoveChannels, and it is later read at 3 bytes
            // per pixel.
            rgb.back().RemoveChannels(true, true, true, false);
        }
    }
    return alpha ? rgba[size_t(picture)] : rgb[size_t(picture)];
}

// stride is bytes per pixel and channels is how many of those bytes are compared, so a 4-byte
// buffer can be compared on 3 channels. Zero error returns 99 dB instead of infinity; an MSE of 1
// gives 10·log10(65025) ≈ 48.1 dB.
double Psnr(const unsigned char* a, const unsigned char* b, size_t pixels, int stride, int channels) {
    double sum = 0;
    for (size_t i = 0; i < pixels; i++) {
        for (int c = 0; c < channels; c++) {
            double d = double(a[i * stride + c]) - double(b[i * stride + c]);
            sum += d * d;
        }
    }
    double mse = sum / double(pixels * channels);
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

/*
================================================================================
Encoders under test: each turns a picture into blocks in the engine's order
(block rows from the first stored row, blocks left to right).
================================================================================
*/

std::vector<unsigned char> EngineBlocks(const cImage& picture) {
    // Compress works in place, so the shared picture is copied first. The copy's compressed bytes
    // are then copied out.
    cImage image(picture);
    image.Compress();
    return std::vector<unsigned char>(image.Pixels, image.Pixels + image.GetMipMappedSize(0, 1));
}

std::vector<unsigned char> SquishBlocks(const cImage& picture, int flags) {
    int bytes = cFormat::BytesPerPixel(picture.Format);
    // DXT5 blocks are 16 bytes and DXT1 blocks 8, so the DXT1 output is 128 × 128 × 8 = 131072
    // bytes.
    int blockBytes = (flags & squish::kDxt5) ? 16 : 8;
    std::vector<unsigned char> out(size_t(kSize / 4) * (kSize / 4) * blockBytes);
    unsigned char* block = out.data();
    for (int by = 0; by < kSize / 4; by++) {
        for (int bx = 0; bx < kSize / 4; bx++, block += blockBytes) {
            unsigned char rgba[64];
            for (int k = 0; k < 4; k++) {
                for (int c = 0; c < 4; c++) {
                    // Row k, column c of block (bx, by) is pixel (4·bx + c, 4·by + k). For bx = 1,
                    // by = 0, k = 2, c = 3, that is column 7 of row 2.
                    const unsigned char* p = picture.Pixels + (size_t(4 * by + k) * kSize + 4 * bx + c) * bytes;
                    unsigned char* q = rgba + 4 * (4 * k + c);
                    q[0] = p[0];
                    q[1] = p[1];
                    q[2] = p[2];
                    // Three-byte pixels are given opaque alpha, because libsquish takes 4 bytes
                    // per pixel.
                    q[3] = bytes == 4 ? p[3] : 255;
                }
            }
            squish::Compress(rgba, block, flags);
        }
    }
    return out;
}

// Decoded by the engine, in the picture's format.
cImage EngineDecoded(const std::vector<unsigned char>& blocks, bool alpha) {
    // The blocks go into an image of the matching DXT format, which Uncompress then decodes.
    cImage image(cImage::ECopyCtor(), blocks.data(), alpha ? cFormat::Dxt5 : cFormat::Dxt1, kSize, kSize, 1, 1);
    image.Uncompress();
    return image;
}

// Decoded by libsquish, as Rgba8.
std::vector<unsigned char> SquishDecoded(const std::vector<unsigned char>& blocks, bool alpha) {
    std::vector<unsigned char> out(size_t(kSize) * kSize * 4);
    int blockBytes = alpha ? 16 : 8;
    const unsigned char* block = blocks.data();
    for (int by = 0; by < kSize / 4; by++) {
        for (int bx = 0; bx < kSize / 4; bx++, block += blockBytes) {
            unsigned char rgba[64];
            squish::Decompress(rgba, block, alpha ? squish::kDxt5 : squish::kDxt1);
            for (int k = 0; k < 4; k++) {
                // Each decoded block holds four rows of four RGBA pixels, 16 bytes per row. These
                // rows are written to rows 4·by to 4·by + 3 of the output.
                memcpy(out.data() + (size_t(4 * by + k) * kSize + 4 * bx) * 4, rgba + 16 * k, 16);
            }
        }
    }
    return out;
}

void ReportQuality(benchmark::State& state, const cImage& picture, const std::vector<unsigned char>& blocks, bool alpha) {
    size_t pixels = size_t(kSize) * kSize;
    int bytes = alpha ? 4 : 3, channels = alpha ? 4 : 3;
    cImage own = EngineDecoded(blocks, alpha);
    // The engine's decode is compared at the picture's own stride, 3 or 4 bytes, on 3 or 4
    // channels.
    state.counters["PSNR"] = Psnr(picture.Pixels, own.Pixels, pixels, bytes, channels);
    std::vector<unsigned char> hardware = SquishDecoded(blocks, alpha);
    if (!alpha) {
        cImage reference(picture);
        // libsquish decodes to RGBA, so for DXT1 the 3-byte source is converted to Rgba8 to match
        // strides. Only RGB is compared.
        reference.ToFormat(cFormat::Rgba8);
        state.counters["PSNR_hw"] = Psnr(reference.Pixels, hardware.data(), pixels, 4, 3);
    } else {
        state.counters["PSNR_hw"] = Psnr(picture.Pixels, hardware.data(), pixels, 4, 4);
    }
    // kIsRate divides the megapixel total by the elapsed time, giving megapixels per second.
    state.counters["MP/s"] = benchmark::Counter(double(state.iterations()) * double(pixels) / 1e6,
                                                benchmark::Counter::kIsRate);
}

}  // namespace

// range(0): picture; the registration names the encoder and the format.

static void BM_Engine(benchmark::State& state, bool alpha) {
    const cImage& picture = PictureOf(int(state.range(0)), alpha);
    state.SetLabel(kPictureNames[state.range(0)]);
    // The timed loop includes allocating the output vector. The quality figures come from one more
    // encode after timing.
    for (auto _ : state) benchmark::DoNotOptimize(EngineBlocks(picture));
    ReportQuality(state, picture, EngineBlocks(picture), alpha);
}

// flags: libsquish's format (kDxt1 or kDxt5) and colour fit.
static void BM_Squish(benchmark::State& state, int flags) {
    bool alpha = (flags & squish::kDxt5) != 0;
    const cImage& picture = PictureOf(int(state.range(0)), alpha);
    state.SetLabel(kPictureNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(SquishBlocks(picture, flags));
    ReportQuality(state, picture, SquishBlocks(picture, flags), alpha);
}

// Each registration runs all five pictures, range 0 to 4. With six encoder and format pairs, that
// makes 30 runs.
BENCHMARK_CAPTURE(BM_Engine, Dxt1, false)->DenseRange(0, PictureCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Squish, RangeFit_Dxt1, squish::kDxt1 | squish::kColourRangeFit)
    ->DenseRange(0, PictureCount - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Squish, ClusterFit_Dxt1, squish::kDxt1 | squish::kColourClusterFit)
    ->DenseRange(0, PictureCount - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Engine, Dxt5, true)->DenseRange(0, PictureCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Squish, RangeFit_Dxt5, squish::kDxt5 | squish::kColourRangeFit)
    ->DenseRange(0, PictureCount - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Squish, ClusterFit_Dxt5, squish::kDxt5 | squish::kColourClusterFit)
    ->DenseRange(0, PictureCount - 1)
    ->Unit(benchmark::kMillisecond);

// The decoders, for scale: the engine's Uncompress of a DXT5 picture.
static void BM_Engine_Uncompress_Dxt5(benchmark::State& state) {
    // The Photo picture is encoded once before timing, so only decoding is measured. Each
    // iteration covers 512 × 512 ≈ 0.262 megapixels.
    std::vector<unsigned char> blocks = EngineBlocks(PictureOf(Photo, true));
    for (auto _ : state) benchmark::DoNotOptimize(EngineDecoded(blocks, true).Pixels);
    state.counters["MP/s"] = benchmark::Counter(double(state.iterations()) * kSize * kSize / 1e6,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Engine_Uncompress_Dxt5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
