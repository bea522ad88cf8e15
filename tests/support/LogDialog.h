// Answers the engine's log dialogs in tests the way a user would: a GTK
// timeout finds the dialog among the top-level windows, records what it
// shows, and presses a button. No product switch is involved.
//
//   orvex_test::LogDialogAnswer answer("Ignore");
//   orvex::cLog::Warning("Can't load file \"%s\"", name);
//   ASSERT_EQ(answer.Count(), 1);
//   EXPECT_NE(answer.Last().Text.find("Can't load file"), std::string::npos);
//
// A guard answers every log dialog shown while it lives; guards nest and the
// newest one answers. The test program keeps an outermost guard made with
// FailOnDialog: a dialog that no test expected fails the running test and is
// answered with Ignore (Close in Log mode), so it never hangs the run.
// Dialogs need a display (the tests run under Xvfb); without one cLog answers
// by itself and no guard sees anything (see HasDisplay).
#pragma once

#include <glib-object.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/cLog.h"

namespace orvex_test {

struct LogDialogButton {
    std::string Label;
    bool Sensitive;
};

// What one dialog showed when the guard found it, and how it was answered.
struct LogDialogSeen {
    orvex::cLog::Mode::Enum Mode;
    std::string Title;
    std::string Text;                      // the text view's whole text
    std::vector<LogDialogButton> Buttons;  // in their order on screen
    bool Deletable;                        // the window offers a close button
    std::string Pressed;                   // the button pressed, "Close", or "" when the hook ended it

    bool IsSensitive(const char* label) const;
};

// Every widget of that type in the tree of widget, itself included: a
// depth-first walk over the ordinary children, in packing order.
void CollectWidgets(GtkWidget* widget, GType type, std::vector<GtkWidget*>* found);

/*
================================================================================
LogDialogView

A log dialog on screen, as a hook sees it. Safe to use after the window is
gone: every call then does nothing or returns an empty answer.
================================================================================
*/
class LogDialogView {
public:
    explicit LogDialogView(GtkWidget* window);
    ~LogDialogView();
    LogDialogView(const LogDialogView&) = delete;
    LogDialogView& operator=(const LogDialogView&) = delete;

    GtkWidget* Window() const { return m_Window; }
    bool IsOpen() const { return m_Window != nullptr; }
    std::string Title() const;
    std::string Text() const;
    std::vector<LogDialogButton> Buttons() const;
    GtkWidget* Button(const char* label) const;  // null when there is none

    // Clicks a button when it exists and is enabled; false otherwise.
    bool Press(const char* label);
    // Sends the window a delete event, as its close button does.
    void Close();

private:
    GtkWidget* m_Window;  // cleared when the window is destroyed
    unsigned long m_Handler;
};

/*
================================================================================
LogDialogAnswer
================================================================================
*/
struct FailOnDialog {};

class LogDialogAnswer {
public:
    // Answers with the button of this label ("Close" sends a delete event).
    // When that does not end the dialog (the button is missing, disabled, or
    // is Copy), the test fails and the dialog gets Ignore, or is destroyed
    // when Ignore is disabled too. Without a display the test fails at once.
    explicit LogDialogAnswer(const char* button = "Ignore");
    // Fails the running test for every dialog shown, then answers Ignore.
    explicit LogDialogAnswer(FailOnDialog);
    ~LogDialogAnswer();
    LogDialogAnswer(const LogDialogAnswer&) = delete;
    LogDialogAnswer& operator=(const LogDialogAnswer&) = delete;

    // Runs on each dialog after it is recorded and before the button is
    // pressed (inside the dialog's main loop, on the main thread). When the
    // hook ends the dialog itself, nothing more is pressed.
    std::function<void(LogDialogView&)> OnShown;

    int Count() const { return int(m_Seen.size()); }
    const std::vector<LogDialogSeen>& Seen() const { return m_Seen; }
    const LogDialogSeen& Last() const { return m_Seen.back(); }

    // True when GTK has a display, so that log dialogs are really shown.
    static bool HasDisplay();

private:
    LogDialogAnswer(const char* button, bool failOnDialog);
    static int Poll(void* unused);
    void Answer(GtkWidget* window);

    std::string m_Button;
    bool m_FailOnDialog;
    unsigned m_Source;
    LogDialogAnswer* m_Outer;
    std::vector<LogDialogSeen> m_Seen;
};

}  // namespace orvex_test
