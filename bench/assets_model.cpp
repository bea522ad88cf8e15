// Models: CPU skinning of 100k vertices (four influences, 64 joints) into one
// reused output against the same loop written with GLM over std::vector, and
// decoding a 1M-vertex "cm" file against a bare reader of the same records
// into std::vector. Compare the items/s and bytes/s of each pair.
//
// Both sides run warm in one run; "allocs" is the heap allocations per
// iteration after the first (steady posing must make none). Decoding frees and
// rebuilds lists of tens of megabytes every time, so main tells glibc to keep
// freed memory and to serve even such blocks from the heap (the effect of
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_max=0),
// and page faults do not drown what is measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "assets/cCodecModel.h"
#include "assets/cModel.h"
#include "bench/CountingMalloc.h"
#include "bench/KeepFreedMemory.h"
#include "bench/SkinningPeers.h"
#include "foundation/cBytes.h"
#include "foundation/cFile.h"

using namespace orvex;

// --- skinning ---

static constexpr int kVertices = 100000;
static constexpr int kJoints = 64;

static cModel MakeSkinnedModel(int vertices) { return bench::MakeSkinnedModel(vertices, kJoints); }

static cList<cAnim::Joint> MakeJoints() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> element(-1, 1);
    cList<cAnim::Joint> joints;
    joints.SetCount(kJoints);
    for (int j = 0; j < kJoints; j++)
        for (float& e : joints[j].m) e = element(random);
    return joints;
}

static void BM_SetAnim_Engine(benchmark::State& state) {
    const cModel model = MakeSkinnedModel(kVertices);
    const cList<cAnim::Joint> joints = MakeJoints();
    cModel posed;
    model.SetAnim(joints, &posed);  // the first call sizes the output
    const long before = g_Allocations;
    for (auto _ : state) {
        model.SetAnim(joints, &posed);
        benchmark::DoNotOptimize(posed.Meshes[0].BumpVertices.Ptr());
    }
    state.counters["allocs"] = double(g_Allocations - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_SetAnim_Engine)->Unit(benchmark::kMillisecond);

// The loop a user would write with GLM (bench::GlmSkin).
static void BM_SetAnim_Glm(benchmark::State& state) {
    const cModel model = MakeSkinnedModel(kVertices);
    const cList<cAnim::Joint> source = MakeJoints();
    const std::vector<bench::GlmSkinned> in = bench::GlmVertices(model);
    std::vector<glm::mat3x4> joints(kJoints);  // three columns of four: the rows of the skinning matrix
    for (int j = 0; j < kJoints; j++)
        for (int r = 0; r < 3; r++)
            joints[j][r] = glm::vec4(source[j].m[4 * r], source[j].m[4 * r + 1], source[j].m[4 * r + 2],
                                     source[j].m[4 * r + 3]);
    std::vector<bench::GlmStatic> out(kVertices);
    const long before = g_Allocations;
    for (auto _ : state) {
        bench::GlmSkin(in, joints, &out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs"] = double(g_Allocations - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_SetAnim_Glm)->Unit(benchmark::kMillisecond);

// --- decoding ---

static constexpr int kDecodeVertices = 1000000;

static const cFile& ModelFile() {
    static cFile file;
    if (file.Size() == 0) {
        cModel model = MakeSkinnedModel(kDecodeVertices);
        model.MakeStatic();
        cCodecModel().Encode(model, &file);
    }
    return file;
}

static void BM_DecodeCm_Engine(benchmark::State& state) {
    const cFile& file = ModelFile();
    cCodecModel codec;
    cModel model;
    for (auto _ : state) {
        file.Pos = 0;
        if (!codec.Decode(file, &model)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(model.Meshes[0].BumpVertices.Ptr());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(file.Size()));
}
BENCHMARK(BM_DecodeCm_Engine)->Unit(benchmark::kMillisecond);

// The same records read with memcpy into std::vector, without any checks:
// the floor a reader of this format can reach.
static void BM_DecodeCm_BareVector(benchmark::State& state) {
    const cFile& file = ModelFile();
    const unsigned char* data = file.Data.Ptr();
    for (auto _ : state) {
        const unsigned char* p = data + 8 + 4;  // header, two empty names
        const int indexCount = int(cBytes::GetU32(p));
        p += 4;
        std::vector<int> indices(indexCount);
        for (int i = 0; i < indexCount; i++) indices[i] = int(cBytes::GetU32(p + 4 * i));
        p += 4 * int64_t(indexCount);
        const int vertexCount = int(cBytes::GetU32(p));
        p += 4;
        std::vector<bench::GlmStatic> vertices(vertexCount);
        for (int i = 0; i < vertexCount; i++, p += 38) {
            bench::GlmStatic& v = vertices[i];
            memcpy(&v.pos, p, 12);
            memcpy(&v.uv, p + 12, 8);
            int16_t q[9];
            memcpy(q, p + 20, 18);
            v.normal = glm::vec3(q[0], q[1], q[2]) / 32767.0f;
            v.tangent = glm::vec3(q[3], q[4], q[5]) / 32767.0f;
            v.biTangent = glm::vec3(q[6], q[7], q[8]) / 32767.0f;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(file.Size()));
}
BENCHMARK(BM_DecodeCm_BareVector)->Unit(benchmark::kMillisecond);

ORVEX_BENCHMARK_MAIN_KEEPING_FREED_MEMORY()
