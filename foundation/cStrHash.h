// cStrHash: a sorted index from strings to the order in which they were added,
// searched by halving. The class registry and the enumerations use it.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

class cStrHash {
public:
    struct StrIndex {
        cStr Str;
        int Index;
        // cStr::Compare of the two strings.
        static int Compare(const StrIndex* a, const StrIndex* b);
    };

    cList<StrIndex> List;  // kept sorted by StrIndex::Compare

    // Adds a name (null ignored); duplicates are stored.
    void Add(const char* name);
    // The insertion index stored with the name (case-sensitive), -1 when absent;
    // among duplicates the one that sorts first.
    int IndexOf(const char* name) const;
};

}  // namespace orvex
