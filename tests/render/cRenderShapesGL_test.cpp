// Lines, outlines and fills drawn on a real context (llvmpipe under Xvfb),
// read back pixel by pixel. The test's own shaders map window pixels to the
// 64 x 64 target with pixel centres on whole coordinates, so what lights up
// is decided by the geometry and GL's rasterisation rules alone.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "render/cRender.h"
#include "tests/render/GLDevice.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const char* PixelShader() {
    return "// Vertex shader\n"
           "in vec3 Pos;\n"
           "in vec4 Color;\n"
           "out vec4 v_Color;\n"
           "void main() {\n"
           "    gl_Position = vec4((Pos.xy + 0.5) / 32.0 - 1.0, 0.0, 1.0);\n"
           "    gl_PointSize = 1.0;\n"
           "    v_Color = Color;\n"
           "}\n"
           "// Fragment shader\n"
           "in vec4 v_Color;\n"
           "void main() { gl_FragColor = v_Color; }\n";
}

class ShapesGL : public GLDevice {
protected:
    void SetUp() override {
        WriteShader("LinesPointsUI", PixelShader());
        WriteShader("SolidUI", PixelShader());
        GLDevice::SetUp();
        ClearTo(0x000000FF);
    }

    // Every pixel that is not black, with its red channel.
    static std::set<std::pair<int, int>> Lit(int* maxRed) {
        std::set<std::pair<int, int>> lit;
        *maxRed = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                unsigned p = Pixel(x, y);
                if ((p & 0xFFFFFF00u) == 0) continue;
                lit.insert({x, y});
                *maxRed = std::max(*maxRed, int(p >> 24));
            }
        return lit;
    }

    static std::set<std::pair<int, int>> Border(int x0, int y0, int x1, int y1) {
        std::set<std::pair<int, int>> border;
        for (int x = x0; x < x1; x++)
            for (int y = y0; y < y1; y++)
                if (x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1) border.insert({x, y});
        return border;
    }
};

}  // namespace

TEST_F(ShapesGL, AnOutlineLightsEachBorderPixelOnce) {
    // Adding blend: a pixel drawn twice would come out brighter.
    cRender::SetBlendState(cRender::GetBlendStateID(cBlendFactor::One, cBlendFactor::One, cBlendMode::Add, 15));
    cRender::DrawRectangle(cRect(10, 20, 30, 40), cColor(0.25f, 0.25f, 0.25f, 1));
    int red;
    EXPECT_EQ(Lit(&red), Border(10, 20, 30, 40));
    EXPECT_EQ(red, 64) << "no pixel drawn twice";
}

TEST_F(ShapesGL, DotsLightEverySecondBorderPixel) {
    // 10 x 7: the dots have even x + y; 5 x 5: odd.
    const cRect rects[2] = {cRect(2, 2, 12, 9), cRect(20, 20, 25, 25)};
    cRender::DrawRectanglesDot(rects, 2, cColor::White);
    std::set<std::pair<int, int>> expected;
    for (const auto& p : Border(2, 2, 12, 9))
        if (((p.first + p.second) & 1) == 0) expected.insert(p);
    for (const auto& p : Border(20, 20, 25, 25))
        if (((p.first + p.second) & 1) == 1) expected.insert(p);
    int red;
    EXPECT_EQ(Lit(&red), expected);
    EXPECT_EQ(red, 255);
}

TEST_F(ShapesGL, FillsCoverTheirRectangleExactly) {
    const cRect rects[2] = {cRect(4, 4, 20, 10), cRect(30, 40, 31, 41)};
    cRender::FillRectanglesSolid(rects, 2, cColor(1, 0, 0, 1), -1);
    int red;
    std::set<std::pair<int, int>> lit = Lit(&red), expected;
    for (int x = 4; x < 20; x++)
        for (int y = 4; y < 10; y++) expected.insert({x, y});
    expected.insert({30, 40});
    EXPECT_EQ(lit, expected);
    EXPECT_EQ(Pixel(10, 5), 0xFF0000FFu);
}

TEST_F(ShapesGL, AVerticalGradientRunsFromTopToBottom) {
    cRender::FillRectangleLinearGradient(cRect(0, 0, 64, 64), cColor(1, 0, 0, 1), cColor(0, 0, 1, 1),
                                         cRender::LinearGradient::Vertical);
    // Vertices at y 0 (blue) and 64 (red); the shader's half-pixel shift puts
    // row y's centre at y + 0.5 - 0.5 = y of the 64 units between them.
    for (int y : {0, 16, 32, 63}) {
        unsigned p = Pixel(5, y);
        double t = y / 64.0;  // red share
        EXPECT_NEAR(int(p >> 24), 255 * t, 2) << y;
        EXPECT_NEAR(int(p >> 8 & 255), 255 * (1 - t), 2) << y;
    }
}
