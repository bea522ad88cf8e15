// cRawMesh: the weld tables' release after a split (the split itself is a
// template in cRawSplit.h).
#include "assets/cRawSplit.h"

namespace orvex {

/* ==== cRawMesh weld tables ==== */

void cRawMesh::FreeHashTables() const {
    for (int m = 0; m < HashTables.Count(); m++) {
        cList<HashEntry*>* buckets = HashTables[m];
        for (int k = 0; k < buckets->Count(); k++) {
            HashEntry* entry = (*buckets)[k];
            while (entry) {
                HashEntry* next = entry->Next;
                delete entry;
                entry = next;
            }
        }
        delete buckets;
    }
    HashTables.Free();
}

}  // namespace orvex
