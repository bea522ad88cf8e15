// Image codecs against the libraries and tools under them:
//   - cIO::LoadImage of a large PNG against a bare libpng read of the same
//     file: the ratio of the two times is the engine's overhead;
//   - decode and encode of each format by the engine against ImageMagick's
//     convert on the same file (convert timed as a whole process, one run);
//   - JPEG decode against djpeg (a whole process, one run).
// The picture is 2048 x 2048 Rgb8 for every format.
#include <benchmark/benchmark.h>
#include <png.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchScratchFolder.h"
#include "foundation/cFile.h"
#include "foundation/cMutex.h"
#include "image/cCodecBmp.h"
#include "image/cCodecDds.h"
#include "image/cCodecJpeg.h"
#include "image/cCodecPng.h"
#include "image/cCodecTga.h"
#include "image/cCodecTiff.h"
#include "image/cImage.h"
#include "io/cIO.h"

using namespace orvex;

/*
================================================================================
Inputs: one picture, written once per run into a temporary folder
================================================================================
*/

static const int kSide = 2048;

// A smooth picture with some noise, so that compression is neither trivial
// nor hopeless (photographs and textures lie in between as well).
static cImage MakePicture(cFormat::Enum format) {
    cImage image(format, kSide, kSide, 1, 1);
    int channels = cFormat::ChannelCount(format);
    unsigned seed = 12345;
    unsigned char* p = image.Pixels;
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++)
            for (int c = 0; c < channels; c++) {
                seed = seed * 1103515245u + 12345u;
                *p++ = (unsigned char)((x * (c + 1) + y * (3 - c)) / 16 + ((seed >> 16) & 7));
            }
    return image;
}

static std::string Folder() {
    static std::string folder = BenchScratchFolder();
    return folder;
}

static std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    fseek(f, 0, SEEK_END);
    bytes.resize(size_t(ftell(f)));
    rewind(f);
    size_t got = fread(bytes.data(), 1, bytes.size(), f);
    bytes.resize(got);
    fclose(f);
    return bytes;
}

static bool WriteAll(const std::string& path, const cFile& file) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(file.Data.Ptr(), 1, size_t(file.Size()), f) == size_t(file.Size());
    return fclose(f) == 0 && ok;
}

// The picture encoded by a codec into Folder()/name (once).
static std::string Encoded(cIO::ImageCodec& codec, cFormat::Enum format, const char* name) {
    std::string path = Folder() + "/" + name;
    if (access(path.c_str(), R_OK) == 0) return path;
    cFile file;
    if (!codec.Encode(MakePicture(format), &file) || !WriteAll(path, file)) return std::string();
    return path;
}

static std::string LargePng() {
    cCodecPng png;
    return Encoded(png, cFormat::Rgba8, "large.png");
}

/*
================================================================================
PNG: LoadImage against bare libpng
================================================================================
*/

static void BM_Png_LoadImage(benchmark::State& state) {
    std::string path = LargePng();
    for (auto _ : state) {
        cImage image;
        if (!cIO::LoadImage(path.c_str(), &image)) state.SkipWithError("LoadImage failed");
        benchmark::DoNotOptimize(image.Pixels);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_Png_LoadImage)->Unit(benchmark::kMillisecond);

struct MemoryReader {
    const unsigned char* Data;
    size_t Size, Pos;
};

static void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    MemoryReader* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (r->Size - r->Pos < length) png_error(png, "short");
    memcpy(out, r->Data + r->Pos, length);
    r->Pos += length;
}

// The same file read from disk and decoded into one block with libpng's
// sequential API and nothing else: the floor LoadImage is measured against.
static bool BareLibpngRead(const std::string& path, std::vector<unsigned char>* pixels) {
    std::vector<unsigned char> bytes = ReadAll(path);
    MemoryReader reader = {bytes.data(), bytes.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    pixels->resize(rowBytes * height);
    rows.resize(height);
    for (png_uint_32 i = 0; i < height; i++) rows[i] = pixels->data() + i * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

static void BM_Png_BareLibpng(benchmark::State& state) {
    std::string path = LargePng();
    for (auto _ : state) {
        std::vector<unsigned char> pixels;
        if (!BareLibpngRead(path, &pixels)) state.SkipWithError("libpng failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_Png_BareLibpng)->Unit(benchmark::kMillisecond);

/*
================================================================================
Each format: the engine against ImageMagick
================================================================================
*/

extern char** environ;

// Runs a program by argument vector and waits; false when it fails.
static bool Run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(&a[0]);
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Format {
    const char* Name;
    cIO::ImageCodec* Codec;
    std::vector<std::string> MagickOptions;  // how convert writes the same kind of file
};

static const std::vector<Format>& Formats() {
    static std::vector<Format> formats = {
        {"png", new cCodecPng, {}},
        {"jpg", new cCodecJpeg, {"-quality", "75"}},
        {"tif", new cCodecTiff, {"-compress", "none"}},
        {"tga", new cCodecTga, {}},
        {"bmp", new cCodecBmp, {}},
        {"dds", new cCodecDds, {"-define", "dds:compression=none", "-define", "dds:mipmaps=0"}},
    };
    return formats;
}

// The picture as raw RGB bytes, which convert reads to encode.
static std::string RawPicture() {
    std::string path = Folder() + "/picture.rgb";
    if (access(path.c_str(), R_OK) == 0) return path;
    cImage picture = MakePicture(cFormat::Rgb8);
    cImage topDown = picture;
    topDown.Flip();
    cFile file;
    file.Copy(topDown.Pixels, kSide * kSide * 3, "raw");
    return WriteAll(path, file) ? path : std::string();
}

static std::string MagickOutput(const Format& format) {
    return (format.Name == std::string("bmp") ? "BMP3:" : "") + Folder() + "/magick." + format.Name;
}

static void BM_Engine_Decode(benchmark::State& state) {
    const Format& format = Formats()[size_t(state.range(0))];
    std::string path = Encoded(*format.Codec, cFormat::Rgb8, (std::string("engine.") + format.Name).c_str());
    state.SetLabel(format.Name);
    for (auto _ : state) {
        cImage image;
        if (!cIO::LoadImage(path.c_str(), &image)) state.SkipWithError("LoadImage failed");
        benchmark::DoNotOptimize(image.Pixels);
    }
}

static void BM_Engine_Encode(benchmark::State& state) {
    const Format& format = Formats()[size_t(state.range(0))];
    cImage picture = MakePicture(cFormat::Rgb8);
    std::string path = Folder() + "/saved." + format.Name;
    state.SetLabel(format.Name);
    for (auto _ : state)
        if (!cIO::SaveImage(path.c_str(), picture)) state.SkipWithError("SaveImage failed");
}

// convert reads the engine's own file and throws the pixels away.
static void BM_Magick_Decode(benchmark::State& state) {
    const Format& format = Formats()[size_t(state.range(0))];
    std::string path = Encoded(*format.Codec, cFormat::Rgb8, (std::string("engine.") + format.Name).c_str());
    state.SetLabel(format.Name);
    for (auto _ : state)
        if (!Run({"convert", path, "rgb:/dev/null"})) state.SkipWithError("convert failed");
}

// convert reads raw RGB and writes the format.
static void BM_Magick_Encode(benchmark::State& state) {
    const Format& format = Formats()[size_t(state.range(0))];
    std::string raw = RawPicture();
    std::string side = std::to_string(kSide) + "x" + std::to_string(kSide);
    state.SetLabel(format.Name);
    for (auto _ : state) {
        std::vector<std::string> argv = {"convert", "-size", side, "-depth", "8", "rgb:" + raw};
        argv.insert(argv.end(), format.MagickOptions.begin(), format.MagickOptions.end());
        argv.push_back(MagickOutput(format));
        if (!Run(argv)) state.SkipWithError("convert failed");
    }
}

static void BM_Djpeg_Decode(benchmark::State& state) {
    std::string path = Encoded(*Formats()[1].Codec, cFormat::Rgb8, "engine.jpg");
    for (auto _ : state)
        if (!Run({"djpeg", "-outfile", "/dev/null", path})) state.SkipWithError("djpeg failed");
}

BENCHMARK(BM_Engine_Decode)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Magick_Decode)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Engine_Encode)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Magick_Encode)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Djpeg_Decode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    cMutex::GetInstance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
