// cApplication: what the program does at each moment the platform layer
// and the file layer call it. The program's cMain_On* callbacks
// (MainCallbacks.cpp) forward here, so tests run the same steps with their
// own callbacks in place.
#pragma once

#include "foundation/cRect.h"
#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
cApplication
================================================================================
*/
class cApplication {
public:
    // Splash, the class explorer (which reads the settings), the menu scene
    // and the window title.
    static void PreInit();
    // The log file and window-state file in the program's folder, then
    // folder becomes "Data.Penmark" with the archives beside the program
    // mounted under it.
    static void InitPath(cStr* folder);
    // Random seed, the main viewer in layer 2, the tests, the themes.
    static void Init();
    // One frame in the fixed order: viewer, pause countdown, clock, input,
    // clear, states, grid, layers 0 to 4 with the depth rules between them,
    // the tests, present, and the optional slow-down.
    static void Render(const cRect& client);
};

}  // namespace orvex
