// cStr path functions (parts, changes, relative paths, comparison) and the
// decoding of 8-bit text to UTF-16 code units.
#include <errno.h>
#include <iconv.h>

#include <cstring>
#include <mutex>

#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
Sections
  Path parts     separators, last component, extension
  Queries        GetFileExtension, GetFileName, GetFileBase, GetFilePath
  Changes        AppendPath, Remove*, Set*, trailing separators, slashes
  Relative paths RemoveFileAbsPath
  Comparison     ComparePath
  Decoding       code page 1251 through iconv, UTF-8 by its automaton
================================================================================
*/

/*
================================================================================
Path parts
================================================================================
*/

static inline bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Index of the last separator at or before `from`, -1 when there is none.
static int LastSeparator(const char* text, int from) {
    for (int i = from; i >= 0; i--)
        if (IsSeparator(text[i])) return i;
    return -1;
}

// Index where the last component begins.
static int LastComponentStart(const cStr& s) { return LastSeparator(s.Ptr(), s.Length - 1) + 1; }

// Index of the '.' that starts the extension, -1 when the last component has none.
static int ExtensionDot(const cStr& s) {
    const char* text = s.Ptr();
    int component = LastComponentStart(s);
    for (int i = s.Length - 1; i >= component; i--)
        if (text[i] == '.') return i;
    return -1;
}

// Cuts the string to its first `length` characters.
static void Cut(cStr& s, int length) {
    if (!s.Str || length >= s.Length) return;
    s.Length = length < 0 ? 0 : length;
    s.Str[s.Length] = 0;
}

/*
================================================================================
Queries
================================================================================
*/

cStr cStr::GetFileExtension() const {
    int dot = ExtensionDot(*this);
    if (dot < 0) return cStr();
    return cStr(Ptr() + dot + 1, Length - dot - 1);
}

cStr cStr::GetFileName() const {
    if (Length == 0) return cStr();
    int start = LastComponentStart(*this);
    return cStr(Ptr() + start, Length - start);
}

// A trailing separator belongs to the base: the search starts one earlier.
cStr cStr::GetFileBase() const {
    if (Length == 0) return cStr();
    const char* text = Ptr();
    int start = LastSeparator(text, Length - 2) + 1;
    const char* dot = strchr(text + start, '.');
    int end = dot ? int(dot - text) : Length;
    return cStr(text + start, end - start);
}

cStr cStr::GetFilePath() const {
    if (Length == 0) return cStr();
    int separator = LastSeparator(Ptr(), Length - 1);
    if (separator < 0) return cStr();
    return cStr(Ptr(), separator + 1);
}

/*
================================================================================
Changes
================================================================================
*/

void cStr::AppendPath(const char* part) {
    if (!part || !*part) return;
    if (IsInside(part)) {
        cStr copy(part);  // the part would move with a new buffer
        AppendPath(copy.Str);
        return;
    }
    int partLength = int(strlen(part));
    int need = Length + partLength + 2;
    if (need > Capacity && !Resize(need, true)) return;
    if (Length > 0 && !IsSeparator(Str[Length - 1])) Str[Length++] = '/';
    if (IsSeparator(*part)) part++;
    for (; *part; part++) Str[Length++] = *part == '\\' ? '/' : *part;
    Str[Length] = 0;
}

void cStr::RemoveFileExtension() {
    int dot = ExtensionDot(*this);
    if (dot >= 0) Cut(*this, dot);
}

// The first character is never taken as the separator, so "/file" empties.
void cStr::RemoveFileName() {
    int separator = Length > 1 ? LastSeparator(Str, Length - 1) : -1;
    Cut(*this, separator >= 1 ? separator : 0);
}

void cStr::RemoveFilePath() {
    int start = LastComponentStart(*this);
    if (start > 0) Copy(Str, start, Length - start);
}

void cStr::SetFileExtension(const char* ext) {
    if (!ext) return;
    RemoveFileExtension();
    if (*ext != '.') Append(".");
    Append(ext);
}

void cStr::SetFileDefaultExtension(const char* ext) {
    if (ExtensionDot(*this) < 0) SetFileExtension(ext);
}

void cStr::SetFilePath(const char* folder) {
    cStr name = GetFileName();
    Copy(folder);
    AppendPath(name.Str);
}

void cStr::SetFileDefaultPath(const char* folder) {
    if (GetFilePath().Length > 0) return;
    cStr former(*this);
    Copy(folder);
    AppendPath(former.Str);
}

void cStr::EnsureTrailingSlash() {
    if (Length > 0 && !IsSeparator(Str[Length - 1])) Append("/");
}

void cStr::EnsureTrailingBackslash() {
    if (Length > 0 && !IsSeparator(Str[Length - 1])) Append("\\");
}

void cStr::SlashesToBackSlashes() { Replace('/', '\\', 0, Length); }

void cStr::BackSlashesToSlashes() { Replace('\\', '/', 0, Length); }

/*
================================================================================
Relative paths
================================================================================
*/

static void SplitComponents(const char* path, cList<cStr>* out) { cStr::Split(path, out, "/\\"); }

void cStr::RemoveFileAbsPath(const char* base) {
    if (!base) return;
    int baseLength = int(strlen(base));
    // A plain prefix: the match is on characters, not on whole components.
    if (Str && Length >= baseLength && CompareNoCase(Str, base, baseLength) == 0) {
        int cut = baseLength;
        if (cut < Length && IsSeparator(Str[cut])) cut++;
        Copy(Str, cut, Length - cut);
        return;
    }

    cList<cStr> path, folder;
    SplitComponents(Ptr(), &path);
    SplitComponents(base, &folder);
    if (path.Count() == 0 || folder.Count() == 0) return;
    if (CompareNoCase(path[0], folder[0]) != 0) return;
    int common = 1;
    while (common < path.Count() && common < folder.Count() && CompareNoCase(path[common], folder[common]) == 0)
        common++;

    cStr relative;
    for (int i = common; i < folder.Count(); i++) relative.AppendPath("..");
    for (int i = common; i < path.Count(); i++) relative.AppendPath(path[i]);
    Copy(relative.Ptr());
}

/*
================================================================================
Comparison
================================================================================
*/


static inline bool EndsPathPart(char c) { return c == 0 || IsSeparator(c); }

static inline bool EndsInSeparator(const char* text, int length) { return length > 0 && IsSeparator(text[length - 1]); }

// How many characters a limited comparison takes: a trailing separator of a
// path the limit covers whole is left out.
static int ComparedLength(const char* a, const char* b, int n) {
    int lengthA = int(strlen(a));
    if (n == lengthA && EndsInSeparator(a, lengthA)) {
        int m = n - 1;
        if (n == 1) return 0;
        if (int(strlen(b)) == m && EndsInSeparator(b, m)) m--;
        return m;
    }
    if (n == int(strlen(b)) && EndsInSeparator(b, n)) return n - 1;
    return n;
}

int cStr::ComparePath(const char* a, const char* b, int n) {
    int m = n >= 1 ? ComparedLength(a, b, n) : n;
    int i = 0;
    for (; m < 0 || i < m; i++) {
        if (cStr::FoldPathChar(a[i]) != cStr::FoldPathChar(b[i])) break;
        if (a[i] == 0) return 0;
    }
    if (m >= 0 && i == m) {
        if (!EndsPathPart(b[i])) return -1;
        return EndsPathPart(a[i]) ? 0 : 1;
    }

    // A differing component that is a folder sorts after one that is a file.
    bool folderA = strpbrk(a + i, "/\\") != nullptr;
    bool folderB = strpbrk(b + i, "/\\") != nullptr;
    if (folderA != folderB) return folderA ? 1 : -1;
    int d = cStr::FoldPathChar(a[i]) - cStr::FoldPathChar(b[i]);
    return d > 0 ? 1 : -1;
}

/*
================================================================================
Decoding: code page 1251
================================================================================
*/

// iconv's name for the machine's order of UTF-16 units.
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
static const char* const kUtf16Machine = "UTF-16BE";
#else
static const char* const kUtf16Machine = "UTF-16LE";
#endif

/*
================================================================================
cCodePageConverter

The process-wide converter of one code page, opened on first use. A failed
open is remembered and leaves every result empty. iconv keeps state per
converter, so calls take turns.
================================================================================
*/
struct cCodePageConverter {
    iconv_t Handle;
    std::mutex Mutex;

    explicit cCodePageConverter(const char* page) : Handle(iconv_open(kUtf16Machine, page)) {}
    bool IsOpen() const { return Handle != reinterpret_cast<iconv_t>(-1); }
};

static cCodePageConverter* ConverterFor(cStr::CodePage page) {
    switch (page) {
        case cStr::CodePage::Windows1251: {
            static cCodePageConverter* converter = new cCodePageConverter("CP1251");
            return converter;
        }
    }
    return nullptr;
}

// The replacement character stands for a byte the code page leaves undefined.
static const unsigned short kReplacement = 0xFFFD;

void cStr::Decode(CodePage page, cList<unsigned short>* out) const {
    out->Clear();
    cCodePageConverter* converter = ConverterFor(page);
    if (!converter || !converter->IsOpen() || Length == 0) return;

    // Every byte of the code page gives one unit; ten leaves room to spare
    // while the product still fits an int.
    int units = Length <= (1 << 27) ? Length * 10 : Length + 1;
    out->SetCount(units);

    std::lock_guard<std::mutex> lock(converter->Mutex);
    iconv(converter->Handle, nullptr, nullptr, nullptr, nullptr);
    char* in = Str;
    size_t inLeft = size_t(Length);
    char* output = reinterpret_cast<char*>(out->Ptr());
    size_t outLeft = size_t(units) * sizeof(unsigned short);
    bool failed = false;
    while (inLeft > 0) {
        if (iconv(converter->Handle, &in, &inLeft, &output, &outLeft) != size_t(-1)) break;
        // A byte the converter rejects stands alone; the rest is still decoded.
        if (errno != EILSEQ || outLeft < sizeof(unsigned short)) {
            failed = true;
            break;
        }
        memcpy(output, &kReplacement, sizeof(kReplacement));
        output += sizeof(unsigned short);
        outLeft -= sizeof(unsigned short);
        in++;
        inLeft--;
    }
    size_t produced = size_t(units) - outLeft / sizeof(unsigned short);
    out->SetCount(failed ? 0 : int(produced));
}

/*
================================================================================
Decoding: UTF-8

A byte-class table followed by the transitions of a nine-state automaton;
states are multiples of 12, 0 accepts, 12 rejects for good.
================================================================================
*/

static const unsigned char UTF8_Table[364] = {
    // byte classes, 00..FF
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 00..1F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 20..3F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 40..5F
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 60..7F
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,  // 80..9F
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,  // A0..BF
    8, 8, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // C0..DF
    10, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 11, 6, 6, 6, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,  // E0..FF
    // transitions: state (row) x class (column)
    0, 12, 24, 36, 60, 96, 84, 12, 12, 12, 48, 72,      // 0: accept
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,     // 12: reject
    12, 0, 12, 12, 12, 12, 12, 0, 12, 0, 12, 12,        // 24: one continuation byte to go
    12, 24, 12, 12, 12, 12, 12, 24, 12, 24, 12, 12,     // 36: two to go
    12, 12, 12, 12, 12, 12, 12, 24, 12, 12, 12, 12,     // 48: after E0, A0..BF only
    12, 24, 12, 12, 12, 12, 12, 12, 12, 24, 12, 12,     // 60: after ED, 80..9F only (no surrogates)
    12, 12, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12,     // 72: after F0, 90..BF only
    12, 36, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12,     // 84: three to go
    12, 36, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,     // 96: after F4, 80..8F only
};

static const unsigned kUtf8Accept = 0;
static const unsigned kUtf8Reject = 12;

static inline unsigned Utf8Step(unsigned state, unsigned char byte, unsigned* codePoint) {
    unsigned byteClass = UTF8_Table[byte];
    *codePoint = state != kUtf8Accept ? (*codePoint << 6) | (byte & 0x3Fu) : (0xFFu >> byteClass) & byte;
    return UTF8_Table[256 + state + byteClass];
}

bool cStr::DecodeUTF8(cList<unsigned short>* out) const {
    out->Clear();
    if (Length == 0) return true;
    // A byte gives at most one unit (four bytes give two), so Length is enough.
    out->SetCount(Length);
    unsigned short* units = out->Ptr();
    int count = 0;
    unsigned state = kUtf8Accept;
    unsigned codePoint = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(Str);
    for (int i = 0; i < Length; i++) {
        state = Utf8Step(state, bytes[i], &codePoint);
        if (state == kUtf8Reject) break;  // nothing more is appended
        if (state != kUtf8Accept) continue;
        if (codePoint <= 0xFFFF) {
            units[count++] = static_cast<unsigned short>(codePoint);
        } else {
            units[count++] = static_cast<unsigned short>((codePoint >> 10) + 0xD7C0);
            units[count++] = static_cast<unsigned short>((codePoint & 0x3FF) | 0xDC00);
        }
    }
    out->SetCount(count);
    return state == kUtf8Accept;
}

int cStr::CalcUTF8Length(int start) const {
    if (start < 0 || start >= Length) return 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(Str);
    unsigned state = kUtf8Accept;
    unsigned codePoint = 0;
    for (int i = start; i < Length; i++) {
        state = Utf8Step(state, bytes[i], &codePoint);
        if (state == kUtf8Accept) return i - start + 1;
    }
    return Length - start;  // incomplete or invalid: up to the end
}

}  // namespace orvex
