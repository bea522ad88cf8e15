/*
 * Builds the window's cursors once and switches the window between them. The cursors come from
 * GDK's standard shapes plus an invisible one, and the arrow can be replaced by a picture loaded
 * from disk. cInput::SetCursor hands the window whatever cLinuxMain_LoadCursors stored at an
 * index, and remembers that index in cLinuxMain_CurCursorIndex so that asking again for the
 * current cursor costs nothing. WarpCursor moves the pointer to a point given relative to the
 * drawing area, first converting from bottom-up coordinates when asked.
 */
#include "platform/cLinuxMain_Cursors.h"

#include <gtk/gtk.h>

#include <cstring>

#include "foundation/cFile.h"
#include "image/cCodecBmp.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cMain.h"

namespace orvex {

GdkCursor* cLinuxMain_Cursors[12] = {};
int cLinuxMain_CurCursorIndex = -1;

// One zero bit: a cursor that shows nothing (the bitmap is its own mask).
static GdkCursor* HiddenCursor(GdkDisplay* display) {
    // A 1 x 1 all-zero bitmap serves as both source and mask, so its single pixel is masked out.
    static const gchar Bits[1] = {0};
    GdkPixmap* bitmap = gdk_bitmap_create_from_data(gdk_screen_get_root_window(gdk_display_get_default_screen(display)),
                                                    Bits, 1, 1);
    GdkColor black = {0, 0, 0, 0};
    GdkCursor* cursor = gdk_cursor_new_from_pixmap(bitmap, bitmap, &black, &black, 0, 0);
    g_object_unref(bitmap);
    return cursor;
}

// The arrow picture with its alpha, rows top down; null when it cannot be used.
static GdkCursor* PictureArrow(GdkDisplay* display) {
    guint width = 0, height = 0;
    // Both sizes start at zero, so a display that reports nothing fails the 32 x 32 test below.
    gdk_display_get_maximal_cursor_size(display, &width, &height);
    if (!gdk_display_supports_cursor_alpha(display) || !gdk_display_supports_cursor_color(display) || width < 32 ||
        height < 32)
        return nullptr;
    cFile file;
    cImage image;
    cCodecBmp codec;
    if (!cIO::LoadFile("Cursors/Arrow.bmp", &file, false) || !codec.Decode(file, &image)) return nullptr;
    // A 24-bit picture is taken as opaque rather than refused.
    if (image.Format != cFormat::Rgba8 && !image.ToFormat(cFormat::Rgba8)) return nullptr;
    // The decoded image runs bottom-up; flipping it puts row 0 at the top, as the pixbuf expects.
    image.Flip();
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.Width, image.Height);
    if (!pixbuf) return nullptr;
    const unsigned char* pixels = image.GetPixels(0);
    // Rows are copied one at a time because the pixbuf's rowstride may be wider than Width * 4
    // bytes.
    for (int row = 0; row < image.Height; row++)
        memcpy(gdk_pixbuf_get_pixels(pixbuf) + size_t(row) * size_t(gdk_pixbuf_get_rowstride(pixbuf)),
               pixels + size_t(row) * size_t(image.Width) * 4, size_t(image.Width) * 4);
    GdkCursor* cursor = gdk_cursor_new_from_pixbuf(display, pixbuf, 0, 0);
    g_object_unref(pixbuf);
    return cursor;
}

void cLinuxMain_LoadCursors() {
    GdkDisplay* display = gdk_display_get_default();
    // A filled first slot means the set was already made, so later calls return at once.
    if (!display || cLinuxMain_Cursors[0]) return;
    static const GdkCursorType Types[11] = {
        GDK_LEFT_PTR,   GDK_SB_UP_ARROW, GDK_SB_H_DOUBLE_ARROW, GDK_SB_V_DOUBLE_ARROW, GDK_BOTTOM_LEFT_CORNER,
        GDK_BOTTOM_RIGHT_CORNER, GDK_FLEUR, GDK_XTERM, GDK_TCROSS, GDK_WATCH, GDK_CIRCLE,
    };
    // The eleven standard shapes fill slots 0 to 10 in the order of Types.
    for (int i = 0; i < 11; i++) cLinuxMain_Cursors[i] = gdk_cursor_new_for_display(display, Types[i]);
    cLinuxMain_Cursors[cInput::Cursor::Hidden] = HiddenCursor(display);
    if (GdkCursor* arrow = PictureArrow(display)) {
        // The stock arrow is released only once a picture arrow exists, so a failed load keeps the
        // stock one.
        gdk_cursor_unref(cLinuxMain_Cursors[cInput::Cursor::Arrow]);
        cLinuxMain_Cursors[cInput::Cursor::Arrow] = arrow;
    }
}

/* ==== cInput: cursors ==== */

void cInput::SetCursor(Cursor::Enum cursor) {
    // -1 is read as a request for the arrow; any index outside 0 to Cursor::Count - 1 is ignored.
    int index = cursor == -1 ? int(Cursor::Arrow) : int(cursor);
    if (index < 0 || index >= Cursor::Count || index == cLinuxMain_CurCursorIndex) return;
    GtkWidget* window = cLinuxMain_GetWindow();
    GdkWindow* gdkWindow = window ? gtk_widget_get_window(window) : nullptr;
    if (!gdkWindow) return;
    gdk_window_set_cursor(gdkWindow, cLinuxMain_Cursors[index]);
    // The index is recorded only after the window took the cursor, so a call made before the
    // window exists is tried again on the next request.
    cLinuxMain_CurCursorIndex = index;
}

void cInput::WarpCursor(int x, int y, bool topDown) {
    GtkWidget* area = cLinuxMain_GetDrawingArea();
    GdkWindow* areaWindow = area ? gtk_widget_get_window(area) : nullptr;
    GdkDisplay* display = gdk_display_get_default();
    if (!areaWindow || !display) return;
    // A bottom-up y is flipped against the client height: with a height of 600, y = 100 becomes
    // 500 from the top.
    if (!topDown) y = cMain_GetClientHeight() - y;
    gint originX = 0, originY = 0;
    gdk_window_get_origin(areaWindow, &originX, &originY);
    // The warp takes screen coordinates, so the drawing area's origin on the screen is added to
    // the point.
    gdk_display_warp_pointer(display, gdk_display_get_default_screen(display), originX + x, originY + y);
}

}  // namespace orvex
