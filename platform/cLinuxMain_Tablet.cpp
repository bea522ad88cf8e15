// Sections: pen state (pressure and tilt, button and motion rules); device
// checks; device choice and report.
#include "platform/cLinuxMain_Tablet.h"

#include <gtk/gtk.h>

#include <cstring>
#include <initializer_list>

#include "foundation/cLog.h"
#include "foundation/cStr.h"
#include "foundation/cTimer.h"
#include "io/cIO.h"
#include "platform/cLinuxMain.h"

using orvex::cIO;
using orvex::cLinuxMain_EndTabletTimeSec;  // the frame callback nudges the pointer while it is set
using orvex::cStr;
using orvex::cTimer;
using orvex::cVec2;

// Set by cLinuxMain_ChooseTabletDevices to the first device in list order that passes each check.
// They are matched by pointer in the pen rules and the report.
GdkDevice* cLinuxMain_Stylus = nullptr;
GdkDevice* cLinuxMain_Eraser = nullptr;
GdkDevice* cLinuxMain_Mouse = nullptr;

bool cLinuxMain_Tablet::PenPressed = false;
bool cLinuxMain_Tablet::EraserUsed = false;
float cLinuxMain_Tablet::CurPressure = 0.0f;
cVec2 cLinuxMain_Tablet::CurTilt = cVec2(0, 0);

/* ==== cLinuxMain_Tablet: pen state ==== */

// Where value lies in the range of the device's (last) axis of that use, 0..1;
// a NaN reading counts as 0.
static float Normalise(GdkDevice* device, GdkAxisUse use, double value, bool* emptyRange) {
    // Without an axis of that use the range stays 0..1; with several, the last one wins.
    double min = 0.0, max = 1.0;
    for (int i = 0; i < device->num_axes; i++) {
        if (device->axes[i].use != use) continue;
        min = device->axes[i].min;
        max = device->axes[i].max;
    }
    *emptyRange = !(max != min);
    if (*emptyRange) return 0.0f;
    double v = (value - min) / (max - min);
    // Clamped to 0..1: with range 0..1024, a reading of 256 gives 0.25 and a reading of 2048 gives
    // 1.
    return v > 0.0 ? (v < 1.0 ? float(v) : 1.0f) : 0.0f;
}

void cLinuxMain_Tablet::ExtractPressure(GdkDevice* device, double* axes) {
    if (!device || !axes) return;
    // Slot 0 is pressure; slots 1 and 2 fill CurTilt's x and y.
    const GdkAxisUse uses[3] = {GDK_AXIS_PRESSURE, GDK_AXIS_XTILT, GDK_AXIS_YTILT};
    for (int i = 0; i < 3; i++) {
        double value = 0.0;
        // An axis the event does not carry keeps its last value.
        if (!gdk_device_get_axis(device, axes, uses[i], &value)) continue;
        bool emptyRange = false;
        float v = Normalise(device, uses[i], value, &emptyRange);
        if (i == 0)
            CurPressure = v;
        else
            CurTilt[i - 1] = emptyRange ? 0.0f : v * 2.0f - 1.0f;  // an empty range: no tilt, not -1
    }
}

static bool IsPenDevice(GdkDevice* device) {
    return device && (device == cLinuxMain_Stylus || device == cLinuxMain_Eraser);
}

bool cLinuxMain_Tablet::OnButton(GdkDevice* device, GdkEventType type, double* axes) {
    bool wasPressed = PenPressed;
    // Only a plain press of the stylus or eraser holds the pen down; a release, a double press or
    // any other device's button event clears it.
    bool penPress = IsPenDevice(device) && type == GDK_BUTTON_PRESS;
    PenPressed = penPress;
    EraserUsed = penPress && device == cLinuxMain_Eraser;
    // A lift, or any event of another device while the pen was down.
    cLinuxMain_EndTabletTimeSec = wasPressed && !penPress ? cTimer::GetTimeSec() : -1.0f;
    ExtractPressure(device, axes);
    // The caller compares this with the new PenPressed to decide whether a pen Down or Up event is
    // due.
    return wasPressed;
}

void cLinuxMain_Tablet::OnMotion(GdkDevice* device, double* axes) {
    // Motion of the stylus or eraser while not pressed keeps setting the hover time; motion of any
    // other device, or while pressed, clears it.
    bool hovers = !PenPressed && IsPenDevice(device);
    cLinuxMain_EndTabletTimeSec = hovers ? cTimer::GetTimeSec() : -1.0f;
    ExtractPressure(device, axes);
}

void cMain_GetTabletState(float* pressure, bool* penPressed, bool* eraserUsed, int* extra) {
    // Pressure 0..1 is reported as 0..650.
    if (pressure) *pressure = cLinuxMain_Tablet::CurPressure * 650.0f;
    if (penPressed) *penPressed = cLinuxMain_Tablet::PenPressed;
    if (eraserUsed) *eraserUsed = cLinuxMain_Tablet::EraserUsed;
    if (extra) *extra = -1;
}

/* ==== device checks ==== */

static const char* NameOf(GdkDevice* device) {
    // A null device or a device without a name gives "", so the string tests below need no null
    // checks.
    const char* name = device ? gdk_device_get_name(device) : nullptr;
    return name ? name : "";
}

static bool Contains(const char* name, const char* word) { return strstr(name, word) != nullptr; }

static bool ContainsNoCase(const char* name, const char* word) {
    int length = int(strlen(word));
    // Compares word's length of characters at every start position in name.
    for (const char* at = name; *at; at++)
        if (cStr::CompareNoCase(at, word, length) == 0) return true;
    return false;
}

static bool StartsWith(const char* name, const char* prefix) { return strncmp(name, prefix, strlen(prefix)) == 0; }

static bool ContainsAnyNoCase(const char* name, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (ContainsNoCase(name, word)) return true;
    return false;
}

bool cLinuxMain_IsStylusDevice(GdkDevice* device) {
    static const cStr wanted = cIO::GetEnvironmentVariable("QUARLO_PEN");  // read once
    const char* name = NameOf(device);
    // A set variable decides alone: only the device with exactly that name passes, and the name
    // rules are skipped.
    if (!wanted.IsEmpty()) return strcmp(name, wanted) == 0;
    // The Xwayland stylus passes by its name prefix, whatever its source.
    if (StartsWith(name, "xwayland-tablet stylus:")) return true;
    bool pen = device && gdk_device_get_source(device) == GDK_SOURCE_PEN;
    if (pen && cStr::CompareNoCase(name, "stylus") == 0) return true;
    // A pen-source device whose name holds this vendor word passes unless the name also holds the
    // word of another tool (mouse, pad, cursor, eraser, pointer, finger).
    if (pen && ContainsNoCase(name, "Wacom") &&
        !ContainsAnyNoCase(name, {"Mouse", "pad", "cursor", "eraser", "Pointer", "Finger"}))
        return true;
    // These two name rules need no pen source.
    if (Contains(name, "UC-LOGIC Tablet")) return true;
    if (Contains(name, "WALTOP") && ContainsNoCase(name, "Tablet") && ContainsNoCase(name, "Stylus")) return true;
    // The remaining names pass only for a pen-source device.
    return pen && (Contains(name, "Tablet Monitor Pen") || strcmp(name, "ELAN22CA:00 04F3:22CA Pen") == 0 ||
                   strcmp(name, "XPPEN Tablet Pen (0)") == 0 || strcmp(name, "XP-PEN STYLUS Pen (0)") == 0);
}

bool cLinuxMain_IsEraserDevice(GdkDevice* device) {
    cStr wanted = cIO::GetEnvironmentVariable("QUARLO_ERASER");  // read at every check
    const char* name = NameOf(device);
    if (!wanted.IsEmpty()) return strcmp(name, wanted) == 0;
    if (StartsWith(name, "xwayland-tablet eraser:")) return true;
    GdkInputSource source = device ? gdk_device_get_source(device) : GDK_SOURCE_MOUSE;
    // A null device counts as a mouse source and so fails here.
    if (source != GDK_SOURCE_PEN && source != GDK_SOURCE_ERASER) return false;
    // An eraser-source device passes with the exact name "eraser"; a pen or eraser source with the
    // vendor word and "eraser" in its name also passes.
    return (source == GDK_SOURCE_ERASER && cStr::CompareNoCase(name, "eraser") == 0) ||
           (ContainsNoCase(name, "Wacom") && ContainsNoCase(name, "eraser"));
}

bool cLinuxMain_IsMouseDevice(GdkDevice* device) {
    static const cStr wanted = cIO::GetEnvironmentVariable("QUARLO_MOUSE");  // read once
    const char* name = NameOf(device);
    if (!wanted.IsEmpty()) return strcmp(name, wanted) == 0;
    // Without the variable, only the Xwayland relative pointer passes; the source is not checked.
    return StartsWith(name, "xwayland-relative-pointer:");
}

/* ==== device choice and report ==== */

static const char* const Dashes = "-----------------------------------------------------------------";  // 65

// Unknown sources and modes print as an empty column.
static const char* SourceName(GdkInputSource source) {
    switch (source) {
        case GDK_SOURCE_MOUSE: return "Mouse";
        case GDK_SOURCE_PEN: return "Pen";
        case GDK_SOURCE_ERASER: return "Eraser";
        case GDK_SOURCE_CURSOR: return "Cursor";
        default: return "";
    }
}

static const char* ModeName(GdkInputMode mode) {
    switch (mode) {
        case GDK_MODE_DISABLED: return "Disabled";
        case GDK_MODE_SCREEN: return "Screen";
        case GDK_MODE_WINDOW: return "Window";
        default: return "";
    }
}

// Trailing blanks off, then blanks up to width; a longer column is not cut.
static void FillTo(cStr* line, int width) {
    // Pads to fixed columns: "1. Pen" has 6 characters and gets 6 blanks, so the name starts at
    // column 12, the mode at 48 and the role at 58.
    line->TrimEnd(" ");
    if (line->Length < width) line->Append(' ', width - line->Length);
}

static void LogVariable(const char* variable, const char* hintRole, bool chosen) {
    cStr value = cIO::GetEnvironmentVariable(variable);
    cStr line = cStr::Format("Environment variable \"%s\" = ", variable);
    line.Append(value.IsEmpty() ? "empty" : value.Ptr());
    // The hint line is added only when the variable is empty and no device was chosen for that
    // role.
    if (value.IsEmpty() && !chosen) {
        line.Append(cStr::EndLn);
        line.AppendFormat("(define the name of your %s input device from the list below)", hintRole);
    }
    orvex::cLog::TerminalMessage("%s", line.Ptr());
}

// One report line; a chosen device is switched to screen mode here.
static cStr DeviceLine(int number, GdkDevice* device) {
    // The number is the device's place in the list, counted from 1.
    cStr line = cStr::Format("%d. %s", number, SourceName(gdk_device_get_source(device)));
    FillTo(&line, 12);
    line.AppendFormat("\"%s\"", NameOf(device));
    FillTo(&line, 48);
    line.Append(ModeName(gdk_device_get_mode(device)));
    FillTo(&line, 58);
    // The mouse is marked only when a stylus was chosen as well.
    const char* role = device == cLinuxMain_Stylus ? "STYLUS"
                       : device == cLinuxMain_Eraser ? "ERASER"
                       : device == cLinuxMain_Mouse && cLinuxMain_Stylus ? "MOUSE"
                                                                          : nullptr;
    if (role) {
        // Building the report line is what switches a chosen device to screen mode.
        if (gdk_device_get_mode(device) != GDK_MODE_SCREEN) gdk_device_set_mode(device, GDK_MODE_SCREEN);
        line.AppendFormat(" --> Screen (enabled as %s)", role);
    }
    return line;
}

void cLinuxMain_ChooseTabletDevices(GList* devices) {
    if (!devices) return;
    // Once a role is filled, later devices are not checked for it; one device may take more than
    // one role.
    for (GList* d = devices; d; d = d->next) {
        GdkDevice* device = GDK_DEVICE(d->data);
        if (!cLinuxMain_Stylus && cLinuxMain_IsStylusDevice(device)) cLinuxMain_Stylus = device;
        if (!cLinuxMain_Eraser && cLinuxMain_IsEraserDevice(device)) cLinuxMain_Eraser = device;
        if (!cLinuxMain_Mouse && cLinuxMain_IsMouseDevice(device)) cLinuxMain_Mouse = device;
    }
    // The report shows the variables first, then every device with its role.
    orvex::cLog::TerminalMessage("%s", Dashes);
    LogVariable("QUARLO_PEN", "stylus", cLinuxMain_Stylus != nullptr);
    LogVariable("QUARLO_ERASER", "eraser", cLinuxMain_Eraser != nullptr);
    LogVariable("QUARLO_MOUSE", "mouse", cLinuxMain_Mouse != nullptr);
    orvex::cLog::TerminalMessage("%s", Dashes);
    orvex::cLog::TerminalMessage("%s", "Input Devices (source | \"name\" | mode)");
    orvex::cLog::TerminalMessage("%s", Dashes);
    int number = 1;
    for (GList* d = devices; d; d = d->next)
        orvex::cLog::TerminalMessage("%s", DeviceLine(number++, GDK_DEVICE(d->data)).Ptr());
    orvex::cLog::TerminalMessage("%s", Dashes);
}

void cLinuxMain_InitTablet() {
    // With no device list nothing is chosen and no report is written.
    GList* devices = gdk_devices_list();
    if (!devices) return;
    cLinuxMain_ChooseTabletDevices(devices);
    // The drawing area asks for extended device events only when it exists.
    if (GtkWidget* area = orvex::cLinuxMain_GetDrawingArea())
        gtk_widget_set_extension_events(area, GDK_EXTENSION_EVENTS_CURSOR);
}
