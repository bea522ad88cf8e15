// cSplash: the splash window shown while the program starts: a background
// picture from the data folder "Splash" with the version pasted onto it from
// digit pictures, in a GTK window of its own that closes once the frame loop
// runs.
#pragma once

#include "foundation/cStr.h"

typedef struct _GtkWidget GtkWidget;

namespace orvex {

/*
================================================================================
cSplash

A static service on the GTK main thread. Pictures in "Splash" (names without
folder and extension, any case): "0" to "9", "Dot", "Version" (the label
before the number) and any name beginning with "Background" (one is picked by
the wall-clock second). When any of them is missing or does not load, nothing
is shown and nothing is said.
================================================================================
*/
class cSplash {
public:
    struct ShowArgs {
        cStr Version;            // only its digits and dots are pasted
        int X = 0;               // background pixel of the pasting, rows counted from the bottom;
        int Y = 0;               // negative: counted back from the width or height (the number ends there)
        float CloseDelaySec = 0; // from the first frame to the closing; negative counts as 0
    };

    // Finds, loads and composes the picture and shows the window; the
    // pictures are released before it returns. Shows no second window while
    // one is up.
    static void Show(const ShowArgs& args);
    // Arms the close timer once while a window is shown; the frame callback
    // asks every frame.
    static void DestroyLater();
    // When the splash window is shown, marks it as gone and destroys its window
    // at once; otherwise does nothing. Modal windows call it before they show.
    // An armed close timer stays armed and later does nothing.
    static void DestroyNow();
    // The splash window, or null when none is shown.
    static GtkWidget* GetWindow();
};

}  // namespace orvex
