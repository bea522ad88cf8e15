// cIO desktop services: the clipboard.
#include <gtk/gtk.h>

#include "io/cIO.h"

namespace orvex {

void cIO::CopyToClipboard(const char* text) {
    if (!text || !gdk_display_get_default()) return;
    // The clipboard carries UTF-8 text only; any other byte would be refused.
    gchar* valid = g_utf8_make_valid(text, -1);
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), valid, -1);
    g_free(valid);
}

}  // namespace orvex
