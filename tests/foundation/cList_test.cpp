/*
 * Checks cList's capacity rule, block bookkeeping, element handling, editing, behaviour on refused
 * allocations, and sorting. cList_Debug::ContainersCount and cPool_Debug::UsedCount are read
 * before and after to show that every block and string buffer is returned. The growth rule is the
 * needed count plus half the old capacity, with a first block of 8. Arguments that alias the
 * list's own elements must survive regrowth and shifting. RefusingPolicy simulates an allocator
 * that returns null, and every growing operation must then leave the list untouched. Sorting is
 * compared with std::sort for both a compare function and a functor.
 */
#include "foundation/cList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/cPool.h"
#include "foundation/cStr.h"

using namespace orvex;

TEST(cListGrowth, CapacitiesFollowTheRule) {
    cList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    // Add returns the index of the new element.
    EXPECT_EQ(list.Add(1), 0);
    EXPECT_EQ(list.Capacity(), 8);
    for (int i = 2; i <= 8; i++) list.Add(i);
    EXPECT_EQ(list.Capacity(), 8);
    list.Add(9);
    // 9 needed plus half of the old 8 gives 13.
    EXPECT_EQ(list.Capacity(), 13);
    list.Add(0, 10);  // need 19: 19 + 13 / 2 = 25
    EXPECT_EQ(list.Capacity(), 25);
    EXPECT_EQ(list.Count(), 19);
}

TEST(cListGrowth, AddOfNothingToAnEmptyList) {
    int blocks = cList_Debug::ContainersCount;
    cList<cStr> list;
    // Adding zero copies returns -1 and allocates no block.
    EXPECT_EQ(list.Add("x", 0), -1);
    EXPECT_EQ(list.Ptr(), nullptr);
    EXPECT_EQ(cList_Debug::ContainersCount, blocks);
}

TEST(cListGrowth, AddingAnElementOfTheListWhileItGrows) {
    cList<cStr> strings;
    for (int i = 0; i < 8; i++) strings.Add(cStr::Format("item %d", i));
    strings.Add(strings[0]);  // the block moves under the argument
    EXPECT_STREQ(strings[8].Ptr(), "item 0");
    cList<int> ints;
    for (int i = 0; i < 8; i++) ints.Add(100 + i);
    // Three copies of ints[3] land at indexes 8 to 10, though the block moves while they are
    // added.
    ints.Add(ints[3], 3);
    EXPECT_EQ(ints[10], 103);
    ints.Insert(0, ints[5]);  // the shift would overwrite the argument
    EXPECT_EQ(ints[0], 105);
    // The old ints[5] has shifted to index 6, and index 0 still received its value.
    EXPECT_EQ(ints[6], 105);
}

TEST(cListGrowth, BlocksAreCounted) {
    int blocks = cList_Debug::ContainersCount;
    {
        cList<int> a;
        a.Add(1);
        EXPECT_EQ(cList_Debug::ContainersCount, blocks + 1);
        for (int i = 0; i < 20; i++) a.Add(i);  // regrowth frees the old block
        EXPECT_EQ(cList_Debug::ContainersCount, blocks + 1);
        cList<int> b(a);
        // The copy owns a block of its own.
        EXPECT_EQ(cList_Debug::ContainersCount, blocks + 2);
        b.Free();
        // Free releases the block early; the count returns to its start only after both lists are
        // gone.
        EXPECT_EQ(b.Ptr(), nullptr);
    }
    EXPECT_EQ(cList_Debug::ContainersCount, blocks);
}

TEST(cListElements, ConstructedKindsStartDefaultAndPlainOnesAreCopiedAsBytes) {
    struct Row {
        cStr Name;
        int Value;
        cList<int> Values;
    };
    cList<Row> rows;
    rows.SetCount(3);
    // Every slot up to the capacity is constructed, not only the 3 in use.
    for (int i = 0; i < rows.Capacity(); i++) {  // every slot is constructed
        EXPECT_EQ(rows.Ptr()[i].Value, 0);
        EXPECT_EQ(rows.Ptr()[i].Name.Str, nullptr);
        EXPECT_EQ(rows.Ptr()[i].Values.Count(), 0);
    }
    rows[1].Name = "one";
    rows[1].Values.Add(5);
    cList<Row> copy(rows);
    rows[1].Values[0] = 6;
    EXPECT_STREQ(copy[1].Name.Ptr(), "one");
    // The copy is deep: changing the nested list in the source leaves the copy's value at 5.
    EXPECT_EQ(copy[1].Values[0], 5);
}

TEST(cListElements, ClearedStringSlotsKeepTheirBuffers) {
    cList<cStr> list;
    list.Add("abc");
    char* buffer = list[0].Str;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add("x");
    // Clear keeps the element objects, so the next Add reuses the same string buffer.
    EXPECT_EQ(list[0].Str, buffer);
    EXPECT_STREQ(list[0].Ptr(), "x");
}

TEST(cListElements, ResizeBelowTheCountKeepsTheFirstElements) {
    int used = cPool_Debug::UsedCount;
    {
        cList<cStr> list;
        for (int i = 0; i < 10; i++) list.Add(cStr::Format("a long string beyond a slot, number %d", i));
        list.Resize(4, false);
        EXPECT_EQ(list.Count(), 4);
        // Shrinking below the count keeps the first 4 elements and sets the capacity to exactly 4.
        EXPECT_EQ(list.Capacity(), 4);
        EXPECT_STREQ(list[3].Ptr(), "a long string beyond a slot, number 3");
        EXPECT_EQ(list.Resize(4, false), nullptr);  // same capacity: nothing happens
        auto* old = list.Resize(16, true);          // the caller releases a kept block
        ASSERT_NE(old, nullptr);
        // The kept block still records its 4 elements; ReleaseBlock destroys them and frees it.
        EXPECT_EQ(old->Count, 4);
        cList<cStr>::ReleaseBlock(old);
        EXPECT_STREQ(list[0].Ptr(), "a long string beyond a slot, number 0");
    }
    EXPECT_EQ(cPool_Debug::UsedCount, used);  // every string buffer went back
}

TEST(cListEdit, InsertRemoveAndRanges) {
    cList<cStr> list;
    list.Add("a");
    list.Add("d");
    list.Insert(1, "b");
    // A count of 2 inserts two copies of "c".
    list.Insert(2, "c", 2);
    const cStr tail[] = {"e", "f"};
    list.InsertRange(list.Count(), tail, 2);
    // An empty range inserts nothing.
    list.InsertRange(0, tail, 0);
    ASSERT_EQ(list.Count(), 7);
    const char* expected[] = {"a", "b", "c", "c", "d", "e", "f"};
    for (int i = 0; i < 7; i++) EXPECT_STREQ(list[i].Ptr(), expected[i]);
    list.RemoveAt(2);
    list.RemoveAt(4, 10);  // clipped to the end
    ASSERT_EQ(list.Count(), 4);
    EXPECT_STREQ(list[2].Ptr(), "c");
    EXPECT_STREQ(list[3].Ptr(), "d");
    list.RemoveAt(9);  // out of range: nothing
    // An index past the end removes nothing.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.IndexOf("c"), 2);
    EXPECT_EQ(list.IndexOf("z"), -1);

    cList<unsigned char> bytes;
    const unsigned char data[] = {1, 2, 3, 4};
    bytes.AddRange(data, 4);
    // The source is read before the elements shift: inserting {3,4} from inside {1,2,3,4} at index
    // 1 gives {1,3,4,2,3,4}.
    bytes.InsertRange(1, bytes.Ptr() + 2, 2);  // a source inside the list itself
    const unsigned char want[] = {1, 3, 4, 2, 3, 4};
    ASSERT_EQ(bytes.Count(), 6);
    for (int i = 0; i < 6; i++) EXPECT_EQ(bytes[i], want[i]);
}

namespace {
// A policy that can be told to refuse its blocks, as a pooled one does when
// the heap runs out.
bool s_RefuseBlocks = false;
// Both AddRange forms return null while s_RefuseBlocks is set. Blocks are otherwise taken from and
// returned to malloc and free.
struct RefusingPolicy : cList_Container<int> {
    template <size_t Alignment>
    static void* AllocateBlock(size_t bytes) {
        return s_RefuseBlocks ? nullptr : malloc(bytes);
    }
    template <size_t Alignment>
    static void* AllocateBlock(size_t bytes, const std::nothrow_t&) {
        return AllocateBlock<Alignment>(bytes);
    }
    template <size_t Alignment>
    static void ReleaseBlock(void* block, size_t) {
        free(block);
    }
};
}  // namespace

// A refused block changes nothing: no write through null, no half-grown list.
TEST(cListGrowth, RefusedBlocksLeaveTheListAsItWas) {
    using List = cList<int, RefusingPolicy>;
    const int source[3] = {7, 8, 9};
    struct Case {
        const char* name;
        void (*operation)(List& list, const int* source);
    };
    // Each operation needs a block larger than the full capacity of 8, so each one reaches the
    // refusing allocator.
    const Case cases[] = {
        {"Add", [](List& l, const int*) { EXPECT_EQ(l.Add(5), -1); }},
        {"Add n", [](List& l, const int*) { EXPECT_EQ(l.Add(5, 3), -1); }},
        {"Insert", [](List& l, const int*) { l.Insert(0, 5); }},
        {"Insert of its own element", [](List& l, const int*) { l.Insert(0, l[3], 2); }},
        {"AddRange", [](List& l, const int* s) { l.AddRange(s, 3); }},
        {"InsertRange of its own elements", [](List& l, const int*) { l.InsertRange(1, l.Ptr() + 2, 3); }},
        {"SetCount", [](List& l, const int*) { l.SetCount(20); }},
        {"Reserve", [](List& l, const int*) { EXPECT_FALSE(l.Reserve(9)); }},
        {"Resize", [](List& l, const int*) { EXPECT_EQ(l.Resize(30, true), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Allocation is allowed while the list is filled, then refused just before the operation.
        s_RefuseBlocks = false;
        List list;
        for (int i = 0; i < 8; i++) list.Add(i);
        ASSERT_EQ(list.Capacity(), 8);
        const int* block = list.Ptr();
        s_RefuseBlocks = true;
        c.operation(list, source);
        // After a refusal, the list keeps the same block, count and contents.
        EXPECT_EQ(list.Ptr(), block);
        ASSERT_EQ(list.Count(), 8);
        for (int i = 0; i < 8; i++) EXPECT_EQ(list[i], i);
    }
    s_RefuseBlocks = false;
    List empty;
    s_RefuseBlocks = true;
    // An empty list also gets -1 and stays without a block.
    EXPECT_EQ(empty.Add(1), -1);
    EXPECT_EQ(empty.Ptr(), nullptr);
    s_RefuseBlocks = false;

    cList<int> list;  // the heap's policy: Reserve grows by the rule
    list.Add(1);
    EXPECT_TRUE(list.Reserve(20));
    // The heap's policy grows to 20 needed plus half of the old 8, which is 24.
    EXPECT_EQ(list.Capacity(), 24);
    EXPECT_EQ(list[0], 1);
}

namespace {
// Returns -1, 0 or 1 in ascending order.
int CompareInts(const int* a, const int* b) { return *a < *b ? -1 : (*a > *b ? 1 : 0); }

struct Descending : cList<int>::CompareFunctor {
    bool operator()(const int& a, const int& b) const override { return a <= b; }  // a may stay after b
};
}  // namespace

TEST(cListSort, FunctionAndFunctorAgreeWithAReference) {
    std::mt19937 random(7);
    // The sizes include empty and single-element lists, and values below 50 force many duplicates.
    for (int count : {0, 1, 2, 3, 10, 97, 1000}) {
        cList<int> list;
        std::vector<int> reference;
        for (int i = 0; i < count; i++) {
            int v = int(random() % 50);
            list.Add(v);
            reference.push_back(v);
        }
        list.Sort(CompareInts);
        std::sort(reference.begin(), reference.end());
        for (int i = 0; i < count; i++) ASSERT_EQ(list[i], reference[size_t(i)]);
        list.Sort(Descending());
        // The functor sorts the same values into the exact reverse of the reference.
        for (int i = 0; i < count; i++) ASSERT_EQ(list[i], reference[size_t(count - 1 - i)]);
    }
}

TEST(cListSort, OnlyTheGivenRangeMoves) {
    cList<int> list;
    for (int v : {9, 5, 4, 3, 2, 1, 0}) list.Add(v);
    // Only indexes 1 to 4 ({5,4,3,2}) are sorted; 9, 1 and 0 stay put.
    list.Sort(1, 4, CompareInts);
    const int expected[] = {9, 2, 3, 4, 5, 1, 0};
    for (int i = 0; i < 7; i++) EXPECT_EQ(list[i], expected[i]);
}

TEST(cListSort, StringsSortByCompare) {
    cList<cStr> list;
    for (const char* s : {"pear", "apple", "\x80high", "Zebra", "apple"}) list.Add(s);
    list.Sort([](const cStr* a, const cStr* b) { return cStr::Compare(*a, *b); });
    // The comparison is case-sensitive ('Z' before 'a') and puts the 0x80 byte first, as a signed
    // char would. Both copies of "apple" are kept.
    const char* expected[] = {"\x80high", "Zebra", "apple", "apple", "pear"};
    for (int i = 0; i < 5; i++) EXPECT_STREQ(list[i].Ptr(), expected[i]);
}
