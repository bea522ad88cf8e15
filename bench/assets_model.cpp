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

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "assets/cCodecModel.h"
#include "assets/cModel.h"
#include "foundation/cBytes.h"
#include "foundation/cFile.h"

using namespace orvex;

// --- counting allocator ---

// Every heap block of the engine's lists and of std::vector comes through
// malloc (operator new calls it); glibc's own entry does the work.
static std::atomic<long> g_Allocations{0};

extern "C" void* __libc_malloc(size_t bytes);
extern "C" void* malloc(size_t bytes) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(bytes);
}

// --- skinning ---

static constexpr int kVertices = 100000;
static constexpr int kJoints = 64;

static cModel MakeSkinnedModel(int vertices) {
    std::mt19937 random(37);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    cModel model;
    model.IsStatic = false;
    model.Joints.SetCount(kJoints);
    model.Meshes.SetCount(1);
    cModel::Mesh& mesh = model.Meshes[0];
    mesh.AnimVertices.SetCount(vertices);
    for (int i = 0; i < vertices; i++) {
        cVertex::Anim& v = mesh.AnimVertices[i];
        v.Pos = cVec3(coordinate(random), coordinate(random), coordinate(random));
        v.Normal = v.Tangent = v.BiTangent = cVec3(0, 0, 1);
        v.TexCoord = cVec2(0.5f, 0.5f);
        for (int k = 0; k < 4; k++) {
            v.Indices[k] = float(random() % kJoints);
            v.Weights[k] = 0.25f;
        }
        mesh.Indices.Add(i);
    }
    return model;
}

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

// The loop a user would write with GLM: a 3x4 matrix per joint (rows as
// vec4), weighted sums of points and directions, std::vector in and out.
struct GlmSkinned {
    glm::vec3 pos, normal, tangent, biTangent;
    glm::vec2 uv;
    glm::vec4 indices, weights;
};
struct GlmStatic {
    glm::vec3 pos, normal;
    glm::vec2 uv;
    glm::vec3 tangent, biTangent;
};

static void BM_SetAnim_Glm(benchmark::State& state) {
    const cModel model = MakeSkinnedModel(kVertices);
    const cList<cAnim::Joint> source = MakeJoints();
    std::vector<GlmSkinned> in(kVertices);
    for (int i = 0; i < kVertices; i++) {
        const cVertex::Anim& v = model.Meshes[0].AnimVertices[i];
        in[i] = {glm::vec3(v.Pos.x, v.Pos.y, v.Pos.z), glm::vec3(0, 0, 1), glm::vec3(0, 0, 1), glm::vec3(0, 0, 1),
                 glm::vec2(0.5f), glm::vec4(v.Indices[0], v.Indices[1], v.Indices[2], v.Indices[3]), glm::vec4(0.25f)};
    }
    std::vector<glm::mat3x4> joints(kJoints);  // three columns of four: the rows of the skinning matrix
    for (int j = 0; j < kJoints; j++)
        for (int r = 0; r < 3; r++)
            joints[j][r] = glm::vec4(source[j].m[4 * r], source[j].m[4 * r + 1], source[j].m[4 * r + 2],
                                     source[j].m[4 * r + 3]);
    std::vector<GlmStatic> out(kVertices);
    const long before = g_Allocations;
    for (auto _ : state) {
        for (int i = 0; i < kVertices; i++) {
            const GlmSkinned& v = in[i];
            glm::vec3 pos(0), normal(0), tangent(0), biTangent(0);
            for (int k = 0; k < 4; k++) {
                const float w = v.weights[k];
                const int index = int(v.indices[k]);
                if (w == 0 || index < 0 || index >= kJoints) continue;
                const glm::vec4 p(v.pos, 1), n(v.normal, 0), t(v.tangent, 0), b(v.biTangent, 0);
                pos += w * (p * joints[index]);  // row vector times matrix: one dot per row
                normal += w * (n * joints[index]);
                tangent += w * (t * joints[index]);
                biTangent += w * (b * joints[index]);
            }
            out[i] = {pos, normal, v.uv, tangent, biTangent};
        }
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
        std::vector<GlmStatic> vertices(vertexCount);
        for (int i = 0; i < vertexCount; i++, p += 38) {
            GlmStatic& v = vertices[i];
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

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 2000000000);
    mallopt(M_MMAP_MAX, 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
