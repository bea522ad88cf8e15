/*
 * Tests the member storage of one class. Created member records start empty and are tallied in
 * num_cOneClassMemberStorage. Names are matched against the storage's parent and child class
 * lists, both exactly and by part. EmbeddedRecords lists the indexes of members whose class casts
 * directly. Each test deletes the member records it made before it ends.
 */
#include "classengine/cOneClassStorage.h"

#include <gtest/gtest.h>

#include "classengine/cClassBase.h"

using namespace orvex;

TEST(cOneClassStorage, CreateMemberAppendsEmptyRecordsAndCountsThem) {
    // Measured against the live count beforehand, so records alive elsewhere in the process don't
    // affect the check.
    int alive = num_cOneClassMemberStorage;
    cOneClassStorage storage;
    cOneClassMemberStorage* a = storage.CreateMember("A");
    cOneClassMemberStorage* b = storage.CreateMember("A");
    EXPECT_EQ(num_cOneClassMemberStorage, alive + 2);
    ASSERT_EQ(storage.Members.Count(), 2);
    EXPECT_EQ(storage.Members[0], a);
    EXPECT_EQ(storage.Members[1], b);
    EXPECT_EQ(a->Name, "A");
    EXPECT_EQ(a->Class, nullptr);
    EXPECT_EQ(a->Offset, 0);
    EXPECT_FALSE(a->NoSave || a->Static || a->ReadOnly);
    // The storage leaves its records alone; their owner deletes them.
    for (int i = 0; i < storage.Members.Count(); i++) delete storage.Members[i];
    EXPECT_EQ(num_cOneClassMemberStorage, alive);
}

TEST(cOneClassStorage, RelatedClassChecks) {
    cOneClassStorage storage;
    EXPECT_FALSE(storage.CheckChildren("cA"));
    // With both lists empty, no name matches whatever the flags are.
    EXPECT_FALSE(storage.CheckAll("cA", true, true, false));
    storage.ChildClasses.Add(cStr(""));
    storage.ChildClasses.Add(cStr("cLampSpot"));
    storage.ParentClasses.Add(cStr("cLight"));

    struct Case {
        const char* name;
        bool parents, children, exact, expected;
    };
    // A non-exact check accepts a name that a listed one contains: "Spot" matches "cLampSpot" and
    // "Ligh" matches "cLight". An empty or null name matches nothing, even with an empty string in
    // the child list. Each list is searched only when its flag is set.
    const Case cases[] = {
        {"cLampSpot", false, true, true, true}, {"Spot", false, true, true, false}, {"Spot", false, true, false, true},
        {"cLight", false, true, false, false},  {"cLight", true, false, true, true}, {"Ligh", true, true, false, true},
        {"", true, true, false, false},          {nullptr, true, true, false, false}, {"cLampSpot", false, false, false, false},
    };
    // On failure the message shows the name, or "null", and then the three flags.
    for (const Case& c : cases)
        EXPECT_EQ(storage.CheckAll(c.name, c.parents, c.children, c.exact), c.expected)
            << (c.name ? c.name : "null") << " " << c.parents << c.children << c.exact;

    EXPECT_TRUE(storage.CheckChildren("cLampSpot"));
    EXPECT_FALSE(storage.CheckChildren("cLamp"));
    EXPECT_FALSE(storage.CheckChildren(""));
    EXPECT_TRUE(storage.CheckParent("cLight"));
    EXPECT_FALSE(storage.CheckParent(nullptr));
    EXPECT_FALSE(cOneClassStorage::CheckString(nullptr, "x", false));
}

namespace {
// Its CheckDirectCasting returns true, so a member holding it counts as embedded.
struct cTestEmbeddable : cClass {
    bool CheckDirectCasting() const override { return true; }
};
}  // namespace

TEST(cOneClassStorage, EmbeddedRecordsFollowRecordsAddedLater) {
    cOneClassStorage storage;
    storage.CreateMember("Value")->Class = new cClass;
    // A plain cClass does not mark its member as embedded.
    EXPECT_EQ(storage.EmbeddedRecords().Count(), 0);
    storage.CreateMember("Object")->Class = new cTestEmbeddable;
    storage.CreateMember("Unset");
    ASSERT_EQ(storage.EmbeddedRecords().Count(), 1);
    // The index is that of "Object"; "Unset", whose Class stays null, is not listed.
    EXPECT_EQ(storage.EmbeddedRecords()[0], 1);
    for (int i = 0; i < storage.Members.Count(); i++) delete storage.Members[i];
}
