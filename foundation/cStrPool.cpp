#include "foundation/cStrPool.h"

#include <cstdlib>

namespace orvex {

cStrPool* cStrPool::GetInstance() {
    static cStrPool* instance = new cStrPool();
    return instance;
}

char* cStrPool::Take() {
    std::lock_guard<std::mutex> lock(Mutex);
    if (FreeSlots.Count() == 0) {
        char* page = static_cast<char*>(malloc(PageSize));
        for (int offset = 0; offset < PageSize; offset += SlotSize) {
            page[offset] = static_cast<char>(FreeMarker);
            FreeSlots.Add(page + offset);
        }
        Pages.Add(page);
    }
    char* slot = FreeSlots.Last();  // a fresh page gives its highest slot first
    FreeSlots.SetCount(FreeSlots.Count() - 1);
    return slot;
}

void cStrPool::Give(char* slot) {
    std::lock_guard<std::mutex> lock(Mutex);
    slot[0] = static_cast<char>(FreeMarker);
    FreeSlots.Add(slot);
}

}  // namespace orvex
