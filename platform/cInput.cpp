/*
 * Keeps the process-wide input queue and the mouse state derived from it. Producers hand events to
 * AddEvent, which shows them to the gesture recogniser and then inserts them under the shared
 * input mutex. The consumer drains the queue with GetEvent, which copies button, position, wheel
 * and double-click data into cInput_S for the polled getters. Only the queue list itself is
 * guarded by the lock; the polled fields are written without it.
 */
#include "platform/cInput.h"

#include <mutex>

#include "foundation/cMutex.h"
#include "foundation/cTimer.h"
#include "platform/cInputGesture.h"
#include "platform/cInputState.h"

namespace orvex {

cInput_State cInput_S;
cInput::KeyboardState cInput_KeyboardState;

static std::mutex& QueueMutex() { return cMutex::GetInstance()->InputMutex; }

void cInput::Init() {
    // Repeated calls do nothing, so every entry point can call it first.
    if (cInput_S.Inited) return;
    cInput_KeyboardState.Clear();
    cInput_S.Inited = true;
}

cList<cInputEvent*>& cLinuxMain_GetEvents() { return cInput_S.Events; }

/* ==== cInput: the queue ==== */

void cInput::AddEvent(cInputEvent* event, bool toFront) {
    Init();
    if (!event) return;
    bool key = event->IsKey();
    // The unsigned cast refuses negative codes too, and the check comes before the recogniser sees
    // the event.
    if (key && unsigned(event->KeyMouse.Code) >= unsigned(cInputCode::Count)) return;  // stays the caller's
    cInput_GestureRecognizer::GetInstance()->AddEvent(event);

    // Read before queuing, because once queued the event belongs to the queue and GetEvent may
    // take it and the caller delete it.
    int pressed = key && event->KeyMouse.Down ? event->KeyMouse.Code : -1;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        // An event put at the front is ahead of every queued one and is taken next.
        if (toFront)
            cInput_S.Events.Insert(0, event);
        else
            cInput_S.Events.Add(event);
    }
    // Wheel steps are presses too.
    if (pressed >= 0) cInput_S.DownTimeSec[pressed] = cTimer::GetTimeSec();
}

cInputEvent* cInput::GetEvent() {
    // Cleared on every call, even when the queue is empty, so these fields describe only the event
    // returned this time.
    cInput_S.MouseDelta = cVec2(0, 0);
    cInput_S.WheelDelta = 0.0f;
    cInput_S.DoubleClick = false;

    cInputEvent* event = nullptr;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        if (cInput_S.Events.IsEmpty()) return nullptr;
        event = cInput_S.Events[0];
        cInput_S.Events.RemoveAt(0);
    }
    // Touch, pen and gesture events leave the mouse state unchanged.
    if (event->Kind != cInputKind::KeyMouse) return event;

    const cInputKeyMouse& e = event->KeyMouse;
    if (e.Type == cInputType::Key) {
        int button = cInput_MouseButtonIndex(e.Code);
        if (button >= 0) {
            // Only a press can set the flag; after a release it stays false from the reset above.
            if (e.Down) cInput_S.DoubleClick = e.DoubleClick;
            cInput_S.MouseButtons[button] = e.Down;
            cInput_S.MousePos = e.Pos;
            UpdateMousePosOrient();
        } else if (e.Code == cInputCode::WheelUp || e.Code == cInputCode::WheelDown) {
            cInput_S.WheelDelta = e.Wheel;  // wheel steps leave the position alone
        }
    } else if (e.Type == cInputType::Move) {
        cInput_S.MousePos = e.Pos;
        UpdateMousePosOrient();
        cInput_S.MouseDelta = e.Delta;
    }
    return event;
}

static void ReleaseMouseButtons() {
    for (bool& held : cInput_S.MouseButtons) held = false;
}

void cInput::FreeEvents() {
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        for (int i = 0; i < cInput_S.Events.Count(); i++) delete cInput_S.Events[i];
        cInput_S.Events.Clear();
    }
    // The buttons are released because their release events were deleted with the queue.
    ReleaseMouseButtons();
}

/* ==== cInput: polled state ==== */

cVec2 cInput::GetMousePosition() { return cInput_S.MousePos; }

// The snapshot stays in MousePosAcquire until the next call.
cVec2 cInput::GetMousePositionAcquire() {
    cInput_S.MousePosAcquire = cInput_S.MousePos;
    return cInput_S.MousePosAcquire;
}

cVec2 cInput::GetMousePositionOrient() { return cInput_S.MousePosOrient; }
cVec2 cInput::GetMouseDelta() { return cInput_S.MouseDelta; }
float cInput::GetWheelDelta() { return cInput_S.WheelDelta; }
bool cInput::IsDoubleClick() { return cInput_S.DoubleClick; }

cVec2 cInput::GetLeftThumbPos() { return cInput_S.Gamepad.LeftThumb; }
cVec2 cInput::GetRightThumbPos() { return cInput_S.Gamepad.RightThumb; }
float cInput::GetLeftTriggerPos() { return cInput_S.Gamepad.LeftTrigger; }
float cInput::GetRightTriggerPos() { return cInput_S.Gamepad.RightTrigger; }

float cInput::GetDownTimeSec(int code) {
    // The unsigned cast turns negative codes into large ones, so -1 gives 0.
    return unsigned(code) < unsigned(cInputCode::Count) ? cInput_S.DownTimeSec[code] : 0.0f;
}

}  // namespace orvex
