/*
 * Pins down the math constants, the seeded random generator, the half-float conversions, the
 * byte-order swaps and Swap against exact values. Constants are compared bit for bit. The
 * generator is checked against a separate run of its linear congruential recurrence. Half
 * conversions are checked against two reference tables that ReadWords loads from the test data
 * directory, assembling each four bytes little-endian so the tables read the same on any host.
 */
#include "foundation/cMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/cStr.h"

using namespace orvex;

namespace {

// memcpy gives the exact bit pattern, so -0.0 and 0.0, and NaNs with different payloads, compare
// as different.
uint32_t Bits(float f) {
    uint32_t b;
    memcpy(&b, &f, 4);
    return b;
}

uint64_t Bits(double d) {
    uint64_t b;
    memcpy(&b, &d, 8);
    return b;
}

// Used to build subnormals and NaNs with a chosen payload, which literals cannot express.
float FromBits(uint32_t b) {
    float f;
    memcpy(&f, &b, 4);
    return f;
}

std::vector<uint32_t> ReadWords(const char* name) {
    std::string path = std::string(ORVEX_TEST_SOURCE_DIR) + "/foundation/data/" + name;
    std::vector<uint32_t> words;
    FILE* file = fopen(path.c_str(), "rb");
    // A file that cannot be opened yields an empty vector, so the table tests fail on their size
    // check.
    if (!file) return words;
    uint8_t b[4];
    while (fread(b, 1, 4, file) == 4) words.push_back(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
    fclose(file);
    return words;
}

// Readable as a constant by static initialisers of other files.
constexpr float kPiSeenAtCompileTime = cMath::Pi;
static_assert(kPiSeenAtCompileTime > 3.14f, "cMath constants are constant expressions");

}  // namespace

TEST(cMathConstants, HaveTheirBitPatterns) {
    struct Row {
        float value;
        uint32_t bits;
    } rows[] = {
        {cMath::Pi, 0x40490FDB},         {cMath::TwoPi, 0x40C90FDB},        {cMath::HalfPi, 0x3FC90FDB},
        {cMath::QuarterPi, 0x3F490FDB},  {cMath::RadsPerDeg, 0x3C8EFA35},   {cMath::DegsPerRad, 0x42652EE0},
        {cMath::SecsPerMs, 0x3A83126F},  {cMath::Epsilon, 0x3A83126F},      {cMath::EpsilonSq, 0x358637BE},
        {cMath::MatrixEpsilon, 0x358637BD}, {cMath::MatrixInvertEpsilon, 0x283424DC},
        {cMath::Sqrt1Over2, 0x3F3504F3}, {cMath::Sqrt1Over3, 0x3F13CD3A},   {cMath::FloatMaxValue, 0x7F7FFFFF},
        {cMath::FloatMinValue, 0x00800000}, {cMath::SpaceEpsilon, Bits(0.1f)}, {cMath::MsPerSec, Bits(1000.0f)},
    };
    // Bit comparison catches a one-ulp slip, such as MatrixEpsilon sitting one below EpsilonSq.
    for (const Row& row : rows) EXPECT_EQ(Bits(row.value), row.bits) << row.value;
    // Derived values are the float arithmetic, not the real-number ones.
    volatile float pi = cMath::Pi, epsilon = cMath::Epsilon;
    // volatile forces the operands to be read at run time, so the expected side really is float
    // division and multiplication.
    EXPECT_EQ(cMath::DegsPerRad, 180.0f / pi);
    EXPECT_EQ(cMath::EpsilonSq, epsilon * epsilon);
    // In float, the product rounds to exactly 90.
    EXPECT_EQ(cMath::HalfPi * cMath::DegsPerRad, 90.0f);
    // This is the float 1e-24 widened, not the double literal, as the next line's digits show.
    EXPECT_EQ(Bits(cMath::dMatrixInvertEpsilon), Bits(double(1e-24f)));
    EXPECT_EQ(cMath::dMatrixInvertEpsilon, 1.0000000195414814e-24);
    EXPECT_EQ(cMath::dEpsilon, 1e-6);
    // The literal 2147483648 does not fit an int, hence this form.
    EXPECT_EQ(cMath::IntMinValue, -2147483647 - 1);
    EXPECT_EQ(cMath::IntMaxValue, 2147483647);
}

TEST(cMathRandom, ReproducesTheGeneratorSequence) {
    cMath::Randomize(0);
    // Seed 0 makes the first state the additive constant alone, and Rand01 takes that state's low
    // 23 bits as a fraction.
    EXPECT_EQ(cMath::Rand01(), float(0x6EF35F) / float(1 << 23));  // state 0x3C6EF35F
    // An independent run of the recurrence for the next draws.
    uint32_t state = 0x3C6EF35Fu;
    for (int i = 0; i < 1000; i++) {
        // Unsigned arithmetic makes the recurrence wrap modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // The low 23 bits become the mantissa of a float with exponent 0, so f lies in 1 up to 2.
        float f = FromBits((state & 0x7FFFFF) | 0x3F800000);
        // Rotating the draw kinds checks that each consumes exactly one state: Rand01 is f - 1,
        // RandRange1 is 2f - 3, and RandBool is true only above 0.5.
        switch (i % 3) {
            case 0: ASSERT_EQ(cMath::Rand01(), f - 1.0f); break;
            case 1: ASSERT_EQ(cMath::RandRange1(), f * 2.0f - 3.0f); break;
            default: ASSERT_EQ(cMath::RandBool(), f - 1.0f > 0.5f); break;
        }
    }
    cMath::Randomize(0);  // restarts the same sequence
    EXPECT_EQ(cMath::Rand01(), float(0x6EF35F) / float(1 << 23));
}

TEST(cMathRandom, RangesAndTheExactHalf) {
    cMath::Randomize(12345);
    for (int i = 0; i < 10000; i++) {
        float a = cMath::Rand01();
        float b = cMath::RandRange1();
        // Because f stays below 2, the upper bounds are never produced.
        ASSERT_TRUE(a >= 0.0f && a < 1.0f);
        ASSERT_TRUE(b >= -1.0f && b < 1.0f);
    }
    // A seed whose next state has low bits 0x400000 draws f - 1 = 0.5 exactly.
    // state' = seed * 1664525 + 1013904223 = 0x00400000, solved with the inverse
    // of the odd multiplier modulo 2^32.
    uint32_t inverse = 1664525u;
    // This is Newton's step for an inverse modulo 2^32. An odd number is its own inverse to 3
    // bits, and each step doubles the correct bits, so five steps are more than enough.
    for (int i = 0; i < 5; i++) inverse *= 2u - 1664525u * inverse;
    // Solves seed × 1664525 + 1013904223 = 0x00400000 for seed, modulo 2^32.
    uint32_t seed = (0x00400000u - 1013904223u) * inverse;
    cMath::Randomize(seed);
    // The draw is exactly 0.5, and RandBool's strict comparison makes it false.
    EXPECT_FALSE(cMath::RandBool());
    cMath::Randomize(seed);
    EXPECT_EQ(cMath::Rand01(), 0.5f);
}

TEST(cMathHalf, NamedCases) {
    // 65504 is the largest finite half. 65520 is halfway to the next step and rounds up to
    // infinity.
    EXPECT_EQ(cMath::Float2Half(1.0f), 0x3C00);
    EXPECT_EQ(cMath::Float2Half(65504.0f), 0x7BFF);
    EXPECT_EQ(cMath::Float2Half(65520.0f), 0x7C00);
    EXPECT_EQ(cMath::Float2Half(-0.0f), 0x8000);
    // 1e-20 is far below the smallest half subnormal, 2^-24, so it flushes to +0.
    EXPECT_EQ(cMath::Float2Half(1e-20f), 0);
    EXPECT_EQ(cMath::Float2Half(FromBits(0x00000001)), 0);       // exponent 0: a shift of 113
    EXPECT_EQ(cMath::Float2Half(-FromBits(0x00400000)), 0x8000);  // float subnormal, signed zero
    EXPECT_EQ(cMath::Float2Half(std::ldexp(1.0f, -25)), 0x0001);  // tie rounds away from zero
    EXPECT_EQ(cMath::Float2Half(std::ldexp(1.0f, -14) - std::ldexp(1.0f, -26)), 0x0400);  // carries into the normals
    EXPECT_EQ(cMath::Float2Half(INFINITY), 0x7C00);
    EXPECT_EQ(cMath::Float2Half(-INFINITY), 0xFC00);
    EXPECT_EQ(cMath::Float2Half(FromBits(0x7F800001)), 0x7C01);  // payload below the half's bits: still NaN
    // A negative quiet NaN keeps its sign and its top payload bit.
    EXPECT_EQ(cMath::Float2Half(FromBits(0xFFC00000)), 0xFE00);
    EXPECT_EQ(Bits(cMath::Half2Float(0x0001)), Bits(std::ldexp(1.0f, -24)));
    EXPECT_EQ(cMath::Half2Float(0x7C00), INFINITY);
    float nan = cMath::Half2Float(0xFC01);
    EXPECT_TRUE(std::isnan(nan));
    // A signed half NaN gives a float NaN with the sign bit still set.
    EXPECT_TRUE(std::signbit(nan));
}

TEST(cMathHalf, EveryHalfToFloatMatchesTheReference) {
    std::vector<uint32_t> table = ReadWords("half_to_float.bin");
    // One float pattern per half value, for all 65536 in order.
    ASSERT_EQ(table.size(), 65536u);
    for (uint32_t h = 0; h < 65536; h++) {
        ASSERT_EQ(Bits(cMath::Half2Float((unsigned short)h)), table[h]) << std::hex << h;
        // And back: every half, NaN payloads included, survives the round trip.
        ASSERT_EQ(cMath::Float2Half(cMath::Half2Float((unsigned short)h)), h) << std::hex << h;
    }
}

TEST(cMathHalf, FloatToHalfMatchesTheReference) {
    std::vector<uint32_t> records = ReadWords("float_to_half.bin");
    ASSERT_GT(records.size(), 20000u);
    // Records pair float bits with the expected half, and the i + 1 bound ignores a trailing odd
    // word.
    for (size_t i = 0; i + 1 < records.size(); i += 2)
        ASSERT_EQ(cMath::Float2Half(FromBits(records[i])), records[i + 1])
            << std::hex << "float bits " << records[i];
}

TEST(cMathEndian, FixedSizes) {
    unsigned char bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // A count of zero or a negative count swaps nothing and returns the pointer unchanged.
    EXPECT_EQ(cMath::EndianSwap2(bytes, 0), bytes);
    EXPECT_EQ(cMath::EndianSwap4(bytes, -3), bytes);
    EXPECT_EQ(cMath::EndianSwap8(bytes, 0), bytes);
    EXPECT_EQ(bytes[0], 1);
    // Each call returns the pointer just past the last swapped item, count × size bytes on.
    EXPECT_EQ(cMath::EndianSwap2(bytes, 1), bytes + 2);
    EXPECT_EQ(cMath::EndianSwap4(bytes + 4, 1), bytes + 8);
    EXPECT_EQ(cMath::EndianSwap8(bytes + 8, 1), bytes + 16);
    const unsigned char expected[16] = {2, 1, 3, 4, 8, 7, 6, 5, 16, 15, 14, 13, 12, 11, 10, 9};
    EXPECT_EQ(memcmp(bytes, expected, 16), 0);
}

TEST(cMathEndian, Layouts) {
    struct Case {
        const char* layout;
        int count;
        int consumed;
        unsigned char expected[12];
    } cases[] = {
        {"2w", 2, 8, {2, 1, 4, 3, 6, 5, 8, 7, 9, 10, 11, 12}},
        {"bq", 1, 9, {1, 9, 8, 7, 6, 5, 4, 3, 2, 10, 11, 12}},
        {"d0qw", 2, 12, {4, 3, 2, 1, 6, 5, 10, 9, 8, 7, 12, 11}},
        {"12b", 1, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"3", 4, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"x", 4, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"w3", 1, 2, {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"2w", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        unsigned char bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        // As the cases show, b, w, d and q are 1-, 2-, 4- and 8-byte fields, each reversed in
        // place. A leading number repeats the next field, and 0 drops it. The whole layout is
        // applied count times, and the result points just past the bytes consumed. A layout with
        // no letter, an unknown letter, or a count of 0 consumes nothing, and a trailing number is
        // ignored.
        void* end = cMath::EndianSwap(bytes, c.layout, c.count);
        EXPECT_EQ(end, bytes + c.consumed) << c.layout;
        EXPECT_EQ(memcmp(bytes, c.expected, 12), 0) << c.layout;
    }
    unsigned char bytes[2] = {1, 2};
    // A null layout leaves the bytes alone and returns the start.
    EXPECT_EQ(cMath::EndianSwap(bytes, nullptr, 5), bytes);
    EXPECT_EQ(bytes[0], 1);
}

TEST(cMathSwap, ExchangesValuesAndStrings) {
    int a = 1, b = 2;
    cMath::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    cStr s("left"), t("right");
    // Swap also exchanges the contents of two cStr values.
    cMath::Swap(s, t);
    EXPECT_STREQ(s.Ptr(), "right");
    EXPECT_STREQ(t.Ptr(), "left");
}
