/*
 * Round-trips hand-built binary BSP dumps through cIO::LoadBsp and cIO::SaveBsp and checks how
 * loads fail. Record builds one node's bytes, and ThreeNodes puts a three-byte header before a
 * root, its back leaf and its front leaf in pre-order. The first test loads that dump from the
 * test data folder, checks node values and geometry, and saves it back byte for byte. The failure
 * fixture first fills a tree from a good file, so each failing load shows whether it emptied the
 * tree or left it alone, while LogDialogAnswer catches the warnings raised. The last test caps
 * node memory so a load runs out part way.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/cBsp.h"
#include "foundation/cLog.h"
#include "io/cIO.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/NodeMemory.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The two magic bytes and a zero version byte; the length argument keeps the trailing NUL, which a
// plain literal would drop.
std::string Header() { return std::string("cb\0", 3); }

// One 41-byte node record, written out by hand: nine float bit patterns of
// the corners, the value, the mask of subtrees that follow (1 back, 2 front).
std::string Record(const unsigned (&corners)[9], unsigned value, unsigned char mask) {
    std::string bytes;
    auto put = [&](unsigned v) {
        // Each 32-bit value goes out least significant byte first, so 0x3F800000 becomes 00 00 80
        // 3F; nine corners and the value make 40 bytes, and the mask is the 41st.
        for (int i = 0; i < 4; i++) bytes += char((v >> (8 * i)) & 0xFF);
    };
    for (unsigned bits : corners) put(bits);
    put(value);
    bytes += char(mask);
    return bytes;
}

// IEEE-754 single-precision bit patterns of 1, 2, 0.5 and -1; the front leaf's first corner Half,
// 0, Two is read back as cVec3(0.5f, 0, 2).
const unsigned One = 0x3F800000, Two = 0x40000000, Half = 0x3F000000, MinusOne = 0xBF800000;

// A root with a back and a front leaf, in the dump's pre-order.
const std::string RootRecord = Record({0, 0, 0, One, 0, 0, 0, One, 0}, 7, 3);
// 0xFFFFFFFE is read back into a signed value as -2, and mask 0 makes this node a leaf.
const std::string BackRecord = Record({0, 0, MinusOne, One, 0, MinusOne, 0, One, MinusOne}, 0xFFFFFFFE, 0);
// Its first three words are the corner A that the test compares; mask 0 makes it a leaf too.
const std::string FrontRecord = Record({Half, 0, Two, One, Half, Two, 0, One, Two}, 9, 0);
// Root mask 3 announces both subtrees, so the loader reads back and then front after it; the whole
// dump is 3 + 3 × 41 = 126 bytes.
const std::string ThreeNodes = Header() + RootRecord + BackRecord + FrontRecord;

// True when text ends in line followed by CRLF, the ending each log entry gets; an entry that only
// contains line further up does not count.
bool EndsWithLine(const std::string& text, const std::string& line) {
    std::string tail = line + "\r\n";
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Looks at the whole log buffer, so only the entry written last can match.
bool LogEndsWith(const std::string& line) { return EndsWithLine(cLog::s_LogForDialog.Ptr(), line); }

}  // namespace

TEST(cIOBsp, LoadsADumpBehindTheHeaderAndSavesTheSameBytes) {
    std::string data = TestDataFolder();
    ASSERT_TRUE(WriteText(data + "/level.cBsp", ThreeNodes));
    cBsp tree;
    // A bare name is looked for in the data folder with .cBsp appended, and the log names the file
    // relative to that folder.
    ASSERT_TRUE(cIO::LoadBsp("level", &tree));
    EXPECT_TRUE(LogEndsWith("Loaded BSP file \"level.cBsp\""));
    ASSERT_TRUE(tree.Root && tree.Root->Back && tree.Root->Front);
    EXPECT_EQ(tree.Root->Value, 7);
    EXPECT_EQ(tree.Root->Back->Value, -2);
    EXPECT_EQ(tree.Root->Front->A, cVec3(0.5f, 0, 2));
    // Both leaves had mask 0, so no deeper nodes may exist.
    EXPECT_FALSE(tree.Root->Back->Back || tree.Root->Back->Front || tree.Root->Front->Back || tree.Root->Front->Front);

    // Written where the same name reads from, byte for byte; a name that has
    // an extension keeps it.
    ASSERT_TRUE(WriteText(data + "/level.cBsp", "old"));
    // The file was overwritten with "old" just before, so equal bytes prove the save rewrote it.
    ASSERT_TRUE(cIO::SaveBsp("level", tree));
    EXPECT_EQ(ReadText(data + "/level.cBsp"), ThreeNodes);
    MakeFolders(data + "/Maps");
    // An absolute path with its own extension; the load after it passes the same file relative to
    // the data folder, and the log reports that relative name.
    ASSERT_TRUE(cIO::SaveBsp((data + "/Maps/level.tree").c_str(), tree));
    EXPECT_EQ(ReadText(data + "/Maps/level.tree"), ThreeNodes);
    cBsp again;
    EXPECT_TRUE(cIO::LoadBsp("Maps/level.tree", &again));
    EXPECT_TRUE(LogEndsWith("Loaded BSP file \"Maps/level.tree\""));
}

// Each failing load starts from a tree read from a good file, so that an
// emptied tree shows.
struct cIOBspFailure : testing::Test {
    std::string data = TestDataFolder();

    void SetUp() override {
        // The warnings these tests trigger go through the log dialog that LogDialogAnswer answers,
        // and SetUp requires a display to open before each test.
        ASSERT_TRUE(orvex_test::DisplayOpen());
        ASSERT_TRUE(WriteText(data + "/full.cBsp", ThreeNodes));
    }
    // True only for a load that succeeds and yields a root, giving each test a filled tree to
    // compare against.
    static bool LoadFull(cBsp* tree) { return cIO::LoadBsp("full", tree) && tree->Root; }
};

TEST_F(cIOBspFailure, AnEmptyTreeSavesTheHeaderAloneWhichThenFailsToDecode) {
    cBsp empty;
    // With no root nothing follows the header, so the file is exactly its 3 bytes.
    ASSERT_TRUE(cIO::SaveBsp("level", empty));
    EXPECT_EQ(ReadText(data + "/level.cBsp"), Header());

    cBsp tree;
    ASSERT_TRUE(LoadFull(&tree));
    LogDialogAnswer answer("Ignore");
    // An absolute path without an extension still gets .cBsp, and the warning names the file
    // relative to the data folder; the decode failure also clears the filled tree.
    EXPECT_FALSE(cIO::LoadBsp((data + "/level").c_str(), &tree));
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().Mode, cLog::Mode::Warning);
    EXPECT_TRUE(EndsWithLine(answer.Last().Text, "Can't decode BSP file \"level.cBsp\"")) << answer.Last().Text;
    EXPECT_EQ(tree.Root, nullptr);
}

// Every case goes wrong before the nodes end: no bytes, a one- or two-byte header, another magic,
// version 1, 40 of a record's 41 bytes, or a root whose mask 3 announces a front subtree missing
// after the back leaf. Each must raise exactly one decode warning and empty the tree.
TEST_F(cIOBspFailure, ShortForeignOrCutFilesFailToDecodeAndLeaveTheTreeEmpty) {
    struct Case {
        const char* Why;
        std::string Bytes;
    } cases[] = {
        {"empty file", ""},
        {"one byte", "c"},
        {"magic without version", "cb"},
        {"other magic", std::string("bc\0", 3) + RootRecord},
        {"other version", "cb\1" + RootRecord},
        {"record cut short", Header() + RootRecord.substr(0, 40)},
        {"subtree announced, missing", Header() + RootRecord + BackRecord},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteText(data + "/bad.cBsp", c.Bytes)) << c.Why;
        cBsp tree;
        // A freshly filled tree per case, so an emptied root is this case's doing.
        ASSERT_TRUE(LoadFull(&tree));
        LogDialogAnswer answer("Ignore");
        EXPECT_FALSE(cIO::LoadBsp("bad", &tree)) << c.Why;
        ASSERT_EQ(answer.Count(), 1) << c.Why;
        EXPECT_TRUE(EndsWithLine(answer.Last().Text, "Can't decode BSP file \"bad.cBsp\"")) << c.Why;
        EXPECT_EQ(tree.Root, nullptr) << c.Why;
    }
}

// A missing file raises two warnings, the general file one and then the BSP one, and unlike a
// decode failure it keeps the tree that was there.
TEST_F(cIOBspFailure, AMissingFileWarnsTwiceAndLeavesTheTreeAlone) {
    cBsp tree;
    ASSERT_TRUE(LoadFull(&tree));
    LogDialogAnswer answer("Ignore");
    EXPECT_FALSE(cIO::LoadBsp((data + "/Maps/gone").c_str(), &tree));
    ASSERT_EQ(answer.Count(), 2);
    EXPECT_TRUE(EndsWithLine(answer.Seen()[0].Text, "Can't load file \"Maps/gone.cBsp\"")) << answer.Seen()[0].Text;
    EXPECT_TRUE(EndsWithLine(answer.Seen()[1].Text, "Can't load BSP file \"Maps/gone.cBsp\""));
    EXPECT_NE(tree.Root, nullptr);
}

// Node memory running out at every point of a load: the load fails with its
// own warning and leaves the tree empty, or, given enough, reads every node.
TEST_F(cIOBspFailure, RefusedNodesFailTheLoadWithAWarningAndAnEmptyTree) {
    // Forty records, each with mask 2 naming only a front subtree and the last with mask 0: a
    // chain forty deep along Front, whose values run from 0 to 39.
    std::string chain = Header();
    const int nodes = 40;
    for (int i = 0; i < nodes; i++) chain += Record({0, 0, unsigned(i), One, 0, 0, 0, One, 0}, unsigned(i), i + 1 < nodes ? 2 : 0);
    ASSERT_TRUE(WriteText(data + "/chain.cBsp", chain));
    // Inside the fresh process the limit grows by one block per try, from 8 up to 100, until a
    // load succeeds.
    ORVEX_IN_FRESH_PROCESS({
        LogDialogAnswer answer("Ignore");
        int refusals = 0;
        for (int left = 8; left <= 100; left++) {
            cBsp tree;
            // The tree is filled before the limit is set, so this full load is not the one
            // refused.
            ORVEX_CHILD_CHECK(LoadFull(&tree));
            orvex_test::LimitNodeBlocks(left);
            if (cIO::LoadBsp("chain", &tree)) {
                int depth = 0;
                // Walks the Front chain; each node's value must equal its depth.
                for (const cBsp::Node* node = tree.Root; node; node = node->Front) ORVEX_CHILD_CHECK(node->Value == depth++);
                ORVEX_CHILD_CHECK(depth == nodes);
                break;
            }
            refusals++;
            ORVEX_CHILD_CHECK(tree.Root == nullptr);
            // One new warning per refusal, of warning mode, naming the file.
            ORVEX_CHILD_CHECK(answer.Count() == refusals && answer.Last().Mode == cLog::Mode::Warning);
            ORVEX_CHILD_CHECK(EndsWithLine(answer.Last().Text, "Not enough memory to load BSP file \"chain.cBsp\""));
            // Lifted before the next try's LoadFull needs nodes again.
            orvex_test::EndNodeBlockLimit();
        }
        ORVEX_CHILD_CHECK(refusals > 0 && refusals < 100 - 8);
    });
}
