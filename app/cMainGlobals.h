// The application's process-wide globals and its data unload: what the
// program's callbacks (MainCallbacks.cpp) share with the settings' hot keys
// and with the tests, kept in the library so both reach them.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

// "WindowState.bin" in the program's folder; nothing reads it on this platform.
extern cStr cMain_WindowStateFile;
// The scene asked for by cSettings::GoToScene; nothing loads scenes yet.
extern cStr cMain_LoadSceneXmlFilePn;
// Widget ID of the main viewer, -1 before cMain_OnInit.
extern int cMain_ViewerID;

// Frees the cached animations, cameras, models and file-backed textures
// (their IDs stay valid and reload on use). With the user pause off, pauses
// for the next two frames so no frame runs on half-reloaded data.
void cMain_UnloadData();
// Nothing: the caches reload on use.
void cMain_ReloadData();

// The frame countdown that lifts the pause set by the data unload: -1 idle,
// else the number of render callbacks before the user pause is lifted.
int cMain_GetUnpauseInFrames();
// One step of the countdown, run at every frame's start.
void cMain_StepUnpause();

}  // namespace orvex
