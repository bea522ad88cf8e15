// Image codecs against the libraries and tools under them: cIO::LoadImage of
// a large PNG against a bare libpng read of the same file. The ratio of the
// two times is the engine's overhead.
#include <benchmark/benchmark.h>
#include <png.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/cFile.h"
#include "foundation/cMutex.h"
#include "image/cCodecPng.h"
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
    static std::string folder = [] {
        char name[] = "/tmp/orvex-bench-XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp");
    }();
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

// The temporary folder holds only the files written above.
static void RemoveFolder() {
    if (Folder().rfind("/tmp/orvex-bench-", 0) != 0) return;
    if (DIR* dir = opendir(Folder().c_str())) {
        while (dirent* entry = readdir(dir))
            if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
                unlink((Folder() + "/" + entry->d_name).c_str());
        closedir(dir);
    }
    rmdir(Folder().c_str());
}

int main(int argc, char** argv) {
    cMutex::GetInstance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveFolder();
    return 0;
}
