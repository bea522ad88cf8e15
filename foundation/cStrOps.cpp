// cStr operations: insert, replace, split, join, trim, and the engine's own
// number parsing and printing (independent of the C library's locale).
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
Sections
  Ranges         clipping of (start, count) to the text
  Insert
  Replace        characters, texts, first text, any of a set; TrimEnd
  Split and Join
  Parsing        ToInt, ToFloat, ToIntArray, ToFloatArray
  Printing       ToString, ToSize
================================================================================
*/

static inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
static inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
static inline int TextLength(const char* s) { return s ? static_cast<int>(strlen(s)) : 0; }

// Reads an optional '+' or '-'; true for '-'.
static inline bool ReadSign(const char*& p) {
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') p++;
    return negative;
}

/*
================================================================================
Ranges
================================================================================
*/

// Keeps a range inside [0, length); a range that was outside comes back empty.
// Callers are meant to pass good ranges; this only keeps a bad one from
// touching memory outside the text.
static void ClipRange(int length, int& start, int& count) {
    if (start < 0) {
        count += start;
        start = 0;
    }
    if (start > length) start = length;
    if (count > length - start) count = length - start;
}

/*
================================================================================
Insert
================================================================================
*/

// Moves the text from index (clipped to the text) count places on, growing the
// buffer when needed, and returns where the count new characters go; null,
// the string unchanged, when the buffer is refused.
static char* OpenGap(cStr& s, int index, int count) {
    if (index < 0) index = 0;
    if (index > s.Length) index = s.Length;
    if (count > INT_MAX - 1 - s.Length) return nullptr;
    int newLength = s.Length + count;
    if (newLength >= s.Capacity && !s.Resize(newLength + 1, true)) return nullptr;
    memmove(s.Str + index + count, s.Str + index, size_t(s.Length - index) + 1);
    s.Length = newLength;
    return s.Str + index;
}

void cStr::Insert(int index, const char* s, int start, int count) {
    if (!s || count <= 0) return;
    if (IsInside(s + start)) {
        cStr source(s + start, count);  // the source moves with the shift
        Insert(index, source.Str, 0, count);
        return;
    }
    char* gap = OpenGap(*this, index, count);
    if (gap) memcpy(gap, s + start, size_t(count));
}

void cStr::Insert(int index, const cStr& s, int start, int count) { Insert(index, s.Str, start, count); }

void cStr::Insert(int index, char c, int count) {
    if (count <= 0) return;
    char* gap = OpenGap(*this, index, count);
    if (gap) memset(gap, static_cast<unsigned char>(c), size_t(count));
}

/*
================================================================================
Replace
================================================================================
*/

void cStr::Replace(char what, char with, int start, int count) {
    ClipRange(Length, start, count);
    for (int i = start; i < start + count; i++)
        if (Str[i] == what) Str[i] = with;
}

void cStr::ReplaceAny(const char* set, char with, int start, int count) {
    if (!set || !*set) return;
    ClipRange(Length, start, count);
    for (int i = start; i < start + count; i++)
        if (strchr(set, Str[i])) Str[i] = with;
}

static inline bool MatchesAt(const char* text, const char* what, int whatLength, bool noCase) {
    return (noCase ? cStr::CompareNoCase(text, what, whatLength) : cStr::Compare(text, what, whatLength)) == 0;
}

// Rebuilds the string from a copy of its old text, putting `with` in place of
// every match that starts inside the range (at most maxMatches of them).
// Returns the number of matches replaced.
static int ReplaceMatches(cStr& s, const char* what, const char* with, int start, int count, bool noCase,
                          int maxMatches) {
    int whatLength = TextLength(what);
    if (whatLength == 0 || count <= 0) return 0;  // an empty search text finds nothing
    ClipRange(s.Length, start, count);
    int end = start + count;

    int matches = 0;
    for (int p = start; p < end && matches < maxMatches;) {
        if (MatchesAt(s.Str + p, what, whatLength, noCase)) {
            matches++;
            p += whatLength;
        } else {
            p++;
        }
    }
    if (matches == 0) return 0;

    if (!with) with = cStr::def_str;
    int withLength = TextLength(with);
    long long newLength = s.Length + (long long)matches * (withLength - whatLength);
    if (newLength >= INT_MAX) return 0;  // the result could not be held

    cStr old(s);
    if (old.Length != s.Length) return 0;  // no memory for the copy: unchanged
    if (newLength >= s.Capacity && !s.Resize(int(newLength) + 1, false)) return 0;
    char* out = s.Str + start;
    int p = start;
    int done = 0;
    while (p < end && done < matches) {
        if (MatchesAt(old.Str + p, what, whatLength, noCase)) {
            memcpy(out, with, size_t(withLength));
            out += withLength;
            p += whatLength;
            done++;
        } else {
            *out++ = old.Str[p++];
        }
    }
    memcpy(out, old.Str + p, size_t(old.Length - p));
    memcpy(s.Str, old.Str, size_t(start));  // the text before the range, into a new buffer too
    s.Length = int(newLength);
    s.Str[s.Length] = 0;
    return matches;
}

int cStr::Replace(const char* what, const char* with, int start, int count, bool noCase) {
    return ReplaceMatches(*this, what, with, start, count, noCase, INT_MAX);
}

bool cStr::ReplaceFirst(const char* what, const char* with, int start, int count, bool noCase) {
    return ReplaceMatches(*this, what, with, start, count, noCase, 1) == 1;
}

void cStr::TrimEnd(const char* set) {
    if (!Str || !set || !*set) return;
    while (Length > 0 && strchr(set, Str[Length - 1])) Str[--Length] = 0;
}

/*
================================================================================
Split and Join
================================================================================
*/

// Appends count characters of text as a new element, reusing the slot's string.
static void AddToken(cList<cStr>* out, const char* text, int count) {
    out->SetCount(out->Count() + 1);
    out->Last().Copy(text, 0, count);
}

void cStr::Split(const char* text, cList<cStr>* out, const char* delimiters) {
    out->Clear();
    if (!text || !*text) return;
    if (!delimiters || !*delimiters) {
        AddToken(out, text, TextLength(text));
        return;
    }
    const char* p = text;
    while (*p) {
        size_t run = strspn(p, delimiters);
        p += run;
        if (!*p) break;
        size_t token = strcspn(p, delimiters);
        AddToken(out, p, int(token));
        p += token;
    }
}

cStr cStr::Join(const char* separator, const cList<cStr>& list, int start, int count) {
    cStr result;
    int separatorLength = separator ? int(strlen(separator)) : 0;
    for (int i = start; i < start + count; i++) {
        cStr_ReserveForAppend(&result, list[i].Length + separatorLength);
        result.Append(list[i]);
        if (i + 1 < start + count) result.Append(separator);
    }
    return result;
}

/*
================================================================================
Parsing
================================================================================
*/

bool cStr::ToInt(const char* text, int* out) {
    *out = 0;
    if (!text) return false;
    const char* p = text;
    while (IsBlank(*p)) p++;
    bool negative = ReadSign(p);
    if (!IsDigit(*p)) return false;

    // A number beyond the int range is refused rather than wrapped.
    const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
    long long value = 0;
    for (; IsDigit(*p); p++) {
        value = value * 10 + (*p - '0');
        if (value > limit) return false;
    }
    *out = int(negative ? -value : value);
    return true;
}

// Reads the exponent digits after an exponent letter; none count as 0. The
// magnitude saturates far outside the accepted window so it cannot overflow.
static int ReadExponent(const char*& p) {
    bool negative = ReadSign(p);
    int value = 0;
    for (; IsDigit(*p); p++)
        if (value < 100000) value = value * 10 + (*p - '0');
    return negative ? -value : value;
}

// The integer and fraction digits of a number as one whole number in double
// precision, the decimal mark skipped.
static double ReadDigitsWide(const char* p) {
    double wide = 0;
    for (; IsDigit(*p); p++) wide = wide * 10 + double(*p - '0');
    if (*p == '.' || *p == ',') p++;
    for (; IsDigit(*p); p++) wide = wide * 10 + double(*p - '0');
    return wide;
}

// Multiplies or divides by 10^|exponent| with single-precision powers of ten
// made by repeated squaring.
static float ScaleByPowerOfTen(float value, int exponent) {
    bool divide = exponent < 0;
    unsigned magnitude = unsigned(divide ? -exponent : exponent);
    float factor = 10.0f;
    for (; magnitude; magnitude >>= 1) {
        if (magnitude & 1) value = divide ? value / factor : value * factor;
        factor *= factor;
    }
    return value;
}

bool cStr::ToFloat(const char* text, float* out) {
    *out = 0;
    if (!text) return false;
    const char* p = text;
    while (IsBlank(*p)) p++;
    bool negative = ReadSign(p);

    const char* digits = p;
    float value = 0;
    int exponent = 0;
    bool anyDigit = false;
    for (; IsDigit(*p); p++) {
        value = value * 10 + float(*p - '0');
        anyDigit = true;
    }
    if (*p == '.' || *p == ',') {
        p++;
        for (; IsDigit(*p); p++) {
            value = value * 10 + float(*p - '0');
            exponent--;
            anyDigit = true;
        }
    }
    if (!anyDigit) return false;
    if (negative) value = -value;

    if (*p == 'D' || *p == 'E' || *p == 'd' || *p == 'e') {
        p++;
        exponent += ReadExponent(p);
    }
    if (exponent < -125 || exponent > 128) return false;

    // Zero stays zero: scaling it by a power of ten that overflows the float
    // range would give 0 * infinity, not a number.
    if (value != 0) value = ScaleByPowerOfTen(value, exponent);
    if (!std::isfinite(value)) {
        // The digits overflowed single precision before the exponent brought
        // them back (a large float printed with decimals has 40 digits), or an
        // overflowed power of ten made 0 * inf or inf / inf: read them again in
        // double precision, so every float the engine prints reads back.
        double wide = negative ? -ReadDigitsWide(digits) : ReadDigitsWide(digits);
        double power = std::pow(10.0, exponent < 0 ? -exponent : exponent);
        double scaled = exponent < 0 ? wide / power : wide * power;
        // Anything below FLT_MAX plus half a unit in its last place rounds to a float.
        const double limit = double(FLT_MAX) + std::ldexp(1.0, 103);
        if (!(std::fabs(scaled) < limit)) return false;
        value = std::fabs(scaled) > double(FLT_MAX) ? std::copysign(FLT_MAX, float(scaled)) : float(scaled);
    }
    *out = value;
    return true;
}

// Calls read(token) for each token of text as Split gives them, the token a
// zero-ended copy on the stack (on the heap when long), until read says
// false; false then, true when every token was read. No list is made.
template <class Read>
static bool ReadTokens(const char* text, const char* delimiters, Read read) {
    if (!text) return true;
    for (const char* p = text + strspn(text, delimiters); *p; p += strspn(p, delimiters)) {
        size_t length = strcspn(p, delimiters);
        char local[64];
        cStr longer;
        const char* token = local;
        if (length < sizeof(local)) {
            memcpy(local, p, length);
            local[length] = 0;
        } else {
            longer.Copy(p, 0, int(length));
            token = longer.Ptr();
        }
        if (!read(token)) return false;
        p += length;
    }
    return true;
}

// The numbers of text, blank-separated for floats (a comma inside a token is
// a decimal mark) and separated by blanks, commas, semicolons or tabs for
// ints: the first count go to values. The number of numbers, or -1 when one
// of them does not read.
template <class T, class Parse>
static int ReadNumbers(const char* text, const char* delimiters, Parse parse, T* values, int count) {
    int read = 0;
    bool ok = ReadTokens(text, delimiters, [&](const char* token) {
        T value;
        if (!parse(token, &value)) return false;
        if (read < count) values[read] = value;
        read++;
        return true;
    });
    return ok ? read : -1;
}

static const char* const kIntDelimiters = " ,;\t";
static const char* const kFloatDelimiters = " ";

int cStr::ToInts(const char* text, int* values, int count) {
    return ReadNumbers(text, kIntDelimiters, &cStr::ToInt, values, count);
}

int cStr::ToFloats(const char* text, float* values, int count) {
    return ReadNumbers(text, kFloatDelimiters, &cStr::ToFloat, values, count);
}

bool cStr::ToIntArray(const char* text, cList<int>* out) {
    out->Clear();
    return ReadTokens(text, kIntDelimiters, [out](const char* token) {
        int value;
        if (!ToInt(token, &value)) return false;
        out->Add(value);
        return true;
    });
}

bool cStr::ToFloatArray(const char* text, cList<float>* out) {
    out->Clear();
    return ReadTokens(text, kFloatDelimiters, [out](const char* token) {
        float value;
        if (!ToFloat(token, &value)) return false;
        out->Add(value);
        return true;
    });
}

/*
================================================================================
Printing
================================================================================
*/

cStr cStr::ToString(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    char format[16];
    snprintf(format, sizeof(format), "%%.%df", decimals);
    cStr text = Format(format, value);
    // The C library prints the locale's decimal mark; the engine's texts use '.'.
    text.Replace(',', '.', 0, text.Length);
    return text;
}

cStr cStr::ToString(float value, int decimals) { return ToString(double(value), decimals); }

cStr cStr::ToString(const int* values, int count, const char* separator) {
    cList<cStr> texts;
    for (int i = 0; i < count; i++) texts.Add(Format("%d", values[i]));
    return Join(separator, texts, 0, count);
}

cStr cStr::ToString(const float* values, int count, int decimals, const char* separator) {
    cList<cStr> texts;
    for (int i = 0; i < count; i++) texts.Add(ToString(values[i], decimals));
    return Join(separator, texts, 0, count);
}

cStr cStr::ToString(const double* values, int count, int decimals, const char* separator) {
    cList<cStr> texts;
    for (int i = 0; i < count; i++) texts.Add(ToString(values[i], decimals));
    return Join(separator, texts, 0, count);
}

cStr cStr::ToSize(uint64_t bytes, bool base1024) {
    static const char* const decimalUnits[] = {"K", "M", "G", "T", "P", "E"};
    static const char* const binaryUnits[] = {"Ki", "Mi", "Gi", "Ti", "Pi", "Ei"};
    const uint64_t first = base1024 ? 1024 : 1000;
    if (bytes < first) return Format("%d", int(bytes));

    uint64_t limit = first;
    int unit = 0;
    while (unit < 5 && bytes / first >= limit) {
        limit *= first;
        unit++;
    }
    uint64_t quotient = bytes / (limit / first);
    int tenths = int(floorf(float(quotient) / float(first) * 10.0f + 0.5f));
    // The one decimal is printed by hand so that the mark is '.' under any locale.
    return Format("%d.%d %s", tenths / 10, tenths % 10, base1024 ? binaryUnits[unit] : decimalUnits[unit]);
}

}  // namespace orvex
