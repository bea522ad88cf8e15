/*
 * Creates a named pipe, a bound Unix socket, or a symbolic link to /dev/null at a path, and for a
 * pipe also runs a watcher thread. The watcher waits out the ceiling, then every 20 ms tries to
 * open the pipe for writing and sets m_Unblocked once a reader was waiting. The destructor raises
 * m_Stop under the mutex and wakes the thread before joining it.
 */
#include "tests/support/SpecialFiles.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace orvex_test {

constexpr SpecialFile::Kind SpecialFile::kAll[];

static bool MakeSocket(const std::string& path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the path and its terminating NUL, so a path that is too long is
    // refused rather than cut short.
    if (path.size() >= sizeof address.sun_path) return false;
    memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The socket's file stays after its descriptor is closed.
    bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

SpecialFile::SpecialFile(Kind kind, const std::string& path, int ceilingSeconds) : m_Path(path), m_Kind(kind) {
    switch (kind) {
        case Pipe: m_Made = mkfifo(path.c_str(), 0666) == 0; break;
        case Socket: m_Made = MakeSocket(path); break;
        case Device: m_Made = symlink("/dev/null", path.c_str()) == 0; break;
    }
    // Only a pipe that was made gets a watcher; otherwise m_Watcher stays empty and the destructor
    // skips the join.
    if (m_Made && kind == Pipe) m_Watcher = std::thread(&SpecialFile::Watch, this, ceilingSeconds);
}

SpecialFile::~SpecialFile() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Watcher.joinable()) m_Watcher.join();
}

const char* SpecialFile::Name() const {
    switch (m_Kind) {
        case Pipe: return "pipe";
        case Socket: return "socket";
        case Device: return "device";
    }
    return "?";
}

// A non-blocking open for writing succeeds only while a reader has the pipe
// open, and releases a reader that waits in its open.
void SpecialFile::Watch(int ceilingSeconds) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // True means the object is being destroyed before the ceiling passed, so no open is ever
    // tried.
    if (m_Wake.wait_for(lock, std::chrono::seconds(ceilingSeconds), [this] { return m_Stop; })) return;
    while (!m_Wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_Stop; })) {
        int fd = open(m_Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        m_Unblocked = true;
        close(fd);
    }
}

}  // namespace orvex_test
