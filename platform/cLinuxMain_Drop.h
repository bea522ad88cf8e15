// The drawing area as a drop target: a dropped local file goes to the
// application as a path, a dropped picture address is downloaded and decoded
// into cMain_OnDropImage, any other text is handed over as it is.
#pragma once

#include <cstddef>

#include "foundation/cFile.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkDragContext GdkDragContext;
typedef struct _GtkSelectionData GtkSelectionData;
typedef int gboolean;
typedef unsigned int guint;

namespace orvex {

// Receives a download; emptied at every drop.
extern cFile cLinuxMain_DropFile;

// What a download may take. The defaults keep a drop from blocking the main
// thread for long or filling memory; tests lower them.
struct cLinuxMain_DropLimits {
    long ConnectSec = 10;
    long TotalSec = 30;
    long long MaxBytes = 64LL << 20;
};
cLinuxMain_DropLimits& cLinuxMain_GetDropLimits();

// "file:///..." text as a local path: the "file://" cut off, trailing line
// ends and blanks trimmed, every "%" with two hexadecimal digits decoded.
// False (nothing to open) when a "%00" would cut the path.
bool cLinuxMain_DropPath(const char* text, cStr* path);

}  // namespace orvex

// Sets the drop target up on the drawing area (text and URI targets, copy).
void cLinuxMain_InitDropTarget(GtkWidget* drawingArea);
// "drag-drop": asks for the data of the first offered target.
gboolean cLinuxMain_DragDrop(GtkWidget* widget, GdkDragContext* context, int x, int y, guint time);
// "drag-data-received": moves the pointer to the drop point, discards queued
// input, then hands the dropped text over; the drop is always finished.
void cLinuxMain_DragDataReceived(GtkWidget* widget, GdkDragContext* context, int x, int y, GtkSelectionData* data,
                                 guint info, guint time);
// libcurl's write callback into cLinuxMain_DropFile; refuses bytes beyond the cap.
size_t cLinuxMain_DropWrite(void* bytes, size_t size, size_t count, void* user);
