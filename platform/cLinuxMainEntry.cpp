// The process entry: start-up in order, the GTK main loop, shutdown in
// reverse, and the crash and close handlers.
//
// Sections: crash and close handlers, start-up steps of other layers,
// window and GL context, cLinuxMain_Main.
#include <signal.h>
#include <unistd.h>

#include "foundation/cLog.h"
#include "foundation/cMutex.h"
#include "platform/cAudio.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_3Dconnexion.h"
#include "platform/cLinuxMain_Cursors.h"
#include "platform/cLinuxMain_Drop.h"
#include "platform/cLinuxMain_Handlers.h"
#include "platform/cLinuxMain_Keys.h"
#include "platform/cLinuxMain_Tablet.h"
#include "platform/cMain.h"
#include "render/cRender.h"
#include "widgets/cSplash.h"

// X's headers define None, Always and other plain words as macros: after the
// engine's headers, so the engine's enumerators keep their names.
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

using namespace orvex;

/* ==== crash and close handlers ==== */

void CrashHandler(int) {
    cMain_OnCrash();
    // The heap may be broken: running atexit handlers and destructors could
    // crash again or deadlock, so leave at once with the status -1 gives.
    _exit(255);
}

gboolean cLinuxMain_DeleteHandler(GtkWidget*, GdkEvent*, gpointer) {
    cLinuxMain_Close = true;
    return TRUE;  // keep the window: the next frame asks the application
}

/* ==== start-up steps of other layers ====

Each of these is one call into the layer owning it: the input layer (key
tables, cursors, handlers, tablets), the 3D mouse and the drop target.
*/

static void BuildKeyTables() { cLinuxMain_InitKeys(); }
static void CreateCursors() { cLinuxMain_LoadCursors(); }
static void ConnectInputHandlers(GtkWidget* window, GtkWidget* drawingArea) {
    ::cLinuxMain_ConnectInputHandlers(window, drawingArea);
}
static void InitTablet() { ::cLinuxMain_InitTablet(); }
static void Init3DMouse() { g_3Dconnexion.Init(); }
static void Free3DMouse() { g_3Dconnexion.Free(); }
static void InitDropTarget(GtkWidget* drawingArea) { ::cLinuxMain_InitDropTarget(drawingArea); }

/* ==== window and GL context ==== */

static void JoinCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        if (!cLinuxMain_CmdLineArgs.IsEmpty()) cLinuxMain_CmdLineArgs.Append(" ");
        if (argv[i]) cLinuxMain_CmdLineArgs.Append(argv[i]);
    }
}

static void InstallCrashHandler() {
    struct sigaction action = {};
    action.sa_handler = CrashHandler;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGSEGV);
    sigaddset(&action.sa_mask, SIGBUS);
    action.sa_flags = 0;
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGBUS, &action, nullptr);
}

static XVisualInfo* ChooseVisual() {
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                        GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, GLX_SAMPLE_BUFFERS, 0,
                        GLX_SAMPLES, 0, None};
    return glXChooseVisual(cLinuxMain_Display, DefaultScreen(cLinuxMain_Display), attributes);
}

static void CreateWindow() {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    cLinuxMain_Window = window;
    cLinuxMain_SetIcon();
    gtk_widget_set_double_buffered(window, FALSE);
    gtk_window_set_policy(GTK_WINDOW(window), TRUE, TRUE, FALSE);
    gtk_window_set_title(GTK_WINDOW(window), cMain_Title.Ptr());
    gtk_widget_set_usize(window, 800, 600);
    g_signal_connect(G_OBJECT(window), "delete_event", G_CALLBACK(cLinuxMain_DeleteHandler), nullptr);
    gtk_container_set_reallocate_redraws(GTK_CONTAINER(window), TRUE);
    gtk_container_set_resize_mode(GTK_CONTAINER(window), GTK_RESIZE_IMMEDIATE);

    GtkWidget* area = gtk_drawing_area_new();
    cLinuxMain_DrawingArea = area;
    gtk_widget_set_double_buffered(area, FALSE);
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_widget_set_events(area, GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                    GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                    GDK_SCROLL_MASK);
    gtk_widget_set_extension_events(area, GDK_EXTENSION_EVENTS_CURSOR);
    gtk_widget_show(area);
    gtk_widget_show(window);
}

// Ends with the context current on the drawing area, or logs why not and
// returns null.
static GLXContext CreateContext(XVisualInfo* visual) {
    GLXContext context = glXCreateContext(cLinuxMain_Display, visual, nullptr, True);
    XFree(visual);
    if (!context) {
        cLog::Error("Couldn't create context");
        return nullptr;
    }
    cLinuxMain_Drawable = GDK_WINDOW_XID(cLinuxMain_DrawingArea->window);
    if (!glXMakeCurrent(cLinuxMain_Display, cLinuxMain_Drawable, context)) {
        cLog::Error("Couldn't make context current");
        glXDestroyContext(cLinuxMain_Display, context);
        return nullptr;
    }
    return context;
}

static void ReleaseContext(GLXContext context) {
    glXMakeCurrent(cLinuxMain_Display, None, nullptr);
    glXDestroyContext(cLinuxMain_Display, context);
}

/* ==== cLinuxMain_Main ==== */

// Frames run when nothing more urgent is pending. They outrank GTK's resize
// idle (110), which the window never needs: its resize mode is immediate, so
// a new size reaches the drawing area while the configure event is handled.
static const int FramePriority = 100;

int cLinuxMain_Main(int argc, char** argv) {
    gtk_init(nullptr, nullptr);
    cMutex::GetInstance();
    JoinCommandLine(argc, argv);
    InstallCrashHandler();
    BuildKeyTables();
    cMain_OnPreInit();
    CreateCursors();

    cLinuxMain_Display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XVisualInfo* visual = ChooseVisual();
    if (!visual) {
        cLog::Error("Couldn't choose visual");
        return -1;
    }
    GdkVisual* gdkVisual = gdkx_visual_get(visual->visualid);
    GdkColormap* colormap = gdk_colormap_new(gdkVisual, TRUE);
    gtk_widget_push_colormap(colormap);

    CreateWindow();
    if (GtkWidget* splash = cSplash::GetWindow())
        gtk_window_set_transient_for(GTK_WINDOW(splash), GTK_WINDOW(cLinuxMain_Window));
    gdk_window_set_back_pixmap(cLinuxMain_DrawingArea->window, nullptr, FALSE);

    GLXContext context = CreateContext(visual);
    if (!context) return -1;

    gtk_widget_pop_colormap();
    gtk_window_maximize(GTK_WINDOW(cLinuxMain_Window));
    while (gtk_events_pending()) gtk_main_iteration();

    if (!cRender::Init(0)) {
        ReleaseContext(context);
        cMain_OnPostFree();
        return 0;
    }
    cAudio::Init();
    cMain_OnInit();

    g_idle_add_full(FramePriority, cLinuxMain_OnRender, nullptr, nullptr);
    ConnectInputHandlers(cLinuxMain_Window, cLinuxMain_DrawingArea);
    InitTablet();
    Init3DMouse();
    InitDropTarget(cLinuxMain_DrawingArea);
    gtk_main();

    Free3DMouse();
    cMain_OnFree();
    cAudio::Free();
    cRender::Free();
    ReleaseContext(context);
    cMain_OnPostFree();
    return 0;
}
