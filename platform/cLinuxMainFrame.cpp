// The frame callback: one frame per GTK idle pass, with the close request,
// full screen, the pause that follows the window's activation, the throttle
// while paused, the application's render call and the pen-lift nudge.
#include <gtk/gtk.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>

#include "app/cSettings.h"
#include "foundation/cPause.h"
#include "foundation/cRect.h"
#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_3Dconnexion.h"
#include "platform/cMain.h"
#include "render/cRender.h"
#include "widgets/cSplash.h"

using namespace orvex;

static void Poll3DMouse() { g_3Dconnexion.HandleEvents(); }

static void FollowFullScreenSetting() {
    bool wanted = cSettings::GetInstance()->FullScreen;
    if (wanted == cLinuxMain_FullScreen) return;
    if (wanted)
        gtk_window_fullscreen(GTK_WINDOW(cLinuxMain_Window));
    else
        gtk_window_unfullscreen(GTK_WINDOW(cLinuxMain_Window));
    cLinuxMain_FullScreen = wanted;
}

// The window came back: restart the clock from now, drop what was queued
// while away, and release keys whose key-up went to another window.
static void OnActivated() {
    cTimer::Acquire();
    cPause::SetSystemPause(false);
    cInput::Acquire();  // the live keyboard state, before the queue goes
    cInput::FreeEvents();
    cLinuxMain_RepeatedClear();
}

static void FollowActivation() {
    bool active = gtk_window_is_active(GTK_WINDOW(cLinuxMain_Window));
    bool paused = cPause::GetSystemPause();
    if (active && paused)
        OnActivated();
    else if (!active && !paused)
        cPause::SetSystemPause(true);
}

static void SleepWhilePaused() {
    if (!cPause::GetSystemPause() || cLinuxMain_IgnoreSystemPause) return;
    timespec wait = {0, 100000000};
    while (nanosleep(&wait, &wait) == -1 && errno == EINTR) {
    }
}

// A pen lifted off the tablet can leave the pointer where X last saw the
// pen; moving it away and back makes X report the mouse again.
static void NudgePointerAfterPenLift() {
    if (cLinuxMain_EndTabletTimeSec == -1.0f) return;
    float now = cTimer::GetTimeSec();
    if (now - cLinuxMain_EndTabletTimeSec < 0.2f) return;
    cLinuxMain_EndTabletTimeSec = now;
    GdkDisplay* display = gtk_widget_get_display(cLinuxMain_Window);
    GdkScreen* screen = nullptr;
    int x = 0, y = 0;
    gdk_display_get_pointer(display, &screen, &x, &y, nullptr);
    gdk_display_warp_pointer(display, gtk_widget_get_screen(cLinuxMain_Window), 0, 0);
    gdk_display_warp_pointer(display, screen, x, y);
}

// A modal window opened from an input handler or a timer runs its own loop,
// and this callback runs inside it. Quitting there would end a text entry's
// loop, not the program's, and lose the close; under any dialog the
// application would be asked while the dialog is still up. The request waits
// for the first frame back in the program's own loop.
static bool InsideNestedLoop() { return g_main_depth() > 1; }

gboolean cLinuxMain_OnRender(gpointer) {
    Poll3DMouse();
    cSplash::DestroyLater();
    if (cLinuxMain_Close && !InsideNestedLoop()) {
        cLinuxMain_Close = false;
        if (cMain_OnClose()) gtk_main_quit();
    }
    if (cLinuxMain_IsInExitState) exit(0);
    if (!cRender::GetInstance()) return TRUE;

    FollowFullScreenSetting();
    FollowActivation();
    SleepWhilePaused();

    int width = cMain_GetClientWidth(), height = cMain_GetClientHeight();
    if (width <= 0 || height <= 0) return TRUE;
    cMain_OnRender(cRect(0.0f, 0.0f, float(width), float(height)));
    NudgePointerAfterPenLift();
    return TRUE;
}
