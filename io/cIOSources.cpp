// File sources: the folder source, the source list, and loading and saving
// whole files by path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "foundation/cFileRegular.h"
#include "foundation/cLog.h"
#include "io/cIOState.h"

namespace orvex {

/*
================================================================================
Sections
  Source list      GetSources, GetDefaultSourceFolder
  Loading          LoadFile, SourceFolder::Load*
  Writing to disk  appending, and replacing through a file beside the target
  Saving           SaveFile, SourceFolder::Save*
================================================================================
*/

/*
================================================================================
Source list
================================================================================
*/

const cList<cIO::Source*>& cIO::GetSources() {
    cIO_Init();
    return cIO_SourceList();
}

cList<cIO::Source*>& cIO::GetSourcesMutable() {
    cIO_Init();
    return cIO_SourceList();
}

const cStr& cIO::GetDefaultSourceFolder() {
    cIO_Init();
    return cIO_DefaultSource()->Path;
}

/*
================================================================================
Loading
================================================================================
*/

bool cIO::LoadFile(const char* path, cFile* file, bool warn) {
    cIO_Init();
    if (!file) return false;
    file->Clear();
    if (!path) return false;

    bool loaded = false;
    if (PathIsAbsolute(path)) {
        loaded = SourceFolder::LoadAbsPath(path, file);
    } else {
        const cList<Source*>& sources = cIO_SourceList();
        for (int i = 0; i < sources.Count() && !loaded; i++) loaded = sources[i]->Load(path, file);
        if (loaded) file->Pos = 0;
    }
    if (!loaded && warn) cLog::Warning("Can't load file \"%s\"", path);
    return loaded;
}

bool cIO::SourceFolder::Load(const char* path, cFile* file) const {
    cStr joined = Path;
    joined.AppendPath(path);
    return LoadAbsPath(joined.Ptr(), file);
}

bool cIO::SourceFolder::LoadAbsPath(const char* path, cFile* file) {
    if (!file) return false;
    file->Clear();
    cStr abs = EnsureAbsolutePath(path);
    cStr mapped = abs;
    if (ReplaceReadPath(&mapped) && LoadAbsPath_NoWritePath(mapped.Ptr(), file)) return true;
    return LoadAbsPath_NoWritePath(abs.Ptr(), file);
}

// A cFile counts its bytes in an int, so larger files are refused; so is
// anything that is not a regular file (a pipe would wait for a writer).
bool cIO::SourceFolder::LoadAbsPath_NoWritePath(const char* path, cFile* file) {
    if (!path || !file) return false;
    cStr name(path);
    name.BackSlashesToSlashes();
    int64_t size = 0;
    FILE* f = cFileRegular::OpenStream(name.Ptr(), &size);
    if (!f) return false;
    if (size > INT_MAX) {
        fclose(f);
        return false;
    }
    cList<unsigned char> bytes;
    bytes.SetCount(int(size));
    size_t read = size > 0 ? fread(bytes.Ptr(), 1, size_t(size), f) : 0;
    fclose(f);
    if (read < size_t(size)) return false;
    file->Set(&bytes, name.Ptr());
    return true;
}

/*
================================================================================
Writing to disk
================================================================================
*/

static bool WriteAll(int fd, const void* data, unsigned long size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= (unsigned long)n;
    }
    return true;
}

static bool AppendToFile(const char* path, const void* data, unsigned long size) {
    FILE* f = fopen(path, "ab");
    if (!f) return false;
    bool written = size == 0 || fwrite(data, 1, size, f) == size;
    bool closed = fclose(f) == 0;
    return written && closed;
}

// A new file beside the target, named after it; open() gives it the
// permissions the process gives new files.
static int CreateFileBeside(const cStr& target, cStr* name) {
    static std::atomic<unsigned> counter(0);
    for (int attempt = 0; attempt < 100; attempt++) {
        *name = cStr::Format("%s.%d-%u.tmp", target.Ptr(), int(getpid()), counter++);
        int fd = open(name->Ptr(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes the whole content beside the target and renames it over the target,
// so a failed write never destroys the old file. A link is followed, so the
// file it names is replaced and the link stays.
static bool ReplaceFile(const char* path, const void* data, unsigned long size) {
    cStr target(path);
    char* real = realpath(path, nullptr);
    if (real) {
        target = real;
        free(real);
    }
    struct stat old;
    bool exists = stat(target.Ptr(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return false;

    cStr temp;
    int fd = CreateFileBeside(target, &temp);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data, size);
    if (ok && exists) fchmod(fd, old.st_mode & 07777);
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.Ptr(), target.Ptr()) != 0) ok = false;
    if (!ok) unlink(temp.Ptr());
    return ok;
}

/*
================================================================================
Saving
================================================================================
*/

bool cIO::SaveFile(const char* path, const void* data, unsigned long size, bool append, bool warn) {
    cIO_Init();
    if (!path || !data) return false;

    bool saved = false;
    if (PathIsAbsolute(path)) {
        saved = SourceFolder::SaveAbsPath(path, data, size, append);
    } else {
        const cList<Source*>& sources = cIO_SourceList();
        for (int i = 0; i < sources.Count() && !saved; i++) saved = sources[i]->Save(path, data, size, append);
    }
    if (!saved && warn) cLog::Warning("Can't save file \"%s\"", path);
    return saved;
}

bool cIO::SaveFile(const char* path, const cFile& file, bool append, bool warn) {
    if (file.Size() == 0) return false;
    return SaveFile(path ? path : file.FileName.Ptr(), file.Data.Ptr(), (unsigned long)file.Size(), append, warn);
}

bool cIO::SourceFolder::Save(const char* path, const void* data, unsigned long size, bool append) const {
    cStr joined = WritePath.IsEmpty() ? Path : WritePath;
    joined.AppendPath(path);
    return SaveAbsPath(joined.Ptr(), data, size, append);
}

// Folders are never created here: callers that need them call CreatePath.
bool cIO::SourceFolder::SaveAbsPath(const char* path, const void* data, unsigned long size, bool append) {
    if (!PathIsAbsolute(path) || !data) return false;
    cStr target(path);
    if (target.GetFileName().IsEmpty()) return false;
    ReplaceReadPath(&target);
    target.BackSlashesToSlashes();

    bool saved = append ? AppendToFile(target.Ptr(), data, size) : ReplaceFile(target.Ptr(), data, size);
    SetFilePermissions(target.Ptr());
    return saved;
}

}  // namespace orvex
