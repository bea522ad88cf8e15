// Graphics tablets: the choice of one stylus, one eraser and one mouse device
// among GDK's extended input devices, their report in the log, and the pen
// state (pressed, eraser, pressure, tilt) that the button and motion handlers
// keep and turn into pen events.
#pragma once

#include <gdk/gdk.h>

#include "foundation/cVec2.h"

// The chosen devices; null when none passed its check.
extern GdkDevice* cLinuxMain_Stylus;
extern GdkDevice* cLinuxMain_Eraser;
extern GdkDevice* cLinuxMain_Mouse;

/*
================================================================================
cLinuxMain_Tablet

Static members only. The pen state changes through button events; pressure
and tilt follow every button and motion event that reports them.
================================================================================
*/
struct cLinuxMain_Tablet {
    static bool PenPressed;         // the stylus or eraser is pressed
    static bool EraserUsed;         // the pressed device is the eraser
    static float CurPressure;       // last pressure, 0..1
    static orvex::cVec2 CurTilt;    // last tilt, each component -1..1

    // Reads pressure and tilt of one event into the state. Axes the event
    // lacks keep their values; an axis whose range is empty reads as
    // pressure 0 or tilt 0.
    static void ExtractPressure(GdkDevice* device, double* axes);

    // The button rules, run for every button event: the new pen state, the
    // pen-lift time, pressure and tilt. Returns the pen state before.
    static bool OnButton(GdkDevice* device, GdkEventType type, double* axes);
    // The motion rules: the hover time, pressure and tilt.
    static void OnMotion(GdkDevice* device, double* axes);
};

// The device checks (environment variables QUARLO_PEN, QUARLO_ERASER and
// QUARLO_MOUSE name a device exactly; otherwise name rules decide).
bool cLinuxMain_IsStylusDevice(GdkDevice* device);
bool cLinuxMain_IsEraserDevice(GdkDevice* device);
bool cLinuxMain_IsMouseDevice(GdkDevice* device);

// Chooses the devices, switches them to screen mode and logs the device
// report; once, after the input handlers are connected.
void cLinuxMain_InitTablet();
// Chooses among the given devices (in their order) and writes the report.
void cLinuxMain_ChooseTabletDevices(GList* devices);

// Each output that is not null: pressure x 650, pen pressed, eraser used, -1.
void cMain_GetTabletState(float* pressure, bool* penPressed, bool* eraserUsed, int* extra);
