// The program's window for input tests: a shown top-level window whose
// drawing area has a chosen size, installed as the platform layer's window
// while it lives; and pointer events made by hand, handed to the platform
// layer's GTK handlers as the window would hand them over.
//
//   orvex_test::ClientWindow window(300, 200);
//   ASSERT_TRUE(orvex_test::DisplayOpen());
//   orvex_test::SendButton(GDK_BUTTON_PRESS, 1, 10, 20);  // queues "key 93 down 10,180"
#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace orvex_test {

/*
================================================================================
ClientWindow
================================================================================
*/
class ClientWindow {
public:
    // Waits until the drawing area has its size; nothing without a display.
    ClientWindow(int width, int height);
    // Uninstalls and destroys the window, and lets GTK finish with it.
    ~ClientWindow();
    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;

    bool IsOpen() const { return Window != nullptr; }

    GtkWidget* Window = nullptr;
    GtkWidget* Area = nullptr;
};

// Runs GTK's pending events.
void RunPendingEvents();

// A button press or release (type) of a device (the core pointer when null)
// at (x, y), top-down window pixels, with the axis values the device reports.
void SendButton(GdkEventType type, guint button, double x, double y, GdkDevice* device = nullptr,
                std::vector<double> axes = {});
void SendMotion(double x, double y, GdkDevice* device = nullptr, std::vector<double> axes = {});
void SendScroll(GdkScrollDirection direction, double x, double y);

}  // namespace orvex_test
