/*
 * Checks the global class registry ORVEX_CGARB. CreateClassStorage appends a new storage on every
 * call, even for a name already present, while GetClass returns an existing storage for the name
 * or creates one. Names match case-sensitively, a null name and the empty name reach the same
 * storage, and the name list stays as long as the storage list.
 */
#include "classengine/cClassGarbage.h"

#include <gtest/gtest.h>

using namespace orvex;

TEST(cClassGarbage, CreateLooksNothingUpAndGetFindsOrCreates) {
    int count = ORVEX_CGARB.Storages.Count();
    cOneClassStorage* first = ORVEX_CGARB.CreateClassStorage("cTestGarbageName");
    cOneClassStorage* second = ORVEX_CGARB.CreateClassStorage("cTestGarbageName");
    EXPECT_NE(first, second);
    EXPECT_EQ(ORVEX_CGARB.Storages.Count(), count + 2);
    cOneClassStorage* found = ORVEX_CGARB.GetClass("cTestGarbageName");
    EXPECT_TRUE(found == first || found == second);
    EXPECT_EQ(ORVEX_CGARB.Storages.Count(), count + 2);

    cOneClassStorage* other = ORVEX_CGARB.GetClass("CTESTGARBAGENAME");
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);
    EXPECT_EQ(ORVEX_CGARB.Storages.Count(), count + 3);
    EXPECT_EQ(ORVEX_CGARB.Names.List.Count(), ORVEX_CGARB.Storages.Count());
}

TEST(cClassGarbage, NullNameIsTheEmptyName) {
    cOneClassStorage* unnamed = ORVEX_CGARB.GetClass(nullptr);
    EXPECT_EQ(ORVEX_CGARB.GetClass(""), unnamed);
    EXPECT_EQ(ORVEX_CGARB.FindClass(nullptr), unnamed);
    EXPECT_EQ(ORVEX_CGARB.Names.List.Count(), ORVEX_CGARB.Storages.Count());
}
