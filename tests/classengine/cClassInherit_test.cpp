/*
 * Checks how one class takes over another's members. cClass_RegParent, called inside
 * RegisterMemberList, copies the base class's member records ahead of the class's own members,
 * keeping the base's offsets and host class but giving each record a fresh descriptor. It records
 * the parent and child names once, even when called twice. cClass_RegBase records only the names,
 * and a class declared with ORVEX_CLASS_DERIVED records its base by itself.
 */
#include "classengine/cClassInherit.h"

#include <gtest/gtest.h>

#include "tests/classengine/TestClasses.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Takes over cTestOuter's members by hand, with the base names recorded once.
class cTestTakeOver : public cClass {
    ORVEX_CLASS(cTestTakeOver)
    int Before;
    cTestInner Inner;
    float After;
    int Own;
};
// Each cClass_RegParent call appends the three cTestOuter records again, giving six before Own,
// while the parent and child name lists still hold each name once.
void cTestTakeOver::RegisterMemberList() {
    cClass* base = cClass_GetClassMember<cTestOuter>(nullptr, "cTestOuter");
    cClass_RegParent(this, base);
    cClass_RegParent(this, base);
    Member(&Own, "Own");
}

class cTestNamesOnly : public cClass {
    ORVEX_CLASS(cTestNamesOnly)
    int Own;
};
void cTestNamesOnly::RegisterMemberList() {
    cClass* base = cClass_GetClassMember<cTestBase>(nullptr, "cTestBase");
    cClass_RegBase(this, base);
    cClass_RegBase(this, base);
    Member(&Own, "Own");
}

// Counts exact matches, so a name recorded twice would show as 2.
int CountOf(const cList<cStr>& names, const char* name) {
    int count = 0;
    for (int i = 0; i < names.Count(); i++)
        if (names[i] == name) count++;
    return count;
}

}  // namespace

TEST(cClassInherit, RegParentCopiesBaseRecordsFirstAndNamesOnce) {
    cTestTakeOver object;
    cOneClassStorage* storage = object.GetClassStorage();
    cOneClassStorage* base = ORVEX_CGARB.FindClass("cTestOuter");
    ASSERT_NE(base, nullptr);
    // The record layouts agree, so the copied offsets address this class's fields.
    ASSERT_EQ(storage->Members.Count(), 7);
    const char* names[] = {"Before", "Inner", "After", "Before", "Inner", "After", "Own"};
    for (int i = 0; i < 7; i++) EXPECT_EQ(storage->Members[i]->Name, names[i]);
    // Only the first copy of the three base records is compared: each has the same offset and host
    // class, but a descriptor object of its own with the same class name.
    for (int i = 0; i < 3; i++) {
        const cOneClassMemberStorage* from = base->Members[i];
        const cOneClassMemberStorage* to = storage->Members[i];
        EXPECT_EQ(to->Offset, from->Offset);
        EXPECT_STREQ(to->HostClass, "cTestOuter");
        EXPECT_NE(to->Class, from->Class);  // a fresh descriptor
        EXPECT_STREQ(to->Class->GetClassName(), from->Class->GetClassName());
    }
    EXPECT_STREQ(storage->Members[6]->HostClass, "cTestTakeOver");
    EXPECT_EQ(CountOf(base->ChildClasses, "cTestTakeOver"), 1);
    EXPECT_EQ(CountOf(storage->ParentClasses, "cTestOuter"), 1);
    // Record 2 resolves to this object's After through the copied offset.
    EXPECT_EQ(object.GetElementPtr(2, &object), &object.After);
}

TEST(cClassInherit, DerivedClassRecordsItsBase) {
    cTestDerived derived;
    cOneClassStorage* storage = derived.GetClassStorage();
    EXPECT_TRUE(storage->CheckParent("cTestBase"));
    EXPECT_TRUE(ORVEX_CGARB.FindClass("cTestBase")->CheckChildren("cTestDerived"));
    ASSERT_EQ(derived.GetAmountOfElements(), 2);
    EXPECT_STREQ(derived.GetElementID(0), "BaseValue");
    EXPECT_EQ(derived.GetElementPtr(0, &derived), &derived.BaseValue);
}

TEST(cClassInherit, RegBaseRecordsNamesOnly) {
    cTestNamesOnly object;
    cOneClassStorage* storage = object.GetClassStorage();
    EXPECT_EQ(storage->Members.Count(), 1);
    EXPECT_EQ(CountOf(storage->ParentClasses, "cTestBase"), 1);
    EXPECT_EQ(CountOf(ORVEX_CGARB.FindClass("cTestBase")->ChildClasses, "cTestNamesOnly"), 1);
}
