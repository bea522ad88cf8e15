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
// Two texts of the shapes hostile files take, against the same library:
//   Materials  100,000 "usemtl" lines of distinct names, each followed by a
//              face (about 2.1 MB): choosing a material must not search the
//              names chosen before (materials/s).
//   Fan        one face line of 20,000 or 2,000,000 corners naming 100
//              positions (about 5.8 MB for the larger): the corners are read
//              where they stand and the fan is split without a copy
//              (corners/s). The library triangulates such a polygon in time
//              that grows with the square of its corners (1.4 s for 20,000,
//              over 100 s for 2,000,000), so it runs the smaller one only.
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

// 100,000 materials, one face each.
constexpr int kMaterials = 100000;
const std::string& MaterialsText() {
    static const std::string text = [] {
        std::string out = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
        for (int i = 0; i < kMaterials; i++) out += "usemtl m" + std::to_string(i) + "\nf 1 2 3\n";
        return out;
    }();
    return text;
}

// One face of corners (a multiple of 100) over 100 positions.
std::string FanText(int corners) {
    std::string out;
    for (int i = 0; i < 100; i++) out += "v " + std::to_string(i % 10) + " " + std::to_string(i / 10) + " 0\n";
    std::string cycle;
    for (int i = 0; i < 100; i++) cycle += " " + std::to_string(i + 1);
    out += "f";
    for (int i = 0; i < corners / 100; i++) out += cycle;
    out += "\n";
    return out;
}

void ReportRate(benchmark::State& state, size_t bytes, int vertices) {
    state.counters["MB/s"] =
        benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["vertices"] = vertices;
}

// The engine's reader on text, run by the benchmark's loop; the model's
// vertex count.
int ImportWithEngine(benchmark::State& state, const std::string& text) {
    cFile file;
    file.Copy(text.data(), int(text.size()), "text.obj");
    cCodecObj codec;
    cModel model;
    for (auto _ : state) {
        file.Pos = 0;
        if (!codec.Decode(file, &model)) state.SkipWithError("the engine refused the text");
        benchmark::DoNotOptimize(model.Meshes.Ptr());
    }
    return model.GetVertexCount();
}

void BM_ObjImport_Engine(benchmark::State& state) {
    ReportRate(state, GridText().size(), ImportWithEngine(state, GridText()));
}

// The library's importer on text, run by the benchmark's loop; the vertex
// count of its meshes.
int ImportWithLibrary(benchmark::State& state, const std::string& text, unsigned flags) {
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
    return vertices;
}

// What the engine's reader gives: triangles, tangent frames, joined vertices.
constexpr unsigned kLikeTheEngine = aiProcess_Triangulate | aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices;

void BM_ObjImport_Library(benchmark::State& state) {
    ReportRate(state, GridText().size(), ImportWithLibrary(state, GridText(), kLikeTheEngine));
}

void BM_ObjImport_LibraryNoPostProcessing(benchmark::State& state) {
    ReportRate(state, GridText().size(), ImportWithLibrary(state, GridText(), 0));
}

void ReportCount(benchmark::State& state, const char* name, int count, int vertices) {
    state.counters[name] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["vertices"] = vertices;
}

void BM_ObjMaterials_Engine(benchmark::State& state) {
    ReportCount(state, "materials/s", kMaterials, ImportWithEngine(state, MaterialsText()));
}

void BM_ObjMaterials_Library(benchmark::State& state) {
    ReportCount(state, "materials/s", kMaterials, ImportWithLibrary(state, MaterialsText(), kLikeTheEngine));
}

void BM_ObjFan_Engine(benchmark::State& state) {
    const int corners = int(state.range(0));
    ReportCount(state, "corners/s", corners, ImportWithEngine(state, FanText(corners)));
}

void BM_ObjFan_Library(benchmark::State& state) {
    const int corners = int(state.range(0));
    ReportCount(state, "corners/s", corners, ImportWithLibrary(state, FanText(corners), kLikeTheEngine));
}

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
BENCHMARK(BM_ObjMaterials_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ObjMaterials_Library)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ObjFan_Engine)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(20000)->Arg(2000000);
BENCHMARK(BM_ObjFan_Library)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(20000);

ORVEX_BENCHMARK_MAIN_KEEPING_FREED_MEMORY();
