// cStr: the engine's owned, mutable 8-bit string. Small first buffers are
// 32-byte slots of cStrPool, larger ones come from cPool in coarse steps.
// A null buffer reads as the empty text everywhere.
//
// When memory runs out: an operation whose new buffer the pools refuse (or
// whose text would pass INT_MAX - 1024 characters) changes nothing: the string
// keeps its old text, buffer and capacity, so no caller writes through null.
// The pools report the first refusal of the process in the log
// (cPoolMemory.h). A caller that must know checks Resize's result, or the
// length it expected.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "foundation/cList.h"

namespace orvex {

/*
================================================================================
cStr

Sections of the implementation:
  cStr.cpp      storage, growth, copy, compare, append, format
  cStrOps.cpp   insert, replace, split, join, trim, number parsing and printing
  cStrPath.cpp  path parts and comparison, decoding to UTF-16
================================================================================
*/
class cStr {
public:
    char* Str;     // the buffer, null for an empty string that owns nothing
    int Length;    // characters before the terminating 0
    int Capacity;  // bytes in the buffer: 0 without one or with a borrowed one (Borrow), else at least 32

    static char def_str[1];               // what a null buffer reads as
    static cStr Empty;                    // the empty text (owns a slot)
    static constexpr const char* EndLn = "\r\n";  // CR LF on every platform

    enum class CodePage { Windows1251 };

    constexpr cStr() : Str(nullptr), Length(0), Capacity(0) {}  // constant-initialised as a static
    cStr(const char* text);
    cStr(const char* text, int count);
    cStr(const cStr& other);
    cStr(cStr&& other) noexcept;
    // Inline, so that the many strings without a buffer cost no call.
    ~cStr() {
        if (Capacity != 0) ReleaseBuffer();
        Str = nullptr;
        Length = 0;
        Capacity = 0;
    }

    cStr& operator=(const cStr& other);
    cStr& operator=(cStr&& other) noexcept;
    cStr& operator=(const char* text);

    // --- storage (cStr.cpp) ---

    static char* getstr();            // a 32-byte slot from cStrPool; null when refused
    static void freestr(char* slot);  // gives a slot back

    // Gives the string a buffer of at least size bytes; keep copies the text.
    // False, the string unchanged, when the buffer is refused.
    bool Resize(int size, bool keep);
    // Makes the string equal to count characters of src from start; src may lie
    // inside the string's own text. count is never clipped to the source.
    void Copy(const char* src, int start, int count);
    void Copy(const char* src);
    // Length 0; the buffer stays.
    void Clear();
    // Points the string at the count characters at text (text[count] is 0), in a
    // buffer it does not own, releasing its own: a parser can keep many short
    // texts in memory it already holds. The owner keeps that buffer alive and in
    // place for the string's life. Capacity stays 0, so the first change that
    // adds characters moves the text to a buffer of the string's own; edits in
    // place stay in the borrowed buffer; a move copies the text.
    void Borrow(char* text, int count);
    bool IsBorrowed() const { return Str && Capacity == 0; }

    const char* Ptr() const { return Str ? Str : def_str; }
    operator const char*() const { return Ptr(); }
    bool IsEmpty() const { return Length == 0; }

    // Signed byte-wise order; null reads as "". n = -1: no limit.
    static int Compare(const char* a, const char* b, int n = -1);
    // The same with 'A'..'Z' folded; arguments must be non-null.
    static int CompareNoCase(const char* a, const char* b, int n = -1);

    void Append(const cStr& s, int start, int count);
    void Append(const char* s, int start, int count);
    void Append(char c, int count);
    void Append(int value);
    void Append(char c) = delete;  // would print the code: say Append(c, 1)
    void Append(const char* s);
    void Append(const cStr& s);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends EndLn (only when not empty), then s.
    void AppendWithEndLn(const cStr& s);
    cStr& operator+=(const char* s) {
        Append(s);
        return *this;
    }
    cStr& operator+=(const cStr& s) {
        Append(s);
        return *this;
    }

    // printf-style texts, cut at 9998 (Format) or 19998 (Formatv) characters.
    static cStr Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static cStr Formatv(const char* format, va_list args);

    // --- operations (cStrOps.cpp) ---

    void Insert(int index, const cStr& s, int start, int count);
    void Insert(int index, const char* s, int start, int count);
    void Insert(int index, char c, int count);
    void Replace(char what, char with, int start, int count);
    int Replace(const char* what, const char* with, int start, int count, bool noCase);
    bool ReplaceFirst(const char* what, const char* with, int start, int count, bool noCase);
    void ReplaceAny(const char* set, char with, int start, int count);
    void TrimEnd(const char* set);

    static void Split(const char* text, cList<cStr>* out, const char* delimiters);
    static cStr Join(const char* separator, const cList<cStr>& list, int start, int count);

    static bool ToInt(const char* text, int* out);
    static bool ToFloat(const char* text, float* out);
    static bool ToIntArray(const char* text, cList<int>* out);
    static bool ToFloatArray(const char* text, cList<float>* out);
    // The numbers ToIntArray / ToFloatArray read, without a list: the first
    // count go to values. How many the text holds, -1 when one does not read.
    static int ToInts(const char* text, int* values, int count);
    static int ToFloats(const char* text, float* values, int count);
    static cStr ToSize(uint64_t bytes, bool base1024);
    static cStr ToString(float value, int decimals);
    static cStr ToString(double value, int decimals);
    static cStr ToString(const int* values, int count, const char* separator);
    static cStr ToString(const float* values, int count, int decimals, const char* separator);
    static cStr ToString(const double* values, int count, int decimals, const char* separator);

    // --- paths and decoding (cStrPath.cpp) ---

    cStr GetFileExtension() const;
    cStr GetFileName() const;
    cStr GetFileBase() const;
    cStr GetFilePath() const;

    void AppendPath(const char* part);
    void RemoveFileExtension();
    void RemoveFileName();
    void RemoveFilePath();
    void RemoveFileAbsPath(const char* base);
    void SetFileExtension(const char* ext);
    void SetFileDefaultExtension(const char* ext);
    void SetFilePath(const char* folder);
    void SetFileDefaultPath(const char* folder);
    void EnsureTrailingSlash();
    void EnsureTrailingBackslash();
    void SlashesToBackSlashes();
    void BackSlashesToSlashes();

    static int ComparePath(const char* a, const char* b, int n = -1);
    // A path's character as ComparePath compares it: A to Z in lower case,
    // '/' as '\\', every other byte as it is.
    static int FoldPathChar(char c) {
        if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
        if (c == '/') return '\\';
        return static_cast<signed char>(c);
    }

    void Decode(CodePage page, cList<unsigned short>* out) const;
    bool DecodeUTF8(cList<unsigned short>* out) const;
    int CalcUTF8Length(int start) const;

private:
    void ReleaseBuffer();
    // Whether p points into this string's buffer (a source that growing or
    // shifting would move).
    bool IsInside(const char* p) const { return Str && p >= Str && p < Str + Capacity; }
};

inline bool operator==(const cStr& a, const cStr& b) { return cStr::Compare(a.Ptr(), b.Ptr()) == 0; }
inline bool operator==(const cStr& a, const char* b) { return cStr::Compare(a.Ptr(), b) == 0; }
inline bool operator==(const char* a, const cStr& b) { return cStr::Compare(a, b.Ptr()) == 0; }
inline bool operator!=(const cStr& a, const cStr& b) { return !(a == b); }
inline bool operator!=(const cStr& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const cStr& b) { return !(a == b); }
inline bool operator<(const cStr& a, const cStr& b) { return cStr::Compare(a.Ptr(), b.Ptr()) < 0; }

// Capacity of a pooled buffer for a need of n bytes (characters plus terminator):
// n rounded up to 32 (n <= 8192), 256 (n <= 32768) or 1024.
int cStr_CapacityFor(int need);

// Room for count more characters in text, grown in doubling steps. For a
// string that grows without bound by many appends (a log, collected
// messages): by the steps above it would be copied whole every KiB. False,
// the string unchanged, when the buffer is refused or would pass the
// largest need.
bool cStr_ReserveForAppend(cStr* text, int count);

}  // namespace orvex
