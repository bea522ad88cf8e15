#include "io/cZipExtractFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/cIOState.h"

namespace orvex {

static const int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

static bool IsLink(int folder, const char* name) {
    struct stat info;
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// The components of an entry name, empty and "." ones left out. Outside for
// an empty or absolute name, a drive or a ".." component (either slash);
// Failed for a name that names a folder.
static cZipExtractFolder::Result SplitEntryName(const cStr& name, cList<cStr>* parts) {
    using Result = cZipExtractFolder::Result;
    if (name.Length == 0 || cIO_IsSeparator(name.Str[0])) return Result::Outside;
    if (name.Length >= 2 && name.Str[1] == ':') return Result::Outside;
    cList<cStr> all;
    cStr::Split(name.Ptr(), &all, "/\\");
    parts->Clear();
    for (int i = 0; i < all.Count(); i++) {
        if (all[i] == "..") return Result::Outside;
        if (all[i] != ".") parts->Add(all[i]);
    }
    return !parts->IsEmpty() && !cIO_IsSeparator(name.Str[name.Length - 1]) ? Result::Ready : Result::Failed;
}

cZipExtractFolder::~cZipExtractFolder() {
    CloseLastFolder();
    if (Fd >= 0) close(Fd);
}

bool cZipExtractFolder::OpenTop() {
    if (Fd >= 0) return true;
    cIO_CreateFolders(Path.Ptr());
    Fd = open(Path.Ptr(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return Fd >= 0;
}

void cZipExtractFolder::CloseLastFolder() {
    if (LastFolderFd >= 0 && LastFolderFd != Fd) close(LastFolderFd);
    LastFolderFd = -1;
    LastFolder.Clear();
}

// Opens the first count components below the top, making the missing ones,
// as the last folder. Entries of one folder mostly follow each other, so the
// last one is kept open.
cZipExtractFolder::Result cZipExtractFolder::OpenFolder(const cList<cStr>& parts, int count) {
    cStr joined;
    for (int i = 0; i < count; i++) {
        if (i > 0) joined += "/";
        joined += parts[i];
    }
    if (LastFolderFd >= 0 && joined == LastFolder) return Result::Ready;
    CloseLastFolder();
    int fd = Fd;
    for (int i = 0; i < count; i++) {
        const char* part = parts[i].Ptr();
        int next = openat(fd, part, kFolderFlags);
        if (next < 0 && errno == ENOENT && mkdirat(fd, part, 0775) == 0) next = openat(fd, part, kFolderFlags);
        Result failure = next < 0 && IsLink(fd, part) ? Result::Link : Result::Failed;
        if (fd != Fd) close(fd);
        if (next < 0) return failure;
        fd = next;
    }
    LastFolder = joined;
    LastFolderFd = fd;
    return Result::Ready;
}

cZipExtractFolder::Result cZipExtractFolder::OpenEntry(const cStr& name, cFileDisk* out) {
    out->Close();
    cList<cStr> parts;
    Result named = SplitEntryName(name, &parts);
    if (named != Result::Ready) return named;
    if (!OpenTop()) return Result::Failed;
    Result folder = OpenFolder(parts, parts.Count() - 1);
    if (folder != Result::Ready) return folder;

    // Only a plain file is replaced; a folder, device or pipe in the way fails.
    EntryLeaf = parts.Last();
    EntryMode = -1;
    struct stat old;
    if (fstatat(LastFolderFd, EntryLeaf.Ptr(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(old.st_mode)) return Result::Link;
        if (!S_ISREG(old.st_mode)) return Result::Failed;
        EntryMode = int(old.st_mode & 0777);
    }
    EntryTemp.Clear();
    int fd = EntryMode < 0 ? CreateFile(EntryLeaf) : CreateFileBeside();
    if (fd < 0 || !out->OpenDescriptor(fd, cFileDisk::Mode::Write)) {
        if (fd >= 0) unlinkat(LastFolderFd, WrittenName().Ptr(), 0);
        return Result::Failed;
    }
    return Result::Ready;
}

// O_EXCL never follows a link: a name taken meanwhile fails rather than
// leads elsewhere.
int cZipExtractFolder::CreateFile(const cStr& name) {
    return openat(LastFolderFd, name.Ptr(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// A new name beside the file to replace; names taken by anything are passed by.
int cZipExtractFolder::CreateFileBeside() {
    for (int attempt = 0; attempt < 100; attempt++) {
        EntryTemp = cStr::Format(".%d-%u.part", int(getpid()), TempCounter++);
        int fd = CreateFile(EntryTemp);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool cZipExtractFolder::CommitEntry(cFileDisk* out) {
    if (!out->IsOpen()) return false;
    if (EntryTemp.IsEmpty()) {
        if (out->Close()) return true;
        unlinkat(LastFolderFd, EntryLeaf.Ptr(), 0);
        return false;
    }
    // A replaced file keeps its permissions, as writing over it would.
    fchmod(fileno(out->File), mode_t(EntryMode));
    bool placed = out->Close() && renameat(LastFolderFd, EntryTemp.Ptr(), LastFolderFd, EntryLeaf.Ptr()) == 0;
    if (!placed) unlinkat(LastFolderFd, EntryTemp.Ptr(), 0);
    return placed;
}

void cZipExtractFolder::DiscardEntry(cFileDisk* out) {
    if (!out->IsOpen()) return;
    out->Close();
    unlinkat(LastFolderFd, WrittenName().Ptr(), 0);
}

}  // namespace orvex
