// The interactive tests' frames on an 800 x 600 GLX pbuffer (llvmpipe; run
// under a display, xvfb-run -a -s "-screen 0 1280x1024x24") with the
// committed shaders and fonts of Data.Penmark, a free viewer over the whole
// pbuffer, glFinish closing every frame.
//
//   - BM_PenFrame: the pen test's frame with a stroke of 100,000 samples (one
//     disc call, the text lines, the coordinates line). The peer is what a
//     user would write by hand: the same 100,000 discs of 12 segments laid
//     out into one reused vertex and index array and drawn with one
//     glDrawElements on the fixed pipeline; no text.
//   - BM_PenEventToFrame: one pen move queued, handed out by the widget
//     registry and drawn (a stroke of 1,000 samples, started again when
//     full). The peer appends the sample to a reserved std::vector and draws
//     the same discs as above.
//   - BM_SteadyFrame: both tests in layer 0 rendered through the registry,
//     the pen test showing a finished stroke of 1,000 samples, the 3D-mouse
//     test reading a motion report each frame and flying the viewer.
//     BM_SteadyFrameNoUpload runs the same frame with the immediate draws
//     dropped before GL: the engine's own heap allocations, goal zero.
//   - BM_CompareMutexes, BM_CompareMutexDeclarations: the two mutex
//     micro-tests, once each (100 threads of 1,000,000 locked increments of
//     one counter; they print the counter, 100000000, and their seconds): a
//     plain shared mutex against one reached through a singleton.
//
// "allocs" is heap allocations a frame after warm-up, for the whole process
// (so Mesa's own, made when glBufferData streams a draw, are in on both
// sides). Both sides run warm in one process; run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_app_tests
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Penmark.h"
#include "app/Tests.h"
#include "app/Test3Dconnexion.h"
#include "foundation/cStr.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain_3Dconnexion.h"
#include "platform/cMain.h"
#include "render/cFreeViewer.h"
#include "render/cRender.h"
#include "tests/support/GLContext.h"
#include "widgets/cWidgets.h"
#include "bench/CountingAllocator.h"
#include "bench/DroppingGL.h"

// After the engine's headers: X's headers define plain words as macros.
#include <spnav.h>
#include "bench/FixedPipeline.h"

using namespace orvex;

namespace orvex {

void cMain_OnInitPath(cStr* folder) {
    // The program lives in <repository>/build/bench; the data is only read.
    *folder = (std::string(folder->Ptr()) + "/../../Data.Penmark").c_str();
}

}  // namespace orvex

namespace {

const int Width = 800, Height = 600;
const int Segments = 12;

/* ==== the context, the viewer and the tests ==== */

cFreeViewer& Viewer() {
    static cFreeViewer::CtorArgs args = [] {
        cFreeViewer::CtorArgs a;
        a.SetDefaults();
        return a;
    }();
    static cFreeViewer viewer(args);
    return viewer;
}

bool StartRenderer() {
    static orvex_test::GLContext context(Width, Height);
    static int started = -1;
    if (started < 0) {
        cRender::SetBackEndFactory(CreateDroppingGL);
        started = context.IsCurrent() && cRender::Init(0) ? 1 : 0;
        if (started) {
            Viewer().Viewport = cRect(0, 0, Width, Height);
            cRender::SetViewer(&Viewer());
        }
    }
    return started == 1;
}

cVec2 SamplePoint(int i) { return cVec2(float(20 + (i * 7) % (Width - 40)), float(20 + (i / 109 * 3) % (Height - 40))); }
float SamplePressure(int i) { return float(i % 100) / 100.0f; }

// A pen stroke of count samples, still in progress.
void Stroke(Penmark* pen, int count) {
    pen->OnPenDown(false, SamplePoint(0), SamplePressure(0));
    for (int i = 1; i < count; i++) pen->OnPenMove(SamplePoint(i), cVec2::Zero, SamplePressure(i));
}

void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs"] = benchmark::Counter(double(s_Allocations.load() - before) / double(state.iterations()));
}

/* ==== the peer: discs laid out by hand, one glDrawElements ==== */

// Window pixels, origin at the bottom left: glOrtho(0, Width, 0, Height, -1, 1).
const float PixelProjection[16] = {2.0f / Width, 0, 0, 0, 0, 2.0f / Height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};

struct RawDiscs {
    std::vector<float> Vertices;  // x, y per vertex: centre, then segments + 1 rim points
    std::vector<unsigned> Indices;
    float Cos[Segments + 1], Sin[Segments + 1];

    RawDiscs() {
        for (int j = 0; j <= Segments; j++) {
            double a = 2 * M_PI * j / Segments;
            Cos[j] = float(std::cos(a));
            Sin[j] = float(std::sin(a));
        }
    }
    void Draw(const std::vector<cVec2>& centres, const std::vector<float>& radii) {
        const int perDisc = Segments + 2;
        Vertices.resize(centres.size() * perDisc * 2);
        Indices.resize(centres.size() * Segments * 3);
        float* v = Vertices.data();
        unsigned* index = Indices.data();
        for (size_t i = 0; i < centres.size(); i++) {
            unsigned base = unsigned(i * perDisc);
            *v++ = centres[i].x;
            *v++ = centres[i].y;
            for (int j = 0; j <= Segments; j++) {
                *v++ = centres[i].x + radii[i] * Cos[j];
                *v++ = centres[i].y + radii[i] * Sin[j];
            }
            for (int j = 0; j < Segments; j++) {
                *index++ = base;
                *index++ = base + 1 + j;
                *index++ = base + 2 + j;
            }
        }
        // Client arrays: no buffer object may stay bound from the engine's
        // draws, or the pointers would be taken as offsets into it.
        GLint arrayBuffer = 0, elementBuffer = 0;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glColor4f(0, 0, 1, 1);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, Vertices.data());
        glDrawElements(GL_TRIANGLES, GLsizei(Indices.size()), GL_UNSIGNED_INT, Indices.data());
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
    }
};

void PeerStroke(int count, std::vector<cVec2>* centres, std::vector<float>* radii) {
    centres->clear();
    radii->clear();
    for (int i = 0; i < count; i++) {
        centres->push_back(SamplePoint(i));
        radii->push_back(0.1f + 21.9f * SamplePressure(i));
    }
}

/* ==== a pen frame of 100,000 samples ==== */

void BM_PenFrame(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    Penmark pen;
    Stroke(&pen, int(state.range(0)));
    pen.OnRender();  // fonts looked up, buffers grown
    long before = s_Allocations.load();
    for (auto _ : state) {
        pen.OnRender();
        glFinish();
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_RawGLPenFrame(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    std::vector<cVec2> centres;
    std::vector<float> radii;
    PeerStroke(int(state.range(0)), &centres, &radii);
    FixedPipeline fixed(PixelProjection);
    RawDiscs discs;
    discs.Draw(centres, radii);
    long before = s_Allocations.load();
    for (auto _ : state) {
        discs.Draw(centres, radii);
        glFinish();
    }
    CountAllocations(state, before);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

/* ==== pen event to drawn frame ==== */

const int EventStroke = 1000;

void BM_PenEventToFrame(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    Penmark* pen = new Penmark;
    cWidgets::AddWidget(pen, 0);
    Stroke(pen, EventStroke);
    pen->OnRender();
    int i = 0;
    long before = s_Allocations.load();
    for (auto _ : state) {
        if (pen->Points.Count() >= EventStroke) Stroke(pen, 1);
        cInput::AddEvent(cInputEvent::NewPen(false, cInputPhase::Move, SamplePoint(i), cVec2::Zero, 0.5f), false);
        cWidgets::HandleInputEvents();
        pen->OnRender();
        glFinish();
        i++;
    }
    CountAllocations(state, before);
    cWidgets::FreeAll();
}

void BM_RawGLPenEventToFrame(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    std::vector<cVec2> centres;
    std::vector<float> radii;
    centres.reserve(EventStroke);
    radii.reserve(EventStroke);
    PeerStroke(EventStroke, &centres, &radii);
    FixedPipeline fixed(PixelProjection);
    RawDiscs discs;
    discs.Draw(centres, radii);
    int i = 0;
    long before = s_Allocations.load();
    for (auto _ : state) {
        if (centres.size() >= size_t(EventStroke)) PeerStroke(1, &centres, &radii);
        centres.push_back(SamplePoint(i));
        radii.push_back(11.05f);
        discs.Draw(centres, radii);
        glFinish();
        i++;
    }
    CountAllocations(state, before);
}

/* ==== a steady frame with both tests ==== */

int PollMotion(spnav_event* event) {
    static bool given = false;
    given = !given;  // one report a frame
    if (!given) return 0;
    *event = {};
    event->motion.type = SPNAV_EVENT_MOTION;
    event->motion.x = 3, event->motion.z = -2, event->motion.ry = 5;
    return SPNAV_EVENT_MOTION;
}

void SteadyFrame(benchmark::State& state, bool drop) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    Penmark* pen = new Penmark;
    cWidgets::AddWidget(pen, 0);
    cWidgets::AddWidget(new Test3Dconnexion, 0);
    Stroke(pen, EventStroke);
    pen->OnPenUp();
    g_3Dconnexion.Enabled = true;
    g_3Dconnexion.PollEvent = PollMotion;
    DroppingGL::Drop = drop;
    auto frame = [] {
        g_3Dconnexion.HandleEvents();
        cWidgets::Render(0);
        glFinish();
    };
    frame();
    long before = s_Allocations.load();
    for (auto _ : state) frame();
    CountAllocations(state, before);
    DroppingGL::Drop = false;
    g_3Dconnexion.Enabled = false;
    cWidgets::FreeAll();
    Viewer().Home();
}

void BM_SteadyFrame(benchmark::State& state) { SteadyFrame(state, false); }
void BM_SteadyFrameNoUpload(benchmark::State& state) { SteadyFrame(state, true); }

/* ==== the mutex micro-tests ==== */

void BM_CompareMutexes(benchmark::State& state) {
    for (auto _ : state) Test_CompareMutexes();
}

void BM_CompareMutexDeclarations(benchmark::State& state) {
    for (auto _ : state) Test_CompareMutexDeclarations();
}

}  // namespace

BENCHMARK(BM_PenFrame)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGLPenFrame)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenEventToFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawGLPenEventToFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrameNoUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PenFrame)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGLPenFrame)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CompareMutexes)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CompareMutexDeclarations)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
