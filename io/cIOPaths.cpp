// Paths: absolute forms with case repaired on disk, URLs, the write-folder
// mapping, folder creation, and listing one folder.
#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "foundation/cFileRegular.h"
#include "io/cIOState.h"

namespace orvex {

/*
================================================================================
Sections
  Absolute paths   EnsureAbsolutePath and its case repair
  URLs             cIO_PathIsURL
  Write folder     ReplaceReadPath and its relatives
  Folders          CreatePath, permissions, the user folder
  Listing          SearchItems_AbsolutePath
================================================================================
*/

/*
================================================================================
Absolute paths
================================================================================
*/

bool cIO::PathIsAbsolute(const char* path) { return path && cIO_IsSeparator(path[0]); }

static bool ExistsOnDisk(const char* path) { return g_file_test(path, G_FILE_TEST_EXISTS); }

// The entry of `parent` whose path equals `wanted` without case: a plain file
// first (only for the last component), else a folder. Empty when none does.
static cStr MatchWithoutCase(const cStr& parent, const cStr& wanted, bool lastComponent) {
    cList<cStr> entries;
    if (lastComponent) {
        SearchItems_AbsolutePath(parent.Ptr(), parent.Ptr(), &entries, false);
        for (int i = 0; i < entries.Count(); i++)
            if (cStr::ComparePath(entries[i].Ptr(), wanted.Ptr()) == 0) return entries[i];
    }
    SearchItems_AbsolutePath(parent.Ptr(), parent.Ptr(), &entries, true);
    for (int i = 0; i < entries.Count(); i++)
        if (cStr::ComparePath(entries[i].Ptr(), wanted.Ptr()) == 0) return entries[i];
    return cStr();
}

// The path's components after one '/' each, as the repair below builds it
// when every component exists; empty when the memory is refused.
static cStr JoinedComponents(const cStr& path) {
    cStr joined;
    if (!joined.Resize(path.Length + 2, false)) return joined;
    int length = 0;
    for (int i = 0; i < path.Length; i++) {
        if (path.Str[i] == '/') continue;
        if (i == 0 || path.Str[i - 1] == '/') joined.Str[length++] = '/';
        joined.Str[length++] = path.Str[i];
    }
    joined.Str[length] = 0;
    joined.Length = length;
    return joined;
}

cStr cIO::EnsureAbsolutePath(const char* path) {
    cIO_Init();
    if (cIO_PathIsURL(path)) return cStr(path);

    cStr s(path);
    if (s.Length > 0 && s.Str[0] == '~') {
        cStr user = GetUserFolder();
        user.AppendPath(s.Ptr() + 1);
        s = user;
    }
    cStr full;
    if (!PathIsAbsolute(s.Ptr())) {
        full = cIO_GetDefaultFolders().Path;
        full.AppendPath(s.Ptr());
    } else {
        full = s;
    }
    full.BackSlashesToSlashes();
    if (strspn(full.Ptr(), "/") == size_t(full.Length)) return full;  // no component

    // A path that exists as written has nothing to repair: every prefix of it
    // exists too. Only a missing one asks the disk about each prefix.
    cStr joined = JoinedComponents(full);
    if (joined.Length > 0 && ExistsOnDisk(joined.Ptr())) {
        if (full.Str[full.Length - 1] == '/') joined.EnsureTrailingSlash();
        return joined;
    }

    cList<cStr> pieces;
    cStr::Split(full.Ptr(), &pieces, "/");

    // Each component missing on disk is matched without case in its parent,
    // so the repaired folder becomes the parent of the next lookup.
    cStr current("/"), parent("/");
    for (int i = 0; i < pieces.Count(); i++) {
        current.AppendPath(pieces[i].Ptr());
        if (!ExistsOnDisk(current.Ptr())) {
            cStr match = MatchWithoutCase(parent, current, i == pieces.Count() - 1);
            if (match.Length > 0) {
                current = match;
                current.BackSlashesToSlashes();
            }
        }
        parent = current;
    }
    if (full.Str[full.Length - 1] == '/') current.EnsureTrailingSlash();
    return current;
}

/*
================================================================================
URLs
================================================================================
*/

bool cIO_PathIsURL(const char* path) {
    if (!path) return false;
    static const char* const kPrefixes[] = {"http://", "https://", "ftp://"};
    int length = int(strlen(path));
    for (const char* prefix : kPrefixes) {
        int n = int(strlen(prefix));
        if (length >= n && cStr::CompareNoCase(path, prefix, n) == 0) return true;
    }
    return false;
}

/*
================================================================================
Write folder
================================================================================
*/

bool cIO::ReplaceReadPath(cStr* path) {
    cIO_Init();
    cIO_Folders folders = cIO_GetDefaultFolders();
    if (!path || folders.WritePath.IsEmpty()) return false;

    cStr abs = EnsureAbsolutePath(path->Ptr());
    if (cStr::ComparePath(abs.Ptr(), folders.Path.Ptr(), folders.Path.Length) != 0) return false;
    if (cStr::ComparePath(abs.Ptr(), folders.WritePath.Ptr(), folders.WritePath.Length) != 0) {
        // The match may end one short of the folder's trailing '/'.
        const char* rest = abs.Length > folders.Path.Length ? abs.Ptr() + folders.Path.Length : "";
        cStr mapped = folders.WritePath;
        mapped.AppendPath(rest);
        *path = EnsureAbsolutePath(mapped.Ptr());
        return true;
    }
    return false;
}

static bool OpensForReading(const char* path) {
    int fd = cFileRegular::Open(path);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool cIO::ReplaceReadPathForExistingFile(cStr* path) {
    if (!path) return false;
    cStr abs = EnsureAbsolutePath(path->Ptr());
    cStr mapped = abs;
    ReplaceReadPath(&mapped);
    if (OpensForReading(mapped.Ptr())) {
        *path = mapped;
        return true;
    }
    if (OpensForReading(abs.Ptr())) *path = abs;
    return false;
}

bool cIO::CheckReadPath(const char* path) {
    cStr copy(path);
    return ReplaceReadPath(&copy);
}

/*
================================================================================
Folders
================================================================================
*/

bool cIO::CreatePath(const char* path) {
    cStr abs = EnsureAbsolutePath(path);
    if (!abs.GetFileExtension().IsEmpty()) abs.RemoveFileName();
    ReplaceReadPath(&abs);
    cIO_CreateFolders(abs.Ptr());
    return true;
}

void cIO_CreateFolders(const char* absolutePath) {
    cList<cStr> pieces;
    cStr::Split(absolutePath, &pieces, "/");
    cStr current("/");
    for (int i = 0; i < pieces.Count(); i++) {
        current.AppendPath(pieces[i].Ptr());
        if (!ExistsOnDisk(current.Ptr())) mkdir(current.Ptr(), 0775);
    }
}

void cIO::SetFilePermissions(const char* path) {
    cStr abs = EnsureAbsolutePath(path);
    ReplaceReadPath(&abs);
}

void cIO::SetFolderPermissions(const char* path) {
    cStr abs = EnsureAbsolutePath(path);
    ReplaceReadPath(&abs);
}

// Cached once found. The log's saving thread may resolve a "~" path too, so
// the cache is locked, and never destroyed under that thread at exit.
cStr cIO::GetUserFolder() {
    static std::mutex* mutex = new std::mutex();
    static cStr* cached = new cStr();
    std::lock_guard<std::mutex> lock(*mutex);
    if (cached->IsEmpty()) {
        *cached = GetDocumentsFolder();
        cached->TrimEnd("/");
    }
    return *cached;
}

/*
================================================================================
Listing
================================================================================
*/

// Whether the entry is a folder (following a link), as stat of full says. The
// open folder answers for its own entry, so the system need not walk the whole
// path again; unless full names another path than folder and name (a '\\'
// becomes '/' in it) or one longer than the system can name.
static bool IsFolderEntry(DIR* dir, const char* folder, const char* name, const cStr& full) {
    if (full.Length >= PATH_MAX || strchr(folder, '\\') || strchr(name, '\\'))
        return g_file_test(full.Ptr(), G_FILE_TEST_IS_DIR);
    struct stat info;
    return fstatat(dirfd(dir), name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

void SearchItems_AbsolutePath(const char* folder, const char* prefix, cList<cStr>* files, cList<cStr>* folders) {
    if (files) files->Clear();
    if (folders) folders->Clear();
    if (!files && !folders) return;
    if (!folder) folder = "";
    DIR* dir = opendir(folder);
    if (!dir) return;
    while (const struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        cStr full(folder);
        full.AppendPath(name);
        full.BackSlashesToSlashes();
        cList<cStr>* items = IsFolderEntry(dir, folder, name, full) ? folders : files;
        if (!items) continue;
        cStr item(prefix);
        item.AppendPath(name);
        items->Add(item);
    }
    closedir(dir);
}

void SearchItems_AbsolutePath(const char* folder, const char* prefix, cList<cStr>* items, bool wantFolders) {
    if (!items) return;
    SearchItems_AbsolutePath(folder, prefix, wantFolders ? nullptr : items, wantFolders ? items : nullptr);
}

}  // namespace orvex
