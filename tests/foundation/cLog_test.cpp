/*
 * Tests cLog's in-memory log, its dialog, and logging while a dialog is open, mostly by marking
 * s_LogForDialog.Length before a call and comparing only the text appended after it. Dialog tests
 * need an open display and answer each dialog through LogDialogAnswer. Its OnShown hook runs while
 * the dialog is still open and can press buttons, log more, or inspect widgets. Cases that start
 * or end a process run in a fresh process or as death tests: logging from a static initialiser,
 * pressing Exit, and running with no display. Tests that set shared globals (cMain_Title,
 * cLinuxMain_Window, cLog::Time0) reset them at the end because later tests read the same log
 * state.
 */
#include "foundation/cLog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/cLinuxMain.h"
#include "platform/cMain.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;
using orvex_test::FakeClock;
using orvex_test::LogDialogAnswer;
using orvex_test::LogDialogView;

// The log text added since a mark.
static std::string LoggedSince(int mark) { return std::string(cLog::s_LogForDialog.Ptr() + mark); }

static bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The whole log as GTK shows it: bytes that are not UTF-8 read as U+FFFD.
static std::string ShownLog() {
    // Passing Length, not -1, converts exactly the stored bytes; each invalid sequence becomes
    // U+FFFD, matching what the dialog is expected to display.
    gchar* text = g_utf8_make_valid(cLog::s_LogForDialog.Ptr(), cLog::s_LogForDialog.Length);
    std::string shown(text);
    // The converted text is a new GLib allocation, so it is copied into the std::string first and
    // then released with g_free.
    g_free(text);
    return shown;
}

/*
================================================================================
Text and time
================================================================================
*/

TEST(cLogText, LineEndsBecomeCrLfAndEveryLineEndsWithOne) {
    // Each case pairs an input with the exact bytes it appends. LF and CR LF both become CR LF,
    // and a lone CR is dropped. A final CR LF is added only when the text does not already end
    // with a line end, so "" stores just CR LF.
    struct Case {
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        {"a\nb\r\nc", "a\r\nb\r\nc\r\n"},
        {"ends with LF\n", "ends with LF\r\n"},
        {"ends with CR LF\r\n", "ends with CR LF\r\n"},
        {"", "\r\n"},
        {"\r", "\r\n"},
        {"bare\rCR", "bareCR\r\n"},
        {"\n\n", "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        int mark = cLog::s_LogForDialog.Length;
        // Passing the text through "%s" keeps any '%' in it from being read as a format directive.
        cLog::Message("%s", c.text);
        EXPECT_EQ(LoggedSince(mark), c.stored) << c.text;
    }
}

// Runs before the log's own source file is initialised (tests link first).
// Only in the fresh process of the test below, so that no other test's
// process starts with a used block pool.
static const bool s_LoggedAtStart =
    getenv("ORVEX_TEST_LOG_AT_START") && (cLog::Message("logged by a static initialiser"), true);

TEST(cLogText, StaticInitialisersCanLog) {
    // The variable is set before the fresh process starts so that process's static initialiser
    // sees it. It is unset afterwards so fresh processes in other tests start with an empty log.
    setenv("ORVEX_TEST_LOG_AT_START", "1", 1);
    ORVEX_IN_FRESH_PROCESS({
        ORVEX_CHILD_CHECK(s_LoggedAtStart);
        ORVEX_CHILD_CHECK(Contains(cLog::s_LogForDialog.Ptr(), "logged by a static initialiser\r\n"));
    });
    unsetenv("ORVEX_TEST_LOG_AT_START");
}

TEST(cLogText, FormatsArgumentsAndCutsLongTexts) {
    int mark = cLog::s_LogForDialog.Length;
    cLog::Message("%s=%d", "count", -7);
    EXPECT_EQ(LoggedSince(mark), "count=-7\r\n");

    mark = cLog::s_LogForDialog.Length;
    std::string longText(30000, 'x');
    cLog::Message("%s", longText.c_str());
    // The 30000-character text comes back as 19998 'x' plus CR LF, 20000 bytes in all.
    EXPECT_EQ(LoggedSince(mark), std::string(19998, 'x') + "\r\n");
}

// Each line is appended to the whole log kept in memory: the log grows in
// doubling steps, so a long log is not copied once per line.
TEST(cLogText, ALongLogIsMovedOnlyAFewTimes) {
    int mark = cLog::s_LogForDialog.Length;
    int moves = 0;
    for (int i = 0; i < 5000; i++) {
        // A changed Str after the call means the log buffer was moved to a new allocation.
        const char* before = cLog::s_LogForDialog.Str;
        cLog::Message("line %05d %s", i, std::string(100, 'x').c_str());
        moves += cLog::s_LogForDialog.Str != before;
    }
    EXPECT_EQ(cLog::s_LogForDialog.Length - mark, 5000 * 113);
    EXPECT_EQ(LoggedSince(cLog::s_LogForDialog.Length - 113), "line 04999 " + std::string(100, 'x') + "\r\n");
    // Growth by doubling reaches 565000 bytes within about 20 moves even from a small start, while
    // copying once per line would give thousands.
    EXPECT_LE(moves, 20);
}

TEST(cLogText, TimedLinesCountFromTheFirstOne) {
    FakeClock clock;
    // With Time0 cleared, the next timed line reads 00:00.000, as the first expectation shows; it
    // is cleared again at the end so other tests see the same start.
    cLog::Time0 = 0;
    int mark = cLog::s_LogForDialog.Length;
    cLog::TimeMessage("first");
    EXPECT_EQ(LoggedSince(mark), "00:00.000 first\r\n");

    // 61.5 seconds shows as minutes, seconds and milliseconds, 01:01.500, and only the first line
    // of a multi-line message gets the stamp.
    clock.Advance(61.5);
    mark = cLog::s_LogForDialog.Length;
    cLog::TimeMessage("two\nlines");
    EXPECT_EQ(LoggedSince(mark), "01:01.500 two\r\nlines\r\n");

    // A clock now earlier than the start prints 00:00.000 rather than a negative time.
    clock.Advance(-3600.0);  // the wall clock set back
    mark = cLog::s_LogForDialog.Length;
    cLog::TimeMessage("back");
    EXPECT_EQ(LoggedSince(mark), "00:00.000 back\r\n");

    clock.Advance(7200.0);
    // ResetTime counts from the current clock, so the 7200-second jump before it is not shown and
    // only the 0.042 after it is.
    cLog::ResetTime();
    clock.Advance(0.042);
    mark = cLog::s_LogForDialog.Length;
    cLog::TimeMessage("after reset");
    EXPECT_EQ(LoggedSince(mark), "00:00.042 after reset\r\n");
    cLog::Time0 = 0;
}

TEST(cLogText, OnlyTerminalMessagesReachStandardOutput) {
    testing::internal::CaptureStdout();
    cLog::Message("quiet");
    cLog::TimeMessage("quiet too");
    cLog::TerminalMessage("loud %d", 1);
    // Message and TimeMessage add nothing to standard output; TerminalMessage writes its formatted
    // line with the same CR LF ending.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "loud 1\r\n");
}

/*
================================================================================
The dialog
================================================================================
*/

TEST(cLogDialog, ModesSetTitleButtonsAndResult) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    // Each case gives the mode, the title suffix, which of Debug, Ignore, Ignore Always and Exit
    // are enabled, whether the window can be closed, the button pressed, and ShowDialog's expected
    // result. Copy is enabled in every mode.
    struct Case {
        cLog::Mode::Enum mode;
        const char* suffix;
        bool debug, ignore, ignoreAlways, exit, deletable;
        const char* press;
        int result;
    };
    // In Error mode, Exit returns 105 here, while the death tests below show Exit ending the
    // process in Warning and Assert modes.
    const Case cases[] = {
        {cLog::Mode::Log, " Log", false, false, false, false, true, "Close", -1},
        {cLog::Mode::Warning, " Warning", false, true, false, true, false, "Ignore", 102},
        {cLog::Mode::Error, " Error", false, false, false, true, false, "Exit", 105},  // the process goes on
        {cLog::Mode::Assert, " Assert", true, true, true, true, false, "Debug", 101},
        {cLog::Mode::Assert, " Assert", true, true, true, true, false, "Ignore Always", 103},
    };
    cMain_Title = "Penmark";
    cLog::Message("shown in the dialog");
    for (const Case& c : cases) {
        LogDialogAnswer answer(c.press);
        bool visibleInside = false;
        // IsVisible is read while the dialog is open and again after ShowDialog returns, to check
        // it tracks the window's lifetime.
        answer.OnShown = [&](LogDialogView&) { visibleInside = cLog::IsVisible(); };
        EXPECT_EQ(cLog::ShowDialog(c.mode), c.result) << c.suffix;
        ASSERT_EQ(answer.Count(), 1);
        const orvex_test::LogDialogSeen& seen = answer.Last();
        EXPECT_EQ(seen.Mode, c.mode);
        EXPECT_EQ(seen.Title, std::string("Penmark") + c.suffix);
        // The dialog shows the whole log, repaired to valid UTF-8 the same way ShownLog repairs
        // it.
        EXPECT_EQ(seen.Text, ShownLog());
        ASSERT_EQ(seen.Buttons.size(), 5u);
        const char* labels[5] = {"Debug", "Ignore", "Ignore Always", "Copy", "Exit"};
        bool enabled[5] = {c.debug, c.ignore, c.ignoreAlways, true, c.exit};
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(seen.Buttons[size_t(i)].Label, labels[i]);
            EXPECT_EQ(seen.Buttons[size_t(i)].Sensitive, enabled[i]) << c.suffix << " " << labels[i];
        }
        EXPECT_EQ(seen.Deletable, c.deletable) << c.suffix;
        EXPECT_EQ(seen.Pressed, c.press);
        EXPECT_TRUE(visibleInside);
        EXPECT_FALSE(cLog::IsVisible());
        // s_Dialog returning to nullptr shows no window is left behind between cases.
        EXPECT_EQ(cLog::s_Dialog, nullptr);
    }
    cMain_Title = "";
}

// Warning, Error and Assert each append their formatted line before the dialog opens, so the
// dialog text already contains it.
TEST(cLogDialog, WarningsErrorsAndAssertsLogTheLineFirst) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    LogDialogAnswer answer("Ignore");
    cLog::Warning("Can't load file \"%s\"", "a.png");
    // This hook presses Exit for the Error dialog, overriding the "Ignore" answer; the call still
    // returns and the test goes on.
    answer.OnShown = [](LogDialogView& view) { view.Press("Exit"); };
    cLog::Error("broken %d", 2);
    // Clearing the hook restores the plain "Ignore" answer, so Assert returns Ignore's result,
    // 102.
    answer.OnShown = nullptr;
    EXPECT_EQ(cLog::Assert("x > %d", 0), 102);
    ASSERT_EQ(answer.Count(), 3);
    EXPECT_EQ(answer.Seen()[0].Mode, cLog::Mode::Warning);
    EXPECT_TRUE(Contains(answer.Seen()[0].Text, "Can't load file \"a.png\"\r\n"));
    EXPECT_EQ(answer.Seen()[1].Mode, cLog::Mode::Error);
    EXPECT_TRUE(Contains(answer.Seen()[1].Text, "broken 2\r\n"));
    EXPECT_EQ(answer.Seen()[2].Mode, cLog::Mode::Assert);
    EXPECT_TRUE(Contains(answer.Seen()[2].Text, "x > 0\r\n"));
}

TEST(cLogDialog, ExitEndsTheProcessInWarningAndAssertModes) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    // The threadsafe style starts the death-test child as a new run of the test binary instead of
    // going on in a forked copy, which matters once GTK has started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 is expected, so the std::exit(3) line is reached only if the dialog returns
    // instead of ending the process.
    EXPECT_EXIT(
        {
            LogDialogAnswer answer("Exit");
            cLog::Warning("stop here");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            LogDialogAnswer answer("Exit");
            cLog::Assert("stop here");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(cLogDialog, WindowIsAModalBlackTextViewOverTheProgramWindow) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    GtkWidget* programWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Setting the program window here lets the test check that the dialog is made transient for
    // it; the global is cleared and the window destroyed at the end.
    cLinuxMain_Window = programWindow;
    LogDialogAnswer answer("Ignore");
    bool checked = false;
    answer.OnShown = [&](LogDialogView& view) {
        GtkWindow* window = GTK_WINDOW(view.Window());
        EXPECT_TRUE(gtk_window_get_modal(window));
        EXPECT_EQ(gtk_window_get_transient_for(window), GTK_WINDOW(programWindow));
        gint width = 0, height = 0;
        gtk_window_get_default_size(window, &width, &height);
        EXPECT_EQ(width, 610);
        EXPECT_EQ(height, 460);
        EXPECT_EQ(gtk_container_get_border_width(GTK_CONTAINER(window)), 10u);
        GtkWindowPosition position;
        g_object_get(window, "window-position", &position, nullptr);
        EXPECT_EQ(position, GTK_WIN_POS_CENTER);

        EXPECT_FALSE(gtk_text_view_get_editable(GTK_TEXT_VIEW(cLog::s_View)));
        GtkStyle* style = gtk_widget_get_style(cLog::s_View);
        // A bitwise OR of the base colour components equal to 0 means all three are zero (black
        // background).
        EXPECT_EQ(style->base[GTK_STATE_NORMAL].red | style->base[GTK_STATE_NORMAL].green |
                      style->base[GTK_STATE_NORMAL].blue,
                  0);
        // A bitwise AND of the text colour components equal to 0xFFFF means all three are at full
        // value (white text).
        EXPECT_EQ(style->text[GTK_STATE_NORMAL].red & style->text[GTK_STATE_NORMAL].green &
                      style->text[GTK_STATE_NORMAL].blue,
                  0xFFFF);
        gint buttonWidth = 0, buttonHeight = 0;
        gtk_widget_get_size_request(view.Button("Debug"), &buttonWidth, &buttonHeight);
        EXPECT_EQ(buttonWidth, 70);
        EXPECT_EQ(buttonHeight, 30);

        // Because the close request is refused, the dialog stays open until the "Ignore" answer
        // ends it, which gives the result 102.
        view.Close();  // refused outside Log mode
        EXPECT_TRUE(view.IsOpen());
        checked = true;
    };
    EXPECT_EQ(cLog::ShowDialog(cLog::Mode::Warning), 102);
    EXPECT_TRUE(checked);
    cLinuxMain_Window = nullptr;
    gtk_widget_destroy(programWindow);
}

TEST(cLogDialog, CopyPutsTheLogOnTheClipboardAndKeepsTheDialogOpen) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cLog::Message("to the clipboard");
    LogDialogAnswer answer("Ignore");
    std::string clipboard;
    bool openAfterCopy = false;
    int resultAfterCopy = 0;
    answer.OnShown = [&](LogDialogView& view) {
        EXPECT_TRUE(view.Press("Copy"));
        openAfterCopy = view.IsOpen();
        resultAfterCopy = cLog::s_Result;
        // This call waits for the clipboard contents and can return NULL, which is why an empty
        // string is used in that case.
        gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        clipboard = text ? text : "";
        g_free(text);
    };
    EXPECT_EQ(cLog::ShowDialog(cLog::Mode::Warning), 102);
    EXPECT_TRUE(openAfterCopy);
    // Copy neither sets a result nor closes the window: s_Result stays -1 until a closing button
    // is pressed.
    EXPECT_EQ(resultAfterCopy, -1);
    EXPECT_EQ(clipboard, ShownLog());
}

TEST(cLogDialog, BytesThatAreNotUtf8StillShow) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    // A lone 0xE9 byte is not valid UTF-8, so both the title and the log line need repair before
    // GTK can show them.
    cMain_Title = "Caf\xE9";
    cLog::Message("name \xE9t\xE9 end");
    LogDialogAnswer answer("Ignore");
    cLog::ShowDialog(cLog::Mode::Warning);
    ASSERT_EQ(answer.Count(), 1);
    // Each stray byte appears as U+FFFD, encoded in UTF-8 as EF BF BD.
    EXPECT_TRUE(Contains(answer.Last().Text, "name \xEF\xBF\xBDt\xEF\xBF\xBD end\r\n"));
    EXPECT_EQ(answer.Last().Title, "Caf\xEF\xBF\xBD Warning");
    cMain_Title = "";
}

/*
================================================================================
Logging while a dialog is open, and without one
================================================================================
*/

TEST(cLogReentry, CallsFromTheDialogsOwnLoopGoThroughWithoutASecondDialog) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    LogDialogAnswer answer("Ignore");
    int nestedAssert = 0;
    std::string textAfterNested;
    // These calls run inside the open dialog's own loop. They append to the log and to the open
    // view, but no second dialog opens (Count stays 1), and the nested Assert returns Ignore's
    // result right away.
    answer.OnShown = [&](LogDialogView& view) {
        cLog::Message("nested message");
        cLog::Warning("nested warning");
        nestedAssert = cLog::Assert("nested assert");
        textAfterNested = view.Text();
    };
    int mark = cLog::s_LogForDialog.Length;
    cLog::Warning("outer warning");
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().Pressed, "Ignore");
    EXPECT_EQ(nestedAssert, 102);
    const char* expected = "outer warning\r\nnested message\r\nnested warning\r\nnested assert\r\n";
    EXPECT_EQ(LoggedSince(mark), expected);
    EXPECT_TRUE(Contains(textAfterNested, expected));  // the open dialog shows them too
}

TEST(cLogReentry, OtherThreadsWaitForTheDialogAndNeverShowOne) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    LogDialogAnswer answer("Ignore");
    std::thread worker;
    std::atomic<bool> workerStarted(false);
    std::atomic<int> workerAssert(0);
    // It starts true so the expectation fails if the hook never runs.
    bool workerLineWhileOpen = true;
    int mark = cLog::s_LogForDialog.Length;
    answer.OnShown = [&](LogDialogView&) {
        // The worker captures locals by reference, which is why it is joined only after Warning
        // returns.
        worker = std::thread([&] {
            workerStarted = true;
            cLog::Message("worker line");
            workerAssert = cLog::Assert("worker assert");
        });
        while (!workerStarted) std::this_thread::yield();
        // Time for the worker to reach the lock; it must not get past it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The worker is blocked while the dialog is open, so its line is not in the log yet.
        workerLineWhileOpen = Contains(LoggedSince(mark), "worker line");
    };
    cLog::Warning("main warning");
    worker.join();
    EXPECT_FALSE(workerLineWhileOpen);
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_EQ(workerAssert, 102);
    // The worker's lines follow the main warning once the dialog closes. Its Assert gets Ignore's
    // result, 102, without a dialog of its own.
    EXPECT_EQ(LoggedSince(mark), "main warning\r\nworker line\r\nworker assert\r\n");
}

TEST(cLogReentry, WithoutADisplayTheLogGoesToStandardErrorAndTheRunGoesOn) {
    const char* display = getenv("DISPLAY");
    std::string savedDisplay = display ? display : "";
    unsetenv("DISPLAY");  // the fresh process below opens no display
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With no display, each dialog is replaced by a title line on standard error, followed by the
    // log text added since the previous such print. That is why Assert prints only "second" and
    // the Log mode prints nothing after its header.
    EXPECT_EXIT(
        {
            cMain_Title = "Penmark";
            cLog::Message("before");
            cLog::Warning("disk is %s", "full");
            int assertResult = cLog::Assert("second");
            int logResult = cLog::ShowDialog(cLog::Mode::Log);
            std::exit(assertResult == 102 && logResult == -1 && !cLog::IsVisible() ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "Penmark Warning \\(no log dialog: no display; answered Ignore\\)\n.*before\r\ndisk is full\r\n"
        "Penmark Assert \\(no log dialog: no display; answered Ignore\\)\nsecond\r\n"
        "Penmark Log \\(no log dialog: no display; answered Close\\)\n");
    // DISPLAY is restored only if it was set at the start, so a run with no display stays that
    // way.
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

// The test helper must turn a dialog nobody can answer into a failure, never a hang.
TEST(cLogDialogHelper, FailsTheTestInsteadOfHanging) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    // A dialog with no LogDialogAnswer in place is expected to be recorded as a non-fatal failure
    // that the dialog can't be answered, not to wait forever.
    EXPECT_NONFATAL_FAILURE(cLog::Warning("nobody expects this"), "Unexpected log dialog");
    EXPECT_NONFATAL_FAILURE(
        {
            LogDialogAnswer answer("Debug");  // disabled in Warning mode
            cLog::Warning("wrong button");
        },
        "\"Debug\" did not end it");
    EXPECT_NONFATAL_FAILURE(
        {
            LogDialogAnswer answer("Ignore");  // disabled in Error mode: the window is destroyed
            cLog::Error("wrong button");
        },
        "\"Ignore\" did not end it");
}
