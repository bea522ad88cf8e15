/*
 * Tests the OBJ codec at three levels. The corner parser reads "p/t/n" numbers in place. The raw
 * decoder turns face lines into a cRawMesh of zero-based corners with a material list. The model
 * decoder then builds bump-vertex meshes, one per material that has faces. Other tests cover the
 * error message for each bad statement, the exact text the writer produces even under a
 * comma-decimal locale, memory when reading a three-million-corner face in a child process, and
 * agreement with an external importer's counts on real files.
 */
#include "assets/cCodecObj.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "assets/cModel.h"
#include "assets/cRawMesh.h"
#include "tests/assets/MeshImportTestUtil.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/assets/RawMeshTestUtil.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const char* const TestModels = "/usr/share/assimp/models/OBJ/";

cIO::ModelCodec* ObjCodec() { return ModelCodecFor("obj"); }

// Decodes text through the registered codec as an in-memory file.
bool Decode(const std::string& text, cModel* model) { return ObjCodec()->Decode(TextFile(text), model); }

// A failed encode is reported by EXPECT_TRUE, but the bytes written so far are still returned.
std::string Encode(const cModel& model) {
    cFile file;
    EXPECT_TRUE(ObjCodec()->Encode(model, &file));
    return std::string(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size()));
}

// (material name, vertices, triangles) per mesh.
using MeshCounts = std::vector<std::tuple<std::string, int, int>>;

// Triangles are counted as indices divided by three.
MeshCounts CountsOf(const cModel& model) {
    MeshCounts counts;
    for (int m = 0; m < model.Meshes.Count(); m++) {
        const cModel::Mesh& mesh = model.Meshes[m];
        counts.emplace_back(mesh.MaterialName.Ptr(), mesh.BumpVertices.Count(), mesh.Indices.Count() / 3);
    }
    return counts;
}

// Position indices of a one-mesh model's triangles, by position value.
std::vector<cVec3> TrianglePositions(const cModel& model) {
    std::vector<cVec3> out;
    for (int i = 0; i < model.Meshes[0].Indices.Count(); i++)
        out.push_back(model.Meshes[0].BumpVertices[model.Meshes[0].Indices[i]].Pos);
    return out;
}

const char* const ThreePositions = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

}  // namespace

TEST(cCodecObj, CornersReadTheirNumbersAsWritten) {
    struct Case {
        const char* text;
        // The parser reads only this many characters, so anything after them does not count.
        int length;  // of the corner, which the rest of the line may follow
        cVec<int, 3> numbers;
    };
    const Case cases[] = {
        {"7", 1, {7, 0, 0}},          {"7/3", 3, {7, 3, 0}},        {"7//2", 4, {7, 0, 2}},
        {"7/3/2", 5, {7, 3, 2}},      {"-1/-2/-3", 8, {-1, -2, -3}}, {"7/3/2/9", 7, {7, 3, 9}},
        {"x/y/z", 5, {0, 0, 0}},      {"/", 1, {0, 0, 0}},
        // Read in place: nothing past the corner counts.
        {"7/ 5/6", 2, {7, 0, 0}},     {"7/3/ 9", 4, {7, 3, 0}},     {"7 8/9/1", 1, {7, 0, 0}},
        {"12/4#/5", 4, {12, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both overloads must give the same numbers.
        const cVec<int, 3> got = cCodecObj_GetIndices(c.text, c.length);
        EXPECT_EQ(got, c.numbers) << got.x << " " << got.y << " " << got.z;
        const cVec<int, 3> fromString = cCodecObj_GetIndices(cStr(c.text, c.length));
        EXPECT_EQ(fromString, c.numbers) << fromString.x << " " << fromString.y << " " << fromString.z;
    }
}

TEST(cCodecObj, FacesBecomeZeroBasedCornersOfTheRawMesh) {
    cRawMesh raw;
    ASSERT_TRUE(cCodecObj_Decode(TextFile(std::string(ThreePositions) +
                                          "v 1 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\n"
                                          "f -3 -2 -1\n"
                                          "f 1/2/1 2//1 3/1\n"
                                          "f 1/0/0 2/0/0 3/0/0 4\n"
                                          "f 2/-1/-1 3 4\n"),
                                 &raw));
    // Each polygon starts with a triple of corner count and material index, followed by its
    // corners as zero-based position, texture and normal indices.
    EXPECT_EQ(Triples(raw.Polygons), (std::vector<Corner>{
                                         {3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0},              // -3 -2 -1 = 2 3 4
                                         {3, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0},              //
                                         {4, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0},  // 0 and none stay 0
                                         {3, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}}));
    // With no usemtl statement, every face goes to "default".
    EXPECT_EQ(raw.Materials.Count(), 1);
    EXPECT_EQ(raw.Materials[0], "default");

    cModel model;
    // The quad fans into triangles (1, 2, 3) and (1, 3, 4).
    ASSERT_TRUE(Decode(std::string(ThreePositions) + "v 1 1 0\nf 1 2 3 4\n", &model));
    EXPECT_EQ(TrianglePositions(model),
              (std::vector<cVec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
}

TEST(cCodecObj, MaterialStatementsChooseTheMeshes) {
    const std::string face = "f 1 2 3\n";
    // The name after the last colon counts, a repeated name reuses its mesh, and a choice with no
    // faces after it makes no mesh.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"usemtl lib:Stone\n" + face, {"Stone"}},
        {"usemtl A\n" + face + "usemtl B\n" + face, {"A", "B"}},
        {face + "usemtl A\n" + face, {"default", "A"}},
        {face + "usemtl Wood\n" + face + "usemtl Wood\n" + face + "usemtl default\n" + face, {"default", "Wood"}},
        {"usemtl A\nusemtl B\n" + face, {"B"}},
        {"usemtl\n" + face, {"default"}},  // too short: ignored
        {"g body\no thing\ns 1\nmtllib x.mtl\n" + face, {"default"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        cModel model;
        ASSERT_TRUE(Decode(ThreePositions + c.first, &model));
        std::vector<std::string> names;
        for (int m = 0; m < model.Meshes.Count(); m++) names.push_back(model.Meshes[m].MaterialName.Ptr());
        EXPECT_EQ(names, c.second);
    }
}

// Many materials: each choice finds the first material of its name, compared
// with case, among 20,000 (the index must agree with a search in order).
TEST(cCodecObj, ManyMaterialsEachFaceGetsTheFirstOfItsName) {
    const int count = 20000;
    std::string text = ThreePositions;
    for (int i = 0; i < count; i++) text += "usemtl m" + std::to_string(i) + "\nf 1 2 3\n";
    // Names are compared with case, the first word is used, and "default" has no entry until it is
    // chosen, because no face came before the first usemtl.
    const std::pair<const char*, int> choices[] = {
        {"m123", 123},      {"M123", count},  // another name: added
        {"lib:m19999", 19999}, {"m0", 0},     {"M123", count},  // the one added above
        {"m123 extra", 123}, {"a:b:m7", 7},   {"m1234", 1234},  {"default", count + 1},
    };
    for (const auto& choice : choices) text += std::string("usemtl ") + choice.first + "\nf 1 2 3\n";

    cRawMesh raw;
    ASSERT_TRUE(cCodecObj_Decode(TextFile(text), &raw));
    ASSERT_EQ(raw.Materials.Count(), count + 2);
    EXPECT_EQ(raw.Materials[count], "M123");
    EXPECT_EQ(raw.Materials[count + 1], "default");  // chosen before the first face, "default" went
    std::vector<int> used;
    // Every face here is a triangle, so polygons are four triples apart and .y of the first triple
    // is the material.
    for (int h = 0; h < raw.Polygons.Count(); h += 4) used.push_back(raw.Polygons[h].y);
    ASSERT_EQ(used.size(), size_t(count) + std::size(choices));
    for (int i = 0; i < count; i++) {
        ASSERT_EQ(used[size_t(i)], i);
        ASSERT_EQ(raw.Materials[i], ("m" + std::to_string(i)).c_str());
    }
    for (size_t k = 0; k < std::size(choices); k++) EXPECT_EQ(used[size_t(count) + k], choices[k].second) << choices[k].first;
}

// One face line of three million corners: the fan's triangles come out
// right, and the child process that reads it stays within a small multiple of
// the file (a string per corner took over 60 times the file).
TEST(cCodecObj, AFaceOfMillionsOfCornersReadsInMemoryBoundedByTheFile) {
    // The memory check runs in a fresh child process. The text is cleared before measuring, so
    // only the file's bytes are counted as a base.
    ORVEX_IN_FRESH_PROCESS({
        const int corners = 3000000, positions = 100;
        std::string text;
        for (int i = 0; i < positions; i++) text += "v " + std::to_string(i) + " " + std::to_string(i * i % 7) + " 0\n";
        std::string cycle;
        for (int i = 0; i < positions; i++) cycle += " " + std::to_string(i + 1);
        text += "f";
        for (int i = 0; i < corners / positions; i++) text += cycle;
        text += "\n";
        cFile file;
        file.Copy(text.data(), int(text.size()), "fan.obj");
        const long long size = file.Size();
        text = std::string();  // only the file stays
        const long long before = ProcessMemoryBytes("VmRSS");

        cModel model;
        ORVEX_CHILD_CHECK(ObjCodec()->Decode(file, &model));
        const long long peak = ProcessMemoryBytes("VmHWM");
        ORVEX_CHILD_CHECK(before > 0 && peak > 0);
        fprintf(stderr, "file %lld bytes, peak growth %.1f times the file\n", size, double(peak - before) / double(size));
        ORVEX_CHILD_CHECK(peak - before < 16 * size);

        ORVEX_CHILD_CHECK(model.Meshes.Count() == 1);
        const cModel::Mesh& mesh = model.Meshes[0];
        ORVEX_CHILD_CHECK(mesh.Indices.Count() == 3 * (corners - 2));
        ORVEX_CHILD_CHECK(mesh.BumpVertices.Count() == positions);  // one welded vertex per position
        // Triangle t of the fan is corners (0, t + 1, t + 2); corner i names position i % 100.
        for (int t : {0, 1, 99, 1234567, corners - 3}) {
            // For t = 1234567 the corners are 0, 1234568 and 1234569, which name positions 0, 68
            // and 69.
            const int expected[3] = {0, (t + 1) % positions, (t + 2) % positions};
            for (int k = 0; k < 3; k++) {
                const cVec3 pos = mesh.BumpVertices[mesh.Indices[3 * t + k]].Pos;
                // y was written as i·i % 7, so both coordinates identify the position.
                ORVEX_CHILD_CHECK(pos.x == float(expected[k]) && pos.y == float(expected[k] * expected[k] % 7));
            }
        }
    });
}

TEST(cCodecObj, MissingAttributesAreMadeOrZero) {
    // Positions and faces only: smooth normals from the raw mesh, texture
    // coordinates zero, one "default" mesh; a comment cuts its line.
    cModel model;
    // A fourth coordinate, CR LF endings, blank lines and "#" comments are all accepted.
    ASSERT_TRUE(Decode("v 0 0 0 # 9 9 9\nv 0 2 0\nv 0 0 2 1.0\r\n\r\nf 1 2 3 # 4\n", &model));
    ASSERT_EQ(model.Meshes.Count(), 1);
    EXPECT_TRUE(model.IsStatic);
    EXPECT_EQ(model.Meshes[0].MaterialName, "default");
    const cList<cVertex::Bump>& v = model.Meshes[0].BumpVertices;
    ASSERT_EQ(v.Count(), 3);
    EXPECT_EQ(v[0].Pos, cVec3(0, 0, 0));
    EXPECT_EQ(v[2].Pos, cVec3(0, 0, 2));
    for (int i = 0; i < 3; i++) {
        // (0, 2, 0) × (0, 0, 2) = (4, 0, 0), so the normal is +x.
        ExpectNear(v[i].Normal, cVec3(1, 0, 0), 1e-6f);
        EXPECT_EQ(v[i].TexCoord, cVec2(0, 0));
    }
    // All positions have x = 0, yet Max.x is 0.1.
    ExpectNear(model.BoundingBox.Max, cVec3(0.1f, 2, 2), 1e-6f);  // each axis at least 0.1 thick

    // Numbers 0 address the first texture coordinate and normal, which the
    // file's normals replace; the tangent frame follows u and v.
    ASSERT_TRUE(Decode(std::string(ThreePositions) + "vt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 -1\n"
                                                     "f 1/0/0 2/2/0 3/3/0\n",
                       &model));
    // Three vertices: the file's normals and texture coordinates are used, not recomputed.
    const cList<cVertex::Bump>& w = model.Meshes[0].BumpVertices;
    ASSERT_EQ(w.Count(), 3);
    EXPECT_EQ(w[1].TexCoord, cVec2(1, 0));
    EXPECT_EQ(w[0].Normal, cVec3(0, 0, -1));
    ExpectNear(w[0].Tangent, cVec3(1, 0, 0), 1e-6f);
    // u grows along x and v along y, so the tangent and bitangent follow those axes.
    ExpectNear(w[0].BiTangent, cVec3(0, 1, 0), 1e-6f);

    // Empty text still gives one empty "default" mesh and replaces the model's earlier content.
    ASSERT_TRUE(Decode("", &model));
    ASSERT_EQ(model.Meshes.Count(), 1);
    EXPECT_EQ(model.Meshes[0].MaterialName, "default");
    EXPECT_EQ(model.Meshes[0].BumpVertices.Count() + model.Meshes[0].Indices.Count(), 0);
}

TEST(cCodecObj, BadStatementsFailWithTheirLine) {
    // "# 3" is cut off, "f -4" reaches back past three positions, and "%s%n" reads as corners of 0
    // while the message still quotes it literally.
    const std::pair<std::string, std::string> cases[] = {
        {"f 0 1 2", "cCodecObj: Zero indices not allowed: \"f 0 1 2\"."},
        {"f 1 2 # 3", "cCodecObj: Too few face indices: \"f 1 2 # 3\"."},
        {"v 1 2", "cCodecObj: Too few position coordinates: \"v 1 2\"."},
        {"vt 1", "cCodecObj: Too few texture coordinates: \"vt 1\"."},
        {"vn 1 2", "cCodecObj: Too few normal coordinates: \"vn 1 2\"."},
        {"f 1 2 4", "cCodecObj: Position index out of range: \"f 1 2 4\"."},
        {"f -4 1 2", "cCodecObj: Position index out of range: \"f -4 1 2\"."},
        {"f 1 2 3 %s%n", "cCodecObj: Zero indices not allowed: \"f 1 2 3 %s%n\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        cModel model;
        ASSERT_TRUE(Decode(ThreePositions, &model));
        ASSERT_EQ(model.Meshes.Count(), 1);
        // The log dialog is answered with Ignore; its text is checked only when a display exists.
        LogDialogAnswer answer("Ignore");
        // A failed decode empties the model that held one mesh and leaves it static.
        EXPECT_FALSE(Decode(std::string(ThreePositions) + c.first + "\nf 1 2 3\n", &model));
        EXPECT_EQ(model.Meshes.Count(), 0);
        EXPECT_TRUE(model.IsStatic);
        if (LogDialogAnswer::HasDisplay()) {
            ASSERT_EQ(answer.Count(), 1);
            EXPECT_NE(answer.Last().Text.find(c.second), std::string::npos) << answer.Last().Text;
        }
    }
}

TEST(cCodecObj, WritesEveryVertexAndOneGroupPerMesh) {
    cModel model;
    model.Meshes.SetCount(2);
    model.Meshes[0].MaterialName = "Stone wall/moss";
    for (int i = 0; i < 4; i++) {
        // 1e-7 is printed with six decimals, as 0.000000.
        cVertex::Bump v = BumpVertex(cVec3(float(i), -0.5f, 1e-7f), cVec2(0.25f * float(i), 1));
        v.Normal = cVec3(0, 0, -1);
        model.Meshes[0].BumpVertices.Add(v);
    }
    for (int i : {0, 1, 2, 2, 1, 3}) model.Meshes[0].Indices.Add(i);
    model.Meshes[1].MaterialName = "Skin";
    model.Meshes[1].AnimVertices.Add(AnimVertex(cVec3(1.5f, 2, 3), {1}, {1}));
    for (int i : {0, 0, 0, 0}) model.Meshes[1].Indices.Add(i);  // a fourth index makes no triangle

    // All meshes share one vertex list numbered from 1, so the skinned vertex becomes 5. Spaces
    // and slashes in group names become underscores, and three triangles are counted.
    const std::string expected =
        "# Wavefront Obj file\r\n# 5 vertices\r\n# Position\r\n"
        "v 0.000000 -0.500000 0.000000\r\nv 1.000000 -0.500000 0.000000\r\n"
        "v 2.000000 -0.500000 0.000000\r\nv 3.000000 -0.500000 0.000000\r\nv 1.500000 2.000000 3.000000\r\n"
        "# TexCoord\r\nvt 0.000000 1.000000\r\nvt 0.250000 1.000000\r\nvt 0.500000 1.000000\r\n"
        "vt 0.750000 1.000000\r\nvt 0.000000 0.000000\r\n"
        "# Normal\r\nvn 0.000000 0.000000 -1.000000\r\nvn 0.000000 0.000000 -1.000000\r\n"
        "vn 0.000000 0.000000 -1.000000\r\nvn 0.000000 0.000000 -1.000000\r\nvn 0.000000 0.000000 1.000000\r\n"
        "\r\n# 3 tris\r\n"
        "g Stone_wall_moss\r\nf 1/1/1 2/2/2 3/3/3\r\nf 3/3/3 2/2/2 4/4/4\r\n"
        "g Skin\r\nf 5/5/5 5/5/5 5/5/5\r\n";
    EXPECT_EQ(Encode(model), expected);

    // The output must keep its decimal points under a locale that writes commas.
    ScopedCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << comma.WhyNot();
    EXPECT_EQ(Encode(model), expected);
}

// The writer emits "g" groups but no usemtl, so the file reads back as one "default" mesh.
TEST(cCodecObj, WrittenModelsReadBackAsOneDefaultMesh) {
    cModel model;
    ASSERT_TRUE(Decode(std::string(ThreePositions) + "v 1 1 0\nvt 0.5 0.5\nvn 0 0 1\n"
                                                     "usemtl A\nf 1/1/1 2/1/1 3/1/1\nusemtl B\nf 2/1/1 4/1/1 3/1/1\n",
                       &model));
    ASSERT_EQ(CountsOf(model), (MeshCounts{{"A", 3, 1}, {"B", 3, 1}}));
    cModel back;
    ASSERT_TRUE(Decode(Encode(model), &back));
    // The 3 + 3 written vertices come back unwelded, as six.
    ASSERT_EQ(CountsOf(back), (MeshCounts{{"default", 6, 2}}));
    EXPECT_EQ(TrianglePositions(back),
              (std::vector<cVec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    EXPECT_EQ(back.Meshes[0].BumpVertices[0].TexCoord, cVec2(0.5f, 0.5f));
}

TEST(cCodecObj, CommittedSamplesRead) {
    // Also the fuzzer's seeds: CR LF ends, relative corners, a missing last
    // line end, statements it ignores.
    const std::pair<const char*, MeshCounts> cases[] = {
        {"obj/textured_quad.obj", {{"Stone", 6, 3}, {"Wood", 3, 1}}},
        {"obj/negative_indices.obj", {{"default", 5, 4}}},
        {"obj/no_final_line_end.obj", {{"default", 3, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        cModel model;
        ASSERT_TRUE(ObjCodec()->Decode(LoadAssetFile(c.first), &model));
        EXPECT_EQ(CountsOf(model), c.second);
    }
}

// The test models of a real modelling library, read in place; the other
// library's command-line tool reports its own vertex and face counts, which
// must match ours mesh by mesh.
TEST(cCodecObj, RealFilesMatchAnotherImportersCounts) {
    const std::pair<const char*, MeshCounts> cases[] = {
        {"box.obj", {{"Default", 8, 12}}},
        {"cube_usemtl.obj", {{"mtl3", 4, 2}, {"mtl", 14, 6}, {"mtl2", 10, 4}}},
        {"WusonOBJ.obj", {{"default", 2117, 3732}}},
    };
    // The real files and the tool must both be installed before anything is compared.
    ASSERT_TRUE(orvex_test::PackageFileInstalled(std::string(TestModels) + "box.obj", "assimp-testmodels"));
    ASSERT_TRUE(orvex_test::ToolsInstalled({"assimp"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const std::string path = std::string(TestModels) + c.first;
        const std::string text = ReadText(path);
        cModel model;
        ASSERT_TRUE(Decode(text, &model));
        EXPECT_EQ(CountsOf(model), c.second);
        const ToolResult info = RunTool({"assimp", "info", path});
        ASSERT_EQ(info.Status, 0) << info.Err;
        std::vector<std::pair<int, int>> ours;
        // Material names are dropped, because the tool reports only vertex and face counts.
        for (const auto& counts : c.second) ours.emplace_back(std::get<1>(counts), std::get<2>(counts));
        EXPECT_EQ(InfoMeshCounts(info.Out), ours);
    }
}
