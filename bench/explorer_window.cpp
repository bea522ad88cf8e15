// The explorer window on an object of 200 members (five open sub-objects of
// 40 leaves, ExplorerBenchObject.h), in the application's own frame:
//   - EmptyFrame: the application frame (clear, widget layers) with no
//     explorer open: the peer, what the frame costs without it.
//   - ExplorerFrame: the same frame with the explorer open on the object
//     (exchange with the object, layout and drawing of its ~330 controls).
//   - ReCreateControls: one rebuild of the window's controls and records
//     (free, factory, layout, view and focus restore).
// Both frames draw into one 800 x 600 GLX pbuffer on llvmpipe and close with
// glFinish. "allocs" is heap blocks per frame with the immediate draws
// dropped before they reach the driver (Mesa allocates when it streams a
// draw), so it counts the engine's own blocks (goal: zero for a steady frame).
//
// Run warm, with glibc told to keep freed memory (one run, all sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_explorer_window
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "CountingMalloc.h"
#include "DroppingGL.h"
#include "ExplorerBenchObject.h"
#include "ShippedApplication.h"

using namespace orvex;
using orvex_bench::cBenchObject;

namespace {

const int Width = 800, Height = 600;
const cRect Client(0, 0, Width, Height);

// The application with the grid and the frame-rate read-out off, so the
// frame is the widgets' alone, and the object listed first, so the explorer
// opens on it.
cBenchObject* StartApplication() {
    static cBenchObject* object = nullptr;
    if (!StartShippedApplication(Width, Height, CreateDroppingGL, [](cSettings* settings) {
            settings->ShowGrid = settings->ShowFps = false;
        }))
        return nullptr;
    if (!object) {
        object = new cBenchObject;
        for (auto& group : object->Groups) group.Flags |= 1;  // open, as after the user expanded them
        cClassExplorer::AddObject("BENCH", object, nullptr);
    }
    return object;
}

void Frame() {
    cApplication::Render(Client);
    glFinish();
}

// Heap blocks per frame over frames run with the draws dropped.
void CountAllocations(benchmark::State& state) {
    const int frames = 50;
    DroppingGL::Drop = true;
    Frame();
    long before = g_Allocations.load();
    for (int i = 0; i < frames; i++) Frame();
    state.counters["allocs"] = double(g_Allocations.load() - before) / frames;
    DroppingGL::Drop = false;
}

void RunFrames(benchmark::State& state, bool explorer) {
    if (!StartApplication()) {
        state.SkipWithError("no GL context");
        return;
    }
    if (explorer) {
        cClassExplorer::ShowClassExplorer();
    } else {
        cClassExplorer::CloseClassExplorer();
    }
    for (int i = 0; i < 30; i++) Frame();  // fonts, shaders, tends at rest
    for (auto _ : state) Frame();
    CountAllocations(state);
    if (cClassExplorer::Stub* window = cClassExplorer::GetStub(cClassExplorer::s_ClassExplorerID))
        state.counters["records"] = window->Controls.Count();
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_ExplorerFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_ExplorerFrame)->Unit(benchmark::kMicrosecond);

void BM_ReCreateControls(benchmark::State& state) {
    if (!StartApplication()) {
        state.SkipWithError("no GL context");
        return;
    }
    cClassExplorer::ShowClassExplorer();
    for (int i = 0; i < 30; i++) Frame();
    cClassExplorer::Stub* window = cClassExplorer::GetStub(cClassExplorer::s_ClassExplorerID);
    for (auto _ : state) window->ReCreateControls(0);
    state.counters["records"] = window->Controls.Count();
}
BENCHMARK(BM_ReCreateControls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
