#include "foundation/cPool.h"

#include "foundation/cMutex.h"

#include <cstdlib>
#include <mutex>

namespace orvex {

cPool_Store* ORVEX_POOL[5] = {};
int cPool_Debug::UsedCount = 0;

namespace {

std::mutex& PoolMutex() {
    static cMutex* mutexes = cMutex::GetInstance();
    return mutexes->PoolMutex;
}

void CreateStoresOnce() {
    if (ORVEX_POOL[0]) return;
    static const int sizes[5] = {8, 16, 32, 64, 128};
    for (int i = 0; i < 5; i++) ORVEX_POOL[i] = new cPool_Store(sizes[i]);
}

// Size class of a request; any size <= 8 (also 0 or negative) is the 8-byte class.
int ClassOf(int size) {
    if (size <= 8) return 0;
    if (size <= 16) return 1;
    if (size <= 32) return 2;
    if (size <= 64) return 3;
    return 4;
}

}  // namespace

unsigned char* cPool_Store::Allocate() {
    if (Free.Count() == 0) {
        unsigned char* page = static_cast<unsigned char*>(malloc(size_t(ElementsPerPage) * size_t(ElementSize)));
        Pages.Add(page);
        for (int i = 0; i < ElementsPerPage; i++) Free.Add(page + i * ElementSize);
    }
    unsigned char* block = Free.Last();
    Free.SetCount(Free.Count() - 1);
    cPool_Debug::UsedCount++;
    return block;
}

unsigned char* cPool::Alloc(int size) {
    if (size <= 0) return nullptr;
    std::lock_guard<std::mutex> lock(PoolMutex());
    CreateStoresOnce();
    if (size > 128) return static_cast<unsigned char*>(malloc(size_t(size)));
    return ORVEX_POOL[ClassOf(size)]->Allocate();
}

void cPool::Free(unsigned char* block, int size) {
    std::lock_guard<std::mutex> lock(PoolMutex());
    CreateStoresOnce();
    if (size > 128) {
        free(block);
        return;
    }
    if (!block) return;
    cPool_Debug::UsedCount--;
    ORVEX_POOL[ClassOf(size)]->Free.Add(block);
}

}  // namespace orvex
