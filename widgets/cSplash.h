// cSplash: the splash window shown while the program starts.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace orvex {

/*
================================================================================
cSplash
================================================================================
*/
class cSplash {
public:
    // When the splash window is shown, marks it as gone and destroys its window
    // at once; otherwise does nothing. Modal windows call it before they show.
    static void DestroyNow();
    // Destroys the window once its close time has come; the frame callback
    // asks every frame.
    static void DestroyLater();
    // The splash window, or null when none is shown.
    static GtkWidget* GetWindow();
};

}  // namespace orvex
