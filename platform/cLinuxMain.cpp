/*
 * Defines the window globals of the GTK main thread and their accessors, plus small window
 * services. These flip drawing-area points to bottom-up, leave full screen, and run a nested loop
 * of GTK events and frames until a condition holds.
 */
#include "platform/cLinuxMain.h"

#include <gtk/gtk.h>

#include "app/cSettings.h"
#include "foundation/cVec2.h"
#include "platform/cMain.h"

namespace orvex {

cStr cLinuxMain_CmdLineArgs;
Display* cLinuxMain_Display = nullptr;
GtkWidget* cLinuxMain_Window = nullptr;
GtkWidget* cLinuxMain_DrawingArea = nullptr;
unsigned long cLinuxMain_Drawable = 0;
bool cLinuxMain_Close = false;
bool cLinuxMain_FullScreen = false;
bool cLinuxMain_IsInExitState = false;
bool cLinuxMain_IgnoreSystemPause = false;
float cLinuxMain_EndTabletTimeSec = -1.0f;

/* ==== accessors ==== */

Display* cLinuxMain_GetDisplay() { return cLinuxMain_Display; }
unsigned long cLinuxMain_GetDrawable() { return cLinuxMain_Drawable; }
GtkWidget* cLinuxMain_GetWindow() { return cLinuxMain_Window; }
GtkWidget* cLinuxMain_GetDrawingArea() { return cLinuxMain_DrawingArea; }
void cLinuxMain_SetWindow(GtkWidget* window) { cLinuxMain_Window = window; }

// Example: with a client height of 600, GTK point (10, 50) becomes (10, 550).
void cLinuxMain_LocalToLocal(int x, int y, cVec2* out) {
    *out = cVec2(float(x), float(cMain_GetClientHeight() - y));
}

/* ==== window services ==== */

void cLinuxMain_UnfullScreen() {
    // When the window is not full screen, the setting is left untouched.
    if (!cLinuxMain_FullScreen) return;
    if (cLinuxMain_Window) gtk_window_unfullscreen(GTK_WINDOW(cLinuxMain_Window));
    cLinuxMain_FullScreen = false;
    cSettings::GetInstance()->FullScreen = false;
}

void ProcessRenderCycle(bool (*done)(cWidget*), cWidget* widget) {
    if (!done) return;
    // done is checked before each pass, so a condition that already holds runs no frame. Each pass
    // drains all pending GTK events, then calls the frame callback directly.
    while (!done(widget)) {
        while (gtk_events_pending()) gtk_main_iteration();
        cLinuxMain_OnRender(nullptr);
    }
}

}  // namespace orvex
