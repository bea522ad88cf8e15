// 3D debug drawing on a real context (llvmpipe under Xvfb) with the
// committed shaders "Colored" and "Grid". An orthographic viewer of 8
// window pixels a unit looks at the origin, so the origin lies on the
// boundary between pixels 31 and 32 of the 64 x 64 target. Back faces are
// culled, so a shape shows only where its triangles face the viewer; the
// background is dark blue so that black lines show.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/Draw3D.h"
#include "tests/render/GLDevice.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const unsigned Background = 0x203040FFu, RedPixel = 0xFF0000FFu, BluePixel = 0x0000FFFFu;

// The pixel column of world x for an eye in front (looking down -Z) or behind.
int Column(float x, bool behind) { return int(std::floor(32 + (behind ? -8 : 8) * x)); }

std::string Committed(const char* name) {
    std::ifstream in(std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Shaders/" + name + ".glsl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Draw3DGL : public GLDevice {
protected:
    cViewer m_Viewer;

    void SetUp() override {
        WriteShader("Colored", Committed("Colored"));
        WriteShader("Grid", Committed("Grid"));
        GLDevice::SetUp();
        Look(cVec3(0, 0, 10), cQuat(0, 0, 0, 1));
        ClearTo(Background);
        cRender::SetCullMode(cCullMode::Back);
    }

    void Look(const cVec3& pos, const cQuat& orient) {
        LookOrtho(&m_Viewer, pos, orient, cRect(0, 0, 64, 64), 8);
    }
};

}  // namespace

TEST_F(Draw3DGL, SolidCubeShowsItsNearFace) {
    // Under a disc at z = 0 drawn after it with the depth test: the near
    // face (z = 1) hides the disc, a back face shown by a wrong winding
    // (z = -1) would not.
    cRender::Clear(false, true, cColor::Black, 1);
    cRender::SetDepthState(cRender::GetDepthStateID(true, true, cDepthFunc::Less));
    cRender::DrawCubeSolid(cVec3(0, 0, 0), 2, cColor::Red, cQuat(0, 0, 0, 1));  // 16 x 16 pixels
    cRender::FillCircleSolid(cVec3(0, 0, 0), 3, cColor::Blue);
    for (int p : {24, 31, 39}) {
        EXPECT_EQ(Pixel(p, 32), RedPixel) << p;
        EXPECT_EQ(Pixel(32, p), RedPixel) << p;
    }
    for (int p : {22, 41}) {
        EXPECT_EQ(Pixel(p, 32), BluePixel) << p;
        EXPECT_EQ(Pixel(32, p), BluePixel) << p;
    }
    EXPECT_EQ(Pixel(32 + 26, 32), Background) << "beyond the disc";
}

TEST_F(Draw3DGL, SectorsFaceTheViewerBothWaysAndFromBehind) {
    // A quarter disc of radius 3 (24 pixels) in the quadrant x, y > 0, the
    // same for swapped directions; from behind the eye sees it mirrored.
    struct Case {
        bool Behind, Swapped;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        Look(cVec3(0, 0, c.Behind ? -10 : 10), c.Behind ? cQuat(0, 1, 0, 0) : cQuat(0, 0, 0, 1));
        ClearTo(Background);
        const cVec3 x(1, 0, 0), y(0, 1, 0);
        cRender::DrawSector(cVec3::Zero, 3, c.Swapped ? y : x, c.Swapped ? x : y, cColor::Red, cColor::Red, 5);
        EXPECT_EQ(Pixel(Column(1.2f, c.Behind), 41), RedPixel) << c.Behind << c.Swapped;
        EXPECT_EQ(Pixel(Column(-1.2f, c.Behind), 41), Background) << c.Behind << c.Swapped;
        EXPECT_EQ(Pixel(Column(2.5f, c.Behind), 52), Background) << "beyond the radius";
    }
}

TEST_F(Draw3DGL, GridLinesInTheirColoursAndOrder) {
    // Clip x = (world x + 0.5) / 32, clip y = (world z + 0.5) / 32: world
    // unit k lies on the centre of pixel 32 + k, the grid's y on depth 0.
    cRender::GridArgs args;
    args.SetDefaults();
    args.UseViewProjection = true;
    args.ViewProjection = cMat4(1.0f / 32, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f / 32, 0, 0, 0.5f / 32, 0.5f / 32, 0, 1);
    cRender::SetCullMode(cCullMode::None);
    cRender::DrawGrid(args);
    const unsigned gray = 0x808080FFu, dimGray = 0x696969FFu;
    EXPECT_EQ(Pixel(33, 43), gray);       // minor lines x = 1 and z = 11 cross
    EXPECT_EQ(Pixel(37, 43), dimGray);    // the major x = 5 drawn over the minor z = 11
    EXPECT_EQ(Pixel(45, 32), RedPixel);   // +X axis over the minor x = 13
    EXPECT_EQ(Pixel(47, 32), dimGray);    // the major x = 15 over the axis
    EXPECT_EQ(Pixel(20, 32), 0x000000FFu);  // -X axis, black
    EXPECT_EQ(Pixel(32, 46), BluePixel);  // +Z axis
    EXPECT_EQ(Pixel(52, 40), dimGray);    // the outermost line x = 20
    EXPECT_EQ(Pixel(53, 40), Background);  // beyond the grid
    EXPECT_EQ(Pixel(11, 40), Background);
}
