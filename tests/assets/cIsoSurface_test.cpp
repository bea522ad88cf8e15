// cIsoSurface: the grid's connectivity, the triangle table row by row, single
// cubes worked by hand, and metaball surfaces against skimage's marching
// cubes (data/make_iso_tables.py).
#include "assets/cIsoSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tests/assets/ModelTestUtil.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The twelve cube edges, each given by the numbers of its two end corners. Corner b takes x from
// bit 0, y from bit 1 and z from bit 2, as CornerOffset decodes it. Edges 0 to 3 lie on the z = 0
// face, 4 to 7 on the z = 1 face, and 8 to 11 join the two faces. For example, edge 1 joins corner
// 1 (1,0,0) to corner 3 (1,1,0). Both the grid's cubes and the MCTris rows are checked against
// this numbering.
const int kEdgeEnds[12][2] = {{0, 1}, {1, 3}, {2, 3}, {0, 2}, {4, 5}, {5, 7},
                              {6, 7}, {4, 6}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};

// Turns corner number b into its corner of the unit cube. For example, b = 6 (binary 110) gives
// (0,1,1).
cVec3 CornerOffset(int b) { return cVec3(float(b & 1), float((b >> 1) & 1), float((b >> 2) & 1)); }

// Checks of a surface as a whole: every triangle turns the way its vertex
// normals point, and the area.
double SurfaceArea(const cModel::Mesh& mesh, int* misturned) {
    // The area of each triangle is half the length of the cross product of two of its sides.
    double area = 0;
    *misturned = 0;
    // Walks whole triangles only, so one or two indices left over at the end are never read.
    for (int t = 0; t + 2 < mesh.Indices.Count(); t += 3) {
        const cVertex::Bump& a = mesh.BumpVertices[mesh.Indices[t]];
        const cVertex::Bump& b = mesh.BumpVertices[mesh.Indices[t + 1]];
        const cVertex::Bump& c = mesh.BumpVertices[mesh.Indices[t + 2]];
        // The winding a, b, c sets this normal's direction. A triangle counts as misturned only
        // when the normal points strictly against the sum of its three vertex normals; a dot
        // product of exactly zero is not counted.
        const cVec3 n = (b.Pos - a.Pos).Cross(c.Pos - a.Pos);
        area += 0.5 * double(n.Length());
        if (n.Dot(a.Normal + b.Normal + c.Normal) < 0) (*misturned)++;
    }
    return area;
}

// Counts calls to LinearField, so a test can see how many times Update samples the field,
// including zero times.
int g_Calls = 0;
float LinearField(const cVec3& p) {
    g_Calls++;
    // On the unit cube this is negative only at the origin corner (-0.5); every other corner is
    // 0.5 or more. Each edge from the origin therefore crosses zero at its midpoint.
    return p.x + p.y + p.z - 0.5f;
}
// On the unit cube, the corners with x = 0 are -1 and the corners with x = 1 are exactly 0.
float ZeroOnTheFarFace(const cVec3& p) { return p.x - 1; }
// Constant fields: every corner falls on one side, so the cube's row is 0 or 255.
float Negative(const cVec3&) { return -1; }
float Positive(const cVec3&) { return 2; }

}  // namespace

/* ==== grid ==== */

TEST(cIsoSurfaceGrid, EveryEdgeOnceAndCubesPointAtTheirCorners) {
    // Points are (X+1)(Y+1)(Z+1). Edges are X(Y+1)(Z+1) + Y(X+1)(Z+1) + Z(X+1)(Y+1). For 3x1x2
    // that gives 24 points and 18 + 12 + 16 = 46 edges.
    const struct {
        int X, Y, Z, Points, Edges;
    } cases[] = {{1, 1, 1, 8, 12}, {2, 2, 2, 27, 54}, {3, 1, 2, 24, 46}, {1, 4, 1, 20, 36}};
    cIsoSurface s;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "x" << c.Y << "x" << c.Z);
        s.Init(cVec3(-1, 0, 2), cVec3(2, 4, 3), c.X, c.Y, c.Z);  // each Init rebuilds over the last
        ASSERT_EQ(s.Points.Count(), c.Points);
        ASSERT_EQ(s.Edges.Count(), c.Edges);
        ASSERT_EQ(s.Cubes.Count(), c.X * c.Y * c.Z);
        EXPECT_EQ(s.Meshes.Count(), 1);
        // The size of one cell. For example, 3x1x2 gives (1, 4, 0.5).
        const cVec3 cell(3.0f / float(c.X), 4.0f / float(c.Y), 1.0f / float(c.Z));
        EXPECT_FLOAT_EQ(s.StepX.x, cell.x / 8);
        EXPECT_FLOAT_EQ(s.StepY.y, cell.y / 8);
        EXPECT_FLOAT_EQ(s.StepZ.z, cell.z / 8);
        EXPECT_EQ(s.StepX.y + s.StepX.z + s.StepY.x + s.StepY.z + s.StepZ.x + s.StepZ.y, 0);

        // Points z outermost, x innermost.
        for (int k = 0, p = 0; k <= c.Z; k++)
            for (int j = 0; j <= c.Y; j++)
                for (int i = 0; i <= c.X; i++, p++)
                    EXPECT_LT(s.Points[p].Pos.Distance(cVec3(-1 + cell.x * float(i), cell.y * float(j),
                                                             2 + cell.z * float(k))),
                              1e-5f);

        // Cubes in the same order; corners and edges where the numbering puts them.
        std::set<const cIsoSurface::GridEdge*> used;
        // Cube n advances x fastest, then y, then z, the same order as the points. Corner b sits
        // at the cube's low corner plus CornerOffset(b) scaled by the cell size.
        for (int z = 0, n = 0; z < c.Z; z++)
            for (int y = 0; y < c.Y; y++)
                for (int x = 0; x < c.X; x++, n++) {
                    const cIsoSurface::GridCube& cube = s.Cubes[n];
                    const cVec3 low(-1 + cell.x * float(x), cell.y * float(y), 2 + cell.z * float(z));
                    for (int b = 0; b < 8; b++) {
                        const cVec3 o = CornerOffset(b);
                        EXPECT_LT(cube.Corners[b]->Pos.Distance(low + cVec3(o.x * cell.x, o.y * cell.y, o.z * cell.z)),
                                  1e-5f);
                    }
                    for (int e = 0; e < 12; e++) {
                        // These compare pointers: an edge's A and B must be the very corner
                        // objects that kEdgeEnds names for that edge.
                        EXPECT_EQ(cube.Edges[e]->A, cube.Corners[kEdgeEnds[e][0]]) << n << " " << e;
                        EXPECT_EQ(cube.Edges[e]->B, cube.Corners[kEdgeEnds[e][1]]) << n << " " << e;
                        // An inner edge is reached from up to four cubes. The set counts it once,
                        // so its size equals the edge count only if neighbouring cubes share one
                        // GridEdge object.
                        used.insert(cube.Edges[e]);
                    }
                }
        // Shared edges are held once: no two edges join the same points.
        EXPECT_EQ(int(used.size()), c.Edges);
        // Ordered pairs of end pointers. If their number equals the edge count, no two entries of
        // Edges join the same A to the same B.
        std::set<std::pair<const void*, const void*>> ends;
        for (int e = 0; e < s.Edges.Count(); e++) ends.insert({s.Edges[e].A, s.Edges[e].B});
        EXPECT_EQ(int(ends.size()), c.Edges);
    }
}

// Update before any Init produces no meshes. Init cuts a list of three meshes down to one, and the
// first mesh keeps its name.
TEST(cIsoSurfaceGrid, InitKeepsOneMeshAndRefusesCountsOutsideItsContract) {
    cIsoSurface s;
    s.Update(LinearField);  // before Init: nothing
    EXPECT_EQ(s.Meshes.Count(), 0);
    s.Meshes.SetCount(3);
    s.Meshes[0].Name = "surface";
    s.Meshes[2].Indices.Add(7);
    s.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), 1, 1, 1);
    ASSERT_EQ(s.Meshes.Count(), 1);
    EXPECT_STREQ(s.Meshes[0].Name.Ptr(), "surface");
    s.Update(LinearField);
    // The linear field crosses the single cube once, which gives one triangle.
    EXPECT_EQ(s.Meshes[0].Indices.Count(), 3);

    // Refused: counts of zero or below, and totals of 256^3 = 2^24 cubes or more (1024^3 = 2^30).
    // The fifth case's product exceeds a 32-bit int. Each refusal must leave empty grids and one
    // empty mesh, and the next Update must not sample the field.
    const struct {
        int X, Y, Z;
    } refused[] = {{0, 1, 1}, {1, -1, 1}, {1, 1, 0}, {1 << 10, 1 << 10, 1 << 10}, {1 << 30, 1 << 30, 2}, {256, 256, 256}};
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.X << "x" << c.Y << "x" << c.Z);
        s.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), c.X, c.Y, c.Z);
        EXPECT_EQ(s.Points.Count(), 0);
        EXPECT_EQ(s.Edges.Count(), 0);
        EXPECT_EQ(s.Cubes.Count(), 0);
        ASSERT_EQ(s.Meshes.Count(), 1);
        EXPECT_EQ(s.Meshes[0].BumpVertices.Count(), 0);
        EXPECT_EQ(s.Meshes[0].Indices.Count(), 0);
        // The counter is reset so that any sampling by Update after a refused Init shows up.
        g_Calls = 0;
        s.Update(LinearField);
        EXPECT_EQ(g_Calls, 0);
    }
}

/* ==== triangle table ==== */

TEST(cIsoSurfaceTable, TellingRows) {
    // Each key is a corner mask (bit b set means corner b is inside); each value is the edge list
    // that follows the count. For example, row 1 (only corner 0 set) cuts edges 0, 8 and 3.
    const std::map<int, std::vector<int>> rows = {
        {0, {}},         {255, {}},       {1, {0, 8, 3}}, {2, {0, 1, 9}},  {3, {1, 8, 3, 9, 8, 1}},
        {4, {3, 11, 2}}, {8, {1, 2, 10}}, {15, {9, 8, 10, 10, 8, 11}},     {16, {4, 7, 8}},
        {64, {7, 6, 11}}, {128, {10, 6, 5}}};
    for (const auto& row : rows) {
        // Entry 0 of a row holds its number of edge entries. The edges, three per triangle, follow
        // from entry 1.
        EXPECT_EQ(MCTris[row.first][0], int(row.second.size())) << row.first;
        for (size_t k = 0; k < row.second.size(); k++) EXPECT_EQ(MCTris[row.first][1 + k], row.second[k]) << row.first;
    }
}

// Every row, against the cube it stands for (corners of bit set at -1, the
// others at +1, the field between them trilinear): the row's edges are those
// whose ends differ in side, and each triangle faces down the field's slope.
TEST(cIsoSurfaceTable, EveryRowCutsTheSignChangingEdgesFacingOutward) {
    for (int row = 0; row < 256; row++) {
        SCOPED_TRACE(row);
        const int* entries = MCTris[row];
        // At most five triangles fit, so the count is a multiple of 3 no larger than 15. Slots
        // past the count must be zero.
        ASSERT_TRUE(entries[0] >= 0 && entries[0] <= 15 && entries[0] % 3 == 0);
        for (int k = entries[0] + 1; k < 16; k++) EXPECT_EQ(entries[k], 0);
        std::set<int> expected, got;
        // An edge is expected when its two ends fall on different sides. For example, row 3
        // (corners 0 and 1) cuts edges 1, 3, 8 and 9; the table's {1,8,3,9,8,1} uses exactly those
        // four.
        for (int e = 0; e < 12; e++)
            if (((row >> kEdgeEnds[e][0]) & 1) != ((row >> kEdgeEnds[e][1]) & 1)) expected.insert(e);
        for (int k = 1; k <= entries[0]; k++) {
            ASSERT_TRUE(entries[k] >= 0 && entries[k] < 12);
            got.insert(entries[k]);
        }
        EXPECT_EQ(got, expected);

        // Blends the eight corner values (-1 where the bit is set, +1 elsewhere) by trilinear
        // weights, so at a corner it returns that corner's own value.
        auto value = [&](const cVec3& p) {
            double sum = 0;
            for (int b = 0; b < 8; b++) {
                const cVec3 o = CornerOffset(b);
                sum += ((row >> b) & 1 ? -1.0 : 1.0) * (o.x ? p.x : 1 - p.x) * (o.y ? p.y : 1 - p.y) *
                       (o.z ? p.z : 1 - p.z);
            }
            return sum;
        };
        // Each triangle vertex is placed at the midpoint of its edge, and the normal follows the
        // winding. For row 1, {0,8,3} gives midpoints (0.5,0,0), (0,0,0.5), (0,0.5,0) and the
        // normal (-0.25,-0.25,-0.25), which points toward the set corner.
        for (int k = 1; k + 2 <= entries[0]; k += 3) {
            cVec3 p[3];
            for (int v = 0; v < 3; v++) {
                const int e = entries[k + v];
                p[v] = (CornerOffset(kEdgeEnds[e][0]) + CornerOffset(kEdgeEnds[e][1])) * 0.5f;
            }
            const cVec3 centre = (p[0] + p[1] + p[2]) / 3, n = (p[1] - p[0]).Cross(p[2] - p[0]);
            // A central difference taken as value(c - h) minus value(c + h) points toward lower
            // values. Only the sign of its dot product with the normal matters, so the usual
            // division by 2h is left out.
            const float h = 1e-3f;
            const cVec3 descent(float(value(centre - cVec3(h, 0, 0)) - value(centre + cVec3(h, 0, 0))),
                                float(value(centre - cVec3(0, h, 0)) - value(centre + cVec3(0, h, 0))),
                                float(value(centre - cVec3(0, 0, h)) - value(centre + cVec3(0, 0, h))));
            EXPECT_GT(n.Dot(descent), 0) << "triangle " << k / 3;
        }
    }
}

/* ==== update ==== */

TEST(cIsoSurfaceUpdate, OneInsideCornerGivesRowOneWhereTheFieldCrosses) {
    cIsoSurface s;
    s.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), 1, 1, 1);
    g_Calls = 0;
    // Along edge 0 the field goes from -0.5 to 0.5. The zero falls at t = 0.5, which puts the
    // vertex at (0.5,0,0).
    s.Update(LinearField);  // -0.5 at the origin, 0.5 or more elsewhere
    EXPECT_EQ(g_Calls, 8 + 3 * 4);  // once per point, four times per vertex
    const cModel::Mesh& mesh = s.Meshes[0];
    ASSERT_EQ(mesh.BumpVertices.Count(), 3);
    // Vertices in edge-list order: edges 0, 3, 8 of the only cube.
    const cVec3 expected[3] = {cVec3(0.5f, 0, 0), cVec3(0, 0.5f, 0), cVec3(0, 0, 0.5f)};
    for (int v = 0; v < 3; v++) {
        EXPECT_LT(mesh.BumpVertices[v].Pos.Distance(expected[v]), 1e-6f) << v;
        // The field's gradient is (1,1,1). The expected normal is the unit vector opposite to it,
        // pointing toward lower values.
        EXPECT_LT(mesh.BumpVertices[v].Normal.Distance(cVec3(-1, -1, -1) / std::sqrt(3.0f)), 1e-5f);
        EXPECT_EQ(mesh.BumpVertices[v].TexCoord.x, 0);
        EXPECT_EQ(mesh.BumpVertices[v].Tangent.LengthSq(), 0);
    }
    // Edges[e].Vertex links a grid edge to the mesh vertex made on it.
    EXPECT_EQ(s.Edges[0].Vertex, 0);
    // Row 1 lists edges {0,8,3}. The vertices were made in the order edge 0, edge 3, edge 8, i.e.
    // as 0, 1, 2, so the indices come out as 0, 2, 1.
    ASSERT_EQ(mesh.Indices.Count(), 3);
    EXPECT_EQ(mesh.Indices[0], 0);  // edge 0
    EXPECT_EQ(mesh.Indices[1], 2);  // edge 8
    EXPECT_EQ(mesh.Indices[2], 1);  // edge 3
}

// Corners at x = 0 are -1 and the corners at exactly 0 count as outside. That makes mask 1+4+16+64
// = 85, which cuts edges 0, 2, 4 and 6: four vertices and two triangles. Interpolating from -1 to
// 0 reaches zero at the far end, which puts every vertex at x = 1.
TEST(cIsoSurfaceUpdate, ExactZeroIsOutsideAndUniformFieldsGiveNothing) {
    cIsoSurface s;
    s.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), 1, 1, 1);
    s.Update(ZeroOnTheFarFace);  // corners at x = 1 are exactly 0: outside
    const cModel::Mesh& mesh = s.Meshes[0];
    ASSERT_EQ(mesh.Indices.Count(), 6);
    for (int v = 0; v < mesh.BumpVertices.Count(); v++) EXPECT_EQ(mesh.BumpVertices[v].Pos.x, 1);
    // Each Update replaces the last mesh: the six indices left from the previous field are gone
    // after a uniform one.
    for (float (*field)(const cVec3&) : {Negative, Positive}) {
        s.Update(field);
        EXPECT_EQ(mesh.BumpVertices.Count(), 0);
        EXPECT_EQ(mesh.Indices.Count(), 0);
    }
}

/* ==== metaballs ==== */

TEST(cIsoSurfaceMetaballs, FieldSumsTheBallsGiven) {
    // Ball one sits at the origin with radius 2; ball two sits at (3,0,4) with radius 1. From
    // (0,0,4) they are 4 and 3 away, which gives the 4/16 and 1/9 terms.
    cList<cIsoSurface::Metaball> balls;
    balls.Add({cVec3(0, 0, 0), 2});
    balls.Add({cVec3(3, 0, 4), 1});
    cIsoSurface s;
    s.Init(cVec3(0, 0, 0), cVec3(1, 1, 1), 1, 1, 1);
    s.UpdateMetaballs(balls, true);
    // At (0, 0, 4): -1 + 4/16 + 1/9; the list stays the field's after the update.
    EXPECT_FLOAT_EQ(cIsoSurface_FieldFPU(cVec3(0, 0, 4)), -1 + 0.25f + 1.0f / 9);
    cList<cIsoSurface::Metaball> none;
    // With an empty list the field is -1 at every point, so no edge changes sign and no triangles
    // are made.
    s.UpdateMetaballs(none, false);
    EXPECT_EQ(cIsoSurface_FieldFPU(cVec3(5, 5, 5)), -1);
    EXPECT_EQ(s.Meshes[0].Indices.Count(), 0);
}

TEST(cIsoSurfaceMetaballs, OneBallGivesAClosedUnitSphere) {
    cList<cIsoSurface::Metaball> balls;
    balls.Add({cVec3(0, 0, 0), 1});
    cIsoSurface s;
    // Sixteen cells across a span of 4 makes each cell 0.25 wide.
    s.Init(cVec3(-2, -2, -2), cVec3(2, 2, 2), 16, 16, 16);
    s.UpdateMetaballs(balls, false);
    const cModel::Mesh& mesh = s.Meshes[0];
    // More than 300 indices means more than 100 triangles.
    ASSERT_GT(mesh.Indices.Count(), 300);
    for (int v = 0; v < mesh.BumpVertices.Count(); v++) {
        const cVertex::Bump& vertex = mesh.BumpVertices[v];
        EXPECT_NEAR(vertex.Pos.Length(), 1, 0.05f) << v;
        // The normal's part along the radial direction must exceed 0.9.
        EXPECT_GT(vertex.Normal.Dot(vertex.Pos), 0.9f * vertex.Pos.Length()) << v;
    }
    // Closed and consistently turned: each directed edge once, its reverse once.
    std::map<std::pair<int, int>, int> directed;
    // Counts each directed side of each triangle as it is wound.
    for (int t = 0; t + 2 < mesh.Indices.Count(); t += 3)
        for (int k = 0; k < 3; k++) directed[{mesh.Indices[t + k], mesh.Indices[t + (k + 1) % 3]}]++;
    // Each directed side must appear once and its reverse once. Then every side is shared by
    // exactly two triangles wound in opposite directions, so the surface has no hole.
    for (const auto& edge : directed) {
        EXPECT_EQ(edge.second, 1);
        EXPECT_EQ(directed.count({edge.first.second, edge.first.first}), 1u);
    }
    // A sphere: V - E + F = 2.
    EXPECT_EQ(mesh.BumpVertices.Count() - int(directed.size()) / 2 + mesh.Indices.Count() / 3, 2);
    int misturned = 0;
    SurfaceArea(mesh, &misturned);
    EXPECT_EQ(misturned, 0);
}

// Layout of each row: box low (0-2), box high (3-5), counts (6-8), ball count (9), four values per
// ball (centre x, y, z, then radius), then the tool's triangle count, area, vertex count, the
// three position sums and the sum of squared lengths.
TEST(cIsoSurfaceMetaballs, MatchesMarchingCubesOfTheReferenceTool) {
    const std::vector<std::vector<double>> rows = ReadTable("iso_cases.txt");
    ASSERT_EQ(rows.size(), 4u);
    cIsoSurface s;
    for (const std::vector<double>& row : rows) {
        SCOPED_TRACE(testing::Message() << row[6] << "x" << row[7] << "x" << row[8]);
        cList<cIsoSurface::Metaball> balls;
        const int count = int(row[9]);
        for (int b = 0; b < count; b++) {
            const double* r = &row[10 + 4 * b];
            balls.Add({cVec3(float(r[0]), float(r[1]), float(r[2])), float(r[3])});
        }
        s.Init(cVec3(float(row[0]), float(row[1]), float(row[2])), cVec3(float(row[3]), float(row[4]), float(row[5])),
               int(row[6]), int(row[7]), int(row[8]));
        s.UpdateMetaballs(balls, false);
        const double* expected = &row[10 + 4 * count];  // triangles, area, vertices, sums
        const cModel::Mesh& mesh = s.Meshes[0];
        EXPECT_EQ(mesh.Indices.Count() / 3, int(expected[0]));
        // The same cut points: as many, with the same sums of positions and
        // of squared lengths.
        ASSERT_EQ(mesh.BumpVertices.Count(), int(expected[2]));
        double sum[3] = {0, 0, 0}, squares = 0;
        for (int v = 0; v < mesh.BumpVertices.Count(); v++) {
            const cVec3& p = mesh.BumpVertices[v].Pos;
            for (int axis = 0; axis < 3; axis++) sum[axis] += double(p[axis]);
            squares += double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z;
        }
        // The allowed error grows by 1e-6 for each vertex, since each vertex adds to the sum. The
        // squared lengths are checked to 1e-6 and the area to 1e-3, both relative to the tool's
        // value.
        for (int axis = 0; axis < 3; axis++) EXPECT_NEAR(sum[axis], expected[3 + axis], 1e-6 * expected[2]);
        EXPECT_NEAR(squares, expected[6], 1e-6 * expected[6]);
        // The tool cuts some four- to six-sided polygons along other
        // diagonals (its rows 3 and 15 differ from ours), which moves the
        // area of bent polygons by a few parts in 10^4.
        int misturned = 0;
        EXPECT_NEAR(SurfaceArea(mesh, &misturned), expected[1], 1e-3 * expected[1]);
        EXPECT_EQ(misturned, 0);
    }
}
