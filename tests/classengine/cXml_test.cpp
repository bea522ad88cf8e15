#include "classengine/cXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/cLog.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/NodeMemory.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;

namespace {

// A tree as text: name[text](children...), for comparing whole trees.
std::string Dump(const cXml& node) {
    std::string text = std::string(node.GetQuoteName()) + "[" + node.Get_string() + "]";
    if (node.GetNSubQuotes() == 0) return text;
    text += "(";
    for (int i = 0; i < node.GetNSubQuotes(); i++) text += (i ? "," : "") + Dump(*node.GetSubQuote(i));
    return text + ")";
}

std::string Written(const cXml& node, int depth = 0) {
    cStr out;
    EXPECT_EQ(node.PutTagsIntoString(&out, depth), 0);
    return out.Ptr();
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
    return count;
}

std::string Nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; i++) text += "<n>";
    for (int i = 0; i < levels; i++) text += "</n>";
    return text;
}

}  // namespace

TEST(cXml, ParsesTheDialect) {
    struct Case {
        const char* text;
        int consumed;
        const char* tree;
    };
    const Case cases[] = {
        {"<a>x</a>", 8, "a[x]"},
        {"  <a>x</a>zz<b>", 10, "a[x]"},  // bytes around the element are ignored
        {"<a> x y </a>", 12, "a[x y]"},
        {"<a>\r\n \t\n</a>", 12, "a[]"},
        {"<a>1<b>2</b>3</a>", 17, "a[3](b[2])"},  // the last run with text wins
        {"<a>\n <b></b>\n <c>t</c>\n</a>\n", 27, "a[](b[],c[t])"},
        {"<a x=\"1\">t</a x=\"1\">", 20, "a x=\"1\"[t]"},  // an attribute is part of the name
        {"<a>t</abc>", 10, "a[t]"},                      // closing tags compared over the name's length
        {"<a>x&lty&gtz &amp</a>", 21, "a[x<y>z &amp]"},
        {"<>x</>", 6, "[x]"},
        {"<a><b><c>deep</c></b></a>", 25, "a[](b[](c[deep]))"},
        {"<\xD0\xAF>\xC3\xA9</\xD0\xAF>", 11, "\xD0\xAF[\xC3\xA9]"},  // bytes pass unchanged
    };
    for (const Case& c : cases) {
        cXml node;
        EXPECT_EQ(node.Load(c.text), c.consumed) << c.text;
        EXPECT_EQ(Dump(node), c.tree) << c.text;
    }
}

// Texts, blanks and names of every length around the scans' 16-byte steps.
TEST(cXml, FindsTagsTextsAndEscapesAtEveryOffset) {
    for (int blanks = 0; blanks <= 34; blanks += 3) {
        for (int length = 0; length <= 40; length++) {
            std::string text(size_t(length), 'x');
            if (length >= 3) text.replace(size_t(length / 2), 3, "&lt");  // an escape at a varying offset
            std::string expected = length >= 3 ? std::string(text).replace(size_t(length / 2), 3, "<") : text;
            std::string pad = std::string(size_t(blanks), ' ') + (blanks % 2 ? "\n\t" : "");
            std::string document = "<a>" + pad + text + pad + "</a>";
            cXml node;
            EXPECT_EQ(node.Load(document.c_str()), int(document.size())) << document;
            EXPECT_EQ(node.Get_string(), expected) << document;
        }
    }
    for (int length = 1; length <= 20; length++) {
        std::string name(size_t(length), 'n');
        std::string open = "<" + name + ">t</";
        cXml closed, wrongLast, cutShort;
        EXPECT_EQ(closed.Load((open + name + ">").c_str()), int(open.size()) + length + 1) << length;
        EXPECT_EQ(wrongLast.Load((open + name.substr(0, size_t(length - 1)) + "m>").c_str()), -1) << length;
        EXPECT_EQ(cutShort.Load((open + name.substr(0, size_t(length - 1))).c_str()), -1) << length;
    }
}

// Names and texts that share the room a node keeps for them or overflow it,
// then grow after the parse: each string keeps its own characters.
TEST(cXml, NamesAndTextsOfEveryLengthAroundTheNodesOwnRoom) {
    for (int nameLength = 1; nameLength <= 75; nameLength += 2) {
        for (int textLength = 0; textLength <= 75; textLength++) {
            std::string name(size_t(nameLength), 'n'), text(size_t(textLength), 't');
            std::string document = "<r><" + name + ">" + text + "</" + name + "><s>z</s></r>";
            cXml root;
            ASSERT_EQ(root.Load(document.c_str()), int(document.size())) << document;
            cXml* child = root.GetSubQuote(0);
            child->Name.Append("-");
            child->Body.Append("+");
            EXPECT_EQ(child->GetQuoteName(), name + "-") << document;
            EXPECT_EQ(child->Get_string(), text + "+") << document;
            EXPECT_EQ(Dump(*root.GetSubQuote(1)), "s[z]") << document;
        }
    }
}

// Strings moved out of a parsed tree and nodes taken out of it outlive it.
TEST(cXml, WhatIsTakenFromAParsedTreeOutlivesIt) {
    cStr name, text;
    cXml* detached;
    {
        cXml root;
        ASSERT_GT(root.Load("<r><a>first</a><b>second</b></r>"), 0);
        name = static_cast<cStr&&>(root.GetSubQuote(0)->Name);
        cStr moved(static_cast<cStr&&>(root.GetSubQuote(0)->Body));
        text = moved;
        detached = root.RemoveSubQuote(1);
    }
    EXPECT_STREQ(name.Ptr(), "a");
    EXPECT_STREQ(text.Ptr(), "first");
    EXPECT_EQ(Dump(*detached), "b[second]");
    cXml::Free(detached);
}

// A node parsed again keeps a text when the new element has none, also when
// its name was dropped in between.
TEST(cXml, ParsingAgainKeepsTheTextTheNewElementLacks) {
    cXml root;
    ASSERT_GT(root.Load("<a>text</a>"), 0);
    root.Name = cStr();
    const char* again = "<a-name-much-longer-than-the-first><c>x</c></a-name-much-longer-than-the-first>";
    ASSERT_GT(root.Load(again), 0);
    EXPECT_EQ(Dump(root), "a-name-much-longer-than-the-first[text](c[x])");
}

TEST(cXml, RefusesWhatIsNotOneElement) {
    const char* const texts[] = {
        "<a>x</b>",        // closed by another tag
        "<a>x",            // never closed
        "<a>x</a",         // closing tag without '>'
        "</a>",            // a closing tag where an element was expected
        "no element",      // no tag at all
        "<a",              // unfinished opening tag
        "<a x=1>t</a>",    // the closing tag must repeat the whole name
        "<a><b>x</a></b>",  // the child is closed by its parent's tag
    };
    for (const char* text : texts) {
        cXml node;
        EXPECT_EQ(node.Load(text), -1) << text;
    }
}

TEST(cXml, EmptyTextOnlyReplacesTheEscapesOfThePresentText) {
    cXml node("kept");
    node.Assign_string("1 &lt 2");
    EXPECT_EQ(node.Load(""), 0);
    EXPECT_EQ(node.Load(nullptr), 0);
    EXPECT_STREQ(node.GetQuoteName(), "kept");
    EXPECT_STREQ(node.Get_string(), "1 < 2");
}

TEST(cXml, NestingDeeperThanTheLimitFailsInsteadOfOverflowingTheStack) {
    cXml node;
    // The root and MaxDepth levels below it are accepted.
    std::string deepest = Nested(cXml::MaxDepth + 1);
    EXPECT_EQ(node.Load(deepest.c_str()), int(deepest.size()));
    cXml tooDeep;
    EXPECT_EQ(tooDeep.Load(Nested(cXml::MaxDepth + 2).c_str()), -1);
    // Far deeper than any stack would take one frame per level.
    cXml hostile;
    std::string opens(4000000, '<');
    for (size_t i = 1; i < opens.size(); i += 2) opens[i] = '>';
    EXPECT_EQ(hostile.Load(opens.c_str()), -1);
}

TEST(cXml, WritesIndentedLinesWithEscapes) {
    cXml root("root");
    root.Assign_string("a<b>&c");
    root.AddSubQuote("leaf", "x");
    cXml* inner = cXml::New("inner");
    inner->Assign_string("t");
    inner->AddSubQuote("n", 42);
    root.AddSubQuote(inner);
    root.AddSubQuote("empty", "");
    const std::string expected =
        "<root>\n"
        " a&ltb&gt&c\n"
        " <leaf>x</leaf>\n"
        " <inner>\n"
        "  t\n"
        "  <n>42</n>\n"
        " </inner>\n"
        " <empty></empty>\n"
        "</root>\n";
    EXPECT_EQ(Written(root), expected);
    EXPECT_EQ(Written(*inner, 3), "   <inner>\n    t\n    <n>42</n>\n   </inner>\n");

    // Read back: the same tree.
    cXml again;
    EXPECT_EQ(again.Load(expected.c_str()), int(expected.size()) - 1);  // the last line end is not part of it
    EXPECT_EQ(Dump(again), Dump(root));
}

// The writer puts pieces in place itself where the buffer has room and
// appends them one by one where it must grow: the text is the same wherever
// the buffer runs out.
TEST(cXml, WritesTheSameTextWhereverTheBufferGrows) {
    cXml root("root");
    root.Assign_string("a<b>&c");
    root.AddSubQuote("leaf", "x > y");
    cXml* inner = cXml::New("a name longer than a slot holds");
    inner->Assign_string(std::string(70, 'w').c_str());
    inner->AddSubQuote("n", 42);
    inner->AddSubQuote("", "");
    root.AddSubQuote(inner);
    const std::string reference = Written(root, 2);
    for (int prefix = 0; prefix <= 300; prefix++) {
        cStr out;
        out.Append('p', prefix);
        ASSERT_EQ(root.PutTagsIntoString(&out, 2), 0);
        ASSERT_EQ(std::string(out.Ptr()), std::string(size_t(prefix), 'p') + reference) << prefix;
        ASSERT_EQ(int(strlen(out.Ptr())), out.Length);
    }
}

// An excerpt is the start of the written text, cut at any count (in a name,
// in the blanks of a deep node, inside an escape), and says whether the text
// goes on; a node far larger than the excerpt is written no further.
TEST(cXml, ExcerptsAreTheStartOfTheWrittenText) {
    cXml leaf("leaf");
    leaf.Assign_string("x<y>z");
    cXml empty;
    cXml mixed("root");
    mixed.Assign_string("a<b>&c");
    mixed.AddSubQuote("leaf", "x > y");
    cXml* inner = cXml::New("a name longer than a slot holds");
    inner->Assign_string(std::string(70, 'w').c_str());
    inner->AddSubQuote("n", 42);
    inner->AddSubQuote("", "");
    mixed.AddSubQuote(inner);
    mixed.AddSubQuote("after", "");
    cXml deep("d");
    cXml* at = &deep;
    for (int i = 0; i < 40; i++) {
        cXml* child = cXml::New("d");
        child->Assign_string(i % 3 ? "<>" : "");
        at->AddSubQuote(child);
        at = child;
    }
    for (const cXml* node : {&leaf, &empty, &mixed, &deep}) {
        const std::string whole = Written(*node);
        for (int count = 0; count <= int(whole.size()) + 2; count++) {
            cStr out("prefix ");
            bool cut = node->PutExcerptIntoString(&out, count);
            ASSERT_EQ(std::string(out.Ptr()), "prefix " + whole.substr(0, size_t(count))) << Dump(*node) << count;
            ASSERT_EQ(out.Length, int(strlen(out.Ptr())));
            ASSERT_EQ(cut, count < int(whole.size())) << Dump(*node) << count;
        }
    }

    cXml big((std::string("big ") + std::string(1 << 20, 'a')).c_str());
    big.Assign_string(std::string(1 << 20, '<').c_str());
    for (int i = 0; i < 1000; i++) big.AddSubQuote("child", "text");
    const std::string whole = Written(big);
    cStr out;
    EXPECT_TRUE(big.PutExcerptIntoString(&out, 500));
    EXPECT_EQ(std::string(out.Ptr()), whole.substr(0, 500));
    EXPECT_LT(out.Capacity, 4096);  // the rest was never written
}

TEST(cXml, RoundTripLosesOnlyOuterBlanksAndLiteralEscapes) {
    cXml node("t");
    node.Assign_string("  a<b>c  ");
    cXml back;
    back.Load(Written(node).c_str());
    EXPECT_STREQ(back.Get_string(), "a<b>c");
    // A text holding "&lt" itself is written unchanged and read as '<'.
    node.Assign_string("x&lty");
    EXPECT_EQ(Written(node), "<t>x&lty</t>\n");
    cXml again;
    again.Load(Written(node).c_str());
    EXPECT_STREQ(again.Get_string(), "x<y");
}

TEST(cXml, ChildrenByIndexAndName) {
    cXml root;
    ASSERT_GT(root.Load("<r><a>1</a><b>2</b><a>3</a></r>"), 0);
    EXPECT_EQ(root.GetSubQuote(-1), nullptr);
    EXPECT_EQ(root.GetSubQuote(3), nullptr);
    EXPECT_STREQ(root.GetSubQuote("a")->Get_string(), "1");  // the first of that name
    EXPECT_EQ(root.GetSubQuote("A"), nullptr);
    cXml* taken = root.RemoveSubQuote(0);
    EXPECT_EQ(Dump(root), "r[](b[2],a[3])");
    EXPECT_EQ(root.RemoveSubQuote(7), nullptr);
    root.DelSubQuote(5);  // nothing to delete
    root.DelSubQuote(0);
    EXPECT_EQ(Dump(root), "r[](a[3])");
    EXPECT_EQ(root.AddSubQuote(taken), 2);
    root.ClearAll();
    EXPECT_EQ(Dump(root), "[]");
    EXPECT_FALSE(root.IsList);
}

TEST(cXml, FilesRoundTripThroughTheFileLayer) {
    cXml root("doc");
    root.AddSubQuote("a", "x < y");
    std::string path = orvex_test::TestDataFolder() + "/doc.xml";
    EXPECT_TRUE(root.WriteToFile(path.c_str()));
    EXPECT_EQ(orvex_test::ReadText(path), "<doc>\n <a>x &lt y</a>\n</doc>\n");

    cXml read;
    EXPECT_TRUE(read.ReadFromFile(path.c_str()));
    EXPECT_EQ(Dump(read), "doc[](a[x < y])");
    std::string log = cLog::s_LogForDialog.Ptr();
    EXPECT_NE(log.find(" # Saving xml file \"" + path + "\"..."), std::string::npos);
    EXPECT_NE(log.find(" # Loading xml file \"" + path + "\"..."), std::string::npos);
}

TEST(cXml, FileFailures) {
    cFile empty;
    cXml node;
    EXPECT_FALSE(node.ReadFromFile(empty));
    cFile zeroFirst;
    zeroFirst.Copy("\0<a></a>", 8, "zero");
    EXPECT_FALSE(node.ReadFromFile(zeroFirst));
    cFile broken;
    broken.Copy("<a><b></a>", 10, "broken");
    EXPECT_FALSE(node.ReadFromFile(broken));

    orvex_test::LogDialogAnswer answer("Ignore");
    EXPECT_FALSE(node.ReadFromFile("missing/nothing.xml"));
    // A save the file layer cannot store is reported as a failure.
    cXml doc("doc");
    EXPECT_FALSE(doc.WriteToFile("/proc/orvex-cannot-write.xml"));
    if (orvex_test::LogDialogAnswer::HasDisplay()) {
        ASSERT_EQ(answer.Count(), 2);
        EXPECT_NE(answer.Seen()[0].Text.find("Can't load file \"missing/nothing.xml\""), std::string::npos);
        EXPECT_NE(answer.Seen()[1].Text.find("Can't save file \"/proc/orvex-cannot-write.xml\""), std::string::npos);
    }
}

TEST(cXml, WriteToFileReplacesTheFileContent) {
    cXml root("r");
    root.AddSubQuote("v", 7);
    cFile file;
    file.Copy("old bytes", 9, "f");
    root.WriteToFile(&file);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size())), "<r>\n <v>7</v>\n</r>\n");
    cXml back;
    EXPECT_TRUE(back.ReadFromFile(file));
    EXPECT_EQ(Dump(back), "r[](v[7])");
    EXPECT_EQ(root.FileText.Length, 0);
}

// Memory for nodes and texts running out at every point of a parse (a node,
// a long text, a long name, a child list, the root's text last): the parse
// refuses with one class-engine warning and leaves the node empty, or, given
// enough, reads the whole tree. Built by hand, a child is refused.
TEST(cXml, MemoryRefusedAnywhereFailsTheParseWithAWarning) {
    const std::string longText(100, 't'), longName(80, 'n');
    std::string document = "<r>";
    for (int i = 0; i < 6; i++)
        document += "<a>" + std::to_string(i) + "</a><b>" + longText + "</b><" + longName + ">x</" + longName + ">";
    document += longText + "</r>";
    const std::string warning = "Class engine warning!\r\nNot enough memory to read XML; nothing read.\r\n";
    ORVEX_IN_FRESH_PROCESS({
        cXml unlimited;
        ORVEX_CHILD_CHECK(unlimited.Load(document.c_str()) == int(document.size()));
        const std::string whole = Dump(unlimited);
        orvex_test::LogDialogAnswer answer("Ignore");
        const int mark = cLog::s_LogForDialog.Length;
        // From 8 blocks on, the warning has memory for its text once the
        // parse has given back what it took.
        int refusals = 0;
        for (int left = 8; left <= 80; left++) {
            orvex_test::LimitNodeBlocks(left);
            cXml root;
            const int read = root.Load(document.c_str());
            if (read >= 0) {
                ORVEX_CHILD_CHECK(read == int(document.size()) && Dump(root) == whole);
                break;
            }
            refusals++;
            ORVEX_CHILD_CHECK(read == cXml::OutOfMemory && Dump(root) == "[]");
            ORVEX_CHILD_CHECK(answer.Count() == refusals && answer.Last().Mode == cLog::Mode::Warning);
            ORVEX_CHILD_CHECK(Occurrences(cLog::s_LogForDialog.Ptr() + mark, warning) == refusals);
        }
        ORVEX_CHILD_CHECK(refusals > 0);

        orvex_test::LimitNodeBlocks(0);
        cXml built("r");
        ORVEX_CHILD_CHECK(built.AddSubQuote("a", "text") == -1 && built.AddSubQuote("b", 1) == -1);
        ORVEX_CHILD_CHECK(built.AddSubQuote(cXml::New("c")) == -1 && built.GetNSubQuotes() == 0);
    });
}
