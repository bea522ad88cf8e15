#include "platform/cMain.h"

#include <gtk/gtk.h>

#include "foundation/cRect.h"
#include "platform/cLinuxMain.h"

namespace orvex {

cStr cMain_Title;

/* ==== services ==== */

cStr cMain_GetCmdLineArgs() { return cLinuxMain_CmdLineArgs; }

int cMain_GetClientWidth() {
    return cLinuxMain_DrawingArea ? cLinuxMain_DrawingArea->allocation.width : 0;
}

int cMain_GetClientHeight() {
    return cLinuxMain_DrawingArea ? cLinuxMain_DrawingArea->allocation.height : 0;
}

void cMain_SetWindowTitle(const char* title) {
    static cStr current;  // the title last given to the window
    if (!cLinuxMain_Window || !title || current == title) return;
    gtk_window_set_title(GTK_WINDOW(cLinuxMain_Window), title);
    current = title;
}

void cMain_Quit() { gtk_main_quit(); }

/* ==== default callbacks ====

A program (or test) that defines a callback replaces its default here; the
defaults do nothing, so a program that cares about no event links as it is.
*/

__attribute__((weak)) void cMain_OnPreInit() {}
// Without a path callback (a benchmark, a tool) the program folder stays the
// data folder.
__attribute__((weak)) void cMain_OnInitPath(cStr*) {}
__attribute__((weak)) void cMain_OnInit() {}
__attribute__((weak)) void cMain_OnRender(const cRect&) {}
__attribute__((weak)) bool cMain_OnClose() { return true; }
__attribute__((weak)) void cMain_OnFree() {}
__attribute__((weak)) void cMain_OnPostFree() {}
__attribute__((weak)) void cMain_OnCrash() {}
__attribute__((weak)) void cMain_OnDrop(const char*) {}
__attribute__((weak)) void cMain_OnDropURL(const char*) {}
__attribute__((weak)) void cMain_OnActivate() {}
__attribute__((weak)) bool cMain_OnDownloadProgress(int) { return true; }
__attribute__((weak)) void cMain_OnSave(cRegistry*) {}
__attribute__((weak)) void cMain_OnLoad(const cRegistry&) {}

}  // namespace orvex
