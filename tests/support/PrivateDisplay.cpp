#include "tests/support/PrivateDisplay.h"

#include <gtk/gtk.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/RequiredTools.h"

namespace orvex_test {

static GPid s_Server = 0;
static std::string s_Name;  // ":<number>" once the server listens
static pid_t s_Owner = 0;  // a forked child must not end its parent's server

static void EndServer() {
    if (s_Owner != getpid()) return;
    kill(s_Server, SIGTERM);
    waitpid(s_Server, nullptr, 0);
}

// The display number the server writes to its standard output once it
// listens; empty when it does not within a minute (a loaded machine starts
// it slowly).
static std::string ReadDisplayNumber(int fd) {
    std::string number;
    struct pollfd wait = {fd, POLLIN, 0};
    char c;
    while (poll(&wait, 1, 60000) > 0 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

// A test program that crashes or is stopped takes its server along.
static void EndWithParent(gpointer) { prctl(PR_SET_PDEATHSIG, SIGTERM); }

static bool StartServer() {
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("1"),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1280x1024x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
    int out = -1;
    GSpawnFlags flags = GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL);
    if (!g_spawn_async_with_pipes(nullptr, argv, nullptr, flags, EndWithParent, nullptr, &s_Server, nullptr, &out, nullptr,
                                  nullptr))
        return false;
    s_Owner = getpid();
    atexit(EndServer);
    std::string number = ReadDisplayNumber(out);
    close(out);
    if (number.empty()) return false;
    s_Name = ":" + number;
    return true;
}

const char* PrivateServer() {
    static bool started = StartServer();
    return started ? s_Name.c_str() : "";
}

PrivateDisplay::PrivateDisplay() {
    if (!gdk_display_get_default()) return;
    static GdkDisplay* display = *PrivateServer() ? gdk_display_open(PrivateServer()) : nullptr;
    if (!display) return;
    m_Previous = gdk_display_get_default();
    gdk_display_manager_set_default_display(gdk_display_manager_get(), display);
}

const char* PrivateDisplay::Name() const { return s_Name.c_str(); }

testing::AssertionResult PrivateDisplay::Opened() const {
    if (IsOpen()) return testing::AssertionSuccess();
    testing::AssertionResult display = DisplayOpen();
    if (!display) return display;
    testing::AssertionResult server = ToolsInstalled({"Xvfb"});
    if (!server) return server;
    return testing::AssertionFailure() << "Xvfb gave no display of the test's own within 10 s";
}

PrivateDisplay::~PrivateDisplay() {
    if (m_Previous) gdk_display_manager_set_default_display(gdk_display_manager_get(), m_Previous);
}

}  // namespace orvex_test
