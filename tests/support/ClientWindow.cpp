/*
 * Builds a shown top-level window with a drawing area of a chosen size, and installs both as the
 * platform layer's window and drawing area while the object lives. It also builds pointer events
 * by hand and passes each one straight to the platform's button, motion or scroll handler. The
 * constructor runs GTK until the area gets its size, and the destructor uninstalls the window
 * before destroying it.
 */
#include "tests/support/ClientWindow.h"

#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Handlers.h"

namespace orvex_test {

/* ==== ClientWindow ==== */

ClientWindow::ClientWindow(int width, int height) {
    // With no display nothing is created, so Window stays null, IsOpen() is false and the
    // destructor returns at once.
    if (!gdk_display_get_default()) return;
    Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    Area = gtk_drawing_area_new();
    gtk_widget_set_size_request(Area, width, height);
    gtk_container_add(GTK_CONTAINER(Window), Area);
    gtk_widget_show_all(Window);
    gint64 end = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;  // a loaded server answers slowly
    // Waits for the requested height for up to 60 s; the window is installed even if that time
    // runs out.
    while (Area->allocation.height != height && g_get_monotonic_time() < end) {
        RunPendingEvents();
        g_usleep(2000);
    }
    orvex::cLinuxMain_Window = Window;
    orvex::cLinuxMain_DrawingArea = Area;
}

ClientWindow::~ClientWindow() {
    if (!Window) return;
    // Cleared before the destroy call, so the globals never point at a destroyed widget.
    orvex::cLinuxMain_Window = nullptr;
    orvex::cLinuxMain_DrawingArea = nullptr;
    gtk_widget_destroy(Window);
    RunPendingEvents();
}

void RunPendingEvents() {
    while (gtk_events_pending()) gtk_main_iteration();
}

/* ==== hand-made events ==== */

// Axis values a hand-made device reports with an event (GDK frees them).
static gdouble* Axes(const std::vector<double>& values) {
    // An empty list gives null axes, so the event reports none.
    if (values.empty()) return nullptr;
    gdouble* axes = g_new(gdouble, values.size());
    for (size_t i = 0; i < values.size(); i++) axes[i] = values[i];
    return axes;
}

void SendButton(GdkEventType type, guint button, double x, double y, GdkDevice* device, std::vector<double> axes) {
    GdkEvent* e = gdk_event_new(type);
    e->button.button = button;
    e->button.x = x;
    e->button.y = y;
    e->button.device = device ? device : gdk_device_get_core_pointer();
    e->button.axes = Axes(axes);
    // The handler runs synchronously, so the event can be freed right after it returns.
    cLinuxMain_MouseButtonHandler(nullptr, &e->button, nullptr);
    gdk_event_free(e);
}

void SendMotion(double x, double y, GdkDevice* device, std::vector<double> axes) {
    GdkEvent* e = gdk_event_new(GDK_MOTION_NOTIFY);
    e->motion.x = x;
    e->motion.y = y;
    e->motion.device = device ? device : gdk_device_get_core_pointer();
    e->motion.axes = Axes(axes);
    cLinuxMain_MouseMotionHandler(nullptr, &e->motion, nullptr);
    gdk_event_free(e);
}

void SendScroll(GdkScrollDirection direction, double x, double y) {
    GdkEvent* e = gdk_event_new(GDK_SCROLL);
    e->scroll.direction = direction;
    e->scroll.x = x;
    e->scroll.y = y;
    // Scrolls always come from the core pointer.
    e->scroll.device = gdk_device_get_core_pointer();
    cLinuxMain_MouseScrollHandler(nullptr, &e->scroll, nullptr);
    gdk_event_free(e);
}

}  // namespace orvex_test
