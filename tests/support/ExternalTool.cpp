/*
 * Starts a program from an argument vector with GLib's spawn and collects its standard output and
 * error through two pipes, then reaps it for its exit status. RunTool reads both pipes to their
 * ends before waiting, since a child that fills an unread pipe would block while the parent waits.
 * ToolExists only looks the name up in PATH.
 */
#include "tests/support/ExternalTool.h"

#include <glib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex_test {

// Drains both pipes until each reaches its end; output may hold any bytes.
static void ReadPipes(int outFd, int errFd, std::string* out, std::string* err) {
    // Polling both at once keeps a child that writes much to stderr from stalling while stdout is
    // read.
    struct pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {out, err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; i++) {
            // POLLHUP and POLLERR count too, so the end of a pipe shows up as a zero or failed
            // read.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, size_t(n));
            } else {
                // End of file or an error closes that pipe; the loop ends once both are closed.
                close(fds[i].fd);
                fds[i].fd = -1;
                open--;
            }
        }
    }
}

ToolResult RunTool(const std::vector<std::string>& argv) {
    ToolResult result;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    GPid pid = 0;
    int outFd = -1, errFd = -1;
    GError* error = nullptr;
    // DO_NOT_REAP_CHILD keeps the child for the waitpid below, which collects its status.
    gboolean started = g_spawn_async_with_pipes(nullptr, args.data(), nullptr,
                                                GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                                                nullptr, &pid, nullptr, &outFd, &errFd, &error);
    if (!started) {
        if (error) result.Err = error->message;
        g_clear_error(&error);
        return result;
    }
    ReadPipes(outFd, errFd, &result.Out, &result.Err);
    int status = 0;
    // A child ended by a signal reports 128; if waitpid fails, Status stays -1.
    if (waitpid(pid, &status, 0) == pid) result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    g_spawn_close_pid(pid);
    return result;
}

bool ToolExists(const char* name) {
    gchar* path = g_find_program_in_path(name);
    bool found = path != nullptr;
    g_free(path);
    return found;
}

}  // namespace orvex_test
