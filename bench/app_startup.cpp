// Start-up to the first frame: from starting the program to the end of its
// first presented frame, against the bare GTK + GLX program a user would
// write (a GTK window, a GLX context on it, one clear and buffer swap). The
// benchmark starts its own binary in one of two roles and waits for the
// line it writes after the first frame:
//   --application  the platform layer's entry with the application's steps
//                  (splash, explorer and settings from the shipped data
//                  folder, main viewer, themes, the first render)
//   --bare         the bare GTK + GLX window
// Both sides run in one process under the same display, five starts each;
// the time runs from the start to the line (the exit is not counted).
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_app_startup
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cApplication.h"
#include "platform/cLinuxMain.h"
#include "platform/cMain.h"

extern char** environ;

using namespace orvex;

/* ==== the application's role: the program's own steps ==== */

namespace orvex {

void cMain_OnPreInit() { cApplication::PreInit(); }

// The log beside the program (<repository>/build/bench), the shipped data.
void cMain_OnInitPath(cStr* folder) {
    std::string data = std::string(folder->Ptr()) + "/../../Data.Penmark";
    cApplication::InitPath(folder);
    *folder = data.c_str();
}

void cMain_OnInit() { cApplication::Init(); }

void cMain_OnRender(const cRect& client) {
    static bool first = true;
    cApplication::Render(client);
    if (!first) return;
    first = false;
    std::printf("frame\n");
    std::fflush(stdout);
    cMain_Quit();
}

bool cMain_OnClose() { return true; }

}  // namespace orvex

/* ==== the bare role: a GTK window and one GLX frame ==== */

namespace {

gboolean BareExpose(GtkWidget* widget, GdkEventExpose*, gpointer) {
    static bool drawn = false;
    if (drawn) return TRUE;
    drawn = true;
    Display* display = GDK_WINDOW_XDISPLAY(widget->window);
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    GLXContext context = visual ? glXCreateContext(display, visual, nullptr, True) : nullptr;
    if (visual) XFree(visual);
    Window window = GDK_WINDOW_XID(widget->window);
    if (context && glXMakeCurrent(display, window, context)) {
        glClearColor(0.63f, 0.63f, 0.63f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glXSwapBuffers(display, window);
        glFinish();
    }
    std::printf("frame\n");
    std::fflush(stdout);
    gtk_main_quit();
    return TRUE;
}

int RunBare(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    gtk_widget_set_double_buffered(window, FALSE);  // GL draws, not GDK
    g_signal_connect(window, "expose-event", G_CALLBACK(BareExpose), nullptr);
    gtk_widget_show(window);
    gtk_main();
    return 0;
}

/* ==== the benchmark: start a role, wait for its first frame ==== */

std::string s_Self;

// Starts this binary in role and waits for its "frame" line, then for its
// end; seconds holds the time to the line.
bool StartAndWait(const char* role, double* seconds) {
    auto start = std::chrono::steady_clock::now();
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(s_Self.c_str()), const_cast<char*>(role), nullptr};
    pid_t pid = -1;
    bool started = posix_spawn(&pid, s_Self.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[256];
    ssize_t got;
    while (started && out.find("frame\n") == std::string::npos && (got = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, size_t(got));
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(fds[0]);
    if (started) waitpid(pid, nullptr, 0);
    return out.find("frame\n") != std::string::npos;
}

void BM_StartupToFirstFrame(benchmark::State& state, const char* role) {
    for (auto _ : state) {
        double seconds = 0;
        if (!StartAndWait(role, &seconds)) {
            state.SkipWithError("the program drew no frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, Application, "--application")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, BareGtkGlx, "--bare")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--application") == 0) return cLinuxMain_Main(1, argv);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return RunBare(1, argv);
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 1;
    s_Self.assign(self, size_t(length));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
