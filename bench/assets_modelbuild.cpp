// Model buffers and builders:
//   - CreateRenderBuffers of a 1M-vertex, 1M-triangle static mesh against
//     bare glGenBuffers + glBufferData of the same bytes (and their deletion)
//     on one GL context (a GLX pbuffer, Mesa llvmpipe under Xvfb);
//   - Split of a 1M-triangle height-field grid (501,501 vertices) into 1,000
//     cells against what a user would write with the standard library: a
//     vector of triangles per cell and an unordered_map remap per cell.
// Compare the items/s of each pair. Both sides run warm in one process: the
// main keeps freed memory in the heap (the effect of
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_max=0),
// so rebuilding lists of tens of megabytes does not fault pages each time.
// The GL pair runs first: after the split's heap churn the driver's first
// timed upload took up to a second now and then.
// Run under a display: xvfb-run -a -s "-screen 0 1280x1024x24".
#include <benchmark/benchmark.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "assets/cModel.h"
#include "bench/KeepFreedMemory.h"
#include "render/cRender.h"
#include "render/cRenderGLDevice.h"
#include "tests/support/GLContext.h"

using namespace orvex;

namespace {

// A grid of quads over x and z with a gentle height, two triangles a quad.
cModel MakeGrid(int quadsX, int quadsZ) {
    cModel model;
    model.Meshes.SetCount(1);
    cModel::Mesh& mesh = model.Meshes[0];
    for (int z = 0; z <= quadsZ; z++)
        for (int x = 0; x <= quadsX; x++) {
            cVertex::Bump v = {};
            v.Pos = cVec3(float(x), std::sin(float(x) * 0.1f) * std::cos(float(z) * 0.1f), float(z));
            v.Normal = cVec3(0, 1, 0);
            v.TexCoord = cVec2(float(x) / float(quadsX), float(z) / float(quadsZ));
            mesh.BumpVertices.Add(v);
        }
    for (int z = 0; z < quadsZ; z++)
        for (int x = 0; x < quadsX; x++) {
            const int a = z * (quadsX + 1) + x, b = a + 1, c = a + quadsX + 1, d = c + 1;
            const int quad[6] = {a, c, b, b, c, d};
            mesh.Indices.AddRange(quad, 6);
        }
    model.UpdateBounds();
    return model;
}

const cModel& Grid() {
    static const cModel grid = MakeGrid(1000, 500);  // 1M triangles
    return grid;
}
const cVec3 kCellSize(25, 100, 20);  // 40 x 1 x 25 cells

// Untimed runs first: the heap and the driver's buffer memory take a few
// rounds to stop faulting in pages.
constexpr int kWarmRuns = 5;

struct PeerCell {
    std::vector<cVertex::Bump> Vertices;
    std::vector<int> Indices;
    std::unordered_map<int, int> Remap;
};

// The same split with the standard library: cell by centroid, vertices
// found again through a hash map per cell.
size_t PeerSplit(const cModel& model, std::vector<PeerCell>* cells) {
    const cModel::Mesh& mesh = model.Meshes[0];
    const cVec3 min = model.BoundingBox.Min, size = model.BoundingBox.Max - model.BoundingBox.Min;
    int n[3];
    float d[3];
    for (int axis = 0; axis < 3; axis++) {
        n[axis] = std::max(1, int(std::floor(size[axis] / kCellSize[axis] + 0.5f)));
        d[axis] = size[axis] / float(n[axis]);
    }
    cells->assign(size_t(n[0]) * n[1] * n[2], PeerCell());
    for (int t = 0; t + 2 < mesh.Indices.Count(); t += 3) {
        const int* tri = &mesh.Indices[t];
        const cVec3 c = (mesh.BumpVertices[tri[0]].Pos + mesh.BumpVertices[tri[1]].Pos +
                         mesh.BumpVertices[tri[2]].Pos) * 0.33333334f;
        int index[3];
        for (int axis = 0; axis < 3; axis++)
            index[axis] = std::min(n[axis] - 1, std::max(0, int((c[axis] - min[axis]) / d[axis])));
        PeerCell& cell = (*cells)[(index[0] * n[1] + index[1]) * n[2] + index[2]];
        for (int k = 0; k < 3; k++) {
            auto found = cell.Remap.emplace(tri[k], int(cell.Vertices.size()));
            if (found.second) cell.Vertices.push_back(mesh.BumpVertices[tri[k]]);
            cell.Indices.push_back(found.first->second);
        }
    }
    size_t filled = 0;
    for (const PeerCell& cell : *cells) filled += !cell.Indices.empty();
    return filled;
}

}  // namespace

/* ==== render buffers ==== */

namespace {

orvex_test::GLContext& Context() {
    static orvex_test::GLContext context(64, 64);
    static bool started = context.IsCurrent() && cRender::Init(0);
    (void)started;
    return context;
}

// 1M vertices in 1M triangles (indices walk the vertices three at a time).
cModel MakeMillionVertices() {
    cModel model;
    model.Meshes.SetCount(1);
    cModel::Mesh& mesh = model.Meshes[0];
    mesh.BumpVertices.SetCount(999999);
    mesh.Indices.SetCount(999999 * 3);
    for (int i = 0; i < mesh.BumpVertices.Count(); i++) {
        cVertex::Bump v = {};
        v.Pos = cVec3(float(i % 1000), float(i / 1000), 0);
        mesh.BumpVertices[i] = v;
    }
    for (int i = 0; i < mesh.Indices.Count(); i++) mesh.Indices[i] = (i / 3 + i % 3 * 333333) % 999999;
    return model;
}

}  // namespace

static void BM_CreateRenderBuffers_Engine_1MVertices(benchmark::State& state) {
    if (!Context().IsCurrent()) return state.SkipWithError("no GL context");
    cModel model = MakeMillionVertices();
    for (int i = 0; i < kWarmRuns; i++) model.CreateRenderBuffers();
    glFinish();
    for (auto _ : state) {
        model.CreateRenderBuffers();
        glFinish();
    }
    model.FreeRenderBuffers();
    state.SetItemsProcessed(state.iterations() * int64_t(model.GetVertexCount()));
}
BENCHMARK(BM_CreateRenderBuffers_Engine_1MVertices)->Unit(benchmark::kMillisecond);

// What a caller would write without the renderer: two new buffers filled.
static void BareUpload(const cModel::Mesh& mesh, GLuint buffers[2]) {
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.BumpVertices.Count()) * sizeof(cVertex::Bump),
                 mesh.BumpVertices.Ptr(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices.Count()) * sizeof(int), mesh.Indices.Ptr(),
                 GL_STATIC_DRAW);
}

static void BM_CreateRenderBuffers_BareGl_1MVertices(benchmark::State& state) {
    if (!Context().IsCurrent()) return state.SkipWithError("no GL context");
    const cModel model = MakeMillionVertices();
    const cModel::Mesh& mesh = model.Meshes[0];
    GLuint buffers[2];
    BareUpload(mesh, buffers);
    for (int i = 1; i < kWarmRuns; i++) {
        glDeleteBuffers(2, buffers);
        BareUpload(mesh, buffers);
    }
    glFinish();
    for (auto _ : state) {
        glDeleteBuffers(2, buffers);
        BareUpload(mesh, buffers);
        glFinish();
    }
    glDeleteBuffers(2, buffers);
    state.SetItemsProcessed(state.iterations() * int64_t(mesh.BumpVertices.Count()));
}
BENCHMARK(BM_CreateRenderBuffers_BareGl_1MVertices)->Unit(benchmark::kMillisecond);

/* ==== split ==== */

static void BM_Split_Engine_1MTriangles_1000Cells(benchmark::State& state) {
    const cModel& grid = Grid();
    cList<cModel> out;
    for (int i = 0; i < kWarmRuns; i++) grid.Split(&out, kCellSize);
    for (auto _ : state) {
        grid.Split(&out, kCellSize);
        benchmark::DoNotOptimize(out.Ptr());
    }
    state.counters["cells"] = double(out.Count());
    state.SetItemsProcessed(state.iterations() * int64_t(grid.GetTriangleCount()));
}
BENCHMARK(BM_Split_Engine_1MTriangles_1000Cells)->Unit(benchmark::kMillisecond);

static void BM_Split_StdUnorderedMap_1MTriangles_1000Cells(benchmark::State& state) {
    const cModel& grid = Grid();
    std::vector<PeerCell> cells;
    size_t filled = 0;
    for (int i = 0; i < kWarmRuns; i++) PeerSplit(grid, &cells);
    for (auto _ : state) {
        filled = PeerSplit(grid, &cells);
        benchmark::DoNotOptimize(cells.data());
    }
    state.counters["cells"] = double(filled);
    state.SetItemsProcessed(state.iterations() * int64_t(grid.GetTriangleCount()));
}
BENCHMARK(BM_Split_StdUnorderedMap_1MTriangles_1000Cells)->Unit(benchmark::kMillisecond);

ORVEX_BENCHMARK_MAIN_KEEPING_FREED_MEMORY()
