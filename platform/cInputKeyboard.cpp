// Reading the keyboard: the X server's key vector and XKB's translation of
// each key to the character it gives with the current modifiers, or a source
// that a test installs instead.
#include "platform/cInput.h"
#include "platform/cInputState.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"

// After the engine's headers: X defines None as a macro.
#include <X11/XKBlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace orvex {

/* ==== cInput::KeyboardState ==== */

void cInput::KeyboardState::Clear() {
    Down.Clear();
    Down.Add(false, cInputCode::KeyboardCount);
    Chars.Clear();
    Chars.Add(-1, cInputCode::KeyboardCount);
}

void cInput::SetKeyboardSource(KeyboardSource source) { cInput_S.KeyboardSource = source; }

/* ==== cInput: the X keyboard ==== */

static Display* XDisplay() {
    GdkDisplay* display = gdk_display_get_default();
    return display ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

static bool IsKeyInVector(const char keys[32], int keycode) {
    return unsigned(keycode) < 256u && (keys[keycode / 8] >> (keycode % 8)) & 1;
}

static bool IsAnyInVector(const char keys[32], const cList<int>& keycodes) {
    for (int i = 0; i < keycodes.Count(); i++)
        if (IsKeyInVector(keys, keycodes[i])) return true;
    return false;
}

static void QueryKeymap(Display* display, char keys[32]) {
    std::lock_guard<std::mutex> lock(cLinuxMain_GetKeysMutex());
    XQueryKeymap(display, keys);
}

// Right Shift counts as Shift, right Control as Control, right Alt and both
// Super keys as Alt, keypad Enter as Enter.
static bool IsDownInVector(const char keys[32], int code, const cLinuxMain_KeyTables& tables) {
    if (IsKeyInVector(keys, tables.Codes[code])) return true;
    switch (code) {
        case cInputCode::Shift: return IsAnyInVector(keys, tables.ShiftCodes);
        case cInputCode::Control: return IsAnyInVector(keys, tables.ControlCodes);
        case cInputCode::Alt: return IsAnyInVector(keys, tables.AltCodes);
        case cInputCode::Enter: return IsAnyInVector(keys, tables.EnterCodes);
        default: return false;
    }
}

// The character each key gives with the modifiers in effect; keys whose
// translation is not one byte keep -1.
static const unsigned MapParts = XkbAllMapComponentsMask & ~XkbVirtualModMapMask;  // 127: what translation needs

static void ReadChars(Display* display, const cLinuxMain_KeyTables& tables, cInput::KeyboardState* state) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return;
    XkbDescPtr map = XkbGetMap(display, MapParts, XkbUseCoreKbd);
    if (!map) return;
    XkbStateRec xkbState;
    XkbGetState(display, XkbUseCoreKbd, &xkbState);
    for (int code = 0; code < cInputCode::KeyboardCount; code++) {
        unsigned modsUsed = 0;
        KeySym keysym = NoSymbol;
        if (!XkbTranslateKeyCode(map, KeyCode(tables.Codes[code]), xkbState.mods, &modsUsed, &keysym)) continue;
        char text[32];
        int extra = 0;
        if (XkbTranslateKeySym(display, &keysym, 0, text, sizeof(text), &extra) == 1)
            state->Chars[code] = int(static_cast<signed char>(text[0]));
    }
    XkbFreeKeyboard(map, MapParts, True);
}

static bool IsWindowActive() {
    GtkWidget* window = cLinuxMain_GetWindow();
    return window && GTK_IS_WINDOW(window) && gtk_window_is_active(GTK_WINDOW(window));
}

bool cInput::AcquireKeyboard(KeyboardState* state) {
    if (cInput_S.KeyboardSource) return cInput_S.KeyboardSource(state);
    Display* display = XDisplay();
    if (!display || !IsWindowActive()) {
        state->Clear();
        return true;
    }
    const cLinuxMain_KeyTables& tables = cLinuxMain_GetKeyTables();
    char keys[32];
    QueryKeymap(display, keys);
    for (int code = 0; code < cInputCode::KeyboardCount; code++) state->Down[code] = IsDownInVector(keys, code, tables);
    ReadChars(display, tables, state);
    return true;
}

bool cInput::IsDownAcquire(int code) {
    Display* display = XDisplay();
    if (unsigned(code) >= unsigned(cInputCode::KeyboardCount) || !display) return false;
    char keys[32];
    QueryKeymap(display, keys);
    return IsDownInVector(keys, code, cLinuxMain_GetKeyTables());
}

}  // namespace orvex
