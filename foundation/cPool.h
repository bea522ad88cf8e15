// cPool: thread-safe allocator of 8 to 128-byte blocks from pages of 512
// blocks that are never released; larger requests go to the general heap.
// Blocks carry no header, so freeing needs the size given to Alloc. When the
// heap refuses a page or a block, Alloc returns null (cPoolMemory.h).
#pragma once

#include "foundation/cList.h"
#include "foundation/cPoolBatch.h"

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

    // Takes a block of the class, adding a page when none is free; null when
    // the page is refused.
    unsigned char* Allocate();
    // Allocates a page and pushes its blocks on Free in ascending address
    // order; false, nothing changed, when memory is refused. Free keeps room
    // for every block of the class, so giving one back never allocates.
    bool AddPage();
};

// The five size classes (8, 16, 32, 64, 128 bytes); all null until the first
// Alloc or Free, which creates all five.
extern cPool_Store* ORVEX_POOL[5];

struct cPool_Debug {
    static int UsedCount;  // pooled blocks currently handed out (heap blocks not counted)
};

class cPool {
public:
    // A block of at least size bytes; null for size <= 0 and when memory is
    // refused, which the caller must check. Inside a batch
    // (cPoolBatch.h) a pooled block comes off the thread's own stack.
    static unsigned char* Alloc(int size) {
        if (size > 0 && size <= 128 && cPool_ThisThread.Depth > 0) {
            cPool_ThreadBatch::BlockTop& top = cPool_ThisThread.Blocks[ClassOf(size)];
            if (top.Count > 0) {
                cPool_ThisThread.UsedDelta++;
                return top.Pop();
            }
        }
        return AllocSlow(size);
    }

    // Gives a block back; size must be the size given to Alloc. Null is ignored.
    static void Free(unsigned char* block, int size) {
        if (block && size <= 128 && cPool_ThisThread.Depth > 0) {
            cPool_ThreadBatch::BlockTop& top = cPool_ThisThread.Blocks[ClassOf(size)];
            if (!top.IsFull()) {
                cPool_ThisThread.UsedDelta--;
                top.Push(block);
                return;
            }
        }
        FreeSlow(block, size);
    }

    // Size class of a request (index into ORVEX_POOL); any size <= 8, also 0
    // or negative, is the 8-byte class.
    static int ClassOf(int size) {
        if (size <= 8) return 0;
        if (size <= 16) return 1;
        if (size <= 32) return 2;
        if (size <= 64) return 3;
        return 4;
    }

private:
    friend class cPool_Batch;
    static unsigned char* AllocSlow(int size);
    static void FreeSlow(unsigned char* block, int size);
    // Gives back every block the thread's batch holds (its outermost scope closes).
    static void ReturnBatch();
};

}  // namespace orvex
