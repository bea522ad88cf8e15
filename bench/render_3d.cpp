// The 3D debug drawing on a 256 x 256 GLX pbuffer (llvmpipe; run under a
// display, xvfb-run -a -s "-screen 0 1280x1024x24") with the committed
// shaders "Colored" and "Grid", a perspective viewer looking at the origin.
//
// A frame: the default grid (170 vertices, one draw) and 100 wire spheres of
// 16 meridians and 12 divisions, glFinish closing it. "allocs" is heap
// allocations a frame after warm-up, counted for the whole process, so the
// driver's own (Mesa allocates when glBufferData streams a draw) are in;
// BM_EngineFrameNoUpload runs the same frame on the same device with the
// immediate draws dropped before the upload: the engine's own part, which
// must be 0.
//
// Primitives per millisecond against raw GL immediate use (glBegin/glEnd on
// the fixed pipeline with the viewer's matrices, the same vertices worked
// out inline): 1,000 wire cubes and 1,000 wire spheres of 12 x 8 a batch.
// Both sides run warm in one process; run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <string>

#include "foundation/cColor.h"
#include "foundation/cStr.h"
#include "platform/cMain.h"
#include "render/cRender.h"
#include "render/cRenderGL.h"
#include "render/cViewer.h"
#include "tests/support/GLContext.h"
#include "bench/BenchScratchFolder.h"
#include "bench/CountingAllocator.h"
#include "bench/DroppingGL.h"

#include "bench/FixedPipeline.h"

using namespace orvex;

/* ==== data folder and device ==== */

namespace {

const int Size = 256;
const int Batch = 1000;
const int FrameSpheres = 100;

void CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream(to, std::ios::binary) << in.rdbuf();
}

}  // namespace

namespace orvex {

void cMain_OnInitPath(cStr* folder) {
    // The program lives in <repository>/build/bench.
    std::string shaders = std::string(folder->Ptr()) + "/../../Data.Penmark/Shaders/";
    std::string data = BenchScratchFolder();
    mkdir((data + "/Shaders").c_str(), 0755);
    for (const char* name : {"Colored.glsl", "Grid.glsl"}) CopyFile(shaders + name, data + "/Shaders/" + name);
    *folder = data.c_str();
}

}  // namespace orvex

namespace {

cViewer& Viewer() {
    static cViewer viewer;
    return viewer;
}

bool StartRenderer() {
    static orvex_test::GLContext context(Size, Size);
    static int started = -1;
    if (started < 0) {
        cRender::SetBackEndFactory(CreateDroppingGL);
        started = context.IsCurrent() && cRender::Init(0) ? 1 : 0;
        if (started) {
            Viewer().SetLookAtViewProjection(cVec3(30, 25, 40), cVec3::Zero, 60, cRect(0, 0, Size, Size), 1, 1000);
            cRender::SetViewer(&Viewer());
        }
    }
    return started == 1;
}

cVec3 Place(int i) { return cVec3(float(i % 10) * 4 - 18, float(i / 100 % 10) * 2 - 10, float(i / 10 % 10) * 4 - 18); }
cColor BatchColor(int i) { return cColor(float(i & 7) / 7.0f, 0.5f, 1.0f, 1.0f); }

void Count(benchmark::State& state, long before, int items) {
    state.counters["allocs"] = benchmark::Counter(double(s_Allocations.load() - before) / double(state.iterations()));
    state.SetItemsProcessed(int64_t(state.iterations()) * items);
}

void DrawFrame() {
    cRender::GridArgs grid;
    grid.SetDefaults();
    cRender::DrawGrid(grid);
    for (int i = 0; i < FrameSpheres; i++)
        cRender::DrawSphereWire(Place(i), 1, BatchColor(i), 16, 12, cVec3(0, 1, 0));
}

/* ==== frame: grid and spheres ==== */

void RunFrames(benchmark::State& state, bool drop) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    DroppingGL::Drop = drop;
    DrawFrame();  // warm-up: the working lists reach their size
    glFinish();
    long before = s_Allocations.load();
    for (auto _ : state) {
        DrawFrame();
        glFinish();
    }
    Count(state, before, 1);
    DroppingGL::Drop = false;
}

void BM_EngineFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_EngineFrameNoUpload(benchmark::State& state) { RunFrames(state, true); }

/* ==== primitives against raw GL immediate use ==== */

void BM_EngineWireCubes(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) cRender::DrawCubeWire(Place(i), 1.5f, BatchColor(i));
        glFinish();
    }
    Count(state, before, Batch);
}

void BM_RawGLWireCubes(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    FixedPipeline fixed(Viewer().ViewProj.m);
    static const int edges[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) {
            cVec3 c = Place(i);
            float h = 0.75f, corners[8][3];
            for (int k = 0; k < 8; k++) {
                corners[k][0] = c.x + ((k == 1 || k == 2 || k == 5 || k == 6) ? h : -h);
                corners[k][1] = c.y + (k >= 4 ? h : -h);
                corners[k][2] = c.z + ((k == 2 || k == 3 || k == 6 || k == 7) ? h : -h);
            }
            cColor color = BatchColor(i);
            glBegin(GL_LINES);
            glColor4f(color.r, color.g, color.b, color.a);
            for (int e : edges) glVertex3fv(corners[e]);
            glEnd();
        }
        glFinish();
    }
    Count(state, before, Batch);
}

void BM_EngineWireSpheres(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) cRender::DrawSphereWire(Place(i), 1, BatchColor(i), 12, 8, cVec3(0, 1, 0));
        glFinish();
    }
    Count(state, before, Batch);
}

// The same lines: each meridian from pole to pole in 8 steps, and the 7
// parallels between neighbouring meridians.
void BM_RawGLWireSpheres(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    FixedPipeline fixed(Viewer().ViewProj.m);
    const int meridians = 12, divisions = 8;
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) {
            cVec3 c = Place(i);
            auto point = [&](int j, int k) {  // k = 0: + pole, k = divisions: - pole
                float lat = float(M_PI) * float(k) / float(divisions);
                float lon = 2 * float(M_PI) * float(j) / float(meridians);
                glVertex3f(c.x + std::sin(lat) * std::cos(lon), c.y + std::cos(lat), c.z - std::sin(lat) * std::sin(lon));
            };
            cColor color = BatchColor(i);
            glBegin(GL_LINES);
            glColor4f(color.r, color.g, color.b, color.a);
            for (int j = 0; j < meridians; j++) {
                for (int k = 0; k < divisions; k++) {
                    point(j, k);
                    point(j, k + 1);
                }
                for (int k = 1; k < divisions; k++) {
                    point(j, k);
                    point((j + 1) % meridians, k);
                }
            }
            glEnd();
        }
        glFinish();
    }
    Count(state, before, Batch);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineFrameNoUpload)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineWireCubes)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawGLWireCubes)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineWireSpheres)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawGLWireSpheres)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
