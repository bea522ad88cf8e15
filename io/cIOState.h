// The file layer's shared state and file-level helpers, for its own source
// files (and its tests). Callers elsewhere use io/cIO.h.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "io/cIO.h"

namespace orvex {

// Runs the start-up once; every public cIO entry point calls it first.
void cIO_Init();

// The program's own path; empty when /proc could not be read.
extern cStr cIO_ThisFilePathName;
// The source list: source 0 first, then mounted archives in mounting order.
// Never destroyed, so the sources stay reachable until the process ends.
cList<cIO::Source*>& cIO_SourceList();

/*
================================================================================
Default folders

The log's saving thread saves while the main thread may still be mounting
archives or changing the write folder. So the saving path never reads the
source list: it reaches source 0 through a pointer fixed at start-up, and
copies its two folders under a lock of their own (which takes no other lock
but the string slots').
================================================================================
*/
struct cIO_Folders {
    cStr Path;       // the default folder
    cStr WritePath;  // its write folder; empty = none
};

// Copies of source 0's folders (both empty before start-up made it).
cIO_Folders cIO_GetDefaultFolders();
// Changes source 0's folders; main thread only.
void cIO_SetDefaultFolder(const char* path);
void cIO_SetDefaultWriteFolder(const char* writePath);
// Source 0, or null before start-up made it.
cIO::SourceFolder* cIO_DefaultSource();

// Remembered paths and files of the file dialogs (cIODialogs.cpp).
extern cStr cIO_ImageDialogInitialPath;
extern cStr cIO_ImageDialogInitialFile;
extern cStr cIO_SoundDialogInitialPath;
extern cStr cIO_SoundDialogInitialFile;
extern cStr cIO_XmlDialogInitialPath;
extern cStr cIO_XmlDialogInitialFile;
extern cStr cIO_ModelAnimCameraBspDialogsInitialPath;
extern cStr cIO_ModelDialogInitialFile;
extern cStr cIO_AnimDialogInitialFile;
extern cStr cIO_CameraDialogInitialFile;
extern cStr cIO_BspDialogInitialFile;

// True for "http://", "https://" and "ftp://" paths, any case.
bool cIO_PathIsURL(const char* path);

// Creates each missing folder of an absolute path that is already repaired
// and mapped (every component is taken for a folder).
void cIO_CreateFolders(const char* absolutePath);

// Lists one folder's entries (files, or folders with wantFolders), each
// stored as prefix joined with the name; empty when it cannot be opened.
void SearchItems_AbsolutePath(const char* folder, const char* prefix, cList<cStr>* items, bool wantFolders);
// The same for files and folders in one pass; either list may be null.
void SearchItems_AbsolutePath(const char* folder, const char* prefix, cList<cStr>* files, cList<cStr>* folders);

// Lists one folder's files and folders (either list may be null), each under
// the caller's path folder, merged with its write-folder copy when copy is
// given: a copy's entry is added when no entry of the same path (as
// cStr::ComparePath compares) is listed yet. abs is folder made absolute.
void cIO_ListMerged(const char* folder, const cStr& abs, const cStr* copy, cList<cStr>* files, cList<cStr>* folders);

/*
================================================================================
Codec registries (cIOCodecs.cpp)
================================================================================
*/
extern cList<cIO::ImageCodecInfo>& cIO_ImageCodecs;
extern cList<cIO::AnimCodecInfo>& cIO_AnimCodecs;
extern cList<cIO::ModelCodecInfo>& cIO_ModelCodecs;
extern cList<cIO::CameraCodecInfo>& cIO_CameraCodecs;

// The last step of the start-up: registers the codecs the engine brings
// (cIOBuiltInCodecs.cpp).
void cIO_RegisterBuiltInCodecs();

inline bool cIO_IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace orvex
