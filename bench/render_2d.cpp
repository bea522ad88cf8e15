// The renderer's 2D drawing against raw GL on the same context (a 256 x 256
// GLX pbuffer on llvmpipe): one-pixel lines and 8 x 8 solid fills, 1,000 a
// batch, each drawn as its own immediate draw on both sides (the engine's
// DrawLine and FillRectangleSolid; glBegin/glEnd with the fixed pipeline),
// glFinish closing every batch. Text: 1,000 strings of 40 characters a
// frame, counting heap allocations. Both sides run warm in one process; run
// with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
// under a display (xvfb-run -a -s "-screen 0 1280x1024x24").
//
// The data folder is a temporary one holding shaders that map window pixels
// straight to the pbuffer (pixel centres on whole coordinates, as the raw
// side's projection does) and a copy of the committed "Tahoma 8" font.
//
// The counter "allocs" is heap allocations per batch (malloc and friends,
// counted for the whole process, so the driver's own are in both sides: the
// device streams each immediate draw with glBufferData, which allocates in
// Mesa; BM_EngineTextMeasure shows the engine's own part of a string alone).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <string>

#include "foundation/cColor.h"
#include "foundation/cRect.h"
#include "foundation/cStr.h"
#include "platform/cMain.h"
#include "render/cRender.h"
#include "bench/BenchScratchFolder.h"
#include "bench/CountingAllocator.h"

// After the engine's headers: X's headers define plain words as macros.
#include "bench/FixedPipeline.h"
#include <GL/glx.h>

using namespace orvex;

/* ==== data folder ==== */

namespace {

const int Size = 256;
const int Batch = 1000;

std::string s_DataFolder;

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream(to, std::ios::binary) << in.rdbuf();
}

// Window pixels straight to the 256 x 256 target, for PositionColored and
// for the text's PositionColoredTextured.
const char* ColoredShader =
    "// Vertex shader\n"
    "in vec3 Pos;\n"
    "in vec4 Color;\n"
    "out vec4 v_Color;\n"
    "void main() { gl_Position = vec4((Pos.xy + 0.5) / 128.0 - 1.0, 0.0, 1.0); v_Color = Color; }\n"
    "// Fragment shader\n"
    "in vec4 v_Color;\n"
    "void main() { gl_FragColor = v_Color; }\n";
const char* FontShader =
    "// Vertex shader\n"
    "in vec3 Pos;\n"
    "in vec4 Color;\n"
    "in vec2 TexCoord;\n"
    "out vec4 v_Color;\n"
    "out vec2 v_TexCoord;\n"
    "void main() {\n"
    "    gl_Position = vec4((Pos.xy + 0.5) / 128.0 - 1.0, 0.0, 1.0);\n"
    "    v_Color = Color;\n"
    "    v_TexCoord = TexCoord;\n"
    "}\n"
    "// Fragment shader\n"
    "uniform sampler2D s_Glyphs;\n"
    "in vec4 v_Color;\n"
    "in vec2 v_TexCoord;\n"
    "void main() { gl_FragColor = v_Color * texture(s_Glyphs, v_TexCoord); }\n";

}  // namespace

namespace orvex {

void cMain_OnInitPath(cStr* folder) {
    // The program lives in <repository>/build/bench.
    std::string repository = std::string(folder->Ptr()) + "/../..";
    s_DataFolder = BenchScratchFolder();
    mkdir((s_DataFolder + "/Shaders").c_str(), 0755);
    mkdir((s_DataFolder + "/Fonts").c_str(), 0755);
    WriteFile(s_DataFolder + "/Shaders/LinesPointsUI.glsl", ColoredShader);
    WriteFile(s_DataFolder + "/Shaders/SolidUI.glsl", ColoredShader);
    WriteFile(s_DataFolder + "/Shaders/Font.glsl", FontShader);
    for (const char* ext : {".cFont", ".png"})
        CopyFile(repository + "/Data.Penmark/Fonts/Tahoma 8" + ext, s_DataFolder + "/Fonts/Tahoma 8" + ext);
    *folder = s_DataFolder.c_str();
}

}  // namespace orvex

/* ==== the context both sides draw into ==== */

namespace {

bool StartRenderer() {
    static int started = -1;
    if (started >= 0) return started == 1;
    started = 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
                              GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24,
                              GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) return false;
    const int size[] = {GLX_PBUFFER_WIDTH, Size, GLX_PBUFFER_HEIGHT, Size, None};
    GLXPbuffer pbuffer = glXCreatePbuffer(display, configs[0], size);
    GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    if (!context || !pbuffer || !glXMakeContextCurrent(display, pbuffer, pbuffer, context)) return false;
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, Size, Size);
    if (!cRender::Init(0)) return false;
    started = 1;
    return true;
}

cColor BatchColor(int i) { return cColor(float(i & 7) / 7.0f, 0.5f, 1.0f, 1.0f); }

void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs"] =
        benchmark::Counter(double(s_Allocations.load() - before) / double(state.iterations()));
    state.SetItemsProcessed(int64_t(state.iterations()) * Batch);
}

/* ==== lines ==== */

void BM_EngineLines(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) {
            float y = float(i % Size);
            cRender::DrawLine(2.0f, y, float(Size - 2), y, BatchColor(i));
        }
        glFinish();
    }
    CountAllocations(state, before);
}

// Window pixels with their centres on whole coordinates, as
// glOrtho(-0.5, Size - 0.5, -0.5, Size - 0.5, -1, 1) makes them.
const float PixelProjection[16] = {2.0f / Size, 0, 0, 0, 0, 2.0f / Size, 0, 0,
                                   0, 0, -1, 0, -(Size - 1.0f) / Size, -(Size - 1.0f) / Size, 0, 1};

void Color(const cColor& c) { glColor4f(c.r, c.g, c.b, c.a); }

void BM_RawGLLines(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    FixedPipeline fixed(PixelProjection);
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) {
            float y = float(i % Size);
            glBegin(GL_LINES);
            Color(BatchColor(i));
            glVertex2f(2.0f, y);
            glVertex2f(float(Size - 2), y);
            glEnd();
        }
        glFinish();
    }
    CountAllocations(state, before);
}

/* ==== solid fills ==== */

cRect FillRect(int i) {
    float x = float((i * 8) % (Size - 8)), y = float((i / 31 * 8) % (Size - 8));
    return cRect(x, y, x + 8, y + 8);
}

void BM_EngineSolidFills(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) cRender::FillRectangleSolid(FillRect(i), BatchColor(i));
        glFinish();
    }
    CountAllocations(state, before);
}

void BM_RawGLSolidFills(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    FixedPipeline fixed(PixelProjection);
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) {
            cRect r = FillRect(i);
            // The engine's quad: (x0, y1), (x0, y0), (x1, y0), (x1, y1) as 0 1 2, 0 2 3.
            glBegin(GL_TRIANGLES);
            Color(BatchColor(i));
            glVertex2f(r.Left, r.Bottom);
            glVertex2f(r.Left, r.Top);
            glVertex2f(r.Right, r.Top);
            glVertex2f(r.Left, r.Bottom);
            glVertex2f(r.Right, r.Top);
            glVertex2f(r.Right, r.Bottom);
            glEnd();
        }
        glFinish();
    }
    CountAllocations(state, before);
}

/* ==== text ==== */

void BM_EngineText(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    int font = cRender::GetFontID("Tahoma 8");
    if (font < 0) return state.SkipWithError("the font or its atlas cannot be loaded");
    const char* text = "The quick brown fox jumps over 13 lazy d";  // 40 characters
    // Warm-up: the batch lists grow to the longest text once.
    cRender::DrawString(font, text, 0.0f, 0.0f);
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < Batch; i++) cRender::DrawString(font, text, 2.0f, float(10 + i % 240));
        glFinish();
    }
    CountAllocations(state, before);
}

// The engine's own part of a string (decoding and layout, no quads, no
// draw): what stays of the allocations once the device's streaming is out.
void BM_EngineTextMeasure(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    int font = cRender::GetFontID("Tahoma 8");
    if (font < 0) return state.SkipWithError("the font or its atlas cannot be loaded");
    const char* text = "The quick brown fox jumps over 13 lazy d";
    cRender::MeasureStringCells(font, text);
    long before = s_Allocations.load();
    for (auto _ : state)
        for (int i = 0; i < Batch; i++) benchmark::DoNotOptimize(cRender::MeasureStringCells(font, text));
    CountAllocations(state, before);
}

}  // namespace

BENCHMARK(BM_EngineLines)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineSolidFills)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineText)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineTextMeasure)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawGLLines)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawGLSolidFills)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineLines)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EngineSolidFills)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
