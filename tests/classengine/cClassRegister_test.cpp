/*
 * Tests class and member registration in the reflection engine. It checks which descriptors and
 * ready-made classes the first construction registers, and in what order. It checks how class
 * prototypes are created, looked up by exact name, and left alone when registered again. It also
 * checks how the mode flags set before a Member call mark only that member's record. Most helper
 * classes below exist to drive a single test, and the first test runs in a fresh process so it
 * sees registration happen.
 */
#include <gtest/gtest.h>

#include "classengine/cEnums.h"
#include "tests/classengine/TestClasses.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Each mode flag is set right before one Member call; the test checks that the flag marks only
// that member's record.
class cTestModes : public cClass {
    ORVEX_CLASS(cTestModes)
    int Plain, Hidden, Locked, Brief, Unsaved, AfterUnsaved;
};
void cTestModes::RegisterMemberList() {
    Member(&Plain, "Plain");
    cClass::InvisibleMode = true;
    Member(&Hidden, "Hidden");
    cClass::ReadOnlyMode = true;
    Member(&Locked, "Locked");
    cClass::SimpleMode = true;
    Member(&Brief, "Brief");
    // NoSaveMode is set before Unsaved, and AfterUnsaved follows with no flag set, which shows the
    // flag was cleared.
    cClass::NoSaveMode = true;
    Member(&Unsaved, "Unsaved");
    Member(&AfterUnsaved, "AfterUnsaved");
    // The separator is registered without an address, so its record gets offset 0 and is marked
    // NoSave.
    Unstored<_cSeparator>("Line");
}

class cTestChoice : public cClass {
    ORVEX_CLASS(cTestChoice)
    int Level;
};
// Level is tied to the enum table "cTestChoice_Level"; building this class is what first registers
// the _cIndex descriptor in the Init test.
void cTestChoice::RegisterMemberList() { EnumMember(&Level, "Level", cEnums::Get("cTestChoice_Level")); }

class cTestStaticProperty : public cClass {
    ORVEX_CLASS(cTestStaticProperty)
    int Stored;
    static int Get(void* object) { return static_cast<cTestStaticProperty*>(object)->Stored; }
};
void cTestStaticProperty::RegisterMemberList() {
    // StaticMode before a property is rejected with a warning dialog, and the property is
    // registered as a plain one.
    cClass::StaticMode = true;
    IntProperty<_cInt>(&Get, nullptr, "Prop");
}

// A class named like a list class.
class cTestListNamed : public cTestPlain {
public:
    // Automatic registration skips this list-style class name, so only cClass_RegClass registers
    // it.
    const char* GetClassName() override { return "cClassList.cTestItem"; }
    cClass* new_element() override { return new cTestListNamed; }
    cOneClassStorage* GetClassStorage() override {
        // s_Storage keeps the storage looked up for this name between calls through
        // cClass_CachedStorage.
        static cOneClassStorage* s_Storage;
        return cClass_CachedStorage(&s_Storage, "cClassList.cTestItem");
    }
};

// This class is registered more than once to show that later registrations change nothing.
class cTestRegisteredTwice : public cClass {
    ORVEX_CLASS(cTestRegisteredTwice)
    int Value;
};
void cTestRegisteredTwice::RegisterMemberList() { Member(&Value, "Value"); }

// Asked for by one test only, so its first request registers it.
class cTestHolder : public cClass {
    ORVEX_CLASS(cTestHolder)
    cTestOuter Held;
};
// Held is itself a reflected class, so registering the host also registers cTestOuter and its
// cTestInner.
void cTestHolder::RegisterMemberList() { Member(&Held, "Held"); }

}  // namespace

/*
================================================================================
cClass::Init
================================================================================
*/

TEST(cClassRegisterInit, FirstConstructionRegistersTheDescriptorsInOrder) {
    // The body runs under ORVEX_IN_FRESH_PROCESS with ORVEX_CHILD_CHECK, so _cFloat3 is still
    // missing until the first cTestPlain is built.
    ORVEX_IN_FRESH_PROCESS({
        ORVEX_CHILD_CHECK(cClass_GetClassFromPalette("_cFloat3") == nullptr);
        cTestPlain object;
        const char* order[] = {"_cFloat",      "_cInt",        "_cStr",           "_cFloat2",        "_cFloat3",
                               "_cFloat4",     "_cVec2i",      "_cVec3i",         "_cColor",         "_cBool",
                               "_cBind",       "_cSliderI",    "_cSliderF",       "_cEditSliderI",   "_cEditSliderF",
                               "_cSliderRangedI", "_cSliderRangedF", "_cSeparator", "_cImageFile",   "_cModelFile",
                               "_cAnimFile",   "_cCameraFile", "_cBspFile",       "_cXmlFile",       "_cSoundFile",
                               "_cImageID",    "_cLabel",      "_cLabelInt",      "_cLabelEnum"};
        for (int i = 0; i < 29; i++) {
            // Each of the 29 descriptors must sit at Storages[i] in exactly this order, with a
            // prototype of the same class name and no member records.
            cOneClassStorage* storage = ORVEX_CGARB.FindClass(order[i]);
            ORVEX_CHILD_CHECK(storage && storage == ORVEX_CGARB.Storages[i]);
            ORVEX_CHILD_CHECK(storage->Prototype && cStr::Compare(storage->Prototype->GetClassName(), order[i]) == 0);
            ORVEX_CHILD_CHECK(storage->Members.Count() == 0);
        }
        // The ready-made classes follow, registered with their members.
        const char* readyMade[] = {"cImageFile", "cSoundFile",  "cModelFile", "cMaterialSelect",
                                   "cColorEdit", "cPosition", "cTransform"};
        for (int i = 0; i < 7; i++) {
            // The seven ready-made classes fill slots 29 to 35 right after the descriptors, each
            // with a prototype and at least two members.
            cOneClassStorage* storage = ORVEX_CGARB.FindClass(readyMade[i]);
            ORVEX_CHILD_CHECK(storage && storage == ORVEX_CGARB.Storages[29 + i]);
            ORVEX_CHILD_CHECK(storage->Prototype && storage->Members.Count() >= 2);
        }
        ORVEX_CHILD_CHECK(cClass_GetClassFromPalette("_cIndex") == nullptr);
        // The enumeration descriptor is registered by its first user.
        cTestChoice choice;
        ORVEX_CHILD_CHECK(cClass_GetClassFromPalette("_cIndex") != nullptr);
        ORVEX_CHILD_CHECK(choice.GetElementClass(0) == cClass_GetClassFromPalette("_cIndex"));
        ORVEX_CHILD_CHECK(choice.GetElementExtraPtr(0) == cEnums::Get("cTestChoice_Level"));
    });
}

/*
================================================================================
Class registration
================================================================================
*/

TEST(cClassRegisterClass, ListNamedClassRegistersOnlyExplicitly) {
    cTestListNamed object;
    // Automatic registration skips the list-style name, so the palette stays without it until the
    // explicit call.
    cClass_RegClassAuto(&object, nullptr);
    EXPECT_EQ(cClass_GetClassFromPalette("cClassList.cTestItem"), nullptr);
    cClass_RegClass(&object, nullptr);
    cClass* prototype = cClass_GetClassFromPalette("cClassList.cTestItem");
    ASSERT_NE(prototype, nullptr);
    EXPECT_NE(prototype, &object);  // the object passed in is never kept
}

// The first registration under "Twice" creates the storage with one member record. The later
// explicit call under another name and the automatic call leave the prototype, member count and
// registered name as they were.
TEST(cClassRegisterClass, SecondRegistrationKeepsPrototypeAndRecords) {
    cTestRegisteredTwice object;
    cClass_RegClass(&object, "Twice");
    cOneClassStorage* storage = ORVEX_CGARB.FindClass("cTestRegisteredTwice");
    ASSERT_NE(storage, nullptr);
    cClass* prototype = storage->Prototype;
    ASSERT_NE(prototype, nullptr);
    cClass_RegClass(&object, "Other");
    cClass_RegClassAuto(&object, nullptr);
    EXPECT_EQ(storage->Prototype, prototype);
    EXPECT_EQ(storage->Members.Count(), 1);
    EXPECT_EQ(storage->RegisteredName, "Twice");
    // With a null object, cClass_GetClassMember returns the stored prototype rather than building
    // another.
    EXPECT_EQ(cClass_GetClassMember<cTestRegisteredTwice>(nullptr, "cTestRegisteredTwice"), prototype);
}

TEST(cClassRegisterClass, GetClassMemberRegistersAClassOnFirstRequest) {
    // No other test asks for cTestHolder, so the storage count taken here must grow once it is
    // requested.
    int before = ORVEX_CGARB.Storages.Count();
    EXPECT_EQ(cClass_GetClassFromPalette("cTestHolder"), nullptr);
    cTestHolder* prototype = cClass_GetClassMember<cTestHolder>(nullptr, "cTestHolder");
    EXPECT_EQ(cClass_GetClassFromPalette("cTestHolder"), prototype);
    // Embedded classes are registered automatically along with their host.
    EXPECT_NE(cClass_GetClassFromPalette("cTestOuter"), nullptr);
    EXPECT_NE(cClass_GetClassFromPalette("cTestInner"), nullptr);
    // Parent links in the prototype point one level up each time: Inner to Held, and Held to the
    // prototype.
    EXPECT_EQ(prototype->Held.Inner.Parent, &prototype->Held);
    EXPECT_EQ(prototype->Held.Parent, prototype);
    EXPECT_GT(ORVEX_CGARB.Storages.Count(), before);
}

// Palette lookup and FindClass only read and match names case-sensitively, so "ctestplain" misses
// cTestPlain. Only GetClass adds a storage.
TEST(cClassRegisterClass, PaletteLookUpNeverCreatesStoragesAndNamesAreExact) {
    cTestPlain object;
    int count = ORVEX_CGARB.Storages.Count();
    EXPECT_EQ(cClass_GetClassFromPalette("cTestNeverRegistered"), nullptr);
    EXPECT_EQ(cClass_GetClassFromPalette("ctestplain"), nullptr);
    EXPECT_EQ(ORVEX_CGARB.FindClass("ctestplain"), nullptr);
    EXPECT_EQ(ORVEX_CGARB.Storages.Count(), count);
    // GetClass creates an empty storage with no prototype, and the palette still returns null for
    // it because it returns prototypes.
    cOneClassStorage* created = ORVEX_CGARB.GetClass("cTestNeverRegistered");
    EXPECT_EQ(ORVEX_CGARB.Storages.Count(), count + 1);
    EXPECT_EQ(created->Prototype, nullptr);
    EXPECT_EQ(cClass_GetClassFromPalette("cTestNeverRegistered"), nullptr);  // a storage without prototype
}

/*
================================================================================
Member registration
================================================================================
*/

TEST(cClassRegisterMember, ModeFlagsApplyToTheNextMemberOnly) {
    // Each row lists the flags the matching record must carry, in registration order.
    cTestModes object;
    struct Expected {
        const char* name;
        bool invisible, readOnly, simple, noSave;
    };
    const Expected rows[] = {
        {"Plain", false, false, false, false},  {"Hidden", true, false, false, false},
        {"Locked", false, true, false, false},  {"Brief", false, false, true, false},
        {"Unsaved", false, false, false, true}, {"AfterUnsaved", false, false, false, false},
        {"Line", false, false, false, true},  // no address: never saved
    };
    // There are seven records: six Member calls plus the addressless separator.
    ASSERT_EQ(object.GetAmountOfElements(), 7);
    for (int i = 0; i < 7; i++) {
        cOneClassMemberStorage* record = object.GetElementCMS(i);
        EXPECT_EQ(record->Name, rows[i].name);
        EXPECT_EQ(record->Invisible, rows[i].invisible) << rows[i].name;
        EXPECT_EQ(record->ReadOnly, rows[i].readOnly) << rows[i].name;
        EXPECT_EQ(record->Simple, rows[i].simple) << rows[i].name;
        EXPECT_EQ(record->NoSave, rows[i].noSave) << rows[i].name;
        // Every record here is non-static, names cTestModes as host, and has a mask with all bits
        // set.
        EXPECT_FALSE(record->Static);
        EXPECT_STREQ(record->HostClass, "cTestModes");
        EXPECT_EQ(record->Mask, 0xFFFFFFFFu);
    }
    // Offset is the member's byte distance from the start of the object, taken from the address
    // passed to Member.
    EXPECT_EQ(object.GetElementCMS(1)->Offset, reinterpret_cast<char*>(&object.Hidden) - reinterpret_cast<char*>(&object));
    EXPECT_EQ(object.GetElementCMS(6)->Offset, 0);
    // All mode flags are cleared once registration is over.
    EXPECT_FALSE(cClass::StaticMode || cClass::ReadOnlyMode || cClass::InvisibleMode || cClass::NoSaveMode ||
                 cClass::SimpleMode);
}

namespace {
class cTestTypes : public cClass {
    ORVEX_CLASS(cTestTypes)
    bool B;
    cVec2 V2;
    cVec4 V4;
    cAngles A;
    cColor C;
};
// Member picks the descriptor from the member's C++ type; for example, cAngles maps to _cFloat3
// and cVec4 to _cFloat4.
void cTestTypes::RegisterMemberList() {
    Member(&B, "B");
    Member(&V2, "V2");
    Member(&V4, "V4");
    Member(&A, "A");
    Member(&C, "C");
}
}  // namespace

TEST(cClassRegisterMember, DescriptorFollowsTheMembersType) {
    cTestTypes object;
    const char* descriptors[] = {"_cBool", "_cFloat2", "_cFloat4", "_cFloat3", "_cColor"};
    ASSERT_EQ(object.GetAmountOfElements(), 5);
    for (int i = 0; i < 5; i++) EXPECT_STREQ(object.GetElementClass(i)->GetClassName(), descriptors[i]);
    EXPECT_EQ(object.A, cAngles(0, 0, 0));
    EXPECT_EQ(object.C, cColor(0, 0, 0, 0));
}

// A value member gets a descriptor object of its own rather than the palette's shared _cInt, and
// members 3 and 4 get separate ones. A class member instead points at the registered prototype.
TEST(cClassRegisterMember, ValueMembersGetAFreshDescriptorEach) {
    cTestPlain object;
    cClass* first = object.GetElementClass(0);
    EXPECT_NE(first, cClass_GetClassFromPalette("_cInt"));
    EXPECT_NE(object.GetElementClass(4), object.GetElementClass(3));
    EXPECT_FALSE(object.GetElementCMS(0)->IsClassMember);
    cTestOuter outer;
    EXPECT_TRUE(outer.GetElementCMS(1)->IsClassMember);
    EXPECT_EQ(outer.GetElementClass(1), cClass_GetClassFromPalette("cTestInner"));  // the shared prototype
}

TEST(cClassRegisterMember, StaticPropertyIsWarnedAboutAndRegisteredPlain) {
    // The warning goes through a dialog, so a display is required; LogDialogAnswer answers
    // "Ignore" and records each dialog shown.
    ASSERT_TRUE(orvex_test::DisplayOpen());
    LogDialogAnswer answer("Ignore");
    cTestStaticProperty object;
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_TRUE(DialogShows(answer.Last().Text,
                            "Class engine warning!\ncClassMode_Static Not allowed for properties: <_cInt Prop>"))
        << answer.Last().Text;
    // After the warning the property is registered as if StaticMode were off: not static, still
    // saved, and with its getter set.
    cOneClassMemberStorage* record = object.GetElementCMS(0);
    EXPECT_FALSE(record->Static);
    EXPECT_FALSE(record->NoSave);
    EXPECT_NE(record->IntGetter, nullptr);
    EXPECT_FALSE(cClass::StaticMode);
}
