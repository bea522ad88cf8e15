#include "foundation/cStrPool.h"

#include <new>

#include "foundation/cPoolMemory.h"

namespace orvex {

cStrPool* cStrPool::GetInstance() {
    alignas(cStrPool) static unsigned char storage[sizeof(cStrPool)];
    static cStrPool* instance = new (storage) cStrPool();
    return instance;
}

// Under Mutex. Room in both lists first, so that a refusal leaves no page behind.
bool cStrPool::AddPage() {
    if (!Pages.Reserve(Pages.Count() + 1) || !FreeSlots.Reserve(FreeSlots.Count() + PageSize / SlotSize)) {
        cPool_Memory::NoteRefusal(PageSize);
        return false;
    }
    char* page = static_cast<char*>(cPool_Memory::Allocate(PageSize, alignof(std::max_align_t)));
    if (!page) return false;
    for (int offset = 0; offset < PageSize; offset += SlotSize) {
        page[offset] = static_cast<char>(FreeMarker);
        FreeSlots.Add(page + offset);
    }
    Pages.Add(page);
    return true;
}

// Past the inline path: outside a batch, or a batch whose stack ran empty.
char* cStrPool::TakeSlow() {
    std::lock_guard<std::mutex> lock(Mutex);
    if (FreeSlots.Count() == 0 && !AddPage()) return nullptr;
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
        // Blocks of 32 bytes from cPool join the slots too, so the list may
        // have to grow; refused, the slot is dropped rather than abort.
        if (FreeSlots.Reserve(FreeSlots.Count() + 1)) FreeSlots.Add(slot);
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
