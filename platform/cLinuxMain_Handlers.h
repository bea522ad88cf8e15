// The GTK input handlers: buttons, motion and scroll of the drawing area and
// keys of the top-level window, each turning its GTK event into queued input
// events in bottom-up client coordinates. Characters come from the keyboard
// poll instead (cInput::Acquire).
#pragma once

#include <gtk/gtk.h>

// Each returns TRUE: the event is handled.
gboolean cLinuxMain_MouseButtonHandler(GtkWidget* widget, GdkEventButton* event, void* data);
gboolean cLinuxMain_MouseMotionHandler(GtkWidget* widget, GdkEventMotion* event, void* data);
gboolean cLinuxMain_MouseScrollHandler(GtkWidget* widget, GdkEventScroll* event, void* data);
gboolean cLinuxMain_KeyboardHandler(GtkWidget* widget, GdkEventKey* event, void* data);

// Connects the four handlers, in start-up order: buttons, motion and scroll
// on the drawing area, key presses and releases on the window.
void cLinuxMain_ConnectInputHandlers(GtkWidget* window, GtkWidget* drawingArea);
