// cCodecObj_Materials: the OBJ reader's material names, kept in the raw mesh's
// list in order of first use, with a hash index from a name to its entry, so
// that choosing a material costs the same with ten names or a hundred thousand.
#pragma once

#include <cstdint>

#include "foundation/cHash.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
cCodecObj_Materials

Names compare with case, as the reader compares them. The index keeps one
chain entry per name; the chains stay about one entry long, as the heads
double with the names.
================================================================================
*/
class cCodecObj_Materials {
public:
    // Indexes the names already in the list (the reader's "default").
    explicit cCodecObj_Materials(cList<cStr>* names);

    // The index of the first entry equal to the length characters at name,
    // -1 when none is.
    int IndexOf(const char* name, int length) const;
    // Appends the name and returns its index; -1, nothing changed, when
    // memory is refused.
    int Add(const char* name, int length);
    // The list and the index emptied.
    void Clear();

private:
    // The chain key of a name. Not cHash::GenerateKey: its weighted byte sum
    // gives names that differ only in a few digits (m1 ... m100000) a few
    // thousand keys in all, so chains would grow with the names; a text can
    // also be made to hit one key. A mixing hash from a seed drawn per index
    // keeps the chains short even for names chosen against it.
    int KeyOf(const char* name, int length) const;
    void Link(int index);
    // Doubles the heads and links every name again.
    void Rehash();

    cList<cStr>* m_Names;
    cHash m_Index;
    uint32_t m_Seed;
};

}  // namespace orvex
