// cStrPool: the process-wide pool of 32-byte string slots, cut from 8 KB pages
// that are never released, with a mutex of its own. When the heap refuses a
// page, taking a slot gives null (cPoolMemory.h).
#pragma once

#include <mutex>

#include "foundation/cList.h"
#include "foundation/cPoolBatch.h"

namespace orvex {

class cStrPool {
public:
    static constexpr int SlotSize = 32;
    static constexpr int PageSize = 8192;
    static constexpr unsigned char FreeMarker = 0x1F;  // first byte of every free slot

    cList<char*> Pages;      // every page ever allocated
    cList<char*> FreeSlots;  // slots ready to be handed out, used as a stack
    std::mutex Mutex;

    // Made on the first call, in static storage; never destroyed.
    static cStrPool* GetInstance();

    // A slot (null when memory is refused), and a slot given back: off and
    // onto the thread's own stack inside a batch (cPoolBatch.h), else under
    // Mutex.
    static char* Take() {
        cPool_ThreadBatch::SlotTop& top = cPool_ThisThread.Slots;
        if (cPool_ThisThread.Depth > 0 && top.Count > 0) return top.Pop();
        return GetInstance()->TakeSlow();
    }
    static void Give(char* slot) {
        cPool_ThreadBatch::SlotTop& top = cPool_ThisThread.Slots;
        if (cPool_ThisThread.Depth > 0 && !top.IsFull()) {
            slot[0] = static_cast<char>(FreeMarker);
            top.Push(slot);
            return;
        }
        GetInstance()->GiveSlow(slot);
    }

private:
    friend class cPool_Batch;
    cStrPool() = default;
    // False, nothing changed, when memory is refused.
    bool AddPage();
    char* TakeSlow();
    void GiveSlow(char* slot);
    // Gives back every slot the thread's batch holds (its outermost scope closes).
    void ReturnBatch();
};

}  // namespace orvex
