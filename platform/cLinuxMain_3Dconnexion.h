// cLinuxMain_3Dconnexion: the 3D mouse, read through libspnav from the
// spacenavd daemon once a frame; the application reads the frame's motion
// and the two buttons through cMain_GetTdxState.
#pragma once

#include <mutex>

#include "foundation/cVec.h"
#include "foundation/cVec3.h"

union spnav_event;

/*
================================================================================
cLinuxMain_3Dconnexion

Translation and Rotation are the sums of the current frame's motion events,
as the daemon's raw integers (zero in a frame without motion); Buttons keep
the last press state of buttons 0 and 1 until the next button event.
================================================================================
*/
class cLinuxMain_3Dconnexion {
public:
    orvex::cVec3 Translation = orvex::cVec3(0, 0, 0);
    orvex::cVec3 Rotation = orvex::cVec3(0, 0, 0);
    int Buttons[2] = {0, 0};
    std::mutex Mutex;     // guards the three fields above against a reader on another thread
    bool Enabled = false;  // the daemon connection is open
    // Where events come from: libspnav's poll (0 when none is waiting); tests
    // put a source of their own here.
    int (*PollEvent)(spnav_event* event) = nullptr;

    // Opens the daemon connection and says in the log whether it was found.
    void Init();
    // Drains the daemon's events of this frame; nothing while closed.
    void HandleEvents();
    void Free();
};

extern cLinuxMain_3Dconnexion g_3Dconnexion;

namespace orvex {

// Copies the frame's motion and the buttons into each output that is given.
void cMain_GetTdxState(cVec3* translation, cVec3* rotation, cVec<int, 2>* buttons);
// Motion values are per frame, not per unit of time, on this platform.
bool cMain_TdxTimeProportional();

}  // namespace orvex
