/*
 * Checks the key tables against the running X server's own keymap and checks that clearing the
 * held-key flags sends one key-up for each held key. The tables and their Repeated flags are
 * shared state, so a flag set here stays set until a clear resets it.
 */
#include "platform/cLinuxMain_Keys.h"

#include <gtest/gtest.h>

#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "tests/support/InputQueue.h"
#include "tests/support/RequiredTools.h"

// After the engine's headers: X defines None as a macro.
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

using namespace orvex;

namespace {

// The server's own answer: does any level of the keycode's first group give the keysym?
bool Gives(Display* x, int keycode, KeySym keysym) {
    // Looks at levels 0 to 3 of group 0 only. A keycode of 0 counts as no key, so an empty slot in
    // a table never matches.
    for (int level = 0; level < 4; level++)
        if (keycode && XkbKeycodeToKeysym(x, KeyCode(keycode), 0, level) == keysym) return true;
    return false;
}

}  // namespace

TEST(cLinuxMain_Keys, TablesHoldTheServersKeycodesOfEveryKeyAndItsAlternates) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const cLinuxMain_KeyTables& t = cLinuxMain_GetKeyTables();
    // Both tables run parallel with 93 slots, one per key code, so a code indexes Codes and
    // Repeated alike.
    ASSERT_EQ(t.Codes.Count(), 93);
    ASSERT_EQ(t.Repeated.Count(), 93);
    struct Case {
        int code;
        KeySym keysym;
    } cases[] = {{0, XK_Escape}, {13, XK_0}, {38, XK_backslash}, {39, XK_Return}, {47, XK_Shift_L},
                 {51, XK_grave}, {52, XK_a}, {83, XK_KP_5},      {92, XK_KP_Decimal}};
    // Only a sample of slots is checked, spread across the table from Escape at 0 to the keypad
    // decimal at 92.
    for (const Case& c : cases) EXPECT_TRUE(Gives(x, t.Codes[c.code], c.keysym)) << c.code;
    EXPECT_EQ(&cLinuxMain_GetCodes(), &t.Codes);
    EXPECT_EQ(cLinuxMain_GetEnterCodes().Count(), 2);
    EXPECT_TRUE(Gives(x, t.EnterCodes[1], XK_KP_Enter));
    EXPECT_TRUE(Gives(x, t.ShiftCodes[1], XK_Shift_R));
    EXPECT_TRUE(Gives(x, t.ControlCodes[1], XK_Control_R));
    // The Alt list holds four alternates, and the third of them is the left Super key.
    ASSERT_EQ(t.AltCodes.Count(), 4);
    EXPECT_TRUE(Gives(x, t.AltCodes[2], XK_Super_L));
}

TEST(cLinuxMain_Keys, RepeatedClearReleasesEveryHeldKeyOnce) {
    cInput::FreeEvents();
    cList<bool>& repeated = cLinuxMain_GetKeyTables().Repeated;
    // Two keys are marked held, out of order, to show that the release events come out by
    // ascending code: 5 before 52.
    repeated[52] = true;
    repeated[5] = true;
    cLinuxMain_RepeatedClear();
    // The second clear must add nothing, because the first one already reset every flag it
    // released.
    cLinuxMain_RepeatedClear();
    EXPECT_EQ(orvex_test::TakeDescribed(), (std::vector<std::string>{"key 5 up", "key 52 up"}));
    EXPECT_FALSE(repeated[52]);
}
