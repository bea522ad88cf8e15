// The tests' own folders: a scratch folder goes with its links but not with
// what they lead to; the data folder is made under $TMPDIR and removed at
// exit with nothing beside it, and one that cannot be made stops the test
// program at once with a line naming it and the reason, so that no test runs
// on in a folder it shares with others.
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/ExternalTool.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex_test;

namespace {

// This test program run on TestDataFolder.TakesFiles alone, in a process whose
// temporary folder is tmpdir and whose data folder is not named.
ToolResult RunTakingFilesUnder(const std::string& tmpdir) {
    char program[PATH_MAX] = {};
    if (readlink("/proc/self/exe", program, sizeof program - 1) <= 0) return ToolResult();
    setenv("TMPDIR", tmpdir.c_str(), 1);
    unsetenv("ORVEX_TEST_DATA_DIR");
    return RunTool({program, "--gtest_filter=TestDataFolder.TakesFiles"});
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

}  // namespace

TEST(ScratchFolder, GoesWithItsLinksButNotWithWhatTheyLeadTo) {
    ScratchFolder outside("orvex-outside-");
    ASSERT_TRUE(WriteTree(outside.Path() + "/sub/kept.txt", "keep"));
    std::string path;
    {
        ScratchFolder scratch("orvex-scratch-");
        path = scratch.Path();
        ASSERT_TRUE(WriteTree(path + "/deep/file.txt", "x"));
        ASSERT_EQ(symlink(outside.Path().c_str(), (path + "/deep/to-folder").c_str()), 0);
        ASSERT_EQ(symlink((outside.Path() + "/sub/kept.txt").c_str(), (path + "/to-file").c_str()), 0);
    }
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(ReadText(outside.Path() + "/sub/kept.txt"), "keep");
}

// Run alone by the tests below: names its data folder and writes a file there.
TEST(TestDataFolder, TakesFiles) {
    std::printf("data folder \"%s\"\n", TestDataFolder().c_str());
    EXPECT_TRUE(WriteText(TestDataFolder() + "/file.txt", "x"));
}

TEST(TestDataFolder, IsMadeInTheTemporaryFolderAndRemovedAloneAtExit) {
    ScratchFolder tmpdir("orvex-tmpdir-");
    ASSERT_TRUE(WriteText(tmpdir.Path() + "/canary", "keep"));
    ToolResult run = RunTakingFilesUnder(tmpdir.Path());
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("data folder \"" + tmpdir.Path() + "/orvex-test-"), std::string::npos) << run.Out;
    EXPECT_EQ(Names(tmpdir.Path()), std::set<std::string>{"canary"});
    EXPECT_EQ(ReadText(tmpdir.Path() + "/canary"), "keep");
}

// A temporary folder that is not there stands for a full or read-only one.
TEST(TestDataFolder, ThatCannotBeMadeStopsTheProgramNamingItAndTheReason) {
    ScratchFolder tmpdir("orvex-tmpdir-");
    ToolResult run = RunTakingFilesUnder(tmpdir.Path() + "/missing");
    EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
    EXPECT_NE(run.Err.find("cannot make the folder " + tmpdir.Path() +
                           "/missing/orvex-test-XXXXXX: No such file or directory\n"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Out.find("[       OK ]"), std::string::npos) << run.Out;
    EXPECT_TRUE(Names(tmpdir.Path()).empty());
}
