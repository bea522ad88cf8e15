// A form of 200 controls drawn per frame by the scaled theme against the
// bevelled one: the same 200 draw records (buttons, check boxes, edit boxes,
// combo boxes and sliders in a grid) handed to each theme's Draw, glFinish
// closing the frame, on an 800 x 600 GLX pbuffer (llvmpipe) with the
// committed shaders and fonts and a viewer over the whole target. The
// counter "allocs" is heap allocations per frame (malloc and friends for the
// whole process, the GL driver's included, on both sides); a steady frame of
// the theme's own code should add none. Both sides run warm in one process;
// run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
// under a display (xvfb-run -a -s "-screen 0 1280x1024x24").
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "foundation/cStr.h"
#include "platform/cMain.h"
#include "render/cRender.h"
#include "render/cRenderUI.h"
#include "render/cViewer.h"
#include "tests/support/GLContext.h"
#include "widgets/cTheme_Fragile.h"
#include "widgets/cTheme_WindowsStandard.h"

#include <GL/gl.h>

using namespace orvex;

namespace {

const int Width = 800, Height = 600;
const int Controls = 200;

}  // namespace

namespace orvex {

void cMain_OnInitPath(cStr* folder) {
    // The program lives in <repository>/build/bench; the data are the committed ones.
    std::string data = std::string(folder->Ptr()) + "/../../Data.Penmark";
    *folder = data.c_str();
}

}  // namespace orvex

namespace {

bool StartRenderer() {
    static orvex_test::GLContext context(Width, Height);
    static int started = -1;
    if (started >= 0) return started == 1;
    started = 0;
    if (!context.IsCurrent() || !cRender::Init(0)) return false;
    static cViewer viewer;
    viewer.Viewport = cRect(0, 0, Width, Height);
    viewer.Update(false);
    cRender::SetViewer(&viewer);
    cRender::SetBlendState(cRenderUI_AlphaBlend());
    started = 1;
    return true;
}

// Four columns of 50 rows; the kinds take turns.
std::vector<cTheme::DrawArgs> Form() {
    static const cTheme::Parts::Enum kinds[] = {cTheme::Parts::Button, cTheme::Parts::CheckBox, cTheme::Parts::Edit,
                                                cTheme::Parts::ComboBox, cTheme::Parts::Slider};
    std::vector<cTheme::DrawArgs> form(Controls);
    for (int i = 0; i < Controls; i++) {
        cTheme::DrawArgs& a = form[i];
        float x = float(i % 4) * 200 + 10, y = float(i / 4) * 12;
        a.Part = kinds[i % 5];
        a.ClipRect = cRect(0, 0, Width, Height);
        a.Rect = cRect(x + 60, y, x + 190, y + 24);
        a.World = cMat4::Identity;
        a.Text = "Control";
        a.Caption = "Caption";
        a.CaptionRect = cRect(x, y, x + 60, y + 24);
        a.LeftRect = cRect(x + 60, y, x + 80, y + 24);
        a.RightRect = cRect(x + 170, y, x + 190, y + 24);
        a.MinText = "0";
        a.MaxText = "10";
        a.Enabled = a.Visible = true;
        a.EnabledTend = a.VisibleTend = a.Activity = 1;
        a.Hot = i % 7 == 0 ? 1.0f : 0.0f;
    }
    return form;
}

void DrawForm(benchmark::State& state, const cTheme& theme) {
    std::vector<cTheme::DrawArgs> form = Form();
    for (const cTheme::DrawArgs& a : form) theme.Draw(a);  // warm: fonts, shaders, scratch lists
    glFinish();
    long before = s_Allocations.load();
    for (auto _ : state) {
        for (const cTheme::DrawArgs& a : form) theme.Draw(a);
        glFinish();
    }
    state.counters["allocs"] = benchmark::Counter(double(s_Allocations.load() - before) / double(state.iterations()));
    state.SetItemsProcessed(int64_t(state.iterations()) * Controls);
}

void BM_FragileForm(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    static cTheme_Fragile theme;
    if (theme.ButtonFontID < 0) return state.SkipWithError("the Calibri fonts cannot be loaded");
    DrawForm(state, theme);
}

void BM_StandardForm(benchmark::State& state) {
    if (!StartRenderer()) return state.SkipWithError("no display or GL context");
    static cTheme_WindowsStandard theme;
    if (theme.ButtonFontID < 0) return state.SkipWithError("the Tahoma fonts cannot be loaded");
    DrawForm(state, theme);
}

}  // namespace

BENCHMARK(BM_FragileForm)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StandardForm)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FragileForm)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
