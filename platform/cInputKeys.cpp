/*
 * Fixed tables map the engine's input codes to names and GDK keysyms, with lookups over them.
 * s_Names covers every code 0-123 and backs cInput_KeyName, ToString and the name search in
 * cInput::ToCode. s_KeySyms covers only keyboard codes 0-92. Each lookup checks its range with an
 * unsigned compare, so negative codes fall outside as well.
 */
#include "platform/cInputKeys.h"

#include <gdk/gdkkeysyms.h>

#include "platform/cInput.h"

namespace orvex {

// Entry i is the name of code i. Inserting or moving a name shifts every later code, and that
// breaks cInputCode's values and the fixed numbers in cInput_CharClass.
static const char* const s_Names[cInputCode::Count] = {
    "Esc", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",                      // 0-12
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "=",                                             // 13-24
    "BackSpace", "Tab", "CapsLock", "Insert", "Delete", "Home", "End", "PageUp", "PageDown",               // 25-33
    "Up", "Down", "Left", "Right", "\\", "Enter", "[", "]", ";", "'", ",", ".", "/",                        // 34-46
    "Shift", "Control", "Alt", "Space", "~",                                                                // 47-51
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",                                        // 52-64
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",                                        // 65-77
    "NumPad0", "NumPad1", "NumPad2", "NumPad3", "NumPad4",                                                  // 78-82
    "NumPad5", "NumPad6", "NumPad7", "NumPad8", "NumPad9",                                                  // 83-87
    "Add", "Subtract", "Multiply", "Divide", "Decimal",                                                     // 88-92
    "LeftButton", "RightButton", "MiddleButton", "WheelUp", "WheelDown", "XButton1", "XButton2",            // 93-99
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "Start", "Back",                                         // 100-105
    "LeftThumb", "LeftThumbUp", "LeftThumbDown", "LeftThumbLeft", "LeftThumbRight",                         // 106-110
    "RightThumb", "RightThumbUp", "RightThumbDown", "RightThumbLeft", "RightThumbRight",                    // 111-115
    "LeftShoulder", "RightShoulder", "(A)", "(B)", "(X)", "(Y)", "LeftTrigger", "RightTrigger",             // 116-123
};

// The keysym of each keyboard code; the alternates (right Shift, keypad
// Enter, Super...) are in the key tables, not here.
static const unsigned s_KeySyms[cInputCode::KeyboardCount] = {
    GDK_KEY_Escape, GDK_KEY_F1, GDK_KEY_F2, GDK_KEY_F3, GDK_KEY_F4, GDK_KEY_F5, GDK_KEY_F6, GDK_KEY_F7, GDK_KEY_F8,
    GDK_KEY_F9, GDK_KEY_F10, GDK_KEY_F11, GDK_KEY_F12,
    GDK_KEY_0, GDK_KEY_1, GDK_KEY_2, GDK_KEY_3, GDK_KEY_4, GDK_KEY_5, GDK_KEY_6, GDK_KEY_7, GDK_KEY_8, GDK_KEY_9,
    GDK_KEY_minus, GDK_KEY_equal, GDK_KEY_BackSpace, GDK_KEY_Tab, GDK_KEY_Caps_Lock, GDK_KEY_Insert, GDK_KEY_Delete,
    GDK_KEY_Home, GDK_KEY_End, GDK_KEY_Page_Up, GDK_KEY_Page_Down, GDK_KEY_Up, GDK_KEY_Down, GDK_KEY_Left,
    GDK_KEY_Right, GDK_KEY_backslash, GDK_KEY_Return, GDK_KEY_bracketleft, GDK_KEY_bracketright, GDK_KEY_semicolon,
    GDK_KEY_apostrophe, GDK_KEY_comma, GDK_KEY_period, GDK_KEY_slash, GDK_KEY_Shift_L, GDK_KEY_Control_L,
    GDK_KEY_Alt_L, GDK_KEY_space, GDK_KEY_grave,
    GDK_KEY_A, GDK_KEY_B, GDK_KEY_C, GDK_KEY_D, GDK_KEY_E, GDK_KEY_F, GDK_KEY_G, GDK_KEY_H, GDK_KEY_I, GDK_KEY_J,
    GDK_KEY_K, GDK_KEY_L, GDK_KEY_M, GDK_KEY_N, GDK_KEY_O, GDK_KEY_P, GDK_KEY_Q, GDK_KEY_R, GDK_KEY_S, GDK_KEY_T,
    GDK_KEY_U, GDK_KEY_V, GDK_KEY_W, GDK_KEY_X, GDK_KEY_Y, GDK_KEY_Z,
    GDK_KEY_KP_0, GDK_KEY_KP_1, GDK_KEY_KP_2, GDK_KEY_KP_3, GDK_KEY_KP_4, GDK_KEY_KP_5, GDK_KEY_KP_6, GDK_KEY_KP_7,
    GDK_KEY_KP_8, GDK_KEY_KP_9, GDK_KEY_KP_Add, GDK_KEY_KP_Subtract, GDK_KEY_KP_Multiply, GDK_KEY_KP_Divide,
    GDK_KEY_KP_Decimal,
};

const char* cInput_KeyName(int code) {
    // Casting to unsigned turns -1 into a huge value, so one compare rejects both ends.
    return unsigned(code) < unsigned(cInputCode::Count) ? s_Names[code] : nullptr;
}

cInputCharClass::Enum cInput_CharClass(int code) {
    switch (code) {
        // Keys 25, 26, 29 and 34-37 are BackSpace, Tab, Delete and the four arrows.
        case 25: case 26: case 29: case 34: case 35: case 36: case 37:  // BackSpace Tab Delete arrows
            return cInputCharClass::Editing;
        default: break;
    }
    // The printable codes are the digits with - and = (13-24), backslash (38), the brackets and
    // punctuation (40-46), Space (50), ~ (51) and A-Z (52-77). Enter (39), the F keys, the keypad
    // and every code above 92 get None.
    bool printable = (code >= 13 && code <= 24) || code == 38 || (code >= 40 && code <= 46) ||
                     code == 50 || code == 51 || (code >= 52 && code <= 77);
    return printable ? cInputCharClass::Printable : cInputCharClass::None;
}

unsigned cInput_KeySym(int code) {
    // Mouse, wheel and gamepad codes are outside the keyboard range, so they give 0.
    return unsigned(code) < unsigned(cInputCode::KeyboardCount) ? s_KeySyms[code] : 0;
}

// The indices follow cInput_S.MouseButtons' order. WheelUp and WheelDown are not buttons and give
// -1.
int cInput_MouseButtonIndex(int code) {
    switch (code) {
        case cInputCode::LeftButton: return 0;
        case cInputCode::RightButton: return 1;
        case cInputCode::MiddleButton: return 2;
        case cInputCode::XButton1: return 3;
        case cInputCode::XButton2: return 4;
        default: return -1;
    }
}

/* ==== cInput: names ==== */

int cInput::ToCode(const char* name) {
    if (!name) return -1;
    // The search is linear and ignores case, and the first match wins. Example: "numpad3" gives
    // 81, and an unknown name gives -1.
    for (int code = 0; code < cInputCode::Count; code++)
        if (cStr::CompareNoCase(s_Names[code], name) == 0) return code;
    return -1;
}

cStr cInput::ToString(int code) {
    // Out-of-range codes give an empty string, not null.
    const char* name = cInput_KeyName(code);
    return cStr(name ? name : "");
}

}  // namespace orvex
