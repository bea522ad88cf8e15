/*
 * Builds the key tables once from GDK's default keymap and hands them to the key handler and the
 * text-entry windows. cLinuxMain_InitKeys gives each keyboard code its keysym and the keymap's
 * first hardware keycode, fills the alias lists for Enter, Shift, Control and Alt, and inverts the
 * codes into CodeOf for lookup by keycode. Every accessor calls cLinuxMain_InitKeys first, so a
 * build without a display is retried on the next use. cLinuxMain_RepeatedClear uses Repeated,
 * which the key handler keeps, to queue releases for keys still marked held.
 */
#include "platform/cLinuxMain_Keys.h"

#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>

#include <initializer_list>

#include "platform/cInput.h"
#include "platform/cLinuxMain.h"

namespace orvex {

// The one table set in the process; cLinuxMain_GetKeyTables returns it by reference.
static cLinuxMain_KeyTables s_Tables;

// The hardware keycode of the keymap's first entry for a keysym, 0 for none.
static int KeyCodeOf(GdkKeymap* keymap, unsigned keysym) {
    if (!keymap) return 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    int code = 0;
    // GDK allocates the entries array; it is freed whether or not a keycode was found.
    if (gdk_keymap_get_entries_for_keyval(keymap, keysym, &keys, &count) && count > 0) code = int(keys[0].keycode);
    g_free(keys);
    return code;
}

static void Fill(cList<int>* codes, GdkKeymap* keymap, std::initializer_list<unsigned> keysyms) {
    codes->Clear();
    // One entry per keysym, in the given order, 0 for a missing key; the key handler maps every
    // alias to entry 0.
    for (unsigned keysym : keysyms) codes->Add(KeyCodeOf(keymap, keysym));
}

void cLinuxMain_InitKeys() {
    cLinuxMain_KeyTables& t = s_Tables;
    if (t.Built) return;
    // Without a default display there is no keymap, so every keycode becomes 0 and Built stays
    // false.
    GdkKeymap* keymap = gdk_display_get_default() ? gdk_keymap_get_default() : nullptr;
    t.KeySyms.Clear();
    t.Codes.Clear();
    for (int i = 0; i < cInputCode::KeyboardCount; i++) {
        t.KeySyms.Add(int(cInput_KeySym(i)));
        t.Codes.Add(KeyCodeOf(keymap, cInput_KeySym(i)));
    }
    Fill(&t.EnterCodes, keymap, {GDK_KEY_Return, GDK_KEY_KP_Enter});
    Fill(&t.ShiftCodes, keymap, {GDK_KEY_Shift_L, GDK_KEY_Shift_R});
    Fill(&t.ControlCodes, keymap, {GDK_KEY_Control_L, GDK_KEY_Control_R});
    Fill(&t.AltCodes, keymap, {GDK_KEY_Alt_L, GDK_KEY_Alt_R, GDK_KEY_Super_L, GDK_KEY_Super_R});
    for (int& code : t.CodeOf) code = -1;
    // Two codes may share a keycode: if codes 5 and 40 both have keycode 36, code 5 is written
    // last and CodeOf[36] is 5. Keycode 0 is skipped, so it keeps -1.
    for (int i = cInputCode::KeyboardCount - 1; i >= 0; i--)  // downwards: the lowest code wins
        if (t.Codes[i] > 0 && t.Codes[i] < 256) t.CodeOf[t.Codes[i]] = i;
    // Resized only when its size is wrong, so a rebuild after a failed first try keeps the held
    // state.
    if (t.Repeated.Count() != cInputCode::KeyboardCount) {
        t.Repeated.Clear();
        t.Repeated.Add(false, cInputCode::KeyboardCount);
    }
    t.Built = keymap != nullptr;
}

cLinuxMain_KeyTables& cLinuxMain_GetKeyTables() {
    cLinuxMain_InitKeys();
    return s_Tables;
}

const cList<int>& cLinuxMain_GetCodes() { return cLinuxMain_GetKeyTables().Codes; }
const cList<int>& cLinuxMain_GetEnterCodes() { return cLinuxMain_GetKeyTables().EnterCodes; }

std::mutex& cLinuxMain_GetKeysMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

// A modal window swallowed the releases of the keys held when it opened.
void cLinuxMain_RepeatedClear() {
    cList<bool>& repeated = cLinuxMain_GetKeyTables().Repeated;
    // Each held code is cleared and gets a queued release, so the engine sees no key stuck down.
    for (int code = 0; code < repeated.Count(); code++) {
        if (!repeated[code]) continue;
        repeated[code] = false;
        cInput::AddEvent(cInputEvent::NewKey(code, false), false);
    }
}

}  // namespace orvex
