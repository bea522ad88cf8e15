// The window icon: the built-in pixel table, setting it on the window, and
// the developer tool that turns a picture into the source text of a table.
#include <gtk/gtk.h>

#include <cmath>

#include "foundation/cBytes.h"
#include "foundation/cFile.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cLinuxMain.h"

namespace orvex {

unsigned char cLinuxMain_Icon[64 * 64 * 4];

// A pen nib drawn on a rounded blue tile: drawn once at load rather than kept
// as a 16 KB table, so the picture can be read in its source.
static bool DrawIcon() {
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            unsigned char* p = cLinuxMain_Icon + (y * 64 + x) * 4;
            float cx = x + 0.5f, cy = y + 0.5f;
            // Rounded tile: distance outside a 48 x 48 square with radius 8 corners.
            float dx = std::fabs(cx - 32.0f) - 22.0f, dy = std::fabs(cy - 32.0f) - 22.0f;
            float outside = std::hypot(dx > 0 ? dx : 0.0f, dy > 0 ? dy : 0.0f) - 8.0f;
            float tile = outside < -0.5f ? 1.0f : (outside > 0.5f ? 0.0f : 0.5f - outside);
            // The nib: a band along the diagonal that narrows toward the lower left.
            float along = (cx + (64.0f - cy)) * 0.5f;    // 0 at the lower left, 64 at the upper right
            float across = std::fabs(cx - (64.0f - cy)) * 0.7071f;
            float width = along < 12.0f ? 0.0f : (along - 12.0f) * 0.22f;
            bool nib = along < 50.0f && across < width;
            float shade = 0.55f + 0.45f * float(64 - y) / 64.0f;
            p[0] = nib ? 250 : (unsigned char)(40 * shade);
            p[1] = nib ? 250 : (unsigned char)(110 * shade);
            p[2] = nib ? 245 : (unsigned char)(220 * shade);
            p[3] = (unsigned char)(tile * 255.0f + 0.5f);
        }
    }
    return true;
}
static const bool s_IconDrawn = DrawIcon();

void cLinuxMain_SetIcon() {
    if (!cLinuxMain_Window) return;
    GdkPixbuf* icon = gdk_pixbuf_new_from_data(cLinuxMain_Icon, GDK_COLORSPACE_RGB, TRUE, 8, 64, 64, 64 * 4,
                                               nullptr, nullptr);
    gtk_window_set_icon(GTK_WINDOW(cLinuxMain_Window), icon);
    g_object_unref(icon);
}

void cLinuxMain_CreateIcon(const char* imagePath, const char* textPath) {
    cImage image;
    if (!cIO::LoadImage(imagePath, &image)) return;
    if (image.Format != cFormat::Rgba8 || image.Width != 64 || image.Height != 64) return;
    image.Flip();  // images are stored bottom-up; the table runs top-down
    cFile text;
    for (int i = 0; i < 64 * 64; i++) {
        // One little-endian word per pixel, so its digits read A, B, G, R.
        cStr item = cStr::Format("0x%08x", unsigned(cBytes::GetU32(image.Pixels + i * 4)));
        if (i + 1 < 64 * 64) item.Append((i + 1) % 8 == 0 ? "," : ", ");
        if ((i + 1) % 8 == 0 && i + 1 < 64 * 64) item.Append(cStr::EndLn);
        text.WriteString(item.Ptr());
    }
    cIO::SaveFile(textPath, text, false, true);
}

}  // namespace orvex
