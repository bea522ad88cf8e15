// The controls against what a user would write by hand.
//   - Typing 1,000 characters into one string field: each key goes through
//     OnChar, then the caret is found for a mouse x (ToCarriagePos) and the
//     text scrolled to the caret (Scroll), as a frame does. The peer keeps a
//     std::string and does the same measuring with the same font.
//   - A panel of 200 controls (100 number fields, 100 buttons) laid out and
//     drawn every frame through the registry, every value changed and so
//     formatted anew each frame. The peer lays out the same rectangles,
//     formats into a stack buffer and hands one reused DrawArgs to the
//     theme. "allocs" counts heap blocks per frame (goal: zero).
// Text is measured in a font of fixed 7 px cells put into the font cache
// (no renderer is needed to measure).
//
// Run warm, with glibc told to keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_widgets_controls
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchCellFont.h"
#include "CountingMalloc.h"
#include "foundation/cMutex.h"
#include "render/cFont.h"
#include "render/cRender.h"
#include "tests/render/FontFixture.h"
#include "widgets/cButton.h"
#include "widgets/cEdit.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

const int kTyped = 1000;
const int kRows = 100;  // each a number field and a button

int CellFont() { return BenchCellFont(); }

// Standard metrics, the cell font, draws nothing but counts.
struct BenchTheme : cTheme {
    mutable long Draws = 0;
    BenchTheme() {
        SetStandardMetrics();
        ButtonFontID = EditFontID = LabelFontID = CellFont();
    }
    void Draw(const DrawArgs& args) const override {
        Draws++;
        benchmark::DoNotOptimize(args.Text.Length);
    }
};

// The root a form would be: active, holds the focus.
struct Root : cWnd {
    cWnd* Focus = nullptr;
    explicit Root(const cTheme* theme, float height) {
        Theme = theme;
        Visible = Enabled = true;
        InitTends();
        Bounds = ClientArea = cRect(0, 0, 1280, height);
    }
    bool IsActive() override { return true; }
    bool HasFocus(cWnd* w) override { return Focus == w; }
    void SetFocus(cWnd* w) override { Focus = w; }
    void OnRender() override { CalcRects(); }
};

}  // namespace

/* ==== typing ==== */

static void BM_EditTyping(benchmark::State& state) {
    cMutex::GetInstance();
    BenchTheme theme;
    Root* root = new Root(&theme, 600);
    cWidgets::AddWidget(root, 3);
    cStr value;
    cEdit* edit = new cEdit(root, &value, "Name", 100, -50, 0, true, true);
    root->AddChild(edit);
    cWidgets::Render(3);
    long allocs = 0;
    for (auto _ : state) {
        edit->OnTabStop();
        long before = g_Allocations.load();
        for (int i = 0; i < kTyped; i++) {
            edit->OnChar('a' + i % 26, -1);
            benchmark::DoNotOptimize(edit->ToCarriagePos(300));
            edit->Scroll();
        }
        allocs += g_Allocations.load() - before;
        benchmark::DoNotOptimize(edit->ScrollX);
        edit->Text.Clear();
        edit->Undos.Clear();
        cWidgets::ReleaseCapture();
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kTyped);
    cWidgets::FreeAll();
}
BENCHMARK(BM_EditTyping)->Unit(benchmark::kMillisecond);

// A field written by hand: one string, the caret found by walking the
// characters' advances, the scroll from the advance of the text before it.
static void BM_HandWrittenTyping(benchmark::State& state) {
    int font = CellFont();
    std::string text, before;  // reserved: no allocation while typing
    text.reserve(kTyped + 1);
    before.reserve(kTyped + 1);
    char one[2] = {0, 0};
    float left = 105, right = 344;
    float scroll = 0;
    for (auto _ : state) {
        text.clear();
        int caret = 0;
        for (int i = 0; i < kTyped; i++) {
            text.insert(text.begin() + caret, char('a' + i % 26));
            caret++;
            // The caret for a mouse x: the nearest character boundary.
            float pen = left + scroll, best = 1e30f;
            int nearest = 0;
            for (size_t k = 0; k <= text.size(); k++) {
                float d = pen > 300 ? pen - 300 : 300 - pen;
                if (d < best) {
                    best = d;
                    nearest = int(k);
                }
                if (k == text.size()) break;
                one[0] = text[k];
                pen += cRender::MeasureStringCells(font, one).Width();
            }
            benchmark::DoNotOptimize(nearest);
            // Scroll to the caret.
            before.assign(text, 0, size_t(caret));
            float caretX = cRender::MeasureStringCells(font, before.c_str()).Width();
            float at = left + scroll + caretX;
            if (at < left) scroll = -caretX;
            if (at > right) scroll = (right - left) - caretX;
            if (scroll > 0) scroll = 0;
        }
        benchmark::DoNotOptimize(scroll);
    }
    state.SetItemsProcessed(state.iterations() * kTyped);
}
BENCHMARK(BM_HandWrittenTyping)->Unit(benchmark::kMillisecond);

/* ==== a panel of controls ==== */

static int ints[kRows];
static float floats[kRows];

// Every value new, so that every field formats anew.
static void ChangeValues(int frame) {
    for (int i = 0; i < kRows; i++) {
        ints[i] = frame * 7 + i;
        floats[i] = float(frame) * 0.25f + float(i);
    }
}

static void BM_ControlsFrame(benchmark::State& state) {
    cMutex::GetInstance();
    BenchTheme theme;
    Root* root = new Root(&theme, 2600);
    cWidgets::AddWidget(root, 3);
    for (int i = 0; i < kRows; i++) {
        float y = -10 - 25.0f * float(i);
        cEdit* e = i % 2 ? new cEdit(root, &floats[i], "Value", 200, y, 0, true, true)
                         : new cEdit(root, &ints[i], "Count", 200, y, 0, true, true);
        root->AddChild(e);
        root->AddChild(new cButton(root, "Apply", 400, y, 0, true, true));
    }
    int frame = 0;
    long allocs = 0;
    cWidgets::Render(3);
    for (auto _ : state) {
        ChangeValues(++frame);
        long before = g_Allocations.load();
        cWidgets::HandleInputEvents();
        cWidgets::Render(3);
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 2 * kRows);
    cWidgets::FreeAll();
}
BENCHMARK(BM_ControlsFrame)->Unit(benchmark::kMicrosecond);

// The same rectangles, texts and draws in one loop.
static void BM_HandWrittenControlsFrame(benchmark::State& state) {
    BenchTheme theme;
    int font = CellFont();
    cTheme::DrawArgs args;
    char value[32];
    int frame = 0;
    long allocs = 0;
    for (auto _ : state) {
        ChangeValues(++frame);
        long before = g_Allocations.load();
        for (int i = 0; i < kRows; i++) {
            float top = 2600 - 10 - 25.0f * float(i);
            const char* caption = i % 2 ? "Value" : "Count";
            float captionWidth = cRender::MeasureStringCells(font, caption).Width() + 12;
            if (i % 2)
                snprintf(value, sizeof(value), "%.3f", double(floats[i]));
            else
                snprintf(value, sizeof(value), "%d", ints[i]);
            args.Part = cTheme::Parts::Edit;
            args.Rect = cRect(200, top - 21, 275, top);
            args.CaptionRect = cRect(200 - captionWidth, top - 21, 200, top);
            args.Text = value;
            args.Caption = caption;
            theme.Draw(args);
            float textWidth = cRender::MeasureStringCells(font, "Apply").Width();
            args.Part = cTheme::Parts::Button;
            args.Rect = cRect(400, top - 23, 400 + (textWidth > 65 ? textWidth : 65) + 10, top);
            args.Text = "Apply";
            theme.Draw(args);
        }
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 2 * kRows);
}
BENCHMARK(BM_HandWrittenControlsFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
