// cPool_Memory: where the block pool and the string pool take memory from the
// general heap, and what becomes of a request the heap refuses.
#pragma once

#include <cstddef>

namespace orvex {

/*
================================================================================
cPool_Memory

A refused request is a null result, never an abort: the pool that asked gives
null to its caller (cPool::Alloc, the string slots), and a string that cannot
grow stays as it was (cStr.h). Every refusal is counted; the first one of the
process is reported at once on standard error (without allocating, under any
lock) and as a line of the log with the next logged line.
================================================================================
*/
class cPool_Memory {
public:
    // bytes aligned to alignment (a power of two); null when refused. Blocks
    // go back through Release.
    static void* Allocate(size_t bytes, size_t alignment);
    static void Release(void* block);

    // Counts a refusal of bytes (Allocate does it for its own).
    static void NoteRefusal(size_t bytes);
    // Requests refused since the process started.
    static int RefusedCount();
    // The size of the first refused request, once: true on the first call
    // after it, false before it and ever after. The log asks on every line.
    static bool TakeFirstRefusalToLog(size_t* bytes);

    // Test seam: the heap's place taken by an allocator (null puts the heap
    // back). Its blocks must be ones free() releases, or null to refuse.
    typedef void* (*Allocator)(size_t bytes, size_t alignment);
    static void SetAllocatorForTests(Allocator allocator);
};

}  // namespace orvex
