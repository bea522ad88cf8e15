/*
 * Exercises cStr's storage: 32-byte slots, pool blocks, the static empty string and borrowed
 * memory. It covers how capacity grows and when a buffer is kept or replaced, and how copies,
 * moves and self-assignment behave. It then checks signed byte comparison, ASCII-only case
 * folding, appending from outside and from the string itself, and the length limits of
 * printf-style formatting. Pool use is measured by reading cPool_Debug::UsedCount before and after
 * each allocation.
 */
#include "foundation/cStr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "foundation/cMath.h"
#include "foundation/cPool.h"
#include "foundation/cStrPool.h"

using namespace orvex;

// Storage, growth, copy, compare, append and format.

TEST(cStrStorage, NullBufferReadsAsEmpty) {
    cStr s;
    EXPECT_EQ(s.Str, nullptr);
    EXPECT_STREQ(s.Ptr(), "");
    EXPECT_EQ(s.Capacity, 0);
    EXPECT_TRUE(s == "");
}

TEST(cStrStorage, SmallCopiesTakeSlotsAndThe31stCharacterAPoolBlock) {
    struct Case {
        int length;
        bool fromPool;
    };
    // Every length up to 31 reports capacity 32, yet 31 already counts one pool block, so a slot
    // is used only up to 30 characters.
    for (Case c : {Case{0, false}, Case{1, false}, Case{30, false}, Case{31, true}, Case{40, true}}) {
        std::string text(size_t(c.length), 'x');
        int used = cPool_Debug::UsedCount;
        cStr s;
        // Even a length of 0 gets a buffer.
        s.Copy(text.c_str(), 0, c.length);
        EXPECT_NE(s.Str, nullptr) << c.length;
        EXPECT_EQ(s.Length, c.length);
        EXPECT_EQ(s.Capacity, c.length <= 31 ? 32 : 64) << c.length;
        EXPECT_EQ(cPool_Debug::UsedCount, used + (c.fromPool ? 1 : 0)) << c.length;
        EXPECT_EQ(std::string(s.Ptr()), text);
    }
}

TEST(cStrStorage, ResizeOfAnEmptyString) {
    int used = cPool_Debug::UsedCount;
    cStr slot;
    // A request of 31 uses a slot and a request of 32 a pool block, though both report capacity
    // 32.
    slot.Resize(31, false);
    EXPECT_EQ(slot.Capacity, 32);
    EXPECT_EQ(cPool_Debug::UsedCount, used);
    cStr block;
    block.Resize(32, true);
    EXPECT_EQ(block.Capacity, 32);
    EXPECT_EQ(cPool_Debug::UsedCount, used + 1);
    EXPECT_STREQ(block.Ptr(), "");
}

TEST(cStrStorage, CapacityRule) {
    // The rows show rounding up to a multiple of 256 past 8192 and to a multiple of 1 KiB past
    // 32768.
    const int table[][2] = {{1, 32},        {32, 32},       {33, 64},       {8192, 8192},
                            {8193, 8448},   {32768, 32768}, {32769, 33792}, {100000, 100352}};
    for (auto& row : table) {
        EXPECT_EQ(cStr_CapacityFor(row[0]), row[1]) << row[0];
        cStr s("abc");
        s.Resize(row[0], true);
        // Resizing keeps "abc", and requests up to 32 leave the capacity at 32.
        EXPECT_EQ(s.Capacity, row[0] <= 32 ? 32 : row[1]) << row[0];
        EXPECT_STREQ(s.Ptr(), "abc");
    }
}

TEST(cStrStorage, CopyFromInsideItsOwnText) {
    cStr s("the quick brown fox");
    int capacity = s.Capacity;
    char* buffer = s.Str;
    // Copying from inside its own buffer moves the text to the start and keeps the same buffer.
    s.Copy(s.Str, 4, 5);
    EXPECT_STREQ(s.Ptr(), "quick");
    EXPECT_EQ(s.Length, 5);
    EXPECT_EQ(s.Capacity, capacity);
    EXPECT_EQ(s.Str, buffer);
}

TEST(cStrStorage, CopyOfNullEmptiesButKeepsTheBuffer) {
    cStr s("abc");
    char* buffer = s.Str;
    // A null source empties the text but keeps the buffer for reuse.
    s.Copy(nullptr, 0, 0);
    EXPECT_EQ(s.Str, buffer);
    EXPECT_EQ(s.Length, 0);
    EXPECT_STREQ(s.Ptr(), "");
}

TEST(cStrStorage, GrowingCopyReplacesTheBuffer) {
    cStr s("short");
    std::string longText(100, 'q');
    s.Copy(longText.c_str(), 0, 100);
    EXPECT_EQ(s.Capacity, 128);
    EXPECT_EQ(std::string(s.Ptr()), longText);
    // Assigning a shorter text reuses the 128-byte buffer, so the capacity does not shrink.
    s = "tiny";  // fits: the buffer stays
    EXPECT_EQ(s.Capacity, 128);
    EXPECT_STREQ(s.Ptr(), "tiny");
}

TEST(cStrStorage, FreedSlotIsMarkedAndReusedFirst) {
    char* slot = cStr::getstr();
    cStr::freestr(slot);
    // Freeing marks the slot's first byte with 0x1F, and the next getstr hands back the slot just
    // freed.
    EXPECT_EQ(static_cast<unsigned char>(slot[0]), 0x1F);
    EXPECT_EQ(cStr::getstr(), slot);
    cStr::freestr(slot);
    {
        // A new short string takes that slot and, on leaving scope, frees it again with the same
        // mark.
        cStr s("abc");
        EXPECT_EQ(s.Str, slot);
    }
    EXPECT_EQ(static_cast<unsigned char>(slot[0]), 0x1F);
}

TEST(cStrStorage, CopiesAreIndependentAndMovesSteal) {
    cStr a("hello");
    cStr b(a);
    EXPECT_NE(a.Str, b.Str);
    b.Append("!");
    EXPECT_STREQ(a.Ptr(), "hello");
    // The move leaves the source with no buffer.
    cStr c(static_cast<cStr&&>(b));
    EXPECT_EQ(b.Str, nullptr);
    EXPECT_STREQ(c.Ptr(), "hello!");
    a = a;
    EXPECT_STREQ(a.Ptr(), "hello");
    cMath::Swap(a, c);
    EXPECT_STREQ(a.Ptr(), "hello!");
    EXPECT_STREQ(c.Ptr(), "hello");
}

TEST(cStrStorage, BorrowedBufferIsEditedInPlaceButNeverGrownMovedOrGivenBack) {
    char lender[] = "abc\0def";
    {
        cStr s("owned");
        // Borrow replaces the owned text with a view of the lender's 3 bytes and reports capacity
        // 0.
        s.Borrow(lender, 3);
        EXPECT_TRUE(s.IsBorrowed());
        EXPECT_EQ(s.Ptr(), lender);
        EXPECT_EQ(s.Capacity, 0);
        s.Replace('b', 'B', 0, 3);
        EXPECT_STREQ(lender, "aBc");  // edits in place stay in the lender
        // Both move forms copy a borrowed text, so s stays the only string pointing into the
        // lender.
        cStr moved(static_cast<cStr&&>(s));
        cStr assigned;
        assigned = static_cast<cStr&&>(s);
        for (const cStr* taken : {&moved, &assigned}) {
            EXPECT_NE(taken->Str, lender);  // a move copies
            EXPECT_STREQ(taken->Ptr(), "aBc");
        }
        EXPECT_EQ(s.Str, lender);
        // Growing past the three borrowed bytes moves the text into a buffer of its own.
        s.Append("!");
        EXPECT_NE(s.Str, lender);
        EXPECT_STREQ(s.Ptr(), "aBc!");
        cStr replaced;
        replaced.Borrow(lender, 3);
        replaced = "a longer text than the lender holds";
        EXPECT_FALSE(replaced.IsBorrowed());
        cStr kept;
        // kept never gets a buffer of its own, so leaving scope must not free lender + 4.
        kept.Borrow(lender + 4, 3);
    }
    // Had a borrowed string given its buffer back, the pool would have marked
    // it free and handed it out again.
    EXPECT_STREQ(lender, "aBc");
    EXPECT_STREQ(lender + 4, "def");
    cStr next("x");
    // A fresh slot is not lender memory, which shows no borrowed pointer reached the free slots.
    EXPECT_NE(next.Str, lender + 4);
}

TEST(cStrStorage, EmptyStaticOwnsASlot) {
    EXPECT_NE(cStr::Empty.Str, nullptr);
    EXPECT_EQ(cStr::Empty.Capacity, 32);
    EXPECT_STREQ(cStr::EndLn, "\r\n");
}

TEST(cStrCompare, SignedBytewiseOrder) {
    struct Case {
        const char* a;
        const char* b;
        int n;
        int expected;
    };
    // Null reads as empty; n limits the bytes compared, and 0 compares none; bytes are signed, so
    // 0x80 and 0xFF sort before ASCII; results are -1, 0 or 1.
    const Case cases[] = {
        {nullptr, nullptr, -1, 0}, {nullptr, "", -1, 0},  {nullptr, "a", -1, -1}, {"a", nullptr, -1, 1},
        {"ab", "ac", 1, 0},        {"ab", "ac", -1, -1},  {"ab", "abc", -1, -1},  {"abc", "ab", -1, 1},
        {"\x80", "a", -1, -1},     {"a", "\xff", -1, 1},  {"x", "y", 0, 0},       {"same", "same", -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(cStr::Compare(c.a, c.b, c.n), c.expected) << c.a << " " << c.b;
}

TEST(cStrCompare, NoCaseFoldsAsciiLettersOnly) {
    EXPECT_EQ(cStr::CompareNoCase("HeLLo", "hello"), 0);
    EXPECT_EQ(cStr::CompareNoCase("abc", "ABD"), -1);
    EXPECT_EQ(cStr::CompareNoCase("ABD", "abc"), 1);
    EXPECT_EQ(cStr::CompareNoCase("abX", "ABy", 2), 0);
    EXPECT_NE(cStr::CompareNoCase("\xc0", "\xe0"), 0);  // no folding beyond ASCII
    EXPECT_EQ(cStr::CompareNoCase("[", "{"), -1);       // folded bytes keep their order
}

TEST(cStrAppend, GrowsAndKeepsTheText) {
    cStr s;
    std::string expected;
    for (int i = 0; i < 500; i++) {
        s.Append("ab", 0, 2);
        s.Append('-', 1);
        s.Append(i);
        expected += "ab-" + std::to_string(i);
    }
    EXPECT_EQ(std::string(s.Ptr()), expected);
    EXPECT_EQ(s.Length, int(expected.size()));
    EXPECT_GT(s.Capacity, s.Length);
    EXPECT_EQ(s.Capacity, cStr_CapacityFor(s.Capacity));  // always a rule capacity
}

// Room reserved for appends doubles, where the capacity rule alone steps by
// 1 KiB past 32 KiB; the text stays the same either way.
TEST(cStrAppend, ReservingForAppendsDoublesTheRoom) {
    cStr plain, reserved;
    int plainMoves = 0, reservedMoves = 0;
    const std::string line(100, 'l');
    // 10000 appends of 100 bytes reach about 1 MB, far past 32 KiB, where the rule's 1 KiB steps
    // force a move about every ten appends.
    for (int i = 0; i < 10000; i++) {
        const char* before = plain.Str;
        plain.Append(line.c_str());
        plainMoves += plain.Str != before;
        before = reserved.Str;
        ASSERT_TRUE(cStr_ReserveForAppend(&reserved, int(line.size())));
        reserved.Append(line.c_str());
        reservedMoves += reserved.Str != before;
    }
    EXPECT_EQ(std::string(reserved.Ptr()), std::string(plain.Ptr()));
    EXPECT_GT(plainMoves, 900);  // the rule's steps, which stay as they are
    // Doubling keeps the number of moves near log2 of the final size.
    EXPECT_LE(reservedMoves, 20);
    EXPECT_GE(reserved.Capacity, reserved.Length + 1);

    // Enough room already: nothing moves; a borrowed text gets a buffer of its own.
    const char* at = reserved.Str;
    EXPECT_TRUE(cStr_ReserveForAppend(&reserved, 0));
    EXPECT_EQ(reserved.Str, at);
    char text[] = "lent";
    cStr borrowed;
    borrowed.Borrow(text, 4);
    EXPECT_TRUE(cStr_ReserveForAppend(&borrowed, 3));
    EXPECT_NE(borrowed.Str, text);
    EXPECT_STREQ(borrowed.Ptr(), "lent");
    // A need past what a string holds is refused and changes nothing.
    cStr small("abc");
    // INT_MAX - 2 plus the 3 present characters is INT_MAX + 1, more than an int holds, so the
    // call fails.
    EXPECT_FALSE(cStr_ReserveForAppend(&small, INT_MAX - 2));
    EXPECT_STREQ(small.Ptr(), "abc");
}

TEST(cStrAppend, FromItsOwnBufferWhileGrowing) {
    cStr s("0123456789012345678901234567");  // 28 characters in a slot
    // The source is the string's own buffer and 56 characters outgrow the slot, so the source must
    // be read before the old buffer goes.
    s.Append(s.Str, 0, s.Length);
    EXPECT_STREQ(s.Ptr(), "01234567890123456789012345670123456789012345678901234567");
    s.Append(s, 2, 3);
    EXPECT_EQ(std::string(s.Ptr()).substr(56), "234");
}

TEST(cStrAppend, NullAndNonPositiveCountsAppendNothing) {
    cStr s("x");
    // A null source, a zero count and a negative repeat each append nothing.
    s.Append(static_cast<const char*>(nullptr), 0, 5);
    s.Append("abc", 0, 0);
    s.Append('z', -2);
    EXPECT_STREQ(s.Ptr(), "x");
    s.Append(-42);
    EXPECT_STREQ(s.Ptr(), "x-42");
}

TEST(cStrAppend, WithEndLnOnlyBetweenTexts) {
    cStr s;
    // The line break goes only between texts: none before the first and none after the last.
    s.AppendWithEndLn("first");
    s.AppendWithEndLn("second");
    EXPECT_STREQ(s.Ptr(), "first\r\nsecond");
}

TEST(cStrFormat, PrintfTextsAndTheirLimits) {
    EXPECT_STREQ(cStr::Format("%d-%s-%.2f", 7, "x", 1.5).Ptr(), "7-x-1.50");
    std::string big(30000, 'w');
    // Format keeps at most 9998 characters and AppendFormat at most 19998, cutting longer output
    // instead of failing.
    EXPECT_EQ(cStr::Format("%s", big.c_str()).Length, 9998);
    cStr appended("ab");
    appended.AppendFormat("%s", big.c_str());
    EXPECT_EQ(appended.Length, 2 + 19998);
}
