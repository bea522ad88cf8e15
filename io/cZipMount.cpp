// Mounting archives as file sources, extracting them to folders, and
// inflating raw deflate blocks.
#include <zlib.h>

#include <climits>
#include <cstdio>

#include "foundation/cLog.h"
#include "io/cIOState.h"
#include "io/cZip.h"
#include "io/cZipFormat.h"

namespace orvex {

using namespace zip;

/*
================================================================================
Sections
  Mounting     AddSourceZip, SearchZipSources
  Extraction   ExtractAll (zip-slip refused), ExtractZip
  Raw inflate  ZipInflateRaw
================================================================================
*/

/*
================================================================================
Mounting
================================================================================
*/

void cIO::AddSourceZip(const char* path, const char* prefix) {
    cStr abs = EnsureAbsolutePath(path);
    const cList<Source*>& sources = GetSources();
    for (int i = 0; i < sources.Count(); i++)
        if (cStr::ComparePath(sources[i]->GetPath().Ptr(), abs.Ptr()) == 0) return;

    SourceZip* zip = new SourceZip(abs.Ptr(), prefix);
    if (zip->Valid) {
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

// An entry name that stays inside the target folder: relative, no drive,
// no ".." component (with either slash).
static bool StaysInside(const cStr& name) {
    if (name.Length == 0 || cIO_IsSeparator(name.Str[0])) return false;
    if (name.Length >= 2 && name.Str[1] == ':') return false;
    cList<cStr> parts;
    cStr::Split(name.Ptr(), &parts, "/\\");
    for (int i = 0; i < parts.Count(); i++)
        if (parts[i] == "..") return false;
    return true;
}

// The folder made absolute, case-repaired and mapped into the write folder
// once, ending in '/': entry names are appended to it as they are, so no
// entry costs a look-up in a folder that grows as the extraction goes on.
static cStr ExtractionBase(const char* folder) {
    cStr base = cIO::EnsureAbsolutePath(folder);
    base.EnsureTrailingSlash();
    cIO::ReplaceReadPath(&base);
    base.EnsureTrailingSlash();
    return base;
}

bool cIO::SourceZip::ExtractAll(const char* folder, void (*callback)(int)) {
    ProgressArgs progress;
    progress.Total = TotalUncompressedSize;
    progress.Callback = callback;
    bool complete = true;  // no entry refused or damaged
    if (Disk.OpenResolved(Path.Ptr(), cFileDisk::Mode::Read)) {
        cStr base = ExtractionBase(folder);
        cStr madeFolder;  // the last folder created, entries of one folder mostly follow each other
        for (int i = 0; i < Files.Count(); i++) {
            const cStr& name = Files[i].Name;
            if (!StaysInside(name)) {
                cLog::Message("Refused ZIP entry \"%s\": it leads outside the target folder", name.Ptr());
                complete = false;
                continue;
            }
            cStr target = base;
            target.AppendPath(name.Ptr());
            target.BackSlashesToSlashes();
            cStr targetFolder = target;
            targetFolder.RemoveFileName();
            if (targetFolder != madeFolder) {
                cIO_CreateFolders(targetFolder.Ptr());
                madeFolder = targetFolder;
            }

            cFileDisk out;
            if (!out.OpenResolved(target.Ptr(), cFileDisk::Mode::Write)) continue;
            bool read = ReadEntry(i, nullptr, &out, &progress);
            bool closed = out.Close();
            if (!read || !closed) {
                // A damaged entry leaves no half-written file behind.
                remove(target.Ptr());
                complete = false;
                break;
            }
        }
        Disk.Close();
    }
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
    if (!data || !file || size > UINT_MAX) return false;
    static unsigned char* out = new unsigned char[kPiece];
    z_stream stream = {};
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
        fits = file->CanGrowBy(piece);
        if (fits) file->WriteBytes(out, piece);
    } while (fits && status == Z_OK);
    inflateEnd(&stream);
    return fits && status == Z_STREAM_END;
}

void cIO::ZipInflateRaw_Debug() {}

}  // namespace orvex
