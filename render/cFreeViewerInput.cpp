// cFreeViewer's input: the view keys, the Alt drag state machine, mouse
// moves while captured, gamepad flight and the orbit-centre marker.
#include <cmath>

#include "app/cSettings.h"
#include "explorer/cClassExplorer.h"
#include "foundation/cColor.h"
#include "foundation/cMath.h"
#include "foundation/cTimer.h"
#include "render/cFreeViewer.h"
#include "render/cRender.h"
#include "widgets/cWidgets.h"

namespace orvex {

namespace {

const int HomeKey = 30;
const int NumPad1 = cInputCode::NumPad0 + 1;
const int NumPad5 = cInputCode::NumPad0 + 5;
const int NumPad8 = cInputCode::NumPad0 + 8;
const int LeftTrigger = cInputCode::FirstGamepad + 22;

bool AltHeld() { return cInput::IsDown(cInputCode::Alt); }

// The view of a number-pad key 1 to 8 (3 and 5 have none).
cFreeViewer::OrthoView::Enum ViewOfKey(int code) {
    static const cFreeViewer::OrthoView::Enum views[8] = {
        cFreeViewer::OrthoView::BottomAlongX, cFreeViewer::OrthoView::Front, cFreeViewer::OrthoView::None,
        cFreeViewer::OrthoView::Left,         cFreeViewer::OrthoView::None,  cFreeViewer::OrthoView::Right,
        cFreeViewer::OrthoView::TopAlongX,    cFreeViewer::OrthoView::Back,
    };
    // Callers check first that code lies in NumPad1 to NumPad8, giving indices 0 to 7. For
    // example, NumPad8 gives index 7, which is Back.
    return views[code - NumPad1];
}

// The drag a button starts (or the wheel's armed state); None for other codes.
int DragOfButton(int code) {
    switch (code) {
        case cInputCode::WheelUp:
        // The wheel gives Armed rather than a motion, so an Alt wheel event can aim and still
        // leave the viewer ready for a button.
        case cInputCode::WheelDown: return cFreeViewer::Drag::Armed;
        case cInputCode::LeftButton: return cFreeViewer::Drag::Tumble;
        case cInputCode::RightButton: return cFreeViewer::Drag::Dolly;
        case cInputCode::MiddleButton: return cFreeViewer::Drag::Track;
        default: return cFreeViewer::Drag::None;
    }
}

}  // namespace

/* ==== keys and buttons ==== */

bool cFreeViewer::OnButtonDown(int code) {
    // While this viewer holds the capture, every button goes to the drag state machine, even with
    // keys disabled or Alt released.
    if (cWidgets::IsCaptured(this)) return DragButtonDown(code);
    if (!KeysEnabled) return false;
    if (code == HomeKey) {
        Home();
        return true;
    }
    // NumPad5 is handled before the range test below, where ViewOfKey would give None for it
    // anyway.
    if (code == NumPad5) {
        OrthoMode = !OrthoMode;
        Update();
        return true;
    }
    if (code >= NumPad1 && code <= NumPad8 && ViewOfKey(code) != OrthoView::None) {
        SetView(ViewOfKey(code));
        return true;
    }
    // Without Alt the mouse belongs to the widgets in the scene.
    if (!AltHeld()) return false;
    return DragButtonDown(code);
}

bool cFreeViewer::DragButtonDown(int code) {
    // A running drag takes the other buttons and ignores them.
    if (DragMode == Drag::Track || DragMode == Drag::Tumble || DragMode == Drag::Dolly) return true;
    int drag = DragOfButton(code);
    // A wheel event aims with the wheel delta only in perspective without shift, and it does so
    // whether or not a drag is armed.
    if (drag == Drag::Armed && !OrthoMode && !UseShift) Aim(cInput::GetWheelDelta());
    // Capture is already held while Armed, so a button only switches the mode, and the wheel keeps
    // Armed. Any other code is still reported as handled.
    if (DragMode == Drag::Armed) {
        if (drag != Drag::None) DragMode = drag;
        return true;
    }
    if (drag == Drag::None) return false;
    DragMode = drag;
    // With the capture held, later button releases and mouse moves come here until OnButtonUp
    // releases it.
    cWidgets::SetCapture(this);
    return true;
}

bool cFreeViewer::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    // A drag ends only when the button that started it is released; other releases leave it
    // running.
    bool dragEnds = (DragMode == Drag::Track && code == cInputCode::MiddleButton) ||
                    (DragMode == Drag::Tumble && code == cInputCode::LeftButton) ||
                    (DragMode == Drag::Dolly && code == cInputCode::RightButton);
    if (dragEnds && AltHeld()) {
        // Alt still held: the next button starts a drag without a new capture.
        DragMode = Drag::Armed;
    } else if (dragEnds || DragMode == Drag::None || (DragMode == Drag::Armed && code == cInputCode::Alt)) {
        DragMode = Drag::None;
        cWidgets::ReleaseCapture();
    }
    return true;
}

bool cFreeViewer::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    cVec2 delta = cInput::GetMouseDelta();
    bool right = cInput::IsDown(cInputCode::RightButton);
    bool left = cInput::IsDown(cInputCode::LeftButton);
    bool middle = cInput::IsDown(cInputCode::MiddleButton);
    // A second button turns a tumble or dolly into a track (left and right together, in either
    // order) or into a roll (with middle). Armed moves nothing but still takes the event.
    if (DragMode == Drag::Track || (DragMode == Drag::Tumble && right) || (DragMode == Drag::Dolly && left))
        Track(delta);
    else if ((DragMode == Drag::Tumble || DragMode == Drag::Dolly) && middle)
        Roll(delta);
    else if (DragMode == Drag::Tumble)
        Tumble(delta);
    else if (DragMode == Drag::Dolly)
        Dolly(delta);
    return true;
}

// Armed counts as hot too, unless something else has claimed the pointer.
bool cFreeViewer::IsHot(bool claimed) { return !claimed && DragMode != Drag::None; }

bool cFreeViewer::OnSetCursor(cInput::Cursor::Enum* cursor) {
    if (DragMode != Drag::Track) return false;
    *cursor = cInput::Cursor::Move;
    return true;
}

/* ==== frame ==== */

void cFreeViewer::OnRender() {
    if (cSettings::GetInstance()->ControlViewerWithGamepad && !cClassExplorer::GetVisible() &&
        DragMode == Drag::None)
        FlyWithGamepad();
    if (ShowCenter) DrawCenterMarker();
}

void cFreeViewer::FlyWithGamepad() {
    float frameSec = cTimer::GetFrameTimeSec();
    if (!(frameSec > 0)) frameSec = 0;  // NaN too
    // The clamp keeps one long stall from becoming one large jump.
    if (frameSec > MaxGamepadFrameSec) frameSec = MaxGamepadFrameSec;

    // At 0.016 s a frame the step is 0.8 units, or 3.2 units with the left trigger held.
    float speed = cInput::IsDown(LeftTrigger) ? 200.0f : 50.0f;
    float step = frameSec * speed;
    cVec3 move = cVec3::Zero;
    if (step > 0) {
        cVec2 stick = cInput::GetLeftThumbPos();
        move = (Right * stick.x + Forward * stick.y) * step;
        // A diagonal stick is no faster than a straight one.
        float length = move.Length();
        // The combined move is cut back to at most step, so a stick at (1, 1) moves no farther
        // than one at (1, 0).
        if (length > step) move *= step / length;
    }
    float turn = frameSec * 100;
    cVec2 stick = cInput::GetRightThumbPos();
    float pitch = turn * stick.y, yaw = -turn * stick.x;
    const float e = cMath::Epsilon;
    // When the sticks are at rest (every component within Epsilon), nothing changes: Distance is
    // kept and no Update runs.
    if (std::fabs(move.x) <= e && std::fabs(move.y) <= e && std::fabs(move.z) <= e && std::fabs(pitch) <= e &&
        std::fabs(yaw) <= e)
        return;

    // The camera flies from its eye: the centre comes along at distance 0.
    Center = Center - Forward * Distance + move;
    Distance = 0;
    // Yaw is applied in world terms and pitch in the camera's own terms, so yaw always turns about
    // the same world axis.
    Orient = TurnWorld(cAngles(0, yaw, 0).ToMat3(), Orient);
    Orient = TurnLocal(Orient, cAngles(pitch, 0, 0).ToMat3());
    Update();
}

void cFreeViewer::DrawCenterMarker() {
    // Aimed lasts only while no drag runs and Alt is held. The marker shows during any drag, or
    // while Aimed remains set.
    if (DragMode != Drag::None || !AltHeld()) Aimed = false;
    if (DragMode == Drag::None && !Aimed) return;
    const float s = 1.0f / 255;
    const cColor color(238 * s, 204 * s, 85 * s, 1);
    // Three lines of length 2 along the world axes, centred on Center; their size does not depend
    // on Distance or Zoom.
    cRender::DrawLine(Center - cVec3::AxisX, Center + cVec3::AxisX, color);
    cRender::DrawLine(Center - cVec3::AxisY, Center + cVec3::AxisY, color);
    cRender::DrawLine(Center - cVec3::AxisZ, Center + cVec3::AxisZ, color);
}

}  // namespace orvex
