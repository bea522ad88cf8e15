// Matrices and quaternions against GLM: 4x4 multiply and invert, quaternion
// slerp. Compare the times of each pair.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/cMat4.h"
#include "foundation/cQuat.h"
#include "tests/foundation/GlmReference.h"

using namespace orvex;

namespace {

// Every benchmark here works on kCount elements per iteration and reports iterations × kCount
// items, so items per second means operations per second. One iteration of BM_Mat4Multiply counts
// 256 products.
constexpr int kCount = 256;

// Reseeding with `seed` before drawing ties each sample set to its seed. The GLM benchmarks pass
// SampleMatrices of the same seed through ToGlm, so both sides start from the same values.
std::vector<cMat4> SampleMatrices(unsigned seed) {
    std::vector<cMat4> matrices(kCount);
    cMath::Randomize(seed);
    for (cMat4& m : matrices)
        for (float& e : m.m) e = cMath::RandRange1() * 4;
    return matrices;
}

std::vector<glm::mat4> GlmMatrices(const std::vector<cMat4>& matrices) {
    std::vector<glm::mat4> out;
    for (const cMat4& m : matrices) out.push_back(ToGlm(m));
    return out;
}

std::vector<cQuat> SampleQuats(unsigned seed) {
    std::vector<cQuat> quats(kCount);
    cMath::Randomize(seed);
    for (cQuat& q : quats) {
        q = cQuat(cMath::RandRange1(), cMath::RandRange1(), cMath::RandRange1(), cMath::RandRange1());
        // Scaling by the reciprocal of Length makes each sample a unit quaternion before either
        // slerp benchmark uses it.
        q = q * (1.0f / q.Length());
    }
    return quats;
}

}  // namespace

static void BM_Mat4Multiply(benchmark::State& state) {
    std::vector<cMat4> a = SampleMatrices(1), b = SampleMatrices(2), out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; i++) out[i] = a[i] * b[i];
        // DoNotOptimize on the output buffer, followed by ClobberMemory, makes the stores into out
        // count as observed. Without them the compiler could drop the products as unused.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Mat4Multiply);

static void BM_GlmMat4Multiply(benchmark::State& state) {
    // Seeds 1 and 2 match BM_Mat4Multiply. The conversion runs before the timed loop and is not
    // measured.
    std::vector<glm::mat4> a = GlmMatrices(SampleMatrices(1)), b = GlmMatrices(SampleMatrices(2)), out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; i++) out[i] = b[i] * a[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GlmMat4Multiply);

static void BM_Mat4Invert(benchmark::State& state) {
    std::vector<cMat4> a = SampleMatrices(3), out(kCount);
    for (auto _ : state) {
        // The return value of Invert goes to DoNotOptimize, and the inverse itself lands in out[i]
        // through the pointer. ClobberMemory then keeps those writes.
        for (int i = 0; i < kCount; i++) benchmark::DoNotOptimize(cMat4::Invert(a[i], &out[i]));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Mat4Invert);

static void BM_GlmMat4Invert(benchmark::State& state) {
    std::vector<glm::mat4> a = GlmMatrices(SampleMatrices(3)), out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; i++) out[i] = glm::inverse(a[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GlmMat4Invert);

static void BM_QuatSlerp(benchmark::State& state) {
    std::vector<cQuat> a = SampleQuats(4), b = SampleQuats(5), out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; i++) out[i] = cQuat::Slerp(a[i], b[i], 0.3f, true);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_QuatSlerp);

static void BM_GlmQuatSlerp(benchmark::State& state) {
    // The engine quaternions from seeds 4 and 5, the same as in BM_QuatSlerp, are converted once
    // here. Only glm::slerp at t = 0.3 runs inside the timed loop.
    std::vector<cQuat> sa = SampleQuats(4), sb = SampleQuats(5);
    std::vector<glm::quat> a(kCount), b(kCount), out(kCount);
    for (int i = 0; i < kCount; i++) {
        a[i] = ToGlm(sa[i]);
        b[i] = ToGlm(sb[i]);
    }
    for (auto _ : state) {
        for (int i = 0; i < kCount; i++) out[i] = glm::slerp(a[i], b[i], 0.3f);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GlmQuatSlerp);

BENCHMARK_MAIN();
