// What the manipulator tests share: a perspective viewer of known pose (60
// degrees, 800 x 600, near 1, far 1000) made current on the recording back
// end, world points taken to the screen with GLM (double) to place the
// mouse, synthetic events through cInput::AddEvent, an injectable keyboard
// for Control, and a cell font standing in for "Calibri 11" so labels draw.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

#include "explorer/cManipulators.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/render/Draw3D.h"
#include "tests/support/FakeKeyboard.h"
#include "tests/support/RecordingRender.h"
#include "tests/widgets/ControlFixture.h"
#include "widgets/cWidgets.h"

namespace orvex_test {

inline glm::dvec3 G(const orvex::cVec3& v) { return glm::dvec3(v.x, v.y, v.z); }
inline orvex::cVec3 C(const glm::dvec3& v) { return orvex::cVec3(float(v.x), float(v.y), float(v.z)); }

// The colours of the recorded PositionColored vertices (red in the lowest byte).
constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u, kYellow = 0xFF00FFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kDimGray = 0xFF696969u, kGray = 0xFF808080u, kBlack = 0xFF000000u;

/*
================================================================================
ManipulatorTest
================================================================================
*/
class ManipulatorTest : public testing::Test {
protected:
    static constexpr double kFov = 60, kWidth = 800, kHeight = 600;

    RecordingRenderer render;
    FakeKeyboard keys;
    orvex::cViewer viewer;
    glm::dvec3 eye{0, 0, 10}, target{0, 0, 0};

    void SetUp() override {
        Reset();
        AddCellFont("Calibri 11");
        Look(eye, target);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        orvex::cWidgets::FreeAll();
        orvex::cWidgets::ReleaseCapture();
        orvex::cInput::FreeEvents();
        orvex::g_ManipulatorsSnap = 0;
        orvex::g_ManipulatorsType = 0;
        orvex::g_ManipulatorsLocal = false;
        orvex::g_RepeatManipulator = orvex::cRepeatManipulator();
    }

    void Look(const glm::dvec3& from, const glm::dvec3& at) {
        eye = from;
        target = at;
        viewer.SetLookAtViewProjection(C(from), C(at), float(kFov), orvex::cRect(0, 0, 800, 600), 1, 1000);
        orvex::cRender::SetViewer(&viewer);
    }
    // The window position of a world point, origin at the bottom left.
    glm::dvec2 Screen(const glm::dvec3& p) const {
        glm::dmat4 view = glm::lookAt(eye, target, glm::dvec3(0, 1, 0));
        glm::dmat4 proj = glm::perspective(glm::radians(kFov), kWidth / kHeight, 1.0, 1000.0);
        glm::dvec4 clip = proj * view * glm::dvec4(p, 1);
        return glm::dvec2((clip.x / clip.w * 0.5 + 0.5) * kWidth, (clip.y / clip.w * 0.5 + 0.5) * kHeight);
    }
    // The world length of size pixels at p: the view depth times the
    // height the field of view spans there, per pixel.
    double WorldLength(const glm::dvec3& p, double size) const {
        double depth = glm::dot(p - eye, glm::normalize(target - eye));
        return size * 2 * depth * std::tan(glm::radians(kFov / 2)) / kHeight;
    }

    // --- input: each call runs one frame ---

    static void Queue(orvex::cInputEvent* e) { orvex::cInput::AddEvent(e, false); }
    void MoveTo(const glm::dvec3& world) { MoveToScreen(Screen(world)); }
    void MoveToScreen(const glm::dvec2& s) {
        Queue(orvex::cInputEvent::NewMove(orvex::cVec2(float(s.x), float(s.y)), orvex::cVec2(0, 0)));
        Frame();
    }
    void Button(int key, bool down) {
        Queue(orvex::cInputEvent::NewKey(key, down, orvex::cInput::GetMousePosition()));
        Frame();
    }
    void Drag(const glm::dvec3& from, const glm::dvec3& to, int key = 93) {
        MoveTo(from);
        Button(key, true);
        MoveTo(to);
        Button(key, false);
    }
    // A frame: the keyboard poll, the events, then layer 1 drawn alone.
    void Frame() {
        orvex::cInput::Acquire();
        orvex::cWidgets::HandleInputEvents();
        render->Clear();
        orvex::cWidgets::Render(1);
    }
    void Control(bool held) {
        if (held)
            keys.Press(orvex::cInputCode::Control);
        else
            keys.Release(orvex::cInputCode::Control);
        orvex::cInput::Acquire();
    }
    template <class Tool>
    Tool* Add(Tool* tool) {
        orvex::cWidgets::AddWidget(tool, 1);
        return tool;
    }

    // --- what was drawn ---

    // The draws of the last frame whose vertices are all of one colour.
    std::vector<const RecordingRender::Draw*> DrawsIn(uint32_t color) const {
        std::vector<const RecordingRender::Draw*> out;
        for (const RecordingRender::Draw& d : render->Draws) {
            if (d.VertexFormat != orvex::cVertex::PositionColored::FormatID) continue;
            std::vector<PC> v = VerticesOf<PC>(d);
            bool all = !v.empty();
            for (const PC& p : v) all = all && p.Color == color;
            if (all) out.push_back(&d);
        }
        return out;
    }
    // The text draws of the last frame (the cell font's quads).
    int TextDraws() const {
        int n = 0;
        for (const RecordingRender::Draw& d : render->Draws)
            if (d.VertexFormat != orvex::cVertex::PositionColored::FormatID) n++;
        return n;
    }
};

}  // namespace orvex_test
