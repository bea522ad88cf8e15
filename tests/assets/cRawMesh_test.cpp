#include "assets/cRawMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/assets/RawMeshTestUtil.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Four positions of a unit square in z = 0 with texture coordinates equal to x, y.
void AddUnitSquare(cRawMesh* mesh) {
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(1, 1, 0), cVec3(0, 1, 0)}) {
        mesh->Positions.Add(p);
        mesh->TexCoords.Add(cVec2(p.x, p.y));
    }
}

}  // namespace

TEST(cRawMesh, FanTriangulationKeepsWholeCornersAndDropsShortPolygons) {
    cRawMesh mesh;
    AddPolygon(&mesh, 2, {{0, 10, 20}, {1, 11, 21}, {2, 12, 22}, {3, 13, 23}});  // quad a b c d
    AddPolygon(&mesh, 1, {{4, 0, 0}, {5, 0, 0}});                                 // two corners
    AddPolygon(&mesh, 0, {{6, 0, 0}});                                            // one corner
    AddPolygon(&mesh, 1, {{7, 1, 1}, {8, 2, 2}, {9, 3, 3}, {10, 4, 4}, {11, 5, 5}});  // pentagon
    EXPECT_EQ(mesh.GetPolyCount(), 4);
    EXPECT_FALSE(mesh.IsTriangulated());

    cList<cVec<int, 3>> fan;
    mesh.Triangulate(&fan);
    const std::vector<Corner> expected = {
        {3, 2, 0}, {0, 10, 20}, {1, 11, 21}, {2, 12, 22},  // (a, b, c)
        {3, 2, 0}, {0, 10, 20}, {2, 12, 22}, {3, 13, 23},  // (a, c, d)
        {3, 1, 0}, {7, 1, 1},   {8, 2, 2},   {9, 3, 3},    // the pentagon fans from its first corner
        {3, 1, 0}, {7, 1, 1},   {9, 3, 3},   {10, 4, 4},   //
        {3, 1, 0}, {7, 1, 1},   {10, 4, 4},  {11, 5, 5},
    };
    EXPECT_EQ(Triples(fan), expected);
    EXPECT_EQ(mesh.GetPolyCount(), 4);  // the mesh itself is unchanged

    cList<int> positions;
    mesh.Triangulate(&positions);
    EXPECT_EQ(std::vector<int>(positions.Ptr(), positions.Ptr() + positions.Count()),
              (std::vector<int>{0, 1, 2, 0, 2, 3, 7, 8, 9, 7, 9, 10, 7, 10, 11}));

    mesh.Triangulate();
    EXPECT_EQ(Triples(mesh.Polygons), expected);
    EXPECT_TRUE(mesh.IsTriangulated());
    EXPECT_EQ(mesh.GetPolyCount(), 5);
}

TEST(cRawMesh, TrianglesAreReadDirectlyAndAnEmptyStreamIsTriangulated) {
    cRawMesh mesh;
    EXPECT_TRUE(mesh.IsTriangulated());
    EXPECT_EQ(mesh.GetPolyCount(), 0);
    AddPolygon(&mesh, 0, {{4, 9, 9}, {5, 9, 9}, {6, 9, 9}});
    AddPolygon(&mesh, 0, {{6, 9, 9}, {5, 9, 9}, {7, 9, 9}});
    EXPECT_TRUE(mesh.IsTriangulated());
    cList<int> positions;
    positions.Add(99);  // emptied first
    mesh.Triangulate(&positions);
    EXPECT_EQ(std::vector<int>(positions.Ptr(), positions.Ptr() + positions.Count()),
              (std::vector<int>{4, 5, 6, 6, 5, 7}));

    const std::vector<Corner> before = Triples(mesh.Polygons);
    mesh.Triangulate();
    EXPECT_EQ(Triples(mesh.Polygons), before);
}

TEST(cRawMesh, InvertReversesCornersAndClearMaterialsResetsIndices) {
    cRawMesh mesh;
    mesh.Materials.Add(cStr("Stone"));
    mesh.Materials.Add(cStr("Wood"));
    AddPolygon(&mesh, 1, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    AddPolygon(&mesh, 1, {{3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
    AddPolygon(&mesh, 0, {{7, 0, 0}});
    mesh.InvertRaw();
    EXPECT_EQ(Triples(mesh.Polygons), (std::vector<Corner>{{3, 1, 0}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0},  //
                                                            {4, 1, 0}, {6, 0, 0}, {5, 0, 0}, {4, 0, 0}, {3, 0, 0},
                                                            {1, 0, 0}, {7, 0, 0}}));
    mesh.ClearMaterials();
    EXPECT_EQ(mesh.Materials.Count(), 0);
    EXPECT_EQ(mesh.Polygons[0].y, 0);
    EXPECT_EQ(mesh.Polygons[4].y, 0);
}

TEST(cRawMesh, SmoothNormalsWeighFacesByTheCubeOfTheirDoubledArea) {
    cRawMesh mesh;
    // Position 0 is shared by a triangle in z = 0 of doubled area 4, face
    // vector (0, 0, 4), and one in x = 0 of doubled area 1, face vector
    // (1, 0, 0): the normal there is (0, 0, 4)·16 + (1, 0, 0)·1 normalised.
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(2, 0, 0), cVec3(0, 2, 0), cVec3(0, 1, 0), cVec3(0, 0, 1)})
        mesh.Positions.Add(p);
    AddPolygon(&mesh, 0, {{0, 0, 7}, {1, 0, 7}, {2, 0, 7}});
    AddPolygon(&mesh, 0, {{0, 0, 7}, {3, 0, 7}, {4, 0, 7}});
    mesh.CalcNormals(false);
    ASSERT_EQ(mesh.Normals.Count(), 5);
    ExpectNear(mesh.Normals[0], cVec3(1, 0, 64) / std::sqrt(4097.0f), 1e-6f);
    ExpectNear(mesh.Normals[1], cVec3(0, 0, 1), 1e-6f);
    ExpectNear(mesh.Normals[3], cVec3(1, 0, 0), 1e-6f);
    for (int i = 1; i < mesh.Polygons.Count(); i++) {
        if (i % 4 == 0) continue;  // a header
        EXPECT_EQ(mesh.Polygons[i].z, mesh.Polygons[i].x);  // each corner points at its position
    }
}

TEST(cRawMesh, FlatGridGetsTheFaceNormalEverywhere) {
    cRawMesh mesh;
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++) mesh.Positions.Add(cVec3(float(x), float(y) * 0.5f, 2));
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 2; x++) {
            const int a = y * 3 + x;
            AddPolygon(&mesh, 0, {{a, 0, 0}, {a + 1, 0, 0}, {a + 4, 0, 0}});
            AddPolygon(&mesh, 0, {{a, 0, 0}, {a + 4, 0, 0}, {a + 3, 0, 0}});
        }
    mesh.CalcNormals(false);
    for (int i = 0; i < mesh.Normals.Count(); i++) ExpectNear(mesh.Normals[i], cVec3(0, 0, 1), 1e-6f);
}

TEST(cRawMesh, DegenerateInputsEndAsPlusZ) {
    cRawMesh mesh;
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(2, 0, 0), cVec3(0, 0, 0), cVec3(0, 1, 0), cVec3(-1, 0, 0)})
        mesh.Positions.Add(p);
    AddPolygon(&mesh, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});  // zero area
    AddPolygon(&mesh, 0, {{3, 0, 0}, {4, 0, 0}});             // two corners: owns a per-face entry
    AddPolygon(&mesh, 0, {{3, 0, 0}, {5, 0, 0}, {4, 0, 0}});  // face vector (0, 0, -1)

    mesh.CalcNormals(false);
    ExpectNear(mesh.Normals[1], cVec3(0, 0, 1), 0);  // only the flat polygon touches it
    ExpectNear(mesh.Normals[5], cVec3(0, 0, -1), 1e-6f);

    mesh.CalcNormals(true);
    ASSERT_EQ(mesh.Normals.Count(), 3);
    EXPECT_EQ(Triples(mesh.Polygons)[5], Corner(3, 0, 1));  // the per-face ordinal counts the short polygon
    ExpectNear(mesh.Normals[0], cVec3(0, 0, 1), 0);
    ExpectNear(mesh.Normals[1], cVec3(0, 0, 1), 0);
    ExpectNear(mesh.Normals[2], cVec3(0, 0, -1), 1e-6f);

    cRawMesh empty;
    AddPolygon(&empty, 0, {{0, 0, 5}, {0, 0, 5}, {0, 0, 5}});
    empty.CalcNormals(false);
    EXPECT_EQ(empty.Normals.Count(), 0);
    EXPECT_EQ(empty.Polygons[1].z, 5);  // no positions: corners untouched
}

TEST(cRawMesh, TangentsFollowTheTextureAxes) {
    cRawMesh mesh;
    AddUnitSquare(&mesh);
    AddPolygon(&mesh, 0, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
    mesh.CalcTangents();
    EXPECT_EQ(mesh.Tangents.Count(), 0);  // no normals yet

    mesh.CalcNormals(false);
    mesh.CalcTangents();
    ASSERT_EQ(mesh.Tangents.Count(), 4);
    for (int i = 0; i < 4; i++) {
        ExpectNear(mesh.Tangents[i].x, cVec3(1, 0, 0), 1e-6f);
        ExpectNear(mesh.Tangents[i].y, cVec3(0, 1, 0), 1e-6f);
    }

    // Texture coordinates scaled by 2 and swapped: u runs along y, v along x.
    for (int i = 0; i < 4; i++) mesh.TexCoords[i] = cVec2(mesh.Positions[i].y * 2, mesh.Positions[i].x * 2);
    mesh.CalcTangents();
    ExpectNear(mesh.Tangents[2].x, cVec3(0, 1, 0), 1e-6f);
    ExpectNear(mesh.Tangents[2].y, cVec3(1, 0, 0), 1e-6f);

    // u constant over the polygon: its tangent contribution is not a number,
    // the entries it touches end as +Z; v still gives the bitangent.
    for (int i = 0; i < 4; i++) mesh.TexCoords[i] = cVec2(0.5f, mesh.Positions[i].y);
    mesh.CalcTangents();
    ExpectNear(mesh.Tangents[1].x, cVec3(0, 0, 1), 0);
    ExpectNear(mesh.Tangents[1].y, cVec3(0, 1, 0), 1e-6f);

    mesh.TexCoords.Clear();
    mesh.CalcTangents();
    EXPECT_EQ(mesh.Tangents.Count(), 0);
}

TEST(cRawMesh, IndicesOutsideTheirListsAreSkipped) {
    cRawMesh mesh;
    AddUnitSquare(&mesh);
    AddPolygon(&mesh, 0, {{0, 0, 0}, {1, 1, 0}, {9, 2, 0}});    // a position past the list
    AddPolygon(&mesh, 0, {{0, 0, 0}, {2, 50, 0}, {3, 3, 0}});   // a texture coordinate past the list
    AddPolygon(&mesh, 0, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
    mesh.CalcNormals(false);
    ASSERT_EQ(mesh.Normals.Count(), 4);
    ExpectNear(mesh.Normals[1], cVec3(0, 0, 1), 1e-6f);
    mesh.Polygons[10].z = 40;  // a normal entry past the list
    mesh.CalcTangents();
    ExpectNear(mesh.Tangents[0].x, cVec3(1, 0, 0), 1e-6f);

    // A header claiming more corners than follow ends every walk.
    cRawMesh cut;
    AddUnitSquare(&cut);
    AddPolygon(&cut, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    cut.Polygons[0].x = 9;
    EXPECT_EQ(cut.GetPolyCount(), 0);
    cList<int> positions;
    cut.Triangulate(&positions);
    EXPECT_EQ(positions.Count(), 0);
}
