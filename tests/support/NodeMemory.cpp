#include "tests/support/NodeMemory.h"

#include <cstdlib>
#include <vector>

#include "foundation/cPool.h"
#include "foundation/cPoolMemory.h"

namespace orvex_test {

namespace {

// Blocks taken out of the pool so that only the budget stays there.
std::vector<unsigned char*>& Held() {
    static std::vector<unsigned char*> held;
    return held;
}

bool IsNodeMemory(size_t bytes, size_t alignment) {
    const orvex::cPool_Store* store = orvex::ORVEX_POOL[4];
    const size_t page = size_t(store->ElementsPerPage) * size_t(store->ElementSize);
    return bytes == NodeBlockBytes || (bytes == page && alignment == 64);
}

// As the heap answers the pools, except for node memory.
void* RefuseNodeMemory(size_t bytes, size_t alignment) {
    if (IsNodeMemory(bytes, alignment)) return nullptr;
    if (alignment <= alignof(std::max_align_t)) return malloc(bytes);
    return aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

}  // namespace

void LimitNodeBlocks(int left) {
    unsigned char* first = orvex::cPool::Alloc(NodeBlockBytes);  // makes the pool's stores
    orvex::cPool::Free(first, NodeBlockBytes);
    orvex::cPool_Memory::SetAllocatorForTests(RefuseNodeMemory);
    while (unsigned char* block = orvex::cPool::Alloc(NodeBlockBytes)) Held().push_back(block);
    for (; left > 0 && !Held().empty(); left--) {
        orvex::cPool::Free(Held().back(), NodeBlockBytes);
        Held().pop_back();
    }
}

void EndNodeBlockLimit() {
    orvex::cPool_Memory::SetAllocatorForTests(nullptr);
    for (unsigned char* block : Held()) orvex::cPool::Free(block, NodeBlockBytes);
    Held().clear();
}

}  // namespace orvex_test
