/*
 * Checks, on a live GTK display, that copied text reaches the system clipboard unchanged, line
 * breaks included, and that bytes which are not valid UTF-8 get replaced.
 */
#include "io/cIO.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

using namespace orvex;

static std::string ClipboardText() {
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

TEST(cIODesktop, ClipboardTakesTextAndMendsBytesThatAreNotUtf8) {
    if (!gdk_display_get_default()) GTEST_SKIP() << "needs a display";
    cIO::CopyToClipboard("line 1\r\nline 2");
    EXPECT_EQ(ClipboardText(), "line 1\r\nline 2");
    cIO::CopyToClipboard("caf\xE9");
    // The lone byte 0xE9 is not valid UTF-8, so it reads back as the three-byte UTF-8 replacement
    // character.
    EXPECT_EQ(ClipboardText(), "caf\xEF\xBF\xBD");
}
