/*
 * Tests how a registered class maps indexes and names to its member records. A class mask hides
 * records whose mask shares none of its bits, and indexes carrying 0x1000000 address records
 * directly. Int properties are read through a getter into a shared cell and written back through a
 * setter, and a static member's record holds an absolute address. Name look-ups are exact and take
 * the first of equal names, and FullCopy and Load walk the members by visible name, so a class
 * that hides or renames members copies and loads only what it shows.
 */
#include <gtest/gtest.h>

#include "tests/classengine/TestClasses.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Shows only records whose mask has bit 0: records 1 and 2 of three.
class cTestMasked : public cClass {
    ORVEX_CLASS(cTestMasked)
    int A, B, C;
    uint32_t GetClassMask() override { return 0x1; }
};
// The last argument is each record's mask: against class mask 0x1, A (0x2) is hidden while B (0x1)
// and C (0x3) are visible as 0 and 1.
void cTestMasked::RegisterMemberList() {
    RegisterOneMember(cClass_GetClassFromPalette("_cInt")->new_element(), &A, "A", nullptr, GetClassName(), false, 0x2);
    RegisterOneMember(cClass_GetClassFromPalette("_cInt")->new_element(), &B, "B", nullptr, GetClassName(), false, 0x1);
    RegisterOneMember(cClass_GetClassFromPalette("_cInt")->new_element(), &C, "C", nullptr, GetClassName(), false, 0x3);
}

// Two int properties, a general property, a duplicate name and a static member.
int s_Shared;
// Passed as the extra data of the Level slider; the by-name test expects this address back as the
// extra pointer.
cClass_RangeF s_Range = {0.0f, 10.0f};
class cTestAccess : public cClass {
    ORVEX_CLASS(cTestAccess)
    int First;
    float Level;
    int Second;
    int Stored = 0;  // behind the properties; read while the object is constructed
    cVec3 Where;

    // Property accessors take the object as void*; GetTwice has no setter and returns twice the
    // stored value, so reading it shows whether the shared cell was overwritten.
    static int GetStored(void* object) { return static_cast<cTestAccess*>(object)->Stored; }
    static void SetStored(void* object, int value) { static_cast<cTestAccess*>(object)->Stored = value; }
    static int GetTwice(void* object) { return 2 * static_cast<cTestAccess*>(object)->Stored; }
    static void* GetWhere(void* object) { return &static_cast<cTestAccess*>(object)->Where; }
};
// Records in order: 0 First and 2 Second, both named Twin; 1 Level; 3 Stored; 4 Twice; 5 Where; 6
// Shared. StaticMode makes Shared's record hold the absolute address of s_Shared.
void cTestAccess::RegisterMemberList() {
    Member(&First, "Twin");
    Member<_cSliderF>(&Level, "Level", &s_Range);
    Member(&Second, "Twin");
    IntProperty<_cInt>(&GetStored, &SetStored, "Stored");
    IntProperty<_cInt>(&GetTwice, nullptr, "Twice");
    Property<_cFloat3>(&GetWhere, nullptr, "Where");
    cClass::StaticMode = true;
    Member(&s_Shared, "Shared");
}

// Two members of one name between others: every look-up by name finds the first.
class cTestTwins : public cClass {
    ORVEX_CLASS(cTestTwins)
    int First;
    cStr Label;
    int Second;
};
void cTestTwins::RegisterMemberList() {
    Member(&First, "Twin");
    Member(&Label, "Label");
    Member(&Second, "Twin");
}

// Shows one member fewer than it registers.
class cTestHiding : public cClass {
    ORVEX_CLASS(cTestHiding)
    int Shown = 5;
    int Hidden = 7;
    // Subtracting one hides the last registered record, Hidden, from every walk that goes by the
    // visible count.
    int GetAmountOfElements() override { return cClass::GetAmountOfElements() - 1; }
};
void cTestHiding::RegisterMemberList() {
    Member(&Shown, "Shown");
    Member(&Hidden, "Hidden");
}

// A plain C++ subclass, registered under its base's name, that shows Label as Caption.
class cTestRenaming : public cTestTwins {
public:
    // Copy and load go by the names this returns, so index 1 is matched as Caption, and "Label"
    // matches no visible member.
    const char* GetElementID(int index) override { return index == 1 ? "Caption" : cClass::GetElementID(index); }
};

// A class whose storage cannot be found.
class cTestNoStorage : public cClass {
public:
    const char* GetClassName() override { return "cTestNoStorage"; }
    bool CheckDirectCasting() const override { return true; }
    // With no storage, member queries read as no members and show a warning dialog.
    cOneClassStorage* GetClassStorage() override { return nullptr; }
};

}  // namespace

/*
================================================================================
Visible and record indexes
================================================================================
*/

TEST(cClassMembersIndex, MaskSelectsVisibleRecords) {
    cTestMasked object;
    EXPECT_EQ(object.GetAmountOfElements(), 2);
    // Visible indexes 0 and 1 map to records 1 and 2, and one past the end gives 0; 0x1000000 + n
    // addresses record n directly, even when hidden, which is how A is reached.
    EXPECT_EQ(object.GetRealMaskedPosition(0), 1);
    EXPECT_EQ(object.GetRealMaskedPosition(1), 2);
    EXPECT_EQ(object.GetRealMaskedPosition(5), 0);  // past the visible records
    EXPECT_EQ(object.GetRealMaskedPosition(0x1000000 + 0), 0);
    EXPECT_STREQ(object.GetElementID(0), "B");
    EXPECT_EQ(object.GetElementPtr(1, &object), &object.C);
    EXPECT_EQ(object.GetElementPtr(0x1000000, &object), &object.A);
}

TEST(cClassMembersIndex, FullMaskMapsEveryIndexToItself) {
    cTestPlain object;
    // With no mask, each index maps to itself without a range check, e.g. 77 is past the six
    // members, and the 0x1000000 bit is stripped.
    for (int i : {0, 3, 5, 77}) EXPECT_EQ(object.GetRealMaskedPosition(i), i);
    EXPECT_EQ(object.GetRealMaskedPosition(0x1000000 + 4), 4);
    EXPECT_EQ(object.GetRealMaskedPosition(0x1000000 + 0x123), 0x123);
}

TEST(cClassMembersIndex, ElementsInRegistrationOrder) {
    cTestPlain object;
    const char* names[] = {"Count", "Speed", "Name", "Position", "Range", "Key"};
    const char* descriptors[] = {"_cInt", "_cFloat", "_cStr", "_cFloat3", "_cSliderRangedF", "_cBind"};
    void* addresses[] = {&object.Count, &object.Speed, &object.Name, &object.Position, &object.Range, &object.Key};
    ASSERT_EQ(object.GetAmountOfElements(), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_STREQ(object.GetElementID(i), names[i]);
        EXPECT_STREQ(object.GetElementClass(i)->GetClassName(), descriptors[i]);
        EXPECT_EQ(object.GetElementPtr(i, &object), addresses[i]);
        EXPECT_EQ(object.GetElementExtraPtr(i), nullptr);
        EXPECT_EQ(object.GetElementCMS(i)->Name, names[i]);
    }
    EXPECT_EQ(object.GetElementExtraPtr(6), nullptr);  // past the records
}

TEST(cClassMembersIndex, TheClassObjectAddressesMembersOfAnyInstance) {
    cTestPlain first, second;
    cClass* prototype = cClass_GetClassFromPalette("cTestPlain");
    if (!prototype) prototype = cClass_GetClassMember<cTestPlain>(nullptr, "cTestPlain");
    // The class object holds no member data of its own: given an instance as context, it returns
    // that instance's member address, and the call leaves the instance in cClass::CurrentContext.
    EXPECT_EQ(prototype->GetElementPtr(5, &second), &second.Key);
    EXPECT_EQ(first.GetElementPtr(5, &second), &second.Key);
    EXPECT_EQ(cClass::CurrentContext, &second);
}

/*
================================================================================
Properties and static members
================================================================================
*/

TEST(cClassMembersProperty, IntPropertiesShareOneCellHoldingTheLastValueRead) {
    cTestAccess a, b;
    a.Stored = 3;
    b.Stored = 4;
    // Index 3 is Stored: its getter's value 3 is written into a cell, and the pointer returned is
    // to that cell, not to the field.
    int* first = static_cast<int*>(a.GetElementPtr(3, &a));
    EXPECT_EQ(*first, 3);
    // Reading Twice for b writes 2 * 4 into the same cell, so the pointer taken for a now reads 8.
    int* second = static_cast<int*>(b.GetElementPtr(4, &b));
    EXPECT_EQ(second, first);
    EXPECT_EQ(*first, 8);
    // A general property gives what its getter gives.
    EXPECT_EQ(a.GetElementPtr(5, &a), &a.Where);
}

TEST(cClassMembersProperty, AcceptAfterWriteGoesThroughTheSetter) {
    cTestAccess object;
    object.Stored = 1;
    // For a property, Data is the cell, so writing it leaves Stored unchanged until
    // AcceptAfterWrite passes the value to SetStored.
    cOneClassMemberInfo info = object.GetElementInfo("Stored", &object);
    ASSERT_NE(info.Record, nullptr);
    *static_cast<int*>(info.Data) = 42;
    EXPECT_EQ(object.Stored, 1);
    info.AcceptAfterWrite();
    EXPECT_EQ(object.Stored, 42);
}

TEST(cClassMembersProperty, StaticMemberIsTheSameForEveryObject) {
    cTestAccess a, b;
    EXPECT_EQ(a.GetElementPtr(6, &a), &s_Shared);
    EXPECT_EQ(b.GetElementPtr(6, &b), &s_Shared);
    // The record's Offset holds the absolute address of s_Shared, so the result is the same for
    // any object.
    cOneClassMemberStorage* record = a.GetElementCMS(6);
    EXPECT_TRUE(record->Static);
    EXPECT_EQ(record->Offset, reinterpret_cast<intptr_t>(&s_Shared));
}

/*
================================================================================
By name
================================================================================
*/

TEST(cClassMembersName, FirstOfTwoEqualNamesWinsAndNamesAreExact) {
    cTestAccess object;
    cClass* descriptor = nullptr;
    void* address = nullptr;
    // extra starts non-null to show that the look-up overwrites it: a plain int gives null, and
    // the slider gives its range.
    void* extra = &object;
    ASSERT_TRUE(object.GetElementByName("Twin", &descriptor, &address, &extra, &object));
    EXPECT_EQ(address, &object.First);
    EXPECT_EQ(extra, nullptr);
    EXPECT_STREQ(descriptor->GetClassName(), "_cInt");
    EXPECT_EQ(object.GetElementStorage("Twin"), object.GetElementCMS(0));
    EXPECT_EQ(object.GetElementInfo("Twin", &object).Data, &object.First);

    ASSERT_TRUE(object.FindElementByName("Level", &descriptor, &address, &extra, &object));
    EXPECT_EQ(address, &object.Level);
    EXPECT_EQ(extra, &s_Range);
    EXPECT_EQ(cClass::CurrentContext, &object);

    // Names match exactly: a different case, a trailing space, the empty name and a prefix all
    // fail, and a null name fails too.
    for (const char* missing : {"twin", "Twin ", "", "Lev"}) {
        EXPECT_FALSE(object.GetElementByName(missing, &descriptor, &address, &extra, &object)) << missing;
        EXPECT_EQ(object.GetElementStorage(missing), nullptr) << missing;
    }
    EXPECT_FALSE(object.GetElementByName(nullptr, &descriptor, &address, &extra, &object));
}

TEST(cClassMembersName, InfoByIndexAndByName) {
    cTestOuter outer;
    cOneClassMemberInfo info = outer.GetElementInfo(1, &outer);
    EXPECT_EQ(info.ParentClass, &outer);
    EXPECT_EQ(info.ParentPtr, &outer);
    EXPECT_EQ(info.Data, &outer.Inner);
    EXPECT_EQ(info.InfoClass, &outer.Inner);  // an embedded object is its own class
    EXPECT_TRUE(info.IsDirectCasting());
    EXPECT_STREQ(info.Name(), "Inner");

    cOneClassMemberInfo value = outer.GetElementInfo("After", &outer);
    EXPECT_EQ(value.Data, &outer.After);
    EXPECT_STREQ(value.GetClass()->GetClassName(), "_cFloat");
    EXPECT_FALSE(value.IsNotSavable());

    // A missing name gives an info whose pointers are all null rather than an error.
    cOneClassMemberInfo none = outer.GetElementInfo("Missing", &outer);
    EXPECT_EQ(none.Record, nullptr);
    EXPECT_EQ(none.InfoClass, nullptr);
    EXPECT_EQ(none.Data, nullptr);
    EXPECT_EQ(none.ParentClass, nullptr);
}

TEST(cClassMembersName, HostClassesOfInheritedMembers) {
    cTestDerived derived;
    EXPECT_STREQ(derived.GetElementHostClass("BaseValue"), "cTestBase");
    EXPECT_STREQ(derived.GetElementHostClass("DerivedValue"), "cTestDerived");
    EXPECT_STREQ(derived.GetElementHostClass(0), "cTestBase");
    EXPECT_EQ(derived.GetElementHostClass("Missing"), nullptr);
    // HasParentClass is true for the class's own name as well as for its registered base, and a
    // base does not see its derived classes.
    EXPECT_TRUE(derived.HasParentClass("cTestBase"));
    EXPECT_TRUE(derived.HasParentClass("cTestDerived"));
    EXPECT_FALSE(derived.HasParentClass("cTestOuter"));
    cTestBase base;
    EXPECT_FALSE(base.HasParentClass("cTestDerived"));
}

TEST(cClassMembersName, ViewOfAnEmbeddedObjectIsItsOwnOrTheMemberName) {
    cTestOuter outer;
    // With View empty, the embedded object's row shows the member name; once View is set, it shows
    // View instead, while the plain member Before shows its name.
    EXPECT_STREQ(outer.GetElementView(1, nullptr), "Inner");
    EXPECT_STREQ(outer.GetElementView(0, nullptr), "Before");
    outer.Inner.View = "Lamp 2";
    EXPECT_STREQ(outer.GetElementView(1, nullptr), "Lamp 2");
}

/*
================================================================================
Walks over the members

Construction, copies and loading walk the records directly for a class that
shows them one for one; these classes show them otherwise.
================================================================================
*/

TEST(cClassMembersWalks, CopyAndLoadFindTheFirstOfTwoEqualNames) {
    cTestTwins source, destination;
    source.First = 1;
    source.Label = "copied";
    source.Second = 2;
    destination.Second = 3;
    // Copy matches by name, so both source records named Twin land in destination.First: it gets 1
    // and then 2, and Second keeps 3.
    ASSERT_TRUE(source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr));
    EXPECT_EQ(destination.First, 2);  // the second Twin was copied into the first, last
    EXPECT_EQ(destination.Second, 3);
    EXPECT_STREQ(destination.Label.Ptr(), "copied");

    cXml root;
    ASSERT_GT(root.Load("<cTestTwins><Twin>5</Twin><Label>read</Label><Twin>6</Twin></cTestTwins>"), 0);
    cErrorPager silent(false);
    // Load matches the same way: both Twin elements land in First, and the last one read, 6,
    // stays.
    destination.Load(root, &destination, &silent, nullptr);
    EXPECT_EQ(destination.First, 6);
    EXPECT_EQ(destination.Second, 3);
    EXPECT_STREQ(destination.Label.Ptr(), "read");
}

TEST(cClassMembersWalks, AHiddenMemberIsNeitherConstructedCopiedNorLoaded) {
    cTestHiding source;
    // Construction also walks only the visible records: Shown is reset to 0, while Hidden keeps
    // its initializer 7.
    EXPECT_EQ(source.Shown, 0);
    EXPECT_EQ(source.Hidden, 7);
    source.Shown = 1;
    source.Hidden = 9;
    cTestHiding destination;
    ASSERT_TRUE(source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr));
    EXPECT_EQ(destination.Shown, 1);
    EXPECT_EQ(destination.Hidden, 7);
    cXml root;
    ASSERT_GT(root.Load("<cTestHiding><Hidden>3</Hidden><Shown>4</Shown></cTestHiding>"), 0);
    cErrorPager silent(false);
    // The Hidden element in the XML is ignored because no visible member has that name.
    destination.Load(root, &destination, &silent, nullptr);
    EXPECT_EQ(destination.Hidden, 7);
    EXPECT_EQ(destination.Shown, 4);
}

TEST(cClassMembersWalks, ASubclassThatRenamesAMemberIsAskedByName) {
    cTestRenaming source, destination;
    source.Label = "not copied";
    source.First = 8;
    source.Second = 4;
    // Both Twin records resolve to First, which ends at 4; Label's value is not copied because
    // index 1 answers as Caption.
    ASSERT_TRUE(source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr));
    EXPECT_EQ(destination.First, 4);
    EXPECT_STREQ(destination.Label.Ptr(), "");  // "Label" names no member of the destination
    cXml root;
    ASSERT_GT(root.Load("<x><Caption>shown</Caption><Label>unknown</Label></x>"), 0);
    cErrorPager silent(false);
    // The Caption element fills the Label field, and the Label element names nothing and is
    // skipped.
    destination.Load(root, &destination, &silent, nullptr);
    EXPECT_STREQ(destination.Label.Ptr(), "shown");
}

/*
================================================================================
A class without storage
================================================================================
*/

TEST(cClassMembersWarnings, MissingStorageIsReportedAndReadsAsNoMembers) {
    // The warnings appear as dialogs, so a display must be open; LogDialogAnswer answers each with
    // Ignore and records its text.
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cTestNoStorage object;
    {
        LogDialogAnswer answer("Ignore");
        EXPECT_EQ(object.GetAmountOfElements(), 0);
        EXPECT_EQ(object.GetElementClass(0), nullptr);
        EXPECT_EQ(object.GetElementPtr(0, &object), nullptr);
        // Each of the three queries shows one warning, so three dialogs are expected.
        ASSERT_EQ(answer.Count(), 3);
        const std::string& text = answer.Last().Text;
        EXPECT_TRUE(DialogShows(text, "Class engine warning!\nUndefined class found: \"cTestNoStorage\"\n")) << text;
    }
    {
        LogDialogAnswer answer("Ignore");
        EXPECT_EQ(object.GetElementHostClass(0), nullptr);
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_TRUE(DialogShows(answer.Last().Text, "Class engine warning!\nclass not registered: \"cTestNoStorage\""));
    }
}
