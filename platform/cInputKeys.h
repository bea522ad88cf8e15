// Key codes (0-92 keyboard, 93-99 mouse buttons and wheel, 100-123 gamepad),
// their fixed names and the character class of each code.
#pragma once

namespace orvex {

// The codes the engine names in its own code; the rest are known by name
// (cInput::ToCode). Letters A-Z are A + 0..25, NumPad0-9 NumPad0 + 0..9.
struct cInputCode {
    enum Enum {
        Esc = 0,
        BackSpace = 25,
        Tab = 26,
        Delete = 29,
        Home = 30,
        End = 31,
        Up = 34,
        Down = 35,
        Left = 36,
        Right = 37,
        Enter = 39,
        Shift = 47,
        Control = 48,
        Alt = 49,
        Space = 50,
        A = 52,
        NumPad0 = 78,
        LeftButton = 93,
        RightButton = 94,
        MiddleButton = 95,
        WheelUp = 96,
        WheelDown = 97,
        XButton1 = 98,
        XButton2 = 99,
        FirstGamepad = 100,
        Start = 104,
        LeftThumbUp = 107,
        LeftThumbDown = 108,
        RightThumbUp = 112,
        RightThumbDown = 113,
        GamepadA = 118,  // "(A)"

        KeyboardCount = 93,  // codes 0-92 are keyboard keys
        GamepadCount = 24,   // codes 100-123
        Count = 124,
    };
};

// What character events a keyboard key makes.
struct cInputCharClass {
    enum Enum {
        None = 0,       // no character events
        Printable = 1,  // character events carry the key's character
        Editing = 2,    // character events carry the key code
    };
};

// Name of a code 0-123 ("Esc" ... "RightTrigger"); null outside.
const char* cInput_KeyName(int code);
// Character class of a code; None outside 0-92.
cInputCharClass::Enum cInput_CharClass(int code);
// GDK keysym of a keyboard code 0-92; 0 outside.
unsigned cInput_KeySym(int code);
// Index 0-4 of a mouse-button code in the button flags; -1 for other codes.
int cInput_MouseButtonIndex(int code);

}  // namespace orvex
