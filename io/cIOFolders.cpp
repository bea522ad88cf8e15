// Folders and file searches: the write folder, the user's folders, listings
// merged with the write-folder copy, removal, and questions about the disk.
#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "foundation/cFileRegular.h"
#include "foundation/cTimer.h"
#include "io/cIOState.h"

namespace orvex {

/*
================================================================================
Sections
  Write folder     SetDefaultSourceWriteFolder
  User folders     xdg-user-dir, documents, downloads, desktop, cache
  Searches         files, folders, extensions (the recursive walk: cIOFolderWalk.cpp)
  Removal          RemoveFile, RemoveFolder
  Disk questions   writable, free space, devices, change times
================================================================================
*/

/*
================================================================================
Write folder
================================================================================
*/

void cIO::SetDefaultSourceWriteFolder(const char* folder) {
    cIO_Init();
    cIO_SetDefaultWriteFolder(folder);
}

/*
================================================================================
User folders
================================================================================
*/

// The program gets an argument vector, never a shell line; it is found on PATH.
void cIO::GetLinuxFolder(cStr* result, const char* name) {
    if (!result) return;
    result->Clear();
    if (!name) return;
    char* argv[] = {const_cast<char*>("xdg-user-dir"), const_cast<char*>(name), nullptr};
    gchar* out = nullptr;
    gboolean started = g_spawn_sync(nullptr, argv, nullptr,
                                    GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
                                    nullptr, &out, nullptr, nullptr, nullptr);
    if (started && out) {
        // The first line, at most 511 characters, without its line feeds.
        int length = 0;
        while (out[length] && length < 511 && (length == 0 || out[length - 1] != '\n')) length++;
        while (length > 0 && out[length - 1] == '\n') length--;
        result->Copy(out, 0, length);
    }
    g_free(out);
}

// A folder found once stays; an empty answer is asked again next time. The
// log's saving thread may get here through a "~" path, hence the lock.
static const cStr& UserFolder(const char* name) {
    static std::mutex* mutex = new std::mutex();
    static cStr* documents = new cStr();
    static cStr* downloads = new cStr();
    static cStr* desktop = new cStr();
    cStr* folder = strcmp(name, "DOCUMENTS") == 0 ? documents : strcmp(name, "DOWNLOAD") == 0 ? downloads : desktop;
    std::lock_guard<std::mutex> lock(*mutex);
    if (folder->IsEmpty()) {
        cIO::GetLinuxFolder(folder, name);
        folder->EnsureTrailingSlash();
    }
    return *folder;
}

const cStr& cIO::GetDocumentsFolder() {
    cIO_Init();
    return UserFolder("DOCUMENTS");
}

const cStr& cIO::GetDownloadsFolder() { return UserFolder("DOWNLOAD"); }

const cStr& cIO::GetDesktopFolder() { return UserFolder("DESKTOP"); }

cStr cIO::GetCacheFolder() {
    cStr folder(g_get_user_cache_dir());
    folder.TrimEnd("/");
    return folder;
}

/*
================================================================================
Searches
================================================================================
*/

// The key under which cStr::ComparePath finds two whole paths equal.
static std::string PathKey(const cStr& path) {
    std::string key(path.Ptr(), size_t(path.Length));
    for (char& c : key) c = char(cStr::FoldPathChar(c));
    return key;
}

// Adds each entry of copies (listed under copy) under folder, unless an entry
// of the same path is listed already.
static void MergeCopies(const char* folder, const cStr& copy, const cList<cStr>& copies, cList<cStr>* result) {
    if (copies.Count() == 0) return;
    std::unordered_set<std::string> listed;
    listed.reserve(size_t(result->Count() + copies.Count()));
    for (int i = 0; i < result->Count(); i++) listed.insert(PathKey((*result)[i]));
    for (int i = 0; i < copies.Count(); i++) {
        cStr entry(folder);
        entry.AppendPath(copies[i].Ptr() + copy.Length);
        if (listed.insert(PathKey(entry)).second) result->Add(entry);
    }
}

void cIO_ListMerged(const char* folder, const cStr& abs, const cStr* copy, cList<cStr>* files, cList<cStr>* folders) {
    SearchItems_AbsolutePath(abs.Ptr(), folder, files, folders);
    if (!copy) return;
    cList<cStr> copyFiles, copyFolders;
    SearchItems_AbsolutePath(copy->Ptr(), copy->Ptr(), files ? &copyFiles : nullptr, folders ? &copyFolders : nullptr);
    if (files) MergeCopies(folder, *copy, copyFiles, files);
    if (folders) MergeCopies(folder, *copy, copyFolders, folders);
}

// Lists files or folders, merging the write-folder copy under the caller's path.
static void SearchMerged(const char* folder, cList<cStr>* result, bool wantFolders, bool writeCopy) {
    if (!result) return;
    cStr abs = cIO::EnsureAbsolutePath(folder);
    cStr copy(folder);
    bool hasCopy = writeCopy && cIO::ReplaceReadPath(&copy);
    cIO_ListMerged(folder, abs, hasCopy ? &copy : nullptr, wantFolders ? nullptr : result, wantFolders ? result : nullptr);
}

void cIO::SearchFiles(const char* folder, cList<cStr>* result, bool writeCopy) {
    SearchMerged(folder, result, false, writeCopy);
}

void cIO::SearchFolders(const char* folder, cList<cStr>* result) { SearchMerged(folder, result, true, true); }

// Keeps the entries whose extension is one of the list, in order.
static void FilterByExtension(const cList<cStr>& found, const char* extensions, cList<cStr>* result) {
    result->Clear();
    cList<cStr> wanted;
    cStr::Split(extensions, &wanted, " ,;\t");
    for (int i = 0; i < found.Count(); i++) {
        cStr extension = found[i].GetFileExtension();
        for (int j = 0; j < wanted.Count(); j++) {
            if (cStr::CompareNoCase(extension.Ptr(), wanted[j].Ptr()) == 0) {
                result->Add(found[i]);
                break;
            }
        }
    }
}

void cIO::SearchFiles(const char* folder, cList<cStr>* result, const char* extensions) {
    if (!result) return;
    result->Clear();
    cList<cStr> wanted;
    cStr::Split(extensions, &wanted, " ,;\t");
    if (wanted.Count() == 0) return;
    cList<cStr> found;
    SearchFiles(folder, &found, true);
    FilterByExtension(found, extensions, result);
}

void cIO::SearchFilesRecursive(const char* folder, cList<cStr>* result, const char* extensions) {
    if (!result) return;
    cList<cStr> found;
    SearchFilesRecursive(folder, &found);
    FilterByExtension(found, extensions, result);
}

/*
================================================================================
Removal
================================================================================
*/

bool cIO::RemoveFile(const char* path) {
    cStr abs = EnsureAbsolutePath(path);
    SetFilePermissions(abs.Ptr());
    bool removed = remove(abs.Ptr()) == 0;
    cStr mapped = abs;
    if (ReplaceReadPath(&mapped)) {
        SetFilePermissions(mapped.Ptr());
        if (remove(mapped.Ptr()) == 0) removed = true;
    }
    return removed;
}

static bool IsSymbolicLink(const char* path) {
    struct stat info;
    return lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

// A linked folder inside the tree is unlinked, never entered: removing a tree
// must not reach files outside it.
static bool RemoveOneFolder(const cStr& folder, bool recursive) {
    cIO::SetFolderPermissions(folder.Ptr());
    if (recursive) {
        cList<cStr> files, subfolders;
        cIO::SearchFiles(folder.Ptr(), &files, true);
        for (int i = 0; i < files.Count(); i++) cIO::RemoveFile(files[i].Ptr());
        cIO::SearchFolders(folder.Ptr(), &subfolders);
        for (int i = 0; i < subfolders.Count(); i++) {
            if (IsSymbolicLink(subfolders[i].Ptr()))
                unlink(subfolders[i].Ptr());
            else
                cIO::RemoveFolder(subfolders[i].Ptr(), true);
        }
    }
    return g_rmdir(folder.Ptr()) == 0;
}

bool cIO::RemoveFolder(const char* folder, bool recursive) {
    cStr abs = EnsureAbsolutePath(folder);
    bool removed = RemoveOneFolder(abs, recursive);
    cStr mapped = abs;
    if (ReplaceReadPath(&mapped) && RemoveOneFolder(mapped, recursive)) removed = true;
    return removed;
}

/*
================================================================================
Disk questions
================================================================================
*/

// The probe gets a name of its own and is created exclusively, so a user's
// file in the folder is never overwritten or removed.
bool cIO::CheckIfPathWritable(const char* folder) {
    static std::atomic<unsigned> counter(0);
    int value = int(cTimer::AcquireClockTicks() & 0x7FFFFFFF);

    cStr probe = EnsureAbsolutePath(folder);
    probe.EnsureTrailingSlash();
    probe.AppendFormat(".testwrite-%d-%u.dat", int(getpid()), counter++);
    CreatePath(probe.Ptr());

    int fd = open(probe.Ptr(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    FILE* out = fdopen(fd, "w");
    if (!out) {
        close(fd);
        unlink(probe.Ptr());
        return false;
    }
    bool written = fprintf(out, "%d", value) > 0;
    if (fclose(out) != 0) written = false;

    int read = value + 1;
    FILE* in = written ? cFileRegular::OpenStream(probe.Ptr()) : nullptr;
    if (in) {
        if (fscanf(in, "%d", &read) != 1) read = value + 1;
        fclose(in);
    }
    unlink(probe.Ptr());
    return read == value;
}

float cIO::GetDiskFreeSpace() {
    cIO_Init();
    struct statfs info;
    if (statfs(cIO_GetDefaultFolders().Path.Ptr(), &info) != 0) return 0;
    unsigned long long bytes = (unsigned long long)info.f_bsize * (unsigned long long)info.f_bavail;
    return float(bytes >> 20);
}

// The device of the deepest part of the path that exists; the root counts,
// so a path of no component is judged by the root's device.
static dev_t DeviceOf(const char* path) {
    cStr abs = cIO::EnsureAbsolutePath(path);
    cList<cStr> pieces;
    cStr::Split(abs.Ptr(), &pieces, "/\\");
    struct stat info;
    dev_t device = stat("/", &info) == 0 ? info.st_dev : 0;
    cStr prefix("/");
    for (int i = 0; i < pieces.Count(); i++) {
        prefix.AppendPath(pieces[i].Ptr());
        if (stat(prefix.Ptr(), &info) == 0) device = info.st_dev;
    }
    return device;
}

bool cIO::CheckDifferentDisks(const char* path1, const char* path2) { return DeviceOf(path1) != DeviceOf(path2); }

bool cIO::CompareFileChangeTimes(const char* path, const char* comparedWith) {
    struct stat first, second;
    if (stat(EnsureAbsolutePath(path).Ptr(), &first) != 0) return true;
    if (stat(EnsureAbsolutePath(comparedWith).Ptr(), &second) != 0) return true;
    return first.st_mtime < second.st_mtime;
}

}  // namespace orvex
