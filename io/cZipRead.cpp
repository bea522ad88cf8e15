// Reading ZIP archives: the end records, the central directory, and entries
// stored or inflated in 64 KiB pieces with their sizes and CRC-32 checked.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "foundation/cSizeCheck.h"
#include "io/cIOState.h"
#include "io/cZip.h"
#include "io/cZipFormat.h"

namespace orvex {

using namespace zip;

/*
================================================================================
Sections
  Construction     SourceZip, Ctor, destructor
  Directory        end record (comments allowed), ZIP64 records, central records
  Entries          Load, ReadEntry and its output step
================================================================================
*/

/*
================================================================================
Construction
================================================================================
*/

cIO::SourceZip::SourceZip(const char* path, const char* prefix) { Ctor(path, prefix); }

cIO::SourceZip::~SourceZip() { Disk.Close(); }

void cIO::SourceZip::Ctor(const char* path, const char* prefix) {
    Valid = false;
    Path = EnsureAbsolutePath(path);
    Prefix = prefix;
    if (!Disk.Open(path, cFileDisk::Mode::Read)) return;
    ReadDirectory();
    Disk.Close();
}

/*
================================================================================
Directory
================================================================================
*/

static bool ReadAt(cFileDisk& disk, uint64_t offset, void* data, unsigned long size) {
    if (!cSizeCheck::SpanFits(offset, size, uint64_t(disk.Size))) return false;
    disk.SetPos(long(offset));
    return disk.Read(data, size) == size;
}

// The end record is the last one whose comment reaches no further than the
// end of the file; an archive comment may follow it.
static bool FindEndRecord(cFileDisk& disk, uint64_t* at, unsigned char record[kEndSize]) {
    uint64_t size = uint64_t(disk.Size);
    if (size < uint64_t(kEndSize)) return false;
    uint64_t tail = size < uint64_t(kEndSize + kMaxCommentSize) ? size : uint64_t(kEndSize + kMaxCommentSize);
    cList<unsigned char> bytes;
    bytes.SetCount(int(tail));
    if (!ReadAt(disk, size - tail, bytes.Ptr(), (unsigned long)tail)) return false;
    for (int64_t i = int64_t(tail) - kEndSize; i >= 0; i--) {
        const unsigned char* p = bytes.Ptr() + i;
        if (cBytes::GetU32(p) != kEndSignature) continue;
        if (uint64_t(i) + kEndSize + cBytes::GetU16(p + 20) > tail) continue;
        *at = size - tail + uint64_t(i);
        memcpy(record, p, kEndSize);
        return true;
    }
    return false;
}

// The ZIP64 values of one central record, taken from the extra block with
// id 1 wherever it stands among the blocks.
static bool ReadZip64Values(const unsigned char* extra, int length, uint64_t* uncompressed, uint64_t* compressed,
                            uint64_t* offset) {
    int at = 0;
    while (at + 4 <= length) {
        int id = cBytes::GetU16(extra + at), size = cBytes::GetU16(extra + at + 2);
        if (at + 4 + size > length) return false;
        if (id == kZip64ExtraId) {
            const unsigned char* p = extra + at + 4;
            int left = size;
            for (uint64_t* value : {uncompressed, compressed, offset}) {
                if (*value != kInZip64) continue;
                if (left < 8) return false;
                *value = cBytes::GetU64(p);
                p += 8;
                left -= 8;
            }
            return true;
        }
        at += 4 + size;
    }
    return false;
}

// Entries may not share bytes: sorted by offset, each local header and its
// data end before the next header starts. The lengths of the local name and
// extra field are known only when the entry is read, so here its span is at
// least the fixed header and the data; ReadEntry checks the rest against
// NextHeaderOffset.
static bool SeparateEntries(cList<cIO::SourceZip::FileInfo>* files) {
    struct Start {
        uint64_t Offset;
        int Index;
    };
    cList<Start> starts;
    starts.SetCount(files->Count());
    for (int i = 0; i < files->Count(); i++) starts[i] = {(*files)[i].LocalHeaderOffset, i};
    // std::sort: n log n at worst, whatever order a forged directory holds.
    std::sort(starts.Ptr(), starts.Ptr() + starts.Count(),
              [](const Start& a, const Start& b) { return a.Offset < b.Offset; });
    for (int i = 0; i + 1 < starts.Count(); i++) {
        const cIO::SourceZip::FileInfo& entry = (*files)[starts[i].Index];
        uint64_t span = kLocalSize;
        if (!cSizeCheck::AddChecked(&span, entry.CompressedSize) || !cSizeCheck::SpanFits(starts[i].Offset, span, starts[i + 1].Offset))
            return false;
        (*files)[starts[i].Index].NextHeaderOffset = starts[i + 1].Offset;
    }
    return true;
}

// The order of names as Load compares them: ASCII letters folded and either
// slash the same, so that equal names under that rule sit side by side.
static int CompareFolded(const char* a, const char* b) {
    auto fold = [](char c) -> unsigned char {
        if (c >= 'A' && c <= 'Z') return (unsigned char)(c - 'A' + 'a');
        return (unsigned char)(c == '\\' ? '/' : c);
    };
    for (;; a++, b++) {
        unsigned char x = fold(*a), y = fold(*b);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

static void IndexNames(const cList<cIO::SourceZip::FileInfo>& files, cList<int>* byName) {
    byName->SetCount(files.Count());
    for (int i = 0; i < files.Count(); i++) (*byName)[i] = i;
    std::sort(byName->Ptr(), byName->Ptr() + byName->Count(), [&files](int a, int b) {
        int order = CompareFolded(files[a].Name.Ptr(), files[b].Name.Ptr());
        return order != 0 ? order < 0 : a < b;
    });
}

// One central record from the disk's position on, with its name, its zip64
// values when a field says so, and past its comment; false when it is cut
// short or damaged. extra is a work buffer kept across records.
static bool ReadCentralRecord(cFileDisk& disk, cList<unsigned char>* extra, cIO::SourceZip::FileInfo* info) {
    unsigned char record[kCentralSize];
    if (disk.Read(record, kCentralSize) != kCentralSize || cBytes::GetU32(record) != kCentralSignature) return false;
    info->Flags = cBytes::GetU16(record + 8);
    info->Method = cBytes::GetU16(record + 10);
    info->Stored = info->Method != kMethodDeflate;
    info->Crc32 = cBytes::GetU32(record + 16);
    info->CompressedSize = cBytes::GetU32(record + 20);
    info->UncompressedSize = cBytes::GetU32(record + 24);
    int nameLength = cBytes::GetU16(record + 28), extraLength = cBytes::GetU16(record + 30);
    int commentLength = cBytes::GetU16(record + 32);
    info->LocalHeaderOffset = cBytes::GetU32(record + 42);

    if (!info->Name.Resize(nameLength + 1, false)) return false;
    if (disk.Read(info->Name.Str, (unsigned long)nameLength) != (unsigned long)nameLength) return false;
    info->Name.Str[nameLength] = 0;
    info->Name.Length = nameLength;

    extra->SetCount(extraLength);
    if (extraLength > 0 && disk.Read(extra->Ptr(), (unsigned long)extraLength) != (unsigned long)extraLength)
        return false;
    bool needsZip64 = info->CompressedSize == kInZip64 || info->UncompressedSize == kInZip64 ||
                      info->LocalHeaderOffset == kInZip64;
    if (needsZip64 && !ReadZip64Values(extra->Ptr(), extraLength, &info->UncompressedSize, &info->CompressedSize,
                                       &info->LocalHeaderOffset))
        return false;
    disk.SeekCur(commentLength);
    return true;
}

void cIO::SourceZip::ReadDirectory() {
    TotalCompressedSize = TotalUncompressedSize = 0;
    uint64_t fileSize = uint64_t(Disk.Size);
    uint64_t endAt;
    unsigned char end[kEndSize];
    if (!FindEndRecord(Disk, &endAt, end)) return;
    uint64_t count = cBytes::GetU16(end + 10);
    uint64_t start = cBytes::GetU32(end + 16);

    if (count == kCountInZip64 || start == kInZip64) {
        unsigned char locator[kZip64LocatorSize], record[kZip64EndSize];
        if (endAt < uint64_t(kZip64LocatorSize)) return;
        if (!ReadAt(Disk, endAt - kZip64LocatorSize, locator, kZip64LocatorSize)) return;
        if (cBytes::GetU32(locator) != kZip64LocatorSignature) return;
        if (!ReadAt(Disk, cBytes::GetU64(locator + 8), record, kZip64EndSize)) return;
        if (cBytes::GetU32(record) != kZip64EndSignature) return;
        count = cBytes::GetU64(record + 32);
        start = cBytes::GetU64(record + 48);
    }
    // Every central record takes 46 bytes at least: a forged count cannot
    // promise more records than the file holds.
    if (start > fileSize || count > (fileSize - start) / kCentralSize) return;
    Disk.SetPos(long(start));

    cList<unsigned char> extra;
    for (uint64_t i = 0; i < count; i++) {
        FileInfo info;
        if (!ReadCentralRecord(Disk, &extra, &info)) return;
        if (!cSizeCheck::AddChecked(&TotalCompressedSize, info.CompressedSize)) return;
        if (!cSizeCheck::AddChecked(&TotalUncompressedSize, info.UncompressedSize)) return;
        int nameLength = info.Name.Length;
        if (nameLength == 0 || info.Name.Str[nameLength - 1] != '/') Files.Add(info);
    }
    if (TotalUncompressedSize / kMaxDeflateRatio > fileSize) return;
    if (!SeparateEntries(&Files)) return;
    IndexNames(Files, &ByName);
    Valid = true;
}

int cIO::SourceZip::FindEntry(const char* name) const {
    const int* first = ByName.Ptr();
    const int* last = first + ByName.Count();
    const int* at = std::lower_bound(
        first, last, name, [this](int index, const char* key) { return CompareFolded(Files[index].Name.Ptr(), key) < 0; });
    return at != last && CompareFolded(Files[*at].Name.Ptr(), name) == 0 ? *at : -1;
}

/*
================================================================================
Entries
================================================================================
*/

bool cIO::SourceZip::Load(const char* path, cFile* file) const { return Load(path, file, nullptr); }

bool cIO::SourceZip::Load(const char* path, cFile* file, cFileDisk* disk) const {
    if (!Valid) return false;
    cStr name = Prefix;
    name.AppendPath(path);
    int index = FindEntry(name.Ptr());
    if (index < 0) return false;
    if (!Disk.OpenResolved(Path.Ptr(), cFileDisk::Mode::Read)) return false;
    // A failed entry leaves no partial bytes for the next source to follow;
    // the bytes went in at the file's position, and only they come out.
    cFile none;
    cFile::Mark before(file ? *file : none);
    bool read = ReadEntry(index, file, disk, nullptr);
    Disk.Close();
    if (!read && file) before.Restore(file);
    return read;
}

bool cIO::SourceZip::ReadEntry_Out(const void* data, unsigned long size, cFile* file, cFileDisk* disk,
                                   ProgressArgs* progress) {
    if (size == 0) return true;
    if (file) {
        file->WriteBytes(data, int(size));
    } else if (disk && disk->IsOpen()) {
        if (!disk->Write(data, size)) return false;
    }
    if (progress) progress->Advance(size);
    return true;
}

void cIO::SourceZip::ProgressArgs::Advance(uint64_t bytes) {
    Done += bytes;
    if (!Callback) return;
    uint64_t step = Total >= 100 ? Total / 100 : 1;
    int value = int(Done / step);
    if (value == LastPercent) return;
    LastPercent = value;
    Callback(value);
}

static unsigned char* PieceBuffer(int which) {
    static unsigned char* buffers[2] = {new unsigned char[kPiece], new unsigned char[kPiece]};
    return buffers[which];
}

// Copies a stored entry; the declared sizes must agree.
static bool CopyStored(cFileDisk& archive, const cIO::SourceZip::FileInfo& info, cFile* file, cFileDisk* disk,
                       cIO::SourceZip::ProgressArgs* progress, uint32_t* crc) {
    if (info.CompressedSize != info.UncompressedSize) return false;
    unsigned char* out = PieceBuffer(1);
    for (uint64_t remaining = info.CompressedSize; remaining > 0;) {
        unsigned long n = (unsigned long)(remaining < kPiece ? remaining : kPiece);
        if (archive.Read(out, n) != n) return false;
        *crc = uint32_t(crc32(*crc, out, uInt(n)));
        if (!cIO::SourceZip::ReadEntry_Out(out, n, file, disk, progress)) return false;
        remaining -= n;
    }
    return true;
}

// Inflates a deflated entry. Its output may not grow beyond the declared
// size, the stream must end, and damaged data fails.
static bool Inflate(cFileDisk& archive, const cIO::SourceZip::FileInfo& info, cFile* file, cFileDisk* disk,
                    cIO::SourceZip::ProgressArgs* progress, uint32_t* crc) {
    unsigned char* in = PieceBuffer(0);
    unsigned char* out = PieceBuffer(1);
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    uint64_t remaining = info.CompressedSize, produced = 0;
    int status = Z_OK;
    bool failed = false;
    while (status != Z_STREAM_END && !failed) {
        if (stream.avail_in == 0) {
            if (remaining == 0) break;  // the data end before the stream does
            unsigned long n = (unsigned long)(remaining < kPiece ? remaining : kPiece);
            if (archive.Read(in, n) != n) break;
            remaining -= n;
            stream.next_in = in;
            stream.avail_in = uInt(n);
        }
        stream.next_out = out;
        stream.avail_out = kPiece;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) break;
        unsigned long piece = kPiece - stream.avail_out;
        if (piece > info.UncompressedSize - produced) break;
        produced += piece;
        *crc = uint32_t(crc32(*crc, out, uInt(piece)));
        failed = !cIO::SourceZip::ReadEntry_Out(out, piece, file, disk, progress);
    }
    inflateEnd(&stream);
    return !failed && status == Z_STREAM_END && produced == info.UncompressedSize;
}

bool cIO::SourceZip::ReadEntry(int index, cFile* file, cFileDisk* disk, ProgressArgs* progress) const {
    if (index < 0 || index >= Files.Count() || !Disk.IsOpen()) return false;
    const FileInfo& info = Files[index];
    if (info.Method != kMethodStored && info.Method != kMethodDeflate) return false;
    if (info.Flags & kFlagEncrypted) return false;
    // A size past 2^63 turns negative here and is refused as well.
    if (file && !file->CanGrowBy(int64_t(info.UncompressedSize))) return false;
    if (!file && disk && disk->IsOpen() && !disk->CanGrowBy(info.UncompressedSize)) return false;

    unsigned char local[kLocalSize];
    if (!ReadAt(Disk, info.LocalHeaderOffset, local, kLocalSize)) return false;
    if (cBytes::GetU32(local) != kLocalSignature) return false;
    uint64_t dataStart = info.LocalHeaderOffset + kLocalSize + cBytes::GetU16(local + 26) + cBytes::GetU16(local + 28);
    uint64_t limit = uint64_t(Disk.Size) < info.NextHeaderOffset ? uint64_t(Disk.Size) : info.NextHeaderOffset;
    if (!cSizeCheck::SpanFits(dataStart, info.CompressedSize, limit)) return false;
    Disk.SetPos(long(dataStart));

    uint32_t crc = uint32_t(crc32(0, nullptr, 0));
    bool read = info.Method == kMethodStored ? CopyStored(Disk, info, file, disk, progress, &crc)
                                             : Inflate(Disk, info, file, disk, progress, &crc);
    return read && crc == info.Crc32;
}

}  // namespace orvex
