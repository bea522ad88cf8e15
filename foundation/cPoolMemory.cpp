#include "foundation/cPoolMemory.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace orvex {

namespace {

std::atomic<cPool_Memory::Allocator> s_Allocator{nullptr};
std::atomic<int> s_Refused{0};
// 0: nothing refused yet; 3: the first refusal being recorded; 1: it waits
// for the log; 2: logged.
std::atomic<int> s_FirstRefusalState{0};
std::atomic<size_t> s_FirstRefusalBytes{0};

void* FromHeap(size_t bytes, size_t alignment) {
    if (alignment <= alignof(std::max_align_t)) return malloc(bytes);
    // aligned_alloc wants a size that is a multiple of the alignment.
    size_t rounded = (bytes + alignment - 1) / alignment * alignment;
    return rounded < bytes ? nullptr : aligned_alloc(alignment, rounded);
}

}  // namespace

void* cPool_Memory::Allocate(size_t bytes, size_t alignment) {
    Allocator allocator = s_Allocator.load(std::memory_order_relaxed);
    void* block = allocator ? allocator(bytes, alignment) : FromHeap(bytes, alignment);
    if (!block) NoteRefusal(bytes);
    return block;
}

void cPool_Memory::Release(void* block) { free(block); }

void cPool_Memory::NoteRefusal(size_t bytes) {
    s_Refused.fetch_add(1);
    int none = 0;
    if (!s_FirstRefusalState.compare_exchange_strong(none, 3)) return;
    s_FirstRefusalBytes.store(bytes);
    s_FirstRefusalState.store(1);
    // A stack buffer and write(): the heap has just said no, and the caller
    // may hold any lock of the log or the pools.
    char line[128];
    int length = snprintf(line, sizeof line, "Out of memory: a request of %zu bytes to the pools was refused.\n", bytes);
    if (length <= 0) return;
    ssize_t written = write(STDERR_FILENO, line, size_t(length) < sizeof line ? size_t(length) : sizeof line - 1);
    (void)written;  // nothing more to do when standard error is gone
}

int cPool_Memory::RefusedCount() { return s_Refused.load(); }

bool cPool_Memory::TakeFirstRefusalToLog(size_t* bytes) {
    if (s_FirstRefusalState.load(std::memory_order_relaxed) != 1) return false;
    int waiting = 1;
    if (!s_FirstRefusalState.compare_exchange_strong(waiting, 2)) return false;
    *bytes = s_FirstRefusalBytes.load();
    return true;
}

void cPool_Memory::SetAllocatorForTests(Allocator allocator) { s_Allocator.store(allocator); }

}  // namespace orvex
