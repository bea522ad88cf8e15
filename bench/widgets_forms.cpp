// One frame of a form against the layout a user would write by hand: a form
// docked in a 1024 x 768 desktop, a tool bar of 20 controls and 200 labels
// in 10 titled panels inside one panel, laid out and drawn through a theme
// that only counts its calls. The hand-written side places the same
// rectangles with plain loops over plain structs and makes the same theme
// calls. "allocs" counts heap blocks per frame (goal: zero for the form).
//
// Run warm, with glibc told to keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_widgets_forms
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "CountingMalloc.h"
#include "foundation/cMutex.h"
#include "foundation/cTimer.h"
#include "widgets/cForm.h"
#include "widgets/cPanel.h"
#include "widgets/cToolBar.h"
#include "widgets/cWidgets.h"

using namespace orvex;

static const int kToolControls = 20;
static const int kPanels = 10;
static const int kLabelsPerPanel = 20;

// Standard metrics; draws nothing, counts the calls.
struct CountingTheme : cTheme {
    mutable long Calls = 0;
    CountingTheme() { SetStandardMetrics(); }
    void Draw(const DrawArgs&) const override { Calls++; }
};

// A label-sized control: placed at Pos by Align in its parent's content,
// drawn as one theme part.
struct Label : cWnd {
    cStr Text;
    cRect Rel = cRect::Empty;

    Label(cWnd* parent, const char* text) : Text(text) {
        Parent = parent;
        Theme = parent->Theme;
        Visible = Enabled = true;
        InitTends();
    }
    cRect GetRelBounds() override { return Rel; }
    float GetWithinToolBarWidth() override { return 32; }
    void OnRender() override {
        cRect r(0, 0, 240, 21);
        r.AlignPoint(Align < 0 ? 0 : Align, Pos.x, Pos.y);
        Rel = r;
        float x = std::floor(Parent->Content.Left + 0.5f), y = std::floor(Parent->Content.Bottom + 0.5f);
        Bounds = cRect(r.Left + x, r.Top + y, r.Right + x, r.Bottom + y);
        static cTheme::DrawArgs args;
        args.Part = cTheme::Parts::Label;
        args.Rect = Bounds;
        args.ClipRect = Parent->ChildClip;
        args.Text = Text;
        GetTheme().Draw(args);
    }
};

static void BM_FormFrame(benchmark::State& state) {
    cMutex::GetInstance();
    cTimer::Acquire();
    CountingTheme theme;
    auto* desktop = new cWnd();
    desktop->Theme = &theme;
    desktop->Visible = desktop->Enabled = true;
    desktop->Bounds = desktop->ClientArea = cRect(0, 0, 1024, 768);
    cWidgets::AddWidget(desktop, 3);
    desktop->CalcRects();
    auto* form = new cForm(desktop, "Properties", cRect(500, 60, 1000, 740), &theme);
    form->FixedContentWidth = true;
    desktop->AddChild(form);
    auto* bar = new cToolBar(form, true, true);
    form->SetToolBar(bar);
    for (int i = 0; i < kToolControls; i++) bar->AddChild(new Label(bar, "Tool"));
    auto* top = new cPanel(form, "Object", true, true);
    top->Expanded = true;
    form->AddChild(top);
    for (int p = 0; p < kPanels; p++) {
        auto* panel = new cPanel(top, "Group", true, true);
        panel->Expanded = true;
        top->AddChild(panel);
        for (int i = 0; i < kLabelsPerPanel; i++) panel->AddChild(new Label(panel, "Property name"));
    }
    for (int i = 0; i < 8; i++) cWidgets::Render(3);  // settle the nested layout
    long allocs = 0;
    for (auto _ : state) {
        long before = g_Allocations.load();
        cWidgets::HandleInputEvents();
        cWidgets::Render(3);
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.counters["draws"] = benchmark::Counter(double(theme.Calls), benchmark::Counter::kAvgIterations);
    cWidgets::FreeAll();
}
BENCHMARK(BM_FormFrame)->Unit(benchmark::kMicrosecond);

// The hand-written peer: the same rectangles from plain loops.
struct Item {
    cRect Rect;
    cStr Text;
};

static void BM_HandWrittenFrame(benchmark::State& state) {
    CountingTheme theme;
    std::vector<Item> tools(kToolControls, Item{cRect::Empty, "Tool"});
    std::vector<Item> groups(kPanels, Item{cRect::Empty, "Group"});
    std::vector<Item> labels(kPanels * kLabelsPerPanel, Item{cRect::Empty, "Property name"});
    const cRect desktop(0, 0, 1024, 768);
    cRect form(500, 60, 1000, 740);
    cTheme::DrawArgs args;
    auto draw = [&](cTheme::Parts::Enum part, const cRect& rect, const cStr* text) {
        args.Part = part;
        args.Rect = rect;
        args.ClipRect = desktop;
        if (text) args.Text = *text;
        theme.Draw(args);
    };
    long allocs = 0;
    for (auto _ : state) {
        long before = g_Allocations.load();
        // Form: frame, caption, text, three buttons, client, grip, two scroll bars.
        form.Left = std::fmax(desktop.Left, form.Left);
        form.Right = std::fmin(desktop.Right, form.Right);
        cRect client(form.Left + 6, form.Top + 26, form.Right - 6, form.Bottom - 25 - 34);
        for (int part = 13; part <= 22; part++) draw(cTheme::Parts::Enum(part), form, nullptr);
        for (int part = 1; part <= 12; part++) draw(cTheme::Parts::Enum(part), client, nullptr);
        float x = client.Left;
        for (Item& t : tools) {
            t.Rect = cRect(x, form.Bottom - 25 - 30, x + 32, form.Bottom - 25);
            x += 32;
            draw(cTheme::Parts::Label, t.Rect, &t.Text);
        }
        float valueX = std::fmax(185.0f, std::floor(185.0f / 491.0f * client.Width() + 0.5f));
        float y = client.Bottom - 20;
        for (int p = 0; p < kPanels; p++) {
            cRect panel(client.Left, 0, client.Right, y);
            y -= 20 + 10;
            for (int i = 0; i < kLabelsPerPanel; i++) {
                Item& l = labels[p * kLabelsPerPanel + i];
                l.Rect = cRect(client.Left + valueX, y - 21, client.Left + valueX + 240, y);
                y -= 31;
                draw(cTheme::Parts::Label, l.Rect, &l.Text);
            }
            panel.Top = y;
            draw(cTheme::Parts::Panel, panel, &groups[p].Text);
        }
        benchmark::DoNotOptimize(labels.data());
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.counters["draws"] = benchmark::Counter(double(theme.Calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HandWrittenFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
