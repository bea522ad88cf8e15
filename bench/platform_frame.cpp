// An empty frame of the engine (the platform's idle frame callback calling
// BeginFrame, Clear and EndFrame, which swaps and waits) against a bare GTK +
// GLX idle loop doing the same GL work (clear, swap, glFinish), on the same
// window and context, one GTK main-loop iteration per frame. Both sides run
// warm in one process; run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
// and under a display (xvfb-run -a -s "-screen 0 1280x1024x24").
//
// The counter "allocs" is heap allocations per frame (malloc and friends,
// counted for the whole process, so the driver's own are in both sides).
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

#include "bench/CountingAllocator.h"
#include "foundation/cColor.h"
#include "foundation/cMutex.h"
#include "foundation/cRect.h"
#include "platform/cLinuxMain.h"
#include "platform/cMain.h"
#include "render/cRender.h"

// After the engine's headers: X's headers define plain words as macros.
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

using namespace orvex;

/* ==== the window both sides draw into ==== */

namespace {

GLXContext s_Context = nullptr;

bool OpenWindow() {
    static bool opened = false;
    if (opened) return s_Context != nullptr;
    opened = true;
    if (!gtk_init_check(nullptr, nullptr)) return false;
    cMutex::GetInstance();
    cLinuxMain_Display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                        GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, None};
    XVisualInfo* visual = glXChooseVisual(cLinuxMain_Display, DefaultScreen(cLinuxMain_Display), attributes);
    if (!visual) return false;
    gtk_widget_push_colormap(gdk_colormap_new(gdkx_visual_get(visual->visualid), TRUE));
    cLinuxMain_Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    cLinuxMain_DrawingArea = gtk_drawing_area_new();
    gtk_widget_set_double_buffered(cLinuxMain_DrawingArea, FALSE);
    gtk_widget_set_size_request(cLinuxMain_DrawingArea, 800, 600);
    gtk_container_add(GTK_CONTAINER(cLinuxMain_Window), cLinuxMain_DrawingArea);
    gtk_widget_show_all(cLinuxMain_Window);
    gtk_widget_pop_colormap();
    s_Context = glXCreateContext(cLinuxMain_Display, visual, nullptr, True);
    XFree(visual);
    cLinuxMain_Drawable = GDK_WINDOW_XID(cLinuxMain_DrawingArea->window);
    if (!s_Context || !glXMakeCurrent(cLinuxMain_Display, cLinuxMain_Drawable, s_Context)) return false;
    while (gtk_events_pending()) gtk_main_iteration();
    // A window without focus would be throttled to ten frames a second.
    cLinuxMain_IgnoreSystemPause = true;
    return cRender::Init(0);
}

gboolean BareFrame(gpointer) {
    glClearColor(0.63f, 0.63f, 0.63f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(cLinuxMain_Display, cLinuxMain_Drawable);
    glFinish();
    return TRUE;
}

// Runs frames of one idle callback at the platform's frame priority.
void RunFrames(benchmark::State& state, GSourceFunc frame) {
    if (!OpenWindow()) {
        state.SkipWithError("no display or GL context");
        return;
    }
    guint source = g_idle_add_full(100, frame, nullptr, nullptr);
    for (int i = 0; i < 50; i++) g_main_context_iteration(nullptr, FALSE);  // warm up
    long before = s_Allocations.load();
    for (auto _ : state) g_main_context_iteration(nullptr, FALSE);
    long allocations = s_Allocations.load() - before;
    state.counters["allocs"] = benchmark::Counter(double(allocations) / double(state.iterations()));
    g_source_remove(source);
}

}  // namespace

namespace orvex {

// The engine's empty frame, as the program's render callback would draw it.
void cMain_OnRender(const cRect&) {
    cRender::BeginFrame();
    cRender::Clear(true, true, cColor(0.63f, 0.63f, 0.63f, 1.0f), 1.0f);
    cRender::EndFrame();
}

}  // namespace orvex

static void BM_EngineEmptyFrame(benchmark::State& state) { RunFrames(state, cLinuxMain_OnRender); }
static void BM_BareGtkGlxIdleFrame(benchmark::State& state) { RunFrames(state, BareFrame); }

BENCHMARK(BM_EngineEmptyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BareGtkGlxIdleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_EngineEmptyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
