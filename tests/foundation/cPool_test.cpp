/*
 * Checks the block pool that serves small requests from five size-class stores with 8, 16, 32, 64
 * and 128 byte elements and sends larger requests to the general heap. The stores are created on
 * the first Alloc or Free. Tests that check creation run in a fresh process, so stores made by
 * earlier tests in this binary cannot hide it. The other tests compare cPool_Debug::UsedCount
 * before and after, which lets them run on whatever state earlier tests left. The last test checks
 * that the cMutex holder is one shared instance with five distinct mutexes.
 */
#include "foundation/cPool.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "foundation/cMutex.h"
#include "tests/support/FreshProcess.h"

using namespace orvex;

// Zero and negative sizes return null before any store exists, which is why ORVEX_POOL[0] is still
// null afterwards.
TEST(cPool, NonPositiveSizesGiveNullAndCreateNothing) {
    ORVEX_IN_FRESH_PROCESS({
        ORVEX_CHILD_CHECK(cPool::Alloc(0) == nullptr);
        ORVEX_CHILD_CHECK(cPool::Alloc(-5) == nullptr);
        ORVEX_CHILD_CHECK(ORVEX_POOL[0] == nullptr);
    });
}

TEST(cPool, FirstAllocCreatesAllStoresAndHandsOutTheLastBlockOfAPage) {
    ORVEX_IN_FRESH_PROCESS({
        unsigned char* block = cPool::Alloc(1);
        for (int i = 0; i < 5; i++) ORVEX_CHILD_CHECK(ORVEX_POOL[i] != nullptr);
        static const int sizes[5] = {8, 16, 32, 64, 128};
        for (int i = 0; i < 5; i++) ORVEX_CHILD_CHECK(ORVEX_POOL[i]->ElementSize == sizes[i]);
        ORVEX_CHILD_CHECK(ORVEX_POOL[0]->Pages.Count() == 1);
        ORVEX_CHILD_CHECK(ORVEX_POOL[1]->Pages.Count() == 0);
        ORVEX_CHILD_CHECK(block == ORVEX_POOL[0]->Pages[0] + 511 * 8);
        ORVEX_CHILD_CHECK(cPool_Debug::UsedCount == 1);
    });
}

// Freeing null still creates all stores, including the 128-byte store at index 4, but it changes
// neither the used count nor any free list.
TEST(cPool, FreeOfNullOnlyCreatesTheStores) {
    ORVEX_IN_FRESH_PROCESS({
        cPool::Free(nullptr, 16);
        ORVEX_CHILD_CHECK(ORVEX_POOL[4] != nullptr);
        ORVEX_CHILD_CHECK(cPool_Debug::UsedCount == 0);
        ORVEX_CHILD_CHECK(ORVEX_POOL[1]->Free.Count() == 0);
    });
}

TEST(cPool, SizeClasses) {
    struct Case {
        int size;
        int store;  // -1: general heap
    };
    // Each class takes sizes above the one before up to its own size: 9 goes to the 16-byte store
    // (index 1), 33 and 64 to the 64-byte store (index 3), and 129 falls through to the heap.
    const Case cases[] = {{1, 0}, {8, 0}, {9, 1}, {16, 1}, {17, 2}, {33, 3}, {64, 3}, {65, 4}, {128, 4}, {129, -1}};
    for (const Case& c : cases) {
        int used = cPool_Debug::UsedCount;
        unsigned char* block = cPool::Alloc(c.size);
        ASSERT_NE(block, nullptr);
        block[c.size - 1] = 0xAB;  // the whole request is writable
        if (c.store < 0) {
            // Heap blocks are not counted, so UsedCount does not move for the 129-byte case.
            EXPECT_EQ(cPool_Debug::UsedCount, used) << c.size;
        } else {
            EXPECT_EQ(cPool_Debug::UsedCount, used + 1) << c.size;
            // The block lies in a page of the expected class.
            const cPool_Store* store = ORVEX_POOL[c.store];
            bool inPage = false;
            for (int p = 0; p < store->Pages.Count(); p++) {
                unsigned char* page = store->Pages[p];
                // A page spans ElementSize * ElementsPerPage bytes from its start pointer.
                inPage |= block >= page && block < page + store->ElementSize * store->ElementsPerPage;
            }
            EXPECT_TRUE(inPage) << c.size;
        }
        cPool::Free(block, c.size);
        EXPECT_EQ(cPool_Debug::UsedCount, used) << c.size;
    }
}

// Sizes 24 and 30 both fall in the 32-byte class, so the block freed first comes straight back
// from that class's free list.
TEST(cPool, FreedBlockIsHandedOutAgainAtOnce) {
    unsigned char* a = cPool::Alloc(24);
    cPool::Free(a, 24);
    unsigned char* b = cPool::Alloc(30);
    EXPECT_EQ(a, b);
    cPool::Free(b, 30);
}

TEST(cPool, PagesOfAClassAreNotSharedOutTwice) {
    std::set<unsigned char*> seen;
    std::vector<unsigned char*> blocks;
    // 1500 blocks of 64 bytes need several pages, and std::set::insert returns false in .second
    // for any block handed out twice.
    for (int i = 0; i < 1500; i++) {  // crosses page boundaries
        unsigned char* block = cPool::Alloc(64);
        EXPECT_TRUE(seen.insert(block).second);
        blocks.push_back(block);
    }
    for (unsigned char* block : blocks) cPool::Free(block, 64);
}

// Eight threads share the stores and the counter, so the count only comes back to its start if
// every pooled Alloc and Free is counted under the pool's locking.
TEST(cPool, EightThreadsReturnTheUsedCountToItsStart) {
    int start = cPool_Debug::UsedCount;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; t++) {
        threads.emplace_back([t] {
            std::vector<std::pair<unsigned char*, int>> held;
            for (int i = 0; i < 20000; i++) {
                // Sizes run from 1 to 200, so they hit every class and the heap; for example i =
                // 0, t = 1 gives 1 + 13 = 14.
                int size = 1 + (i * 7 + t * 13) % 200;
                unsigned char* block = cPool::Alloc(size);
                block[0] = static_cast<unsigned char>(t);
                held.push_back({block, size});
                // A batch is freed once it holds 65 blocks, and whatever is left when the loop
                // ends is freed after it.
                if (held.size() > 64) {
                    for (auto& h : held) cPool::Free(h.first, h.second);
                    held.clear();
                }
            }
            for (auto& h : held) cPool::Free(h.first, h.second);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(cPool_Debug::UsedCount, start);
}

TEST(cMutex, OneHolderWithFiveIndependentMutexes) {
    cMutex* holder = cMutex::GetInstance();
    EXPECT_EQ(holder, cMutex::GetInstance());
    std::mutex* all[5] = {&holder->LogBufferMutex, &holder->LogMessageMutex, &holder->PoolMutex,
                          &holder->ThreadMutex, &holder->InputMutex};
    // Locking a std::mutex the thread already holds is undefined and in practice deadlocks, so
    // locking all five in turn shows they are distinct objects.
    for (std::mutex* m : all) m->lock();  // none is the same as another
    for (std::mutex* m : all) m->unlock();
}
