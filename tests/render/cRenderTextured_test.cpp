// Icons and textured rectangles through the recording back end, whose
// texture queries answer the sizes a test gives.
#include <gtest/gtest.h>

#include "app/cSettings.h"
#include "render/cFrustum.h"
#include "render/cRender.h"
#include "tests/render/DrawRecording.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Vertex with position and texture coordinate, the layout of icon and textured quads.
typedef cVertex::PositionTextured PT;

// Registers a texture and stores its size at its id so size queries answer it; in these tests
// depth 0 is treated as a cube.
int Texture(RecordingRender& render, int width, int height, int depth) {
    int id = render.AddTexture("texture.png");
    render.TextureSizes.resize(id + 1);
    render.TextureSizes[id] = {width, height, depth, false};
    return id;
}

}  // namespace

TEST(cRenderTextured, IconsCutTheirCellAndTellTheShaderTheState) {
    RecordingRenderer render;
    int atlas = Texture(*render, 64, 64, 1);
    render->Clear();
    const cRender::IconState::Enum states[3] = {cRender::IconState::Disabled, cRender::IconState::Hot,
                                                cRender::IconState::Enum(3)};
    for (cRender::IconState::Enum state : states)
        cRender::DrawIcon(cRect(10, 20, 26, 36), atlas, 5, state, 0.5f, 16, 16);
    ASSERT_EQ(render->Draws.size(), 3u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "IconUI");
    std::vector<PT> v = VerticesOf<PT>(d);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].Pos, cVec3(10, 36, 0));
    EXPECT_EQ(v[0].TexCoord, cVec2(0.25f, 0.75f));
    EXPECT_EQ(v[1].TexCoord, cVec2(0.25f, 0.5f));
    EXPECT_EQ(v[2].Pos, cVec3(26, 20, 0));
    EXPECT_EQ(v[2].TexCoord, cVec2(0.5f, 0.5f));
    // Disabled sets c_Disabled, Hot sets c_Hot, and state 3 sets neither.
    EXPECT_EQ(render->ConstValues(d.Shader, "c_Disabled"), (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_EQ(render->ConstValues(d.Shader, "c_Hot"), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_EQ(render->ConstValues(d.Shader, "c_Alpha"), (std::vector<std::string>{"0.5", "0.5", "0.5"}));
    // The atlas is bound again for each of the three draws.
    EXPECT_EQ(render->Count("SetTexture("), 3);
}

TEST(cRenderTextured, NoIconWithoutACell) {
    RecordingRenderer render;
    int atlas = Texture(*render, 64, 64, 1);
    int empty = Texture(*render, 0, 64, 1);
    render->Clear();
    // In turn: a cell wider than the atlas, a zero-wide texture, zero cell width, zero cell
    // height, a negative index, and an unknown texture id.
    cRender::DrawIcon(cRect(0, 0, 16, 16), atlas, 0, cRender::IconState::Normal, 1, 128, 16);
    cRender::DrawIcon(cRect(0, 0, 16, 16), empty, 0, cRender::IconState::Normal, 1, 16, 16);
    cRender::DrawIcon(cRect(0, 0, 16, 16), atlas, 0, cRender::IconState::Normal, 1, 0, 16);
    cRender::DrawIcon(cRect(0, 0, 16, 16), atlas, 0, cRender::IconState::Normal, 1, 16, 0);
    cRender::DrawIcon(cRect(0, 0, 16, 16), atlas, -1, cRender::IconState::Normal, 1, 16, 16);
    cRender::DrawIcon(cRect(0, 0, 16, 16), 99, 0, cRender::IconState::Normal, 1, 16, 16);  // no texture
    EXPECT_TRUE(render->Draws.empty());
}

TEST(cRenderTextured, EachKindOfTextureHasItsVariant) {
    struct Case {
        int Width, Height, Depth;
        float Alpha;
        bool AlphaAsColor;
        const char* Defines;  // null: nothing drawn
    };
    // The texture's shape picks SRC_1D, 2D, 3D or CUBE; an alpha other than -1 adds
    // OVERRIDE_ALPHA, and AlphaAsColor adds its define only in the combinations listed.
    const Case cases[] = {
        {256, 1, 1, -1, false, "#define SRC_1D"},
        {256, 1, 1, -1, true, "#define SRC_1D"},
        {256, 1, 1, 0.5f, true, "#define SRC_1D\n#define OVERRIDE_ALPHA"},
        {256, 256, 1, -1, false, "#define SRC_2D"},
        {256, 256, 1, -1, true, "#define SRC_2D\n#define ALPHA_CHANNEL_AS_COLOR"},
        {256, 256, 1, 0.5f, true, "#define SRC_2D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"},
        {64, 64, 16, -1, true, "#define SRC_3D"},
        {64, 64, 16, 0.5f, true, "#define SRC_3D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"},
        {64, 64, 0, 0.5f, false, "#define SRC_CUBE\n#define OVERRIDE_ALPHA\n"},
        {64, 64, 0, -1, true, "#define SRC_CUBE\n#define ALPHA_CHANNEL_AS_COLOR"},
        {256, 0, 1, -1, false, nullptr},
        {256, -1, -1, -1, false, nullptr},
    };
    for (const Case& c : cases) {
        RecordingRenderer render;
        int texture = Texture(*render, c.Width, c.Height, c.Depth);
        render->Clear();
        cRender::FillRectangleTexturedArgs args;
        args.Alpha = c.Alpha;
        args.AlphaAsColor = c.AlphaAsColor;
        args.FaceIndex = 3;
        cRender::FillRectangleTextured(cRect(0, 0, 10, 10), texture, args);
        std::string trace = std::to_string(c.Width) + "x" + std::to_string(c.Height) + "x" + std::to_string(c.Depth);
        if (!c.Defines) {
            EXPECT_TRUE(render->Draws.empty()) << trace;
            continue;
        }
        ASSERT_EQ(render->Draws.size(), 1u) << trace;
        const RecordingRender::Draw& d = render->Draws[0];
        EXPECT_EQ(render->Shaders[d.Shader].Name, "TexturedUI");
        // Defines must match the row's text exactly, including its order and any trailing newline.
        EXPECT_EQ(render->Shaders[d.Shader].Defines, c.Defines) << trace;
        std::vector<std::string> alpha = render->ConstValues(d.Shader, "c_Alpha");
        EXPECT_EQ(alpha.size(), c.Alpha != -1 ? 1u : 0u) << trace;
        std::vector<std::string> face = render->ConstValues(d.Shader, "c_FaceIndex");
        // The face index is only passed for cubes.
        EXPECT_EQ(face, c.Depth == 0 ? std::vector<std::string>{"3"} : std::vector<std::string>{}) << trace;
        std::vector<PT> v = VerticesOf<PT>(d);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0].Pos, cVec3(0, 0, 0));
        EXPECT_EQ(v[0].TexCoord, cVec2(0, 0)) << "not flipped on OpenGL";
        EXPECT_EQ(v[2].TexCoord, cVec2(1, 1));
    }
}

TEST(cRenderTextured, ACubeUnfoldsIntoACross) {
    RecordingRenderer render;
    int cube = Texture(*render, 64, 64, 0);
    render->Clear();
    cRender::FillRectangleTexturedArgs args;
    args.FaceIndex = 6;
    cRender::FillRectangleTextured(cRect(0, 0, 400, 300), cube, args);
    ASSERT_EQ(render->Draws.size(), 6u);
    // Faces are drawn in this order, one draw each.
    EXPECT_EQ(render->ConstValues(render->Draws[0].Shader, "c_FaceIndex"),
              (std::vector<std::string>{"1", "4", "0", "5", "2", "3"}));
    // A 4 x 3 cross of 100 x 75 cells; the middle row's lower edge, 300 / 2 - 75 / 2 = 112.5,
    // rounds to 113, with the rows above and below at 113 ± 75.
    const float lefts[6] = {0, 100, 200, 300, 100, 100}, lowers[6] = {113, 113, 113, 113, 188, 38};
    for (int i = 0; i < 6; i++) {
        std::vector<PT> v = VerticesOf<PT>(render->Draws[i]);
        EXPECT_EQ(v[0].Pos, cVec3(lefts[i], lowers[i], 0)) << i;
        EXPECT_EQ(v[2].Pos, cVec3(lefts[i] + 100, lowers[i] + 75, 0)) << i;
    }
}

TEST(cRenderTextured, CurShaderQuadsSetNothingButDraw) {
    RecordingRenderer render;
    cRender::SetWireframe(true);
    render->Clear();
    cRender::FillRectangleTexturedCurShaderArgs args;
    args.FlipV = true;
    args.Z = 0.25f;
    cRender::FillRectangleTexturedCurShader(cRect(0, 0, 4, 2), args);
    cFrustum frustum = cFrustum::Zero;
    // Points 4 to 7 get distinct values; the rest stay zero.
    for (int i = 0; i < 4; i++) frustum.Points[i + 4] = cVec3(float(i), 1, 2);
    cRender::FillRectangleCubeCurShader(cRect(0, 0, 4, 2), 0.5f, frustum);
    EXPECT_EQ(render->Count("SetShader") + render->Count("SetBlendState") + render->Count("SetDepthState") +
                  render->Count("SetTexture"),
              0);
    // Each draw turns wireframe off, then back on afterwards.
    EXPECT_EQ(render->Matching("SetWireframe"),
              (std::vector<std::string>{"SetWireframe(0)", "SetWireframe(1)", "SetWireframe(0)", "SetWireframe(1)"}));
    ASSERT_EQ(render->Draws.size(), 2u);
    EXPECT_EQ(IndicesOf(render->Draws[0]), (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST(cRenderTextured, TheHomeButtonTurnsTheCoordinates) {
    RecordingRenderer render;
    cSettings* settings = cSettings::GetInstance();
    // Current-shader draws use whatever shader is bound, so one is set directly on the recorder.
    render->SetShader(render->GetShaderID("TexturedUI", cVertex::PositionTextured::FormatID, "#define SRC_2D", nullptr));
    cRender::FillRectangleTexturedCurShaderArgs args;
    args.HomeButtonRotation = true;
    settings->HomeButtonOnTheRight = true;
    cRender::FillRectangleTexturedCurShader(cRect(0, 0, 4, 2), args);
    settings->HomeButtonOnTheRight = false;
    settings->HomeButtonOnTheLeft = true;
    cRender::FillRectangleTexturedCurShader(cRect(0, 0, 4, 2), args);
    // Both flags are cleared again, leaving the settings as the test found them.
    settings->HomeButtonOnTheLeft = false;
    cRender::FillRectangleTexturedCurShader(cRect(0, 0, 4, 2), args);
    ASSERT_EQ(render->Draws.size(), 3u);
    // (x0, y0) takes what (x1, y0) had, then what (x0, y1) had, then its own.
    EXPECT_EQ(VerticesOf<PT>(render->Draws[0])[0].TexCoord, cVec2(1, 0));
    EXPECT_EQ(VerticesOf<PT>(render->Draws[1])[0].TexCoord, cVec2(0, 1));
    EXPECT_EQ(VerticesOf<PT>(render->Draws[2])[0].TexCoord, cVec2(0, 0));
}

TEST(cRenderTextured, NoPreviewIsOneSolidDraw) {
    RecordingRenderer render;
    render->Clear();
    cRender::DrawNoPreview(cRect(0, 0, 165, 165), cColor::Red);
    ASSERT_EQ(render->Draws.size(), 1u);
    const RecordingRender::Draw& d = render->Draws[0];
    EXPECT_EQ(ShaderOf(*render, d), "SolidUI");
    EXPECT_EQ(d.VertexCount, 12);
    // Twelve vertices and 24 indices, which make eight triangles.
    EXPECT_EQ(IndicesOf(d).size(), 24u);
    // 20 in from the left and 165 - 20 = 145 from the top.
    EXPECT_EQ(VerticesOf<cVertex::PositionColored>(d)[0].Pos, cVec3(20, 145, 0));
    EXPECT_EQ(render->Count("SetBlendState"), 1);
}
