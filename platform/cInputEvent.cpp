/*
 * Builds the heap-allocated input events that the queue takes over. Every event starts zeroed with
 * the key-mouse kind, and each factory then sets the kind and the fields of its own form.
 * Construction and destruction, copies included, keep cDebug's count of live events.
 */
#include "platform/cInputEvent.h"

#include <cstring>

#include "explorer/cDebug.h"

namespace orvex {

cInputEvent::cInputEvent() {
    // A plain record without virtual members: zero every field of every form.
    memset(static_cast<void*>(this), 0, sizeof(*this));
    Kind = cInputKind::KeyMouse;
    cDebug::GetInstance()->InputEventsCount++;
}

// Delegating to the default constructor counts the copy before the fields are assigned from other.
cInputEvent::cInputEvent(const cInputEvent& other) : cInputEvent() { *this = other; }

cInputEvent::~cInputEvent() { cDebug::GetInstance()->InputEventsCount--; }

// DoubleClick starts false, and callers set it afterwards where it applies; -1 in Code or Char
// means none.
static cInputEvent* NewKeyMouse(cInputType::Enum type, int code, bool down, const cVec2& pos, const cVec2& delta,
                                float wheel, int ch) {
    cInputEvent* e = new cInputEvent();
    e->KeyMouse.Type = type;
    e->KeyMouse.Code = code;
    e->KeyMouse.Down = down;
    e->KeyMouse.DoubleClick = false;
    e->KeyMouse.Pos = pos;
    e->KeyMouse.Delta = delta;
    e->KeyMouse.Wheel = wheel;
    e->KeyMouse.Char = ch;
    return e;
}

cInputEvent* cInputEvent::NewKey(int code, bool down, const cVec2& pos) {
    return NewKeyMouse(cInputType::Key, code, down, pos, cVec2::Zero, 0.0f, -1);
}

cInputEvent* cInputEvent::NewWheel(int code, float wheel, const cVec2& pos) {
    // Wheel steps are made as presses, so AddEvent records their press time as it does for keys.
    return NewKeyMouse(cInputType::Key, code, true, pos, cVec2::Zero, wheel, -1);
}

cInputEvent* cInputEvent::NewMove(const cVec2& pos, const cVec2& delta) {
    // A move carries no code, so it is -1.
    return NewKeyMouse(cInputType::Move, -1, false, pos, delta, 0.0f, -1);
}

// Callers give either a code with ch -1 or a character with code -1, as the keyboard poll does.
cInputEvent* cInputEvent::NewChar(int code, int ch) {
    return NewKeyMouse(cInputType::Char, code, false, cVec2::Zero, cVec2::Zero, 0.0f, ch);
}

cInputEvent* cInputEvent::NewTouch(int id, cInputPhase::Enum phase, const cVec2& pos, const cVec2& delta) {
    // Only the kind and the touch fields are set; every other field keeps the constructor's zeros.
    cInputEvent* e = new cInputEvent();
    e->Kind = cInputKind::Touch;
    e->Touch.Id = id;
    e->Touch.Phase = phase;
    e->Touch.Pos = pos;
    e->Touch.Delta = delta;
    return e;
}

cInputEvent* cInputEvent::NewPen(bool eraser, cInputPhase::Enum phase, const cVec2& pos, const cVec2& delta,
                                 float pressure) {
    cInputEvent* e = new cInputEvent();
    e->Kind = cInputKind::Pen;
    e->Pen.Eraser = eraser;
    e->Pen.Phase = phase;
    e->Pen.Pos = pos;
    e->Pen.Delta = delta;
    e->Pen.Pressure = pressure;
    return e;
}

cInputEvent* cInputEvent::NewGesture(cGestureType::Enum type, cGesturePhase::Enum phase, const cVec2& pos,
                                     const cVec2& delta) {
    cInputEvent* e = new cInputEvent();
    e->Kind = cInputKind::Gesture;
    e->Gesture.GestureType = type;
    e->Gesture.Phase = phase;
    e->Gesture.Pos = pos;
    e->Gesture.Delta = delta;
    // Angle 0 and scale 1 stand for no rotation and no zoom.
    e->Gesture.Angle = 0.0f;
    e->Gesture.Scale = 1.0f;
    return e;
}

}  // namespace orvex
