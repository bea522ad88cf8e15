// The viewer's Update against the same matrices and planes built with GLM,
// and point and box culling per million against the loops a user would
// write over GLM planes. Compare the times of each pair; both sides run warm
// on buffers made before timing, in one run.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/cBounds.h"
#include "render/cFrustum.h"
#include "render/cViewer.h"
#include "tests/foundation/GlmReference.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace orvex;

namespace {

constexpr int kPoints = 1 << 20;
constexpr int kBoxes = 1 << 16;

cViewer MakeViewer() {
    cViewer::CtorArgs args;
    args.SetDefaults();
    args.Pos = cVec3(3, 4, 5);
    args.Angles = cAngles(-10, 30, 0);
    return cViewer(args);
}

std::vector<cVec3> SamplePoints(int count) {
    cMath::Randomize(7);
    std::vector<cVec3> points(count);
    for (cVec3& p : points) p = cVec3(cMath::RandRange1(), cMath::RandRange1(), cMath::RandRange1()) * 300;
    return points;
}

// The planes of a view-projection as GLM users extract them: rows of the
// column-vector matrix, normalised, facing in.
void GlmPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    glm::mat4 t = glm::transpose(m);
    for (int i = 0; i < 6; i++) {
        glm::vec4 p = t[3] + (i % 2 ? 1.0f : -1.0f) * t[i / 2];
        planes[i] = p / glm::length(glm::vec3(p));
    }
}

}  // namespace

static void BM_ViewerUpdate(benchmark::State& state) {
    cViewer viewer = MakeViewer();
    for (auto _ : state) {
        viewer.Pos.x += 0.001f;
        viewer.Update(false);
        benchmark::DoNotOptimize(viewer.Planes);
    }
}
BENCHMARK(BM_ViewerUpdate);

// The same products, the two inverses and the planes.
static void BM_GlmViewerUpdate(benchmark::State& state) {
    cViewer source = MakeViewer();
    glm::quat orient = ToGlm(source.Orient);
    glm::vec3 pos(3, 4, 5);
    glm::mat4 matrices[12];
    glm::vec4 planes[6];
    for (auto _ : state) {
        pos.x += 0.001f;
        glm::mat4 viewInverse = glm::translate(glm::mat4(1), pos) * glm::mat4_cast(orient);
        glm::mat4 view = glm::inverse(viewInverse);
        glm::mat4 proj = glm::perspectiveRH_NO(glm::radians(67.5f), 4.0f / 3.0f, 1.0f, 2000.0f);
        glm::mat4 projInverse = glm::inverse(proj);
        glm::mat4 viewport = glm::translate(glm::mat4(1), glm::vec3(320, 240, 0)) *
                             glm::scale(glm::mat4(1), glm::vec3(320, 240, 1));
        glm::mat4 viewportInverse = glm::scale(glm::mat4(1), glm::vec3(1 / 320.0f, 1 / 240.0f, 1)) *
                                    glm::translate(glm::mat4(1), glm::vec3(-320, -240, 0));
        matrices[0] = view, matrices[1] = viewInverse, matrices[2] = proj, matrices[3] = projInverse;
        matrices[4] = viewport, matrices[5] = viewportInverse;
        matrices[6] = proj * view;
        matrices[7] = viewInverse * projInverse;
        matrices[8] = viewport * matrices[6];
        matrices[9] = matrices[7] * viewportInverse;
        matrices[10] = viewport * proj;
        matrices[11] = projInverse * viewportInverse;
        GlmPlanes(matrices[6], planes);
        benchmark::DoNotOptimize(matrices);
        benchmark::DoNotOptimize(planes);
    }
}
BENCHMARK(BM_GlmViewerUpdate);

static void BM_ViewerCullPoint(benchmark::State& state) {
    cViewer viewer = MakeViewer();
    std::vector<cVec3> points = SamplePoints(kPoints);
    for (auto _ : state) {
        int culled = 0;
        for (const cVec3& p : points) culled += viewer.CullPoint(p);
        benchmark::DoNotOptimize(culled);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ViewerCullPoint)->Unit(benchmark::kMillisecond);

static void BM_GlmCullPoint(benchmark::State& state) {
    cViewer viewer = MakeViewer();
    glm::vec4 planes[6];
    GlmPlanes(ToGlm(viewer.ViewProj), planes);
    std::vector<cVec3> points = SamplePoints(kPoints);
    for (auto _ : state) {
        int culled = 0;
        for (const cVec3& p : points) {
            glm::vec4 q(p.x, p.y, p.z, 1);
            bool outside = false;
            for (const glm::vec4& plane : planes)
                if (glm::dot(plane, q) < 0) {
                    outside = true;
                    break;
                }
            culled += outside;
        }
        benchmark::DoNotOptimize(culled);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_GlmCullPoint)->Unit(benchmark::kMillisecond);

static void BM_FrustumCullPoint(benchmark::State& state) {
    cViewer viewer = MakeViewer();
    cFrustum frustum;
    viewer.CalcFrustum(&frustum, 300);
    std::vector<cVec3> points = SamplePoints(kPoints);
    for (auto _ : state) {
        int culled = 0;
        for (const cVec3& p : points) culled += frustum.CullPoint(p);
        benchmark::DoNotOptimize(culled);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FrustumCullPoint)->Unit(benchmark::kMillisecond);

// Boxes of 1 to 40 units scattered through and around the volume.
static std::vector<cBounds> SampleBoxes() {
    std::vector<cVec3> centres = SamplePoints(kBoxes);
    std::vector<cBounds> boxes;
    for (const cVec3& c : centres) {
        cVec3 half = cVec3(1, 1, 1) * (1 + 20 * cMath::Rand01());
        boxes.push_back(cBounds(c - half, c + half));
    }
    return boxes;
}

// The exact test of two convex bodies; per box, items per second scale to a million.
static void BM_FrustumCullBounds(benchmark::State& state) {
    cViewer viewer = MakeViewer();
    cFrustum frustum;
    viewer.CalcFrustum(&frustum, 300);
    std::vector<cBounds> boxes = SampleBoxes();
    const cMat4 m = cMat4::RotationY(20);
    for (auto _ : state) {
        int culled = 0;
        for (const cBounds& box : boxes) culled += frustum.CullBounds(box, m);
        benchmark::DoNotOptimize(culled);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_FrustumCullBounds)->Unit(benchmark::kMillisecond);

// The usual GLM loop: eight transformed corners, culled when all lie outside
// one plane. It answers "maybe visible" for boxes the exact test culls, so
// the ratio is the price of the exactness.
static void BM_GlmCullBoundsCorners(benchmark::State& state) {
    cViewer viewer = MakeViewer();
    glm::vec4 planes[6];
    GlmPlanes(ToGlm(viewer.ViewProj), planes);
    std::vector<cBounds> boxes = SampleBoxes();
    const glm::mat4 m = ToGlm(cMat4::RotationY(20));
    for (auto _ : state) {
        int culled = 0;
        for (const cBounds& box : boxes) {
            glm::vec4 corners[8];
            for (int k = 0; k < 8; k++)
                corners[k] = m * glm::vec4(k & 1 ? box.Max.x : box.Min.x, k & 2 ? box.Max.y : box.Min.y,
                                           k & 4 ? box.Max.z : box.Min.z, 1);
            bool outside = false;
            for (const glm::vec4& plane : planes) {
                int below = 0;
                for (const glm::vec4& c : corners) below += glm::dot(plane, c) < 0;
                if (below == 8) {
                    outside = true;
                    break;
                }
            }
            culled += outside;
        }
        benchmark::DoNotOptimize(culled);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_GlmCullBoundsCorners)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
