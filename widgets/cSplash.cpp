// cSplash: composing the splash picture and its GTK window with the close
// timer.
#include "widgets/cSplash.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "widgets/cSplashPicture.h"

namespace orvex {

/*
================================================================================
cSplash_Window

The window and its close timer. The timer outlives a DestroyNow and then only
forgets its own id.
================================================================================
*/
struct cSplash_Window {
    float CloseDelaySec = 0;
    bool Shown = false;
    GtkWidget* Window = nullptr;
    guint TimeoutID = 0;

    static cSplash_Window& Get() {
        static cSplash_Window window;
        return window;
    }

    // The picture as a pixbuf the window shows: rows turned top-down, RGBA.
    // Null for a picture without pixels or one GdkPixbuf refuses.
    static GdkPixbuf* MakePixbuf(cImage* picture) {
        int w = picture->Width, h = picture->Height;
        if (w <= 0 || h <= 0 || !picture->Flip() || !picture->ToFormat(cFormat::Rgba8)) return nullptr;
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);
        if (!pixbuf) return nullptr;
        // The pixbuf pads its rows, so each row is copied on its own.
        int stride = gdk_pixbuf_get_rowstride(pixbuf);
        guchar* to = gdk_pixbuf_get_pixels(pixbuf);
        const unsigned char* from = picture->Pixels;
        size_t row = size_t(w) * 4;
        for (int y = 0; y < h; y++) memcpy(to + int64_t(y) * stride, from + int64_t(y) * int64_t(row), row);
        return pixbuf;
    }

    // False when the picture cannot be shown; no window is made then.
    bool CreateAndShow(cImage* picture) {
        if (Window) return true;
        GdkPixbuf* pixbuf = MakePixbuf(picture);
        if (!pixbuf) return false;
        Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_type_hint(GTK_WINDOW(Window), GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
        GtkWidget* box = gtk_hbox_new(FALSE, 0);
        gtk_container_add(GTK_CONTAINER(Window), box);
        GtkWidget* image = gtk_image_new_from_pixbuf(pixbuf);
        g_object_unref(pixbuf);
        gtk_box_pack_start(GTK_BOX(box), image, FALSE, FALSE, 0);
        gtk_widget_show_all(Window);
        // On screen before the program goes on with its start.
        while (gtk_events_pending()) gtk_main_iteration();
        return true;
    }

    void Destroy() {
        if (!Shown) return;
        Shown = false;
        if (Window) {
            gtk_widget_destroy(Window);
            Window = nullptr;
        }
    }

    static gboolean OnTimeout(gpointer) {
        cSplash_Window& w = Get();
        w.Destroy();
        w.TimeoutID = 0;
        return FALSE;
    }

    // Milliseconds of the close delay; a negative or NaN delay closes at once
    // and a huge one is held at the longest interval GLib takes.
    guint DelayMs() const {
        double ms = std::floor(1000.0 * double(CloseDelaySec) + 0.5);
        if (!(ms > 0)) return 0;
        if (ms >= double(G_MAXUINT)) return G_MAXUINT;
        return guint(ms);
    }
};

/*
================================================================================
cSplash
================================================================================
*/
void cSplash::Show(const ShowArgs& args) {
    cSplash_Data& data = cSplash_Data::Get();
    cSplash_Image& image = cSplash_Image::Get();
    cSplash_Window& window = cSplash_Window::Get();

    if (!data.Searched) {
        data.Searched = true;
        data.Loaded = data.SearchFiles() && data.LoadImages();
    }
    if (data.Loaded) {
        if (!image.Merged) {
            image.Merged = true;
            image.Target = &data;
            image.VersionDigits.Clear();
            for (const char* c = args.Version.Ptr(); *c; c++)
                if (*c == '.' || (*c >= '0' && *c <= '9')) image.VersionDigits.Append(c, 0, 1);
            image.MergeImages(args.X, args.Y);
        }
        if (!window.Shown) window.Shown = window.CreateAndShow(&data.Background);
        window.CloseDelaySec = args.CloseDelaySec;
        if (image.Merged) {
            image.Merged = false;
            image.Target = nullptr;
            image.VersionDigits.Clear();
        }
    }
    data.Free();
}

void cSplash::DestroyLater() {
    cSplash_Window& window = cSplash_Window::Get();
    if (window.Shown && window.TimeoutID == 0)
        window.TimeoutID = g_timeout_add(window.DelayMs(), &cSplash_Window::OnTimeout, nullptr);
}

void cSplash::DestroyNow() { cSplash_Window::Get().Destroy(); }

GtkWidget* cSplash::GetWindow() { return cSplash_Window::Get().Window; }

}  // namespace orvex
