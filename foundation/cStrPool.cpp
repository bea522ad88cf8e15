#include "foundation/cStrPool.h"

#include <cstdlib>

namespace orvex {

cStrPool* cStrPool::GetInstance() {
    static cStrPool* instance = new cStrPool();
    return instance;
}

// Under Mutex.
void cStrPool::AddPage() {
    char* page = static_cast<char*>(malloc(PageSize));
    for (int offset = 0; offset < PageSize; offset += SlotSize) {
        page[offset] = static_cast<char>(FreeMarker);
        FreeSlots.Add(page + offset);
    }
    Pages.Add(page);
}

// Past the inline path: outside a batch, or a batch whose stack ran empty.
char* cStrPool::TakeSlow() {
    std::lock_guard<std::mutex> lock(Mutex);
    if (FreeSlots.Count() == 0) AddPage();
    if (cPool_ThisThread.Depth == 0) {
        char* slot = FreeSlots.Last();  // a fresh page gives its highest slot first
        FreeSlots.SetCount(FreeSlots.Count() - 1);
        return slot;
    }
    cPool_ThisThread.Slots.RefillFrom(FreeSlots);
    return cPool_ThisThread.Slots.Pop();
}

// Past the inline path: outside a batch, or a batch whose stack is full.
void cStrPool::GiveSlow(char* slot) {
    std::lock_guard<std::mutex> lock(Mutex);
    slot[0] = static_cast<char>(FreeMarker);
    if (cPool_ThisThread.Depth == 0) {
        FreeSlots.Add(slot);
        return;
    }
    cPool_ThreadBatch::SlotTop& top = cPool_ThisThread.Slots;
    top.SpillTo(FreeSlots, top.Move);
    top.Push(slot);
}

void cStrPool::ReturnBatch() {
    cPool_ThreadBatch::SlotTop& top = cPool_ThisThread.Slots;
    if (top.Count == 0) return;
    std::lock_guard<std::mutex> lock(Mutex);
    top.SpillTo(FreeSlots, top.Count);
}

}  // namespace orvex
