// Writing ZIP archives of one file or a folder tree: raw deflate at level 9,
// local headers patched after each entry, ZIP64 form for large inputs.
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/cFileDisk.h"
#include "io/cIOState.h"
#include "io/cZip.h"
#include "io/cZipFormat.h"

namespace orvex {

using namespace zip;

/*
================================================================================
Sections
  Inputs       the file list, the base folder, sizes and the ZIP64 decision
  Records      local header, ZIP64 extra, central record, end records
  Entries      one file deflated into the archive
  CreateZip    the whole archive
================================================================================
*/

// Past this many input bytes every record takes the ZIP64 form.
static const uint64_t kZip64Threshold = 0x40000000;
// The plain end record counts entries in 16 bits (0xFFFF means ZIP64).
static const int kMaxPlainEntries = 0xFFFE;

/*
================================================================================
Inputs
================================================================================
*/

struct ZipInput {
    cList<cStr> Files;  // absolute paths of the files that open
    cStr Base;          // entry names are relative to it
    uint64_t Total = 0;  // bytes of the files that open
};

static bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Lists the inputs, leaving out an existing archive of the same path (an
// archive written inside the folder it archives is not added to itself) and
// what does not open, so a refused file is tried and logged once.
static bool GatherInputs(const char* file, const char* folder, bool includeFolderName, const cStr& zipPath,
                         ZipInput* input) {
    if (file) {
        input->Files.Add(cIO::EnsureAbsolutePath(file));
        input->Base = input->Files[0];
        input->Base.RemoveFileName();
    } else {
        input->Base = cIO::EnsureAbsolutePath(folder);
        cIO::SearchFilesRecursive(input->Base.Ptr(), &input->Files);
        if (input->Files.Count() == 0) return false;
        if (includeFolderName) {
            input->Base.TrimEnd("/\\");
            input->Base.RemoveFileName();
        }
    }

    struct stat archive, entry;
    bool archiveExists = stat(zipPath.Ptr(), &archive) == 0;
    cList<cStr> opening;
    for (int i = 0; i < input->Files.Count(); i++) {
        if (archiveExists && stat(input->Files[i].Ptr(), &entry) == 0 && SameFile(archive, entry)) continue;
        cFileDisk disk;
        if (!disk.Open(input->Files[i].Ptr(), cFileDisk::Mode::Read)) continue;
        input->Total += uint64_t(disk.Size);
        opening.Add(input->Files[i]);
    }
    input->Files = std::move(opening);
    return true;
}

/*
================================================================================
Records
================================================================================
*/

struct ZipEntry {
    cStr Name;
    uint64_t Offset = 0;  // of the local header
    uint64_t Compressed = 0;
    uint64_t Uncompressed = 0;
    uint32_t Crc = 0;
};

static uint32_t Field32(uint64_t value, bool zip64) { return zip64 ? kInZip64 : uint32_t(value); }

static void PutLocal(unsigned char* p, const ZipEntry& e, bool zip64, bool final) {
    memset(p, 0, kLocalSize);
    cBytes::PutU32(p, kLocalSignature);
    cBytes::PutU16(p + 4, 20);
    cBytes::PutU16(p + 8, kMethodDeflate);
    if (final) {
        cBytes::PutU32(p + 14, e.Crc);
        cBytes::PutU32(p + 18, Field32(e.Compressed, zip64));
        cBytes::PutU32(p + 22, Field32(e.Uncompressed, zip64));
    }
    cBytes::PutU16(p + 26, uint32_t(e.Name.Length));
    cBytes::PutU16(p + 28, zip64 ? kZip64ExtraSize : 0);
}

static void PutZip64Extra(unsigned char* p, const ZipEntry& e) {
    cBytes::PutU16(p, kZip64ExtraId);
    cBytes::PutU16(p + 2, kZip64ExtraSize - 4);
    cBytes::PutU64(p + 4, e.Uncompressed);
    cBytes::PutU64(p + 12, e.Compressed);
    cBytes::PutU64(p + 20, e.Offset);
    cBytes::PutU32(p + 28, 0);
}

static void AppendCentral(cFile* directory, const ZipEntry& e, bool zip64) {
    unsigned char p[kCentralSize] = {};
    cBytes::PutU32(p, kCentralSignature);
    cBytes::PutU16(p + 6, 20);
    cBytes::PutU16(p + 10, kMethodDeflate);
    cBytes::PutU32(p + 16, e.Crc);
    cBytes::PutU32(p + 20, Field32(e.Compressed, zip64));
    cBytes::PutU32(p + 24, Field32(e.Uncompressed, zip64));
    cBytes::PutU16(p + 28, uint32_t(e.Name.Length));
    cBytes::PutU16(p + 30, zip64 ? kZip64ExtraSize : 0);
    cBytes::PutU32(p + 42, Field32(e.Offset, zip64));
    directory->WriteBytes(p, kCentralSize);
    directory->WriteBytes(e.Name.Ptr(), e.Name.Length);
    if (zip64) {
        unsigned char extra[kZip64ExtraSize];
        PutZip64Extra(extra, e);
        directory->WriteBytes(extra, kZip64ExtraSize);
    }
}

static bool WriteEndRecords(cFileDisk& out, uint64_t count, uint64_t start, uint64_t size, bool zip64) {
    if (zip64) {
        uint64_t recordAt = uint64_t(out.GetPos());
        unsigned char record[kZip64EndSize] = {};
        cBytes::PutU32(record, kZip64EndSignature);
        cBytes::PutU64(record + 4, kZip64EndSize - 12);
        cBytes::PutU16(record + 14, 20);
        cBytes::PutU64(record + 24, count);
        cBytes::PutU64(record + 32, count);
        cBytes::PutU64(record + 40, size);
        cBytes::PutU64(record + 48, start);
        unsigned char locator[kZip64LocatorSize] = {};
        cBytes::PutU32(locator, kZip64LocatorSignature);
        cBytes::PutU64(locator + 8, recordAt);
        cBytes::PutU32(locator + 16, 1);
        if (!out.Write(record, kZip64EndSize) || !out.Write(locator, kZip64LocatorSize)) return false;
    }
    unsigned char end[kEndSize] = {};
    cBytes::PutU32(end, kEndSignature);
    cBytes::PutU16(end + 8, zip64 ? kCountInZip64 : uint32_t(count));
    cBytes::PutU16(end + 10, zip64 ? kCountInZip64 : uint32_t(count));
    cBytes::PutU32(end + 12, size > kInZip64 ? kInZip64 : uint32_t(size));
    cBytes::PutU32(end + 16, Field32(start, zip64));
    return out.Write(end, kEndSize);
}

/*
================================================================================
Entries
================================================================================
*/

static unsigned char* DeflateBuffer(int which) {
    static unsigned char* buffers[2] = {new unsigned char[kPiece], new unsigned char[kPiece]};
    return buffers[which];
}

// Deflates the input into the archive until the input ends (an empty file
// still gets a finished, empty stream); false on a read or write error. The
// progress counts the bytes read from every input so far.
static bool DeflateInto(cFileDisk& in, cFileDisk& out, z_stream* stream, ZipEntry* e,
                        cIO::SourceZip::ProgressArgs* progress) {
    unsigned char* input = DeflateBuffer(0);
    unsigned char* output = DeflateBuffer(1);
    for (;;) {
        unsigned long n = in.Read(input, kPiece);
        if (n == 0 && ferror(in.File)) return false;
        int flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        e->Crc = uint32_t(crc32(e->Crc, input, uInt(n)));
        e->Uncompressed += n;
        stream->next_in = input;
        stream->avail_in = uInt(n);
        for (;;) {
            stream->next_out = output;
            stream->avail_out = kPiece;
            int status = deflate(stream, flush);
            if (status == Z_STREAM_ERROR) return false;
            if (!out.Write(output, kPiece - stream->avail_out)) return false;
            if (flush == Z_FINISH ? status == Z_STREAM_END : stream->avail_out != 0) break;
        }
        progress->Advance(n);
        if (n == 0) return true;
    }
}

enum class EntryResult { Written, Skipped, Failed };

static EntryResult WriteEntry(const cStr& path, const char* nameInZip, const cStr& base, bool zip64, cFileDisk& out,
                              cFile* directory, cIO::SourceZip::ProgressArgs* progress) {
    cFileDisk in;
    if (!in.Open(path.Ptr(), cFileDisk::Mode::Read)) return EntryResult::Skipped;
    ZipEntry e;
    if (nameInZip) {
        e.Name = nameInZip;
    } else {
        e.Name = path;
        e.Name.RemoveFileAbsPath(base.Ptr());
    }
    e.Name.BackSlashesToSlashes();
    e.Offset = uint64_t(out.GetPos());
    e.Crc = uint32_t(crc32(0, nullptr, 0));

    unsigned char header[kLocalSize], extra[kZip64ExtraSize];
    PutLocal(header, e, zip64, false);
    PutZip64Extra(extra, e);
    if (!out.Write(header, kLocalSize) || !out.Write(e.Name.Ptr(), (unsigned long)e.Name.Length)) return EntryResult::Failed;
    if (zip64 && !out.Write(extra, kZip64ExtraSize)) return EntryResult::Failed;
    uint64_t dataStart = uint64_t(out.GetPos());

    z_stream stream = {};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        out.SetPos(long(e.Offset));  // the next entry or the directory overwrites the header
        return EntryResult::Skipped;
    }
    bool deflated = DeflateInto(in, out, &stream, &e, progress);
    deflateEnd(&stream);
    if (!deflated) return EntryResult::Failed;
    e.Compressed = uint64_t(out.GetPos()) - dataStart;
    if (!zip64 && (e.Uncompressed > kInZip64 - 1 || e.Compressed > kInZip64 - 1 || e.Offset > kInZip64 - 1))
        return EntryResult::Failed;  // grew past what the plain form can say

    out.SetPos(long(e.Offset));
    PutLocal(header, e, zip64, true);
    if (!out.Write(header, kLocalSize)) return EntryResult::Failed;
    if (zip64) {
        out.SeekCur(e.Name.Length);
        PutZip64Extra(extra, e);
        if (!out.Write(extra, kZip64ExtraSize)) return EntryResult::Failed;
    }
    out.SeekEnd();
    AppendCentral(directory, e, zip64);
    return EntryResult::Written;
}

/*
================================================================================
CreateZip
================================================================================
*/

// Exactly one of file and folder is given. Inputs that cannot be read are
// left out; a write error fails the call and removes the incomplete archive.
static bool CreateZip(const char* file, const char* nameInZip, const char* folder, const char* zipPath,
                      bool includeFolderName, void (*callback)(int)) {
    cStr archivePath = cIO::EnsureAbsolutePath(zipPath);
    ZipInput input;
    if (!GatherInputs(file, folder, includeFolderName, archivePath, &input)) return false;
    bool zip64 = input.Total > kZip64Threshold || input.Files.Count() > kMaxPlainEntries;

    cIO::SourceZip::ProgressArgs progress;
    progress.Total = input.Total;
    progress.Callback = callback;

    cIO::SetFilePermissions(archivePath.Ptr());
    cFileDisk out;
    if (!out.Open(archivePath.Ptr(), cFileDisk::Mode::Write)) return false;

    cFile directory;
    uint64_t count = 0;
    bool ok = true;
    for (int i = 0; i < input.Files.Count() && ok; i++) {
        EntryResult result = WriteEntry(input.Files[i], nameInZip, input.Base, zip64, out, &directory, &progress);
        if (result == EntryResult::Written) count++;
        ok = result != EntryResult::Failed;
    }
    if (ok) {
        uint64_t start = uint64_t(out.GetPos());
        ok = out.Write(directory.Data.Ptr(), (unsigned long)directory.Size()) &&
             WriteEndRecords(out, count, start, uint64_t(directory.Size()), zip64);
    }
    if (!out.Close()) ok = false;
    if (!ok) remove(archivePath.Ptr());
    cIO::SetFilePermissions(archivePath.Ptr());
    return ok;
}

bool cIO::CreateZip_FromFile(const char* file, const char* nameInZip, const char* zipPath, void (*callback)(int)) {
    return CreateZip(file ? file : "", nameInZip, nullptr, zipPath, false, callback);
}

bool cIO::CreateZip_FromFolder(const char* folder, const char* zipPath, bool includeFolderName,
                               void (*callback)(int)) {
    return CreateZip(nullptr, nullptr, folder ? folder : "", zipPath, includeFolderName, callback);
}

}  // namespace orvex
