// cInput: the input event queue and the polled device state (mouse, keyboard,
// gamepad, vibrations), key names, cursors. A class of static members only.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "platform/cInputEvent.h"
#include "platform/cInputKeys.h"

namespace orvex {

/*
================================================================================
cInput

Sections of the implementation:
  cInput.cpp          the queue, the mouse state taken from it, key press times
  cInputOrient.cpp    home-button orientation of positions
  cInputVibration.cpp gamepad vibrations (none ever run on this platform)
  cInputKeys.cpp      key names and character classes
  cInputKeyboard.cpp  reading the keyboard (X server or an installed source)
  cInputAcquire.cpp   the per-frame poll: key state, characters and repeats
  cLinuxMain_Cursors.cpp   window cursors and the pointer warp
================================================================================
*/
class cInput {
public:
    // --- tables ---

    // Prepares the per-code state once per process; every operation that
    // needs it calls this first.
    static void Init();

    // --- the queue ---

    // Queues an event (at the front with toFront) and takes it over. A null
    // event is ignored; a key event whose code is outside 0-123 is refused
    // and stays the caller's. The gesture recogniser sees each event first
    // and queues the gestures it makes ahead of it.
    static void AddEvent(cInputEvent* event, bool toFront);
    // The oldest event, now the caller's to delete; null when none. Updates
    // the mouse state below from it.
    static cInputEvent* GetEvent();
    // Deletes every queued event and releases the five mouse buttons.
    static void FreeEvents();
    // Always true on this platform.
    static bool EnableEvents() { return true; }

    // --- mouse state of the last event taken ---

    static cVec2 GetMousePosition();
    // Keeps a snapshot of the position and returns it.
    static cVec2 GetMousePositionAcquire();
    static cVec2 GetMousePositionOrient();
    static cVec2 GetMouseDelta();  // movement of the last move; zero after any other event
    static float GetWheelDelta();  // step of the last wheel event; zero after any other event
    static bool IsDoubleClick();   // the last button press was a double click

    // --- home-button orientation (a quarter turn when the device is rotated) ---

    static cVec2 GetPosOrient(const cVec2& pos);
    static cVec2 GetPosUnorient(const cVec2& pos);
    static cVec2 GetDeltaOrient(const cVec2& delta);
    static void UpdateMousePosOrient();

    // --- gamepad (no source on this platform: all zero) ---

    static cVec2 GetLeftThumbPos();
    static cVec2 GetRightThumbPos();
    static float GetLeftTriggerPos();
    static float GetRightTriggerPos();

    // cTimer::GetTimeSec() of the code's last press; 0 for codes outside 0-123.
    static float GetDownTimeSec(int code);

    // --- vibrations ---

    static void AddVibration(float left, float right, float durationSec);
    // Empties the list of running vibrations; the pauses call it.
    static void StopVibrations();
    // Drops the vibrations that have ended.
    static void UpdateVibrations();
    // No device vibrates on this platform.
    static void SetVibration(float left, float right);

    // --- keyboard ---

    // Keyboard codes 0-92: which are held and the character each gives with
    // the modifiers of the moment (-1 for none).
    struct KeyboardState {
        cList<bool> Down;
        cList<int> Chars;

        // Every key up, every character -1, 93 entries each.
        void Clear();
    };

    // Where the keyboard poll reads the keys. The default reads the X server;
    // tests (and anything that must fake held keys or modifiers) install their
    // own. The source receives a cleared state; null restores the X server.
    typedef bool (*KeyboardSource)(KeyboardState* state);
    static void SetKeyboardSource(KeyboardSource source);

    // Held according to the last poll: keyboard codes from the poll, mouse
    // buttons from the last events taken, gamepad buttons from the pad; false
    // for the wheel codes and codes outside 0-123.
    static bool IsDown(int code);
    // The code named so (letters in any case), the lowest one; -1 for none.
    static int ToCode(const char* name);
    // The code's name; empty outside 0-123.
    static cStr ToString(int code);

    // The per-frame poll: reads the keyboard, queues characters with their
    // repeats, then keeps the state for IsDown.
    static void Acquire();
    // Fills state from the keyboard source; all keys up while the program's
    // window is inactive. Always true here.
    static bool AcquireKeyboard(KeyboardState* state);
    // Asks the X server now whether a keyboard code (0-92) is held.
    static bool IsDownAcquire(int code);

    // --- cursors ---

    struct Cursor {
        enum Enum {
            Arrow = 0,
            UpArrow = 1,
            HorizontalDoubleArrow = 2,
            VerticalDoubleArrow = 3,
            BottomLeftCorner = 4,
            BottomRightCorner = 5,
            Move = 6,
            TextBeam = 7,
            Cross = 8,
            Watch = 9,
            Circle = 10,
            Hidden = 11,
            Count = 12,
        };
    };

    // Sets the window's cursor (-1 is the arrow) unless it is already the
    // one set; values outside -1..11 are ignored.
    static void SetCursor(Cursor::Enum cursor);
    // Moves the pointer to a client point (y from the bottom unless topDown).
    static void WarpCursor(int x, int y, bool topDown);
};

// The queue itself, oldest first; the button handler marks its newest event.
cList<cInputEvent*>& cLinuxMain_GetEvents();

// Call counts that tests of the pause rules read.
struct cInput_Debug {
    static int StopVibrationsCalls;
};

}  // namespace orvex
