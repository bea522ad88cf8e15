/*
 * Checks that cStrHash::IndexOf returns the position at which a name was added. It also checks
 * that null names are not stored, that lookups are case-sensitive, that absent names give -1, and
 * that lookup stays correct for 200 shuffled names plus one duplicate.
 */
#include "foundation/cStrHash.h"

#include <gtest/gtest.h>

using namespace orvex;

TEST(cStrHash, IndexOfGivesTheInsertionIndex) {
    cStrHash hash;
    hash.Add("b");
    hash.Add("a");
    // A null name is not stored, so the count below is three and "c" still gets index 2.
    hash.Add(nullptr);
    hash.Add("c");
    EXPECT_EQ(hash.List.Count(), 3);
    EXPECT_EQ(hash.IndexOf("b"), 0);
    EXPECT_EQ(hash.IndexOf("a"), 1);
    EXPECT_EQ(hash.IndexOf("c"), 2);
    EXPECT_EQ(hash.IndexOf("d"), -1);
    EXPECT_EQ(hash.IndexOf("A"), -1);  // names are case-sensitive
    EXPECT_EQ(hash.IndexOf(nullptr), -1);
    EXPECT_EQ(cStrHash().IndexOf("a"), -1);
}

TEST(cStrHash, ManyNamesAndDuplicates) {
    cStrHash hash;
    // Because 37 and 200 share no factor, (i * 37) % 200 visits each of 0..199 exactly once, so
    // 200 distinct names go in shuffled and the name added at step i must sit at index i.
    for (int i = 0; i < 200; i++) hash.Add(cStr::Format("name%03d", (i * 37) % 200));
    for (int i = 0; i < 200; i++) EXPECT_EQ(hash.IndexOf(cStr::Format("name%03d", (i * 37) % 200)), i);
    hash.Add("name005");  // a duplicate is stored beside the first
    EXPECT_EQ(hash.List.Count(), 201);
    // Either copy of "name005" may be found first, so both indexes are accepted.
    int first = hash.IndexOf("name005");
    EXPECT_TRUE(first == 65 || first == 200);  // 37 * 65 % 200 == 5
}
