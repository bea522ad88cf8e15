/*
 * Tests the GTK input handlers by passing them hand-made events (SendButton, SendMotion,
 * SendScroll and Key) and reading the input queue back as text lines with TakeDescribed.
 * ClientArea gives each test a 300 by 200 window, so a bottom-up y is 200 minus the top-down y.
 * The tests cover mouse buttons, motion, scrolling, the key tables, held keys and their release
 * for a modal window, and pen and eraser input from fake tablet devices. A last test runs the
 * whole program under its own X server.
 */
#include "platform/cLinuxMain_Handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"
#include "platform/cLinuxMain_Tablet.h"
#include "tests/support/ClientWindow.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/InputQueue.h"
#include "tests/support/RequiredTools.h"

// After the engine's headers: X defines None as a macro.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#undef Status  // a macro of Xlib's; the tool result has a field of that name

using namespace orvex;
using orvex_test::FakeDevice;
using orvex_test::SendButton;
using orvex_test::SendMotion;
using orvex_test::SendScroll;
using orvex_test::TakeDescribed;

namespace {

typedef std::vector<std::string> Lines;

// The program's window with a drawing area 300 x 200 pixels, so that a
// top-down y of 20 is 180 from the bottom.
class ClientArea : public testing::Test {
protected:
    // The window member is built before SetUp runs; SetUp clears the queue so each test starts
    // empty.
    void SetUp() override {
        ASSERT_TRUE(orvex_test::DisplayOpen());
        cInput::FreeEvents();
    }
    // Clears the tablet state, so the next test sees no pen or eraser from this one; nothing is
    // cleared when the window never opened.
    void TearDown() override {
        if (!window.IsOpen()) return;
        cInput::FreeEvents();
        cLinuxMain_Stylus = cLinuxMain_Eraser = nullptr;
        cLinuxMain_Tablet::PenPressed = cLinuxMain_Tablet::EraserUsed = false;
    }
    orvex_test::ClientWindow window{300, 200};
};

// The keycode the X server gives a keysym, 0 when its keyboard lacks it.
int KeycodeOf(KeySym keysym) { return XKeysymToKeycode(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), keysym); }

// Only the hardware keycode is set; a keysym the server lacks arrives as keycode 0.
void Key(GdkEventType type, KeySym keysym) {
    GdkEvent* e = gdk_event_new(type);
    e->key.hardware_keycode = guint16(KeycodeOf(keysym));
    cLinuxMain_KeyboardHandler(nullptr, &e->key, nullptr);
    gdk_event_free(e);
}

// Hand-made tablet devices have pressure as their only axis, 0..2048.
const std::vector<GdkDeviceAxis> PressureOnly = {{GDK_AXIS_PRESSURE, 0, 2048}};

}  // namespace

/*
================================================================================
Buttons, motion and scroll
================================================================================
*/

TEST_F(ClientArea, ADoubleClickQueuesPressReleaseAndAMarkedPressInBottomUpWholePixels) {
    // GTK sends a plain press before each double press. The handler marks the press already queued
    // as double instead of queuing another, and the triple press queues nothing. The position
    // 10.9, 20.7 is cut to 10, 20, which is 180 from the bottom.
    SendButton(GDK_BUTTON_PRESS, 1, 10.9, 20.7);
    SendButton(GDK_BUTTON_RELEASE, 1, 10.9, 20.7);
    SendButton(GDK_BUTTON_PRESS, 1, 10.9, 20.7);
    SendButton(GDK_2BUTTON_PRESS, 1, 10.9, 20.7);
    SendButton(GDK_BUTTON_RELEASE, 1, 10.9, 20.7);
    SendButton(GDK_3BUTTON_PRESS, 1, 10.9, 20.7);
    EXPECT_EQ(TakeDescribed(), (Lines{"key 93 down 10,180", "key 93 up 10,180", "key 93 down double 10,180",
                                      "key 93 up 10,180"}));
    SendButton(GDK_BUTTON_PRESS, 2, 0, 0);
    SendButton(GDK_BUTTON_PRESS, 3, 0, 0);
    SendButton(GDK_2BUTTON_PRESS, 1, 0, 0);  // not the newest event's button: marks nothing
    // Button 2 queues key 95 and button 3 queues key 94; buttons 4 and 8 queue nothing.
    SendButton(GDK_BUTTON_PRESS, 4, 0, 0);
    SendButton(GDK_BUTTON_PRESS, 8, 0, 0);
    EXPECT_EQ(TakeDescribed(), (Lines{"key 95 down 0,200", "key 94 down 0,200"}));
}

TEST_F(ClientArea, TheFirstMotionHasNoMovementLaterOnesMoveBottomUp) {
    // The handler keeps the last position, so only the first motion in a new process has no
    // earlier point and a zero movement.
    ORVEX_IN_FRESH_PROCESS({
        SendMotion(100.8, 50.2);
        SendMotion(100.2, 45.9);  // up by 5 pixels
        SendMotion(-0.5, 45);     // truncated toward zero
        Lines lines = TakeDescribed();
        ORVEX_CHILD_CHECK((lines == Lines{"move 100,150 d0,0", "move 100,155 d0,5", "move 0,155 d-100,0"}));
    });
}

TEST_F(ClientArea, ScrollingDownIsWheelDownEveryOtherDirectionWheelUpWithNoRelease) {
    // Any scroll sets this to -1, whatever value it had before.
    cLinuxMain_EndTabletTimeSec = 3.0f;
    SendScroll(GDK_SCROLL_DOWN, 5, 10);
    SendScroll(GDK_SCROLL_UP, 5, 10);
    SendScroll(GDK_SCROLL_LEFT, 5, 10);
    SendScroll(GDK_SCROLL_RIGHT, 5, 10);
    EXPECT_EQ(TakeDescribed(), (Lines{"wheel 97 -1 5,190", "wheel 96 +1 5,190", "wheel 96 +1 5,190",
                                      "wheel 96 +1 5,190"}));
    EXPECT_EQ(cLinuxMain_EndTabletTimeSec, -1.0f);
}

/*
================================================================================
Keys
================================================================================
*/

TEST_F(ClientArea, AlternateKeysGiveTheirModifierAndKeysOffTheTablesNothing) {
    struct Case {
        KeySym keysym;
        const char* press;  // "" for none
    } cases[] = {
        {XK_Alt_R, "key 49 down"},  {XK_Super_L, "key 49 down"}, {XK_Super_R, "key 49 down"},
        {XK_Shift_R, "key 47 down"}, {XK_Control_R, "key 48 down"}, {XK_KP_Enter, "key 39 down"},
        {XK_Return, "key 39 down"}, {XK_a, "key 52 down"},       {XK_Print, ""},
        {XK_F13, ""},
    };
    // Each keysym is pressed and released; the release line is the press line with "down" replaced
    // by "up".
    for (const Case& c : cases) {
        Key(GDK_KEY_PRESS, c.keysym);
        Key(GDK_KEY_RELEASE, c.keysym);
        std::string press = c.press;
        Lines expected;
        if (!press.empty()) expected = {press, press.substr(0, press.size() - 4) + "up"};
        EXPECT_EQ(TakeDescribed(), expected) << c.keysym;
    }
    // Without a keycode for Print, that case would pass only because keycode 0 is refused.
    ASSERT_NE(KeycodeOf(XK_Print), 0);  // the server has Print: the handler had a keycode to refuse
}

TEST_F(ClientArea, AHeldKeyQueuesOnePressAndOneReleaseAndAModalWindowReleasesItsKeys) {
    // The first press is queued and the repeats are not; Escape maps to key 0.
    for (int i = 0; i < 5; i++) Key(GDK_KEY_PRESS, XK_a);  // GTK repeats presses while a key is held
    Key(GDK_KEY_RELEASE, XK_a);
    Key(GDK_KEY_PRESS, XK_Shift_L);
    Key(GDK_KEY_PRESS, XK_Escape);
    EXPECT_EQ(TakeDescribed(), (Lines{"key 52 down", "key 52 up", "key 47 down", "key 0 down"}));
    // The first call queues releases for the keys still held, Escape and then Shift; the second
    // call adds nothing. After that, Escape pressed again queues a fresh press.
    cLinuxMain_RepeatedClear();  // their releases went to the dialog
    cLinuxMain_RepeatedClear();
    Key(GDK_KEY_PRESS, XK_Escape);
    EXPECT_EQ(TakeDescribed(), (Lines{"key 0 up", "key 47 up", "key 0 down"}));
    // Released so no key stays held; the lines are discarded.
    Key(GDK_KEY_RELEASE, XK_Escape);
    TakeDescribed();
}

/*
================================================================================
Pen events
================================================================================
*/

TEST_F(ClientArea, PenContactQueuesPenEventsBeforeTheButtonAndMovesWhilePressed) {
    // The fake clock moves on 2 seconds, so the hover and release times differ from 0 and from -1.
    orvex_test::FakeClock clock;
    cTimer::Reset();
    cTimer::Acquire();
    clock.Advance(2.0);
    cTimer::Acquire();
    FakeDevice stylus("Wacom Intuos Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN, PressureOnly);
    FakeDevice eraser("Wacom Intuos Pen eraser", GDK_SOURCE_ERASER, GDK_MODE_SCREEN, PressureOnly);
    cLinuxMain_Stylus = *stylus;
    cLinuxMain_Eraser = *eraser;

    // A hovering stylus queues only a move and sets the tablet end time to now; a press sets it to
    // -1.
    SendMotion(10, 20, *stylus, {512});  // hovering
    EXPECT_FLOAT_EQ(cLinuxMain_EndTabletTimeSec, cTimer::GetTimeSec());
    // Pressure is the axis over its 0..2048 range: 1024 gives 0.50. The pen event is queued before
    // the button event.
    SendButton(GDK_BUTTON_PRESS, 1, 10, 20, *stylus, {1024});
    EXPECT_EQ(cLinuxMain_EndTabletTimeSec, -1.0f);
    SendMotion(12, 20, *stylus, {2048});
    // A motion with no device still moves the pressed pen, at its last pressure of 1.00.
    SendMotion(13, 20);  // any device moves the pen while it is pressed
    SendButton(GDK_BUTTON_RELEASE, 1, 13, 20, *stylus, {0});
    EXPECT_FLOAT_EQ(cLinuxMain_EndTabletTimeSec, cTimer::GetTimeSec());
    // An eraser shows as "pen!"; the point 5,5 is 195 from the bottom.
    SendButton(GDK_BUTTON_PRESS, 1, 5, 5, *eraser, {2048});
    SendButton(GDK_BUTTON_RELEASE, 1, 5, 5, *eraser, {0});
    EXPECT_EQ(TakeDescribed(),
              (Lines{"move 10,180 d0,0", "pen down 10,180 p0.50", "key 93 down 10,180", "pen move 12,180 p1.00",
                     "move 12,180 d2,0", "pen move 13,180 p1.00", "move 13,180 d1,0", "pen up 13,180 p0.00",
                     "key 93 up 13,180", "pen! down 5,195 p1.00", "key 93 down 5,195", "pen up 5,195 p0.00",
                     "key 93 up 5,195"}));
}

TEST_F(ClientArea, AStylusDoublePressStillEndsItsStrokeAndSideButtonsOnlyReadTheAxes) {
    FakeDevice stylus("Wacom Intuos Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN, PressureOnly);
    cLinuxMain_Stylus = *stylus;
    // After a double press the release still ends the stroke with pen up, but it keeps the press's
    // pressure of 0.50 rather than 0.
    SendButton(GDK_BUTTON_PRESS, 1, 1, 1, *stylus, {1024});
    SendButton(GDK_BUTTON_RELEASE, 1, 1, 1, *stylus, {0});
    SendButton(GDK_BUTTON_PRESS, 1, 1, 1, *stylus, {1024});
    SendButton(GDK_2BUTTON_PRESS, 1, 1, 1, *stylus, {1024});
    SendButton(GDK_BUTTON_RELEASE, 1, 1, 1, *stylus, {0});
    EXPECT_EQ(TakeDescribed(), (Lines{"pen down 1,199 p0.50", "key 93 down 1,199", "pen up 1,199 p0.00",
                                      "key 93 up 1,199", "pen down 1,199 p0.50", "key 93 down double 1,199",
                                      "pen up 1,199 p0.50", "key 93 up 1,199"}));
    EXPECT_FALSE(cLinuxMain_Tablet::PenPressed);
    // A side button reads the axes (512 gives 0.25) and queues nothing.
    SendButton(GDK_BUTTON_RELEASE, 4, 1, 1, *stylus, {512});
    EXPECT_EQ(TakeDescribed(), Lines{});
    EXPECT_FLOAT_EQ(cLinuxMain_Tablet::CurPressure, 0.25f);
}

/*
================================================================================
Start-up
================================================================================
*/

TEST(cLinuxMain_Handlers, TheProgramsWindowDeliversClicksScrollsAndKeysToTheQueue) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xdotool", "xvfb-run"}));
    // An X server of its own: on a shared one another test's window can lie
    // under the pointer and take the click.
    orvex_test::ToolResult run = orvex_test::RunTool(
        {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "env", "PROBE_MODE=input", ORVEX_WINDOW_PROBE});
    // The probe writes each queued input as a line on standard output.
    ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
    // The probe's drawing area is 600 pixels high. The poll may see the key
    // held before GTK hands over its press, so the character is in no fixed place.
    std::vector<std::vector<std::string>> sequences = {
        {"Input key 93 down 10,580", "Input key 93 up 10,580", "Input wheel 97 -1 10,580"},
        {"Input key 52 down", "Input key 52 up"},
        {"Input char 'a'"},
    };
    // Each group must appear in order, searched from just after the previous match; the groups are
    // checked separately, since their order among one another is not fixed.
    for (const auto& sequence : sequences) {
        size_t at = 0;
        for (const std::string& line : sequence) {
            at = run.Out.find(line + "\n", at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << run.Out;
        }
    }
    // The probe is expected to report the pen variable as empty.
    EXPECT_NE(run.Out.find("Environment variable \"QUARLO_PEN\" = empty"), std::string::npos);
}
