// What the three asset caches share: the paths of a request, loading one
// file and saving one object through a codec registry, and the log lines of
// reloading and unloading a whole cache. For the cache files only.
#pragma once

#include "foundation/cFile.h"
#include "foundation/cList.h"
#include "foundation/cLog.h"
#include "foundation/cStr.h"
#include "io/cIOState.h"

namespace orvex {

// A caller's path made absolute, and that path relative to the default
// folder (the form messages show and the sources are asked for).
struct cIO_AssetPath {
    cStr Abs;
    cStr Rel;
};
cIO_AssetPath cIO_MakeAssetPath(const char* path);

// The codec of the first registry row whose extension equals ext, any case;
// null when none (or the row has none).
template <class Info>
auto cIO_FindAssetCodec(const cList<Info>& rows, const char* ext) -> decltype(rows[0].Codec) {
    for (int i = 0; i < rows.Count(); i++)
        if (cStr::CompareNoCase(rows[i].Extension.Ptr(), ext) == 0) return rows[i].Codec;
    return nullptr;
}

// Reads the file through the sources and decodes it into asset; kind is the
// word of the messages ("animation", "model", "camera").
template <class Asset, class Info>
bool cIO_LoadAsset(const char* path, Asset* asset, const cList<Info>& rows, const char* kind) {
    cIO_Init();
    if (!asset) return false;
    const cIO_AssetPath paths = cIO_MakeAssetPath(path);
    cFile file;
    if (!cIO::LoadFile(paths.Rel.Ptr(), &file, false)) {
        cLog::Warning("Can't load %s file \"%s\"", kind, paths.Rel.Ptr());
        return false;
    }
    auto* codec = cIO_FindAssetCodec(rows, paths.Rel.GetFileExtension().Ptr());
    if (!codec || !codec->Decode(file, asset)) {
        cLog::Warning("Can't decode %s file \"%s\"", kind, paths.Rel.Ptr());
        return false;
    }
    cLog::Message("Loaded %s file \"%s\"", kind, paths.Rel.Ptr());
    return true;
}

// Encodes by the path's extension and saves beside the old file, which a
// refused or failed write leaves in place.
template <class Asset, class Info>
bool cIO_SaveAsset(const char* path, const Asset& asset, const cList<Info>& rows, const char* kind) {
    cIO_Init();
    const cStr ext = cStr(path).GetFileExtension();
    if (ext.IsEmpty()) return false;
    auto* codec = cIO_FindAssetCodec(rows, ext.Ptr());
    if (!codec) return false;
    cFile file;
    if (!codec->Encode(asset, &file)) {
        cLog::Warning("Can't encode %s file \"%s\"", kind, path);
        return false;
    }
    return cIO::SaveFile(path, file, false, true);  // an empty encoding: false, silently
}

// The index of the first entry from start whose absolute path is path's
// (no case, either slash); -1 when none.
template <class Entry>
int cIO_FindAssetEntry(const cList<Entry>& entries, const cStr& absPath, int start) {
    for (int i = start; i < entries.Count(); i++)
        if (cStr::ComparePath(entries[i].AbsFilePn.Ptr(), absPath.Ptr()) == 0) return i;
    return -1;
}

// Reads the entry's file into a temporary with load(path, asset*); on
// success creates the entry's object when unloaded and hands both to
// copy(entry, loaded), so the object keeps its address. False (entry
// unchanged) for an ID that is not one or a file that does not load.
template <class Entry, class Asset, class Load, class Copy>
bool cIO_ReloadAsset(cList<Entry>& entries, int id, Asset* Entry::*object, Load load, Copy copy) {
    if (id < 0 || id >= entries.Count()) return false;
    Asset loaded;
    if (!load(entries[id].AbsFilePn.Ptr(), &loaded)) return false;
    Entry& entry = entries[id];
    if (!(entry.*object)) entry.*object = new Asset;
    copy(entry, loaded);
    return true;
}

// The entry's object, reloaded first when it is unloaded; null for an ID
// that is not one or when the reload fails. object is the entry's owning
// pointer member, reload the kind's ReloadX(int).
template <class Entry, class Asset, class Reload>
Asset* cIO_GetAssetPtr(cList<Entry>& entries, int id, Asset* Entry::*object, Reload reload) {
    if (id < 0 || id >= entries.Count()) return nullptr;
    if (!(entries[id].*object)) reload(id);
    return entries[id].*object;
}

// Reloads every entry of the path in ID order: a file may have several
// entries with other parameters.
template <class Entry, class Reload>
void cIO_ReloadAssetsOfPath(const cList<Entry>& entries, const char* path, Reload reload) {
    cIO_Init();
    const cStr absolute = cIO::EnsureAbsolutePath(path ? path : "");
    for (int id = cIO_FindAssetEntry(entries, absolute, 0); id >= 0; id = cIO_FindAssetEntry(entries, absolute, id + 1))
        reload(id);
}

// Reloads every entry in ID order; the number that reloaded.
template <class Entry, class Reload>
int cIO_ReloadAllAssets(const cList<Entry>& entries, Reload reload) {
    int reloaded = 0;
    for (int id = 0; id < entries.Count(); id++) reloaded += reload(id) ? 1 : 0;
    return reloaded;
}

// Frees every entry's object (object is the entry's owning pointer member)
// and logs "Unloaded <entries> <what>.", counting entries already unloaded.
template <class Entry, class Asset>
void cIO_UnloadAssets(cList<Entry>& entries, Asset* Entry::*object, const char* what) {
    for (int i = 0; i < entries.Count(); i++) {
        delete (entries[i].*object);
        entries[i].*object = nullptr;
    }
    cLog::Message("Unloaded %d %s.", entries.Count(), what);
}

// The rule of dashes that opens a reload and the closing line: the rule
// again, a line end and "Reloaded <counts>".
void cIO_LogReloadStart();
void cIO_LogReloadEnd(const char* counts);

}  // namespace orvex
