// An edited spline of 100 nodes (a wavy ring of radius 200, about 1,300
// units long) against what a user would write by hand.
//   - A steady edited frame: the registry's layer 0 pass, so FillCache plus
//     OnRender (tools kept, handles drawn, labels, about 1,300 squares). The
//     peer draws the same handles and labels, fills the same 99 segments'
//     chord-sum lengths into a reused array and samples the same points into
//     a reused std::vector for the same squares call. "allocs" counts heap
//     blocks per frame (goal: zero).
//   - Closest point: CalcClosestPointPlaceAccurate (tolerance 1e-4) for 1,000
//     points around the ring, against dense sampling in double precision
//     (2,000 samples a segment, the brute force a user would write). The
//     counter "maxErr" is the largest excess of the accurate distance over
//     the brute-force one.
//   - The edited frame again at 1,000 and 10,000 nodes, for its growth.
// Nothing reaches a GPU: the viewer sits on the tests' recording back end
// with its per-draw calls dropped (they record texts and vertex copies), so
// "allocs" is the engine's own. The labels' fonts are cells put into the
// font cache under the names the spline asks for.
//
// Run warm, with glibc told to keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_assets_spline
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "CountingMalloc.h"
#include "assets/cSpline.h"
#include "foundation/cMutex.h"
#include "render/cFont.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/FontFixture.h"
#include "tests/support/RecordingRender.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

const int kNodes = 100;

// A ring with a wave in height, handles along the tangent.
void BuildRing(cSpline* spline, int nodes = kNodes) {
    std::vector<cVec3> points(static_cast<size_t>(nodes));
    for (int i = 0; i < nodes; i++) {
        double a = 2 * M_PI * i / (nodes - 1) * 0.99;
        points[size_t(i)] = cVec3(float(200 * std::cos(a)), float(200 * std::sin(a)), float(10 * std::sin(7 * a)));
    }
    spline->SetFromPoints(points.data(), nodes);
}

// The recording back end without the per-draw calls.
struct QuietRender : orvex_test::RecordingRender {
    void SetShader(int) override {}
    void SetTexture(int, int) override {}
    void SetSamplerState(int, int) override {}
    void DrawArrays(cTopology::Enum, const void*, int) override {}
    void DrawIndexed(cTopology::Enum, const void*, int, const void*, int, int) override {}
};
cRender::Stub* CreateQuietRender() { return new QuietRender; }

// The spline's label fonts, once.
void AddLabelFonts() {
    static bool s_Done;
    if (s_Done) return;
    s_Done = true;
    for (const char* name : {"Tahoma B8", "Calibri 11"}) {
        cRender_FONT entry;
        entry.Name = name;
        entry.Font = orvex_test::MakeFont(10, 13, 0, orvex_test::GlyphRange(32, 126, 5, 8, 7));
        cRender::GetRenderFonts()->Add(entry);
    }
}

// A viewer on the quiet back end looking at the ring from above.
struct Scene {
    cViewer viewer;
    cSpline spline;
    explicit Scene(int nodes = kNodes) {
        cMutex::GetInstance();
        cRender::SetBackEndFactory(CreateQuietRender);
        cRender::Init(0);
        AddLabelFonts();
        viewer.Viewport = cRect(0, 0, 1280, 1024);
        viewer.Pos = cVec3(0, 0, 600);
        viewer.Update(false);
        cRender::SetViewer(&viewer);
        BuildRing(&spline, nodes);
    }
    ~Scene() {
        g_ManipulatorsType = 0;
        spline.FreeTools();
        cWidgets::FreeAll();
        cRender::SetViewer(nullptr);
        cRender::Free();
        cRender::SetBackEndFactory(nullptr);
    }
};

/* ==== a steady edited frame ==== */

static void BM_SplineEditedFrame(benchmark::State& state) {
    Scene scene;
    scene.spline.Edit();
    for (int i = 0; i < 3; i++) cWidgets::Render(0);  // tools made, lists grown
    long allocs = 0;
    for (auto _ : state) {
        long before = g_Allocations.load();
        cWidgets::Render(0);
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.counters["squares"] = double(int(scene.spline.GetTotalLength()) + 1);
}
BENCHMARK(BM_SplineEditedFrame)->Unit(benchmark::kMicrosecond);

// The same segments filled and sampled by hand into reused arrays.
static void BM_HandWrittenFrame(benchmark::State& state) {
    Scene scene;
    const int n = scene.spline.Nodes.Count() - 1;
    std::vector<cSegBezier<cVec3>> beziers(static_cast<size_t>(n));
    std::vector<float> ends(static_cast<size_t>(n));
    std::vector<cVec3> points;
    const cVec3 origin = scene.spline.Transform.Translate;
    const int font = cRender::GetFontID("Calibri 11");
    long allocs = 0;
    for (auto _ : state) {
        long before = g_Allocations.load();
        for (int i = 0; i <= n; i++) {
            const cSpline_Node* node = scene.spline.Nodes[i];
            cRender::DrawLine(origin + node->EP, origin + node->CV0, cColor::Blue);
            cRender::DrawLine(origin + node->EP, origin + node->CV1, cColor::Blue);
            char label[16];
            snprintf(label, sizeof label, "EP%d", i + 1);
            cRender::DrawString(font, label, origin + node->EP, cColor::Green);
        }
        float total = 0;
        for (int i = 0; i < n; i++) {
            const cSpline_Node* a = scene.spline.Nodes[i];
            const cSpline_Node* b = scene.spline.Nodes[i + 1];
            beziers[size_t(i)] = cSegBezier<cVec3>(a->EP, a->CV1, b->CV0, b->EP);
            cVec3 previous = a->EP;
            for (int k = 1; k <= 100; k++) {
                cVec3 p = beziers[size_t(i)].GetValue(k * 0.01f);
                total += p.Distance(previous);
                previous = p;
            }
            ends[size_t(i)] = total;
        }
        points.clear();
        int segment = 0;
        for (float t = 0; t < 1 + cMath::Epsilon; t += 1 / total) {
            float len = t * total;
            while (segment < n - 1 && len > ends[size_t(segment)]) segment++;
            float start = segment > 0 ? ends[size_t(segment - 1)] : 0;
            float u = (len - start) / (ends[size_t(segment)] - start);
            points.push_back(beziers[size_t(segment)].GetValue(u > 1 ? 1 : u));
        }
        cRender::DrawBillboardQuadsSolid(points.data(), int(points.size()), 0.5f, cColor::Red);
        allocs += g_Allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.counters["squares"] = double(points.size());
}
BENCHMARK(BM_HandWrittenFrame)->Unit(benchmark::kMicrosecond);

// The same frame at 1,000 and 10,000 nodes: each node is labelled with its
// place, handed down by the spline; a node searching its list for its place
// made the frame cost the square of the node count. Ten times the nodes cost
// about ten times the time (the fitted "BigO" line).
static void BM_SplineEditedFrameNodes(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    scene.spline.Edit();
    for (int i = 0; i < 3; i++) cWidgets::Render(0);
    for (auto _ : state) cWidgets::Render(0);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplineEditedFrameNodes)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

/* ==== closest point ==== */

// Query points scattered around the ring, inside and outside it.
std::vector<cVec3> Queries() {
    std::vector<cVec3> queries;
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    for (int i = 0; i < 1000; i++) {
        float a = next() * 6.2831853f, r = 120 + next() * 160;
        queries.push_back(cVec3(r * std::cos(a), r * std::sin(a), next() * 60 - 30));
    }
    return queries;
}

// The squared distance from q to the spline's curve by dense sampling in double.
double BruteForceDistSq(const cSpline& spline, const cVec3& q) {
    double best = 1e300;
    for (int i = 0; i < spline.Segments.Count(); i++) {
        const cSegBezier<cVec3>& b = spline.Segments[i].Bezier;
        for (int k = 0; k <= 2000; k++) {
            double u = k / 2000.0, v = 1 - u;
            double w0 = v * v * v, w1 = 3 * u * v * v, w2 = 3 * u * u * v, w3 = u * u * u;
            double x = w0 * b.P0.x + w1 * b.P1.x + w2 * b.P2.x + w3 * b.P3.x - q.x;
            double y = w0 * b.P0.y + w1 * b.P1.y + w2 * b.P2.y + w3 * b.P3.y - q.y;
            double z = w0 * b.P0.z + w1 * b.P1.z + w2 * b.P2.z + w3 * b.P3.z - q.z;
            double d = x * x + y * y + z * z;
            if (d < best) best = d;
        }
    }
    return best;
}

static void BM_ClosestPointAccurate(benchmark::State& state) {
    cSpline spline;
    BuildRing(&spline);
    const std::vector<cVec3> queries = Queries();
    size_t q = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline.CalcClosestPointPlaceAccurate(queries[q], 1e-4f));
        q = (q + 1) % queries.size();
    }
    state.SetItemsProcessed(state.iterations());
    double maxErr = 0;
    for (const cVec3& p : queries) {
        cVec3 found = spline.GetValue(spline.CalcClosestPointPlaceAccurate(p, 1e-4f));
        double err = found.Distance(p) - std::sqrt(BruteForceDistSq(spline, p));
        if (err > maxErr) maxErr = err;
    }
    state.counters["maxErr"] = maxErr;
}
BENCHMARK(BM_ClosestPointAccurate);

static void BM_ClosestPointBruteForce(benchmark::State& state) {
    cSpline spline;
    BuildRing(&spline);
    const std::vector<cVec3> queries = Queries();
    size_t q = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BruteForceDistSq(spline, queries[q]));
        q = (q + 1) % queries.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClosestPointBruteForce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
