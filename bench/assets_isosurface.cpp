// Iso-surface: UpdateMetaballs with 8 balls on a 64^3 grid (sampling the
// field and marching the cubes), in cells per second. The peer a user would
// pick is scikit-image's marching cubes (method "lorensen") on the same
// samples: run bench/assets_isosurface_skimage.py, which prints its time for
// sampling with numpy and for marching, on the same balls and box.
//
// Both sides run warm: the mesh lists keep their capacity from the first
// update, and "allocs" counts heap allocations per update after it (a steady
// update makes none).
#include <benchmark/benchmark.h>

#include "assets/cIsoSurface.h"
#include "bench/CountingAllocator.h"

using namespace orvex;

// Must match the balls of assets_isosurface_skimage.py.
static cList<cIsoSurface::Metaball> EightBalls() {
    const float balls[8][4] = {{-1.1f, -0.9f, 0.2f, 0.6f}, {1.2f, 0.8f, -0.3f, 0.55f}, {0.1f, 1.3f, 1.0f, 0.5f},
                               {-0.7f, 1.1f, -1.2f, 0.45f}, {1.0f, -1.3f, 1.1f, 0.5f}, {0.01f, 0.02f, 0.03f, 0.7f},
                               {-1.6f, 0.4f, 1.3f, 0.4f},  {1.7f, 0.2f, 1.4f, 0.35f}};
    cList<cIsoSurface::Metaball> list;
    for (const auto& b : balls) list.Add({cVec3(b[0], b[1], b[2]), b[3]});
    return list;
}

static void BM_UpdateMetaballs_8Balls_64Cubed(benchmark::State& state) {
    const int cells = 64;
    cIsoSurface surface;
    surface.Init(cVec3(-3, -3, -3), cVec3(3, 3, 3), cells, cells, cells);
    const cList<cIsoSurface::Metaball> balls = EightBalls();
    surface.UpdateMetaballs(balls, false);
    const long before = s_Allocations;
    for (auto _ : state) {
        surface.UpdateMetaballs(balls, false);
        benchmark::DoNotOptimize(surface.Meshes[0].Indices.Ptr());
    }
    state.counters["allocs"] = double(s_Allocations - before) / double(state.iterations());
    state.counters["triangles"] = double(surface.Meshes[0].Indices.Count() / 3);
    state.SetItemsProcessed(state.iterations() * int64_t(cells) * cells * cells);
}
BENCHMARK(BM_UpdateMetaballs_8Balls_64Cubed)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
