// Start-up of the file layer: the program's path, the build-output folders of
// a development tree, source 0 and the application's path callback.
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "foundation/cLog.h"
#include "io/cIOState.h"
#include "platform/cMain.h"

namespace orvex {

/*
================================================================================
Sections
  State            globals, source 0 and its lock
  Program path     /proc/<pid>/exe
  Build output     folders of a development tree cut from the program folder
  Start-up         cIO_Init
================================================================================
*/

/*
================================================================================
State
================================================================================
*/

cStr cIO_ThisFilePathName;

// Never destroyed: mounted sources stay reachable until the process ends.
cList<cIO::Source*>& cIO_SourceList() {
    static cList<cIO::Source*>* sources = new cList<cIO::Source*>();
    return *sources;
}

// Set once on the main thread before any other thread can save.
static cIO::SourceFolder* s_Source0 = nullptr;

static std::mutex& FoldersMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

cIO::SourceFolder* cIO_DefaultSource() { return s_Source0; }

cIO_Folders cIO_GetDefaultFolders() {
    cIO_Folders folders;
    if (!s_Source0) return folders;
    std::lock_guard<std::mutex> lock(FoldersMutex());
    folders.Path = s_Source0->Path;
    folders.WritePath = s_Source0->WritePath;
    return folders;
}

void cIO_SetDefaultFolder(const char* path) {
    if (!s_Source0) return;
    cStr copy(path);
    std::lock_guard<std::mutex> lock(FoldersMutex());
    s_Source0->Path = static_cast<cStr&&>(copy);
}

void cIO_SetDefaultWriteFolder(const char* writePath) {
    if (!s_Source0) return;
    cStr copy(writePath);
    std::lock_guard<std::mutex> lock(FoldersMutex());
    s_Source0->WritePath = static_cast<cStr&&>(copy);
}

/*
================================================================================
Program path
================================================================================
*/

// The link's target in full: the buffer grows while the target fills it.
static cStr ReadProgramPath() {
    cStr link = cStr::Format("/proc/%d/exe", int(getpid()));
    cList<char> buffer;
    for (int size = 512; size <= (1 << 20); size *= 4) {
        buffer.SetCount(size);
        ssize_t n = readlink(link.Ptr(), buffer.Ptr(), size_t(size));
        if (n < 0) return cStr();
        if (n < size) return cStr(buffer.Ptr(), int(n));
    }
    return cStr();
}

/*
================================================================================
Build output
================================================================================
*/

struct BuildOutputFolder {
    const char* Suffix;
    const char* Replacement;
};

// Tried in order; at most one applies. The suffix is compared without case
// and needs no folder boundary before it.
static const BuildOutputFolder kBuildOutputFolders[] = {
    {".bin64", ""},
    {"bin64", ""},
    {"quarlo/QuarloV4/build/Debug", "quarlo-data-2020"},
    {"quarlo/QuarloV4/build/Release", "quarlo-data-2020"},
    {"x64\\Debug (DX)", ""},
    {"x64\\Debug (GL)", ""},
    {"x64\\Release (DX)", ""},
    {"x64\\Release (GL)", ""},
    {"build/Debug", ""},
    {"build/Release", ""},
};

static void CutBuildOutputFolder(cStr* folder) {
    for (const BuildOutputFolder& row : kBuildOutputFolders) {
        int length = int(strlen(row.Suffix));
        if (folder->Length < length) continue;
        if (cStr::CompareNoCase(folder->Ptr() + folder->Length - length, row.Suffix) != 0) continue;
        cLog::Message("Program is running inside compiler output directory \"%s\"", row.Suffix);
        folder->Copy(folder->Ptr(), 0, folder->Length - length);
        folder->Append(row.Replacement);
        return;
    }
}

/*
================================================================================
Start-up
================================================================================
*/

const cStr& cIO::GetThisFilePathName() {
    cIO_Init();
    return cIO_ThisFilePathName;
}

void cIO_Init() {
    // Set first: calls into the file layer made during start-up (from the
    // path callback or the path functions) return at once.
    static std::atomic<bool> inited(false);
    if (inited.exchange(true)) return;

    cIO_ThisFilePathName = ReadProgramPath();
    cStr folder = cIO_ThisFilePathName;
    folder.RemoveFileName();
    CutBuildOutputFolder(&folder);

    s_Source0 = new cIO::SourceFolder(folder.Ptr(), nullptr);
    cIO_SourceList().Add(s_Source0);

    // While the callback runs, source 0 serves the program folder.
    cMain_OnInitPath(&folder);

    folder = cIO::EnsureAbsolutePath(folder.Ptr());
    cIO_SetDefaultFolder(folder.Ptr());
    cLog::Message("Default file source is folder \"%s\"", folder.Ptr());

    cIO_RegisterBuiltInCodecs();
}

}  // namespace orvex
