#include "classengine/cXml.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "classengine/cClassPrintError.h"
#include "classengine/cXmlScan.h"
#include "foundation/cLog.h"
#include "foundation/cPool.h"
#include "foundation/cPoolBatch.h"
#include "foundation/cPoolMemory.h"
#include "io/cIO.h"

namespace orvex {

/*
================================================================================
Sections
  Nodes     pooled blocks, children, text
  Parsing   Load: tags, text runs, closing tags, depth limit
  Writing   PutTagsIntoString with escapes and geometric growth
  Files     ReadFromFile, WriteToFile
================================================================================
*/

// Under AddressSanitizer nodes come from the heap, so that it sees their
// lifetimes; pooled blocks are never returned to the system and would hide a
// node used after Free.
#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_XML_HEAP_NODES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_XML_HEAP_NODES 1
#endif
#endif

/*
================================================================================
Nodes
================================================================================
*/
static_assert(sizeof(cXml) <= 128, "a node and its inline room fill one pooled block");

// The strings' buffers go back by the members' destructors, so they are
// released without being emptied first.
cXml::~cXml() {
    if (SubQuotes.Count() == 0) return;
    cPool_Batch batch;  // a whole tree goes back to the pools
    FreeChildren();
}

cXml* cXml::New(const char* name) {
#ifdef ORVEX_XML_HEAP_NODES
    void* block = cPool_Memory::Allocate(sizeof(cXml), alignof(cXml));
#else
    void* block = cPool::Alloc(int(sizeof(cXml)));
#endif
    if (!block) return nullptr;
    cXml* node = new (block) cXml();
    if (!name || !*name) return node;
    node->Name = name;
    if (node->Name.IsEmpty()) {  // the name's buffer was refused
        Free(node);
        return nullptr;
    }
    return node;
}

void cXml::Free(cXml* node) {
    if (!node) return;
    node->~cXml();
#ifdef ORVEX_XML_HEAP_NODES
    cPool_Memory::Release(node);
#else
    cPool::Free(reinterpret_cast<unsigned char*>(node), int(sizeof(cXml)));
#endif
}

// Lists too long for a pooled block come from the heap directly, through the
// pools' own source, so that they are refused (null, the list unchanged) the
// same way instead of throwing.
void* cXml_ChildListPolicy::Take(size_t bytes) {
#ifndef ORVEX_XML_HEAP_NODES
    if (bytes <= 128) return cPool::Alloc(int(bytes));
#endif
    return cPool_Memory::Allocate(bytes, alignof(std::max_align_t));
}

void cXml_ChildListPolicy::Give(void* block, size_t bytes) {
#ifndef ORVEX_XML_HEAP_NODES
    if (bytes <= 128) {
        cPool::Free(static_cast<unsigned char*>(block), int(bytes));
        return;
    }
#endif
    (void)bytes;
    cPool_Memory::Release(block);
}

// A large tree is scattered over more memory than the caches hold, so a walk
// over the children fetches the node eight steps ahead of the present one,
// and the buffers of the node four steps ahead (which has arrived by then).
// The steps are +1 for a walk from first to last, -1 for the reverse.
// Always inlined: prefetches have no effect the compiler counts, so a call to
// an out-of-line copy is deleted as doing nothing.
__attribute__((always_inline)) inline void cXml::PrefetchAhead(cXml* const* children, int i, int count, int step) {
    int far = i + 8 * step;
    if (far >= 0 && far < count) __builtin_prefetch(children[far]);
    int near = i + 4 * step;
    if (near < 0 || near >= count) return;
    const cXml* next = children[near];
    if (next->Name.Str) __builtin_prefetch(next->Name.Str);
    if (next->Body.Str) __builtin_prefetch(next->Body.Str);
    if (const void* grandchildren = next->SubQuotes.Ptr()) __builtin_prefetch(grandchildren);
}

// The nodes this walk frees next lie just above the present one (see
// FreeChildren), also where the look-ahead in a short child list ends; the
// walk would otherwise wait for memory at nearly every node. Prefetching an
// address outside any block is harmless; a tree built in another order only
// gains nothing.
static inline void PrefetchAbove(const cXml* node) {
    __builtin_prefetch(reinterpret_cast<const void*>(uintptr_t(node) + 2048));
    __builtin_prefetch(reinterpret_cast<const void*>(uintptr_t(node) + 4096));
}

// Children last to first, each after its own subtree: with a node's texts
// given back after its children and before the node, a tree goes back in the
// reverse of the order the parser took its blocks. The pools hand out the
// last freed block first, so the next parse gets the same memory in the same
// order, and both that parse and this walk go through memory in sequence
// (this walk upwards) instead of jumping between scattered blocks. The caller
// holds a batch.
void cXml::FreeChildren() {
    int count = SubQuotes.Count();
    cXml** children = SubQuotes.Ptr();
    for (int i = count - 1; i >= 0; i--) {
        PrefetchAhead(children, i, count, -1);
        PrefetchAbove(children[i]);
        Free(children[i]);
    }
    SubQuotes.Clear();
}

void cXml::ClearAll() {
    FileText.Clear();
    Name.Clear();
    Body.Clear();
    if (SubQuotes.Count() > 0) {
        cPool_Batch batch;
        FreeChildren();
    }
    IsList = false;
}

cXml* cXml::GetSubQuote(int index) const {
    if (index < 0 || index >= SubQuotes.Count()) return nullptr;
    return SubQuotes[index];
}

cXml* cXml::GetSubQuote(const char* name) const {
    for (int i = 0; i < SubQuotes.Count(); i++)
        if (SubQuotes[i]->Name == name) return SubQuotes[i];
    return nullptr;
}

void cXml::Assign_int(int value) {
    Body.Clear();
    Body.Append(value);
}

int cXml::AddSubQuote(cXml* node) {
    if (!node) return -1;
    if (SubQuotes.Add(node) < 0) {
        Free(node);
        return -1;
    }
    return SubQuotes.Count();
}

int cXml::AddSubQuote(const char* name, const char* text) {
    cXml* node = New(name);
    if (!node) return -1;
    node->Body = text;
    if (text && *text && node->Body.IsEmpty()) {
        Free(node);
        return -1;
    }
    return AddSubQuote(node);
}

int cXml::AddSubQuote(const char* name, int value) {
    cXml* node = New(name);
    if (!node) return -1;
    node->Assign_int(value);
    if (node->Body.IsEmpty()) {
        Free(node);
        return -1;
    }
    return AddSubQuote(node);
}

void cXml::DelSubQuote(int index) { Free(RemoveSubQuote(index)); }

cXml* cXml::RemoveSubQuote(int index) {
    cXml* node = GetSubQuote(index);
    if (node) SubQuotes.RemoveAt(index);
    return node;
}

/*
================================================================================
Parsing
================================================================================
*/
int cXml::Load(const char* text) {
    if (!text || !*text) {
        UnescapeBody();
        return 0;
    }
    int used;
    {
        cPool_Batch batch;  // every element takes a node and a string or two
        // The text ends at its first zero byte; knowing where lets the scans
        // below search blocks of bytes.
        used = Parse(text, text + strlen(text), 0);
        if (used == OutOfMemory) {
            // What was read gives its memory back before the warning needs some.
            Name.Clear();
            Body.Clear();
            FreeChildren();
        }
    }
    if (used == OutOfMemory) cClassPrintError("Not enough memory to read XML; nothing read.");
    return used;
}

// Reads the run of text from p up to the next tag and returns that tag's
// '<', or null at the end of the text. A run that holds anything but blanks,
// tabs and line ends becomes the text, without those at its ends, replacing
// any text found before; *escaped then tells whether that text may hold
// escapes. Null with *refused set when the text's buffer is refused.
const char* cXml::ReadRun(const char* p, const char* end, bool* escaped, bool* refused) {
    p = cXmlScan_SkipBlanks(p, end);
    if (p == end) return nullptr;
    if (*p == '<') return p;
    const char* start = p;
    const char* tag = cXmlScan_FindTag(p, end, escaped);
    if (!tag) return nullptr;
    const char* last = tag;
    while (cXmlScan_IsBlank(last[-1])) last--;
    if (SetParsed(&Body, start, int(last - start))) return tag;
    *refused = true;
    return nullptr;
}

// text (the name or the text) becomes count characters at from: in the node's
// inline room when it fits there, else in a buffer of the string's own. False
// when that buffer is refused.
bool cXml::SetParsed(cStr* text, const char* from, int count) {
    char* room = InlineRoom(*text, count);
    if (!room) {
        text->Copy(from, 0, count);
        // A refused copy leaves the string as it was; a done one has room for
        // the text and its 0 in a buffer of its own.
        return text->Capacity > count;
    }
    cXmlScan_Copy(room, from, count);
    room[count] = 0;
    text->Borrow(room, count);
    return true;
}

// Where count characters for text fit in the inline room, after what the
// other string keeps there; null when they do not, or when text has a buffer
// already (a node parsed again keeps using its strings' own buffers).
char* cXml::InlineRoom(const cStr& text, int count) {
    if (text.Str) return nullptr;
    const cStr& other = &text == &Name ? Body : Name;
    uintptr_t offset = uintptr_t(other.Str) - uintptr_t(Inline);
    int used = offset < uintptr_t(InlineBytes) ? int(offset) + other.Length + 1 : 0;
    return count < InlineBytes - used ? Inline + used : nullptr;
}

// "&lt" becomes '<' and "&gt" becomes '>'. The two sequences cannot overlap or
// form anew, so one pass gives what two passes (first "&lt", then "&gt") give.
void cXml::UnescapeBody() {
    if (Body.Length < 3 || !cXmlScan_Find(Body.Str, Body.Str + Body.Length, '&')) return;
    char* text = Body.Str;
    int to = 0;
    for (int from = 0; from < Body.Length; from++) {
        char c = text[from];
        if (c == '&' && from + 2 < Body.Length && text[from + 2] == 't' &&
            (text[from + 1] == 'l' || text[from + 1] == 'g')) {
            c = text[from + 1] == 'l' ? '<' : '>';
            from += 2;
        }
        text[to++] = c;
    }
    text[to] = 0;
    Body.Length = to;
}

// Compared over the name's length only, so "</abc>" closes <a>; a text that
// ends first does not match.
static bool ClosesName(const char* p, const char* end, const cStr& name) {
    return end - p >= name.Length && cXmlScan_Equal(p, name.Ptr(), name.Length);
}

// text is not empty and end is its terminating zero.
int cXml::Parse(const char* text, const char* end, int depth) {
    if (Name.Length > 0) Name.Clear();  // a new node's name has nothing to clear
    const char* open = *text == '<' ? text : cXmlScan_Find(text, end, '<');
    if (!open || open[1] == '/') return -1;
    const char* nameEnd = cXmlScan_Find(open + 1, end, '>');
    if (!nameEnd) return -1;
    if (!SetParsed(&Name, open + 1, int(nameEnd - open - 1))) return OutOfMemory;

    const char* position = nameEnd + 1;
    bool escaped = Body.Length > 0;  // a text the node held before may have escapes
    for (;;) {
        bool refused = false;
        const char* tag = ReadRun(position, end, &escaped, &refused);
        if (!tag) return refused ? OutOfMemory : -1;
        if (tag[1] == '/') {
            if (!ClosesName(tag + 2, end, Name)) return -1;
            const char* close = tag + 2 + Name.Length;
            if (*close != '>') close = cXmlScan_Find(close, end, '>');
            if (!close) return -1;
            if (escaped) UnescapeBody();
            ptrdiff_t consumed = close - text + 1;
            return consumed > INT_MAX ? -1 : int(consumed);
        }
        if (depth >= MaxDepth) return -1;
        cXml* child = New(nullptr);
        if (AddSubQuote(child) < 0) return OutOfMemory;
        int used = child->Parse(tag, end, depth + 1);
        if (used < 0) return used;
        position = tag + used;
    }
}

/*
================================================================================
Writing
================================================================================
*/

// Room for count more characters. Growth doubles: the string's own steps stay
// at 1 KiB above 32 KiB, which would copy a large document over and over.
static bool Reserve(cStr* out, long long count) {
    long long need = (long long)out->Length + count + 1;
    if (need > INT_MAX / 2) return false;
    if (need <= out->Capacity) return true;
    long long grown = (long long)out->Capacity * 2;
    return out->Resize(int(grown > need ? (grown > INT_MAX / 2 ? need : grown) : need), true);
}

static bool AppendText(cStr* out, const char* text, int count) {
    if (!Reserve(out, count)) return false;
    out->Append(text, 0, count);
    return true;
}

static bool AppendBlanks(cStr* out, int count) {
    if (!Reserve(out, count)) return false;
    out->Append(' ', count);
    return true;
}

// '<' and '>' become "&lt" and "&gt"; nothing else is escaped.
static bool AppendEscaped(cStr* out, const cStr& text) {
    const char* p = text.Ptr();
    const char* end = p + text.Length;
    while (p < end) {
        const char* run = p;
        while (p < end && *p != '<' && *p != '>') p++;
        if (!AppendText(out, run, int(p - run))) return false;
        if (p == end) break;
        if (!AppendText(out, *p == '<' ? "&lt" : "&gt", 3)) return false;
        p++;
    }
    return true;
}

// Whether count more characters fit the buffer as it is. Then the piecewise
// appends would neither grow nor fail, and the writer puts the characters in
// place itself; otherwise it appends piece by piece, growing as they do. A
// count that overestimates only sends more pieces the piecewise way.
static bool Fits(const cStr* out, long long count) {
    long long need = (long long)out->Length + count + 1;
    return need <= INT_MAX / 2 && need <= out->Capacity;
}

static char* PutBlanks(char* p, int count) {
    for (int i = 0; i < count; i++) p[i] = ' ';
    return p + count;
}

static char* PutText(char* p, const char* text, int count) {
    cXmlScan_Copy(p, text, count);
    return p + count;
}

// At most three characters per character of text: '<' and '>' become "&lt"
// and "&gt".
static char* PutEscaped(char* p, const cStr& text) {
    const char* from = text.Ptr();
    const char* end = from + text.Length;
    for (;;) {
        const char* bracket = cXmlScan_FindBracket(from, end);
        if (!bracket) return PutText(p, from, int(end - from));
        p = PutText(p, from, int(bracket - from));
        p = PutText(p, *bracket == '<' ? "&lt" : "&gt", 3);
        from = bracket + 1;
    }
}

static void Finish(cStr* out, char* end) {
    out->Length = int(end - out->Str);
    *end = 0;
}

// "<Name>", then for a node with children a line end and the text on a line
// of its own one blank deeper; for a leaf the text and the closing tag.
bool cXml::WriteHead(cStr* out, int depth) const {
    bool children = SubQuotes.Count() > 0;
    long long escaped = 3LL * Body.Length;  // at most
    long long count = depth + 2LL + Name.Length;
    if (children) {
        count += 1 + (Body.Length > 0 ? depth + 2LL + escaped : 0);
    } else {
        count += escaped + 4LL + Name.Length;
    }
    if (Fits(out, count)) {
        char* p = PutBlanks(out->Str + out->Length, depth);
        *p++ = '<';
        p = PutText(p, Name.Ptr(), Name.Length);
        *p++ = '>';
        if (children) {
            *p++ = '\n';
            if (Body.Length > 0) {
                p = PutBlanks(p, depth + 1);
                p = PutEscaped(p, Body);
                *p++ = '\n';
            }
        } else {
            p = PutEscaped(p, Body);
            p = PutText(p, "</", 2);
            p = PutText(p, Name.Ptr(), Name.Length);
            p = PutText(p, ">\n", 2);
        }
        Finish(out, p);
        return true;
    }
    if (!AppendBlanks(out, depth) || !AppendText(out, "<", 1) || !AppendText(out, Name.Ptr(), Name.Length) ||
        !AppendText(out, ">", 1))
        return false;
    if (children && !AppendText(out, "\n", 1)) return false;
    if (Body.Length > 0) {
        if (children && !AppendBlanks(out, depth + 1)) return false;
        if (!AppendEscaped(out, Body)) return false;
        if (children && !AppendText(out, "\n", 1)) return false;
    }
    return children || AppendClosingTag(out);
}

bool cXml::AppendClosingTag(cStr* out) const {
    return AppendText(out, "</", 2) && AppendText(out, Name.Ptr(), Name.Length) && AppendText(out, ">\n", 2);
}

bool cXml::Write(cStr* out, int depth) const {
    if (!WriteHead(out, depth)) return false;
    int count = SubQuotes.Count();
    if (count == 0) return true;
    cXml* const* children = SubQuotes.Ptr();
    for (int i = 0; i < count; i++) {
        PrefetchAhead(children, i, count, 1);
        if (!children[i]->Write(out, depth + 1)) return false;
    }
    // The closing tag of a node with children, on its own line at its depth
    // (the root's without indentation).
    int blanks = depth > 0 ? depth : 0;
    if (Fits(out, blanks + 4LL + Name.Length)) {
        char* p = PutBlanks(out->Str + out->Length, blanks);
        p = PutText(p, "</", 2);
        p = PutText(p, Name.Ptr(), Name.Length);
        Finish(out, PutText(p, ">\n", 2));
        return true;
    }
    if (blanks > 0 && !AppendBlanks(out, blanks)) return false;
    return AppendClosingTag(out);
}

int cXml::PutTagsIntoString(cStr* out, int depth) const {
    int start = out->Length;
    if (Write(out, depth < 0 ? 0 : depth)) return 0;
    out->Length = start;  // a text too long for a string: nothing half written
    if (out->Str) out->Str[start] = 0;
    return -1;
}

/*
================================================================================
Files
================================================================================
*/
bool cXml::ReadFromFile(const cFile& file) {
    if (file.Size() == 0) return false;
    FileText.Copy(reinterpret_cast<const char*>(file.Data.Ptr()), 0, file.Size());
    if (FileText.Length != file.Size()) {  // its buffer was refused
        cClassPrintError("Not enough memory to read XML; nothing read.");
        return false;
    }
    // The text ends at its first zero byte.
    bool parsed = FileText.Ptr()[0] != 0 && Load(FileText.Ptr()) >= 0;
    FileText = cStr();
    return parsed;
}

bool cXml::ReadFromFile(const char* path) {
    cLog::Message(" # Loading xml file \"%s\"...", path ? path : "");
    FileText = cStr();
    cFile file;
    if (!cIO::LoadFile(path, &file, true)) return false;
    return ReadFromFile(file);
}

void cXml::WriteToFile(cFile* file) {
    file->Clear();
    FileText.Clear();
    FileText.Resize(FileReserve + 1, false);
    FileText.Clear();
    if (PutTagsIntoString(&FileText, 0) == 0) file->WriteBytes(FileText.Ptr(), FileText.Length);
    FileText = cStr();
}

bool cXml::WriteToFile(const char* path) {
    cLog::Message(" # Saving xml file \"%s\"...", path ? path : "");
    cFile file;
    WriteToFile(&file);
    if (file.Size() == 0) return false;
    return cIO::SaveFile(path, file, false, true);
}

}  // namespace orvex
