// cIO_TextDialog: the multi-line text window behind cIO::InputText, kept
// for the whole run; its fields hold the values of the last call.
#pragma once

#include "foundation/cRect.h"
#include "foundation/cStr.h"
#include "io/cIO.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventKey GdkEventKey;

namespace orvex {

/*
================================================================================
cIO_TextDialog

A modal window with a scrolled text view over "OK" and "Cancel", placed in
screen pixels inside the main window's client area. Only "OK" takes the
text; Esc and "Cancel" leave it. Return goes to the text.
================================================================================
*/
class cIO_TextDialog {
public:
    cRect ParentRect;  // the main window's client area in screen pixels, y down
    int X = 0, Y = 0, Width = 0, Height = 0;  // the window in screen pixels
    bool Result = false;                       // "OK" was pressed
    cStr* Text = nullptr;                      // the caller's string
    const char* Title = nullptr;               // null: no decoration
    GtkWidget *Window = nullptr, *Scroll = nullptr, *View = nullptr, *VBox = nullptr, *HBox = nullptr;
    GtkWidget *OkButton = nullptr, *CancelButton = nullptr, *Align = nullptr;

    static cIO_TextDialog* GetInstance();

    // Centres the window at (x, y) of the client area, y counted from its
    // bottom, -1 meaning the middle; width and height are halved toward zero
    // and doubled again, and the window is moved inside the area. Shows it
    // until it is closed; true when "OK" took the text.
    bool Run(int x, int y, int width, int height, cStr* text, const char* title);
    // The main window's client area; the screen when there is no main window.
    void FillParentRectGlobalSpace();
    // Builds and shows the window and runs its main loop until it is closed.
    void ShowWindow();
    // Copies the whole text into the caller's string and sets Result.
    void SaveText();

    static void ButtonClick(GtkWidget* button, void* self);
    static int KeyboardHandler(GtkWidget* window, GdkEventKey* event, void* self);

private:
    static cIO_TextDialog* Instance;
};

// Gives a text field the colours of a record when its Custom flag is set.
void cIO_ApplyInputColors(GtkWidget* field, const cIO::InputColors& colors);

// A copy GTK can show: bytes that are not UTF-8 become U+FFFD. Free with g_free.
char* cIO_ValidText(const char* text);

// Runs a nested main loop until the window is destroyed. When something else
// ends the loop first (the main window closing quits the innermost one), the
// window is destroyed here, without ending the next loop out, so that none of
// its handlers, which point at the caller's state, outlives the call.
void cIO_RunUntilDestroyed(GtkWidget* window);

}  // namespace orvex
