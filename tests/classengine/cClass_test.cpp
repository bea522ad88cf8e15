/*
 * Tests how the class engine builds, links and walks objects: each member starts from its
 * descriptor's default, and embedded objects are built before their host and get the host as
 * parent. Construction and destruction hooks append to the shared HookLog::Text, so several tests
 * clear it after any setup and compare it as text. Later groups cover the parent chain, flag
 * masking, processing order and the base class's default answers. One test reruns in a fresh
 * process so that an object built by this file's static initialiser can be checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "tests/classengine/TestClasses.h"
#include "tests/support/FreshProcess.h"

using namespace orvex;
using namespace orvex_test;

/*
================================================================================
Construction in place
================================================================================
*/

TEST(cClassConstruct, EveryMemberGetsItsDescriptorsDefault) {
    alignas(cTestPlain) unsigned char memory[sizeof(cTestPlain)];
    // Any member the constructor failed to write would keep this nonzero pattern, so each check
    // below shows that a default was written.
    memset(memory, 0xAB, sizeof(memory));  // what a fresh heap block may hold
    cTestPlain* object = new (memory) cTestPlain;
    EXPECT_EQ(object->Count, 0);
    EXPECT_EQ(object->Speed, 0.0f);
    EXPECT_STREQ(object->Name.Ptr(), "");
    EXPECT_EQ(object->Position, cVec3(0, 0, 0));
    EXPECT_EQ(object->Range, cVec3(0, 0, 1));
    EXPECT_EQ(object->Key, -1);
    EXPECT_EQ(object->Parent, nullptr);
    EXPECT_EQ(object->Flags, 0);
    // Placement new on a stack buffer needs an explicit destructor call and no delete.
    object->~cTestPlain();
}

// Log order shows the inner member's own construction runs before the host's pass over its
// members, and that pass sets the inner object's Parent to the host.
TEST(cClassConstruct, EmbeddedObjectsAreBuiltFirstAndGetTheirHostAsParent) {
    delete new cTestOuter;  // registration makes instances of its own
    HookLog::Text.clear();
    cTestOuter outer;
    // The member's own construction, then the host's pass over its members.
    EXPECT_EQ(HookLog::Text, "inner,inner,outer");
    // Parent is set to the host during the host's construction pass, so no later SetParent call is
    // needed.
    EXPECT_EQ(outer.Inner.Parent, &outer);
    EXPECT_EQ(outer.Inner.Value, 0);
    EXPECT_EQ(outer.After, 0.0f);
}

TEST(cClassConstruct, DerivedClassConstructsEachLevelWithItsOwnHooks) {
    delete new cTestDerived;  // registration makes instances of its own
    HookLog::Text.clear();
    cTestBase base;
    EXPECT_EQ(HookLog::Text, "base");
    EXPECT_EQ(base.BaseValue, 5);

    HookLog::Text.clear();
    cTestDerived derived;
    EXPECT_EQ(HookLog::Text, "base,derived");
    // The derived level sets the inherited member to its default again.
    EXPECT_EQ(derived.BaseValue, 0);
    EXPECT_EQ(derived.DerivedValue, 0.0f);
}

// A _cInt descriptor and a bare cClass both act as class object here; neither one runs hooks or
// resets the members set just before.
TEST(cClassConstruct, DescriptorOrBareClassObjectLeavesTheObjectAlone) {
    cTestOuter outer;
    outer.Before = 7;
    outer.Inner.Value = 8;
    HookLog::Text.clear();
    _cInt descriptor;
    descriptor.cClass::CallCtor(&outer);  // the base operation with a descriptor as class object
    cClass bare;
    bare.CallCtor(&outer);
    bare.CallDtor(&outer);
    EXPECT_EQ(outer.Before, 7);
    EXPECT_EQ(outer.Inner.Value, 8);
    EXPECT_EQ(HookLog::Text, "");
}

TEST(cClassConstruct, CallDtorRunsTheHookBeforeTheMembers) {
    cTestOuter outer;
    HookLog::Text.clear();
    // The log is compared before the scope ends, so the hooks run by the automatic destructor are
    // not counted.
    outer.CallDtor(&outer);
    EXPECT_EQ(HookLog::Text, "outer dtor");
}

// Built by a static initialiser of this file when the fresh process asks for it,
// before the class engine's own file may have been initialised.
static cTestPlain* BuildAtStaticInit() {
    const char* ask = getenv("ORVEX_TEST_STATIC_INIT");
    return ask && *ask ? new cTestPlain : nullptr;
}
static cTestPlain* s_BuiltAtStaticInit = BuildAtStaticInit();

TEST(cClassConstruct, WorksFromAStaticInitialiser) {
    // The child reads this variable during its static initialisation, so it must be set before the
    // fresh process starts; the parent's own pointer stays null unless the variable was set at
    // launch.
    setenv("ORVEX_TEST_STATIC_INIT", "1", 1);
    ORVEX_IN_FRESH_PROCESS({
        ORVEX_CHILD_CHECK(s_BuiltAtStaticInit != nullptr);
        ORVEX_CHILD_CHECK(s_BuiltAtStaticInit->Key == -1);
        ORVEX_CHILD_CHECK(s_BuiltAtStaticInit->Range == cVec3(0, 0, 1));
        ORVEX_CHILD_CHECK(s_BuiltAtStaticInit->GetAmountOfElements() == 6);
        ORVEX_CHILD_CHECK(cClass_GetClassFromPalette("_cFloat3") != nullptr);
        // The registry kept what the static initialiser registered.
        cTestPlain later;
        ORVEX_CHILD_CHECK(later.GetClassStorage() == s_BuiltAtStaticInit->GetClassStorage());
        ORVEX_CHILD_CHECK(ORVEX_CGARB.FindClass("cTestPlain") == later.GetClassStorage());
    });
    // Unset so that fresh processes started by later tests do not build an object at static
    // initialisation.
    unsetenv("ORVEX_TEST_STATIC_INIT");
}

/*
================================================================================
Parents, flags and processing
================================================================================
*/

TEST(cClassParents, RootAndGenerations) {
    cTestDeep deep;
    cTestInner& inner = deep.Outer.Inner;
    EXPECT_EQ(deep.GetRoot(), nullptr);  // no parent: null, not the object
    EXPECT_EQ(deep.Outer.GetRoot(), &deep);
    EXPECT_EQ(inner.GetRoot(), &deep);
    // Generations below 2, including zero and negative values, all give the direct parent; 2 gives
    // the grandparent and 3 goes past the root to null.
    for (int generation : {-5, 0, 1}) EXPECT_EQ(inner.GetParent(generation), &deep.Outer) << generation;
    EXPECT_EQ(inner.GetParent(2), &deep);
    EXPECT_EQ(inner.GetParent(3), nullptr);
    // A root object with no parent gives -1.
    EXPECT_EQ(deep.IndexOfThis(), -1);
}

// Without a stop at a self-parent the walk up would loop forever; here it ends at outer.
TEST(cClassParents, RootStopsAtAnObjectThatIsItsOwnParent) {
    cTestOuter outer;
    outer.Parent = &outer;
    EXPECT_EQ(outer.Inner.GetRoot(), &outer);
}

TEST(cClassParents, SetParentReconnectsEmbeddedObjects) {
    cTestDeep deep;
    cTestOuter other;
    // The link is cut first so the check below shows that SetParent rebuilt it.
    deep.Outer.Inner.Parent = nullptr;
    deep.Outer.SetParent(&other);
    EXPECT_EQ(deep.Outer.Parent, &other);
    EXPECT_EQ(deep.Outer.Inner.Parent, &deep.Outer);
}

TEST(cClassFlags, AndFlagsReachesEmbeddedObjectsAndSparesValues) {
    cTestDeep deep;
    // 0x3 & 0xFE = 0x2 at every level, while Before, an ordinary member holding 0xFF, is left
    // alone.
    deep.Flags = deep.Outer.Flags = deep.Outer.Inner.Flags = 0x3;
    deep.Outer.Before = 0xFF;
    deep.AndFlags(&deep, 0xFE);
    EXPECT_EQ(deep.Flags, 0x2);
    EXPECT_EQ(deep.Outer.Flags, 0x2);
    EXPECT_EQ(deep.Outer.Inner.Flags, 0x2);
    EXPECT_EQ(deep.Outer.Before, 0xFF);
}

TEST(cClassProcess, CallOnProcessDescendsIntoEmbeddedObjects) {
    cTestOuter outer;
    HookLog::Text.clear();
    outer.CallOnProcess(&outer);
    // The host's hook runs first, then the embedded member's.
    EXPECT_EQ(HookLog::Text, "outer process,inner process");
    HookLog::Text.clear();
    _cInt descriptor;
    descriptor.CallOnProcess(&outer);
    EXPECT_EQ(HookLog::Text, "");
}

/*
================================================================================
Plain defaults
================================================================================
*/

TEST(cClassDefaults, BareBaseAndUnoverriddenOperations) {
    cTestPlain object;
    // Starts as true so the check shows that ToString cleared it.
    bool changed = true;
    EXPECT_STREQ(object.ToString(&changed).Ptr(), "");
    EXPECT_FALSE(changed);
    EXPECT_TRUE(object.CheckDirectCasting());
    EXPECT_STREQ(object.GetClassName(), "cTestPlain");
    EXPECT_FALSE(object.ForceProperty());
    EXPECT_EQ(object.GetObjectGlobalID(), 0xFFFFFFFFu);

    cClass bare;
    EXPECT_EQ(bare.GetClassName(), nullptr);
    EXPECT_FALSE(bare.CheckDirectCasting());
    // A bare cClass accepts any name as compatible.
    EXPECT_TRUE(bare.CompatibleWith("anything", 3));
    cClass* made = bare.new_element();
    EXPECT_EQ(made->Parent, nullptr);
    EXPECT_EQ(made->Flags, 0);
    EXPECT_EQ(made->GetClassName(), nullptr);
    delete made;
}

TEST(cClassDefaults, EmbeddedObjectAsksItsParentAboutPropertyDisplay) {
    // The local subclass forces display, and the embedded object takes its answer from its parent.
    struct cForcing : cTestInner {
        bool ForceProperty() override { return true; }
    };
    cForcing host;
    cTestInner inner;
    inner.Parent = &host;
    EXPECT_TRUE(inner.ForceProperty());
}
