/*
 * Keeps the two pause flags. Audio, and the gamepad vibrations when pausing, are touched only when
 * the union of the flags changes.
 */
#include "foundation/cPause.h"

#include "foundation/cTimer.h"
#include "platform/cAudio.h"
#include "platform/cInput.h"

namespace orvex {

bool cPause_SystemPause = false;
bool cPause_UserPause = false;

static void OnPauseChanged(bool paused) {
    cAudio::SetPause(paused);
    if (paused) cInput::StopVibrations();
}

void cPause::SetSystemPause(bool on) {
    bool wasPaused = GetPause();
    if (cPause_SystemPause && !on) cTimer::Acquire();
    cPause_SystemPause = on;
    // The union is compared before and after. Setting the flag to its current value, or changing
    // it while the user pause holds, calls nothing.
    if (GetPause() != wasPaused) OnPauseChanged(GetPause());
}

void cPause::SetUserPause(bool on) {
    bool wasPaused = GetPause();
    cPause_UserPause = on;
    if (GetPause() != wasPaused) OnPauseChanged(GetPause());
}

}  // namespace orvex
