// cPool: thread-safe allocator of 8 to 128-byte blocks from pages of 512
// blocks that are never released; larger requests go to the general heap.
// Blocks carry no header, so freeing needs the size given to Alloc.
#pragma once

#include "foundation/cList.h"

namespace orvex {

/*
================================================================================
cPool_Store

One size class: its pages (kept only to stay reachable) and its free blocks,
used as a stack so the last freed block is the next one handed out.
================================================================================
*/
struct cPool_Store {
    int ElementSize;
    int ElementsPerPage;
    cList<unsigned char*> Pages;
    cList<unsigned char*> Free;

    explicit cPool_Store(int elementSize) : ElementSize(elementSize), ElementsPerPage(512) {}

    // Takes a block of the class, adding a page when none is free.
    unsigned char* Allocate();
};

// The five size classes (8, 16, 32, 64, 128 bytes); all null until the first
// Alloc or Free, which creates all five.
extern cPool_Store* ORVEX_POOL[5];

struct cPool_Debug {
    static int UsedCount;  // pooled blocks currently handed out (heap blocks not counted)
};

class cPool {
public:
    // A block of at least size bytes; null for size <= 0.
    static unsigned char* Alloc(int size);
    // Gives a block back; size must be the size given to Alloc. Null is ignored.
    static void Free(unsigned char* block, int size);
};

}  // namespace orvex
