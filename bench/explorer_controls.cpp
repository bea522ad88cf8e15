// Building the explorer's controls of a 200-member object: five sub-objects
// (five nested panels under the object's own) of 40 leaves each (8 floats,
// 8 ints, 8 bools, 8 strings, 8 three-float vectors, whose edits are parts).
//   - Factory: the member control factory over the object, with its control
//     records, then the panel freed.
//   - Direct: the peer, the same windows constructed and added by hand (no
//     reflection, no records), then freed.
// Widgets are only built, never drawn, on a theme with standard metrics
// that draws nothing.
//
// Run warm, with glibc told to keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_explorer_controls
#include <benchmark/benchmark.h>

#include <cstring>

#include "ExplorerBenchObject.h"
#include "classengine/cClass.h"
#include "explorer/cClassExplorer.h"
#include "widgets/cCheckBox.h"
#include "widgets/cEdit.h"
#include "widgets/cEditVec.h"
#include "widgets/cPanel.h"
#include "widgets/cTheme.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

using orvex_bench::cBenchGroup;
using orvex_bench::cBenchObject;
const int kEach = orvex_bench::kExplorerEach;

// Standard metrics; draws nothing.
struct BenchTheme : cTheme {
    BenchTheme() { SetStandardMetrics(); }
    void Draw(const DrawArgs&) const override {}
};

// Both windows the explorer's constructor could ask for use the bench theme,
// and the registry holds a root form like the explorer's.
struct Scene {
    BenchTheme theme;
    cForm* root;
    cClassExplorer::Stub* stub;
    cBenchObject object;
    Scene() {
        cTheme::WindowsStandard = cTheme::Fragile = &theme;
        root = new cForm(nullptr, "Bench", cRect(0, 0, 528, 900), &theme);
        cWidgets::AddWidget(root, 3);
        stub = new cClassExplorer::Stub(true);
        cWidgets::AddWidget(stub, 3);
        // Every sub-object open, as after the user expanded them.
        for (cBenchGroup& group : object.Groups) group.Flags |= 1;
    }
    ~Scene() {
        cWidgets::FreeWidget(stub, true);
        cWidgets::FreeWidget(root, true);
        cWidgets::FreeDead();
        cTheme::WindowsStandard = cTheme::Fragile = nullptr;
    }
    void ClearRecords() {
        stub->ControlClasses.Clear();
        stub->ControlParents.Clear();
        stub->ControlDatas.Clear();
        stub->ControlFocusDatas.Clear();
        stub->ControlExtras.Clear();
        stub->Controls.Clear();
        stub->ControlIDs.Clear();
        stub->ControlNames.Clear();
    }
    void FreeControls() {
        while (!root->Children.IsEmpty()) cWidgets::FreeWidget(root->Children.Last(), true);
        cWidgets::FreeDead();
    }
};

cPanel* AddPanel(cWnd* parent, const char* caption) {
    cPanel* panel = new cPanel(parent, caption, true, true);
    parent->AddChild(panel);
    return panel;
}

// The labels the factory shows ("F0" reads "F 0").
const char* Caption(char kind, int k) {
    static char captions[5][kEach][4];
    const char kinds[] = "FIBSV";
    int row = int(std::strchr(kinds, kind) - kinds);
    char* text = captions[row][k];
    text[0] = kind, text[1] = ' ', text[2] = char('0' + k), text[3] = 0;
    return text;
}

void BuildDirectly(cWnd* root, cBenchObject& object) {
    static const char* const groupNames[] = {"Group A", "Group B", "Group C", "Group D", "Group E"};
    cPanel* top = AddPanel(root, "");
    top->SetSimple(true);
    for (int g = 0; g < 5; g++) {
        cBenchGroup& group = object.Groups[g];
        cPanel* panel = AddPanel(top, groupNames[g]);
        panel->Expanded = true;
        for (int k = 0; k < kEach; k++) {
            panel->AddChild(new cEdit(panel, &group.Floats[k], Caption('F', k), 0, 0, 0, true, true));
            panel->AddChild(new cEdit(panel, &group.Ints[k], Caption('I', k), 0, 0, 0, true, true));
            panel->AddChild(new cCheckBox(panel, &group.Bools[k], Caption('B', k), 0, 0, 0, true, true));
            panel->AddChild(new cEdit(panel, &group.Strs[k], Caption('S', k), 0, 0, 0, true, true));
            cEditVec* vec = new cEditVec(3, panel, &group.Vecs[k].x, Caption('V', k), true, true);
            vec->Align = 0;
            panel->AddChild(vec);
        }
    }
}

void BM_Factory(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.ClearRecords();
        scene.stub->CreateControls(scene.root, nullptr, &scene.object, nullptr, nullptr, nullptr, true);
        benchmark::DoNotOptimize(scene.stub->Controls.Count());
        scene.FreeControls();
    }
    state.counters["records"] = scene.stub->Controls.Count();
}
BENCHMARK(BM_Factory)->Unit(benchmark::kMicrosecond);

void BM_Direct(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        BuildDirectly(scene.root, scene.object);
        benchmark::DoNotOptimize(scene.root->Children.Count());
        scene.FreeControls();
    }
}
BENCHMARK(BM_Direct)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
