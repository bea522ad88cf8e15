// The key tables of the X keyboard: each keyboard code's hardware keycode,
// the alternate keys that count as Shift, Control, Alt and Enter, and which
// keys the GTK key handler holds down.
#pragma once

#include <mutex>

#include "foundation/cList.h"

namespace orvex {

struct cLinuxMain_KeyTables {
    cList<int> KeySyms;       // keysym of each keyboard code 0-92
    cList<int> Codes;         // its hardware keycode (the keymap's first); 0 when the keyboard lacks it
    cList<int> EnterCodes;    // Return, KP_Enter
    cList<int> ShiftCodes;    // Shift_L, Shift_R
    cList<int> ControlCodes;  // Control_L, Control_R
    cList<int> AltCodes;      // Alt_L, Alt_R, Super_L, Super_R
    cList<bool> Repeated;     // 93 entries: held according to the key handler
    int CodeOf[256];          // the lowest code of each hardware keycode, -1 for none (the key handler's lookup)
    bool Built = false;
};

// Builds the tables from the default keymap once (the process entry does it
// first; the accessors below do it on first use). Without a display every
// keycode stays 0 and the next call tries again.
void cLinuxMain_InitKeys();
// The tables, built on first use.
cLinuxMain_KeyTables& cLinuxMain_GetKeyTables();
// The hardware keycodes of codes 0-92, and of the two Enter keys, for the
// file layer's text-entry windows.
const cList<int>& cLinuxMain_GetCodes();
const cList<int>& cLinuxMain_GetEnterCodes();

// Guards the X key-vector reads of the keyboard poll.
std::mutex& cLinuxMain_GetKeysMutex();

}  // namespace orvex
