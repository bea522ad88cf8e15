#include "classengine/cXml.h"

#include <climits>
#include <cstring>
#include <new>

#include "foundation/cLog.h"
#include "foundation/cPool.h"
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

static inline bool IsRunBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/*
================================================================================
Nodes
================================================================================
*/
cXml::~cXml() { ClearAll(); }

cXml* cXml::New(const char* name) {
#ifdef ORVEX_XML_HEAP_NODES
    void* block = ::operator new(sizeof(cXml));
#else
    void* block = cPool::Alloc(int(sizeof(cXml)));
#endif
    cXml* node = new (block) cXml();
    if (name) node->Name = name;
    return node;
}

void cXml::Free(cXml* node) {
    if (!node) return;
    node->~cXml();
#ifdef ORVEX_XML_HEAP_NODES
    ::operator delete(node);
#else
    cPool::Free(reinterpret_cast<unsigned char*>(node), int(sizeof(cXml)));
#endif
}

void cXml::ClearAll() {
    FileText.Clear();
    Name.Clear();
    Body.Clear();
    for (int i = 0; i < SubQuotes.Count(); i++) Free(SubQuotes[i]);
    SubQuotes.Clear();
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
    SubQuotes.Add(node);
    return SubQuotes.Count();
}

int cXml::AddSubQuote(const char* name, const char* text) {
    cXml* node = New(name);
    node->Body = text;
    return AddSubQuote(node);
}

int cXml::AddSubQuote(const char* name, int value) {
    cXml* node = New(name);
    node->Assign_int(value);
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
int cXml::Load(const char* text) { return Parse(text, 0); }

// The text of a run between two tags, when it holds anything but blanks, tabs
// and line ends: without those at its ends, replacing any text found before.
void cXml::SetBodyFromRun(const char* start, const char* end) {
    while (start < end && IsRunBlank(*start)) start++;
    if (start == end) return;
    while (IsRunBlank(end[-1])) end--;
    Body.Copy(start, 0, int(end - start));
}

// "&lt" becomes '<' and "&gt" becomes '>'. The two sequences cannot overlap or
// form anew, so one pass gives what two passes (first "&lt", then "&gt") give.
void cXml::UnescapeBody() {
    if (Body.Length < 3 || !memchr(Body.Ptr(), '&', size_t(Body.Length))) return;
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

int cXml::Parse(const char* text, int depth) {
    if (!text || !*text) {
        UnescapeBody();
        return 0;
    }
    Name.Clear();
    const char* open = strchr(text, '<');
    if (!open || open[1] == '/') return -1;
    const char* nameEnd = strchr(open + 1, '>');
    if (!nameEnd) return -1;
    Name.Copy(open + 1, 0, int(nameEnd - open - 1));

    const char* position = nameEnd + 1;
    for (;;) {
        const char* tag = strchr(position, '<');
        if (!tag) return -1;
        SetBodyFromRun(position, tag);
        if (tag[1] == '/') {
            // Compared over the name's length only: "</abc>" closes <a>.
            if (strncmp(tag + 2, Name.Ptr(), size_t(Name.Length)) != 0) return -1;
            const char* close = strchr(tag + 2 + Name.Length, '>');
            if (!close) return -1;
            UnescapeBody();
            ptrdiff_t consumed = close - text + 1;
            return consumed > INT_MAX ? -1 : int(consumed);
        }
        if (depth >= MaxDepth) return -1;
        cXml* child = New(nullptr);
        SubQuotes.Add(child);
        int used = child->Parse(tag, depth + 1);
        if (used < 0) return -1;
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
    out->Resize(int(grown > need ? (grown > INT_MAX / 2 ? need : grown) : need), true);
    return true;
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

bool cXml::Write(cStr* out, int depth) const {
    bool children = SubQuotes.Count() > 0;
    if (!AppendBlanks(out, depth) || !AppendText(out, "<", 1) || !AppendText(out, Name.Ptr(), Name.Length) ||
        !AppendText(out, ">", 1))
        return false;
    if (children && !AppendText(out, "\n", 1)) return false;
    if (Body.Length > 0) {
        if (children && !AppendBlanks(out, depth + 1)) return false;
        if (!AppendEscaped(out, Body)) return false;
        if (children && !AppendText(out, "\n", 1)) return false;
    }
    for (int i = 0; i < SubQuotes.Count(); i++)
        if (!SubQuotes[i]->Write(out, depth + 1)) return false;
    if (children && depth > 0 && !AppendBlanks(out, depth)) return false;
    return AppendText(out, "</", 2) && AppendText(out, Name.Ptr(), Name.Length) && AppendText(out, ">\n", 2);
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
    // The text ends at its first zero byte.
    bool parsed = FileText.Ptr()[0] != 0 && Load(FileText.Ptr()) != -1;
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
