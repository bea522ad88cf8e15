// cXml: one element node of the engine's XML dialect, a strict subset of XML
// with elements, tags and text only ("&lt" and "&gt" without ';' stand for the
// brackets inside text). Reflected objects, the editor's clipboard and copies
// are written and read through trees of these nodes.
#pragma once

#include "foundation/cFile.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

class cXml;

// A node's child list takes its block from the block pool, as the nodes do:
// a large tree holds a great many short lists, which the heap would hand out
// and take back one call at a time and then merge.
struct cXml_ChildListPolicy : cList_Container<cXml*> {
    template <size_t Alignment>
    static void* AllocateBlock(size_t bytes) { return Take(bytes); }
    template <size_t Alignment>
    static void ReleaseBlock(void* block, size_t bytes) { Give(block, bytes); }
    static void* Take(size_t bytes);
    static void Give(void* block, size_t bytes);
};

/*
================================================================================
cXml

A node owns its children. Children made by the parser, by AddSubQuote(name,
...) and by New are pooled blocks of the node's size that go back through
Free; a root is an ordinary object (on the stack or static).

Sections of the implementation (cXml.cpp):
  Nodes     construction, children, text
  Parsing   Load and its depth limit
  Writing   PutTagsIntoString
  Files     ReadFromFile, WriteToFile
and cXmlExcerpt.cpp: PutExcerptIntoString.
================================================================================
*/
class cXml {
public:
    cStr Name;                // the whole text between '<' and '>' of the opening tag
    cList<cXml*, cXml_ChildListPolicy> SubQuotes;  // children in document order, owned
    cStr Body;                // the element's text, without the escapes
    cStr FileText;            // work buffer while the node is read or written as a file
    bool IsList;              // set by the object writer on a list member's node

    // Nesting deeper than this fails the parse: the parser recurses once per level.
    static const int MaxDepth = 1000;
    // Text the writer produces for a file before its buffer has to grow.
    static const int FileReserve = 1048576;

    cXml() : IsList(false) {}
    explicit cXml(const char* name) : Name(name), IsList(false) {}
    ~cXml();
    cXml(const cXml&) = delete;
    cXml& operator=(const cXml&) = delete;

    // --- nodes ---

    // A new empty pooled node with that name (null: empty), owned by the caller
    // until it is handed to AddSubQuote. Null when memory for the node or its
    // name is refused.
    static cXml* New(const char* name);
    // Clears a pooled node and gives its block back. Null is ignored.
    static void Free(cXml* node);
    // Empties name, text and work buffer, frees every child; IsList false.
    void ClearAll();

    int GetNSubQuotes() const { return SubQuotes.Count(); }
    // The child at index; null outside 0..count-1.
    cXml* GetSubQuote(int index) const;
    // The first child named name exactly; null when none.
    cXml* GetSubQuote(const char* name) const;
    const char* GetQuoteName() const { return Name.Ptr(); }
    void SetQuoteName(const char* name) { Name = name; }
    const char* Get_string() const { return Body.Ptr(); }
    void Assign_string(const char* text) { Body = text; }
    void Assign_string(const cStr& text) { Body = text; }
    // The text becomes the decimal form of value.
    void Assign_int(int value);

    // Appends a pooled node as the last child; returns the new child count.
    // The node is the tree's from then on: when the child list cannot grow it
    // is freed and the result is -1, as for a null node.
    int AddSubQuote(cXml* node);
    // Appends a new pooled child with that name and text; returns the new
    // child count, -1 (nothing added) when memory is refused.
    int AddSubQuote(const char* name, const char* text);
    int AddSubQuote(const char* name, int value);
    // Frees a child and moves the later ones down; a bad index does nothing.
    void DelSubQuote(int index);
    // Takes a child out without freeing it (the caller owns it); null for a bad index.
    cXml* RemoveSubQuote(int index);

    // --- parsing ---

    // Parses one element into this node: the characters consumed up to and
    // including its closing tag's '>', or -1 on a syntax error or nesting
    // deeper than MaxDepth, after which the node may hold a partly built
    // tree. OutOfMemory when a node or a text's buffer is refused: the node is
    // then left without name, text and children, and a class-engine warning
    // says so. A null or empty text only replaces the escapes of the present
    // text.
    int Load(const char* text);
    static const int OutOfMemory = -2;

    // --- writing ---

    // Appends the node and its subtree, indented one blank per level from
    // depth, lines ending in '\n'. Returns 0; -1 (nothing more appended) when
    // the text would not fit a string.
    int PutTagsIntoString(cStr* out, int depth) const;
    // Appends the first count characters of the text PutTagsIntoString(out,
    // 0) would append, and writes no more of the node: a report quotes a
    // node of any size at the cost of its excerpt. True when that text goes
    // on past them.
    bool PutExcerptIntoString(cStr* out, int count) const;

    // --- files ---

    // Parses the file's bytes; false for an empty text, a syntax error, or
    // memory refused (with the warning Load gives).
    bool ReadFromFile(const cFile& file);
    // Loads the file through the file layer (warning when it cannot) and parses it.
    bool ReadFromFile(const char* path);
    // Replaces the file's content by the written tree.
    void WriteToFile(cFile* file);
    // Writes the tree and stores it through the file layer (replacing the old
    // file safely); false when the text could not be made or stored.
    bool WriteToFile(const char* path);

private:
    // Room for a parsed element's short name and text, each with its 0, so
    // that most elements need no string buffers of their own (see
    // cStr::Borrow). Sized to fill the node's 128-byte pool block.
    static const int InlineBytes = 71;
    char Inline[InlineBytes];

    int Parse(const char* text, const char* end, int depth);
    bool SetParsed(cStr* text, const char* from, int count);
    char* InlineRoom(const cStr& text, int count);
    void FreeChildren();
    static void PrefetchAhead(cXml* const* children, int i, int count, int step);
    const char* ReadRun(const char* p, const char* end, bool* escaped, bool* refused);
    void UnescapeBody();
    bool Write(cStr* out, int depth) const;
    bool WriteHead(cStr* out, int depth) const;
    bool AppendClosingTag(cStr* out) const;
};

}  // namespace orvex
