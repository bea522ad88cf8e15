// cFile: an in-memory file of a name, a byte list and a position, through
// which every loader, saver and codec reads and writes.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
cFile

Writes insert at the position and never overwrite (ReplaceBytes does that);
reads at the end return -1. Reading is const and moves the mutable position.
Operations clamp a position a caller set outside 0..size into it first, so a
bad offset read from a file cannot reach outside the content.
================================================================================
*/
class cFile {
public:
    cStr FileName;               // the name or path the content belongs to
    cList<unsigned char> Data;   // the content; its count is the file size
    mutable int Pos = 0;         // read and write position, 0..size

    int Size() const { return Data.Count(); }

    // Takes over the list's block (the list becomes empty); Pos = 0.
    void Set(cList<unsigned char>* list, const char* name);
    // Content = a copy of size bytes (empty for null data or size <= 0); Pos = 0.
    void Copy(const void* data, int size, const char* name);
    // Size 0 and Pos 0; the block and the name's buffer stay.
    void Clear();

    // Copies up to n bytes from Pos and advances: the count, -1 at the end.
    int ReadBytes(void* out, int n) const;
    // Inserts n bytes at Pos and advances past them.
    void WriteBytes(const void* data, int n);
    // Overwrites up to n bytes at Pos and advances: the count, -1 at the end.
    int ReplaceBytes(const void* data, int n);
    // Sets Pos (negative counts as 0), growing the file with zero bytes when
    // pos lies beyond the end; returns the new Pos.
    int SetPosMutable(int pos);

    // Skips delimiters, reads up to the next one and consumes it; false at the end.
    bool ReadString(cStr* out, const char* delimiters) const;
    // Inserts the characters of text (no terminator) at Pos and advances.
    void WriteString(const char* text);

private:
    void ClampPos() const;
};

}  // namespace orvex
