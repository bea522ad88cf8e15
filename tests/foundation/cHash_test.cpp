/*
 * Checks cHash's index arrays, key functions and spread measure. Before Allocate, Heads and Chain
 * both point at the shared INVALID_INDEX table and ReadMask is 0. Allocate gives the hash its own
 * arrays filled with -1 and sets ReadMask to -1. Free returns the hash to the shared table and may
 * be called repeatedly. ResizeIndex grows Chain to a rounded size, keeping old entries and filling
 * new ones with -1. CalcSpread scores how evenly the chains spread over the heads.
 */
#include "foundation/cHash.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace orvex;

TEST(cHashLifecycle, InitAllocateFree) {
    cHash hash(16, 1024);
    // A capacity of 16 gives KeyMask 15, so keys wrap into 16 heads.
    EXPECT_EQ(hash.Heads, cHash::INVALID_INDEX);
    EXPECT_EQ(hash.Chain, cHash::INVALID_INDEX);
    EXPECT_EQ(hash.KeyMask, 15);
    EXPECT_EQ(hash.ReadMask, 0);
    EXPECT_EQ(hash.Granularity, 1024);
    hash.Free();  // before Allocate: the shared table stays
    EXPECT_EQ(hash.Heads, cHash::INVALID_INDEX);
    EXPECT_EQ(cHash::INVALID_INDEX[0], -1);
    hash.Allocate(32, 100);
    EXPECT_NE(hash.Heads, cHash::INVALID_INDEX);
    EXPECT_EQ(hash.ReadMask, -1);
    EXPECT_EQ(hash.KeyMask, 31);
    EXPECT_EQ(hash.Heads[31], -1);
    EXPECT_EQ(hash.Chain[99], -1);
    hash.Free();
    // Freeing twice is harmless; the second call finds the shared table already in place.
    hash.Free();
    EXPECT_EQ(hash.Chain, cHash::INVALID_INDEX);
    EXPECT_EQ(hash.ReadMask, 0);
}

TEST(cHashIndex, ResizeIndex) {
    cHash hash;
    hash.Allocate(16, 1024);
    hash.Chain[1023] = 5;
    hash.ResizeIndex(1500);
    // 1500 is rounded up to 2048. Entry 1023 keeps its value and every new entry is -1.
    EXPECT_EQ(hash.ChainSize, 2048);
    EXPECT_EQ(hash.Chain[1023], 5);
    for (int i = 1024; i < 2048; i++) ASSERT_EQ(hash.Chain[i], -1);
    hash.ResizeIndex(100);  // already large enough
    EXPECT_EQ(hash.ChainSize, 2048);
    cHash unallocated(16, 10);
    unallocated.ResizeIndex(3000);
    // Without an allocation, only the size is recorded (3000 becomes 3072), and Chain still points
    // at the shared table.
    EXPECT_EQ(unallocated.ChainSize, 3072);
    EXPECT_EQ(unallocated.Chain, cHash::INVALID_INDEX);
}

TEST(cHashKeys, GenerateKey) {
    cHash hash(1 << 20, 16);
    // Each character is weighted by 119 plus its index: 'a' × 119 + 'b' × 120, masked.
    EXPECT_EQ(hash.GenerateKey("ab", false), (97 * 119 + 98 * 120) & hash.KeyMask);
    EXPECT_EQ(hash.GenerateKey("AB", true), hash.GenerateKey("ab", false));
    EXPECT_NE(hash.GenerateKey("AB", false), hash.GenerateKey("ab", false));
    // The byte 0xE9 enters the sum as the signed char -23.
    EXPECT_EQ(hash.GenerateKey("\xE9", false), (-23 * 119) & hash.KeyMask);  // signed characters
    EXPECT_EQ(hash.GenerateKey("", false), 0);
    EXPECT_EQ(hash.GenerateKey(cVec3(1.9f, -1.9f, 3.0f)), 3 & hash.KeyMask);
    // Values no int can hold saturate rather than convert undefined.
    EXPECT_EQ(hash.GenerateKey(cVec3(FLT_MAX, 0, 0)), 0x7FFFFFFF & hash.KeyMask);
}

TEST(cHashSpread, CalcSpread) {
    cHash hash(4, 16);
    // An empty hash, allocated or not, scores a perfect 100, and so does a single element.
    EXPECT_EQ(hash.CalcSpread(), 100);  // unallocated
    hash.Allocate(4, 16);
    EXPECT_EQ(hash.CalcSpread(), 100);
    hash.Heads[2] = 0;  // a single element
    EXPECT_EQ(hash.CalcSpread(), 100);
    // 8 elements all under key 0: average 2; errors (6-1) + (2-1) * 3 = 8: 100 - 800 / 8 = 0.
    hash.Heads[2] = -1;
    hash.Heads[0] = 0;
    for (int i = 0; i < 7; i++) hash.Chain[i] = i + 1;
    EXPECT_EQ(hash.CalcSpread(), 0);
    // Two per key: perfect.
    for (int i = 0; i < 16; i++) hash.Chain[i] = -1;
    for (int h = 0; h < 4; h++) {
        hash.Heads[h] = 2 * h;
        hash.Chain[2 * h] = 2 * h + 1;
    }
    EXPECT_EQ(hash.CalcSpread(), 100);
    // A cycle or an index past the chain cannot run away.
    hash.Chain[1] = 0;
    hash.Chain[3] = 999;
    hash.CalcSpread();
}
