/*
 * Keeps one current Pango font, created as "Sans 72" on first use, and renders text with it into
 * images. cMain_ChooseFont replaces the font through GTK's font dialog and sets a flag that
 * cMain_GetFontChanged reports once and then clears. The size calls change the same description in
 * place. cMain_DrawText lays the text out on the main window, paints it white on black into a
 * pixmap whose sides are rounded up to powers of two, and copies the result into an RGBA image.
 */
#include "platform/cLinuxMain_Font.h"

#include <gtk/gtk.h>

#include <cstring>

#include "image/cImage.h"
#include "platform/cLinuxMain.h"

namespace orvex {

/* ==== the current font ==== */

namespace {
struct FontState {
    cStr Name;
    PangoFontDescription* Desc = nullptr;
    bool Changed = false;
};
}  // namespace

static FontState& Font() {
    static FontState font;
    if (!font.Desc) {
        font.Name = "Sans 72";
        font.Desc = pango_font_description_from_string(font.Name);
        // First use counts as a change, so the first call to cMain_GetFontChanged returns true.
        font.Changed = true;
    }
    return font;
}

bool cMain_GetFontChanged() {
    FontState& font = Font();
    bool changed = font.Changed;
    // Reading clears the flag, so only the first caller after a change sees true.
    font.Changed = false;
    return changed;
}

cStr cMain_GetFontName() { return Font().Name; }

// The size is given in whole units and multiplied by PANGO_SCALE into Pango's units;
// cMain_GetTextSize divides by the same factor.
void cMain_SetTextSize(int size) { pango_font_description_set_absolute_size(Font().Desc, double(size) * PANGO_SCALE); }

int cMain_GetTextSize() { return pango_font_description_get_size(Font().Desc) / PANGO_SCALE; }

void cMain_ChooseFont() {
    FontState& font = Font();
    GtkWidget* dialog = gtk_font_selection_dialog_new("Select Font");
    if (cLinuxMain_Window) gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(cLinuxMain_Window));
    gtk_font_selection_dialog_set_font_name(GTK_FONT_SELECTION_DIALOG(dialog), font.Name);
    // gtk_dialog_run blocks in a nested main loop until the dialog answers, so frame callbacks run
    // inside that loop while the dialog is up.
    int response = gtk_dialog_run(GTK_DIALOG(dialog));
    if (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_APPLY) {
        gchar* name = gtk_font_selection_dialog_get_font_name(GTK_FONT_SELECTION_DIALOG(dialog));
        if (name) {
            font.Name = name;
            g_free(name);
            // The old description is freed only once a new name was returned; a cancelled dialog
            // keeps the current font.
            pango_font_description_free(font.Desc);
            font.Desc = pango_font_description_from_string(font.Name);
            font.Changed = true;
        }
    }
    gtk_widget_destroy(dialog);
    cLinuxMain_RepeatedClear();
}

/* ==== drawing ==== */

static int PowerOfTwoAtLeast(int value, int low, int high) {
    // Doubles from low until the side reaches value or high. A value of 100 with low = 32 gives
    // 128; 20000 with high = 16384 stops at 16384.
    int side = low;
    while (side < value && side < high) side *= 2;
    return side;
}

bool cMain_DrawText(const char* text, cImage* image, int* width, int* height) {
    GtkWidget* window = cLinuxMain_Window;
    GdkWindow* target = window ? gtk_widget_get_window(window) : nullptr;
    if (!image || !width || !height || !target) return false;
    PangoLayout* layout = gtk_widget_create_pango_layout(window, text ? text : "");
    pango_layout_set_font_description(layout, Font().Desc);
    pango_layout_get_pixel_size(layout, width, height);
    const int w = PowerOfTwoAtLeast(*width, 32, 16384), h = PowerOfTwoAtLeast(*height, 32, 4096);

    GdkPixmap* pixmap = gdk_pixmap_new(target, w, h, -1);
    GtkStyle* style = gtk_widget_get_style(window);
    GdkGC* gc = gdk_gc_new(pixmap);
    gdk_gc_copy(gc, style->black_gc);
    // A black fill with white text on top gives 0 for background and 255 for text in every
    // channel.
    gdk_draw_rectangle(pixmap, gc, TRUE, 0, 0, w, h);
    gdk_gc_copy(gc, style->white_gc);
    gdk_draw_layout(pixmap, gc, 0, 0, layout);
    g_object_unref(gc);
    g_object_unref(layout);

    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    // The pixbuf has no alpha, so each row copied below is three bytes per pixel.
    gdk_pixbuf_get_from_drawable(pixbuf, pixmap, gtk_widget_get_colormap(window), 0, 0, 0, 0, w, h);
    g_object_unref(pixmap);

    bool ok = image->Create(cFormat::Rgb8, w, h, 1, 1);
    if (ok) {
        const guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        // The pixbuf runs top-down, the image bottom-up.
        for (int y = 0; y < h; y++) memcpy(image->Pixels + size_t(h - 1 - y) * w * 3, rows + size_t(y) * stride, size_t(w) * 3);
    }
    g_object_unref(pixbuf);
    // *width and *height keep the layout's own pixel size, while the image takes the rounded
    // sides; false if Create or the RGBA conversion fails.
    return ok && image->ToFormat(cFormat::Rgba8);
}

}  // namespace orvex
