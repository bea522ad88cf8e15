// cStrPool: the process-wide pool of 32-byte string slots, cut from 8 KB pages
// that are never released, with a mutex of its own.
#pragma once

#include <mutex>

#include "foundation/cList.h"

namespace orvex {

class cStrPool {
public:
    static constexpr int SlotSize = 32;
    static constexpr int PageSize = 8192;
    static constexpr unsigned char FreeMarker = 0x1F;  // first byte of every free slot

    cList<char*> Pages;      // every page ever allocated
    cList<char*> FreeSlots;  // slots ready to be handed out, used as a stack
    std::mutex Mutex;

    // Made on the first call, never destroyed.
    static cStrPool* GetInstance();

    char* Take();
    void Give(char* slot);

private:
    cStrPool() = default;
};

}  // namespace orvex
