// Segment gradients drawn on a real context with the committed shader
// "RadialGradientUI", its vertex stage mapping window pixels straight to the
// 64 x 64 target (pixel centres on whole coordinates); the colours read
// back against the profile worked out here: bound colour at the bar's edge,
// centre colour gradRadius inside it, shaped by the power.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "render/cRender.h"
#include "tests/render/GLDevice.h"

using namespace orvex;
using namespace orvex_test;

namespace {

std::string CommittedWithPixelMapping() {
    std::ifstream in(std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Shaders/RadialGradientUI.glsl");
    std::stringstream text;
    text << in.rdbuf();
    std::string shader = text.str();
    const std::string transform = "gl_Position = vec4(Pos, 1.0) * g_WorldMatrix * g_ScreenMatrixInverse;";
    size_t at = shader.find(transform);
    if (at == std::string::npos) return "";
    return shader.replace(at, transform.size(), "gl_Position = vec4((Pos.xy + 0.5) / 32.0 - 1.0, 0.0, 1.0);");
}

class RadialGL : public GLDevice {
protected:
    void SetUp() override {
        std::string shader = CommittedWithPixelMapping();
        ASSERT_FALSE(shader.empty()) << "the committed shader's transform line moved";
        WriteShader("RadialGradientUI", shader);
        GLDevice::SetUp();
        ClearTo(0x0000FFFF);  // blue where nothing is drawn
    }

    // Grey of the profile at distance d: 1 on the axis side, 0 at the edge.
    static int Expected(double d, double segRadius, double gradRadius, double power) {
        double t = std::min(1.0, std::max(0.0, (segRadius - d) / gradRadius));
        return int(std::lround(255 * (1 - std::pow(1 - t, power))));
    }
};

}  // namespace

TEST_F(RadialGL, CirclesFadeFromTheCentreToTheEdge) {
    cRender::FillCircleRadialGradient(cVec2(16, 32), 10, 10, 1, cColor::White, cColor::Black);
    cRender::FillCircleRadialGradient(cVec2(48, 32), 10, 5, 2, cColor::White, cColor::Black);
    struct Probe {
        int X, Y;
        double CenterX, GradRadius, Power;
    };
    const Probe probes[] = {
        {16, 32, 16, 10, 1}, {21, 32, 16, 10, 1}, {16, 40, 16, 10, 1}, {22, 36, 16, 10, 1},
        {48, 32, 48, 5, 2},  {51, 32, 48, 5, 2},  {48, 24, 48, 5, 2},  {54, 35, 48, 5, 2},
    };
    for (const Probe& p : probes) {
        double d = std::hypot(p.X - p.CenterX, p.Y - 32.0);
        int grey = Expected(d, 10, p.GradRadius, p.Power);
        unsigned pixel = Pixel(p.X, p.Y);
        EXPECT_NEAR(int(pixel >> 24), grey, 2) << p.X << ", " << p.Y;
        EXPECT_NEAR(int(pixel >> 8 & 255), grey, 2) << "grey, not blue: " << p.X << ", " << p.Y;
    }
    EXPECT_EQ(Pixel(16, 44), 0x0000FFFFu) << "outside the radius nothing is drawn";
    EXPECT_EQ(Pixel(32, 32), 0x0000FFFFu);
    EXPECT_TRUE(cRender::GetClipRect()->IsEmpty()) << "the clip rectangle is restored";
}

TEST_F(RadialGL, AHalfBarDrawsOnlyItsSide) {
    // Horizontal from (10, 32) to (50, 32), radius 8, only the half above.
    cRender::FillSegmentRadialGradient(cVec2(10, 32), cVec2(50, 32), 8, 8, 1, 0x040, cColor::White, cColor::Black);
    EXPECT_NEAR(int(Pixel(30, 36) >> 24), Expected(4, 8, 8, 1), 2);
    EXPECT_EQ(Pixel(30, 28), 0x0000FFFFu) << "the other half is not drawn";
}
