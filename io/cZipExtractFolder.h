// cZipExtractFolder: the folder an archive is extracted into, holding it open
// so that every entry is written below it without following a symbolic link.
// For the file layer's own extraction (cZipMount.cpp).
#pragma once

#include "foundation/cFileDisk.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
cZipExtractFolder

The folder itself is reached by its path (links on that path are the caller's
choice); below it each component is opened from its parent's descriptor with
O_NOFOLLOW, so a link already in the folder cannot lead a write outside it.
A new file is created under its name; a file already there is written beside
it and renamed over it at the end, so a failed entry never destroys the file
it would replace, and a hard link in the folder is replaced rather than
written through.
================================================================================
*/
class cZipExtractFolder {
public:
    enum class Result {
        Ready,    // the entry's file is open for writing
        Outside,  // the name is empty or absolute, or climbs out with ".."
        Link,     // a symbolic link stands where a folder or the file goes
        Failed,   // a folder or the file could not be made
    };

    // Nothing is created until the first entry opens.
    explicit cZipExtractFolder(const char* absolutePath) : Path(absolutePath) {}
    ~cZipExtractFolder();
    cZipExtractFolder(const cZipExtractFolder&) = delete;
    cZipExtractFolder& operator=(const cZipExtractFolder&) = delete;

    // Makes the entry's folders (a name relative to this folder, either
    // slash; nothing is made for one leading outside it) and opens its file
    // into out: a new file under its name, or one beside the file it
    // replaces.
    Result OpenEntry(const cStr& name, cFileDisk* out);
    // Closes out and puts it in place under the entry's name; false when the
    // close or the rename failed (a replaced file then stays as it was).
    bool CommitEntry(cFileDisk* out);
    // Closes out and removes it (a replaced file stays as it was).
    void DiscardEntry(cFileDisk* out);

private:
    cStr Path;                // the folder's absolute path
    int Fd = -1;              // the folder, open once the first entry needs it
    cStr LastFolder;          // the last entry's folder, components joined by '/'
    int LastFolderFd = -1;    // that folder (Fd itself for the top)
    cStr EntryLeaf;           // the open entry's final name, in the last folder
    cStr EntryTemp;           // the name it is written under until committed; empty: its own
    unsigned TempCounter = 0;  // makes those names differ
    int EntryMode = -1;       // permissions of the file it replaces, -1 for none

    bool OpenTop();
    Result OpenFolder(const cList<cStr>& parts, int count);
    void CloseLastFolder();
    int CreateFile(const cStr& name);  // in the last folder; a descriptor or -1
    int CreateFileBeside();
    const cStr& WrittenName() const { return EntryTemp.IsEmpty() ? EntryLeaf : EntryTemp; }
};

}  // namespace orvex
