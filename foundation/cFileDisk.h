// cFileDisk: a thin stdio file for data streamed to or from disk (the ZIP
// reader and writer). It resolves its path through the file layer and counts
// open files in the debug object.
#pragma once

#include <cstdint>
#include <cstdio>

namespace orvex {

/*
================================================================================
cFileDisk

Positions are 64-bit (long on this platform), so archives past 2 GiB work.
Not thread-safe: one thread uses an object at a time.
================================================================================
*/
class cFileDisk {
public:
    struct Mode {
        enum Enum {
            Read = 0,    // "rb"
            Write = 1,   // "wb": created or truncated
            Append = 2,  // "ab"
        };
    };

    FILE* File = nullptr;  // the open file, or null
    long Size = 0;         // size found at opening in Read and Append modes

    cFileDisk() = default;
    ~cFileDisk() { Close(); }
    cFileDisk(const cFileDisk&) = delete;
    cFileDisk& operator=(const cFileDisk&) = delete;

    // Closes an open file first; the path is made absolute by the file layer.
    // Read mode opens a regular file only (cFileRegular).
    bool Open(const char* path, Mode::Enum mode);
    // As Open, for a path the caller has already made absolute and repaired:
    // it is opened as it is, without looking at its folder on disk.
    bool OpenResolved(const char* absolutePath, Mode::Enum mode);
    // Takes over a descriptor the caller opened (for a file reached without
    // a path): it is closed with this file, or at once when it cannot be
    // wrapped. Size stays 0.
    bool OpenDescriptor(int fd, Mode::Enum mode);
    // Closes when open; false when the close reported an error (buffered
    // bytes that could not be written).
    bool Close();
    bool IsOpen() const { return File != nullptr; }

    void SeekEnd();
    long GetPos() const;  // 0 when not open
    void SetPos(long pos);
    void SeekCur(long offset);

    // Bytes read, fewer at the end or on an error; 0 when not open.
    unsigned long Read(void* data, unsigned long size);
    // True when every byte was handed to stdio; false when not open.
    bool Write(const void* data, unsigned long size);
    // True when the open file may grow by bytes from its position: the
    // position stays within a long and its file system has room for them
    // (a file system that reports no figures is taken to have room).
    bool CanGrowBy(uint64_t bytes) const;
};

}  // namespace orvex
