#include "platform/cMessageBox.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "foundation/cPause.h"

using namespace orvex;

namespace {

// What the box showed; filled by a timeout that then presses OK.
struct Seen {
    int Boxes = 0;
    std::string Primary, Secondary;
};

gboolean AnswerBox(gpointer data) {
    Seen* seen = static_cast<Seen*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (!GTK_IS_MESSAGE_DIALOG(window) || std::string(gtk_widget_get_name(window)) != "cMessageBox") continue;
        if (!gtk_widget_get_visible(window)) continue;
        gchar *primary = nullptr, *secondary = nullptr;
        g_object_get(window, "text", &primary, "secondary-text", &secondary, nullptr);
        seen->Boxes++;
        seen->Primary = primary ? primary : "";
        seen->Secondary = secondary ? secondary : "";
        g_free(primary);
        g_free(secondary);
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
    }
    g_list_free(windows);
    return TRUE;
}

}  // namespace

TEST(cMessageBox, ShowsCaptionAndTextUntilClosedAndSetsTheSystemPause) {
    if (!gdk_display_get_default()) GTEST_SKIP() << "needs a display";
    cPause::SetSystemPause(false);
    Seen seen;
    guint timer = g_timeout_add(20, AnswerBox, &seen);
    cMessageBox::Ok("picture.tif", "%s", "100% of \"%s\" lines\r\nsecond line");
    g_source_remove(timer);
    EXPECT_EQ(seen.Boxes, 1);
    EXPECT_EQ(seen.Primary, "picture.tif");
    EXPECT_EQ(seen.Secondary, "100% of \"%s\" lines\r\nsecond line");
    EXPECT_TRUE(cPause::GetSystemPause());
    cPause::SetSystemPause(false);
}

TEST(cMessageBox, LongTextsAreCutAndOtherBytesThanUtf8Replaced) {
    if (!gdk_display_get_default()) GTEST_SKIP() << "needs a display";
    Seen seen;
    guint timer = g_timeout_add(20, AnswerBox, &seen);
    cMessageBox::Ok("caf\xE9", "%s", std::string(3000, 'x').c_str());
    g_source_remove(timer);
    EXPECT_EQ(seen.Primary, "caf\xEF\xBF\xBD");
    EXPECT_EQ(seen.Secondary, std::string(1023, 'x'));
    cPause::SetSystemPause(false);
}
