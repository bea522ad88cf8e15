// cFileRegular: opens a path for reading only when it names a regular file.
// Every reader of a file by path opens through it, so a named pipe, a socket
// or a device is refused at once, with a log line naming it, instead of
// waiting for a writer that never comes or reading without end.
#pragma once

#include <cstdint>
#include <cstdio>

namespace orvex {

/*
================================================================================
cFileRegular

The path is looked at before it is opened (so opening a device has no side
effects), opened without blocking (a pipe's open returns at once) and looked
at again through the descriptor (so a path swapped in between is caught too).
A folder, a missing or unreadable file is refused silently, as the readers
always did; the other kinds are logged.
================================================================================
*/
struct cFileRegular {
    // A descriptor for reading, blocking and close-on-exec, or -1. size, when
    // given, gets the file's size at opening.
    static int Open(const char* path, int64_t* size = nullptr);
    // The same as a stdio stream in "rb" mode, or null.
    static FILE* OpenStream(const char* path, int64_t* size = nullptr);
};

}  // namespace orvex
