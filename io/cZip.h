// cIO::SourceZip: a ZIP archive (with the ZIP64 extensions) read as a
// read-only file source, and extracted whole to a folder.
#pragma once

#include <cstdint>

#include "foundation/cFileDisk.h"
#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cIO::SourceZip

The central directory is read once, at construction. The archive file is
open only while the directory or an entry is read. A directory whose entries
overlap one another, or that declares more bytes than deflate could make of
the whole archive, is refused: a small archive cannot expand without bound.
Entries are checked as they are read: methods other than stored and deflate,
encrypted entries, damaged deflate data, output beyond the declared size and
CRC-32 mismatches all fail. The 64 KiB buffers are process-wide: one thread
reads archives.
================================================================================
*/
class cIO::SourceZip : public cIO::Source {
public:
    struct FileInfo {
        cStr Name;                       // as stored, with '/' separators
        uint64_t CompressedSize = 0;     // bytes of entry data in the archive
        uint64_t UncompressedSize = 0;   // bytes after decompression
        uint64_t LocalHeaderOffset = 0;  // file offset of the local header
        bool Stored = false;             // not deflated (method other than 8)
        unsigned short Method = 0;       // 0 stored, 8 deflate; others are refused
        unsigned short Flags = 0;        // general purpose flags (bit 0: encrypted)
        uint32_t Crc32 = 0;              // of the uncompressed data
        // Where the next entry's local header starts (the next by offset):
        // this entry's header and data must end there. UINT64_MAX for the last.
        uint64_t NextHeaderOffset = UINT64_MAX;
    };

    // The progress of a long read (or of writing an archive), reported in
    // steps of a hundredth.
    struct ProgressArgs {
        uint64_t Done = 0;               // bytes produced so far
        uint64_t Total = 0;              // bytes expected in all
        int LastPercent = 0;             // the last value reported
        void (*Callback)(int) = nullptr;  // receives each new value

        // Adds bytes to Done; the value Done / (Total / 100, at least 1) goes
        // to the callback when it differs from the last one.
        void Advance(uint64_t bytes);
    };

    bool Valid = false;      // the whole central directory was read
    cStr Path;               // absolute path of the archive
    cStr Prefix;             // folder inside the archive that paths are looked up under
    mutable cFileDisk Disk;  // open only while reading
    cList<FileInfo> Files;   // file entries in directory order (folders left out)
    // Indices into Files ordered by name as Load compares names (letters
    // folded, either slash), equal names by index: look-up by halving.
    cList<int> ByName;
    uint64_t TotalCompressedSize = 0;    // of every central record, folders included
    uint64_t TotalUncompressedSize = 0;

    SourceZip(const char* path, const char* prefix);
    ~SourceZip() override;
    SourceZip(const SourceZip&) = delete;
    SourceZip& operator=(const SourceZip&) = delete;

    void Ctor(const char* path, const char* prefix);
    void ReadDirectory();
    // The index in Files of the first entry of this name, -1 when none.
    int FindEntry(const char* name) const;

    bool Load(const char* path, cFile* file) const override;
    // Output goes to file when given, else to an open disk file.
    bool Load(const char* path, cFile* file, cFileDisk* disk) const;
    bool Save(const char*, const void*, unsigned long, bool) const override { return false; }
    const cStr& GetPath() const override { return Path; }

    // Decompresses one entry; the archive file must be open.
    bool ReadEntry(int index, cFile* file, cFileDisk* disk, ProgressArgs* progress) const;
    // The output step of ReadEntry: false when the disk write failed.
    static bool ReadEntry_Out(const void* data, unsigned long size, cFile* file, cFileDisk* disk,
                              ProgressArgs* progress);

    bool ExtractAll(const char* folder, void (*callback)(int));
};

}  // namespace orvex
