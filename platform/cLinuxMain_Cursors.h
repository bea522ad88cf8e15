// The window's twelve cursors (indexed by cInput::Cursor::Enum), made once
// at start-up on the default display, and the one set last.
#pragma once

#include <gdk/gdk.h>

namespace orvex {

extern GdkCursor* cLinuxMain_Cursors[12];
extern int cLinuxMain_CurCursorIndex;  // the cursor last set on the window; -1 at start

// Makes the twelve cursors; the arrow comes from "Cursors/Arrow.bmp" when the
// display shows coloured cursors with alpha of at least 32 x 32 and the file
// decodes. Once; later calls do nothing. Needs a display.
void cLinuxMain_LoadCursors();

}  // namespace orvex
