// cMain: what the platform layer and the application share: the window and
// process services the engine calls (cMain_Get*, cMain_Set*), and the
// application callbacks (cMain_On*) the platform layer calls. The library
// holds a weak do-nothing default of every callback, so tests and tools link
// without the program; the program's own definitions replace them.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

class cImage;
class cRect;
class cRegistry;  // only named by the save and load hooks; never defined

// The window title text given by the application; empty at start. The
// window takes it when it is created; the log dialog puts it in its title.
extern cStr cMain_Title;
// The picture of the last dropped picture address (cLinuxMain_Drop.cpp);
// freed at every drop.
extern cImage cMain_OnDropImage;

// --- services (cMain.cpp) ---

// The command-line arguments after the program name, joined by single blanks.
cStr cMain_GetCmdLineArgs();
// The drawing area's size in pixels; 0 while there is no drawing area.
int cMain_GetClientWidth();
int cMain_GetClientHeight();
// Sets the window's title; nothing without a window or when the text is the
// one set last.
void cMain_SetWindowTitle(const char* title);
// Leaves the GTK main loop.
void cMain_Quit();

// Sets cMain_Title to text followed by the build tag, and the window's title
// to that (cMainTitle.cpp).
void cMain_SetTitle(const char* text);

// --- application callbacks, in the order the platform layer calls them ---

// After GTK and the crash handler are set up; no window exists yet.
void cMain_OnPreInit();
// The file layer's start-up, with the program folder while source 0 serves
// it. It may set the log file and mount archives, and replaces the text by
// the data folder (relative names are taken against the program folder).
void cMain_OnInitPath(cStr* folder);
// After the renderer and audio have started.
void cMain_OnInit();
// One frame; client is (0, 0, width, height) of the drawing area in pixels.
void cMain_OnRender(const cRect& client);
// The window manager asks to close: true ends the main loop.
bool cMain_OnClose();
// After the main loop, while the renderer and audio still live.
void cMain_OnFree();
// After the GL context is gone; also when the renderer failed to start.
void cMain_OnPostFree();
// From the SIGSEGV and SIGBUS handler, just before the process ends.
void cMain_OnCrash();
// A dropped local file, or null after a dropped picture was decoded.
void cMain_OnDrop(const char* path);
// Dropped text that is neither a local file nor a picture address.
void cMain_OnDropURL(const char* text);
// Hooks this platform never calls.
void cMain_OnActivate();
bool cMain_OnDownloadProgress(int percent);
void cMain_OnSave(cRegistry* registry);
void cMain_OnLoad(const cRegistry& registry);

}  // namespace orvex
