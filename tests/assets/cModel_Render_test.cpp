// cModel render buffers, drawing and debug views, seen through the recording
// back end: buffer sizes, draw calls in order, line vertices byte by byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/cModel.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/render/FontFixture.h"
#include "tests/render/GLDevice.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The triangle topology as the integer that expected call strings such as "DrawIndexed(%d, 3, 3)"
// carry.
const int kTriangles = int(cTopology::Triangles);

// Formats one integer into a std::string; the 64-byte buffer is ample for the short call names
// built here, and snprintf cuts anything longer.
std::string Text(const char* format, int a) {
    char text[64];
    snprintf(text, sizeof text, format, a);
    return text;
}

// Fixture holding a recording renderer, so tests compare the recorded call strings and draw
// payloads after Clear() has emptied them.
class cModelRender : public ::testing::Test {
protected:
    RecordingRenderer m_Render;

    // The calls about buffers and draws, in order.
    std::vector<std::string> BufferCalls() const {
        std::vector<std::string> calls;
        // Keeps calls that name a buffer anywhere and calls that start with Draw; rfind at
        // position 0 is a prefix test, so state calls such as SetShader drop out.
        for (const std::string& call : m_Render->Calls)
            if (call.find("Buffer") != std::string::npos || call.rfind("Draw", 0) == 0) calls.push_back(call);
        return calls;
    }
    // A shader for the format, so recorded draws keep their vertex bytes.
    void UseFormat(int format) { cRender::SetShader(cRender::GetShaderID("Model", format, nullptr)); }
};

// Mesh 0 complete, mesh 1 vertices only, mesh 2 indices only.
void MakeThreeMeshes(cModel* model) {
    // Three bump vertices and three indices make mesh 0 the only complete mesh; mesh 1 repeats the
    // vertices without indices.
    MakeStaticMesh(model, {BumpVertex(cVec3(0, 0, 0)), BumpVertex(cVec3(1, 0, 0)), BumpVertex(cVec3(0, 1, 0))},
                   {0, 1, 2});
    MakeStaticMesh(model, {BumpVertex(cVec3(0, 0, 0)), BumpVertex(cVec3(1, 0, 0)), BumpVertex(cVec3(0, 1, 0))}, {});
    MakeStaticMesh(model, {}, {0, 1, 2});
}

}  // namespace

TEST_F(cModelRender, BuffersFollowWhatEachMeshHolds) {
    {
        cModel model;
        MakeThreeMeshes(&model);
        m_Render->Clear();
        model.CreateRenderBuffers();
        // 168 bytes for three bump vertices is 56 per vertex, and AddIndexBuffer(3, 4) is three
        // indices of four bytes. Mesh 1 gets no vertex buffer though it holds vertices, while mesh
        // 2 gets an index buffer though it has no vertices.
        EXPECT_EQ(BufferCalls(), (std::vector<std::string>{"AddVertexBuffer(168)", "AddIndexBuffer(3, 4)",
                                                           "AddIndexBuffer(3, 4)"}));
        EXPECT_EQ(model.Meshes[0].VertexBufferID, 0);
        EXPECT_EQ(model.Meshes[0].IndexBufferID, 0);
        EXPECT_EQ(model.Meshes[1].VertexBufferID, -1);
        EXPECT_EQ(model.Meshes[1].IndexBufferID, -1);
        EXPECT_EQ(model.Meshes[2].VertexBufferID, -1);
        EXPECT_EQ(model.Meshes[2].IndexBufferID, 1);

        // Creating again releases the old buffers first.
        m_Render->Clear();
        model.CreateRenderBuffers();
        // All frees run, in mesh order, before any add; the new buffers take the recorder's next
        // IDs (vertex 1, indices 2 and 3), as the draw and the final frees show.
        EXPECT_EQ(BufferCalls(),
                  (std::vector<std::string>{"FreeVertexBuffer(0)", "FreeIndexBuffer(0)", "FreeIndexBuffer(1)",
                                            "AddVertexBuffer(168)", "AddIndexBuffer(3, 4)", "AddIndexBuffer(3, 4)"}));

        // Mesh 0 from its buffers; mesh 1 has no indices and mesh 2 no vertices.
        m_Render->Clear();
        // Draw(-1) goes over every mesh, yet only mesh 0 binds buffers and draws; the incomplete
        // ones set nothing.
        model.Draw(-1);
        EXPECT_EQ(BufferCalls(), (std::vector<std::string>{"SetVertexBuffer(1)", "SetIndexBuffer(2)",
                                                           Text("DrawIndexed(%d)", kTriangles)}));
        // Cleared inside the scope so that only the destructor's frees are recorded once model
        // leaves it.
        m_Render->Clear();
    }
    // The model's end releases its buffers.
    EXPECT_EQ(BufferCalls(), (std::vector<std::string>{"FreeVertexBuffer(1)", "FreeIndexBuffer(2)",
                                                       "FreeIndexBuffer(3)"}));
}

TEST_F(cModelRender, WithoutBuffersMeshesDrawFromMemoryInOrder) {
    cModel model;
    MakeThreeMeshes(&model);
    MakeStaticMesh(&model, {BumpVertex(cVec3(0, 0, 0)), BumpVertex(cVec3(1, 0, 0)), BumpVertex(cVec3(0, 1, 0)),
                            BumpVertex(cVec3(1, 1, 0))},
                   {0, 1, 2, 2, 1, 3});
    // A fourth mesh, a quad of four vertices and six indices, gives two complete meshes; after
    // FreeRenderBuffers every ID is -1, so Draw must use the arrays in memory.
    model.CreateRenderBuffers();
    model.FreeRenderBuffers();
    for (int i = 0; i < model.Meshes.Count(); i++) {
        EXPECT_EQ(model.Meshes[i].VertexBufferID, -1);
        EXPECT_EQ(model.Meshes[i].IndexBufferID, -1);
    }
    UseFormat(cVertex::Bump::FormatID);
    m_Render->Clear();
    model.Draw(-1);
    // Meshes 0 and 3 draw; each string reads topology, vertex count, index count, so the quad
    // gives (4, 6).
    ASSERT_EQ(m_Render->Draws.size(), 2u);
    EXPECT_EQ(m_Render->Matching("DrawIndexed"),
              (std::vector<std::string>{Text("DrawIndexed(%d, 3, 3)", kTriangles),
                                        Text("DrawIndexed(%d, 4, 6)", kTriangles)}));
    // The quad's draw carries four Bump vertices and six 4-byte indices, byte-equal to the mesh
    // arrays.
    const RecordingRender::Draw& last = m_Render->Draws[1];
    EXPECT_EQ(last.IndexSize, 4);
    ASSERT_EQ(last.Vertices.size(), 4 * sizeof(cVertex::Bump));
    EXPECT_EQ(memcmp(last.Vertices.data(), model.Meshes[3].BumpVertices.Ptr(), last.Vertices.size()), 0);
    ASSERT_EQ(last.Indices.size(), 6 * sizeof(int));
    EXPECT_EQ(memcmp(last.Indices.data(), model.Meshes[3].Indices.Ptr(), last.Indices.size()), 0);

    // Draw(n) draws mesh n only when it is complete; incomplete meshes, n = 4 past the four
    // meshes, negatives other than -1 and 1 << 30 draw nothing.
    const struct {
        int Mesh;
        size_t Draws;
    } cases[] = {{3, 1}, {0, 1}, {1, 0}, {2, 0}, {4, 0}, {-2, 0}, {1 << 30, 0}};
    for (const auto& c : cases) {
        m_Render->Clear();
        model.Draw(c.Mesh);
        EXPECT_EQ(m_Render->Draws.size(), c.Draws) << c.Mesh;
    }
}

// Growing the mesh list copies the meshes, and copies own no buffers: the
// old ones are released once, and the meshes draw from memory.
TEST_F(cModelRender, GrowingTheMeshListReleasesEachBufferOnce) {
    cModel model;
    MakeThreeMeshes(&model);
    model.CreateRenderBuffers();
    // The loop below stops at the first change of capacity, so the list regrows exactly once.
    const int capacity = model.Meshes.Capacity();
    m_Render->Clear();
    while (model.Meshes.Capacity() == capacity) model.Meshes.Add(cModel::Mesh());
    // Exactly three frees, one per buffer created; a copy still holding the old IDs would free
    // them a second time.
    EXPECT_EQ(BufferCalls(), (std::vector<std::string>{"FreeVertexBuffer(0)", "FreeIndexBuffer(0)",
                                                       "FreeIndexBuffer(1)"}));
    for (int i = 0; i < model.Meshes.Count(); i++) EXPECT_EQ(model.Meshes[i].IndexBufferID, -1);
    m_Render->Clear();
    // Mesh 0 still draws, now from memory: three vertices and three indices.
    model.Draw(0);
    EXPECT_EQ(m_Render->Matching("DrawIndexed"), (std::vector<std::string>{Text("DrawIndexed(%d, 3, 3)", kTriangles)}));
}

TEST_F(cModelRender, SkinnedBuffersHoldAnimVerticesAndWideIndices) {
    cModel model;
    model.IsStatic = false;
    // Add returns the new index, so the reference names the added mesh; no later Add moves it.
    cModel::Mesh& mesh = model.Meshes[model.Meshes.Add(cModel::Mesh())];
    for (int i = 0; i < 3; i++) mesh.AnimVertices.Add(AnimVertex(cVec3(float(i), 0, 0), {0}, {1}));
    mesh.Indices.AddRange(std::vector<int>{0, 1, 2}.data(), 3);
    m_Render->Clear();
    model.CreateRenderBuffers();
    // A skinned vertex buffer holds Anim vertices: 264 bytes for three is 88 per vertex, against
    // 56 for Bump; indices stay 4 bytes each.
    EXPECT_EQ(BufferCalls(), (std::vector<std::string>{"AddVertexBuffer(264)", "AddIndexBuffer(3, 4)"}));

    // Without buffers the list is picked by content: the skinned vertices,
    // then the posed static ones once the model is posed into itself.
    model.FreeRenderBuffers();
    // The Anim-format shader lets the recorder keep the skinned vertex bytes for the memcmp below.
    UseFormat(cVertex::Anim::FormatID);
    m_Render->Clear();
    model.Draw(0);
    ASSERT_EQ(m_Render->Draws.size(), 1u);
    EXPECT_EQ(memcmp(m_Render->Draws[0].Vertices.data(), mesh.AnimVertices.Ptr(), 3 * sizeof(cVertex::Anim)), 0);
    // Four Bump vertices now sit beside three Anim ones, and the draw reports 4 vertices with 3
    // indices, so the Bump list wins once it is not empty.
    for (int i = 0; i < 4; i++) mesh.BumpVertices.Add(BumpVertex(cVec3(0, float(i), 0)));
    m_Render->Clear();
    model.Draw(0);
    EXPECT_EQ(m_Render->Matching("DrawIndexed"), (std::vector<std::string>{Text("DrawIndexed(%d, 4, 3)", kTriangles)}));
}

TEST_F(cModelRender, TangentSpaceLinesPerVertexInOneDraw) {
    cModel model;
    std::vector<cVertex::Bump> vertices;
    for (int i = 0; i < 3; i++) vertices.push_back(BumpVertex(cVec3(float(i), 1, 2)));
    vertices[1].Normal = cVec3(0, 0, 4);       // normalised on the way
    vertices[2].Tangent = cVec3(0, 0, 0);      // no length: used as it is
    vertices[2].BiTangent = cVec3(0, 3, 4);    // normalised: (0, 0.6, 0.8)
    MakeStaticMesh(&model, vertices, {0, 1, 2});
    m_Render->Clear();
    // Each vertex gives up to three lines of two endpoints, 3 × 3 × 2 = 18, from its position to
    // the position plus scale (here 2) times the normalised direction.
    model.DrawTangentSpace(true, true, 2);
    ASSERT_EQ(m_Render->Draws.size(), 1u);
    const RecordingRender::Draw& draw = m_Render->Draws[0];
    EXPECT_EQ(draw.Topology, cTopology::Lines);
    EXPECT_EQ(draw.VertexCount, 18);
    ASSERT_GE(draw.Shader, 0);
    EXPECT_EQ(m_Render->Shaders[draw.Shader].Name, "Colored");
    EXPECT_EQ(draw.VertexFormat, cVertex::PositionColored::FormatID);
    ASSERT_EQ(draw.Vertices.size(), 18 * sizeof(cVertex::PositionColored));
    cVertex::PositionColored lines[18];
    memcpy(lines, draw.Vertices.data(), sizeof lines);

    // Per vertex: normal (blue), tangent (red), bitangent (green).
    const unsigned char red[4] = {0xFF, 0, 0, 0xFF}, green[4] = {0, 0xFF, 0, 0xFF}, blue[4] = {0, 0, 0xFF, 0xFF};
    const unsigned char* colours[3] = {blue, red, green};
    // At scale 2 vertex 0 at (0, 1, 2) ends at (0, 1, 4), (2, 1, 2) and (0, 3, 2), so the default
    // frame is +z, +x, +y; the zero tangent of vertex 2 ends where it starts, and 0.6 and 0.8
    // doubled give (2, 2.2, 3.6).
    const cVec3 ends[9] = {cVec3(0, 1, 4), cVec3(2, 1, 2), cVec3(0, 3, 2),  //
                           cVec3(1, 1, 4), cVec3(3, 1, 2), cVec3(1, 3, 2),  //
                           cVec3(2, 1, 4), cVec3(2, 1, 2), cVec3(2, 2.2f, 3.6f)};
    // Line n belongs to vertex n / 3 and is kind n % 3; its endpoints are entries 2n and 2n + 1,
    // both in that kind's colour.
    for (int line = 0; line < 9; line++) {
        SCOPED_TRACE(line);
        const cVec3 start = vertices[line / 3].Pos;
        EXPECT_EQ(memcmp(&lines[2 * line].Color, colours[line % 3], 4), 0);
        EXPECT_EQ(memcmp(&lines[2 * line + 1].Color, colours[line % 3], 4), 0);
        EXPECT_FLOAT_EQ(lines[2 * line].Pos.Distance(start), 0);
        // A near test, as normalising (0, 3, 4) in float need not give 0.6 and 0.8 exactly.
        EXPECT_NEAR(lines[2 * line + 1].Pos.Distance(ends[line]), 0, 1e-6);
    }

    // One kind of line only; each call starts the list afresh.
    const struct {
        bool Normals, Frame;
        int Vertices;
    } cases[] = {{true, false, 6}, {false, true, 12}, {true, true, 18}};
    // Two endpoints per vertex per kind: normals alone 3 × 2 = 6, tangent and bitangent 3 × 2 × 2
    // = 12, all three 18; scale 1 only shortens the lines.
    for (const auto& c : cases) {
        m_Render->Clear();
        model.DrawTangentSpace(c.Normals, c.Frame, 1);
        ASSERT_EQ(m_Render->Draws.size(), 1u);
        EXPECT_EQ(m_Render->Draws[0].VertexCount, c.Vertices);
    }
}

TEST_F(cModelRender, TangentSpaceDrawsNothingWithoutLinesOrForSkinnedModels) {
    cModel model;
    MakeStaticMesh(&model, {BumpVertex(cVec3(0, 0, 0))}, {});
    cModel skinned;
    skinned.IsStatic = false;
    skinned.Meshes.SetCount(1);
    skinned.Meshes[0].AnimVertices.Add(AnimVertex(cVec3(0, 0, 0)));
    skinned.Meshes[0].BumpVertices.Add(BumpVertex(cVec3(0, 0, 0)));
    cModel empty;
    m_Render->Clear();
    model.DrawTangentSpace(false, false, 1);
    skinned.DrawTangentSpace(true, true, 1);
    empty.DrawTangentSpace(true, true, 1);
    // Neither kind asked for, a skinned model that also holds Bump vertices, and a model without
    // meshes: none draws or even sets a shader.
    EXPECT_TRUE(m_Render->Draws.empty());
    EXPECT_EQ(m_Render->Count("SetShader"), 0);
}

TEST_F(cModelRender, JointsDrawWhiteBonesFromParentToChild) {
    cModel model;
    model.IsStatic = false;
    const cVec3 positions[3] = {cVec3(0, 0, 0), cVec3(1, 2, 3), cVec3(-1, 0, 5)};
    for (int i = 0; i < 3; i++) {
        cModel::Joint joint;
        joint.Name = i == 0 ? "root" : "child";
        joint.Parent = i == 0 ? -1 : 0;
        joint.Pos = positions[i];
        model.Joints.Add(joint);
    }
    m_Render->Clear();
    // Joint 0 has parent -1 and joints 1 and 2 hang from it, so two bones come out, each its own
    // Lines draw from the parent's position to the child's.
    model.DrawJoints(false);
    ASSERT_EQ(m_Render->Draws.size(), 2u);
    for (int i = 0; i < 2; i++) {
        const RecordingRender::Draw& draw = m_Render->Draws[i];
        EXPECT_EQ(draw.Topology, cTopology::Lines);
        ASSERT_EQ(draw.VertexCount, 2);
        cVertex::PositionColored ends[2];
        memcpy(ends, draw.Vertices.data(), sizeof ends);
        EXPECT_EQ(ends[0].Pos.Distance(positions[0]), 0);
        EXPECT_EQ(ends[1].Pos.Distance(positions[i + 1]), 0);
        // 0xFFFFFFFF fills all four colour bytes: opaque white.
        EXPECT_EQ(ends[0].Color, 0xFFFFFFFFu);
        EXPECT_EQ(ends[1].Color, 0xFFFFFFFFu);
    }
    m_Render->Clear();
    // A model without joints records no call at all, even with names asked for.
    cModel().DrawJoints(true);
    EXPECT_TRUE(m_Render->Calls.empty());
}

TEST_F(cModelRender, JointNamesStandCentredInBlueAtTheirWorldPoints) {
    const std::vector<GlyphSpec> glyphs = GlyphRange(32, 126, 5, 8, 7);
    // Writes the font file the names are drawn with into the test data folder, with glyphs for
    // codes 32 to 126.
    ASSERT_TRUE(WriteTree(TestDataFolder() + "/Fonts/Calibri 11.cFont",
                          FontBytes(10, 0, 13, uint32_t(glyphs.size()), glyphs, 1)));
    cViewer::CtorArgs args;
    args.SetDefaults();
    cViewer viewer(args);
    viewer.Viewport = cRect(0, 0, 200, 100);
    viewer.Update(false);
    cRender::SetViewer(&viewer);

    const cVec3 ahead = viewer.Pos + viewer.Forward * 10.0f;
    cModel model;
    const char* names[3] = {"root", "arm", "leg"};
    // All joints stand ten units ahead of the eye, so every name is in view; the children sit one
    // unit up and one unit left of the root.
    const cVec3 positions[3] = {ahead, ahead + viewer.Up, ahead - viewer.Right};
    for (int i = 0; i < 3; i++) {
        cModel::Joint joint;
        joint.Name = names[i];
        joint.Parent = i == 0 ? -1 : 0;
        joint.Pos = positions[i];
        model.Joints.Add(joint);
    }
    const cVec3 shift = viewer.Right * 2.0f;
    // The world matrix moves the model two units right; the names must follow it.
    const cMat4 world = cMat4::Translation(shift.x, shift.y, shift.z);
    cRender::SetWorldMatrix(world);
    m_Render->Clear();
    model.DrawJoints(true);
    // Copied because the Clear below empties the recorder's draw list.
    const std::vector<RecordingRender::Draw> drawn = m_Render->Draws;
    ASSERT_EQ(drawn.size(), 5u);  // two bones, three names
    EXPECT_EQ(memcmp(cRender::GetWorldMatrix(), &world, sizeof world), 0) << "the world matrix is restored";

    // The same names drawn directly at the moved points, centred, in blue.
    cRender::SetWorldMatrix(cMat4::Identity);
    m_Render->Clear();
    const int font = cRender::GetFontID("Calibri 11");
    // Drawn at the shifted points with the identity world; byte-equal vertices with draws 2 to 4
    // show DrawJoints places each name at its world-transformed point with these same settings.
    for (int i = 0; i < 3; i++) cRender::DrawString(font, names[i], positions[i] + shift, 5, cColor::Blue);
    ASSERT_EQ(m_Render->Draws.size(), 3u);
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(names[i]);
        EXPECT_FALSE(drawn[2 + i].Vertices.empty());
        EXPECT_EQ(drawn[2 + i].Vertices, m_Render->Draws[i].Vertices);
    }
}

/* ==== on a real context ==== */

namespace {

// Positions halved into clip space, seen from +z; the normal as colour.
const char* kNormalShader =
    "// Vertex shader\n"
    "in vec3 Pos;\n"
    "in vec3 Normal;\n"
    "out vec3 v_Normal;\n"
    "void main() { gl_Position = vec4(Pos.xy * 0.5, -Pos.z * 0.5, 1.0); v_Normal = Normal; }\n"
    "// Fragment shader\n"
    "in vec3 v_Normal;\n"
    "void main() { gl_FragColor = vec4(normalize(v_Normal) * 0.5 + 0.5, 1.0); }\n";

// Fixture on a real GL context, giving WriteShader, ClearTo and Pixel for reading back the image.
class cModelRenderGL : public GLDevice {};

}  // namespace

TEST_F(cModelRenderGL, ASphereFromItsBuffersShowsItsOutwardSide) {
    WriteShader("ModelNormal", kNormalShader);
    ClearTo(0x000000FF);
    cModel sphere;
    sphere.GenSphere(cVec3(0, 0, 0), 1, 32, 16);
    sphere.CreateRenderBuffers();
    ASSERT_NE(sphere.Meshes[0].VertexBufferID, -1);
    // No depth test: only culling the back faces keeps the far side out,
    // so the front side shows only when every triangle turns outward.
    cRender::SetDepthState(cRender::GetDepthStateID(false, false, cDepthFunc::Always));
    cRender::SetCullMode(cCullMode::Back);
    const int shader = cRender::GetShaderID("ModelNormal", cVertex::Bump::FormatID, nullptr);
    ASSERT_GE(shader, 0);
    cRender::SetShader(shader);
    // With buffer IDs set, Draw(-1) draws from the GPU buffers created above.
    sphere.Draw(-1);
    // Waits for the draw to finish before pixels are read back.
    glFinish();

    // Pixel centres in object space: x = 2 * ((px + 0.5) / 32 - 1).
    int inside = 0;
    // Every third pixel of the 64 × 64 image: px = 0 gives x = -1.97 and px = 63 gives 1.97, so
    // the image spans -2 to 2, which the shader's halving maps onto clip space.
    for (int py = 2; py < 64; py += 3)
        for (int px = 1; px < 64; px += 3) {
            const double x = 2 * ((px + 0.5) / 32 - 1), y = 2 * ((py + 0.5) / 32 - 1), r2 = x * x + y * y;
            const unsigned pixel = Pixel(px, py);
            // Past r² = 1.1 only background may show; the band from 0.85 to 1.1, where facets meet
            // the edge, is not checked.
            if (r2 > 1.1) {
                EXPECT_EQ(pixel, 0x000000FFu) << px << ", " << py;
            } else if (r2 < 0.85) {
                inside++;
                // A unit sphere seen from +z has the normal (x, y, √(1 − r²)); at the centre (0,
                // 0, 1) the colour is about (128, 128, 255).
                const double n[3] = {x, y, std::sqrt(1 - r2)};
                // Channel c is taken from the top byte down, red first; 12 levels of slack cover
                // the flat facets.
                for (int c = 0; c < 3; c++)
                    EXPECT_NEAR(int(pixel >> (24 - 8 * c) & 255), (n[c] * 0.5 + 0.5) * 255, 12)
                        << px << ", " << py << " channel " << c;
            }
        }
    // About 75 samples fall inside r² < 0.85, so this shows the disc was drawn at all.
    EXPECT_GT(inside, 50);
}
