// OBJ import: the engine's reader (text to raw mesh, normals kept, tangent
// frames, split and weld into one static mesh per material) against the
// Open Asset Import Library's importer on the same generated text of about
// 50 MB (positions, texture coordinates, normals and quads of a wavy grid),
// both from memory. The library runs with the post-processing that gives what
// the engine's reader gives (triangles, tangent frames, joined vertices) and,
// for reference, with none. Each run reports
//   MB/s       megabytes of text imported per second;
//   vertices   the vertices of the result (both welds must agree).
// The weld alone (cRawMesh::Split of the same grid into cVertex::Bump
// vertices) reports corners/s.
//
// Both sides run warm, in one run: glibc keeps freed memory (the effect of
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_max=0,
// KeepFreedMemory.h). The library is linked into this benchmark only.
#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "assets/cCodecObj.h"
#include "assets/cModel.h"
#include "assets/cRawSplit.h"
#include "bench/KeepFreedMemory.h"
#include "foundation/cFile.h"

using namespace orvex;

namespace {

// 570 x 570 vertices: about 50 MB of text.
constexpr int kGrid = 570;

// The grid as OBJ text: one position, texture coordinate and normal per
// vertex, one quad per cell, every corner "i/i/i".
const std::string& GridText() {
    static const std::string text = [] {
        std::string out;
        out.reserve(size_t(kGrid) * kGrid * 170);
        char line[128];
        for (int y = 0; y < kGrid; y++)
            for (int x = 0; x < kGrid; x++) {
                const float h = 0.25f * std::sin(float(x) * 0.1f) * std::cos(float(y) * 0.13f);
                snprintf(line, sizeof line, "v %f %f %f\n", float(x) * 0.01f, h, float(y) * 0.01f);
                out += line;
            }
        for (int y = 0; y < kGrid; y++)
            for (int x = 0; x < kGrid; x++) {
                snprintf(line, sizeof line, "vt %f %f\n", float(x) / (kGrid - 1), float(y) / (kGrid - 1));
                out += line;
            }
        for (int y = 0; y < kGrid; y++)
            for (int x = 0; x < kGrid; x++) {
                const float nx = -0.025f * std::cos(float(x) * 0.1f), nz = 0.0325f * std::sin(float(y) * 0.13f);
                const float length = std::sqrt(nx * nx + 1 + nz * nz);
                snprintf(line, sizeof line, "vn %f %f %f\n", nx / length, 1 / length, nz / length);
                out += line;
            }
        out += "usemtl Ground\n";
        for (int y = 0; y + 1 < kGrid; y++)
            for (int x = 0; x + 1 < kGrid; x++) {
                const int a = y * kGrid + x + 1, b = a + 1, c = a + kGrid + 1, d = a + kGrid;
                snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c, d, d,
                         d);
                out += line;
            }
        return out;
    }();
    return text;
}

void ReportRate(benchmark::State& state, size_t bytes, int vertices) {
    state.counters["MB/s"] =
        benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["vertices"] = vertices;
}

void BM_ObjImport_Engine(benchmark::State& state) {
    const std::string& text = GridText();
    cFile file;
    file.Copy(text.data(), int(text.size()), "grid.obj");
    cCodecObj codec;
    cModel model;
    for (auto _ : state) {
        file.Pos = 0;
        if (!codec.Decode(file, &model)) state.SkipWithError("the engine refused the grid");
        benchmark::DoNotOptimize(model.Meshes.Ptr());
    }
    ReportRate(state, text.size(), model.GetVertexCount());
}

void ImportWithLibrary(benchmark::State& state, unsigned flags) {
    const std::string& text = GridText();
    int vertices = 0;
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFileFromMemory(text.data(), text.size(), flags, "obj");
        if (!scene) {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        vertices = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; m++) vertices += int(scene->mMeshes[m]->mNumVertices);
        benchmark::DoNotOptimize(scene);
    }
    ReportRate(state, text.size(), vertices);
}

void BM_ObjImport_Library(benchmark::State& state) {
    ImportWithLibrary(state, aiProcess_Triangulate | aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices);
}

void BM_ObjImport_LibraryNoPostProcessing(benchmark::State& state) { ImportWithLibrary(state, 0); }

void BM_Weld_Engine(benchmark::State& state) {
    const std::string& text = GridText();
    cFile file;
    file.Copy(text.data(), int(text.size()), "grid.obj");
    cRawMesh raw;
    if (!cCodecObj_Decode(file, &raw)) state.SkipWithError("the engine refused the grid");
    raw.CalcTangents();
    cList<int> corners;
    raw.Triangulate(&corners);
    cList<cRawSplit<cVertex::Bump>*> splits;
    int vertices = 0;
    for (auto _ : state) {
        raw.Split(&splits);
        vertices = splits[0]->Vertices.Count();
        for (int i = 0; i < splits.Count(); i++) delete splits[i];
    }
    state.counters["corners/s"] =
        benchmark::Counter(double(corners.Count()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["vertices"] = vertices;
}

}  // namespace

BENCHMARK(BM_ObjImport_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ObjImport_Library)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ObjImport_LibraryNoPostProcessing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Weld_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

ORVEX_BENCHMARK_MAIN_KEEPING_FREED_MEMORY();
