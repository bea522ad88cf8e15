#include "platform/cMessageBox.h"

#include <gtk/gtk.h>

#include <cstdarg>
#include <cstdio>
#include <thread>

#include "foundation/cPause.h"
#include "platform/cLinuxMain.h"

namespace orvex {

// Static initialisers run on the main thread, the only one that uses GTK.
static const std::thread::id s_MainThread = std::this_thread::get_id();

// Shows one box and returns its response; without a display the text goes to
// standard error and the response is NONE.
static int ShowBox(const char* caption, const char* text, GtkButtonsType buttons) {
    if (!caption) caption = "";
    if (std::this_thread::get_id() != s_MainThread || !gdk_display_get_default()) {
        fprintf(stderr, "%s\n%s\n", caption, text);
        return GTK_RESPONSE_NONE;
    }
    cPause::SetSystemPause(true);
    // GTK shows UTF-8 only; other bytes become replacement characters.
    gchar* primary = g_utf8_make_valid(caption, -1);
    gchar* secondary = g_utf8_make_valid(text, -1);
    GtkWidget* owner = cLinuxMain_GetWindow();
    GtkWidget* dialog = gtk_message_dialog_new(owner ? GTK_WINDOW(owner) : nullptr,
                                               GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               GTK_MESSAGE_INFO, buttons, "%s", primary);
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", secondary);
    gtk_widget_set_name(dialog, "cMessageBox");  // how tests find it
    g_free(primary);
    g_free(secondary);
    // The owner's end destroys the box with it, and the run then drops the
    // last reference: ours keeps the object until it has been destroyed here.
    g_object_ref(dialog);
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
    cLinuxMain_RepeatedClear();
    return response;
}

// The box's text: printf-style, cut to fit the 1,024-byte buffer.
struct BoxText {
    char Text[1024] = "";
    BoxText(const char* format, va_list args) {
        if (format) vsnprintf(Text, sizeof Text, format, args);
    }
};

void cMessageBox::Ok(const char* caption, const char* format, ...) {
    va_list args;
    va_start(args, format);
    BoxText text(format, args);
    va_end(args);
    ShowBox(caption, text.Text, GTK_BUTTONS_OK);
}

bool cMessageBox::YesNo(const char* caption, const char* format, ...) {
    va_list args;
    va_start(args, format);
    BoxText text(format, args);
    va_end(args);
    return ShowBox(caption, text.Text, GTK_BUTTONS_YES_NO) == GTK_RESPONSE_YES;
}

}  // namespace orvex
