// Mounting archives as file sources, extracting them to folders, and
// inflating raw deflate blocks.
#include <zlib.h>

#include <climits>
#include <cstdio>

#include "foundation/cLog.h"
#include "io/cZip.h"
#include "io/cZipExtractFolder.h"
#include "io/cZipFormat.h"

namespace orvex {

using namespace zip;

/*
================================================================================
Sections
  Mounting     AddSourceZip, SearchZipSources
  Extraction   ExtractAll (names leading outside and links refused), ExtractZip
  Raw inflate  ZipInflateRaw
================================================================================
*/

/*
================================================================================
Mounting
================================================================================
*/

void cIO::AddSourceZip(const char* path, const char* prefix) {
    // The absolute form serves both the duplicate check and the new source's path.
    cStr abs = EnsureAbsolutePath(path);
    const cList<Source*>& sources = GetSources();
    // An archive already mounted under an equal path, as ComparePath decides, is not added a
    // second time.
    for (int i = 0; i < sources.Count(); i++)
        if (cStr::ComparePath(sources[i]->GetPath().Ptr(), abs.Ptr()) == 0) return;

    // The constructor reads the whole central directory. Valid is set only when every check
    // passed.
    SourceZip* zip = new SourceZip(abs.Ptr(), prefix);
    if (zip->Valid) {
        // The source list takes ownership; a rejected archive is deleted here instead.
        GetSourcesMutable().Add(zip);
        cLog::Message("Added source ZIP \"%s\"", abs.Ptr());
    } else {
        delete zip;
        cLog::Warning("Can't add source ZIP \"%s\"", path ? path : "");
    }
}

void cIO::SearchZipSources(const char* prefix) {
    cList<cStr> names;
    SearchFiles(nullptr, &names, true);
    for (int i = 0; i < names.Count(); i++)
        if (cStr::CompareNoCase(names[i].GetFileExtension().Ptr(), "cZip") == 0) AddSourceZip(names[i].Ptr(), prefix);
}

/*
================================================================================
Extraction
================================================================================
*/

// The folder made absolute, case-repaired and mapped into the write folder,
// once for the whole extraction.
static cStr ExtractionBase(const char* folder) {
    cStr base = cIO::EnsureAbsolutePath(folder);
    base.EnsureTrailingSlash();
    cIO::ReplaceReadPath(&base);
    return base;
}

enum class EntryOutcome {
    Written,
    Skipped,  // refused or not creatable (logged): the others still go
    Stopped,  // damaged data or a failed write: the extraction ends
};

static EntryOutcome ExtractEntry(const cIO::SourceZip& zip, int index, cZipExtractFolder* folder,
                                 cIO::SourceZip::ProgressArgs* progress) {
    const cStr& name = zip.Files[index].Name;
    cFileDisk out;
    // Only Ready goes on to read the entry. Every refusal is logged and lets the extraction
    // continue with the next entry.
    switch (folder->OpenEntry(name, &out)) {
        case cZipExtractFolder::Result::Ready: break;
        case cZipExtractFolder::Result::Outside:
            cLog::Message("Refused ZIP entry \"%s\": it leads outside the target folder", name.Ptr());
            return EntryOutcome::Skipped;
        case cZipExtractFolder::Result::Link:
            cLog::Message("Refused ZIP entry behind a symbolic link \"%s\"", name.Ptr());
            return EntryOutcome::Skipped;
        case cZipExtractFolder::Result::Failed:
            cLog::Message("Can't write ZIP entry \"%s\"", name.Ptr());
            return EntryOutcome::Skipped;
    }
    if (zip.ReadEntry(index, nullptr, &out, progress))
        return folder->CommitEntry(&out) ? EntryOutcome::Written : EntryOutcome::Stopped;
    // A damaged entry leaves nothing half-written, and the file it would
    // have replaced as it was.
    folder->DiscardEntry(&out);
    return EntryOutcome::Stopped;
}

bool cIO::SourceZip::ExtractAll(const char* folder, void (*callback)(int)) {
    ProgressArgs progress;
    progress.Total = TotalUncompressedSize;
    progress.Callback = callback;
    bool complete = true;  // no entry refused or failed
    if (Disk.OpenResolved(Path.Ptr(), cFileDisk::Mode::Read)) {
        // Declared inside the block, so its folder descriptors close before the archive does.
        cZipExtractFolder target(ExtractionBase(folder).Ptr());
        for (int i = 0; i < Files.Count(); i++) {
            EntryOutcome outcome = ExtractEntry(*this, i, &target, &progress);
            if (outcome == EntryOutcome::Written) continue;
            complete = false;
            // A Skipped entry only clears complete; a Stopped one also ends the loop.
            if (outcome == EntryOutcome::Stopped) break;
        }
        Disk.Close();
    }
    // Also requires that the bytes written equal the sum of every central record's uncompressed
    // size, folders included.
    return complete && progress.Done == TotalUncompressedSize;
}

bool cIO::ExtractZip(const char* zipPath, const char* folder, void (*callback)(int)) {
    cStr path(zipPath);
    ReplaceReadPathForExistingFile(&path);
    SourceZip zip(path.Ptr(), nullptr);
    return zip.Valid && zip.ExtractAll(folder, callback);
}

/*
================================================================================
Raw inflate
================================================================================
*/

bool cIO::ZipInflateRaw(const void* data, unsigned long size, cFile* file) {
    if (size == 0) return true;
    // zlib's avail_in is a uInt, so a larger input cannot be passed in one go.
    if (!data || !file || size > UINT_MAX) return false;
    // Allocated on the first call and reused by every later one.
    static unsigned char* out = new unsigned char[kPiece];
    z_stream stream = {};
    // Negative window bits select raw deflate, with no zlib header or trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream.avail_in = uInt(size);
    int status;
    bool fits = true;
    do {
        stream.next_out = out;
        stream.avail_out = kPiece;
        status = inflate(&stream, Z_NO_FLUSH);
        int piece = int(kPiece - stream.avail_out);
        // Stops as soon as the file cannot take a piece. The pieces already written stay in the
        // file.
        fits = file->CanGrowBy(piece);
        if (fits) file->WriteBytes(out, piece);
    } while (fits && status == Z_OK);
    inflateEnd(&stream);
    // True only when the stream reached its end and every piece fit. Input bytes after the end are
    // ignored.
    return fits && status == Z_STREAM_END;
}

void cIO::ZipInflateRaw_Debug() {}

}  // namespace orvex
