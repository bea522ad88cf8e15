/*
 * Turns pen, key, mouse and touch events into Penmark's stroke state. A pen-down always takes
 * over. A mouse button starts a stroke only when no pen stroke and no touches are active. A finger
 * joins only while no pen or mouse stroke runs. Each accepted event appends a sample to Points and
 * PointRadiuses. With ReadDeltasInsteadPos set, a sample is the last sample plus the event's
 * movement instead of the reported position.
 */
#include "app/Penmark.h"

#include "app/cSettings.h"
#include "platform/cInput.h"

namespace orvex {

/* ==== Penmark: pen and eraser ==== */

void Penmark::OnPenDown(bool eraser, const cVec2& pos, float pressure) {
    Reset();  // a pen-down ends even a running mouse stroke
    EraserDown = eraser;
    PenDown = !eraser;
    AddPoint(pos, PenRadius(pressure));
}

void Penmark::OnPenMove(const cVec2& pos, const cVec2& delta, float pressure) {
    // Moves while no pen is down are dropped. Points.Last() is then safe because OnPenDown has
    // already added a sample.
    if (!PenDown && !EraserDown) return;
    AddPoint(ReadDeltasInsteadPos ? Points.Last() + delta : pos, PenRadius(pressure));
}

void Penmark::OnPenUp() {
    PenDown = false;
    EraserDown = false;
}

/* ==== Penmark: keys and mouse ==== */

static const int KeyOne = 14;  // "1"
static const int KeyS = cInputCode::A + ('S' - 'A');

static bool IsStrokeButton(int key) {
    return key == cInputCode::LeftButton || key == cInputCode::RightButton || key == cInputCode::MiddleButton ||
           key == cInputCode::XButton1 || key == cInputCode::XButton2;
}

bool Penmark::OnButtonDown(int key) {
    if (key == KeyOne) {
        cSettings::GetInstance()->TabletLibrary = 0;  // "Default"
        return true;
    }
    if (key == KeyS) {
        EnableSleep = !EnableSleep;
        return true;
    }
    if (MouseButton != -1) return true;  // a second button during a mouse stroke is swallowed
    // While a pen stroke or touches own the test, the button is not taken and no mouse stroke
    // starts.
    if (PenDown || EraserDown || !TouchIDs.IsEmpty()) return false;
    if (!IsStrokeButton(key)) return false;  // the wheel and every other key
    Reset();
    MouseButton = key;
    AddPoint(cInput::GetMousePosition(), MouseRadius);
    return true;
}

bool Penmark::OnButtonUp(int key) {
    if (MouseButton == -1) return false;
    // Releasing a different button during the stroke is still consumed but leaves the stroke
    // running.
    if (key == MouseButton) MouseButton = -1;
    return true;
}

bool Penmark::OnMouseMove() {
    if (MouseButton == -1) return false;
    // In delta mode the first movement starts from the sample added at button-down.
    AddPoint(ReadDeltasInsteadPos ? Points.Last() + cInput::GetMouseDelta() : cInput::GetMousePosition(),
             MouseRadius);
    return true;
}

/* ==== Penmark: touches ==== */

void Penmark::OnTouchDown(int touch, const cVec2& pos) {
    // Touches are ignored during a pen or mouse stroke, and a later pen-down clears them through
    // Reset.
    if (StrokeInProgress()) return;
    if (TouchIDs.IsEmpty()) Reset();  // the first finger begins a new set of traces
    TouchIDs.Add(touch);
    TouchPositions.Add(pos);
    AddPoint(pos, TouchTraceRadius);
}

void Penmark::OnTouchMove(int touch, const cVec2& pos, const cVec2& delta) {
    int index = TouchIDs.IndexOf(touch);
    if (index < 0) return;
    cVec2& at = TouchPositions[index];
    // Each finger accumulates its own position, so several fingers' traces interleave in Points in
    // event order.
    at = ReadDeltasInsteadPos ? at + delta : pos;
    AddPoint(at, TouchTraceRadius);
}

void Penmark::OnTouchUp(int touch) {
    int index = TouchIDs.IndexOf(touch);
    if (index < 0) return;
    // Both parallel lists lose the same index to stay aligned, while the finger's trace stays in
    // Points.
    TouchIDs.RemoveAt(index);
    TouchPositions.RemoveAt(index);
}

}  // namespace orvex
