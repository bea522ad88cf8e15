/*
 * Finds the engine's log dialogs and answers them as a user would. Each LogDialogAnswer pushes
 * itself onto a chain headed by s_Innermost and adds a 20 ms GLib timeout; Poll looks among the
 * top-level windows for a visible, unanswered one named "cLog", marks it and gives it to the
 * innermost guard. Answer records what a LogDialogView reads from the window, runs the OnShown
 * hook, then presses the chosen button or sends a delete event, falling back to Ignore and then to
 * destroying the window. A view nulls its window pointer on the destroy signal, so its calls do
 * nothing afterwards.
 */
#include "tests/support/LogDialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstring>

#include "tests/support/RequiredTools.h"

namespace orvex_test {

bool LogDialogSeen::IsSensitive(const char* label) const {
    for (const LogDialogButton& button : Buttons)
        if (button.Label == label) return button.Sensitive;
    return false;
}

/*
================================================================================
LogDialogView
================================================================================
*/

static void OnWindowDestroyed(GtkWidget* window, gpointer slot) {
    // The handler disconnects itself and nulls the view's m_Window, so the destructor, which tests
    // m_Window, does not disconnect a second time.
    g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(OnWindowDestroyed), slot);
    *static_cast<GtkWidget**>(slot) = nullptr;
}

LogDialogView::LogDialogView(GtkWidget* window) : m_Window(window) {
    m_Handler = g_signal_connect(window, "destroy", G_CALLBACK(OnWindowDestroyed), &m_Window);
}

LogDialogView::~LogDialogView() {
    if (m_Window) g_signal_handler_disconnect(m_Window, m_Handler);
}

void CollectWidgets(GtkWidget* widget, GType type, std::vector<GtkWidget*>* found) {
    // The type check also matches subclasses, so toggle buttons, for example, are collected as
    // buttons; only the list is freed, not the children.
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) found->push_back(widget);
    if (!GTK_IS_CONTAINER(widget)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next) CollectWidgets(GTK_WIDGET(child->data), type, found);
    g_list_free(children);
}

std::string LogDialogView::Title() const {
    if (!m_Window) return "";
    const char* title = gtk_window_get_title(GTK_WINDOW(m_Window));
    return title ? title : "";
}

std::string LogDialogView::Text() const {
    if (!m_Window) return "";
    std::vector<GtkWidget*> views;
    CollectWidgets(m_Window, GTK_TYPE_TEXT_VIEW, &views);
    // Only the first text view of the depth-first walk is read.
    if (views.empty()) return "";
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(views[0]));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // FALSE leaves out invisible characters; the returned copy is owned here and freed once it is
    // copied into the string.
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string result(text);
    g_free(text);
    return result;
}

std::vector<LogDialogButton> LogDialogView::Buttons() const {
    std::vector<LogDialogButton> result;
    if (!m_Window) return result;
    std::vector<GtkWidget*> buttons;
    CollectWidgets(m_Window, GTK_TYPE_BUTTON, &buttons);
    for (GtkWidget* button : buttons) {
        const char* label = gtk_button_get_label(GTK_BUTTON(button));
        result.push_back({label ? label : "", gtk_widget_is_sensitive(button) != FALSE});
    }
    return result;
}

GtkWidget* LogDialogView::Button(const char* label) const {
    if (!m_Window) return nullptr;
    std::vector<GtkWidget*> buttons;
    CollectWidgets(m_Window, GTK_TYPE_BUTTON, &buttons);
    for (GtkWidget* button : buttons) {
        const char* text = gtk_button_get_label(GTK_BUTTON(button));
        // Buttons whose label is null never match, and the first match in walk order wins.
        if (text && strcmp(text, label) == 0) return button;
    }
    return nullptr;
}

bool LogDialogView::Press(const char* label) {
    GtkWidget* button = Button(label);
    if (!button || !gtk_widget_is_sensitive(button)) return false;
    gtk_button_clicked(GTK_BUTTON(button));
    return true;
}

void LogDialogView::Close() {
    // A delete event needs the window's GdkWindow, so an unrealized window gets nothing.
    if (!m_Window || !gtk_widget_get_window(m_Window)) return;
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    // gdk_event_free drops a reference to the event's window, hence the reference taken here.
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(m_Window)));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);  // destroys the window unless a handler refuses
    gdk_event_free(event);
}

/*
================================================================================
LogDialogAnswer
================================================================================
*/

// The newest guard: the only one that answers.
static LogDialogAnswer* s_Innermost = nullptr;

static constexpr unsigned PollIntervalMs = 20;

LogDialogAnswer::LogDialogAnswer(const char* button, bool failOnDialog)
    : m_Button(button), m_FailOnDialog(failOnDialog), m_Source(0), m_Outer(s_Innermost) {
    s_Innermost = this;
    // Every guard adds its own timeout, but each one calls Poll, which only answers for
    // s_Innermost.
    m_Source = g_timeout_add(PollIntervalMs, reinterpret_cast<GSourceFunc>(Poll), nullptr);
}

// A test that waits for a dialog fails without a display, where none shows.
LogDialogAnswer::LogDialogAnswer(const char* button) : LogDialogAnswer(button, false) { EXPECT_TRUE(DisplayOpen()); }

LogDialogAnswer::LogDialogAnswer(FailOnDialog) : LogDialogAnswer("Ignore", true) {}

LogDialogAnswer::~LogDialogAnswer() {
    g_source_remove(m_Source);
    s_Innermost = m_Outer;
}

bool LogDialogAnswer::HasDisplay() { return gdk_display_get_default() != nullptr; }

int LogDialogAnswer::Poll(void* unused) {
    (void)unused;
    LogDialogAnswer* guard = s_Innermost;
    // Returning TRUE keeps the timeout alive while no guard is active.
    if (!guard) return TRUE;
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* dialog = nullptr;
    for (GList* item = windows; item && !dialog; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (strcmp(gtk_widget_get_name(window), "cLog") != 0 || !gtk_widget_get_visible(window)) continue;
        if (g_object_get_data(G_OBJECT(window), "orvex-answered")) continue;
        dialog = window;
    }
    g_list_free(windows);
    if (dialog) {
        // The mark is set before Answer, so a poll that fires while the dialog still shows, for
        // example inside its own main loop, skips it.
        g_object_set_data(G_OBJECT(dialog), "orvex-answered", GINT_TO_POINTER(1));
        guard->Answer(dialog);
    }
    return TRUE;
}

void LogDialogAnswer::Answer(GtkWidget* window) {
    LogDialogView view(window);
    LogDialogSeen seen;
    seen.Mode = orvex::cLog::s_Mode;
    seen.Title = view.Title();
    seen.Text = view.Text();
    seen.Buttons = view.Buttons();
    seen.Deletable = gtk_window_get_deletable(GTK_WINDOW(window)) != FALSE;
    m_Seen.push_back(seen);
    // An index, unlike a reference, stays valid if m_Seen grows before Pressed is written.
    size_t index = m_Seen.size() - 1;

    if (m_FailOnDialog) {
        ADD_FAILURE() << "Unexpected log dialog \"" << seen.Title << "\":\n" << seen.Text;
    } else if (OnShown) {
        OnShown(view);
        // When the hook has already ended the dialog, Pressed stays empty.
        if (!view.IsOpen()) return;
    }

    // A failing guard closes Log mode dialogs and answers others with its m_Button, which is
    // Ignore.
    std::string button = m_FailOnDialog && seen.Mode == orvex::cLog::Mode::Log ? "Close" : m_Button;
    if (button == "Close") {
        view.Close();
    } else {
        view.Press(button.c_str());
    }
    if (!view.IsOpen()) {
        m_Seen[index].Pressed = button;
        return;
    }
    ADD_FAILURE() << "Log dialog \"" << seen.Title << "\": \"" << button << "\" did not end it";
    // Ignore is tried only when the chosen answer left the window open, and Pressed records it
    // only if it ended the dialog.
    if (view.Press("Ignore") && !view.IsOpen()) {
        m_Seen[index].Pressed = "Ignore";
        return;
    }
    // Last resort: the window is destroyed and Pressed stays empty.
    gtk_widget_destroy(window);
}

}  // namespace orvex_test
