// cHash: an index hash table of integers. It maps keys to chains of element
// indices that the caller keeps in arrays of its own: one chain head per key
// and one chain link per element, nothing else.
#pragma once

#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cHash

Unallocated (after Init or Free) both arrays point at the shared one-entry
table INVALID_INDEX (-1) and ReadMask is 0; allocated, ReadMask is -1.
================================================================================
*/
class cHash {
public:
    int* Heads;        // first element index per key, -1 = empty chain
    int* Chain;        // next element index per element, -1 = end of chain
    int HeadsSize;     // entries in Heads; a power of two
    int ChainSize;     // entries in Chain
    int Granularity;   // step by which Chain grows; 1024
    int KeyMask;       // HeadsSize - 1
    int ReadMask;      // 0 while unallocated, -1 once allocated

    static int INVALID_INDEX[1];

    explicit cHash(int headsSize = 1024, int chainSize = 1024) { Init(headsSize, chainSize); }
    cHash(const cHash&) = delete;
    cHash& operator=(const cHash&) = delete;
    ~cHash() { Free(); }

    // Records the sizes without allocating.
    void Init(int headsSize, int chainSize);
    // Frees any arrays, then allocates both filled with -1.
    void Allocate(int headsSize, int chainSize);
    // Frees the arrays (never INVALID_INDEX) and points both back at it.
    void Free();
    // Makes Chain at least size long, in steps of Granularity; unallocated,
    // only the size is recorded.
    void ResizeIndex(int size);
    // Quality of the key distribution in percent (100 for none or one element).
    int CalcSpread() const;
    // Sum of (signed char) c · (119 + position), masked; foldCase counts
    // 'A'..'Z' as 'a'..'z'.
    int GenerateKey(const char* text, bool foldCase) const;
    // x, y, z truncated toward zero and added, masked.
    int GenerateKey(const cVec3& v) const;

private:
    bool IsAllocated(const int* array) const { return array != INVALID_INDEX; }
};

}  // namespace orvex
