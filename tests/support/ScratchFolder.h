// ScratchFolder: a new, empty folder of the caller's own, made with mkdtemp
// under $TMPDIR (or /tmp), and removed with all it holds when the object goes,
// by the process that made it. When it cannot be made, the process stops at
// once with a line naming the folder and the reason: a caller never works on
// in a folder it shares with others, and so never removes one.
// Header only: the benchmarks use it too.
#pragma once

#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace orvex_test {

// Ends the process: folder (or its pattern) could not be made, for reason (an errno value).
[[noreturn]] inline void StopWithoutFolder(const std::string& folder, int reason) {
    fprintf(stderr, "%s: cannot make the folder %s: %s\n", program_invocation_short_name, folder.c_str(),
            strerror(reason));
    fflush(stderr);
    std::exit(1);
}

// $TMPDIR when set, otherwise /tmp; without a trailing '/'.
inline std::string TemporaryFolder() {
    const char* named = getenv("TMPDIR");
    std::string folder = named && *named ? named : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// A temporary folder that shares no first folder with path: /var/tmp, or
// /tmp for a path below /var.
inline std::string TemporaryFolderApartFrom(const std::string& path) {
    return path.rfind("/var/", 0) == 0 ? "/tmp" : "/var/tmp";
}

class ScratchFolder {
public:
    // prefix: the start of the folder's name, e.g. "orvex-test-"; parent: where it is made.
    explicit ScratchFolder(const std::string& prefix, const std::string& parent = TemporaryFolder())
        : m_Owner(getpid()) {
        std::string pattern = parent + "/" + prefix + "XXXXXX";
        std::string name = pattern;
        if (!mkdtemp(&name[0])) StopWithoutFolder(pattern, errno);
        m_Path = name;
    }
    // remove_all removes links and never follows them out of the folder.
    ~ScratchFolder() {
        std::error_code ignored;
        if (getpid() == m_Owner) std::filesystem::remove_all(m_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Absolute (when $TMPDIR is), without a trailing '/'.
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;  // exactly the folder made, the only one removed
    pid_t m_Owner;       // a forked child must not remove its parent's folder
};

}  // namespace orvex_test
