/*
 * Checks that setting the title always appends the fixed build tag, even for a null title, and
 * sends the result to the window only when it differs from the text last set.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "platform/cLinuxMain.h"
#include "platform/cMain.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;

TEST(cMainTitle, TheTitleCarriesTheBuildTagOnTheWindowToo) {
    cMain_SetTitle("T");
    EXPECT_EQ(cMain_Title, "T (GL64) Mar 14 2022 14:50:27");
    // A null title leaves the tag alone, with its leading space.
    cMain_SetTitle(nullptr);
    EXPECT_EQ(cMain_Title, " (GL64) Mar 14 2022 14:50:27");

    ASSERT_TRUE(orvex_test::DisplayOpen());
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Setting the global directly gives cMain_SetTitle a window to update without a running loop.
    cLinuxMain_Window = window;
    cMain_SetTitle("Penmark");
    EXPECT_EQ(std::string(gtk_window_get_title(GTK_WINDOW(window))), "Penmark (GL64) Mar 14 2022 14:50:27");
    // The same text again leaves the window alone.
    gtk_window_set_title(GTK_WINDOW(window), "other");
    cMain_SetTitle("Penmark");
    EXPECT_EQ(std::string(gtk_window_get_title(GTK_WINDOW(window))), "other");
    // The global is cleared before the window is destroyed, so no later call can reach a dead
    // widget.
    cLinuxMain_Window = nullptr;
    gtk_widget_destroy(window);
}
