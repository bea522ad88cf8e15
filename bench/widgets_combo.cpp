// A combo box of 10,000 items against what a user would write by hand.
//   - SetItems: the choices copied and the widest text measured. The peer
//     copies a std::vector<std::string> and measures the same texts.
//   - Opening: a list made against the box and placed in the viewport,
//     scrolled to the chosen item (5,000), then freed. The peer copies the
//     texts and works out the same rectangle and scroll position.
//   - A steady frame of the open list: input pass and pop-up layer drawn
//     through the registry (8 rows laid out, their texts handed to the
//     theme). The peer lays out the same 8 rows and hands one reused
//     DrawArgs to the theme. "allocs" counts heap blocks per frame (goal:
//     zero).
// Text is measured in a font of fixed 7 px cells put into the font cache;
// the viewer sits on the tests' recording back end (nothing is drawn).
//
// Run warm, with glibc told to keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_widgets_combo
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchCellFont.h"
#include "CountingMalloc.h"
#include "foundation/cMutex.h"
#include "render/cFont.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/FontFixture.h"
#include "tests/support/RecordingRender.h"
#include "widgets/cComboBox.h"
#include "widgets/cComboBoxDropDown.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

const int kItems = 10000;
const int kChosen = 5000;

int CellFont() { return BenchCellFont(); }

// Standard metrics, the cell font; draws nothing but reads what it is given.
struct BenchTheme : cTheme {
    mutable long Draws = 0;
    BenchTheme() {
        SetStandardMetrics();
        ComboBoxFontID = CellFont();
    }
    void Draw(const DrawArgs& args) const override {
        Draws++;
        for (int i = 0; i < args.Items.Count(); i++) benchmark::DoNotOptimize(args.Items[i].Length);
    }
};

// The root a form would be: active, holds the focus.
struct Root : cWnd {
    explicit Root(const cTheme* theme) {
        Theme = theme;
        Visible = Enabled = true;
        InitTends();
        Bounds = ClientArea = cRect(0, 0, 1280, 1024);
    }
    bool IsActive() override { return true; }
    void OnRender() override { CalcRects(); }
};

const cList<cStr>& Items() {
    static cList<cStr> items;
    if (items.IsEmpty()) {
        char text[32];
        for (int i = 0; i < kItems; i++) {
            std::snprintf(text, sizeof text, "Material %05d", i);
            items.Add(cStr(text));
        }
    }
    return items;
}

const std::vector<std::string>& StdItems() {
    static std::vector<std::string> items;
    if (items.empty())
        for (int i = 0; i < kItems; i++) items.push_back(Items()[i].Ptr());
    return items;
}

// A viewer of 1280 x 1024 on the recording back end, and a combo box on a
// root at (100, 900).
struct Scene {
    orvex_test::RecordingRenderer render;
    cViewer viewer;
    BenchTheme theme;
    Root* root;
    cComboBox* combo;
    int value = kChosen;
    Scene() {
        cMutex::GetInstance();
        viewer.Viewport = cRect(0, 0, 1280, 1024);
        cRender::SetViewer(&viewer);
        root = new Root(&theme);
        cWidgets::AddWidget(root, 3);
        combo = new cComboBox(root, &value, "Material", Items(), 100, -124, 0, true, true);
        root->AddChild(combo);
        cWidgets::Render(3);
    }
    ~Scene() { cWidgets::FreeAll(); }
};

// The hand-written list: rows against a box, scrolled to the chosen item.
struct HandList {
    std::vector<std::string> items;
    cRect bounds;
    int first = 0;
};

void PlaceByHand(HandList* list, const cRect& box, const cRect& viewport, int chosen) {
    const float rowH = 16, border = 1;
    int rows = int(list->items.size()) < 8 ? int(list->items.size()) : 8;
    float roomBelow = box.Top - viewport.Top, roomAbove = viewport.Bottom - box.Bottom;
    for (;;) {
        float h = 2 * border + float(rows > 1 ? rows : 1) * rowH;
        bool below = roomBelow >= roomAbove || roomBelow >= h;
        list->bounds = below ? cRect(box.Left, box.Top - h, box.Right, box.Top) : cRect(box.Left, box.Bottom, box.Right, box.Bottom + h);
        if (h <= (below ? roomBelow : roomAbove) || rows <= 3) break;
        rows--;
    }
    list->first = chosen > rows - 1 ? chosen - (rows - 1) : 0;
}

}  // namespace

/* ==== SetItems ==== */

static void BM_ComboSetItems(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.combo->SetItems(Items());
        benchmark::DoNotOptimize(scene.combo->Widest);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ComboSetItems)->Unit(benchmark::kMicrosecond);

static void BM_HandWrittenSetItems(benchmark::State& state) {
    int font = CellFont();
    std::vector<std::string> mine;
    for (auto _ : state) {
        mine = StdItems();
        float widest = 0;
        for (const std::string& s : mine) widest = std::fmax(widest, cRender::MeasureStringCells(font, s.c_str()).Width());
        benchmark::DoNotOptimize(widest);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_HandWrittenSetItems)->Unit(benchmark::kMicrosecond);

/* ==== opening ==== */

static void BM_ComboOpen(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        cComboBoxDropDown list(scene.combo);
        benchmark::DoNotOptimize(list.FirstRow);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ComboOpen)->Unit(benchmark::kMicrosecond);

static void BM_HandWrittenOpen(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        HandList list;
        list.items = StdItems();
        std::vector<cRect> rects(list.items.size(), cRect::Empty);
        PlaceByHand(&list, scene.combo->AnchorRect, scene.viewer.Viewport, kChosen);
        benchmark::DoNotOptimize(list.first);
        benchmark::DoNotOptimize(rects.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_HandWrittenOpen)->Unit(benchmark::kMicrosecond);

/* ==== a steady frame of the open list ==== */

static void BM_ComboListFrame(benchmark::State& state) {
    Scene scene;
    auto* list = new cComboBoxDropDown(scene.combo);
    cWidgets::AddWidget(list, 4);
    for (int i = 0; i < 3; i++) {  // settle: tends, scroll bar, rows
        cWidgets::HandleInputEvents();
        cWidgets::Render(4);
    }
    long allocs = 0;
    for (auto _ : state) {
        long before = g_Allocations.load();
        cWidgets::HandleInputEvents();
        cWidgets::Render(4);
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(list->LastRow - list->FirstRow + 1);
    state.SetItemsProcessed(state.iterations() * (list->LastRow - list->FirstRow + 1));
}
BENCHMARK(BM_ComboListFrame)->Unit(benchmark::kMicrosecond);

// The same 8 rows and one draw, in one loop.
static void BM_HandWrittenListFrame(benchmark::State& state) {
    Scene scene;
    HandList hand;
    hand.items = StdItems();
    PlaceByHand(&hand, scene.combo->AnchorRect, scene.viewer.Viewport, kChosen);
    cTheme::DrawArgs args;
    for (auto _ : state) {
        const float rowH = 16;
        args.Part = cTheme::Parts::DropDownList;
        args.Rect = hand.bounds;
        args.Items.Clear();
        args.ItemRects.Clear();
        for (int i = hand.first; i < hand.first + 8; i++) {
            float top = hand.bounds.Bottom - 1 - float(i - hand.first) * rowH;
            args.Items.SetCount(args.Items.Count() + 1);
            args.Items.Last() = hand.items[size_t(i)].c_str();
            args.ItemRects.Add(cRect(hand.bounds.Left + 1, top - rowH, hand.bounds.Right - 17, top));
        }
        args.Selected = kChosen - hand.first;
        scene.theme.Draw(args);
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_HandWrittenListFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
