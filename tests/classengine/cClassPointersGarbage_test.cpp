/*
 * Tests the registry that hands out 32-bit IDs to reflected objects. The top byte of an ID is a
 * bucket derived from the class name, and the low bits index that bucket's list of entries. An
 * entry is freed when its object is deleted with no references left, or when its last reference is
 * dropped. Freed entries go to a per-bucket free list and are handed out again before the list
 * grows. A reference made by class and object name can create a placeholder entry before any
 * object exists; otherwise the object is chosen by its global flag or by a shared root.
 */
#include "classengine/cClassPointersGarbage.h"

#include <gtest/gtest.h>

#include "classengine/cClass.h"

using namespace orvex;

namespace {

// A named object of a class whose name falls in bucket 37 (as "ab" does).
class cTestNamed : public cClass {
public:
    cStr Name;
    uint32_t ID = 0;
    bool Global = false;
    // The default class name "ab" puts every instance in bucket 37, so the tests can index
    // Branches[37] directly.
    const char* ClassName = "ab";

    // These overrides let each test set name, global flag and ID per instance without registering
    // a real class.
    const char* GetClassName() override { return ClassName; }
    cStr* GetObjectNamePointer() override { return &Name; }
    bool CheckIfObjectIsGlobal() override { return Global; }
    uint32_t GetObjectGlobalID() override { return ID; }
    void SetObjectGlobalID(uint32_t id) override { ID = id; }
};

// Only SetObjectGlobalID is overridden, so the registry sees no class name and AddClass returns
// 0xFFFFFFFF instead of a bucket ID.
class cTestUnnamed : public cClass {
public:
    uint32_t ID = 0;
    void SetObjectGlobalID(uint32_t id) override { ID = id; }
};

// Each test has a registry of its own; the process-wide one is the same type.
struct CPGarbage : ::testing::Test {
    cClassPointersGarbage garbage;
};

}  // namespace

TEST(cClassPointersGarbageBranch, SumOfSignedCharactersTimesPosition) {
    struct Case {
        const char* name;
        int bucket;
    };
    // The bucket is the sum of each signed character times its 1-based position, masked to 0..255.
    // For example, "ab" gives 97*1 + 98*2 = 293, and 293 & 0xFF = 37. Null and empty names both
    // land in bucket 0.
    const Case cases[] = {
        {"ab", 37},                  // (97 + 2 * 98) & 0xFF
        {"a", 97},
        {"", 0},
        {nullptr, 0},
        {"\xFF", 255},               // -1 & 0xFF
        {"a\xFF", (97 - 2) & 0xFF},  // signed characters
    };
    // The expected bucket is streamed so that a failure names the case.
    for (const Case& c : cases) EXPECT_EQ(cClassPointersGarbage::GetBranch(c.name), c.bucket) << c.bucket;
    std::string longName(100000, 'z');  // the sum wraps without harm
    int bucket = cClassPointersGarbage::GetBranch(longName.c_str());
    // Only the range of the result is checked for the long name, not its value.
    EXPECT_GE(bucket, 0);
    EXPECT_LT(bucket, 256);
    // CPGARB is the process-wide registry; for "ab", GetCPointer returns that bucket's list,
    // Branches[37].
    EXPECT_EQ(CPGARB.GetCPointer("ab"), &CPGARB.Branches[37]);
}

// IDs in a bucket count up from bucket<<24. Deleting first puts index 0 on the free list, so third
// reuses 37<<24 while second keeps +1.
TEST_F(CPGarbage, ObjectsGetIdsOfTheirClassBucketAndReleasedOnesAreReused) {
    cTestNamed first, second, third;
    EXPECT_EQ(garbage.AddClass(&first), 37u << 24);
    EXPECT_EQ(garbage.AddClass(&second), (37u << 24) + 1);
    EXPECT_EQ(first.ID, 37u << 24);
    garbage.DeleteClass(&first);
    EXPECT_EQ(first.ID, 37u << 24);  // not reset
    EXPECT_EQ(garbage.AddClass(&third), 37u << 24);
    EXPECT_EQ(garbage.Branches[37][0]->Object, &third);
    // A second DeleteClass through the stale object carries an ID that now names third's entry,
    // and the entry must stay with third.
    garbage.DeleteClass(&first);  // its old entry now belongs to third
    EXPECT_EQ(garbage.Branches[37][0]->Object, &third);
    garbage.DeleteClass(&third);
    // Deleting the real holder clears the entry's Object.
    EXPECT_EQ(garbage.Branches[37][0]->Object, nullptr);

    cTestUnnamed unnamed;
    EXPECT_EQ(garbage.AddClass(&unnamed), 0xFFFFFFFFu);
    EXPECT_EQ(unnamed.ID, 0xFFFFFFFFu);
}

// Two name-only AddRef calls with no referrer resolve to one placeholder, and its RefCount counts
// both.
TEST_F(CPGarbage, ReferencesBeforeTheObjectExistMakeOnePlaceholder) {
    uint32_t id = garbage.AddRef("ab", "lamp", nullptr);
    EXPECT_EQ(id, 37u << 24);
    EXPECT_EQ(garbage.AddRef("ab", "lamp", nullptr), id);
    cClassPointersGarbage::Entry* placeholder = garbage.Branches[37][0];
    EXPECT_EQ(placeholder->RefCount, 2);
    EXPECT_EQ(placeholder->Object, nullptr);
    EXPECT_EQ(placeholder->ObjectName, "lamp");
    EXPECT_EQ(placeholder->ClassName, "ab");

    // The object registered later is not merged with the placeholder.
    cTestNamed lamp;
    lamp.Name = "lamp";
    // AddClass does not adopt the placeholder of the same name, so the real lamp gets index 1, and
    // the next name lookup picks it.
    EXPECT_EQ(garbage.AddClass(&lamp), (37u << 24) + 1);
    EXPECT_EQ(garbage.AddRef("ab", "lamp", nullptr), (37u << 24) + 1);

    // The placeholder goes to the free list only when its count reaches zero, that is, after the
    // second DelRef.
    garbage.DelRef(id);
    EXPECT_EQ(garbage.FreeEntries[37].Count(), 0);
    garbage.DelRef(id);
    ASSERT_EQ(garbage.FreeEntries[37].Count(), 1);
    EXPECT_EQ(placeholder->ObjectName, "");
    EXPECT_EQ(placeholder->ClassName, "ab");  // kept
}

// Both doors share a name. The referrer under rootB first gets inB, the door under the same root.
// Once inA is global it wins despite rootA. By the end, inA has one reference and inB two.
TEST_F(CPGarbage, ReferenceChoosesAGlobalObjectOrOneUnderTheSameRoot) {
    cTestNamed rootA, rootB, inA, inB, referrer;
    inA.Name = inB.Name = "door";
    inA.Parent = &rootA;
    inB.Parent = &rootB;
    referrer.Parent = &rootB;
    uint32_t idA = garbage.AddClass(&inA);
    uint32_t idB = garbage.AddClass(&inB);
    EXPECT_EQ(garbage.AddRef("ab", "door", &referrer), idB);
    EXPECT_EQ(garbage.AddRef("ab", "door", nullptr), idB);  // none qualifies: the last match
    inA.Global = true;
    EXPECT_EQ(garbage.AddRef("ab", "door", &referrer), idA);
    EXPECT_EQ(garbage.Branches[37][0]->RefCount, 1);
    EXPECT_EQ(garbage.Branches[37][1]->RefCount, 2);
    // The entry records the object's root, here rootA, the parent of inA.
    EXPECT_EQ(garbage.Branches[37][0]->Root, &rootA);

    // An object deleted while referenced keeps its entry until the last reference goes.
    garbage.DeleteClass(&inA);
    EXPECT_EQ(garbage.FreeEntries[37].Count(), 0);
    garbage.DelRef(idA);
    EXPECT_EQ(garbage.FreeEntries[37].Count(), 1);
}

TEST_F(CPGarbage, UnknownIdsAreIgnored) {
    // The all-ones ID and an index in an empty bucket are both ignored, and the bucket does not
    // grow.
    garbage.AddRef(0xFFFFFFFFu);
    garbage.DelRef(0xFFFFFFFFu);
    garbage.AddRef(5u << 24 | 9);
    garbage.DelRef(5u << 24 | 9);
    EXPECT_EQ(garbage.Branches[5].Count(), 0);
}
