// The free viewer as the widget registry drives it: keys, the Alt drag state
// machine with the capture, mouse moves, the wheel, gamepad flight and the
// orbit-centre marker. Held keys come from a fake keyboard, buttons and moves
// from queued events; the marker is read from the recording back end.
#include <gtest/gtest.h>

#include "app/cSettings.h"
#include "explorer/cClassExplorer.h"
#include "foundation/cTimer.h"
#include "platform/cInputState.h"
#include "render/cFreeViewer.h"
#include "tests/render/DrawRecording.h"
#include "tests/render/FreeViewerReference.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeKeyboard.h"
#include "widgets/cWidgets.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Orientation a default viewer starts in and returns to on the Home key. The pose checks below
// pair it with centre at the origin and distance 20.
const glm::dquat Home = FromAngles(-28, 45, 0);
const int Alt = cInputCode::Alt, Left = cInputCode::LeftButton, Right = cInputCode::RightButton,
          Middle = cInputCode::MiddleButton;
const int NumPad0 = cInputCode::NumPad0;

// Each test gets a fresh viewer registered with the widget registry. Reset runs before and after
// each test so that no capture, held key, held button or gamepad setting carries over from one
// test to the next.
class FreeViewerInput : public testing::Test {
protected:
    FakeKeyboard keys;
    // Created in SetUp and handed to the registry; the fixture never deletes it.
    cFreeViewer* viewer = nullptr;

    void SetUp() override {
        Reset();
        viewer = new cFreeViewer(DefaultFreeArgs());
        // A negative result means registration failed; every test below would then drive no
        // widget, so the test stops here.
        ASSERT_GE(cWidgets::AddWidget(viewer, 2), 0);
    }
    void TearDown() override { Reset(); }
    // No widget, no capture, no key or button held.
    void Reset() {
        cWidgets::FreeAll();
        cWidgets::ReleaseCapture();
        cInput::FreeEvents();
        // Key-up events for all three buttons are queued and dispatched. This clears any button a
        // previous test left down, even though no widget is registered yet to receive them.
        for (int button : {Left, Right, Middle}) cInput::AddEvent(cInputEvent::NewKey(button, false), false);
        cWidgets::HandleInputEvents();
        keys.ReleaseAll();
        cInput::Acquire();
        cSettings::GetInstance()->ControlViewerWithGamepad = false;
        // The gamepad tests show the explorer's visibility changes whether flight runs, so it
        // starts closed.
        cClassExplorer::CloseClassExplorer();
    }
    // Only the polled key state changes; no event is sent. The viewer therefore sees Alt as held
    // at its next check, not as a key press.
    void Hold(int key) {
        keys.Press(key);
        cInput::Acquire();
    }
    void Let(int key) {
        keys.Release(key);
        cInput::Acquire();
        // Unlike Hold, a key-up event is also dispatched. Releasing Alt ends the armed state and
        // the capture only when this event is sent.
        Send(cInputEvent::NewKey(key, false));
    }
    static void Send(cInputEvent* e) {
        // Dispatched at once, so each call's effect on DragMode and the capture is visible when
        // Send returns.
        cInput::AddEvent(e, false);
        cWidgets::HandleInputEvents();
    }
    static void Press(int code) { Send(cInputEvent::NewKey(code, true)); }
    static void Release(int code) { Send(cInputEvent::NewKey(code, false)); }
    // The position stays fixed; only the delta varies, and the delta drives every drag.
    static void Move(float dx, float dy) { Send(cInputEvent::NewMove(cVec2(100, 100), cVec2(dx, dy))); }
    bool Captured() const { return cWidgets::IsCaptured(viewer); }
};

/* ==== keys ==== */

TEST_F(FreeViewerInput, ViewKeysAndProjectionToggle) {
    // Set before the toggle so the orthographic zoom has a known value to check after the front
    // view.
    viewer->Zoom = 7;
    EXPECT_TRUE(viewer->OnButtonDown(NumPad0 + 5));
    EXPECT_TRUE(viewer->Ortho);
    EXPECT_TRUE(viewer->OnButtonDown(NumPad0 + 2));  // the front view keeps the projection and zoom
    EXPECT_TRUE(viewer->Ortho);
    EXPECT_EQ(viewer->OrthoZoom, 7);
    ExpectVec(viewer->Forward, glm::dvec3(0, 0, -1), 1e-6, "front");
    EXPECT_TRUE(viewer->OnButtonDown(NumPad0 + 5));
    EXPECT_FALSE(viewer->Ortho);

    struct Case {
        int Key;
        cVec3 Forward, Up;
    } views[] = {
        {NumPad0 + 1, {0, 1, 0}, {-1, 0, 0}}, {NumPad0 + 4, {1, 0, 0}, {0, 1, 0}},
        {NumPad0 + 6, {-1, 0, 0}, {0, 1, 0}}, {NumPad0 + 7, {0, -1, 0}, {1, 0, 0}},
        {NumPad0 + 8, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : views) {
        SCOPED_TRACE(c.Key);
        // A shift is set before each key so the test shows that every view key clears it.
        viewer->UseShift = true;
        viewer->Shift = cVec2(1, 2);
        EXPECT_TRUE(viewer->OnButtonDown(c.Key));
        ExpectVec(viewer->Forward, ToDouble(c.Forward), 1e-6, "Forward");
        ExpectVec(viewer->Up, ToDouble(c.Up), 1e-6, "Up");
        EXPECT_EQ(viewer->Shift, cVec2::Zero);
    }
    EXPECT_TRUE(viewer->OnButtonDown(30));  // Home
    ExpectPose(*viewer, Home, glm::dvec3(0), 20);

    // NumPad3, NumPad0 and other keys are left to others; so is everything
    // while keys are disabled.
    for (int key : {NumPad0 + 3, NumPad0, NumPad0 + 9, cInput::ToCode("A")}) EXPECT_FALSE(viewer->OnButtonDown(key));
    // With keys disabled, the viewer refuses the projection toggle and also refuses Alt with a
    // button, so no drag starts.
    viewer->KeysEnabled = false;
    EXPECT_FALSE(viewer->OnButtonDown(NumPad0 + 5));
    EXPECT_FALSE(viewer->Ortho);
    Hold(Alt);
    EXPECT_FALSE(viewer->OnButtonDown(Left));
    EXPECT_EQ(viewer->DragMode, 0);
}

/* ==== Alt drags ==== */

TEST_F(FreeViewerInput, WithoutAltTheMouseIsLeftToOtherWidgets) {
    // Without Alt, the viewer reports every button and the wheel as unhandled, both down and up.
    for (int code : {Left, Right, Middle, int(cInputCode::WheelUp)}) {
        EXPECT_FALSE(viewer->OnButtonDown(code)) << code;
        EXPECT_FALSE(viewer->OnButtonUp(code)) << code;
    }
    // The full event path also leaves the pose, the drag mode and the capture untouched.
    Press(Left);
    Move(10, 10);
    EXPECT_FALSE(viewer->OnMouseMove());
    EXPECT_EQ(viewer->DragMode, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());
    ExpectPose(*viewer, Home, glm::dvec3(0), 20);
}

TEST_F(FreeViewerInput, AltLeftDragTumblesAndAltKeepsTheCaptureAfterTheButton) {
    Hold(Alt);
    Press(Left);
    EXPECT_EQ(viewer->DragMode, 2);
    EXPECT_TRUE(Captured());
    EXPECT_TRUE(viewer->IsHot(false));
    EXPECT_FALSE(viewer->IsHot(true));
    cInput::Cursor::Enum cursor = cInput::Cursor::Arrow;
    // Only the middle-button drag sets a cursor; the next test shows it becomes Move.
    EXPECT_FALSE(viewer->OnSetCursor(&cursor));  // only tracking asks for a cursor

    Move(12, -7);
    // Tumbling turns 0.3 degrees per pixel. For dx = 12 that is a yaw of -3.6 degrees about world
    // Y, applied on the left. For dy = -7 it is -2.1 degrees about the camera's X axis, applied on
    // the right.
    ExpectPose(*viewer, Turn(-12 * 0.3, {0, 1, 0}) * Home * Turn(-7 * 0.3, {1, 0, 0}), glm::dvec3(0), 20);

    Release(Left);
    // Mode 4 is the armed state. The capture stays, so the next button starts a drag without
    // capturing again.
    EXPECT_EQ(viewer->DragMode, 4);
    EXPECT_TRUE(Captured());
    Press(Right);  // armed: a new drag without a new capture
    EXPECT_EQ(viewer->DragMode, 3);
    Press(Left);  // other buttons during a drag are taken and ignored
    EXPECT_EQ(viewer->DragMode, 3);
    Release(Left);
    EXPECT_EQ(viewer->DragMode, 3);
    Release(Right);
    EXPECT_EQ(viewer->DragMode, 4);
    // The key-up event for Alt leaves the armed state and releases the capture.
    Let(Alt);
    EXPECT_EQ(viewer->DragMode, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_FALSE(viewer->IsHot(false));
}

TEST_F(FreeViewerInput, ReleasingTheButtonWithoutAltEndsTheDrag) {
    Hold(Alt);
    Press(Middle);
    EXPECT_EQ(viewer->DragMode, 1);
    cInput::Cursor::Enum cursor = cInput::Cursor::Arrow;
    EXPECT_TRUE(viewer->OnSetCursor(&cursor));
    EXPECT_EQ(cursor, cInput::Cursor::Move);
    // Alt is released without a key-up event, so the drag continues until its own button comes up.
    keys.Release(Alt);
    cInput::Acquire();
    Release(Right);  // not the drag's button: nothing changes
    EXPECT_EQ(viewer->DragMode, 1);
    Release(Middle);
    EXPECT_EQ(viewer->DragMode, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

// What a move does for each drag and the other button held with it.
TEST_F(FreeViewerInput, SecondButtonSwitchesTheDragToTrackOrRoll) {
    const cVec2 d(30, -10);
    // Tracking moves the centre 0.03 units per pixel, against Right for dx and against Up for dy.
    glm::dvec3 tracked = -(RightOf(Home) * double(d.x) + UpOf(Home) * double(d.y)) * 0.03;
    struct Case {
        int Drag, Other;  // 0: no other button
        glm::dquat Orient;
        glm::dvec3 Center;
        double Distance;
    } cases[] = {
        {Middle, 0, Home, tracked, 20},
        {Middle, Left, Home, tracked, 20},
        {Left, Right, Home, tracked, 20},
        {Left, Middle, Home * Turn(20 * 0.3, {0, 0, 1}), glm::dvec3(0), 20},
        {Right, Left, Home, tracked, 20},
        {Right, Middle, Home * Turn(20 * 0.3, {0, 0, 1}), glm::dvec3(0), 20},
        {Right, 0, Home, glm::dvec3(0), 20 - 40 * 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Drag << " with " << c.Other);
        viewer->Home();
        Hold(Alt);
        Press(c.Drag);
        if (c.Other) Press(c.Other);
        Move(d.x, d.y);
        ExpectPose(*viewer, c.Orient, c.Center, c.Distance);
        if (c.Other) Release(c.Other);
        Release(c.Drag);
        // Each case ends with Alt's release so the next case starts from mode 0 with no capture.
        Let(Alt);
        EXPECT_EQ(viewer->DragMode, 0);
    }
}

TEST_F(FreeViewerInput, AltWheelAimsAndArmsUntilAltIsReleased) {
    Hold(Alt);
    Send(cInputEvent::NewWheel(cInputCode::WheelUp, 2, cVec2(100, 100)));
    EXPECT_EQ(viewer->DragMode, 4);
    EXPECT_TRUE(Captured());
    EXPECT_TRUE(viewer->Aimed);
    // Two wheel notches aim 1.2 units each. The centre moves 2.4 along Forward and the distance
    // grows by 2.4, so the eye stays at -Forward * 20.
    ExpectPose(*viewer, Home, ForwardOf(Home) * 2.4, 22.4);
    Send(cInputEvent::NewWheel(cInputCode::WheelDown, -1, cVec2(100, 100)));
    EXPECT_EQ(viewer->DragMode, 4);
    // One notch down takes back 1.2 units: 22.4 - 1.2 = 21.2.
    EXPECT_NEAR(viewer->Distance, 21.2, 1e-5);
    Release(Left);  // not a drag's button in mode 4
    EXPECT_EQ(viewer->DragMode, 4);
    Press(Left);
    EXPECT_EQ(viewer->DragMode, 2);
    Release(Left);
    Let(Alt);
    EXPECT_EQ(viewer->DragMode, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());

    // Orthographic: the wheel arms but does not aim.
    viewer->SetOrthoProj(cFreeViewer::OrthoView::None);
    Hold(Alt);
    Send(cInputEvent::NewWheel(cInputCode::WheelUp, 2, cVec2(100, 100)));
    EXPECT_EQ(viewer->DragMode, 4);
    // The distance is still 21.2 because orthographic mode skips the aim.
    EXPECT_NEAR(viewer->Distance, 21.2, 1e-5);
}

/* ==== gamepad ==== */

class FreeViewerGamepad : public FreeViewerInput {
protected:
    FakeClock clock;

    void SetUp() override {
        FreeViewerInput::SetUp();
        cSettings::GetInstance()->ControlViewerWithGamepad = true;
        // The marker is switched off so it draws nothing here; it is checked in the last test.
        viewer->ShowCenter = false;
    }
    // One frame of the given length with the sticks in these positions.
    void Frame(double seconds, const cVec2& left, const cVec2& right) {
        // The timer is sampled on both sides of the clock advance, so the frame time equals the
        // given seconds.
        cTimer::Acquire();
        clock.Advance(seconds);
        cTimer::Acquire();
        cInput::Acquire();  // the poll clears the pad record: set it after
        cInput_S.Gamepad.LeftThumb = left;
        cInput_S.Gamepad.RightThumb = right;
        viewer->OnRender();
    }
};

TEST_F(FreeViewerGamepad, LeftStickFliesTheEyeByTheFrameTimeWithTheStepClamped) {
    // Flight leaves the centre at the eye with distance 0. Each expected pose is therefore the eye
    // plus the move.
    glm::dvec3 eye = -ForwardOf(Home) * 20.0;
    struct Case {
        const char* Name;
        double Seconds;
        cVec2 Stick;
        bool Trigger;
        glm::dvec3 Move;
    } cases[] = {
        {"forward", 0.02, {0, 1}, false, ForwardOf(Home) * 1.0},
        {"diagonal is no faster", 0.02, {1, 1}, false, glm::normalize(RightOf(Home) + ForwardOf(Home))},
        {"half right", 0.02, {0.5f, 0}, false, RightOf(Home) * 0.5},
        {"trigger", 0.02, {0, -1}, true, ForwardOf(Home) * -4.0},
        {"long stall", 10, {0, 1}, false, ForwardOf(Home) * 5.0},  // clamped to 0.1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        viewer->Home();
        cInput_S.Gamepad.Buttons[22] = c.Trigger;  // LeftTrigger, read before the poll clears it
        // The trigger case skips Frame, so no poll runs and the trigger stays set for OnRender.
        if (c.Trigger) {
            cTimer::Acquire();
            clock.Advance(c.Seconds);
            cTimer::Acquire();
            cInput_S.Gamepad.LeftThumb = c.Stick;
            viewer->OnRender();
        } else {
            Frame(c.Seconds, c.Stick, cVec2::Zero);
        }
        ExpectPose(*viewer, Home, eye + c.Move, 0);
    }
}

TEST_F(FreeViewerGamepad, RightStickTurnsFromTheEye) {
    Frame(0.02, cVec2::Zero, cVec2(0.5f, -0.25f));  // yaw -1, pitch -0.5 degrees
    // A full right stick turns 100 degrees per second. In 0.02 s, 0.5 gives a yaw of -1 degree and
    // -0.25 gives a pitch of -0.5 degrees, with the same left and right order as tumbling.
    glm::dquat q = Turn(-1, {0, 1, 0}) * Home * Turn(-0.5, {1, 0, 0});
    ExpectPose(*viewer, q, -ForwardOf(Home) * 20.0, 0);
}

TEST_F(FreeViewerGamepad, IgnoredWhilePausedDraggingOrTheExplorerIsShownOrSwitchedOff) {
    Frame(0, cVec2(0, 1), cVec2(1, 0));  // a paused frame
    ExpectPose(*viewer, Home, glm::dvec3(0), 20);
    Frame(0.02, cVec2(0.0004f, 0), cVec2::Zero);  // below the dead zone
    ExpectPose(*viewer, Home, glm::dvec3(0), 20);

    // Showing the explorer, turning the setting off and an armed drag each block a full-stick
    // frame; the pose stays home through all three.
    cClassExplorer::ShowClassExplorer();
    Frame(0.02, cVec2(0, 1), cVec2(1, 0));
    cClassExplorer::CloseClassExplorer();
    cSettings::GetInstance()->ControlViewerWithGamepad = false;
    Frame(0.02, cVec2(0, 1), cVec2(1, 0));
    cSettings::GetInstance()->ControlViewerWithGamepad = true;
    viewer->DragMode = cFreeViewer::Drag::Armed;
    Frame(0.02, cVec2(0, 1), cVec2(1, 0));
    ExpectPose(*viewer, Home, glm::dvec3(0), 20);
}

/* ==== centre marker ==== */

TEST_F(FreeViewerInput, CentreMarkerShowsDuringDragsAndAfterAimWhileAltIsHeld) {
    RecordingRenderer render;
    render->Clear();
    viewer->Center = cVec3(1, 2, 3);
    viewer->Update();
    // With no drag and no aim, rendering draws nothing.
    viewer->OnRender();
    EXPECT_TRUE(render->Draws.empty());

    viewer->DragMode = cFreeViewer::Drag::Tumble;
    viewer->OnRender();
    ASSERT_EQ(render->Draws.size(), 3u);
    // Three lines, one per axis, each spanning plus and minus 1 around the centre (1, 2, 3).
    const cVec3 ends[6] = {{0, 2, 3}, {2, 2, 3}, {1, 1, 3}, {1, 3, 3}, {1, 2, 2}, {1, 2, 4}};
    for (int i = 0; i < 3; i++) {
        const RecordingRender::Draw& d = render->Draws[i];
        EXPECT_EQ(d.Topology, cTopology::Lines);
        EXPECT_EQ(ShaderOf(*render, d), "Colored");
        std::vector<cVertex::PositionColored> v = VerticesOf<cVertex::PositionColored>(d);
        ASSERT_EQ(v.size(), 2u);
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(v[k].Pos, ends[2 * i + k]);
            EXPECT_EQ(v[k].Color, 0xFF55CCEEu);  // 238, 204, 85, 255
        }
    }

    // Aimed shows it while Alt stays held; a drag or Alt's release clears it.
    viewer->DragMode = 0;
    Hold(Alt);
    viewer->Aim(1);
    render->Clear();
    viewer->OnRender();
    viewer->OnRender();
    // Both renders draw the marker, three lines each, while Aimed and Alt is held.
    EXPECT_EQ(render->Draws.size(), 6u);
    keys.Release(Alt);
    cInput::Acquire();
    render->Clear();
    // Alt's release is picked up at render time: the render clears Aimed and draws nothing.
    viewer->OnRender();
    EXPECT_FALSE(viewer->Aimed);
    EXPECT_TRUE(render->Draws.empty());

    // With ShowCenter off, even a drag draws no marker.
    viewer->ShowCenter = false;
    viewer->DragMode = cFreeViewer::Drag::Dolly;
    viewer->OnRender();
    EXPECT_TRUE(render->Draws.empty());
}

}  // namespace
