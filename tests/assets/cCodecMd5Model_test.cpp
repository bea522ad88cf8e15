/*
 * Tests the MD5 mesh reader along two paths. The text parser cCodecMd5_Model holds joints and
 * meshes as the file writes them. The registered model codec turns that result into a cModel with
 * the engine's axes and at most four influences per vertex. Most fixtures are asset texts with one
 * line swapped by Replaced, and every refused text must leave the model empty and static. Further
 * tests check that declared counts cannot promise more entries than the bytes after them can hold,
 * that such refusals log their reason, and that an installed cube file gives the same counts an
 * external importer reports.
 */
#include "assets/cCodecMd5Model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/cModel.h"
#include "tests/assets/MeshImportTestUtil.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// A system-installed model; the test that reads it first asserts that its package is present.
const char* const SimpleCube = "/usr/share/assimp/models/MD5/SimpleCube.md5mesh";

// The model codec found for the md5mesh extension; the registration test checks that it is a
// cCodecMd5Model.
cIO::ModelCodec* Md5Codec() { return ModelCodecFor("md5mesh"); }

// The six-joint fixture with one line replaced (or, with an empty `with`, removed).
std::string SixJointsWith(const std::string& line, const std::string& with) {
    // Each broken-text case below starts from this one valid fixture, so it differs from an
    // accepted file only where the swap was made.
    return Replaced(ReadText(AssetDataPath("md5mesh/six_joints.md5mesh")), line, with);
}

// The two counts are summed so that one check covers both lists; together with IsStatic this is
// the state any refused decode must leave, whatever the model held before.
void ExpectEmptyStatic(const cModel& model) {
    EXPECT_TRUE(model.IsStatic);
    EXPECT_EQ(model.Joints.Count() + model.Meshes.Count(), 0);
}

}  // namespace

// Row order matters: the engine's own format is first, MD5 sits second, OBJ third, and both MD5
// codecs only read (Encodes is false).
TEST(cCodecMd5Model, RegisteredAtTheirRowsBesideTheEnginesFormats) {
    const cList<cIO::ModelCodecInfo>& models = cIO::GetModelCodecs();
    ASSERT_GE(models.Count(), 3);
    EXPECT_EQ(models[0].Extension, "cModel");
    EXPECT_EQ(models[1].Extension, "Md5Mesh");
    EXPECT_EQ(models[2].Extension, "Obj");
    EXPECT_NE(dynamic_cast<cCodecMd5Model*>(models[1].Codec), nullptr);
    EXPECT_FALSE(models[1].Codec->Encodes());
    const cList<cIO::AnimCodecInfo>& anims = cIO::GetAnimCodecs();
    ASSERT_GE(anims.Count(), 2);
    EXPECT_EQ(anims[0].Extension, "cAnim");
    EXPECT_EQ(anims[1].Extension, "Md5Anim");
    EXPECT_FALSE(anims[1].Codec->Encodes());
}

TEST(cCodecMd5Model, TextParsesIntoJointsAndMeshes) {
    // The bare parser keeps the file's own axes and values; only the codec applies the axis
    // change.
    cCodecMd5_Model md5;
    ASSERT_TRUE(md5.Load(LoadAssetFile("md5mesh/six_joints.md5mesh")));
    ASSERT_EQ(md5.Joints.Count(), 6);
    // Only x, y and z are read; w is taken as minus the square root of what they leave of 1, so
    // for (0, 0, 0.6) it is -sqrt(1 - 0.36) = -0.8, as the next line expects.
    EXPECT_EQ(md5.Joints[0].Orient, cQuat(0, 0, 0, -1));  // (0, 0, 0) completes to w -1
    ExpectNear(md5.Joints[1].Orient, cQuat(0, 0, 0.6f, -0.8f), 1e-6f);
    EXPECT_EQ(md5.Joints[2].Orient, cQuat(0.6f, 0, 0.8f, 0));  // 1 - 0.36 - 0.64 is below 0.001
    EXPECT_EQ(md5.Joints[2].Name, "half");
    // Parents are resolved to pointers into Joints, and a root gets nullptr.
    EXPECT_EQ(md5.Joints[2].ParentJoint, &md5.Joints[0]);
    EXPECT_EQ(md5.Joints[0].ParentJoint, nullptr);

    ASSERT_EQ(md5.Meshes.Count(), 1);
    const cCodecMd5_Mesh& mesh = md5.Meshes[0];
    EXPECT_EQ(mesh.Shader, "models/body.tga");
    // Tri "1 2 1 3" names corners 2, 1, 3, which the parser stores as 2, 3, 1.
    EXPECT_EQ(std::vector<int>(mesh.Tris.Ptr(), mesh.Tris.Ptr() + mesh.Tris.Count()),
              (std::vector<int>{0, 2, 1, 2, 3, 1}));  // second and third corners swapped
    EXPECT_EQ(mesh.Points[0].TexCoord, cVec2(0.25f, 0.25f));
    // Bind pose: bias · (point · joint rotation + joint position), summed.
    ExpectNear(mesh.Points[0].Pos, cVec3(1, 2, 3), 1e-6f);
    ExpectNear(mesh.Points[1].Pos, cVec3(0.14f, -0.48f, 6), 1e-6f);  // 0.5·((0.28, -0.96, 0) + (0, 0, 10)) + 0.25·(0, 0, 4)
    ExpectNear(mesh.Points[2].Pos, cVec3(0.2f, 0.4f, 3.6f), 1e-6f);
    // Vertex 3 has a weight count of 0, so nothing is summed into its position.
    EXPECT_EQ(mesh.Points[3].Pos, cVec3(0, 0, 0));  // no weights
}

TEST(cCodecMd5Model, ModelGetsTheEnginesAxesAndFourInfluences) {
    cModel model;
    // Decode runs the parser and then converts joints, weights and axes into the cModel.
    ASSERT_TRUE(Md5Codec()->Decode(LoadAssetFile("md5mesh/six_joints.md5mesh"), &model));
    EXPECT_FALSE(model.IsStatic);
    ASSERT_EQ(model.Joints.Count(), 6);
    // The parent pointer becomes an index again, with -1 for the root.
    EXPECT_EQ(model.Joints[0].Parent, -1);
    EXPECT_EQ(model.Joints[2].Parent, 0);
    ExpectNear(model.Joints[2].Pos, cVec3(0.5f, 1.5f, -1), 1e-6f);  // (1, 2, 3) -> (0.5·x, 0.5·z, -0.5·y)
    // The identity joint now carries the axis change: +Z of the file is +Y.
    ExpectNear(cVec3(0, 0, 1) * model.Joints[0].Orient.ToMat3(), cVec3(0, 1, 0), 1e-6f);
    ExpectNear(cVec3(0, 1, 0) * model.Joints[0].Orient.ToMat3(), cVec3(0, 0, -1), 1e-6f);

    ASSERT_EQ(model.Meshes.Count(), 1);
    const cModel::Mesh& mesh = model.Meshes[0];
    EXPECT_EQ(mesh.MaterialName, "models/body.tga");
    EXPECT_EQ(mesh.Name, "");
    // Each MD5 vertex becomes one animated vertex, with no welding or splitting.
    ASSERT_EQ(mesh.AnimVertices.Count(), 4);
    const cList<cVertex::Anim>& v = mesh.AnimVertices;
    ExpectNear(v[0].Pos, cVec3(0.5f, 1.5f, -1), 1e-6f);
    EXPECT_EQ(v[0].TexCoord, cVec2(0.25f, 0.25f));
    ExpectNear(v[1].Pos, cVec3(0.07f, 3, 0.24f), 1e-6f);

    // Two weights: both biases as given, though they do not sum to 1.
    EXPECT_EQ(std::vector<float>(v[1].Indices, v[1].Indices + 4), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(std::vector<float>(v[1].Weights, v[1].Weights + 4), (std::vector<float>{0.5f, 0.25f, 0, 0}));
    // Six weights 0.1 0.3 0.2 0.15 0.05 0.2 on joints 0..5: the four
    // strongest, the first taking what the others leave of 1.
    EXPECT_EQ(v[2].Indices[0], 1);
    // Joints 2 and 5 tie at 0.2, so either order passes.
    EXPECT_TRUE((v[2].Indices[1] == 2 && v[2].Indices[2] == 5) || (v[2].Indices[1] == 5 && v[2].Indices[2] == 2));
    // Joint 3 at 0.15 comes last; joints 0 (0.1) and 4 (0.05) are dropped.
    EXPECT_EQ(v[2].Indices[3], 3);
    EXPECT_NEAR(v[2].Weights[0], 0.45f, 1e-6f);
    // Only the first weight is changed, so the others keep the file's values exactly.
    EXPECT_EQ(v[2].Weights[1], 0.2f);
    EXPECT_EQ(v[2].Weights[2], 0.2f);
    EXPECT_EQ(v[2].Weights[3], 0.15f);
    ExpectNear(v[2].Pos, cVec3(0.1f, 1.8f, -0.2f), 1e-6f);

    EXPECT_EQ(std::vector<int>(mesh.Indices.Ptr(), mesh.Indices.Ptr() + mesh.Indices.Count()),
              (std::vector<int>{0, 2, 1, 2, 3, 1}));
    for (int i = 0; i < 4; i++) EXPECT_NEAR(v[i].Normal.Length(), 1, 1e-5f);  // computed by the model
    // A box with Min past Max would mean no vertex was added to it.
    EXPECT_FALSE(model.BoundingBox.Min.x > model.BoundingBox.Max.x);
}

TEST(cCodecMd5Model, EmptyShaderAndSeveralMeshes) {
    cModel model;
    // Any negative parent is none; the model knows only -1.
    const std::string text = Replaced(ReadText(AssetDataPath("md5mesh/two_meshes.md5mesh")), "\"root\" -1", "\"root\" -7");
    // The edited text is wrapped into an in-memory file for the codec.
    ASSERT_TRUE(Md5Codec()->Decode(TextFile(text), &model));
    EXPECT_EQ(model.Joints[0].Parent, -1);
    ASSERT_EQ(model.Meshes.Count(), 2);
    EXPECT_EQ(model.Meshes[0].MaterialName, "");  // shader "" splits to the keyword alone
    EXPECT_EQ(model.Meshes[1].MaterialName, "second");
    // One triangle of three corners in the first mesh.
    EXPECT_EQ(model.Meshes[0].Indices.Count(), 3);
    EXPECT_EQ(model.Meshes[1].AnimVertices.Count(), 1);
    // The position is given after the axis change that the codec applies.
    ExpectNear(model.Meshes[0].AnimVertices[2].Pos, cVec3(0, 0, -1), 1e-6f);
}

TEST(cCodecMd5Model, BrokenTextsFailWithoutAModel) {
    const std::pair<const char*, std::string> cases[] = {
        {"more meshes than numMeshes", SixJointsWith("numMeshes 1", "numMeshes 0")},
        {"joint block short of numJoints", SixJointsWith("\t\"five\"\t0 ( 0 0 0 ) ( 0 0 0 )\n", "")},
        {"joint beyond numJoints", SixJointsWith("numJoints 6", "numJoints 5")},
        {"joint line of seven tokens", SixJointsWith("\"five\"\t0 ( 0 0 0 ) ( 0 0 0 )", "\"five\" 0 ( 0 0 0 ) ( 0 0 )")},
        {"tri of four tokens", SixJointsWith("tri 1 2 1 3", "tri 1 2 1")},
        {"tri beyond numtris", SixJointsWith("tri 1 2 1 3", "tri 2 2 1 3")},
        {"tri corner past the vertices", SixJointsWith("tri 1 2 1 3", "tri 1 2 1 4")},
        {"negative tri corner", SixJointsWith("tri 1 2 1 3", "tri 1 2 1 -1")},
        {"vert index past numverts", SixJointsWith("vert 3 (", "vert 4 (")},
        {"weight range past the weights", SixJointsWith("vert 2 ( 1 0 ) 3 6", "vert 2 ( 1 0 ) 4 6")},
        {"negative weight count", SixJointsWith("vert 3 ( 0.5 0.5 ) 0 0", "vert 3 ( 0.5 0.5 ) 0 -1")},
        {"weight joint past the joints", SixJointsWith("weight 8 5", "weight 8 6")},
        {"parent past the joints", SixJointsWith("\"five\"\t0", "\"five\"\t6")},
        {"count larger than the file", SixJointsWith("numverts 4", "numverts 2000000000")},
        {"negative count", SixJointsWith("numweights 9", "numweights -1")},
        {"count line without a number", SixJointsWith("numJoints 6", "numJoints")},
        {"number that does not parse", SixJointsWith("weight 4 1 0.3", "weight 4 1 x")},
        {"end of file inside a mesh", SixJointsWith("\tweight 8 5 0.2 ( 0 0 0 )\n}", "")},
    };
    // Each case runs on its own model so that one refusal cannot hide another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        cModel model;
        // A filled model proves that a refusal clears old content rather than only adding nothing.
        model.GenSphere(cVec3(0, 0, 0), 1, 4, 4);  // something to empty
        EXPECT_FALSE(Md5Codec()->Decode(TextFile(c.second), &model));
        ExpectEmptyStatic(model);
    }
}

TEST(cCodecMd5Model, CountsMayNotPromiseMoreThanTheFileHolds) {
    // The shared start: one identity joint, then an open mesh block that waits for its counts.
    const std::string head = "numJoints 1\nnumMeshes 1\njoints {\n\"root\" -1 ( 0 0 0 ) ( 0 0 0 )\n}\nmesh {\n";
    // One long comment line supplies the bytes; its closing brace ends the mesh.
    const std::string padding = "// " + std::string(5200, 'x') + "\n}\n";
    // Each count alone fits the bytes left, together they pass the file's
    // size: 150 vert, weight and tri lines of at least 15, 19 and 12 bytes.
    const std::string counts = head + "numverts 150\nnumweights 150\nnumtris 150\n" + padding;
    // 150 × 34 = 5100: the text is larger than the vert and weight lines alone need.
    ASSERT_GT(counts.size(), 150u * (15 + 19));
    // 150 × 46 = 6900: the text is smaller than all three kinds together need, so the check must
    // add the counts.
    ASSERT_LT(counts.size(), 150u * (15 + 19 + 12));
    cModel model;
    EXPECT_FALSE(Md5Codec()->Decode(TextFile(counts), &model));
    // Without numtris the 5100 bytes fit, so the same padding is accepted.
    EXPECT_TRUE(Md5Codec()->Decode(TextFile(head + "numverts 150\nnumweights 150\n" + padding), &model));

    // Vertices that all name one long weight range use more weights together
    // than the file could list.
    auto shared = [&](int longRanges) {
        // Sixty weights on joint 0 with bias 1, and 48 vertices that point into them.
        std::string text = head + "numweights 60\nnumverts 48\n";
        for (int i = 0; i < 60; i++) text += "weight " + std::to_string(i) + " 0 1 ( 0 0 0 )\n";
        // A vertex starts at weight 0 and uses either all 60 weights or only the first.
        for (int i = 0; i < 48; i++) text += "vert " + std::to_string(i) + " ( 0 0 ) 0 " + (i < longRanges ? "60\n" : "1\n");
        return text + "}\n";
    };
    // With two long ranges the text has to hold 2 × 60 + 46 = 166 weight uses, and it holds more
    // bytes than that.
    ASSERT_GT(shared(48).size(), 2u * 60u + 46u);
    // With 48 long ranges the uses add up to 48 × 60 = 2880, more than the file has bytes.
    ASSERT_LT(shared(48).size(), 48u * 60u);
    EXPECT_FALSE(Md5Codec()->Decode(TextFile(shared(48)), &model));
    EXPECT_TRUE(Md5Codec()->Decode(TextFile(shared(2)), &model));
    // Shared weights are fine when the total stays within the file.
    EXPECT_EQ(model.Meshes[0].AnimVertices.Count(), 48);
}

TEST(cCodecMd5Model, CountsTheTextCannotHoldAreRefusedWithTheirReason) {
    // Shortest lines: a joint "a 0 0 0 0 0 0 0\n" (16 bytes), a mesh "mesh\n}\n"
    // (7), "vert 0 0 0 0 0\n" (15), "tri 0 0 0 0\n" (12), "weight 0 0 0 0 0 0\n" (19).
    const std::string joint = "numJoints 1\nnumMeshes 1\njoints {\n\"root\" -1 ( 0 0 0 ) ( 0 0 0 )\n}\nmesh {\n";
    // Each message multiplies the count by its shortest line: 16777216 × 16 = 268435456 for
    // joints, × 7 for meshes, × 15 for verts, × 12 for tris and × 19 for weights.
    const std::pair<std::string, std::string> cases[] = {
        {"numJoints 16777216\n" + Padding(4000), "\"numJoints 16777216\" needs at least 268435456 bytes"},
        {"numMeshes 16777216\n" + Padding(4000), "\"numMeshes 16777216\" needs at least 117440512 bytes"},
        {joint + "numverts 16777216\n" + Padding(4000) + "}\n",
         "MD5 text: \"numverts 16777216\" needs at least 251658240 bytes of entries, and 4002 bytes follow"},
        {joint + "numtris 16777216\n" + Padding(4000) + "}\n", "\"numtris 16777216\" needs at least 201326592 bytes"},
        {joint + "numweights 16777216\n" + Padding(4000) + "}\n",
         "\"numweights 16777216\" needs at least 318767104 bytes"},
        {joint + "numverts 100\n" + Padding(1497) + "}",
         "\"numverts 100\" needs at least 1500 bytes of entries, and 1498 bytes follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        cModel model;
        bool read = true;
        // The log is captured so that each refusal can be checked for its reason.
        const std::string log = LoggedDuring([&] { read = Md5Codec()->Decode(TextFile(c.first), &model); });
        EXPECT_FALSE(read);
        ExpectEmptyStatic(model);
        EXPECT_NE(log.find(c.second), std::string::npos) << log;
    }

    // Every count as short as its lines can be, the last line without a break.
    cModel model;
    // One byte more padding than the refused 1497 case is enough, because the last entry may lack
    // its line break.
    ASSERT_TRUE(Md5Codec()->Decode(TextFile(joint + "numverts 100\n" + Padding(1498) + "}"), &model));
    EXPECT_EQ(model.Meshes[0].AnimVertices.Count(), 100);
    // Each line here is as short as the byte counts above assume, so the bounds cannot refuse a
    // real minimal file.
    const std::string shortest =
        "numJoints 1\nnumMeshes 1\njoints\na 0 0 0 0 0 0 0\n}\nmesh\nnumverts 1\nnumtris 1\nnumweights 1\n"
        "vert 0 0 0 0 0\ntri 0 0 0 0\nweight 0 0 0 0 0 0\n}";
    ASSERT_TRUE(Md5Codec()->Decode(TextFile(shortest), &model));
    EXPECT_EQ(model.Joints.Count(), 1);
    EXPECT_EQ(model.Meshes[0].Indices.Count(), 3);
}

// A real file from another library's test models: the counts it reports
// for its own import must be ours.
TEST(cCodecMd5Model, RealFileMatchesAnotherImportersCounts) {
    ASSERT_TRUE(orvex_test::PackageFileInstalled(SimpleCube, "assimp-testmodels"));
    cModel model;
    ASSERT_TRUE(Md5Codec()->Decode(TextFile(ReadText(SimpleCube)), &model));
    EXPECT_EQ(model.Joints.Count(), 3);
    ASSERT_EQ(model.Meshes.Count(), 1);
    EXPECT_EQ(model.Meshes[0].AnimVertices.Count(), 24);
    EXPECT_EQ(model.Meshes[0].Indices.Count(), 36);
    // The cube spans 32 units on each axis, centred at the origin.
    ExpectNear(model.BoundingBox.Min, cVec3(-16, -16, -16), 1e-3f);
    ExpectNear(model.BoundingBox.Max, cVec3(16, 16, 16), 1e-3f);

    ASSERT_TRUE(orvex_test::ToolsInstalled({"assimp"}));
    // The external tool prints its own per-mesh counts for the same file.
    const ToolResult info = RunTool({"assimp", "info", SimpleCube});
    ASSERT_EQ(info.Status, 0) << info.Err;
    // The tool counts faces, so our index count is divided by three.
    EXPECT_EQ(InfoMeshCounts(info.Out),
              (std::vector<std::pair<int, int>>{{model.Meshes[0].AnimVertices.Count(), model.Meshes[0].Indices.Count() / 3}}));
}
