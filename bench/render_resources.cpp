// Immediate draws and texture uploads of the renderer against the raw GL
// calls a caller would write instead, on the same GL context (a 64x64 GLX
// pbuffer, Mesa llvmpipe under Xvfb):
//   - 1000 cRender::DrawArrays of 6 coloured vertices against 1000
//     glBufferData + glDrawArrays on one buffer with the same program;
//   - a 1024x1024 Rgba8 cRender::AddTexture (and FreeTexture) against bare
//     glTexImage2D on a new texture object.
// Both sides run warm in one process: run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
// under a display (xvfb-run -a -s "-screen 0 1280x1024x24").
//
// The counter "allocs" is heap allocations per draw or upload (malloc and
// friends, counted for the whole process, so the driver's own are in both
// sides): a steady immediate draw of the engine adds none of its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "bench/BenchScratchFolder.h"
#include "bench/CountingAllocator.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cMain.h"
#include "render/cRender.h"
#include "render/cRenderGLDevice.h"

// After the engine's headers: X's headers define plain words as macros.
#include <GL/glx.h>

using namespace orvex;

/* ==== the context, the renderer and the shader both sides use ==== */

namespace orvex {
// The data folder of this program: a scratch folder holding its shader.
void cMain_OnInitPath(cStr* folder) { *folder = BenchScratchFolder().c_str(); }
}  // namespace orvex

namespace {

const char* ColoredShader =
    "// Vertex shader\nin vec3 Pos;\nin vec4 Color;\nout vec4 v_Color;\n"
    "void main() { gl_Position = vec4(Pos, 1.0); v_Color = Color; }\n"
    "// Fragment shader\nin vec4 v_Color;\nvoid main() { gl_FragColor = v_Color; }\n";

int s_Shader = -1;

bool MakeContext() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
                              GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) return false;
    const int size[] = {GLX_PBUFFER_WIDTH, 64, GLX_PBUFFER_HEIGHT, 64, None};
    GLXPbuffer pbuffer = glXCreatePbuffer(display, configs[0], size);
    GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    if (!context || !pbuffer || !glXMakeContextCurrent(display, pbuffer, pbuffer, context)) return false;
    // Drawing stays in the back buffer: nothing is ever shown.
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    return true;
}

bool WriteShader() {
    std::string folder = std::string(cIO::GetDefaultSourceFolder().Ptr()) + "/Shaders";
    mkdir(folder.c_str(), 0775);
    FILE* file = fopen((folder + "/BenchColored.glsl").c_str(), "wb");
    if (!file) return false;
    fputs(ColoredShader, file);
    return fclose(file) == 0;
}

bool Ready() {
    static bool ready = [] {
        if (!MakeContext() || !cRender::Init(0) || !WriteShader()) return false;
        s_Shader = cRender::GetShaderID("BenchColored", cVertex::PositionColored::FormatID, nullptr);
        return s_Shader >= 0;
    }();
    return ready;
}

// Two triangles in the lower left quarter.
const cVertex::PositionColored Quad[6] = {
    {cVec3(-1, -1, 0), 0xFF0000FFu}, {cVec3(0, -1, 0), 0xFF0000FFu}, {cVec3(0, 0, 0), 0xFF0000FFu},
    {cVec3(-1, -1, 0), 0xFF0000FFu}, {cVec3(0, 0, 0), 0xFF0000FFu},  {cVec3(-1, 0, 0), 0xFF0000FFu}};

const int DrawsPerBatch = 1000;

void ReportAllocations(benchmark::State& state, long before, long perIteration) {
    long allocations = s_Allocations.load() - before;
    state.counters["allocs"] = benchmark::Counter(double(allocations) / double(state.iterations() * perIteration));
}

}  // namespace

/* ==== immediate draws ==== */

static void BM_EngineImmediateDraws(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no display, GL context or shader");
    cRender::SetShader(s_Shader);
    cRender::DrawArrays(cTopology::Triangles, Quad, 6);  // the dynamic buffer exists from here on
    glFinish();
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < DrawsPerBatch; i++) cRender::DrawArrays(cTopology::Triangles, Quad, 6);
        glFinish();
    }
    ReportAllocations(state, before, DrawsPerBatch);
    state.SetItemsProcessed(state.iterations() * DrawsPerBatch);
}

static void BM_RawGLBufferDataDraws(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no display, GL context or shader");
    cRender::SetShader(s_Shader);
    cRender::SetVertexBuffer(-1);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof Quad, Quad, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_TRUE, sizeof Quad[0], nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof Quad[0], reinterpret_cast<void*>(12));
    glFinish();
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < DrawsPerBatch; i++) {
            glBufferData(GL_ARRAY_BUFFER, sizeof Quad, Quad, GL_DYNAMIC_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
        glFinish();
    }
    ReportAllocations(state, before, DrawsPerBatch);
    state.SetItemsProcessed(state.iterations() * DrawsPerBatch);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
}

/* ==== texture uploads ==== */

static const cImage& Picture() {
    static const cImage image = [] {
        cImage made(cFormat::Rgba8, 1024, 1024, 1, 1);
        for (int64_t i = 0; i < 1024 * 1024 * 4; i++) made.Pixels[i] = (unsigned char)(i * 7);
        return made;
    }();
    return image;
}

static void BM_EngineTextureUpload(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no display or GL context");
    const cImage& image = Picture();
    long before = s_Allocations.load();
    for (auto _ : state) {
        int id = cRender::AddTexture(image, -1);
        glFinish();
        cRender::FreeTexture(id);
    }
    ReportAllocations(state, before, 1);
    state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 4);
}

static void BM_RawGLTexImage2D(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no display or GL context");
    const cImage& image = Picture();
    long before = s_Allocations.load();
    for (auto _ : state) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels);
        glFinish();
        glDeleteTextures(1, &name);
    }
    ReportAllocations(state, before, 1);
    state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 4);
}

BENCHMARK(BM_EngineImmediateDraws)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawGLBufferDataDraws)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_EngineImmediateDraws)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_EngineTextureUpload)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RawGLTexImage2D)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_EngineTextureUpload)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
