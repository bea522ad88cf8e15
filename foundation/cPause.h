// cPause: the system pause (set by the platform layer while the window is
// inactive or a modal window is open) and the user pause (set by the
// application). Either one stops the pausable frame time.
#pragma once

namespace orvex {

extern bool cPause_SystemPause;
extern bool cPause_UserPause;

/*
================================================================================
cPause

Both flags belong to the main thread. When their union changes, audio is
paused or resumed, and on pausing the gamepad vibrations stop.
================================================================================
*/
class cPause {
public:
    static bool GetSystemPause() { return cPause_SystemPause; }
    static bool GetUserPause() { return cPause_UserPause; }
    static bool GetPause() { return cPause_SystemPause || cPause_UserPause; }

    // Leaving the system pause first advances the frame clock while the flag
    // is still set, so the paused interval counts nowhere.
    static void SetSystemPause(bool on);
    static void SetUserPause(bool on);
};

}  // namespace orvex
