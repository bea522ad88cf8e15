#include "platform/cLinuxMain_Cursors.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/cFile.h"
#include "image/cCodecBmp.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"

// After the engine's headers: X defines None as a macro.
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>
#undef None    // cFormat has an enumerator of that name
#undef Status  // and the tool result a field
#include "tests/support/TestDataFolder.h"

using namespace orvex;

namespace {

// Writes "Cursors/Arrow.bmp" into the test's data folder: a picture of the
// given format, or bytes that are no picture when format is None.
void WriteArrow(cFormat::Enum format) {
    std::string path = orvex_test::TestDataFolder() + "/Cursors/Arrow.bmp";
    cIO::CreatePath(path.c_str());
    cFile file;
    if (format == cFormat::None) {
        file.WriteString("not a bitmap");
    } else {
        cImage image;
        image.Create(format, 32, 32, 1, 1);
        memset(image.GetPixels(0), 0x80, size_t(image.GetMipMappedSize(0, 1)));
        cCodecBmp().Encode(image, &file);
    }
    cIO::SaveFile(path.c_str(), file, false, true);
}

// Runs GTK's events until done() holds or a minute passes (a loaded
// machine's X server answers slowly); the last answer.
bool RunEventsUntil(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        while (gtk_events_pending()) gtk_main_iteration();
        g_usleep(2000);
    }
    return true;
}

// A top-level window of the given size at a screen point, mapped.
GtkWidget* ShownWindow(int width, int height, int x, int y) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    gtk_window_move(GTK_WINDOW(window), x, y);
    gtk_widget_show_all(window);
    RunEventsUntil([&] { return gtk_widget_get_mapped(window); });
    gdk_display_sync(gdk_display_get_default());
    return window;
}

GdkCursorType TypeOf(int index) { return gdk_cursor_get_cursor_type(cLinuxMain_Cursors[index]); }

}  // namespace

TEST(cLinuxMain_Cursors, TwelveCursorsOfTheirKindsWithGdksArrowWhenThereIsNoPicture) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    ORVEX_IN_FRESH_PROCESS({
        cLinuxMain_LoadCursors();
        const GdkCursorType types[12] = {
            GDK_LEFT_PTR,   GDK_SB_UP_ARROW, GDK_SB_H_DOUBLE_ARROW, GDK_SB_V_DOUBLE_ARROW,
            GDK_BOTTOM_LEFT_CORNER, GDK_BOTTOM_RIGHT_CORNER, GDK_FLEUR, GDK_XTERM,
            GDK_TCROSS,     GDK_WATCH,       GDK_CIRCLE,            GDK_CURSOR_IS_PIXMAP,
        };
        for (int i = 0; i < 12; i++) ORVEX_CHILD_CHECK(TypeOf(i) == types[i]);
        GdkCursor* first = cLinuxMain_Cursors[0];
        cLinuxMain_LoadCursors();  // once only
        ORVEX_CHILD_CHECK(cLinuxMain_Cursors[0] == first);
    });
}

TEST(cLinuxMain_Cursors, TheArrowComesFromThePictureWhenOneDecodes) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    struct Case {
        cFormat::Enum format;
        GdkCursorType arrow;
    } cases[] = {
        {cFormat::Rgba8, GDK_CURSOR_IS_PIXMAP},
        {cFormat::Rgb8, GDK_CURSOR_IS_PIXMAP},  // taken as opaque
        {cFormat::None, GDK_LEFT_PTR},          // no picture: GDK's own arrow
    };
    for (const Case& c : cases) {
        ORVEX_IN_FRESH_PROCESS({
            WriteArrow(c.format);
            cLinuxMain_LoadCursors();
            ORVEX_CHILD_CHECK(TypeOf(0) == c.arrow);
        });
    }
}

TEST(cLinuxMain_Cursors, SetCursorChangesTheWindowOnlyForANewValidIndex) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cLinuxMain_LoadCursors();
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_realize(window);
    cLinuxMain_SetWindow(window);
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    GdkCursor* other = gdk_cursor_new(GDK_PIRATE);

    cInput::SetCursor(cInput::Cursor::Enum(-1));
    EXPECT_EQ(gdk_window_get_cursor(gdkWindow), cLinuxMain_Cursors[cInput::Cursor::Arrow]);
    gdk_window_set_cursor(gdkWindow, other);
    cInput::SetCursor(cInput::Cursor::Enum(-1));  // already the arrow: the window is not touched
    cInput::SetCursor(cInput::Cursor::Arrow);
    EXPECT_EQ(gdk_window_get_cursor(gdkWindow), other);
    for (int value : {12, -2, 1000}) {
        cInput::SetCursor(cInput::Cursor::Enum(value));
        EXPECT_EQ(gdk_window_get_cursor(gdkWindow), other) << value;
    }
    cInput::SetCursor(cInput::Cursor::Hidden);
    EXPECT_EQ(gdk_window_get_cursor(gdkWindow), cLinuxMain_Cursors[cInput::Cursor::Hidden]);
    EXPECT_EQ(cLinuxMain_CurCursorIndex, int(cInput::Cursor::Hidden));

    cLinuxMain_SetWindow(nullptr);
    gdk_cursor_unref(other);
    gtk_widget_destroy(window);
}

// On the test program's own X server: another program's pointer moves
// would land between the warp and the reading.
TEST(cLinuxMain_Cursors, WarpCursorPutsThePointerOnAClientPointCountedFromTheBottomOrTheTop) {
    orvex_test::PrivateDisplay display;
    ASSERT_TRUE(display.Opened());
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 300, 200);
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_window_move(GTK_WINDOW(window), 100, 50);
    gtk_widget_show_all(window);
    ASSERT_TRUE(RunEventsUntil([&] { return area->allocation.height == 200; }));
    cLinuxMain_DrawingArea = area;
    gint originX = 0, originY = 0, x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(area), &originX, &originY);
    struct Case {
        int x, y;
        bool topDown;
        int screenX, screenY;  // from the area's origin
    } cases[] = {{10, 20, false, 10, 180}, {10, 20, true, 10, 20}, {0, 0, false, 0, 200}};
    for (const Case& c : cases) {
        cInput::WarpCursor(c.x, c.y, c.topDown);
        gdk_display_get_pointer(gdk_display_get_default(), nullptr, &x, &y, nullptr);
        EXPECT_EQ(x - originX, c.screenX);
        EXPECT_EQ(y - originY, c.screenY);
    }
    cLinuxMain_DrawingArea = nullptr;
    gtk_widget_destroy(window);
}

// The committed arrow is what its tool makes today, ImageMagick reads it as
// a black-rimmed white pointer on transparency, and the cursor made from it
// has the pointer's tip at its top-left pixel, the hot spot.
TEST(cLinuxMain_Cursors, TheProgramsArrowIsItsToolsOutputWithTheTipAtTheHotSpot) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    ASSERT_TRUE(orvex_test::ToolsInstalled({"convert"}));
    const std::string committed = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Cursors/Arrow.bmp";
    const std::string made = orvex_test::TestDataFolder() + "/made-arrow.bmp";
    ASSERT_EQ(orvex_test::RunTool({ORVEX_MAKE_ARROW_CURSOR, made}).Status, 0);
    ASSERT_TRUE(orvex_test::ReadText(made) == orvex_test::ReadText(committed)) << "the tool makes another picture now";

    // Alpha and red of the tip, the body, and three transparent corners.
    orvex_test::ToolResult read = orvex_test::RunTool(
        {"convert", committed, "-format",
         "%[fx:p{0,0}.a] %[fx:p{0,0}.r] %[fx:p{4,8}.a] %[fx:p{4,8}.r] %[fx:p{31,0}.a] %[fx:p{0,31}.a] "
         "%[fx:p{31,31}.a]",
         "info:"});
    ASSERT_EQ(read.Status, 0) << read.Err;
    EXPECT_EQ(read.Out, "1 0 1 1 0 0 0");

    const std::string copy = orvex_test::TestDataFolder() + "/Cursors/Arrow.bmp";
    ASSERT_TRUE(orvex_test::WriteTree(copy, orvex_test::ReadText(committed)));
    ORVEX_IN_FRESH_PROCESS({
        // The X server of the test program's own, where no other program's
        // window covers ours or moves the pointer off it.
        orvex_test::PrivateDisplay own;
        ORVEX_CHILD_CHECK(own.IsOpen());
        cLinuxMain_LoadCursors();
        ORVEX_CHILD_CHECK(TypeOf(0) == GDK_CURSOR_IS_PIXMAP);
        // The X server shows it over a window of ours under the pointer, once
        // it has caught up with the warp.
        GtkWidget* window = ShownWindow(64, 64, 200, 200);
        GdkDisplay* display = gdk_display_get_default();
        gdk_display_warp_pointer(display, gdk_display_get_default_screen(display), 232, 232);
        gdk_window_set_cursor(gtk_widget_get_window(window), cLinuxMain_Cursors[0]);
        XFixesCursorImage* shown = nullptr;
        RunEventsUntil([&] {
            if (shown) XFree(shown);
            shown = XFixesGetCursorImage(GDK_DISPLAY_XDISPLAY(display));
            return shown && shown->width == 32;
        });
        ORVEX_CHILD_CHECK(shown && shown->width == 32 && shown->height == 32);
        ORVEX_CHILD_CHECK(shown->xhot == 0 && shown->yhot == 0);
        ORVEX_CHILD_CHECK((shown->pixels[0] & 0xffffffffu) == 0xff000000u);  // the black tip, top left
        ORVEX_CHILD_CHECK((shown->pixels[31 * 32] >> 24) == 0);              // bottom left: nothing
        XFree(shown);
    });
}
