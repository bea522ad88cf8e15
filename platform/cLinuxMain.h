// cLinuxMain: the platform layer's process entry, its GTK top-level window
// with the drawing area that carries the GLX context, the idle frame
// callback, and the small window services the rest of the engine uses.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _XDisplay Display;
typedef union _GdkEvent GdkEvent;
typedef int gboolean;
typedef void* gpointer;

namespace orvex {

template <class T>
class cVec2T;
using cVec2 = cVec2T<float>;
class cWidget;

// --- window state (cLinuxMain.cpp); all of it belongs to the GTK main thread ---

extern cStr cLinuxMain_CmdLineArgs;   // arguments after the program name, joined by single blanks
extern Display* cLinuxMain_Display;   // GDK's X display: GLX calls and the keyboard poll
extern GtkWidget* cLinuxMain_Window;  // the top-level window; parent of every dialog
extern GtkWidget* cLinuxMain_DrawingArea;  // fills the window; its size is the client size
extern unsigned long cLinuxMain_Drawable;  // the drawing area's X window; buffers swap on it
extern bool cLinuxMain_Close;         // the window manager asked to close; the next frame outside
                                      // any modal window's loop decides
extern bool cLinuxMain_FullScreen;    // the window is full screen
extern bool cLinuxMain_IsInExitState;     // the next frame ends the process (nothing sets it)
extern bool cLinuxMain_IgnoreSystemPause;  // frames skip the pause sleep (nothing sets it)
extern float cLinuxMain_EndTabletTimeSec;  // last pen hover or lift; -1 = none
// The built-in window icon: 64 x 64 pixels of R, G, B, A, rows top down.
extern unsigned char cLinuxMain_Icon[64 * 64 * 4];

// --- accessors ---

Display* cLinuxMain_GetDisplay();
unsigned long cLinuxMain_GetDrawable();
GtkWidget* cLinuxMain_GetWindow();
GtkWidget* cLinuxMain_GetDrawingArea();
void cLinuxMain_SetWindow(GtkWidget* window);
// A top-down point of the drawing area as a bottom-up client point.
void cLinuxMain_LocalToLocal(int x, int y, cVec2* out);

// --- window services ---

// Leaves full screen when the window is in it and turns the setting off, so
// the next frame keeps the window as it is. Modal windows call it first.
void cLinuxMain_UnfullScreen();
// Queues a key-up event for every key still marked as held, and clears the
// marks; called after modal windows, which swallow the releases.
void cLinuxMain_RepeatedClear();
// Sets the built-in icon on the window.
void cLinuxMain_SetIcon();
// Developer tool: writes a 64 x 64 RGBA picture as the source text of an
// icon table ("0x%08x" words, eight to a line). Nothing calls it.
void cLinuxMain_CreateIcon(const char* imagePath, const char* textPath);

// Runs pending GTK events and one frame until done(widget) holds; checked
// before every pass. A null done returns at once.
void ProcessRenderCycle(bool (*done)(cWidget*), cWidget* widget);

}  // namespace orvex

// --- process entry and GTK handlers (global scope) ---

// The whole life of the process: start-up, the GTK main loop, shutdown.
// Returns 0 after a normal run or a failed renderer start, -1 when the GL
// visual or context cannot be set up. The program's main calls it.
int cLinuxMain_Main(int argc, char** argv);

// SIGSEGV and SIGBUS: the application's crash callback, then _exit(255).
void CrashHandler(int signal);
// "delete_event": marks the close request and keeps the window.
gboolean cLinuxMain_DeleteHandler(GtkWidget* widget, GdkEvent* event, gpointer data);
// The GTK idle callback: one frame. Always TRUE, so GTK keeps calling it.
gboolean cLinuxMain_OnRender(gpointer data);
