// The three tools together (as a transform's universal set) on a real GL
// context under Xvfb with the committed shaders and font: pixels of the X
// arrow read back where GLM puts them, red and then yellow under the mouse,
// and a screenshot of a snapped drag (ManipulatorsGL.png in the test build
// folder) for a person to look at.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <fstream>
#include <string>

#include "explorer/cManipulators.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/GLDevice.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "widgets/cWidgets.h"

using namespace orvex;
using namespace orvex_test;

namespace {

const int W = 64 * 8, Hgt = 64 * 6;  // 512 x 384
const unsigned RedPixel = 0xFF0000FFu, YellowPixel = 0xFFFF00FFu;

void Copy(const std::string& from, const std::string& to) {
    std::ifstream in(std::string(ORVEX_REPO_DIR) + "/Data.Penmark/" + from, std::ios::binary);
    MakeFolders(TestDataFolder() + "/" + to.substr(0, to.rfind('/')));
    std::ofstream(TestDataFolder() + "/" + to, std::ios::binary) << in.rdbuf();
}

class ManipulatorsGL : public testing::Test {
protected:
    GLContext gl{W, Hgt};
    cViewer viewer;
    glm::dvec3 eye{6, 5, 8};
    cVec3 scale{1, 1, 1}, position{0, 0, 0};
    cAngles angles{0, 0, 0};
    cMoveTool* move = nullptr;

    void SetUp() override {
        for (const char* shader : {"Shaders/Colored.glsl", "Shaders/Font.glsl"}) Copy(shader, shader);
        for (const char* font : {"Fonts/Calibri 11.cFont", "Fonts/Calibri 11.png"}) Copy(font, font);
        ASSERT_TRUE(gl.IsCurrent());
        ASSERT_TRUE(cRender::Init(0));
        viewer.SetLookAtViewProjection(cVec3(6, 5, 8), cVec3(0, 0, 0), 60, cRect(0, 0, W, Hgt), 1, 1000);
        cRender::SetViewer(&viewer);
        // Front to back the move tool last, so its arrows lie on top.
        auto* rotate = new cRotateTool(&angles, &position, cSpace::World);
        auto* scaler = new cScaleTool(&scale, &angles, &position);
        move = new cMoveTool(&angles, &position, cSpace::World);
        for (cManipulatorBase* tool : {static_cast<cManipulatorBase*>(rotate), static_cast<cManipulatorBase*>(scaler),
                                       static_cast<cManipulatorBase*>(move)}) {
            tool->Universal = true;
            cWidgets::AddWidget(tool, 1);
        }
    }
    void TearDown() override {
        cWidgets::FreeAll();
        cWidgets::ReleaseCapture();
        cInput::FreeEvents();
        g_ManipulatorsSnap = 0;
        cRender::Free();
    }
    glm::dvec2 Screen(const glm::dvec3& p) const {
        glm::dmat4 m = glm::perspective(glm::radians(60.0), double(W) / Hgt, 1.0, 1000.0) *
                       glm::lookAt(eye, glm::dvec3(0), glm::dvec3(0, 1, 0));
        glm::dvec4 c = m * glm::dvec4(p, 1);
        return glm::dvec2((c.x / c.w * 0.5 + 0.5) * W, (c.y / c.w * 0.5 + 0.5) * Hgt);
    }
    double H() const { return 78 * 2 * glm::length(eye) * std::tan(glm::radians(30.0)) / Hgt; }
    void Event(cInputEvent* e) {
        cInput::AddEvent(e, false);
        Frame();
    }
    void MoveTo(const glm::dvec3& p) {
        glm::dvec2 s = Screen(p);
        Event(cInputEvent::NewMove(cVec2(float(s.x), float(s.y)), cVec2(0, 0)));
    }
    void Frame() {
        cWidgets::HandleInputEvents();
        cRender::Clear(true, true, cColor(0.25f, 0.3f, 0.35f, 1), 1);
        cWidgets::Render(1);
    }
    // The pixel on the X arrow's cone, 0.8 of the way to its tip.
    unsigned ConePixel() const {
        glm::dvec2 s = Screen(glm::dvec3(0.8 * H(), 0, 0));
        unsigned char rgba[4];
        glReadPixels(int(s.x), int(s.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return unsigned(rgba[0]) << 24 | unsigned(rgba[1]) << 16 | unsigned(rgba[2]) << 8 | rgba[3];
    }
};

}  // namespace

TEST_F(ManipulatorsGL, TheArrowLightsUnderTheMouseAndASnappedDragShowsItsValue) {
    MoveTo(glm::dvec3(-3, -3, 0));
    EXPECT_EQ(ConePixel(), RedPixel);
    MoveTo(glm::dvec3(0.5 * H(), 0, 0));
    Frame();  // the hot widget is found at the start of a frame
    EXPECT_EQ(move->HotMode, cMoveTool::Mode::X);
    EXPECT_EQ(ConePixel(), YellowPixel);

    g_ManipulatorsSnap = 0.5f;
    Event(cInputEvent::NewKey(93, true, cInput::GetMousePosition()));
    MoveTo(glm::dvec3(0.5 * H() + 1.4, 0, 0));
    EXPECT_EQ(position.x, 1.5f);
    // The pbuffer has no window for cRender::ScreenShot: read it back here.
    cImage shot;
    ASSERT_TRUE(shot.Create(cFormat::Rgb8, W, Hgt, 1, 1));
    glReadPixels(0, 0, W, Hgt, GL_RGB, GL_UNSIGNED_BYTE, shot.Pixels);
    EXPECT_TRUE(cIO::SaveImage(ORVEX_TEST_BINARY_DIR "/ManipulatorsGL.png", shot));
    Event(cInputEvent::NewKey(93, false, cInput::GetMousePosition()));
}
