// File-dialog folders: the folder each kind of dialog opens in.
#include "io/cIOState.h"

namespace orvex {

/*
================================================================================
cIO_FileDialogPref

One record per kind, never removed; kinds compare with case.
================================================================================
*/
struct cIO_FileDialogPref {
    // Kinds compare with case in FindPref, so "Media" and "media" get two records.
    cStr Kind;
    cStr Folder;  // absolute
};

static cList<cIO_FileDialogPref> cIO_FileDialogPrefs;

static cIO_FileDialogPref* FindPref(const char* kind) {
    for (int i = 0; i < cIO_FileDialogPrefs.Count(); i++)
        if (cStr::Compare(cIO_FileDialogPrefs[i].Kind.Ptr(), kind) == 0) return &cIO_FileDialogPrefs[i];
    return nullptr;
}

// A second call for a kind overwrites its folder instead of adding a record, so each kind has at
// most one record.
void cIO::SetFileDialogInitialFolder(const char* kind, const char* folder) {
    cStr abs = EnsureAbsolutePath(folder);
    if (cIO_FileDialogPref* pref = FindPref(kind)) {
        pref->Folder = abs;
        return;
    }
    cIO_FileDialogPref pref;
    pref.Kind = kind;
    pref.Folder = abs;
    cIO_FileDialogPrefs.Add(pref);
}

// Starts from the default folder, passed through ReplaceReadPath; only a recorded kind replaces
// it, so an unknown kind gets that default.
cStr cIO::GetFileDialogInitialFolder(const char* kind) {
    cIO_Init();
    cStr folder = cIO_GetDefaultFolders().Path;
    ReplaceReadPath(&folder);
    if (const cIO_FileDialogPref* pref = FindPref(kind)) folder = pref->Folder;
    return folder;
}

// True once SetFileDialogInitialFolder has been called for this kind.
bool cIO::GetFileDialogPrefExists(const char* kind) {
    cIO_Init();
    return FindPref(kind) != nullptr;
}

}  // namespace orvex
