// The manipulators on a 512 x 384 GLX pbuffer (llvmpipe; run under a
// display, xvfb-run -a -s "-screen 0 1280x1024x24") with the committed
// shaders "Colored" and "Font" and the font "Calibri 11", a perspective
// viewer looking at the three tools of a transform shown together.
//
//   - BM_ToolsFrame: a steady frame with the three tools shown and the move
//     tool dragged on its X arrow: the registry's hot pass, the drag step
//     (OnMouseMove) and layer 1 drawn, glFinish closing it.
//     BM_SamePrimitivesDirect draws what that frame draws (the same
//     circles, rings, cones, cubes, lines, squares and label, worked out
//     once) straight through cRender: the peer a user would write by hand.
//     The NoUpload forms drop the draws before GL, so "allocs" counts the
//     engine's own heap blocks a frame (goal: zero) apart from the driver's.
//   - BM_HoverHitTests: IsHot (so CalcMode) of the three universal tools for
//     one mouse position, as every mouse move asks them.
//
// Both sides run warm in one process; run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "bench/BenchScratchFolder.h"
#include "bench/CountingMalloc.h"
#include "bench/DroppingGL.h"
#include "explorer/cManipulators.h"
#include "foundation/cQuat.h"
#include "platform/cInput.h"
#include "platform/cMain.h"
#include "render/cViewer.h"
#include "tests/support/GLContext.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace orvex {

void cMain_OnInitPath(cStr* folder) {
    *folder = BenchDataFolder(folder->Ptr(), {"Shaders/Colored.glsl", "Shaders/Font.glsl", "Fonts/Calibri 11.cFont",
                                              "Fonts/Calibri 11.png"})
                  .c_str();
}

}  // namespace orvex

namespace {

const int W = 512, Hgt = 384;

struct Scene {
    cViewer Viewer;
    cVec3 Scale{1, 1, 1}, Position{0, 0, 0};
    cAngles Angles{10, 20, 0};
    cMoveTool* Move = nullptr;
    cRotateTool* Rotate = nullptr;
    cScaleTool* Scaler = nullptr;
};

Scene* Start() {
    static orvex_test::GLContext context(W, Hgt);
    static Scene* scene = nullptr;
    static bool tried = false;
    if (tried) return scene;
    tried = true;
    cRender::SetBackEndFactory(CreateDroppingGL);
    if (!context.IsCurrent() || !cRender::Init(0)) return nullptr;
    scene = new Scene;
    scene->Viewer.SetLookAtViewProjection(cVec3(6, 5, 8), cVec3::Zero, 60, cRect(0, 0, W, Hgt), 1, 1000);
    cRender::SetViewer(&scene->Viewer);
    scene->Rotate = new cRotateTool(&scene->Angles, &scene->Position, cSpace::World);
    scene->Scaler = new cScaleTool(&scene->Scale, &scene->Angles, &scene->Position);
    scene->Move = new cMoveTool(&scene->Angles, &scene->Position, cSpace::World);
    for (cManipulatorBase* tool : {static_cast<cManipulatorBase*>(scene->Rotate),
                                   static_cast<cManipulatorBase*>(scene->Scaler),
                                   static_cast<cManipulatorBase*>(scene->Move)}) {
        tool->Universal = true;
        cWidgets::AddWidget(tool, 1);
    }
    return scene;
}

void Frame() {
    cWidgets::HandleInputEvents();
    cWidgets::Render(1);
}

// The mouse on the move tool's X arrow, half way along it.
void MouseOnArrow(Scene* scene) {
    scene->Move->CalcFrame();
    const cSeg& x = scene->Move->Axes[0];
    cVec4 s = cVec4(x.Start.x + x.Dir.x * 0.5f * x.Length, x.Start.y, x.Start.z, 1) * scene->Viewer.ViewProjViewport;
    cInput::AddEvent(cInputEvent::NewMove(cVec2(s.x / s.w, s.y / s.w), cVec2(0, 0)), false);
    Frame();
}

void StartDrag(Scene* scene) {
    MouseOnArrow(scene);
    cInput::AddEvent(cInputEvent::NewKey(93, true, cInput::GetMousePosition()), false);
    Frame();
}

void EndDrag() {
    cInput::AddEvent(cInputEvent::NewKey(93, false, cInput::GetMousePosition()), false);
    Frame();
}

void Count(benchmark::State& state, long before) {
    state.counters["allocs"] = benchmark::Counter(double(g_Allocations.load() - before) / double(state.iterations()));
}

/* ==== a frame of the three tools, one dragged ==== */

void RunToolsFrame(benchmark::State& state, bool drop) {
    Scene* scene = Start();
    if (!scene) return state.SkipWithError("no display or GL context");
    StartDrag(scene);
    if (scene->Move->Mode != cMoveTool::Mode::X) return state.SkipWithError("the arrow was not grabbed");
    DroppingGL::Drop = drop;
    Frame();  // warm-up: fonts, states and working lists
    glFinish();
    long before = g_Allocations.load();
    for (auto _ : state) {
        cWidgets::HandleInputEvents();
        scene->Move->OnMouseMove();
        cWidgets::Render(1);
        glFinish();
    }
    Count(state, before);
    DroppingGL::Drop = false;
    EndDrag();
}

void BM_ToolsFrame(benchmark::State& state) { RunToolsFrame(state, false); }
void BM_ToolsFrameNoUpload(benchmark::State& state) { RunToolsFrame(state, true); }

// What the dragged frame draws, worked out once from the tools' own frame.
struct Primitives {
    cVec3 Origin, StartOrigin, ShaftEnd, StartShaftEnd, Tip, Dir, Label;
    float Length, StartLength, CentreRadius, Radius, RingRadius, CubeEdge;
    cVec3 RotateAxes[3], CubeEnds[3];
    cQuat Orient;
    int Font;
};

Primitives Capture(Scene* scene) {
    Primitives p;
    cMoveTool& m = *scene->Move;
    m.CalcFrame();
    p.Origin = m.Origin;
    p.Length = m.Axes[0].Length;
    p.Dir = m.Axes[0].Dir;
    p.Tip = m.Axes[0].End;
    p.ShaftEnd = p.Tip - p.Dir * (0.3f * p.Length);
    p.StartOrigin = m.StartOrigin;
    p.StartLength = m.StartAxes[0].Length;
    p.StartShaftEnd = m.StartAxes[0].End - m.StartAxes[0].Dir * (0.3f * p.StartLength);
    p.CentreRadius = m.CentreRadius;
    p.Label = p.Tip + scene->Viewer.Up * (0.2f * p.Length);
    cRotateTool& r = *scene->Rotate;
    r.CalcFrame();
    p.Radius = r.Radius;
    p.RingRadius = r.RingRadius;
    for (int i = 0; i < 3; i++) p.RotateAxes[i] = r.Axes[i];
    cScaleTool& s = *scene->Scaler;
    s.CalcFrame();
    for (int i = 0; i < 3; i++) p.CubeEnds[i] = s.Frame.Ends[i];
    p.CubeEdge = 0.12f * s.Frame.Length;
    p.Orient = scene->Angles.ToQuat();
    p.Font = cRender::GetFontID("Calibri 11");
    return p;
}

void DrawDirect(const Primitives& p) {
    // Rotate tool (back), scale tool, move tool (front), as the layer draws them.
    cRender::SetDepthState(-1);
    cRender::DrawCircle(p.Origin, p.RingRadius, cColor::Black, nullptr);
    cRender::DrawCircle(p.Origin, p.Radius, cColor::White, nullptr);
    const cColor axis[3] = {cColor(1, 0, 0, 1), cColor(0, 1, 0, 1), cColor(0, 0, 1, 1)};
    for (int i = 0; i < 3; i++) cRender::DrawFacingCircle(p.Origin, p.RingRadius, p.RotateAxes[i], axis[i], 48);
    for (int i = 0; i < 3; i++) cRender::DrawCubeSolid(p.CubeEnds[i], p.CubeEdge, axis[i], p.Orient);
    cRender::DrawCubeSolid(p.Origin, p.CubeEdge, cColor::White, p.Orient);
    cRender::DrawLine(p.StartOrigin, p.StartShaftEnd, cColor::Gray);
    cRender::DrawBillboardQuadsSolid(&p.StartShaftEnd, 1, 0.1f * p.StartLength, cColor::Gray);
    cRender::DrawBillboardQuadsSolid(&p.StartOrigin, 1, 0.1f * p.StartLength, cColor::Gray);
    cRender::DrawLine(p.Origin, p.ShaftEnd, cColor::Yellow);
    cRender::DrawConeSolid(p.Tip, p.Dir, 0.06f * p.Length, 0.3f * p.Length, cColor::Yellow, 12);
    cRender::DrawCircle(p.Origin, 2 * p.CentreRadius, cColor::White, nullptr);
    cRender::DrawString(p.Font, "0.00", p.Label, 5, cColor::Yellow);
}

void RunDirect(benchmark::State& state, bool drop) {
    Scene* scene = Start();
    if (!scene) return state.SkipWithError("no display or GL context");
    StartDrag(scene);
    const Primitives p = Capture(scene);
    EndDrag();
    DroppingGL::Drop = drop;
    DrawDirect(p);  // warm-up
    glFinish();
    long before = g_Allocations.load();
    for (auto _ : state) {
        DrawDirect(p);
        glFinish();
    }
    Count(state, before);
    DroppingGL::Drop = false;
}

void BM_SamePrimitivesDirect(benchmark::State& state) { RunDirect(state, false); }
void BM_SamePrimitivesDirectNoUpload(benchmark::State& state) { RunDirect(state, true); }

/* ==== hover hit tests ==== */

void BM_HoverHitTests(benchmark::State& state) {
    Scene* scene = Start();
    if (!scene) return state.SkipWithError("no display or GL context");
    MouseOnArrow(scene);
    cManipulatorBase* tools[3] = {scene->Move, scene->Rotate, scene->Scaler};
    long before = g_Allocations.load();
    for (auto _ : state) {
        bool found = false;
        for (cManipulatorBase* tool : tools) found = tool->IsHot(found) || found;
        benchmark::DoNotOptimize(found);
    }
    Count(state, before);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

}  // namespace

BENCHMARK(BM_ToolsFrame);
BENCHMARK(BM_SamePrimitivesDirect);
BENCHMARK(BM_ToolsFrameNoUpload);
BENCHMARK(BM_SamePrimitivesDirectNoUpload);
BENCHMARK(BM_HoverHitTests);

BENCHMARK_MAIN();
