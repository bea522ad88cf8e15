// cFile: an in-memory file of a name, a byte list and a position, through
// which every loader, saver and codec reads and writes.
#pragma once

#include <cstdint>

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

    // Copies up to n bytes from the position without moving it: the count, as
    // ReadBytes (-1 at the end). Decoders look at magic bytes this way.
    int PeekBytes(void* out, int n) const;
    // The position as the operations use it: clamped to 0..size.
    int ClampedPos() const { return Pos < 0 ? 0 : (Pos > Size() ? Size() : Pos); }
    // Bytes between the position and the end.
    int64_t BytesLeft() const { return int64_t(Size()) - ClampedPos(); }
    // True when bytes more still fit (the size is an int).
    bool CanGrowBy(int64_t bytes) const { return bytes >= 0 && bytes <= INT32_MAX - Size(); }

    /*
    ============================================================================
    cFile::Mark

    The size and position before a write that may fail half-way, so that the
    bytes it inserted can be taken out again: the file is as it was before.
    ============================================================================
    */
    struct Mark {
        int Size;
        int Pos;

        explicit Mark(const cFile& file) : Size(file.Size()), Pos(file.ClampedPos()) {}
        // Removes what was inserted at the remembered position since.
        void Restore(cFile* file) const;
    };

private:
    void ClampPos() const;
};

}  // namespace orvex
