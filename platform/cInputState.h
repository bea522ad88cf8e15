// The state that the input files share and no caller sees: the queue, the
// mouse, key and gamepad records, the repeat clocks. Only platform/cInput*.cpp
// and the GTK input handlers include this header.
#pragma once

#include "platform/cInput.h"

namespace orvex {

// The pad's last reading; all zero on this platform.
struct cInput_GamepadRecord {
    bool Buttons[cInputCode::GamepadCount] = {};  // codes 100-123
    cVec2 LeftThumb = cVec2(0, 0);
    cVec2 RightThumb = cVec2(0, 0);
    float LeftTrigger = 0.0f;
    float RightTrigger = 0.0f;
};

struct cInput_Vibration {
    float Left;
    float Right;
    float EndTimeSec;  // cTimer::GetTimeSec() when it ends
};

// Every member starts zero or empty and is constant-initialised, so a static
// initialiser elsewhere may already queue events.
struct cInput_State {
    bool Inited = false;
    cList<cInputEvent*> Events;  // the queue, oldest first; under cMutex's InputMutex

    cVec2 MousePos = cVec2(0, 0);         // of the last mouse event taken
    cVec2 MousePosOrient = cVec2(0, 0);   // the same in home-button orientation
    cVec2 MousePosAcquire = cVec2(0, 0);  // snapshot of GetMousePositionAcquire
    cVec2 MouseDelta = cVec2(0, 0);
    float WheelDelta = 0.0f;
    bool DoubleClick = false;
    bool MouseButtons[5] = {};  // Left, Right, Middle, XButton1, XButton2

    float DownTimeSec[cInputCode::Count] = {};  // cTimer::GetTimeSec() of each code's last press
    cInput_GamepadRecord Gamepad;
    cList<cInput_Vibration> Vibrations;

    cInput::KeyboardSource KeyboardSource = nullptr;       // null: the X server
    float CharRepeatTimeSec[cInputCode::KeyboardCount] = {};  // next repeat of a held key; 0: none
    float GamepadRepeatTimeSec[cInputCode::GamepadCount] = {};
};

extern cInput_State cInput_S;
// The keyboard as the last poll saw it: what IsDown answers from.
extern cInput::KeyboardState cInput_KeyboardState;

}  // namespace orvex
