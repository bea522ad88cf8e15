/*
 * Checks cModel's data model and geometry tools against hand-built cases and reference tables read
 * from text files. Small helpers build named joints, a one-mesh skinned model whose indices run
 * 0..n−1, and translation-only joint matrices, so results can be worked out by hand. The groups
 * cover defaults, Free, Copy and MakeStatic; bounds and counts; SetAnim and GoToBindPose writing
 * posed Bump vertices into an output model; and Transform, CalcNormals, CalcTangents and
 * RayIntersection. Every test builds its own models, so nothing is shared between tests.
 */
#include "assets/cModel.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "foundation/cMat3.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using namespace orvex_test;

namespace {

cModel::Joint MakeJoint(const char* name, int parent) {
    cModel::Joint joint;
    joint.Name = name;
    joint.Parent = parent;
    return joint;
}

// A skinned model of one mesh: the vertices, the indices 0..n-1 and two joints.
void MakeSkinnedMesh(cModel* model, const std::vector<cVertex::Anim>& vertices) {
    // Skinned, so bounds, counts and posing read AnimVertices; joint 1 hangs from joint 0.
    model->IsStatic = false;
    model->Joints.Add(MakeJoint("Root", -1));
    model->Joints.Add(MakeJoint("Arm", 0));
    cModel::Mesh& mesh = model->Meshes[model->Meshes.Add(cModel::Mesh())];
    mesh.AnimVertices.AddRange(vertices.data(), int(vertices.size()));
    for (int i = 0; i < int(vertices.size()); i++) mesh.Indices.Add(i);
}

// A 3×4 matrix by rows: identity rotation with the offset in the fourth column, so posing moves
// positions and leaves directions as they are.
cAnim::Joint Translation(float x, float y, float z) {
    return cAnim::Joint{{1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z}};
}

// The inverted box, Min at +FLT_MAX and Max at -FLT_MAX, that the first measured point replaces;
// it means nothing was measured.
void ExpectEmptyBox(const cBounds& box) {
    EXPECT_EQ(box.Min, cVec3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(box.Max, cVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
}

}  // namespace

/* ==== data model ==== */

TEST(cModel, NewModelsAndMeshesHoldTheDefaults) {
    cModel model;
    EXPECT_TRUE(model.IsStatic);
    EXPECT_EQ(model.Joints.Count() + model.Meshes.Count() + model.BindPoseInv.Count(), 0);
    ExpectEmptyBox(model.BoundingBox);

    model.Meshes.SetCount(3);  // a grown list holds default meshes
    for (int i = 0; i < 3; i++) {
        const cModel::Mesh& mesh = model.Meshes[i];
        // -1 stands for no material and no buffer.
        EXPECT_EQ(mesh.MaterialID, -1);
        EXPECT_EQ(mesh.VertexBufferID, -1);
        EXPECT_EQ(mesh.IndexBufferID, -1);
        EXPECT_STREQ(mesh.Name, "");
        EXPECT_EQ(mesh.Indices.Count() + mesh.BumpVertices.Count() + mesh.AnimVertices.Count(), 0);
    }
}

TEST(cModel, FreeLeavesAnEmptyStaticModel) {
    cModel model;
    MakeSkinnedMesh(&model, {AnimVertex(cVec3(1, 2, 3))});
    model.BindPoseInv.Add(cMat4::Identity);
    model.UpdateBounds();
    // Free brings a skinned model with joints, bind pose and bounds back to a new model's state,
    // IsStatic included.
    model.Free();
    EXPECT_TRUE(model.IsStatic);
    EXPECT_EQ(model.Joints.Count() + model.Meshes.Count() + model.BindPoseInv.Count(), 0);
    ExpectEmptyBox(model.BoundingBox);
}

TEST(cModel, CopiesNeverCarryBufferIds) {
    cModel source, target;
    MakeSkinnedMesh(&source, {AnimVertex(cVec3(1, 2, 3))});
    source.Meshes[0].Name = "Body";
    source.Meshes[0].MaterialID = 9;
    source.Meshes[0].VertexBufferID = 3;
    source.Meshes[0].IndexBufferID = 4;
    source.BindPoseInv.Add(cMat4::Identity);
    // The target starts with two meshes, one holding buffer 7, so Copy must drop both the extra
    // mesh and that ID.
    target.Meshes.SetCount(2);
    target.Meshes[1].VertexBufferID = 7;

    target.Copy(source);
    EXPECT_FALSE(target.IsStatic);
    ASSERT_EQ(target.Meshes.Count(), 1);
    EXPECT_STREQ(target.Meshes[0].Name, "Body");
    EXPECT_EQ(target.Meshes[0].MaterialID, 9);
    EXPECT_EQ(target.Meshes[0].AnimVertices[0].Pos, cVec3(1, 2, 3));
    EXPECT_EQ(target.Meshes[0].VertexBufferID, -1);
    EXPECT_EQ(target.Meshes[0].IndexBufferID, -1);
    // Ptr()[1] reads the slot past the new count, still in storage.
    EXPECT_EQ(target.Meshes.Ptr()[1].VertexBufferID, -1);  // the former mesh's buffer released
    EXPECT_STREQ(target.Joints[1].Name, "Arm");
    EXPECT_EQ(target.BindPoseInv.Count(), 1);
    EXPECT_EQ(source.Meshes[0].VertexBufferID, 3);  // the source keeps its own

    cModel::Mesh mesh;
    mesh.IndexBufferID = 5;
    // Assignment copies the data, one index here, but keeps neither the source's IDs nor the
    // target's own former ones.
    mesh = source.Meshes[0];
    EXPECT_EQ(mesh.VertexBufferID, -1);
    EXPECT_EQ(mesh.IndexBufferID, -1);
    EXPECT_EQ(mesh.Indices.Count(), 1);
}

TEST(cModel, MakeStaticKeepsTheBindPose) {
    // Weights and a texture coordinate; the memcmp below shows MakeStatic copies the first
    // sizeof(Bump) bytes of each Anim vertex as they are.
    cVertex::Anim a = AnimVertex(cVec3(1, 2, 3), {1, 0}, {0.25f, 0.75f});
    a.TexCoord = cVec2(0.5f, 0.25f);
    cModel model;
    MakeSkinnedMesh(&model, {a, AnimVertex(cVec3(-1, 0, 4))});
    model.BindPoseInv.Add(cMat4::Identity);
    // A buffer ID that MakeStatic resets to -1.
    model.Meshes[0].VertexBufferID = 2;
    model.MakeStatic();

    EXPECT_TRUE(model.IsStatic);
    EXPECT_EQ(model.Joints.Count() + model.BindPoseInv.Count(), 0);
    const cModel::Mesh& mesh = model.Meshes[0];
    EXPECT_EQ(mesh.AnimVertices.Count(), 0);
    ASSERT_EQ(mesh.BumpVertices.Count(), 2);
    EXPECT_EQ(0, memcmp(&mesh.BumpVertices[0], &a, sizeof(cVertex::Bump)));
    EXPECT_EQ(mesh.BumpVertices[1].Pos, cVec3(-1, 0, 4));
    EXPECT_EQ(mesh.VertexBufferID, -1);
    EXPECT_EQ(mesh.Indices.Count(), 2);

    // Already static: nothing changes, not even a stray skinned list.
    cModel still;
    MakeStaticMesh(&still, {BumpVertex(cVec3(1, 1, 1))}, {0});
    still.Meshes[0].AnimVertices.Add(AnimVertex(cVec3(5, 5, 5)));
    still.Meshes[0].VertexBufferID = 6;
    still.MakeStatic();
    EXPECT_EQ(still.Meshes[0].AnimVertices.Count(), 1);
    EXPECT_EQ(still.Meshes[0].VertexBufferID, 6);
}

TEST(cModel, BoundsAreAtLeastOneTenthThick) {
    cModel model;
    MakeStaticMesh(&model, {BumpVertex(cVec3(0, 2, 0)), BumpVertex(cVec3(1, 2, 0)), BumpVertex(cVec3(0, 2, 1))},
                   {0, 1, 2});
    // All three points have y = 2, so the box has no height; UpdateBounds raises Max.y to 2.1 and
    // leaves Min at the points.
    model.UpdateBounds();
    EXPECT_EQ(model.BoundingBox.Min, cVec3(0, 2, 0));
    EXPECT_EQ(model.BoundingBox.Max, cVec3(1, 2.0f + 0.1f, 1));

    cModel point;  // every axis widened
    MakeStaticMesh(&point, {BumpVertex(cVec3(-3, 4, 5))}, {});
    point.UpdateBounds();
    // A single point widens every axis of Max by 0.1: (-2.9, 4.1, 5.1).
    EXPECT_EQ(point.BoundingBox.Max, cVec3(-3.0f + 0.1f, 4.0f + 0.1f, 5.0f + 0.1f));

    cModel skinned;  // the skinned list is measured, the stray static one not
    MakeSkinnedMesh(&skinned, {AnimVertex(cVec3(0, 0, 0)), AnimVertex(cVec3(2, 3, 4))});
    skinned.Meshes[0].BumpVertices.Add(BumpVertex(cVec3(100, 100, 100)));
    skinned.UpdateBounds();
    // Max (2, 3, 4) comes from the two skinned points; the stray (100, 100, 100) would have set
    // it.
    EXPECT_EQ(skinned.BoundingBox.Max, cVec3(2, 3, 4));

    cModel empty;
    empty.Meshes.SetCount(2);
    // Started at Zero so the reset to the inverted box shows; meshes without vertices add no
    // point.
    empty.BoundingBox = cBounds::Zero;
    empty.UpdateBounds();
    ExpectEmptyBox(empty.BoundingBox);
}

TEST(cModel, CountsFollowTheSelectedList) {
    cModel model;
    MakeStaticMesh(&model, {BumpVertex(cVec3(0, 0, 0)), BumpVertex(cVec3(1, 0, 0))}, {0, 1, 0, 1, 0, 1, 0});
    MakeStaticMesh(&model, {BumpVertex(cVec3(0, 0, 0))}, {0, 0});
    // Five Anim vertices in mesh 1 count only once the model is skinned: static 2 + 1 = 3, skinned
    // 0 + 5 = 5.
    model.Meshes[1].AnimVertices.Add(AnimVertex(cVec3(0, 0, 0)), 5);
    EXPECT_EQ(model.GetTriangleCount(), 2);  // 7 / 3 + 2 / 3
    EXPECT_EQ(model.GetVertexCount(), 3);
    model.IsStatic = false;
    EXPECT_EQ(model.GetVertexCount(), 5);
}

TEST(cModel, MaterialNamesResolveThroughTheEmptyRegistry) {
    cModel model;
    model.Meshes.SetCount(2);
    model.Meshes[0].MaterialName = "Walls/Stone";
    model.Meshes[0].MaterialID = 4;
    model.Meshes[1].MaterialName = "Stone";
    model.Meshes[1].MaterialID = 8;
    // With no materials registered, every name, with a path or without, resolves to -1 and
    // overwrites the old IDs.
    model.GetMaterialsID();
    EXPECT_EQ(model.Meshes[0].MaterialID, -1);
    EXPECT_EQ(model.Meshes[1].MaterialID, -1);
}

/* ==== skinning and bind pose ==== */

TEST(cModelSkin, PosesLikeTheWeightedMatrixSums) {
    // Row 0 holds the joint count, the next rows twelve matrix elements per joint, and each later
    // row one vertex: position, normal, tangent and bitangent (12 numbers), 4 indices, 4 weights,
    // then the 12 expected posed values.
    auto rows = ReadTable("skin_cases.txt");
    ASSERT_GT(rows.size(), 10u);
    const int jointCount = int(rows[0][0]);
    cList<cAnim::Joint> joints;
    for (int j = 0; j < jointCount; j++) {
        cAnim::Joint joint;
        for (int e = 0; e < 12; e++) joint.m[e] = float(rows[1 + j][e]);
        joints.Add(joint);
    }
    std::vector<cVertex::Anim> vertices;
    std::vector<std::vector<double>> expected;
    for (size_t r = 1 + jointCount; r < rows.size(); r++) {
        const std::vector<double>& row = rows[r];
        cVertex::Anim v;
        cVec3* directions[4] = {&v.Pos, &v.Normal, &v.Tangent, &v.BiTangent};
        for (int d = 0; d < 4; d++) *directions[d] = cVec3(float(row[3 * d]), float(row[3 * d + 1]), float(row[3 * d + 2]));
        for (int k = 0; k < 4; k++) {
            v.Indices[k] = float(row[12 + k]);
            v.Weights[k] = float(row[16 + k]);
        }
        // A texture coordinate unique to each row, checked to pass through posing unchanged.
        v.TexCoord = cVec2(float(r), 0.5f);
        vertices.push_back(v);
        expected.emplace_back(row.begin() + 20, row.end());
    }
    cModel model, posed;
    MakeSkinnedMesh(&model, vertices);
    model.SetAnim(joints, &posed);

    ASSERT_EQ(posed.Meshes.Count(), 1);
    ASSERT_EQ(posed.Meshes[0].BumpVertices.Count(), int(vertices.size()));
    EXPECT_EQ(posed.Meshes[0].Indices.Count(), int(vertices.size()));
    // The output is a static model holding posed Bump vertices and the copied indices.
    EXPECT_TRUE(posed.IsStatic);
    for (size_t i = 0; i < vertices.size(); i++) {
        SCOPED_TRACE(i);
        const cVertex::Bump& out = posed.Meshes[0].BumpVertices[int(i)];
        const cVec3* got[4] = {&out.Pos, &out.Normal, &out.Tangent, &out.BiTangent};
        // Tolerance per component is 2e-5 × 40 = 8e-4.
        for (int d = 0; d < 4; d++)
            for (int c = 0; c < 3; c++) EXPECT_NEAR((*got[d])[c], expected[i][3 * d + c], 2e-5 * 40) << d;
        EXPECT_EQ(out.TexCoord, vertices[i].TexCoord);
    }
}

TEST(cModelSkin, InfluencesThatAreSkipped) {
    cList<cAnim::Joint> joints;
    // Joint j moves x by 10j, then joints 0 and 1 become +1 and -1. Translations leave directions
    // alone, so normalZ shows the sum of the weights applied, and where none applies the vertex
    // keeps its input values.
    for (int j = 0; j < 5; j++) joints.Add(Translation(float(10 * j), 0, 0));
    joints[0] = Translation(1, 0, 0);
    joints[1] = Translation(-1, 0, 0);
    struct Case {
        std::vector<float> indices, weights;
        float x;        // expected position x of a vertex at x = 0
        float normalZ;  // the normal (0, 0, 1) times the weights applied
    } cases[] = {
        {{2, 0, 0, 0}, {1, 0, 0, 0}, 20, 1},        // joint 2 alone
        {{0, 1}, {0.5f, 0.5f}, 0, 1},               // +1 and -1 cancel
        {{7}, {1}, 0, 1},                           // only joint 7 of 5: unchanged
        {{3, 7}, {0.5f, 1}, 15, 0.5f},              // the missing joint adds nothing
        {{NAN, 1e30f, -5, 5}, {1, 1, 1, 1}, 0, 1},  // never cast: all skipped
        {{-0.5f}, {1}, 1, 1},                       // truncates to joint 0
        {{4.999f}, {1}, 40, 1},                     // truncates to joint 4
        {{2}, {0}, 0, 1},                           // weight 0: unchanged
    };
    for (const Case& c : cases) {
        cModel model, posed;
        MakeSkinnedMesh(&model, {AnimVertex(cVec3(0, 0, 0), c.indices, c.weights)});
        model.SetAnim(joints, &posed);
        EXPECT_EQ(posed.Meshes[0].BumpVertices[0].Pos.x, c.x) << c.indices[0];
        EXPECT_EQ(posed.Meshes[0].BumpVertices[0].Normal, cVec3(0, 0, c.normalZ)) << c.indices[0];
    }
}

TEST(cModelSkin, PosingIntoItselfKeepsTheSkinnedMesh) {
    cList<cAnim::Joint> joints;
    joints.Add(Translation(0, 5, 0));
    cModel model;
    MakeSkinnedMesh(&model, {AnimVertex(cVec3(1, 0, 0), {0}, {1}), AnimVertex(cVec3(2, 0, 0), {0}, {1})});
    // Posing into the same model fills BumpVertices beside the unchanged AnimVertices; the model
    // stays skinned and counts its 2 Anim vertices.
    model.SetAnim(joints, &model);
    EXPECT_FALSE(model.IsStatic);
    EXPECT_EQ(model.Meshes[0].Indices.Count(), 2);
    EXPECT_EQ(model.Meshes[0].AnimVertices[1].Pos, cVec3(2, 0, 0));
    EXPECT_EQ(model.Meshes[0].BumpVertices[1].Pos, cVec3(2, 5, 0));
    EXPECT_EQ(model.GetVertexCount(), 2);
}

TEST(cModelSkin, StaticModelsPoseNothing) {
    cModel still, out;
    MakeStaticMesh(&still, {BumpVertex(cVec3(1, 1, 1))}, {0});
    out.Meshes.SetCount(3);
    cList<cAnim::Joint> joints;
    still.SetAnim(joints, &out);
    // Neither call touches the output for a static model: it keeps its three empty meshes.
    still.GoToBindPose(&out);
    EXPECT_EQ(out.Meshes.Count(), 3);
    EXPECT_EQ(out.Meshes[0].BumpVertices.Count(), 0);
}

TEST(cModelSkin, OutputMeshesFollowTheModelAndKeepTheirStorage) {
    cList<cAnim::Joint> joints;
    joints.Add(Translation(1, 0, 0));
    cModel model, posed;
    MakeSkinnedMesh(&model, {AnimVertex(cVec3(0, 0, 0), {0}, {1})});
    // A copy of the first mesh, so the output must grow from one mesh to two.
    model.Meshes.Add(model.Meshes[0]);
    posed.Meshes.SetCount(3);
    posed.Meshes[2].Name = "stale";
    // Shrinking keeps the storage, with "stale" left in slot 2 past the count.
    posed.Meshes.SetCount(1);
    // A field SetAnim does not write, so an existing output mesh keeps it.
    posed.Meshes[0].MaterialName = "kept";
    model.SetAnim(joints, &posed);
    ASSERT_EQ(posed.Meshes.Count(), 2);
    EXPECT_STREQ(posed.Meshes[0].MaterialName, "kept");
    EXPECT_EQ(posed.Meshes[1].BumpVertices[0].Pos, cVec3(1, 0, 0));

    // Posing again reuses every block: nothing is allocated.
    const void* vertices = posed.Meshes[1].BumpVertices.Ptr();
    const void* indices = posed.Meshes[1].Indices.Ptr();
    const void* meshes = posed.Meshes.Ptr();
    joints[0] = Translation(2, 0, 0);
    model.SetAnim(joints, &posed);
    EXPECT_EQ(posed.Meshes[1].BumpVertices[0].Pos, cVec3(2, 0, 0));
    EXPECT_EQ(posed.Meshes[1].BumpVertices.Ptr(), vertices);
    EXPECT_EQ(posed.Meshes[1].Indices.Ptr(), indices);
    EXPECT_EQ(posed.Meshes.Ptr(), meshes);

    // A mesh slot that reappears is a default mesh again.
    model.Meshes.Add(model.Meshes[0]);
    posed.Meshes.SetCount(2);
    model.SetAnim(joints, &posed);
    EXPECT_STREQ(posed.Meshes[2].Name, "");
}

TEST(cModelSkin, BindPoseCopiesTheStaticPartWithoutIndices) {
    cVertex::Anim a = AnimVertex(cVec3(1, 2, 3), {0}, {1});
    a.TexCoord = cVec2(0.25f, 0.75f);
    cModel model, fresh, posed;
    MakeSkinnedMesh(&model, {a});
    // Into a fresh model: Bump vertices from the first sizeof(Bump) bytes of each Anim vertex, but
    // no indices.
    model.GoToBindPose(&fresh);
    ASSERT_EQ(fresh.Meshes.Count(), 1);
    EXPECT_EQ(fresh.Meshes[0].Indices.Count(), 0);
    EXPECT_EQ(0, memcmp(&fresh.Meshes[0].BumpVertices[0], &a, sizeof(cVertex::Bump)));

    cList<cAnim::Joint> joints;
    joints.Add(Translation(9, 0, 0));
    model.SetAnim(joints, &posed);
    model.GoToBindPose(&posed);  // keeps the indices SetAnim gave
    EXPECT_EQ(posed.Meshes[0].Indices.Count(), 1);
    // Back at the bind position (1, 2, 3) after the pose had moved it to (10, 2, 3).
    EXPECT_EQ(posed.Meshes[0].BumpVertices[0].Pos, cVec3(1, 2, 3));
}

/* ==== geometry tools ==== */

TEST(cModelGeometry, TransformMatchesTheReference) {
    // Each row: a 16-element matrix, a point, a normal, then the expected point and normal.
    auto rows = ReadTable("transform_cases.txt");
    ASSERT_GT(rows.size(), 20u);
    for (const std::vector<double>& row : rows) {
        cMat4 m;
        for (int e = 0; e < 16; e++) m.m[e] = float(row[e]);
        cVertex::Bump v = BumpVertex(cVec3(float(row[16]), float(row[17]), float(row[18])));
        v.Normal = cVec3(float(row[19]), float(row[20]), float(row[21]));
        cModel model;
        MakeStaticMesh(&model, {v}, {});
        // A joint at the vertex position must move to the same point as the vertex.
        model.Joints.Add(MakeJoint("J", -1));
        model.Joints[0].Pos = v.Pos;
        model.Transform(m);
        const cVertex::Bump& out = model.Meshes[0].BumpVertices[0];
        const cVec3 point = cVec3(float(row[22]), float(row[23]), float(row[24]));
        ExpectNear(out.Pos, point, 1e-4f * (1 + point.Length()));
        ExpectNear(model.Joints[0].Pos, point, 1e-4f * (1 + point.Length()));
        ExpectNear(out.Normal, cVec3(float(row[25]), float(row[26]), float(row[27])), 1e-4f);
        EXPECT_NEAR(out.Tangent.Length(), 1.0f, 1e-5f);
        // With one vertex, the refreshed box's Min is that vertex.
        EXPECT_EQ(model.BoundingBox.Min, out.Pos);  // bounds updated
    }
}

TEST(cModelGeometry, TransformSpecialMatrices) {
    cModel model;
    cVertex::Bump v = BumpVertex(cVec3(2, 4, -6));
    v.Normal = cVec3(0, 0.6f, 0.8f);
    MakeStaticMesh(&model, {v, BumpVertex(cVec3(-2, 0, 2))}, {});
    model.Joints.Add(MakeJoint("J", -1));
    model.Joints[0].Orient = cQuat(0, 0.6f, 0, 0.8f);

    cModel moved(model);
    // A pure translation moves (2, 4, -6) to (3, 6, -3) and leaves the normal and the joint
    // orientation as they were.
    moved.Transform(cMat4::Translation(cVec3(1, 2, 3)));
    EXPECT_EQ(moved.Meshes[0].BumpVertices[0].Pos, cVec3(3, 6, -3));
    ExpectNear(moved.Meshes[0].BumpVertices[0].Normal, v.Normal, 1e-6f);
    ExpectNear(moved.Joints[0].Orient, cQuat(0, 0.6f, 0, 0.8f), 1e-6f);

    cModel doubled(model);
    doubled.UpdateBounds();
    doubled.Transform(cMat4::Scaling(2.0f));
    // The scaled vertices (4, 8, -12) and (-4, 0, 4) span the box; the normal is brought back to
    // unit length.
    EXPECT_EQ(doubled.BoundingBox.Min, cVec3(-4, 0, -12));
    EXPECT_EQ(doubled.BoundingBox.Max, cVec3(4, 8, 4));
    EXPECT_NEAR(doubled.Meshes[0].BumpVertices[0].Normal.Length(), 1.0f, 1e-6f);

    cModel halved(model);  // fourth column (0, 0, 0, 2): divided by w
    cMat4 m = cMat4::Identity;
    m(3, 3) = 2;
    halved.Transform(m);
    EXPECT_EQ(halved.Meshes[0].BumpVertices[0].Pos, cVec3(1, 2, -3));

    // A rotation turns each orientation after its own: R(o') = R(o) · R(m).
    cModel turned(model);
    cMat4 rotation = cMat4::RotationX(90);
    turned.Transform(rotation);
    cMat3 expected = model.Joints[0].Orient.ToMat3() * rotation.ToQuat().ToMat3();
    ExpectNear(turned.Joints[0].Orient.ToMat3(), expected, 1e-5f);
    // RotationX(90) turns the normal (0, 0.6, 0.8) into (0, -0.8, 0.6).
    ExpectNear(turned.Meshes[0].BumpVertices[0].Normal, cVec3(0, -0.8f, 0.6f), 1e-5f);
}

TEST(cModelGeometry, NormalsWeighLargeFacesByTheCubeOfTheirArea) {
    // Two triangles on the shared edge (0,0,0)-(0,1,0): one in z = 0 facing
    // +z, one in x = 0 facing +x with twice the area. Vertex 4 is unused.
    std::vector<cVertex::Bump> vertices = {BumpVertex(cVec3(0, 0, 0)), BumpVertex(cVec3(0, 1, 0)),
                                           BumpVertex(cVec3(-1, 0, 0)), BumpVertex(cVec3(0, 0, -2)),
                                           BumpVertex(cVec3(5, 5, 5))};
    cModel model;
    MakeStaticMesh(&model, vertices, {0, 1, 2, 0, 3, 1});
    // The +z face has area 0.5 and the +x face area 1; their cubes, 0.125 and 1, weigh 1 : 8, so
    // vertex 0 gets (8, 0, 1) / √65, vertices 2 and 3 see one face each, and unused vertex 4 keeps
    // a zero normal.
    model.CalcNormals();
    const float norm = std::sqrt(65.0f);
    ExpectNear(model.Meshes[0].BumpVertices[0].Normal, cVec3(8 / norm, 0, 1 / norm), 1e-6f);
    ExpectNear(model.Meshes[0].BumpVertices[2].Normal, cVec3(0, 0, 1), 1e-6f);
    ExpectNear(model.Meshes[0].BumpVertices[3].Normal, cVec3(1, 0, 0), 1e-6f);
    EXPECT_EQ(model.Meshes[0].BumpVertices[4].Normal, cVec3(0, 0, 0));

    cModel skinned;  // an unused skinned vertex gets +z
    MakeSkinnedMesh(&skinned, {AnimVertex(cVec3(0, 0, 0)), AnimVertex(cVec3(1, 0, 0)), AnimVertex(cVec3(0, 0, 1)),
                               AnimVertex(cVec3(4, 4, 4))});
    // Three indices keep only the first triangle, leaving vertex 3 unused; the used vertices get
    // (1, 0, 0) × (0, 0, 1) = (0, -1, 0).
    skinned.Meshes[0].Indices.SetCount(3);
    skinned.Meshes[0].AnimVertices[3].Normal = cVec3(1, 0, 0);
    skinned.CalcNormals();
    ExpectNear(skinned.Meshes[0].AnimVertices[1].Normal, cVec3(0, -1, 0), 1e-6f);
    EXPECT_EQ(skinned.Meshes[0].AnimVertices[3].Normal, cVec3(0, 0, 1));
}

TEST(cModelGeometry, TangentsFollowTextureCoordinates) {
    // A quad in z = 0 with u = 2x and v = y, plus triangles without area and
    // without change in u sharing vertex 0; vertex 6 is in no triangle that counts.
    std::vector<cVertex::Bump> vertices = {
        BumpVertex(cVec3(0, 0, 0), cVec2(0, 0)), BumpVertex(cVec3(1, 0, 0), cVec2(2, 0)),
        BumpVertex(cVec3(1, 1, 0), cVec2(2, 1)), BumpVertex(cVec3(0, 1, 0), cVec2(0, 1)),
        BumpVertex(cVec3(2, 0, 0), cVec2(4, 0)), BumpVertex(cVec3(0, 0, 5), cVec2(0, 3)),
        BumpVertex(cVec3(0, 3, 5), cVec2(0, 7))};
    cModel model;
    MakeStaticMesh(&model, vertices, {0, 1, 2, 0, 2, 3, 0, 1, 4, 0, 5, 6});
    // On the quad u = 2x gives the tangent +x and v = y the bitangent +y once normalised; the
    // collinear triangle 0, 1, 4 and the triangle 0, 5, 6 with u fixed at 0 leave vertex 0's
    // result unchanged.
    model.CalcTangents();
    const cModel::Mesh& mesh = model.Meshes[0];
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        ExpectNear(mesh.BumpVertices[i].Tangent, cVec3(1, 0, 0), 1e-6f);
        ExpectNear(mesh.BumpVertices[i].BiTangent, cVec3(0, 1, 0), 1e-6f);
    }
    EXPECT_EQ(mesh.BumpVertices[6].Tangent, cVec3(0, 0, 1));  // nothing added: the fallback
    EXPECT_EQ(mesh.BumpVertices[6].BiTangent, cVec3(0, 0, 1));
}

TEST(cModelGeometry, RayHitsMatchABruteForce) {
    auto rows = ReadTable("ray_cases.txt");
    // Row 0 holds the triangle count, then one row of nine coordinates per triangle, then rays:
    // origin, direction, hit flag and distance.
    const int triangles = int(rows[0][0]);
    std::vector<cVertex::Bump> vertices;
    std::vector<int> indices;
    for (int t = 0; t < triangles; t++)
        for (int c = 0; c < 3; c++) {
            const std::vector<double>& row = rows[1 + t];
            indices.push_back(int(vertices.size()));
            vertices.push_back(BumpVertex(cVec3(float(row[3 * c]), float(row[3 * c + 1]), float(row[3 * c + 2]))));
        }
    cModel model;  // split over two meshes
    MakeStaticMesh(&model, std::vector<cVertex::Bump>(vertices.begin(), vertices.begin() + 15),
                   std::vector<int>(indices.begin(), indices.begin() + 15));
    // The first 15 vertices are five triangles; the rest are rebased by 15 so mesh 1's indices
    // start at its own first vertex.
    std::vector<int> rest(indices.begin() + 15, indices.end());
    for (int& i : rest) i -= 15;
    MakeStaticMesh(&model, std::vector<cVertex::Bump>(vertices.begin() + 15, vertices.end()), rest);

    for (size_t r = 1 + triangles; r < rows.size(); r++) {
        const std::vector<double>& row = rows[r];
        float dist = -1;
        bool hit = model.RayIntersection(cVec3(float(row[0]), float(row[1]), float(row[2])),
                                         cVec3(float(row[3]), float(row[4]), float(row[5])), &dist);
        ASSERT_EQ(hit, row[6] != 0) << r;
        if (hit) {
            EXPECT_NEAR(dist, row[7], 1e-4 * (1 + row[7])) << r;
        } else {
            // A miss leaves dist at FLT_MAX, written as its float value.
            EXPECT_EQ(dist, 3.4028235e38f) << r;
        }
    }
}

TEST(cModelGeometry, RayBetweenParallelTrianglesAndOnSkinnedModels) {
    cModel model;
    MakeStaticMesh(&model,
                   {BumpVertex(cVec3(-1, -1, -2)), BumpVertex(cVec3(1, -1, -2)), BumpVertex(cVec3(0, 1, -2)),
                    BumpVertex(cVec3(-1, -1, 3)), BumpVertex(cVec3(1, -1, 3)), BumpVertex(cVec3(0, 1, 3))},
                   {0, 1, 2, 3, 4, 5, 0});  // the stray index is no triangle
    float dist = 0;
    // From the origin along +z the hit is the plane z = 3, at distance 3; the triangle at z = -2
    // lies behind.
    EXPECT_TRUE(model.RayIntersection(cVec3(0, 0, 0), cVec3(0, 0, 1), &dist));
    EXPECT_EQ(dist, 3.0f);
    // Direction (0, 0, -2) reaches z = -2 at t = 1.
    EXPECT_TRUE(model.RayIntersection(cVec3(0, 0, 0), cVec3(0, 0, -2), &dist));
    EXPECT_EQ(dist, 1.0f);  // in units of the direction
    EXPECT_FALSE(model.RayIntersection(cVec3(5, 0, 0), cVec3(0, 0, 1), &dist));
    EXPECT_EQ(dist, 3.4028235e38f);

    cModel skinned;
    MakeSkinnedMesh(&skinned, {AnimVertex(cVec3(-1, -1, 1)), AnimVertex(cVec3(1, -1, 1)), AnimVertex(cVec3(0, 1, 1))});
    dist = 7;
    // A skinned model reports no hit and leaves dist at 7, though its triangle crosses the ray at
    // z = 1.
    EXPECT_FALSE(skinned.RayIntersection(cVec3(0, 0, 0), cVec3(0, 0, 1), &dist));
    EXPECT_EQ(dist, 7.0f);
}
