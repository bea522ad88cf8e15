/*
 * Opens, reads and writes disk files through a stdio stream, opened by a path made absolute with
 * cIO, by an already resolved path, or by a descriptor. Each opener first closes any stream
 * already held. Each successful open raises cDebug's open-file count and Close lowers it, so the
 * count stays balanced only if each open stream is closed. Size holds the length measured at open
 * in read and append mode.
 */
#include "foundation/cFileDisk.h"

#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <climits>

#include "explorer/cDebug.h"
#include "foundation/cFileRegular.h"
#include "foundation/cStr.h"
#include "io/cIO.h"

namespace orvex {

// Indexed directly by the mode; every opener first checks that the mode lies within Read..Append.
static const char* const kModeText[] = {"rb", "wb", "ab"};

bool cFileDisk::Open(const char* path, Mode::Enum mode) {
    Close();
    if (mode < Mode::Read || mode > Mode::Append) return false;
    return OpenResolved(cIO::EnsureAbsolutePath(path).Ptr(), mode);
}

bool cFileDisk::OpenResolved(const char* absolutePath, Mode::Enum mode) {
    Close();
    if (!absolutePath || mode < Mode::Read || mode > Mode::Append) return false;
    File = mode == Mode::Read ? cFileRegular::OpenStream(absolutePath) : fopen(absolutePath, kModeText[mode]);
    if (!File) return false;
    // Write mode truncates, so Size stays 0. Read mode rewinds after measuring, while append mode
    // stays at the end.
    if (mode != Mode::Write) {
        fseeko(File, 0, SEEK_END);
        Size = long(ftello(File));
        if (mode == Mode::Read) fseeko(File, 0, SEEK_SET);
    }
    cDebug::GetInstance()->OpenFilesCount++;
    return true;
}

bool cFileDisk::OpenDescriptor(int fd, Mode::Enum mode) {
    Close();
    if (fd < 0) return false;
    if (mode < Mode::Read || mode > Mode::Append) {
        // The descriptor is owned from here on. It is closed on each failure, and once fdopen
        // succeeds, Close releases it through fclose.
        close(fd);
        return false;
    }
    File = fdopen(fd, kModeText[mode]);
    if (!File) {
        close(fd);
        return false;
    }
    cDebug::GetInstance()->OpenFilesCount++;
    return true;
}

bool cFileDisk::Close() {
    // Closing with nothing open succeeds and leaves the open-file count untouched.
    if (!File) return true;
    bool closed = fclose(File) == 0;
    File = nullptr;
    Size = 0;
    cDebug::GetInstance()->OpenFilesCount--;
    return closed;
}

void cFileDisk::SeekEnd() {
    if (File) fseeko(File, 0, SEEK_END);
}

long cFileDisk::GetPos() const { return File ? long(ftello(File)) : 0; }

void cFileDisk::SetPos(long pos) {
    if (File) fseeko(File, off_t(pos), SEEK_SET);
}

void cFileDisk::SeekCur(long offset) {
    if (File) fseeko(File, off_t(offset), SEEK_CUR);
}

unsigned long cFileDisk::Read(void* data, unsigned long size) {
    if (!File || !data || size == 0) return 0;
    return fread(data, 1, size, File);
}

bool cFileDisk::CanGrowBy(uint64_t bytes) const {
    if (!File) return false;
    uint64_t pos = uint64_t(GetPos());
    // Positions are long, so growth past LONG_MAX fails. If the file system cannot be queried or
    // reports no blocks, room is assumed.
    if (bytes > uint64_t(LONG_MAX) - pos) return false;
    struct statvfs disk;
    if (fstatvfs(fileno(File), &disk) != 0 || disk.f_blocks == 0) return true;
    // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
    return bytes <= uint64_t(disk.f_bavail) * uint64_t(disk.f_frsize);
}

bool cFileDisk::Write(const void* data, unsigned long size) {
    if (!File) return false;
    // Zero bytes succeed even with null data. Otherwise a short write counts as failure.
    if (size == 0) return true;
    return data && fwrite(data, 1, size, File) == size;
}

}  // namespace orvex
