/*
 * Tests the enumerator's small helper types. The output record frees only the buffer it owns, and
 * the context record takes the static cClass::CurrentContext at construction. The output stream
 * rewrites its items in place at a cursor, changing an entry only when its name or value differs,
 * and appends once the cursor passes the end.
 */
#include "classengine/cEnumerator.h"

#include <gtest/gtest.h>

#include "classengine/cClass.h"

using namespace orvex;

TEST(cEnumeratorOutput, FreeReleasesOwnedBuffersAndZeroes) {
    cEnumeratorOutput output;
    EXPECT_EQ(output.Count, 0);
    EXPECT_EQ(output.Buffer, nullptr);
    output.Buffer = new char[16];
    output.OwnsBuffer = true;
    output.Count = 16;
    char borrowed[4];
    output.Buffer2 = borrowed;  // not owned: left alone
    output.Count2 = 4;
    output.Free();
    EXPECT_EQ(output.Buffer, nullptr);
    EXPECT_EQ(output.Buffer2, nullptr);
    EXPECT_EQ(output.Count2, 0);
    EXPECT_FALSE(output.OwnsBuffer);
}

TEST(cEnumeratorContext, CapturesTheCurrentContext) {
    cClass object;
    // CurrentContext is static and shared, so it is reset at the end to keep it out of other
    // tests.
    cClass::CurrentContext = &object;
    cEnumeratorContext context(7);
    EXPECT_EQ(context.Context, &object);
    EXPECT_EQ(context.Value, 7);
    cClass::CurrentContext = nullptr;
}

TEST(cEnumeratorOutputStream, AddRewritesInPlaceOnlyWhatChanged) {
    cEnumeratorOutputStream stream;
    stream.add("a", 1, "first");
    // A null text is stored as an empty string.
    stream.add("b", 2, nullptr);
    ASSERT_EQ(stream.Items.Count(), 2);
    EXPECT_EQ(stream.Cursor, 2);
    EXPECT_EQ(stream.Items[1].Text, "");

    // Rewinding to 0 makes the following adds compare against the stored items one by one instead
    // of appending.
    stream.Cursor = 0;
    stream.add("a", 1, "ignored");  // same name and value: unchanged, text included
    // The value differs from 2, so both the value and the text are replaced.
    stream.add("b", 3, "new");
    EXPECT_EQ(stream.Items.Count(), 2);
    EXPECT_EQ(stream.Items[0].Text, "first");
    EXPECT_EQ(stream.Items[1].Value, 3u);
    EXPECT_EQ(stream.Items[1].Text, "new");
    stream.add("c", 4, "appended");
    EXPECT_EQ(stream.Items.Count(), 3);
    EXPECT_EQ(stream.Cursor, 3);
}

TEST(cEnumeratorOutputStream, StringCompareIgnoresCaseAndNullptrNames) {
    cEnumeratorOutputStream::StreamItem a{cStr("Lamp"), 0, cStr()}, b{cStr("lamp"), 0, cStr()},
        c{cStr("Zebra"), 0, cStr()}, n{cStr("nullptr"), 0, cStr()};
    EXPECT_EQ(cEnumeratorOutputStream::StringCompare(&a, &b), 0);
    EXPECT_LT(cEnumeratorOutputStream::StringCompare(&a, &c), 0);
    EXPECT_GT(cEnumeratorOutputStream::StringCompare(&c, &a), 0);
    // A first item whose name is the text nullptr compares equal to any second item, but the
    // reverse order does not, so the comparison is not symmetric for that name.
    EXPECT_EQ(cEnumeratorOutputStream::StringCompare(&n, &c), 0);
    EXPECT_NE(cEnumeratorOutputStream::StringCompare(&c, &n), 0);
}
