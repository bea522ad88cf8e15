// cPool_Batch: a scope in which the calling thread takes and gives pooled
// blocks and string slots through short stacks of its own, so that each pool's
// lock is taken once per few dozen blocks instead of once per block. Bulk users
// (the XML parser, freeing a tree) open one around their work.
#pragma once

#include <cstring>

namespace orvex {

/*
================================================================================
cPool_ThreadTop<T, N>

The top of a shared free stack, held by one thread. The shared stack followed
by this one, bottom to top, is the stack that taking and giving one block at a
time would have left: blocks still come out last in, first out, and a batch
never adds a page that single operations would not have added.
================================================================================
*/
template <class T, int N>
struct cPool_ThreadTop {
    static constexpr int Move = N / 2;  // blocks moved per refill or spill

    T Items[N];
    int Count;

    bool IsFull() const { return Count == N; }

    // The top block. The one a few pops further down is fetched ahead: blocks
    // are written as soon as they are handed out, and in a long run of
    // allocations they are rarely still in the cache.
    T Pop() {
        T item = Items[--Count];
        if (Count >= 4) __builtin_prefetch(Items[Count - 4], 1);
        return item;
    }
    void Push(T item) { Items[Count++] = item; }

    // Takes up to Move blocks off the shared stack (never empty here), keeping
    // their order. The caller holds the shared stack's lock.
    template <class Stack>
    void RefillFrom(Stack& shared) {
        int n = shared.Count() < Move ? shared.Count() : Move;
        memcpy(Items, shared.Ptr() + shared.Count() - n, sizeof(T) * size_t(n));
        shared.SetCount(shared.Count() - n);
        Count = n;
    }

    // Gives the bottom n blocks back to the shared stack. The caller holds its
    // lock. A shared stack that cannot grow (memory refused) drops them: a few
    // blocks lost rather than an abort.
    template <class Stack>
    void SpillTo(Stack& shared, int n) {
        if (shared.Reserve(shared.Count() + n)) shared.AddRange(Items, n);
        memmove(Items, Items + n, sizeof(T) * size_t(Count - n));
        Count -= n;
    }
};

/*
================================================================================
cPool_ThreadBatch

What a thread holds while it batches: the tops of the block pool's five free
stacks and of the string slots. The pools' inline fast paths read it.
================================================================================
*/
struct cPool_ThreadBatch {
    using BlockTop = cPool_ThreadTop<unsigned char*, 128>;
    using SlotTop = cPool_ThreadTop<char*, 128>;

    int Depth;      // open cPool_Batch scopes; 0: none, every operation locks
    int UsedDelta;  // blocks handed out minus taken back since UsedCount caught up
    BlockTop Blocks[5];
    SlotTop Slots;
};

// Plain data without a constructor, so that reading it costs no guard.
extern __thread cPool_ThreadBatch cPool_ThisThread;

/*
================================================================================
cPool_Batch

Nests: only the outermost scope of a thread hands back what the thread holds.
While it is open, cPool_Debug::UsedCount catches up with the thread's blocks
whenever the pool's lock is taken, and is exact again when the scope closes.
================================================================================
*/
class cPool_Batch {
public:
    cPool_Batch() { cPool_ThisThread.Depth++; }
    ~cPool_Batch() {
        if (--cPool_ThisThread.Depth == 0) ReturnAll();
    }
    cPool_Batch(const cPool_Batch&) = delete;
    cPool_Batch& operator=(const cPool_Batch&) = delete;

private:
    static void ReturnAll();
};

}  // namespace orvex
