// The log's modal GTK window: shown on warnings, errors and assertions, with
// an answer made without it where no user can see it.
//
// Sections:
//   statics
//   the open dialog's text
//   answering without a dialog
//   the dialog
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "foundation/cLog.h"
#include "io/cIO.h"
#include "platform/cLinuxMain.h"
#include "platform/cMain.h"
#include "widgets/cSplash.h"

namespace orvex {

/*
================================================================================
Statics
================================================================================
*/

std::atomic<bool> cLog::s_Visible(false);
cLog::Mode::Enum cLog::s_Mode = cLog::Mode::Log;
int cLog::s_Result = -1;
GtkWidget* cLog::s_Dialog = nullptr;
GtkWidget* cLog::s_Scroll = nullptr;
GtkWidget* cLog::s_View = nullptr;
GtkWidget* cLog::s_Vbox = nullptr;
GtkWidget* cLog::s_Hbox = nullptr;
GtkWidget* cLog::s_Halign = nullptr;
GtkWidget* cLog::s_Debug = nullptr;
GtkWidget* cLog::s_Ignore = nullptr;
GtkWidget* cLog::s_IgnoreAlways = nullptr;
GtkWidget* cLog::s_Copy = nullptr;
GtkWidget* cLog::s_Exit = nullptr;

// Static initialisers run on the main thread, the only one that uses GTK.
static const std::thread::id s_MainThread = std::this_thread::get_id();

// Length of the log text that a user has seen: shown by a dialog, or written
// to standard error when no dialog could be shown.
static int s_StderrMark = 0;

static bool OnMainThread() { return std::this_thread::get_id() == s_MainThread; }

// Bytes that are not UTF-8 would make GTK refuse the whole text.
static gchar* ToUtf8(const char* text, int length) { return g_utf8_make_valid(text, length); }

/*
================================================================================
The open dialog's text
================================================================================
*/

void cLog::AppendToOpenDialog(const cStr& text) {
    if (!s_Visible || !s_View || !OnMainThread()) return;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(s_View));
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gchar* utf8 = ToUtf8(text.Ptr(), text.Length);
    gtk_text_buffer_insert(buffer, &end, utf8, -1);
    g_free(utf8);
    gtk_text_buffer_get_end_iter(buffer, &end);
    GtkTextMark* mark = gtk_text_buffer_get_mark(buffer, "end");
    if (mark) {
        gtk_text_buffer_move_mark(buffer, mark, &end);
        gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(s_View), mark);
    }
}

/*
================================================================================
Answering without a dialog
================================================================================
*/

static const char* const s_ModeNames[4] = {" Log", " Warning", " Error", " Assert"};

static cStr DialogTitle(cLog::Mode::Enum mode) {
    cStr title(cMain_Title);
    title.Append(s_ModeNames[mode]);
    return title;
}

// No user can answer: the text nobody has seen yet goes to standard error and
// the run goes on as if Ignore (or, in Log mode, the close button) were pressed.
static int AnswerWithoutDialog(cLog::Mode::Enum mode, const char* reason) {
    int result = mode == cLog::Mode::Log ? cLog::Result::Closed : cLog::Result::Ignore;
    cStr title = DialogTitle(mode);
    const cStr& log = cLog::s_LogForDialog;
    if (s_StderrMark > log.Length) s_StderrMark = 0;
    fprintf(stderr, "%s (no log dialog: %s; answered %s)\n", title.Ptr(), reason,
            result == cLog::Result::Ignore ? "Ignore" : "Close");
    fwrite(log.Ptr() + s_StderrMark, 1, size_t(log.Length - s_StderrMark), stderr);
    fflush(stderr);
    s_StderrMark = log.Length;
    return result;
}

/*
================================================================================
The dialog
================================================================================
*/

static GtkWidget* AddButton(GtkWidget* box, const char* label) {
    GtkWidget* button = gtk_button_new_with_label(label);
    gtk_box_pack_start(GTK_BOX(box), button, TRUE, TRUE, 0);
    g_signal_connect(button, "clicked", G_CALLBACK(cLog_ButtonClick), nullptr);
    return button;
}

// The window's close button works in Log mode only.
static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer) { return cLog::s_Mode != cLog::Mode::Log; }

// Runs before the window's children go, so that a line logged while they are
// destroyed no longer reaches the text view.
static void OnDestroy(GtkWidget*, gpointer loop) {
    cLog::s_View = nullptr;
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

static GtkWidget* CreateTextView() {
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    GdkColor black = {0, 0, 0, 0};
    GdkColor white = {0, 0xFFFF, 0xFFFF, 0xFFFF};
    gtk_widget_modify_base(view, GTK_STATE_NORMAL, &black);
    gtk_widget_modify_text(view, GTK_STATE_NORMAL, &white);

    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
    gchar* text = ToUtf8(cLog::s_LogForDialog.Ptr(), cLog::s_LogForDialog.Length);
    gtk_text_buffer_set_text(buffer, text, -1);
    g_free(text);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    GtkTextMark* mark = gtk_text_buffer_create_mark(buffer, "end", &end, FALSE);
    gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(view), mark);
    return view;
}

static void EnableButtons(cLog::Mode::Enum mode) {
    bool assert = mode == cLog::Mode::Assert;
    gtk_widget_set_sensitive(cLog::s_Debug, assert);
    gtk_widget_set_sensitive(cLog::s_Ignore, assert || mode == cLog::Mode::Warning);
    gtk_widget_set_sensitive(cLog::s_IgnoreAlways, assert);
    gtk_widget_set_sensitive(cLog::s_Copy, TRUE);
    gtk_widget_set_sensitive(cLog::s_Exit, mode != cLog::Mode::Log);
}

static void CreateDialog(cLog::Mode::Enum mode) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    cLog::s_Dialog = window;
    gtk_widget_set_name(window, "cLog");  // how tests and themes find it
    gtk_window_set_deletable(GTK_WINDOW(window), mode == cLog::Mode::Log);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    GtkWidget* owner = cLinuxMain_GetWindow();
    if (owner) gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(owner));
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_window_set_default_size(GTK_WINDOW(window), 610, 460);
    gtk_container_set_border_width(GTK_CONTAINER(window), 10);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), nullptr);

    cLog::s_Vbox = gtk_vbox_new(FALSE, 10);
    gtk_container_add(GTK_CONTAINER(window), cLog::s_Vbox);

    cLog::s_Scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(cLog::s_Scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_box_pack_start(GTK_BOX(cLog::s_Vbox), cLog::s_Scroll, TRUE, TRUE, 0);
    cLog::s_View = CreateTextView();
    gtk_container_add(GTK_CONTAINER(cLog::s_Scroll), cLog::s_View);

    cLog::s_Halign = gtk_alignment_new(-1.0f, 0.0f, 0.0f, 0.0f);
    gtk_box_pack_start(GTK_BOX(cLog::s_Vbox), cLog::s_Halign, FALSE, FALSE, 0);
    cLog::s_Hbox = gtk_hbox_new(TRUE, 3);
    gtk_container_add(GTK_CONTAINER(cLog::s_Halign), cLog::s_Hbox);
    cLog::s_Debug = AddButton(cLog::s_Hbox, "Debug");
    gtk_widget_set_size_request(cLog::s_Debug, 70, 30);
    cLog::s_Ignore = AddButton(cLog::s_Hbox, "Ignore");
    cLog::s_IgnoreAlways = AddButton(cLog::s_Hbox, "Ignore Always");
    cLog::s_Copy = AddButton(cLog::s_Hbox, "Copy");
    cLog::s_Exit = AddButton(cLog::s_Hbox, "Exit");
    EnableButtons(mode);

    cStr title = DialogTitle(mode);
    gchar* utf8 = ToUtf8(title.Ptr(), title.Length);
    gtk_window_set_title(GTK_WINDOW(window), utf8);
    g_free(utf8);
}

static void ForgetWidgets() {
    cLog::s_Dialog = cLog::s_Scroll = cLog::s_View = cLog::s_Vbox = cLog::s_Hbox = cLog::s_Halign = nullptr;
    cLog::s_Debug = cLog::s_Ignore = cLog::s_IgnoreAlways = cLog::s_Copy = cLog::s_Exit = nullptr;
}

int cLog::RunDialog(Mode::Enum mode) {
    if (!OnMainThread()) return AnswerWithoutDialog(mode, "not on the main thread");
    if (!gdk_display_get_default()) return AnswerWithoutDialog(mode, "no display");
    if (s_Visible) {
        // Asked from a handler while the dialog is open: the open dialog
        // already shows the new line and stays the only one.
        return mode == Mode::Log ? Result::Closed : Result::Ignore;
    }

    cSplash::DestroyNow();
    cLinuxMain_UnfullScreen();
    s_Mode = mode;
    s_Visible = true;
    s_Result = Result::Closed;

    CreateDialog(mode);
    gtk_widget_show_all(s_Dialog);
    // A loop of its own, so that only this window's end stops it.
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_signal_connect(s_Dialog, "destroy", G_CALLBACK(OnDestroy), loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    ForgetWidgets();

    cLinuxMain_RepeatedClear();
    s_StderrMark = s_LogForDialog.Length;
    s_Visible = false;
    int result = s_Result;
    if (result == Result::Exit && (mode == Mode::Warning || mode == Mode::Assert)) exit(0);
    return result;
}

void cLog_ButtonClick(GtkWidget* button, void* unused) {
    (void)unused;
    if (button == cLog::s_Copy) {
        cIO::CopyToClipboard(cLog::s_LogForDialog.Ptr());
        return;
    }
    if (button == cLog::s_Debug) {
        cLog::s_Result = cLog::Result::Debug;
    } else if (button == cLog::s_Ignore) {
        cLog::s_Result = cLog::Result::Ignore;
    } else if (button == cLog::s_IgnoreAlways) {
        cLog::s_Result = cLog::Result::IgnoreAlways;
    } else if (button == cLog::s_Exit) {
        cLog::s_Result = cLog::Result::Exit;
    } else {
        return;
    }
    gtk_widget_destroy(cLog::s_Dialog);
}

}  // namespace orvex
