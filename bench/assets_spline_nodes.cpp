// A spline of n nodes (a long wave; its file takes about 150 bytes a node)
// at 20,000 and 200,000 nodes:
//   - read: cClass::ReadFromFile of the saved text, already in memory (the
//     XML parse, then one node made and read per element);
//   - along its length: n + 1 values by length, in order from the start, on
//     a spline with its cache filled; then the places alone, which show the
//     look-up. Each look-up starts from the segment the one before found, so
//     a walk costs the same at each step; a search over the whole cache at
//     each step made it n log n.
// Ten times the nodes cost about ten times the time (the fitted "BigO"
// lines). One run, warm:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_assets_spline_nodes
#include <benchmark/benchmark.h>


#include "assets/cSpline.h"
#include "bench/SplineWave.h"

using namespace orvex;

namespace {

static void BM_SplineRead(benchmark::State& state) {
    const int n = int(state.range(0));
    cFile file;
    {
        cSpline saved;
        BuildWave(&saved, n);
        if (!saved.WriteToFile(&file)) state.SkipWithError("not written");
    }
    int nodes = 0;
    for (auto _ : state) {
        cSpline* spline = new cSpline;
        spline->ReadFromFile(file);
        nodes = spline->Nodes.Count();
        state.PauseTiming();
        delete spline;
        state.ResumeTiming();
    }
    if (nodes != n) state.SkipWithError("nodes lost");
    state.counters["MB"] = double(file.Size()) / 1e6;
    state.SetComplexityN(n);
}
BENCHMARK(BM_SplineRead)->Arg(20000)->Arg(200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

static void BM_SplineAlongItsLength(benchmark::State& state) {
    const int n = int(state.range(0));
    cSpline spline;
    BuildWave(&spline, n);
    const float total = spline.GetTotalLength();
    for (auto _ : state) {
        cVec3 sum = cVec3::Zero;
        for (int k = 0; k <= n; k++) sum += spline.GetValueByLength(total * k / n);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SplineAlongItsLength)->Arg(20000)->Arg(200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

static void BM_SplinePlacesAlongItsLength(benchmark::State& state) {
    const int n = int(state.range(0));
    cSpline spline;
    BuildWave(&spline, n);
    const float total = spline.GetTotalLength();
    for (auto _ : state) {
        int sum = 0;
        for (int k = 0; k <= n; k++) sum += spline.GetPlaceByLength(total * k / n).Index;
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SplinePlacesAlongItsLength)->Arg(20000)->Arg(200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
