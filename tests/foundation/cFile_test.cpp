// In-memory files: content, inserting writes, reads at the end, zero growth
// and token reads.
#include "foundation/cFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orvex;

namespace {

// Copies exactly Size() bytes of the content, so comparisons ignore any spare capacity in Data.
std::vector<unsigned char> Bytes(const cFile& f) { return std::vector<unsigned char>(f.Data.Ptr(), f.Data.Ptr() + f.Size()); }

// Every test starts from a private copy of the given bytes; the name plays no part in the checks.
cFile FileOf(std::vector<unsigned char> bytes) {
    cFile f;
    f.Copy(bytes.data(), int(bytes.size()), "test.bin");
    return f;
}

}  // namespace

TEST(cFile, WritesInsertAtThePosition) {
    cFile f = FileOf({1, 2, 3, 4});
    f.Pos = 1;
    const unsigned char inserted[] = {7, 8, 9};
    // Writing inserts at Pos instead of overwriting: 2, 3 and 4 move up, and Pos becomes 1 + 3 =
    // 4.
    f.WriteBytes(inserted, 3);
    EXPECT_EQ(Bytes(f), (std::vector<unsigned char>{1, 7, 8, 9, 2, 3, 4}));
    EXPECT_EQ(f.Pos, 4);

    f.Pos = f.Size();
    f.WriteString("ab");
    // Empty and null strings add no bytes and leave Pos at 9.
    f.WriteString("");
    f.WriteString(nullptr);
    EXPECT_EQ(Bytes(f), (std::vector<unsigned char>{1, 7, 8, 9, 2, 3, 4, 'a', 'b'}));
    EXPECT_EQ(f.Pos, 9);
}

TEST(cFile, ReadsStopAtTheEnd) {
    cFile file = FileOf({0, 1, 2, 3, 4, 5, 6, 7});
    const cFile& f = file;  // reading moves the position of a const file
    f.Pos = 6;
    unsigned char out[10] = {};
    // Ten bytes are asked for from position 6 of 8, so only the 2 remaining bytes are read.
    EXPECT_EQ(f.ReadBytes(out, 10), 2);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(out[1], 7);
    EXPECT_EQ(f.Pos, 8);
    // At the end, every read returns -1, even one of zero bytes. Inside the content, a zero-byte
    // read returns 0 and leaves Pos where it was.
    EXPECT_EQ(f.ReadBytes(out, 10), -1);
    EXPECT_EQ(f.ReadBytes(out, 0), -1);
    f.Pos = 0;
    EXPECT_EQ(f.ReadBytes(out, 0), 0);
    EXPECT_EQ(f.Pos, 0);
}

TEST(cFile, ReplaceBytesOverwritesAndNeverGrows) {
    cFile f = FileOf({1, 2, 3, 4});
    f.Pos = 2;
    const unsigned char bytes[] = {8, 9, 10};
    // Overwrites from Pos only up to the current end: of 3 bytes given at position 2 in 4, just 2
    // are written, and that count is returned.
    EXPECT_EQ(f.ReplaceBytes(bytes, 3), 2);
    EXPECT_EQ(Bytes(f), (std::vector<unsigned char>{1, 2, 8, 9}));
    EXPECT_EQ(f.Pos, 4);
    // With Pos at the end, nothing can be replaced, so -1 comes back and the size stays 4.
    EXPECT_EQ(f.ReplaceBytes(bytes, 1), -1);
    EXPECT_EQ(f.Size(), 4);
}

TEST(cFile, SetPosMutableGrowsWithZeros) {
    cFile f = FileOf({1, 2, 3, 4, 5, 6, 7, 8});
    // A position past the end pads the content with zeros: 8 bytes grow to 12.
    EXPECT_EQ(f.SetPosMutable(12), 12);
    EXPECT_EQ(Bytes(f), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
    // A negative position clamps to 0. Moving back to 5 does not shrink the content.
    EXPECT_EQ(f.SetPosMutable(-3), 0);
    EXPECT_EQ(f.SetPosMutable(5), 5);
    EXPECT_EQ(f.Size(), 12);
}

// A position set from a bad offset in a file's header stays inside the content.
TEST(cFile, APositionOutsideTheContentIsClamped) {
    cFile f = FileOf({1, 2, 3});
    unsigned char out[4] = {};
    // -5 is read as 0, so the whole 3-byte content is read.
    f.Pos = -5;
    EXPECT_EQ(f.ReadBytes(out, 4), 3);
    EXPECT_EQ(out[0], 1);
    f.Pos = 100;
    EXPECT_EQ(f.ReadBytes(out, 4), -1);
    f.Pos = 100;
    const unsigned char tail[] = {9};
    // A write at a position past the end appends right after the last byte, with no zero gap. The
    // size becomes 4 and Pos ends at 4.
    f.WriteBytes(tail, 1);
    EXPECT_EQ(Bytes(f), (std::vector<unsigned char>{1, 2, 3, 9}));
    EXPECT_EQ(f.Pos, 4);
}

TEST(cFile, ReadStringReadsTokens) {
    const char text[] = "  ab\tcd";
    cFile f;
    f.Copy(text, 7, "t.txt");
    cStr token("stale");
    // Leading delimiters are skipped and the stale token text is replaced. Pos 5 lies past the tab
    // that ended "ab".
    EXPECT_TRUE(f.ReadString(&token, " \t"));
    EXPECT_STREQ(token.Ptr(), "ab");
    EXPECT_EQ(f.Pos, 5);
    EXPECT_TRUE(f.ReadString(&token, " \t"));
    EXPECT_STREQ(token.Ptr(), "cd");
    // With no token left, the call returns false and the token is emptied.
    EXPECT_FALSE(f.ReadString(&token, " \t"));
    EXPECT_STREQ(token.Ptr(), "");

    cFile trailing;
    trailing.Copy("ab  ", 4, "t.txt");
    EXPECT_TRUE(trailing.ReadString(&token, " "));
    // After "ab" only delimiters remain. One more call still succeeds with an empty token, and the
    // following call fails.
    EXPECT_TRUE(trailing.ReadString(&token, " "));  // only delimiters were left
    EXPECT_STREQ(token.Ptr(), "");
    EXPECT_FALSE(trailing.ReadString(&token, " "));

    cFile whole;
    whole.Copy("a b\0c", 5, "t.txt");
    // With no delimiters, the rest of the content becomes one token, embedded zero byte included:
    // 5 bytes.
    for (const char* none : {"", static_cast<const char*>(nullptr)}) {
        whole.Pos = 0;
        EXPECT_TRUE(whole.ReadString(&token, none));
        EXPECT_EQ(token.Length, 5);
        EXPECT_EQ(whole.Pos, 5);
    }
}

TEST(cFile, SetTakesOverTheListsBlock) {
    // ContainersCount counts the list blocks alive at the moment.
    int blocks = cList_Debug::ContainersCount;
    {
        cList<unsigned char> list;
        list.Add('x', 3);
        cFile f;
        f.Copy("old", 3, "old.bin");
        // Two blocks: the list's and the file's content.
        EXPECT_EQ(cList_Debug::ContainersCount, blocks + 2);
        // Set takes over the list's block and leaves the list empty with a null pointer. The
        // file's previous block is released, so the count drops by one.
        f.Set(&list, "new.bin");
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.Ptr(), nullptr);
        EXPECT_EQ(cList_Debug::ContainersCount, blocks + 1);  // the old content was freed
        EXPECT_EQ(Bytes(f), (std::vector<unsigned char>{'x', 'x', 'x'}));
        EXPECT_STREQ(f.FileName.Ptr(), "new.bin");
        EXPECT_EQ(f.Pos, 0);
    }
    EXPECT_EQ(cList_Debug::ContainersCount, blocks);
}

TEST(cFile, CopyAndClear) {
    cFile f;
    f.Copy("abcdef", 6, "a.bin");
    f.Pos = 3;
    f.Copy("xy", 2, "b.bin");
    EXPECT_EQ(Bytes(f), (std::vector<unsigned char>{'x', 'y'}));
    EXPECT_EQ(f.Pos, 0);
    EXPECT_STREQ(f.FileName.Ptr(), "b.bin");
    // A source inside the file's own content still yields the right byte.
    f.Copy(f.Data.Ptr() + 1, 1, "self.bin");
    EXPECT_EQ(Bytes(f), (std::vector<unsigned char>{'y'}));
    // A null source gives empty content whatever length is passed.
    f.Copy(nullptr, 5, "c.bin");
    EXPECT_EQ(f.Size(), 0);

    f.Copy("abcdef", 6, "a.bin");
    int capacity = f.Data.Capacity();
    f.Pos = 2;
    f.Clear();
    EXPECT_EQ(f.Size(), 0);
    EXPECT_EQ(f.Pos, 0);
    // Clear empties the content, Pos and the name but keeps the allocated capacity.
    EXPECT_EQ(f.Data.Capacity(), capacity);
    EXPECT_STREQ(f.FileName.Ptr(), "");
}

TEST(cFile, PeekLeavesThePositionAndAMarkTakesInsertedBytesOut) {
    cFile file;
    file.Copy("head|tail", 9, "f");
    file.Pos = 5;
    char peeked[8] = {};
    // Peeking from position 5 returns the 4 remaining bytes without moving Pos.
    EXPECT_EQ(file.PeekBytes(peeked, 8), 4);
    EXPECT_STREQ(peeked, "tail");
    EXPECT_EQ(file.Pos, 5);
    EXPECT_EQ(file.BytesLeft(), 4);

    cFile::Mark mark(file);
    file.WriteString("inserted");  // in the middle: the tail moves up
    // Restore removes the bytes written since the mark was taken and returns Pos to 5.
    mark.Restore(&file);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size())), "head|tail");
    EXPECT_EQ(file.Pos, 5);

    file.Pos = -3;  // out of range positions read as clamped
    EXPECT_EQ(file.ClampedPos(), 0);
    // Size 9 plus INT32_MAX - 9 reaches INT32_MAX exactly and is allowed. One byte more would
    // overflow the int size, and a negative growth is refused.
    EXPECT_TRUE(file.CanGrowBy(INT32_MAX - 9));
    EXPECT_FALSE(file.CanGrowBy(INT32_MAX - 8));
    EXPECT_FALSE(file.CanGrowBy(-1));
}
