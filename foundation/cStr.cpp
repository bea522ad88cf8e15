// cStr storage: slots, growth, copy, comparison, appending and formatting.
#include "foundation/cStr.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/cPool.h"
#include "foundation/cStrPool.h"

namespace orvex {

char cStr::def_str[1] = {0};
cStr cStr::Empty("");

int cStr_CapacityFor(int need) {
    int granularity = need <= 8192 ? 32 : (need <= 32768 ? 256 : 1024);
    // Rounds need up to its granularity in 64-bit arithmetic, so values near MaxNeed cannot
    // overflow: need 40 gives 64, need 9000 gives 9216.
    long long capacity = (static_cast<long long>(need) + granularity - 1) / granularity * granularity;
    return static_cast<int>(capacity);
}

// The largest need a buffer is made for: its capacity still fits an int.
static const int MaxNeed = INT_MAX - 1024;

bool cStr_ReserveForAppend(cStr* text, int count) {
    // need counts the terminator and treats a negative count as 0.
    long long need = (long long)text->Length + (count > 0 ? count : 0) + 1;
    if (need <= text->Capacity) return true;
    if (need > MaxNeed) return false;
    // Doubles the capacity when that still covers need and stays within MaxNeed: Length 100,
    // Capacity 128 and count 50 give need 151 and a 256-byte buffer.
    long long grown = 2LL * text->Capacity;
    return text->Resize(int(grown > need && grown <= MaxNeed ? grown : need), true);
}

/*
================================================================================
Slots
================================================================================
*/

char* cStr::getstr() { return cStrPool::Take(); }

void cStr::freestr(char* slot) { cStrPool::Give(slot); }

/*
================================================================================
Construction and assignment
================================================================================
*/

cStr::cStr(const char* text) : Str(nullptr), Length(0), Capacity(0) {
    Copy(text, 0, text ? static_cast<int>(strlen(text)) : 0);
}

cStr::cStr(const char* text, int count) : Str(nullptr), Length(0), Capacity(0) { Copy(text, 0, count); }

cStr::cStr(const cStr& other) : Str(nullptr), Length(0), Capacity(0) {
    // A source with no buffer leaves this string without one too.
    if (other.Str) Copy(other.Str, 0, other.Length);
}

cStr::cStr(cStr&& other) noexcept : Str(other.Str), Length(other.Length), Capacity(other.Capacity) {
    // A borrowed text is copied, because the lender may free it first; other keeps pointing at the
    // lender's buffer.
    if (other.IsBorrowed()) {  // the lender may go before this string
        Str = nullptr;
        Copy(other.Str, 0, other.Length);
        return;
    }
    other.Str = nullptr;
    other.Length = 0;
    other.Capacity = 0;
}

cStr& cStr::operator=(const cStr& other) {
    if (this != &other) Copy(other.Str, 0, other.Length);
    return *this;
}

cStr& cStr::operator=(cStr&& other) noexcept {
    if (this == &other) return *this;
    // A borrowed source goes through the copy assignment, for the same reason as in the move
    // constructor.
    if (other.IsBorrowed()) return *this = static_cast<const cStr&>(other);
    ReleaseBuffer();
    Str = other.Str;
    Length = other.Length;
    Capacity = other.Capacity;
    other.Str = nullptr;
    other.Length = 0;
    other.Capacity = 0;
    return *this;
}

cStr& cStr::operator=(const char* text) {
    Copy(text, 0, text ? static_cast<int>(strlen(text)) : 0);
    return *this;
}

/*
================================================================================
Buffers
================================================================================
*/

// A buffer above 32 bytes goes back to cPool by its capacity; a 32-byte one
// (whether a slot or a cPool block) joins the slot pool; a borrowed one stays
// with its owner.
void cStr::ReleaseBuffer() {
    // Capacity 0 means no buffer or a borrowed one, so nothing is freed. Str and Capacity are left
    // as they are, and every caller overwrites them straight after.
    if (Capacity == 0) return;
    if (Capacity > 32) {
        cPool::Free(reinterpret_cast<unsigned char*>(Str), Capacity);
    } else {
        freestr(Str);
    }
}

// A pooled buffer for a need of n bytes and its capacity; null when refused.
static char* NewPooledBuffer(long long need, int* capacity) {
    if (need > MaxNeed) return nullptr;
    *capacity = cStr_CapacityFor(int(need));
    return reinterpret_cast<char*>(cPool::Alloc(*capacity));
}

bool cStr::Resize(int size, bool keep) {
    // A string with no buffer and a need of at most 31 bytes takes a 32-byte slot; a borrowed
    // string (Str set, Capacity 0) goes to the pooled path.
    if (size <= 31 && !Str) {
        char* slot = getstr();
        if (!slot) return false;
        Str = slot;
        Capacity = 32;
        Str[0] = 0;
        return true;
    }
    int capacity;
    char* buffer = NewPooledBuffer(size, &capacity);
    if (!buffer) return false;
    // With keep false the new buffer is left unwritten while Length stays as it was, and the
    // caller fills it.
    if (keep) {
        if (Str) {
            memcpy(buffer, Str, size_t(Length) + 1);
        } else {
            buffer[0] = 0;
        }
    }
    // The old buffer is released only after the text has been copied out of it.
    ReleaseBuffer();
    Str = buffer;
    Capacity = capacity;
    return true;
}

void cStr::Copy(const char* src, int start, int count) {
    if (!src) {
        if (Str) Str[0] = 0;
        Length = 0;
        return;
    }
    // A source already inside the text is shifted in place with memmove, with no new buffer that
    // would free it in the middle of the copy.
    if (Str && src >= Str && src <= Str + Length) {
        memmove(Str, src + start, size_t(count));
        Str[count] = 0;
        Length = count;
        return;
    }
    if (count >= Capacity) {
        // The new buffer first: refused, the string keeps its text.
        int capacity = 32;
        // A first buffer for up to 30 characters is a slot; larger needs, or a string that owns a
        // buffer, get a pooled one sized by cStr_CapacityFor.
        char* buffer = Capacity == 0 && count <= 30 ? getstr() : NewPooledBuffer(count + 1LL, &capacity);
        if (!buffer) return;
        ReleaseBuffer();
        Str = buffer;
        Capacity = capacity;
    }
    memcpy(Str, src + start, size_t(count));
    Str[count] = 0;
    Length = count;
}

void cStr::Copy(const char* src) { Copy(src, 0, src ? static_cast<int>(strlen(src)) : 0); }

// The string's own buffer is released first; Capacity 0 afterwards marks the text as borrowed.
void cStr::Borrow(char* text, int count) {
    ReleaseBuffer();
    Str = text;
    Length = count;
    Capacity = 0;
}

void cStr::Clear() {
    if (Str) Str[0] = 0;
    Length = 0;
}

/*
================================================================================
Comparison
================================================================================
*/

int cStr::Compare(const char* a, const char* b, int n) {
    if (!a) a = def_str;
    if (!b) b = def_str;
    // n < 0 runs until a difference or a shared terminator; bytes above 127 read as negative, so
    // they sort before ASCII.
    for (int i = 0; n < 0 || i < n; i++) {
        signed char ca = static_cast<signed char>(a[i]);
        signed char cb = static_cast<signed char>(b[i]);
        if (ca != cb) return ca > cb ? 1 : -1;
        if (ca == 0) return 0;
    }
    return 0;
}

static inline int FoldAscii(signed char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

int cStr::CompareNoCase(const char* a, const char* b, int n) {
    for (int i = 0; n < 0 || i < n; i++) {
        int ca = FoldAscii(static_cast<signed char>(a[i]));
        int cb = FoldAscii(static_cast<signed char>(b[i]));
        if (ca != cb) return ca > cb ? 1 : -1;
        if (ca == 0) return 0;
    }
    return 0;
}

/*
================================================================================
Appending
================================================================================
*/

void cStr::Append(const char* s, int start, int count) {
    // The guard is written as count > MaxNeed - Length, so the sum never overflows.
    if (!s || count <= 0 || count > MaxNeed - Length) return;
    int newLength = Length + count;
    if (newLength >= Capacity) {
        // Growing would free the buffer the source lies in, so the source is copied to a temporary
        // first and appended from there.
        if (IsInside(s)) {
            cStr source(s + start, count);  // the source would move with the buffer
            Append(source.Str, 0, source.Length);
            return;
        }
        if (!Resize(newLength + 1, true)) return;
    }
    // memmove, because the source may lie in this same buffer.
    memmove(Str + Length, s + start, size_t(count));
    Length = newLength;
    Str[Length] = 0;
}

void cStr::Append(const cStr& s, int start, int count) { Append(s.Str, start, count); }

void cStr::Append(char c, int count) {
    if (count <= 0 || count > MaxNeed - Length) return;
    int newLength = Length + count;
    if (newLength >= Capacity && !Resize(newLength + 1, true)) return;
    memset(Str + Length, static_cast<unsigned char>(c), size_t(count));
    Length = newLength;
    Str[Length] = 0;
}

void cStr::Append(int value) {
    char text[16];
    // Sixteen bytes hold any 32-bit int with its sign and terminator; snprintf's count is the
    // length appended.
    int count = snprintf(text, sizeof(text), "%d", value);
    Append(text, 0, count);
}

void cStr::Append(const char* s) { Append(s, 0, s ? static_cast<int>(strlen(s)) : 0); }

void cStr::Append(const cStr& s) { Append(s.Str, 0, s.Length); }

void cStr::AppendWithEndLn(const cStr& s) {
    // EndLn only separates, so an empty string gets s alone.
    if (Length > 0) Append(EndLn);
    Append(s);
}

/*
================================================================================
Formatting
================================================================================
*/

void cStr::AppendFormat(const char* format, ...) {
    char buffer[20000];
    va_list args;
    va_start(args, format);
    // The limit of 19999 cuts the text at 19998 characters, always terminated, before it is
    // appended.
    vsnprintf(buffer, 19999, format, args);
    va_end(args);
    Append(buffer);
}

cStr cStr::Format(const char* format, ...) {
    char buffer[10000];
    va_list args;
    va_start(args, format);
    // Same cut as AppendFormat at a smaller size: at most 9998 characters.
    vsnprintf(buffer, 9999, format, args);
    va_end(args);
    return cStr(buffer);
}

cStr cStr::Formatv(const char* format, va_list args) {
    char buffer[20000];
    // args is consumed here; va_start and va_end stay with the caller.
    vsnprintf(buffer, 19999, format, args);
    return cStr(buffer);
}

}  // namespace orvex
