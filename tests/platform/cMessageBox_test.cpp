/*
 * Tests the modal message box. A GLib timeout set before each call runs inside the box's own loop,
 * finds the visible box by its widget name, records its texts and then answers or closes it. The
 * tests check that the texts arrive as given, that long texts are cut, that bytes that are not
 * UTF-8 are replaced, what YesNo returns for each answer, that held keys are released once, and
 * that the system pause is set. Each test clears the pause afterwards.
 */
#include "platform/cMessageBox.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "foundation/cPause.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/InputQueue.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;

namespace {

// What the box showed; filled by a timeout that then presses OK.
struct Seen {
    // A delete event is sent as a real GDK_DELETE instead of a dialog response.
    int Response = GTK_RESPONSE_OK;  // given to the box; DELETE_EVENT closes it as the window manager does
    // This counts boxes seen, so two boxes, or one box seen on two ticks, would show as more than
    // 1.
    int Boxes = 0;
    std::string Primary, Secondary;
};

// The timeout fires every 20 ms while the box's loop runs. It returns TRUE so that it keeps firing
// until the test removes it.
gboolean AnswerBox(gpointer data) {
    Seen* seen = static_cast<Seen*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        // Only message dialogs named "cMessageBox" count, so other toplevels are left alone.
        if (!GTK_IS_MESSAGE_DIALOG(window) || std::string(gtk_widget_get_name(window)) != "cMessageBox") continue;
        if (!gtk_widget_get_visible(window)) continue;
        gchar *primary = nullptr, *secondary = nullptr;
        // g_object_get hands back copies, which are freed below after being stored.
        g_object_get(window, "text", &primary, "secondary-text", &secondary, nullptr);
        seen->Boxes++;
        seen->Primary = primary ? primary : "";
        seen->Secondary = secondary ? secondary : "";
        g_free(primary);
        g_free(secondary);
        if (seen->Response == GTK_RESPONSE_DELETE_EVENT) {
            GdkEvent* close = gdk_event_new(GDK_DELETE);
            // The window gets an extra reference because gdk_event_free releases the one the event
            // holds.
            close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
            gtk_main_do_event(close);
            gdk_event_free(close);
        } else {
            gtk_dialog_response(GTK_DIALOG(window), seen->Response);
        }
    }
    g_list_free(windows);
    return TRUE;
}

}  // namespace

TEST(cMessageBox, ShowsCaptionAndTextUntilClosedAndSetsTheSystemPause) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cPause::SetSystemPause(false);
    Seen seen;
    guint timer = g_timeout_add(20, AnswerBox, &seen);
    // The "%s" format passes the argument through unchanged, so the percent signs and the "%s"
    // inside it reach the box as text, and so does the \r\n.
    cMessageBox::Ok("picture.tif", "%s", "100% of \"%s\" lines\r\nsecond line");
    g_source_remove(timer);
    EXPECT_EQ(seen.Boxes, 1);
    EXPECT_EQ(seen.Primary, "picture.tif");
    EXPECT_EQ(seen.Secondary, "100% of \"%s\" lines\r\nsecond line");
    // The box left the system pause set. It is cleared so that later tests start without it.
    EXPECT_TRUE(cPause::GetSystemPause());
    cPause::SetSystemPause(false);
}

TEST(cMessageBox, LongTextsAreCutAndOtherBytesThanUtf8Replaced) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    Seen seen;
    guint timer = g_timeout_add(20, AnswerBox, &seen);
    // A lone 0xE9 byte is not valid UTF-8. The box shows U+FFFD in its place, encoded as EF BF BD.
    cMessageBox::Ok("caf\xE9", "%s", std::string(3000, 'x').c_str());
    g_source_remove(timer);
    EXPECT_EQ(seen.Primary, "caf\xEF\xBF\xBD");
    // 3000 bytes are cut to the first 1023.
    EXPECT_EQ(seen.Secondary, std::string(1023, 'x'));
    cPause::SetSystemPause(false);
}

TEST(cMessageBox, YesNoIsTrueOnlyForYes) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    struct Case {
        int Response;
        bool Expected;
    } cases[] = {{GTK_RESPONSE_YES, true}, {GTK_RESPONSE_NO, false}, {GTK_RESPONSE_DELETE_EVENT, false}};
    for (const Case& c : cases) {
        Seen seen;
        seen.Response = c.Response;
        guint timer = g_timeout_add(20, AnswerBox, &seen);
        bool answer = cMessageBox::YesNo("Resample", "%d points?", 2000);
        g_source_remove(timer);
        EXPECT_EQ(answer, c.Expected) << c.Response;
        EXPECT_EQ(seen.Boxes, 1);
        EXPECT_EQ(seen.Secondary, "2000 points?");
    }
    cPause::SetSystemPause(false);
}

TEST(cMessageBox, YesNoCutsLongTextsAndReleasesHeldKeysOnce) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cInput::FreeEvents();
    // Key 40 is marked held so that the test can see it released when the box opens.
    cLinuxMain_GetKeyTables().Repeated[40] = true;  // held while the box opens
    Seen seen;
    seen.Response = GTK_RESPONSE_YES;
    guint timer = g_timeout_add(20, AnswerBox, &seen);
    std::string text(2000, 'a');
    // The 'b' at index 1022 is the last byte kept by the 1023-byte cut, which proves the cut keeps
    // the front of the text.
    text[1022] = 'b';
    EXPECT_TRUE(cMessageBox::YesNo("Build", "%s", text.c_str()));
    g_source_remove(timer);
    EXPECT_EQ(seen.Secondary, std::string(1022, 'a') + "b");
    // Exactly one key-up is expected: the release happens once, not again when the box closes.
    EXPECT_EQ(orvex_test::TakeDescribed(), (std::vector<std::string>{"key 40 up"}));
    cPause::SetSystemPause(false);
}

// The box is made to die with its owner: the call still ends cleanly, with
// nothing done to the box once it is gone (GTK would log a critical).
TEST(cMessageBox, ClosingTheOwnerWhileTheBoxIsUpEndsItAsNo) {
    if (!gdk_display_get_default()) GTEST_SKIP() << "needs a display";
    struct Criticals {
        int Count = 0;
        guint Handler;
        Criticals() {
            // Gtk criticals and warnings are counted for the lifetime of this object, and the
            // handler is removed in the destructor.
            Handler = g_log_set_handler(
                "Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                [](const gchar*, GLogLevelFlags, const gchar*, gpointer self) { static_cast<Criticals*>(self)->Count++; },
                this);
        }
        ~Criticals() { g_log_remove_handler("Gtk", Handler); }
    } criticals;
    GtkWidget* owner = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show_all(owner);
    cLinuxMain_Window = owner;
    // The watch destroys the owner as soon as the box appears, which also destroys the box
    // mid-call.
    orvex_test::WindowWatch watch("cMessageBox", [&](GtkWidget*) { gtk_widget_destroy(owner); });
    EXPECT_FALSE(cMessageBox::YesNo("Quit", "%s", "Save first?"));
    cLinuxMain_Window = nullptr;
    // Exactly one box was opened.
    EXPECT_EQ(watch.Count(), 1);
    EXPECT_EQ(criticals.Count, 0);
    cPause::SetSystemPause(false);
}
