// Scalars and vectors: half-float conversion against the F16C instructions
// (when the processor has them), vector dot, cross and normalise against a
// plain loop over float arrays. Compare the times of each pair.
#include <benchmark/benchmark.h>

#include <immintrin.h>

#include <cmath>
#include <vector>

#include "foundation/cMath.h"
#include "foundation/cVec3.h"

using namespace orvex;

namespace {

// Size of every sample set; each benchmark over samples reports kCount (4096) items per iteration,
// so the items-per-second rates of a software row and its peer compare directly.
constexpr int kCount = 4096;

// Calling Randomize(1) before filling gives the software and the F16C runs the same starting point
// for their inputs.
std::vector<float> SampleFloats() {
    std::vector<float> values(kCount);
    cMath::Randomize(1);
    for (float& v : values) v = cMath::RandRange1() * 70000.0f;
    return values;
}

// Both vectors of a pair come from this function, each call starting from Randomize(2).
std::vector<cVec3> SampleVectors() {
    std::vector<cVec3> values(kCount);
    cMath::Randomize(2);
    for (cVec3& v : values) v = cVec3::RandRange1() * 10.0f;
    return values;
}

// The target attribute lets the F16C intrinsic compile without enabling f16c for the whole file,
// so this may only be called after the __builtin_cpu_supports check that both F16C benchmarks
// make.
__attribute__((target("f16c"))) unsigned short HardwareFloat2Half(float f) {
    return (unsigned short)_cvtss_sh(f, _MM_FROUND_TO_NEAREST_INT);
}

__attribute__((target("f16c"))) float HardwareHalf2Float(unsigned short h) { return _cvtsh_ss(h); }

}  // namespace

// --- half floats ---

static void BM_Float2Half(benchmark::State& state) {
    std::vector<float> values = SampleFloats();
    for (auto _ : state) {
        // DoNotOptimize on each result keeps the compiler from dropping conversions whose values
        // are never read.
        for (float v : values) benchmark::DoNotOptimize(cMath::Float2Half(v));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Float2Half);

static void BM_Float2HalfF16C(benchmark::State& state) {
    // Skips at run time rather than running, since the F16C instruction on a processor without it
    // raises an illegal-instruction fault.
    if (!__builtin_cpu_supports("f16c")) {
        state.SkipWithError("no F16C on this processor");
        return;
    }
    std::vector<float> values = SampleFloats();
    for (auto _ : state) {
        for (float v : values) benchmark::DoNotOptimize(HardwareFloat2Half(v));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Float2HalfF16C);

static void BM_Half2Float(benchmark::State& state) {
    for (auto _ : state) {
        // Sweeps all 65536 bit patterns once per iteration, infinities and NaNs included, so no
        // sample data is needed and the item count is 65536.
        for (int h = 0; h < 65536; h++) benchmark::DoNotOptimize(cMath::Half2Float((unsigned short)h));
    }
    state.SetItemsProcessed(state.iterations() * 65536);
}
BENCHMARK(BM_Half2Float);

static void BM_Half2FloatF16C(benchmark::State& state) {
    if (!__builtin_cpu_supports("f16c")) {
        state.SkipWithError("no F16C on this processor");
        return;
    }
    for (auto _ : state) {
        for (int h = 0; h < 65536; h++) benchmark::DoNotOptimize(HardwareHalf2Float((unsigned short)h));
    }
    state.SetItemsProcessed(state.iterations() * 65536);
}
BENCHMARK(BM_Half2FloatF16C);

// --- vectors against plain float arrays ---

static void BM_Vec3Dot(benchmark::State& state) {
    std::vector<cVec3> a = SampleVectors(), b = SampleVectors();
    for (auto _ : state) {
        float sum = 0;
        // Summing into one float that reaches DoNotOptimize keeps every Dot call live.
        for (int i = 0; i < kCount; i++) sum += a[i].Dot(b[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Vec3Dot);

static void BM_PlainDot(benchmark::State& state) {
    std::vector<cVec3> va = SampleVectors(), vb = SampleVectors();
    // Reading the vector storage as a flat float array relies on cVec3 holding x, y, z as three
    // adjacent floats, which is why the index steps by 3 up to kCount * 3.
    const float* a = &va[0].x;
    const float* b = &vb[0].x;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kCount * 3; i += 3) sum += a[i] * b[i] + a[i + 1] * b[i + 1] + a[i + 2] * b[i + 2];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainDot);

static void BM_Vec3Cross(benchmark::State& state) {
    std::vector<cVec3> a = SampleVectors(), b = SampleVectors(), out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; i++) out[i] = a[i].Cross(b[i]);
        // DoNotOptimize on the pointer plus ClobberMemory make the stores into out observed, so
        // the loop cannot be removed as dead.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Vec3Cross);

static void BM_PlainCross(benchmark::State& state) {
    std::vector<cVec3> va = SampleVectors(), vb = SampleVectors(), vo(kCount);
    const float* a = &va[0].x;
    const float* b = &vb[0].x;
    float* o = &vo[0].x;
    for (auto _ : state) {
        for (int i = 0; i < kCount * 3; i += 3) {
            o[i] = a[i + 1] * b[i + 2] - a[i + 2] * b[i + 1];
            o[i + 1] = a[i + 2] * b[i] - a[i] * b[i + 2];
            o[i + 2] = a[i] * b[i + 1] - a[i + 1] * b[i];
        }
        benchmark::DoNotOptimize(o);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainCross);

static void BM_Vec3Normalize(benchmark::State& state) {
    std::vector<cVec3> source = SampleVectors();
    std::vector<cVec3> v(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; i++) v[i] = source[i].Normalized();
        benchmark::DoNotOptimize(v.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Vec3Normalize);

static void BM_PlainNormalize(benchmark::State& state) {
    std::vector<cVec3> vs = SampleVectors(), vo(kCount);
    const float* s = &vs[0].x;
    float* o = &vo[0].x;
    for (auto _ : state) {
        for (int i = 0; i < kCount * 3; i += 3) {
            float length = std::sqrt(s[i] * s[i] + s[i + 1] * s[i + 1] + s[i + 2] * s[i + 2]);
            // A zero-length vector is multiplied by 1 and stays zero instead of dividing by zero;
            // for (3, 4, 0) the length is 5, inverse 0.2, output (0.6, 0.8, 0).
            float inverse = length > 0 ? 1.0f / length : 1.0f;
            o[i] = s[i] * inverse;
            o[i + 1] = s[i + 1] * inverse;
            o[i + 2] = s[i + 2] * inverse;
        }
        benchmark::DoNotOptimize(o);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainNormalize);

// Supplies main, which runs every benchmark registered above in this file.
BENCHMARK_MAIN();
