// cList: the engine's only growable array. A list is one pointer to a heap
// block {Count, Capacity, Items[Capacity]}; a null pointer is the empty list.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace orvex {

/*
================================================================================
cList_Debug

Counts live list blocks of every instance (plain int, not atomic: the owners
that share lists between threads lock around them).
================================================================================
*/
struct cList_Debug {
    static int ContainersCount;
};

/*
================================================================================
cList_Container<T>

Element policy. Types with a constructor of their own (strings, records with
strings or lists, vectors with their UNDEFINED default) get every slot of a new
block constructed and every slot destroyed with the block; plain values are
left uninitialised and moved with block copies.
================================================================================
*/
template <class T>
struct cList_Container {
    static constexpr bool Constructs = !std::is_trivially_default_constructible<T>::value;
    static constexpr bool Destructs = !std::is_trivially_destructible<T>::value;
    static constexpr bool BlockCopies = std::is_trivially_copyable<T>::value;

    static void ConstructElements(T* items, int count) {
        if constexpr (Constructs) {
            for (int i = 0; i < count; i++) new (items + i) T();
        }
        (void)items;
        (void)count;
    }
    // Runs over all Capacity slots of a block, not only the first Count.
    static void DestroyElements(T* items, int count) {
        if constexpr (Destructs) {
            for (int i = 0; i < count; i++) items[i].~T();
        }
        (void)items;
        (void)count;
    }
    // A list's block of bytes, and giving it back (told its size again):
    // the general heap here, which throws when memory runs out; a policy may
    // take blocks from a pool instead, and may answer null when memory is
    // refused (the list then stays as it was, see cList).
    template <size_t Alignment>
    static void* AllocateBlock(size_t bytes) {
        if constexpr (Alignment > alignof(std::max_align_t)) {
            return ::operator new(bytes, std::align_val_t(Alignment));
        } else {
            return ::operator new(bytes);
        }
    }
    // The same without throwing: null when refused (cList::Reserve). A policy
    // of its own blocks defines both forms, or Reserve does not compile.
    template <size_t Alignment>
    static void* AllocateBlock(size_t bytes, const std::nothrow_t&) {
        if constexpr (Alignment > alignof(std::max_align_t)) {
            return ::operator new(bytes, std::align_val_t(Alignment), std::nothrow);
        } else {
            return ::operator new(bytes, std::nothrow);
        }
    }
    template <size_t Alignment>
    static void ReleaseBlock(void* block, size_t bytes) {
        (void)bytes;
        if constexpr (Alignment > alignof(std::max_align_t)) {
            ::operator delete(block, std::align_val_t(Alignment));
        } else {
            ::operator delete(block);
        }
    }
    // Forward copy into slots at a lower or unrelated address.
    static void CopyDown(T* dst, const T* src, int count) {
        if (count <= 0) return;
        if constexpr (BlockCopies) {
            memmove(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(T) * size_t(count));
        } else {
            for (int i = 0; i < count; i++) dst[i] = src[i];
        }
    }
    // Backward copy into slots at a higher address (the source may overlap).
    static void CopyUp(T* dst, const T* src, int count) {
        if (count <= 0) return;
        if constexpr (BlockCopies) {
            memmove(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(T) * size_t(count));
        } else {
            for (int i = count - 1; i >= 0; i--) dst[i] = src[i];
        }
    }
};

/*
================================================================================
cList<T>

Growth: when Count + n exceeds Capacity the new capacity is
max(8, Count + n + Capacity / 2), at most INT_MAX. Slots beyond Count keep what
they last held, so string lists reuse their buffers after Clear. Indices are
not validated: the caller keeps them in range.

Memory: the default policy throws when the heap runs out, like new. Reserve
never throws: it answers false instead. When a policy's block is refused (null)
or a count would pass INT_MAX, the operation that needed it changes nothing:
Add returns -1, Insert, InsertRange and SetCount leave the list as it was.
================================================================================
*/
template <class T, class Container = cList_Container<T>>
class cList {
public:
    // Block header; the items follow at ItemsOffset.
    struct Block {
        int Count;
        int Capacity;
    };

    // Order test for Sort: true when the pair (a, b) stands in order.
    class CompareFunctor {
    public:
        virtual ~CompareFunctor() = default;
        virtual bool operator()(const T& a, const T& b) const = 0;
    };
    typedef int (*CompareFunction)(const T* a, const T* b);

    constexpr cList() : m_Block(nullptr) {}
    cList(const cList& other) : m_Block(nullptr) { AddRange(other.Ptr(), other.Count()); }
    cList(cList&& other) noexcept : m_Block(other.m_Block) { other.m_Block = nullptr; }
    ~cList() { Free(); }

    cList& operator=(const cList& other) {
        if (this == &other) return *this;
        Clear();
        AddRange(other.Ptr(), other.Count());
        return *this;
    }
    cList& operator=(cList&& other) noexcept {
        if (this == &other) return *this;
        Free();
        m_Block = other.m_Block;
        other.m_Block = nullptr;
        return *this;
    }

    int Count() const { return m_Block ? m_Block->Count : 0; }
    int Capacity() const { return m_Block ? m_Block->Capacity : 0; }
    bool IsEmpty() const { return Count() == 0; }

    T* Ptr() { return m_Block ? Items(m_Block) : nullptr; }
    const T* Ptr() const { return m_Block ? Items(m_Block) : nullptr; }
    T& operator[](int index) { return Items(m_Block)[index]; }
    const T& operator[](int index) const { return Items(m_Block)[index]; }
    T& Last() { return Items(m_Block)[m_Block->Count - 1]; }
    const T& Last() const { return Items(m_Block)[m_Block->Count - 1]; }

    // Appends n copies of item; the index of the last element, -1 while still
    // empty or when the list could not grow.
    int Add(const T& item, int n = 1) {
        Block* old;
        if (!GrowFor(n, &old)) return -1;
        T* items = Ptr();
        for (int i = 0; i < n; i++) {
            items[m_Block->Count] = item;  // item may live in the old block: it is still alive
            m_Block->Count++;
        }
        ReleaseBlock(old);
        return m_Block ? m_Block->Count - 1 : -1;
    }

    // Appends n elements read from an array.
    void AddRange(const T* items, int n) { InsertRange(Count(), items, n); }

    // Inserts n copies of item before index (0 <= index <= Count).
    void Insert(int index, const T& item, int n = 1) {
        if (n <= 0) return;
        if (IsInside(&item)) {
            T copy(item);  // shifting would overwrite an item taken from this list
            Insert(index, copy, n);
            return;
        }
        Block* old;
        if (!GrowFor(n, &old)) return;
        T* items = Ptr();
        int count = m_Block->Count;
        Container::CopyUp(items + index + n, (old ? Items(old) : items) + index, count - index);
        m_Block->Count = count + n;
        for (int i = 0; i < n; i++) items[index + i] = item;
        ReleaseBlock(old);
    }

    // Inserts n elements read from an array before index.
    void InsertRange(int index, const T* source, int n) {
        if (n <= 0 || !source) return;
        if (IsInside(source) || IsInside(source + n - 1)) {
            cList copy;  // the source would move under the shift
            copy.AddRange(source, n);
            if (copy.Count() == n) InsertRange(index, copy.Ptr(), n);
            return;
        }
        Block* old;
        if (!GrowFor(n, &old)) return;
        T* items = Ptr();
        int count = m_Block->Count;
        Container::CopyUp(items + index + n, (old ? Items(old) : items) + index, count - index);
        Container::CopyDown(items + index, source, n);
        m_Block->Count = count + n;
        ReleaseBlock(old);
    }

    // Removes n elements from index, copying the later ones down.
    void RemoveAt(int index, int n = 1) {
        int count = Count();
        if (n <= 0 || index < 0 || index >= count) return;
        if (index + n > count) n = count - index;
        T* items = Ptr();
        Container::CopyDown(items + index, items + index + n, count - index - n);
        m_Block->Count = count - n;
    }

    // Count = 0; the block and the strings in its slots stay.
    void Clear() {
        if (m_Block) m_Block->Count = 0;
    }

    // Sets Count, growing by the growth rule; new elements keep what their slots held.
    void SetCount(int count) {
        if (count < 0) count = 0;
        if (count > Capacity()) ReleaseBlock(Resize(GrownCapacity(count), true));
        if (m_Block && count <= m_Block->Capacity) m_Block->Count = count;
    }

    // Room for count elements, made now by the growth rule when the capacity
    // is smaller, without throwing: false, the list unchanged, when the memory
    // is refused. A reader of sizes it cannot trust reserves before it adds.
    bool Reserve(int count) {
        if (count <= Capacity()) return true;
        Block* block = AllocBlock<true>(GrownCapacity(count));
        if (!block) return false;
        ReleaseBlock(Install(block));
        return true;
    }

    // Index of the first element equal to item, -1 when none.
    int IndexOf(const T& item) const {
        for (int i = 0; i < Count(); i++)
            if (Items(m_Block)[i] == item) return i;
        return -1;
    }

    // Sets the capacity. With keepOld the old block is returned untouched and the
    // caller releases it (ReleaseBlock) later; otherwise it is released here.
    // A refused block leaves the list as it was and returns null.
    Block* Resize(int capacity, bool keepOld) {
        Block* old = m_Block;
        if (capacity <= 0) {
            m_Block = nullptr;
            ReleaseBlock(old);
            return nullptr;
        }
        if (capacity == Capacity()) return nullptr;
        Block* block = AllocBlock<false>(capacity);
        if (!block) return nullptr;
        Install(block);
        if (keepOld) return old;
        ReleaseBlock(old);
        return nullptr;
    }

    // Destroys all slots of a block and frees it.
    static void ReleaseBlock(Block* block) {
        if (!block) return;
        Container::DestroyElements(Items(block), block->Capacity);
        FreeMemory(block);
        cList_Debug::ContainersCount--;
    }

    void Free() { Resize(0, false); }

    // Shell sort of count elements from start; only a strictly negative
    // comparison moves an element.
    void Sort(int start, int count, CompareFunction compare) {
        ShellSort(start, count, [compare](const T& a, const T& b) { return compare(&a, &b) < 0; });
    }
    void Sort(int start, int count, const CompareFunctor& inOrder) {
        ShellSort(start, count, [&inOrder](const T& a, const T& b) { return !inOrder(a, b); });
    }
    void Sort(CompareFunction compare) { Sort(0, Count(), compare); }
    void Sort(const CompareFunctor& inOrder) { Sort(0, Count(), inOrder); }

private:
    static constexpr size_t ItemsOffset = (sizeof(Block) + alignof(T) - 1) / alignof(T) * alignof(T);
    static constexpr size_t Alignment = alignof(T) > alignof(Block) ? alignof(T) : alignof(Block);

    static int Min(int a, int b) { return a < b ? a : b; }
    static T* Items(Block* block) { return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(block) + ItemsOffset); }
    static const T* Items(const Block* block) {
        return reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(block) + ItemsOffset);
    }

    bool IsInside(const T* p) const {
        if (!m_Block) return false;
        const T* items = Items(m_Block);
        return p >= items && p < items + m_Block->Capacity;
    }

    // The capacity the growth rule gives for a need of count elements.
    int GrownCapacity(int count) const {
        long long capacity = (long long)count + Capacity() / 2;
        return capacity < 8 ? 8 : (capacity > INT_MAX ? INT_MAX : int(capacity));
    }

    // Grows for n more elements, setting *old to the old block the caller
    // releases last; false when the list could not grow.
    bool GrowFor(int n, Block** old) {
        *old = nullptr;
        long long need = (long long)Count() + n;
        if (n <= 0 || need <= Capacity()) return true;
        if (need > INT_MAX) return false;
        *old = Resize(GrownCapacity(int(need)), true);
        return Capacity() >= need;
    }

    // Makes block, filled with the elements of the present one, the list's
    // block; returns the present one, which the caller releases.
    Block* Install(Block* block) {
        Block* old = m_Block;
        int count = old ? Min(old->Count, block->Capacity) : 0;
        if (old) Container::CopyDown(Items(block), Items(old), count);
        block->Count = count;
        m_Block = block;
        return old;
    }

    // A block of capacity constructed slots, null when the policy refuses it
    // (NoThrow: through the policy's form that never throws).
    template <bool NoThrow>
    static Block* AllocBlock(int capacity) {
        void* memory;
        if constexpr (NoThrow) {
            memory = Container::template AllocateBlock<Alignment>(BlockBytes(capacity), std::nothrow);
        } else {
            memory = Container::template AllocateBlock<Alignment>(BlockBytes(capacity));
        }
        if (!memory) return nullptr;
        Block* block = static_cast<Block*>(memory);
        block->Count = 0;
        block->Capacity = capacity;
        Container::ConstructElements(Items(block), capacity);
        cList_Debug::ContainersCount++;
        return block;
    }

    static size_t BlockBytes(int capacity) { return ItemsOffset + sizeof(T) * size_t(capacity); }

    static void FreeMemory(Block* block) {
        Container::template ReleaseBlock<Alignment>(block, BlockBytes(block->Capacity));
    }

    template <class Less>
    void ShellSort(int start, int count, Less less) {
        if (count <= 1) return;
        T* items = Ptr() + start;
        int gap = count;
        int previous;
        do {
            previous = gap;
            gap = gap / 2;
            for (int i = gap; i < count; i++) {
                T temporary = items[i];
                int j = i - gap;
                while (j >= 0 && less(temporary, items[j])) {
                    items[j + gap] = items[j];
                    j -= gap;
                }
                items[j + gap] = temporary;
            }
        } while (previous > 3);
    }

    Block* m_Block;
};

}  // namespace orvex
