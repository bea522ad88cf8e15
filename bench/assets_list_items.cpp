// Look-ups through the items of a long list, at two sizes ten times apart:
//   - read: a spline of n nodes with a "<nullptr>" item after each (the
//     text an empty slot saves), read back by cClass::ReadFromFile from
//     memory; each such item is reported and skipped. Then the same read
//     without reports (as SafeReadFromFile reads): the look-ups alone;
//   - names: ToString of every node of a spline and of every material of a
//     registry group, each "<place>. ..." by the item's place in its list.
// Ten times the items must cost about ten times the time (at most about 12):
// the fitted complexity (the _BigO and _RMS rows) and the ratio of the two
// sizes say so. Both sizes run warm in one process:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_assets_list_items --benchmark_min_time=2 2>/dev/null
// The reported read logs about 620 bytes per "<nullptr>" item (62 MB at the
// larger size) and sends them to standard error; the log starts empty for
// each run, in the buffer of the run before (emptied out of the timing).
#include <benchmark/benchmark.h>

#include <vector>

#include "assets/cMaterials.h"
#include "assets/cSpline.h"
#include "bench/SplineWave.h"
#include "classengine/cErrorPager.h"
#include "classengine/cXml.h"
#include "foundation/cLog.h"

using namespace orvex;

namespace {

// n nodes with an empty slot after each, saved.
cFile SavedWithEmptySlots(benchmark::State& state, int n) {
    cFile file;
    {
        cSpline saved;
        BuildWave(&saved, n);
        // An empty slot after each node.
        std::vector<cSpline_Node*> built(saved.Nodes.Ptr(), saved.Nodes.Ptr() + n);
        saved.Nodes.cList<cSpline_Node*>::Free();  // the nodes live on in built
        for (cSpline_Node* node : built) {
            saved.Nodes.Add(node);
            saved.Nodes.Add(nullptr);
        }
        if (!saved.WriteToFile(&file)) state.SkipWithError("not written");
    }
    return file;
}

// Times read on a fresh spline for each run of the saved text; the log
// starts empty for each run, in the buffer of the run before.
template <class Read>
void TimeReadsWithNullItems(benchmark::State& state, Read read) {
    const int n = int(state.range(0));
    const cFile file = SavedWithEmptySlots(state, n);
    int nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cLog::s_LogForDialog.Clear();  // its buffer stays: one reused buffer
        cSpline* spline = new cSpline;
        state.ResumeTiming();
        read(file, spline);
        nodes = spline->Nodes.Count();
        state.PauseTiming();
        delete spline;
        state.ResumeTiming();
    }
    cLog::s_LogForDialog = cStr();
    if (nodes != n) state.SkipWithError("nodes lost");
    state.SetComplexityN(n);
}

void BM_SplineReadWithNullItems(benchmark::State& state) {
    TimeReadsWithNullItems(state, [](const cFile& file, cSpline* spline) { spline->ReadFromFile(file); });
}
BENCHMARK(BM_SplineReadWithNullItems)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The same read without its reports, as SafeReadFromFile makes it: the
// look-ups without the log they feed.
void BM_SplineReadWithNullItemsUnreported(benchmark::State& state) {
    TimeReadsWithNullItems(state, [&state](const cFile& file, cSpline* spline) {
        file.Pos = 0;
        cXml root;
        if (!root.ReadFromFile(file)) state.SkipWithError("not parsed");
        cErrorPager silent(false);
        spline->Load(root, spline, &silent, nullptr);
    });
}
BENCHMARK(BM_SplineReadWithNullItemsUnreported)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_SplineNodeNames(benchmark::State& state) {
    const int n = int(state.range(0));
    cSpline spline;
    BuildWave(&spline, n);
    for (auto _ : state) {
        int length = 0;
        for (int i = 0; i < n; i++) length += spline.Nodes[i]->ToString().Length;
        benchmark::DoNotOptimize(length);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SplineNodeNames)->Arg(20000)->Arg(200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_MaterialNames(benchmark::State& state) {
    const int n = int(state.range(0));
    cMaterialGroup group;
    for (int i = 0; i < n; i++) {
        cMaterial* material = new cMaterial;
        material->MaterialName = "Stone";
        group.Materials.Add(material);
    }
    for (auto _ : state) {
        int length = 0;
        for (int i = 0; i < n; i++) length += group.Materials[i]->ToString().Length;
        benchmark::DoNotOptimize(length);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_MaterialNames)->Arg(20000)->Arg(200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
