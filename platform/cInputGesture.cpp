/*
 * Turns touch events into gesture events. AddEvent sends each finger phase to FingerDown,
 * FingerMove or FingerUp, which update the finger slots of the one shared recogniser and queue
 * gestures through cInput::AddEvent. A lone finger makes a one-finger drag. A second finger ends
 * that drag with an Up and starts a two-finger gesture at the fingers' centre. Lifting one of the
 * two ends the pair and restarts a drag with the finger that is left. Slot 1 is only ever filled
 * while slot 0 is.
 */
#include "platform/cInputGesture.h"

#include <cmath>

#include "foundation/cMath.h"
#include "platform/cInput.h"

namespace orvex {

cInput_GestureRecognizer* cInput_GestureRecognizer::GetInstance() {
    // Created once on the first call and never deleted.
    static cInput_GestureRecognizer* instance = new cInput_GestureRecognizer();
    return instance;
}

static void Queue(cGestureType::Enum type, cGesturePhase::Enum phase, const cVec2& pos, const cVec2& delta) {
    cInput::AddEvent(cInputEvent::NewGesture(type, phase, pos, delta), false);
}

void cInput_GestureRecognizer::AddEvent(const cInputEvent* event) {
    // Null and non-touch events change nothing here.
    if (!event || event->Kind != cInputKind::Touch) return;
    const cInputTouch& t = event->Touch;
    switch (t.Phase) {
        case cInputPhase::Down: FingerDown(t.Id, t.Pos); break;
        case cInputPhase::Move: FingerMove(t.Id, t.Pos); break;
        case cInputPhase::Up: FingerUp(t.Id); break;
        default: break;
    }
}

void cInput_GestureRecognizer::FingerDown(int id, const cVec2& pos) {
    // With both slots taken, a third finger matches neither branch, so its press is dropped, and
    // its later moves and lift match no stored id.
    if (Finger0 == -1) {
        if (Finger1 != -1) return;
        Finger0 = id;
        Pos0 = pos;
        Queue(cGestureType::OneFinger, cGesturePhase::Down, Pos0, cVec2::Zero);
    } else if (Finger1 == -1) {
        // The drag ends; the pair begins at the fingers' centre.
        Queue(cGestureType::OneFinger, cGesturePhase::Up, cVec2::Zero, cVec2::Zero);
        Finger1 = id;
        Pos1 = pos;
        // Example: fingers at (100, 200) and (300, 400) start the pair at centre (200, 300).
        Center = (Pos0 + Pos1) / 2.0f;
        Queue(cGestureType::TwoFingers, cGesturePhase::Down, Center, cVec2::Zero);
    }
}

// Turn (degrees, counter-clockwise positive) and squared-distance ratio from
// the finger-to-finger vector a to b; none while either is a pixel or shorter.
static void TurnAndScale(const cVec2& a, const cVec2& b, float* angle, float* scale) {
    float lengthA = a.Dot(a), lengthB = b.Dot(b);
    // The negated test also rejects NaN; on return the event keeps NewGesture's Angle 0 and Scale
    // 1.
    if (!(lengthA > 1.0f && lengthB > 1.0f)) return;
    *scale = lengthB / lengthA;
    // Example: a = (10, 0) and b = (0, 20) give squared lengths 100 and 400, so Scale 4; the dot
    // product 0 gives a 90-degree turn, and Cross's sign makes it +90 or -90.
    float turn = cMath::ClampedAcos(a.Dot(b) / (std::sqrt(lengthA) * std::sqrt(lengthB)));
    float sign = a.Cross(b) < 0.0f ? -1.0f : 1.0f;
    *angle = sign * turn * cMath::DegsPerRad;
}

void cInput_GestureRecognizer::FingerMove(int id, const cVec2& pos) {
    if (Finger0 == -1) return;  // no finger down: nothing to move (nor an id -1 to match)
    // Delta is measured from the last reported position, so Pos0 advances after every drag event.
    if (id == Finger0 && Finger1 == -1) {
        Queue(cGestureType::OneFinger, cGesturePhase::Move, pos, pos - Pos0);
        Pos0 = pos;
        return;
    }
    if (Finger1 == -1 || (id != Finger0 && id != Finger1)) return;
    // The old positions let the turn compare the finger-to-finger vector before and after this one
    // finger's step.
    cVec2 old0 = Pos0, old1 = Pos1;
    (id == Finger0 ? Pos0 : Pos1) = pos;
    cVec2 center = (Pos0 + Pos1) / 2.0f;
    cInputEvent* gesture =
        cInputEvent::NewGesture(cGestureType::TwoFingers, cGesturePhase::Move, center, center - Center);
    TurnAndScale(old1 - old0, Pos1 - Pos0, &gesture->Gesture.Angle, &gesture->Gesture.Scale);
    cInput::AddEvent(gesture, false);
    Center = center;
}

void cInput_GestureRecognizer::FingerUp(int id) {
    if (Finger0 == -1) return;
    // A lone finger's lift resets every field to its default.
    if (id == Finger0 && Finger1 == -1) {
        Queue(cGestureType::OneFinger, cGesturePhase::Up, cVec2::Zero, cVec2::Zero);
        *this = cInput_GestureRecognizer();
        return;
    }
    if (Finger1 == -1 || (id != Finger0 && id != Finger1)) return;
    Queue(cGestureType::TwoFingers, cGesturePhase::Up, cVec2::Zero, cVec2::Zero);
    // The remaining finger goes on as a drag.
    if (id == Finger0) {
        Finger0 = Finger1;
        Pos0 = Pos1;
    }
    Finger1 = -1;
    Pos1 = cVec2(0, 0);
    Center = cVec2(0, 0);
    Queue(cGestureType::OneFinger, cGesturePhase::Down, Pos0, cVec2::Zero);
}

}  // namespace orvex
