// A program the start-up tests run in a process of its own: the platform
// layer's real entry with application callbacks that print what they see,
// one line each, and drive the window as the test asks.
//
//   WindowProbe [arguments...]    with PROBE_MODE in the environment:
//     close       (default) sends delete events; PROBE_CLOSE lists the
//                 callback's answers ("0,1": refuse, then agree)
//     resize      resizes the window with xdotool, closes once the client
//                 rectangle follows (PROBE_SIZE "WxH")
//     fullscreen  turns the setting on, then leaves through UnfullScreen
//     throttle    counts frames for a second of an inactive window
//     activate    under a window manager (PROBE_WINDOW_MANAGER, started on
//                 the probe's display and ended with it): focus goes to
//                 another window and back
//     crash       faults inside the init callback
//     input       clicks, scrolls and types into the focused window with
//                 xdotool and prints the input events each frame takes
//     modal       asks to close, then opens a modal window from a handler
//                 before the next frame (PROBE_MODAL: entry, text, message,
//                 file, font, log); the frames running inside its loop
//                 answer it as a user would after a few of them
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/cSettings.h"
#include "foundation/cLog.h"
#include "foundation/cPause.h"
#include "foundation/cRect.h"
#include "foundation/cTimer.h"
#include "io/cIO.h"
#include "platform/cFileDialog.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Font.h"
#include "platform/cMain.h"
#include "platform/cMessageBox.h"
#include "render/cRender.h"
#include "tests/support/InputQueue.h"
#include "tests/support/LogDialog.h"

// After the engine's headers: X's headers define plain words as macros.
#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

using namespace orvex;

namespace {

std::string Mode() { return getenv("PROBE_MODE") ? getenv("PROBE_MODE") : "close"; }

orvex_test::LogDialogAnswer* s_Dialogs = nullptr;
int s_Frame = 0;
int s_CloseRequests = 0;

// A step that waits on the X server gives up after a minute, a ceiling a
// loaded machine stays well within (frames come faster than the server).
bool WaitedAMinuteSince(gint64 start) { return g_get_monotonic_time() - start > 60 * G_USEC_PER_SEC; }
cRect s_LastClient(-1, -1, -1, -1);

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    printf("\n");
    fflush(stdout);
}

// As the window manager's close button: a delete event through GTK's queue.
void RequestClose() {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(cLinuxMain_Window->window));
    event->any.send_event = TRUE;
    gdk_event_put(event);
    gdk_event_free(event);
    s_CloseRequests++;
}

bool CloseAnswer(int request) {
    const char* answers = getenv("PROBE_CLOSE") ? getenv("PROBE_CLOSE") : "1";
    int index = 0;
    for (const char* p = answers; *p; p++) {
        if (*p == ',') continue;
        if (index++ == request) return *p == '1';
    }
    return true;
}

void Resize(int frame, const cRect& client) {
    static gint64 resized = 0;
    int width = 500, height = 400;
    if (getenv("PROBE_SIZE")) sscanf(getenv("PROBE_SIZE"), "%dx%d", &width, &height);
    if (frame == 3) {
        resized = g_get_monotonic_time();
        std::string id = std::to_string(GDK_WINDOW_XID(cLinuxMain_Window->window));
        std::string w = std::to_string(width), h = std::to_string(height);
        char* argv[] = {(char*)"xdotool", (char*)"windowsize", (char*)id.c_str(), (char*)w.c_str(),
                        (char*)h.c_str(), nullptr};
        gboolean ran = g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
        Say("xdotool %d", ran ? 1 : 0);
    }
    bool followed = client.Right == width && client.Bottom == height;
    if (frame > 3 && (followed || WaitedAMinuteSince(resized)) && s_CloseRequests == 0) {
        Say(followed ? "Followed" : "NotFollowed");
        RequestClose();
    }
}

void FullScreen(int frame) {
    cSettings* settings = cSettings::GetInstance();
    if (frame == 2) settings->FullScreen = true;
    if (frame == 3) {
        Say("FullScreen flag=%d", cLinuxMain_FullScreen ? 1 : 0);
        cLinuxMain_UnfullScreen();
        Say("Unfull flag=%d setting=%d", cLinuxMain_FullScreen ? 1 : 0, settings->FullScreen ? 1 : 0);
    }
    if (frame == 5) {
        Say("Later flag=%d", cLinuxMain_FullScreen ? 1 : 0);
        RequestClose();
    }
}

void Throttle(int frame) {
    static double start = 0;
    static int first = 0;
    double now = cTimer::AcquireClockSeconds();
    if (frame == 3) {
        start = now;
        first = frame;
    }
    if (frame > 3 && now - start >= 1.0 && s_CloseRequests == 0) {
        Say("Throttled frames=%d pause=%d", frame - first, cPause::GetSystemPause() ? 1 : 0);
        RequestClose();
    }
}

GtkWidget* s_Other = nullptr;

void Activate(int) {
    static int step = 0;
    static gint64 stepStart = g_get_monotonic_time();
    bool active = gtk_window_is_active(GTK_WINDOW(cLinuxMain_Window));
    bool paused = cPause::GetSystemPause();
    if (WaitedAMinuteSince(stepStart) && s_CloseRequests == 0) {
        Say("Stuck step=%d active=%d pause=%d", step, active ? 1 : 0, paused ? 1 : 0);
        RequestClose();
        return;
    }
    if (step == 0 && active && !paused) {
        Say("Active pause=0");
        s_Other = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_widget_show(s_Other);
        gtk_window_present(GTK_WINDOW(s_Other));
        step = 1, stepStart = g_get_monotonic_time();
    } else if (step == 1 && !active && paused) {
        Say("Inactive pause=1");
        gtk_window_present(GTK_WINDOW(cLinuxMain_Window));
        step = 2, stepStart = g_get_monotonic_time();
    } else if (step == 2 && active && !paused) {
        Say("Back pause=0");
        RequestClose();
        step = 3;
    }
}

void Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr);
}

// Focus first; the input goes in once the frame that ends the pause (and
// empties the queue) has passed, one step after the other was seen: a busy
// machine then cannot mix the frames in which they arrive.
void Input(int frame) {
    static int step = 0;
    static gint64 start = g_get_monotonic_time();
    std::string id = std::to_string(GDK_WINDOW_XID(cLinuxMain_Window->window));
    // Focus may come by the pointer first and then by xdotool: a few calm
    // frames, so no late return to the window empties the queue under the input.
    static int readyFrames = 0;
    bool ready = gtk_window_is_active(GTK_WINDOW(cLinuxMain_Window)) && !cPause::GetSystemPause();
    readyFrames = ready ? readyFrames + 1 : 0;
    if (step == 0 && frame >= 3) {
        Xdotool({"windowfocus", "--sync", id});
        step = 1;
    } else if (step == 1 && readyFrames >= 5) {
        Xdotool({"mousemove", "--window", id, "10", "20", "click", "1"});
        step = 2;
    }
    cInput::Acquire();
    while (cInputEvent* e = cInput::GetEvent()) {
        std::string line = orvex_test::Describe(*e);
        Say("Input %s", line.c_str());
        if (line.rfind("key 93 up", 0) == 0) Xdotool({"click", "5"});
        if (line.rfind("wheel 97", 0) == 0) Xdotool({"keydown", "a"});
        if (line == "key 52 down") Xdotool({"keyup", "a"});
        if (line == "key 52 up" && s_CloseRequests == 0) RequestClose();
        delete e;
    }
    if (WaitedAMinuteSince(start) && s_CloseRequests == 0) RequestClose();
}

// The modal windows of the engine: how one is opened (its answer once it
// returns) and how a user ends it.
struct ModalKind {
    const char* Name;
    int (*Open)();
    void (*Answer)(GtkWidget* window);
};

void ClickFirstButton(GtkWidget* window) {
    std::vector<GtkWidget*> buttons;
    orvex_test::CollectWidgets(window, GTK_TYPE_BUTTON, &buttons);
    if (!buttons.empty()) gtk_button_clicked(GTK_BUTTON(buttons[0]));
}

void Respond(GtkWidget* window, int response) { gtk_dialog_response(GTK_DIALOG(window), response); }

const ModalKind s_ModalKinds[] = {
    {"entry",
     [] {
         cStr text("typed");
         return int(cIO::InputString(100, 100, &text, 0));
     },
     ClickFirstButton},  // ok
    {"text",
     [] {
         cStr text("typed");
         return int(cIO::InputText(-1, -1, 300, 200, &text, "Probe"));
     },
     ClickFirstButton},  // OK
    {"message", [] { return int(cMessageBox::YesNo("Probe", "Go on?")); },
     [](GtkWidget* window) { Respond(window, GTK_RESPONSE_YES); }},
    {"file",
     [] {
         cStr result;
         return int(cLinuxMain_LoadFileDialog("Probe", cList<cStr>(), &result, nullptr, "probe", nullptr));
     },
     [](GtkWidget* window) { Respond(window, GTK_RESPONSE_CANCEL); }},
    {"font",
     [] {
         cMain_ChooseFont();
         return 1;
     },
     [](GtkWidget* window) { Respond(window, GTK_RESPONSE_OK); }},
    {"log",
     [] {
         cLog::Warning("Probe warning");
         return 1;  // Ignore goes on
     },
     [](GtkWidget* window) { orvex_test::LogDialogView(window).Press("Ignore"); }},
};

const ModalKind* s_Modal = nullptr;  // the one open
int s_FramesInside = 0;

// The visible modal top-level window other than the main window.
GtkWidget* OpenModalWindow() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !found; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (window != cLinuxMain_Window && gtk_widget_get_visible(window) && gtk_window_get_modal(GTK_WINDOW(window)))
            found = window;
    }
    g_list_free(windows);
    return found;
}

gboolean OpenModal(gpointer kind) {
    s_Modal = static_cast<const ModalKind*>(kind);
    Say("Opened %s", s_Modal->Name);
    int answer = s_Modal->Open();
    Say("Returned %s answer=%d", s_Modal->Name, answer);
    Say("FramesInside %d", s_FramesInside);
    s_Modal = nullptr;
    return FALSE;
}

// The close is asked first; the window opens from a handler that runs
// before the next frame (above the frames' priority, below the events'), so
// the frames then run inside its loop with the request pending.
void Modal(int frame) {
    if (frame == 3) {
        const char* name = getenv("PROBE_MODAL") ? getenv("PROBE_MODAL") : "";
        for (const ModalKind& kind : s_ModalKinds) {
            if (strcmp(kind.Name, name) != 0) continue;
            RequestClose();
            g_idle_add_full(50, OpenModal, const_cast<ModalKind*>(&kind), nullptr);
        }
    }
    if (s_Modal && ++s_FramesInside >= 4) {
        if (GtkWidget* window = OpenModalWindow()) s_Modal->Answer(window);
    }
    if (frame > 600 && s_CloseRequests < 2) {
        Say("Stuck");
        RequestClose();
    }
}

void AtExit() { Say("atexit"); }

// The window manager runs while the probe does; ended by its own id.
GPid s_WindowManager = 0;

// A window manager that has taken over the display names its check window
// on the root window (asked before GTK has opened the display).
bool WindowManagerRuns(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                       &after, &data);
    if (data) XFree(data);
    return count == 1;
}

void StartWindowManager() {
    const char* name = getenv("PROBE_WINDOW_MANAGER");
    if (!name) return;
    char* argv[] = {(char*)name, (char*)"--sm-disable", nullptr};
    g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &s_WindowManager, nullptr);
    // It takes over the display before the window exists.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    gint64 start = g_get_monotonic_time();
    while (!WindowManagerRuns(display) && !WaitedAMinuteSince(start)) usleep(20000);
    XCloseDisplay(display);
}

void StopWindowManager() {
    if (s_WindowManager > 0) kill(s_WindowManager, SIGTERM);
}

}  // namespace

namespace orvex {

void cMain_OnPreInit() {
    Say("PreInit window=%d args=%s", cLinuxMain_GetWindow() ? 1 : 0, cMain_GetCmdLineArgs().Ptr());
    // Modal mode answers its windows from its own frames.
    if (Mode() != "modal") s_Dialogs = new orvex_test::LogDialogAnswer("Exit");
    cMain_Title = "Probe";
    // With no window manager the focus follows the pointer: keep it off the window.
    if (Mode() == "throttle") gdk_display_warp_pointer(gdk_display_get_default(), gdk_screen_get_default(), 1279, 1023);
}

void cMain_OnInit() {
    Say("Init renderer=%d window=%d", cRender::GetInstance() ? 1 : 0, cLinuxMain_GetWindow() ? 1 : 0);
    if (Mode() == "crash") raise(SIGSEGV);
}

void cMain_OnRender(const cRect& client) {
    s_Frame++;
    if (client.Left != s_LastClient.Left || client.Top != s_LastClient.Top || client.Right != s_LastClient.Right ||
        client.Bottom != s_LastClient.Bottom) {
        Say("Render %g %g %g %g", client.Left, client.Top, client.Right, client.Bottom);
        s_LastClient = client;
    }
    cRender::BeginFrame();
    cRender::Clear(true, true, cColor(0.2f, 0.4f, 0.6f, 1.0f), 1.0f);
    cRender::EndFrame();

    std::string mode = Mode();
    if (mode == "close" && s_Frame % 3 == 0) RequestClose();
    if (mode == "resize") Resize(s_Frame, client);
    if (mode == "fullscreen") FullScreen(s_Frame);
    if (mode == "throttle") Throttle(s_Frame);
    if (mode == "activate") Activate(s_Frame);
    if (mode == "input") Input(s_Frame);
    if (mode == "modal") Modal(s_Frame);
}

bool cMain_OnClose() {
    bool answer = CloseAnswer(s_CloseRequests - 1);
    Say("Close %d frame=%d", answer ? 1 : 0, s_Frame);
    return answer;
}

void cMain_OnFree() { Say("Free renderer=%d", cRender::GetInstance() ? 1 : 0); }
void cMain_OnPostFree() { Say("PostFree renderer=%d", cRender::GetInstance() ? 1 : 0); }

void cMain_OnCrash() {
    const char text[] = "Crash\n";
    ssize_t written = write(STDOUT_FILENO, text, sizeof text - 1);
    (void)written;
}

}  // namespace orvex

int main(int argc, char** argv) {
    atexit(AtExit);
    StartWindowManager();
    int status = cLinuxMain_Main(argc, argv);
    StopWindowManager();
    if (s_Dialogs)
        for (const orvex_test::LogDialogSeen& seen : s_Dialogs->Seen()) Say("Dialog %s", seen.Text.c_str());
    Say("Status %d", status);
    return status;
}
