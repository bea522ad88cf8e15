/*
 * Tests the engine's binary model codec in both directions. An empty model encodes to a fixed 32
 * bytes, and committed static and skinned files decode. A refused file leaves an empty static
 * model. A full skinned model survives a round trip through disk, with unit vectors and weights
 * stored as 15-bit signed fractions and joint indices cut to one byte. The largest index in any
 * mesh decides the index width, encoding refuses what the format cannot hold and leaves the file
 * unchanged, and both directions work at the file's current Pos.
 */
#include "assets/cCodecModel.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "assets/cModel.h"
#include "foundation/cBytes.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// One step of the 15-bit fraction; the tolerance for every quantised field.
const float Q15Step = 1.0f / 32767.0f;

// The float a stored value decodes to, computed in double so exact equality holds; Q15(16383) is
// 0.499985, not 0.5.
float Q15(int stored) { return float(double(stored) / 32767.0); }

// A refused or empty decode must also reset the bounds to cBounds::Empty.
void ExpectEmptyStatic(const cModel& model) {
    EXPECT_TRUE(model.IsStatic);
    EXPECT_EQ(model.Joints.Count(), 0);
    EXPECT_EQ(model.Meshes.Count(), 0);
    EXPECT_EQ(model.BoundingBox, cBounds::Empty);
}

// A skinned model with two joints, two meshes and values in every field.
cModel SkinnedSample() {
    cModel model;
    model.IsStatic = false;
    cModel::Joint root, arm;
    root.Name = "Root";
    root.Pos = cVec3(0.25f, -1, 3);
    root.Orient = cQuat(0, 0, 0, 1);
    arm.Name = "Arm";
    arm.Parent = 0;
    arm.Pos = cVec3(1, 2, 3.5f);
    // Its w is negative, which the round-trip test expects to read back with the sign flipped.
    arm.Orient = cQuat(0.48f, 0, -0.64f, -0.6f);  // stored negated
    model.Joints.Add(root);
    model.Joints.Add(arm);
    model.Meshes.SetCount(2);
    for (int m = 0; m < 2; m++) {
        cModel::Mesh& mesh = model.Meshes[m];
        mesh.Name = m ? "Head" : "Body";
        mesh.MaterialName = "Skin/Face";
        // The codec writes no material ID, and a decode gives -1.
        mesh.MaterialID = 12;  // not stored
        for (int i = 0; i < 4; i++) {
            // Index 300 does not fit a byte, and the weights include -1.0 and do not sum to 1, so
            // the test can show what the format keeps.
            cVertex::Anim v = AnimVertex(cVec3(0.1f * i, -2.5f * m, 1e6f), {0, 1, 300, 255}, {0.5f, -1.0f, 0.3f, 1.0f});
            v.Normal = cVec3(0.6f, 0, -0.8f);
            v.TexCoord = cVec2(-3.75f, 0.125f * i);
            mesh.AnimVertices.Add(v);
        }
        for (int i : {0, 1, 2, 2, 3, 0}) mesh.Indices.Add(i);
    }
    // Bounds set directly, so the round trip shows that they are stored and not recomputed.
    model.BoundingBox = cBounds(cVec3(-1, -2, -3), cVec3(4, 5, 6));
    return model;
}

bool Encode(const cModel& model, cFile* file) { return ModelCodec()->Encode(model, file); }
bool Decode(const cFile& file, cModel* model) { return ModelCodec()->Decode(file, model); }

}  // namespace

TEST(cCodecModel, RegisteredUnderItsExtension) {
    cIO::ModelCodec* codec = ModelCodec();
    ASSERT_NE(codec, nullptr);
    EXPECT_NE(dynamic_cast<cCodecModel*>(codec), nullptr);
    EXPECT_TRUE(codec->Encodes());
}

TEST(cCodecModel, NewModelIsThirtyTwoBytes) {
    cModel model;
    cFile file;
    ASSERT_TRUE(Encode(model, &file));
    const unsigned char expected[32] = {0x63, 0x6D, 0, 0, 0, 0, 0, 1,  //
                                        0xFF, 0xFF, 0x7F, 0x7F, 0xFF, 0xFF, 0x7F, 0x7F, 0xFF, 0xFF, 0x7F, 0x7F,
                                        0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF};
    ASSERT_EQ(file.Size(), 32);
    EXPECT_EQ(0, memcmp(file.Data.Ptr(), expected, 32));

    cModel back;
    // The model starts skinned so that the decode must set IsStatic itself.
    back.IsStatic = false;
    // Decoding starts at Pos, so the file is rewound after the encode.
    file.Pos = 0;
    ASSERT_TRUE(Decode(file, &back));
    ExpectEmptyStatic(back);
    // The reader consumes exactly the bytes the writer produced.
    EXPECT_EQ(file.Pos, 32);
}

TEST(cCodecModel, ReadsAStaticFileWrittenElsewhere) {
    cModel model;
    ASSERT_TRUE(Decode(LoadAssetFile("cm/static_triangle.cModel"), &model));
    EXPECT_TRUE(model.IsStatic);
    ASSERT_EQ(model.Meshes.Count(), 1);
    const cModel::Mesh& mesh = model.Meshes[0];
    EXPECT_STREQ(mesh.Name, "Tri");
    EXPECT_STREQ(mesh.MaterialName, "Walls/Stone");
    EXPECT_EQ(mesh.MaterialID, -1);
    ASSERT_EQ(mesh.Indices.Count(), 3);
    EXPECT_EQ(mesh.Indices[2], 2);
    ASSERT_EQ(mesh.BumpVertices.Count(), 3);
    const cVertex::Bump& v = mesh.BumpVertices[2];
    EXPECT_EQ(v.Pos, cVec3(0, 2, 1));
    EXPECT_EQ(v.TexCoord, cVec2(0, 1));
    EXPECT_EQ(v.Normal, cVec3(0, Q15(16383), Q15(-16383)));  // 0.5 and -0.5
    // 8191 / 32767 is about 0.25.
    EXPECT_EQ(v.Tangent, cVec3(Q15(8191), 0, 0));
    EXPECT_EQ(v.BiTangent, cVec3(0, 0, -1));
    EXPECT_EQ(model.BoundingBox, cBounds(cVec3(0, 2, 0), cVec3(1, 2.1f, 1)));
}

TEST(cCodecModel, ReadsASkinnedFileWrittenElsewhere) {
    cModel model;
    ASSERT_TRUE(Decode(LoadAssetFile("cm/skinned_two_joints.cModel"), &model));
    EXPECT_FALSE(model.IsStatic);
    ASSERT_EQ(model.Joints.Count(), 2);
    EXPECT_STREQ(model.Joints[0].Name, "Arm");
    EXPECT_EQ(model.Joints[0].Parent, 1);  // a parent later in the list
    EXPECT_EQ(model.Joints[1].Parent, -1);
    EXPECT_EQ(model.Joints[0].Pos, cVec3(0, 1, 0));
    const float z = Q15(19660);  // 0.6
    // Only z comes from the file (19660 / 32767, about 0.6); w is rebuilt as the positive root,
    // about 0.8, which is why a negative w must be stored negated.
    ExpectNear(model.Joints[0].Orient, cQuat(0, 0, z, std::sqrt(1 - z * z)), 1e-7f);
    EXPECT_EQ(model.Joints[1].Orient, cQuat(0, 0, 0, 1));

    const cModel::Mesh& mesh = model.Meshes[0];
    EXPECT_EQ(mesh.BumpVertices.Count(), 0);
    ASSERT_EQ(mesh.AnimVertices.Count(), 3);
    EXPECT_EQ(mesh.Indices.Count(), 6);
    const cVertex::Anim& v = mesh.AnimVertices[0];
    EXPECT_EQ(v.TexCoord, cVec2(0.5f, 0.5f));
    // Joint indices come back as floats.
    EXPECT_EQ(v.Indices[1], 1.0f);
    EXPECT_EQ(v.Weights[0], Q15(16383));
    // 255 is the largest joint index a byte can hold.
    EXPECT_EQ(mesh.AnimVertices[2].Indices[0], 255.0f);
    EXPECT_EQ(mesh.AnimVertices[2].Weights[0], 1.0f);

    cModel wide;
    // The same data stored with four-byte indices must read the same values.
    ASSERT_TRUE(Decode(LoadAssetFile("cm/wide_indices.cModel"), &wide));
    EXPECT_EQ(wide.Meshes[0].Indices[1], 1);
}

TEST(cCodecModel, RefusedFilesLeaveAnEmptyStaticModel) {
    // Whatever the model held goes.
    ExpectRefusedFilesLeaveEmpty<cModel>("cm", "skinned_two_joints.cModel", 15, Decode, SkinnedSample,
                                         ExpectEmptyStatic);
}

TEST(cCodecModel, RoundTripKeepsEveryField) {
    const cModel model = SkinnedSample();
    cFile file;
    ASSERT_TRUE(Encode(model, &file));
    // Through the file layer to disk and back.
    std::string path = TestDataFolder() + "/Models/Sample.cModel";
    ASSERT_TRUE(cIO::CreatePath(path.c_str()));
    ASSERT_TRUE(cIO::SaveFile(path.c_str(), file, false, true));
    cFile loaded;
    ASSERT_TRUE(cIO::LoadFile(path.c_str(), &loaded, true));
    cModel back;
    ASSERT_TRUE(Decode(loaded, &back));

    EXPECT_FALSE(back.IsStatic);
    ASSERT_EQ(back.Joints.Count(), 2);
    EXPECT_STREQ(back.Joints[1].Name, "Arm");
    EXPECT_EQ(back.Joints[1].Parent, 0);
    EXPECT_EQ(back.Joints[1].Pos, model.Joints[1].Pos);
    // w < 0 is stored negated: the same rotation with w = +0.6.
    ExpectNear(back.Joints[1].Orient, cQuat(-0.48f, 0, 0.64f, 0.6f), 4 * Q15Step);
    EXPECT_EQ(back.BoundingBox, model.BoundingBox);
    ASSERT_EQ(back.Meshes.Count(), 2);
    for (int m = 0; m < 2; m++) {
        const cModel::Mesh& a = model.Meshes[m];
        const cModel::Mesh& b = back.Meshes[m];
        EXPECT_STREQ(b.Name, a.Name);
        EXPECT_STREQ(b.MaterialName, "Skin/Face");
        // Any MaterialID is lost, and every decoded mesh gets -1.
        EXPECT_EQ(b.MaterialID, -1);
        ASSERT_EQ(b.Indices.Count(), 6);
        EXPECT_EQ(0, memcmp(b.Indices.Ptr(), a.Indices.Ptr(), 6 * sizeof(int)));
        ASSERT_EQ(b.AnimVertices.Count(), 4);
        for (int i = 0; i < 4; i++) {
            const cVertex::Anim& va = a.AnimVertices[i];
            const cVertex::Anim& vb = b.AnimVertices[i];
            EXPECT_EQ(vb.Pos, va.Pos);
            EXPECT_EQ(vb.TexCoord, va.TexCoord);
            ExpectNear(vb.Normal, va.Normal, Q15Step);
            ExpectNear(vb.Tangent, va.Tangent, Q15Step);
            const float indices[4] = {0, 1, 44, 255};  // 300 keeps its low 8 bits
            for (int k = 0; k < 4; k++) {
                EXPECT_EQ(vb.Indices[k], indices[k]);
                // Every weight, -1.0 included, comes back within one quantisation step.
                EXPECT_NEAR(vb.Weights[k], va.Weights[k], Q15Step);
            }
        }
    }
}

TEST(cCodecModel, QuantisedFieldsAndIndexWidth) {
    cModel model;
    cVertex::Bump v = BumpVertex(cVec3(0, 0, 0));
    v.Normal = cVec3(0.5f, -1.0f, NAN);
    MakeStaticMesh(&model, {v}, {});
    MakeStaticMesh(&model, {v}, {});
    cFile file;
    ASSERT_TRUE(Encode(model, &file));
    // Header 8, two meshes of 2 + 2 + 4 + 4 bytes and one 38-byte record.
    const unsigned char* normal = file.Data.Ptr() + 8 + 12 + 20;
    // 0.5 × 32767 = 16383.5 is stored as 16383.
    EXPECT_EQ(cBytes::GetU16(normal), 16383u);
    // -1 is stored as -32767, which is 0x8001 in 16 bits.
    EXPECT_EQ(cBytes::GetU16(normal + 2), 0x8001u);  // -32767
    EXPECT_EQ(cBytes::GetU16(normal + 4), 0u);        // what the processor gives for NaN

    // The largest index over all meshes picks the width of every mesh.
    for (int largest : {65535, 65536}) {
        cModel wide;
        // largest + 1 vertices, so that largest is a valid index.
        std::vector<cVertex::Bump> vertices(largest + 1, BumpVertex(cVec3(1, 2, 3)));
        MakeStaticMesh(&wide, {v}, {0, 0, 0});
        MakeStaticMesh(&wide, vertices, {0, largest, 1});
        cFile out;
        ASSERT_TRUE(Encode(wide, &out));
        // 65535 still fits two bytes; 65536 needs four, for both meshes.
        const int width = largest > 65535 ? 4 : 2;
        EXPECT_EQ(out.Data[2], largest > 65535 ? 1 : 0);
        // An 8-byte header, two 12-byte mesh headers, six indices at the chosen width, one 38-byte
        // record per vertex, and the same 24 trailing bytes an empty model ends with.
        EXPECT_EQ(out.Size(), 8 + 2 * 12 + 6 * width + (largest + 2) * 38 + 24);
        cModel back;
        out.Pos = 0;
        ASSERT_TRUE(Decode(out, &back));
        EXPECT_EQ(back.Meshes[1].Indices[1], largest);
    }
}

TEST(cCodecModel, EncodeRefusesWhatTheFormatCannotHold) {
    struct Case {
        const char* what;
        void (*spoil)(cModel*);
    } cases[] = {
        {"0x8000 joints", [](cModel* m) { m->Joints.SetCount(0x8000); }},
        {"0x8000 meshes", [](cModel* m) { m->Meshes.SetCount(0x8000); }},
        {"long joint name", [](cModel* m) { m->Joints[0].Name = std::string(0x8000, 'j').c_str(); }},
        {"long material name", [](cModel* m) { m->Meshes[1].MaterialName = std::string(0x8000, 'm').c_str(); }},
        {"zero byte in a name", [](cModel* m) { m->Meshes[0].Name.Copy("a\0b", 0, 3); }},
        {"parent = joint count", [](cModel* m) { m->Joints[0].Parent = 2; }},
        {"parent below -1", [](cModel* m) { m->Joints[1].Parent = -2; }},
        {"index = vertex count", [](cModel* m) { m->Meshes[1].Indices[4] = 4; }},
        {"negative index", [](cModel* m) { m->Meshes[0].Indices[0] = -1; }},
    };
    for (const Case& c : cases) {
        cModel model = SkinnedSample();
        c.spoil(&model);
        cFile file;
        // A refused encode must not insert anything, so the file keeps its two bytes whatever Pos
        // says.
        file.Copy("xy", 2, "kept");
        file.Pos = 1;
        EXPECT_FALSE(Encode(model, &file)) << c.what;
        EXPECT_EQ(file.Size(), 2) << c.what;
    }
    // The longest name and most joints it can hold still go through.
    cModel model = SkinnedSample();
    model.Joints[0].Name = std::string(0x7FFF, 'j').c_str();
    model.Joints.SetCount(0x7FFF);
    cFile file;
    ASSERT_TRUE(Encode(model, &file));
    cModel back;
    file.Pos = 0;
    ASSERT_TRUE(Decode(file, &back));
    EXPECT_EQ(back.Joints.Count(), 0x7FFF);
    EXPECT_EQ(back.Joints[0].Name.Length, 0x7FFF);
}

TEST(cCodecModel, ReadsAndWritesAtTheFilePosition) {
    cModel first = SkinnedSample(), second;
    MakeStaticMesh(&second, {BumpVertex(cVec3(7, 8, 9))}, {0, 0, 0});
    cFile file;
    file.Copy("<>", 2, "framed");
    file.Pos = 1;
    // Encoding inserts at Pos rather than appending or overwriting.
    ASSERT_TRUE(Encode(second, &file));  // inserted between the two bytes
    file.Pos = 1;
    // Pos is set back to 1, so the first model lands before the second one.
    ASSERT_TRUE(Encode(first, &file));   // and before the second model
    EXPECT_EQ(file.Data[0], '<');
    EXPECT_EQ(file.Data.Last(), '>');

    file.Pos = 1;
    cModel a, b;
    // Each call reads one model and leaves Pos after it, so two calls read both in order.
    ASSERT_TRUE(cCodecModelDecode(file, &a));
    ASSERT_TRUE(cCodecModelDecode(file, &b));
    // Reading stops just before the trailing '>'.
    EXPECT_EQ(file.Pos, file.Size() - 1);
    EXPECT_FALSE(a.IsStatic);
    EXPECT_EQ(b.Meshes[0].BumpVertices[0].Pos, cVec3(7, 8, 9));
}
