// cSettings::Load of a node holding n "Platform" elements that name build
// platforms (a 400,000-element file is 10 MB), at 40,000 and 400,000.
// The elements are routed to their member in one pass and the node gets
// them back in their order, so ten times the elements cost about ten times
// the time (the fitted "BigO" line; lists shifted once per element made it
// the square). The node is built once per size, outside the timing, and no
// element asks for a warning, so nothing logs. One run, warm:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_app_settings_load
#include <benchmark/benchmark.h>

#include "app/cSettings.h"
#include "classengine/cXml.h"

using namespace orvex;

namespace {

static void BM_SettingsLoadPlatforms(benchmark::State& state) {
    const int n = int(state.range(0));
    cXml node("cSettings");
    for (int i = 0; i < n; i++) node.AddSubQuote("Platform", i % 2 ? "iOS" : "Tizen");
    cSettings* settings = new cSettings;
    for (auto _ : state) benchmark::DoNotOptimize(settings->Load(node, settings, nullptr, nullptr));
    if (node.GetNSubQuotes() != n || settings->BuildPlatform != 0) state.SkipWithError("node or member changed");
    state.SetComplexityN(n);
    delete settings;
}
BENCHMARK(BM_SettingsLoadPlatforms)->Arg(40000)->Arg(400000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
