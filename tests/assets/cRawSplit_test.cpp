#include "assets/cRawSplit.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/assets/RawMeshTestUtil.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Splits the mesh into cVertex::Bump meshes and owns them.
struct Splits {
    cList<cRawSplit<cVertex::Bump>*> List;

    explicit Splits(const cRawMesh& mesh) { mesh.Split(&List); }
    ~Splits() {
        for (int i = 0; i < List.Count(); i++) delete List[i];
    }
    const cRawSplit<cVertex::Bump>& operator[](int i) const { return *List[i]; }
    int Count() const { return List.Count(); }
};

std::vector<int> IndicesOf(const cRawSplit<cVertex::Bump>& split) {
    return std::vector<int>(split.Indices.Ptr(), split.Indices.Ptr() + split.Indices.Count());
}

// Two triangles (0, 1, 2) and (2, 1, 3) sharing the edge 1-2, with two
// texture coordinates and one normal.
void AddSharedEdge(cRawMesh* mesh, int secondTexCoord) {
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), cVec3(1, 1, 0)}) mesh->Positions.Add(p);
    mesh->TexCoords.Add(cVec2(0.25f, 0.5f));
    mesh->TexCoords.Add(cVec2(0.75f, 0.5f));
    mesh->Normals.Add(cVec3(0, 0, 1));
    AddPolygon(mesh, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    AddPolygon(mesh, 0, {{2, secondTexCoord, 0}, {1, secondTexCoord, 0}, {3, secondTexCoord, 0}});
}

}  // namespace

TEST(cRawSplit, SharedCornersWeldOnlyWhenEveryByteMatches) {
    cRawMesh same;
    AddSharedEdge(&same, 0);
    Splits welded(same);
    ASSERT_EQ(welded.Count(), 1);
    EXPECT_EQ(welded[0].Name, "default");
    EXPECT_EQ(welded[0].Vertices.Count(), 4);
    EXPECT_EQ(IndicesOf(welded[0]), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(same.HashTables.Count(), 0);  // only alive while the split runs

    cRawMesh other;
    AddSharedEdge(&other, 1);
    Splits apart(other);
    EXPECT_EQ(apart[0].Vertices.Count(), 6);
    EXPECT_EQ(IndicesOf(apart[0]), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(apart[0].Vertices[3].TexCoord, cVec2(0.75f, 0.5f));

    // A normal of -0.0 against one of 0.0 on the same position never welds.
    cRawMesh signedZero;
    AddSharedEdge(&signedZero, 0);
    signedZero.Normals.Add(cVec3(-0.0f, 0, 1));
    signedZero.Polygons[5].z = 1;
    Splits zeros(signedZero);
    EXPECT_EQ(zeros[0].Vertices.Count(), 5);

    // Equal position values under different position indices stay apart.
    cRawMesh twins;
    AddSharedEdge(&twins, 0);
    twins.Positions.Add(twins.Positions[2]);
    twins.Polygons[5].x = 4;
    Splits separate(twins);
    EXPECT_EQ(separate[0].Vertices.Count(), 5);
}

TEST(cRawSplit, OneSplitPerMaterialInOrderOfFirstUse) {
    cRawMesh mesh;
    for (int i = 0; i < 6; i++) mesh.Positions.Add(cVec3(float(i), float(i * i), 0));
    for (const char* name : {"Stone", "Wood", "Glass"}) mesh.Materials.Add(cStr(name));
    AddPolygon(&mesh, 1, {{5, 0, 0}, {3, 0, 0}, {4, 0, 0}, {0, 0, 0}});  // a quad: (5 3 4), (5 4 0)
    AddPolygon(&mesh, 1, {{4, 0, 0}, {3, 0, 0}, {1, 0, 0}});
    const std::vector<Corner> before = Triples(mesh.Polygons);

    Splits splits(mesh);
    ASSERT_EQ(splits.Count(), 3);
    EXPECT_EQ(splits[0].Name, "Stone");
    EXPECT_EQ(splits[1].Name, "Wood");
    EXPECT_EQ(splits[2].Name, "Glass");
    EXPECT_EQ(splits[0].Vertices.Count() + splits[0].Indices.Count(), 0);
    EXPECT_EQ(splits[2].Vertices.Count() + splits[2].Indices.Count(), 0);
    // Vertices in order of first use: positions 5, 3, 4, 0, 1.
    ASSERT_EQ(splits[1].Vertices.Count(), 5);
    const int order[] = {5, 3, 4, 0, 1};
    for (int i = 0; i < 5; i++) EXPECT_EQ(splits[1].Vertices[i].Pos, mesh.Positions[order[i]]);
    EXPECT_EQ(IndicesOf(splits[1]), (std::vector<int>{0, 1, 2, 0, 2, 3, 2, 1, 4}));
    EXPECT_EQ(Triples(mesh.Polygons), before);  // the stream itself stays a quad
}

TEST(cRawSplit, MissingAttributesKeepThePreviousCornersValues) {
    cRawMesh mesh;
    AddSharedEdge(&mesh, 0);
    mesh.Polygons[6].y = 7;   // no such texture coordinate
    mesh.Polygons[7].z = -1;  // no such normal
    mesh.Normals[0] = cVec3(0, 1, 0);
    Splits splits(mesh);
    const cList<cVertex::Bump>& v = splits[0].Vertices;
    ASSERT_EQ(v.Count(), 4);
    // Corner (1, 7, 0) follows (2, 0, 0): it keeps texture coordinate 0 and
    // welds with the first triangle's corner at position 1.
    EXPECT_EQ(IndicesOf(splits[0]), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(v[3].Normal, cVec3(0, 1, 0));
    EXPECT_EQ(v[3].Tangent, cVec3(0, 0, 0));  // no tangent frames: zero from the start
}

TEST(cRawSplit, TrianglesOutsideEverySplitAreLeftOut) {
    cRawMesh mesh;
    AddSharedEdge(&mesh, 0);
    mesh.Polygons[0].y = 1;   // one material only: material 1 has no split
    mesh.Polygons[5].x = 99;  // a position past the list
    Splits splits(mesh);
    ASSERT_EQ(splits.Count(), 1);
    EXPECT_EQ(splits[0].Vertices.Count(), 0);
    EXPECT_EQ(splits[0].Indices.Count(), 0);
}

TEST(cRawSplit, SkinnedAndFourComponentFormatsTakeTheirAttributes) {
    struct Homogeneous {
        float Pos[4];
        static cVertex::Format GetFormat() {
            cVertex::Format format;
            format.Add("position", cVertexUsage::Position, cVertexType::Float, 4);
            return format;
        }
    };
    cRawMesh mesh;
    AddSharedEdge(&mesh, 0);
    cList<cRawSplit<Homogeneous>*> points;
    mesh.Split(&points);
    ASSERT_EQ(points.Count(), 1);
    ASSERT_EQ(points[0]->Vertices.Count(), 4);
    const float* last = points[0]->Vertices[3].Pos;
    EXPECT_EQ(std::vector<float>(last, last + 4), (std::vector<float>{1, 1, 0, 1}));
    delete points[0];

    // Blend indices and weights come by position; a position past those
    // lists keeps the previous corner's.
    for (int i = 0; i < 3; i++) {
        mesh.BlendIndices.Add(cVec4(float(i), 0, 0, 0));
        mesh.BlendWeights.Add(cVec4(1, 0, 0, float(i)));
    }
    cList<cRawSplit<cVertex::Anim>*> skinned;
    mesh.Split(&skinned);
    const cList<cVertex::Anim>& v = skinned[0]->Vertices;
    ASSERT_EQ(v.Count(), 4);
    EXPECT_EQ(v[2].Indices[0], 2);
    EXPECT_EQ(v[2].Weights[3], 2);
    EXPECT_EQ(v[3].Indices[0], 1);  // position 3 has none: the corner before was position 1
    EXPECT_EQ(v[3].TexCoord, cVec2(0.25f, 0.5f));
    delete skinned[0];
}
