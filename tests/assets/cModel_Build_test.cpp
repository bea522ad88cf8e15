// cModel builders: the sphere against numpy's reference table
// (data/make_sphere_table.py), the split against a brute-force assignment of
// triangles to the cells that hold their centroids.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "assets/cModel.h"
#include "tests/assets/ModelTestUtil.h"

using namespace orvex;
using namespace orvex_test;

/* ==== GenSphere ==== */

TEST(cModelSphere, MatchesTheReferenceSpheres) {
    // Each row holds slices, stacks, the center's x, y and z, the radius and the vertex count.
    // Then come eight values per vertex (position, normal, u, v), then the index count and the
    // indices.
    const std::vector<std::vector<double>> rows = ReadTable("sphere_cases.txt");
    ASSERT_EQ(rows.size(), 5u);
    for (const std::vector<double>& row : rows) {
        const int slices = int(row[0]), stacks = int(row[1]);
        const cVec3 center = cVec3(float(row[2]), float(row[3]), float(row[4]));
        const float radius = float(row[5]);
        SCOPED_TRACE(testing::Message() << slices << " x " << stacks);
        cModel model;
        // The model already holds a mesh, so the single mesh checked below shows that GenSphere
        // replaces its meshes rather than appending to them.
        MakeStaticMesh(&model, {BumpVertex(cVec3(9, 9, 9))}, {0, 0, 0});  // replaced
        model.GenSphere(center, radius, slices, stacks);
        ASSERT_EQ(model.Meshes.Count(), 1);
        const cModel::Mesh& mesh = model.Meshes[0];
        EXPECT_TRUE(model.IsStatic);
        EXPECT_STREQ(mesh.MaterialName.Ptr(), "Import/Uv");
        EXPECT_EQ(mesh.MaterialID, -1);
        EXPECT_EQ(mesh.VertexBufferID, -1);

        const int vertexCount = int(row[6]);
        ASSERT_EQ(mesh.BumpVertices.Count(), vertexCount);
        // For example, 8 slices and 4 stacks give 3 inner rings of 9 vertices each, counting the
        // seam copy, plus 2 × 8 = 16 more: 43, as in the seam test below.
        ASSERT_EQ(vertexCount, (stacks - 1) * (slices + 1) + 2 * slices);
        // Float error grows with the size of the coordinates, so the position tolerance scales
        // with the radius and the center's distance from the origin. Normals and texture
        // coordinates have unit scale and keep a fixed 1e-6.
        const float tolerance = 2e-6f * (1 + radius + center.Length());
        for (int i = 0; i < vertexCount; i++) {
            SCOPED_TRACE(i);
            const double* r = &row[7 + 8 * i];
            const cVertex::Bump& v = mesh.BumpVertices[i];
            EXPECT_NEAR(v.Pos.Distance(cVec3(float(r[0]), float(r[1]), float(r[2]))), 0, tolerance);
            EXPECT_NEAR(v.Normal.Distance(cVec3(float(r[3]), float(r[4]), float(r[5]))), 0, 1e-6);
            EXPECT_NEAR(v.TexCoord.x, r[6], 1e-6);
            EXPECT_NEAR(v.TexCoord.y, r[7], 1e-6);
            EXPECT_NEAR(v.Pos.Distance(center), radius, tolerance);
            // A positive dot product of the normal with the offset from the center means the
            // normal points outward.
            EXPECT_GT(v.Normal.Dot(v.Pos - center), 0);
            EXPECT_NEAR(v.Tangent.Length(), 1, 1e-5);
            for (int axis = 0; axis < 3; axis++) {
                // The bounding box must enclose every generated vertex on all three axes.
                EXPECT_LE(model.BoundingBox.Min[axis], v.Pos[axis]);
                EXPECT_GE(model.BoundingBox.Max[axis], v.Pos[axis]);
            }
        }
        const double* indices = &row[7 + 8 * vertexCount];
        ASSERT_EQ(mesh.Indices.Count(), int(indices[0]));
        // Each slice has stacks - 1 quads' worth of indices: 8 slices × 3 × 6 = 144.
        ASSERT_EQ(mesh.Indices.Count(), 6 * slices * (stacks - 1));
        for (int i = 0; i < mesh.Indices.Count(); i++) EXPECT_EQ(mesh.Indices[i], int(indices[1 + i])) << i;

        // Counter-clockwise seen from outside (one slice folds into slivers).
        for (int t = 0; t + 2 < mesh.Indices.Count() && slices > 1; t += 3) {
            const cVec3 a = mesh.BumpVertices[mesh.Indices[t]].Pos, b = mesh.BumpVertices[mesh.Indices[t + 1]].Pos,
                        c = mesh.BumpVertices[mesh.Indices[t + 2]].Pos;
            // The edge cross product dotted with the direction from the center to the centroid is
            // positive only for counter-clockwise winding seen from outside. With one slice the
            // triangles are slivers, so the loop above skips that case.
            EXPECT_GT((b - a).Cross(c - a).Dot((a + b + c) / 3 - center), 0) << t;
        }
    }
}

// The 8 slice columns take 5 vertices each. v[1 + j] is meridian zero on inner ring j, and v[40 +
// j] is its seam copy, with the same position and v but u = 1 instead of 0.
TEST(cModelSphere, TheSeamColumnRepeatsMeridianZeroWithUOne) {
    cModel model;
    model.GenSphere(cVec3(1, 2, 3), 2, 8, 4);
    const cList<cVertex::Bump>& v = model.Meshes[0].BumpVertices;
    ASSERT_EQ(v.Count(), 43);
    EXPECT_EQ(model.Meshes[0].Indices.Count(), 144);
    for (int j = 0; j < 3; j++) {
        const cVertex::Bump& first = v[1 + j];
        const cVertex::Bump& seam = v[8 * 5 + j];
        EXPECT_EQ(seam.Pos.Distance(first.Pos), 0) << j;
        EXPECT_EQ(seam.TexCoord.y, first.TexCoord.y);
        EXPECT_EQ(first.TexCoord.x, 0);
        EXPECT_EQ(seam.TexCoord.x, 1);
    }
}

// These are slices under 1, stacks under 2, or very large counts. A valid sphere is built first,
// so the check sees it replaced by one empty mesh instead of left in place.
TEST(cModelSphere, CountsOutsideTheContractLeaveOneEmptyMesh) {
    const struct {
        int Slices, Stacks;
    } cases[] = {{0, 2}, {-3, 4}, {4, 1}, {4, 0}, {4, -7}, {INT_MAX, INT_MAX}, {1 << 20, 1 << 5}, {INT_MIN, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Slices << " x " << c.Stacks);
        cModel model;
        model.GenSphere(cVec3(0, 0, 0), 1, 4, 4);
        model.GenSphere(cVec3(0, 0, 0), 1, c.Slices, c.Stacks);
        ASSERT_EQ(model.Meshes.Count(), 1);
        EXPECT_EQ(model.Meshes[0].BumpVertices.Count(), 0);
        EXPECT_EQ(model.Meshes[0].Indices.Count(), 0);
        // GetVertexCount agrees with the empty mesh and reports zero.
        EXPECT_EQ(model.GetVertexCount(), 0);
    }
}

/* ==== Split ==== */

namespace {

// Triangles of a model as their corner positions, mesh after mesh.
std::vector<std::vector<cVec3>> Triangles(const cModel& model, int mesh) {
    std::vector<std::vector<cVec3>> triangles;
    const cModel::Mesh& m = model.Meshes[mesh];
    // The t + 2 < count bound drops a trailing incomplete triple.
    for (int t = 0; t + 2 < m.Indices.Count(); t += 3)
        triangles.push_back({m.BumpVertices[m.Indices[t]].Pos, m.BumpVertices[m.Indices[t + 1]].Pos,
                             m.BumpVertices[m.Indices[t + 2]].Pos});
    return triangles;
}

// Positions must match exactly and in order, because the split copies vertices without changing
// them.
bool SamePositions(const std::vector<std::vector<cVec3>>& a, const std::vector<std::vector<cVec3>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t t = 0; t < a.size(); t++)
        for (int k = 0; k < 3; k++)
            if (a[t][k].Distance(b[t][k]) != 0) return false;
    return true;
}

// Deterministic numbers in [0, 1).
struct Random {
    uint32_t State = 12345;
    float Next() {
        // This is a linear congruential step. Shifting right by 8 keeps the top 24 bits, and
        // dividing by 2^24 gives a value in [0, 1) that a float holds exactly, so it never rounds
        // up to 1.
        State = State * 1664525u + 1013904223u;
        return float(State >> 8) / float(1 << 24);
    }
};

// The cell holding a centroid found by trying every cell: each spans
// [lo, lo + d) per axis, the border cells reaching out to infinity.
int BruteForceCell(const cVec3& c, const cVec3& min, const int n[3], const float d[3]) {
    for (int i = 0; i < n[0]; i++)
        for (int j = 0; j < n[1]; j++)
            for (int k = 0; k < n[2]; k++) {
                const int cell[3] = {i, j, k};
                bool inside = true;
                for (int axis = 0; axis < 3; axis++) {
                    const float lo = min[axis] + float(cell[axis]) * d[axis];
                    const float hi = lo + d[axis];
                    // The lower bound counts only past the first cell and the upper bound only
                    // before the last. A centroid below the box therefore falls in cell 0, and one
                    // on the box's maximum face falls in the last cell.
                    if (cell[axis] > 0 && c[axis] < lo) inside = false;
                    if (cell[axis] < n[axis] - 1 && c[axis] >= hi) inside = false;
                }
                // Cells are numbered with x slowest. With n = {4, 3, 3}, cell (1, 2, 0) is (1 × 3
                // + 2) × 3 + 0 = 15. Only a centroid that fails every comparison, such as NaN,
                // gives -1.
                if (inside) return (i * n[1] + j) * n[2] + k;
            }
    return -1;
}

// A box from min to max as 12 triangles on its 8 corners.
void MakeBox(cModel* model, const cVec3& min, const cVec3& max) {
    std::vector<cVertex::Bump> corners;
    for (int b = 0; b < 8; b++)
        corners.push_back(BumpVertex(cVec3(b & 1 ? max.x : min.x, b & 2 ? max.y : min.y, b & 4 ? max.z : min.z)));
    // There are six faces of two triangles each, twelve in all over the eight corners.
    MakeStaticMesh(model, corners, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    // Split works from the model's bounding box, so it has to be set before any split.
    model->UpdateBounds();
}

}  // namespace

TEST(cModelSplit, ABoxSplitsIntoTwoHalvesWithTheirOwnBoxes) {
    cModel box;
    MakeBox(&box, cVec3(0, 0, 0), cVec3(10, 1, 1));
    box.Meshes[0].Name = "hull";
    cList<cModel> out;
    // Along x, 10 / 5 gives two cells. The cells larger than the box on y and z leave one cell
    // across each.
    ASSERT_TRUE(box.Split(&out, cVec3(5, 10, 10)));
    ASSERT_EQ(out.Count(), 2);
    int triangles = 0;
    for (int half = 0; half < 2; half++) {
        SCOPED_TRACE(half);
        const cModel& model = out[half];
        ASSERT_EQ(model.Meshes.Count(), 1);
        EXPECT_STREQ(model.Meshes[0].Name.Ptr(), "hull");
        for (const std::vector<cVec3>& t : Triangles(model, 0)) {
            const float x = (t[0].x + t[1].x + t[2].x) * 0.33333334f;
            EXPECT_TRUE(half == 0 ? x < 5 : x >= 5) << x;
        }
        triangles += model.GetTriangleCount();
        // Only the vertices its triangles use, each once, and their box.
        EXPECT_LE(model.Meshes[0].BumpVertices.Count(), 8);
        cVec3 min(1e9f, 1e9f, 1e9f), max(-1e9f, -1e9f, -1e9f);
        for (int i = 0; i < model.Meshes[0].BumpVertices.Count(); i++) {
            const cVec3& p = model.Meshes[0].BumpVertices[i].Pos;
            for (int axis = 0; axis < 3; axis++) {
                min[axis] = std::min(min[axis], p[axis]);
                max[axis] = std::max(max[axis], p[axis]);
            }
        }
        // Each half's box is fitted to its own vertices, not copied from the source box.
        EXPECT_EQ(model.BoundingBox.Min.Distance(min), 0);
        EXPECT_EQ(model.BoundingBox.Max.Distance(max), 0);
    }
    EXPECT_EQ(triangles, 12);
}

TEST(cModelSplit, CentroidsOnBoundariesGoToTheHigherCell) {
    // Cells [0, 2) and [2, 4] along x. Centroids at x = 2 (shared face), x = 4
    // (the box's maximum face), x = 0 and just below 2.
    cModel model;
    MakeStaticMesh(&model,
                   {BumpVertex(cVec3(0, 0, 0)), BumpVertex(cVec3(4, 0, 0)), BumpVertex(cVec3(2, 3, 1)),
                    BumpVertex(cVec3(4, 3, 1)), BumpVertex(cVec3(4, 0, 1)), BumpVertex(cVec3(0, 3, 0)),
                    BumpVertex(cVec3(0, 0, 1)), BumpVertex(cVec3(1.5f, 0, 0)), BumpVertex(cVec3(1.5f, 3, 0))},
                   {0, 1, 2, 1, 3, 4, 0, 5, 6, 7, 8, 2});
    model.UpdateBounds();
    cList<cModel> out;
    // Along x, 4 / 2 gives two cells meeting at x = 2. The sizes on y and z are larger than the
    // box there, so each keeps one cell across.
    ASSERT_TRUE(model.Split(&out, cVec3(2, 5, 5)));
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out[0].GetTriangleCount(), 2);  // x = 0 and x = 1.6666
    EXPECT_EQ(out[1].GetTriangleCount(), 2);  // x = 2 and x = 4
    // The higher cell's first triangle is the source's first, so triangles keep their source order
    // within a cell.
    EXPECT_EQ(Triangles(out[1], 0)[0][0].Distance(cVec3(0, 0, 0)), 0);
    // Vertices 0 and 2 are used in both cells and copied into each.
    EXPECT_EQ(out[0].Meshes[0].BumpVertices.Count(), 6);
    EXPECT_EQ(out[1].Meshes[0].BumpVertices.Count(), 5);
}

TEST(cModelSplit, EmptyCellsAndMeshesAreDroppedAndMeshesNumberAfresh) {
    // Mesh "a" lies only in the first of three cells, mesh "b" in the first
    // and the last; the middle cell stays empty.
    cModel model;
    MakeStaticMesh(&model, {BumpVertex(cVec3(0, 0, 0)), BumpVertex(cVec3(1, 0, 0)), BumpVertex(cVec3(0, 1, 0))},
                   {0, 1, 2});
    MakeStaticMesh(&model,
                   {BumpVertex(cVec3(9, 1, 0)), BumpVertex(cVec3(8, 0, 0)), BumpVertex(cVec3(9, 0, 0)),
                    BumpVertex(cVec3(1, 1, 0)), BumpVertex(cVec3(0, 0, 1)), BumpVertex(cVec3(1, 0, 1))},
                   {3, 4, 5, 0, 1, 2, 5, 4, 3});
    model.Meshes[0].Name = "a";
    model.Meshes[1].Name = "b";
    model.Meshes[1].MaterialName = "Stone";
    model.UpdateBounds();
    cList<cModel> out;
    // The box spans x from 0 to 9, so 9 / 3 gives three cells starting at 0, 3 and 6. Mesh a's
    // centroid is at x = 1/3. Mesh b's centroids are at 2/3, 26/3 and 2/3, so nothing lands in the
    // middle cell.
    ASSERT_TRUE(model.Split(&out, cVec3(3, 5, 5)));
    ASSERT_EQ(out.Count(), 2);
    ASSERT_EQ(out[0].Meshes.Count(), 2);
    ASSERT_EQ(out[1].Meshes.Count(), 1);
    EXPECT_STREQ(out[1].Meshes[0].Name.Ptr(), "b");
    EXPECT_STREQ(out[1].Meshes[0].MaterialName.Ptr(), "Stone");
    const cModel::Mesh& b = out[0].Meshes[1];
    EXPECT_EQ(b.Indices.Count(), 6);
    // Source vertices 3, 4 and 5 are used, then 5, 4 and 3. Renumbering by first use gives 0, 1,
    // 2, 2, 1, 0, with vertex 0 being source vertex 3 at (1, 1, 0).
    const int expected[6] = {0, 1, 2, 2, 1, 0};  // numbered from 0 by first use
    for (int i = 0; i < 6; i++) EXPECT_EQ(b.Indices[i], expected[i]);
    EXPECT_EQ(b.BumpVertices[0].Pos.Distance(cVec3(1, 1, 0)), 0);
    EXPECT_EQ(out[1].Meshes[0].BumpVertices.Count(), 3);
    // The far cell's box starts at its own lowest vertex, (8, 0, 0).
    EXPECT_EQ(out[1].BoundingBox.Min.x, 8);
}

TEST(cModelSplit, RefusalsLeaveTheOutputAlone) {
    cModel box;
    MakeBox(&box, cVec3(0, 0, 0), cVec3(10, 2, 2));
    cModel skinned;
    skinned.IsStatic = false;
    skinned.BoundingBox = box.BoundingBox;
    const float nan = std::nanf("");
    const struct {
        const cModel* Model;
        cVec3 Cell;
    } cases[] = {
        {&skinned, cVec3(1, 1, 1)},      {&box, cVec3(11, 3, 3)},       {&box, cVec3(0, 1, 1)},
        {&box, cVec3(1, nan, 1)},        {&box, cVec3(-1, 1, 1)},       {&box, cVec3(1e-6f, 1e-6f, 1e-6f)},
        {&box, cVec3(1e-30f, 1, 1)},     {&box, cVec3(0.001f, 0.001f, 0.01f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cell.x << " " << c.Cell.y << " " << c.Cell.z);
        cList<cModel> out;
        // The output is filled in advance, so the checks below show that a refused split neither
        // clears nor appends.
        out.SetCount(1);
        out[0].Meshes.SetCount(1);
        out[0].Meshes[0].Name = "kept";
        EXPECT_FALSE(c.Model->Split(&out, c.Cell));
        ASSERT_EQ(out.Count(), 1);
        EXPECT_STREQ(out[0].Meshes[0].Name.Ptr(), "kept");
    }
    // Larger than the box on two axes only still splits.
    cList<cModel> out;
    // A size of 1 on y gives two cells across the box's height of 2, while x and z keep one cell
    // each.
    EXPECT_TRUE(box.Split(&out, cVec3(11, 1, 3)));
    EXPECT_EQ(out.Count(), 2);
}

TEST(cModelSplit, ATriangleSoupMatchesTheBruteForce) {
    Random random;
    std::vector<cVertex::Bump> vertices;
    // There are 400 random vertices in [0, 10) × [0, 4) × [-1, 2) and 500 triangles on random
    // vertex indices.
    for (int i = 0; i < 400; i++)
        vertices.push_back(BumpVertex(cVec3(random.Next() * 10, random.Next() * 4, random.Next() * 3 - 1)));
    std::vector<int> indices;
    for (int t = 0; t < 500; t++)
        for (int k = 0; k < 3; k++) indices.push_back(int(random.Next() * 400));
    cModel model;
    MakeStaticMesh(&model, vertices, indices);
    model.UpdateBounds();
    cList<cModel> out;
    ASSERT_TRUE(model.Split(&out, cVec3(2.5f, 1.3f, 1)));

    const cVec3 min = model.BoundingBox.Min, size = model.BoundingBox.Max - model.BoundingBox.Min;
    const int n[3] = {4, 3, 3};  // floor(size / cell + 0.5)
    ASSERT_EQ(int(std::floor(size.x / 2.5f + 0.5f)), n[0]);
    ASSERT_EQ(int(std::floor(size.y / 1.3f + 0.5f)), n[1]);
    ASSERT_EQ(int(std::floor(size.z / 1.0f + 0.5f)), n[2]);
    // The cells used are stretched to fill the box exactly, size / n per axis, rather than taking
    // the requested size.
    const float d[3] = {size.x / float(n[0]), size.y / float(n[1]), size.z / float(n[2])};
    std::map<int, std::vector<std::vector<cVec3>>> cells;
    for (const std::vector<cVec3>& t : Triangles(model, 0))
        cells[BruteForceCell((t[0] + t[1] + t[2]) * 0.33333334f, min, n, d)].push_back(t);
    ASSERT_EQ(cells.count(-1), 0u);
    // std::map visits cells by ascending number, and the split must output one model per non-empty
    // cell in that same order.
    ASSERT_EQ(out.Count(), int(cells.size()));
    int o = 0;
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.first);
        const cModel::Mesh& mesh = out[o].Meshes[0];
        EXPECT_TRUE(SamePositions(Triangles(out[o], 0), cell.second));
        // Each used vertex once: as many as the distinct source vertices.
        std::map<std::vector<float>, int> distinct;
        for (const std::vector<cVec3>& t : cell.second)
            for (const cVec3& p : t) distinct[{p.x, p.y, p.z}]++;
        EXPECT_EQ(mesh.BumpVertices.Count(), int(distinct.size()));
        o++;
    }
}
