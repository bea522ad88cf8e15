#include "foundation/cPool.h"

#include "foundation/cMutex.h"
#include "foundation/cPoolMemory.h"

#include <mutex>
#include <new>

namespace orvex {

cPool_Store* ORVEX_POOL[5] = {};
int cPool_Debug::UsedCount = 0;

namespace {

std::mutex& PoolMutex() {
    static cMutex* mutexes = cMutex::GetInstance();
    return mutexes->PoolMutex;
}

// The stores live in static storage, so making them cannot fail; like the
// pages they are never destroyed.
void CreateStoresOnce() {
    if (ORVEX_POOL[0]) return;
    alignas(cPool_Store) static unsigned char storage[5][sizeof(cPool_Store)];
    static const int sizes[5] = {8, 16, 32, 64, 128};
    for (int i = 0; i < 5; i++) ORVEX_POOL[i] = new (storage[i]) cPool_Store(sizes[i]);
}

// Under PoolMutex: the blocks the thread's batch handed out or took back count now.
void CatchUpUsedCount() {
    cPool_Debug::UsedCount += cPool_ThisThread.UsedDelta;
    cPool_ThisThread.UsedDelta = 0;
}

}  // namespace

// A page starts on a cache line (its size, 512 blocks, is a multiple of 64),
// so no block of up to 64 bytes straddles two lines: a walk over a large
// tree of pooled nodes otherwise reads two lines for most nodes.
bool cPool_Store::AddPage() {
    const size_t bytes = size_t(ElementsPerPage) * size_t(ElementSize);
    // Room in both lists first, so that a refusal leaves no page behind.
    if (!Pages.Reserve(Pages.Count() + 1) || !Free.Reserve((Pages.Count() + 1) * ElementsPerPage)) {
        cPool_Memory::NoteRefusal(bytes);
        return false;
    }
    unsigned char* page = static_cast<unsigned char*>(cPool_Memory::Allocate(bytes, 64));
    if (!page) return false;
    Pages.Add(page);
    for (int i = 0; i < ElementsPerPage; i++) Free.Add(page + i * ElementSize);
    return true;
}

unsigned char* cPool_Store::Allocate() {
    if (Free.Count() == 0 && !AddPage()) return nullptr;
    unsigned char* block = Free.Last();
    Free.SetCount(Free.Count() - 1);
    cPool_Debug::UsedCount++;
    return block;
}

// Past the inline path: outside a batch, or a batch whose stack ran empty.
unsigned char* cPool::AllocSlow(int size) {
    if (size <= 0) return nullptr;
    std::lock_guard<std::mutex> lock(PoolMutex());
    CreateStoresOnce();
    if (size > 128) return static_cast<unsigned char*>(cPool_Memory::Allocate(size_t(size), alignof(std::max_align_t)));
    int sizeClass = ClassOf(size);
    if (cPool_ThisThread.Depth == 0) return ORVEX_POOL[sizeClass]->Allocate();
    cPool_Store* store = ORVEX_POOL[sizeClass];
    if (store->Free.Count() == 0 && !store->AddPage()) return nullptr;
    cPool_ThreadBatch::BlockTop& top = cPool_ThisThread.Blocks[sizeClass];
    top.RefillFrom(store->Free);
    CatchUpUsedCount();
    cPool_ThisThread.UsedDelta++;
    return top.Pop();
}

// Past the inline path: outside a batch, a null or heap block, or a batch
// whose stack is full.
void cPool::FreeSlow(unsigned char* block, int size) {
    std::lock_guard<std::mutex> lock(PoolMutex());
    CreateStoresOnce();
    if (size > 128) {
        cPool_Memory::Release(block);
        return;
    }
    if (!block) return;
    cPool_Store* store = ORVEX_POOL[ClassOf(size)];
    if (cPool_ThisThread.Depth == 0) {
        cPool_Debug::UsedCount--;
        store->Free.Add(block);
        return;
    }
    cPool_ThreadBatch::BlockTop& top = cPool_ThisThread.Blocks[ClassOf(size)];
    top.SpillTo(store->Free, top.Move);
    CatchUpUsedCount();
    cPool_ThisThread.UsedDelta--;
    top.Push(block);
}

void cPool::ReturnBatch() {
    bool holding = cPool_ThisThread.UsedDelta != 0;
    for (const auto& top : cPool_ThisThread.Blocks) holding |= top.Count > 0;
    if (!holding) return;
    std::lock_guard<std::mutex> lock(PoolMutex());
    for (int i = 0; i < 5; i++) {
        cPool_ThreadBatch::BlockTop& top = cPool_ThisThread.Blocks[i];
        if (top.Count > 0) top.SpillTo(ORVEX_POOL[i]->Free, top.Count);
    }
    CatchUpUsedCount();
}

}  // namespace orvex
