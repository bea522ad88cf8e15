// The keyboard poll: held keys for IsDown, and the character events of
// presses and repeats, against a fake keyboard and a fake clock.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "platform/cInputState.h"
#include "platform/cLinuxMain.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeKeyboard.h"
#include "tests/support/InputQueue.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;
using orvex_test::TakeDescribed;

namespace {

typedef std::vector<std::string> Lines;

const int A = cInputCode::A, B = cInputCode::A + 1, C = cInputCode::A + 2;

class cInputPoll : public testing::Test {
protected:
    void SetUp() override {
        cTimer::Reset();
        cTimer::Acquire();
        start = cTimer::GetSystemTimeSec();
        Poll();  // a clean previous state: nothing held
        cInput::FreeEvents();
    }
    void TearDown() override {
        keys.ReleaseAll();
        cInput::Acquire();
        cInput::FreeEvents();
    }
    // One poll at a system time in seconds after the start.
    void PollAt(double seconds) {
        clock.Advance(seconds - (cTimer::GetSystemTimeSec() - start));
        Poll();
    }
    void Poll() {
        cTimer::Acquire();
        cInput::Acquire();
    }
    orvex_test::FakeClock clock;
    orvex_test::FakeKeyboard keys;
    float start = 0;
};

}  // namespace

TEST_F(cInputPoll, HeldKeyTypesAtOnceThenAfterTheDelayThenAtTheRateAndALatePollCatchesUp) {
    keys.Press(A);
    PollAt(0.0);
    EXPECT_EQ(TakeDescribed(), (Lines{"char 'a'"}));
    EXPECT_TRUE(cInput::IsDown(A));
    PollAt(0.39);
    EXPECT_EQ(TakeDescribed(), Lines{});
    PollAt(0.41);
    EXPECT_EQ(TakeDescribed(), (Lines{"char 'a'"}));
    PollAt(0.43);
    EXPECT_EQ(TakeDescribed(), Lines{});
    PollAt(0.45);
    EXPECT_EQ(TakeDescribed(), (Lines{"char 'a'"}));  // the one due at 0.44
    PollAt(0.61);                                       // 0.48, 0.52, 0.56 and 0.60 fell due
    EXPECT_EQ(TakeDescribed(), Lines(4, "char 'a'"));
    keys.Release(A);
    PollAt(1.0);
    EXPECT_FALSE(cInput::IsDown(A));
    PollAt(2.0);
    EXPECT_EQ(TakeDescribed(), Lines{});
}

TEST_F(cInputPoll, ANewKeyStopsTheRepeatingOneForGood) {
    keys.Press(A);
    PollAt(0.0);
    PollAt(0.5);
    EXPECT_EQ(TakeDescribed(), Lines(4, "char 'a'"));  // at once, 0.40, 0.44, 0.48
    keys.Press(B);
    PollAt(0.5);
    PollAt(1.0);  // B repeats at 0.90, 0.94, 0.98; A stays silent
    EXPECT_EQ(TakeDescribed(), Lines(4, "char 'b'"));
    keys.Release(B);
    PollAt(1.5);
    PollAt(3.0);  // A is still held but does not resume
    EXPECT_EQ(TakeDescribed(), Lines{});
    EXPECT_TRUE(cInput::IsDown(A));
}

TEST_F(cInputPoll, ControlOrAltAndEditingKeysSendTheCodeOtherKeysTheirCharacter) {
    struct Case {
        int modifier;  // -1: none
        int key;
        const char* event;  // "" for none
    } cases[] = {
        {cInputCode::Control, C, "char #54"},
        {cInputCode::Alt, C, "char #54"},
        {cInputCode::Shift, C, "char 'C'"},
        {-1, C, "char 'c'"},
        {-1, cInputCode::BackSpace, "char #25"},
        {-1, cInputCode::Left, "char #36"},
        {cInputCode::Shift, cInputCode::Delete, "char #29"},
        {-1, cInputCode::Enter, ""},
        {-1, 1, ""},                    // F1
        {-1, cInputCode::NumPad0, ""},  // the keypad makes no characters
    };
    for (const Case& c : cases) {
        keys.Press(c.modifier);
        PollAt(0.0);
        keys.Press(c.key);
        PollAt(0.0);
        EXPECT_EQ(TakeDescribed(), *c.event ? Lines{c.event} : Lines{}) << c.key;
        keys.ReleaseAll();
        PollAt(0.0);
    }
}

TEST_F(cInputPoll, ReleasingControlStopsTheShortcutsRepeat) {
    keys.Press(cInputCode::Control);
    keys.Press(C);
    PollAt(0.0);
    PollAt(0.41);
    EXPECT_EQ(TakeDescribed(), Lines(2, "char #54"));
    keys.Release(cInputCode::Control);
    PollAt(0.5);
    PollAt(1.5);
    EXPECT_EQ(TakeDescribed(), Lines{});
    EXPECT_TRUE(cInput::IsDown(C));
}

TEST_F(cInputPoll, IsDownAnswersFromTheLastPollAndNeverForTheWheel) {
    keys.Press(cInputCode::Shift);
    EXPECT_FALSE(cInput::IsDown(cInputCode::Shift));
    PollAt(0.0);
    EXPECT_TRUE(cInput::IsDown(cInputCode::Shift));
    // The poll keeps the whole state, the characters of the moment included.
    EXPECT_EQ(cInput_KeyboardState.Chars[A], 'A');
    EXPECT_EQ(cInput_KeyboardState.Chars[cInputCode::Shift], -1);
    cInput::AddEvent(cInputEvent::NewWheel(cInputCode::WheelUp, 1.0f, cVec2(0, 0)), false);
    orvex_test::TakeEvents();
    for (int code : {int(cInputCode::WheelUp), int(cInputCode::WheelDown), int(cInputCode::FirstGamepad), 123, 124, -1})
        EXPECT_FALSE(cInput::IsDown(code)) << code;
}

/*
================================================================================
Against the X server
================================================================================
*/

namespace {

void RunPendingEvents() {
    while (gtk_events_pending()) gtk_main_iteration();
}

// The keyboard and the focus are the whole server's: these tests type on a
// server of their own, where no other test program's windows come and go
// under xdotool's search nor take the keys.
void Xdotool(const orvex_test::PrivateDisplay& display, std::vector<std::string> args) {
    args.insert(args.begin(), {"env", std::string("DISPLAY=") + display.Name(), "xdotool"});
    orvex_test::ToolResult result = orvex_test::RunTool(args);
    ASSERT_EQ(result.Status, 0) << result.Err;
}

// A shown top-level window given the X input focus, registered as the
// program's window while it lives.
class FocusedWindow {
public:
    explicit FocusedWindow(const orvex_test::PrivateDisplay& display) {
        std::string title = "input test " + std::to_string(getpid());
        m_Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(m_Window), title.c_str());
        gtk_widget_show(m_Window);
        RunPendingEvents();
        cLinuxMain_Window = m_Window;
        Xdotool(display, {"search", "--sync", "--name", "^" + title + "$", "windowfocus", "--sync", "%1"});
        gint64 end = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;  // a loaded server answers slowly
        while (!IsActive() && g_get_monotonic_time() < end) {
            RunPendingEvents();
            g_usleep(5000);
        }
    }
    ~FocusedWindow() {
        cLinuxMain_Window = nullptr;
        gtk_widget_destroy(m_Window);
        RunPendingEvents();
    }
    bool IsActive() const { return gtk_window_is_active(GTK_WINDOW(m_Window)); }

private:
    GtkWidget* m_Window;
};

}  // namespace

TEST(cInputXKeyboard, RightAndSuperKeysCountAsTheirModifierAndCharactersFollowShift) {
    orvex_test::PrivateDisplay display;
    ASSERT_TRUE(display.Opened());
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xdotool"}));
    cInput::FreeEvents();
    FocusedWindow window(display);
    ASSERT_TRUE(window.IsActive());
    struct Case {
        const char* keysym;
        int code;
    } cases[] = {{"Shift_R", cInputCode::Shift}, {"Control_R", cInputCode::Control}, {"Super_L", cInputCode::Alt},
                 {"Alt_R", cInputCode::Alt},     {"KP_Enter", cInputCode::Enter},    {"Escape", cInputCode::Esc}};
    for (const Case& c : cases) {
        Xdotool(display, {"keydown", c.keysym});
        cInput::Acquire();
        EXPECT_TRUE(cInput::IsDown(c.code)) << c.keysym;
        EXPECT_TRUE(cInput::IsDownAcquire(c.code)) << c.keysym;
        Xdotool(display, {"keyup", c.keysym});
        cInput::Acquire();
        EXPECT_FALSE(cInput::IsDown(c.code)) << c.keysym;
    }
    cInput::FreeEvents();
    Xdotool(display, {"keydown", "Shift_L", "keydown", "a"});
    cInput::Acquire();
    Xdotool(display, {"keyup", "a", "keyup", "Shift_L", "keydown", "slash"});
    cInput::Acquire();
    Xdotool(display, {"keyup", "slash"});
    cInput::Acquire();
    EXPECT_EQ(TakeDescribed(), (Lines{"char 'A'", "char '/'"}));
}

TEST(cInputXKeyboard, KeysHeldWhileTheWindowIsInactiveReadAsUp) {
    orvex_test::PrivateDisplay display;
    ASSERT_TRUE(display.Opened());
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xdotool"}));
    Xdotool(display, {"keydown", "b"});
    cInput::Acquire();  // no program window at all
    EXPECT_FALSE(cInput::IsDown(B));
    EXPECT_TRUE(cInput::IsDownAcquire(B));  // the server itself still says held
    Xdotool(display, {"keyup", "b"});
    cInput::FreeEvents();
}
