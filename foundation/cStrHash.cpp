/*
 * Keeps names with their insertion order in a list that is re-sorted after each Add, and finds a
 * name by binary search for the first entry that does not sort below it.
 */
#include "foundation/cStrHash.h"

namespace orvex {

int cStrHash::StrIndex::Compare(const StrIndex* a, const StrIndex* b) { return cStr::Compare(a->Str, b->Str); }

void cStrHash::Add(const char* name) {
    if (!name) return;
    StrIndex row;
    row.Str = name;
    row.Index = List.Count();
    List.Add(row);
    List.Sort(0, List.Count(), &StrIndex::Compare);
}

int cStrHash::IndexOf(const char* name) const {
    if (!name || List.Count() == 0) return -1;
    int lo = 0;
    int hi = List.Count() - 1;
    // lo ends on the first entry not below name, so duplicates resolve to the first one in sorted
    // order.
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (cStr::Compare(name, List[mid].Str) > 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return cStr::Compare(List[lo].Str, name) == 0 ? List[lo].Index : -1;
}

}  // namespace orvex
