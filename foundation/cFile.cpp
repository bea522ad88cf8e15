// cFile: content, reads, inserting writes and token reads.
#include "foundation/cFile.h"

#include <cstring>
#include <utility>

namespace orvex {

// Writes the clamped value back. Pos is mutable so that const reads can normalise a position a
// caller left out of range.
void cFile::ClampPos() const { Pos = ClampedPos(); }

int cFile::PeekBytes(void* out, int n) const {
    int pos = Pos;
    int got = ReadBytes(out, n);
    // The raw saved Pos is put back, even if ReadBytes clamped it first.
    Pos = pos;
    return got;
}

void cFile::Mark::Restore(cFile* file) const {
    // The growth since the mark is taken to be the bytes inserted at the remembered position. When
    // the file did not grow, only Pos is reset.
    int added = file->Size() - Size;
    if (added > 0) file->Data.RemoveAt(Pos, added);
    file->Pos = Pos;
}

/*
================================================================================
Content
================================================================================
*/

void cFile::Set(cList<unsigned char>* list, const char* name) {
    Data = std::move(*list);
    Pos = 0;
    FileName.Copy(name);
}

void cFile::Copy(const void* data, int size, const char* name) {
    if (!data || size <= 0) {
        Data.Clear();
    } else if (data >= Data.Ptr() && data < Data.Ptr() + Data.Capacity()) {
        cList<unsigned char> copy;  // growing would free the source
        copy.AddRange(static_cast<const unsigned char*>(data), size);
        Data = std::move(copy);
    } else {
        Data.SetCount(size);
        memcpy(Data.Ptr(), data, size_t(size));
    }
    Pos = 0;
    FileName.Copy(name);
}

void cFile::Clear() {
    Data.Clear();
    Pos = 0;
    FileName.Clear();
}

/*
================================================================================
Bytes
================================================================================
*/

int cFile::ReadBytes(void* out, int n) const {
    ClampPos();
    int left = Data.Count() - Pos;
    if (left <= 0) return -1;
    // For example, size 10, Pos 8 and n 5 copy 2 bytes and leave Pos at 10; the next call returns
    // -1. An n of 0 or less with bytes left returns 0.
    int count = n < left ? n : left;
    if (count <= 0) return 0;
    memcpy(out, Data.Ptr() + Pos, size_t(count));
    Pos += count;
    return count;
}

void cFile::WriteBytes(const void* data, int n) {
    if (!data || n <= 0) return;
    ClampPos();
    Data.InsertRange(Pos, static_cast<const unsigned char*>(data), n);
    Pos += n;
}

int cFile::ReplaceBytes(const void* data, int n) {
    ClampPos();
    int left = Data.Count() - Pos;
    if (left <= 0) return -1;
    int count = n < left ? n : left;
    if (!data || count <= 0) return 0;
    // memmove is used because data may point into this file's own content. The file never grows
    // here, since the count is capped at the bytes left.
    memmove(Data.Ptr() + Pos, data, size_t(count));
    Pos += count;
    return count;
}

int cFile::SetPosMutable(int pos) {
    if (pos < 0) pos = 0;
    int size = Data.Count();
    if (pos > size) {
        // For example, size 4 and pos 10 append 6 zero bytes, then Pos becomes 10.
        Data.Add(0, pos - size);
    }
    Pos = pos;
    return Pos;
}

/*
================================================================================
Text
================================================================================
*/

bool cFile::ReadString(cStr* out, const char* delimiters) const {
    out->Clear();
    ClampPos();
    int size = Data.Count();
    if (Pos >= size) return false;
    const unsigned char* bytes = Data.Ptr();
    auto isDelimiter = [delimiters](unsigned char c) {
        // A null delimiter list makes no byte a delimiter, so the token is the rest of the file.
        // Byte 0 is excluded because strchr would match the string's terminator for it.
        return delimiters && c != 0 && strchr(delimiters, c) != nullptr;
    };
    while (Pos < size && isDelimiter(bytes[Pos])) Pos++;
    int start = Pos;
    while (Pos < size && !isDelimiter(bytes[Pos])) Pos++;
    out->Append(reinterpret_cast<const char*>(bytes), start, Pos - start);
    // The token may be empty. With "ab  " and a space delimiter, the second call skips the
    // remaining space, returns true with an empty string and leaves Pos at the end.
    if (Pos < size) Pos++;  // the delimiter that ended the token
    return true;
}

void cFile::WriteString(const char* text) {
    if (!text) return;
    WriteBytes(text, int(strlen(text)));
}

}  // namespace orvex
