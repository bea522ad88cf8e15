// Shaders of the OpenGL device on a real context: the file format, the
// prologue each stage reaches the compiler with (read back with
// glGetShaderSource), reflection, the cache, constants read back with
// glGetUniform, and reloading.
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/cLog.h"
#include "render/cRenderGL.h"
#include "render/cViewer.h"
#include "tests/foundation/GlmReference.h"
#include "tests/render/GLDevice.h"
#include "tests/support/LogDialog.h"

using namespace orvex;
using orvex_test::GLDevice;
using orvex_test::LogDialogAnswer;

namespace {

class Shaders : public GLDevice {
protected:
    static int Format() { return cVertex::PositionOnly::FormatID; }
    static GLuint CurrentProgram() { return GLuint(GetInt(GL_CURRENT_PROGRAM)); }

    // The texts the attached stages were compiled from, by stage type.
    static std::string StageSource(GLuint program, GLenum type) {
        GLuint shaders[3] = {};
        GLsizei count = 0;
        glGetAttachedShaders(program, 3, &count, shaders);
        for (int i = 0; i < count; i++) {
            GLint stageType = 0, length = 0;
            glGetShaderiv(shaders[i], GL_SHADER_TYPE, &stageType);
            if (GLenum(stageType) != type) continue;
            glGetShaderiv(shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
            std::string text(size_t(length), '\0');
            glGetShaderSource(shaders[i], length, nullptr, &text[0]);
            text.resize(strlen(text.c_str()));
            return text;
        }
        return "<none>";
    }
    static std::vector<float> Uniform(GLuint program, const char* name, int count) {
        std::vector<float> values(16, -1.0f);
        glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
        values.resize(size_t(count));
        return values;
    }
};

struct Split {
    bool Loaded;
    std::string Vertex, Geometry, Fragment;
    int VertexLine, GeometryLine, FragmentLine;
};

Split LoadSplit(const std::string& text) {
    orvex_test::GLDevice::WriteShaderFile("Split", text);
    cStr vertex, geometry, fragment;
    Split split;
    split.Loaded = cRender::Stub::LoadShader("Shaders/Split.glsl", &vertex, &geometry, &fragment, &split.VertexLine,
                                             &split.GeometryLine, &split.FragmentLine);
    split.Vertex = vertex.Ptr();
    split.Geometry = geometry.Ptr();
    split.Fragment = fragment.Ptr();
    return split;
}

}  // namespace

TEST_F(Shaders, MarkersAreFoundAtTheirFirstOccurrenceWithoutCase) {
    // The fragment marker in capitals comes first; the vertex stage runs to the end.
    Split split = LoadSplit("head\n// FRAGMENT SHADER rest\nfrag\n//  vertex shader\n// vertex shader x\nvert\n"
                            "// Vertex shader again\n");
    ASSERT_TRUE(split.Loaded);
    // The two-space "//  vertex shader" is no marker, so it stays in the fragment text.
    EXPECT_EQ(split.Fragment, "frag\n//  vertex shader\n");
    // Only the first vertex marker counts, so the later "// Vertex shader again" stays in the
    // vertex text up to the end of the file.
    EXPECT_EQ(split.Vertex, "vert\n// Vertex shader again\n");
    // Without a geometry marker the geometry text is empty, and loading still succeeds.
    EXPECT_EQ(split.Geometry, "");
    EXPECT_EQ(split.FragmentLine, 2);
    EXPECT_EQ(split.VertexLine, 5);

    // A pixel marker serves when there is no fragment marker; the geometry
    // stage and the line counts follow the file. A NUL byte ends the text.
    split = LoadSplit(std::string("\n\n\n\n\n\n\n\n\n\n\n// Vertex shader\nv\n// Geometry shader\ng\n// Pixel shader\np\n") +
                      '\0' + "// Fragment shader\n");
    ASSERT_TRUE(split.Loaded);
    EXPECT_EQ(split.VertexLine, 12);
    EXPECT_EQ(split.GeometryLine, 14);
    EXPECT_EQ(split.FragmentLine, 16);
    EXPECT_EQ(split.Vertex, "v\n");
    EXPECT_EQ(split.Geometry, "g\n");
    EXPECT_EQ(split.Fragment, "p\n");
}

TEST_F(Shaders, MissingStagesAreWarned) {
    LogDialogAnswer answer;
    // The extra blank makes the marker unreadable, so the vertex stage is missing. Each failed
    // load raises exactly one dialog message.
    EXPECT_FALSE(LoadSplit("//  Vertex shader\n// Fragment shader\n").Loaded);  // two blanks: no marker
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_NE(answer.Last().Text.find("No vertex shader found."), std::string::npos);
    // The vertex marker is found this time, but "Fragment  shader" with two blanks is not, and no
    // pixel marker exists either.
    EXPECT_FALSE(LoadSplit("// Vertex shader\n// Fragment  shader\n").Loaded);
    ASSERT_EQ(answer.Count(), 2);
    EXPECT_NE(answer.Last().Text.find("No fragment / pixel shader found"), std::string::npos);
    cStr a, b, c;
    int x, y, z;
    // A file that cannot be read also fails, with one more message, which makes three in all.
    EXPECT_FALSE(cRender::Stub::LoadShader("Shaders/Missing.glsl", &a, &b, &c, &x, &y, &z));
    EXPECT_EQ(answer.Count(), 3);
    EXPECT_FALSE(cRender::Stub::LoadShaderFromCache("Flat", "", nullptr, nullptr));
}

TEST_F(Shaders, StagesReachTheCompilerBehindThePrologue) {
    // Each name gets one replacement; calling again with the same name overwrites it. COLOR_KEY in
    // the fragment text below therefore becomes vec4(1.0).
    cRender::ReplaceInShaders("COLOR_KEY", "vec4(0.0)");
    cRender::ReplaceInShaders("COLOR_KEY", "vec4(1.0)");  // the later value holds
    WriteShader("Prologue", "\n\n\n\n\n\n\n\n\n\n\n// Vertex shader\nin vec3 Pos;\n"
                            "void main() { gl_Position = vec4(Pos, 1.0); }\n"
                            "// Fragment shader\nvoid main() { gl_FragColor = COLOR_KEY; }\n");
    // The defines argument has CR LF line ends and a leading blank line. In the prologue both are
    // gone, and "#define X" follows the built-in saturate and lerp macros.
    int id = cRender::GetShaderID("Prologue", Format(), "\r\n#define X\r\n");
    ASSERT_GE(id, 0);
    cRender::SetShader(id);
    GLuint program = CurrentProgram();
    EXPECT_EQ(StageSource(program, GL_VERTEX_SHADER),
              "#version 130\n#define saturate(x) clamp(x, 0.0, 1.0)\n#define lerp mix\n#define X\n#line 12\n"
              "in vec3 Pos;\nvoid main() { gl_Position = vec4(Pos, 1.0); }\n");
    EXPECT_EQ(StageSource(program, GL_FRAGMENT_SHADER),
              "#version 130\n#define saturate(x) clamp(x, 0.0, 1.0)\n#define lerp mix\n#define X\n#line 15\n"
              "void main() { gl_FragColor = vec4(1.0); }\n");
    EXPECT_EQ(StageSource(program, GL_GEOMETRY_SHADER), "<none>");
    // The log keeps the defines as passed, CR LF included, not the cleaned prologue text.
    EXPECT_NE(std::string(cLog::s_LogForDialog.Ptr()).find("#define X\r\n"), std::string::npos);

    // The cache: names without case, the defines exactly.
    EXPECT_EQ(cRender::GetShaderID("PROLOGUE", Format(), "\r\n#define X\r\n"), id);
    EXPECT_NE(cRender::GetShaderID("prologue", Format(), "\r\n#define X\r\n\n"), id);
    EXPECT_NE(cRender::GetShaderID("Prologue", cVertex::PositionColored::FormatID, "\r\n#define X\r\n"), id);
    // A vertex format of -1, an empty name or a null name yields -1 without touching the cache.
    EXPECT_EQ(cRender::GetShaderID("Prologue", -1, nullptr), -1);
    EXPECT_EQ(cRender::GetShaderID("", Format(), nullptr), -1);
    EXPECT_EQ(cRender::GetShaderID(nullptr, Format(), nullptr), -1);
}

TEST_F(Shaders, CompileErrorsAreWarnedReportedAndRetried) {
    WriteShader("Broken", "// Vertex shader\nin vec3 Pos;\nvoid main() { gl_Position = vec4(Pos, 1.0) }\n"
                          "// Fragment shader\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    cStr errors;
    {
        LogDialogAnswer answer;
        EXPECT_EQ(cRender::GetShaderID("Broken", Format(), nullptr, &errors), -1);
        ASSERT_EQ(answer.Count(), 1);
        // The error is on line 3 of the file, and the driver says so.
        EXPECT_NE(std::string(errors.Ptr()).find("0:3("), std::string::npos) << errors.Ptr();
        EXPECT_NE(answer.Last().Text.find("0:3("), std::string::npos);
    }

    // Not remembered: mended, the same request builds.
    WriteShader("Broken", orvex_test::FlatShader());
    int id = cRender::GetShaderID("Broken", Format(), nullptr, &errors);
    EXPECT_EQ(id, 0);
}

TEST_F(Shaders, AFailedGeometryStageIsLeftOut) {
    // FlatShader's own vertex and fragment stages stay valid; only the appended geometry stage
    // cannot compile.
    WriteShader("Geometry", std::string(orvex_test::FlatShader()) + "// Geometry shader\nthis is no GLSL\n");
    LogDialogAnswer answer;
    // The geometry failure raises one message but does not fail the build; the program is linked
    // without that stage.
    int id = cRender::GetShaderID("Geometry", Format(), nullptr);
    ASSERT_GE(id, 0);
    EXPECT_EQ(answer.Count(), 1);
    cRender::SetShader(id);
    EXPECT_EQ(StageSource(CurrentProgram(), GL_GEOMETRY_SHADER), "<none>");
    EXPECT_NE(StageSource(CurrentProgram(), GL_VERTEX_SHADER), "<none>");
}

TEST_F(Shaders, ReflectionSortsSamplersAndSeparatesConstants) {
    WriteShader("Reflect",
                "// Vertex shader\nin vec3 Pos;\nuniform mat4 g_WorldMatrix;\nuniform float G_TimeSec;\n"
                "uniform float g_TimeSec;\n"
                "void main() { gl_Position = vec4(Pos, 1.0) * g_WorldMatrix * (G_TimeSec + g_TimeSec); }\n"
                "// Fragment shader\nuniform sampler2D s_Z;\nuniform sampler2D s_A;\nuniform vec4 c_Vecs[4];\n"
                "uniform mat4 c_Matrix;\n"
                "void main() { gl_FragColor = texture2D(s_Z, vec2(0.0)) + texture2D(s_A, vec2(0.0)) + c_Vecs[3]"
                " + c_Matrix[1]; }\n");
    int id = cRender::GetShaderID("Reflect", Format(), nullptr);
    ASSERT_GE(id, 0);
    cRender::SetShader(id);
    GLuint program = CurrentProgram();

    // Units follow the order GL reports the samplers in; ids follow names.
    std::vector<std::string> reported;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; i++) {
        char name[64];
        GLint size;
        GLenum type;
        glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
        if (type == GL_SAMPLER_2D) reported.push_back(name);
    }
    ASSERT_EQ(reported.size(), 2u);
    // Sampler ids are given in name order, so s_A is 0 and s_Z is 1. Texture units are given in
    // the order GL reports, so s_A's unit is 0 or 1 depending on the driver.
    int unitOfA = reported[0] == "s_A" ? 0 : 1;
    EXPECT_EQ(cRender::GetSamplerID(id, "s_A", nullptr), 0);
    EXPECT_EQ(cRender::GetSamplerID(id, "s_Z", nullptr), 1);
    EXPECT_EQ(cRenderGL_GetSamplerUnit(0), unitOfA);
    GLint unit = -1;
    // The engine sets each sampler uniform to its unit, so GL reports back the same unit that
    // GetSamplerUnit gives for id 0.
    glGetUniformiv(program, glGetUniformLocation(program, "s_A"), &unit);
    EXPECT_EQ(unit, unitOfA);

    // User constants: any name that is not exactly an automatic one; an
    // array without its "[0]".
    EXPECT_STREQ(cRender::AutoConst::ToString(cRender::AutoConst::TimeSec), "g_TimeSec");
    EXPECT_EQ(cRender::AutoConst::ToString(cRender::AutoConst::Count), nullptr);
    EXPECT_EQ(cRender::AutoConst::FromString("g_TextureMatrix3"), 20);
    // A name is automatic only on an exact, case-sensitive match: "G_TimeSec" is a user constant
    // with an id, while "g_TimeSec" and "g_WorldMatrix" are automatic and get -1.
    EXPECT_GE(cRender::GetShaderConstID(id, "G_TimeSec", nullptr), 0);
    EXPECT_EQ(cRender::GetShaderConstID(id, "g_TimeSec", nullptr), -1);
    EXPECT_EQ(cRender::GetShaderConstID(id, "g_WorldMatrix", nullptr), -1);
    // Arrays are listed under their bare name; the "[0]" that GL reports is stripped, so the
    // indexed form is unknown.
    EXPECT_EQ(cRender::GetShaderConstID(id, "c_Vecs[0]", nullptr), -1);
    int vecs = cRender::GetShaderConstID(id, "c_Vecs", nullptr);
    ASSERT_GE(vecs, 0);
    const cVec4 values[4] = {cVec4(1, 2, 3, 4), cVec4(5, 6, 7, 8), cVec4(9, 10, 11, 12), cVec4(13, 14, 15, 16)};
    // Four vec4s fill the whole array, so element 3 reads back the last one, 13 to 16.
    cRender::SetShaderConst(vecs, values, 4);
    EXPECT_EQ(Uniform(program, "c_Vecs[3]", 4), std::vector<float>({13, 14, 15, 16}));
    // The single-value cColor and cRect overloads write four floats into element 0. cRect(1, 2, 3,
    // 4) arrives as 1, 2, 3, 4.
    cRender::SetShaderConst(vecs, cColor(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(Uniform(program, "c_Vecs[0]", 4), std::vector<float>({0.25f, 0.5f, 0.75f, 1.0f}));
    cRender::SetShaderConst(vecs, cRect(1, 2, 3, 4));
    EXPECT_EQ(Uniform(program, "c_Vecs[0]", 4), std::vector<float>({1, 2, 3, 4}));

    // Matrices: the engine's element at row r, column c is GLSL's m[c][r],
    // which GL reads back at c * 4 + r.
    cMat4 m = cMat4::Identity;
    m[1] = 0.5f;   // row 0, column 1
    m[12] = 7.0f;  // row 3, column 0: the translation
    cRender::SetShaderConst(cRender::GetShaderConstID(id, "c_Matrix", nullptr), m);
    std::vector<float> sent = Uniform(program, "c_Matrix", 16);
    // m[1], row 0 and column 1, is read back at 1 * 4 + 0 = 4. m[12], row 3 and column 0, is read
    // back at 0 * 4 + 3 = 3. Row 1, column 0 is still the identity's 0 at index 1.
    EXPECT_EQ(sent[4], 0.5f);
    EXPECT_EQ(sent[3], 7.0f);
    EXPECT_EQ(sent[1], 0.0f);

    // The automatic world matrix follows the front end.
    cRender::SetWorldMatrix(m);
    // SetWorldMatrix sends g_WorldMatrix in the same layout as the user constant, so both read
    // back identically.
    EXPECT_EQ(Uniform(program, "g_WorldMatrix", 16), sent);

    // Ids out of range, or without a current shader, send nothing.
    cRender::SetShaderConst(99, 1.0f);
    cRender::SetShader(-1);
    // With no current shader nothing is sent. glGetUniformfv reads the unbound program directly
    // and still finds the cRect values from above.
    cRender::SetShaderConst(vecs, cVec4(0, 0, 0, 0));
    EXPECT_EQ(Uniform(program, "c_Vecs[0]", 4), std::vector<float>({1, 2, 3, 4}));
}

TEST_F(Shaders, FreedIdsAreReusedAndBindNothing) {
    WriteShader("A", orvex_test::FlatShader());
    WriteShader("B", orvex_test::FlatShader());
    WriteShader("C", orvex_test::FlatShader());
    int a = cRender::GetShaderID("A", Format(), nullptr);
    int b = cRender::GetShaderID("B", Format(), nullptr);
    cRender::SetShader(b);
    // Freeing the bound shader also unbinds its program.
    cRender::FreeShader(b);
    EXPECT_EQ(CurrentProgram(), 0u);
    cRender::FreeShader(a);
    // Binding a freed id binds no program, and the freed id has no constants.
    cRender::SetShader(a);
    EXPECT_EQ(CurrentProgram(), 0u);
    EXPECT_EQ(cRender::GetShaderConstID(a, "c_Color", nullptr), -1);
    // New builds reuse freed ids. C takes a's id even though b was freed first, and rebuilding B
    // takes b's id.
    EXPECT_EQ(cRender::GetShaderID("C", Format(), nullptr), a);
    EXPECT_EQ(cRender::GetShaderID("B", Format(), nullptr), b);
}

TEST_F(Shaders, ReloadRebuildsKeepsFailuresAndUpdatesRegistrations) {
    WriteShader("Reload", orvex_test::FlatShader());
    WriteShader("Stays", orvex_test::FlatShader());
    int id = cRender::GetShaderID("Reload", Format(), nullptr);
    int stays = cRender::GetShaderID("Stays", Format(), nullptr);
    // The renderer writes the new id through this address when shaders reload, as the check after
    // ReloadShaders shows. Making it static keeps the address valid beyond the test body.
    static int s_Color = -1;
    s_Color = cRender::GetShaderConstID(id, "c_Color", &s_Color);
    // c_Color is the flat shader's only user constant, so it gets id 0.
    EXPECT_EQ(s_Color, 0);
    cRender::SetShader(stays);
    GLuint stayingProgram = CurrentProgram();

    // The new file puts another constant first; the broken one keeps its program.
    WriteShader("Reload", "// Vertex shader\nin vec3 Pos;\nuniform float c_First;\n"
                          "void main() { gl_Position = vec4(Pos * c_First, 1.0); }\n"
                          "// Fragment shader\nuniform vec4 c_Color;\nvoid main() { gl_FragColor = c_Color; }\n");
    // The new Reload text declares c_First ahead of c_Color, which moves c_Color's id. The new
    // Stays text cannot compile.
    WriteShader("Stays", "// Vertex shader\nbroken\n// Fragment shader\nbroken\n");
    LogDialogAnswer answer;
    cRender::ReloadShaders();
    EXPECT_GE(answer.Count(), 1);
    // Reloading leaves no program bound, and the failed Stays rebuild raises at least one message.
    EXPECT_EQ(CurrentProgram(), 0u);
    // The registered variable now holds c_Color's new id, the same value a fresh lookup returns.
    EXPECT_EQ(s_Color, cRender::GetShaderConstID(id, "c_Color", nullptr));
    EXPECT_GE(cRender::GetShaderConstID(id, "c_First", nullptr), 0);
    // Only successful rebuilds are counted: Reload is, Stays is not.
    EXPECT_NE(std::string(cLog::s_LogForDialog.Ptr()).find("Reloaded 1 Shaders."), std::string::npos);
    cRender::SetShader(stays);
    // The shader that failed to rebuild keeps its earlier working program.
    EXPECT_EQ(CurrentProgram(), stayingProgram);
}

// The viewer's constants against GLM's camera for the same pose: every
// matrix read back from GL as the engine's row-major matrix (GL returns
// columns, so element (r, c) is at c * n + r).
TEST_F(Shaders, ViewerConstantsFollowTheCurrentViewer) {
    // Every constant feeds gl_Position, times a user constant left at 0, so
    // none is optimised away.
    WriteShader("Viewed",
                "// Vertex shader\nin vec3 Pos;\nuniform float c_Zero;\nuniform vec3 g_ViewerPos;\n"
                "uniform mat4 g_WorldViewMatrix, g_ViewProjectionMatrix, g_WorldViewProjectionMatrix,\n"
                "    g_ProjectionMatrix, g_ScreenMatrix, g_ScreenMatrixInverse;\n"
                "uniform mat3 g_NormalViewMatrix;\n"
                "void main() {\n"
                "    vec4 p = vec4(Pos, 1.0);\n"
                "    vec4 all = p * g_WorldViewMatrix + p * g_ViewProjectionMatrix + p * g_ProjectionMatrix\n"
                "        + p * g_ScreenMatrix + p * g_ScreenMatrixInverse + vec4(Pos * g_NormalViewMatrix, 0.0)\n"
                "        + vec4(g_ViewerPos, 0.0);\n"
                "    gl_Position = p * g_WorldViewProjectionMatrix + all * c_Zero;\n"
                "    gl_PointSize = 1.0;\n"
                "}\n"
                "// Fragment shader\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    int id = cRender::GetShaderID("Viewed", Format(), nullptr);
    ASSERT_GE(id, 0);
    cRender::SetShader(id);
    GLuint program = CurrentProgram();

    // Without a viewer the viewer's constants stay as GL initialised them.
    if (!cRender::GetViewer()) {
        EXPECT_EQ(Uniform(program, "g_ProjectionMatrix", 16), std::vector<float>(16, 0.0f));
    }

    const glm::vec3 eye(3, 4, 5), target(-2, 1, -7);
    glm::mat4 world = glm::translate(glm::mat4(1), glm::vec3(0.5f, -1, 2)) *
                      glm::rotate(glm::mat4(1), glm::radians(30.0f), glm::vec3(1, 2, 3)) *
                      glm::scale(glm::mat4(1), glm::vec3(1, 2, 0.5f));
    cRender::SetWorldMatrix(FromGlm(world));
    // The rectangle spans 8 to 56 by 4 to 36: 48 by 32 pixels, hence GLM's aspect of 48 / 32. The
    // other arguments are a 50 degree field of view, near 0.5 and far 300.
    static cViewer s_Viewer;  // outlives the test: the renderer keeps pointing at it
    s_Viewer.SetLookAtViewProjection(cVec3(eye.x, eye.y, eye.z), cVec3(target.x, target.y, target.z), 50,
                                     cRect(8, 4, 56, 36), 0.5f, 300);
    cRender::SetViewer(&s_Viewer);

    glm::mat4 view = glm::lookAtRH(eye, target, glm::vec3(0, 1, 0));
    glm::mat4 proj = glm::perspectiveRH_NO(glm::radians(50.0f), 48.0f / 32.0f, 0.5f, 300.0f);
    // The screen matrix maps [-1, 1] onto that rectangle, with centre (8 + 24, 4 + 16) and half
    // sizes 24 by 16.
    glm::mat4 screen = glm::translate(glm::mat4(1), glm::vec3(8 + 24, 4 + 16, 0)) *
                       glm::scale(glm::mat4(1), glm::vec3(24, 16, 1));
    // GL returns a matrix column by column. The engine element (r, c) is found at c * 4 + r and
    // rebuilt row-major before the comparison with FromGlm.
    auto readMat4 = [&](const char* name) {
        std::vector<float> f = Uniform(program, name, 16);
        cMat4 m;
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++) m(r, c) = f[size_t(c * 4 + r)];
        return m;
    };
    struct Case {
        const char* Name;
        glm::mat4 Expected;
    };
    const Case cases[] = {
        {"g_WorldViewMatrix", view * world},
        {"g_ViewProjectionMatrix", proj * view},
        {"g_WorldViewProjectionMatrix", proj * view * world},
        {"g_ProjectionMatrix", proj},
        {"g_ScreenMatrix", screen},
        {"g_ScreenMatrixInverse", glm::inverse(screen)},
    };
    for (const Case& c : cases)
        EXPECT_LT(MaxRelativeDifference(readMat4(c.Name), FromGlm(c.Expected)), 1e-5f) << c.Name;

    // Normals go through the inverse transpose of the world's 3x3, then the view.
    glm::mat3 normalView = glm::mat3(view) * glm::transpose(glm::inverse(glm::mat3(world)));
    std::vector<float> sent = Uniform(program, "g_NormalViewMatrix", 9);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) EXPECT_NEAR(sent[size_t(c * 3 + r)], normalView[r][c], 1e-5f) << r << c;
    EXPECT_EQ(Uniform(program, "g_ViewerPos", 3), std::vector<float>({3, 4, 5}));

    // A world point lands on the pixel GLM projects it to.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // The point is picked in world space near the look-at target and taken back through the
    // inverse world matrix. Once the world transform is applied again, it lies well inside the
    // view.
    const glm::vec3 point = glm::vec3(glm::inverse(world) * glm::vec4(target + glm::vec3(0.7f, 0.4f, 0), 1));
    glm::vec4 clip = proj * view * world * glm::vec4(point, 1);
    glm::vec4 window = screen * (clip / clip.w);
    // The projected coordinates must not be within 0.05 of a half pixel. Otherwise a tiny
    // difference between GLM and the driver could put the point on a neighbouring pixel.
    for (float c : {window.x, window.y}) ASSERT_GT(std::fabs(c - std::floor(c) - 0.5f), 0.05f) << "clear of pixel edges";
    // The shader's white output must reach exactly the pixel GLM predicts, on the black clear.
    cRender::DrawArrays(cTopology::Points, &point, 1);
    EXPECT_EQ(Pixel(int(window.x), int(window.y)), 0xFFFFFFFFu) << window.x << " " << window.y;

    // Orthographic: a point far back along the view direction, not the eye.
    s_Viewer.Ortho = true;
    // Update recomputes the viewer after Ortho changes, and SetViewer sends the new constants to
    // the bound shader.
    s_Viewer.Update(false);
    cRender::SetViewer(&s_Viewer);
    // For an orthographic view the viewer position lies 1e8 units back along the view direction.
    // The 100-unit tolerance covers the eye's own offset of about 7.1 units, the length of (3, 4,
    // 5).
    glm::vec3 far = glm::normalize(target - eye) * -1e8f;
    std::vector<float> pos = Uniform(program, "g_ViewerPos", 3);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(pos[size_t(i)], far[i], 100.0f) << i;
}
