// BSP tree and collision mesh: nearest segment hits through the tree against
// a ray/triangle loop over every triangle (10k-triangle soup); tree build
// time at 1k and 4k triangles (the splitter search is quadratic per node);
// collision sweeps over a 10k-triangle terrain with and without the tree.
// Compare each pair from one run, both sides warm: run with
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
// so that freed memory is kept and page faults do not weigh on one side.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "assets/cBsp.h"
#include "assets/cCollisionMesh.h"
#include "foundation/cMath.h"

using namespace orvex;

namespace {

struct Corners {
    cVec3 A, B, C;
};

std::vector<Corners> Soup(int count, unsigned seed) {
    std::vector<Corners> soup(count);
    cMath::Randomize(seed);
    for (Corners& t : soup) {
        cVec3 centre = cVec3::RandRange1() * 50;
        t.A = centre + cVec3::RandRange1() * 2;
        t.B = centre + cVec3::RandRange1() * 2;
        t.C = centre + cVec3::RandRange1() * 2;
    }
    return soup;
}

void FillTree(cBsp* bsp, const std::vector<Corners>& soup) {
    for (size_t i = 0; i < soup.size(); i++) bsp->AddTriangle(soup[i].A, soup[i].B, soup[i].C, int(i));
}

struct Segment {
    cVec3 Start, End;
};

std::vector<Segment> Segments(int count) {
    std::vector<Segment> segments(count);
    cMath::Randomize(7);
    for (Segment& s : segments) {
        s.Start = cVec3::RandRange1() * 55;
        s.End = s.Start + cVec3::RandRange1() * 30;
    }
    return segments;
}

// The nearest hit by testing every triangle.
bool BruteIntersects(const std::vector<Corners>& soup, const Segment& s, cVec3* point) {
    cVec3 dir = s.End - s.Start;
    float best = 2;
    for (const Corners& t : soup) {
        float u, v, along;
        if (cVec3::RayTri(s.Start, dir, t.A, t.B, t.C, u, v, along, false) && along >= 0 && along <= 1 &&
            along < best) {
            best = along;
        }
    }
    if (best > 1) return false;
    *point = s.Start + dir * best;
    return true;
}

constexpr int kSoupSize = 10000;
constexpr int kQueries = 256;

}  // namespace

// --- nearest segment hit ---

static void BM_IntersectsTree(benchmark::State& state) {
    std::vector<Corners> soup = Soup(kSoupSize, 1);
    std::vector<Segment> segments = Segments(kQueries);
    cBsp bsp;
    FillTree(&bsp, soup);
    bsp.Build(3, 1, 0.001f);
    cVec3 point;
    for (auto _ : state) {
        for (const Segment& s : segments) benchmark::DoNotOptimize(bsp.Intersects(s.Start, s.End, &point, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_IntersectsTree)->Unit(benchmark::kMicrosecond);

static void BM_IntersectsEveryTriangle(benchmark::State& state) {
    std::vector<Corners> soup = Soup(kSoupSize, 1);
    std::vector<Segment> segments = Segments(kQueries);
    cVec3 point;
    for (auto _ : state) {
        for (const Segment& s : segments) benchmark::DoNotOptimize(BruteIntersects(soup, s, &point));
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_IntersectsEveryTriangle)->Unit(benchmark::kMicrosecond);

// --- build ---

static void BM_Build(benchmark::State& state) {
    std::vector<Corners> soup = Soup(int(state.range(0)), 2);
    for (auto _ : state) {
        cBsp bsp;
        FillTree(&bsp, soup);
        bsp.Build(3, 1, 0.001f);
        benchmark::DoNotOptimize(bsp.Root);
    }
}
BENCHMARK(BM_Build)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// --- collision sweeps over a terrain ---

namespace {

// A 71 x 71 height field of 5-unit cells: 9800 triangles facing up.
void AddTerrain(cCollisionMesh* mesh) {
    const int n = 71;
    auto height = [](int i, int j) { return 3 * std::sin(i * 0.3f) * std::cos(j * 0.2f); };
    auto at = [&](int i, int j) { return cVec3(i * 5.0f, height(i, j), j * 5.0f); };
    for (int i = 0; i + 1 < n; i++) {
        for (int j = 0; j + 1 < n; j++) {
            cVec3 a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            for (const Corners& t : {Corners{a, c, b}, Corners{b, c, d}}) {
                cCollisionMesh::Triangle tri;
                tri.A = t.A;
                tri.B = t.B;
                tri.C = t.C;
                tri.Plane = cBsp::Triangle::FacePlane(t.A, t.B, t.C);
                tri.Value = 0;
                mesh->Triangles.Add(tri);
            }
        }
    }
}

// Walks a sphere across the terrain, falling 2 units while moving 3 sideways.
void Sweeps(benchmark::State& state, bool tree) {
    cCollisionMesh mesh;
    mesh.Radius = cVec3(1, 1, 1);
    mesh.MaxIterations = 4;
    AddTerrain(&mesh);
    if (tree) mesh.BuildBsp();
    std::vector<Segment> moves(kQueries);
    cMath::Randomize(9);
    for (Segment& m : moves) {
        m.Start = cVec3(175 + cVec3::RandRange1().x * 160, 5, 175 + cVec3::RandRange1().z * 160);
        m.End = m.Start + cVec3(cVec3::RandRange1().x * 3, -2, cVec3::RandRange1().z * 3);
    }
    for (auto _ : state) {
        for (const Segment& m : moves) {
            cVec3 to = m.End;
            benchmark::DoNotOptimize(mesh.Collide(m.Start, &to, nullptr, 0, 1, nullptr, nullptr, nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

}  // namespace

static void BM_CollideTree(benchmark::State& state) { Sweeps(state, true); }
BENCHMARK(BM_CollideTree)->Unit(benchmark::kMicrosecond);

static void BM_CollideEveryTriangle(benchmark::State& state) { Sweeps(state, false); }
BENCHMARK(BM_CollideEveryTriangle)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
