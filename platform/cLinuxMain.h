// cLinuxMain: the platform layer's window services used by the engine's own
// modal windows. The process entry, the window and the frame loop come later;
// until then the window stays null and the calls below have nothing to act on.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace orvex {

// The program's GTK top-level window; null until the platform layer creates it.
extern GtkWidget* cLinuxMain_Window;

// The top-level window (modal windows are made transient for it), or null.
GtkWidget* cLinuxMain_GetWindow();

// Leaves full screen when the window is in it; called before a modal window
// shows. Nothing to do while no window exists.
void cLinuxMain_UnfullScreen();

// Queues a key-up event for every key still marked as held, so that no key
// stays pressed after a modal window. No key state exists yet.
void cLinuxMain_RepeatedClear();

}  // namespace orvex
