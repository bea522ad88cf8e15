// The memory of the calling process as the kernel counts it, for tests that
// bound a child process's peak resident memory by the size of its input.
#pragma once

#include <cstdio>
#include <cstring>

namespace orvex_test {

// A "Vm..." line of /proc/self/status in bytes ("VmRSS", "VmHWM": the peak);
// -1 when it cannot be read.
inline long long ProcessMemoryBytes(const char* field) {
    FILE* status = fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long long kb = -1;
    const size_t length = strlen(field);
    while (fgets(line, sizeof line, status))
        if (strncmp(line, field, length) == 0 && line[length] == ':' && sscanf(line + length + 1, "%lld", &kb) == 1) break;
    fclose(status);
    return kb < 0 ? -1 : kb * 1024;
}

}  // namespace orvex_test
