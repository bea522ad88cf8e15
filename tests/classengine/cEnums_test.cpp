/*
 * Tests the static enum registry. Get matches names exactly and creates an entry when none is
 * found; Create always adds a new one. s_Enums and s_Reg.List stay the same length, and ClearAll
 * empties both without destroying the cEnum objects already handed out.
 */
#include "classengine/cEnums.h"

#include <gtest/gtest.h>

using namespace orvex;

TEST(cEnums, GetFindsOrCreatesAndCreateNeverLooks) {
    cEnum* first = cEnums::Get("cTestEnumA");
    EXPECT_EQ(cEnums::Get("cTestEnumA"), first);
    EXPECT_EQ(first->Name, "cTestEnumA");
    EXPECT_NE(cEnums::Get("ctestenuma"), first);  // exact names
    cEnum* second = cEnums::Create("cTestEnumA");
    EXPECT_NE(second, first);
    cEnum* found = cEnums::Get("cTestEnumA");
    // With two entries of the same name, the test does not fix which one Get returns.
    EXPECT_TRUE(found == first || found == second);
    EXPECT_EQ(cEnums::s_Enums.Count(), cEnums::s_Reg.List.Count());
}

TEST(cEnums, ItemValuesAreTheirOrderOfAddition) {
    cEnum* levels = cEnums::Get("cTestEnumLevels");
    levels->Items.Add("Low");
    levels->Items.Add("High");
    EXPECT_EQ(levels->Items.IndexOf("Low"), 0);
    EXPECT_EQ(levels->Items.IndexOf("High"), 1);
    // IndexOf also matches case exactly and gives -1 when nothing matches.
    EXPECT_EQ(levels->Items.IndexOf("high"), -1);
}

TEST(cEnums, ClearAllForgetsButKeepsTheObjects) {
    cEnum* old = cEnums::Get("cTestEnumKept");
    old->Items.Add("One");
    cEnums::ClearAll();
    EXPECT_EQ(cEnums::s_Enums.Count(), 0);
    EXPECT_EQ(cEnums::s_Reg.List.Count(), 0);
    cEnum* fresh = cEnums::Get("cTestEnumKept");
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->Items.List.Count(), 0);
    // A pointer taken before ClearAll still reaches its old object, name and items included.
    EXPECT_EQ(old->Name, "cTestEnumKept");
    EXPECT_EQ(old->Items.IndexOf("One"), 0);
}
