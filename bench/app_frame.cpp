// The application's steady frame (cApplication::Render: clear, states, the
// ground grid, the main viewer, the settings widget with its frame-rate
// read-out) against the raw GL frame a user would write for the same
// picture: clear, the grid's lines with the fixed pipeline, glFinish. Both
// draw into one 800 x 600 GLX pbuffer on llvmpipe, both close every frame
// with glFinish. "allocs" is heap blocks per frame, all of them; the
// driver streams every immediate draw with glBufferData, which allocates
// inside Mesa. "engine_allocs" leaves out the blocks Mesa's driver asks for
// itself (goal: zero).
//
// Run warm, with glibc told to keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_app_frame
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include <dlfcn.h>
#include <malloc.h>  // its declaration first: the one below replaces it

#include <atomic>
#include <cstring>

#include "ShippedApplication.h"

using namespace orvex;

/* ==== counting heap blocks, and which of them the GL driver made ==== */

static std::atomic<long> g_Allocations{0};
static std::atomic<long> g_DriverAllocations{0};
static thread_local bool t_InMalloc = false;

// True when the code at address lies in Mesa's DRI driver.
static bool InDriver(void* address) {
    Dl_info info;
    return dladdr(address, &info) && info.dli_fname && strstr(info.dli_fname, "_dri.so");
}

extern "C" void* __libc_malloc(size_t bytes);
extern "C" void* malloc(size_t bytes) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (!t_InMalloc) {
        t_InMalloc = true;
        if (InDriver(__builtin_return_address(0))) g_DriverAllocations.fetch_add(1, std::memory_order_relaxed);
        t_InMalloc = false;
    }
    return __libc_malloc(bytes);
}

static void CountAllocations(benchmark::State& state, long before, long driverBefore) {
    double frames = double(state.iterations());
    long all = g_Allocations.load() - before;
    long driver = g_DriverAllocations.load() - driverBefore;
    state.counters["allocs"] = double(all) / frames;
    state.counters["engine_allocs"] = double(all - driver) / frames;
}

namespace {

const int Width = 800, Height = 600;

// Settings from the shipped file, with the grid and the frame-rate read-out
// on; the explorer left closed.
bool StartApplication() {
    return StartShippedApplication(Width, Height, nullptr, [](cSettings* settings) {
        settings->ShowGrid = settings->ShowFps = true;
    });
}

void BM_ApplicationFrame(benchmark::State& state) {
    if (!StartApplication()) {
        state.SkipWithError("no GL context");
        return;
    }
    const cRect client(0, 0, Width, Height);
    for (int i = 0; i < 30; i++) cApplication::Render(client);  // fonts, shaders, the display widget
    long before = g_Allocations.load(), driverBefore = g_DriverAllocations.load();
    for (auto _ : state) {
        cApplication::Render(client);
        glFinish();
    }
    CountAllocations(state, before, driverBefore);
}
BENCHMARK(BM_ApplicationFrame)->Unit(benchmark::kMicrosecond);

// The same clear and the grid's 82 lines (every unit from -20 to 20 in X and
// Z, through a perspective of 67.5 degrees) drawn straight with GL.
void BM_RawGLFrame(benchmark::State& state) {
    if (!StartApplication()) {
        state.SkipWithError("no GL context");
        return;
    }
    glUseProgram(0);
    long before = g_Allocations.load(), driverBefore = g_DriverAllocations.load();
    for (auto _ : state) {
        glViewport(0, 0, Width, Height);
        glClearColor(0.63f, 0.63f, 0.63f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.55, 0.55, -0.41, 0.41, 1.0, 2000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, -5, -40);
        glRotatef(20, 1, 0, 0);
        glBegin(GL_LINES);
        for (int i = -20; i <= 20; i++) {
            float shade = i % 5 == 0 ? 0.0f : 0.4f;
            glColor3f(shade, shade, shade);
            glVertex3f(float(i), 0, -20);
            glVertex3f(float(i), 0, 20);
            glVertex3f(-20, 0, float(i));
            glVertex3f(20, 0, float(i));
        }
        glEnd();
        glDisable(GL_DEPTH_TEST);
        glFinish();
    }
    CountAllocations(state, before, driverBefore);
}
BENCHMARK(BM_RawGLFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
