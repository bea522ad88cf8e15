// One frame of the widget registry against the loop a user would write by
// hand: 1,000 widgets in 5 layers, 10 queued events a frame (moves and a
// click), the hot widget found front to back, each key event offered until
// one takes it, then every layer drawn. The hand-written side keeps plain
// std::vector layers and takes the same events from the same queue. Both
// sides make their 10 events with new; "allocs" counts the heap blocks per
// frame besides those (goal: zero for the registry). Last, the layout of 200
// windows a frame.
//
// Run warm, with glibc told to keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_widgets_registry
#include <benchmark/benchmark.h>

#include <vector>

#include "CountingMalloc.h"
#include "foundation/cMutex.h"
#include "foundation/cRect.h"
#include "platform/cInput.h"
#include "widgets/cWidgets.h"
#include "widgets/cWnd.h"

using namespace orvex;

static const int kLayers = 5;
static const int kPerLayer = 200;
static const int kEventsPerFrame = 10;

// A square that is hot under the mouse, takes clicks on itself and counts
// its draws.
struct Tile : cWidget {
    cRect Rect;
    int Draws = 0;

    explicit Tile(int i) : Rect(float(i % 40) * 20, float(i / 40) * 20, float(i % 40) * 20 + 18, float(i / 40) * 20 + 18) {}
    bool Inside() const {
        cVec2 m = cInput::GetMousePosition();
        return m.x >= Rect.Left && m.x <= Rect.Right && m.y >= Rect.Top && m.y <= Rect.Bottom;
    }
    bool IsHot(bool claimed) override { return !claimed && Inside(); }
    bool OnButtonDown(int) override { return Inside(); }
    bool OnButtonUp(int) override { return Inside(); }
    void OnRender() override { Draws++; }
};

static void QueueFrameEvents(int frame) {
    for (int i = 0; i < kEventsPerFrame - 2; i++) {
        float x = float((frame * 7 + i * 13) % 800), y = float((frame * 3 + i * 11) % 500);
        cInput::AddEvent(cInputEvent::NewMove(cVec2(x, y), cVec2(1, 1)), false);
    }
    cVec2 click(float(frame % 800), float(frame % 500));
    cInput::AddEvent(cInputEvent::NewKey(cInputCode::LeftButton, true, click), false);
    cInput::AddEvent(cInputEvent::NewKey(cInputCode::LeftButton, false, click), false);
}

static void BM_WidgetsFrame(benchmark::State& state) {
    cMutex::GetInstance();
    for (int layer = 0; layer < kLayers; layer++)
        for (int i = 0; i < kPerLayer; i++) cWidgets::AddWidget(new Tile(i + layer * 7), layer);
    int frame = 0;
    long allocs = 0;
    for (auto _ : state) {
        QueueFrameEvents(frame++);
        long before = g_Allocations.load();
        cWidgets::HandleInputEvents();
        cWidgets::Render(-1);
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    cWidgets::FreeAll();
}
BENCHMARK(BM_WidgetsFrame)->Unit(benchmark::kMicrosecond);

// The hand-written peer: layers of owned pointers, front to back for input.
static void BM_HandWrittenFrame(benchmark::State& state) {
    cMutex::GetInstance();
    std::vector<Tile*> layers[kLayers];
    for (int layer = 0; layer < kLayers; layer++)
        for (int i = 0; i < kPerLayer; i++) layers[layer].push_back(new Tile(i + layer * 7));
    int frame = 0;
    long allocs = 0;
    for (auto _ : state) {
        QueueFrameEvents(frame++);
        long before = g_Allocations.load();
        Tile* hot = nullptr;
        for (int layer = kLayers - 1; layer >= 0; layer--)
            for (int i = int(layers[layer].size()) - 1; i >= 0; i--)
                if (layers[layer][i]->IsHot(hot != nullptr) && !hot) hot = layers[layer][i];
        benchmark::DoNotOptimize(hot);
        while (cInputEvent* e = cInput::GetEvent()) {
            if (e->IsKey()) {
                bool taken = false;
                for (int layer = kLayers - 1; layer >= 0 && !taken; layer--)
                    for (int i = int(layers[layer].size()) - 1; i >= 0 && !taken; i--)
                        taken = e->KeyMouse.Down ? layers[layer][i]->OnButtonDown(e->KeyMouse.Code)
                                                 : layers[layer][i]->OnButtonUp(e->KeyMouse.Code);
            } else {
                for (int layer = kLayers - 1; layer >= 0; layer--)
                    for (int i = int(layers[layer].size()) - 1; i >= 0; i--)
                        if (layers[layer][i]->OnMouseMove()) break;
            }
            delete e;
        }
        for (int layer = 0; layer < kLayers; layer++)
            for (Tile* t : layers[layer]) t->OnRender();
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    for (int layer = 0; layer < kLayers; layer++)
        for (Tile* t : layers[layer]) delete t;
}
BENCHMARK(BM_HandWrittenFrame)->Unit(benchmark::kMicrosecond);

// 200 windows with a vertical scroll bar laid out every frame (no peer: the
// figure to watch is the time per window and that a frame allocates nothing).
static void BM_WndLayout(benchmark::State& state) {
    struct Metrics : cTheme {
        Metrics() { SetStandardMetrics(); }
        void Draw(const DrawArgs&) const override {}
    } theme;
    cWnd root;
    root.Theme = &theme;
    root.Bounds = root.ClientArea = cRect(0, 0, 1280, 1024);
    root.VScrollBar = true;
    root.RelClient = cRect(0, -20000, 1264, 0);
    for (int i = 0; i < 200; i++) {
        cWnd* w = new cWnd;
        w->Parent = &root;
        w->Theme = &theme;
        w->Bounds = w->ClientArea = cRect(0, float(i) * 100, 300, float(i) * 100 + 90);
        w->VScrollBar = w->Sizable = true;
        w->RelClient = cRect(0, -400, 284, 0);
        root.AddChild(w);
    }
    long allocs = 0;
    for (auto _ : state) {
        long before = g_Allocations.load();
        root.CalcRects();
        for (int i = 0; i < root.Children.Count(); i++) root.Children[i]->CalcRects();
        allocs += g_Allocations.load() - before;
        benchmark::DoNotOptimize(root.Children[199]->VThumb);
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 200);
    cWidgets::FreeAll();
}
BENCHMARK(BM_WndLayout)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
