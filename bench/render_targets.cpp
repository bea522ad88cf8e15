// Reading back 1024 x 1024 Rgba8 pixels through the device's read-back
// (checks, pack state, glReadPixels) against a bare glReadPixels, on one
// GLX pbuffer context (run under a display, Xvfb with llvmpipe). Both read
// into one reused buffer, warm, in one run.
#include <benchmark/benchmark.h>

#include <vector>

#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"
#include "tests/support/GLContext.h"

using namespace orvex;

namespace {

constexpr int kSize = 1024;

orvex_test::GLContext& Context() {
    static orvex_test::GLContext context(kSize, kSize);
    static bool started = context.IsCurrent() && cRender::Init(0);
    (void)started;
    return context;
}

}  // namespace

static void BM_DeviceReadBackRgba8(benchmark::State& state) {
    if (!Context().IsCurrent()) return state.SkipWithError("no GL context");
    std::vector<unsigned char> data(kSize * kSize * 4);
    for (auto _ : state) {
        cRender::SaveRenderTargetArgs args = {data.data(), data.size(), 0, 0, 0, 0, cFormat::None, 0};
        if (cRenderGL_PrepareReadBack(&args, kSize, kSize, cFormat::Rgba8)) cRenderGL_ReadPixels(args);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_DeviceReadBackRgba8)->Unit(benchmark::kMillisecond);

static void BM_BareGlReadPixelsRgba8(benchmark::State& state) {
    if (!Context().IsCurrent()) return state.SkipWithError("no GL context");
    std::vector<unsigned char> data(kSize * kSize * 4);
    for (auto _ : state) {
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_BareGlReadPixelsRgba8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
