// The per-frame work of the ready-made classes against what a caller would
// write by hand:
//   - OnProcess of 1,000 cImageFile whose paths did not change, against
//     1,000 hand-kept {path, last path, texture} records compared without
//     case (strcasecmp) each frame;
//   - OnProcess of a shown cTransform with all three tools (type 4), which
//     reruns CreateTools, against setting the same fields of three tools
//     held by plain pointers.
// The counter "allocs" is heap allocations per frame; the goal is zero on
// both. Both sides run warm in one process: run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
// under a display (xvfb-run -a -s "-screen 0 1280x1024x24").
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <strings.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchScratchFolder.h"
#include "bench/CountingAllocator.h"
#include "classengine/cFileValue.h"
#include "classengine/cTransform.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "render/cRender.h"
#include "tests/support/GLContext.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace orvex {
void cMain_OnInitPath(cStr* folder) { *folder = BenchDataFolder(folder->Ptr(), {}).c_str(); }
}  // namespace orvex

namespace {

constexpr int Count = 1000;

// A 4x4 texture file every value names; false without a GL context.
bool StartRenderer() {
    static orvex_test::GLContext context(16, 16);
    static int started = -1;
    if (started < 0) {
        started = context.IsCurrent() && cRender::Init(0) ? 1 : 0;
        cImage image(cFormat::Rgba8, 4, 4, 1, 1);
        if (started) started = cIO::SaveImage("Bench.png", image) ? 1 : 0;
    }
    return started == 1;
}

void BM_FileValuesUnchanged(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no GL context");
    std::vector<std::unique_ptr<cImageFile>> values;
    for (int i = 0; i < Count; i++) {
        values.emplace_back(new cImageFile);
        values.back()->File = "Bench.png";
        values.back()->OnProcess();  // loads once
    }
    long before = s_Allocations.load();
    for (auto _ : state)
        for (auto& value : values) value->OnProcess();
    state.counters["allocs"] = double(s_Allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_FileValuesUnchanged);

struct HandKeptPath {
    std::string Path, Last;
    int Texture = -1;
};

void BM_HandKeptPathsUnchanged(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no GL context");
    std::vector<HandKeptPath> values(Count);
    for (auto& value : values) {
        value.Path = value.Last = "Bench.png";
        value.Texture = cRender::GetTextureID(value.Path.c_str(), -1);
    }
    long before = s_Allocations.load();
    for (auto _ : state)
        for (auto& value : values) {
            if (strcasecmp(value.Path.c_str(), value.Last.c_str()) == 0) continue;
            value.Last = value.Path;
            value.Texture = cRender::GetTextureID(value.Path.c_str(), -1);
        }
    benchmark::DoNotOptimize(values.data());
    state.counters["allocs"] = double(s_Allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_HandKeptPathsUnchanged);

void BM_TransformThreeTools(benchmark::State& state) {
    cTransform transform;
    g_ManipulatorsType = 4;
    transform.Show();
    long before = s_Allocations.load();
    for (auto _ : state) transform.OnProcess();
    state.counters["allocs"] = double(s_Allocations.load() - before) / double(state.iterations());
    transform.FreeTools();
    g_ManipulatorsType = 0;
}
BENCHMARK(BM_TransformThreeTools);

void BM_ThreeToolsByHand(benchmark::State& state) {
    cVec3 scale(1, 1, 1), translate(0, 0, 0);
    cAngles rotate(0, 0, 0);
    cMat4 parent = cMat4::Identity, inverse = cMat4::Identity;
    auto* move = new cMoveTool(&rotate, &translate, cSpace::World);
    auto* turn = new cRotateTool(&rotate, &translate, cSpace::World);
    auto* size = new cScaleTool(&scale, &rotate, &translate);
    cWidgets::AddWidget(move, 1);
    cWidgets::AddWidget(turn, 1);
    cWidgets::AddWidget(size, 1);
    long before = s_Allocations.load();
    for (auto _ : state) {
        const cSpace::Enum space = g_ManipulatorsLocal ? cSpace::Local : cSpace::World;
        move->SetSpace(space);
        move->SetParent(parent, inverse);
        move->Universal = true;
        turn->SetSpace(space);
        turn->SetParent(parent, inverse);
        turn->Universal = true;
        size->SetParent(parent);
        size->Universal = true;
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = double(s_Allocations.load() - before) / double(state.iterations());
    cWidgets::FreeLayer(1);
}
BENCHMARK(BM_ThreeToolsByHand);

}  // namespace

BENCHMARK_MAIN();
