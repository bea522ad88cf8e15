// cLog: the process log. It formats messages, keeps the whole log in memory,
// echoes chosen lines to standard output, and on warnings, errors and
// assertions opens a modal GTK window that shows the log.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>

#include "foundation/cStr.h"

typedef struct _GtkWidget GtkWidget;

namespace orvex {

/*
================================================================================
cLog

Every stored line ends with CR LF. A timed line begins with the time since the
first timed line, "mm:ss.mmm ".

Locking: each logging call holds LogMessageMutex for its whole run, dialog
included, so calls from other threads wait until the dialog closes. A call made
on the thread that already holds it (from a handler that the dialog's nested
main loop runs) goes straight through: its line is added to the log and to the
open dialog's text, and it opens no second dialog.

The dialog is shown only on the main thread (GTK is used from there alone) and
only with a display. Otherwise the log text not yet written there goes to
standard error and the call answers as a run without a user needs: Ignore in
Warning, Error and Assert modes, Closed in Log mode. A dialog requested while
one is open answers the same way.
================================================================================
*/
class cLog {
public:
    struct Mode {
        enum Enum {
            Log = 0,      // only Copy; the window can be closed
            Warning = 1,  // Ignore, Copy, Exit (Exit ends the process)
            Error = 2,    // Copy, Exit (Exit only closes the window)
            Assert = 3,   // every button (Exit ends the process)
        };
    };

    // Results of the dialog.
    struct Result {
        enum Enum {
            Closed = -1,         // the window's close button (Log mode only)
            Debug = 101,         // "Debug"
            Ignore = 102,        // "Ignore", or no dialog could be shown
            IgnoreAlways = 103,  // "Ignore Always"
            Exit = 105,          // "Exit"
        };
    };

    static cStr s_LogForDialog;  // every line logged since start; never trimmed
    static int64_t Time0;        // wall-clock ms of the first timed line; 0 = not yet
    static std::atomic<bool> s_Visible;  // the dialog is open
    static Mode::Enum s_Mode;            // mode of the open dialog
    static int s_Result;                 // result of the open dialog; -1 until a button sets it
    // The open dialog's widgets; null while none is open.
    static GtkWidget *s_Dialog, *s_Scroll, *s_View, *s_Vbox, *s_Hbox, *s_Halign;
    static GtkWidget *s_Debug, *s_Ignore, *s_IgnoreAlways, *s_Copy, *s_Exit;

    static void Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void TimeMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Also written to standard output.
    static void TerminalMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The dialog's result is not passed on; Exit does not end the process.
    static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static int Assert(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Shows the modal log window and returns a Result value. Exit in Warning
    // and Assert modes ends the process with status 0.
    static int ShowDialog(Mode::Enum mode);
    static bool IsVisible() { return s_Visible; }
    // Restarts the time of timed lines from now.
    static void ResetTime();

    // The common core of the logging calls, which hold the log lock around it:
    // formats (cut at 19998 characters), ends lines with CR LF, adds the time
    // prefix, hands the text to the log file and appends it to the log.
    static void AddString(const char* format, va_list args, bool toStdout, bool withTime);

    // --- log file (cLogFile.cpp) ---

    static cStr s_LogForFile;      // text waiting for the saving thread; under LogBufferMutex
    static cStr s_AutoSaveFilePn;  // the log file; empty = none; under LogBufferMutex
    static bool ThreadIsRun;       // the saving thread was started; under LogBufferMutex

    // Sets the log file (null clears it). The first file named after none
    // is removed first, so each run starts a new log.
    static void EnableAutoSaveToFile(const char* path);
    // Appends the pending text to the log file. The saving thread calls it
    // every half second, and it runs once more at normal exit.
    static void Flush();

private:
    // Where a formatted line reaches the log file: queued for the saving
    // thread, which the first line queued starts.
    static void QueueForFile(const cStr& text);

    // --- dialog (cLogDialog.cpp) ---

    // ShowDialog's body, run under the call lock ShowDialog holds.
    static int RunDialog(Mode::Enum mode);
    // A line logged while the dialog is open on the main thread shows in it too.
    static void AppendToOpenDialog(const cStr& text);
};

// "clicked" handler of the dialog's five buttons.
void cLog_ButtonClick(GtkWidget* button, void* unused);

}  // namespace orvex
