// The committed UI shaders on a real context, placed by the device's screen
// matrix: fills and outlines on exact pixels, text with a generated font
// against its atlas and metrics (read here by ImageMagick and by hand, not by
// the engine), a string anchored at a 3D point, and an icon cut from an atlas
// that ImageMagick drew, and the view directions of the bare cube quad.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "render/cFrustum.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/GLDevice.h"
#include "tests/support/ExternalTool.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const std::string Repo = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/";

// One glyph record of a ".cFont" file, read field by field.
struct FileGlyph {
    unsigned Code;
    float U0, V0, U1, V1;
    int OffsetX, OffsetY, Width, Height, AdvanceX, AdvanceY;
};

std::vector<FileGlyph> ReadGlyphs(const std::string& bytes) {
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
        return v;
    };
    auto f32 = [&](size_t at) {
        uint32_t bits = u32(at);
        float f;
        memcpy(&f, &bits, 4);
        return f;
    };
    std::vector<FileGlyph> glyphs;
    uint32_t count = u32(15);
    for (size_t g = 0, at = 19; g < count && at + 42 <= bytes.size(); g++, at += 42) {
        FileGlyph r;
        r.Code = uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8;
        r.U0 = f32(at + 2), r.V0 = f32(at + 6), r.U1 = f32(at + 10), r.V1 = f32(at + 14);
        int* ints[6] = {&r.OffsetX, &r.OffsetY, &r.Width, &r.Height, &r.AdvanceX, &r.AdvanceY};
        for (int i = 0; i < 6; i++) *ints[i] = int(u32(at + 18 + 4 * size_t(i)));
        glyphs.push_back(r);
    }
    return glyphs;
}

// A picture as ImageMagick decodes it: RGBA bytes, rows from the top.
struct Picture {
    int Width = 0, Height = 0;
    std::string Rgba;
    // Channel c of the texel in column x, row y counted from the bottom (as
    // textures count v).
    int At(int x, int yFromBottom, int c) const {
        return uint8_t(Rgba[(size_t(Height - 1 - yFromBottom) * size_t(Width) + size_t(x)) * 4 + size_t(c)]);
    }
};

Picture Decode(const std::string& path) {
    Picture p;
    ToolResult size = RunTool({"identify", "-format", "%w %h", path});
    if (size.Status != 0 || sscanf(size.Out.c_str(), "%d %d", &p.Width, &p.Height) != 2) return p;
    p.Rgba = RunTool({"convert", path, "-depth", "8", "rgba:-"}).Out;
    return p;
}

class UIDrawingGL : public GLDevice {
protected:
    static cViewer s_Viewer;  // outlives the test: the renderer keeps pointing at it

    void SetUp() override {
        for (const char* name : {"SolidUI", "LinesPointsUI", "Font", "IconUI"})
            WriteShader(name, ReadText(Repo + "Shaders/" + name + ".glsl"));
        GLDevice::SetUp();
        // A viewport off the origin: window pixels must stay window pixels.
        s_Viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 90, cRect(2, 3, 62, 63), 1, 100);
        cRender::SetViewer(&s_Viewer);  // glViewport(2, 3, 60, 60); pixels are read outside it too
        ClearTo(0x000000FF);
    }

    // The red channel of every pixel, rows from the bottom.
    static std::vector<int> Reds() {
        std::vector<int> reds(64 * 64);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) reds[size_t(y * 64 + x)] = int(Pixel(x, y) >> 24);
        return reds;
    }

    // White text over black as the blend composes it: each glyph's coverage
    // from the atlas, quad by quad in drawing order.
    static std::vector<int> ExpectedText(const std::vector<FileGlyph>& glyphs, const Picture& atlas,
                                         const char* text, int penX, int penY) {
        std::vector<double> grey(64 * 64, 0.0);
        for (const char* c = text; *c; c++) {
            const FileGlyph* g = nullptr;
            for (const FileGlyph& candidate : glyphs)
                if (candidate.Code == unsigned(*c)) g = &candidate;
            if (!g) return {};
            int x0 = penX + g->OffsetX, y1 = penY - g->OffsetY, y0 = y1 - g->Height;
            int u = int(std::lround(g->U0 * atlas.Width)), v = int(std::lround(g->V0 * atlas.Height));
            for (int j = 0; j < g->Height; j++)
                for (int i = 0; i < g->Width; i++) {
                    int x = x0 + i, y = y0 + j;
                    if (x < 0 || y < 0 || x >= 64 || y >= 64) continue;
                    double a = atlas.At(u + i, v + j, 3) / 255.0;
                    double& d = grey[size_t(y * 64 + x)];
                    d = a + (1 - a) * d;
                }
            penX += g->AdvanceX;
            penY += g->AdvanceY;
        }
        std::vector<int> reds;
        for (double d : grey) reds.push_back(int(std::lround(d * 255)));
        return reds;
    }

    static void ExpectNear(const std::vector<int>& got, const std::vector<int>& expected) {
        ASSERT_EQ(got.size(), expected.size());
        int wrong = 0, inked = 0;
        for (size_t i = 0; i < got.size(); i++) {
            if (expected[i] > 0) inked++;
            if (std::abs(got[i] - expected[i]) > 2 && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << i % 64 << ", " << i / 64 << "): " << got[i] << ", expected "
                              << expected[i];
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(inked, 20) << "the text must leave ink on the target";
    }
};

cViewer UIDrawingGL::s_Viewer;

}  // namespace

TEST_F(UIDrawingGL, FillsAndOutlinesLandOnWindowPixels) {
    cRender::FillRectangleSolid(cRect(10, 20, 30, 40), cColor(1, 0, 0, 1));
    cRender::DrawRectangle(cRect(40, 5, 50, 15), cColor(1, 0, 0, 1));
    std::vector<int> reds = Reds();
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            bool fill = x >= 10 && x < 30 && y >= 20 && y < 40;
            bool inside = x >= 40 && x < 50 && y >= 5 && y < 15;
            bool border = inside && (x == 40 || x == 49 || y == 5 || y == 14);
            ASSERT_EQ(reds[size_t(y * 64 + x)], fill || border ? 255 : 0) << x << ", " << y;
        }
}

TEST_F(UIDrawingGL, TextShowsTheGlyphsOfTheGeneratedAtlas) {
    WriteTree(TestDataFolder() + "/Fonts/Calibri 11.cFont", ReadText(Repo + "Fonts/Calibri 11.cFont"));
    WriteTree(TestDataFolder() + "/Fonts/Calibri 11.png", ReadText(Repo + "Fonts/Calibri 11.png"));
    int font = cRender::GetFontID("Calibri 11");
    ASSERT_GE(font, 0);
    std::vector<FileGlyph> glyphs = ReadGlyphs(ReadText(Repo + "Fonts/Calibri 11.cFont"));
    Picture atlas = Decode(Repo + "Fonts/Calibri 11.png");
    ASSERT_EQ(atlas.Rgba.size(), size_t(atlas.Width) * size_t(atlas.Height) * 4);

    // The pen rounds to (4, 41); the line hangs below it.
    cRender::DrawString(font, "Hg&", 3.6f, 40.5f, cColor::White);
    ExpectNear(Reds(), ExpectedText(glyphs, atlas, "Hg&", 4, 41));

    // At a 3D point: the pen goes where GLM projects the point.
    ClearTo(0x000000FF);
    const glm::vec3 point(-5, 1.2f, 1);
    glm::mat4 viewProj = glm::perspectiveRH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                         glm::lookAtRH(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    glm::vec4 clip = viewProj * glm::vec4(point, 1);
    double x = 2 + 30 * (clip.x / clip.w + 1), y = 3 + 30 * (clip.y / clip.w + 1);
    ASSERT_GT(std::fabs(x - std::floor(x) - 0.5), 0.01) << "the pen would round by a hair";
    ASSERT_GT(std::fabs(y - std::floor(y) - 0.5), 0.01);
    cRender::DrawString(font, "Hg&", cVec3(point.x, point.y, point.z), 0, cColor::White);
    ExpectNear(Reds(), ExpectedText(glyphs, atlas, "Hg&", int(std::floor(x + 0.5)), int(std::floor(y + 0.5))));
}

TEST_F(UIDrawingGL, AnIconShowsItsCellOfTheAtlas) {
    // Four quarters of distinct colours in cell 5 (column 1, row 1 from the
    // top), and another colour everywhere else.
    std::string path = TestDataFolder() + "/Icons.png";
    ToolResult drawn = RunTool({"convert", "-size", "64x64", "xc:#808080", "-fill", "#FF0000", "-draw",
                                "rectangle 16,16 23,23", "-fill", "#00FF00", "-draw", "rectangle 24,16 31,23",
                                "-fill", "#0000FF", "-draw", "rectangle 16,24 23,31", "-fill", "#FFFF00", "-draw",
                                "rectangle 24,24 31,31", "-alpha", "on", "PNG32:" + path});
    ASSERT_EQ(drawn.Status, 0) << drawn.Err;
    Picture atlas = Decode(path);
    ASSERT_EQ(atlas.Width, 64);
    int texture = cRender::GetTextureID("Icons.png", -1);
    ASSERT_GE(texture, 0);

    cRender::DrawIcon(cRect(8, 8, 24, 24), texture, 5, cRender::IconState::Normal, 1, 16, 16);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            unsigned expected = 0x000000FF;
            if (x >= 8 && x < 24 && y >= 8 && y < 24) {
                // Cell column 1 starts at texel 16; row 1 from the top spans
                // texel rows 32..47 from the bottom.
                int u = 16 + (x - 8), v = 32 + (y - 8);
                expected = unsigned(atlas.At(u, v, 0)) << 24 | unsigned(atlas.At(u, v, 1)) << 16 |
                           unsigned(atlas.At(u, v, 2)) << 8 | 0xFF;
            }
            ASSERT_EQ(Pixel(x, y), expected) << x << ", " << y;
        }
}

TEST_F(UIDrawingGL, ACubeQuadCarriesEachCornersViewDirection) {
    // The caller's shader shows the direction as colour.
    WriteShader("Directions", "// Vertex shader\nin vec3 Pos;\nin vec3 Normal;\nuniform mat4 g_ScreenMatrixInverse;\n"
                              "out vec3 v_Dir;\n"
                              "void main() { gl_Position = vec4(Pos, 1.0) * g_ScreenMatrixInverse; v_Dir = Normal; }\n"
                              "// Fragment shader\nin vec3 v_Dir;\nvoid main() { gl_FragColor = vec4(v_Dir, 1.0); }\n");
    cRender::SetShader(cRender::GetShaderID("Directions", cVertex::PositionNormal::FormatID, nullptr));
    // Near corners at 0, far corners chosen so that each corner's direction,
    // z negated, is a colour of its own.
    cFrustum frustum = cFrustum::Zero;
    const cVec3 far[4] = {cVec3(1, 0, 0), cVec3(0, 1, -1), cVec3(0, 0, -1), cVec3(1, 1, 0)};
    for (int i = 0; i < 4; i++) frustum.Points[i + 4] = far[i];
    cRender::FillRectangleCubeCurShader(cRect(10, 10, 50, 50), 0, frustum);

    // Corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) in that order; the corner
    // pixel's centre lies 1/80 of the way in, so allow a few levels.
    const int corners[4][2] = {{10, 10}, {49, 10}, {49, 49}, {10, 49}};
    const unsigned colours[4] = {0xFF0000FF, 0x00FFFFFF, 0x0000FFFF, 0xFFFF00FF};
    for (int i = 0; i < 4; i++) {
        unsigned got = Pixel(corners[i][0], corners[i][1]);
        for (int shift : {24, 16, 8})
            EXPECT_NEAR(int(got >> shift & 255), int(colours[i] >> shift & 255), 6) << "corner " << i;
    }
    EXPECT_EQ(Pixel(9, 9), 0x000000FFu);
    EXPECT_EQ(Pixel(50, 50), 0x000000FFu);
}
