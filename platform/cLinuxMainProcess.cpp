#include "platform/cLinuxMainProcess.h"

#include <dirent.h>

#include <cstdio>
#include <cstring>

#include "foundation/cFileRegular.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

// The whole of /proc/<pid>/cmdline, its NUL separators kept; false when the
// process is gone or its command line is empty (kernel threads).
static bool ReadCommandLine(const char* folder, const char* pid, cList<char>* text) {
    text->Clear();
    cStr path = cStr::Format("%s/%s/cmdline", folder, pid);
    FILE* file = cFileRegular::OpenStream(path.Ptr());
    if (!file) return false;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0) text->AddRange(buffer, int(count));
    fclose(file);
    if (text->Count() == 0) return false;
    text->Add('\0');
    return true;
}

static bool IsNumber(const char* name) {
    if (!*name) return false;
    for (; *name; name++)
        if (*name < '0' || *name > '9') return false;
    return true;
}

// The name is what follows the last '/' of the whole command line, so a path
// among later arguments names the process: "/bin/sh /tmp/x" is found as "x".
static const char* ProgramName(const cList<char>& text) {
    const char* start = text.Ptr();
    for (int i = text.Count() - 1; i >= 0; i--)
        if (start[i] == '/') return start + i + 1;
    return start;
}

bool cLinuxMain_CheckProcessInMemory(const char* name) { return cLinuxMain_CheckProcessInFolder("/proc", name); }

bool cLinuxMain_CheckProcessInFolder(const char* folder, const char* name) {
    if (!folder || !name) return false;
    DIR* proc = opendir(folder);
    if (!proc) return false;
    cList<char> text;
    bool found = false;
    while (struct dirent* entry = readdir(proc)) {
        if (entry->d_type != DT_DIR || !IsNumber(entry->d_name)) continue;
        if (!ReadCommandLine(folder, entry->d_name, &text)) continue;
        if (cStr::CompareNoCase(ProgramName(text), name) == 0) {
            found = true;
            break;
        }
    }
    closedir(proc);
    return found;
}

}  // namespace orvex
