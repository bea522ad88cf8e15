// The splash pictures of Data.Penmark/Splash: drawn again by their tool and
// compared byte for byte, and shown by the splash window as the program
// shows them at start.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "tests/support/ExternalTool.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "widgets/cSplash.h"

namespace {

const std::string Committed = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Splash/";
const char* const Names[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Dot", "Version", "Background1", "Background2"};

TEST(SplashPictures, TheToolDrawsTheCommittedPictures) {
    std::string out = orvex_test::TestDataFolder() + "/drawn";
    orvex_test::MakeFolders(out);
    orvex_test::ToolResult r = orvex_test::RunTool({ORVEX_MAKE_SPLASH, out});
    ASSERT_EQ(r.Status, 0) << r.Err;
    for (const char* name : Names) {
        std::string file = std::string(name) + ".png";
        EXPECT_EQ(orvex_test::ReadText(out + "/" + file), orvex_test::ReadText(Committed + file)) << file;
    }
    EXPECT_NE(orvex_test::RunTool({ORVEX_MAKE_SPLASH}).Status, 0) << "no folder: usage";
}

TEST(SplashPictures, TheProgramsSplashShowsItsVersionOnTheBand) {
    orvex_test::PrivateDisplay display;
    ASSERT_TRUE(display.Opened());
    std::string folder = orvex_test::TestDataFolder() + "/Splash/";
    orvex_test::MakeFolders(folder);
    for (const char* name : Names) {
        std::string file = std::string(name) + ".png";
        ASSERT_TRUE(orvex_test::WriteText(folder + file, orvex_test::ReadText(Committed + file)));
    }
    orvex::cSplash::ShowArgs args;
    args.Version = "0.0.0";  // what the program shows, at the lower left corner
    orvex::cSplash::Show(args);
    GtkWidget* window = orvex::cSplash::GetWindow();
    ASSERT_NE(window, nullptr);
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
    EXPECT_EQ(box->allocation.width, 480);
    EXPECT_EQ(box->allocation.height, 280);

    // The screen under the window: the band's colour at the right end of the
    // last row, the ink of the label and digits somewhere at its left end.
    GdkPixbuf* shot = nullptr;
    int inked = 0;
    std::string corner;
    gint64 end = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;  // a loaded server draws late
    while (inked == 0 && g_get_monotonic_time() < end) {
        while (gtk_events_pending()) gtk_main_iteration();
        if (shot) g_object_unref(shot);
        shot = gdk_pixbuf_get_from_drawable(nullptr, window->window, nullptr, 0, 0, 0, 0, 480, 280);
        ASSERT_NE(shot, nullptr);
        const guchar* p = gdk_pixbuf_get_pixels(shot);
        int stride = gdk_pixbuf_get_rowstride(shot), n = gdk_pixbuf_get_n_channels(shot);
        for (int y = 254; y < 280; y++)
            for (int x = 0; x < 160; x++) {
                const guchar* q = p + y * stride + x * n;
                if (q[0] > 200 && q[1] > 150 && q[2] < 120) inked++;  // amber ink
            }
        const guchar* c = p + 279 * stride + 479 * n;
        corner = std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(corner, "26,30,40");
    gdk_pixbuf_save(shot, (orvex_test::TestDataFolder() + "/shot.png").c_str(), "png", nullptr, NULL);
    g_object_unref(shot);
    orvex::cSplash::DestroyNow();
}

}  // namespace
