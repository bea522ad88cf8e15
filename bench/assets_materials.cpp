// Materials:
//   - GetMaterialID on a registry of 4 libraries x 64 groups x 64 materials
//     (16,384), names drawn evenly from all of them: the registry's linear
//     scan against the lookup a caller would write by hand, a hash map of
//     "group/material" lowered (std::unordered_map), the name normalised the
//     same way per query. Both report lookups per second.
//   - A 2048x2048 height-map import without its dialogs: the PNG read, the
//     preparation, the conversion to a normal map, mip maps, compression
//     and the DDS written, end to end; then the conversion, the mip maps and
//     the compression each on their own.
// Both sides run warm in one process: run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/cMaterial_Import.h"
#include "assets/cMaterials.h"
#include "bench/BenchScratchFolder.h"
#include "foundation/cMath.h"
#include "io/cIO.h"

using namespace orvex;

namespace orvex {
void cMain_OnInitPath(cStr* folder) { *folder = BenchDataFolder(folder->Ptr(), {}).c_str(); }
}  // namespace orvex

namespace {

constexpr int Libraries = 4, Groups = 64, Materials = 64;

std::string GroupName(int library, int group) { return "L" + std::to_string(library) + "G" + std::to_string(group); }
std::string MaterialName(int material) { return "M" + std::to_string(material); }

// The registry, filled once; g_Materials stays as the program found it.
cMaterials& Filled() {
    static cMaterials* registry = [] {
        cMaterials* filled = new cMaterials;
        for (int l = 0; l < Libraries; l++)
            for (int g = 0; g < Groups; g++)
                for (int m = 0; m < Materials; m++) {
                    cMaterial* material = new cMaterial;
                    material->MaterialName = MaterialName(m).c_str();
                    filled->AddMaterial(l, GroupName(l, g).c_str(), material);
                }
        return filled;
    }();
    return *registry;
}

// 1,024 names spread evenly over the registry, in mixed case.
const std::vector<std::string>& Queries() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> made;
        cMath::Randomize(11);
        for (int i = 0; i < 1024; i++) {
            int l = int(cMath::Rand01() * Libraries), g = int(cMath::Rand01() * Groups);
            int m = int(cMath::Rand01() * Materials);
            std::string name = GroupName(l, g) + "/" + MaterialName(m);
            if (i % 2) name[0] = char(tolower(name[0]));
            made.push_back(name);
        }
        return made;
    }();
    return names;
}

void BM_GetMaterialID_Registry(benchmark::State& state) {
    cMaterials& registry = Filled();
    const std::vector<std::string>& names = Queries();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry.GetMaterialID(names[next].c_str()));
        next = (next + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetMaterialID_Registry);

// "group/material", lowered, from a name with any of the registry's separators.
std::string Key(const char* name) {
    std::string key;
    for (const char* p = name; *p; p++) key += strchr("._\\", *p) ? '/' : char(tolower((unsigned char)*p));
    return key;
}

void BM_GetMaterialID_HashMap(benchmark::State& state) {
    std::unordered_map<std::string, int> ids;
    for (int l = 0; l < Libraries; l++)
        for (int g = 0; g < Groups; g++)
            for (int m = 0; m < Materials; m++)
                ids.emplace(Key((GroupName(l, g) + "/" + MaterialName(m)).c_str()), cMaterials::ComposeID(l, g, m));
    const std::vector<std::string>& names = Queries();
    size_t next = 0;
    for (auto _ : state) {
        auto found = ids.find(Key(names[next].c_str()));
        benchmark::DoNotOptimize(found == ids.end() ? -1 : found->second);
        next = (next + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetMaterialID_HashMap);

// A 2048x2048 grey height map of rolling hills, saved once as PNG.
const std::string& HeightMapFile() {
    static std::string path = [] {
        cImage image(cFormat::R8, 2048, 2048, 1, 1);
        for (int y = 0; y < 2048; y++)
            for (int x = 0; x < 2048; x++)
                image.Pixels[y * 2048 + x] = (unsigned char)(127.5f + 127.5f * sinf(x * 0.01f) * cosf(y * 0.013f));
        std::string file = std::string(cIO::GetDefaultSourceFolder().Ptr()) + "/hills.png";
        cIO::SaveImage(file.c_str(), image);
        return file;
    }();
    return path;
}

cMaterial_ImportArgs HeightMapArgs() {
    cMaterial_ImportArgs args;
    args.Type = cMaterial::ImportType::HeightMap;
    args.HeightStrength = 1;
    return args;
}

void BM_HeightMapImport_EndToEnd(benchmark::State& state) {
    const std::string& source = HeightMapFile();
    const std::string saved = std::string(cIO::GetDefaultSourceFolder().Ptr()) + "/hills.dds";
    const cMaterial_ImportArgs args = HeightMapArgs();
    for (auto _ : state) {
        cImage image;
        if (!cIO::LoadImage(source.c_str(), &image) || !cMaterial_ImportPrepare(&image, true) ||
            !cMaterial_ImportConvert(args, &image) || !cMaterial_ImportFinish(args, &image) ||
            !cIO::SaveImage(saved.c_str(), image))
            return state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_HeightMapImport_EndToEnd)->Unit(benchmark::kMillisecond);

// The image after each step, made once.
struct Stages {
    cImage Prepared, Converted, MipMapped;
    Stages() {
        const cMaterial_ImportArgs args = HeightMapArgs();
        cIO::LoadImage(HeightMapFile().c_str(), &Prepared);
        cMaterial_ImportPrepare(&Prepared, true);
        Converted = Prepared;
        cMaterial_ImportConvert(args, &Converted);
        MipMapped = Converted;
        MipMapped.CreateMipMaps(127);
    }
};
const Stages& Staged() {
    static Stages stages;
    return stages;
}

// Runs step on a fresh copy of from each iteration; the copy is not timed.
template <class Step>
void TimeStep(benchmark::State& state, const cImage& from, Step step) {
    cImage image;
    for (auto _ : state) {
        state.PauseTiming();
        image = from;
        state.ResumeTiming();
        if (!step(&image)) return state.SkipWithError("step failed");
    }
}

void BM_HeightMapImport_Conversion(benchmark::State& state) {
    const cMaterial_ImportArgs args = HeightMapArgs();
    TimeStep(state, Staged().Prepared, [&](cImage* image) { return cMaterial_ImportConvert(args, image); });
}
BENCHMARK(BM_HeightMapImport_Conversion)->Unit(benchmark::kMillisecond);

void BM_HeightMapImport_MipMaps(benchmark::State& state) {
    TimeStep(state, Staged().Converted, [](cImage* image) { return image->CreateMipMaps(127); });
}
BENCHMARK(BM_HeightMapImport_MipMaps)->Unit(benchmark::kMillisecond);

void BM_HeightMapImport_Compression(benchmark::State& state) {
    TimeStep(state, Staged().MipMapped, [](cImage* image) { return image->Compress(); });
}
BENCHMARK(BM_HeightMapImport_Compression)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
