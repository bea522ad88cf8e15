/*
 * Finds whether a program of a given name runs by walking the numbered entries of a /proc-like
 * folder. For each entry it reads the whole cmdline file and takes the program name after the last
 * '/', comparing it with the wanted name without case. The scan ends at the first match or at the
 * end of the folder.
 */
#include "platform/cLinuxMain_Process.h"

#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <string>

namespace orvex {

/* ==== cLinuxMain_CheckProcessInMemory ==== */

static bool IsAllDigits(const char* text) {
    // An empty name is not a process number.
    if (!*text) return false;
    for (; *text; text++)
        if (*text < '0' || *text > '9') return false;
    return true;
}

// Reads a whole command line, NUL separators included; false when unreadable.
static bool ReadCommandLine(const std::string& path, std::string* out) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    out->clear();
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) out->append(chunk, got);
    fclose(file);
    return true;
}

// The program name as the process check sees it: after the last '/' of the
// whole line, up to the next NUL.
static const char* ProgramName(const std::string& commandLine) {
    // rfind searches the whole line, NULs included; c_str then stops at the next NUL, so
    // "/usr/bin/foo\0-v\0" gives "foo".
    size_t slash = commandLine.rfind('/');
    return commandLine.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

bool cLinuxMain_CheckProcessInFolder(const char* procFolder, const char* name) {
    if (!procFolder || !name) return false;
    DIR* dir = opendir(procFolder);
    if (!dir) return false;
    std::string path, commandLine;
    commandLine.reserve(10240);
    bool found = false;
    while (!found) {
        dirent* entry = readdir(dir);
        if (!entry) break;
        // DT_UNKNOWN is kept because some file systems do not report the entry type.
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
        if (!IsAllDigits(entry->d_name)) continue;
        path.assign(procFolder);
        // The folder may be given with or without its trailing '/'.
        if (path.empty() || path.back() != '/') path += '/';
        path.append(entry->d_name).append("/cmdline");
        // Kernel threads have an empty cmdline.
        if (!ReadCommandLine(path, &commandLine) || commandLine.empty()) continue;
        found = strcasecmp(ProgramName(commandLine), name) == 0;
    }
    closedir(dir);
    return found;
}

bool cLinuxMain_CheckProcessInMemory(const char* name) { return cLinuxMain_CheckProcessInFolder("/proc/", name); }

}  // namespace orvex
