/*
 * Keeps a list of timed vibration requests. AddVibration appends one with its end time,
 * UpdateVibrations drops the expired ones, and StopVibrations drops all of them. SetVibration
 * ignores its arguments.
 */
#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "platform/cInputState.h"

namespace orvex {

int cInput_Debug::StopVibrationsCalls = 0;

void cInput::AddVibration(float left, float right, float durationSec) {
    cInput_S.Vibrations.Add(cInput_Vibration{left, right, cTimer::GetTimeSec() + durationSec});
}

void cInput::StopVibrations() {
    cInput_Debug::StopVibrationsCalls++;
    cInput_S.Vibrations.Clear();
}

void cInput::UpdateVibrations() {
    float now = cTimer::GetTimeSec();
    // Walking backward keeps RemoveAt from shifting entries not yet checked.
    for (int i = cInput_S.Vibrations.Count() - 1; i >= 0; i--)
        if (cInput_S.Vibrations[i].EndTimeSec < now) cInput_S.Vibrations.RemoveAt(i);
}

void cInput::SetVibration(float left, float right) {
    (void)left;
    (void)right;
}

}  // namespace orvex
