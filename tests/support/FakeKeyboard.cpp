/*
 * Feeds cInput a keyboard state built from two file-level arrays: which codes are held and what
 * character each gives. FakeSource copies both on each poll, working out built-in characters from
 * Shift as held at that moment. The constructor resets the arrays before installing the source;
 * the destructor removes it.
 */
#include "tests/support/FakeKeyboard.h"

#include "platform/cInput.h"

namespace orvex_test {

using orvex::cInputCode;

static bool s_Down[cInputCode::KeyboardCount];
static int s_Chars[cInputCode::KeyboardCount];  // -2: the built-in character

// The unsigned cast turns a negative code into a large one, so one comparison rejects both ends.
static bool InRange(int code) { return unsigned(code) < unsigned(cInputCode::KeyboardCount); }

static int BuiltInChar(int code, bool shift) {
    // Letters map by offset from A, so A + 2 with Shift held gives 'C'; codes 13 to 22 give '0' to
    // '9'.
    if (code >= cInputCode::A && code < cInputCode::A + 26) return (shift ? 'A' : 'a') + code - cInputCode::A;
    if (code >= 13 && code <= 22) return '0' + code - 13;
    if (code == cInputCode::Space) return ' ';
    return -1;
}

static bool FakeSource(orvex::cInput::KeyboardState* state) {
    bool shift = s_Down[cInputCode::Shift];
    for (int code = 0; code < cInputCode::KeyboardCount; code++) {
        state->Down[code] = s_Down[code];
        state->Chars[code] = s_Chars[code] == -2 ? BuiltInChar(code, shift) : s_Chars[code];
    }
    return true;
}

FakeKeyboard::FakeKeyboard() {
    ReleaseAll();
    // -2 marks every key as using the built-in character until SetChar replaces it.
    for (int& ch : s_Chars) ch = -2;
    orvex::cInput::SetKeyboardSource(FakeSource);
}

FakeKeyboard::~FakeKeyboard() { orvex::cInput::SetKeyboardSource(nullptr); }

void FakeKeyboard::Press(int code) {
    if (InRange(code)) s_Down[code] = true;
}

void FakeKeyboard::Release(int code) {
    if (InRange(code)) s_Down[code] = false;
}

void FakeKeyboard::ReleaseAll() {
    for (bool& down : s_Down) down = false;
}

void FakeKeyboard::SetChar(int code, int ch) {
    if (InRange(code)) s_Chars[code] = ch;
}

}  // namespace orvex_test
