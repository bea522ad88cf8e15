// The per-frame poll: the keyboard state for IsDown, the character events of
// new presses and of held keys (a delay, then a steady rate), and the pad.
#include <cmath>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "platform/cInputState.h"
#include "widgets/cTheme.h"

namespace orvex {

bool cInput::IsDown(int code) {
    Init();
    if (unsigned(code) < unsigned(cInputCode::KeyboardCount)) return cInput_KeyboardState.Down[code];
    int button = cInput_MouseButtonIndex(code);
    if (button >= 0) return cInput_S.MouseButtons[button];
    int pad = code - cInputCode::FirstGamepad;
    if (unsigned(pad) < unsigned(cInputCode::GamepadCount)) return cInput_S.Gamepad.Buttons[pad];
    return false;  // the wheel codes are never held
}

// How many repeats fell due from *next up to now, one per rate; *next moves
// past them. A poll that comes late emits every repeat it missed.
static int DueRepeats(float now, float rate, float* next) {
    if (!(rate > 0.0f)) return 0;
    float n = (now - *next + rate) / rate;
    float whole = std::floor(n);
    *next = now + rate - (n - whole) * rate;
    return int(whole);
}

// With Control or Alt held, and for editing keys, the event carries the key
// code instead of the character: that is how shortcuts reach OnChar.
static void QueueChar(int code, bool modified, const cInput::KeyboardState& cur) {
    bool byCode = modified || cInput_CharClass(code) == cInputCharClass::Editing;
    cInput::AddEvent(byCode ? cInputEvent::NewChar(code, -1) : cInputEvent::NewChar(-1, cur.Chars[code]), false);
}

static void PollGamepad(float now) {
    for (int b = 0; b < cInputCode::GamepadCount; b++) {
        int code = cInputCode::FirstGamepad + b;
        bool was = cInput_S.Gamepad.Buttons[b];
        const bool is = false;  // no pad is read on this platform
        float& next = cInput_S.GamepadRepeatTimeSec[b];
        if (!was && is) next = now + cTheme::GamepadRepeatDelaySec;
        if (was && !is) next = 0.0f;
        if (was == is) {
            if (next == 0.0f || now < next) continue;
            for (int i = DueRepeats(now, cTheme::GamepadRepeatRateSec, &next); i > 0; i--)
                cInput::AddEvent(cInputEvent::NewChar(code, -1), false);
        } else if (is) {
            cInput::AddEvent(cInputEvent::NewKey(code, true), false);
            cInput::AddEvent(cInputEvent::NewChar(code, -1), false);
        } else {
            cInput::AddEvent(cInputEvent::NewKey(code, false), true);
        }
    }
}

static void PollCharacters(const cInput::KeyboardState& prev, const cInput::KeyboardState& cur, float now) {
    float* next = cInput_S.CharRepeatTimeSec;
    bool modified = cur.Down[cInputCode::Control] || cur.Down[cInputCode::Alt];
    bool modifierReleased = (prev.Down[cInputCode::Control] && !cur.Down[cInputCode::Control]) ||
                            (prev.Down[cInputCode::Alt] && !cur.Down[cInputCode::Alt]);
    if (modifierReleased)
        for (int k = 0; k < cInputCode::KeyboardCount; k++) next[k] = 0.0f;

    // The lowest newly pressed character key types at once and stops the others.
    int typing = -1;
    for (int k = 0; k < cInputCode::KeyboardCount && typing == -1; k++)
        if (cInput_CharClass(k) != cInputCharClass::None && cur.Down[k] && !prev.Down[k]) typing = k;
    if (typing != -1) {
        QueueChar(typing, modified, cur);
        next[typing] = now + cTheme::CharRepeatDelaySec;
    }

    for (int k = 0; k < cInputCode::KeyboardCount; k++) {
        if (cInput_CharClass(k) == cInputCharClass::None) continue;
        if ((!cur.Down[k] && prev.Down[k]) || (typing != -1 && k != typing)) {
            next[k] = 0.0f;
            continue;
        }
        if (next[k] == 0.0f || now < next[k]) continue;
        for (int i = DueRepeats(now, cTheme::CharRepeatRateSec, &next[k]); i > 0; i--) QueueChar(k, modified, cur);
        typing = k;  // one key repeats at a time
    }
}

void cInput::Acquire() {
    Init();
    UpdateVibrations();
    static KeyboardState cur;
    KeyboardState& prev = cInput_KeyboardState;
    cur.Clear();
    if (!AcquireKeyboard(&cur)) cur = prev;
    float now = cTimer::GetSystemTimeSec();

    PollGamepad(now);
    PollCharacters(prev, cur, now);

    prev = cur;
    cInput_S.Gamepad = cInput_GamepadRecord();
    if (!EnableEvents()) FreeEvents();
}

}  // namespace orvex
