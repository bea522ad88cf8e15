// The model cache. Each run reports
//   IDs/s     cached models found by path: the cache's linear scan over
//             1,000 entries (every path asked once per iteration) against a
//             std::unordered_map from the same absolute paths, as a caller
//             keeping its own index would;
//   models/s  ReloadModels of 100 cached models of 10,000 vertices each (read
//             through the sources, decoded, copied into the cached objects)
//             against decoding the same files straight through the codec.
// The models are proxies, so neither side touches a renderer.
//
// Both sides run warm, in one run: glibc keeps freed memory (the effect of
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_max=0,
// KeepFreedMemory.h).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/cModel.h"
#include "bench/BenchScratchFolder.h"
#include "bench/KeepFreedMemory.h"
#include "foundation/cFile.h"
#include "io/cIO.h"

using namespace orvex;

namespace {

constexpr int kScanEntries = 1000;
constexpr int kReloadModels = 100;
constexpr int kVertices = 10000;  // a strip of triangles over a 100 x 100 grid

// A fresh folder of about 60 MB of models, removed at exit.
const std::string& DataFolder() {
    static const std::string folder = BenchScratchFolder();
    return folder;
}

cIO::ModelCodec* CModelCodec() {
    const cList<cIO::ModelCodecInfo>& rows = cIO::GetModelCodecs();
    for (int i = 0; i < rows.Count(); i++)
        if (cStr::CompareNoCase(rows[i].Extension.Ptr(), "cModel") == 0) return rows[i].Codec;
    return nullptr;
}

// A static model of side x side vertices, two triangles per grid cell.
cFile EncodedGrid(int side) {
    cModel model;
    cModel::Mesh& mesh = model.Meshes[model.Meshes.Add(cModel::Mesh())];
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            cVertex::Bump v;
            v.Pos = cVec3(float(x), float(y), 0);
            v.Normal = cVec3(0, 0, 1);
            v.TexCoord = cVec2(float(x) / float(side), float(y) / float(side));
            v.Tangent = cVec3(1, 0, 0);
            v.BiTangent = cVec3(0, 1, 0);
            mesh.BumpVertices.Add(v);
        }
    for (int y = 0; y + 1 < side; y++)
        for (int x = 0; x + 1 < side; x++) {
            const int a = y * side + x, quad[6] = {a, a + 1, a + side, a + 1, a + side + 1, a + side};
            mesh.Indices.AddRange(quad, 6);
        }
    model.UpdateBounds();
    cFile file;
    CModelCodec()->Encode(model, &file);
    return file;
}

void WriteFile(const std::string& name, const cFile& file) {
    std::ofstream(DataFolder() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.Data.Ptr()), file.Size());
}

// The files, written once: Scan<i>.cModel tiny, Big<i>.cModel of kVertices.
struct Files {
    std::vector<std::string> Scan;
    std::vector<std::string> Big;
};

const Files& TheFiles() {
    static Files files = [] {
        Files f;
        const cFile tiny = EncodedGrid(2), big = EncodedGrid(100);
        for (int i = 0; i < kScanEntries; i++) {
            f.Scan.push_back("Scan" + std::to_string(i) + ".cModel");
            WriteFile(f.Scan.back(), tiny);
        }
        for (int i = 0; i < kReloadModels; i++) {
            f.Big.push_back("Big" + std::to_string(i) + ".cModel");
            WriteFile(f.Big.back(), big);
        }
        return f;
    }();
    return files;
}

// The model cache holding exactly these files, as proxies.
void CacheOnly(const std::vector<std::string>& paths) {
    cIO::FreeModels();
    for (const std::string& path : paths) cIO::GetModelID(path.c_str(), true);
}

/* ==== lookups by path ==== */

void ModelID_CacheScan(benchmark::State& state) {
    const std::vector<std::string>& paths = TheFiles().Scan;
    CacheOnly(paths);
    long sum = 0;
    for (auto _ : state)
        for (const std::string& path : paths) sum += cIO::GetModelID(path.c_str(), true);
    benchmark::DoNotOptimize(sum);
    state.counters["IDs/s"] = benchmark::Counter(double(state.iterations()) * kScanEntries, benchmark::Counter::kIsRate);
}

// The peer keys by the absolute path, made per request as the cache makes it.
void ModelID_UnorderedMap(benchmark::State& state) {
    const std::vector<std::string>& paths = TheFiles().Scan;
    std::unordered_map<std::string, int> index;
    for (int i = 0; i < kScanEntries; i++) index[cIO::EnsureAbsolutePath(paths[size_t(i)].c_str()).Ptr()] = i;
    long sum = 0;
    for (auto _ : state)
        for (const std::string& path : paths) sum += index.find(cIO::EnsureAbsolutePath(path.c_str()).Ptr())->second;
    benchmark::DoNotOptimize(sum);
    state.counters["IDs/s"] = benchmark::Counter(double(state.iterations()) * kScanEntries, benchmark::Counter::kIsRate);
}

/* ==== reloading ==== */

void ReloadModels_Cache(benchmark::State& state) {
    CacheOnly(TheFiles().Big);
    for (auto _ : state) cIO::ReloadModels();
    state.counters["models/s"] =
        benchmark::Counter(double(state.iterations()) * kReloadModels, benchmark::Counter::kIsRate);
}

// Read and decode each file into a fresh model, as a reload does before it
// copies.
void ReloadModels_CodecDirect(benchmark::State& state) {
    const std::vector<std::string>& paths = TheFiles().Big;
    cIO::ModelCodec* codec = CModelCodec();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            cFile file;
            cModel model;
            cIO::LoadFile(path.c_str(), &file, false);
            benchmark::DoNotOptimize(codec->Decode(file, &model));
        }
    }
    state.counters["models/s"] =
        benchmark::Counter(double(state.iterations()) * kReloadModels, benchmark::Counter::kIsRate);
}

}  // namespace

namespace orvex {

void cMain_OnInitPath(cStr* folder) { *folder = DataFolder().c_str(); }

}  // namespace orvex

BENCHMARK(ModelID_CacheScan);
BENCHMARK(ModelID_UnorderedMap);
BENCHMARK(ReloadModels_Cache)->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadModels_CodecDirect)->Unit(benchmark::kMillisecond);

ORVEX_BENCHMARK_MAIN_KEEPING_FREED_MEMORY()
