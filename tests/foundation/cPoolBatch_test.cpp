#include "foundation/cPoolBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "foundation/cPool.h"
#include "foundation/cStr.h"
#include "foundation/cStrPool.h"

using namespace orvex;

namespace {

// The free stack that taking and giving one block at a time, under the lock,
// would leave: a copy of the pool's stack at the start, then pops and pushes.
// Running dry adds a page whose blocks go on in ascending order.
struct StackModel {
    std::vector<unsigned char*> Free;
    int Pages = 0;
    int BlockSize = 0;
    int PerPage = 0;

    unsigned char* Pop(unsigned char* handedOut) {
        if (Free.empty()) {
            // A new page: the block handed out must be its highest one.
            unsigned char* page = handedOut - (PerPage - 1) * BlockSize;
            for (int i = 0; i < PerPage; i++) Free.push_back(page + i * BlockSize);
            Pages++;
        }
        unsigned char* top = Free.back();
        Free.pop_back();
        return top;
    }
};

template <class List>
StackModel ModelOf(const List& free, int pages, int blockSize, int perPage) {
    StackModel model;
    for (int i = 0; i < free.Count(); i++) model.Free.push_back(reinterpret_cast<unsigned char*>(free[i]));
    model.Pages = pages;
    model.BlockSize = blockSize;
    model.PerPage = perPage;
    return model;
}

}  // namespace

// A random run of allocations, frees and nested batches hands out every block
// and slot that the one-at-a-time pool would, adds no page it would not, and
// leaves the same free stacks and count behind.
TEST(cPool_Batch, HandsOutWhatSingleOperationsWouldAndLeavesTheSameStacks) {
    const int size = 48;  // the 64-byte class, which little else in this program uses
    cPool::Free(cPool::Alloc(size), size);  // creates the stores
    cPool_Store* store = ORVEX_POOL[cPool::ClassOf(size)];
    cStrPool* slots = cStrPool::GetInstance();
    StackModel blocks = ModelOf(store->Free, store->Pages.Count(), store->ElementSize, store->ElementsPerPage);
    StackModel slotModel = ModelOf(slots->FreeSlots, slots->Pages.Count(), cStrPool::SlotSize,
                                   cStrPool::PageSize / cStrPool::SlotSize);
    int used = cPool_Debug::UsedCount;

    std::mt19937 random(46);
    std::vector<unsigned char*> heldBlocks;
    std::vector<char*> heldSlots;
    std::vector<std::unique_ptr<cPool_Batch>> open;
    for (int step = 0; step < 20000; step++) {
        int action = int(random() % 100);
        if (action < 2 && open.size() < 3) {
            open.push_back(std::make_unique<cPool_Batch>());
        } else if (action < 4 && !open.empty()) {
            open.pop_back();
        } else if (action < 40) {
            // Runs of allocations long enough to empty a batch's stack.
            for (int n = int(random() % 200); n > 0; n--) {
                unsigned char* block = cPool::Alloc(size);
                ASSERT_EQ(block, blocks.Pop(block)) << step;
                heldBlocks.push_back(block);
            }
        } else if (action < 70) {
            for (int n = int(random() % 300); n > 0 && !heldBlocks.empty(); n--) {
                size_t at = random() % heldBlocks.size();
                cPool::Free(heldBlocks[at], size);
                blocks.Free.push_back(heldBlocks[at]);
                heldBlocks.erase(heldBlocks.begin() + long(at));
            }
        } else if (action < 85) {
            for (int n = int(random() % 200); n > 0; n--) {
                char* slot = cStr::getstr();
                ASSERT_EQ(slot, reinterpret_cast<char*>(slotModel.Pop(reinterpret_cast<unsigned char*>(slot))));
                heldSlots.push_back(slot);
            }
        } else {
            for (int n = int(random() % 300); n > 0 && !heldSlots.empty(); n--) {
                char* slot = heldSlots.back();
                heldSlots.pop_back();
                cStr::freestr(slot);
                EXPECT_EQ(static_cast<unsigned char>(slot[0]), cStrPool::FreeMarker);
                slotModel.Free.push_back(reinterpret_cast<unsigned char*>(slot));
            }
        }
    }
    open.clear();

    ASSERT_EQ(store->Free.Count(), int(blocks.Free.size()));
    for (int i = 0; i < store->Free.Count(); i++) ASSERT_EQ(store->Free[i], blocks.Free[size_t(i)]) << i;
    EXPECT_EQ(store->Pages.Count(), blocks.Pages);
    ASSERT_EQ(slots->FreeSlots.Count(), int(slotModel.Free.size()));
    for (int i = 0; i < slots->FreeSlots.Count(); i++)
        ASSERT_EQ(reinterpret_cast<unsigned char*>(slots->FreeSlots[i]), slotModel.Free[size_t(i)]) << i;
    EXPECT_EQ(slots->Pages.Count(), slotModel.Pages);
    EXPECT_EQ(cPool_Debug::UsedCount, used + int(heldBlocks.size()));

    for (unsigned char* block : heldBlocks) cPool::Free(block, size);
    for (char* slot : heldSlots) cStr::freestr(slot);
}

TEST(cPool_Batch, OnlyTheOutermostScopeHandsBlocksBack) {
    int used = cPool_Debug::UsedCount;
    unsigned char* block;
    {
        cPool_Batch outer;
        {
            cPool_Batch inner;
            block = cPool::Alloc(100);
            cPool::Free(block, 100);
        }
        // Still held by the thread: the shared stack does not have it yet.
        const cList<unsigned char*>& free = ORVEX_POOL[4]->Free;
        EXPECT_TRUE(free.Count() == 0 || free.Last() != block);
        EXPECT_EQ(cPool::Alloc(128), block);  // still the next one handed out
        cPool::Free(block, 128);
    }
    EXPECT_EQ(ORVEX_POOL[4]->Free.Last(), block);
    EXPECT_EQ(cPool_Debug::UsedCount, used);
    // Heap blocks and nulls take their usual way inside a batch.
    cPool_Batch batch;
    unsigned char* large = cPool::Alloc(4000);
    ASSERT_NE(large, nullptr);
    cPool::Free(large, 4000);
    cPool::Free(nullptr, 8);
    EXPECT_EQ(cPool::Alloc(0), nullptr);
}

TEST(cPool_Batch, ThreadsBatchingAtOnceShareNoBlockAndRestoreTheCount) {
    int used = cPool_Debug::UsedCount;
    std::vector<std::thread> threads;
    std::vector<int> failures(6, 0);
    for (int t = 0; t < 6; t++) {
        threads.emplace_back([t, &failures] {
            for (int round = 0; round < 40; round++) {
                cPool_Batch batch;  // every other thread batches too, or locks
                std::vector<unsigned char*> blocks;
                std::vector<cStr> texts;
                for (int i = 0; i < 300; i++) {
                    unsigned char* block = cPool::Alloc(24);
                    memset(block, t, 24);
                    blocks.push_back(block);
                    texts.emplace_back("slot text");
                }
                for (unsigned char* block : blocks) {
                    for (int k = 0; k < 24; k++) failures[size_t(t)] += block[k] != t;
                    cPool::Free(block, 24);
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 6; t++) EXPECT_EQ(failures[size_t(t)], 0) << t;
    EXPECT_EQ(cPool_Debug::UsedCount, used);
}
