/*
 * Refuses any path that is not a regular file: it checks the path with stat, opens it without
 * blocking, checks the descriptor again with fstat, then clears O_NONBLOCK so later reads block.
 * OpenStream wraps that descriptor in a stdio stream.
 */
#include "foundation/cFileRegular.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/cLog.h"

namespace orvex {

static bool IsRegular(const struct stat& info, const char* path) {
    if (S_ISREG(info.st_mode)) return true;
    if (!S_ISDIR(info.st_mode)) cLog::Message("Refused file \"%s\": it is not a regular file", path);
    return false;
}

int cFileRegular::Open(const char* path, int64_t* size) {
    if (!path) return -1;
    struct stat info;
    // A failed stat does not refuse the path here; open decides instead, so a missing file fails
    // silently there.
    if (stat(path, &info) == 0 && !IsRegular(info, path)) return -1;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    int flags = -1;
    if (fstat(fd, &info) != 0 || !IsRegular(info, path) || (flags = fcntl(fd, F_GETFL)) < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    if (size) *size = int64_t(info.st_size);
    return fd;
}

FILE* cFileRegular::OpenStream(const char* path, int64_t* size) {
    int fd = Open(path, size);
    if (fd < 0) return nullptr;
    FILE* stream = fdopen(fd, "rb");
    if (!stream) close(fd);
    return stream;
}

}  // namespace orvex
