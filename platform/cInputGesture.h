// cInput_GestureRecognizer: turns touch events into one- and two-finger
// gestures (drag; centre movement, turn and squared-distance ratio).
#pragma once

#include "foundation/cVec2.h"
#include "platform/cInputEvent.h"

namespace orvex {

/*
================================================================================
cInput_GestureRecognizer

Sees every event cInput::AddEvent queues, before it is queued, and queues its
gestures through AddEvent, so they come ahead of the touch that caused them.
Tracks at most two fingers; a third is ignored.
================================================================================
*/
class cInput_GestureRecognizer {
public:
    int Finger0 = -1;             // first finger's identifier, -1 for none
    int Finger1 = -1;             // second finger's identifier, -1 for none
    cVec2 Pos0 = cVec2(0, 0);     // last position of the first finger
    cVec2 Pos1 = cVec2(0, 0);     // last position of the second finger
    cVec2 Center = cVec2(0, 0);   // centre of both at the last two-finger event

    // Made by the first cInput::AddEvent; lives until exit.
    static cInput_GestureRecognizer* GetInstance();

    // Reacts to touch events only.
    void AddEvent(const cInputEvent* event);

private:
    void FingerDown(int id, const cVec2& pos);
    void FingerMove(int id, const cVec2& pos);
    void FingerUp(int id);
};

}  // namespace orvex
