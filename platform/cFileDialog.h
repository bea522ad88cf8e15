// The platform's modal file choosers: open one or several files, save a file,
// select a folder. The file layer's dialog functions (io/cIO.h) wrap them.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"

typedef struct _GtkFileFilterInfo GtkFileFilterInfo;

namespace orvex {

/*
================================================================================
cLinuxMain file dialogs

Each dialog is modal over the main window and blocks in its own main loop
until the user closes it. It sets the system pause before it opens (the frame
callback lifts it once the main window is active again) and afterwards queues
a key-up event for every key still held, since the dialog swallowed those
releases. Extensions are given without the dot and match without case; a
list entry containing "exe" or "app" shows executable files instead. kind
names the remembered folder the dialog opens in (cIO::GetFileDialogInitialFolder)
and which an accepted choice updates. Closing in any way but the accept
button gives false. Without a display nothing is shown and the answer is false.
================================================================================
*/

// Open dialog: one file into result, or (with results, result null) several.
// The given one is emptied first. defaultName, when not empty, is proposed in
// the kind's folder.
bool cLinuxMain_LoadFileDialog(const char* title, const cList<cStr>& extensions, cStr* result, cList<cStr>* results,
                               const char* kind, const char* defaultName);

// Save dialog with overwrite confirmation and a choice of extension, the
// default extension first. An accepted name without one of the extensions
// gets the chosen one. result is left alone on cancel.
bool cLinuxMain_SaveFileDialog(const char* title, const cList<cStr>& extensions, cStr* result, const char* kind,
                               const char* defaultExtension, const char* defaultName);

// Folder chooser starting in initialFolder (made absolute). No folder is
// remembered; result is left alone on cancel.
bool cLinuxMain_SelectFolderDialog(const char* title, cStr* result, const char* initialFolder);

// The choosers' filter: by the extensions of the dialog shown last, or
// executable regular files. A file GTK names by no local path never matches.
int cLinuxMain_FileDialogFilter(const GtkFileFilterInfo* info, void* unused);

}  // namespace orvex
