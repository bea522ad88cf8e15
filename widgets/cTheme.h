// cTheme: how windows are drawn and measured. So far only the input timings
// that the keyboard poll reads.
#pragma once

namespace orvex {

/*
================================================================================
cTheme
================================================================================
*/
class cTheme {
public:
    // Input timings in seconds, read on every keyboard poll.
    static float CharRepeatDelaySec;     // before a held key repeats its character
    static float CharRepeatRateSec;      // between character repeats
    static float GamepadRepeatDelaySec;  // before a held gamepad button repeats
    static float GamepadRepeatRateSec;   // between gamepad repeats
};

}  // namespace orvex
