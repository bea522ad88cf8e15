// Sections: buttons (with the pen events of the tablet), motion, scroll,
// keys, connection.
#include "platform/cLinuxMain_Handlers.h"

#include "foundation/cMath.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"
#include "platform/cLinuxMain_Tablet.h"

using namespace orvex;

// A top-down event point, truncated to whole pixels, as a bottom-up client point.
static cVec2 ClientPos(double x, double y) {
    cVec2 pos;
    cLinuxMain_LocalToLocal(int(x), int(y), &pos);
    return pos;
}

static void QueuePen(cInputPhase::Enum phase, const cVec2& pos, const cVec2& delta, bool eraser) {
    cInput::AddEvent(cInputEvent::NewPen(eraser, phase, pos, delta, cLinuxMain_Tablet::CurPressure), false);
}

/* ==== buttons ==== */

static int ButtonCode(guint button) {
    switch (button) {
        case 1: return cInputCode::LeftButton;
        case 2: return cInputCode::MiddleButton;
        case 3: return cInputCode::RightButton;
        default: return -1;
    }
}

// GTK sends press, release, double press, release: the double press marks
// the newest queued press of the same button instead of adding one.
static void MarkDoubleClick(int code) {
    cList<cInputEvent*>& events = cLinuxMain_GetEvents();
    if (events.IsEmpty()) return;
    cInputEvent* newest = events.Last();
    if (newest->IsKey() && newest->KeyMouse.Code == code) newest->KeyMouse.DoubleClick = true;
}

gboolean cLinuxMain_MouseButtonHandler(GtkWidget*, GdkEventButton* event, void*) {
    bool wasPressed = cLinuxMain_Tablet::OnButton(event->device, event->type, event->axes);
    bool penChanged = cLinuxMain_Tablet::PenPressed != wasPressed;
    int code = ButtonCode(event->button);
    bool pressOrRelease = event->type == GDK_BUTTON_PRESS || event->type == GDK_BUTTON_RELEASE;
    cVec2 pos = ClientPos(event->x, event->y);

    if (code >= 0 && event->type == GDK_2BUTTON_PRESS) MarkDoubleClick(code);
    if (code < 0 || !pressOrRelease) {
        // No button event follows (a double press of the stylus, a side
        // button): a pen that lifted still ends its stroke.
        if (penChanged && wasPressed) QueuePen(cInputPhase::Up, pos, cVec2::Zero, false);
        return TRUE;
    }
    if (penChanged)
        QueuePen(cLinuxMain_Tablet::PenPressed ? cInputPhase::Down : cInputPhase::Up, pos, cVec2::Zero,
                 cLinuxMain_Tablet::EraserUsed);
    cInput::AddEvent(cInputEvent::NewKey(code, event->type == GDK_BUTTON_PRESS, pos), false);
    return TRUE;
}

/* ==== motion ==== */

gboolean cLinuxMain_MouseMotionHandler(GtkWidget*, GdkEventMotion* event, void*) {
    static int PrevX = cMath::IntMinValue, PrevY = cMath::IntMinValue;
    cLinuxMain_Tablet::OnMotion(event->device, event->axes);
    int x = int(event->x), y = int(event->y);
    if (PrevX == cMath::IntMinValue || PrevY == cMath::IntMinValue) {
        PrevX = x;  // the first motion has no movement
        PrevY = y;
    }
    cVec2 pos = ClientPos(x, y);
    cVec2 delta(float(x - PrevX), float(-(y - PrevY)));
    PrevX = x;
    PrevY = y;
    // Every device moves the engine's pointer, the stylus too.
    if (cLinuxMain_Tablet::PenPressed) QueuePen(cInputPhase::Move, pos, delta, false);
    cInput::AddEvent(cInputEvent::NewMove(pos, delta), false);
    return TRUE;
}

/* ==== scroll ==== */

gboolean cLinuxMain_MouseScrollHandler(GtkWidget*, GdkEventScroll* event, void*) {
    cLinuxMain_EndTabletTimeSec = -1.0f;
    // Only down scrolls down: left and right count as up.
    float wheel = event->direction == GDK_SCROLL_DOWN ? -1.0f : 1.0f;
    int code = wheel > 0.0f ? cInputCode::WheelUp : cInputCode::WheelDown;
    cInput::AddEvent(cInputEvent::NewWheel(code, wheel, ClientPos(event->x, event->y)), false);
    return TRUE;
}

/* ==== keys ==== */

// Both Shift keys give Shift, both Control keys Control, both Alt and both
// Super keys Alt, keypad Enter Enter: each list's first keycode.
static int FirstOfItsList(int keycode, const cLinuxMain_KeyTables& t) {
    for (const cList<int>* list : {&t.ShiftCodes, &t.ControlCodes, &t.AltCodes, &t.EnterCodes})
        for (int i = 0; i < list->Count(); i++)
            if ((*list)[i] == keycode) {
                keycode = (*list)[0];
                break;
            }
    return keycode;
}

gboolean cLinuxMain_KeyboardHandler(GtkWidget*, GdkEventKey* event, void*) {
    cLinuxMain_KeyTables& t = cLinuxMain_GetKeyTables();
    int keycode = FirstOfItsList(event->hardware_keycode, t);
    int code = unsigned(keycode) < 256u ? t.CodeOf[keycode] : -1;  // keycode 0: a key the keyboard lacks
    if (code < 0) return TRUE;
    bool press = event->type == GDK_KEY_PRESS;
    if (press && t.Repeated[code]) return TRUE;  // GTK's auto-repeat: the poll repeats characters
    t.Repeated[code] = press;
    cInput::AddEvent(cInputEvent::NewKey(code, press), false);
    return TRUE;
}

/* ==== connection ==== */

void cLinuxMain_ConnectInputHandlers(GtkWidget* window, GtkWidget* drawingArea) {
    g_signal_connect(G_OBJECT(drawingArea), "button_press_event", G_CALLBACK(cLinuxMain_MouseButtonHandler), nullptr);
    g_signal_connect(G_OBJECT(drawingArea), "button_release_event", G_CALLBACK(cLinuxMain_MouseButtonHandler),
                     nullptr);
    g_signal_connect(G_OBJECT(drawingArea), "motion_notify_event", G_CALLBACK(cLinuxMain_MouseMotionHandler), nullptr);
    g_signal_connect(G_OBJECT(drawingArea), "scroll_event", G_CALLBACK(cLinuxMain_MouseScrollHandler), nullptr);
    g_signal_connect(G_OBJECT(window), "key_press_event", G_CALLBACK(cLinuxMain_KeyboardHandler), nullptr);
    g_signal_connect(G_OBJECT(window), "key_release_event", G_CALLBACK(cLinuxMain_KeyboardHandler), nullptr);
}
