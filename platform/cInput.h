// cInput: polled device state and the queued input events. Only the calls
// that the frame clock, the pauses and the modal windows make exist so far.
#pragma once

namespace orvex {

/*
================================================================================
cInput
================================================================================
*/
class cInput {
public:
    // Empties the list of running gamepad vibrations; called when the frame
    // clock is reset and whenever the pause state becomes paused.
    static void StopVibrations();

    // Under the input mutex, deletes every queued input event.
    static void FreeEvents();
};

// Call counts that tests of the pause rules read.
struct cInput_Debug {
    static int StopVibrationsCalls;
};

}  // namespace orvex
