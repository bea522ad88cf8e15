// cIO::InputString: a small borderless one-line entry over the view.
#include <gtk/gtk.h>

#include "io/cIOTextDialog.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"
#include "platform/cMain.h"
#include "render/cRender.h"
#include "render/cViewer.h"

namespace orvex {

/*
================================================================================
InputStringWindow

What the handlers of one entry window share while it is up.
================================================================================
*/
struct InputStringWindow {
    cStr Result;              // the entry's text once accepted
    bool Enter = false;       // accepted
    bool InitIgnore = false;  // the left button has been up since the window opened
    bool DragIgnore = false;  // the current left press began inside the window
    GtkWidget* Wnd = nullptr;  // null once destroyed
    GtkWidget* Edit = nullptr;
};

static void Accept(InputStringWindow* window) {
    window->Enter = true;
    window->Result = gtk_entry_get_text(GTK_ENTRY(window->Edit));
    gtk_widget_destroy(window->Wnd);
}

static void OnOk(GtkWidget*, gpointer window) { Accept(static_cast<InputStringWindow*>(window)); }

static void OnDestroy(GtkWidget*, gpointer window) { static_cast<InputStringWindow*>(window)->Wnd = nullptr; }

static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    InputStringWindow* window = static_cast<InputStringWindow*>(data);
    if (cLinuxMain_GetEnterCodes().IndexOf(event->hardware_keycode) >= 0) {
        Accept(window);
        return TRUE;
    }
    const cList<int>& codes = cLinuxMain_GetCodes();
    if (codes.Count() > 0 && event->hardware_keycode == codes[0]) {
        gtk_widget_destroy(window->Wnd);
        return TRUE;
    }
    return FALSE;
}

// A button held when the window opened counts only after a release; a press
// that began inside the window never accepts, wherever it is dragged.
static gboolean WatchPointer(gpointer data) {
    InputStringWindow* window = static_cast<InputStringWindow*>(data);
    GdkWindow* gdkWindow = window->Wnd ? gtk_widget_get_window(window->Wnd) : nullptr;
    if (!gdkWindow) return TRUE;
    int x = 0, y = 0;
    GdkModifierType buttons;
    gdk_window_get_pointer(gdkWindow, &x, &y, &buttons);
    if (!(buttons & GDK_BUTTON1_MASK)) {
        window->InitIgnore = true;
        window->DragIgnore = false;
        return TRUE;
    }
    if (!window->InitIgnore) return TRUE;
    GtkAllocation area;
    gtk_widget_get_allocation(window->Wnd, &area);
    bool inside = x >= area.x && x <= area.x + area.width && y >= area.y && y <= area.y + area.height;
    if (inside) window->DragIgnore = true;
    else if (!window->DragIgnore) Accept(window);
    return TRUE;
}

// The view the point is given in: the current viewer's viewport, or the
// client area while there is no viewer.
static void ViewSize(int* width, int* height) {
    if (const cViewer* viewer = cRender::GetViewer()) {
        *width = int(viewer->Viewport.Right - viewer->Viewport.Left);
        *height = int(viewer->Viewport.Bottom - viewer->Viewport.Top);
        return;
    }
    *width = cMain_GetClientWidth();
    *height = cMain_GetClientHeight();
}

static GtkWidget* BuildWindow(InputStringWindow* window, int left, int top, const cStr& text) {
    GtkWidget* wnd = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(wnd, "cIO_InputString");  // how tests find it
    GtkWindow* gtkWindow = GTK_WINDOW(wnd);
    gtk_window_set_resizable(gtkWindow, FALSE);
    gtk_window_set_decorated(gtkWindow, FALSE);
    gtk_window_set_skip_taskbar_hint(gtkWindow, TRUE);
    gtk_window_set_modal(gtkWindow, TRUE);
    int ownerX = 0, ownerY = 0;
    if (GtkWidget* owner = cLinuxMain_GetWindow()) {
        gtk_window_set_transient_for(gtkWindow, GTK_WINDOW(owner));
        gtk_window_get_position(GTK_WINDOW(owner), &ownerX, &ownerY);
    }
    gtk_window_move(gtkWindow, ownerX + left - 75, ownerY + top + 9);
    gtk_window_set_default_size(gtkWindow, 10, 10);
    gtk_container_set_border_width(GTK_CONTAINER(wnd), 1);

    GtkWidget* fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(wnd), fixed);
    window->Edit = gtk_entry_new();
    gchar* shown = cIO_ValidText(text.Ptr());
    gtk_entry_set_text(GTK_ENTRY(window->Edit), shown);
    g_free(shown);
    gtk_editable_select_region(GTK_EDITABLE(window->Edit), 0, -1);
    gtk_widget_set_size_request(window->Edit, 120, 22);
    cIO_ApplyInputColors(window->Edit, cIO::InputStringColors);
    gtk_fixed_put(GTK_FIXED(fixed), window->Edit, 1, 1);
    GtkWidget* button = gtk_button_new_with_label("ok");
    gtk_widget_set_size_request(button, 27, 24);
    gtk_fixed_put(GTK_FIXED(fixed), button, 123, 0);
    g_signal_connect(button, "clicked", G_CALLBACK(OnOk), window);
    return wnd;
}

bool cIO::InputString(int x, int y, cStr* text, int) {
    if (!text || !gdk_display_get_default()) return false;
    int width = 0, height = 0;
    ViewSize(&width, &height);
    int left = x < width - 50 ? x : width - 50;
    int top = height - y;

    InputStringWindow window;
    window.Wnd = BuildWindow(&window, left, top, *text);
    gtk_widget_show_all(window.Wnd);
    g_signal_connect(window.Wnd, "destroy", G_CALLBACK(OnDestroy), &window);
    g_signal_connect(window.Wnd, "key_press_event", G_CALLBACK(OnKey), &window);
    guint watcher = g_timeout_add(20, WatchPointer, &window);
    cIO_RunUntilDestroyed(window.Wnd);
    g_source_remove(watcher);

    cLinuxMain_RepeatedClear();
    if (window.Enter) *text = window.Result;
    cInput::FreeEvents();
    return window.Enter;
}

}  // namespace orvex
