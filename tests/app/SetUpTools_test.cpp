// The set-up installs every program the tests start, and a test that misses
// one fails naming the program and its package. The whole runs of the test
// programs end, with a ceiling for each.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/support/ExternalTool.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

namespace {

std::set<std::string> ListedPackages() {
    std::istringstream lines(orvex_test::ReadText(std::string(ORVEX_REPO_DIR) + "/scripts/packages.txt"));
    std::set<std::string> names;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

}  // namespace

TEST(SetUpTools, EveryProgramTheTestsStartIsInstalledFromThePackageList) {
    const std::set<std::string> listed = ListedPackages();
    for (const orvex_test::ToolPackage& t : orvex_test::ToolPackages()) {
        EXPECT_EQ(listed.count(t.Package), 1u) << t.Package << " is missing from scripts/packages.txt";
        EXPECT_TRUE(orvex_test::ToolsInstalled({t.Program}));
    }
}

TEST(SetUpTools, AMissingProgramOrFileFailsNamingItAndItsPackage) {
    const std::string path = getenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    const struct {
        testing::AssertionResult Result;
        const char* Message;
    } cases[] = {
        {orvex_test::ToolsInstalled({"xdotool", "convert"}),
         "not installed: xdotool (Debian package xdotool), convert (Debian package imagemagick)"},
        {orvex_test::ToolsInstalled({"unknown-tool"}), "not installed: unknown-tool;"},
        {orvex_test::PackageFileInstalled("/nonexistent/box.obj", "assimp-testmodels"),
         "not installed: /nonexistent/box.obj (Debian package assimp-testmodels)"},
    };
    setenv("PATH", path.c_str(), 1);
    for (const auto& c : cases) {
        EXPECT_FALSE(c.Result);
        EXPECT_EQ(std::string(c.Result.message()).find(c.Message), 0u) << c.Result.message();
    }
    EXPECT_TRUE(orvex_test::ToolsInstalled({"sh"}));
}

// A build folder of two stand-in test programs: one that fails at once
// (leaving a mark that it ran) and one that outlasts a ceiling of 3 s.
TEST(SetUpTools, EachWholeRunOfATestProgramEndsAtItsCeilingAndFailsSayingSo) {
    const std::string build = orvex_test::TestDataFolder() + "/build";
    const std::string ends = build + "/tests/test_ends", hangs = build + "/tests/test_hangs";
    ASSERT_TRUE(orvex_test::WriteTree(ends, "#!/bin/sh\n: >\"$(dirname \"$0\")/ran\"\nexit 3\n"));
    ASSERT_TRUE(orvex_test::WriteTree(hangs, "#!/bin/sh\nexec sleep 120\n"));
    ASSERT_EQ(chmod(ends.c_str(), 0755), 0);
    ASSERT_EQ(chmod(hangs.c_str(), 0755), 0);
    const std::string script = std::string(ORVEX_REPO_DIR) + "/scripts/run-whole.sh";

    // Without a folder for their output, no program runs.
    orvex_test::ToolResult run =
        orvex_test::RunTool({"env", "TMPDIR=" + build + "/missing", "sh", script, build, "3"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("run-whole: cannot make a folder for the programs' output in " + build + "/missing"),
              std::string::npos)
        << run.Err;
    EXPECT_FALSE(orvex_test::Exists(build + "/tests/ran"));

    run = orvex_test::RunTool({"sh", script, build, "3"});
    EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
    EXPECT_TRUE(orvex_test::Exists(build + "/tests/ran"));
    EXPECT_NE(run.Out.find("== test_ends, all tests in one process\n== test_hangs, all tests in one process\n"
                           "test_hangs ran out of time: still running after its ceiling of 3 s, so it was stopped\n"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Err.find("failed when run whole: test_ends test_hangs"), std::string::npos) << run.Err;
}
