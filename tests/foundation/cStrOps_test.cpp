// String operations: insert, replace, trim, split, join, number parsing and
// printing.
#include <gtest/gtest.h>

#include <cfloat>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/cStr.h"
#include "tests/support/CommaLocale.h"

using namespace orvex;

namespace {

// Copies the list's texts into standard strings so whole lists compare with EXPECT_EQ and print on
// failure.
std::vector<std::string> Items(const cList<cStr>& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); i++) items.push_back(list[i].Ptr());
    return items;
}

// The text must read the same through Length and through the terminator.
void ExpectText(const cStr& s, const char* expected) {
    EXPECT_STREQ(s.Ptr(), expected);
    EXPECT_EQ(s.Length, int(strlen(expected)));
    // A string with no buffer has no capacity to check; an owned buffer needs at least Length + 1
    // bytes for the terminator.
    if (s.Str) {
        EXPECT_LT(s.Length, s.Capacity);
    }
}

}  // namespace

/*
================================================================================
Insert
================================================================================
*/

TEST(cStrOps, InsertAtEveryPlaceAndAcrossTheSlotSize) {
    struct Case {
        const char* text;
        int index;
        const char* insert;
        const char* expected;
    };
    // The last case grows a 28-character text to 38 characters, past the 32-byte slot, so the
    // insert runs across a change of buffer.
    const Case cases[] = {
        {"world", 0, "hello ", "hello world"},
        {"held", 2, "llo wor", "hello world"},
        {"hello", 5, " world", "hello world"},
        {"", 0, "x", "x"},
        {"0123456789012345678901234567", 10, "abcdefghij", "0123456789abcdefghij012345678901234567"},
    };
    for (const Case& c : cases) {
        cStr s(c.text);
        s.Insert(c.index, c.insert, 0, int(strlen(c.insert)));
        ExpectText(s, c.expected);
    }
    cStr fromRange("ac");
    // Only the single character at index 1 of "xbx" is inserted, so the source range is honoured
    // and not the whole source.
    fromRange.Insert(1, cStr("xbx"), 1, 1);
    ExpectText(fromRange, "abc");
    cStr chars("ad");
    // The char form inserts 40 copies, which is more than a 32-byte slot can hold.
    chars.Insert(1, 'z', 40);
    ExpectText(chars, ("a" + std::string(40, 'z') + "d").c_str());
}

TEST(cStrOps, InsertOfItsOwnTextSurvivesTheNewBuffer) {
    cStr s("0123456789abcdefghijklmnopqrst");  // 30 characters in a 32-byte slot
    // The source is the string itself and 30 + 30 = 60 characters need a bigger buffer; the
    // expected text shows the source is read as it was before the buffer changed.
    s.Insert(5, s, 0, s.Length);
    ExpectText(s, "012340123456789abcdefghijklmnopqrst56789abcdefghijklmnopqrst");
}

/*
================================================================================
Replace and trim
================================================================================
*/

TEST(cStrOps, ReplaceCountsAndRebuilds) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        int start, count;
        bool noCase;
        int matches;
        const char* expected;
    };
    // A match must begin inside start..start+count but may end past that range, never past the
    // text; noCase folds case for matching only, and Replace returns the number of matches it
    // changed.
    const Case cases[] = {
        {"abcab", "ab", "xyz", 0, 5, false, 2, "xyzcxyz"},
        {"xaby", "AB", "-", 0, 4, true, 1, "x-y"},
        {"xaby", "AB", "-", 0, 4, false, 0, "xaby"},
        {"aaaa", "aa", "b", 0, 4, false, 2, "bb"},             // matches do not overlap
        {"ab ab ab ab", "ab", "XYZ", 3, 5, false, 2, "ab XYZ XYZ ab"},  // only inside the range
        {"abcdef", "cde", "_", 0, 3, false, 1, "ab_f"},        // a match may run past the range
        {"abc", "abcd", "x", 0, 3, false, 0, "abc"},           // never past the text
        {"abc", "", "x", 0, 3, false, 0, "abc"},               // an empty search text finds nothing
        {"abc", "b", nullptr, 0, 3, false, 1, "ac"},
        {"abc", "b", "x", 0, 0, false, 0, "abc"},
    };
    for (const Case& c : cases) {
        cStr s(c.text);
        EXPECT_EQ(s.Replace(c.what, c.with, c.start, c.count, c.noCase), c.matches) << c.text << " " << c.what;
        ExpectText(s, c.expected);
    }
}

TEST(cStrOps, ReplaceInTheMiddleKeepsBothEndsWhenTheBufferGrows) {
    std::string head(20, 'h'), tail(20, 't');
    // 45 characters fit in 64 bytes; two one-to-twenty replacements add 38, giving 83 characters
    // plus the terminator, which the capacity rule places in 96.
    cStr s((head + "a.a.a" + tail).c_str());
    EXPECT_EQ(s.Capacity, 64);
    // Start 20 and count 5 cover exactly "a.a.a", so only its two dots change.
    EXPECT_EQ(s.Replace(".", "<a long replacement>", 20, 5, false), 2);
    std::string expected = head + "a<a long replacement>a<a long replacement>a" + tail;
    ExpectText(s, expected.c_str());
    EXPECT_EQ(s.Capacity, 96);
}

TEST(cStrOps, ReplaceFirstChangesOneMatchInTheRange) {
    cStr s("one two one two one");
    // The range starting at 1 skips the "one" at index 0, so the match at index 8 is the one
    // replaced; the return says whether anything changed.
    EXPECT_TRUE(s.ReplaceFirst("ONE", "1", 1, 18, true));
    ExpectText(s, "one two 1 two one");
    EXPECT_FALSE(s.ReplaceFirst("three", "3", 0, s.Length, false));
    ExpectText(s, "one two 1 two one");
}

TEST(cStrOps, CharacterReplacementsStayInTheirRange) {
    cStr s("a/b/c/d");
    // Indexes 2..4 cover "b/c", so only the slash at index 3 becomes a backslash.
    s.Replace('/', '\\', 2, 3);
    ExpectText(s, "a/b\\c/d");
    cStr any("a,b;c d");
    any.ReplaceAny(",; ", '|', 0, any.Length);
    ExpectText(any, "a|b|c|d");
}

TEST(cStrOps, TrimEnd) {
    cStr s("line \r\n \r\n");
    s.TrimEnd(" \r\n");
    ExpectText(s, "line");
    cStr all(" \t ");
    all.TrimEnd(" \t");
    ExpectText(all, "");
    cStr kept("x  ");
    // An empty set trims nothing.
    kept.TrimEnd("");
    ExpectText(kept, "x  ");
    cStr none;
    none.TrimEnd(" ");
    // Trimming a string that has no buffer leaves it without one.
    EXPECT_EQ(none.Str, nullptr);
}

/*
================================================================================
Split and Join
================================================================================
*/

TEST(cStrOps, SplitDropsEmptyTokens) {
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> expected;
    };
    // Runs of delimiters yield no empty tokens, a null or empty delimiter set keeps the text
    // whole, and a null or empty text gives an empty list.
    const Case cases[] = {
        {"a;b,,c", ";,", {"a", "b", "c"}},
        {";;a;;", ";", {"a"}},
        {"a;b,,c", "", {"a;b,,c"}},
        {"a;b,,c", nullptr, {"a;b,,c"}},
        {"", ";", {}},
        {nullptr, ";", {}},
        {";,;", ";,", {}},
    };
    cList<cStr> out;
    for (const Case& c : cases) {
        // A stale item goes into the reused list before each call; since no expected list holds
        // "stale", Split must clear its output first.
        out.Add(cStr("stale"));
        cStr::Split(c.text, &out, c.delimiters);
        EXPECT_EQ(Items(out), c.expected) << (c.text ? c.text : "(null)");
    }
}

TEST(cStrOps, Join) {
    cList<cStr> list;
    for (const char* item : {"a", "b", "c", "d"}) list.Add(cStr(item));
    ExpectText(cStr::Join(", ", list, 0, 4), "a, b, c, d");
    ExpectText(cStr::Join("/", list, 1, 2), "b/c");
    // A null separator joins the items with nothing between them.
    ExpectText(cStr::Join(nullptr, list, 0, 3), "abc");
    // A count of zero gives a string with no buffer.
    cStr none = cStr::Join("/", list, 0, 0);
    EXPECT_EQ(none.Str, nullptr);
}

/*
================================================================================
Parsing
================================================================================
*/

TEST(cStrOps, ToInt) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Spaces and tabs are skipped but a newline is not, one sign is allowed, reading stops at the
    // first non-digit, and a value outside the int range fails instead of wrapping.
    const Case cases[] = {
        {"12abc", true, 12},      {"+-3", false, 0},        {" \t-7", true, -7},     {"+42", true, 42},
        {"- 3", false, 0},        {"", false, 0},           {"abc", false, 0},       {"\n5", false, 0},
        {"007", true, 7},         {"2147483647", true, 2147483647},                  {"-2147483648", true, INT32_MIN},
        // beyond the int range: refused, not wrapped
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"4294967297", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // The 12345 sentinel shows that each call writes its output, 0 on failure.
        int value = 12345;
        EXPECT_EQ(cStr::ToInt(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(cStrOps, ToFloatFollowsItsOwnRules) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // A comma or a point marks the decimals, 'd' serves as an exponent letter, an exponent letter
    // without digits is ignored, and a result beyond the float range or outside the exponent
    // window fails.
    const Case cases[] = {
        {"1,5", true, 1.5f},     {".5", true, 0.5f},      {"5.", true, 5.0f},      {"1e3", true, 1000.0f},
        {"2.5d-1", true, 0.25f}, {".", false, 0},         {"1e200", false, 0},     {" \t-2,25xyz", true, -2.25f},
        {"5.e2", true, 500.0f},  {"5,E+1", true, 50.0f},  {"7e", true, 7.0f},      {"7e-", true, 7.0f},
        {"+.5", true, 0.5f},     {"e5", false, 0},        {"-", false, 0},         {"", false, 0},
        {"1e128", false, 0},     // inside the exponent window, but beyond the float range
        {"1e129", false, 0},     {"1e-126", false, 0},    {"-0", true, 0.0f},
        {"1e-125", true, 0.0f},  // underflows to zero
        {"1e99999999999999", false, 0},  // a huge exponent does not wrap into the window
        {"0e100", true, 0.0f},   // zero scaled by a power beyond the float range stays zero
        {"0.0e-120", true, 0.0f},
    };
    for (const Case& c : cases) {
        // The sentinel 123 shows each call stores its result, 0 on failure, and no case may yield
        // NaN.
        float value = 123.0f;
        EXPECT_EQ(cStr::ToFloat(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_FALSE(std::isnan(value)) << c.text;
    }
}

// Digits that overflow the single-precision accumulation are read again in
// double precision: every float printed with decimals reads back.
TEST(cStrOps, ToFloatReadsBackLargeFloatsPrintedWithDecimals) {
    const float values[] = {FLT_MAX, -FLT_MAX, 1e36f, 3.4e35f, 1.5e38f, 123456.789f, -7.25f};
    for (float v : values) {
        // With three decimals FLT_MAX prints 39 digits before the point, more than the
        // single-precision accumulation can hold.
        cStr text = cStr::ToString(v, 3);
        float back = 0;
        ASSERT_TRUE(cStr::ToFloat(text, &back)) << text.Ptr();
        // The tolerance is one millionth of the value.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f) << text.Ptr();
    }
    float value = 1;
    EXPECT_TRUE(cStr::ToFloat("0.123456789012345678901234567890123456789012345", &value));
    EXPECT_NEAR(value, 0.12345679f, 1e-7f);
    // The value is too large for a float, so the call fails and stores 0.
    EXPECT_FALSE(cStr::ToFloat("1000000000000000000000000000000000000000000000000000.0", &value));  // 1e51
    EXPECT_EQ(value, 0.0f);
}

// The single-precision accumulation is not correctly rounded, but it stays
// within a few units in the last place of the correctly rounded reading.
TEST(cStrOps, ToFloatStaysCloseToTheCorrectlyRoundedValue) {
    const char* texts[] = {"3.14159265", "-98765.4321", "0.001",     "6.02214e23", "1.60217e-19", "123456789",
                           "0.3",        "2.718281828", "1e-30",     "65504",      "16777216",    "-1e10",
                           "299792458",  "0.000123",    "9.80665e0", "1e37",       "1e-37",       "42.42e-2"};
    for (const char* text : texts) {
        float value;
        ASSERT_TRUE(cStr::ToFloat(text, &value)) << text;
        float reference = 0;
        // std::from_chars gives the correctly rounded float; a relative error of 4e-7 allows a few
        // units in the last place, since float epsilon is about 1.19e-7.
        std::from_chars(text, text + strlen(text), reference);
        EXPECT_NEAR(value, reference, std::fabs(reference) * 4e-7f) << text;
    }
}

TEST(cStrOps, NumberArrays) {
    cList<int> ints;
    // Empty fields between separators are skipped.
    EXPECT_TRUE(cStr::ToIntArray("1,,2;3", &ints));
    EXPECT_EQ(std::vector<int>(ints.Ptr(), ints.Ptr() + ints.Count()), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(cStr::ToIntArray("1,x,3", &ints));
    // The list is cleared at the start, and after a failure it keeps only the numbers read before
    // the bad token, here 1.
    EXPECT_EQ(std::vector<int>(ints.Ptr(), ints.Ptr() + ints.Count()), (std::vector<int>{1}));
    // One token beyond the int range fails the whole call.
    EXPECT_FALSE(cStr::ToIntArray("4 99999999999", &ints));
    // Text that is only whitespace succeeds with an empty list.
    EXPECT_TRUE(cStr::ToIntArray(" \t", &ints));
    EXPECT_EQ(ints.Count(), 0);

    cList<float> floats;
    EXPECT_TRUE(cStr::ToFloatArray("1,5  2.5e1 -3", &floats));
    EXPECT_EQ(std::vector<float>(floats.Ptr(), floats.Ptr() + floats.Count()), (std::vector<float>{1.5f, 25.0f, -3.0f}));
    EXPECT_FALSE(cStr::ToFloatArray("1 two 3", &floats));
    EXPECT_EQ(floats.Count(), 1);
}

// The list-free forms count every number but fill only the slots given; a
// token longer than their stack buffer reads the same.
TEST(cStrOps, NumberArraysIntoFixedSlots) {
    int ints[2] = {-1, -1};
    // The return counts all three numbers even though only two slots exist; the 9 is parsed but
    // not stored.
    EXPECT_EQ(cStr::ToInts("7;8,9", ints, 2), 3);
    EXPECT_EQ(ints[0], 7);
    EXPECT_EQ(ints[1], 8);
    // -1 reports a bad token and a null text gives 0.
    EXPECT_EQ(cStr::ToInts("7 x", ints, 2), -1);
    EXPECT_EQ(cStr::ToInts(nullptr, ints, 2), 0);

    float floats[3] = {0, 0, 0};
    // This is 5 written as 0. followed by 80 zeros, a 5 and e81; it is longer than the stack
    // buffer but must read as 5.
    std::string longOne = "0." + std::string(80, '0') + "5e81";
    EXPECT_EQ(cStr::ToFloats(("1,5 " + longOne).c_str(), floats, 3), 2);
    EXPECT_EQ(floats[0], 1.5f);
    EXPECT_EQ(floats[1], 5.0f);
    // With no space after "x", the bad token is "x0.000...5e81", so the call returns -1.
    EXPECT_EQ(cStr::ToFloats(("1 x" + longOne).c_str(), floats, 3), -1);
    EXPECT_EQ(cStr::ToFloats("  ", floats, 3), 0);
}

/*
================================================================================
Printing
================================================================================
*/

TEST(cStrOps, ToString) {
    ExpectText(cStr::ToString(1.5f, 2), "1.50");
    ExpectText(cStr::ToString(-0.125, 1), "-0.1");
    // 2.5 printed with no decimals gives 2: the tie goes to the even digit.
    ExpectText(cStr::ToString(2.5, 0), "2");
    const int ints[] = {1, 2, 3};
    ExpectText(cStr::ToString(ints, 3, " "), "1 2 3");
    ExpectText(cStr::ToString(ints, 0, " "), "");
    const float floats[] = {0.5f, -1.25f};
    ExpectText(cStr::ToString(floats, 2, 3, ", "), "0.500, -1.250");
    const double doubles[] = {1e6, 0.1};
    // With a null separator the two numbers run together.
    ExpectText(cStr::ToString(doubles, 2, 1, nullptr), "1000000.00.1");
}

// GTK sets the process locale from the environment; a German or French user
// then gets a decimal comma from the C library.
TEST(cStrOps, NumberTextsUseAPointUnderACommaLocale) {
    // Puts a decimal-comma locale in place for this test; the probe confirms that snprintf now
    // writes a comma before cStr is checked.
    orvex_test::ScopedCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << comma.WhyNot();
    char probe[16];
    snprintf(probe, sizeof(probe), "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");

    ExpectText(cStr::ToString(1.5f, 2), "1.50");
    ExpectText(cStr::ToString(-1234567.875, 3), "-1234567.875");
    const float floats[] = {0.5f, 2.0f};
    ExpectText(cStr::ToString(floats, 2, 1, ","), "0.5,2.0");
    ExpectText(cStr::ToSize(1536, true), "1.5 Ki");
    float value = 0;
    // Reading also accepts a point under the comma locale.
    EXPECT_TRUE(cStr::ToFloat("2.75", &value));
    EXPECT_EQ(value, 2.75f);
}

TEST(cStrOps, ToSize) {
    struct Case {
        uint64_t bytes;
        bool base1024;
        const char* expected;
    };
    // Below the base the byte count prints bare; from the base upward it prints one decimal and a
    // unit, with powers of 1000 for K, M, E and powers of 1024 for Ki, Gi, Ti, Ei; 999999 stays in
    // K as "1000.0 K".
    const Case cases[] = {
        {0, false, "0"},
        {999, false, "999"},
        {1000, false, "1.0 K"},
        {1023, true, "1023"},
        {1536, true, "1.5 Ki"},
        {1049, false, "1.0 K"},
        {1250, false, "1.3 K"},  // rounds half up
        {999999, false, "1000.0 K"},
        {1000000, false, "1.0 M"},
        {uint64_t(1) << 30, true, "1.0 Gi"},
        {(uint64_t(1) << 40) * 3 / 2, true, "1.5 Ti"},
        {UINT64_MAX, false, "18.4 E"},
        {UINT64_MAX, true, "16.0 Ei"},
    };
    for (const Case& c : cases) ExpectText(cStr::ToSize(c.bytes, c.base1024), c.expected);
}
